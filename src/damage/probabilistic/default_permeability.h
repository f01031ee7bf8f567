// The permeability of a damaged space by the kind of space its weight group stands for,
// per subdivision draught, as the probabilistic rules give it.
#pragma once

#include <cstdint>

#include "damage/probabilistic/prob_types.h"

namespace navo {

class TNavoProbDamageStability;
class TNavoWeightGroup;

// The rules' value for a space of GroupType (a TNavoWeightGroupType) at Draft under
// Calculation; 0 for a type or rule set the table does not know.
float DefaultPermeability(TNavoProbDamCalculationType Calculation, TNavoProbDamDraftType Draft, int32_t GroupType);
// A space of Group at Draft under the rules Stability is set to: 0 without a group, the
// group's own value for a user-defined group, else DefaultPermeability.
float DamagePermeability(const TNavoProbDamageStability& Stability, TNavoProbDamDraftType Draft,
                         const TNavoWeightGroup* Group);

}  // namespace navo
