// Fields that hold typed text apart from their value until the edit ends. A dialog's OK
// asks the focused one to take its text first, so that a value typed without leaving
// the field is not lost (or, when invalid, OK is held back with the field's message),
// and holds OK back while any field holds no number at all, naming it: an emptied field
// is never read as 0.
#pragma once

#include <string>

class QWidget;

namespace navo {

class TNavoCommittableEdit {
 public:
  virtual ~TNavoCommittableEdit() = default;
  // Takes the typed text as the value; false when it cannot be taken.
  virtual bool CommitEdit() = 0;
  // True while the field holds no value to take (a number field the user emptied).
  virtual bool HoldsNoValue() const { return false; }
};

// Commits the focused field inside window, when that field is committable, then looks
// for an enabled field that holds no value: it is shown, named in a message and given
// the focus. True when every field holds a value.
bool CommitFocusedEdit(QWidget* window);

// The field as its label names it ("Length"), for messages; the field's own name when
// no label stands beside it.
std::string FieldLabel(const QWidget& Field);
// "No number is typed for Length." and the like, naming Field.
std::string NoNumberText(const QWidget& Field);

}  // namespace navo
