/*
 * Works out how the ship floats at a typed heel, displacement and trim, and shows the result as a
 * table, a sectional area graph and a drawing of the hull. UpdateData drives this: it clears the
 * old results, lets FHydrostatics calculate, fills the grid and, if a position was found, draws
 * the graph and cuts the waterlines. The hull's own coordinates stay as they are; TransformPoint
 * turns points as they are drawn or measured. Prepare must come first and Finish drops the
 * results. While FHydrostatics is null, input changes calculate nothing and the viewport draws
 * nothing.
 */
#include "dialogs/analysis/inclined_hydrostatics_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/picture_output_questions.h"
#include "controls/user_text.h"
#include "dialogs/analysis/analysis_viewport.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "loading/drawing_hooks.h"
#include "loading/solver/report_text.h"
#include "model/critical_point.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/calc_wave_drawing.h"
#include "model/preferences.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/hydrostatics/inclined_hydrostatics.h"
#include "ship/ship.h"

namespace navo {

namespace {

using report_text::Text;

// Serves both as the input's maximum and as the clamp in UpdateData, so the two cannot drift
// apart.
constexpr int32_t kMaxInclinedWaterlines = 100;

// The hull's layers used in hydrostatics, for the waterline cuts.
void HydrostaticLayers(TNavoSubdivisionSurface& Surface, TFasterList& Layers) {
  // The list receives plain pointers; the surface goes on owning its layers.
  for (const auto& layer : Surface.Layers())
    if (layer->UseInHydrostatics()) Layers.Add(layer.get());
}

}  // namespace

TNavoInclinedHydrostaticsDialog::TNavoInclinedHydrostaticsDialog(QWidget* Parent)
    : TNavoForm("TNavoInclinedHydrostaticsDialog", Parent) {
  Build();
}

// Left to Qt, the panel would be deleted by the base class destructor, after the FViewport member
// has gone. Deleting it here also takes it off the parent's list of children, so it is not deleted
// twice.
TNavoInclinedHydrostaticsDialog::~TNavoInclinedHydrostaticsDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

void TNavoInclinedHydrostaticsDialog::Build() {
  SetCaption(GetUserString(4269));
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = Add<QToolBar>("ToolBar1");
  constexpr auto listed = TNavoActionListing::InForm;
  Print = AddFormAction(*this, toolBar, {"Print", GetUserString(3689), GetUserString(4270)}, listed);
  toolBar->addSeparator();
  ViewBodyPlan =
      AddFormAction(*this, toolBar, {"ViewBodyPlan", GetUserString(3659), GetUserString(3909), true}, listed);
  ViewProfile = AddFormAction(*this, toolBar, {"ViewProfile", GetUserString(3660), GetUserString(3911), true}, listed);
  ViewPlan = AddFormAction(*this, toolBar, {"ViewPlan", GetUserString(217), GetUserString(3913), true}, listed);
  ViewPerspective =
      AddFormAction(*this, toolBar, {"ViewPerspective", GetUserString(3661), GetUserString(3915), true}, listed);
  toolBar->addSeparator();
  ShowCriticalPoints = AddFormAction(
      *this, toolBar, {"ShowCriticalPoints", GetUserString(373), GetUserString(4275), true}, listed);
  ShowWireFrame = AddFormAction(
      *this, toolBar, {"ShowWireFrame", GetUserString(3667), GetUserString(4276), true}, listed);
  ShowFlatShade =
      AddFormAction(*this, toolBar, {"ShowFlatShade", GetUserString(3668), GetUserString(4277), true}, listed);
  SaveBitmap =
      AddFormAction(*this, toolBar, {"SaveBitmap", GetUserString(3718), GetUserString(3719)}, listed);
  layout->addWidget(toolBar);

  auto* body = new QHBoxLayout;
  auto* side = new QVBoxLayout;
  auto* input = Add<QGroupBox>("GroupBox1");
  input->setTitle(UserText(6401));
  auto* grid = new QGridLayout(input);
  const QString captions[4] = {UserText(295), UserText(4), UserText(327), UserText(4420)};
  TNavoNumInput** edits[4] = {&Input1, &Input2, &Input3, &Input4};
  // The index ties a caption, an input and a unit label together: 1 heel, 2 displacement, 3 trim,
  // 4 number of waterlines. Prepare finds the unit labels by the names given here and fills the
  // first three; the fourth is a count and keeps its dash.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(captions[i], input), i, 0);
    *edits[i] = Add<TNavoNumInput>("Input" + std::to_string(i + 1), input);
    grid->addWidget(*edits[i], i, 1);
    auto* unit = Add<QLabel>("Unit" + std::to_string(i + 1), input);
    unit->setText("-");
    grid->addWidget(unit, i, 2);
    (*edits[i])->OnAfterSetValue = [this](QObject*) {
      // FHydrostatics is null while Prepare writes the starting values, so those changes do not
      // each start a calculation. After Finish the inputs are inactive in the same way.
      if (FHydrostatics != nullptr) UpdateData();
    };
  }
  Input1->SetDecimals(2);
  Input3->SetDecimals(3);
  Input4->SetDataType(dtInteger);
  Input4->SetMin(0);
  Input4->SetMax(kMaxInclinedWaterlines);
  Input4->SetValidate(true);
  side->addWidget(input);
  Grid = Add<QTableWidget>("Grid");
  Grid->setColumnCount(2);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->hide();
  side->addWidget(Grid, 1);
  body->addLayout(side);

