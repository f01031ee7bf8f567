/*
 * Lights one colour at one point: each enabled light adds a diffuse and a specular share, the sums
 * are averaged by intensity, and the mean passes through ContrastCurve. ShadedColor reads
 * WorldPosition while DefaultLights sets only UserPosition, so PlaceLights has to run first, and
 * again when the box changes if a light is normalised. Shares are integers scaled by 255 and
 * divided by 256.
 */
#include "render/lighting.h"

#include <cmath>

#include "geometry/coordinates.h"
#include "render/camera.h"

namespace navo {

namespace {

// |A . B| limited to 0 .. 1; not a number counts as 0.
float UnitDot(const T3DCoordinate& A, const T3DCoordinate& B) {
  const float d = std::fabs(A.X * B.X + A.Y * B.Y + A.Z * B.Z);
  // A NaN fails both comparisons and so ends at 0.
  return d <= 1.0f ? d : (d > 1.0f ? 1.0f : 0.0f);
}

int32_t RoundToInt(float Value) { return RoundHalfEven(Value); }

// The unit vector from From to To (zero when they coincide), in single precision: every
// lit corner of every paint comes through here twice per light.
T3DCoordinate UnitDirection(const T3DCoordinate& From, const T3DCoordinate& To) {
  const float x = To.X - From.X, y = To.Y - From.Y, z = To.Z - From.Z;
  const float length = std::sqrt(x * x + y * y + z * z);
  // Written as a negation so that a NaN length leaves here as well.
  if (!(length > 0.0f)) return {};
  const float inverse = 1.0f / length;
  return {x * inverse, y * inverse, z * inverse};
}

float Power14(float X) {
  const float x2 = X * X, x4 = x2 * x2;
  return x4 * x4 * x4 * x2;
}

}  // namespace

TNavoLightsArray DefaultLights() {
  TNavoLight first;
  first.UserPosition = {50.0f, 20.0f, 2.0f};
  TNavoLight second;
  second.UserPosition = {50.0f, 0.0f, -20.0f};
  return {first, second};
}

void PlaceLights(TNavoLightsArray& Lights, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  const float reach = 15.0f * PointDistance(Min, Max);
  for (TNavoLight& light : Lights) {
    light.WorldPosition =
        light.Normalize ? ScaleVector(NormalizeVector(light.UserPosition), reach) : light.UserPosition;
  }
}

uint8_t ContrastCurve(int32_t Channel) {
  // Each division truncates: 128 gives 153, then 28 * 335 / 255 = 36, so 161.
  const int32_t m = ((Channel * 305) / 255 - 125) * 335 / 255 + 125;
  return static_cast<uint8_t>(m < 0 ? 0 : (m > 255 ? 255 : m));
}

void ShadedColor(const TNavoLightsArray& Lights, const T3DCoordinate& CameraLocation, const T3DCoordinate& Center,
                 const T3DCoordinate& Normal, uint8_t R, uint8_t G, uint8_t B, uint8_t& ROut, uint8_t& GOut,
                 uint8_t& BOut) {
  int32_t weight = 0, sumR = 0, sumG = 0, sumB = 0;
  const T3DCoordinate view = UnitDirection(Center, CameraLocation);
  for (const TNavoLight& light : Lights) {
    if (!light.Enabled) continue;
    const T3DCoordinate toLight = UnitDirection(Center, light.WorldPosition);
    const int32_t k = RoundToInt(UnitDot(Normal, toLight) * 0.85f * 255.0f);
    int32_t r = k * R / 256, g = k * G / 256, b = k * B / 256;
    // The mean is not brought back to unit length: it shortens as view and light part, which dims
    // the highlight further.
    const T3DCoordinate half{(view.X + toLight.X) * 0.5f, (view.Y + toLight.Y) * 0.5f,
                             (view.Z + toLight.Z) * 0.5f};
    const int32_t s = RoundToInt(Power14(UnitDot(Normal, half)) * 255.0f);
    // Moves each channel toward 255 by s / 256, so a highlight whitens the colour and cannot
    // overflow it.
    if (s != 0) {
      r += (255 - r) * s / 256;
      g += (255 - g) * s / 256;
      b += (255 - b) * s / 256;
    }
    weight += light.Intensity;
    sumR += r * light.Intensity;
    sumG += g * light.Intensity;
    sumB += b * light.Intensity;
  }
  if (weight < 1) {
    ROut = GOut = BOut = 0;
    return;
  }
  // The weighted means, as exact integer quotients from one reciprocal.
  const double inverse = 1.0 / weight;
  const auto quotient = [&](int32_t sum) {
    // The rounded reciprocal can land one off: 49 * (1.0 / 49) falls just under 1 and truncates to
    // 0, which the second test raises to 1.
    int32_t q = static_cast<int32_t>(sum * inverse);
    if (q * weight > sum) --q;
    if ((q + 1) * weight <= sum) ++q;
    return q;
  };
  ROut = ContrastCurve(quotient(sumR));
  GOut = ContrastCurve(quotient(sumG));
  BOut = ContrastCurve(quotient(sumB));
}

}  // namespace navo
