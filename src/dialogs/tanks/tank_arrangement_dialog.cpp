/*
 * Shows one 2D arrangement as a drawing beside a grid of its views, and writes menu and grid edits
 * straight into it. Build creates the widgets and handlers once, while no arrangement is set;
 * Prepare then supplies the ship and the arrangement, which the handlers read through the two
 * stored pointers. A typical edit changes the arrangement, calls UpdateViews if the rows may
 * differ, and ends in Refresh, which redraws and lets UpdateMenu copy the arrangement's state back
 * to the menu. The arrangement, not the menu, holds the truth about layout and display options.
 * The free functions here serve other arrangement windows as well as this one.
 */
#include "dialogs/tanks/tank_arrangement_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/edit_dialogs.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/tanks/arrangement_view_rows.h"
#include "dialogs/tanks/tank_windows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "model/weight_group.h"
#include "model/preferences.h"
#include "platform/colors.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/arrangement_viewport.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/sections/arrangement_cursor.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Caps each column after the first, so that extra width goes to the first column.
constexpr int32_t kMaxDistanceColumn = 75;

}  // namespace

// Width 240 with 3 columns leaves 235 usable; a third is 78, capped to 75, so the first column
// gets 235 − 150 = 85. Width 100 leaves 95: two columns of 31 and a first of 33, which takes up
// the rounding remainder.
std::vector<int32_t> ArrangementColumnWidths(int32_t Width, int32_t Columns) {
  std::vector<int32_t> widths(static_cast<size_t>(std::max(Columns, 0)), 0);
  // Leaves before the division by Columns and the write to widths[0], neither of which works with
  // no columns.
  if (Columns <= 0) return widths;
  const int32_t usable = Width - Columns - 2;
  int32_t rest = usable;
  for (int32_t c = 1; c < Columns; ++c) {
    widths[static_cast<size_t>(c)] = std::max(0, std::min(usable / Columns, kMaxDistanceColumn));
    rest -= widths[static_cast<size_t>(c)];
  }
  // In a very narrow grid the usable width is negative, and the widths then stop at 0.
  widths[0] = std::max(0, rest);
  return widths;
}

// Shown is a function rather than a pointer, so the cursor handler asks for the arrangement at
// each request and follows a later change of it. The viewport keeps the function, so whatever it
// captures must live as long as the handler does.
void SetArrangementViewportWithCursor(TNavoViewport& Viewport, std::function<const TNavo2DArrangement*()> Shown) {
  SetArrangementViewport(Viewport);
  Viewport.OnRequestCursorCoordinates = [Shown = std::move(Shown)](TNavoViewport& View, TPoint Pixel,
                                                                    T2DCoordinate& Value, bool& Show) {
    const TNavo2DArrangement* arrangement = Shown();
    // With no arrangement the second operand is not evaluated, so Show becomes false and Value
    // stays as it came.
    Show = arrangement != nullptr && GetCursorCoordinates(*arrangement, View, Pixel, Value);
  };
}

TNavoTankArrangementDialog::TNavoTankArrangementDialog(QWidget* Parent)
    : TNavoForm("TNavoTankArrangementDialog", Parent) {
  Build();
}

// The panel was built on a reference to *FViewport. Members are destroyed before the QWidget base
// deletes its children, so without this delete the panel would outlive the viewport it refers to.
// Deleting a child here also takes it off its parent's list, so it is not deleted twice.
TNavoTankArrangementDialog::~TNavoTankArrangementDialog() { delete FViewportPanel; }

