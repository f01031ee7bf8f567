/*
 * Edits the wind silhouettes of a ship, each a set of closed contours, in a tree, a point grid, a
 * properties panel and a view. The tree nodes carry raw pointers to the model's objects;
 * SelectionChanged turns the current node into FActiveSilhouette and FActiveItem, and the handlers
 * work on these two. Edits go straight into the ship, then ContourChanged or ResetLoadCases marks
 * the load cases that use the silhouette as unsolved. Commands that add, move or remove objects
 * rebuild the tree with FillTree and must then select a node again. FUpdating is true while code
 * fills the controls, so that their change signals are not taken for user input. Prepare must run
 * before the handlers, since it supplies the ship and the viewport.
 */
#include "dialogs/analysis/wind_silhouette_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "commands/edit.h"
#include "commands/exchange/exchange_commands.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/tool_bar_rows.h"
#include "controls/user_text.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "dialogs/analysis/silhouette_point_rows.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/wind_silhouette.h"
#include "platform/typed_number.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/view/ship_viewport.h"
#include "stability/criterion_support.h"

namespace navo {

namespace {

// The object is stored as a bare void*, so kIsItemRole must be read first to know which type to
// cast it back to: true for a TNavoWindSilhouetteItem, false for a TNavoWindSilhouette.
constexpr int kObjectRole = Qt::UserRole;
constexpr int kIsItemRole = Qt::UserRole + 1;

// The tree: items dragged onto another silhouette, scrolled near its edges by Qt's own
// timer while dragging, and its keys handed to the window.
class TSilhouetteTree : public QTreeWidget {
 public:
  explicit TSilhouetteTree(QWidget* Parent) : QTreeWidget(Parent) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(true);
    setAcceptDrops(true);
    setAutoScroll(true);
    setAutoScrollMargin(18);
    setHeaderHidden(true);
  }
  // From the dragged node onto a node: whether it may drop (Drop false) or dropped.
  std::function<bool(QTreeWidgetItem* From, QTreeWidgetItem* Onto, bool Drop)> OnDrop;
  // Returns true when the window has used the key; on false the tree handles it in Qt's usual way.
  std::function<bool(QKeyEvent* Event)> OnKey;

 protected:
  // Qt's own verdict on the drop is replaced here: the base class runs first, then OnDrop's answer
  // accepts or ignores the event.
  void dragMoveEvent(QDragMoveEvent* Event) override {
    QTreeWidget::dragMoveEvent(Event);  // keeps the autoscroll running
    if (OnDrop && OnDrop(currentItem(), itemAt(Event->position().toPoint()), false)) Event->acceptProposedAction();
    else Event->ignore();
  }
  void dropEvent(QDropEvent* Event) override {
    // The window moves the contour in the model and refills the tree; Qt moves nothing.
    if (OnDrop) OnDrop(currentItem(), itemAt(Event->position().toPoint()), true);
    // Reporting a move could make the view that started the drag remove the dragged row itself,
    // although the window has already rebuilt the tree by then.
    Event->setDropAction(Qt::IgnoreAction);
    Event->accept();
  }
  void keyPressEvent(QKeyEvent* Event) override {
    // While a name is being edited in place, keys such as Delete must act on the text and not on
    // the selected contour, so the window is not asked.
    if (state() != QAbstractItemView::EditingState && OnKey && OnKey(Event)) return;
    QTreeWidget::keyPressEvent(Event);
  }
};

}  // namespace

// Only the widgets are made here. There is no ship and no viewport until Prepare, which is why
// several handlers test FViewport for null.
TNavoWindSilhouetteDialog::TNavoWindSilhouetteDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoWindSilhouetteDialog") {
  SetCaption(GetUserString(3967));
  Build();
}

