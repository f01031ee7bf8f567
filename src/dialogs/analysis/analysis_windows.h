// Installs the analysis windows the libraries below ask for by hook: the criteria
// editor of the criteria library and the criteria's table dialogs. Called once at start.
// And the analysis windows the edit commands open through their dialog hooks.
#pragma once

#include "commands/edit_dialogs.h"

namespace navo {

void InstallAnalysisWindows();

// The window of Kind on Ship filled from Settings (written back on OK); false, showing
// nothing, for a kind without such a window.
bool ShowAnalysisSettingsWindow(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Settings);
// The analysis window of Kind on Ship; false, showing nothing, for a kind it has none of.
bool ShowAnalysisModelWindow(TNavoModelDialog Kind, TNavoShip& Ship);
// The wave-resistance input file window on Ship preset with Input; true, with Input
// holding its values, on OK.
bool ShowMichletFileWindow(TNavoShip& Ship, TNavoMichletInput& Input);

}  // namespace navo