void TNavoTankArrangementDialog::Build() {
  SetCaption(GetUserString(4874));
  auto* layout = new QVBoxLayout(this);
  auto* menu = Add<QMenuBar>("MainMenu1");
  layout->setMenuBar(menu);
  constexpr auto listed = TNavoActionListing::InForm;
  QMenu* file = menu->addMenu(UserText(3606));
  ExportBmp = AddFormAction(*this, file, {"ExportBmp", GetUserString(4875), GetUserString(4876)}, listed);
  ExportDXF = AddFormAction(*this, file, {"ExportDXF", GetUserString(4877), GetUserString(4878)}, listed);
  Print = AddFormAction(*this, file, {"Print", GetUserString(3689), ""}, listed);
  QMenu* edit = menu->addMenu(UserText(848));
  DefaultViews = AddFormAction(*this, edit, {"DefaultViews", GetUserString(4879), ""}, listed);
  QMenu* display = menu->addMenu(UserText(3608));
  QMenu* layoutMenu = display->addMenu(UserText(4880));
  LayoutDefault = AddFormAction(*this, layoutMenu, {"LayoutDefault", GetUserString(794), "", true}, listed);
  LayoutSideBySide = AddFormAction(*this, layoutMenu, {"LayoutSideBySide", GetUserString(4881), "", true}, listed);
  Layoutvertical = AddFormAction(*this, layoutMenu, {"Layoutvertical", GetUserString(4803), "", true}, listed);
  // A QActionGroup is exclusive by default, so ticking one layout unticks the other two.
  auto* layouts = new QActionGroup(this);
  for (QAction* a : {LayoutDefault, LayoutSideBySide, Layoutvertical}) layouts->addAction(a);
  ShowLegend = AddFormAction(*this, display, {"ShowLegend", GetUserString(4882), "", true}, listed);
  OptimizeText = AddFormAction(*this, display, {"OptimizeText", GetUserString(4883), "", true}, listed);
  ShowHullSurface =
      AddFormAction(*this, display, {"ShowHullSurface", GetUserString(4700), GetUserString(4701), true}, listed);
  ShowGrayScale =
      AddFormAction(*this, display, {"ShowGrayScale", GetUserString(4702), GetUserString(4703), true}, listed);

  auto* body = new QHBoxLayout();
  // The viewport must exist before the panel, which takes it by reference. The form owns the
  // viewport through FViewport.
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, this), "Viewport");
  FViewportPanel->setMinimumSize(400, 300);
  body->addWidget(FViewportPanel, 1);
  Grid = Add<TNavoStringGrid>("Grid");
  Grid->setFixedWidth(240);
  body->addWidget(Grid);
  layout->addLayout(body, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  OKButton = Add<QToolButton>("OKButton");
  OKButton->setText(UserText(4774));
  CancelButton = Add<QToolButton>("CancelButton");
  CancelButton->setText(UserText(4775));
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });

  // The lambda reads FTankArrangement when called; at this point it is still null, and Prepare
  // sets it later.
  SetArrangementViewportWithCursor(*FViewport, [this] { return FTankArrangement; });
  FViewport->SetColor(RGBColor(240, 240, 240));
  // Painting can come before Prepare, hence the null check. An arrangement without views gets
  // instructions in place of a drawing.
  FViewport->OnRedraw = [this](TNavoViewport& View) {
    if (FTankArrangement == nullptr) return;
    if (FTankArrangement->NumberOfViews() == 0) return DrawHowToAddViews(View);
    FTankArrangement->Draw(View);
  };
  // Without an arrangement Min and Max keep the values the viewport passed in.
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FTankArrangement != nullptr) FTankArrangement->Extents(Min, Max);
  };

  // Connected to triggered, which setChecked does not emit, so UpdateMenu can set the ticks
  // without running these handlers. A new layout moves the views about, so the refresh zooms to
  // the new extents.
  const auto layoutTo = [this](QAction* A, TNavoArrangementLayoutType Type) {
    connect(A, &QAction::triggered, this, GuardedHandler([this, Type] {
              if (FTankArrangement == nullptr) return;
              FTankArrangement->SetLayoutType(Type);
              Refresh(true);
            }));
  };
  layoutTo(LayoutDefault, ltDefault);
  layoutTo(LayoutSideBySide, ltHorizontal);
  layoutTo(Layoutvertical, ltVertical);
  // Flip inverts the arrangement's own flag instead of taking the action's tick; the refresh then
  // sets the tick from that flag, so the two agree afterwards. The zoom is kept, as the user may
  // be looking at a detail. The lambdas below capture nothing, which lets them convert to the
  // plain function pointer.
  const auto toggle = [this](QAction* A, void (*Flip)(TNavo2DArrangement&)) {
    connect(A, &QAction::triggered, this, GuardedHandler([this, Flip] {
              if (FTankArrangement == nullptr) return;
              Flip(*FTankArrangement);
              Refresh(false);
            }));
  };
  toggle(ShowLegend, [](TNavo2DArrangement& T) { T.SetShowLegend(!T.ShowLegend()); });
  toggle(OptimizeText, [](TNavo2DArrangement& T) { T.SetOptimizeText(!T.OptimizeText()); });
  toggle(ShowHullSurface, [](TNavo2DArrangement& T) { T.SetShowHull(!T.ShowHull()); });
  toggle(ShowGrayScale, [](TNavo2DArrangement& T) { T.SetShowGrayscale(!T.ShowGrayscale()); });
  connect(DefaultViews, &QAction::triggered, this, GuardedHandler([this] { DefaultViewsExecute(); }));
  // The report gets a bitmap requested at 3000 by 2000, not a copy at screen size. Its title
  // starts with the ship's file name without folder and extension.
  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            const std::string name = std::filesystem::path(FNavoship->GetFilename()).stem().string();
            TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true),
                                                                 name + " " + GetUserString(664));
          }));
  connect(ExportBmp, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr) SaveViewToExportFolder(*FNavoship, *FViewport);
          }));
  connect(ExportDXF, &QAction::triggered, this, GuardedHandler([this] {
            ExportDXFExecute();
            UpdateMenu();
          }));
  // Comes after the grid has been created, as BindGrid sets its columns and handlers directly.
  BindGrid();
  resize(900, 600);
}

