// The tank windows behind the edit commands' model-dialog hook, and the windows a tank or
// a drawing opens of its own (sounding pipe, overflows, extrusion curve, arrangement layout).
#pragma once

#include <optional>

#include "commands/edit_dialogs.h"

class QWidget;

namespace navo {

class TNavo2DArrangement;
class TNavoShip;
class TNavoViewport;

// Runs the tank window of Kind on Ship over Parent; its result, or nullopt when Kind is no
// tank window.
std::optional<bool> RunTankWindow(TNavoModelDialog Kind, TNavoShip& Ship, QWidget* Parent);
// The arrangement editor on one of Ship's tank arrangements over Parent, the arrangement
// read back as it was on Cancel; true on OK.
bool RunArrangementEditor(TNavoShip& Ship, TNavo2DArrangement& Arrangement, QWidget* Parent);
// Lets the tanks open their pipe and overflow windows, and the drawings their layout
// window, over Parent; null takes them away.
void InstallTankEditWindows(QWidget* Parent);
// Saves View as a bitmap named after Ship's file under the preferences' export folder; a
// failure is said in a message box.
void SaveViewToExportFolder(TNavoShip& Ship, TNavoViewport& View);

}  // namespace navo
