/*
 * Picks out of a project's envelopes the allowed shear force and bending moment curves for one
 * loading type and scales them to the project's units. The loading type is mapped to three
 * envelope types, and one divisor carries both the unit conversion and, by its sign, the side of
 * zero the curve lies on. Nothing is cached: a call reads the settings afresh and replaces the
 * curves it is handed.
 */
#include "loading/strength_envelopes.h"

#include "geometry/units.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"

namespace navo {

namespace strength_envelope_detail {

// The envelopes hold kN and kN·m whatever the project's units: a tonne force is 9.81 kN,
// and an imperial project computes its forces in long tons and its moments in long
// ton-feet.
double ForceDivisor(TNavoUnitType Units) {
  // With gravity at 9.81 a limit of 981 kN reads as 100 tonnes; the imperial divisor is larger by
  // the tonnes in a long ton.
  return Units == fuImperial_FT ? static_cast<double>(kGravity * kLongTonInTonnes) : static_cast<double>(kGravity);
}
double MomentDivisor(TNavoUnitType Units) {
  return Units == fuImperial_FT ? static_cast<double>(kGravity * kLongTonInTonnes * kFootInMetres)
                                : static_cast<double>(kGravity);
}

struct TEnvelopeTypes {
  TNavoEnvelopeType Shear, Hogging, Sagging;
};

TEnvelopeTypes TypesOf(TNavoLoadCaseEnvelope LoadingType) {
  switch (LoadingType) {
    case leHarbour: return {etShearHarbour, etHoggingHarbour, etSaggingHarbour};
    case leDredging: return {etShearDredging, etHoggingDredging, etSaggingDredging};
    // Sea is the fallback, so a loading type without a case of its own here gets the sea limits.
    default: return {etShearSea, etHoggingSea, etSaggingSea};
  }
}

// The points of the first envelope of Type, each value divided by Divisor.
std::vector<T2DCoordinate> FirstCurve(const TNavoProjectSettings& Settings, TNavoEnvelopeType Type, double Divisor) {
  std::vector<T2DCoordinate> curve;
  for (int32_t i = 0; i < Settings.NumberOfEnvelopes(); ++i) {
    const TNavoEnvelope* envelope = Settings.Envelope(i);
    if (envelope == nullptr || envelope->EnvelopeType() != Type) continue;
    for (int32_t k = 0; k < envelope->Count(); ++k) {
      const T2DCoordinate p = envelope->GetPoint(k);
      curve.push_back({p.X, static_cast<float>(p.Y / Divisor)});
    }
    // Later envelopes of the same type are ignored. A first one without points still ends the
    // search and leaves the curve empty.
    break;
  }
  return curve;
}

}  // namespace strength_envelope_detail

void ShearForceEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                         std::vector<T2DCoordinate>& Min, std::vector<T2DCoordinate>& Max) {
  using namespace strength_envelope_detail;
  const TNavoEnvelopeType type = TypesOf(LoadingType).Shear;
  const double divisor = ForceDivisor(Settings.ProjectUnits());
  Max = FirstCurve(Settings, type, divisor);
  // The negative divisor mirrors the same envelope about zero: 981 kN gives 100 in Max and -100
  // here, so one curve bounds the shear both ways.
  Min = FirstCurve(Settings, type, -divisor);
}

void BendingMomentEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                            std::vector<T2DCoordinate>& Hogging, std::vector<T2DCoordinate>& Sagging) {
  using namespace strength_envelope_detail;
  const TEnvelopeTypes types = TypesOf(LoadingType);
  const double divisor = MomentDivisor(Settings.ProjectUnits());
  Hogging = FirstCurve(Settings, types.Hogging, divisor);
  Sagging = FirstCurve(Settings, types.Sagging, -divisor);
}

TNavoStrengthAllowed StrengthAllowedCurves(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType) {
  TNavoStrengthAllowed allowed;
  ShearForceEnvelopes(Settings, LoadingType, allowed.ShearMin, allowed.ShearMax);
  BendingMomentEnvelopes(Settings, LoadingType, allowed.Hogging, allowed.Sagging);
  return allowed;
}

}  // namespace navo
