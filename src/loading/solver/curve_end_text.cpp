#include "loading/solver/curve_end_text.h"

#include <cmath>
#include <string>

#include "geometry/formatting.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

std::string Decimals(double Value, int32_t Count) {
  std::string text;
  FormatValue(Count, text, static_cast<long double>(Value));
  return text;
}

std::string Degrees(float Angle) { return Decimals(std::fabs(Angle), 1) + "\u00B0"; }

std::string PointText(const T3DCoordinate& P, const std::string& Unit) {
  return FormatUserString(1090, {Decimals(P.X, 3), Decimals(P.Y, 3), Decimals(P.Z, 3), Unit});
}

}  // namespace

std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units) {
  if (!End.Stopped) return {};
  if (!End.AtOpening) return FormatUserString(1091, {Degrees(End.LastAngle), Degrees(End.FailedAngle)});
  std::string unit;
  LengthUnitLabel(Units, unit);
  return FormatUserString(1092, {Degrees(End.LastAngle), Degrees(End.FailedAngle), PointText(End.Opening, unit)});
}

// A unit label without its brackets, to stand after a figure in a sentence.
std::string BareUnit(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  Label(Units, text);
  std::erase(text, '(');
  std::erase(text, ')');
  return text;
}

std::string UprightFailureText(const TNavoUprightFailure& F, TNavoUnitType Units) {
  const std::string length = BareUnit(LengthUnitLabel, Units), weight = BareUnit(WeightUnitLabel, Units);
  if (!std::isfinite(F.Weight)) return GetUserString(1093);
  const std::string weightText = Decimals(F.Weight, 3);
  if (!(F.Weight > 0.0f)) return FormatUserString(1094, {weightText, weight});
  if (F.ShortOfBuoyancy && F.AtOpening) return FormatUserString(1095, {weightText, weight, PointText(F.Opening, length)});
  if (F.ShortOfBuoyancy || F.MakingWater) return FormatUserString(1096, {weightText, weight});
  return FormatUserString(1097, {Decimals(F.LCG, 3), length});
}

std::string UnsolvedReportText(const std::string& Reason) {
  return FormatUserString(1098, {Reason});
}

}  // namespace navo
