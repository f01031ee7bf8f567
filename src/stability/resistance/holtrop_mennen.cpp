/*
 * Adds up seven resistance components and derives wake fraction and thrust deduction from the same
 * input. The free functions in holtrop take breadth and bulb data as arguments because callers
 * differ: the correlation resistance passes the beam, while the wake works with the waterline
 * breadth. Wave resistance is built from small coefficient methods joined in WaveTerm and switches
 * between two formulas by Froude number. Nothing is stored between calls, so no order is needed.
 * Geometry that would break a formula, and results that are not finite, mostly end as 0, so a 0
 * can mean "not computable".
 */
#include "stability/resistance/holtrop_mennen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/user_strings.h"

namespace navo {

namespace {
constexpr double kG = 9.81;
}

namespace holtrop {

double SternShapeParameter(int32_t SternType) {
  switch (SternType) {
    case stPramGondola: return -25.0;
    case stVShaped: return -10.0;
    case stUShapedHogner: return 10.0;
    default: return 0.0;
  }
}

double FormFactor(const TNavoSharedInputData& Input, double Cstern) {
  // Only ratios are formed, so the lengths stay in project units.
  const double l = Input.FLwl, volume = Input.Volume(), run = Input.LengthOfRun();
  if (std::fabs(l) < 1e-4 || std::fabs(volume) < 1e-4 || run < 1e-4) return 0.0;
  const double cp = Input.Cplwl();
  // At Cp of 1 or more the last power below would have a zero or negative base. The negated test
  // also rejects a NaN.
  if (!(1.0 - cp > 0.0)) return 0.0;
  // Cstern 10 gives c14 = 1.11, Cstern -25 gives 0.725.
  const double c14 = 1.0 + 0.011 * Cstern;
  const double value = 0.93 + 0.487118 * c14 * GuardedPower(Input.FBwl / l, 1.06806) *
                                  GuardedPower(Input.FDraft / l, 0.46106) * GuardedPower(l / run, 0.121563) *
                                  GuardedPower(l * l * l / volume, 0.36486) * GuardedPower(1.0 - cp, -0.604247);
  return std::isfinite(value) ? value : 0.0;
}

// The product B * t uses FDraft, the bracket the forward draft. A bulb centre high enough to make
// the bracket negative would give a negative c3; it is cut to 0 because the callers take its
// square root.
double BulbC3(const TNavoSharedInputData& Input, double B, double ABT, double hB) {
  const double t = Input.Metres(Input.FDraft), tf = Input.Metres(static_cast<float>(Input.DraftForward()));
  const double root = ABT > 0.0 ? std::sqrt(ABT) : 0.0;
  const double c3 = GuardedRatio(0.56 * ABT * root, B * t * (0.31 * root + tf - hB));
  return c3 > 0.0 ? c3 : 0.0;
}

double CorrelationAllowance(const TNavoSharedInputData& Input, double B, double ABT, double hB) {
  const double l = Input.Metres(Input.FLwl), t = Input.Metres(Input.FDraft);
  const double tf = Input.Metres(static_cast<float>(Input.DraftForward()));
  const double root = ABT > 0.0 ? std::sqrt(ABT) : 0.0;
  // Written as a negated >= so that a NaN in the bulb or draft data also returns 0.
  if (!(std::fabs((tf + 0.31 * root - hB) * B * t) >= 1e-4) || l < 1e-5) return 0.0;
  // The cap makes the bulb and block term vanish, not turn negative, once the forward draft
  // reaches 4 % of the length. For a length of 100 m only 0.006 * 200^-0.16 - 0.00205 = 0.00052 is
  // then left.
  const double c4 = std::min(tf / l, 0.04);
  const double c2 = std::exp(-1.89 * std::sqrt(BulbC3(Input, B, ABT, hB)));
  const double cb = Input.CBlwl();
  const double ca = 0.006 * std::pow(l + 100.0, -0.16) - 0.00205 +
                    0.003 * std::sqrt(l / 7.5) * cb * cb * cb * cb * c2 * (0.04 - c4);
  return std::isfinite(ca) ? ca : 0.0;
}

double WakeFraction(const TNavoSharedInputData& Input, double K1, double Cf, double Cstern, double ABT, double hB) {
  const double b = Input.Metres(Input.FBwl), t = Input.Metres(Input.FDraft);
  const double l = Input.Metres(Input.FLwl), d = Input.Metres(Input.FPropDiam);
  const double ta = Input.Metres(static_cast<float>(Input.DraftAft()));
  const double s = Input.SquareMetres(Input.FWettedSurface);
  const double cb = Input.CBlwl(), cp = Input.Cplwl(), cm = Input.Cm(), lcb = Input.LCB_app();
  // Viscous coefficient of the hull: friction scaled by the form factor, plus the allowance taken
  // with the waterline breadth.
  const double cv = K1 * Cf + CorrelationAllowance(Input, b, ABT, hB);
  double w = 0.0;
  // Twin screws use a short linear formula. One propeller, or none, goes to the detailed one,
  // which divides by diameter, aft draft and length and so needs all three above 0.
  if (Input.FNProps > 1) {
    if (b * t < 1e-10) return 0.0;
    w = 0.3095 * cb + 10.0 * cv * cb - 0.23 * d / std::sqrt(b * t);
  } else {
    if (ta <= 1e-10 || d <= 1e-10 || l <= 1e-10) return 0.0;
    const double bta = b / ta;
    // Both forms agree at a breadth to aft draft ratio of 5, where (7 * 5 - 25) / (5 - 3) = 5, so
    // c8 does not jump.
    const double c8 = bta >= 5.0 ? GuardedRatio(s * (7.0 * bta - 25.0), l * d * (bta - 3.0)) : b * s / (l * d * ta);
    // Continuous at 28, since 32 - 16 / 4 = 28; beyond that c9 levels off towards 32.
    const double c9 = c8 <= 28.0 ? c8 : 32.0 - GuardedRatio(16.0, c8 - 24.0);
    const double tad = ta / d;
    // The cubic takes over at 2, where it also gives 0.6667 + 1.3333 = 2.
    const double c11 = tad <= 2.0 ? tad : 0.0833333 * tad * tad * tad + 1.33333;
    const double c19 = cp < 0.7 ? GuardedRatio(0.12997, 0.95 - cb) - GuardedRatio(0.11056, 0.95 - cp)
                                : GuardedRatio(0.18567, 1.3571 - cm) - 0.71276 + 0.38648 * cp;
    const double c20 = 1.0 + 0.015 * Cstern;
    const double cp1 = 1.45 * cp - 0.315 - 0.0225 * lcb;
    // With cp1 at 1 or above the square root would have no real value, so its term drops out.
    const double root = l * (1.0 - cp1) > 0.0 ? std::sqrt(b / (l * (1.0 - cp1))) : 0.0;
    w = c9 * c20 * cv * (l / ta) * (0.050776 + 0.93405 * c11 * GuardedRatio(cv, 1.0 - cp1)) + 0.27915 * c20 * root +
        c19 * c20;
  }
  return std::isfinite(w) ? w : 0.0;
}

}  // namespace holtrop

std::string TNavoResistanceHoltropMennen::Description() const { return GetUserString(510); }

double TNavoResistanceHoltropMennen::SternShapeParameter() const {
  return holtrop::SternShapeParameter(Input().FSternType);
}

double TNavoResistanceHoltropMennen::K1() const { return holtrop::FormFactor(Input(), SternShapeParameter()); }

double TNavoResistanceHoltropMennen::BulbArea() const {
  return Input().FTransverseBulbArea > 0.0f ? Input().SquareMetres(Input().FTransverseBulbArea) : 0.0;
}

// The cap at 0.6 of the forward draft keeps the divisor tf - 1.5 hB in BulbResistance at 0.1 tf or
// more. With tf 5 m and a centre at 4 m the height becomes 3 m and the divisor 0.5 m.
double TNavoResistanceHoltropMennen::BulbHeight() const {
  const double tf = Input().Metres(static_cast<float>(Input().DraftForward()));
  if (tf <= 1e-10) return 0.0;
  return std::min(Input().Metres(Input().FCentreOfBulbArea), 0.6 * tf);
}

// Depends on the hull's entrance angle alone; the speed plays no part in the answer.
bool TNavoResistanceHoltropMennen::ValidSpeed() const { return !Input().EntranceAngleOutsideEstimate(); }

std::string TNavoResistanceHoltropMennen::Note() const {
  if (ValidSpeed()) return {};
  return GetUserString(2556);
}

double TNavoResistanceHoltropMennen::ViscousResistance() const {
  return K1() * DynamicPressure() * FrictionCoeff() * Input().SquareMetres(Input().FWettedSurface);
}

// Mean form factor of the appendages, weighted by area. Project units suffice because the result
// is a ratio. Rudder, skeg and shaft areas are multiplied by their counts, so those fields are per
// piece, while the other areas enter as totals. One rudder of 10 behind a skeg and bilge keels of
// 20, over a wetted area of 30, give (17.5 + 28) / 30 = 1.52.
double TNavoResistanceHoltropMennen::AppendageK2() const {
  const TNavoSharedInputData& in = Input();
  const double area = in.AppendageWettedArea();
  if (!(area > 0.0)) return 0.0;
  double kR = 1.5;
  switch (in.FRudderType) {
    case rtBehindSkeg: kR = 1.75; break;
    case rtBehindStern: kR = 1.4; break;
    case rtTwinScrewBalance: kR = 2.8; break;
    default: break;
  }
  const double weighted = double(in.FNRudders) * in.FRudderArea * kR + 3.0 * in.FShaftBracketsArea +
                          1.75 * in.FNSkegs * in.FSkegArea + 3.0 * in.FStrutBossingsArea + 2.0 * in.FHullBossingsArea +
                          3.0 * in.FNProps * in.FShaftArea + 2.8 * in.FStabilizerFinArea + 2.7 * in.FDomeArea +
                          1.4 * in.FBilgeKeelArea;
  return GuardedRatio(weighted, area);
}

double TNavoResistanceHoltropMennen::AppendageResistance() const {
  const double sapp = Input().SquareMetres(static_cast<float>(Input().AppendageWettedArea()));
  return PositiveOrZero(DynamicPressure() * sapp * AppendageK2() * FrictionCoeff());
}

double TNavoResistanceHoltropMennen::BowThrusterResistance() const {
  const double v = ConvertedSpeed(), d = Input().Metres(Input().FBowThrusterDiam);
  // 0.0075 is the drag coefficient of the thruster opening the method gives.
  return PositiveOrZero(std::numbers::pi * Input().WaterDensity() * v * v * d * d * 0.0075 * Input().FNThrusters);
}

// Uses the immersion Froude number fni, not the ship's own. For tf 5 m, hB 3 m, a bulb of 16 m²
// and 8 m/s, pb is 2.24 / 0.5 = 4.48, q is 9.81 + 9.6 = 19.41 and fni is 1.82.
double TNavoResistanceHoltropMennen::BulbResistance() const {
  const double abt = BulbArea();
  if (!(abt > 0.0)) return 0.0;
  const double tf = Input().Metres(static_cast<float>(Input().DraftForward()));
  const double hb = BulbHeight(), v = ConvertedSpeed(), root = std::sqrt(abt);
  const double pb = GuardedRatio(0.56 * root, tf - 1.5 * hb);
  // exp(-3 / PB²) tends to 0 with PB.
  if (pb == 0.0) return 0.0;
  const double q = kG * (tf - hb - 0.25 * root) + 0.15 * v * v;
  // A bulb too close to the surface at low speed makes q zero or negative, which the square root
  // below cannot take.
  if (!(q > 0.0)) return 0.0;
  const double fni = v / std::sqrt(q);
  const double rb =
      0.11 * std::exp(-3.0 / (pb * pb)) * fni * fni * fni * abt * root * Input().WaterDensity() * kG / (1.0 + fni * fni);
  return PositiveOrZero(rb);
}

double TNavoResistanceHoltropMennen::TransomResistance() const {
  const double at = Input().SquareMetres(Input().FTransomArea);
  if (!(at > 0.0)) return 0.0;
  const double b = Input().Metres(Input().FBwl), cwp = Input().Cwp();
  if (std::fabs(b + b * cwp) < 1e-5) return 0.0;
  const double v = ConvertedSpeed();
  const double fnt = GuardedRatio(v, std::sqrt(2.0 * kG * at / (b + b * cwp)));
  // c6 falls linearly to 0 at a transom Froude number of 5 and stays there: 2 gives 0.12. From 5
  // upwards the transom adds no resistance.
  const double c6 = fnt < 5.0 ? 0.2 * (1.0 - 0.2 * fnt) : 0.0;
  return PositiveOrZero(DynamicPressure() * at * c6);
}

double TNavoResistanceHoltropMennen::C3() const {
  return holtrop::BulbC3(Input(), Input().Metres(Input().FBeam), BulbArea(), BulbHeight());
}
// Without a bulb c3 is 0 and the factor is exactly 1; a larger c3 lowers the wave resistance.
double TNavoResistanceHoltropMennen::C2() const { return std::exp(-1.89 * std::sqrt(C3())); }

double TNavoResistanceHoltropMennen::CorrelationAllowance() const {
  return holtrop::CorrelationAllowance(Input(), Input().Metres(Input().FBeam), BulbArea(), BulbHeight());
}

double TNavoResistanceHoltropMennen::CorrelationResistance() const {
  const double ra = DynamicPressure() * Input().SquareMetres(Input().FWettedSurface) * CorrelationAllowance();
  // Only a result that is not finite becomes 0. A negative allowance, possible at very great
  // lengths, passes through.
  return std::isfinite(ra) ? ra : 0.0;
}

double TNavoResistanceHoltropMennen::C1() const {
  // The wave resistance's breadth is the project's beam, as the method was fitted.
  const double l = Input().Metres(Input().FLwl), b = Input().Metres(Input().FBeam), t = Input().Metres(Input().FDraft);
  const double bl = GuardedRatio(b, l);
  // The three branches meet at B/L 0.11 and 0.25, where neighbouring formulas give about 0.11 and
  // 0.25 as well.
  double c7 = 0.0;
  if (bl <= 0.11)
    c7 = 0.229577 * GuardedPower(bl, 0.33333);
  else if (bl <= 0.25)
    c7 = bl;
  else
    c7 = 0.5 - 0.0625 * GuardedRatio(l, b);
  return 2223105.0 * GuardedPower(c7, 3.78613) * GuardedPower(GuardedRatio(t, b), 1.07961) *
         GuardedPower(90.0 - Input().EntranceAngle(), -1.37565);
}

// Reduction for the immersed transom: one of half the midship area gives 1 - 0.4 = 0.6.
double TNavoResistanceHoltropMennen::C5() const {
  return 1.0 - 0.8 * GuardedRatio(Input().SquareMetres(Input().FTransomArea), Input().SquareMetres(Input().FAm));
}

double TNavoResistanceHoltropMennen::Lambda() const {
  const double lb = GuardedRatio(Input().Metres(Input().FLwl), Input().Metres(Input().FBeam));
  const double cp = Input().Cplwl();
  // The L/B term is frozen from 12 upwards, where 0.03 * 12 = 0.36 joins both forms. Cp 0.6 with
  // L/B 6 gives 0.8676 - 0.18 = 0.688.
  return lb <= 12.0 ? 1.446 * cp - 0.03 * lb : 1.446 * cp - 0.36;
}

double TNavoResistanceHoltropMennen::M1() const {
  const double l = Input().Metres(Input().FLwl), b = Input().Metres(Input().FBeam), t = Input().Metres(Input().FDraft);
  const double cp = Input().Cplwl();
  // Both forms give about 1.1648 at Cp 0.8.
  const double c16 = cp < 0.8 ? 8.07981 * cp - 13.8673 * cp * cp + 6.984388 * cp * cp * cp : 1.73014 - 0.7067 * cp;
  return 0.0140407 * GuardedRatio(l, t) - 1.75254 * GuardedRatio(std::cbrt(Input().VolumeMetric()), l) -
         4.79323 * GuardedRatio(b, l) - c16;
}

// The limits are 8³ and nearly 12³ for L³/volume, so the middle branch climbs from -1.69385 to 0
// without a jump. A ratio of 1000 gives -1.69385 + 2 / 2.36 = -0.846.
double TNavoResistanceHoltropMennen::C15() const {
  const double l = Input().Metres(Input().FLwl), volume = Input().VolumeMetric();
  const double ratio = GuardedRatio(l * l * l, volume);
  if (ratio <= 512.0) return -1.69385;
  if (ratio <= 1726.91) return -1.69385 + (l / std::cbrt(volume) - 8.0) / 2.36;
  return 0.0;
}

double TNavoResistanceHoltropMennen::M4(double Fn) const {
  // The exponential suppresses the oscillating term at low speed: it is about 0.001 at Fn 0.2 and
  // 0.5 at Fn 0.4.
  return 0.4 * C15() * std::exp(-0.034 * GuardedPower(Fn, -3.29));
}

// Rwa (LowSpeed) or Rwb at Froude number Fn.
double TNavoResistanceHoltropMennen::WaveTerm(double Fn, bool LowSpeed) const {
  const double l = Input().Metres(Input().FLwl), b = Input().Metres(Input().FBeam), t = Input().Metres(Input().FDraft);
  const double volume = Input().VolumeMetric();
  const double weight = volume * Input().WaterDensity() * kG;
  // Shared by both speed ranges. The cosine lets the resistance rise and fall with speed, and M4
  // sets how strongly.
  const double decay = M4(Fn) * std::cos(Lambda() * GuardedPower(Fn, -2.0));
  double factor = 0.0, m = 0.0;
  if (LowSpeed) {
    factor = C1();
    m = M1();
  } else {
    // The floor of 2 keeps the base lb - 2 below from going negative on very beamy hulls.
    const double lb = std::max(GuardedRatio(l, b), 2.0);
    factor = 6919.3 * GuardedPower(Input().Cm(), -1.3346) * GuardedPower(GuardedRatio(volume, l * l * l), 2.00977) *
             GuardedPower(lb - 2.0, 1.40692);
    m = -7.2035 * GuardedPower(GuardedRatio(b, l), 0.326869) * GuardedPower(GuardedRatio(t, b), 0.605375);
  }
  const double rw = factor * C2() * C5() * weight * std::exp(m * GuardedPower(Fn, -0.9) + decay);
  return std::isfinite(rw) ? rw : 0.0;
}

double TNavoResistanceHoltropMennen::WaveResistance() const {
  if (!ValidSpeed()) return 0.0;
  const double t = Input().Metres(Input().FDraft), b = Input().Metres(Input().FBeam);
  const double fn = FroudeNumber();
  // These values act as divisors or as bases of negative powers in WaveTerm and its coefficients,
  // so the check comes before any of them is computed.
  if (t < 1e-10 || b < 1e-10 || Input().Cm() < 1e-10 || Input().SquareMetres(Input().FAm) < 1e-10 ||
      std::fabs(fn) < 1e-4 || std::fabs(Input().VolumeMetric()) < 1e-4)
    return 0.0;
  // A transom larger than 1.25 AM turns c5 negative; a resistance below 0 means nothing.
  if (fn <= 0.4) return PositiveOrZero(WaveTerm(fn, true));
  if (fn < 0.55) {
    // Between the two formulas the result is a straight line through their values at 0.4 and 0.55,
    // not at the current speed. At Fn 0.475 the weight is 0.75 / 1.5 = 0.5, and at the ends it is
    // 0 and 1, so the curve has no step.
    const double low = WaveTerm(0.4, true), high = WaveTerm(0.55, false);
    return PositiveOrZero(low + (10.0 * fn - 4.0) * (high - low) / 1.5);
  }
  return PositiveOrZero(WaveTerm(fn, false));
}

double TNavoResistanceHoltropMennen::TotalResistance() const {
  if (!ValidSpeed()) return 0.0;
  // ResidualResistance is not added because it is 0 in this method. A single component that is not
  // finite turns the whole total into 0.
  const double total = WaveResistance() + ViscousResistance() + BowThrusterResistance() + AppendageResistance() +
                       BulbResistance() + TransomResistance() + CorrelationResistance();
  return std::isfinite(total) ? total : 0.0;
}

// Lengths may stay in project units, as they appear only in ratios. The stern shape acts on the
// single-screw branch alone, where Cstern 10 adds 0.015.
double TNavoResistanceHoltropMennen::ThrustDeductionFactor() const {
  const TNavoSharedInputData& in = Input();
  const double b = in.FBwl, t = in.FDraft, l = in.FLwl, d = in.FPropDiam;
  double value = 0.0;
  if (in.FNProps > 1) {
    if (b * t < 1e-10) return 0.0;
    value = 0.325 * in.CBlwl() - 0.1885 * d / std::sqrt(b * t);
  } else {
    if (l <= 1e-10 || d <= 1e-10) return 0.0;
    const double form = 1.0 - in.Cplwl() + 0.0225 * in.LCB_app();
    value = GuardedRatio(0.25014 * GuardedPower(b / l, 0.28956) * GuardedPower(b * t > 0.0 ? std::sqrt(b * t) / d : 0.0, 0.2624),
                         GuardedPower(form, 0.01762)) +
            0.0015 * SternShapeParameter();
  }
  return std::isfinite(value) ? value : 0.0;
}

double TNavoResistanceHoltropMennen::WakeFactor() const {
  // K1 is virtual, so a derived class that replaces the form factor changes the wake too.
  return holtrop::WakeFraction(Input(), K1(), FrictionCoeff(), SternShapeParameter(), BulbArea(), BulbHeight());
}

}  // namespace navo
