// The exchange files of the suite's own encoding that carry the hull: the exchange model
// file (.nef) both ways, the control-curve file (.sef) and the triangle-mesh file (.vtm).
// Exports leave the model's version and changed flag alone; imports read and check the
// whole file before they ask or change anything, and change the model as one undo step.
#include <filesystem>
#include <memory>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_steps.h"
#include "exchange/model_files/exchange_model_file.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/subdivision/subdivision_free_curves.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kNEFFilter = 2193;
constexpr int32_t kSEFFilter = 2194;
constexpr int32_t kVTMFilter = 2195;
constexpr int32_t kImportNEFString = 109;
constexpr int32_t kNewControlCurveString = 72;

// Gathers the notices into one warning under the file's name, one notice to a line, so that a file
// with many of them opens a single dialog. An empty list shows nothing.
void ShowExchangeNotices(const std::string& FileName, const TNavoNotices& Notices) {
  if (Notices.Empty()) return;
  std::string text = FileName + ":";
  for (const TNavoNotice& notice : Notices.Items()) text += "\n" + notice.Text;
  MessageDialog(text, mtWarning, ButtonSet({mbOK}), 0);
}

}  // namespace

// Last step of both exports. Buffer is compressed in place, so it must be complete before this
// call and nothing may be appended afterwards. A failed write is shown here, and callers just pass
// the false on.
bool TNavoExchangeCommands::SaveExchangeBuffer(TNavoFileBuffer& Buffer, const std::string& FileName) {
  Buffer.Compress();
  if (Buffer.SaveToFile(FileName)) return true;
  ShowErrorDialog(FileName + ":\n" + Buffer.ErrorMessage());
  return false;
}

bool TNavoExchangeCommands::File_ExportNEF() {
  std::string fileName;
  int32_t filterIndex = 1;
  // A cancelled dialog ends the export before a buffer exists. filterIndex is required by the
  // shared dialog step, but its result plays no part here.
  if (!AskMeshExportFileName(GetUserString(kNEFFilter), ".nef", fileName, filterIndex)) return false;
  const THourglass hourglass;
  TNavoFileBuffer destination;
  // The versioned start must go into the buffer before the model's data.
  StartVersionedFile(destination);
  WriteExchangeModel(*Owner(), destination);
  return SaveExchangeBuffer(destination, fileName);
}

// This export can change the model: curves are added along free edges of the surface before it is
// written. That change is an undo step of its own and stays in the model even when saving the file
// fails afterwards.
bool TNavoExchangeCommands::File_ExportSEF() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  int32_t filterIndex = 1;
  if (!AskMeshExportFileName(GetUserString(kSEFFilter), ".sef", fileName, filterIndex)) return false;
  const THourglass hourglass;
  // Taken before the curves are added, so that Undo removes them. It is accepted only when at
  // least one curve was added; with a count of 0 it is dropped, leaving no empty undo step and the
  // changed flag as it was.
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(kNewControlCurveString));
  if (AddCurvesAlongFreeEdges(ship.Surface()) > 0) {
    TNavoUndoObject::Accept(std::move(snapshot));
    ship.SetFileChanged(true);
  }
  TNavoFileBuffer destination;
  StartVersionedFile(destination);
  ship.Surface().ExportSurfaceExchangeFile(destination);
  return SaveExchangeBuffer(destination, fileName);
}

// Shared body of both imports. WithHead selects a file that starts with a model head, which is
// read and later applied; without it only the control net is checked, and TakeExchangeModel gets a
// null head.
bool TNavoExchangeCommands::ImportExchangeModel(const std::string& Filter, bool WithHead) {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), Filter, chosen)) return false;
  TNavoFileBuffer source;
  TNavoNotices notices;
  TNavoExchangeModelHead head;
  try {
    const THourglass hourglass;
    OpenVersionedFile(chosen, source);
    if (WithHead) {
      head = ReadExchangeModelHead(source, notices);
    } else {
      CheckExchangeControlNet(source);
    }
  } catch (const std::exception& error) {
    ShowErrorDialog(chosen + ":\n" + error.what());
    return false;
  }
  // Asked only once the file has passed its checks, so a bad file never makes the user decide
  // about unsaved work. Cancelling here leaves the model untouched.
  if (!QuerySaveChanges(Edit())) return false;
  {
    const THourglass hourglass;
    auto snapshot = Edit().CreatePendingUndoObject(GetUserString(kImportNEFString));
    TakeExchangeModel(ship, source, WithHead ? &head : nullptr);
    TNavoUndoObject::Accept(std::move(snapshot));
  }
  // Joins the surface's notices to those from reading the head, so that the one dialog at the end
  // shows both.
  notices.TakeFrom(ship.Surface().Notices());
  // Named after the file, but not yet saved under that name: Save asks where.
  if (!ship.FilenameSet()) {
    // Only a model without a set file name is renamed; one that has a name keeps it. Importing
    // "hull.vtm" into an unnamed model proposes "hull.nbm".
    ship.SetFilename(std::filesystem::path(chosen).replace_extension(".nbm").string());
    ship.SetFilenameSet(false);
  }
  ship.RebuildModel();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  ShowExchangeNotices(chosen, notices);
  return true;
}

bool TNavoExchangeCommands::File_ImportNEF() { return ImportExchangeModel(GetUserString(kNEFFilter), true); }

bool TNavoExchangeCommands::File_ImportMesh() { return ImportExchangeModel(GetUserString(kVTMFilter), false); }

}  // namespace navo
