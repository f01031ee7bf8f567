#include "loading/solver/curve_end_text.h"

#include <cmath>

#include "geometry/formatting.h"

namespace navo {

namespace {

std::string Decimals(double Value, int32_t Count) {
  std::string text;
  FormatValue(Count, text, static_cast<long double>(Value));
  return text;
}

std::string Degrees(float Angle) { return Decimals(std::fabs(Angle), 1) + "\u00B0"; }

}  // namespace

std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units) {
  if (!End.Stopped) return {};
  std::string text = "The stability curve ends at " + Degrees(End.LastAngle) + ": at " + Degrees(End.FailedAngle);
  if (End.AtOpening) {
    std::string unit;
    LengthUnitLabel(Units, unit);
    text += " the water reaches the opening of the hull at x " + Decimals(End.Opening.X, 3) + ", y " +
            Decimals(End.Opening.Y, 3) + ", z " + Decimals(End.Opening.Z, 3) + " " + unit +
            " (an open edge or a leak point) and no floating position is found.";
  } else {
    text += " no floating position is found.";
  }
  return text + " Criteria that need the curve beyond " + Degrees(End.LastAngle) + " are not assessed.";
}

}  // namespace navo
