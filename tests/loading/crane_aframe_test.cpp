// The A-frame: its rotation property and limits, the hook at both limits, and the pose
// that brings the hook above a target in X.
#include <gtest/gtest.h>

#include <cmath>

#include "crane_picture.h"
#include "loading/load_crane.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

constexpr double kFrameDeg = M_PI / 180.0;

TEST(AFrame, RotationRunsFromTheLowerToTheUpperLimit) {
  TNavoLoadAFrame frame;
  EXPECT_EQ(frame.Description(), "A-Frame");
  frame.SetRotation(360.0f);
  EXPECT_FLOAT_EQ(frame.StoredRotation(), 53.0f);
  EXPECT_FLOAT_EQ(frame.Rotation(), 68.0f);
  frame.SetRotation(-5.0f);
  EXPECT_FLOAT_EQ(frame.StoredRotation(), -15.0f);
  frame.SetExtension(9.0f);
  EXPECT_FLOAT_EQ(frame.Extension(), 2.984f);
}

// A new frame is named in the language; the name is then the user's, kept as it was.
std::string TranslatedFrame(int32_t Number) { return Number == 7012 ? "A-Rahmen" : ""; }

TEST(AFrame, ANewFrameIsNamedInTheLanguage) {
  const test::TScopedTranslation language(TranslatedFrame);
  TNavoLoadAFrame frame;
  EXPECT_EQ(frame.Description(), "A-Rahmen");
}

TEST(AFrame, HookAtBothLimits) {
  TNavoLoadAFrame frame;
  const T3DCoordinate p = frame.PivotPoint();
  EXPECT_NEAR(p.X, 0.17 - 1.782, 1e-6);
  EXPECT_NEAR(p.Z, 6.8 + 0.66, 1e-6);
  const struct {
    float Property, Angle, Extension;
  } cases[] = {{0.0f, -15.0f, 2.984f}, {68.0f, 53.0f, 2.984f}, {68.0f, 53.0f, 0.0f}, {30.0f, 15.0f, 1.0f}};
  for (const auto& c : cases) {
    frame.SetRotation(c.Property);
    frame.SetExtension(c.Extension);
    const double length = 4.29 + c.Extension, r = c.Angle * kFrameDeg;
    const T3DCoordinate hook = frame.MastTopPosition();
    // Positive rotation tilts the top towards −X.
    EXPECT_NEAR(hook.X, p.X - length * std::sin(r), 1e-5) << c.Angle;
    EXPECT_NEAR(hook.Y, p.Y, 1e-6) << c.Angle;
    EXPECT_NEAR(hook.Z, p.Z + length * std::cos(r), 1e-5) << c.Angle;
    EXPECT_TRUE(frame.Build());
  }
}

TEST(AFrame, TargetIsReachedInXWithinTheLimits) {
  TNavoLoadAFrame frame;
  const T3DCoordinate p = frame.PivotPoint();
  const double length = 4.29 + 2.984;
  const struct {
    double DX;          // target X relative to the pivot
    double Angle;       // the stored rotation expected
  } cases[] = {{-3.0, std::asin(3.0 / length) / kFrameDeg},
               {1.0, -std::asin(1.0 / length) / kFrameDeg},
               {-7.0, 53.0},
               {10.0, -15.0}};
  for (const auto& c : cases) {
    frame.SetExtension(0.0f);
    const T3DCoordinate target{static_cast<float>(p.X + c.DX), 0.0f, 8.0f};
    frame.SetTargetPoint(target);
    EXPECT_FLOAT_EQ(frame.Extension(), 2.984f);
    EXPECT_NEAR(frame.StoredRotation(), c.Angle, 1e-3) << c.DX;
    const T3DCoordinate hook = frame.MastTopPosition();
    if (c.Angle > -15.0 && c.Angle < 53.0) {
      EXPECT_NEAR(hook.X, target.X, 1e-4) << c.DX;
    }
    EXPECT_NEAR(frame.RunningLength(), hook.Z - target.Z, 1e-5) << c.DX;
  }
  // A target above the hook gives a negative wire.
  frame.SetTargetPoint({p.X, 0.0f, 30.0f});
  EXPECT_LT(frame.RunningLength(), 0.0f);
}

TEST(AFrame, StowingLowersTheFrame) {
  TNavoLoadAFrame frame;
  frame.SetRotation(40.0f);
  frame.SetStowedPosition();
  EXPECT_FALSE(frame.Build());
  EXPECT_FLOAT_EQ(frame.Rotation(), 0.0f);
  EXPECT_FLOAT_EQ(frame.Extension(), 0.0f);
  EXPECT_FLOAT_EQ(frame.RunningLength(), 1.0f);
}

// Also written to aframe_shaded.ppm in the build folder, to be looked at.
TEST(AFrame, DrawingShadesTheFrameInItsPoseWithTheWire) {
  TNavoLoadAFrame frame;
  frame.SetColor(0x40A0F0);
  frame.SetRotation(30.0f);
  frame.SetRunningLength(3.0f);
  TNavoTestViewport viewport(480, 360);
  loadtest::SetShadedView(viewport, 25, TPoint{240, 300}, {-6, -4, 6}, {4, 4, 15});

  frame.Draw(viewport);

  EXPECT_TRUE(frame.Build());
  const T3DCoordinate hook = frame.MastTopPosition();
  int32_t wires = 0;
  for (const TZBufferRecord& call : viewport.ZBufferCalls)
    if (call.Call == TZBufferCall::DrawLine && call.Colors == std::vector<int32_t>{30, 30, 30}) {
      ++wires;
      EXPECT_EQ(call.Points[1], (T3DCoordinate{hook.X, hook.Y, hook.Z - 3.0f}));
    }
  EXPECT_EQ(wires, 1);
  EXPECT_GT(viewport.PaintedPixels(), 2000);
  loadtest::WriteShadedPicture(viewport, "aframe_shaded.ppm");
}

}  // namespace
}  // namespace navo
