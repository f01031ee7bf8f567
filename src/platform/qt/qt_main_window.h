// The program's main window for the preferences and the model's preview: placement,
// toolbars and a picture of the window's own contents.
#pragma once

#include <QMainWindow>

#include "platform/main_window.h"

namespace navo {

class TQtMainWindow : public TNavoMainWindow {
 public:
  explicit TQtMainWindow(QMainWindow* Window) : FWindow(Window) {}

  int32_t Left() const override;
  int32_t Top() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  TNavoWindowState WindowState() const override;
  void SetWindowState(TNavoWindowState State) override;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  bool HasToolbarDock() const override { return true; }
  std::vector<TNavoToolbarPlacement> Toolbars() const override;
  // Qt lets the user, not the program, undock a toolbar: it stays docked.
  void FloatToolbar(const std::string& Name, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) override {}
  void PlaceToolbar(const std::string& Name, bool Visible, int32_t Left, int32_t Top, int32_t Width,
                    int32_t Height) override;
  // The window's own contents (not whatever covers it on the screen).
  std::vector<uint8_t> PreviewJpeg() const override;

 private:
  QMainWindow* FWindow;
};

// The size a preview picture of Width x Height pixels gets within 400 x 300.
QSize PreviewSize(int Width, int Height);

}  // namespace navo
