// The message dialog's layout from its measurements alone: sizes that follow the
// average character, the rounding of MulDiv, centring, the caller's position, the
// check box, right-to-left text and the choice of default and cancel buttons.
#include "platform/message_dialog_layout.h"

#include <gtest/gtest.h>

namespace navo {
namespace {

TMessageDialogMeasures Measures(int32_t cx, int32_t cy, int32_t textWidth, int32_t textHeight, bool icon,
                                TMsgDlgButtons buttons) {
  TMessageDialogMeasures m;
  m.CharWidth = cx;
  m.CharHeight = cy;
  m.TextWidth = textWidth;
  m.TextHeight = textHeight;
  m.WithIcon = icon;
  m.Buttons = buttons;
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) m.CaptionWidths[static_cast<size_t>(kind)] = 30;
  m.Screen = {1920, 1080};
  return m;
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int32_t a, b, c, expected;
  };
  const Case cases[] = {
      {10, 7, 4, 18},    // 17.5
      {10, 5, 4, 13},    // 12.5
      {10, 13, 8, 16},   // 16.25
      {10, 15, 8, 19},   // 18.75
      {-10, 7, 4, -18},  // -17.5
      {10, 7, -4, -18},
      {-10, 7, -4, 18},
      {3, 5, 0, -1},     // no divisor
      {2147483647, 2, 2, 2147483647},  // the product needs 64 bits
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MessageDialogLayout, ErrorWithOneButton) {
  // cx 6, cy 13: margins 15 and 16, spacing 15 and 16, buttons 75 x 29, 6 apart.
  const TMessageDialogLayout l = LayOutMessageDialog(Measures(6, 13, 200, 26, true, ButtonSet({mbOK})));
  EXPECT_EQ(l.ClientWidth, 15 + 32 + 15 + 200 + 15);
  EXPECT_EQ(l.ClientHeight, 16 + 32 + 16 + 29 + 16);
  EXPECT_EQ(l.Position, (TPoint{960 - 277 / 2, 540 - 109 / 2}));
  EXPECT_EQ(l.Icon, (TRect{15, 16, 47, 48}));
  EXPECT_EQ(l.Message, (TRect{62, 16, 262, 42}));
  EXPECT_EQ(l.Buttons[mbOK], (TRect{101, 64, 176, 93}));
  EXPECT_EQ(l.Buttons[mbCancel], TRect{});
  EXPECT_EQ(l.CheckBox, TRect{});
}

TEST(MessageDialogLayout, ButtonsShareTheWidestWidthAndAreCentredInKindOrder) {
  TMessageDialogMeasures m = Measures(6, 13, 40, 13, false, ButtonSet({mbCancel, mbYes, mbNo}));
  m.CaptionWidths[mbNo] = 90;  // wider than the 75 the character gives
  const TMessageDialogLayout l = LayOutMessageDialog(m);
  const int32_t group = 3 * 90 + 2 * 6;
  EXPECT_EQ(l.ClientWidth, group + 2 * 15);  // the buttons, not the text, set the width
  EXPECT_EQ(l.Buttons[mbYes].Left, (l.ClientWidth - group) / 2);
  EXPECT_EQ(l.Buttons[mbNo].Left, l.Buttons[mbYes].Right + 6);
  EXPECT_EQ(l.Buttons[mbCancel].Left, l.Buttons[mbNo].Right + 6);
  for (TMsgDlgBtn kind : {mbYes, mbNo, mbCancel}) {
    EXPECT_EQ(l.Buttons[kind].Right - l.Buttons[kind].Left, 90);
    EXPECT_EQ(l.Buttons[kind].Top, 13 + 16 + 16);  // below the text: no icon to make it 32 high
  }
  // Without an icon the message starts at the margin.
  EXPECT_EQ(l.Message, (TRect{15, 16, 55, 29}));
}

TEST(MessageDialogLayout, CheckBoxSitsBetweenTextAndButtons) {
  TMessageDialogMeasures m = Measures(6, 13, 100, 13, true, ButtonSet({mbYes, mbNo}));
  m.WithCheckBox = true;
  m.CheckTextWidth = 300;
  m.CheckBoxHeight = 20;
  const TMessageDialogLayout l = LayOutMessageDialog(m);
  EXPECT_EQ(l.ClientWidth, 300 + 25 + 10);  // the check box is wider than text and buttons
  EXPECT_EQ(l.ClientHeight, 32 + 29 + 16 + 2 * 16 + 20);
  EXPECT_EQ(l.CheckBox, (TRect{5, 16 + 32 + 16 - 5, 5 + 325, 16 + 32 + 16 - 5 + 20}));
  EXPECT_EQ(l.Buttons[mbYes].Top, 32 + 16 + 16 + 20);
}

TEST(MessageDialogLayout, PlacedWhereTheCallerSaysElseCentred) {
  TMessageDialogMeasures m = Measures(6, 13, 100, 13, false, ButtonSet({mbOK}));
  const TMessageDialogLayout centred = LayOutMessageDialog(m);
  m.X = 40;
  const TMessageDialogLayout left = LayOutMessageDialog(m);
  EXPECT_EQ(left.Position, (TPoint{40, centred.Position.Y}));
  m.X = -1;
  m.Y = 0;
  const TMessageDialogLayout top = LayOutMessageDialog(m);
  EXPECT_EQ(top.Position, (TPoint{centred.Position.X, 0}));
}

TEST(MessageDialogLayout, RightToLeftMirrorsTheMessageBesideTheIcon) {
  TMessageDialogMeasures m = Measures(6, 13, 200, 26, true, ButtonSet({mbOK}));
  m.RightToLeft = true;
  const TMessageDialogLayout l = LayOutMessageDialog(m);
  EXPECT_EQ(l.Message, (TRect{277 - 62 - 200, 16, 277 - 62, 42}));
}

TEST(MessageDialogLayout, NoButtonsAndNoTextStillHaveMargins) {
  const TMessageDialogLayout l = LayOutMessageDialog(Measures(6, 13, 0, 0, false, 0));
  EXPECT_EQ(l.ClientWidth, 30);
  EXPECT_EQ(l.ClientHeight, 29 + 16 + 32);
}

TEST(MessageDialogButtons, DefaultAndCancelKinds) {
  struct Case {
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultKind;
    TMsgDlgBtn cancelKind;
  };
  const Case cases[] = {
      {ButtonSet({mbOK}), mbOK, mbOK},
      {ButtonSet({mbYes, mbNo}), mbYes, mbNo},
      {ButtonSet({mbYes, mbNo, mbCancel}), mbYes, mbCancel},
      {ButtonSet({mbOK, mbCancel}), mbOK, mbCancel},
      {ButtonSet({mbAbort, mbRetry, mbIgnore}), mbRetry, mbOK},  // OK is not shown: no cancel button
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageDialogDefaultButton(c.buttons), c.defaultKind) << c.buttons;
    EXPECT_EQ(MessageDialogCancelButton(c.buttons), c.cancelKind) << c.buttons;
  }
}

}  // namespace
}  // namespace navo
