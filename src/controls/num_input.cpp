/*
 * Turns a line edit into a number field that keeps a stored number, FValue, beside the text on
 * show. UpdateText goes from number to text, ParseText from text to number, and Valid checks a
 * number against the range. Key presses pass through HandleKey and the character rules, while
 * Enter, a paste, leaving the field and a call of Value can read the text back. FDataModified says
 * whether the text holds typing still to be read; without it an exit only rewrites the stored
 * number. A refused exit brings the focus back through KeepFocus.
 */
#include "controls/num_input.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

#include <cmath>

#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "platform/qt/event_guard.h"
#include "platform/ui.h"

namespace navo {

namespace {

// The field's text one byte per character; anything outside ASCII becomes '?', which
// no number holds, so positions stay those of the widget.
std::string AsciiText(const QString& text) {
  std::string ascii;
  ascii.reserve(static_cast<size_t>(text.size()));
  // Works on UTF-16 units, as the widget's positions do: a character made of two units gives two
  // question marks.
  for (QChar c : text) ascii += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
  return ascii;
}

bool IsFocusLeavingWindow(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TNavoNumInput::TNavoNumInput(QWidget* parent) : QLineEdit(parent) {
  // Taken before the first UpdateText, which sets the text colour to it.
  OldColor = palette().color(QPalette::Text);
  resize(85, sizeHint().height());
  UpdateTextMargin();
  setText("0.0");
  UpdateText();
  // Edits that bypass the key handler (the context menu's paste, a drop) count as typing,
  // so that leaving the field reads them rather than writing the old value back.
  connect(this, &QLineEdit::textEdited, this, [this] { FDataModified = true; });
}

std::string TNavoNumInput::TextUtf8() const { return text().toStdString(); }

void TNavoNumInput::SetTextUtf8(const std::string& value) { setText(QString::fromStdString(value)); }

void TNavoNumInput::RaiseEvent(const TNotifyEvent& event) {
  if (event) event(this);
}

void TNavoNumInput::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  update();
}

void TNavoNumInput::SetDecimals(uint16_t value) {
  if (value == FDecimals) return;
  // An integer field has no decimals whatever is asked for.
  FDecimals = FDataType == dtFloat ? value : 0;
  UpdateText();
}

void TNavoNumInput::SetDigits(uint16_t value) {
  if (value == FDigits) return;
  FDigits = value;
  UpdateText();
}

// The maximum wins: a minimum above it is pulled down to it. To move a range of 0 to 10 up to 20
// to 30, set the maximum first; SetMin(20) before that would leave the minimum at 10. A stored
// value below the new minimum is raised to it.
void TNavoNumInput::SetMin(long double value) {
  if (value == FMin) return;
  FMin = value;
  CheckIntegerRange();
  if (FMin > FMax) FMin = FMax;
  if (FValue <= FMin) FValue = FMin;
  UpdateText();
}

// Here the minimum wins. To move a range of 20 to 30 down to 0 to 10, set the minimum first;
// SetMax(10) before that would leave the maximum at 20.
void TNavoNumInput::SetMax(long double value) {
  if (value == FMax) return;
  FMax = value;
  CheckIntegerRange();
  if (FMax <= FMin) FMax = FMin;
  if (FValue > FMax) FValue = FMax;
  UpdateText();
}

void TNavoNumInput::SetDataType(TDataType value) {
  if (value == FDataType) return;
  FDataType = value;
  if (FDataType == dtInteger) FDecimals = 0;
  CheckIntegerRange();
  UpdateText();
}

void TNavoNumInput::SetValidate(bool value) {
  if (value == FValidate) return;
  FValidate = value;
  if (FValidate && (FValue <= FMin || FValue > FMax)) {
    FValue = FMin;
    UpdateText();
  }
}

// Reads the text on show, so it also gives a number that is typed but not yet confirmed. The
// result goes into FValue without a range check and without events.
long double TNavoNumInput::Value() {
  try {
    FValue = ParseText(TextUtf8());
  } catch (const ENavoConvertError&) {
    // Half-typed text ("-", "1e") is not a value yet: the stored one stands.
  }
  return FValue;
}

void TNavoNumInput::SetValue(long double value) {
  // Valid takes the number by reference and may replace it with one inside the range; the
  // corrected number is what gets stored.
  Valid(value);
  FValue = value;
  UpdateText();
}

int32_t TNavoNumInput::AsInteger() { return NumInputAsInteger(Value()); }

long double TNavoNumInput::ParseText(const std::string& text) {
  // Cleared first, so that a text that fails to parse does not leave the flag of an earlier one.
  FRelativevalue = false;
  TParsedNumInput parsed = ParseNumInputText(text, FAllowRelativeValues);
  FRelativevalue = parsed.Relative;
  return parsed.Value;
}

// True means the number may be used as it is. False means it was out of range, even if it has been
// corrected since: value then holds the replacement, and the caller decides whether to take it.
// With FOutOfRangeMessage the user is told and the nearer bound is returned; without it the
// correction is stored quietly, with the value events raised around it.
bool TNavoNumInput::Valid(long double& value) {
  if (!FValidate || (FMin <= value && value <= FMax)) return true;
  if (FOutOfRangeMessage) {
    MessageDialog(GetUserString(205) + " " + FormatFixed(FMin, 7, FDecimals) + " " + GetUserString(206) + " " +
                      FormatFixed(FMax, 7, FDecimals),
                  mtError, ButtonSet({mbOK}), 0);
    value = value < FMin ? FMin : FMax;
    // Shows FValue, the number stored before, and not the bound just put into value.
    UpdateText();
    return false;
  }
  long double rounded = value;
  try {
    // Judges the number as the field would write it. With a range of 0 to 10 and two decimals,
    // 10.004 becomes 10.00 and needs no clamping, while 12 stays 12 and is cut to 10 below.
    rounded = NumInputTextToFloat(FormatFixed(value, FDigits, FDecimals));
  } catch (const ENavoConvertError&) {
    // An unwritable value keeps its own digits.
  }
  if (rounded < FMin) rounded = FMin;
  if (rounded > FMax) rounded = FMax;
  value = rounded;
  if (value != FValue) {
    RaiseEvent(OnBeforeSetValue);
    FValue = value;
    UpdateText();
    RaiseEvent(OnAfterSetValue);
  }
  return false;
}

// Rewrites the text from FValue. setText emits no textEdited, so this does not count as typing,
// but it clears the undo history: Escape can't go back beyond it.
void TNavoNumInput::UpdateText() {
  if (FDataType == dtFloat) {
    SetTextUtf8(FormatFixed(FValue, FDigits, FDecimals));
  } else {
    // The stored number itself is rounded, not just its text. In the default rounding mode halves
    // go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    FValue = std::nearbyint(FValue);
    SetTextUtf8(FormatFixed(FValue, 18, 0));
  }
  QPalette colours = palette();
  colours.setColor(QPalette::Text, OldColor);
  setPalette(colours);
}

void TNavoNumInput::CheckIntegerRange() {
  if (FDataType != dtInteger) return;
  // The qualifier is needed: inside the class the bare name would mean this method, not the free
  // function.
  TNumRange range = navo::CheckIntegerRange({FMin, FMax, FValue});
  FMin = range.Min;
  FMax = range.Max;
  FValue = range.Value;
}

void TNavoNumInput::UpdateTextMargin() {
  const int systemHeight = QFontMetrics(QApplication::font()).height();
  const int ownHeight = QFontMetrics(font()).height();
  // A quarter of the smaller font height: heights of 16 and 20 give 4.
  FTextMargin = std::min(systemHeight, ownHeight) / 4;
}

bool TNavoNumInput::HoldsNoValue() const { return NumInputHoldsNoNumber(TextUtf8()); }

void TNavoNumInput::ShowNoNumber() { MessageDialog(NoNumberText(*this), mtError, ButtonSet({mbOK}), 0); }

void TNavoNumInput::ShowNotANumber(const std::string& text) {
  MessageDialog("'" + text + "'" + GetUserString(207) + ".", mtError, ButtonSet({mbOK}), 0);
}

void TNavoNumInput::keyPressEvent(QKeyEvent* event) {
  RunGuarded([&] { HandleKey(event); });
}

void TNavoNumInput::HandleKey(QKeyEvent* event) {
  event->accept();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier);
  switch (event->key()) {
    case Qt::Key_Up:
      // Deferred so that the focus changes after this key event is done; leaving may run ExitEdit
      // and open a message.
      QTimer::singleShot(0, this, [this] { focusNextPrevChild(false); });
      return;
    case Qt::Key_Down:
      QTimer::singleShot(0, this, [this] { focusNextPrevChild(true); });
      return;
    case Qt::Key_Delete:
      // Deleting changes the text; it is not a typed character, so no character rules run.
      FDataModified = true;
      QLineEdit::keyPressEvent(event);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!HandleEnter()) event->ignore();  // the dialog's default button may act on it
      return;
    case Qt::Key_Escape:
      undo();
      selectAll();
      return;
    case Qt::Key_Backspace:
      // Backspace follows the number rules in HandleCharacter, unlike Delete, which the base class
      // carries out.
      HandleCharacter(kKeyBackspace);
      return;
    default:
      break;
  }
  // Tested before the printable check, which would pass the paste shortcut on to the base class
  // and so around HandlePaste.
  if (event->matches(QKeySequence::Paste)) {
    HandlePaste();
    return;
  }
  const QString typed = event->text();
  const bool printable = typed.size() == 1 && typed[0].isPrint() && !(modifiers & Qt::ControlModifier);
  if (!printable) {
    QLineEdit::keyPressEvent(event);  // copy, cut, caret movement, selection
    return;
  }
  HandleCharacter(typed[0].unicode() < 128 ? static_cast<char>(typed[0].unicode()) : '?');
}

