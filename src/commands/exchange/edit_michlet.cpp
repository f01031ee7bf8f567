// The export of the thin-ship wave-resistance input file: the window preset from the
// project, then the file name, then the file. The program reads metres, so an imperial
// model is converted for the export's time and put back whatever happens. And the import
// of the wave field that program computes, as a layer of its own beside the hull.
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/file_steps.h"
#include "exchange/formats/michlet_waves.h"
#include "exchange/model_files/michlet_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kMichletFilter = 2207;
constexpr int32_t kMichletWavesFilter = 2208;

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

bool TNavoExchangeCommands::File_ExportMichlet() {
  TNavoShip& ship = *Owner();
  if (!ship.ProjectSettings().MainparticularsHasBeenset()) {
    ShowErrorDialog(GetUserString(96) + "!");
    return false;
  }
  // The metric copy lives only for the export: a snapshot that never joins the undo list
  // puts the imperial model back whatever happens, and what the model check changes in
  // between is held aside, so the undo and redo lists stay as they were.
  std::unique_ptr<TNavoUndoObject> imperial;
  std::optional<TNavoNestedUndoGuard> aside;
  const bool changed = ship.FileChanged();
  if (ship.ProjectSettings().ProjectUnits() != fuMetric_M) {
    imperial = Edit().TakeSnapshot(GetUserString(101));
    aside.emplace(Edit());
    ship.ProjectSettings().SetProjectUnits(fuMetric_M);
  }
  struct TPutBack {
    TNavoEdit& Edit;
    std::unique_ptr<TNavoUndoObject>& Snapshot;
    std::optional<TNavoNestedUndoGuard>& Aside;
    bool Changed;
    ~TPutBack() {
      if (!Snapshot) return;
      Aside.reset();
      Snapshot->Restore();
      Edit.Owner()->SetFileChanged(Changed);
    }
  } putBack{Edit(), imperial, aside, changed};
  RunSilentModelCheck(Edit());
  TNavoMichletInput input = MichletDefaults(ship);
  if (!Dialogs().MichletFile(ship, input)) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".mlt").string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kMichletFilter), fileName) ||
      fileName.empty())
    return false;
  fileName = std::filesystem::path(fileName).replace_extension(".mlt").string();
  const THourglass hourglass;
  std::string error;
  if (SaveMichletFile(fileName, MichletFileLines(input, CalculateMichletHull(ship, input)), error)) return true;
  ShowErrorDialog(error);
  return false;
}

bool TNavoExchangeCommands::File_ImportMichletWaves() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kMichletWavesFilter), chosen)) return false;
  // Read whole first: a file that cannot serve is reported and changes nothing.
  TNavoMichletWaves waves;
  std::string message;
  if (!ReadMichletWavesFile(chosen, waves, message)) {
    ShowErrorDialog(message);
    return false;
  }
  const THourglass hourglass;
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(2209));
  try {
    AddMichletWaveLayer(waves);
  } catch (const std::exception& error) {
    return RestoreFailedImport(ship, *snapshot, chosen, error);
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  ship.Draw();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return true;
}

void TNavoExchangeCommands::AddMichletWaveLayer(const TNavoMichletWaves& Waves) {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  const TNavoProjectSettings& p = ship.ProjectSettings();
  T3DCoordinate min, max;
  ship.Extents(min, max);
  // The wave file is in metres; an imperial model takes it in its own feet.
  const double scale = p.ProjectUnits() == fuMetric_M ? 1.0 : 1.0 / static_cast<double>(kFootInMetres);
  const double halfLength = 0.5 * p.ProjectLength();
  const double waterline = static_cast<double>(min.Z) + p.ProjectDraft();
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> rows;
  rows.reserve(Waves.Rows.size());
  for (const std::vector<T3DCoordinate>& wave : Waves.Rows) {
    std::vector<TNavoSubdivisionControlPoint*>& row = rows.emplace_back();
    row.reserve(wave.size());
    for (const T3DCoordinate& w : wave) {
      TNavoSubdivisionControlPoint* point = surface.AddControlPoint();
      point->SetCoordinate({static_cast<float>(halfLength - w.X * scale), static_cast<float>(w.Y * scale),
                            static_cast<float>(waterline + w.Z * scale)});
      row.push_back(point);
    }
  }
  TNavoSubdivisionLayer* layer = surface.AddNewLayer();
  layer->SetName(Waves.Speed.empty() ? GetUserString(2210) : FormatUserString(2211, {Waves.Speed}));
  layer->SetColor(RGBColor(0, 255, 255));
  layer->SetUseInHydrostatics(false);
  layer->SetShowInLinesplan(false);
  layer->SetUseForIntersections(false);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    for (size_t k = 1; k < rows[i].size(); ++k)
      surface.AddControlFace({rows[i + 1][k], rows[i + 1][k - 1], rows[i][k - 1], rows[i][k]}, true, layer);
  }
  // The patch's own corners stay where the file puts them.
  for (const auto& row : rows)
    for (TNavoSubdivisionControlPoint* point : row)
      if (point->NumberOfFaces() == 1) point->SetVertexType(svCorner);
}

}  // namespace navo
