// Tanks name their weight group by its position in the model's list, so reordering the
// groups and counting a group's tanks go through the tank list. Each tank of the tank
// list is also one of its group's members, by identity, so that a group counts its
// tanks however the list is reordered.
#pragma once

#include <cstdint>

#include "model/weight_group.h"

namespace navo {

class TNavoShip;
class TNavoTank;

// Moves Group to NewIndex of Ship's groups (the end when beyond it); every tank keeps
// its group.
void MoveWeightGroup(TNavoShip& Ship, TNavoWeightGroup* Group, int32_t NewIndex);
// The tanks of Ship that belong to Group.
int32_t TanksInWeightGroup(const TNavoShip& Ship, const TNavoWeightGroup* Group);
// Puts Tank in the group at Index of Ship's groups (-1: none); a tank of the tank list
// leaves the members of its former group and joins those of the new one.
void SetTankWeightGroup(TNavoShip& Ship, TNavoTank& Tank, int32_t Index);
// Lists Tank among the members of the group at its position, or takes it out of every
// group's members: as it enters and leaves the tank list, or is read.
void JoinWeightGroup(TNavoShip& Ship, TNavoTank& Tank, bool Join);
// Every load-case item of a calculated tank kind that holds one of Group's tanks takes
// that tank's relative density, keeping its weight; whether any item changed.
bool ForceWeightGroupDensities(TNavoShip& Ship, const TNavoWeightGroup& Group);
// Group takes Type (its setter forces the densities when the type no longer allows
// others), and a warning to the group's owner says so when any load-case item changed.
void ChangeWeightGroupType(TNavoWeightGroup& Group, TNavoWeightGroupType Type);

}  // namespace navo
