// The model drawn into a viewport: grid and intersection families per view, hydrostatic
// labels, the Gauss legend, the wave hooks around a paint, and the model's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry_subdivision/subdivision_nets.h"
#include "model_fixture.h"
#include "platform/colors.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::RecordingViewport;

// The box spans x 0 to 20, y 0 to 3 and z 0 to 4 before mirroring. The cut planes, labels and
// expected extents below are worked out from these figures, so a change here moves them all.
constexpr float kHullLength = 20.0f, kHullHalfBeam = 3.0f, kHullDepth = 4.0f;
// Each family needs a colour of its own, because the tests tell curves apart by pen colour alone.
// The shading test also spells out the station's components as {1, 2, 3}.
constexpr TColor kStationPen = RGBColor(1, 2, 3), kButtockPen = RGBColor(4, 5, 6);
constexpr TColor kWaterlinePen = RGBColor(7, 8, 9), kDiagonalPen = RGBColor(10, 11, 12);

// The starboard half of a box hull, every edge a crease, its layer symmetric.
void BuildDrawnBoxHull(TNavoShip& Ship) {
  testnets::TNet net = testnets::Cube(kHullLength, kHullHalfBeam, kHullDepth);
  net.Faces.erase(net.Faces.begin() + 2);
  // Each face gives its own closed loop of creases, the modulus joining the last corner to the
  // first. An edge shared by two faces is therefore pushed once from each of them.
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(Ship.Surface(), net);
  Ship.Surface().GetLayer(0)->SetSymmetric(true);
}

// Wraps a test viewport that a ship can be drawn to and whose canvas and depth buffer calls are
// read afterwards. A test sets View.View and View.Mode before it draws. The model box covers both
// halves of the hull, y from -3 to 3, although only one half is modelled.
class ViewOfShip : public RecordingViewport {
 public:
  ViewOfShip(int32_t Width = 400, int32_t Height = 300) : View(Width, Height) {
    View.Scale = 10;
    View.Origin = TPoint{100, 250};
    View.ModelMin = MakePoint(0, -kHullHalfBeam, 0);
    View.ModelMax = MakePoint(kHullLength, kHullHalfBeam, kHullDepth);
  }
  TNavoViewportInterface* Drawing() override { return &View; }
  TNavoTestViewport View;
};

// A design hydrostatics that answers fixed figures.
class FixedHydrostatics : public TNavoDesignHydrostatics {
 public:
  // Keeps what the drawing code asked for, so that a test can check the request after the paint.
  void SetOptionalResults(bool LateralArea, bool SectionalAreas) override {
    FLateral = LateralArea;
    FSections = SectionalAreas;
  }
  float Draft() const override { return FDraft; }
  // A new draft makes the earlier figures stale, so Calculated() answers false until Calculate()
  // has run again.
  void SetDraft(float Value) override {
    FDraft = Value;
    FCalculated = false;
  }
  bool Calculated() const override { return FCalculated; }
  // The throw comes before FCalculated is set, so a failed calculation leaves Calculated() false
  // and a later paint can try again.
  void Calculate() override {
    ++Calculations;
    if (FailCalculation) throw std::runtime_error("calculation failed");
    FCalculated = true;
  }
  bool HasErrors() const override { return Errors; }
  const TNavoDesignHydrostaticsData& Data() const override { return Figures; }
  bool TakeProjectWave() override { return WaveInUse; }
  const TNavoWaveServices& Wave() const override { return FWave; }
  bool Calculating() const override { return Busy; }

  // The tests set these directly to choose the figures, the error state, whether a project wave is
  // in use and whether a calculation counts as running.
  TNavoDesignHydrostaticsData Figures;
  bool Errors = false, WaveInUse = false, Busy = false, FailCalculation = false;
  int Calculations = 0;
  bool FLateral = false, FSections = false;

