#include "commands/file_steps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "commands/edit.h"
#include "commands/file_names.h"
#include "exchange/model_files/dxf_exports.h"
#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// The volume between the control faces and the centre plane, each face counted whole
// whichever way it looks (so that a net turned partly inward does not cancel itself):
// the flux of (0, y, 0) through the face, over the fan of its corners.
long double VolumeToCentrePlane(const TNavoSubdivisionSurface& Surface) {
  long double volume = 0.0L;
  for (int32_t f = 0; f < Surface.NumberOfControlFaces(); ++f) {
    const TNavoSubdivisionControlFace* face = Surface.GetControlFace(f);
    long double flux = 0.0L;
    const T3DCoordinate a = face->GetPoint(0)->Coordinate();
    for (int32_t k = 2; k < face->NumberOfpoints(); ++k) {
      const T3DCoordinate b = face->GetPoint(k - 1)->Coordinate(), c = face->GetPoint(k)->Coordinate();
      // Twice the triangle's area projected on the centre plane, times its mean Y.
      const long double normalY = (static_cast<long double>(c.X) - a.X) * (static_cast<long double>(b.Z) - a.Z) -
                                  (static_cast<long double>(b.X) - a.X) * (static_cast<long double>(c.Z) - a.Z);
      flux += normalY * (static_cast<long double>(a.Y) + b.Y + c.Y) / 6.0L;
    }
    volume += std::fabs(flux);
  }
  return volume;
}

// True when the faces enclose nothing beside the extents of their points (their
// diagonal cubed, a millionth of a millionth of it for rounding).
bool EnclosesNoVolume(const TNavoSubdivisionSurface& Surface) {
  T3DCoordinate min{}, max{};
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    const T3DCoordinate p = Surface.GetControlPoint(i)->Coordinate();
    if (i == 0) min = max = p;
    GrowExtents(p, min, max);
  }
  const long double diagonal = PointDistanceExt(min, max);
  return VolumeToCentrePlane(Surface) <= 1e-12L * diagonal * diagonal * diagonal;
}

}  // namespace

std::vector<TNavoFileVersion> SaveAsVersions() {
  std::vector<TNavoFileVersion> versions;
  for (int32_t v = CurrentFileVersion; v >= 0; --v)
    if (IsSaveAsVersion(static_cast<TNavoFileVersion>(v))) versions.push_back(static_cast<TNavoFileVersion>(v));
  return versions;
}

