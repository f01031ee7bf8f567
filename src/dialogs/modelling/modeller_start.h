// How the modeller starts: the suite's start-up initialisations, then the main window
// with a model. Kept out of main() so that tests and benchmarks start it the same way.
#pragma once

#include <memory>
#include <string>

#include "dialogs/modelling/main_form.h"

namespace navo {

// The kernel's tables and random generator, the language of the preferences, the
// message dialog's texts, the Qt drawing and picture services, the lighting dialog and
// the report logo.
void InitializeModeller();

// The main window, shown where the last run left it (maximised on the first run), with
// FileName opened; with no name, or when the file cannot be opened (the message says
// why), a new model of the new-model dialog's defaults.
// Scripted: a run that leaves the user's files alone, so its steps write no backup.
std::unique_ptr<TMainForm> CreateModellerWindow(const std::string& FileName, bool Scripted = false);

// The program: the Qt application, the start-up initialisations, the main window and the
// message loop. Arguments: an optional model file, and for scripted runs
// "--screenshot <png>", which saves a picture of the main window once it has painted and
// quits without asking about the new model; with "--action <name>" as well, the picture is
// of the window that the main window's action opens.
int RunModeller(int argc, char** argv);

}  // namespace navo
