/*
 * Paints the built-in reflection pictures from formulas. BuiltInEnvironmentMap picks a painter by
 * name, gives it the direction of each texel and packs the returned colour into a 32-bit pixel.
 * Gold, silver and metal share the Studio lighting and differ in tint and contrast, while the
 * other painters compute their own colours. Nothing depends on state or chance, so a name gives
 * the same picture each time.
 */
#include "render/environment_map_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace navo {

namespace {

// Channels are plain doubles and may pass 255 while a colour is being mixed; Channel limits them
// at the end.
struct TRgb {
  double R, G, B;
};

// The direction a texel stands for, as a viewer would call it: Across from left to right
// and Up from below to above (the lookup vector points away from the reflected ray, so
// row 0 is up).
struct TDirection {
  double Across, Up;
};

// Eases from 0 to 1 with no kink at either edge. Edge0 and Edge1 must differ, since their
// difference is the divisor.
double Smooth(double Edge0, double Edge1, double X) {
  const double t = std::clamp((X - Edge0) / (Edge1 - Edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// 1 at the centre, falling to 1/e where the squared distance equals Width: for 0.03 that is about
// 0.17 away.
double Spot(const TDirection& D, double Across, double Up, double Width) {
  const double a = D.Across - Across, u = D.Up - Up;
  return std::exp(-(a * a + u * u) / Width);
}

// T is not limited here; callers keep it within 0 .. 1.
TRgb Mix(const TRgb& A, const TRgb& B, double T) {
  return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

// A studio: a bright ceiling fading to a dark floor, two soft lights and a window band
// at the horizon; 0 .. about 1.
double Studio(const TDirection& D) {
  const double ceiling = 0.2 + 0.55 * Smooth(-0.2, 0.9, D.Up);
  const double band = 0.35 * std::exp(-D.Up * D.Up / 0.01);
  // Near the right-hand light the sum reaches about 1.4; Tinted turns what lies above 1 into
  // white.
  return ceiling + band + 0.8 * Spot(D, 0.45, 0.55, 0.03) + 0.5 * Spot(D, -0.6, 0.3, 0.05);
}

// A repeatable value in 0 .. 1 for an integer.
double Hash(uint32_t N) {
  // The steps rely on unsigned arithmetic wrapping modulo 2^32.
  N = (N ^ 61u) ^ (N >> 16);
  N *= 9u;
  N ^= N >> 4;
  N *= 0x27d4eb2du;
  N ^= N >> 15;
  return (N & 0xFFFFu) / 65535.0;
}

TRgb Sky(const TDirection& D) {
  // Splitting at the horizon also keeps the base of pow from going negative, which with a
  // fractional exponent would give NaN.
  if (D.Up >= 0.0) {
    TRgb c = Mix({205, 222, 240}, {35, 85, 175}, std::pow(D.Up, 0.7));
    const double sun = Spot(D, 0.35, 0.6, 0.004);
    // The cap makes a solid disc about 0.04 in radius where the spot exceeds two thirds, with a
    // soft rim around it.
    return Mix(c, {255, 250, 225}, std::min(1.0, sun * 1.5));
  }
  return Mix({135, 125, 100}, {55, 45, 30}, std::pow(-D.Up, 0.6));
}

TRgb AngularMap(const TDirection& D) {
  const double angle = std::atan2(D.Up, D.Across);  // -pi .. pi
  const double radius = std::min(1.0, std::hypot(D.Across, D.Up));
  // Maps the angle onto 0 .. 6, one unit per colour sector. Straight right is angle 0, hue 3 and
  // therefore blue. Angle pi gives hue 6, which the remainder wraps to sector 0, where the colour
  // is the same yellow.
  const double hue = (angle / (2.0 * M_PI) + 0.5) * 6.0;
  const double f = hue - std::floor(hue);
  const int sector = static_cast<int>(std::floor(hue)) % 6;
  const TRgb wheel[6] = {{1, 1 - f, 0}, {1, 0, f}, {1 - f, 0, 1}, {0, f, 1}, {0, 1, 1 - f}, {f, 1, 0}};
  const TRgb pure = wheel[(sector + 6) % 6];
  // Brightness falls from 1 at the centre to 0.67 at the rim, while the colour goes from white to
  // the pure hue.
  const double light = 0.45 + 0.55 * (1.0 - radius * 0.6);
  const TRgb c = Mix({1, 1, 1}, pure, radius);
  return {255 * c.R * light, 255 * c.G * light, 255 * c.B * light};
}

TRgb Tinted(double Light, const TRgb& Tint, double Whiten) {
  const TRgb c{Tint.R * Light, Tint.G * Light, Tint.B * Light};
  // Whitening starts only above a light of 1: a light of 1.5 with Whiten 0.6 mixes in 30 % white,
  // like a highlight on metal.
  return Mix(c, {255, 255, 255}, std::clamp((Light - 1.0) * Whiten, 0.0, 1.0));
}

TRgb Gold(const TDirection& D) { return Tinted(Studio(D) * 1.1, {255, 200, 85}, 0.6); }
// The power deepens the contrast: light below 1 gets darker and light above 1 brighter.
TRgb Silver(const TDirection& D) { return Tinted(std::pow(Studio(D), 1.3) * 1.15, {232, 236, 244}, 0.8); }

TRgb Metal(const TDirection& D, int32_t Row) {
  // Brushed: every row a little lighter or darker.
  const double brushed = 0.9 + 0.2 * Hash(static_cast<uint32_t>(Row));
  return Tinted(Studio(D) * 0.85 * brushed, {170, 176, 184}, 0.4);
}

TRgb Plastic(const TDirection& D) {
  const double diffuse = 0.3 + 0.5 * Smooth(-0.8, 0.8, D.Up);
  const TRgb base{200 * diffuse, 55 * diffuse, 45 * diffuse};
  const double highlight = Spot(D, 0.4, 0.5, 0.006) + 0.6 * Spot(D, -0.55, 0.25, 0.004);
  return Mix(base, {255, 255, 255}, std::min(1.0, highlight));
}

// Clamping comes before the cast, since a value such as 300 would otherwise wrap to 44.
uint8_t Channel(double V) { return static_cast<uint8_t>(std::lrint(std::clamp(V, 0.0, 255.0))); }

}  // namespace

TBitmap BuiltInEnvironmentMap(const std::string& Name) {
  // One signature for all painters; the row is there for Metal, and the lambdas ignore it.
  std::function<TRgb(const TDirection&, int32_t)> paint;
  if (Name == "SKY") paint = [](const TDirection& d, int32_t) { return Sky(d); };
  else if (Name == "ANGMAP") paint = [](const TDirection& d, int32_t) { return AngularMap(d); };
  else if (Name == "GOLD") paint = [](const TDirection& d, int32_t) { return Gold(d); };
  else if (Name == "SILVER") paint = [](const TDirection& d, int32_t) { return Silver(d); };
  else if (Name == "METAL") paint = Metal;
  else if (Name == "PLASTIC") paint = [](const TDirection& d, int32_t) { return Plastic(d); };
  else return {};
  const int32_t side = kBuiltInEnvironmentMapSide;
  TBitmap picture(side, side);
  for (int32_t row = 0; row < side; ++row) {
    auto* pixels = reinterpret_cast<uint32_t*>(picture.ScanLine(row));
    for (int32_t column = 0; column < side; ++column) {
      // Dividing by side - 1 puts the first and last texels exactly on -1 and 1; row 0 is Up 1.
      const TDirection d{column / (side - 1.0) * 2.0 - 1.0, 1.0 - row / (side - 1.0) * 2.0};
      const TRgb c = paint(d, row);
      pixels[column] = 0xFF000000u | (uint32_t{Channel(c.R)} << 16) | (uint32_t{Channel(c.G)} << 8) | Channel(c.B);
    }
  }
  return picture;
}

}  // namespace navo
