#include "commands/edit.h"

#include <algorithm>

#include "commands/notice_display.h"
#include "commands/room_commands.h"
#include "foundation/user_strings.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// Cancels every dialog: the commands of a program without windows.
TNavoEditDialogs& NoDialogs() {
  static TNavoEditDialogs none;
  return none;
}

}  // namespace

TNavoEdit::TNavoEdit(TNavoShip* Owner) : TNavoShipEdit(Owner) {
  // Each room makes its own object.
  FFiles = MakeFileCommands(*this);
  FModelling = MakeModellingCommands(*this);
  FTanks = MakeTankCommands(*this);
  FLoading = MakeLoadingCommands(*this);
  FAnalysis = MakeAnalysisCommands(*this);
  FDamage = MakeDamageCommands(*this);
  FExchange = MakeExchangeCommands(*this);
}

TNavoEdit::~TNavoEdit() = default;

TNavoEdit& TNavoEdit::OfShip(TNavoShip& Ship) {
  if (auto* edit = dynamic_cast<TNavoEdit*>(&Ship.Edit())) return *edit;
  return static_cast<TNavoEdit&>(Ship.SetEdit(std::make_unique<TNavoEdit>(&Ship)));
}

TNavoEditDialogs& TNavoEdit::Dialogs() const { return FDialogs != nullptr ? *FDialogs : NoDialogs(); }

bool TNavoEdit::EditMoveableObjectList(TNavoMoveableObjectList& List) {
  return Dialogs().EditMoveableObjectList(*Owner(), List);
}

void TNavoEdit::Notify(TNavoNotices& Notices) { ShowNotices(Notices); }

// ---- Undo ----

bool TNavoEdit::CanUndo() const { return Owner()->UndoCount() >= 1 && Owner()->UndoPosition() >= 1; }

bool TNavoEdit::CanRedo() const { return Owner()->UndoPosition() < Owner()->UndoCount(); }

std::string TNavoEdit::UndoCaption() const {
  const TNavoUndoObject* step = CanUndo() ? Owner()->GetUndoObject(Owner()->UndoPosition() - 1) : nullptr;
  return GetUserString(290) + (step != nullptr ? " " + step->UndoText() : std::string());
}

void TNavoEdit::WriteModelRecord(TNavoFileBuffer& Destination) const { Owner()->WriteSnapshot(Destination); }

void TNavoEdit::Undo_ShowHistory() {
  TNavoShip& ship = *Owner();
  TNavoUndoObject* lastState = nullptr;
  // The newest state is listed too, so that it can be chosen again.
  if (ship.UndoCount() > 0 && ship.UndoPosition() == ship.UndoCount() &&
      !ship.GetUndoObject(ship.UndoCount() - 1)->FIsTempRedoObject) {
    lastState = CreateRedoObject();
    --ship.FUndoPosition;
  }
  TNavoUndoObject* selected = nullptr;
  bool restored = false;
  if (Dialogs().ShowUndoHistory(ship, selected))
    for (int32_t i = 0; i < ship.UndoCount() && !restored; ++i)
      if (ship.GetUndoObject(i) == selected) restored = Undo_GoTo(i);
  // Nothing chosen, or a step that could not be read: the list is as before.
  if (!restored && lastState != nullptr) {
    lastState->Delete();
    ship.FUndoPosition = std::min(ship.FUndoPosition, ship.UndoCount());
  }
}

bool TNavoEdit::Undo_GoTo(int32_t Index) {
  TNavoShip& ship = *Owner();
  if (Index < 0 || Index >= ship.UndoCount()) return false;
  const TUndoCursor before = UndoCursor();
  TNavoUndoObject* lastState = nullptr;
  if (ship.UndoPosition() == ship.UndoCount() && !ship.GetUndoObject(ship.UndoCount() - 1)->FIsTempRedoObject)
    lastState = CreateRedoObject();
  const bool savePreview = ship.ProjectSettings().FSavePreview;
  // As after an Undo that restored this step: the next Undo goes one step further back,
  // the next Redo one step forward.
  ship.FUndoPosition = Index;
  ship.FPreviousUndoPosition = Index + 1;
  const bool restored = RestoreStep(Index, before, lastState);
  ship.ProjectSettings().FSavePreview = savePreview;
  RestoreActiveControlPoint();
  return restored;
}

}  // namespace navo
