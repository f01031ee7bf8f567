// The online update command: the check (by hand, or silent when due), the update dialog,
// and what follows an install. The windows it needs are a narrow interface of its own.
#pragma once

#include <functional>
#include <string>

namespace navo {

class TNavoAppUpdate;
class TNavoEdit;

class TNavoUpdateWindows {
 public:
  virtual ~TNavoUpdateWindows() = default;
  // The update dialog over Update's chosen packages, which installs them on Install;
  // true when it closed with OK.
  virtual bool UpdateDialog(TNavoAppUpdate& Update) = 0;
  // Closes the main window through its close query and, once it has closed, starts the
  // program of the install root Root's current version.
  virtual void RestartProgram(const std::string& Root) = 0;
  // Runs Transfer, the fetch of the update list, and answers what it answered. Windows
  // run it on a worker and keep the program responsive meanwhile; a check by hand shows
  // its progress with Cancel, which sets Update's abort (then false). Without windows it
  // runs here.
  virtual bool RunTransfer(TNavoAppUpdate& Update, bool Silent, const std::function<bool()>& Transfer) {
    return Transfer();
  }
};

// Looks for updates on the server the update settings (SettingsFile, or the user's
// update.cfg when empty) name; nothing at all without one. A silent check runs only when
// due by the preferences' interval or when an update is to go on, and shows the dialog
// only when packages fit. After an install, FinishUpdate.
void CheckForUpdates(TNavoEdit& Edit, TNavoUpdateWindows& Windows, bool SilentCheck,
                     const std::string& SettingsFile = "");
// What follows an install: changelog.txt in the user's folder, the question to view it
// (escaped, in the report viewer) and the question to restart, which on Yes asks the
// windows to restart.
void FinishUpdate(TNavoEdit& Edit, TNavoUpdateWindows& Windows, TNavoAppUpdate& Update);

}  // namespace navo
