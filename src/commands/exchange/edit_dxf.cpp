// The DXF commands of the edit-command object: the 2D, 3D and face exports, and the
// import, which reads a drawing and reports what it holds.
#include <cctype>
#include <filesystem>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/model_files/dxf_exports.h"
#include "exchange/model_files/dxf_grid.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/dxf/dxf_object.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/display.h"
#include "model/intersection.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr int32_t kDXFFilter = 2188;

// The save dialog of an export in the export folder, the model's name with ".dxf"
// proposed; the chosen folder becomes the next start. The name ends in ".dxf".
bool AskDXFExportName(TNavoShip& Ship, TNavoEditDialogs& Dialogs, const std::string& Filter, std::string& FileName) {
  // Only the name is proposed, without its folder: "boats/hull.abc" becomes "hull.dxf".
  FileName = std::filesystem::path(Ship.GetFilename()).filename().replace_extension(".dxf").string();
  if (!Dialogs.SaveExportFileName(Ship.Preferences().ExportDirectory(), Filter, FileName)) return false;
  // Stored as soon as the dialog is accepted, so the folder is remembered even if the save then
  // fails.
  Ship.Preferences().SetExportDirectory(FolderOf(FileName));
  return true;
}

// The failure is shown here, so the exports can return this result without a message of their own.
bool SaveOrShow(const std::filesystem::path& Path, const std::string& Text) {
  std::string message;
  if (SaveDXFText(Path, Text, message)) return true;
  ShowErrorDialog(message);
  return false;
}

// One row of the 2D export's table. List is borrowed from the ship, Shown is the display switch
// read when the table is built, and FileName serves only when the cuts of a kind share one file.
struct TKind {
  TNavoOwnedList<TNavoIntersection>* List;
  bool Shown;
  const char* FileName;
  int32_t Layer;  // user string of the layer name
};

}  // namespace

bool TNavoExchangeCommands::File_ExportDXF_2DPolylines() {
  TNavoShip& ship = *Owner();
  // Only models in metres or feet are accepted here; other units are refused before the window
  // opens.
  const TNavoUnitType units = ship.ProjectSettings().ProjectUnits();
  if (units != fuMetric_M && units != fuImperial_FT) {
    ShowErrorDialog(GetUserString(410));
    return false;
  }
  TNavoDXFExport2DInput input;
  input.ExportDirectory = ship.Preferences().ExportDirectory();
  // The window opens with the export unit that matches the model; the user may change it, and the
  // factor below is worked out from the final choice.
  input.Unit = units == fuMetric_M ? euMeters : euFeet;
  if (!Dialogs().ExportDXF2D(input)) return false;
  const std::filesystem::path folder(input.ExportDirectory);
  std::string stored = folder.string();
  // The preference is kept with a closing slash, while the files below are joined to the path
  // object, which adds its own separator.
  if (!stored.empty() && stored.back() != '/') stored += '/';
  ship.Preferences().SetExportDirectory(stored);
  const TNavoDisplay& display = ship.Display();
  // A segment length below the minimum is raised to it. The last option is true when both sides of
  // the model are on view, so the files follow the display.
  const TNavoDXF2DOptions options{DXFExportFactor(input.Unit, units),
                                  std::max(input.SegmentLength, kMinDXFSegmentLength), display.ModelView() == mvBoth};
  THourglass hourglass;
  const TKind kinds[] = {{&ship.Stations(), display.ShowStations(), "stations.dxf", 62},
                         {&ship.Buttocks(), display.ShowButtocks(), "buttocks.dxf", 63},
                         {&ship.Waterlines(), display.ShowWaterlines(), "waterlines.dxf", 64}};
  bool saved = true;
  // A cut that can't be added brings up a message and the loop goes on with the next one.
  const auto add = [&](TNavoIntersection& cut, const TKind& kind, std::vector<std::string>& strings) {
    if (!AddDXF2DPolylines(cut, options, GetUserString(kind.Layer), strings))
      ShowErrorDialog(GetUserString(66) + "!");
  };
  // Kinds switched off in the display are left out. With individual files each cut is written
  // under its own description; otherwise a kind goes into one file, and an empty kind writes none.
  for (const TKind& kind : kinds) {
    if (!kind.Shown) continue;
    if (input.IndividualFiles) {
      for (int32_t i = 0; i < kind.List->Count(); ++i) {
        TNavoIntersection& cut = *(*kind.List)[i];
        std::vector<std::string> strings;
        add(cut, kind, strings);
        // The save stands to the left of && on purpose: the other way round, the first failure
        // would stop the remaining files from being written. One failure still makes the final
        // result false.
        saved = SaveOrShow(folder / (SafeFileName(cut.Description()) + ".dxf"), DXFEntitiesFile(strings)) && saved;
      }
    } else if (kind.List->Count() > 0) {
      std::vector<std::string> strings;
      for (int32_t i = 0; i < kind.List->Count(); ++i) add(*(*kind.List)[i], kind, strings);
      saved = SaveOrShow(folder / kind.FileName, DXFEntitiesFile(strings)) && saved;
    }
  }
  return saved;
}

