// The panel a drawn view lives on: a window control that hands its client size to its
// client, asks it for the picture whenever it must repaint, and repaints when the client
// asks. The client draws into its own bitmap; the panel only shows it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/bitmap.h"
#include "platform/input_types.h"

namespace navo {

// The cursors a panel client may ask for over its picture.
enum : int32_t {
  kCursorDefault = 0,
  kCursorRotate = 1,
  kCursorPan = 2,
  kCursorSetOrigin = 3,
  kCursorSetScale = 4,
  kCursorTransparentColor = 5,
  // Over the handles of a box: move, turn, and resize along an axis or a diagonal.
  kCursorMove = 6,
  kCursorHand = 7,
  kCursorSizeNS = 8,
  kCursorSizeWE = 9,
  kCursorSizeNESW = 10,
  kCursorSizeNWSE = 11
};

class TPanelClient {
 public:
  virtual ~TPanelClient() = default;
  // The panel's client area changed size (also once when it is first shown).
  virtual void PanelResized(int32_t Width, int32_t Height) = 0;
  // Draws the picture at the current client size and returns it.
  virtual const TBitmap& PanelPaint() = 0;
  // The panel hands over how to ask it for a repaint (empty: the panel is gone).
  virtual void SetRepaintRequest(std::function<void()> Request) = 0;
  // The panel hands over how to ask it for the keyboard focus.
  virtual void SetFocusRequest(std::function<void()>) {}
  // Mouse and keys over the panel, in client pixels; a client that does not handle
  // them ignores them. The wheel answers whether it was used.
  virtual void PanelMouseDown(TMouseButton, TShiftState, int32_t, int32_t) {}
  virtual void PanelMouseMove(TShiftState, int32_t, int32_t) {}
  virtual void PanelMouseUp(TMouseButton, TShiftState, int32_t, int32_t) {}
  virtual bool PanelMouseWheel(TShiftState, int32_t, int32_t, int32_t, bool) { return false; }
  virtual void PanelKeyPress(char) {}
  virtual void PanelKeyUp(uint16_t, TShiftState) {}
  virtual void PanelDoubleClick(int32_t, int32_t) {}
  virtual void PanelMouseEnter() {}
  virtual void PanelMouseLeave() {}
  // The cursor the client wants over the panel now (one of kCursorDefault ..).
  virtual int32_t PanelCursor() const { return kCursorDefault; }
};

}  // namespace navo