// True when the key was consumed.
bool TNavoNumInput::HandleEnter() {
  if (FTabOnEnterKey) {
    long double stored = FValue;
    if (Valid(stored)) {
      RaiseEvent(OnBeforeSetValue);
      QTimer::singleShot(0, this, [this] { focusNextPrevChild(true); });
      RaiseEvent(OnAfterSetValue);
    }
    return true;
  }
  if (HoldsNoValue()) {
    ShowNoNumber();
    return true;
  }
  long double value = 0;
  try {
    value = ParseText(TextUtf8());
  } catch (const ENavoConvertError&) {
    ShowNotANumber(TextUtf8());
    selectAll();
    return true;
  }
  if (!Valid(value)) return true;
  FValue = value;
  UpdateText();
  RaiseEvent(OnAfterSetValue);
  return false;
}

void TNavoNumInput::HandleCharacter(char key) {
  // Either point types the separator, whatever the keyboard's locale.
  if (key == kNumOtherDecimalSeparator) key = kNumDecimalSeparator;
  if (IsNumInputCharacter(key, FAllowRelativeValues)) {
    FDataModified = true;
    if (key == kNumDecimalSeparator && FDataType == dtInteger) {
      // A key of 0 stands for a character that is not to be typed; it still goes through the rules
      // below.
      key = 0;
    } else if (OnKeyPress) {
      OnKeyPress(this, key);
      // When the key is Enter after the handler has run, the text is committed as it stands and no
      // character is applied.
      if (key == kKeyEnter) {
        if (HoldsNoValue()) {
          ShowNoNumber();
          return;
        }
        RaiseEvent(OnBeforeSetValue);
        FValue = ParseText(TextUtf8());
        RaiseEvent(OnAfterSetValue);
        return;
      }
    }
  } else {
    key = 0;
  }
  TNumEditState state;
  state.Text = AsciiText(text());
  // Without a selection the caret counts as a selection of length 0. In "12.5" with "2." selected,
  // the start is 1 and the length 2.
  state.SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
  state.SelLength = hasSelectedText() ? static_cast<int32_t>(selectedText().size()) : 0;
  TNumKeyRules rules;
  rules.Digits = FDigits;
  rules.Decimals = FDataType == dtInteger ? 0 : FDecimals;
  rules.AllowRelativeValues = FAllowRelativeValues;
  TNumKeyResult result = ApplyNumInputKey(state, key, rules);
  if (result.Beep) Ui().Beep();
  if (result.State.Text != state.Text) {
    // Replaced as one edit, so Esc can take it back.
    selectAll();
    insert(QString::fromLatin1(result.State.Text.data(), static_cast<qsizetype>(result.State.Text.size())));
  }
  // Comes after the insert, which leaves the caret at the end of the text.
  if (result.State.SelLength > 0)
    setSelection(result.State.SelStart, result.State.SelLength);
  else
    setCursorPosition(result.State.SelStart);
}