  auto* views = new QVBoxLayout;
  // The viewport has to exist before the panel, which is built on a reference to it.
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, this), "Viewport");
  FViewportPanel->setMinimumSize(320, 220);
  views->addWidget(FViewportPanel, 3);
  SACPicture = Add<QLabel>("SACPicture");
  SACPicture->setMinimumSize(320, 160);
  SACPicture->setAlignment(Qt::AlignCenter);
  views->addWidget(SACPicture, 2);
  body->addLayout(views, 1);
  layout->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OKButton = Add<QToolButton>("OKButton");
  OKButton->setText(UserText(3875));
  CancelButton = Add<QToolButton>("CancelButton");
  CancelButton->setText(UserText(519));
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  // The view actions are checkable, so clicking the current one would clear its mark; UpdateMenu
  // sets the marks again from the viewport. Zooming is needed because each view shows the hull in
  // another outline.
  const auto view = [this](QAction* A, TNavoViewType Type) {
    connect(A, &QAction::triggered, this, GuardedHandler([this, Type] {
              FViewport->SetViewType(Type);
              FViewport->ZoomExtents();
              UpdateMenu();
            }));
  };
  view(ViewBodyPlan, fvBodyplan);
  view(ViewProfile, fvProfile);
  view(ViewPlan, fvPlan);
  view(ViewPerspective, fvPerspective);
  connect(ShowWireFrame, &QAction::triggered, this, GuardedHandler([this] {
            FViewport->SetViewportMode(vmWireFrame);
            UpdateMenu();
          }));
  connect(ShowFlatShade, &QAction::triggered, this, GuardedHandler([this] {
            FViewport->SetViewportMode(vmShade);
            UpdateMenu();
          }));
  // The action's own check mark is the switch that ViewportRedraw reads, so a repaint is enough.
  connect(ShowCriticalPoints, &QAction::triggered, this, GuardedHandler([this] { FViewport->Invalidate(); }));
  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            // The report gets a picture of fixed size, 3000 by 2000, however large the window is.
            if (FNavoship != nullptr)
              TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true),
                                                                   Caption());
          }));
  connect(SaveBitmap, &QAction::triggered, this, GuardedHandler([this] {
            std::string message;
            // The picture as large as the view shows it.
            const int32_t width = std::max(1, FViewportPanel->width()), height = std::max(1, FViewportPanel->height());
            // Saving that returns false with an empty message ends quietly; only a failure with a
            // text opens the box.
            if (!FViewport->SaveAsBitmap(BitmapFileName(), width, height, AskReplacePicture, message) &&
                !message.empty())
              MessageDialog(message, mtError, ButtonSet({mbOK}), 0);
          }));
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  resize(900, 600);
}

void TNavoInclinedHydrostaticsDialog::FormResize() {
  Grid->setColumnWidth(1, 70);
  // The value column has a fixed width and the names take the rest: 300 pixels leave 225 for them,
  // and 100 pixels still give the minimum of 60.
  Grid->setColumnWidth(0, std::max(60, Grid->viewport()->width() - 75));
  // The graph is a bitmap made to the label's size, so a new size needs a new drawing. The
  // calculation itself is not repeated.
  if (FHydrostatics != nullptr) DrawSectionalAreas();
}

bool TNavoInclinedHydrostaticsDialog::Found() const { return FHydrostatics != nullptr && FHydrostatics->Found(); }

