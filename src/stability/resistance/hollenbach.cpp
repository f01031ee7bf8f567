/*
 * Evaluates a regression for residual resistance whose coefficients come from one of two constant
 * sets, picked by the number of propellers. SetOf makes that choice for the speed limit, the
 * critical Froude number, the residual and the two propulsion constants, so they stay on the same
 * set. ResidualResistance first asks ValidSpeed, then multiplies a polynomial in block coefficient
 * and Froude number by speed, length and shape factors. Nothing is cached, so the methods can be
 * called in any order.
 */
#include "stability/resistance/hollenbach.h"

#include <cmath>

#include "foundation/user_strings.h"
#include "stability/resistance/holtrop_mennen.h"

namespace navo {

namespace {

// The regression's coefficients: single screw, twin screw.
struct THollenbachSet {
  // Exponents of the ten shape factors, in the order in which ResidualResistance multiplies them.
  // The last four are 0 for a single screw, so rudders, brackets, bossings and thrusters change
  // nothing there.
  double a[10];
  // The row is the power of the block coefficient, the column the power of the Froude number.
  double b[3][3];
  double d[3];
  // Length factor e[0] * Lpp^e[1]. It is not dimensionless, so Lpp must be in metres.
  double e[2];
  double g[3];
  double t;
  double etaR;
};

// The mean residual resistance regression (K. U. Hollenbach, Schiffstechnik 45, 1998):
// the coefficient sets of single-screw and twin-screw ships, with the maximum Froude
// number g1 + g2 CB + g3 CB⁴.
constexpr THollenbachSet kSingle = {{-0.3382, 0.8086, -6.0258, -3.5632, 9.4405, 0.0146, 0, 0, 0, 0},
                                    {{-0.57424, 13.3893, 90.596}, {4.6614, -39.721, -351.483},
                                     {-1.14215, -12.3296, 459.254}},
                                    {0.854, -1.228, 0.497},
                                    {2.1701, -0.1602},
                                    {0.642, -0.635, 0.15},
                                    0.19,
                                    1.009};
constexpr THollenbachSet kTwin = {{-0.2748, 0.5747, -6.761, -4.3834, 8.8158, -0.1418, -0.1258, 0.0481, 0.1699, 0.0728},
                                  {{-5.3475, 55.6532, -114.905}, {19.2714, -192.388, 388.333},
                                   {-14.3571, 142.738, -254.762}},
                                  {0.897, -1.457, 0.767},
                                  {1.8319, -0.1237},
                                  {0.5, 0.66, 0.5},
                                  0.14475,
                                  0.981};

// x^a, where an exponent of 0 leaves the factor out whatever x is.
double Factor(double x, double a) { return a == 0.0 ? 1.0 : GuardedPower(x, a); }

}  // namespace

// Zero propellers also select the single-screw set, since only a count above 1 means twin screw.
static const THollenbachSet& SetOf(const TNavoResistanceHollenBach& Method) {
  return Method.TwinScrew() ? kTwin : kSingle;
}

std::string TNavoResistanceHollenBach::Description() const { return GetUserString(511); }

// The surface length counts in full below Lpp, by two thirds of its excess up to 1.1 Lpp, and is
// then capped. With Lpp 100 m and 105 m over surface the result is 103.33 m. The pieces meet at
// both joints, apart from rounding in 1.0667.
double TNavoResistanceHollenBach::FroudeLength() const {
  const double lpp = Input().Metres(Input().FLpp), los = Input().Metres(Input().FLengthOverSurface);
  if (lpp == 0.0) return 0.0;
  const double ratio = los / lpp;
  if (ratio < 1.0) return los;
  if (ratio < 1.1) return lpp + (los - lpp) * 2.0 / 3.0;
  return 1.0667 * lpp;
}

double TNavoResistanceHollenBach::MaximumFroudeNumber() const {
  const THollenbachSet& c = SetOf(*this);
  const double cb = Input().Cb();
  return c.g[0] + c.g[1] * cb + c.g[2] * cb * cb * cb * cb;
}

double TNavoResistanceHollenBach::CriticalFroudeNumber() const {
  const THollenbachSet& c = SetOf(*this);
  const double cb = Input().Cb();
  return c.d[0] + c.d[1] * cb + c.d[2] * cb * cb;
}

bool TNavoResistanceHollenBach::ValidSpeed() const {
  const double fn = FroudeNumber();
  return fn >= 0.0 && fn <= MaximumFroudeNumber() + 0.001;
}

double TNavoResistanceHollenBach::ResidualResistance() const {
  if (!ValidSpeed()) return 0.0;
  const TNavoSharedInputData& in = Input();
  const THollenbachSet& c = SetOf(*this);
  const double ta = in.DraftAft(), tf = in.DraftForward();
  if (in.FLwl < 1e-10 || ta < 1e-10) return 0.0;
  const double cb = in.Cb(), fn = FroudeNumber();
  double cr = 0.0;
  double cbPower = 1.0;
  // cbPower runs through 1, CB, CB². For a single screw with CB 0.7 and Fn 0.2 the rows give
  // 5.727, -17.342 and 14.762, which sum to 0.821 and become 0.0821 after the division by 10.
  for (const auto& row : c.b) {
    cr += cbPower * (row[0] + row[1] * fn + row[2] * fn * fn);
    cbPower *= cb;
  }
  cr /= 10.0;
  const double fnKrit = CriticalFroudeNumber();
  double kFn = 1.0;
  if (fnKrit != 0.0) {
    const double ratio = fn / fnKrit;
    // ratio^ratio is below 1 between 0 and 1, so the factor stays 1 up to the critical Froude
    // number and grows above it: a ratio of 1.1 gives 1.11.
    const double k = GuardedPower(ratio, ratio);
    if (k >= 1.0) kFn = k;
  }
  const double lpp = in.Metres(in.FLpp);
  const double kL = lpp > 0.0 ? c.e[0] * std::pow(lpp, c.e[1]) : 1.0;
  // Without a propeller diameter the propeller's factor is left out.
  const double dpFactor = in.FPropDiam > 0.0f ? Factor(GuardedRatio(in.FPropDiam, ta), c.a[5]) : 1.0;
  // Counts enter as 1 + n, so an absent item gives a factor of 1 instead of a power of 0. Two
  // rudders on a twin-screw ship give 3^-0.1258 = 0.871.
  cr *= kFn * kL * Factor(GuardedRatio(in.Metres(in.FDraft), in.Metres(in.FBwl)), c.a[0]) *
        Factor(GuardedRatio(in.FBeam, in.FLpp), c.a[1]) * Factor(GuardedRatio(in.FLengthOverSurface, in.FLwl), c.a[2]) *
        Factor(GuardedRatio(in.FLwl, in.FLpp), c.a[3]) * Factor(1.0 + GuardedRatio(ta - tf, in.FLpp), c.a[4]) *
        dpFactor * Factor(1.0 + in.FNRudders, c.a[6]) * Factor(1.0 + in.FNBrackets, c.a[7]) *
        Factor(1.0 + in.FNBossings, c.a[8]) * Factor(1.0 + in.FNThrusters, c.a[9]);
  // The coefficient refers to breadth times draft, not to the wetted surface that friction uses.
  return PositiveOrZero(cr * DynamicPressure() * in.Metres(in.FBwl) * in.Metres(in.FDraft));
}

double TNavoResistanceHollenBach::ThrustDeductionFactor() const { return SetOf(*this).t; }
double TNavoResistanceHollenBach::RotationalEfficiency() const { return SetOf(*this).etaR; }

double TNavoResistanceHollenBach::WakeFactor() const {
  return holtrop::WakeFraction(Input(), holtrop::FormFactor(Input(), 0.0), FrictionCoeff(), 0.0, 0.0, 0.0);
}

}  // namespace navo