// The paste is judged by the whole text it produces, not by the clipboard alone: "5" pasted behind
// "12" is read as 125. A result that is no number is undone with a beep.
void TNavoNumInput::HandlePaste() {
  const QString remembered = text();
  insert(QString::fromStdString(Ui().ClipboardText()));
  try {
    FValue = ParseText(TextUtf8());
  } catch (const ENavoConvertError&) {
    undo();
    Ui().Beep();
    return;
  }
  long double value = FValue;
  // A corrected number goes straight into FValue, so the exit has nothing left to read from the
  // text.
  FDataModified = Valid(value);
  FValue = value;
  UpdateText();
  // The length counts every character, sign and separator included: "-1.25" is 5 long.
  if (text().size() > FDigits) {
    setText(remembered);
    Ui().Beep();
  }
}

void TNavoNumInput::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // FDataModified is left as it was, so that the next exit checks the text again.
  if (FRefocusing) {  // the focus comes back after a refused exit: the edit goes on
    FRefocusing = false;
    selectAll();
    return;
  }
  if (!FAutoSelect) {
    deselect();
    setCursorPosition(0);
  } else if (event->reason() != Qt::MouseFocusReason) {
    selectAll();
  }
  FFocused = true;
  FDataModified = false;
}

void TNavoNumInput::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The field stays in its editing state, with the text unread, while another window or a popup
  // has the focus.
  if (IsFocusLeavingWindow(event->reason())) return;
  bool accepted = true;
  RunGuarded([&] { accepted = ExitEdit(); });
  // A refused exit ends here: OnExit is not raised and FFocused stays set.
  if (!accepted) {
    KeepFocus();
    return;
  }
  FFocused = false;
  update();
  RunGuarded([&] { RaiseEvent(OnExit); });
}

