// The light model against values worked out by hand from its formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "render/lighting.h"

namespace navo {
namespace {

TNavoLight Light(T3DCoordinate position, uint8_t intensity) {
  TNavoLight light;
  light.UserPosition = light.WorldPosition = position;
  light.Intensity = intensity;
  light.Normalize = false;
  return light;
}

struct TRgb {
  int R, G, B;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};
std::ostream& operator<<(std::ostream& s, const TRgb& c) { return s << c.R << "," << c.G << "," << c.B; }

TRgb Shade(const TNavoLightsArray& lights, T3DCoordinate camera, T3DCoordinate normal, TRgb colour) {
  uint8_t r, g, b;
  ShadedColor(lights, camera, {0, 0, 0}, normal, colour.R, colour.G, colour.B, r, g, b);
  return {r, g, b};
}

TEST(Lighting, ContrastCurve) {
  EXPECT_EQ(ContrastCurve(25), 0);
  EXPECT_EQ(ContrastCurve(26), 2);  // (26 x 305 div 255 - 125) x 335 div 255 = -123
  EXPECT_EQ(ContrastCurve(128), 161);
  EXPECT_EQ(ContrastCurve(187), 253);
  EXPECT_EQ(ContrastCurve(188), 255);
  EXPECT_EQ(ContrastCurve(0), 0);
  EXPECT_EQ(ContrastCurve(255), 255);
}

TEST(Lighting, HandWorkedCases) {
  const T3DCoordinate normal{1, 0, 0};
  const struct {
    const char* Name;
    TNavoLightsArray Lights;
    T3DCoordinate Camera;
    TRgb In, Out;
  } cases[] = {
      // Head-on light, camera off to the side: k = round(0.85 x 255) = 217; no highlight
      // (|N.H| = 0.5, 0.5^14 x 255 rounds to 0). 200 -> 169 -> 169 x 305 div 255 = 202,
      // (202 - 125) x 335 div 255 = 101, + 125 = 226; 100 -> 84 -> 93; 50 -> 42 -> 27.
      {"head-on", {Light({100, 0, 0}, 125)}, {0, 1000, 0}, {200, 100, 50}, {226, 93, 27}},
      // Highlight: camera at (0.8, 0.6) from the normal, |N.H| = 0.9, s = round(0.9^14 x 255)
      // = 58. 100 -> 84, + (171 x 58) div 256 = 38 -> 122 -> 145 -> 26 -> 151.
      {"specular", {Light({100, 0, 0}, 125)}, {80, 60, 0}, {100, 100, 100}, {151, 151, 151}},
      // Camera and light along the normal: s = 255, 169 + 86 x 255 div 256 = 254 -> 255.
      {"full highlight", {Light({100, 0, 0}, 125)}, {500, 0, 0}, {200, 200, 200}, {255, 255, 255}},
      // Two lights, weights 200 and 50; the second at 60 degrees: k = round(0.5 x 216.75)
      // = 108, 200 -> 84. (169 x 200 + 84 x 50) div 250 = 152 -> 181 -> 73 -> 198.
      {"two lights", {Light({100, 0, 0}, 200), Light({50, 86.60254f, 0}, 50)}, {0, 0, 1000}, {200, 200, 200},
       {198, 198, 198}},
      {"no lights", {}, {0, 0, 1000}, {200, 200, 200}, {0, 0, 0}},
      {"weightless", {Light({100, 0, 0}, 0)}, {0, 0, 1000}, {200, 200, 200}, {0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shade(c.Lights, c.Camera, normal, c.In), c.Out) << c.Name;

  TNavoLightsArray off = {Light({100, 0, 0}, 125)};
  off[0].Enabled = false;
  EXPECT_EQ(Shade(off, {0, 0, 1000}, normal, {200, 200, 200}), (TRgb{0, 0, 0}));
  // Both sides of a surface are lit alike.
  EXPECT_EQ(Shade({Light({100, 0, 0}, 125)}, {0, 1000, 0}, {-1, 0, 0}, {200, 100, 50}), (TRgb{226, 93, 27}));
}

TEST(Lighting, OddNormalsStayInRange) {
  const TNavoLightsArray lights = {Light({100, 0, 0}, 255), Light({0, 100, 0}, 255)};
  // A long normal counts as a unit one; a normal that is not a number lights nothing.
  const TNavoLightsArray one = {lights[0]};
  EXPECT_EQ(Shade(one, {500, 0, 0}, {10, 0, 0}, {200, 100, 50}), Shade(one, {500, 0, 0}, {1, 0, 0}, {200, 100, 50}));
  const TRgb nan = Shade(lights, {500, 0, 0}, {NAN, 0, 0}, {200, 200, 200});
  EXPECT_EQ(nan, (TRgb{0, 0, 0}));
  Shade(lights, {500, 0, 0}, {1e30f, -1e30f, INFINITY}, {255, 255, 255});
}

TEST(Lighting, DefaultLightsAndPlacement) {
  TNavoLightsArray lights = DefaultLights();
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].UserPosition, (T3DCoordinate{50, 20, 2}));
  EXPECT_EQ(lights[1].UserPosition, (T3DCoordinate{50, 0, -20}));
  EXPECT_EQ(lights[0].Intensity, 125);
  lights[1].Normalize = false;
  PlaceLights(lights, {0, 0, 0}, {3, 4, 0});
  const T3DCoordinate w = lights[0].WorldPosition;
  EXPECT_NEAR(std::sqrt(w.X * w.X + w.Y * w.Y + w.Z * w.Z), 75.0f, 1e-3f);
  EXPECT_EQ(lights[1].WorldPosition, lights[1].UserPosition);
}

}  // namespace
}  // namespace navo
