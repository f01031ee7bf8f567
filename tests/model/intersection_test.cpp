// The model's own cuts of its hull: areas of a box hull's station with tanks taken off,
// markers made from cuts, drawing into a viewport, leaving the model, and the records in
// the model file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "geometry/curves/polyline.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/transformation_matrix.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "model_fixture.h"
#include "support/hostile_translation.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::RecordingViewport;

constexpr float kLength = 20.0f, kBeam = 6.0f, kDepth = 4.0f;

// The starboard half of a box 0..L × −B/2..B/2 × 0..D, every edge a crease so that the
// subdivided hull is the box itself; the layer is symmetric.
void BuildBoxHull(TNavoShip& Ship) {
  testnets::TNet net = testnets::Cube(kLength, kBeam / 2, kDepth);
  net.Faces.erase(net.Faces.begin() + 2);  // no face in the centre plane
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(Ship.Surface(), net);
  Ship.Surface().GetLayer(0)->SetSymmetric(true);
}

// A closed polyline through the corners of a rectangle in the station plane x.
std::unique_ptr<TNavoPolyLine> Rectangle(float X, float Y0, float Y1, float Z0, float Z1) {
  auto line = std::make_unique<TNavoPolyLine>();
  for (const T3DCoordinate& p : {MakePoint(X, Y0, Z0), MakePoint(X, Y1, Z0), MakePoint(X, Y1, Z1),
                                 MakePoint(X, Y0, Z1), MakePoint(X, Y0, Z0)})
    line->Add(p);
  return line;
}

// A box-shaped tank with, optionally, a box taken out of it: its cut with any station
// plane between its ends is its rectangles.
class TBoxSectionTank : public TNavoModelTank {
 public:
  struct TBox {
    float Y0, Y1, Z0, Z1;
  };
  TBoxSectionTank(float X0, float X1, TBox Space) : FX0(X0), FX1(X1), FSpace(Space) {}
  bool IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) override {
    const float x = -Plane.d / Plane.a;
    if (Plane.a == 0.0f || x < FX0 || x > FX1) return false;
    Pos.Add(Rectangle(x, FSpace.Y0, FSpace.Y1, FSpace.Z0, FSpace.Z1).release());
    if (FTakenOut && Neg != nullptr)
      Neg->Add(Rectangle(x, FTakenOut->Y0, FTakenOut->Y1, FTakenOut->Z0, FTakenOut->Z1).release());
    return true;
  }
  // The cut is all these tests ask of a tank.
  float Permeability() const override { return 1.0f; }
  float DamagePermeability() const override { return 1.0f; }
  TNavoMeshProperties CalculateVolume(const T3DPlane&, float) override { return {}; }
  TNavoMeshProperties CalculateVolume(const T3DPlane&, const T3DPlane&, float) override { return {}; }
  void SetWaveData(TNavoWaveSource*) override {}
  std::vector<const TNavoTankConnection*> AssembleConnections() const override { return {}; }
  std::optional<TBox> FTakenOut;

 private:
  float FX0, FX1;
  TBox FSpace;
};

class ModelIntersection : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildBoxHull(ship);
    ship.ProjectSettings().SetUseDefaultMainframeLocation(false);
    ship.ProjectSettings().SetProjectMainframeLocation(10.0f);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

// A cut is named by its kind in the language and its position: "Station 10.000".
std::string TranslatedKind(int32_t Number) { return "T" + std::to_string(Number); }

