// Installs the analysis windows the libraries below ask for by hook: the criteria
// editor of the criteria library and the criteria's table dialogs. Called once at start.
#pragma once

namespace navo {

void InstallAnalysisWindows();

}  // namespace navo
