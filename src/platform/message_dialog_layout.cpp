/*
 * Turns measurements into rectangles in one pass: spacing from the character size, then the common
 * button width, the client size, and finally the position and the parts. No state is kept between
 * calls. The order matters, because the check box and the button row are centred in the client
 * width worked out before them.
 */
#include "platform/message_dialog_layout.h"

#include <algorithm>
#include <cstdlib>

namespace navo {

namespace {

// A kind is a bit position in the set, so the loops below can test the kinds by counting.
bool Requested(TMsgDlgButtons buttons, int32_t kind) { return buttons & (1u << kind); }

TRect RectOf(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

}  // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // 64 bits hold the product of any two 32-bit factors. MulDiv(10, 7, 4) is 17.5 and gives (70 +
  // 2) / 4 = 18; MulDiv(-10, 7, 4) gives -18.
  const int64_t product = int64_t{a} * b;
  // The half takes the product's sign, so the quotient's magnitude rounds up at .5.
  const int64_t half = product >= 0 ? std::abs(int64_t{c}) / 2 : -(std::abs(int64_t{c}) / 2);
  return static_cast<int32_t>((product + half) / c);
}

TMessageDialogLayout LayOutMessageDialog(const TMessageDialogMeasures& m) {
  // Horizontal lengths scale with CharWidth / 4, vertical ones with CharHeight / 8. A 6 x 13
  // character gives margins of 15 and 16, and buttons 29 high and at least 75 wide.
  const int32_t horzMargin = MulDiv(10, m.CharWidth, 4);
  const int32_t vertMargin = MulDiv(10, m.CharHeight, 8);
  const int32_t horzSpacing = MulDiv(10, m.CharWidth, 4);
  const int32_t vertSpacing = MulDiv(10, m.CharHeight, 8);
  const int32_t buttonHeight = MulDiv(18, m.CharHeight, 8);
  const int32_t buttonSpacing = MulDiv(4, m.CharWidth, 4);
  int32_t buttonWidth = MulDiv(50, m.CharWidth, 4);
  int32_t buttonCount = 0;
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(m.Buttons, kind)) continue;
    ++buttonCount;
    buttonWidth = std::max(buttonWidth, m.CaptionWidths[static_cast<size_t>(kind)]);
  }

  int32_t iconTextWidth = m.TextWidth;
  int32_t iconTextHeight = m.TextHeight;
  if (m.WithIcon) {
    iconTextWidth += horzSpacing + kMessageDialogIconSize;
    iconTextHeight = std::max(iconTextHeight, kMessageDialogIconSize);
  }
  const int32_t buttonGroupWidth =
      buttonCount > 0 ? buttonWidth * buttonCount + buttonSpacing * (buttonCount - 1) : 0;
  const int32_t boxWidth = m.WithCheckBox ? m.CheckTextWidth + 25 : 0;
  const int32_t boxHeight = m.WithCheckBox ? m.CheckBoxHeight : 0;

  TMessageDialogLayout layout;
  // A text 200 wide with an icon takes 200 + 15 + 32 = 247, two buttons of 75 set 6 apart take
  // 156, so the client is 247 + 30 = 277 wide. The check box adds its own 10 pixels instead of the
  // margins.
  layout.ClientWidth = std::max(std::max(iconTextWidth, buttonGroupWidth) + 2 * horzMargin, boxWidth + 10);
  layout.ClientHeight = iconTextHeight + buttonHeight + vertSpacing + 2 * vertMargin + boxHeight;

  // Centred on the screen unless the caller places it.
  layout.Position.X = m.X >= 0 ? m.X : m.Screen.Width / 2 - layout.ClientWidth / 2;
  layout.Position.Y = m.Y >= 0 ? m.Y : m.Screen.Height / 2 - layout.ClientHeight / 2;

  // The box's bottom edge ends 5 pixels above the button row, whose top is moved down by the same
  // boxHeight.
  if (m.WithCheckBox) {
    layout.CheckBox = RectOf((layout.ClientWidth - boxWidth) / 2, vertMargin + iconTextHeight + vertSpacing - 5,
                             boxWidth, boxHeight);
  }
  if (m.WithIcon) layout.Icon = RectOf(horzMargin, vertMargin, kMessageDialogIconSize, kMessageDialogIconSize);
  int32_t messageLeft = iconTextWidth - m.TextWidth + horzMargin;
  if (m.RightToLeft) messageLeft = layout.ClientWidth - messageLeft - m.TextWidth;
  layout.Message = RectOf(messageLeft, vertMargin, m.TextWidth, m.TextHeight);

  // In the example above the row starts at (277 - 156) / 2 = 60 and the second button at 60 + 75 +
  // 6 = 141.
  int32_t x = (layout.ClientWidth - buttonGroupWidth) / 2;
  const int32_t y = iconTextHeight + vertMargin + vertSpacing + boxHeight;
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(m.Buttons, kind)) continue;
    layout.Buttons[static_cast<size_t>(kind)] = RectOf(x, y, buttonWidth, buttonHeight);
    x += buttonWidth + buttonSpacing;
  }
  return layout;
}

TMsgDlgBtn MessageDialogDefaultButton(TMsgDlgButtons buttons) {
  return Requested(buttons, mbOK) ? mbOK : Requested(buttons, mbYes) ? mbYes : mbRetry;
}

TMsgDlgBtn MessageDialogCancelButton(TMsgDlgButtons buttons) {
  return Requested(buttons, mbCancel) ? mbCancel : Requested(buttons, mbNo) ? mbNo : mbOK;
}

}  // namespace navo
