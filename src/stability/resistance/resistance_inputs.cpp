/*
 * Keeps the inputs shared by the resistance methods, checks and transfers them, and derives form
 * values from them on request. ResistanceInputRules ties each stored float to its limits, and
 * Transfer uses that table for every number it moves. The derived values build on each other:
 * Volume feeds the form coefficients, these feed LengthOfRun, and all of them feed the estimate in
 * EntranceAngle. Units, density and appendage coefficient come from Project() at each call, so a
 * derived value follows the project without being refreshed.
 */
#include "stability/resistance/resistance_inputs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "foundation/value_rules.h"

namespace navo {

double GuardedRatio(double a, double b, double Limit) {
  // The negated comparison also rejects a NaN divisor. The separate test for 0 matters when a
  // caller passes a negative Limit.
  if (!(std::fabs(b) > Limit) || b == 0.0) return 0.0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

double GuardedPower(double x, double y) {
  // A base of 0 gives 0 whatever the exponent, so 0 to the power 0 is 0 here, not 1 as in
  // std::pow.
  if (!(x > 0.0) || !std::isfinite(x) || !std::isfinite(y)) return 0.0;
  const double p = std::pow(x, y);
  return std::isfinite(p) ? p : 0.0;
}

double PositiveOrZero(double Value) { return std::isfinite(Value) && Value > 0.0 ? Value : 0.0; }

// Resets by assigning a fresh object over this one, which keeps the references the methods hold to
// it valid. The assignment would also wipe the link to the project, so FProject and FProjectSource
// are set aside first and put back afterwards.
void TNavoSharedInputData::Clear(float ProjectDraft) {
  const TNavoResistanceProject project = FProject;
  std::function<TNavoResistanceProject()> source = std::move(FProjectSource);
  *this = TNavoSharedInputData();
  FProject = project;
  FProjectSource = std::move(source);
  FDraft = ProjectDraft;
}

// Overwrites twelve inputs without looking at FExtractFromHull; that decision is left to the
// caller. Draught, trim, appendages and propeller data stay as they are.
void TNavoSharedInputData::TakeHullParticulars(const TNavoResistanceHullParticulars& Hull) {
  FLengthOverSurface = Hull.LengthOverSurface;
  FLwl = Hull.Lwl;
  FBwl = Hull.Bwl;
  FDisplacement = Hull.Displacement;
  FAm = Hull.Am;
  FAwp = Hull.Awp;
  FLCF = Hull.LCF;
  FWettedSurface = Hull.WettedSurface;
  FLongitudinalCOB = Hull.LongitudinalCOB;
  FEntranceAngle = Hull.EntranceAngle;
  FLpp = Hull.Lpp;
  FBeam = Hull.Beam;
}

namespace {

void LowByte(TNavoFieldTransfer& T, int32_t& Value) {
  T.Field(Value);
  // Masking only on loading leaves the value unchanged when saving. A stored 0x0102 is read back
  // as 2.
  if (T.Loading()) Value &= 0xFF;
}

}  // namespace

const std::vector<TNavoResistanceInputRule>& ResistanceInputRules() {
  using T = TNavoSharedInputData;
  // An area: a length times a length, each within the model space.
  constexpr double kLargestArea = static_cast<double>(kModelSpaceLimit) * kModelSpaceLimit;
  // Both signs are accepted, up to the square of the model space limit.
  const auto area = [](int32_t FieldText) { return WithinRule(FieldText, -kLargestArea, kLargestArea); };
  // Built at the first call and shared afterwards, so the references handed out stay valid.
  static const std::vector<TNavoResistanceInputRule> rules = {
      {WithinRule(3120 /* water temperature */, -100.0, 200.0), &T::FWatertemperature},
      {LengthRule(3121 /* draught */), &T::FDraft},
      {LengthRule(3122 /* trim */), &T::FTrim},
      {LengthRule(3123 /* length over surface */), &T::FLengthOverSurface},
      {LengthRule(3124 /* length between perpendiculars */), &T::FLpp},
      {LengthRule(3125 /* length of the waterline */), &T::FLwl},
      {LengthRule(3126 /* beam */), &T::FBeam},
      {LengthRule(3127 /* beam of the waterline */), &T::FBwl},
      {LoadRule(3128 /* displacement */), &T::FDisplacement},
      {area(3129 /* midship area */), &T::FAm},
      {area(3130 /* waterplane area */), &T::FAwp},
      {LengthRule(3131 /* longitudinal centre of buoyancy */), &T::FLongitudinalCOB},
      {area(3132 /* wetted surface */), &T::FWettedSurface},
      {AngleRule(3133 /* entrance angle */), &T::FEntranceAngle},
      {area(3134 /* transom area */), &T::FTransomArea},
      {LengthRule(3135 /* transom location */), &T::FTransomLocation},
      {area(3136 /* area of each skeg */), &T::FSkegArea},
      {LengthRule(3137 /* propeller diameter */), &T::FPropDiam},
      {WithinRule(3138 /* Ae/A0 */, -100.0, 100.0), &T::FAeA0},
      {WithinRule(3139 /* P/D */, -100.0, 100.0), &T::FP_D},
      {area(3140 /* area of each shaft */), &T::FShaftArea},
      {area(3141 /* area of each rudder */), &T::FRudderArea},
      {area(3142 /* bilge keel area */), &T::FBilgeKeelArea},
      {area(3143 /* total shaft brackets area */), &T::FShaftBracketsArea},
      {area(3144 /* strut bossings area */), &T::FStrutBossingsArea},
      {area(3145 /* total area of bossings */), &T::FHullBossingsArea},
      {LengthRule(3146 /* thruster diameter */), &T::FBowThrusterDiam},
      {area(3147 /* stabilizer fin area */), &T::FStabilizerFinArea},
      {area(3148 /* dome area */), &T::FDomeArea},
      {area(3149 /* bulb area at the forward perpendicular */), &T::FTransverseBulbArea},
      {LengthRule(3150 /* height of the bulb's centre */), &T::FCentreOfBulbArea},
      {LengthRule(3151 /* bulb location */), &T::FBulbLocation},
      {LengthRule(3152 /* waterplane LCF */), &T::FLCF},
  };
  return rules;
}

// Searches the table by member pointer. A float added to Transfer through its number helper needs
// a row in ResistanceInputRules as well, or this throws at the first transfer.
const TNavoValueRule& ResistanceInputRule(float TNavoSharedInputData::*Member) {
  for (const TNavoResistanceInputRule& r : ResistanceInputRules())
    if (r.Member == Member) return r.Rule;
  throw std::logic_error("a resistance input without a rule");
}

// The hull's particulars and the appendages are the inputs' own, kept in the project's
// units: the unit switch converts them, a change of the hull leaves them (they are taken
// from the hull again when the user asks).
void TNavoSharedInputData::Transfer(TNavoFieldTransfer& T, bool Lcf) {
  using D = TNavoSharedInputData;
  // Takes a member pointer rather than a reference, so that the same argument reaches the field
  // and finds its rule.
  const auto number = [&](float D::*Member, TNavoFieldKind Kind) {
    T.Number(this->*Member, Kind, ResistanceInputRule(Member));
  };
  // The sequence of calls from here on is the layout of the record, for saving and loading alike.
  // Moving or inserting a field would shift everything after it in existing files.
  T.Field(FExtractFromHull);
  number(&D::FWatertemperature, fkFixed);
  for (float D::*length : {&D::FDraft, &D::FTrim, &D::FLengthOverSurface, &D::FLpp, &D::FLwl, &D::FBeam, &D::FBwl})
    number(length, fkOwnLength);
  number(&D::FDisplacement, fkWeight);
  number(&D::FAm, fkOwnArea);
  number(&D::FAwp, fkOwnArea);
  number(&D::FLongitudinalCOB, fkOwnLength);
  number(&D::FWettedSurface, fkOwnArea);
  LowByte(T, FSternType);
  T.Field(FEstimateEntranceAngle);
  number(&D::FEntranceAngle, fkAngle);
  number(&D::FTransomArea, fkOwnArea);
  number(&D::FTransomLocation, fkOwnLength);
  T.Field(FExtractTransomarea);
  T.Field(FNSkegs);
  number(&D::FSkegArea, fkOwnArea);
  T.Field(FNProps);
  number(&D::FPropDiam, fkOwnLength);
  number(&D::FAeA0, fkRatio);
  number(&D::FP_D, fkRatio);
  T.Field(FNBlades);
  number(&D::FShaftArea, fkOwnArea);
  T.Field(FNRudders);
  number(&D::FRudderArea, fkOwnArea);
  LowByte(T, FRudderType);
  number(&D::FBilgeKeelArea, fkOwnArea);
  T.Field(FNBrackets);
  number(&D::FShaftBracketsArea, fkOwnArea);
  T.Field(FNBossings);
  number(&D::FStrutBossingsArea, fkOwnArea);
  number(&D::FHullBossingsArea, fkOwnArea);
  T.Field(FNThrusters);
  number(&D::FBowThrusterDiam, fkOwnLength);
  for (float D::*area : {&D::FStabilizerFinArea, &D::FDomeArea, &D::FTransverseBulbArea}) number(area, fkOwnArea);
  number(&D::FCentreOfBulbArea, fkOwnLength);
  number(&D::FBulbLocation, fkOwnLength);
  T.Field(FExtractBulbArea);
  // Comes last because some records lack it. Without it FLCF keeps the value it had, which is 0
  // after Clear and counts as unknown.
  if (Lcf) number(&D::FLCF, fkOwnLength);
  // A record that ran out reads zeros past its end: what they break is no reason.
  if (T.Loading() && !T.Buffer().Error())
    for (const TNavoResistanceInputRule& r : ResistanceInputRules()) RefuseUnlessAccepted(r.Rule, this->*r.Member);
}

double TNavoSharedInputData::Metres(float Value) const { return ConvertLength(Units(), fuMetric_M, Value); }
double TNavoSharedInputData::SquareMetres(float Value) const { return ConvertArea(Units(), fuMetric_M, Value); }
double TNavoSharedInputData::Feet(float Value) const { return ConvertLength(Units(), fuImperial_FT, Value); }
double TNavoSharedInputData::SquareFeet(float Value) const { return ConvertArea(Units(), fuImperial_FT, Value); }

double TNavoSharedInputData::WaterViscosity() const {
  const double rho = WaterDensity();
  const double t = FWatertemperature;
  // At density 1.025 and 15 degrees the power is 35^-0.439 = 0.21 and the result about 1.19e-6
  // m²/s. At -20 degrees or below GuardedPower returns 0 and the constant part alone remains.
  const double value = 1e-6 * ((43.4233 - 31.38 * rho) * GuardedPower(t + 20.0, 1.72 * rho - 2.202) + 4.7478 - 5.779 * rho);
  return std::isfinite(value) ? value : 0.0;
}

double TNavoSharedInputData::Volume() const {
  // One copy of the project serves the whole calculation, so units, density and coefficient belong
  // together even when a source function supplies them.
  const TNavoResistanceProject project = Project();
  if (project.AppendageCoefficient == 0.0f || project.WaterDensity == 0.0f) return 0.0;
  const double v = VolumeOfDisplacement(project.Units, FDisplacement, project.WaterDensity, project.AppendageCoefficient);
  return std::isfinite(v) ? v : 0.0;
}

double TNavoSharedInputData::DisplacementTonnes() const { return ConvertWeight(Units(), fuMetric_M, FDisplacement); }

double TNavoSharedInputData::VolumeMetric() const {
  const TNavoResistanceProject project = Project();
  if (project.AppendageCoefficient == 0.0f || project.WaterDensity == 0.0f) return 0.0;
  // The displacement is converted to tonnes first, so that the weight matches the metric unit
  // passed with it.
  const double v = VolumeOfDisplacement(fuMetric_M, static_cast<float>(DisplacementTonnes()), project.WaterDensity,
                                        project.AppendageCoefficient);
  return std::isfinite(v) ? v : 0.0;
}

// Uses Lpp and the hull's beam, while CBlwl uses the waterline's length and beam. A volume of 500
// with 40 x 8 x 2.5 gives 0.625.
double TNavoSharedInputData::Cb() const {
  return GuardedRatio(Volume(), double(FLpp) * FBeam * FDraft, 1e-6);
}
double TNavoSharedInputData::CBlwl() const { return GuardedRatio(Volume(), double(FLwl) * FBwl * FDraft); }
double TNavoSharedInputData::Cm() const { return GuardedRatio(FAm, double(FBwl) * FDraft, 1e-10); }
double TNavoSharedInputData::Cwp() const { return GuardedRatio(FAwp, double(FLwl) * FBwl, 1e-10); }
double TNavoSharedInputData::Cp() const { return GuardedRatio(Volume(), double(FLpp) * FAm, 1e-10); }
// Differs from Cp in using Lwl. The run, the entrance angle and the rotative efficiency build on
// this one.
double TNavoSharedInputData::Cplwl() const { return GuardedRatio(Volume(), double(FLwl) * FAm, 1e-10); }

double TNavoSharedInputData::LCB_app() const {
  // With the centre at 19, Lpp 40 and Lwl 41 this is -100 / 41 = -2.44, so a negative value means
  // aft of the middle.
  return GuardedRatio((double(FLongitudinalCOB) - double(FLpp) / 2.0) * 100.0, FLwl);
}
double TNavoSharedInputData::LCB_fpp() const { return GuardedRatio(double(FLpp) - FLongitudinalCOB, FLwl); }
double TNavoSharedInputData::Lcf_fpp() const {
  if (FLpp == 0.0f || !LcfKnown()) return 0.0;
  return double(FLpp) - double(FLCF);
}

double TNavoSharedInputData::LengthOfRun() const {
  const double cp = Cplwl();
  // With Lwl 40, cp 0.6 and lcb -2 the correction is 0.036 * (-2 / 1.4) = -0.051 and the run 40 *
  // 0.349 = 13.9. At cp = 0.25 the divisor is 0 and the correction drops out.
  const double run = FLwl * (1.0 - cp + 0.06 * cp * GuardedRatio(LCB_app(), 4.0 * cp - 1.0));
  return PositiveOrZero(run);
}

double TNavoSharedInputData::AppendageWettedArea() const {
  // Rudder, skeg and shaft areas are per piece and multiplied by their counts, shafts by the
  // number of propellers. The other areas are totals, so the counts of brackets and bossings do
  // not enter.
  const double area = double(FNRudders) * FRudderArea + FShaftBracketsArea + double(FNSkegs) * FSkegArea +
                      FStrutBossingsArea + FHullBossingsArea + double(FNProps) * FShaftArea + FStabilizerFinArea +
                      FDomeArea + FBilgeKeelArea;
  return std::isfinite(area) ? area : 0.0;
}

double TNavoSharedInputData::EntranceAngleFormBase() const { return 1.0 - Cplwl() - 0.0225 * LCB_app(); }

double TNavoSharedInputData::EntranceAngle() const {
  double angle = FEntranceAngle;
  if (FEstimateEntranceAngle) {
    const double l = Metres(FLwl), b = Metres(FBwl), lr = Metres(static_cast<float>(LengthOfRun()));
    const double cwp = Cwp(), cp = Cplwl();
    // A missing waterline size, or a coefficient of 1 or more, leaves the estimate without a basis
    // and yields 0, not the stored angle.
    if (l < 1e-10 || b < 1e-10 || cwp >= 1.0 || cp >= 1.0) {
      angle = 0.0;
    } else {
      const double base = EntranceAngleFormBase();
      // A negative base makes q 0, which makes the exponent 0 and the angle 1 + 89 = 90, cut to
      // 89.99 below. That is the limit EntranceAngleOutsideEstimate reports on.
      const double q = base >= 0.0 ? GuardedPower(base, 0.6367) : 0.0;
      const double exponent = -GuardedPower(l / b, 0.80856) * GuardedPower(1.0 - cwp, 0.30484) * q *
                              GuardedPower(lr / b, 0.34574) * GuardedPower(100.0 * VolumeMetric() / (l * l * l), 0.16302);
      // The exponent is never positive, so the estimate stays between 1 and 90 degrees.
      angle = 1.0 + 89.0 * std::exp(exponent);
    }
  }
  // Applies to the stored angle too: a negative or undefined one becomes 0.
  if (!std::isfinite(angle) || angle < 0.0) return 0.0;
  return std::min(angle, 89.99);
}

}  // namespace navo
