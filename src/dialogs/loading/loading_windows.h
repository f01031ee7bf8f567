// The loading windows behind the edit commands' model-dialog hook.
#pragma once

#include <optional>

#include "commands/edit_dialogs.h"

class QWidget;

namespace navo {

class TNavoLoadCase;
class TNavoShip;

// Runs the loading or tank window of Kind on Ship over Parent; its result, or nullopt
// when Kind is no such window.
std::optional<bool> RunLoadingWindow(TNavoModelDialog Kind, TNavoShip& Ship, QWidget* Parent);
// The deadweight check of LoadCase (null: none) on Ship over Parent; true on OK.
bool RunDeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase, QWidget* Parent);

}  // namespace navo