void TNavoTankArrangementDialog::DrawHowToAddViews(TNavoViewport& View) {
  std::vector<std::string> lines{GetUserString(4884), GetUserString(4885)};
  // The third line is added while the default views action is enabled, so the text does not point
  // to a command the user can't choose. That state comes from UpdateMenu.
  if (DefaultViews->isEnabled()) lines.push_back(GetUserString(4886));
  DrawViewNotice(View, lines, font().pointSize());
}

void DrawViewNotice(TNavoViewport& View, const std::vector<std::string>& Lines, int32_t PointSize) {
  View.SetFontName("Arial");
  // The clamp also covers Qt's point size of −1 for a font set in pixels, which becomes 8.
  View.SetFontSize(std::clamp(PointSize, 8, 12));
  View.SetFontColor(clBlack);
  View.SetBrushStyle(bsClear);
  TCanvas& canvas = View.DrawingCanvas();
  const int32_t h = canvas.TextHeight("X");
  // Each line takes one and a half text heights. With h = 16, three lines take 72, so in a view
  // 300 high they start at 114, 138 and 162.
  int32_t y = (View.Height() - static_cast<int32_t>(Lines.size()) * (h + h / 2)) / 2;
  for (const std::string& line : Lines) {
    // Text wider or taller than the view starts at the edge, at 0, rather than at a negative
    // position that would cut off its beginning.
    canvas.TextOut(std::max(0, (View.Width() - canvas.TextWidth(line)) / 2), std::max(0, y), line);
    y += h + h / 2;
  }
}

void TNavoTankArrangementDialog::ExportDXFExecute() {
  if (FNavoship == nullptr || FTankArrangement == nullptr) return;
  TNavoPreferences& preferences = FNavoship->Preferences();
  // The name goes into the file window as a suggestion, the ship's file name without its
  // extension, and is read afterwards as the chosen path.
  std::string name = std::filesystem::path(FNavoship->GetFilename()).stem().string();
  if (!Ui().SaveFileDialog(preferences.ExportDirectory(), GetUserString(4887), name)) return;
  const std::filesystem::path chosen(name);
  // The folder is remembered before the file is written, so it stays the export folder even if the
  // write fails.
  preferences.SetExportDirectory(chosen.parent_path().string());
  std::string message;
  if (!FTankArrangement->SaveToDXF(chosen.string(), message))
    MessageDialog(message, mtError, ButtonSet({mbOK}), 0);
}