// Lays out tool bar, tree, grid with panels, and view host from left to right, then ties the grid
// and tree callbacks to the methods below. The callbacks capture this and look up the active
// contour when they run, so they need no rebinding when the selection changes.
void TNavoWindSilhouetteDialog::Build() {
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* toolBar = Add<QToolBar>("ToolBar1", Panel2);
  constexpr auto listed = TNavoActionListing::InForm;
  Import = AddFormAction(*this, toolBar, {"Import", GetUserString(2156), GetUserString(4319)}, listed);
  Export = AddFormAction(*this, toolBar, {"Export", GetUserString(3622), GetUserString(4320)}, listed);
  NewSilhouette =
      AddFormAction(*this, toolBar, {"NewSilhouette", GetUserString(4321), GetUserString(4322)}, listed);
  NewSilhouetteItem = AddFormAction(
      *this, toolBar,
      {"NewSilhouetteItem", GetUserString(4323), GetUserString(4324)},
      listed);
  CopyItem = AddFormAction(*this, toolBar, {"CopyItem", GetUserString(4829), GetUserString(4325)}, listed);
  BuildViewActions(toolBar);
  // Eighteen buttons: they go on in a second row where the window is too narrow for
  // them, none hidden behind the overflow arrow.
  AddToolBarRows(toolBar, layout);

  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter, 1);
  auto* tree = new TSilhouetteTree(splitter);
  ItemsBox = Register(tree, "ItemsBox");
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  Grid = Add<TNavoStringGrid>("Grid", right);
  rightLayout->addWidget(Grid, 1);
  // BuildPanels appends to the layout of this widget, so rightLayout must exist already, and the
  // grid must be in it first to stand above the panels.
  BuildPanels(right);
  FViewHost = new QWidget(splitter);
  auto* viewLayout = new QVBoxLayout(FViewHost);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  splitter->addWidget(ItemsBox);
  splitter->addWidget(right);
  splitter->addWidget(FViewHost);
  // Index 2 is the view host: extra window width goes to the view, not to the tree or the grid.
  splitter->setStretchFactor(2, 1);

  Grid->SetColCount(ColumnCount<TNavoSilhouettePointColumn>());
  Grid->SetRowCount(1);
  Grid->SetFixedCols(1);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  // The four fractions add up to 1 (0.14 + 0.31 + 0.31 + 0.24), so the columns share the full grid
  // width. A new column needs its own share and a longer loop.
  const float fractions[4] = {0.14f, 0.31f, 0.31f, 0.24f};
  for (int32_t c = 0; c < 4; ++c) Grid->SetColWidthFraction(c, fractions[c]);
  // The contour's point of a grid row; nothing for the header and rows past the points.
  const auto pointAt = [this](int32_t Row) -> std::optional<int32_t> {
    // Row 0 is the header, so row r shows point r - 1. With 5 points, rows 1 to 5 give points 0 to
    // 4, and row 6 gives nothing because 5 >= 5.
    if (FActiveItem == nullptr || Row < 1 || Row - 1 >= FActiveItem->Curve().NumberOfPoints()) return std::nullopt;
    return Row - 1;
  };
  // The cells are read from the curve on demand, with no second copy of the points kept here.
  // After a change of values a repaint is therefore enough; only a change in the number of points
  // needs UpdateGrid.
  BindGridCells(*Grid, [this, pointAt](int32_t Col, int32_t Row) {
    const TNavoSilhouettePointColumn column = ColumnAt<TNavoSilhouettePointColumn>(Col);
    if (Row == 0) return SilhouettePointHeaderCell(column);
    const std::optional<int32_t> point = pointAt(Row);
    if (!point) return SilhouettePointCell(column, Row, nullptr, false);
    const TNavoSpline& curve = FActiveItem->Curve();
    const T3DCoordinate p = curve.Points(*point);
    return SilhouettePointCell(column, Row, &p, curve.Knuckle(*point));
  });
  // A button press in the knuckle column flips the flag of that point. Passing true to
  // ContourChanged leaves FAutoGenerated as it was, unlike a moved, added or deleted point.
  Grid->OnButtonPressed = [this, pointAt](TNavoStringGrid*, int32_t Col, int32_t Row) {
    const std::optional<int32_t> point = pointAt(Row);
    if (ColumnAt<TNavoSilhouettePointColumn>(Col) != TNavoSilhouettePointColumn::Knuckle || !point) return;
    TNavoSpline& curve = FActiveItem->Curve();
    curve.SetKnuckle(*point, !curve.Knuckle(*point));
    ContourChanged(true);
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    SetCell(Col, Row, Value);
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FActiveItem != nullptr; };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { InsertPoint(Row); };
  // DeletePoint does not check the row against the number of points, so this test is what keeps
  // the header and rows past the last point from reaching it.
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = FActiveItem != nullptr && Row > 0 && Row - 1 < FActiveItem->Curve().NumberOfPoints();
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeletePoint(Row); };
  // The row count is brought back in line with the curve here, once the grid has finished its own
  // deletion, and not in DeletePoint.
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateGrid(); };

  // Answers both the hovering question and the drop itself. Only a contour dropped on a silhouette
  // node passes, and both role flags are tested before the pointers are cast, since a wrong cast
  // would go unnoticed.
  tree->OnDrop = [this](QTreeWidgetItem* From, QTreeWidgetItem* Onto, bool Drop) {
    if (From == nullptr || Onto == nullptr || !From->data(0, kIsItemRole).toBool() || Onto->data(0, kIsItemRole).toBool())
      return false;
    auto* item = static_cast<TNavoWindSilhouetteItem*>(From->data(0, kObjectRole).value<void*>());
    auto* target = static_cast<TNavoWindSilhouette*>(Onto->data(0, kObjectRole).value<void*>());
    if (!Drop) return target != item->Owner();
    // Stays false unless DropItem runs to its end, so a move that was broken off is not reported
    // as done.
    bool moved = false;
    RunGuarded([&] { moved = DropItem(item, target); });
    return moved;
  };
  tree->OnKey = [this](QKeyEvent* Event) {
    // Set to true beforehand, so only the last branch hands the key back to the tree. Insert adds
    // a contour when a silhouette is active and a whole silhouette when none is.
    bool handled = true;
    RunGuarded([&] {
      if (Event->key() == Qt::Key_Delete && ItemsBox->currentItem() != nullptr) DeleteSelection();
      else if (Event->key() == Qt::Key_Insert) FActiveSilhouette != nullptr ? NewSilhouetteItemExecute() : NewSilhouetteExecute();
      else if (Event->matches(QKeySequence::Copy)) CopyItemExecute();
      else handled = false;
    });
    return handled;
  };
  connect(ItemsBox, &QTreeWidget::currentItemChanged, this, GuardedHandler([this] {
            if (!FUpdating) SelectionChanged();
          }));
  // Qt sends this signal for changes made by code as well as for typed names; without the
  // FUpdating test, filling the tree would write its texts back into the model.
  connect(ItemsBox, &QTreeWidget::itemChanged, this, GuardedHandler([this](QTreeWidgetItem* Node) {
            if (FUpdating || Node == nullptr) return;
            const std::string text = Node->text(0).toStdString();
            void* object = Node->data(0, kObjectRole).value<void*>();
            if (Node->data(0, kIsItemRole).toBool()) static_cast<TNavoWindSilhouetteItem*>(object)->FDescription = text;
            else static_cast<TNavoWindSilhouette*>(object)->SetDescription(text);
          }));
  connect(NewSilhouette, &QAction::triggered, this, GuardedHandler([this] { NewSilhouetteExecute(); }));
  connect(NewSilhouetteItem, &QAction::triggered, this, GuardedHandler([this] { NewSilhouetteItemExecute(); }));
  connect(CopyItem, &QAction::triggered, this, GuardedHandler([this] { CopyItemExecute(); }));
  // The file commands' own undo steps fold into this window's one step.
  connect(Import, &QAction::triggered, this, GuardedHandler([this] {
            // On false nothing is refreshed. After an import, FillTree has emptied the selection
            // with the signals held back, so SelectionChanged must be called by hand to drop the
            // old active pointers.
            if (!TNavoEdit::OfShip(*FNavoship).Exchange().WindSilhouette_Import()) return;
            FillTree();
            SelectionChanged();
            FViewport->ZoomExtents();
          }));
  connect(Export, &QAction::triggered, this,
          GuardedHandler([this] { TNavoEdit::OfShip(*FNavoship).Exchange().WindSilhouette_Export(); }));
  setMinimumSize(1000, 560);
}

