#include "loading/solver/curve_end_text.h"

#include <cmath>
#include <string>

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
  return "x " + Decimals(P.X, 3) + ", y " + Decimals(P.Y, 3) + ", z " + Decimals(P.Z, 3) + " " + Unit;
}

}  // namespace

std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units) {
  if (!End.Stopped) return {};
  std::string text = "The stability curve ends at " + Degrees(End.LastAngle) + ": at " + Degrees(End.FailedAngle);
  if (End.AtOpening) {
    std::string unit;
    LengthUnitLabel(Units, unit);
    text += " the water reaches the opening of the hull at " + PointText(End.Opening, unit) +
            " (an open edge or a leak point) and no floating position is found.";
  } else {
    text += " no floating position is found.";
  }
  return text + " Criteria that need the curve beyond " + Degrees(End.LastAngle) + " are not assessed.";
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
  const std::string head = "Loadcase could not be solved: ";
  if (!std::isfinite(F.Weight))
    return head + "its weight is not a number. Check the weights and fillings of its items.";
  if (!(F.Weight > 0.0f))
    return head + "its weight is " + Decimals(F.Weight, 3) + " " + weight +
           ". A load case floats only with a positive weight: type the light ship's weight or add items.";
  const std::string carried = "the hull does not float its " + Decimals(F.Weight, 3) + " " + weight;
  if (F.ShortOfBuoyancy && F.AtOpening)
    return head + carried + ": before it floats, the water reaches the opening of the hull at " +
           PointText(F.Opening, length) + " (an open edge or a leak point). Lighten the case or close the hull.";
  if (F.ShortOfBuoyancy || F.MakingWater)
    return head + carried + " at any draught up to its top. Lighten the case.";
  return head + "no trim balances its centre of gravity at x " + Decimals(F.LCG, 3) + " " + length +
         " over the centre of buoyancy. Check the items' longitudinal centres (a tank or weight beyond the hull).";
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
  return "This load case is not solved, so no results are shown. " + Reason;
}

}  // namespace navo
