// The damage windows behind the edit commands' model-dialog hook: the deterministic and
// probabilistic damage stability and the oil outflow.
#pragma once

#include <optional>

#include "commands/edit_dialogs.h"

namespace navo {

class TNavoShip;

// Runs the damage window of Kind on Ship; its result, or nullopt when Kind is no damage
// window.
std::optional<bool> RunDamageWindow(TNavoModelDialog Kind, TNavoShip& Ship);

}  // namespace navo