bool TNavoTankArrangementDialog::Execute(TNavoShip& Ship, TNavo2DArrangement& Arrangement) {
  Prepare(Ship, Arrangement);
  return ShowModal() == mrOk;
}

// The pointers come first, since the steps below read them. UpdateViews may initialize the
// arrangement, so it runs before UpdateMenu counts the views and before the zoom asks for the
// extents. Both objects are kept by address and must outlive the window's use of them.
void TNavoTankArrangementDialog::Prepare(TNavoShip& Ship, TNavo2DArrangement& Arrangement) {
  FNavoship = &Ship;
  FTankArrangement = &Arrangement;
  GridResize();
  UpdateViews();
  UpdateMenu();
  FViewport->ZoomExtents();
}

// Zoom is for changes that can alter the drawing's extents; otherwise the view is redrawn at its
// present zoom. The menu is updated either way, because the number of views may have passed to or
// from zero.
void TNavoTankArrangementDialog::Refresh(bool Zoom) {
  if (Zoom) FViewport->ZoomExtents();
  else FViewport->Invalidate();
  UpdateMenu();
}

// Call this after views are added or replaced: it sets the row count and ties each row to its view
// again. Row r holds view r − 1, so 3 views give 4 rows with the header.
void TNavoTankArrangementDialog::UpdateViews() {
  if (FTankArrangement == nullptr) return;
  if (!FTankArrangement->Initialized()) FTankArrangement->Initialize();
  const int32_t count = FTankArrangement->NumberOfViews();
  Grid->SetRowCount(count + 1);
  for (int32_t r = 1; r <= count; ++r) Grid->SetObjects(0, r, FTankArrangement->GetView(r - 1));
  Grid->viewport()->update();
}

void TNavoTankArrangementDialog::UpdateMenu() {
  const bool views = FTankArrangement != nullptr && FTankArrangement->NumberOfViews() > 0;
  for (QAction* a : {ExportBmp, ExportDXF, Print, ShowLegend, OptimizeText, ShowHullSurface, ShowGrayScale}) a->setEnabled(views);
  // dynamic_cast gives null both for a null pointer and for another kind of arrangement, so the
  // command is enabled just for a tank arrangement.
  DefaultViews->setEnabled(dynamic_cast<TNavo2DTankArrangement*>(FTankArrangement) != nullptr);
  // The enabling above has to come before this return: with no arrangement the actions are still
  // switched off, and just the ticks are skipped.
  if (FTankArrangement == nullptr) return;
  LayoutDefault->setChecked(FTankArrangement->LayoutType() == ltDefault);
  LayoutSideBySide->setChecked(FTankArrangement->LayoutType() == ltHorizontal);
  Layoutvertical->setChecked(FTankArrangement->LayoutType() == ltVertical);
  ShowLegend->setChecked(FTankArrangement->ShowLegend());
  OptimizeText->setChecked(FTankArrangement->OptimizeText());
  ShowHullSurface->setChecked(FTankArrangement->ShowHull());
  ShowGrayScale->setChecked(FTankArrangement->ShowGrayscale());
}

void TNavoTankArrangementDialog::GridResize() {
  // The viewport's width is used, not the grid's, because it leaves out the frame and a visible
  // scroll bar.
  const std::vector<int32_t> widths = ArrangementColumnWidths(Grid->viewport()->width(), Grid->ColCount());
  for (size_t c = 0; c < widths.size(); ++c) Grid->SetColWidths(static_cast<int32_t>(c), widths[c]);
}

