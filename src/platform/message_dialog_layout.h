// Where the parts of the suite's message dialog go: margins, spacing and button sizes
// follow the font's average character, as a standard dialog's do, so the dialog scales
// with its font. Computed from measurements alone, without a window.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen_types.h"
#include "platform/ui.h"

namespace navo {

// The side of the dialog type's icon.
inline constexpr int32_t kMessageDialogIconSize = 32;

// What the layout follows: the window's measurements with its font, and the request.
struct TMessageDialogMeasures {
  int32_t CharWidth = 0;   // the font's average character
  int32_t CharHeight = 0;
  int32_t TextWidth = 0;   // the message wrapped within half the screen's width
  int32_t TextHeight = 0;  // 0 for an empty message
  bool WithIcon = false;
  TMsgDlgButtons Buttons = 0;
  // The width each requested button's caption needs, padding included.
  std::array<int32_t, kMsgDlgBtnCount> CaptionWidths{};
  bool WithCheckBox = false;
  int32_t CheckTextWidth = 0;  // the check box's caption wrapped like the message
  int32_t CheckBoxHeight = 0;
  TScreenSize Screen;
  int32_t X = -1;  // the caller's left edge, or -1
  int32_t Y = -1;  // the caller's top edge, or -1
  bool RightToLeft = false;
};

struct TMessageDialogLayout {
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  TPoint Position;  // the window's top left on the screen
  // In the window's client area; Icon and CheckBox stay empty when there is none.
  TRect Icon;
  TRect Message;
  TRect CheckBox;
  // Every button is as wide as the widest; only the requested kinds have a rectangle,
  // left to right in ascending kind order.
  std::array<TRect, kMsgDlgBtnCount> Buttons{};
};

// The platform's rounded a * b / c (halves away from zero); -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

TMessageDialogLayout LayOutMessageDialog(const TMessageDialogMeasures& measures);

// The button Enter presses: OK, else Yes, else Retry (which may not be shown: then none).
TMsgDlgBtn MessageDialogDefaultButton(TMsgDlgButtons buttons);
// The button Escape presses: Cancel, else No, else OK (which may not be shown: then none).
TMsgDlgBtn MessageDialogCancelButton(TMsgDlgButtons buttons);

}  // namespace navo
