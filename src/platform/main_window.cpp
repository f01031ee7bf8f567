#include "platform/main_window.h"

namespace navo {

namespace {
TNavoMainWindow* InstalledMainWindow = nullptr;
}

TNavoMainWindow* MainWindow() { return InstalledMainWindow; }
void SetMainWindow(TNavoMainWindow* Window) { InstalledMainWindow = Window; }

}  // namespace navo