// Fills the space under the grid with the properties of the selection and the table of areas, and
// connects their editors. Parent must already have a layout.
void TNavoWindSilhouetteDialog::BuildPanels(QWidget* Parent) {
  PropertiesPanel = Add<QWidget>("Panel4", Parent);
  auto* props = new QGridLayout(PropertiesPanel);
  props->setContentsMargins(0, 0, 0, 0);
  auto* bilgeLabel = Add<QLabel>("Label1", PropertiesPanel);
  bilgeLabel->setText(UserText(425));
  BilgeBox = Add<QComboBox>("BilgeBox", PropertiesPanel);
  auto* areaLabel = Add<QLabel>("Label2", PropertiesPanel);
  areaLabel->setText(UserText(426));
  BilgeArea = Add<TNavoNumInput>("BilgeArea", PropertiesPanel);
  BilgeArea->SetDecimals(3);
  BilgeArea->SetAlignment(taRightJustify);
  FBilgeAreaUnit = Add<QLabel>("Label3", PropertiesPanel);
  ItemLabel = Add<QLabel>("Label4", PropertiesPanel);
  ItemLabel->setText(UserText(4326));
  ItemBox = Add<QComboBox>("ItemBox", PropertiesPanel);
  CheckBox1 = Add<QCheckBox>("CheckBox1", PropertiesPanel);
  CheckBox1->setText(UserText(4327));
  auto* loadicator = Add<QLabel>("Label5", PropertiesPanel);
  loadicator->setText(UserText(4052));
  auto* colorLabel = Add<QLabel>("Label6", PropertiesPanel);
  colorLabel->setText(UserText(342));
  ColorDialog = Add<TNavoColorDialog>("ColorDialog", PropertiesPanel);
  props->addWidget(bilgeLabel, 0, 0);
  props->addWidget(BilgeBox, 0, 1);
  props->addWidget(areaLabel, 1, 0);
  props->addWidget(BilgeArea, 1, 1);
  props->addWidget(FBilgeAreaUnit, 1, 2);
  props->addWidget(ItemLabel, 2, 0);
  props->addWidget(ItemBox, 2, 1);
  props->addWidget(CheckBox1, 3, 0);
  props->addWidget(loadicator, 3, 1);
  props->addWidget(colorLabel, 4, 0);
  props->addWidget(ColorDialog, 4, 1);
  Parent->layout()->addWidget(PropertiesPanel);

  auto* areas = Add<QWidget>("Panel5", Parent);
  auto* table = new QGridLayout(areas);
  table->setContentsMargins(0, 0, 0, 0);
  // Grid column 0 is kept for the row names, so heading c stands in column c + 1, and row 0 is
  // kept for these headings.
  for (int c = 0; c < 3; ++c) {
    auto* head = Add<QLabel>("AreaHead" + std::to_string(c), areas);
    head->setText(QString::fromStdString(GetUserString(c == 0 ? 34 : c == 1 ? 301 : 303)));
    head->setAlignment(Qt::AlignRight);
    table->addWidget(head, 0, c + 1);
  }
  for (int r = 0; r < 3; ++r) {
    auto* head = Add<QLabel>("AreaRow" + std::to_string(r), areas);
    head->setText(QString::fromStdString(GetUserString(r == 0 ? 414 : r == 1 ? 415 : 445)));
    table->addWidget(head, r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      // The first index is the kind of area and the second the figure: area, X of its centre, Z of
      // its centre. UpdateAreas writes by the same indices.
      FAreaLabels[r][c] = Add<QLabel>("Area" + std::to_string(r) + std::to_string(c), areas);
      FAreaLabels[r][c]->setAlignment(Qt::AlignRight);
      table->addWidget(FAreaLabels[r][c], r + 1, c + 1);
    }
  }
  Parent->layout()->addWidget(areas);

  // The list index is cast straight to the enum, so the order of the texts added in Prepare must
  // follow the enum values. The activated signal comes only from the user's choice, not from
  // setCurrentIndex, so no FUpdating test is needed.
  connect(BilgeBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            if (FActiveSilhouette == nullptr) return;
            FActiveSilhouette->SetSilhouetteHullType(static_cast<TNavoWindSilhouetteHullType>(Index));
            BilgeArea->setEnabled(Index == htRoundBilge);
          }));
  BilgeArea->OnAfterSetValue = [this](QObject*) {
    RunGuarded([this] {
      if (FUpdating || FActiveSilhouette == nullptr) return;
      // The sign is dropped: -12.5 typed is stored as 12.5. The value is then written back so that
      // the field shows what was stored, with FUpdating set to stop this handler from answering
      // its own change.
      const float value = std::fabs(static_cast<float>(BilgeArea->Value()));
      FActiveSilhouette->SetBilgeKeelArea(value);
      FUpdating = true;
      BilgeArea->SetValue(value);
      FUpdating = false;
    });
  };
  // The type of a contour can alter the wind areas, so the dependent load cases lose their
  // solution and the table is worked out again. As in the bilge list, the index is the enum value.
  connect(ItemBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            if (FActiveItem == nullptr) return;
            FActiveItem->FContourItemType = static_cast<TNavoWindSilhouetteItemType>(Index);
            ResetLoadCases(FActiveSilhouette);
            UpdateAreas();
          }));
  // A colour has no bearing on the areas, so only the view is redrawn and the load cases keep
  // their solution.
  ColorDialog->OnSelectColor = [this](QObject*) {
    RunGuarded([this] {
      if (FUpdating || FActiveItem == nullptr) return;
      FActiveItem->SetColor(ColorDialog->Color());
      if (FViewport != nullptr) FViewport->Refresh();
    });
  };
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedHandler([this](bool On) {
            if (FActiveSilhouette != nullptr && FActiveSilhouette->AllowAutomaticUpdate() != On)
              FActiveSilhouette->SetAllowAutomaticUpdate(On);
          }));
}

