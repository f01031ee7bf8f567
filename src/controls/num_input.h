// The suite's numeric entry field: a line edit that only lets well-formed numbers be
// typed, keeps an extended value with range checks, and shows the number right-aligned
// or centred while it does not have the focus.
#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/commit_edit.h"
#include "controls/control_types.h"  // TAlignment
#include "controls/form_kit.h"  // TNotifyEvent
#include "controls/num_input_rules.h"

namespace navo {

class TNavoNumInput : public QLineEdit, public TNavoCommittableEdit {
  Q_OBJECT

 public:
  explicit TNavoNumInput(QWidget* parent = nullptr);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AllowRelativeValues() const { return FAllowRelativeValues; }
  void SetAllowRelativeValues(bool value) { FAllowRelativeValues = value; }
  uint16_t Decimals() const { return FDecimals; }
  void SetDecimals(uint16_t value);
  uint16_t Digits() const { return FDigits; }
  void SetDigits(uint16_t value);
  long double Max() const { return FMax; }
  void SetMax(long double value);
  long double Min() const { return FMin; }
  void SetMin(long double value);
  TDataType DataType() const { return FDataType; }
  void SetDataType(TDataType value);
  bool OutOfRangeMessage() const { return FOutOfRangeMessage; }
  void SetOutOfRangeMessage(bool value) { FOutOfRangeMessage = value; }
  bool TabOnEnterKey() const { return FTabOnEnterKey; }
  void SetTabOnEnterKey(bool value) { FTabOnEnterKey = value; }
  bool Validate() const { return FValidate; }
  void SetValidate(bool value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }

  // The number the text shows, which also becomes the stored value. Text that is not
  // (yet) a number, such as a lone "-" while typing or an emptied field, leaves the
  // stored value as it was.
  long double Value();
  // Range-checks value (see Valid), stores it and shows it.
  void SetValue(long double value);
  // The value the field holds, without reading its text.
  long double StoredValue() const { return FValue; }

  virtual int32_t AsInteger();
  // The range test: true when validation is off or value lies in Min .. Max. Otherwise
  // reports the range (OutOfRangeMessage) or rounds and clamps value and stores it.
  virtual bool Valid(long double& value);
  bool IsRelativeValue() const { return FAllowRelativeValues && FRelativevalue; }
  // The number in text; records whether it was a relative entry. Throws ENavoConvertError.
  long double ParseText(const std::string& text);
  virtual void UpdateText();
  virtual void CheckIntegerRange();
  void UpdateTextMargin();

  // Takes what was typed as the value, as leaving the field does; false (the field
  // keeps the focus) when the text is no number or out of range.
  bool CommitEdit() override;
  // True while the text holds no number (the user emptied the field): leaving the field
  // and OK refuse it, naming the field; Value keeps the stored value.
  bool HoldsNoValue() const override;

  std::string TextUtf8() const;
  bool DataModified() const { return FDataModified; }
  int32_t TextMargin() const { return FTextMargin; }

  bool IsValid = true;  // the last exit found the value valid
  TNotifyEvent OnBeforeSetValue;
  TNotifyEvent OnAfterSetValue;
  TNotifyEvent OnExit;
  // The owner's look at an accepted character before it is applied; it may change it
  // (to 0 to drop it, to Enter to take the text as the value).
  std::function<void(QObject* Sender, char& Key)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void HandleKey(QKeyEvent* event);
  bool HandleEnter();
  void HandleCharacter(char key);
  void HandlePaste();
  bool ExitEdit();
  void KeepFocus();
  void RaiseEvent(const TNotifyEvent& event);
  void ShowNotANumber(const std::string& text);
  void ShowNoNumber();
  void SetTextUtf8(const std::string& text);

  TAlignment FAlignment = taLeftJustify;
  uint16_t FDecimals = 2;
  uint16_t FDigits = 12;
  bool FFocused = false;
  long double FMax = 0;
  long double FMin = 0;
  QColor OldColor;
  TDataType FDataType = dtFloat;
  bool FTabOnEnterKey = false;
  int32_t FTextMargin = 0;
  long double FValue = 0;
  bool FValidate = false;
  bool FOutOfRangeMessage = false;
  bool FAllowRelativeValues = false;
  bool FRelativevalue = false;
  bool FDataModified = false;
  bool FAutoSelect = true;
  bool FRefocusing = false;  // the focus is being given back after a refused exit
};

}  // namespace navo