bool SaveModelAs(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoSaveAsRequest request;
  request.InitialFolder = ship.FilenameSet() ? FolderOf(ship.GetFilename()) : ship.Preferences().SaveDirectory();
  // A model never saved is offered under its project's name, when it has one.
  const std::string project = ship.ProjectSettings().ProjectName();
  request.FileName = !ship.FilenameSet() && !project.empty()
                         ? WithModelExtension(SafeFileName(project))
                         : std::filesystem::path(ship.GetFilename()).filename().string();
  request.Versions = SaveAsVersions();
  for (size_t i = 0; i < request.Versions.size(); ++i) {
    if (i > 0) request.Filter += "|";
    request.Filter += FormatUserString(2101, {VersionToString(request.Versions[i])});
    if (request.Versions[i] == ship.FileVersion()) request.VersionIndex = static_cast<int32_t>(i);
  }
  if (!Edit.Dialogs().SaveModelFileName(request) || request.FileName.empty()) return false;
  // The extension first, so that the overwrite question is about the file really written.
  std::string fileName = WithModelExtension(request.FileName);
  if (std::filesystem::path(fileName).is_relative())
    fileName = (std::filesystem::path(request.InitialFolder) / fileName).string();
  std::error_code error;
  if (std::filesystem::exists(fileName, error) &&
      MessageDialog(FormatUserString(2100, {fileName}), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return false;
  ship.Preferences().SetSaveDirectory(FolderOf(fileName));
  const int32_t index = std::clamp<int32_t>(request.VersionIndex, 0, static_cast<int32_t>(request.Versions.size()) - 1);
  if (request.Versions[index] != ship.FileVersion()) {
    ship.SetFileVersion(request.Versions[index]);
    ship.SetStopAskingForFileVersion(true);
  }
  return Edit.File_Save(fileName);
}

bool QuerySaveChanges(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  if (!ship.FileChanged()) return true;
  const int32_t answer = MessageDialog(GetUserString(103) + "\r\n" + GetUserString(104), mtConfirmation,
                                       ButtonSet({mbYes, mbNo, mbCancel}), 0);
  if (answer == mrNo) return true;
  if (answer != mrYes) return false;
  SaveModelAs(Edit);
  return !ship.FileChanged();
}

bool AskImportFile(TNavoEdit& Edit, const std::string& Filter, std::string& FileName) {
  TNavoShip& ship = *Edit.Owner();
  if (!Edit.Dialogs().OpenImportFileName(ship.Preferences().ImportDirectory(), Filter, FileName)) return false;
  ship.Preferences().SetImportDirectory(FolderOf(FileName));
  return true;
}

bool RestoreFailedImport(TNavoShip& Ship, TNavoUndoObject& Snapshot, const std::string& FileName,
                         const std::exception& Error) {
  Snapshot.Restore();
  // The restored model's active point is set again, so that its views follow it.
  if (Ship.ActiveControlPoint() != nullptr) Ship.SetActiveControlPoint(Ship.ActiveControlPoint());
  Ship.Draw();
  ShowErrorDialog(FileName + ":\n" + Error.what());
  return false;
}

bool ReplaceModelFromFile(TNavoEdit& Edit, const std::string& FileName, const std::string& UndoText,
                          const std::function<void(TNavoShip&)>& Build) {
  TNavoShip& ship = *Edit.Owner();
  const THourglass hourglass;
  // A refused file is no change: the model is as it was, its changed flag and the preview
  // setting (which a snapshot does not hold) too.
  const bool changed = ship.FileChanged();
  const bool savePreview = ship.ProjectSettings().FSavePreview;
  // The snapshot is taken before the model is emptied, so Undo brings the old model back.
  auto snapshot = Edit.CreatePendingUndoObject(UndoText);
  try {
    ship.Clear();
    Build(ship);
    // Points without a face are no hull: the model the user had is worth more.
    if (ship.Surface().NumberOfControlFaces() == 0) throw std::runtime_error(GetUserString(2102));
    // Nor are faces that enclose nothing, as stations that coincide give.
    if (EnclosesNoVolume(ship.Surface())) throw std::runtime_error(GetUserString(2103));
  } catch (const std::exception& error) {
    RestoreFailedImport(ship, *snapshot, FileName, error);
    ship.ProjectSettings().FSavePreview = savePreview;
    ship.SetFileChanged(changed);
    return false;
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  ship.SetFilename(std::filesystem::path(FileName).replace_extension(".nbm").string());
  ship.SetFilenameSet(false);
  ship.SetBuild(false);
  ship.RebuildModel();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit);
  return true;
}

bool AskExportFile(TNavoEdit& Edit, const std::string& Filter, const char* Extension, std::string& FileName) {
  TNavoShip& ship = *Edit.Owner();
  FileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(Extension).string();
  if (!Edit.Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), Filter, FileName) || FileName.empty())
    return false;
  FileName = std::filesystem::path(FileName).replace_extension(Extension).string();
  ship.Preferences().SetExportDirectory(FolderOf(FileName));
  return true;
}

bool SaveTextLines(const std::string& FileName, const std::vector<std::string>& Lines, const char* LineEnd) {
  std::string text;
  for (const std::string& line : Lines) text.append(line).append(LineEnd);
  TAtomicFileWriter writer(FileName);
  if (writer.Write(text) && writer.Commit()) return true;
  ShowErrorDialog(GetUserString(97) + " " + FileName + "\n" + writer.ErrorMessage());
  return false;
}

}  // namespace navo