// Ties the window to a ship and fills it. The order matters: the ship is set first because the
// later steps read it, and the viewport is created before the first selection and before
// ZoomExtents uses it.
void TNavoWindSilhouetteDialog::Prepare(TNavoShip& Navoship) {
  FNavoship = &Navoship;
  BilgeBox->clear();
  BilgeBox->addItems({QString::fromStdString(GetUserString(422)), QString::fromStdString(GetUserString(423))});
  ItemBox->clear();
  ItemBox->addItems({QString::fromStdString(GetUserString(256)), QString::fromStdString(GetUserString(444))});
  std::string unit;
  AreaUnitLabel(Navoship.ProjectSettings().ProjectUnits(), unit);
  FBilgeAreaUnit->setText(QString::fromStdString(unit));
  CollectSilhouetteEdges();
  CreateViewport();
  ShowDXF->setChecked(true);
  FSelectedPoint = -1;
  FillTree();
  ItemsBox->setCurrentItem(ItemsBox->topLevelItem(0));
  // Called directly because a ship without silhouettes has no first node: the current item then
  // stays null and Qt sends no change signal, yet the panels must still be hidden and the areas
  // shown as "-".
  SelectionChanged();
  FViewport->ZoomExtents();
}

// The edits are already in the ship when the window closes. The result only tells the caller
// whether it ended with OK; nothing is rolled back here.
bool TNavoWindSilhouetteDialog::Execute(TNavoShip& Navoship) {
  Prepare(Navoship);
  const bool ok = ShowModal() == mrOk;
  FSilhEdges.clear();
  return ok;
}