void TNavoNumInput::KeepFocus() {
  selectAll();
  FRefocusing = true;
  // The focus is fetched back once the current focus change is over. A field hidden or disabled by
  // then can't take it, and the flag must be cleared, or the next ordinary entry would pass for a
  // return.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && isEnabled()) {
      setFocus(Qt::OtherFocusReason);
    } else {
      FRefocusing = false;
    }
  });
}

// The exit's handling of the text; false when the focus must stay.
bool TNavoNumInput::ExitEdit() {
  // Nothing was typed, so the stored number is shown again and neither the range nor the events
  // come into play.
  if (!FDataModified) {
    UpdateText();
    return true;
  }
  const std::string exitText = NumInputExitText(TextUtf8());
  SetTextUtf8(exitText);
  // An emptied field is no 0: the focus stays until a number is typed (or the dialog is
  // cancelled), and the field is named.
  if (HoldsNoValue()) {
    ShowNoNumber();
    IsValid = false;
    return false;
  }
  long double value = 0;
  try {
    value = ParseText(exitText);
  } catch (const ENavoConvertError&) {
    ShowNotANumber(exitText);
    IsValid = false;
    return false;
  }
  // A number corrected by Valid still keeps the focus, so that the user sees the change. With a
  // range of 0 to 10, 5 stored and 12 typed, the quiet correction shows 10; the next exit reads 10
  // and passes.
  if (!Valid(value)) {
    IsValid = false;
    return false;
  }
  IsValid = true;
  // The events mark a change of the stored number; typing the same number again raises none.
  if (value != FValue) {
    RaiseEvent(OnBeforeSetValue);
    FValue = value;
    RaiseEvent(OnAfterSetValue);
  }
  UpdateText();
  return true;
}

// Runs the exit's checks without moving the focus. On success the typing counts as read, so a
// later exit only rewrites the number; on failure the text is selected for retyping.
bool TNavoNumInput::CommitEdit() {
  if (!ExitEdit()) {
    selectAll();
    return false;
  }
  FDataModified = false;
  return true;
}

void TNavoNumInput::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // The margin depends on the font height and would go stale with a new font.
  if (event->type() == QEvent::FontChange) UpdateTextMargin();
}

void TNavoNumInput::paintEvent(QPaintEvent* event) {
  // While editing, the base class draws the text, since it also draws the caret and the selection.
  // Centred and right-aligned text is drawn below, and only without the focus.
  if (FFocused || FAlignment == taLeftJustify) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  const QRect client = hasFrame() ? style()->subElementRect(QStyle::SE_LineEditContents, &frame, this) : rect();
  painter.fillRect(client, isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
  painter.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(100, 100, 100));
  painter.setFont(font());
  painter.setClipRect(client);
  const int margin = hasFrame() ? FTextMargin : 0;
  const int textWidth = fontMetrics().horizontalAdvance(text());
  // right() is the last pixel inside, hence the + 1. In a client area from 0 to 99 with text 40
  // wide and a margin of 4, right alignment starts at 56 and centring at 30.
  const int x = FAlignment == taRightJustify ? client.right() + 1 - textWidth - margin
                                             : (client.left() + client.right() + 1 - textWidth) / 2;
  painter.drawText(x, client.top() + margin + fontMetrics().ascent(), text());
}

}  // namespace navo
