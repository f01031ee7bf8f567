// Flow lines on hulls whose stream lines are known: a box and a vertical cylinder (on
// their flat or upright sides the stream runs level), the test hull (lines end at the
// design draft), starts that miss, the record, drawing and picking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "model_fixture.h"
#include "platform/colors.h"
#include "support/box_hull.h"
#include "support/test_hull.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// A design draft the test hull's stream lines rise through before the transom.
constexpr float kTestHullLightDraft = 2.0f;
// The starts and results below follow from these sizes: the side stands at y = 8 / 2 = 4, the
// bottom at z = 0 and the aft end at x = 0. The draft of 4 is less than the depth of 6, so a point
// at z = 5 is on the hull but above the water.
constexpr float kFlowBoxL = 20.0f, kFlowBoxB = 8.0f, kFlowBoxD = 6.0f, kFlowBoxDraft = 4.0f;

// Copies the points out of the traced line. FlowLine() traces a line that is not built, so a test
// that looks at Build() has to do so before calling this.
std::vector<T3DCoordinate> PointsOf(TNavoFlowline& Line) {
  std::vector<T3DCoordinate> points;
  TNavoSpline& spline = Line.FlowLine();
  for (int32_t i = 0; i < spline.NumberOfPoints(); ++i) points.push_back(spline.Points(i));
  return points;
}

class FlowLineOnBox : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildBoxHull(ship, kFlowBoxL, kFlowBoxB, kFlowBoxD);
    ship.ProjectSettings().SetProjectDraft(kFlowBoxDraft);
  }
  TNavoShip ship;
};

TEST_F(FlowLineOnBox, LinesOnTheSideAndBottomRunLevelToTheAftEnd) {
  struct TRow {
    TNavoViewType View;
    float U, V;
    T3DCoordinate Start;
    bool OnSide;
  };
  // U and V are the axes of the view: x and z in the profile, x and y in the plan. Start adds the
  // coordinate that the hull supplies, y = 4 on the side or z = 0 on the bottom.
  const TRow rows[] = {
      {fvProfile, 15.0f, 2.0f, MakePoint(15, 4, 2), true},
      {fvProfile, 10.3f, 0.7f, MakePoint(10.3f, 4, 0.7f), true},
      {fvProfile, 4.9f, 3.9f, MakePoint(4.9f, 4, 3.9f), true},
      {fvProfile, 17.5f, 1.5f, MakePoint(17.5f, 4, 1.5f), true},
      {fvPlan, 12.0f, 2.0f, MakePoint(12, 2, 0), false},
      {fvPlan, 18.2f, 3.3f, MakePoint(18.2f, 3.3f, 0), false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << "view " << row.View << " at " << row.U << ", " << row.V);
    TNavoFlowline* line = ship.AddFlowLine({row.U, row.V}, row.View);
    ASSERT_NE(line, nullptr);
    const std::vector<T3DCoordinate> points = PointsOf(*line);
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points.front().X, row.Start.X, 1e-4);
    for (const T3DCoordinate& p : points) {
      EXPECT_NEAR(p.Z, row.Start.Z, 1e-4);
      EXPECT_NEAR(p.Y, row.Start.Y, 1e-4);
    }
    EXPECT_NEAR(points.back().X, 0.0f, 1e-4) << "ends where the mesh ends";
  }
}