bool TNavoExchangeCommands::File_ExportDXF_3DPolylines() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskDXFExportName(ship, Dialogs(), GetUserString(kDXFFilter), fileName)) return false;
  const TNavoDisplay& display = ship.Display();
  const bool both = display.ModelView() == mvBoth;
  std::vector<std::string> strings;
  // The cuts follow the display switches as in the 2D export, but here the diagonals take part too
  // and everything goes into a single file.
  const std::pair<TNavoOwnedList<TNavoIntersection>*, bool> cuts[] = {{&ship.Stations(), display.ShowStations()},
                                                                      {&ship.Buttocks(), display.ShowButtocks()},
                                                                      {&ship.Waterlines(), display.ShowWaterlines()},
                                                                      {&ship.Diagonals(), display.ShowDiagonals()}};
  for (const auto& [list, shown] : cuts) {
    if (!shown) continue;
    for (int32_t i = 0; i < list->Count(); ++i) (*list)[i]->SaveToDXF(strings, ship.Precision(), both);
  }
  // Control curves are exported only while they are shown; the edge runs after them don't depend
  // on that switch.
  if (display.ShowControlCurves())
    for (const auto& curve : ship.Surface().ControlCurves()) curve->SaveToDXF(strings);
  AddDXFEdgeRuns(ship, both, strings);
  return SaveOrShow(std::filesystem::path(fileName).replace_extension(".dxf"), DXFEntitiesFile(strings));
}

bool TNavoExchangeCommands::File_ExportDXF_Faces() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskDXFExportName(ship, Dialogs(), GetUserString(kDXFFilter), fileName)) return false;
  THourglass hourglass;
  std::vector<std::string> strings;
  // Every layer of the surface is asked to add its faces, with no test of the display here.
  for (int32_t i = 0; i < ship.Surface().NumberOfLayers(); ++i) ship.Surface().GetLayer(i)->SaveToDXF(strings);
  return SaveOrShow(std::filesystem::path(fileName).replace_extension(".dxf"), DXFEntitiesFile(strings));
}

bool TNavoExchangeCommands::File_ExportDXF_Mastership() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskDXFExportName(ship, Dialogs(), GetUserString(2189), fileName)) return false;
  std::filesystem::path path(fileName);
  std::string extension = path.extension().string();
  // Lower-cased so that "GRID.TXT" counts as text too. The cast to unsigned char is required,
  // since tolower is undefined for negative char values.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool text = extension == ".txt";
  // Any extension other than .txt becomes .dxf, so the name always agrees with the form chosen for
  // DXFGridLines.
  path.replace_extension(text ? ".txt" : ".dxf");
  std::vector<std::string> lines;
  {
    // The block ends the wait cursor before SaveOrShow, which may open an error dialog.
    THourglass hourglass;
    lines = DXFGridLines(ship, text);
  }
  return SaveOrShow(path, DXFText(lines));
}

// Loads the drawing into a local object and reports on it; the ship isn't touched, so there is no
// undo step and no question about saving.
bool TNavoExchangeCommands::File_ImportDXF() {
  std::string fileName;
  if (!AskImportFile(Edit(), GetUserString(2190), fileName)) return false;
  TNavoDXFObject drawing;
  drawing.SetFileName(fileName);
  TNavoNotices notices;
  TNavoDXFReadStatus status;
  {
    // Scoped to the load alone, so the wait cursor is gone when the summary appears.
    THourglass hourglass;
    status = drawing.LoadFromFile(notices);
  }
  std::string text;
  // A file that couldn't be opened has no counts to give. Any other status, a failed read
  // included, gets the summary of what was loaded, with a line for each layer and its entity
  // count.
  if (status == TNavoDXFReadStatus::CannotOpen) {
    text = GetUserString(106) + "\n" + drawing.FileName();
  } else {
    text =
        FormatUserString(2191, {drawing.FileName(), std::to_string(drawing.NumberOfLayers()),
                                std::to_string(drawing.NumberOfEntities()), std::to_string(drawing.Blocks().size())});
    for (int32_t i = 0; i < drawing.NumberOfLayers(); ++i)
      text += "\n" + drawing.GetLayer(i)->Name() + ": " + std::to_string(drawing.GetLayer(i)->Count());
    text += "\n" + GetUserString(2192);
  }
  // The notices gathered during the load are added whatever the status, so they also help to
  // explain a failure.
  for (const TNavoNotice& notice : notices.Items()) text += "\n" + notice.Text;
  // The same text goes to a plain message after a full read and to the error dialog otherwise.
  if (status == TNavoDXFReadStatus::Read)
    Ui().ShowMessage(text);
  else
    ShowErrorDialog(text);
  return status == TNavoDXFReadStatus::Read;
}

}  // namespace navo
