/*
 * Estimates a hull's residual resistance at the speed the base class holds. ResidualResistance
 * takes the decay rate from the prismatic coefficient, reads the Froude number and weighs four
 * speed terms by what Coefficient gives for rows 0 to 3. Coefficient depends on the shared inputs
 * alone, so a change of speed moves only the speed terms.
 */
#include "stability/resistance/oortmerssen.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"

namespace navo {

namespace {

// Columns: 1, lcb, lcb², Cp, Cp², L/B, (L/B)², Cwl, Cwl², B/T, (B/T)², Cm (G. van
// Oortmerssen, "A power prediction method and its application to small ships",
// International Shipbuilding Progress 18, 1971).
constexpr double kRows[4][12] = {
    {79.32134, -0.09287, -0.00209, -246.45895, 187.13664, -1.42893, 0.11898, 0.15727, -0.00064, -2.52862, 0.50619,
     1.62851},
    {6714.884, 19.83, 2.66997, -19662.023, 14099.904, 137.33614, -13.36938, -4.49852, 0.021, 216.44923, -35.07602,
     -128.72536},
    {-908.4437, 2.52704, -0.35794, 755.1866, -48.93952, 9.86873, -0.77652, 3.7902, -0.01879, -9.24399, 1.28571,
     250.6491},
    {3012.1455, 2.71437, 0.25521, -9198.809, 6886.604, -159.92694, 16.23621, -0.82014, 0.00225, 236.3797, -44.1782,
     207.2558},
};

}  // namespace

std::string TNavoResistanceOortmerssen::Description() const { return GetUserString(512); }

double TNavoResistanceOortmerssen::Coefficient(int Row) const {
  const TNavoSharedInputData& in = Input();
  const double lcb = in.LCB_app(), cp = in.Cplwl();
  const double l = (double(in.FLpp) + double(in.FLwl)) / 2.0;
  const double lb = GuardedRatio(l, in.FBwl);
  const double cwl = GuardedRatio(in.EntranceAngle() * in.FLwl, in.FBwl);
  const double bt = GuardedRatio(in.FBwl, in.FDraft);
  // The terms must stand in the column order of kRows. A ratio with a missing beam or draught is
  // 0, so its terms drop out.
  const double terms[12] = {1.0, lcb, lcb * lcb, cp, cp * cp, lb, lb * lb, cwl, cwl * cwl, bt, bt * bt, in.Cm()};
  const double* row = kRows[std::clamp(Row, 0, 3)];
  double sum = 0.0;
  for (int i = 0; i < 12; ++i) sum += row[i] * terms[i];
  // The table holds a thousand times the coefficients: the leading 79.32134 contributes 0.07932.
  return sum / 1000.0;
}

double TNavoResistanceOortmerssen::ResidualResistance() const {
  const TNavoSharedInputData& in = Input();
  if (!(in.FBwl >= 1e-10) || !(in.FDraft >= 1e-10)) return 0.0;
  const double cp = in.Cplwl();
  if (cp <= 1e-10) return 0.0;
  // At cp = 0.6 this gives m of about 0.441.
  const double m = 0.14347 * std::pow(cp, -2.1976);
  const double fn = FroudeNumber();
  // FroudeNumber is never below 1e-6, so this division needs no guard of its own.
  const double f = 1.0 / (fn * fn);
  const double damping = std::exp(-m * f);
  // Tonnes times 9.81 gives a weight in kN, and so a resistance in kN.
  const double rr = (Coefficient(0) * std::exp(-m * f / 9.0) + Coefficient(1) * damping +
                     Coefficient(2) * damping * std::sin(f) + Coefficient(3) * damping * std::cos(f)) *
                    9.81 * in.DisplacementTonnes();
  return PositiveOrZero(rr);
}

}  // namespace navo