// Names the picture after the model file, with only the last extension removed: "ferry.v2.dat"
// gives "ferry.v2_inclined.bmp" in the export directory. Without a ship the name is empty.
std::string TNavoInclinedHydrostaticsDialog::BitmapFileName() const {
  if (FNavoship == nullptr) return "";
  const std::filesystem::path model(FNavoship->GetFilename());
  return (std::filesystem::path(FNavoship->Preferences().ExportDirectory()) /
          (model.stem().string() + "_inclined.bmp"))
      .string();
}

T3DCoordinate TNavoInclinedHydrostaticsDialog::TransformPoint(const T3DCoordinate& P) const {
  // Without a calculation a point comes back unchanged, in the hull's own position.
  return FHydrostatics != nullptr ? FHydrostatics->Calc().RotatePoint(P) : P;
}

void TNavoInclinedHydrostaticsDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  ShowCriticalPoints->setChecked(true);
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  std::string angle, weight, length;
  AngleUnitLabel(units, angle);
  WeightUnitLabel(units, weight);
  LengthUnitLabel(units, length);
  findChild<QLabel*>("Unit1")->setText(QString::fromStdString(angle));
  findChild<QLabel*>("Unit2")->setText(QString::fromStdString(weight));
  findChild<QLabel*>("Unit3")->setText(QString::fromStdString(length));
  // Negative decimals are raised to 0 first, as the cast to an unsigned type would turn -1 into
  // 65535.
  Input2->SetDecimals(static_cast<uint16_t>(std::max(0, Ship.WeightDecimals())));
  // The old calculation goes before the inputs change, and the new one waits in a local variable
  // until all four values are in. The input handlers therefore see null throughout, and UpdateData
  // runs just once, below.
  FHydrostatics.reset();
  auto hydrostatics = std::make_unique<TNavoInclinedHydrostatics>(Ship);
  Input1->SetValue(0);
  Input2->SetValue(hydrostatics->DesignDisplacement());
  Input3->SetValue(0);
  Input4->SetValue(0);
  FHydrostatics = std::move(hydrostatics);
  // Comes before the zoom, so that the extents are fitted to the viewport as the preferences set
  // it up.
  ApplyPreferredViewport(Ship.Preferences(), *FViewport);
  UpdateData();
  FViewport->ZoomExtents();
  UpdateMenu();
}

// Drops the curves and the calculation made for the ship. ViewportRedraw then returns at once,
// until the next Prepare.
void TNavoInclinedHydrostaticsDialog::Finish() {
  FWaterplane.clear();
  FHydrostatics.reset();
}

bool TNavoInclinedHydrostaticsDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  const bool ok = ShowModal() == mrOk;
  // Runs for OK and Cancel alike. The return value only reports how the window was closed; the
  // typed inputs are not handed back.
  Finish();
  return ok;
}

void TNavoInclinedHydrostaticsDialog::UpdateData() {
  if (FHydrostatics == nullptr || FNavoship == nullptr) return;
  // The curves and the graph belong to the previous position. They go before the new calculation,
  // so that a position that cannot be found leaves neither on screen.
  FWaterplane.clear();
  SACPicture->clear();
  FHydrostatics->Update(static_cast<float>(Input1->StoredValue()), static_cast<float>(Input2->StoredValue()),
                        static_cast<float>(Input3->StoredValue()));
  FillGrid();
  // The graph and the waterlines need a floating position; without one only the two-row message of
  // FillGrid is shown.
  if (Found()) {
    DrawSectionalAreas();
    BuildWaterlines(std::clamp(Input4->AsInteger(), 0, kMaxInclinedWaterlines));
  }
  // The hull has turned with the new values, so its extents differ and the view is fitted again
  // before the repaint.
  FViewport->ZoomExtents();
  FViewport->Invalidate();
}

