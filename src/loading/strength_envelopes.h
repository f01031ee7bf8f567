// The allowed curves a load case's strength is checked against: for its loading type
// (sea, harbour, dredging) the first of the project's envelopes of each kind, read in
// the calculation's units (envelope values divided by 9.81).
#pragma once

#include "loading/solver/strength_data.h"
#include "model/ship_units.h"

namespace navo {

class TNavoProjectSettings;

// Max gets value / 9.81 and Min value / -9.81 of the first shear envelope of the type;
// both empty without one.
void ShearForceEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                         std::vector<T2DCoordinate>& Min, std::vector<T2DCoordinate>& Max);
// Hogging gets value / 9.81 of the first hogging envelope, Sagging value / -9.81 of the
// first sagging one; a missing envelope leaves its curve empty.
void BendingMomentEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                            std::vector<T2DCoordinate>& Hogging, std::vector<T2DCoordinate>& Sagging);
// All four curves.
TNavoStrengthAllowed StrengthAllowedCurves(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType);

}  // namespace navo