// Rebuilds all nodes from the ship. Old QTreeWidgetItem pointers are invalid afterwards and no
// node is current, while FActiveItem and FActiveSilhouette are left as they were, so callers must
// follow up with Select or SelectionChanged.
void TNavoWindSilhouetteDialog::FillTree() {
  FUpdating = true;
  ItemsBox->clear();
  for (int32_t i = 0; i < FNavoship->NumberOfWindSilhouettes(); ++i) {
    TNavoWindSilhouette* s = FNavoship->GetWindSilhouette(i);
    auto* node = new QTreeWidgetItem(ItemsBox, {QString::fromStdString(s->ShownName())});
    node->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(s)));
    node->setData(0, kIsItemRole, false);
    // A silhouette node also keeps Qt's default drag flag; OnDrop turns such a drag down because
    // the dragged node is not a contour.
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDropEnabled);
    for (int32_t j = 0; j < s->Count(); ++j) {
      TNavoWindSilhouetteItem* item = s->Items(j);
      auto* child = new QTreeWidgetItem(node, {QString::fromStdString(item->FDescription)});
      child->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(item)));
      child->setData(0, kIsItemRole, true);
      // The drop flag is part of Qt's defaults and must be taken away, so that a contour cannot be
      // dropped onto another contour.
      child->setFlags((child->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    }
  }
  ItemsBox->expandAll();
  FUpdating = false;
}

// Finds the node by the address kept in it, searching silhouettes and their contours. It returns
// null when the object is not in the tree, which clears the current item when passed to
// setCurrentItem.
QTreeWidgetItem* TNavoWindSilhouetteDialog::NodeOf(const void* Object) const {
  for (int i = 0; i < ItemsBox->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = ItemsBox->topLevelItem(i);
    if (node->data(0, kObjectRole).value<void*>() == Object) return node;
    for (int j = 0; j < node->childCount(); ++j)
      if (node->child(j)->data(0, kObjectRole).value<void*>() == Object) return node->child(j);
  }
  return nullptr;
}

// Makes a node current after a rebuild; without an Item the silhouette's own node is taken. The
// signal is held back and SelectionChanged called once by hand, so it also runs when the current
// node does not change.
void TNavoWindSilhouetteDialog::Select(TNavoWindSilhouette* Silhouette, TNavoWindSilhouetteItem* Item) {
  FUpdating = true;
  ItemsBox->setCurrentItem(NodeOf(Item != nullptr ? static_cast<const void*>(Item) : Silhouette));
  FUpdating = false;
  SelectionChanged();
}

