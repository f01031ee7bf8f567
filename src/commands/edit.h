// The edit-command object of one model: every command that changes the model runs
// through it (guards, dialog, undo snapshot, change, rebuild and redraw). The ship owns
// it; OfShip finds it, putting it in place of the ship's basic one the first time.
// The commands themselves live in one object per room of this folder, by menu, and are
// called through it: Edit.Tanks().Tank_New(), Edit.Files().File_Save(). This object owns
// the rooms and gives every room the model, the dialogs and the undo road.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit_dialogs.h"
#include "platform/value_types.h"
#include "ship/ship_edit.h"

namespace navo {

class TNavoFileBuffer;
class TNavoLoadicatorEdit;
class TNavoMoveableObjectList;
class TNavoShip;
class TNavoRoomCommands;
class TNavoFileCommands;
class TNavoModellingCommands;
class TNavoTankCommands;
class TNavoLoadingCommands;
class TNavoAnalysisCommands;
class TNavoDamageCommands;
class TNavoExchangeCommands;

class TNavoEdit : public TNavoShipEdit {
 public:
  explicit TNavoEdit(TNavoShip* Owner);
  ~TNavoEdit() override;

  // The ship's edit-command object, installed first when the ship still has its basic one.
  static TNavoEdit& OfShip(TNavoShip& Ship);

  // The windows the commands open dialogs through; not owned. Null: none (headless).
  void SetDialogs(TNavoEditDialogs* Dialogs) { FDialogs = Dialogs; }
  TNavoEditDialogs& Dialogs() const;
  // The model's moveable-object lists open their dialog through the hooks.
  bool EditMoveableObjectList(TNavoMoveableObjectList& List) override;
  // What the model has to tell the user is shown at once, in the suite's message dialog.
  using TNavoShipEdit::Notify;
  void Notify(TNavoNotices& Notices) override;
  // The model's second command object, for its loading-computer part.
  TNavoLoadicatorEdit& Loadicator() const;
  // The rooms' command objects, through which every command is called.
  TNavoFileCommands& Files() const;
  TNavoModellingCommands& Modelling() const;
  TNavoTankCommands& Tanks() const;
  TNavoLoadingCommands& Loading() const;
  TNavoAnalysisCommands& Analysis() const;
  TNavoDamageCommands& Damage() const;
  TNavoExchangeCommands& Exchange() const;

  // ---- Undo ----
  // The snapshot road (CreateUndoObject, CreatePendingUndoObject, CreateRedoObject, Undo,
  // Redo, Undo_Clear) is TNavoShipEdit's.
  // The undo-history dialog; on OK the model goes to the chosen step.
  void Undo_ShowHistory();
  // Goes to the step at Index of the undo list, as a choice in the history does; false
  // when there is no such step or it could not be restored (the model then as it was).
  bool Undo_GoTo(int32_t Index);
  // The main window's undo and redo captions and states.
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoCaption() const;
  // The model's whole record as an undo step writes it: what tells whether a window's
  // run changed the model.
  void WriteModelRecord(TNavoFileBuffer& Destination) const;

  // ---- The hooks the model calls, each run by its room's command ----
  bool File_Load(const std::string& FileName) override;
  bool File_Save(const std::string& FileName) override;
  void Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) override;

 private:
  TNavoEditDialogs* FDialogs = nullptr;
  // The rooms whose commands take the protected steps of the model's own file and undo road.
  friend class TNavoFileCommands;
  friend class TNavoModellingCommands;
  friend class TNavoExchangeCommands;
  // Each room's object, made and defined in its room.
  std::unique_ptr<TNavoRoomCommands> FFiles;
  std::unique_ptr<TNavoRoomCommands> FModelling;
  std::unique_ptr<TNavoRoomCommands> FTanks;
  std::unique_ptr<TNavoRoomCommands> FLoading;
  std::unique_ptr<TNavoRoomCommands> FAnalysis;
  std::unique_ptr<TNavoRoomCommands> FDamage;
  std::unique_ptr<TNavoRoomCommands> FExchange;
};

}  // namespace navo