TEST_F(FlowLineOnBox, AStartOffTheHullOrOnTheEndAddsNoLine) {
  // Building the hull in SetUp may have marked the model as changed. With the flag cleared here,
  // it shows only what the refused starts do.
  ship.SetFileChanged(false);
  struct TRow {
    const char* Name;
    TNavoViewType View;
    float U, V;
  };
  // Each start fails for a reason of its own. The point (10, 5) lies on the side but above the
  // draft of 4, and y = 6 is outside the half breadth of 4. The perspective row has coordinates
  // that would meet the side in the profile, so there it is the view that is refused.
  for (const TRow& row :
       {TRow{"beyond the bow", fvProfile, 25.0f, 2.0f}, TRow{"below the keel", fvProfile, 10.0f, -1.0f},
        TRow{"above the draft", fvProfile, 10.0f, 5.0f}, TRow{"outside the beam", fvPlan, 10.0f, 6.0f},
        TRow{"on the aft end", fvBodyplan, -2.0f, 2.0f},
        TRow{"on the bow end, facing the stream", fvBodyplan, 2.0f, 2.0f},
        TRow{"perspective", fvPerspective, 10.0f, 2.0f}}) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ship.AddFlowLine({row.U, row.V}, row.View), nullptr);
  }
  EXPECT_EQ(ship.NumberOfFlowLines(), 0);
  EXPECT_FALSE(ship.FileChanged());
  // Made directly, such a line is traced to its start at most.
  TNavoFlowline* line = ship.AddFlowLine();
  // Adding a line without a start skips the hit test, and the miss shows up only when FlowLine()
  // traces it. The empty result still counts as built, so having no points does not mean that a
  // line is untraced.
  line->SetStart({25.0f, 2.0f}, fvProfile);
  EXPECT_EQ(line->FlowLine().NumberOfPoints(), 0);
  EXPECT_TRUE(line->Build());
}

TEST_F(FlowLineOnBox, AChangedHullTracesTheLineAgain) {
  TNavoFlowline* line = ship.AddFlowLine({15.0f, 2.0f}, fvProfile);
  ASSERT_NE(line, nullptr);
  // Reading the points traces the line on the old hull. Without that, Build() could be false
  // further down merely because the line had never been traced.
  EXPECT_NEAR(PointsOf(*line).front().Y, 4.0f, 1e-4);
  for (int32_t i = 0; i < ship.Surface().NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* p = ship.Surface().ControlPoints()[static_cast<size_t>(i)].get();
    T3DCoordinate c = p->Coordinate();
    // The side's points at y = 4 pass the 3.9 test and move in to y = 3, the breadth at which the
    // new line has to start.
    if (c.Y > 3.9f) c.Y = 3.0f;
    p->SetCoordinate(c);
  }
  // Unbuilding the ship unbuilds its flow lines too. The new trace waits until PointsOf asks for
  // the points.
  ship.SetBuild(false);
  EXPECT_FALSE(line->Build());
  const std::vector<T3DCoordinate> points = PointsOf(*line);
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points.front().Y, 3.0f, 1e-4);
}

// A vertical half cylinder of radius R about x = Xc (the modelled side, y ≥ 0), from
// z = 0 to H, open at both ends.
void BuildHalfCylinderAt(TNavoShip& Ship, float Xc, float R, float H) {
  testnets::TNet net;
  constexpr int32_t kArcs = 16, kLevels = 4;
  for (int32_t i = 0; i <= kArcs; ++i) {
    // The angle runs from 0 at the forward end, x = Xc + R, to π at the aft end, x = Xc − R, so
    // both ends of the net lie on the centre plane.
    const double a = std::numbers::pi * i / kArcs;
    for (int32_t k = 0; k <= kLevels; ++k)
      net.Points.push_back(MakePoint(Xc + R * static_cast<float>(std::cos(a)), R * static_cast<float>(std::sin(a)),
                                     H * static_cast<float>(k) / kLevels));
  }
  // Index of a net point. It relies on the loop above adding the five levels of one arc step
  // together: at(2, 3) = 2 * 5 + 3 = 13.
  const auto at = [](int32_t I, int32_t K) { return I * (kLevels + 1) + K; };
  for (int32_t i = 0; i < kArcs; ++i)
    for (int32_t k = 0; k < kLevels; ++k) net.Faces.push_back({at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)});
  testnets::Build(Ship.Surface(), net);
  Ship.Surface().GetLayer(0)->SetUseInHydrostatics(true);
  // The length puts the cylinder's axis amidships, and a draft equal to the height H keeps the
  // lines from being cut before they reach the aft end.
  Ship.ProjectSettings().SetProjectLength(2 * Xc);
  Ship.ProjectSettings().SetProjectDraft(H);
  Ship.SetBuild(false);
}

