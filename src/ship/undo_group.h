// Several undo steps taken inside one dialog become one step of the command that opened
// it, or none. A live dialog accepts a step of its own for each change it commits (each
// successful run of the hull-form transformation, say); the command that opens it wants
// the whole dialog as a single step on OK and the model as before on Cancel.
//
// Open a group before the dialog: it takes the command's snapshot (not yet accepted) and,
// while open, records by identity every step accepted into the undo list. Commit or
// Cancel ends it: exactly the recorded steps are deleted, whatever else the list holds.
// Groups nest: an inner group's committed step is recorded by the outer one. The steps
// that could still be redone are kept aside while the group is open (a step taken inside
// would drop them) and come back unless the group ends in a step of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace navo {

class TNavoShipEdit;
class TNavoUndoObject;

class TNavoUndoGroup {
 public:
  TNavoUndoGroup(TNavoShipEdit& Edit, const std::string& UndoText);
  // A group still open is cancelled.
  ~TNavoUndoGroup();
  TNavoUndoGroup(const TNavoUndoGroup&) = delete;
  TNavoUndoGroup& operator=(const TNavoUndoGroup&) = delete;

  // Ends the group: the recorded steps go; when Modified, the group's snapshot is
  // accepted as one step (returned), else the undo list and its position are as before
  // the group, redo steps included, and the result is null.
  TNavoUndoObject* Commit(bool Modified);
  // Ends the group: the recorded steps go, the model is put back from the group's
  // snapshot when Modified or when any step was recorded, and the undo list and its
  // position are as before the group, redo steps included.
  void Cancel(bool Modified);

  // The steps accepted while the group was open and still in the list.
  int32_t RecordedSteps() const;

 private:
  friend class TNavoShipEdit;
  void Record(TNavoUndoObject* Step) { FRecorded.push_back(Step); }
  // Deletes the recorded steps and closes the group. With KeepRedo the steps set aside
  // come back and the list position is as before the group; otherwise they go and the
  // position is the number of steps left.
  void Close(bool KeepRedo);

  TNavoShipEdit& FEdit;
  std::unique_ptr<TNavoUndoObject> FSnapshot;
  std::vector<TNavoUndoObject*> FRecorded;
  std::vector<std::unique_ptr<TNavoUndoObject>> FRedoSteps;
  TNavoUndoGroup* FOuter;
  int32_t FUndoPosition = 0;
  int32_t FPreviousUndoPosition = -1;
  bool FOpen = true;
};

}  // namespace navo
