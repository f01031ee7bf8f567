#include "platform/main_window.h"

namespace navo {

namespace {
// Set and read on the GUI thread only, as the window itself.
TNavoMainWindow* InstalledMainWindow = nullptr;
}

TNavoMainWindow* MainWindow() { return InstalledMainWindow; }
void SetMainWindow(TNavoMainWindow* Window) { InstalledMainWindow = Window; }

}  // namespace navo
