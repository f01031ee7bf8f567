/*
 * Computes a residual resistance in pounds from feet, imperial weight and speed, and converts it
 * to kilonewtons as the last step. ResidualResistance checks ValidSpeed, forms a displacement term
 * and two shape terms, and scales their sum by an oscillating factor and three multipliers. Two of
 * these are read from constant tables through Lookup, which interpolates linearly. Table choice
 * and speed limit both rest on the speed-length ratio, so the waterline length must be converted
 * to feet throughout.
 */
#include "stability/resistance/kaper.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr int kSlrColumns = 14;  // SLR 0.4 .. 1.7
constexpr double kFirstSlr = 0.4;
constexpr double kFirstTransomSlr = 0.3;
// A hull at or beyond either value uses that edge row; PrismaticInTables refuses one strictly
// between them.
constexpr double kLowestCp = 0.48, kHighestCp = 0.64;

// Residual multipliers for 1000 Cv = 1.0 (A), 1.5 (B) and 2.0 (C); only the rows of
// Cp 0.48 and 0.64 are held, the rows between are not part of this program.
constexpr double kResidual[3][2][kSlrColumns] = {
    {{1, 1, 1, 1, 1.01, 1.05, 1.05, 1.13, 1.62, 1.61, 1.55, 1.54, 1.52, 1.52},
     {1.48, 1.48, 1.48, 1.49, 1.22, 1.27, 1.8, 1.63, 1.32, 1.02, 1, 1, 1, 1}},
    {{1, 1, 1, 1, 1, 1.08, 1.05, 1.2, 1.45, 1.44, 1.42, 1.43, 1.4, 1.4},
     {1.45, 1.45, 1.45, 1.4, 1.18, 1.43, 2.17, 1.89, 1.29, 1.04, 1, 1, 1, 1}},
    {{1, 1, 1, 1, 1.01, 1.1, 1.07, 1.27, 1.43, 1.44, 1.38, 1.39, 1.41, 1.41},
     {1.47, 1.47, 1.47, 1.32, 1.17, 1.51, 2.47, 2.08, 1.33, 1.07, 1, 1, 1, 1}},
};

// Transom multipliers for At/Ax = 0, 0.01, ..., 0.04 at SLR 0.3 .. 1.7.
constexpr double kTransom[5][15] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1.0159, 1.0159, 1.01627, 1.017, 1.0175, 1.0179, 1.0176, 1.017, 1.0155, 1.0126, 1, 0.9752, 0.95, 0.93, 0.93},
    {1.01775, 1.01775, 1.018, 1.0185, 1.019, 1.019, 1.019, 1.019, 1.018, 1.015, 1.0011, 0.9784, 0.95, 0.93, 0.93},
    {1.0275, 1.0275, 1.028, 1.029, 1.03, 1.03, 1.03, 1.03, 1.027, 1.023, 1.0075, 0.9821, 0.965, 0.95, 0.95},
    {1.04562, 1.04562, 1.04591, 1.0465, 1.0471, 1.047, 1.046, 1.044, 1.038, 1.031, 1.008, 0.9875, 0.97, 0.96, 0.96},
};

// Row at X on a grid First, First + Step, ... of Count points, the edge values held
// beyond the ends.
template <size_t Count>
double Lookup(const double (&Row)[Count], double First, double Step, double X) {
  const double position = (X - First) / Step;
  // The negated test also sends a NaN to the first value, before it could reach the cast to an
  // index.
  if (!(position > 0.0)) return Row[0];
  if (position >= Count - 1) return Row[Count - 1];
  const size_t k = static_cast<size_t>(position);
  // The end check above guarantees that k + 1 exists. On the residual grid SLR 0.75 gives position
  // 3.5, halfway between entries 3 and 4.
  return Row[k] + (Row[k + 1] - Row[k]) * (position - static_cast<double>(k));
}

}  // namespace

std::string TNavoResistanceKaper::Description() const { return GetUserString(275); }

// A hull without midship area counts as having no transom, which selects the table row of ones.
double TNavoResistanceKaper::At_Ax() const {
  if (Input().FAm <= 1e-10f) return 0.0;
  return GuardedRatio(Input().FTransomArea, Input().FAm);
}

double TNavoResistanceKaper::SpeedLengthRatio() const {
  const double l = Input().Feet(Input().FLwl);
  return l > 0.0 ? Speed() / std::sqrt(l) : 0.0;
}

bool TNavoResistanceKaper::PrismaticInTables() const {
  const double cp = Input().Cplwl();
  return cp <= kLowestCp || cp >= kHighestCp;
}