void TNavoInclinedHydrostaticsDialog::FillGrid() {
  Grid->clearContents();
  const auto cell = [&](int Row, int Column, const std::string& Text, bool Right) {
    auto* item = new QTableWidgetItem(QString::fromStdString(Text));
    if (Right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of the item, and clearContents deletes it at the next filling.
    Grid->setItem(Row, Column, item);
  };
  if (!Found()) {
    // Nothing floats there: the grid says so instead of showing stale values.
    Grid->setRowCount(2);
    cell(0, 0, Text(298), false);
    cell(0, 1, Text(442), false);
    cell(1, 0, Text(338), false);
    return;
  }
  const TNavoHydrostaticCalc& calc = FHydrostatics->Calc();
  const TNavoHydrostaticsData& d = calc.Data();
  // One entry for each table row: the report string, the value and its decimals. The size 12, the
  // loop below and the row count of 13, which includes the heading, have to change together.
  const struct {
    int32_t Number;
    float Value;
    int32_t Decimals;
  } rows[12] = {{326, calc.Draft(), 3},
                {17, d.LengthWaterline, 3},
                {18, d.BeamWaterline, 3},
                {4, d.Displacement, -1},
                {11, d.CenterOfBuoyancy.X, 3},
                {474, d.CenterOfBuoyancy.Y, 3},
                {12, d.CenterOfBuoyancy.Z, 3},
                {14, d.Mainframearea, -1},
                {19, d.Waterplanearea, -1},
                {21, d.WaterplaneCOG.X, 3},
                {261, d.WettedSurface, -1},
                {377, d.KNSinPhi, 3}};
  Grid->setRowCount(13);
  cell(0, 0, Text(298), false);
  cell(0, 1, Text(442), false);
  for (int r = 0; r < 12; ++r) {
    cell(r + 1, 0, Text(rows[r].Number), false);
    cell(r + 1, 1, report_text::Number(rows[r].Value, rows[r].Decimals), true);
  }
}

// Draws the curve of the inclined ship in red and that of the upright ship in black. It is called
// for new results and for a new window size, so it clears the label itself.
void TNavoInclinedHydrostaticsDialog::DrawSectionalAreas() {
  SACPicture->clear();
  // A label under 20 pixels either way, as during layout, gets no graph.
  if (!Found() || SACPicture->width() < 20 || SACPicture->height() < 20) return;
  const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
  std::string length, area;
  LengthUnitLabel(units, length);
  AreaUnitLabel(units, area);
  TNavoGraph graph;
  graph.SetBounds(SACPicture->width(), SACPicture->height());
  graph.Options().SetTitle(Text(38));
  graph.XAxis(0)->SetTitle(Text(492) + " " + length);
  graph.YAxis(0)->SetTitle(Text(34) + " " + area);
  // Adds a zero at both ends so that the curve comes down to the axis: the points (2, 5) and (6,
  // 8) become (2, 0), (2, 5), (6, 8), (6, 0). An empty curve adds nothing and avoids front() and
  // back() on an empty vector.
  const auto closed = [](TNavoGraphSeries& S, const std::vector<T2DCoordinate>& Curve) {
    if (Curve.empty()) return;
    S.Add(Curve.front().X, 0);
    for (const T2DCoordinate& p : Curve) S.Add(p.X, p.Y);
    S.Add(Curve.back().X, 0);
  };
  const float heel = FHydrostatics->Calc().HeelingAngle();
  // At practically no heel the red curve would repeat the black one, so only the upright curve is
  // drawn.
  if (std::fabs(heel) > 1e-4f) {
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(Text(295) + report_text::Number(heel, 1) + "º");
    s->SetShowName(true);
    s->SetShowPoints(true);
    s->SetColor(clRed);
    closed(*s, FHydrostatics->Calc().Data().SAC);
  }
  // Takes the same displacement and trim as the inclined ship, so that the two curves differ by
  // heel alone.
  const std::vector<T2DCoordinate> upright = FHydrostatics->UprightSAC(static_cast<float>(Input2->StoredValue()),
                                                                       static_cast<float>(Input3->StoredValue()));
  if (!upright.empty()) {
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(Text(295) + "0.0º");
    s->SetShowName(true);
    s->SetShowPoints(true);
    s->SetColor(clBlack);
    closed(*s, upright);
  }
  const TBitmap picture = graph.DrawToBitmap();
  // The copy gives the pixmap an image independent of picture, a local that ends with this method.
  SACPicture->setPixmap(QPixmap::fromImage(ConstBitmapImage(picture).copy()));
}

// Finds the hull point deepest below the waterplane, then cuts the hull with Count parallel planes
// spaced evenly from the waterplane towards that point. The curves collect in FWaterplane, which
// UpdateData has emptied; a count of zero adds none.
void TNavoInclinedHydrostaticsDialog::BuildWaterlines(int32_t Count) {
  if (Count <= 0) return;
  TNavoSubdivisionSurface& surface = FNavoship->Surface();
  TFasterList layers;
  HydrostaticLayers(surface, layers);
  const T3DPlane plane = FHydrostatics->Calc().WaterlinePlane();
  // The deepest point of the hull below the waterline, and its foot on the plane.
  long double deepest = 0;
  T3DCoordinate low{0, 0, 0};
  bool any = false;
  for (int32_t l = 0; l < layers.Count(); ++l) {
    const TNavoSubdivisionLayer& layer = *layers.ItemAs<TNavoSubdivisionLayer>(l);
    for (const TNavoSubdivisionControlFace* face : layer.Faces())
      for (int32_t c = 0; c < face->ChildCount(); ++c) {
        const TNavoSubdivisionFace* child = face->GetChild(c);
        // Each point is tried together with its mirror image, because with heel the deepest point
        // may lie on the mirrored side.
        for (int32_t p = 0; p < child->NumberOfpoints(); ++p)
          for (const T3DCoordinate q : {child->GetPoint(p)->Coordinate(), Mirrored(child->GetPoint(p)->Coordinate())}) {
            const long double s = SignedDistance(q, plane);
            // The first point is taken whatever its sign; after that the smallest signed distance
            // wins, negative being below the plane.
            if (!any || s < deepest) {
              deepest = s;
              low = q;
              any = true;
            }
          }
      }
  }
  // Without a point in the hydrostatic layers there is nothing to cut, and low would still be the
  // origin.
  if (!any) return;
  const T3DCoordinate normal = PlaneNormal(plane);
  // Steps from low along the plane's normal. With an upright plane at height 2 and low at height 0
  // the distance is -2, so the foot lies at 0 + 2 = 2, on the plane.
  const auto along = [&](long double D) {
    return T3DCoordinate{static_cast<float>(low.X - D * normal.X), static_cast<float>(low.Y - D * normal.Y),
                         static_cast<float>(low.Z - D * normal.Z)};
  };
  const T3DCoordinate top = along(deepest);
  const TColor waterline = FNavoship->Preferences().FWaterlineColor;
  // In a wave the hull is cut where the wave deforms it.
  const TNavoCalcWave wave(FHydrostatics->Calc());
  const TNavoBoundWave bound(surface, FHydrostatics->Calc().Wavesettings().UseWave() ? &wave : nullptr);
  for (int32_t i = 1; i <= Count; ++i) {
    // A count of 4 gives the fractions 0, 0.25, 0.5 and 0.75. The first cut is the waterplane
    // itself, and the deepest point is left out, where a plane would only touch the hull.
    const float f = static_cast<float>(i - 1) / static_cast<float>(Count);
    const T3DCoordinate at{top.X + f * (low.X - top.X), top.Y + f * (low.Y - top.Y), top.Z + f * (low.Z - top.Z)};
    // Keeps the normal and chooses the last coefficient so that the plane passes through at, which
    // makes all cuts parallel to the waterplane.
    const T3DPlane cut = MakePlane(plane.a, plane.b, plane.c, -(plane.a * at.X + plane.b * at.Y + plane.c * at.Z));
    TFasterList curves;
    surface.IntersectPlane(cut, true, layers, curves);
    for (int32_t k = 0; k < curves.Count(); ++k) {
      // Takes ownership of the curve from the list's plain pointer; push_back below hands it on to
      // FWaterplane.
      std::unique_ptr<TNavoSpline> curve(curves.ItemAs<TNavoSpline>(k));
      curve->SetFragments(500);
      // The first cut is the actual waterline and stands out in cyan at double width; the deeper
      // ones use the preferred colour.
      curve->SetColor(i == 1 ? RGBColor(0, 255, 255) : waterline);
      curve->SetPenWidth(i == 1 ? 2 : 1);
      // The cuts are made in the hull's own coordinates and turned once here, which is why
      // ViewportRedraw draws these curves without a transformation hook.
      for (int32_t p = 0; p < curve->NumberOfPoints(); ++p) curve->SetPoints(p, TransformPoint(curve->Points(p)));
      FWaterplane.push_back(std::move(curve));
    }
  }
}

// Draws the hull in its floating position, then the draught marks, the waterlines and the critical
// points. The ship is shared with the rest of the program, so the settings and hooks it needs are
// put on for this drawing only.
void TNavoInclinedHydrostaticsDialog::ViewportRedraw() {
  // The viewport may ask for a repaint before Prepare or after Finish, when there is no
  // calculation to draw from.
  if (FNavoship == nullptr || FHydrostatics == nullptr) return;
  TNavoShip& ship = *FNavoship;
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoViewport& view = *FViewport;
  // Everything the hull is given for this drawing goes back when it ends, also on a throw.
  const TNavoScopedValue<bool> mirror(surface.DrawMirror, true);
  const TNavoScopedValue<bool> interior(surface.ShowInteriorEdges, false);
  const TNavoScopedValue<bool> shade(surface.ShadeUnderWater, Found());
  // Without a position the plane is given the value it already has, and underwater shading is off.
  const TNavoScopedValue<T3DPlane> plane(surface.WaterlinePlane,
                                         Found() ? FHydrostatics->Calc().WaterlinePlane() : surface.WaterlinePlane);
  // The surface passes its points through this hook as it draws, so the hull appears inclined
  // while its stored coordinates stay untouched.
  TOnRequestTransformation moved = [this](T3DCoordinate P, T3DCoordinate& Result) { Result = TransformPoint(P); };
  const TNavoScopedValue<TOnRequestTransformation> hook(surface.OnRequestTransformation, std::move(moved));
  const TNavoCalcWave wave(FHydrostatics->Calc());
  const TNavoBoundWave bound(surface, Found() && FHydrostatics->Calc().Wavesettings().UseWave() ? &wave : nullptr);
  const TNavoModelTanks none;
  // Clamped before narrowing, as a preference of 300 would otherwise wrap round to 44.
  const uint8_t transparency =
      static_cast<uint8_t>(std::clamp<int32_t>(ship.Preferences().FLoadCaseHullTransparency, 0, 255));
  for (const auto& layer : surface.Layers()) {
    if (!ShownInAnalysisView(*layer)) continue;
    // The preference can only lower a layer's alpha: with a preference of 100, a layer at 255 is
    // drawn at 100 and one at 60 stays at 60.
    const TNavoScopedValue<uint8_t> alpha(layer->AlphaBlend, std::min(layer->AlphaBlend, transparency));
    const bool visible = layer->Visible();
    // ShownInAnalysisView decides what appears here, so the layer's own visibility is overridden
    // for the drawing and then set back.
    layer->SetVisible(true);
    layer->Draw(view);
    layer->SetVisible(visible);
  }
  // Marks and critical points have a hook of another type than the surface, one that returns the
  // point. It must apply the same transformation, or they would stand apart from the inclined
  // hull.
  const TOnModelRequestTransformation place = [this](const T3DCoordinate& P) { return TransformPoint(P); };
  const TNavoProjectSettings& project = ship.ProjectSettings();
  for (int32_t i = 0; i < project.NumberOfDraftMarks(); ++i) {
    TNavoDraftMark& mark = *project.DraftMark(i);
    const TNavoScopedValue<TOnModelRequestTransformation> markHook(mark.OnRequestTransformation, place);
    mark.Draw(view);
  }
  for (const auto& curve : FWaterplane) {
    // The curves lie in the hull surface itself; one step more of depth offset than the surface
    // has keeps the two from competing for the same pixels.
    curve->SetZBufferOffset(surface.ZBufferOffset() + 1);
    curve->Draw(view);
  }
  if (ShowCriticalPoints->isChecked())
    for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) {
      TNavoCriticalPoint& point = *ship.GetCriticalPoint(i);
      const TNavoScopedValue<TOnModelRequestTransformation> pointHook(point.OnRequestTransformation, place);
      point.Draw(view);
    }
}

