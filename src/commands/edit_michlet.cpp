// The export of the thin-ship wave-resistance input file: the window preset from the
// project, then the file name, then the file. The program reads metres, so an imperial
// model is converted for the export's time and put back whatever happens.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "commands/command_guards.h"
#include "commands/edit.h"
#include "commands/michlet_file.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

constexpr const char* kMichletFilter = "Michlet input file (*.mlt)|*.mlt";

// The window's presets: a fine grid, slow speeds and wave cuts sized on the length.
TNavoMichletInput MichletDefaults(TNavoShip& Ship) {
  const TNavoProjectSettings& p = Ship.ProjectSettings();
  const float l = p.ProjectLength();
  TNavoMichletInput input;
  input.Stations = 31;
  input.Waterlines = 21;
  input.Draft = p.ProjectDraft();
  input.StartSpeed = 1;
  input.EndSpeed = 5;
  input.NumberOfSpeeds = 50;
  input.G = 9.80665f;
  input.WaterDensity = p.ProjectWaterRelativeDensity();
  input.WaterDepth = 10000;
  input.R0 = 1.5f * l;
  input.R1 = 5 * l;
  input.Beta = 22.5f;
  input.Nr = input.NBeta = 100;
  input.X0 = 1.5f * l;
  input.X1 = 5 * l;
  input.Y0 = static_cast<float>(-5.0 * l * std::tan(30.0 * 0.017453292519943295769));
  input.Y1 = -input.Y0;
  input.Nx = input.Ny = 100;
  input.ProjectName = p.ProjectName();
  input.FileName = Ship.GetFilename();
  input.Designer = p.FProjectDesigner;
  return input;
}

}  // namespace

bool TNavoEdit::File_ExportMichlet() {
  TNavoShip& ship = *Owner();
  if (!ship.ProjectSettings().MainparticularsHasBeenset()) {
    ShowErrorDialog(GetUserString(96) + "!");
    return false;
  }
  // The metric copy lives only inside the group: cancelling it puts the imperial model
  // back from its snapshot and leaves the undo list as it was.
  std::optional<TNavoUndoGroup> metric;
  const bool changed = ship.FileChanged();
  if (ship.ProjectSettings().ProjectUnits() != fuMetric_M) {
    metric.emplace(*this, GetUserString(101));
    ship.ProjectSettings().SetProjectUnits(fuMetric_M);
  }
  struct TPutBack {
    std::optional<TNavoUndoGroup>& Group;
    TNavoShip& Ship;
    bool Changed;
    ~TPutBack() {
      if (!Group) return;
      Group->Cancel(true);
      Ship.SetFileChanged(Changed);
    }
  } putBack{metric, ship, changed};
  if (!ship.ProjectSettings().FDisableModelCheck) Model_Check(false);
  TNavoMichletInput input = MichletDefaults(ship);
  if (!Dialogs().MichletFile(ship, input)) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".mlt").string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), kMichletFilter, fileName) ||
      fileName.empty())
    return false;
  fileName = std::filesystem::path(fileName).replace_extension(".mlt").string();
  const THourglass hourglass;
  std::string error;
  if (SaveMichletFile(fileName, MichletFileLines(input, CalculateMichletHull(ship, input)), error)) return true;
  ShowErrorDialog(error);
  return false;
}

}  // namespace navo