// Derives the active pair from the current node and brings all controls and the view in line with
// it. A selected contour makes its owner the active silhouette, so FActiveItem is never set here
// without the silhouette it belongs to.
void TNavoWindSilhouetteDialog::SelectionChanged() {
  QTreeWidgetItem* node = ItemsBox->currentItem();
  FActiveItem = nullptr;
  FActiveSilhouette = nullptr;
  if (node != nullptr) {
    void* object = node->data(0, kObjectRole).value<void*>();
    if (node->data(0, kIsItemRole).toBool()) {
      FActiveItem = static_cast<TNavoWindSilhouetteItem*>(object);
      FActiveSilhouette = FActiveItem->Owner();
    } else {
      FActiveSilhouette = static_cast<TNavoWindSilhouette*>(object);
    }
  }
  // After a deletion these may point at objects that are gone, so they are only compared below and
  // must not be dereferenced.
  const TNavoWindSilhouetteItem* previousItem = FShownItem;
  const TNavoWindSilhouette* previousSilhouette = FShownSilhouette;
  FShownItem = FActiveItem;
  FShownSilhouette = FActiveSilhouette;
  // The controls are filled under this flag; otherwise setting the bilge area or the colour could
  // write the value back into the model.
  FUpdating = true;
  PropertiesPanel->setVisible(FActiveSilhouette != nullptr);
  if (FActiveSilhouette != nullptr) {
    BilgeBox->setCurrentIndex(FActiveSilhouette->SilhouetteHullType());
    BilgeArea->SetValue(FActiveSilhouette->BilgeKeelArea());
    BilgeArea->setEnabled(FActiveSilhouette->SilhouetteHullType() == htRoundBilge);
    CheckBox1->setChecked(FActiveSilhouette->AllowAutomaticUpdate());
  }
  ItemBox->setEnabled(FActiveItem != nullptr);
  ItemLabel->setEnabled(FActiveItem != nullptr);
  if (FActiveItem != nullptr) ItemBox->setCurrentIndex(FActiveItem->FContourItemType);
  ColorDialog->setEnabled(FActiveItem != nullptr);
  ColorDialog->SetColor(FActiveItem != nullptr ? FActiveItem->Color() : clBtnFace);
  FUpdating = false;
  UpdateGrid();
  UpdateAreas();
  UpdateActions();
  if (FViewport == nullptr) return;
  // A silhouette chosen is shown whole; another contour keeps the user's zoom.
  if (FActiveItem == nullptr && FActiveSilhouette != nullptr && FActiveSilhouette != previousSilhouette)
    FViewport->ZoomExtents();
  else if (FActiveItem != previousItem)
    RefreshView();
  else
    FViewport->Refresh();
}

// One row per point plus the header: 5 points give 6 rows, and no active contour leaves the header
// alone. The repaint is needed even when the count stays the same, because another contour may
// have as many points.
void TNavoWindSilhouetteDialog::UpdateGrid() {
  Grid->SetRowCount(FActiveItem != nullptr ? FActiveItem->Curve().NumberOfPoints() + 1 : 1);
  Grid->SetFixedRows(1);
  Grid->viewport()->update();
}

// The tree's keys call the copy and delete commands without asking these actions, so the commands
// need their own tests for a missing selection.
void TNavoWindSilhouetteDialog::UpdateActions() {
  NewSilhouetteItem->setEnabled(FActiveSilhouette != nullptr);
  CopyItem->setEnabled(FActiveSilhouette != nullptr);
  UpdateViewActions();
}

// Gives the text of the table as displayed. Row and Col index the label array directly, so each
// must be 0 to 2.
std::string TNavoWindSilhouetteDialog::AreaText(int32_t Row, int32_t Col) const {
  return FAreaLabels[Row][Col]->text().toStdString();
}

// Shows the figures of the active contour alone, or of the whole silhouette when its own node is
// selected.
void TNavoWindSilhouetteDialog::UpdateAreas() {
  if (FActiveSilhouette == nullptr) {
    for (auto& row : FAreaLabels)
      for (QLabel* label : row) label->setText("-");
    return;
  }
  // Read as ax + by + cz + d = 0, this is the level plane at the project draft: a draft of 5.2
  // gives (0, 0, 1, -5.2), which holds at z = 5.2.
  const T3DPlane plane{0, 0, 1, -FNavoship->ProjectSettings().FProjectDraft};
  const TNavoWindSilhouetteAreaData a =
      FActiveItem != nullptr ? FActiveItem->CalculateWindArea(plane) : FActiveSilhouette->CalculateWindArea(plane);
  const float areas[3] = {a.LateralArea, a.WindArea, a.SailArea};
  const T3DCoordinate centres[3] = {a.LateralCE, a.WindCE, a.SailCE};
  for (int r = 0; r < 3; ++r) {
    FAreaLabels[r][0]->setText(QString::fromStdString(DecimalText(areas[r], -1)));
    FAreaLabels[r][1]->setText(QString::fromStdString(DecimalText(centres[r].X, 3)));
    FAreaLabels[r][2]->setText(QString::fromStdString(DecimalText(centres[r].Z, 3)));
  }
}

// Load cases refer to a silhouette by its index, not by pointer. Those on this one are marked
// unsolved, so their results do not outlive the contour they were worked out with. A null
// silhouette is ignored.
void TNavoWindSilhouetteDialog::ResetLoadCases(const TNavoWindSilhouette* Silhouette) {
  if (Silhouette == nullptr) return;
  const int32_t index = Silhouette->WindSilhouetteIndex();
  TNavoLoadCaseList& cases = FNavoship->LoadCases();
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i)
    if (cases.GetLoadCase(i)->WindSilhouetteIndex() == index) cases.GetLoadCase(i)->SetSolved(false);
}