TEST(FlowLineOnCylinder, ALineRoundTheSideStaysLevelAndEndsAtTheCentrePlane) {
  TNavoShip ship;
  BuildHalfCylinderAt(ship, 10.0f, 3.0f, 4.0f);
  for (const auto& [x, z] :
       {std::pair{10.0f, 2.0f}, std::pair{11.5f, 1.3f}, std::pair{8.6f, 2.7f}, std::pair{12.2f, 0.4f}}) {
    SCOPED_TRACE(::testing::Message() << "start " << x << ", " << z);
    TNavoFlowline* line = ship.AddFlowLine({x, z}, fvProfile);
    ASSERT_NE(line, nullptr);
    const std::vector<T3DCoordinate> points = PointsOf(*line);
    ASSERT_GE(points.size(), 10u);
    EXPECT_NEAR(points.front().X, x, 1e-4);
    for (size_t k = 0; k < points.size(); ++k) {
      EXPECT_NEAR(points[k].Z, z, 1e-4) << k;
      if (k > 0) {
        EXPECT_LT(points[k].X, points[k - 1].X) << k;
      }
    }
    EXPECT_NEAR(points.back().Y, 0.0f, 1e-4) << "ends where the mesh ends";
    // The cylinder meets y = 0 at x = 13 as well as at x = 7, so the breadth alone would not tell
    // the aft end from the forward one.
    EXPECT_LT(points.back().X, 7.5f);
  }
}

TEST(FlowLineOnTestHull, LinesEndAtTheDesignDraft) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  ship.ProjectSettings().SetProjectDraft(kTestHullLightDraft);
  int32_t atDraft = 0;
  for (int32_t i = 0; i < 10; ++i) {
    // The starts run from (12, 1.5) to (34.5, 1.905), all below the draft of 2, so each has some
    // way to rise before it is cut.
    const float x = 12.0f + 2.5f * static_cast<float>(i), z = 1.5f + 0.045f * static_cast<float>(i);
    SCOPED_TRACE(::testing::Message() << "start " << x << ", " << z);
    TNavoFlowline* line = ship.AddFlowLine({x, z}, fvProfile);
    ASSERT_NE(line, nullptr);
    const std::vector<T3DCoordinate> points = PointsOf(*line);
    for (const T3DCoordinate& p : points) EXPECT_LE(p.Z, kTestHullLightDraft + 1e-5f);
    // A line that does not rise to the draft ends at the transom, where the sides end.
    const bool endsAtDraft = std::fabs(points.back().Z - kTestHullLightDraft) < 1e-5f;
    EXPECT_TRUE(endsAtDraft || points.back().X < 1e-4f) << points.back().X << ", " << points.back().Z;
    atDraft += endsAtDraft;
  }
  // Either ending is accepted for a single line. This count makes sure that the cut at the draft
  // is really exercised, by at least eight of the ten.
  EXPECT_GE(atDraft, 8);
}

TEST(FlowLineRecord, RoundTripsWithPointsKnucklesAndSelection) {
  TNavoShip first, second;
  test::AddStoredFlowLine(first);
  TNavoFileBuffer buffer;
  first.GetFlowline(0)->SaveBinary(buffer);
  TNavoFlowline* read = second.AddFlowLine();
  read->LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  // Comparing the saved bytes covers the whole record at once; the checks that follow name single
  // values, so a failure is easier to place.
  EXPECT_EQ(test::FlowLineRecord(*read), test::FlowLineRecord(*first.GetFlowline(0)));
  EXPECT_TRUE(read->Selected());
  // Asked before FlowLine(), which would trace an unbuilt line and so hide that loading had left
  // it unbuilt.
  EXPECT_TRUE(read->Build()) << "a stored line draws without tracing";
  EXPECT_EQ(read->FlowLine().NumberOfPoints(), 3);
  EXPECT_TRUE(read->StoredLine().Knuckle(1));
  EXPECT_EQ(read->ProjectionView(), fvProfile);
  EXPECT_EQ(read->ProjectionPoint(), (T2DCoordinate{12.5f, 1.25f}));
}

