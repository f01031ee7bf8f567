// Tanks name their weight group by its position in the model's list, so reordering the
// groups and counting a group's tanks go through the tank list.
#pragma once

#include <cstdint>

namespace navo {

class TNavoShip;
class TNavoWeightGroup;

// Moves Group to NewIndex of Ship's groups (the end when beyond it); every tank keeps
// its group.
void MoveWeightGroup(TNavoShip& Ship, TNavoWeightGroup* Group, int32_t NewIndex);
// The tanks of Ship that belong to Group.
int32_t TanksInWeightGroup(const TNavoShip& Ship, const TNavoWeightGroup* Group);

}  // namespace navo
