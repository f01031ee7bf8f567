// Geometry part files: a piece of the hull's control net carried to another model. The
// export writes the chosen faces through the ship; the import reads and checks the
// whole file before the model changes, then adds the part as one undo step.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_step.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "commands/shared_commands.h"
#include "exchange/model_files/part_file.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr int32_t kPartFilter = 2175;
constexpr int32_t kImportPartString = 112;

}  // namespace

bool TNavoExchangeCommands::File_ExportPart() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<int32_t> faces;
  for (void* item : surface.SelectionList(TNavoSubdivisionSurface::kSelFaces))
    faces.push_back(surface.IndexOfControlFace(static_cast<TNavoSubdivisionControlFace*>(item)));
  if (faces.empty()) {
    std::vector<void*> chosen;
    const bool confirmed = Dialogs().SelectLayers(ship, TNavoSelectMode::fsFaces, chosen);
    if (confirmed)
      for (void* item : chosen) faces.push_back(surface.IndexOfControlFace(static_cast<TNavoSubdivisionControlFace*>(item)));
    // The picker selects the faces of the ticked layers while it is open.
    std::vector<void*>& selected = surface.SelectionList(TNavoSubdivisionSurface::kSelFaces);
    while (!selected.empty()) static_cast<TNavoSubdivisionControlFace*>(selected.back())->SetSelected(false);
    ship.Redraw();
  }
  if (faces.empty()) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".part").string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kPartFilter), fileName))
    return false;
  return ship.SavePart(faces, fileName);
}

bool TNavoExchangeCommands::File_ImportPart() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kPartFilter), chosen)) return false;
  chosen = std::filesystem::path(chosen).replace_extension(".part").string();
  TNavoPartFile part;
  try {
    const THourglass hourglass;
    TNavoFileBuffer source;
    LoadUnpackedFile(chosen, source);
    part = ReadPartFile(source);
  } catch (const std::exception& error) {
    ShowErrorDialog(chosen + ":\n" + error.what());
    return false;
  }
  if (part.Empty()) return false;
  const TNavoUnitType units = ship.ProjectSettings().ProjectUnits();
  TNavoPlacementCheck check(GetUserString(kImportPartString));
  CheckPartPlacement(part, units, check);
  if (RefusedPlacement(check, chosen)) return false;
  {
    const THourglass hourglass;
    // A part the surface still refuses takes back what it had added.
    TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(kImportPartString)));
    AddPart(ship.Surface(), part, units);
    step.Accept();
  }
  if (ship.Surface().OnChangeLayerData) ship.Surface().OnChangeLayerData(&ship.Surface());
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Draw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return true;
}

}  // namespace navo
