// Fields that hold typed text apart from their value until the edit ends. A dialog's OK
// asks the focused one to take its text first, so that a value typed without leaving
// the field is not lost (or, when invalid, OK is held back with the field's message).
#pragma once

class QWidget;

namespace navo {

class TNavoCommittableEdit {
 public:
  virtual ~TNavoCommittableEdit() = default;
  // Takes the typed text as the value; false when it cannot be taken.
  virtual bool CommitEdit() = 0;
};

// Commits the focused field inside window, when that field is committable; true when
// there is nothing to commit or the commit succeeded.
bool CommitFocusedEdit(QWidget* window);

}  // namespace navo
