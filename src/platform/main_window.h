// The program's main window as the preferences see it: its placement and its toolbars.
// Programs without a main window (tests, tools) install none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

// 0 normal, 1 minimised, 2 maximised.
enum TNavoWindowState : int32_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

struct TNavoToolbarPlacement {
  std::string Name;
  bool Visible = true;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // In a dock container (position within it) or floating (screen position).
  bool Docked = true;
};

class TNavoMainWindow {
 public:
  virtual ~TNavoMainWindow() = default;
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual TNavoWindowState WindowState() const = 0;
  virtual void SetWindowState(TNavoWindowState State) = 0;
  virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
  // Toolbars are remembered only when the window has a container that docks them.
  virtual bool HasToolbarDock() const = 0;
  virtual std::vector<TNavoToolbarPlacement> Toolbars() const = 0;
  // Makes the first toolbar of that name float in the rectangle.
  virtual void FloatToolbar(const std::string& Name, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) = 0;
  virtual void PlaceToolbar(const std::string& Name, bool Visible, int32_t Left, int32_t Top, int32_t Width,
                            int32_t Height) = 0;
  // A JPEG picture (quality 90) of the window's contents fitted into 400 x 300 pixels
  // with its aspect ratio kept; empty for a window of no size.
  virtual std::vector<uint8_t> PreviewJpeg() const = 0;
};

// The installed main window, or null.
TNavoMainWindow* MainWindow();
void SetMainWindow(TNavoMainWindow* Window);

}  // namespace navo
