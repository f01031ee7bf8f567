// What the ship keeps of the subsystems that have not landed yet: the damage-stability
// and oil-outflow objects and the resistance module, each writing its real block.
#pragma once

#include "ship/stand_ins/damage_blocks.h"
#include "ship/stand_ins/resistance_block.h"