// Measures the hull after the transformation, so that zooming fits the inclined ship and not the
// upright one.
void TNavoInclinedHydrostaticsDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FNavoship == nullptr) return;
  bool first = true;
  const auto widen = [&](const T3DCoordinate& P) {
    const T3DCoordinate q = TransformPoint(P);
    // The first point replaces whatever Min and Max held; later points only widen them. With no
    // shown point both stay as they came in.
    if (first) {
      Min = Max = q;
      first = false;
    } else {
      GrowExtents(q, Min, Max);
    }
  };
  ForEachShownHullPoint(FNavoship->Surface(), widen);
}

// Sets the marks from the viewport's state and not from the action clicked, so they are also right
// after Prepare has applied the preferences.
void TNavoInclinedHydrostaticsDialog::UpdateMenu() {
  const TNavoViewType type = FViewport->ViewType();
  ViewBodyPlan->setChecked(type == fvBodyplan);
  ViewProfile->setChecked(type == fvProfile);
  ViewPlan->setChecked(type == fvPlan);
  ViewPerspective->setChecked(type == fvPerspective);
  ShowWireFrame->setChecked(FViewport->ViewportMode() == vmWireFrame);
  ShowFlatShade->setChecked(FViewport->ViewportMode() == vmShade);
  // Without critical points the action is greyed out, but its check mark stays as it was.
  ShowCriticalPoints->setEnabled(FNavoship != nullptr && FNavoship->NumberOfCriticalPoints() > 0);
}

}  // namespace navo
