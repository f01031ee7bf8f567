// The loading windows behind the edit commands' model-dialog hook.
#pragma once

#include <optional>

#include "commands/edit_dialogs.h"

class QWidget;

namespace navo {

class TNavo2DArrangement;
class TNavoLoadCase;
class TNavoShip;
class TNavoViewport;

// Runs the loading window of Kind on Ship over Parent; its result, or nullopt when Kind
// is no loading window built here.
std::optional<bool> RunLoadingWindow(TNavoModelDialog Kind, TNavoShip& Ship, QWidget* Parent);
// The arrangement editor on one of Ship's tank arrangements over Parent, the arrangement
// read back as it was on Cancel; true on OK.
bool RunArrangementEditor(TNavoShip& Ship, TNavo2DArrangement& Arrangement, QWidget* Parent);
// The deadweight check of LoadCase (null: none) on Ship over Parent; true on OK.
bool RunDeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase, QWidget* Parent);
// Saves View as a bitmap named after Ship's file under the preferences' export folder; a
// failure is said in a message box.
void SaveViewToExportFolder(TNavoShip& Ship, TNavoViewport& View);
// Lets the tanks open their pipe and overflow windows, and the drawings their layout
// window, over Parent; null takes them away.
void InstallTankEditWindows(QWidget* Parent);

}  // namespace navo