TEST(IntersectionDescription, TheKindIsTheLanguagesWord) {
  const struct {
    TNavoIntersectionType Kind;
    const char* English;
    const char* Translation;
  } cases[] = {{fiStation, "Station 10.000", "T58 10.000"},
               {fiButtock, "Buttock 10.000", "T59 10.000"},
               {fiWaterline, "Waterline 10.000", "T60 10.000"},
               {fiFree, "Free 10.000", "T7010 10.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.English);
    TNavoIntersection cut;
    cut.FIntersectionType = c.Kind;
    cut.FPlane = {1, 0, 0, -10};
    EXPECT_EQ(cut.Description(), c.English);
    const test::TScopedTranslation language(TranslatedKind);
    EXPECT_EQ(cut.Description(), c.Translation);
  }
}

TEST_F(ModelIntersection, BoxStationBelowAWaterlineWithTanksTakenOff) {
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -10});
  ASSERT_NE(station, nullptr);
  const T3DPlane waterline{0, 0, 1, -2};
  float area = 0;
  T3DCoordinate cog;
  T2DCoordinate inertia;
  ASSERT_TRUE(station->CalculateArea(waterline, area, cog, inertia));
  EXPECT_TRUE(station->Build());
  EXPECT_NEAR(area, kBeam * 2.0f, 1e-4);
  EXPECT_NEAR(cog.X, 10.0f, 1e-6);
  EXPECT_NEAR(cog.Y, 0.0f, 1e-4);
  EXPECT_NEAR(cog.Z, 1.0f, 1e-4);
  RecordProperty("BoxStationArea", std::to_string(area));

  // Each row: the tank's space and what is taken out of it; the area and height of the
  // centroid left of the 6 × 2 section.
  struct TRow {
    const char* Name;
    TBoxSectionTank::TBox Space;
    std::optional<TBoxSectionTank::TBox> TakenOut;
    double Area, CentroidZ;
  };
  const TRow rows[] = {
      {"tank 2 x 1 on the bottom", {-1, 1, 0, 1}, std::nullopt, 12.0 - 2.0, (12.0 * 1 - 2.0 * 0.5) / 10.0},
      {"with a 1 x 0.5 box taken out", {-1, 1, 0, 1}, TBoxSectionTank::TBox{-0.5f, 0.5f, 0.25f, 0.75f},
       12.0 - 2.0 + 0.5, (12.0 * 1 - 2.0 * 0.5 + 0.5 * 0.5) / 10.5},
      {"tank through the waterline: its wet half only", {-1, 1, 1.5f, 2.5f}, std::nullopt, 12.0 - 1.0,
       (12.0 * 1 - 1.0 * 1.75) / 11.0},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TBoxSectionTank tank(8, 12, row.Space);
    tank.FTakenOut = row.TakenOut;
    TBoxSectionTank elsewhere(14, 18, row.Space);  // not cut by this station
    const TNavoModelTanks tanks = {&tank, &elsewhere};
    ASSERT_TRUE(station->CalculateArea(waterline, area, cog, inertia, &tanks, nullptr));
    EXPECT_NEAR(area, row.Area, 1e-4);
    EXPECT_NEAR(cog.Z, row.CentroidZ, 1e-4);
    EXPECT_NEAR(cog.Y, 0.0f, 1e-4);
    RecordProperty(std::string("Area ") + row.Name, std::to_string(area));
  }

  // The shell's section: the wet girth (2 + 6 + 2) times the mean thickness.
  ship.ProjectSettings().SetProjectMeanShellThickness(0.01f);
  ASSERT_TRUE(station->CalculateArea(waterline, area, cog, inertia));
  EXPECT_NEAR(area, 12.0f + 10.0f * 0.01f, 1e-4);
}

TEST_F(ModelIntersection, HullChangesUnbuildTheCutsAndSimplifyingThinsTheirPoints) {
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -10});
  ship.Surface().SetDesiredSubdivisionLevel(3);
  station->Rebuild();
  ASSERT_EQ(station->Count(), 1);
  const int32_t full = station->Items(0)->NumberOfPoints();
  ship.SetBuild(false);
  EXPECT_FALSE(station->Build());
  EXPECT_EQ(station->Count(), 0);
  ship.ProjectSettings().SetProjectSimplifyIntersections(true);
  station->Rebuild();
  ASSERT_EQ(station->Count(), 1);
  // Straight sides: only the corners and ends stay.
  EXPECT_LT(station->Items(0)->NumberOfPoints(), full);
  EXPECT_GE(station->Items(0)->NumberOfPoints(), 2);
  RecordProperty("PointsBeforeAfter", std::to_string(full) + " " + std::to_string(station->Items(0)->NumberOfPoints()));
}

