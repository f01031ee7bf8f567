// A plain text field that reports the end of an edit: Enter, or leaving the field.
#pragma once

#include <QLineEdit>

#include <string>

#include "controls/form_kit.h"  // TNotifyEvent

// The model's edit-command object carries the same name, so the control lives in a
// namespace of its own: two classes of one name in one program would clash.
namespace navo::controls {

class TNavoEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TNavoEdit(QWidget* parent = nullptr);

  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& value) { setText(QString::fromStdString(value)); }

  // Raised by Enter and by leaving the field (so Enter and then leaving raises it twice).
  TNotifyEvent OnAfterEdit;
  TNotifyEvent OnExit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace navo::controls
