// What the model itself calls of its edit-command object: the undo road (snapshots, undo
// and redo), reading and writing the model file, adding markers, the recent-file list and
// scaling the whole model. The ship owns one; the command library puts its full
// edit-command object (commands/edit.h), derived from this one, in its place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/notices.h"
#include "platform/value_types.h"
#include "model/marker.h"

namespace navo {

class TNavoMoveableObjectList;
class TNavoShip;
class TNavoUndoGroup;
class TNavoUndoObject;

class TNavoShipEdit {
 public:
  explicit TNavoShipEdit(TNavoShip* Owner);
  virtual ~TNavoShipEdit();
  TNavoShipEdit(const TNavoShipEdit&) = delete;
  TNavoShipEdit& operator=(const TNavoShipEdit&) = delete;

  TNavoShip* Owner() const { return FOwner; }

  // A snapshot of the model as it is now, accepted into the undo list.
  TNavoUndoObject* CreateUndoObject(const std::string& UndoText);
  // The same snapshot, not accepted: the caller accepts it on OK or restores and
  // releases it on Cancel.
  std::unique_ptr<TNavoUndoObject> CreatePendingUndoObject(const std::string& UndoText);
  // The newest state as a temporary redo step ("Last state"), accepted.
  TNavoUndoObject* CreateRedoObject();
  // Each snapshot as it is taken, before any step or window holds it: whoever watches
  // the road back sees what Cancel and Undo will read (tests spoil it to see that a step
  // that cannot be read leaves the model as it is).
  std::function<void(TNavoUndoObject& Snapshot)> OnSnapshotTaken;
  void Undo();
  void Redo();
  void Undo_Clear();
  // Reads a model file; false, with the model unchanged, when it cannot be read.
  virtual bool File_Load(const std::string& FileName);
  // Writes the model file, keeping the previous one as ".Bak"; false (the model still
  // marked changed) when it cannot be written.
  virtual bool File_Save(const std::string& FileName);
  void Marker_Add(std::unique_ptr<TNavoMarker> Marker);
  // Scales the whole model (TransformModel): the command library adds its refresh.
  virtual void Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers);
  // The moveable-object dialog on List: true on OK, the list then as edited; a model
  // without dialogs cancels.
  virtual bool EditMoveableObjectList(TNavoMoveableObjectList& List) { return false; }
  // What the model has to tell the user, handed over where it arises in the model's own
  // work (a file that cannot be read or written, an undo step's backup, a refusal): takes
  // Notices and leaves none. The command library's edit object shows them at once; this
  // one, without windows, keeps them in Notices for whoever drives the model.
  virtual void Notify(TNavoNotices& Notices) { FNotices.TakeFrom(Notices); }
  // The same for one text.
  void Notify(std::string Text, TNavoNoticeKind Kind = TNavoNoticeKind::Error);
  // What Notify kept and no one has read yet.
  TNavoNotices& Notices() { return FNotices; }

  // ---- Undo groups (undo_group.h) ----
  // Every step accepted into the undo list passes here, so that an open group records it.
  void NoteAcceptedStep(TNavoUndoObject* Step);
  // True while a window's own pending snapshot is open (TNavoNestedUndoGuard): the
  // snapshots of commands and dialogs run inside it are held here and never join the
  // undo list, so the window's step stays one step and Undo never lands inside it.
  bool NestedInWindow() const { return FOpenWindows > 0; }

  int32_t RecentFileCount() const { return static_cast<int32_t>(RecentFiles.size()); }
  // Full file names, newest first, at most 10.
  std::vector<std::string> RecentFiles;

 protected:
  // Reads the model file into Source and the model from it; false, with the file's
  // message notified and the model as it was, when the file cannot be read or is no model.
  bool ReadModelFile(const std::string& FileName, TNavoFileBuffer& Source);
  // Writes the model file: the record at the model's version, what AfterModel appends,
  // compression from fv310. The file goes to a temporary beside the target first; only a
  // complete one replaces the target, the previous file kept as ".Bak". False (the old
  // file whole, the model marked changed, the reason notified) when it cannot be written.
  bool WriteModelFile(const std::string& FileName, const std::function<void(TNavoFileBuffer&)>& AfterModel);
  std::unique_ptr<TNavoUndoObject> TakeSnapshot(const std::string& UndoText);
  void RestoreActiveControlPoint();
  // The undo list's length and cursor, to come back to when a step cannot be restored.
  struct TUndoCursor {
    int32_t Count = 0, Position = 0, Previous = -1;
  };
  TUndoCursor UndoCursor() const;
  // Restores the step at Target once the cursor has moved. A step that cannot be read
  // leaves the model as it was, and the list and cursor as Before: LastState, the "Last
  // state" step taken for this move, goes again. False then.
  bool RestoreStep(int32_t Target, const TUndoCursor& Before, TNavoUndoObject* LastState);

  TNavoShip* FOwner;

 private:
  friend class TNavoUndoGroup;
  TNavoUndoGroup* FUndoGroup = nullptr;
  friend class TNavoNestedUndoGuard;
  friend class TNavoUndoObject;
  int32_t FOpenWindows = 0;
  TNavoNotices FNotices;
  // Snapshots accepted while nested: alive (a nested Cancel may restore one) until the
  // outermost window closes its guard.
  std::vector<std::unique_ptr<TNavoUndoObject>> FNestedSnapshots;
};

// Opened by a window for as long as its own pending snapshot is open (load-case and tank
// editors, wind silhouettes, damage). Close it (let it go out of scope) before the
// window accepts or restores that snapshot. After a whole-model restore inside it the
// window must drop every object pointer it holds and refill from the model.
class TNavoNestedUndoGuard {
 public:
  explicit TNavoNestedUndoGuard(TNavoShipEdit& Edit);
  ~TNavoNestedUndoGuard();
  TNavoNestedUndoGuard(const TNavoNestedUndoGuard&) = delete;
  TNavoNestedUndoGuard& operator=(const TNavoNestedUndoGuard&) = delete;

 private:
  TNavoShipEdit& FEdit;
};

}  // namespace navo