TEST_F(ModelIntersection, ConvertToMarkerAddsOneMarkerPerCurveOfTwoPointsOrMore) {
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -10});
  for (int n : {3, 2, 1}) {
    auto curve = std::make_unique<TNavoSpline>();
    for (int i = 0; i < n; ++i) curve->Add(MakePoint(10, static_cast<float>(i), static_cast<float>(n)));
    station->Add(std::move(curve));
  }
  ship.SetFileChanged(false);
  station->ConvertToMarker();
  ASSERT_EQ(ship.NumberofMarkers(), 2);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.GetMarker(0)->Curve().NumberOfPoints(), 3);
  EXPECT_EQ(ship.GetMarker(1)->Curve().Points(1), MakePoint(10, 1, 2));
  EXPECT_EQ(station->Count(), 3);  // the cut keeps its curves

  // From the hull: the station of the box is one curve, one marker more.
  TNavoIntersection* hullStation = ship.AddIntersection(fiStation, {1, 0, 0, -5});
  hullStation->ConvertToMarker();
  EXPECT_EQ(ship.NumberofMarkers(), 3);
  EXPECT_EQ(ship.GetMarker(2)->Curve().Min().X, 5.0f);
}

// A viewport of the model whose drawing goes to a test viewport.
class DrawingViewport : public RecordingViewport {
 public:
  TNavoViewportInterface* Drawing() override { return &View; }
  TNavoTestViewport View;
};

std::vector<const TCanvasRecord*> Polylines(const TRecordingCanvas& Canvas) {
  std::vector<const TCanvasRecord*> result;
  for (const TCanvasRecord& r : Canvas.Records)
    if (r.Call == TCanvasCall::Polyline) result.push_back(&r);
  return result;
}

TEST_F(ModelIntersection, DrawingFollowsTheViewTheSideShownAndTheMainFrame) {
  // Stations drawn in the body plan (x of the pixel = 100 + y): forward of the main frame
  // on their own side, aft of it mirrored, at it on both; every view shows both with the
  // model view mvBoth. Edge-on cuts are dotted silver.
  struct TRow {
    const char* Name;
    TNavoIntersectionType Type;
    float Position;
    TNavoViewType View;
    TNavoModelView Side;
    std::vector<int> Signs;  // per polyline drawn: +1 own side, −1 mirrored
    TPenStyle Style;
  };
  const TRow rows[] = {
      {"station forward", fiStation, 12, fvBodyplan, mvPort, {1}, psSolid},
      {"station aft", fiStation, 8, fvBodyplan, mvPort, {-1}, psSolid},
      {"station at the main frame", fiStation, 10, fvBodyplan, mvPort, {1, -1}, psSolid},
      {"station, both sides", fiStation, 8, fvBodyplan, mvBoth, {1, -1}, psSolid},
      {"station in the profile", fiStation, 8, fvProfile, mvPort, {1}, psDot},
      {"buttock aft in the body plan", fiButtock, 1, fvBodyplan, mvPort, {1, -1}, psDot},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TNavoShip model;
    model.ProjectSettings().SetUseDefaultMainframeLocation(false);
    model.ProjectSettings().SetProjectMainframeLocation(10.0f);
    model.Display().SetModelView(row.Side);
    const T3DPlane plane = row.Type == fiStation ? T3DPlane{1, 0, 0, -row.Position} : T3DPlane{0, 1, 0, -row.Position};
    TNavoIntersection* cut = model.AddIntersection(row.Type, plane);
    auto curve = std::make_unique<TNavoSpline>();
    if (row.Type == fiStation)
      for (const T3DCoordinate& p : {MakePoint(row.Position, 0, 0), MakePoint(row.Position, 3, 1), MakePoint(row.Position, 3, 4)})
        curve->Add(p);
    else
      for (const T3DCoordinate& p : {MakePoint(0, 1, 1), MakePoint(4, 1, 0), MakePoint(8, 1, 0)}) curve->Add(p);
    cut->Add(std::move(curve));
    DrawingViewport viewport;
    viewport.View.View = row.View;
    model.AddViewport(&viewport);
    viewport.View.Canvas().Records.clear();
    cut->DrawAll();
    const auto lines = Polylines(viewport.View.Canvas());
    ASSERT_EQ(lines.size(), row.Signs.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const TCanvasRecord& line = *lines[i];
      EXPECT_EQ(line.Pen.Style, row.Style);
      EXPECT_EQ(line.Pen.Color, row.Style == psDot ? TColor{0xC0C0C0} : cut->Color());
      if (row.View != fvBodyplan) continue;
      // The far end (y = 3 or the buttock's y = 1) lies on the side drawn.
      const int32_t farX = row.Signs[i] > 0 ? std::max_element(line.Points.begin(), line.Points.end(),
                                                                [](TPoint a, TPoint b) { return a.X < b.X; })->X
                                            : std::min_element(line.Points.begin(), line.Points.end(),
                                                               [](TPoint a, TPoint b) { return a.X < b.X; })->X;
      const int32_t expected = 100 + row.Signs[i] * (row.Type == fiStation ? 3 : 1);
      EXPECT_EQ(farX, expected) << "polyline " << i;
    }
    model.DeleteViewport(&viewport);
  }
}

