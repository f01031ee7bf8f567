// The allowed curves a load case's strength is checked against: for its loading type
// (sea, harbour, dredging) the first of the project's envelopes of each kind, read in
// the calculation's units: the envelopes' kN and kN·m divided by 9.81 into tonnes and
// tonne-metres, and further into long tons and long ton-feet in an imperial project.
#pragma once

#include "loading/solver/strength_data.h"
#include "model/ship_units.h"

namespace navo {

class TNavoProjectSettings;

// Max gets the first shear envelope of the type in the project's weight (kN / 9.81 in
// tonnes) and Min its opposite; both empty without one.
void ShearForceEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                         std::vector<T2DCoordinate>& Min, std::vector<T2DCoordinate>& Max);
// Hogging gets the first hogging envelope in the project's moment (kN·m / 9.81 in
// tonne-metres), Sagging the opposite of the first sagging one; a missing envelope
// leaves its curve empty.
void BendingMomentEnvelopes(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType,
                            std::vector<T2DCoordinate>& Hogging, std::vector<T2DCoordinate>& Sagging);
// All four curves.
TNavoStrengthAllowed StrengthAllowedCurves(const TNavoProjectSettings& Settings, TNavoLoadCaseEnvelope LoadingType);

}  // namespace navo
