#include "ship/undo_group.h"

#include <algorithm>

#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/undo_object.h"

namespace navo {

void TNavoShipEdit::NoteAcceptedStep(TNavoUndoObject* Step) {
  if (FUndoGroup != nullptr && Step != nullptr) FUndoGroup->Record(Step);
}

TNavoUndoGroup::TNavoUndoGroup(TNavoShipEdit& Edit, const std::string& UndoText)
    : FEdit(Edit), FOuter(Edit.FUndoGroup) {
  FSnapshot = Edit.CreatePendingUndoObject(UndoText);
  FPreviousUndoPosition = Edit.Owner()->PreviousUndoPosition();
  Edit.FUndoGroup = this;
}

TNavoUndoGroup::~TNavoUndoGroup() {
  if (!FOpen) return;
  try {
    Cancel(true);
  } catch (...) {
    // A destructor must not throw; the group is closed whatever the restore did.
  }
}

int32_t TNavoUndoGroup::RecordedSteps() const {
  const TNavoShip& ship = *FEdit.Owner();
  int32_t count = 0;
  for (const auto& step : ship.FUndoObjects)
    if (std::find(FRecorded.begin(), FRecorded.end(), step.get()) != FRecorded.end()) ++count;
  return count;
}

void TNavoUndoGroup::Close() {
  FOpen = false;
  // Inner groups end first; should one be left open, the outer takes its place anyway.
  FEdit.FUndoGroup = FOuter;
  TNavoShip& ship = *FEdit.Owner();
  auto& list = ship.FUndoObjects;
  // By identity, in one pass: the steps of the group may lie anywhere in the list.
  std::sort(FRecorded.begin(), FRecorded.end());
  const auto recorded = [&](const std::unique_ptr<TNavoUndoObject>& Step) {
    return std::binary_search(FRecorded.begin(), FRecorded.end(), Step.get());
  };
  list.erase(std::remove_if(list.begin(), list.end(), recorded), list.end());
  FRecorded.clear();
  ship.FUndoPosition = static_cast<int32_t>(list.size());
  ship.FPreviousUndoPosition = std::min(FPreviousUndoPosition, ship.FUndoPosition);
  Fire(ship.OnUpdateUndoData, &ship);
}

TNavoUndoObject* TNavoUndoGroup::Commit(bool Modified) {
  if (!FOpen) return nullptr;
  Close();
  if (!Modified) {
    FSnapshot.reset();
    return nullptr;
  }
  return TNavoUndoObject::Accept(std::move(FSnapshot));
}

void TNavoUndoGroup::Cancel(bool Modified) {
  if (!FOpen) return;
  const bool changed = Modified || !FRecorded.empty();
  Close();
  std::unique_ptr<TNavoUndoObject> snapshot = std::move(FSnapshot);
  if (changed) snapshot->Restore();
}

}  // namespace navo