TEST_F(ModelIntersection, CurvatureCombIsDrawnBeforeTheCurveAndShadedViewsGetDepthTestedSegments) {
  ship.Display().SetShowCurvature(true);
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -12});
  auto curve = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& p : {MakePoint(12, 0, 0), MakePoint(12, 2, 1), MakePoint(12, 3, 4)}) curve->Add(p);
  station->Add(std::move(curve));
  station->FShowCurvature = true;
  station->FPenWidth = 2;
  TNavoTestViewport view;
  view.View = fvBodyplan;
  station->Draw(view);
  const auto& records = view.Canvas().Records;
  ASSERT_FALSE(records.empty());
  // Comb lines, the comb's outline, then the curve itself last, in its own colour.
  EXPECT_EQ(records.front().Call, TCanvasCall::MoveTo);
  EXPECT_EQ(records.front().Pen.Color, ship.Preferences().FCurvaturePlotColor);
  ASSERT_EQ(records.back().Call, TCanvasCall::Polyline);
  EXPECT_EQ(records.back().Pen.Color, station->Color());
  EXPECT_EQ(records.back().Pen.Width, 2);
  const auto lines = Polylines(view.Canvas());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->Pen.Color, ship.Preferences().FCurvaturePlotColor);
  EXPECT_EQ(lines[0]->Points.size(), lines[1]->Points.size());
  const auto combLines = std::count_if(records.begin(), records.end(),
                                       [](const TCanvasRecord& r) { return r.Call == TCanvasCall::LineTo; });
  const int32_t samples = static_cast<int32_t>(lines[1]->Points.size());
  int32_t expectedComb = 0;  // the first, the last and every tenth sample
  for (int32_t k = 0; k < samples; ++k) expectedComb += k == 0 || k == samples - 1 || k % 10 == 0 ? 1 : 0;
  EXPECT_EQ(combLines, expectedComb);

  // Shaded, both sides shown: 250 segments per side, just in front of the hull.
  ship.Display().SetModelView(mvBoth);
  TNavoTestViewport shaded;
  shaded.Mode = vmShade;
  station->Draw(shaded);
  ASSERT_EQ(shaded.ZBufferCalls.size(), 500u);
  EXPECT_EQ(shaded.ZBufferCalls[0].Offset, ship.Surface().ZBufferOffset() + 1);
  EXPECT_EQ(shaded.ZBufferCalls[0].Width, 2);
  EXPECT_EQ(shaded.ZBufferCalls[0].Points[0], MakePoint(12, 0, 0));
  EXPECT_EQ(shaded.ZBufferCalls[249].Points[1], MakePoint(12, 3, 4));
  EXPECT_EQ(shaded.ZBufferCalls[499].Points[1], MakePoint(12, -3, 4));
}

TEST_F(ModelIntersection, DeleteLeavesTheListMarksTheModelAndRedraws) {
  RecordingViewport viewport;
  ship.AddViewport(&viewport);
  TNavoIntersection* first = ship.AddIntersection(fiWaterline, {0, 0, 1, -1});
  ship.AddIntersection(fiWaterline, {0, 0, 1, -2});
  ship.SetFileChanged(false);
  const int zooms = viewport.ZoomExtentsCount;
  first->Delete(true);
  ASSERT_EQ(ship.NumberofWaterlines(), 1);
  EXPECT_EQ(ship.GetWaterline(0)->FPlane.d, -2.0f);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(viewport.ZoomExtentsCount, zooms + 1);

  // A cut in no list stays with its holder.
  TNavoIntersection loose(&ship);
  loose.FIntersectionType = fiWaterline;
  ship.SetFileChanged(false);
  loose.Delete(true);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.NumberofWaterlines(), 1);
  ship.DeleteViewport(&viewport);
}