TEST(FlowLineRecord, ADamagedRecordLeavesTheLineAsItWas) {
  TNavoShip ship;
  const std::vector<uint8_t> valid = test::FlowLineRecord(*test::AddStoredFlowLine(ship));
  // Bytes overwrite a valid record from offset At, then Cut bytes are dropped from its end.
  struct TRow {
    const char* Name;
    size_t At;
    std::vector<uint8_t> Bytes;
    size_t Cut = 0;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<uint8_t> nanBytes(4);
  std::memcpy(nanBytes.data(), &nan, 4);
  // Numbers are stored with the low byte first: {9, 0, 0, 0} reads as 9, and four bytes of 255 as
  // a signed count of −1. The last row overwrites nothing and only loses 3 bytes.
  for (const TRow& row : {TRow{"view 9", 8, {9, 0, 0, 0}}, TRow{"count beyond the record", 14, {200, 0, 0, 0}},
                          TRow{"negative count", 14, {255, 255, 255, 255}}, TRow{"point not a number", 18, nanBytes},
                          TRow{"cut short", 0, {}, 3}}) {
    SCOPED_TRACE(row.Name);
    std::vector<uint8_t> bytes = valid;
    std::copy(row.Bytes.begin(), row.Bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(row.At));
    bytes.resize(bytes.size() - row.Cut);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(bytes));
    TNavoFlowline line(&ship);
    // A start of its own sets this line apart from a fresh one, so a failed load that merely
    // cleared the line would be noticed as well.
    line.SetStart({1.0f, 2.0f}, fvPlan);
    const std::vector<uint8_t> before = test::FlowLineRecord(line);
    EXPECT_THROW(line.LoadBinary(buffer), TNavoModelReadError);
    EXPECT_EQ(test::FlowLineRecord(line), before);
  }
}

TEST(FlowLineDrawing, DrawsInBlueWithItsStartAndIsPickedWhereItRuns) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  TNavoFlowline* line = ship.AddFlowLine({20.0f, 1.5f}, fvProfile);
  ASSERT_NE(line, nullptr);
  TNavoTestViewport view(420, 200);
  view.View = fvProfile;
  view.Scale = 10.0f;
  view.ModelMin = MakePoint(0, -5, 0);
  view.ModelMax = MakePoint(40, 5, 4);
  line->Draw(view);
  const TRecordingCanvas& canvas = view.Canvas();
  EXPECT_EQ(canvas.CountOf(TCanvasCall::Ellipse), 1u) << "the start marker";
  bool blue = false;
  // The line may be drawn in single segments or as one polyline; either counts, as long as its pen
  // is blue.
  for (const TCanvasRecord& r : canvas.Records)
    blue |= (r.Call == TCanvasCall::LineTo || r.Call == TCanvasCall::Polyline) && r.Pen.Color == RGBColor(0, 0, 255);
  EXPECT_TRUE(blue);
  const TPoint start = view.Project(line->StoredLine().Points(0));
  const T3DCoordinate middle = line->FlowLine().Value(0.5L);
  const TPoint on = view.Project(middle);
  EXPECT_LE(line->DistanceToCursor(on.X, on.Y, view), 1);
  // Distances are in pixels. A click 40 pixels off the line has to be clearly farther away than
  // one on it, but not by the full 40, since the line may slope.
  EXPECT_GT(line->DistanceToCursor(on.X, on.Y - 40, view), 30);
  EXPECT_LE(line->DistanceToCursor(start.X, start.Y, view), 1);
  // The body plan with one side: the part aft of the main frame shows on the left.
  view.View = fvBodyplan;
  // With the main frame at x = 30, the whole line is aft of it, as it starts at x = 20 and runs
  // aft. In the body plan it is therefore picked at its mirrored place only.
  ship.ProjectSettings().SetUseDefaultMainframeLocation(false);
  ship.ProjectSettings().SetProjectMainframeLocation(30.0f);
  ASSERT_LT(middle.X, 30.0f);
  const TPoint mirrored = view.Project(Mirrored(middle)), unmirrored = view.Project(middle);
  EXPECT_LE(line->DistanceToCursor(mirrored.X, mirrored.Y, view), 1);
  EXPECT_GT(line->DistanceToCursor(unmirrored.X, unmirrored.Y, view), 10);
  // Both sides shown: the line and its mirror image.
  ship.Display().SetModelView(mvBoth);
  EXPECT_LE(line->DistanceToCursor(unmirrored.X, unmirrored.Y, view), 1);
  EXPECT_LE(line->DistanceToCursor(mirrored.X, mirrored.Y, view), 1);
}

}  // namespace
}  // namespace navo
