#include "loading/strength_envelopes.h"

#include "model/project_settings.h"
#include "model/strength_envelope.h"

namespace navo {

namespace strength_envelope_detail {

constexpr double kGravityFactor = 9.81;

struct TEnvelopeTypes {
  TNavoEnvelopeType Shear, Hogging, Sagging;
};

TEnvelopeTypes TypesOf(TNavoLoadCaseEnvelope LoadingType) {
  switch (LoadingType) {
    case leHarbour: return {etShearHarbour, etHoggingHarbour, etSaggingHarbour};
    case leDredging: return {etShearDredging, etHoggingDredging, etSaggingDredging};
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
    break;
  }
  return curve;
}

}  // namespace strength_envelope_detail

void ShearForceEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                         std::vector<T2DCoordinate>& Min, std::vector<T2DCoordinate>& Max) {
  using namespace strength_envelope_detail;
  const TNavoEnvelopeType type = TypesOf(LoadingType).Shear;
  Max = FirstCurve(Settings, type, kGravityFactor);
  Min = FirstCurve(Settings, type, -kGravityFactor);
}

void BendingMomentEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                            std::vector<T2DCoordinate>& Hogging, std::vector<T2DCoordinate>& Sagging) {
  using namespace strength_envelope_detail;
  const TEnvelopeTypes types = TypesOf(LoadingType);
  Hogging = FirstCurve(Settings, types.Hogging, kGravityFactor);
  Sagging = FirstCurve(Settings, types.Sagging, -kGravityFactor);
}

TNavoStrengthAllowed StrengthAllowedCurves(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType) {
  TNavoStrengthAllowed allowed;
  ShearForceEnvelopes(Settings, LoadingType, allowed.ShearMin, allowed.ShearMax);
  BendingMomentEnvelopes(Settings, LoadingType, allowed.Hogging, allowed.Sagging);
  return allowed;
}

}  // namespace navo
