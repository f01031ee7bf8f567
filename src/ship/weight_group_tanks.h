// Tanks name their weight group by its position in the model's list, so reordering the
// groups and counting a group's tanks go through the tank list.
#pragma once

#include <cstdint>

#include "model/weight_group.h"

namespace navo {

class TNavoShip;

// Moves Group to NewIndex of Ship's groups (the end when beyond it); every tank keeps
// its group.
void MoveWeightGroup(TNavoShip& Ship, TNavoWeightGroup* Group, int32_t NewIndex);
// The tanks of Ship that belong to Group.
int32_t TanksInWeightGroup(const TNavoShip& Ship, const TNavoWeightGroup* Group);
// Every load-case item of a calculated tank kind that holds one of Group's tanks takes
// that tank's relative density, keeping its weight; whether any item changed.
bool ForceWeightGroupDensities(TNavoShip& Ship, const TNavoWeightGroup& Group);
// Group takes Type (its setter forces the densities when the type no longer allows
// others), and a warning says so when any load-case item changed.
void ChangeWeightGroupType(TNavoWeightGroup& Group, TNavoWeightGroupType Type);

}  // namespace navo