// The common end of edits to the active contour. With KnuckleOnly false, FActiveItem must not be
// null. It repaints the grid but does not change its row count, so callers that add or remove
// points must see to that.
void TNavoWindSilhouetteDialog::ContourChanged(bool KnuckleOnly) {
  ResetLoadCases(FActiveSilhouette);
  // A contour edited by hand is no longer the hull's own, so "Auto change" keeps it.
  if (!KnuckleOnly) FActiveItem->FAutoGenerated = false;
  Grid->viewport()->update();
  UpdateAreas();
  if (FViewport != nullptr) FViewport->Refresh();
}

// Takes text typed in the grid into one coordinate of a point. The cell must belong to a point and
// be editable; text that is not a usable number brings an error message and leaves the point as it
// was.
void TNavoWindSilhouetteDialog::SetCell(int32_t Col, int32_t Row, const std::string& Text) {
  if (FActiveItem == nullptr || Row < 1 || Row - 1 >= FActiveItem->Curve().NumberOfPoints()) return;
  T3DCoordinate p = FActiveItem->Curve().Points(Row - 1);
  const TNavoSilhouettePointColumn column = ColumnAt<TNavoSilhouettePointColumn>(Col);
  // Only the Editable flag of the result is used, so the knuckle argument can be a plain false.
  if (!SilhouettePointCell(column, Row, &p, false).Editable) return;
  const std::optional<long double> typed = ReadTypedNumber(Text);
  // The test is made on the value as a float, the precision it is stored in: 1e39 is a finite long
  // double but exceeds the float maximum of about 3.4e38 and is refused.
  if (!typed || !std::isfinite(static_cast<float>(*typed))) {
    MessageDialog(GetUserString(222) + "!", mtError, ButtonSet({mbOK}), 0);
    return;
  }
  SetSilhouettePointCoordinate(column, p, static_cast<float>(*typed));
  FActiveItem->Curve().SetPoints(Row - 1, p);
  ContourChanged(false);
}

// Adds a point before the one shown in Row, halfway in curve parameter between its neighbours, so
// that it lies on the present curve. With 4 points, row 3 gives index 2, and the new point comes
// between points 1 and 2.
void TNavoWindSilhouetteDialog::InsertPoint(int32_t Row) {
  if (FActiveItem == nullptr) return;
  TNavoSpline& curve = FActiveItem->Curve();
  const int32_t n = curve.NumberOfPoints();
  // The header row would give -1; it is raised to 0 and so means insertion before the first point.
  const int32_t index = std::clamp(Row - 1, 0, n);
  // With fewer than two points there is no side to halve, so a default coordinate is put in for
  // the user to overwrite.
  if (n <= 1) {
    if (index >= n) curve.Add(T3DCoordinate{});
    else curve.InsertPoint(index, T3DCoordinate{});
  } else if (index == 0) {
    // The contour is closed: the new point lies halfway between the last and the first.
    TNavoSpline closed;
    // The closing side is measured on a copy with the first point repeated at the end, leaving the
    // contour itself without a double point. For 4 points the copy has points 0 to 4, and t lies
    // midway between the parameters of points 3 and 4.
    closed.Assign(curve);
    closed.Add(curve.Points(0));
    closed.SetKnuckle(n, curve.Knuckle(0));
    const float t = 0.5f * (closed.Parameter(n - 1) + closed.Parameter(n));
    // Point n - 1 is the neighbour across the closing side. Both flags must be read before the
    // insertion, which shifts the indices.
    const bool knuckle = curve.Knuckle(0) && curve.Knuckle(n - 1);
    curve.InsertPoint(0, closed.Value(t));
    curve.SetKnuckle(0, knuckle);
  } else {
    const float t = 0.5f * (curve.Parameter(index - 1) + curve.Parameter(index));
    // The new point is a knuckle only when both neighbours are, so no corner appears next to a
    // smooth point. It is read now because after the insertion index names the new point.
    const bool knuckle = curve.Knuckle(index - 1) && curve.Knuckle(index);
    curve.InsertPoint(index, curve.Value(t));
    curve.SetKnuckle(index, knuckle);
  }
  ContourChanged(false);
  // The curve has grown by one point, and ContourChanged only repaints; the row count is set here.
  UpdateGrid();
}

// Row is a grid row, so point Row - 1 goes. The range has been checked by OnAllowDeleteEvent, and
// the row count follows in OnAfterDeleteEvent.
void TNavoWindSilhouetteDialog::DeletePoint(int32_t Row) {
  if (FActiveItem == nullptr) return;
  FActiveItem->Curve().DeletePoint(Row - 1);
  ContourChanged(false);
}

