/*
 * Turns what the solver recorded about a curve that stopped, an upright balance that failed or a
 * heel search without result into sentences for the user. Each function tests the fields of its
 * record in a fixed order, the first match choosing a numbered user string, and fills that string
 * with figures the small helpers have already formatted. The order matters: later tests and texts
 * rely on what the earlier ones ruled out.
 */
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

// The sign is dropped, so -12.5 and 12.5 read alike; a caller that needs the side adds it, as
// HeelWithSide does.
std::string Degrees(float Angle) { return Decimals(std::fabs(Angle), 1) + "\u00B0"; }

std::string PointText(const T3DCoordinate& P, const std::string& Unit) {
  return FormatUserString(1090, {Decimals(P.X, 3), Decimals(P.Y, 3), Decimals(P.Z, 3), Unit});
}

}  // namespace

// UnstableInTrim is tested before AtOpening, so a curve with both set gets the trim sentence and
// its opening is not mentioned. Opening is read only when AtOpening is set.
std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units) {
  if (!End.Stopped) return {};
  if (End.UnstableInTrim) return FormatUserString(7601, {Degrees(End.LastAngle), Degrees(End.FailedAngle)});
  if (!End.AtOpening) return FormatUserString(1091, {Degrees(End.LastAngle), Degrees(End.FailedAngle)});
  std::string unit;
  LengthUnitLabel(Units, unit);
  return FormatUserString(1092, {Degrees(End.LastAngle), Degrees(End.FailedAngle), PointText(End.Opening, unit)});
}

// A unit label without its brackets, to stand after a figure in a sentence.
std::string BareUnit(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  // Label is a function pointer so that the length and weight labels share this code. Every
  // bracket goes, wherever it stands: "(m)" becomes "m".
  std::string text;
  Label(Units, text);
  std::erase(text, '(');
  std::erase(text, ')');
  return text;
}

std::string UprightFailureText(const TNavoUprightFailure& F, TNavoUnitType Units) {
  const std::string length = BareUnit(LengthUnitLabel, Units), weight = BareUnit(WeightUnitLabel, Units);
  // Tested first, because every later sentence would have to print this weight or explain a
  // failure that follows from it.
  if (!std::isfinite(F.Weight)) return GetUserString(1093);
  if (F.UnstableInTrim)
    return FormatUserString(7600, {Decimals(F.UnstableTrim, 3), length, Decimals(F.LastFloatingTrim, 3)});
  const std::string weightText = Decimals(F.Weight, 3);
  // Catches zero and negative weights; NaN has already left through the finite test.
  if (!(F.Weight > 0.0f)) return FormatUserString(1094, {weightText, weight});
  // The opening is named only when buoyancy ran short at one; short of buoyancy without an
  // opening, or water entering, shares the next, more general sentence.
  if (F.ShortOfBuoyancy && F.AtOpening) return FormatUserString(1095, {weightText, weight, PointText(F.Opening, length)});
  if (F.ShortOfBuoyancy || F.MakingWater) return FormatUserString(1096, {weightText, weight});
  // With no other cause flagged, the centre of gravity's longitudinal position is what the user is
  // shown.
  return FormatUserString(1097, {Decimals(F.LCG, 3), length});
}

namespace {

// A heel with its side: "12.5° (PS)"; the upright one without.
std::string HeelWithSide(float Angle) {
  const std::string side = GetSideLabel(1, Angle);
  const std::string degrees = Degrees(Angle);
  // Below 0.05 the heel prints as 0.0 at one decimal, and a side beside a zero would mislead: 0.04
  // gives no side, 0.06 gives 0.1 with one.
  return side.empty() || std::fabs(Angle) < 0.05f ? degrees : degrees + " " + side;
}

}  // namespace

// Whole sentences with their figures as placeholders, so that a translation can order them.
std::string NoEquilibriumText(const TNavoNoEquilibrium& C, TNavoUnitType Units) {
  const std::string length = BareUnit(LengthUnitLabel, Units);
  const std::string head = report_text::Text(338) + ": ";
  const std::string from = HeelWithSide(C.FromAngle), to = HeelWithSide(C.ToAngle);
  const std::string minGZ = Decimals(C.MinGZ, 3), maxGZ = Decimals(C.MaxGZ, 3);
  switch (C.Cause) {
    case TNavoNoEquilibriumCause::None:
      return {};
    case TNavoNoEquilibriumCause::TooFewHeels:
      return head + FormatUserString(1440, {from}) + " " + GetUserString(C.CurveEnded ? 1442 : 1441);
    case TNavoNoEquilibriumCause::NoRise: {
      // The free-surface correction is mentioned only above 0.0005, where three decimals can show
      // it; 0.0004 would read as 0.000.
      const std::string gm = Decimals(C.GM, 3);
      const std::string sentence =
          C.FreeSurface > 0.0005f
              ? FormatUserString(1444, {gm, length, Decimals(C.FreeSurface, 3), from, to, minGZ, maxGZ})
              : FormatUserString(1443, {gm, length, from, to, minGZ, maxGZ});
      return head + sentence + " " + GetUserString(1448) + " " + GetUserString(1449);
    }
    case TNavoNoEquilibriumCause::OneSign:
      // OneSign means the levers share a sign, so a negative maximum tells that all of them are
      // negative.
      return head + FormatUserString(C.MaxGZ < 0.0f ? 1450 : 1451, {from, to, minGZ, maxGZ, length}) + " " +
             GetUserString(1448) + " " + GetUserString(1452);
    case TNavoNoEquilibriumCause::Neutral:
      // Six decimals, because a nearly neutral GM such as 0.0004 would vanish at three.
      return head + FormatUserString(1575, {Decimals(C.GM, 6), length, to}) + " " + GetUserString(1449);
    case TNavoNoEquilibriumCause::NoConvergence: {
      const std::string bracketFrom = HeelWithSide(C.BracketFrom), bracketTo = HeelWithSide(C.BracketTo);
      // BestGZ starts at -1 and otherwise holds an absolute lever, so a negative value means no
      // trial floated. It must be ruled out before either sentence below prints it.
      if (C.BestGZ < 0.0f) return head + FormatUserString(1455, {bracketFrom, bracketTo});
      if (C.HeelUnsettled)
        return head + FormatUserString(1576, {bracketFrom, bracketTo, Decimals(C.BestGZ, 5), length,
                                              HeelWithSide(C.LastAngle)});
      return head + FormatUserString(1453, {bracketFrom, bracketTo, Decimals(C.BestGZ, 3), length});
    }
  }
  return {};
}

std::string UnsolvedReportText(const std::string& Reason) {
  return FormatUserString(1098, {Reason});
}

}  // namespace navo
