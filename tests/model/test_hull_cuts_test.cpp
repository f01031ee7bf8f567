// The cuts of the test hull: every family drawn in every view, the model with its cuts
// written and read back byte for byte, and cuts turned into markers on the same curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model_fixture.h"
#include "platform/colors.h"
#include "support/test_hull.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// A viewport large enough for the test hull, with an angle and elevation set for the perspective
// view. The model box takes half the beam to each side, as the hull is drawn with its mirror.
class CutsViewport : public test::RecordingViewport {
 public:
  CutsViewport() : View(600, 300) {
    View.Scale = 12;
    View.Origin = TPoint{60, 200};
    View.Angle = 30;
    View.Elevation = 20;
    View.ModelMin = MakePoint(0, -test::kTestHullBeam / 2, 0);
    View.ModelMax = MakePoint(test::kTestHullLength, test::kTestHullBeam / 2, test::kTestHullDepth);
  }
  TNavoViewportInterface* Drawing() override { return &View; }
  TNavoTestViewport View;
};

class TestHullCuts : public ::testing::Test {
 protected:
  // Gives the four families colours that differ from each other and from silver, so a polyline's
  // colour tells its family or shows that it was seen edge-on.
  void SetUp() override {
    test::BuildTestHull(ship);
    test::AddTestHullIntersections(ship);
    TNavoPreferences& p = ship.Preferences();
    p.FStationColor = RGBColor(200, 0, 0);
    p.FButtockColor = RGBColor(0, 200, 0);
    p.FWaterlineColor = RGBColor(0, 0, 200);
    p.FDiagonalColor = RGBColor(200, 200, 0);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

size_t LinesIn(const TRecordingCanvas& Canvas, TColor Color) {
  return static_cast<size_t>(std::count_if(Canvas.Records.begin(), Canvas.Records.end(), [Color](const TCanvasRecord& r) {
    return r.Call == TCanvasCall::Polyline && r.Pen.Color == Color;
  }));
}

TEST_F(TestHullCuts, EveryFamilyIsDrawnInEveryView) {
  // Without the grid each family is a set of curves: in its own colour, or dotted silver
  // where the view sees its planes edge-on.
  ship.Display().SetShowGrid(false);
  ship.Display().SetShowControlNet(false);
  const TNavoPreferences& p = ship.Preferences();
  struct TRow {
    TNavoViewType View;
    bool StationsEdgeOn, ButtocksEdgeOn, WaterlinesEdgeOn;
  };
  // Each of the three flat views sees one family of planes face-on and the other two edge-on;
  // perspective sees none of them edge-on. Diagonals keep their own colour throughout.
  for (const TRow& row : {TRow{fvBodyplan, false, true, true}, TRow{fvProfile, true, false, true},
                          TRow{fvPlan, true, true, false}, TRow{fvPerspective, false, false, false}}) {
    SCOPED_TRACE(row.View);
    CutsViewport viewport;
    viewport.View.View = row.View;
    ship.DrawToViewport(viewport);
    const TRecordingCanvas& canvas = viewport.View.Canvas();
    EXPECT_EQ(LinesIn(canvas, p.FStationColor) > 0, !row.StationsEdgeOn);
    EXPECT_EQ(LinesIn(canvas, p.FButtockColor) > 0, !row.ButtocksEdgeOn);
    EXPECT_EQ(LinesIn(canvas, p.FWaterlineColor) > 0, !row.WaterlinesEdgeOn);
    EXPECT_GT(LinesIn(canvas, p.FDiagonalColor), 0u);
    // 7 stations, 3 buttocks, 7 waterlines: each edge-on family adds its curves in silver.
    const size_t edgeOn = (row.StationsEdgeOn ? 7u : 0u) + (row.ButtocksEdgeOn ? 3u : 0u) + (row.WaterlinesEdgeOn ? 7u : 0u);
    // The body plan expects at least 3 + 7 = 10 silver curves, the profile 7 + 7 = 14 and the plan
    // 7 + 3 = 10. These are lower bounds because one cut may give several curves. In perspective
    // the sum is 0, and the next check then demands that there is no silver at all.
    EXPECT_GE(LinesIn(canvas, clSilver), edgeOn);
    EXPECT_EQ(LinesIn(canvas, clSilver) > 0, edgeOn > 0);
  }
  // Drawing again does not cut the hull again.
  const TNavoSpline* first = ship.GetStation(3)->Items(0);
  CutsViewport again;
  ship.DrawToViewport(again);
  EXPECT_EQ(ship.GetStation(3)->Items(0), first);
}

TEST_F(TestHullCuts, ModelWithItsCutsIsReadBackByteForByte) {
  // Cuts the stations and waterlines before saving, so the record holds finished curves and not
  // just planes; the check on station 3 below makes sure of it.
  for (int32_t i = 0; i < ship.NumberofStations(); ++i) ship.GetStation(i)->Rebuild();
  for (int32_t i = 0; i < ship.NumberofWaterlines(); ++i) ship.GetWaterline(i)->Rebuild();
  ASSERT_GT(ship.GetStation(3)->Count(), 0);
  TNavoFileBuffer written;
  ship.SaveBinary(written);
  // Copies the bytes before the same buffer is used for reading.
  const std::vector<uint8_t> record = test::Bytes(written);
  TNavoShip second;
  test::SeedColors(second);
  ASSERT_TRUE(second.LoadBinary(written));
  EXPECT_EQ(second.NumberofStations(), 7);
  EXPECT_TRUE(second.GetStation(3)->Build());
  TNavoFileBuffer again;
  second.SaveBinary(again);
  EXPECT_EQ(test::Bytes(again), record);
}

TEST_F(TestHullCuts, ConvertToMarkerGivesMarkersOnTheSameCurves) {
  // One cut from each family. The model also keeps its cuts, so curve and marker can be compared
  // after the conversion.
  for (TNavoIntersection* cut : {ship.GetStation(3), ship.GetButtock(1), ship.GetWaterline(4), ship.GetDiagonal(0)}) {
    SCOPED_TRACE(cut->Description());
    const int32_t before = ship.NumberofMarkers();
    cut->ConvertToMarker();
    ASSERT_GT(cut->Count(), 0);
    // One marker for each curve, appended after those already there, so curve c belongs to marker
    // before + c. The test stops here if the counts differ, as the loop below relies on that
    // index.
    ASSERT_EQ(ship.NumberofMarkers() - before, cut->Count());
    for (int32_t c = 0; c < cut->Count(); ++c) {
      TNavoSpline& curve = *cut->Items(c);
      TNavoSpline& marker = ship.GetMarker(before + c)->Curve();
      ASSERT_EQ(marker.NumberOfPoints(), curve.NumberOfPoints());
      for (int32_t k = 0; k < curve.NumberOfPoints(); ++k) EXPECT_EQ(marker.Points(k), curve.Points(k));
      // Equal points alone do not prove equal curves, so the value is also compared at both ends
      // and at a place between them.
      for (const long double t : {0.0L, 0.37L, 1.0L}) EXPECT_EQ(marker.Value(t), curve.Value(t));
    }
  }
}

}  // namespace
}  // namespace navo
