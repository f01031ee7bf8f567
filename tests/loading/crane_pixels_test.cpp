// Cranes and A-frames seen from the side: the picture's jib reaches out to the hook, the
// mast stands to its top, and the hoisting wire hangs from the hook as long as its
// running length, each where the kinematics put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "crane_picture.h"
#include "loading/load_crane.h"
#include "loading_pictures.h"
#include "platform/colors.h"

namespace navo {
namespace {

constexpr TColor kWireGrey = RGBColor(30, 30, 30);

void SetSideView(TNavoTestViewport& Viewport, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  Viewport.Mode = vmShade;
  Viewport.View = fvProfile;
  Viewport.Scale = 15.0f;
  Viewport.ModelMin = Min;
  Viewport.ModelMax = Max;
  Viewport.ClearImage();
}

// Whether the wire's grey lies within 2 pixels of P along its row.
bool WireNear(const TBitmap& Image, const TPoint& P) {
  for (int32_t dx = -2; dx <= 2; ++dx)
    if (Image.Pixel(P.X + dx, P.Y) == kWireGrey) return true;
  return false;
}

// The lowest row at or below From whose pixel in column X is not white.
int32_t LowestPainted(const TBitmap& Image, int32_t X, int32_t From) {
  int32_t y = From;
  while (y + 1 < Image.Height() && Image.Pixel(X, y + 1) != clWhite) ++y;
  return y;
}

TEST(CranePixels, JibHookMastAndWireStandWhereTheKinematicsPutThem) {
  TNavoLoadCrane crane;
  crane.SetColor(RGBColor(220, 160, 40));
  crane.SetToppingAngle(30.0f);
  crane.SetSlewingAngle(0.0f);
  crane.SetRunningLength(3.0f);
  TNavoTestViewport viewport(300, 280);
  SetSideView(viewport, {-2.0f, -2.0f, 0.0f}, {15.0f, 2.0f, 16.0f});

  crane.Draw(viewport);
  ASSERT_TRUE(loadtest::SavePicture(viewport.Image(), "crane_side.png"));

  // The hook: the jib tip 15 long at 30° from the topping axis 4 up, moved out by the
  // sheave's radius 0.5.
  const double t = 30.0 * std::acos(-1.0) / 180.0;
  const T3DCoordinate hook{static_cast<float>(15.0 * std::cos(t) + 0.5), 0.0f,
                           static_cast<float>(4.0 + 15.0 * std::sin(t))};
  const T3DCoordinate mastTop{0.0f, 0.0f, 1.75f + 1.5f + 12.0f};
  const TBitmap& image = viewport.Image();
  // Nothing reaches further out than the sheave's rim, at the hook.
  int32_t right = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != clWhite && image.Pixel(x, y) != kWireGrey) right = std::max(right, x);
  EXPECT_NEAR(right, viewport.Project(hook).X, 2);
  // The mast stands to its top.
  const TPoint axis = viewport.Project(mastTop);
  int32_t top = axis.Y + 20;
  while (top > 0 && image.Pixel(axis.X, top - 1) != clWhite) --top;
  EXPECT_NEAR(top, axis.Y, 2);
  // The wire hangs 3 below the hook.
  const TPoint middle = viewport.Project({hook.X, 0.0f, hook.Z - 1.5f});
  EXPECT_TRUE(WireNear(image, middle));
  const TPoint end = viewport.Project({hook.X, 0.0f, hook.Z - 3.0f});
  int32_t column = middle.X;
  for (int32_t dx = -2; dx <= 2; ++dx)
    if (image.Pixel(middle.X + dx, middle.Y) == kWireGrey) column = middle.X + dx;
  EXPECT_NEAR(LowestPainted(image, column, middle.Y), end.Y, 2);
}

TEST(CranePixels, AFrameWireHangsFromItsHook) {
  TNavoLoadAFrame frame;
  frame.SetColor(RGBColor(60, 140, 220));
  frame.SetRotation(40.0f);
  frame.SetRunningLength(4.0f);
  TNavoTestViewport viewport(300, 280);
  SetSideView(viewport, {-9.0f, -4.0f, 0.0f}, {4.0f, 4.0f, 15.0f});

  frame.Draw(viewport);
  ASSERT_TRUE(loadtest::SavePicture(viewport.Image(), "aframe_side.png"));

  const T3DCoordinate hook = frame.MastTopPosition();
  // The stored rotation is the lower limit plus the property: 40 − 15 = 25° from upright
  // about the pivot, leaning aft; the hook is the pivot raised by the legs' full length.
  const double r = 25.0 * std::acos(-1.0) / 180.0, legs = 4.29 + 2.984;
  const T3DCoordinate pivot{0.17f - 1.782f, 0.0f, 6.8f + 0.66f};
  EXPECT_NEAR(hook.X, pivot.X - legs * std::sin(r), 1e-3);
  EXPECT_NEAR(hook.Z, pivot.Z + legs * std::cos(r), 1e-3);
  const TBitmap& image = viewport.Image();
  const TPoint middle = viewport.Project({hook.X, 0.0f, hook.Z - 2.0f});
  EXPECT_TRUE(WireNear(image, middle));
  const TPoint end = viewport.Project({hook.X, 0.0f, hook.Z - 4.0f});
  int32_t column = middle.X;
  for (int32_t dx = -2; dx <= 2; ++dx)
    if (image.Pixel(middle.X + dx, middle.Y) == kWireGrey) column = middle.X + dx;
  EXPECT_NEAR(LowestPainted(image, column, middle.Y), end.Y, 2);
}

}  // namespace
}  // namespace navo