bool TNavoResistanceKaper::ValidSpeed() const {
  const double l = Input().Feet(Input().FLwl);
  // The same limit as a speed-length ratio of 1.4, expressed in knots: 100 ft allows 14.01 kn. The
  // max keeps a negative length out of the square root.
  return PrismaticInTables() && Speed() >= 0.0 && Speed() <= 1.4 * std::sqrt(std::max(l, 0.0)) + 0.01;
}

std::string TNavoResistanceKaper::Note() const {
  if (PrismaticInTables()) return {};
  return GetUserString(2557);
}

double TNavoResistanceKaper::PrismaticFactor() const {
  const double cp = Input().Cplwl();
  const double wt = ConvertWeight(Input().Units(), fuImperial_FT, Input().FDisplacement);
  const double l = Input().Feet(Input().FLwl);
  // Displacement-length ratio of the weight in pounds, at 64 pounds per cubic foot.
  const double cv = 1000.0 * GuardedRatio(wt * 2240.0 / 64.0, l * l * l);
  // Any Cp under 0.64 takes the 0.48 row. ResidualResistance gets here only after ValidSpeed has
  // turned away the values in between.
  const int row = cp >= kHighestCp ? 1 : 0;
  const double slr = SpeedLengthRatio();
  const double a = Lookup(kResidual[0][row], kFirstSlr, 0.1, slr);
  const double b = Lookup(kResidual[1][row], kFirstSlr, 0.1, slr);
  const double c = Lookup(kResidual[2][row], kFirstSlr, 0.1, slr);
  if (cv <= 1.0) return a;
  if (cv < 1.5) return a + (b - a) * (cv - 1.0) / 0.5;
  if (cv < 2.0) return b + (c - b) * (cv - 1.5) / 0.5;
  return c;
}

// Interpolates twice: along the speed in each of the five rows, then across them by transom ratio.
// At/Ax 0.025 falls midway between the third and fourth rows, and above 0.04 the last row holds.
double TNavoResistanceKaper::TransomFactor() const {
  const double slr = SpeedLengthRatio();
  double column[5];
  for (int i = 0; i < 5; ++i) column[i] = Lookup(kTransom[i], kFirstTransomSlr, 0.1, slr);
  return Lookup(column, 0.0, 0.01, At_Ax());
}

double TNavoResistanceKaper::SpeedFactor() const {
  // 0.85 between SLR 1.4 and 1.6 as the method gives it, although valid speeds end at 1.4.
  const double slr = SpeedLengthRatio();
  if (slr > 1.4 && slr < 1.6) return 0.85;
  if (slr >= 1.6 && slr < 3.0) return 0.75;
  return 1.0;
}

double TNavoResistanceKaper::ResidualResistance() const {
  if (!ValidSpeed()) return 0.0;
  const TNavoSharedInputData& in = Input();
  const double l = in.Feet(in.FLwl), b = in.Feet(in.FBwl), t = in.Feet(in.FDraft), s = in.SquareFeet(in.FWettedSurface);
  const double wt = ConvertWeight(in.Units(), fuImperial_FT, in.FDisplacement);
  const double cp = in.Cplwl(), lcbf = in.LCB_fpp();
  // Length, breadth and the centre of buoyancy are divisors or bases of powers below, so missing
  // data must leave here.
  if (l == 0.0 || b == 0.0 || t == 0.0 || s == 0.0 || cp == 0.0 || wt == 0.0 || !(lcbf > 0.0)) return 0.0;
  const double slr = SpeedLengthRatio(), v = Speed();
  const double k1 = 0.002 * GuardedPower(b / l, 0.5) * std::pow(4.0 * slr, 4.0);
  // 0.01745 turns the entrance angle from degrees into radians.
  const double k2 = 0.005 * std::sin(0.01745 * in.EntranceAngle()) * (4.0 * slr) * (4.0 * slr);
  const double k3 = slr < 1.5 ? 1.2 + 0.8 * std::cos(3.65 * slr + 0.07) : 1.152 + 0.56 * std::cos(3.65 * slr + 0.07);
  // Equals 1 for a centre of buoyancy at 0.5 and drops as the value grows: 0.55 gives 0.967.
  const double flcb = std::pow(0.5 / lcbf, 0.35);
  // Since SLR² is v² / L, the first term equals 4 * flcb * wt * SLR⁴. The shape terms k1 and k2
  // are added before the multipliers, so k3 and the table factors scale them too.
  const double pounds =
      (4.0 * flcb * wt * v * v * v * v / (l * l) + k1 + k2) * k3 * PrismaticFactor() * TransomFactor() * SpeedFactor();
  // Pounds to newtons to kilonewtons: 1000 pounds become about 4.45.
  return PositiveOrZero(pounds * static_cast<double>(kPoundInKilograms * kGravity) / 1000.0);
}

}  // namespace navo
