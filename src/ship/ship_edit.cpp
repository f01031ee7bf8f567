#include "ship/ship_edit.h"

#include <filesystem>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "ship/ship.h"
#include "platform/ui.h"

namespace navo {

std::unique_ptr<TNavoUndoObject> TNavoShipEdit::TakeSnapshot(const std::string& UndoText) {
  TNavoShip& ship = *FOwner;
  auto snapshot = std::make_unique<TNavoUndoObject>(FOwner);
  snapshot->FUndoText = UndoText;
  const bool changed = ship.FFileChanged;
  ship.WriteSnapshot(snapshot->UndoData());
  snapshot->FFileChanged = changed;
  snapshot->FFilename = ship.GetFilename();
  snapshot->FEditMode = ship.FEditMode;
  snapshot->FFilenameSet = ship.FFilenameSet;
  return snapshot;
}

std::unique_ptr<TNavoUndoObject> TNavoShipEdit::CreatePendingUndoObject(const std::string& UndoText) {
  TNavoShip& ship = *FOwner;
  // The steps that could still be redone end here.
  while (ship.UndoCount() > ship.FUndoPosition) ship.FUndoObjects.pop_back();
  auto snapshot = TakeSnapshot(UndoText);
  Fire(ship.OnUpdateUndoData, &ship);
  return snapshot;
}

TNavoUndoObject* TNavoShipEdit::CreateUndoObject(const std::string& UndoText) {
  return TNavoUndoObject::Accept(CreatePendingUndoObject(UndoText));
}

TNavoUndoObject* TNavoShipEdit::CreateRedoObject() {
  auto snapshot = TakeSnapshot(GetUserString(71));
  snapshot->FIsTempRedoObject = true;
  return TNavoUndoObject::Accept(std::move(snapshot));
}

void TNavoShipEdit::RestoreActiveControlPoint() {
  TNavoShip& ship = *FOwner;
  if (ship.ActiveControlPoint() != nullptr) ship.SetActiveControlPoint(ship.ActiveControlPoint());
}

void TNavoShipEdit::Undo() {
  TNavoShip& ship = *FOwner;
  if (ship.UndoCount() == 0) return;
  const bool savePreview = ship.ProjectSettings().FSavePreview;
  if (ship.FUndoPosition == ship.UndoCount() && !ship.FUndoObjects.back()->FIsTempRedoObject) CreateRedoObject();
  if (ship.FPreviousUndoPosition < ship.FUndoPosition) --ship.FUndoPosition;
  ship.FPreviousUndoPosition = ship.FUndoPosition;
  --ship.FUndoPosition;
  if (TNavoUndoObject* step = ship.GetUndoObject(ship.FUndoPosition)) step->Restore();
  ship.ProjectSettings().FSavePreview = savePreview;
  RestoreActiveControlPoint();
}

void TNavoShipEdit::Redo() {
  TNavoShip& ship = *FOwner;
  if (ship.UndoCount() == 0) return;
  if (ship.FUndoPosition < ship.FPreviousUndoPosition) ++ship.FUndoPosition;
  ship.FPreviousUndoPosition = ship.FUndoPosition;
  ++ship.FUndoPosition;
  if (TNavoUndoObject* step = ship.GetUndoObject(ship.FUndoPosition - 1)) step->Restore();
  RestoreActiveControlPoint();
}

void TNavoShipEdit::Undo_Clear() { FOwner->ClearUndo(); }

bool TNavoShipEdit::File_Load(const std::string& FileName) {
  TNavoShip& ship = *FOwner;
  TNavoFileBuffer source;
  try {
    source.LoadFromFile(FileName);
  } catch (const std::exception& error) {
    ShowErrorDialog(error.what());
    return false;
  }
  if (!ship.LoadBinary(source)) return false;
  ship.SetFilename(FileName);
  ship.FFilenameSet = true;
  ship.ClearUndo();
  ship.SetFileChanged(false);
  return true;
}

bool TNavoShipEdit::File_Save(const std::string& FileName) {
  namespace fs = std::filesystem;
  TNavoShip& ship = *FOwner;
  TNavoFileBuffer destination;
  ship.SaveBinary(destination);
  if (ship.FileVersion() >= fv310) destination.Compress();
  std::error_code error;
  if (fs::exists(FileName, error)) {
    fs::path backup = FileName;
    backup.replace_extension(".Bak");
    fs::copy_file(FileName, backup, fs::copy_options::overwrite_existing, error);
  }
  if (!destination.SaveToFile(FileName)) {
    // Nothing was stored: the model still differs from its file.
    ship.SetFileChanged(true);
    ShowErrorDialog(destination.ErrorMessage());
    return false;
  }
  ship.SetFilename(FileName);
  ship.FFilenameSet = true;
  return true;
}

void TNavoShipEdit::Marker_Add(std::unique_ptr<TNavoMarker> Marker) { FOwner->FMarkers.Add(std::move(Marker)); }

void TNavoShipEdit::Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers) {
  for (const auto& point : FOwner->FSurface->ControlPoints()) {
    const T3DCoordinate p = point->Coordinate();
    point->SetCoordinate(MakePoint(p.X * Factor.X, p.Y * Factor.Y, p.Z * Factor.Z));
  }
  if (AdjustMarkers)
    for (int32_t i = 0; i < FOwner->FMarkers.Count(); ++i) FOwner->FMarkers[i]->Scale(Factor);
  FOwner->FProjectSettings->Scale(Factor);
  FOwner->SetBuild(false);
  FOwner->SetFileChanged(true);
}

}  // namespace navo