// Adds a silhouette with contours taken from the hull and selects it, which also zooms the view to
// it. No load case needs a reset, since nothing existing has changed.
void TNavoWindSilhouetteDialog::NewSilhouetteExecute() {
  TNavoWindSilhouette* s = FNavoship->AddWindSilhouette();
  // The count already includes the new silhouette: with two present before, the name gets the
  // number 3.
  s->SetDescription(FormatUserString(4328, {std::to_string(FNavoship->NumberOfWindSilhouettes())}));
  s->ExtractFromHullform();
  // When the hull yields no contour, one is added by hand so that the silhouette has something to
  // edit.
  if (s->Count() == 0) s->AddItem()->FDescription = GetUserString(3430);
  FillTree();
  Select(s);
}

void TNavoWindSilhouetteDialog::NewSilhouetteItemExecute() {
  if (FActiveSilhouette == nullptr) return;
  TNavoWindSilhouette* s = FActiveSilhouette;
  ResetLoadCases(s);
  TNavoWindSilhouetteItem* item = s->AddItem();
  item->FDescription = GetUserString(3430);
  FillTree();
  // FillTree has replaced the nodes, so the new contour is looked up by its address.
  Select(s, item);
}

// Copies what is selected: a contour within its own silhouette, or else the whole silhouette. The
// first changes the areas of a silhouette in use, so its load cases are reset; the second makes a
// new one that no case refers to yet.
void TNavoWindSilhouetteDialog::CopyItemExecute() {
  TNavoWindSilhouette* s = FActiveSilhouette;
  if (s == nullptr) return;
  if (FActiveItem != nullptr) {
    ResetLoadCases(s);
    TNavoWindSilhouetteItem* copy = s->AddItem();
    copy->Assign(*FActiveItem);
    // Set after Assign, which might otherwise replace the new name with that of the source.
    copy->FDescription = FormatUserString(4329, {FActiveItem->FDescription});
    FillTree();
    Select(s, copy);
    return;
  }
  TNavoWindSilhouette* copy = FNavoship->AddWindSilhouette();
  copy->Assign(*s);
  copy->SetDescription(FormatUserString(4329, {s->Description()}));
  FillTree();
  Select(copy);
}

// Removes the active contour, or the whole silhouette when its own node is selected. The two
// pointers are copied to locals first, because the members are cleared before the model changes.
void TNavoWindSilhouetteDialog::DeleteSelection() {
  TNavoWindSilhouette* s = FActiveSilhouette;
  TNavoWindSilhouetteItem* item = FActiveItem;
  if (s == nullptr) return;
  // Nothing may point at what goes: the window forgets it first.
  FActiveItem = nullptr;
  FActiveSilhouette = nullptr;
  if (item != nullptr) {
    ResetLoadCases(s);
    s->RemoveItem(item);
    FillTree();
    Select(s);
    return;
  }
  // Cases and settings hold silhouettes by place: those on it get none, later ones
  // move down with their silhouette.
  const int32_t index = s->WindSilhouetteIndex();
  TNavoLoadCaseList& cases = FNavoship->LoadCases();
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) {
    TNavoLoadCase* c = cases.GetLoadCase(i);
    const int32_t on = c->WindSilhouetteIndex();
    // Deleting silhouette 1 turns case references 0, 1, 2, 3 into 0, -1, 1, 2. Without the shift,
    // later cases would point at the wrong silhouette.
    if (on == index) c->SetWindSilhouette(-1);
    else if (on > index) c->SetWindSilhouette(on - 1);
  }
  // A reference, so the damage stability setting itself is renumbered by the same rule as the load
  // cases.
  int32_t& damage = FNavoship->ProbabilisticDamageStability().Preferences().WindSilhouette;
  if (damage == index) damage = -1;
  else if (damage > index) --damage;
  s->Delete();
  FillTree();
  ItemsBox->setCurrentItem(ItemsBox->topLevelItem(0));
  SelectionChanged();
}

// Moves a contour to another silhouette and returns false when there is nothing to move or it is
// already there. Both silhouettes change their areas, so the load cases of both are reset.
bool TNavoWindSilhouetteDialog::DropItem(TNavoWindSilhouetteItem* Item, TNavoWindSilhouette* Target) {
  if (Item == nullptr || Target == nullptr || Item->Owner() == Target) return false;
  TNavoWindSilhouette* source = Item->Owner();
  ResetLoadCases(source);
  ResetLoadCases(Target);
  // A copy made by the target owns itself there; the original leaves its silhouette.
  TNavoWindSilhouetteItem* moved = Target->AddItem();
  // The contents must be copied before RemoveItem, after which Item may no longer be used;
  // FActiveItem may be that same contour and is cleared for this reason.
  moved->Assign(*Item);
  FActiveItem = nullptr;
  source->RemoveItem(Item);
  FillTree();
  Select(Target, moved);
  return true;
}

}  // namespace navo