TEST_F(ModelIntersection, CutsAndMarkersComeBackFromTheModelFile) {
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -10});
  station->Rebuild();
  ship.AddIntersection(fiDiagonal, {0, 1, 1, -2})->FShowCurvature = true;
  station->ConvertToMarker();
  ship.GetMarker(0)->SetVisible(false);
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  const std::vector<uint8_t> record = test::Bytes(buffer);

  TNavoShip second;
  ASSERT_TRUE(second.LoadBinary(buffer));
  ASSERT_EQ(second.NumberofStations(), 1);
  ASSERT_EQ(second.NumberofDiagonals(), 1);
  TNavoIntersection* loaded = second.GetStation(0);
  EXPECT_EQ(loaded->Owner(), &second);
  EXPECT_TRUE(loaded->Build());
  ASSERT_EQ(loaded->Count(), station->Count());
  EXPECT_EQ(loaded->Items(0)->NumberOfPoints(), station->Items(0)->NumberOfPoints());
  EXPECT_EQ(loaded->Items(0)->Points(1), station->Items(0)->Points(1));
  EXPECT_TRUE(second.GetDiagonal(0)->FShowCurvature);
  EXPECT_EQ(second.GetDiagonal(0)->StorageIndex(), 0);
  ASSERT_EQ(second.NumberofMarkers(), 1);
  EXPECT_TRUE(second.GetMarker(0)->Visible());  // a stored hidden marker is shown again
  TNavoFileBuffer again;
  second.GetMarker(0)->SetVisible(false);
  second.SaveBinary(again);
  EXPECT_EQ(test::Bytes(again), record);
}

TEST_F(ModelIntersection, DamagedCutOrMarkerRecordLeavesTheModelAsItWas) {
  TNavoIntersection* station = ship.AddIntersection(fiStation, {1, 0, 0, -10});
  station->Rebuild();
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  const std::vector<uint8_t> valid = test::Bytes(buffer);

  TNavoShip target;
  test::FillModel(target);
  const bool changedBefore = target.FileChanged();
  TNavoFileBuffer before;
  target.SaveBinary(before);
  target.SetFileChanged(changedBefore);
  const std::vector<uint8_t> expected = test::Bytes(before);

  // The station record starts right after the station count (1) that follows the hull's
  // active-point and file-information rows: find the station's plane and step back.
  std::vector<uint8_t> plane(16);
  const T3DPlane p{1, 0, 0, -10};
  std::memcpy(plane.data(), &p, 16);
  const auto at = std::search(valid.begin(), valid.end(), plane.begin(), plane.end());
  ASSERT_NE(at, valid.end());
  const size_t planeAt = static_cast<size_t>(at - valid.begin());
  struct TRow {
    const char* Name;
    size_t Offset;  // from the plane
    int32_t Value;
  };
  const TRow rows[] = {
      {"type beyond the kinds", planeAt - 5, 9},
      {"curve count beyond the file", planeAt + 17, 1 << 28},
      {"point count negative", planeAt + 21, -3},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<uint8_t> bytes = valid;
    std::memcpy(bytes.data() + row.Offset, &row.Value, 4);
    TNavoFileBuffer damaged;
    damaged.Add(std::span<const uint8_t>(bytes));
    damaged.Reset();
    EXPECT_FALSE(target.LoadBinary(damaged));
    TNavoFileBuffer after;
    target.SaveBinary(after);
    target.SetFileChanged(changedBefore);
    EXPECT_EQ(test::Bytes(after), expected);
  }
}

TEST_F(ModelIntersection, MarkerCrossingTheMainFrameIsTwoPiecesInTheBodyPlanAndPickedOnBothSides) {
  TNavoMarker* marker = ship.NewMarker();
  for (const T3DCoordinate& p : {MakePoint(4, 2, 1), MakePoint(10, 3, 2), MakePoint(16, 2, 3)}) marker->Curve().Add(p);
  TNavoTestViewport view;
  view.View = fvBodyplan;
  marker->Draw(view);
  const auto lines = Polylines(view.Canvas());
  ASSERT_EQ(lines.size(), 2u);
  // The aft piece (x < 10) mirrored to the left of the centre line, the forward one not.
  for (const TPoint& p : lines[0]->Points) EXPECT_LE(p.X, 100);
  for (const TPoint& p : lines[1]->Points) EXPECT_GE(p.X, 100);
  EXPECT_EQ(lines[0]->Pen.Color, ship.Preferences().FMarkerColor);
  // Crosses on the three control points, the aft one mirrored.
  const auto crosses = std::count_if(view.Canvas().Records.begin(), view.Canvas().Records.end(),
                                     [](const TCanvasRecord& r) { return r.Call == TCanvasCall::LineTo; });
  EXPECT_EQ(crosses, 6);

  // Both sides shown: a click on the mirror image picks the marker.
  view.View = fvPlan;
  const TPoint mirrored = view.Project(MakePoint(10, -3, 2));
  EXPECT_GT(marker->DistanceToCursor(mirrored.X, mirrored.Y, view), 3);
  ship.Display().SetModelView(mvBoth);
  EXPECT_LE(marker->DistanceToCursor(mirrored.X, mirrored.Y, view), 1);
  EXPECT_EQ(marker->Curve().Points(1), MakePoint(10, 3, 2));  // mirrored back
}

