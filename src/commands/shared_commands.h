// Commands that more than one room runs. They live in the folder's root, beside the room
// base, so that no room reaches into another room for them.
#pragma once

namespace navo {

class TNavoEdit;
class TNavoWeightGroup;

// "New group" appended to the ship's groups; no undo step (the callers take one).
TNavoWeightGroup* LoadCase_NewWeightGroup(TNavoEdit& Edit);

}  // namespace navo
