// The mesh-file commands: the subdivided hull as STL (binary with layer colours, or text)
// and as Wavefront OBJ, and the imports of STL and VRML files that replace the model.
// Imports read and check the whole file before they ask anything or change the model.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/formats/stl_file.h"
#include "exchange/formats/stl_reader.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/vrml_nodes.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// Numbers for GetUserString: the filters of the file dialogs, the text of the write error, and the
// labels handed to the two model-replacing imports.
constexpr int32_t kSTLExportFilter = 2171;
constexpr int32_t kObjExportFilter = 2172;
constexpr int32_t kSTLImportFilter = 2173;
constexpr int32_t kVRMLImportFilter = 2174;
constexpr int32_t kUnableToCreateFileString = 97;
constexpr int32_t kImportVRMLString = 125;
constexpr int32_t kImportSTLString = 276;

void ShowUnableToCreate(const std::string& Reason) {
  MessageDialog(GetUserString(kUnableToCreateFileString) + "\n" + Reason, mtError, ButtonSet({mbOK}), 0);
}

// The facets as control faces of the first layer: points at the same place are shared
// through the surface's lookup, and a facet whose points collapse adds no face.
void AddSTLFacets(TNavoSubdivisionSurface& Surface, const std::vector<TNavoSTLFacet>& Facets) {
  // All facets go to layer 0, which must therefore exist when this runs.
  TNavoSubdivisionLayer* layer = Surface.GetLayer(0);
  for (const TNavoSTLFacet& facet : Facets) {
    std::vector<TNavoSubdivisionControlPoint*> points;
    for (const T3DCoordinate& p : facet) {
      TNavoSubdivisionControlPoint* point = Surface.AddControlPoint(p);
      // Compares pointers, not coordinates: corners at one place come back as the same point and
      // are kept once. A facet with two equal corners ends with 2 points and fails the test for 3
      // below.
      if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    }
    if (points.size() == 3) Surface.AddControlFace(points, true, layer);
  }
}

}  // namespace

// Name step shared by the mesh and exchange-file exports. FileName and FilterIndex are outputs,
// and their incoming values are overwritten. After a false return FileName may still hold the
// proposal, so callers must stop there.
bool TNavoExchangeCommands::AskMeshExportFileName(const std::string& Filter, const char* Extension,
                                                  std::string& FileName, int32_t& FilterIndex) {
  TNavoShip& ship = *Owner();
  FileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(Extension).string();
  FilterIndex = 1;
  if (!Dialogs().SaveExportFileNameFiltered(ship.Preferences().ExportDirectory(), Filter, FileName, FilterIndex))
    return false;
  ship.Preferences().SetExportDirectory(FolderOf(FileName));
  // Forces the extension whatever was typed: "hull.v2" with ".stl" becomes "hull.stl". A dot in
  // the typed name therefore costs the part after it.
  FileName = std::filesystem::path(FileName).replace_extension(Extension).string();
  return true;
}

bool TNavoExchangeCommands::File_ExportSTL() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  int32_t filterIndex = 1;
  if (!AskMeshExportFileName(GetUserString(kSTLExportFilter), ".stl", fileName, filterIndex)) return false;
  const THourglass hourglass;
  // The check makes the faces' orientation consistent, so the triangles face outward.
  RunSilentModelCheck(Edit());
  // The second argument follows the display: it is true only while the model view is mvBoth, so
  // the same hull can give different files under different view settings.
  const TNavoSTLTriangles triangles = CollectSTLTriangles(ship.Surface(), ship.Display().ModelView() == mvBoth);
  std::string error;
  // The second filter entry means text; any other index writes binary. Only the binary writer is
  // given a name for the solid, the file name without folder and extension.
  const bool written =
      filterIndex == 2
          ? WriteAsciiSTL(fileName, triangles, error)
          : WriteBinarySTL(fileName, std::filesystem::path(fileName).stem().string(), triangles, error);
  if (!written) ShowUnableToCreate(error);
  return written;
}

bool TNavoExchangeCommands::File_ExportObj() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  int32_t filterIndex = 1;
  if (!AskMeshExportFileName(GetUserString(kObjExportFilter), ".obj", fileName, filterIndex)) return false;
  const THourglass hourglass;
  std::vector<std::string> lines;
  TNavoNotices notices;
  ship.Surface().ExportObjFile(filterIndex == 2, lines);
  // Taken over right after the export, but shown only once the file is written, so a failed write
  // shows its own error alone.
  notices.TakeFrom(ship.Surface().Notices());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::string error;
  // The span only views the memory of text, which must stay alive and unchanged until the call
  // returns.
  if (!WriteFileAtomically(fileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           &error)) {
    // The file name is shown in any case, since the reason may come back empty.
    ShowUnableToCreate(fileName + (error.empty() ? "" : ": " + error));
    return false;
  }
  for (const TNavoNotice& notice : notices.Items())
    MessageDialog(fileName + ":\n" + notice.Text, mtWarning, ButtonSet({mbOK}), 0);
  return true;
}

bool TNavoExchangeCommands::File_ImportSTL() {
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kSTLImportFilter), chosen)) return false;
  // Declared outside the block because the import below still needs the facets, while the
  // hourglass must end before any dialog opens.
  TNavoSTLReadResult file;
  {
    const THourglass hourglass;
    file = LoadSTLFile(chosen);
  }
  // A file that reads well but holds no facets is turned into an error here; otherwise it would go
  // on to replace the model with nothing.
  if (file.Ok && file.Facets.empty()) file.Error = GetUserString(1283);
  if (!file.Error.empty()) {
    ShowErrorDialog(chosen + ":\n" + file.Error);
    return false;
  }
  if (!QuerySaveChanges(Edit())) return false;
  // The lambda holds file by reference, so it has to run before this method returns.
  return ReplaceModelFromFile(Edit(), chosen, GetUserString(kImportSTLString),
                              [&file](TNavoShip& Ship) { AddSTLFacets(Ship.Surface(), file.Facets); });
}

bool TNavoExchangeCommands::File_ImportVRML() {
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kVRMLImportFilter), chosen)) return false;
  // Outlives the try block because the lambda at the end reads from it. Unlike the STL reader,
  // which returns its error as text, this one reports failure by throwing.
  std::unique_ptr<TVRMLList> reader;
  try {
    const THourglass hourglass;
    reader = ReadVRMLFile(chosen);
  } catch (const std::exception& error) {
    ShowErrorDialog(chosen + ":\n" + error.what());
    return false;
  }
  // Comes after the file has been read, so an unreadable file is reported without a question about
  // saving, and cancelling leaves the model alone.
  if (!QuerySaveChanges(Edit())) return false;
  return ReplaceModelFromFile(Edit(), chosen, GetUserString(kImportVRMLString),
                              [&reader](TNavoShip& Ship) { LoadVRMLFaceSets(Ship.Surface(), *reader); });
}

}  // namespace navo