 private:
  // Water raised by 0.5 at every position, so the lowest and highest wave heights over any range
  // are equal. With a draft of 2 the water then stands at 2.5.
  class FlatWave : public TNavoWaveServices {
    long double WaveHeight(long double) const override { return 0.5L; }
    void WaveHeightExtremes(long double, long double, long double& Low, long double& High) const override {
      Low = High = 0.5L;
    }
  } FWave;
  float FDraft = 0.0f;
  bool FCalculated = false;
};

// Gives the texts in the order they were drawn, repeats included.
std::vector<std::string> DrawnTexts(const TRecordingCanvas& Canvas) {
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : Canvas.Records)
    if (r.Call == TCanvasCall::TextOut) texts.push_back(r.Text);
  return texts;
}

// Goes by the pen stored in each record, so a later change of the pen does not alter the count.
size_t PolylinesInColour(const TRecordingCanvas& Canvas, TColor Color) {
  return static_cast<size_t>(std::count_if(Canvas.Records.begin(), Canvas.Records.end(), [Color](const TCanvasRecord& r) {
    return r.Call == TCanvasCall::Polyline && r.Pen.Color == Color;
  }));
}

// Compares whole strings: "1000" is not found in "-1000", which lets the grid test tell a
// buttock's label from that of its mirror.
bool HasText(const std::vector<std::string>& Texts, const std::string& Text) {
  return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

// Notes whether the surface had its wave hooks bound while it drew with this viewport.
class WaveWatchingView : public RecordingViewport {
 public:
  explicit WaveWatchingView(const TNavoSubdivisionSurface& Surface) : View(Surface) {}
  TNavoViewportInterface* Drawing() override { return &View; }
  class Watch : public TNavoTestViewport {
   public:
    explicit Watch(const TNavoSubdivisionSurface& Surface) : FSurface(Surface) {
      View = fvProfile;
      ModelMax = MakePoint(kHullLength, kHullHalfBeam, kHullDepth);
    }
    // Setting a pen is a moment inside the paint at which the surface can be asked about its
    // hooks. Seen stays true once it was true, because the hooks are gone again by the time the
    // test looks. The call still goes on to the base class, so the viewport works as usual.
    void SetPenColor(TColor Value) override {
      Seen = Seen || FSurface.UseWave();
      TNavoTestViewport::SetPenColor(Value);
    }
    bool Seen = false;

   private:
    const TNavoSubdivisionSurface& FSurface;
  } View;
  bool& WaveSeen = View.Seen;
};

// Starts each test with the box hull, one cut of each family and the display switches below turned
// off, so a test turns on just what it wants to see. Members are destroyed in reverse order, so
// the ship goes before the headless user interface.
class ShipDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDrawnBoxHull(ship);
    TNavoPreferences& p = ship.Preferences();
    p.FStationColor = kStationPen;
    p.FButtockColor = kButtockPen;
    p.FWaterlineColor = kWaterlinePen;
    p.FDiagonalColor = kDiagonalPen;
    // The four numbers are a, b, c and d of the plane ax + by + cz + d = 0. The station lies at x
    // = 5, the buttock at y = 1, the waterline at z = 2, and the diagonal where y + z = 3; each of
    // them passes through the box.
    ship.AddIntersection(fiStation, {1, 0, 0, -5});
    ship.AddIntersection(fiButtock, {0, 1, 0, -1});
    ship.AddIntersection(fiWaterline, {0, 0, 1, -2});
    ship.AddIntersection(fiDiagonal, {0, 1, 1, -3});
    TNavoDisplay& d = ship.Display();
    d.SetShowControlNet(false);
    d.SetShowStations(false);
    d.SetShowButtocks(false);
    d.SetShowWaterlines(false);
    d.SetShowDiagonals(false);
    d.SetShowHydrostaticData(false);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(ShipDrawing, GridLinesAndFamilyCurvesFollowTheViewAndTheSwitches) {
  // Labels are whole millimetres: station 5000, buttock 1000 (and -1000 mirrored in the
  // body plan), waterline 2000. Curves are told apart by their family's pen colour; a
  // family seen edge-on is drawn dotted silver.
  struct TRow {
    const char* Name;
    TNavoViewType View;
    bool Grid, SwitchesOn;
    std::vector<std::string> Labels, NoLabels;
    // Stations is a lower bound for the number of curves. For the other three families the checks
    // ask whether any curve is there, not how many, while EdgeOn below must match exactly.
    size_t Stations, Buttocks, Waterlines, Diagonals;  // polylines in the family colour
    size_t EdgeOn;  // dotted silver curves of families seen edge-on
  };
  // In profile the station and waterline planes are seen edge-on. With the grid they appear as
  // labelled grid lines and EdgeOn is 0; without it and with the switches on they are two silver
  // curves, one for each family, while the buttock and the diagonal keep their own colours.
  // Perspective has no grid labels, so there the switches alone decide.
  const TRow rows[] = {
      {"profile, grid, switches off", fvProfile, true, false, {"5000", "2000"}, {"1000"}, 0, 0, 0, 0, 0},
      {"profile, grid, switches on", fvProfile, true, true, {"5000", "2000"}, {"1000"}, 0, 1, 0, 1, 0},
      {"plan, grid, switches off", fvPlan, true, false, {"5000", "1000"}, {"2000", "-1000"}, 0, 0, 0, 0, 0},
      {"plan, grid, switches on", fvPlan, true, true, {"5000", "1000"}, {"2000"}, 0, 0, 1, 1, 0},
      {"body plan, grid", fvBodyplan, true, false, {"1000", "-1000", "2000"}, {"5000"}, 0, 0, 0, 2, 0},
      {"profile, no grid", fvProfile, false, true, {}, {"5000", "2000", "1000"}, 0, 1, 0, 1, 2},
      {"plan, no grid", fvPlan, false, true, {}, {"5000", "2000", "1000"}, 0, 0, 1, 1, 2},
      {"body plan, no grid", fvBodyplan, false, true, {}, {"5000", "2000", "1000"}, 1, 0, 0, 1, 2},
      {"perspective, switches off", fvPerspective, true, false, {}, {"5000", "2000", "1000"}, 0, 0, 0, 0, 0},
      {"perspective, switches on", fvPerspective, true, true, {}, {"5000", "2000", "1000"}, 1, 1, 1, 1, 0},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    ship.Display().SetShowGrid(row.Grid);
    // The four setters share one signature, so a list of member pointers gives all families the
    // same switch.
    for (auto set : {&TNavoDisplay::SetShowStations, &TNavoDisplay::SetShowButtocks, &TNavoDisplay::SetShowWaterlines,
                     &TNavoDisplay::SetShowDiagonals})
      (ship.Display().*set)(row.SwitchesOn);
    // A new viewport for each row starts with an empty canvas, so the counts belong to a single
    // paint.
    ViewOfShip viewport;
    viewport.View.View = row.View;
    ship.DrawToViewport(viewport);
    const TRecordingCanvas& canvas = viewport.View.Canvas();
    const auto texts = DrawnTexts(canvas);
    for (const std::string& label : row.Labels) EXPECT_TRUE(HasText(texts, label)) << label;
    for (const std::string& label : row.NoLabels) EXPECT_FALSE(HasText(texts, label)) << label;
    // The body plan and plan views show the buttocks' mirror too; the grid shows every
    // diagonal (and its mirror) in the body plan whatever its switch.
    EXPECT_GE(PolylinesInColour(canvas, kStationPen), row.Stations);
    EXPECT_EQ(PolylinesInColour(canvas, kStationPen) > 0, row.Stations > 0);
    EXPECT_EQ(PolylinesInColour(canvas, kButtockPen) > 0, row.Buttocks > 0);
    EXPECT_EQ(PolylinesInColour(canvas, kWaterlinePen) > 0, row.Waterlines > 0);
    EXPECT_EQ(PolylinesInColour(canvas, kDiagonalPen) > 0, row.Diagonals > 0);
    EXPECT_EQ(PolylinesInColour(canvas, clSilver), row.EdgeOn);
    // The centreline is a line where the view shows y, in the plan and body plan; the base line
    // below needs a view that shows z, the profile and body plan.
    EXPECT_EQ(HasText(texts, "Centerline"), row.Grid && (row.View == fvPlan || row.View == fvBodyplan));
    EXPECT_EQ(HasText(texts, "Base 0"), row.Grid && (row.View == fvProfile || row.View == fvBodyplan));
  }
}

TEST_F(ShipDrawing, ShadedGridViewsDrawTheSwitchedFamiliesOnTopOfTheShading) {
  ship.Display().SetShowStations(true);
  ViewOfShip viewport;
  viewport.View.View = fvProfile;
  viewport.View.Mode = vmShade;
  viewport.View.ClearImage();
  ship.DrawToViewport(viewport);
  const auto& calls = viewport.View.ZBufferCalls;
  // The depth buffer records colours as separate components; 1, 2, 3 are those of kStationPen.
  const auto isStation = [](const TZBufferRecord& r) {
    return r.Call == TZBufferCall::DrawLine && r.Colors == std::vector<int32_t>{1, 2, 3};
  };
  const auto firstLine = std::find_if(calls.begin(), calls.end(), isStation);
  // Searches from the back, so it finds the last call that is not a line, the last piece of shaded
  // surface.
  const auto lastTriangle = std::find_if(calls.rbegin(), calls.rend(), [](const TZBufferRecord& r) {
    return r.Call != TZBufferCall::DrawLine;
  });
  ASSERT_NE(firstLine, calls.end());
  ASSERT_NE(lastTriangle, calls.rend());
  // Turns the reverse iterator into a forward index. With 10 calls and the last triangle at index
  // 7, lastTriangle is two steps from rbegin, rend is 8 steps further on, and 8 - 1 gives 7. When
  // the first station line comes after that index, all station lines do.
  EXPECT_GT(firstLine - calls.begin(), calls.rend() - lastTriangle - 1) << "the station comes after the surface";
}

TEST_F(ShipDrawing, HydrostaticLabelsOnlyInWireframeAndOnlyForACalculationWithoutErrors) {
  FixedHydrostatics hydrostatics;
  // Has more decimals than the label shows, so the text also proves the rounding: 123.456 becomes
  // 123.46.
  hydrostatics.Figures.Displacement = 123.456f;
  hydrostatics.Figures.CenterOfBuoyancy = MakePoint(10, 0, 1);
  hydrostatics.Figures.KMtransverse = 3.5f;
  hydrostatics.Figures.WaterplaneCOG = MakePoint(9.5f, 0, 2);
  hydrostatics.Figures.LateralArea = 40;
  hydrostatics.Figures.LateralCOG = MakePoint(10, 0, 1);
  ship.SetDesignHydrostatics(&hydrostatics);
  ship.Display().SetShowHydrostaticData(true);
  ship.ProjectSettings().SetProjectDraft(2.0f);
  struct TRow {
    const char* Name;
    TNavoViewportMode Mode;
    bool Errors;
    bool Labels;
  };
  // The second and third rows each differ from the first in one thing, the mode or the error flag,
  // so a wrong label points to the condition that failed.
  const TRow rows[] = {{"wireframe", vmWireFrame, false, true},
                       {"shaded", vmShade, false, false},
                       {"wireframe, calculation with errors", vmWireFrame, true, false}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    hydrostatics.Errors = row.Errors;
    ViewOfShip viewport;
    viewport.View.View = fvPlan;
    viewport.View.Mode = row.Mode;
    viewport.View.ClearImage();
    ship.DrawToViewport(viewport);
    const auto texts = DrawnTexts(viewport.View.Canvas());
    EXPECT_EQ(HasText(texts, "Displ.=123.46"), row.Labels);
    EXPECT_EQ(HasText(texts, "KM=3.50"), row.Labels);
    EXPECT_EQ(HasText(texts, "LCF=9.50"), row.Labels);
    EXPECT_EQ(HasText(texts, "Lateral area=40.00"), row.Labels);
  }
  // The paint hands the project's draft to the hydrostatics and asks for the lateral area and the
  // sectional areas; nothing in this test sets them on the object itself.
  EXPECT_EQ(hydrostatics.Draft(), 2.0f);
  EXPECT_TRUE(hydrostatics.FLateral);
  EXPECT_TRUE(hydrostatics.FSections);
  // The fixture's ship outlives this local object, so the ship must let go of it before the test
  // ends.
  ship.SetDesignHydrostatics(nullptr);
}

TEST_F(ShipDrawing, SectionalAreaLabelsLeaveThePointAftOfTheMainFrameAndStartAtItOtherwise) {
  FixedHydrostatics hydrostatics;
  // Each point is a position along the ship and an area. With the main frame at 10, the first
  // point lies aft of it, the second on it and the third forward, so the second settles which side
  // the boundary belongs to.
  hydrostatics.Figures.SAC = {{5, 1}, {10, 2}, {15, 1.5f}};
  ship.SetDesignHydrostatics(&hydrostatics);
  ship.ProjectSettings().SetUseDefaultMainframeLocation(false);
  ship.ProjectSettings().SetProjectMainframeLocation(10.0f);
  ship.Display().SetShowHydrostaticData(true);
  ship.Display().SetShowGrid(false);
  ViewOfShip viewport;
  viewport.View.View = fvProfile;
  ship.DrawToViewport(viewport);
  const TRecordingCanvas& canvas = viewport.View.Canvas();
  struct TRow {
    std::string Text;
    float X;
    bool EndsAtThePoint;
  };
  for (const TRow& row : {TRow{"1.00", 5, true}, TRow{"2.00", 10, false}, TRow{"1.50", 15, false}}) {
    SCOPED_TRACE(row.Text);
    const auto it = std::find_if(canvas.Records.begin(), canvas.Records.end(), [&row](const TCanvasRecord& r) {
      return r.Call == TCanvasCall::TextOut && r.Text == row.Text;
    });
    ASSERT_NE(it, canvas.Records.end());
    // The label's place is worked out through the viewport's own projection, so the test does not
    // depend on the scale and origin chosen in ViewOfShip.
    const int32_t x = viewport.View.Project(MakePoint(row.X, 0, 0)).X;
    // Takes half the font height for each character, and at least 1. "1.00" at a font height of 12
    // is 4 * 6 = 24 wide, so a label that ends at its point starts 24 to the left of it.
    const int32_t width = static_cast<int32_t>(row.Text.size()) * std::max(1, it->Font.Height() / 2);
    EXPECT_EQ(it->Points[0].X, row.EndsAtThePoint ? x - width : x);
  }
  ship.SetDesignHydrostatics(nullptr);
}

TEST_F(ShipDrawing, GaussLegendHeightFollowsTheViewportHeight) {
  // A smooth (crease-free) closed box has Gauss curvature that varies over it.
  TNavoShip smooth;
  // Uses a ship of its own, since the fixture's hull has all its edges creased.
  testnets::Build(smooth.Surface(), testnets::Cube(4, 4, 4));
  smooth.Display().SetShowControlNet(false);
  smooth.Display().SetShowGrid(false);
  struct TRow {
    int32_t Height;
    int32_t Band;  // band height: the legend's height / 21, rounded
  };
  // The legend does not grow in proportion to the viewport: 21 bands take 84 at a height of 100,
  // 105 at 150 and 252 at 1000.
  for (const TRow& row : {TRow{150, 5}, TRow{100, 4}, TRow{1000, 12}}) {
    SCOPED_TRACE(row.Height);
    ViewOfShip viewport(200, row.Height);
    viewport.View.View = fvPerspective;
    viewport.View.Mode = vmShadeGauss;
    viewport.View.ModelMax = MakePoint(4, 4, 4);
    viewport.View.ModelMin = MakePoint(0, 0, 0);
    viewport.View.ClearImage();
    smooth.DrawToViewport(viewport);
    const auto frames = viewport.View.Canvas().RecordsOf(TCanvasCall::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Points[0], (TPoint{5, 5}));
    // The frame starts at 5, so its lower edge is the sum of the bands plus 5: for a viewport
    // height of 150 that is 21 * 5 + 5 = 110.
    EXPECT_EQ(frames[0].Points[1], (TPoint{25, 21 * row.Band + 5}));
    EXPECT_EQ(viewport.View.Canvas().CountOf(TCanvasCall::FillRect), 21u);
  }
  ViewOfShip wire(200, 150);
  wire.View.View = fvPerspective;
  smooth.DrawToViewport(wire);
  EXPECT_EQ(wire.View.Canvas().CountOf(TCanvasCall::Rectangle), 0u) << "no legend outside the Gauss shading";
}

TEST_F(ShipDrawing, WaveHooksLastOnlyForThePaintAndStayWithARunningCalculation) {
  FixedHydrostatics hydrostatics;
  ship.SetDesignHydrostatics(&hydrostatics);
  ship.Display().SetShowHydrostaticData(true);
  TNavoSubdivisionSurface& surface = ship.Surface();
  {
    // Bound for the surface's drawing, cleared when the paint ends, also by an exception
    // (the labels' calculation fails after the surface was drawn).
    hydrostatics.WaveInUse = true;
    // Makes the paint fail midway: the surface is drawn first with its hooks bound, then the
    // labels ask for the calculation and it throws. Hooks cleared just at the normal end of the
    // paint would still be bound here.
    hydrostatics.FailCalculation = true;
    ViewOfShip viewport;
    viewport.View.View = fvProfile;
    EXPECT_THROW(ship.DrawToViewport(viewport), std::runtime_error);
    EXPECT_FALSE(surface.UseWave());
    // Paints again after the failure with the same ship, to show that an ordinary paint also ends
    // with the hooks cleared.
    hydrostatics.FailCalculation = false;
    ship.DrawToViewport(viewport);
    EXPECT_FALSE(surface.UseWave());
    // The hooks are bound while the surface draws itself.
    ship.Display().SetShowHydrostaticData(false);
    // The checks after a paint see cleared hooks whether or not they were ever bound. This
    // viewport looks during the paint, which shows that the clearing has something to clear.
    WaveWatchingView watching(surface);
    ship.DrawToViewport(watching);
    EXPECT_TRUE(watching.WaveSeen);
    EXPECT_FALSE(surface.UseWave());
  }
  {
    // A calculation running on the surface keeps its own hooks.
    hydrostatics.Busy = true;
    int calls = 0;
    // Binds hooks by hand, as a calculation in progress would have done. WaveInUse is still true
    // from the block above, so the paint has a project wave at hand and must still leave these
    // hooks bound.
    surface.OnWaveTransformation = [&calls](const T3DCoordinate&, const T3DCoordinate&) {
      ++calls;
      return T3DCoordinate{};
    };
    surface.OnWaveExtents = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
    surface.OnWaveTransformTriangle = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&, T3DCoordinate&,
                                         T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
    ViewOfShip viewport;
    viewport.View.View = fvProfile;
    ship.DrawToViewport(viewport);
    EXPECT_TRUE(surface.UseWave());
    // The paint left the hooks in place, so the test removes them. One of them refers to the local
    // calls, which ends with this block, while the surface lives on in the fixture.
    surface.ClearWaveData();
  }
  ship.SetDesignHydrostatics(nullptr);
}

TEST_F(ShipDrawing, ShadedHullIsWetUpToTheProjectWave) {
  // Draft 2 and a wave that lifts the water by 0.5 everywhere: the under-water colour
  // reaches z = 2.5 on the drawn box, and only z = 2 once the wave is gone.
  FixedHydrostatics hydrostatics;
  ship.SetDesignHydrostatics(&hydrostatics);
  ship.ProjectSettings().SetProjectDraft(2.0f);
  ship.ProjectSettings().SetProjectShadeUnderwaterShip(true);
  // The wave comes first, so the still water pass also shows that nothing of the wave stays behind
  // on the surface or in the ship.
  for (const bool wave : {true, false}) {
    SCOPED_TRACE(wave ? "wave" : "still water");
    hydrostatics.WaveInUse = wave;
    ViewOfShip viewport;
    viewport.View.View = fvProfile;
    viewport.View.Mode = vmShade;
    ship.DrawToViewport(viewport);
    // Starts below the keel at z = 0. If no triangle is drawn with the two-sided call, the value
    // stays at -1 and the check fails instead of passing by chance.
    float highestWet = -1.0f;
    for (const TZBufferRecord& call : viewport.View.ZBufferCalls)
      if (call.Call == TZBufferCall::ShadeTriangleFrontBack)
        for (const T3DCoordinate& p : call.Points) highestWet = std::max(highestWet, p.Z);
    EXPECT_NEAR(highestWet, wave ? 2.5f : 2.0f, 1e-5f);
    EXPECT_FALSE(ship.Surface().UseWave());
  }
  ship.SetDesignHydrostatics(nullptr);
}

TEST_F(ShipDrawing, BoxesOfTheModelItsHullAndItsSubmergedPart) {
  T3DCoordinate min, max;
  // The plane is z = 2, so the box ends at 2 and not at the hull's full height of 4. It takes in
  // the mirrored half as well, hence y from -3.
  ship.SubmergedHullExtents({0, 0, 1, -2}, min, max);
  EXPECT_EQ(min, MakePoint(0, -kHullHalfBeam, 0));
  EXPECT_EQ(max, MakePoint(kHullLength, kHullHalfBeam, 2));
  // With nothing under the plane the answer is a box from 0 to 1 on each axis, so a caller still
  // gets a box with some size.
  ship.SubmergedHullExtents({0, 0, 1, 1}, min, max);  // z = -1: below the whole hull
  EXPECT_EQ(min, MakePoint(0, 0, 0));
  EXPECT_EQ(max, MakePoint(1, 1, 1));
  // Covers the modelled half without its mirror: y starts at 0, unlike the two boxes that include
  // both sides.
  ship.HydrostaticsExtents(min, max);
  EXPECT_EQ(min, MakePoint(0, 0, 0));
  EXPECT_EQ(max, MakePoint(kHullLength, kHullHalfBeam, kHullDepth));
  ship.Display().SetModelView(mvBoth);
  ship.Extents(min, max);
  EXPECT_EQ(min, MakePoint(0, -kHullHalfBeam, 0));
  EXPECT_EQ(max, MakePoint(kHullLength, kHullHalfBeam, kHullDepth));

  TNavoShip empty;
  empty.Extents(min, max);
  EXPECT_EQ(min, MakePoint(-1, -1, -1));
  EXPECT_EQ(max, MakePoint(1, 1, 1));
}

TEST_F(ShipDrawing, EmptyModelsLayersAndViewportsDrawWithoutHarm) {
  TNavoShip empty;
  // A station with no hull to cut, so the cuts of an empty model are drawn too.
  empty.AddIntersection(fiStation, {1, 0, 0, -1});
  for (const TNavoViewType view : {fvBodyplan, fvProfile, fvPlan, fvPerspective}) {
    for (const TNavoViewportMode mode : {vmWireFrame, vmShade, vmShadeGauss}) {
      ViewOfShip viewport;
      viewport.View.View = view;
      viewport.View.Mode = mode;
      viewport.View.ClearImage();
      empty.DrawToViewport(viewport);
      // Adds one more layer on each pass, 12 by the end of the 4 views and 3 modes, so the later
      // paints meet several empty layers.
      ship.Surface().AddNewLayer();  // an empty layer beside the hull
      ship.DrawToViewport(viewport);
    }
  }
  // A viewport without area must get no drawing calls at all, not merely survive the paint.
  ViewOfShip none(0, 0);
  ship.DrawToViewport(none);
  EXPECT_TRUE(none.View.Canvas().Records.empty());
  RecordingViewport blind;  // no drawing surface at all
  ship.DrawToViewport(blind);
}

}  // namespace
}  // namespace navo
