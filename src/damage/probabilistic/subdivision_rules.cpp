/*
 * Computes the rule quantities from the dimensions, drafts and persons held in one rules object.
 * Lengths come in as model units and are multiplied by MetresPerUnit just before they meet a
 * constant in metres. PFactor clips a span to the terminals and integrates a damage-length
 * density, and RFactor divides by that same p under SOLAS 2009, so both must treat terminals
 * alike. The unit factors, dimensions, vessel type and rule set have to be set before a formula is
 * asked.
 */
#include "damage/probabilistic/subdivision_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/user_strings.h"
#include "geometry/units.h"

namespace navo {

namespace {

// The damage-length distribution of the 2009 SOLAS rules (chapter II-1 part B-1): the
// largest damage 10/33 of Ls and never over 60 m, the knee at 5/33 holding 11/12 of the
// probability, and ships beyond 260 m scaled from a 260 m ship.
constexpr double kPk = 11.0 / 12.0, kJmax = 10.0 / 33.0, kJkn = 5.0 / 33.0;
// The 60 m cap takes over from 10/33 at a length of 198 m.
constexpr double kLmax = 60.0, kLStar = 260.0;
// Probability density of the 2009 distribution at J = 0: 11.
constexpr double kB0 = 2.0 * (kPk / kJkn - (1.0 - kPk) / (kJmax - kJkn));
// A span ending within half a millimetre of a terminal reaches it.
constexpr double kTerminalToleranceMetres = 0.0005;

// A factor that is a probability: stored extents that make no ship can push the formulas
// far outside 0 .. 1, and an index is only meaningful from factors within it.
double AsProbability(double Value) { return std::isfinite(Value) ? std::clamp(Value, 0.0, 1.0) : 0.0; }

// Solves for the knee that keeps the density at J = 0 at kB0. With Jm = 10/33 the root is 1, so
// the knee is Jm / 2 = 5/33.
double KneeOf(double Jm) {
  return Jm / 2.0 + (1.0 - std::sqrt(1.0 + (1.0 - 2.0 * kPk) * kB0 * Jm + kB0 * kB0 * Jm * Jm / 4.0)) / kB0;
}

// The old rules' integrals of the damage-length density.
double OldF1(double y) { return y < 1.0 ? y * y - y * y * y / 3.0 : y - 1.0 / 3.0; }
// This is the integral of OldF1. The branches meet at y = 1, where OldF1 is 2/3 and OldF2 is 1/4,
// so p has no jump at the largest damage length.
double OldF2(double y) {
  return y < 1.0 ? y * y * y / 3.0 - y * y * y * y / 12.0 : y * y / 2.0 - y / 3.0 + 1.0 / 12.0;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// The length must be positive, as it is a divisor; PFactor and RFactor check Usable first.
TNavoLengthDistribution::TNavoLengthDistribution(double LsMetres) {
  b12 = kB0;
  if (LsMetres <= kLStar) {
    Jm = std::min(kJmax, kLmax / LsMetres);
    Jk = KneeOf(Jm);
  } else {
    // Both limits are found for 260 m and then shrink with length. At 320 m, Jm is 60/260 ·
    // 260/320 = 0.1875, which is still 60 m of damage.
    const double jmStar = std::min(kJmax, kLmax / kLStar);
    Jm = jmStar * kLStar / LsMetres;
    Jk = KneeOf(jmStar) * kLStar / LsMetres;
    b12 = 2.0 * (kPk / Jk - (1.0 - kPk) / (Jm - Jk));
  }
  // The density is b11·x + b12 up to Jk and b21·x + b22 from there to Jm. The coefficients put kPk
  // of the area before the knee, make the lines meet there and bring the second to zero at Jm.
  b11 = 4.0 * (1.0 - kPk) / ((Jm - Jk) * Jk) - 2.0 * kPk / (Jk * Jk);
  b21 = -2.0 * (1.0 - kPk) / ((Jm - Jk) * (Jm - Jk));
  b22 = -b21 * Jm;
}

// Integrates (J - x) times the density over damage lengths x up to J. For a 100 m ship, b11 is
// -65.34 and J = 0.1 gives 0.01 · (33 - 6.534) / 6 = 0.0441.
double TNavoLengthDistribution::Probability(double J) const {
  if (J <= Jk) return J * J * (b11 * J + 3.0 * b12) / 6.0;
  // The density ends at Jm, so the integration stops there while J itself keeps growing in the
  // other terms.
  const double Jn = std::min(J, Jm);
  return -b11 * Jk * Jk * Jk / 3.0 + (b11 * J - b12) * Jk * Jk / 2.0 + b12 * J * Jk -
         b21 * (Jn * Jn * Jn - Jk * Jk * Jk) / 3.0 + (b21 * J - b22) * (Jn * Jn - Jk * Jk) / 2.0 +
         b22 * J * (Jn - Jk);
}

// Only the conversion factors change; dimensions already stored are not rescaled.
void TNavoSubdivisionRules::SetUnits(TNavoUnitType Units) {
  const bool imperial = Units == fuImperial_FT;
  MetresPerUnit = imperial ? static_cast<double>(kFootInMetres) : 1.0;
  TonnesPerUnit = imperial ? static_cast<double>(kLongTonInTonnes) : 1.0;
}

bool TNavoSubdivisionRules::Usable(std::string* Reason) const {
  int32_t why = 0;  // the user string of the reason, 0 for none
  const double ls = SubdivisionLength();
  // The negated comparison also catches NaN. The first failing check gives the reason.
  if (!std::isfinite(ls) || !(ls > 0.0))
    why = 5500;
  else if (!std::isfinite(Breadth) || !(Breadth > 0.0))
    why = 5501;
  else if (!(MetresPerUnit > 0.0) || !(TonnesPerUnit > 0.0))
    why = 5502;
  if (Reason != nullptr) *Reason = why != 0 ? GetUserString(why) : std::string();
  return why == 0;
}

bool TNavoSubdivisionRules::RuleSetFitsVessel() const {
  return Calculation == fcSOLAS2009 || (Vessel != fvPassenger && Vessel != fvSPS);
}

// Half a millimetre in model units, about 0.0016 in feet.
double TNavoSubdivisionRules::Tolerance() const { return kTerminalToleranceMetres / MetresPerUnit; }

bool TNavoSubdivisionRules::AtAftTerminal(double X1) const { return X1 <= AftTerminal + Tolerance(); }
bool TNavoSubdivisionRules::AtForwardTerminal(double X2) const { return X2 >= ForwardTerminal - Tolerance(); }

double TNavoSubdivisionRules::MaxDamageLength() const {
  const double ls = SubdivisionLength();
  // The smaller of 48 m and 0.24 of the length, which are equal at 200 m; 150 m gives 36 m.
  if (Calculation == fcOldRules) return ls * std::min(48.0 / (ls * MetresPerUnit), 0.24);
  return ls * 10.0 / 33.0;
}

double TNavoSubdivisionRules::MaxDamageHeight() const {
  if (Calculation == fcOldRules) {
    const double lp = ProjectLength * MetresPerUnit;
    // The curve reaches 7 m at 250 m, where the constant takes over without a step. A 100 m length
    // adds 0.056 · 100 · 0.8 = 4.48 m.
    const double added = lp > 250.0 ? 7.0 : std::min(7.0, 0.056 * lp * (1.0 - lp / 500.0));
    return SummerDraft + added / MetresPerUnit;
  }
  return SummerDraft + 12.5 / MetresPerUnit;
}

int32_t TNavoSubdivisionRules::NumberOfPersons() const {
  return Vessel == fvPassenger || Vessel == fvSPS ? N1 + 2 * N2 : 0;
}

double TNavoSubdivisionRules::RequiredIndex() const {
  const double ls = SubdivisionLength() * MetresPerUnit;
  if (!std::isfinite(ls) || !(ls > 0.0)) return 0.0;
  if (Calculation == fcOldRules) {
    if (Vessel != fvCargo && Vessel != fvDredger && Vessel != fvPassenger && Vessel != fvSPS) return 0.0;
    // Lengths below 80 m are judged as 80 m. The reduction for short ships equals r0 at 100 m, so
    // the branches join.
    const double L = std::max(ls, 80.0);
    const double r0 = std::cbrt(0.002 + 0.0009 * L);
    return L > 100.0 ? r0 : 1.0 - 1.0 / (1.0 + (L / 100.0) * r0 / (1.0 - r0));
  }
  if (Calculation != fcSOLAS2009) return 0.0;
  if (Vessel == fvCargo || Vessel == fvDredger) {
    const double L = std::max(ls, 80.0);
    // At 80 m, r0 is 1 - 128/232 = 0.448 and the reduction brings R to 1 - 1/1.65 = 0.394.
    const double r0 = 1.0 - 128.0 / (L + 152.0);
    return L > 100.0 ? r0 : 1.0 - 1.0 / (1.0 + 0.01 * L * r0 / (1.0 - r0));
  }
  if (Vessel != fvPassenger && Vessel != fvSPS) return 0.0;
  // Regulation 6.2.3 has no lower length for passenger ships.
  const double passenger = 1.0 - 5000.0 / (ls + 2.5 * NumberOfPersons() + 15225.0);
  if (Vessel == fvPassenger) return passenger;
  // The special-purpose factor runs on the persons on board, thresholds and
  // interpolation alike, so R is continuous.
  const double persons = static_cast<double>(N1) + static_cast<double>(N2);
  // With 150 persons the factor is 0.8 + 0.2 · 90/180 = 0.9.
  const double f = persons <= 60.0 ? 0.8 : persons >= 240.0 ? 1.0 : 0.8 + 0.2 * (persons - 60.0) / 180.0;
  return passenger * f;
}

double TNavoSubdivisionRules::RequiredPartialIndex() const {
  double factor = 0.0;
  if (Calculation == fcSOLAS2009)
    factor = Vessel == fvCargo ? 0.5 : Vessel == fvDredger ? 0.7 : (Vessel == fvPassenger || Vessel == fvSPS) ? 0.9 : 0.0;
  else if (Calculation == fcOldRules && Vessel == fvDredger)
    factor = 0.7;
  return RequiredIndex() * factor;
}

double TNavoSubdivisionRules::PFactor(double X1, double X2) const {
  const double ls = SubdivisionLength();
  if (!Finite(X1, X2) || !Usable() || X2 < X1) return 0.0;
  // A span wholly beyond a terminal ends up reversed by the clipping and gets 0 in the check after
  // it.
  X1 = std::max(X1, AftTerminal);
  X2 = std::min(X2, ForwardTerminal);
  if (X2 < X1) return 0.0;
  const bool aft = AtAftTerminal(X1), forward = AtForwardTerminal(X2);
  // A span reaching both terminals holds every damage, so neither formula is needed.
  if (aft && forward) return 1.0;
  const double lsMetres = ls * MetresPerUnit;
  if (Calculation == fcSOLAS2009) {
    const double J = (X2 - X1) / ls;
    const double pJ = TNavoLengthDistribution(lsMetres).Probability(J);
    // At one terminal p is averaged with J: for p(J) = 0.0441 and J = 0.1 this gives 0.072.
    return AsProbability(aft || forward ? (pJ + J) / 2.0 : pJ);
  }
  if (Calculation != fcOldRules) return 0.0;
  const double x1 = (X1 - AftTerminal) / ls, x2 = (X2 - AftTerminal) / ls;
  // E places the span's centre: 0 amidships, negative aft and positive forward. J is the span's
  // relative length.
  const double E = x1 + x2 - 1.0, J = x2 - x1;
  const double jmax = std::min(48.0 / lsMetres, 0.24);
  // The factor a is 1.2 from amidships forward and falls towards aft. At E = -0.5 it is 0.8, and F
  // is 0.4 - 0.125 · 2.0 = 0.15.
  const double a = std::min(1.2 + 0.8 * E, 1.2);
  const double F = 0.4 + 0.25 * E * (1.2 + a);
  const double y = J / jmax;
  const double p1 = OldF1(y) * jmax, q = 0.4 * OldF2(y) * jmax * jmax;
  double p = aft ? F + 0.5 * a * p1 + q : forward ? 1.0 - F + 0.5 * a * p1 : a * p1;
  const double mid = (AftTerminal + ForwardTerminal) / 2.0;
  // J - |E| is twice the shorter part of the span on either side of amidships. For 0.4 to 0.7 it
  // is 0.3 - 0.1 = 0.2. The strict test keeps it positive.
  if (X1 < mid && mid < X2) p -= 0.4 * OldF2((J - std::fabs(E)) / jmax) * jmax * jmax;
  return AsProbability(p);
}

double TNavoSubdivisionRules::RFactor(double X1, double X2, double B) const {
  if (!Finite(X1, X2) || !std::isfinite(B) || !Usable() || X2 < X1) return 0.0;
  X1 = std::max(X1, AftTerminal);
  X2 = std::min(X2, ForwardTerminal);
  const double bRel = B / Breadth;
  if (bRel < 1e-5) return 0.0;
  if (bRel > 0.4999) return 1.0;
  const double ls = SubdivisionLength();
  const double J = (X2 - X1) / ls;
  if (Calculation == fcOldRules) {
    const auto r0 = [bRel](double j) {
      // The two expressions agree at bRel = 0.2, where each gives 0.56 + 0.016 / (j + 0.02).
      return bRel <= 0.2 ? bRel * (2.3 + 0.08 / (j + 0.02)) + 0.1 : 0.016 / (j + 0.02) + bRel + 0.36;
    };
    // Short spans are interpolated from r = 1 at zero length. With bRel = 0.1 the limit is J =
    // 0.02 with r0 = 0.53, so J = 0.01 gives 0.765.
    const double r = J >= 0.2 * bRel ? r0(J) : (J / (0.2 * bRel)) * (r0(0.2 * bRel) - 1.0) + 1.0;
    return std::clamp(r, 0.0, 1.0);
  }
  if (Calculation != fcSOLAS2009) return 0.0;
  const TNavoLengthDistribution d(ls * MetresPerUnit);
  const double Jb = bRel / 15.0;
  const double J0 = std::min(J, Jb);
  // C grows to 1 at half the breadth, where Jb = 1/30, which agrees with the early return of 1
  // there.
  const double C = 12.0 * Jb * (4.0 - 45.0 * Jb);
  // G1 is the area of the density up to Jb; G2 is the integral behind p stopped at J0. The choice
  // between them below follows the terminal cases of PFactor, so that G / p compares like with
  // like.
  const double G1 = d.b11 * Jb * Jb / 2.0 + d.b12 * Jb;
  const double G2 = -d.b11 * J0 * J0 * J0 / 3.0 + (d.b11 * J - d.b12) * J0 * J0 / 2.0 + d.b12 * J * J0;
  const bool aft = AtAftTerminal(X1), forward = AtForwardTerminal(X2);
  const double G = aft && forward ? G1 : aft || forward ? (G1 * J + G2) / 2.0 : G2;
  const double p = PFactor(X1, X2);
  // Guards the division by p below.
  if (p == 0.0) return 0.0;
  return AsProbability(1.0 - (1.0 - C) * (1.0 - G / p));
}

double TNavoSubdivisionRules::VFactor(double D, double H, double HMax) const {
  if (!std::isfinite(D) || !std::isfinite(H) || !std::isfinite(HMax)) return 0.0;
  HMax = std::min(HMax, MaxDamageHeight());
  const double tol = 1e-4;
  double v;
  // Tested first, so a boundary at the zone top gets 1 even when it lies below the draft. It also
  // keeps HMax - D above zero for the old rules' division.
  if (H >= HMax || std::fabs(HMax - H) < tol)
    v = 1.0;
  else if (H < D)
    v = 0.0;
  else if (Calculation == fcOldRules)
    v = (H - D) / (HMax - D);
  else if (Calculation == fcSOLAS2009) {
    const double above = (H - D) * MetresPerUnit;
    // Piecewise linear and continuous: 3.9 m above the draft gives 0.4, 7.8 m gives 0.8 and 12.5 m
    // gives 1.
    v = above <= 7.8 ? 0.8 * above / 7.8 : 0.8 + 0.2 * (above - 7.8) / 4.7;
  } else
    v = 0.0;
  return std::clamp(v, 0.0, 1.0);
}

double TNavoSubdivisionRules::SFinal(double HeelingAngle, double MaxGZ, double Range) const {
  if (!std::isfinite(HeelingAngle) || !std::isfinite(MaxGZ) || !std::isfinite(Range)) return 0.0;
  // A heel mirrored to the other side is as large.
  const double heel = std::fabs(HeelingAngle);
  const double gz = MaxGZ * MetresPerUnit;
  if (Calculation == fcOldRules) {
    const double C = heel <= 25.0 ? 1.0 : heel > 30.0 ? 0.0 : std::sqrt((30.0 - heel) / 5.0);
    // The caps make 0.5 · g · r at most 1. A GZ of 0.05 m with the full range gives a root of
    // 0.707.
    const double g = std::max(std::min(gz, 0.1), 0.0), r = std::max(std::min(Range, 20.0), 0.0);
    return C * std::sqrt(0.5 * g * r);
  }
  if (Calculation != fcSOLAS2009) return 0.0;
  const bool passenger = Vessel == fvPassenger || Vessel == fvSPS;
  const double thMin = passenger ? 7.0 : 25.0, thMax = passenger ? 15.0 : 30.0;
  // For a passenger ship heeled 11 degrees, K = sqrt(4 / 8) = 0.707; any other type still has 1
  // there.
  const double K = heel <= thMin ? 1.0 : heel > thMax ? 0.0 : std::sqrt((thMax - heel) / (thMax - thMin));
  const double g = std::max(std::min(gz, 0.12), 0.0), r = std::max(std::min(Range, 16.0), 0.0);
  // The fourth root softens a shortfall: half the required GZ at full range gives 0.84, not 0.5.
  return K * std::pow((g / 0.12) * (r / 16.0), 0.25);
}

double TNavoSubdivisionRules::SMom(double MaxGZ, double Displacement, double MHeel) const {
  // A factor of 1 leaves a product with s unchanged for the other vessel types.
  if (Vessel != fvPassenger && Vessel != fvSPS) return 1.0;
  if (Calculation != fcSOLAS2009) return 0.0;
  if (MHeel == 0.0) return 1.0;
  // MHeel must be in tonne-metres. With a GZ of 0.10 m, 10000 t and 1200 tm the result is 0.06 ·
  // 10000 / 1200 = 0.5.
  const double s = (MaxGZ * MetresPerUnit - 0.04) * Displacement * TonnesPerUnit / MHeel;
  return std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.0;
}

double TNavoSubdivisionRules::PassengerMoment() const {
  const double persons = static_cast<double>(std::max(N1, 0)) + static_cast<double>(std::max(N2, 0));
  // Each person counts 0.075 t at 0.45 of the breadth: 400 persons on a 20 m breadth give 30 t · 9
  // m = 270 tm.
  return 0.075 * persons * 0.45 * Breadth * MetresPerUnit;
}

void MinorDamageExtents(double L, double B, double Location, double MetresPerUnit, double& Longitudinal,
                        double& Transverse, double& Vertical) {
  const double lm = L * MetresPerUnit, bm = B * MetresPerUnit;
  Longitudinal = std::min(std::cbrt(lm * lm) / 3.0, 14.5) / MetresPerUnit;
  // Location uses the same units and origin as L. A breadth of 36 m allows 6 m from 0.7 L forward,
  // but is held to 5 m aft of it.
  Transverse = std::min(bm / 6.0, Location >= 0.7 * L ? 10.0 : 5.0) / MetresPerUnit;
  Vertical = std::min(bm / 20.0, 2.0) / MetresPerUnit;
}

}  // namespace navo