void TNavoTankArrangementDialog::DefaultViewsExecute() {
  auto* arrangement = dynamic_cast<TNavo2DTankArrangement*>(FTankArrangement);
  if (arrangement == nullptr || FNavoship == nullptr) return;
  TNavoTankList& list = FNavoship->TankList();
  // Collects the groups that hold at least one tank, in ascending order. Tanks in groups 2, 0 and
  // 2 give {0, 2}; the break keeps a group with several tanks from being listed twice. Inactive
  // tanks count here and are left out further down.
  std::vector<int32_t> offered;
  for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g)
    for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
      if (list.Tank(i)->WeightGroupIndex() == g) {
        offered.push_back(g);
        break;
      }
  // Every offered group starts ticked. The selection window changes this list, and a false result
  // leaves the arrangement as it was.
  std::vector<int32_t> ticked = offered;
  if (!TNavoEdit::OfShip(*FNavoship).Dialogs().SelectWeightGroups(*FNavoship, offered, ticked)) return;
  // The tanks are ordered by group as ticked, and within a group as in the tank list.
  std::vector<TNavoTank*> tanks;
  for (int32_t g : ticked)
    for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
      if (list.Tank(i)->WeightGroupIndex() == g && list.Tank(i)->Active()) tanks.push_back(list.Tank(i));
  // If the ticked groups have no active tank, the present views are kept instead of being replaced
  // by none.
  if (tanks.empty()) return;
  arrangement->SetDefaultViews(tanks);
  UpdateViews();
  Refresh(true);
}

void TNavoTankArrangementDialog::BindGrid() {
  using Column = TNavoArrangementViewColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetAllowInsert(true);
  Grid->OnResize = [this](TNavoStringGrid*) { GridResize(); };
  // Row 0 is the header and gives null, as does a window without an arrangement. The handlers
  // below look the view up per event, so they hold no pointer to a view that may have been deleted
  // since.
  const auto view = [this](int32_t Row) -> TNavo2DArrangementView* {
    return FTankArrangement != nullptr && Row >= 1 ? FTankArrangement->GetView(Row - 1) : nullptr;
  };
  BindGridCells(*Grid, [view](int32_t Col, int32_t Row) {
    return ArrangementViewCell(ColumnAt<Column>(Col), Row, view(Row));
  });
  // Edits outside the distance column are ignored, and text that does not parse leaves the
  // distance unchanged.
  Grid->OnSetEditText = [this, view](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavo2DArrangementView* v = view(Row);
    if (v == nullptr || ColumnAt<Column>(Col) != Column::Distance) return;
    float value = 0;
    if (!EnteredFloat(Text, value)) return;
    v->SetDistance(value);
    UpdateViews();
    Refresh(true);
  };
  // The list is filled anew each time it opens. An item's position is used as the TNavoViewType
  // value, so ArrangementViewNames must keep the order of that enum. A view type beyond fvPlan has
  // no item and shows as no selection, −1.
  Grid->OnBeforeShowComboBox = [view](TNavoStringGrid*, int32_t, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    for (const std::string& name : ArrangementViewNames()) Combo->addItem(QString::fromStdString(name));
    if (const TNavo2DArrangementView* v = view(Row)) Combo->setCurrentIndex(v->ViewType() <= fvPlan ? v->ViewType() : -1);
  };
  Grid->OnClickComboBox = [this, view](TNavoStringGrid* Sender, int32_t, int32_t Row, QComboBox* Combo) {
    TNavo2DArrangementView* v = view(Row);
    const int index = Combo->currentIndex();
    // An empty selection is −1 and is refused here, before the index is cast to a view type.
    if (v == nullptr || index < 0 || index > fvPlan) return;
    v->SetViewType(static_cast<TNavoViewType>(index));
    Sender->UpdateRow(Row);
    Refresh(true);
  };
  // The clicked row is not used, as NewView takes no position. UpdateViews then ties the rows to
  // the views as the arrangement now orders them.
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t) {
    if (FTankArrangement == nullptr) return;
    FTankArrangement->NewView();
    UpdateViews();
    Refresh(true);
  };
  Grid->OnAllowDeleteEvent = [view](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) { Allow = view(Row) != nullptr; };
  // A view found here implies an arrangement, so FTankArrangement needs no check of its own. The
  // redraw is left to OnAfterDeleteEvent below.
  Grid->OnDeleteRow = [this, view](TNavoStringGrid*, int32_t Row) {
    if (TNavo2DArrangementView* v = view(Row)) FTankArrangement->DeleteView(v);
  };
  // Zooms to the views that remain; after the last one is deleted, the refresh also disables the
  // export, print and display actions.
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { Refresh(true); };
}

}  // namespace navo