TEST_F(ModelIntersection, WithBothSidesShownAMarkersMirrorImageIsDrawnWhereItIsPicked) {
  TNavoMarker* marker = ship.NewMarker();
  for (const T3DCoordinate& p : {MakePoint(4, 2, 1), MakePoint(10, 3, 2), MakePoint(16, 2, 3)}) marker->Curve().Add(p);
  ship.Display().SetModelView(mvBoth);
  for (const TNavoViewType view : {fvPlan, fvBodyplan}) {
    SCOPED_TRACE(view);
    TNavoTestViewport viewport;
    viewport.View = view;
    marker->Draw(viewport);
    const TPoint mirrored = viewport.Project(MakePoint(10, -3, 2));
    EXPECT_LE(marker->DistanceToCursor(mirrored.X, mirrored.Y, viewport), 1);
    // Some drawn line passes through the picked mirror point.
    bool drawn = false;
    for (const TCanvasRecord* line : Polylines(viewport.Canvas()))
      for (const TPoint& p : line->Points) drawn = drawn || (std::abs(p.X - mirrored.X) <= 1 && std::abs(p.Y - mirrored.Y) <= 1);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(marker->Curve().Points(1), MakePoint(10, 3, 2));
  }
}

TEST_F(ModelIntersection, MarkersFollowTheHullsTransformationsAndUnitChanges) {
  TNavoMarker* marker = ship.NewMarker();
  marker->Curve().Add(MakePoint(1, 2, 3));
  marker->Curve().Add(MakePoint(4, 5, 6));
  marker->Translate(MakePoint(1, 0, -1));
  EXPECT_EQ(marker->Curve().Points(0), MakePoint(2, 2, 2));
  marker->Scale(MakePoint(2, 1, 0.5f));
  EXPECT_EQ(marker->Curve().Points(1), MakePoint(10, 5, 2.5f));
  marker->Rotate(0, 1, 0, 1, 1, 0);  // 90 degrees about z, the kernel's way round
  EXPECT_EQ(marker->Curve().Points(0), RotateCoordinate(MakePoint(4, 2, 1), 0, 1, 1, 0, 1, 0));
  EXPECT_NEAR(marker->Curve().Points(0).Y, -4, 1e-6);
  // Changing the project's units scales the markers with the hull.
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  EXPECT_NEAR(marker->Curve().Points(0).Z, 1 / 0.304801, 1e-5);
}

TEST_F(ModelIntersection, MarkerSelectionTravelsWithTheFileFromVersion260) {
  TNavoMarker* marker = ship.NewMarker();
  marker->Curve().Add(MakePoint(0, 0, 0));
  marker->Curve().Add(MakePoint(1, 1, 1));
  marker->SetSelected(true);
  const struct {
    TNavoFileVersion Version;
    bool Selected;
  } rows[] = {{fv250, false}, {fv260, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Version));
    ship.SetFileVersion(row.Version);
    TNavoFileBuffer buffer;
    ship.SaveBinary(buffer);
    TNavoShip second;
    ASSERT_TRUE(second.LoadBinary(buffer));
    ASSERT_EQ(second.NumberofMarkers(), 1);
    EXPECT_EQ(second.GetMarker(0)->Selected(), row.Selected);
    EXPECT_EQ(second.NumberOfSelectedMarkers(), row.Selected ? 1 : 0);
    EXPECT_EQ(second.GetMarker(0)->Curve().Points(1), MakePoint(1, 1, 1));
  }
}

}  // namespace
}  // namespace navo
