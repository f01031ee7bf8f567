/*
 * Makes a line edit behave as a form field: Enter reports the edit, Escape takes it back, and Up
 * and Down move between fields. Leaving the field reports the edit as well, then the exit, in that
 * order.
 */
#include "controls/navo_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "platform/qt/event_guard.h"
#include "platform/ui.h"

namespace navo::controls {

TNavoEdit::TNavoEdit(QWidget* parent) : QLineEdit(parent) {}

void TNavoEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      if (OnAfterEdit) RunGuarded(OnAfterEdit, this);
      return;
    case Qt::Key_Escape:
      event->accept();
      undo();
      selectAll();
      return;
    case Qt::Key_Up:
      event->accept();
      // The focus moves from the event loop, after this key event has ended; with this as context,
      // the call is dropped if the field is destroyed first.
      QTimer::singleShot(0, this, [this] { focusNextPrevChild(false); });
      return;
    case Qt::Key_Down:
      event->accept();
      QTimer::singleShot(0, this, [this] { focusNextPrevChild(true); });
      return;
    default:
      break;
  }
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    insert(QString::fromStdString(Ui().ClipboardText()));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TNavoEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Switching windows or opening a popup does not end the edit.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (OnAfterEdit) RunGuarded(OnAfterEdit, this);
  if (OnExit) RunGuarded(OnExit, this);
}

}  // namespace navo::controls
