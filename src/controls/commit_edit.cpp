#include "controls/commit_edit.h"

#include <QApplication>
#include <QWidget>

namespace navo {

bool CommitFocusedEdit(QWidget* window) {
  if (!window) return true;
  QWidget* focused = QApplication::focusWidget();
  if (!focused || (focused != window && !window->isAncestorOf(focused))) return true;
  auto* edit = dynamic_cast<TNavoCommittableEdit*>(focused);
  return !edit || edit->CommitEdit();
}

}  // namespace navo
