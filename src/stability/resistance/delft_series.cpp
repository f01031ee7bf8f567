/*
 * Estimates a yacht hull's residual resistance from a regression on its form. ResidualResistance
 * picks the speed range, ResidualAt combines the hull's ratios with nine coefficients, and
 * InterpolateCoefficient reads each of these from the table for the given Froude number. Speeds
 * outside the valid range give 0.
 */
#include "stability/resistance/delft_series.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"

namespace navo {

namespace {

// Residual resistance coefficients a0 .. a8 at Fn 0.10, 0.15, ..., 0.60 (Delft systematic
// yacht hull series, 1998 regression of the upright bare-hull residual resistance).
constexpr double kCoefficients[9][11] = {
    {-0.0011, 0.0008, 0.0019, 0.0034, 0.0067, 0.0047, -0.0026, -0.0143, -0.0172, 0.0524, 0.0853},
    {0.0134, -0.3042, -0.2531, -0.2138, -1.2345, -0.238, 2.0402, 2.746, 6.1913, -0.7434, -6.403},
    {0.0546, 0.2708, 0.1738, 0.081, 0.8451, -0.0034, -1.4961, -1.5509, -5.5973, -4.0591, -0.3355},
    {-0.0226, -0.0052, -0.0021, -0.0024, -0.0023, -0.0745, 0.0563, 0.3024, 0.512, 0.7613, 0.8627},
    {-0.0101, 0.0108, 0.0153, 0.0263, 0.0491, 0.0327, -0.0691, -0.1403, 0.1598, 1.1479, 1.6084},
    {0.0162, 0.0356, 0.0389, 0.0248, 0.056, -0.0293, -0.3757, -0.6665, -0.173, 2.0372, 3.0899},
    {-0.0083, -0.0047, 0.0015, 0.0122, 0.031, 0.0717, 0.1865, 0.3066, 0.5165, 0.9483, 0.8388},
    {-0.0037, 0.2882, 0.2399, 0.1841, 1.1359, 0.1627, -2.203, -2.9032, -6.2597, -0.0103, 5.7329},
    {-0.0605, -0.252, -0.16, -0.0588, -0.6731, 0.0978, 1.1861, 0.9853, 4.6126, 3.6522, 0.4062},
};

constexpr double kLowestFroudeNumber = 0.10;
constexpr double kHighestFroudeNumber = 0.60;

}  // namespace

std::string TNavoResistanceDelftSeries98::Description() const { return GetUserString(265); }

bool TNavoResistanceDelftSeries98::ValidSpeed() const {
  const double fn = FroudeNumber();
  // The small margin keeps a speed meant as Fn 0.60 from being refused through rounding;
  // InterpolateCoefficient uses the last column for it.
  return fn >= 0.0 && fn <= 0.6001;
}

std::string TNavoResistanceDelftSeries98::Note() const {
  if (!Input().LcfKnown())
    return GetUserString(2555);
  return {};
}

double TNavoResistanceDelftSeries98::InterpolateCoefficient(int Row, double Fn) {
  const double* row = kCoefficients[std::clamp(Row, 0, 8)];
  // The negated test also catches a value that is not a number, which must not reach the integer
  // cast below.
  if (!(Fn <= kHighestFroudeNumber)) return row[10];
  // Fn 0.37 gives k = 5 and fk = 0.35, so the result lies 0.4 of the way from column 5 to 6; for
  // row 0 that is 0.0047 - 0.4 * 0.0073 = 0.00178. The limit of 9 keeps k + 1 inside the row.
  const int k = std::clamp(static_cast<int>((std::max(Fn, kLowestFroudeNumber) - 0.1) / 0.05), 0, 9);
  const double fk = 0.1 + 0.05 * k;
  return row[k] + (Fn - fk) / 0.05 * (row[k + 1] - row[k]);
}

double TNavoResistanceDelftSeries98::ResidualAt(double Fn) const {
  const TNavoSharedInputData& in = Input();
  const double l = in.Metres(in.FLwl), aw = in.SquareMetres(in.FAwp), sc = in.SquareMetres(in.FWettedSurface);
  const double lcf = in.Metres(static_cast<float>(in.Lcf_fpp()));
  // Each of these four is a divisor in the formula below.
  if (l <= 1e-10 || aw <= 1e-10 || sc <= 1e-10 || lcf <= 1e-10) return 0.0;
  const double volume = in.VolumeMetric();
  const double lcb = in.LCB_fpp() * l;
  const double b = in.Metres(in.FBwl), cp = in.Cplwl();
  double a[9];
  for (int i = 0; i < 9; ++i) a[i] = InterpolateCoefficient(i, Fn);
  const double root = std::cbrt(volume), square = root * root;
  // Every term is a ratio without a unit, so x is the resistance as a fraction of the displaced
  // weight, which the return line multiplies in.
  const double x = a[0] + root / l * (a[1] * lcb / l + a[2] * cp + a[3] * square / aw + a[4] * b / l) +
                   root / l * (a[5] * square / sc + a[6] * lcb / lcf + a[7] * (lcb / l) * (lcb / l) + a[8] * cp * cp);
  return PositiveOrZero(x * volume * in.WaterDensity() * 9.81);
}

double TNavoResistanceDelftSeries98::ResidualResistance() const {
  if (!ValidSpeed()) return 0.0;
  const double fn = FroudeNumber();
  // The table starts at Fn 0.10; below it the residual falls with the square of the speed.
  if (fn < kLowestFroudeNumber) {
    // The speed itself rather than the Froude number, which is never below 1e-6: at rest
    // nothing is left.
    const double ratio = GuardedRatio(ConvertedSpeed(), kLowestFroudeNumber * std::sqrt(9.81 * FroudeLength()));
    // Half the speed of Fn 0.10 leaves a quarter of the residual there; at Fn 0.10 the ratio is 1
    // and the curve joins the table without a step.
    return PositiveOrZero(ResidualAt(kLowestFroudeNumber) * ratio * ratio);
  }
  return ResidualAt(fn);
}

}  // namespace navo
