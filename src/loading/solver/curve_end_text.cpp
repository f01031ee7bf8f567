#include "loading/solver/curve_end_text.h"

#include <cmath>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"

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

namespace {

// A heel with its side: "12.5° (PS)"; the upright one without.
std::string HeelWithSide(float Angle) {
  const std::string side = GetSideLabel(1, Angle);
  const std::string degrees = Degrees(Angle);
  return side.empty() || std::fabs(Angle) < 0.05f ? degrees : degrees + " " + side;
}

std::string HeelRange(const TNavoNoEquilibrium& C) {
  return " " + HeelWithSide(C.FromAngle) + " " + GetUserString(1446) + " " + HeelWithSide(C.ToAngle);
}

std::string LeverRange(const TNavoNoEquilibrium& C, const std::string& Unit) {
  return " (" + GetUserString(1447) + " " + Decimals(C.MinGZ, 3) + " " + GetUserString(1446) + " " +
         Decimals(C.MaxGZ, 3) + " " + Unit + "). ";
}

}  // namespace

std::string NoEquilibriumText(const TNavoNoEquilibrium& C, TNavoUnitType Units) {
  const std::string length = BareUnit(LengthUnitLabel, Units);
  const std::string head = report_text::Text(338, "No equilibrium found") + ": ";
  switch (C.Cause) {
    case TNavoNoEquilibriumCause::None:
      return {};
    case TNavoNoEquilibriumCause::TooFewHeels:
      return head + GetUserString(1440) + " " + HeelWithSide(C.FromAngle) + ". " +
             GetUserString(C.CurveEnded ? 1442 : 1441);
    case TNavoNoEquilibriumCause::NoRise: {
      std::string text = head + GetUserString(1443) + " " + Decimals(C.GM, 3) + " " + length;
      if (C.FreeSurface > 0.0005f) text += " " + GetUserString(1444) + " " + Decimals(C.FreeSurface, 3) + " " + length;
      return text + ", " + GetUserString(1445) + HeelRange(C) + LeverRange(C, length) + GetUserString(1448) + " " +
             GetUserString(1449);
    }
    case TNavoNoEquilibriumCause::OneSign:
      return head + GetUserString(C.MaxGZ < 0.0f ? 1450 : 1451) + HeelRange(C) + LeverRange(C, length) +
             GetUserString(1448) + " " + GetUserString(1452);
    case TNavoNoEquilibriumCause::NoConvergence: {
      std::string text = head + GetUserString(1453) + " " + HeelWithSide(C.BracketFrom) + " " + GetUserString(1446) +
                         " " + HeelWithSide(C.BracketTo) + ", ";
      if (C.BestGZ < 0.0f) return text + GetUserString(1455);
      return text + GetUserString(1454) + " " + Decimals(C.BestGZ, 3) + " " + length + ".";
    }
  }
  return {};
}

std::string UnsolvedReportText(const std::string& Reason) {
  return FormatUserString(1098, {Reason});
}

}  // namespace navo
