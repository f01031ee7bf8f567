#include "ship/undo_group.h"

#include <algorithm>
#include <iterator>

#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/undo_object.h"

namespace navo {

void TNavoShipEdit::NoteAcceptedStep(TNavoUndoObject* Step) {
  if (FUndoGroup != nullptr && Step != nullptr) FUndoGroup->Record(Step);
}

TNavoUndoGroup::TNavoUndoGroup(TNavoShipEdit& Edit, const std::string& UndoText)
    : FEdit(Edit), FOuter(Edit.FUndoGroup) {
  TNavoShip& ship = *Edit.Owner();
  auto& list = ship.FUndoObjects;
  FUndoPosition = std::clamp(ship.FUndoPosition, 0, static_cast<int32_t>(list.size()));
  FPreviousUndoPosition = ship.FPreviousUndoPosition;
  const auto redo = list.begin() + FUndoPosition;
  FRedoSteps.assign(std::make_move_iterator(redo), std::make_move_iterator(list.end()));
  list.erase(redo, list.end());
  FSnapshot = Edit.CreatePendingUndoObject(UndoText);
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

void TNavoUndoGroup::Close(bool KeepRedo) {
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
  // The redo steps follow the steps before the group: they can come back only while those
  // are all still there (the memory limit may have dropped the oldest meanwhile).
  if (KeepRedo && static_cast<int32_t>(list.size()) == FUndoPosition) {
    for (auto& step : FRedoSteps) list.push_back(std::move(step));
    ship.FUndoPosition = FUndoPosition;
    ship.FPreviousUndoPosition = FPreviousUndoPosition;
  } else {
    ship.FUndoPosition = static_cast<int32_t>(list.size());
    ship.FPreviousUndoPosition = std::min(FPreviousUndoPosition, ship.FUndoPosition);
  }
  FRedoSteps.clear();
  Fire(ship.OnUpdateUndoData, &ship);
}

TNavoUndoObject* TNavoUndoGroup::Commit(bool Modified) {
  if (!FOpen) return nullptr;
  Close(!Modified);
  if (!Modified) {
    FSnapshot.reset();
    return nullptr;
  }
  return TNavoUndoObject::Accept(std::move(FSnapshot));
}

void TNavoUndoGroup::Cancel(bool Modified) {
  if (!FOpen) return;
  const bool changed = Modified || !FRecorded.empty();
  Close(true);
  std::unique_ptr<TNavoUndoObject> snapshot = std::move(FSnapshot);
  // Cancel leaves the changed flag as the group found it, whatever the window marked.
  if (changed && snapshot->Restore()) FEdit.Owner()->SetFileChanged(snapshot->FFileChanged);
}

}  // namespace navo
