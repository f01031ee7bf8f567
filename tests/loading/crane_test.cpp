// The crane device: hook point and jib centre in any pose, reach and the pose that puts
// the hook over a target, the setters' rules and refusals, the rest-pose mesh and the
// posing of its jib, reading stowed points without changing anything, and its name
// written beside its lines in every view.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "crane_picture.h"
#include "loading/load_crane.h"
#include "loading_fixture.h"
#include "support/recorded_texts.h"

namespace navo {
namespace {

using namespace loadtest;

constexpr double kCraneDeg = M_PI / 180.0;

void ExpectNearPoint(const T3DCoordinate& Got, double X, double Y, double Z, double Tolerance, const std::string& What) {
  EXPECT_NEAR(Got.X, X, Tolerance) << What;
  EXPECT_NEAR(Got.Y, Y, Tolerance) << What;
  EXPECT_NEAR(Got.Z, Z, Tolerance) << What;
}

TEST(Crane, HookAndJibCentreFollowSlewingAndTopping) {
  TLoadingModel model;
  TNavoLoadCrane crane(&model.List);
  const T3DCoordinate a{10.0f, -2.0f, 3.0f};
  crane.SetAttachPoint(a);
  const struct {
    double Slew, Top;
  } poses[] = {{0, 0}, {0, 45}, {90, 30}, {180, 60}, {-45, 80}, {135, 10}};
  for (const auto& pose : poses) {
    crane.SetSlewingAngle(static_cast<float>(pose.Slew));
    crane.SetToppingAngle(static_cast<float>(pose.Top));
    const double s = pose.Slew * kCraneDeg, t = pose.Top * kCraneDeg;
    const double r = 15 * std::cos(t) + 0.5;
    const std::string what = "slew " + std::to_string(pose.Slew) + " topping " + std::to_string(pose.Top);
    ExpectNearPoint(crane.MastTopPosition(), a.X + r * std::cos(s), a.Y + r * std::sin(s), a.Z + 4 + 15 * std::sin(t),
                    1e-5, what);
    const double rc = 6.75 * std::cos(t);
    ExpectNearPoint(crane.JibCOGRotated(), a.X + rc * std::cos(s), a.Y + rc * std::sin(s), a.Z + 4 + 6.75 * std::sin(t),
                    1e-5, what);
    EXPECT_NEAR(crane.Reach(), r, 1e-4) << what;
  }
  EXPECT_FLOAT_EQ(crane.MaxReach(), 15.5f);
}

TEST(Crane, ReachIsTheHooksDistanceFromTheAxisWithAnOffsetJib) {
  TNavoLoadCrane crane;
  crane.SetJibOffset(2.0f);
  crane.SetToppingAngle(60.0f);
  // (2 + 15)·cos 60° + 0.5
  EXPECT_NEAR(crane.Reach(), 9.0, 1e-5);
  const T3DCoordinate hook = crane.MastTopPosition();
  EXPECT_NEAR(std::hypot(hook.X, hook.Y), 9.0, 1e-5);
  crane.SetReach(12.0f);
  const T3DCoordinate moved = crane.MastTopPosition();
  EXPECT_NEAR(std::hypot(moved.X, moved.Y), 12.0, 1e-4);
  EXPECT_NEAR(crane.ToppingAngle(), std::acos(11.5 / 17.0) / kCraneDeg, 1e-3);
}

TEST(Crane, TargetPointSetsSlewingToppingAndWire) {
  const T3DCoordinate a{20.0f, 3.0f, 2.0f};
  const struct {
    const char* Name;
    float Offset;
    T3DCoordinate Target;  // relative to the attach point
    float Slew;
    bool Reached;
  } cases[] = {
      {"ahead", 0, {8, 0, -1}, 0, true},        {"aft", 0, {-9, 0, 0}, 180, true},
      {"abeam", 0, {0, 7, 1}, 90, true},         {"ahead, offset jib", 2, {10, 0, 0}, 0, true},
      {"oblique, offset jib", -1, {6, 6, 0}, 45, true},
  };
  for (const auto& c : cases) {
    TLoadingModel model;
    TNavoLoadCrane crane(&model.List);
    crane.SetAttachPoint(a);
    crane.SetJibOffset(c.Offset);
    const T3DCoordinate target{a.X + c.Target.X, a.Y + c.Target.Y, a.Z + c.Target.Z};
    crane.SetTargetPoint(target);
    EXPECT_NEAR(crane.SlewingAngle(), c.Slew, 1e-3) << c.Name;
    const T3DCoordinate hook = crane.MastTopPosition();
    // In plan the hook lands on the target, and the wire reaches down to it.
    EXPECT_NEAR(hook.X, target.X, 1e-4) << c.Name;
    EXPECT_NEAR(hook.Y, target.Y, 1e-4) << c.Name;
    EXPECT_NEAR(crane.RunningLength(), hook.Z - target.Z, 1e-5) << c.Name;
  }

  TNavoLoadCrane crane;
  crane.SetTargetPoint({0.0f, 0.0f, -3.0f});  // on the slewing axis
  EXPECT_FLOAT_EQ(crane.SlewingAngle(), -90.0f);
  EXPECT_FLOAT_EQ(crane.ToppingAngle(), 80.0f);
  crane.SetTargetPoint({40.0f, 0.0f, 0.0f});  // beyond the reach
  EXPECT_FLOAT_EQ(crane.SlewingAngle(), 0.0f);
  EXPECT_FLOAT_EQ(crane.ToppingAngle(), 0.0f);
  crane.SetTargetPoint({5.0f, 0.0f, 30.0f});  // above the hook
  EXPECT_FLOAT_EQ(crane.RunningLength(), 0.0f);
}

TEST(Crane, SettersKeepTheirRulesAndRefuseWhatNoCraneCanHave) {
  TLoadingModel model;
  TNavoLoadCrane crane(&model.List);
  crane.SetBaseOffset(-0.3f);
  EXPECT_FLOAT_EQ(crane.BaseOffset(), -0.3f);
  crane.SetBaseWidth(-2.0f);
  EXPECT_FLOAT_EQ(crane.BaseWidth(), 2.0f);
  crane.SetToppingAngle(95.0f);
  EXPECT_FLOAT_EQ(crane.ToppingAngle(), 80.0f);

  model.Host.Changed = false;
  crane.SetSlewingAngle(crane.SlewingAngle() + 0.0005f);
  EXPECT_FALSE(model.Host.Changed);
  for (float bad : {0.0f, -3.0f, NAN, INFINITY}) {
    crane.SetJibLength(bad);
    crane.SetMastHeight(bad);
  }
  EXPECT_FLOAT_EQ(crane.JibLength(), 15.0f);
  EXPECT_FLOAT_EQ(crane.MastHeight(), 12.0f);
  EXPECT_FALSE(model.Host.Changed);
  crane.SetJibLength(20.0f);
  EXPECT_TRUE(model.Host.Changed);
  EXPECT_FLOAT_EQ(crane.MaxReach(), 20.5f);
}

TEST(Crane, MeshIsBuiltInTheRestPoseAndPosedOnlyWhileMeasured) {
  TNavoLoadCrane crane;
  EXPECT_EQ(crane.Surface().NumberOfPoints(), 192);
  EXPECT_EQ(crane.NumberOfAnimatedPoints(), 112);
  EXPECT_EQ(crane.Surface().NumberOfFaces(), 151);
  crane.SetJibLength(18.0f);
  EXPECT_EQ(crane.Surface().NumberOfPoints(), 192);
  EXPECT_EQ(crane.NumberOfAnimatedPoints(), 112);
  EXPECT_EQ(crane.Surface().NumberOfFaces(), 151);

  // The rest pose: the jib tip 18 ahead of the axis, level with the topping axis.
  T3DCoordinate min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  for (const TNavoPolyMeshPoint* p : crane.Surface().PointList()) GrowExtents(p->Coordinate(), min, max);
  EXPECT_NEAR(max.X, 18.0 + 0.5, 1e-5);

  crane.SetToppingAngle(90.0f);
  crane.SetMaxToppingAngle(90.0f);
  crane.SetToppingAngle(90.0f);
  std::vector<T3DCoordinate> rest;
  for (int32_t i = 0; i < crane.NumberOfAnimatedPoints(); ++i) rest.push_back(crane.AnimatedPoint(i)->Coordinate());
  T3DCoordinate pmin{1e9f, 1e9f, 1e9f}, pmax{-1e9f, -1e9f, -1e9f};
  crane.Extents(pmin, pmax);
  // Raised upright, the jib reaches 18 + the sheave above the topping axis.
  EXPECT_NEAR(pmax.Z, 4.0 + 18.0 + 0.5, 1e-4);
  try {
    TNavoPosedGeometry posed(crane);
    EXPECT_NE(crane.AnimatedPoint(0)->Coordinate(), rest[0]);
    throw std::runtime_error("fails while posed");
  } catch (const std::runtime_error&) {
  }
  for (int32_t i = 0; i < crane.NumberOfAnimatedPoints(); ++i)
    EXPECT_EQ(crane.AnimatedPoint(i)->Coordinate(), rest[static_cast<size_t>(i)]) << i;
}

// Also written to crane_shaded.ppm in the build folder, to be looked at.
TEST(Crane, DrawingShadesThePosedCraneHangsTheWireAndPutsThePointsBack) {
  TNavoLoadCrane crane;
  crane.SetDescription("Crane 1");
  crane.SetColor(0x3080E0);
  crane.SetSlewingAngle(30.0f);
  crane.SetToppingAngle(40.0f);
  crane.SetRunningLength(5.0f);
  std::vector<T3DCoordinate> rest;
  for (const TNavoPolyMeshPoint* p : crane.Surface().PointList()) rest.push_back(p->Coordinate());
  TNavoTestViewport viewport(480, 360);
  SetShadedView(viewport, 12, TPoint{200, 200}, {-16, -16, 0}, {16, 16, 20});

  crane.Draw(viewport);

  const T3DCoordinate hook = crane.MastTopPosition();
  int32_t wires = 0;
  for (const TZBufferRecord& call : viewport.ZBufferCalls) {
    if (call.Call != TZBufferCall::DrawLine || call.Colors != std::vector<int32_t>{30, 30, 30}) continue;
    ++wires;
    EXPECT_EQ(call.Width, 2);
    EXPECT_EQ(call.Points[0], hook);
    EXPECT_EQ(call.Points[1], (T3DCoordinate{hook.X, hook.Y, hook.Z - 5.0f}));
  }
  EXPECT_EQ(wires, 1);
  EXPECT_GT(viewport.PaintedPixels(), 2000);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(crane.Surface().Point(static_cast<int32_t>(i))->Coordinate(), rest[i]);

  WriteShadedPicture(viewport, "crane_shaded.ppm");
}

TEST(Crane, ItsNameStandsBesideItsLinesWholeInsideTheViewInEveryViewAndPose) {
  struct TCase {
    const char* What;
    TNavoViewType View;
    float Slewing, Topping, Scale;
  };
  // At scale 8 there is room above the crane; at 13 it fills the view's height.
  const TCase cases[] = {
      {"profile, stowed", fvProfile, 0, 0, 8},
      {"profile, topped", fvProfile, 0, 60, 8},
      {"profile, topped, filling the view", fvProfile, 0, 60, 13},
      {"plan, slewed", fvPlan, 30, 40, 8},
      {"body plan, slewed across", fvBodyplan, 90, 20, 8},
      {"perspective", fvPerspective, 30, 40, 8},
      {"perspective, filling the view", fvPerspective, 30, 40, 13},
  };
  for (const TCase& c : cases) {
    const std::string what = c.What;
    TNavoLoadCrane crane;
    crane.SetDescription("Deck crane 1");
    crane.SetSlewingAngle(c.Slewing);
    crane.SetToppingAngle(c.Topping);
    crane.SetRunningLength(5.0f);
    T3DCoordinate min, max;
    crane.Extents(min, max);
    TNavoTestViewport viewport(320, 240);
    viewport.View = c.View;
    viewport.Angle = 35;
    viewport.Elevation = 20;
    viewport.Scale = c.Scale;
    viewport.ModelMin = min;
    viewport.ModelMax = max;

    crane.Draw(viewport);

    const TRecordingCanvas& canvas = viewport.Canvas();
    const std::vector<TCanvasRecord> texts = canvas.RecordsOf(TCanvasCall::TextOut);
    ASSERT_EQ(texts.size(), 1u) << what;
    EXPECT_EQ(texts[0].Text, "Deck crane 1");
    ASSERT_GT(canvas.CountOf(TCanvasCall::LineTo), 20u) << what << ": the crane is drawn";
    EXPECT_EQ(test::LinesThroughTexts(canvas), std::vector<std::string>{}) << what;
    const TRect box = test::RecordedTextBox(texts[0]);
    EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right <= viewport.Width() && box.Bottom <= viewport.Height())
        << what << ": " << box.Left << ", " << box.Top << " .. " << box.Right << ", " << box.Bottom;
  }
}

TEST(Crane, StowedPointsChangeNothing) {
  TLoadingModel model;
  TNavoLoadCrane crane(&model.List);
  crane.SetAttachPoint({5.0f, 1.0f, 2.0f});
  crane.SetStowedSlewingAngle(180.0f);
  crane.SetStowedToppingAngle(10.0f);
  crane.SetSlewingAngle(30.0f);
  crane.SetToppingAngle(50.0f);
  crane.SetRunningLength(4.0f);
  model.Host.Changed = false;

  const T3DCoordinate block = crane.StowedBlockCOG();
  const T3DCoordinate jib = crane.StowedJibCOG();

  const double t = 10 * kCraneDeg, r = 15 * std::cos(t) + 0.5;
  ExpectNearPoint(block, 5.0 - r, 1.0, 2.0 + 4.0 + 15 * std::sin(t), 1e-4, "block");
  ExpectNearPoint(jib, 5.0 - 6.75 * std::cos(t), 1.0, 2.0 + 4.0 + 6.75 * std::sin(t), 1e-4, "jib");
  EXPECT_FLOAT_EQ(crane.SlewingAngle(), 30.0f);
  EXPECT_FLOAT_EQ(crane.ToppingAngle(), 50.0f);
  EXPECT_FLOAT_EQ(crane.RunningLength(), 4.0f);
  EXPECT_FALSE(model.Host.Changed);
}

TEST(Crane, DeletingRemovesTheItemsUsingIt) {
  TLoadingModel model;
  TNavoLoadCrane* crane = model.List.AddCrane(std::make_unique<TNavoLoadCrane>(&model.List));
  TNavoLoadCase* lc = model.List.NewLoadCase();
  const int32_t before = lc->Count();
  lc->NewItem(ltFixed)->AddItem(crane);
  lc->NewItem(ltFixed)->AddItem(crane);
  lc->Solution().Solved = true;

  crane->Delete();

  EXPECT_EQ(model.List.NumberOfCranes(), 0);
  EXPECT_EQ(lc->Count(), before);
  EXPECT_FALSE(lc->Solved());
}

}  // namespace
}  // namespace navo
