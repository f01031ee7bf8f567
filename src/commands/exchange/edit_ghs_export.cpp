// The stations of the model as a GHS geometry file: one shape, component and part, all
// named "HULL", lengths in feet, the sections from the last station to the first.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "exchange/formats/ghs_object.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/sorting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr int32_t kGHSFilter = 2178;
constexpr int32_t kSetParticularsFirstString = 96;
// A station of more points is written at this many evenly spaced parameters.
constexpr int32_t kGHSStationSamples = 100;

// Removes the space character only; tabs and other white space stay.
std::string WithoutBlanks(std::string Text) {
  Text.erase(std::remove(Text.begin(), Text.end(), ' '), Text.end());
  return Text;
}

}  // namespace

// Builds the whole file as lines without line ends, which the caller adds. Stations is not const
// because a curve with many points has its fragment count changed on the way.
std::vector<std::string> TNavoExchangeCommands::GHSExportLines(std::vector<std::unique_ptr<TNavoSpline>>& Stations) {
  const TNavoProjectSettings& project = Owner()->ProjectSettings();
  // Feet per project unit, about 3.28 for a model in metres. Each length written below must be
  // multiplied by it, station positions and section points included.
  const float f = ConvertLength(project.ProjectUnits(), fuImperial_FT, 1.0f);
  // The title takes at most the first 58 characters of the project name; a shorter name goes in
  // whole.
  std::vector<std::string> s{project.ProjectName().substr(0, 58),
                             "L:" + GHSFixedText(f * project.ProjectLength(), 3),
                             "W:" + GHSFixedText(f * project.ProjectBeam(), 3),
                             "OL:Frame 0",
                             "OT:Centerplane",
                             "OV:Baseline",
                             project.ProjectUnits() == fuImperial_FT ? "P:F" : "P:M",
                             "\\Generated with Vantrelia",
                             "\\www.vantrelia.example",
                             "*",
                             "HULL",
                             std::to_string(Stations.size())};
  for (auto it = Stations.rbegin(); it != Stations.rend(); ++it) {
    TNavoSpline& curve = **it;
    TFloatArray parameters;
    // Interior knuckles are collected first, so that even spacing cannot cut off a corner. The end
    // points are left out here because both branches below supply them.
    for (int32_t i = 1; i + 1 < curve.NumberOfPoints(); ++i)
      if (curve.Knuckle(i)) parameters.push_back(curve.Parameter(i));
    if (curve.NumberOfPoints() <= kGHSStationSamples) {
      // A knuckle's parameter is now in the list twice: a station of 5 points with one interior
      // knuckle has 6 values before sorting.
      for (int32_t i = 0; i < curve.NumberOfPoints(); ++i) parameters.push_back(curve.Parameter(i));
    } else {
      curve.SetFragments(kGHSStationSamples);
      // Dividing by 99 rather than 100 makes the samples run from 0 to exactly 1, so both ends of
      // the station are written. With two interior knuckles the list holds 102 values before
      // sorting.
      for (int32_t i = 0; i < kGHSStationSamples; ++i)
        parameters.push_back(static_cast<float>(i) / static_cast<float>(kGHSStationSamples - 1));
    }
    int32_t n = static_cast<int32_t>(parameters.size());
    // The knuckles were put in front of the other values, so the list must be sorted for the
    // points to follow the curve. The station's header and the loop below both use n as it stands
    // after this call, which keeps the written count equal to the number of point lines.
    SortValues(parameters, n, true);
    T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
    curve.Extents(min, max);
    // One position stands for the whole station, its smallest X, with the sign reversed: a station
    // at X = 2 m is written at about -6.56 ft.
    s.push_back(GHSCompactText(-f * min.X, 4) + "," + std::to_string(n));
    for (int32_t i = 0; i < n; ++i) {
      const T3DCoordinate p = curve.Value(parameters[static_cast<size_t>(i)]);
      s.push_back(GHSCompactText(f * p.Y, 4) + "," + GHSCompactText(f * p.Z, 4));
    }
  }
  // The relative water density is the only value in this closing part that comes from the project;
  // the rest is fixed text whose order matters.
  s.insert(s.end(), {"0,0,0", "**", "HULL.C", "0", "1.0", "0,0,0", "HULL", "***", "HULL", "WATER", "1",
                     GHSFixedText(project.ProjectWaterRelativeDensity(), 3), "0,0,0", "1", "HULL.C", "****"});
  return s;
}

bool TNavoExchangeCommands::File_ExportGHS() {
  TNavoShip& ship = *Owner();
  // The length, beam and water density in the file come from the main particulars, so the export
  // stops before asking for a name when they are not set.
  if (!ship.ProjectSettings().MainparticularsHasBeenset()) {
    MessageDialog(GetUserString(kSetParticularsFirstString) + "!", mtWarning, ButtonSet({mbOK}), 0);
    return false;
  }
  std::string fileName =
      WithoutBlanks(std::filesystem::path(ship.GetFilename()).filename().replace_extension(".GF").string());
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kGHSFilter), fileName))
    return false;
  // Remembered as soon as a name is chosen, so the folder is kept even if writing fails.
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  const std::filesystem::path chosen(fileName);
  // The user may have typed blanks or another extension, so the name is put right again after the
  // dialog. Only the last part is altered and the folder keeps its blanks: "My Hull.txt" becomes
  // "MyHull.GF" in the same folder.
  const std::string target =
      (chosen.parent_path() / WithoutBlanks(chosen.filename().replace_extension(".GF").string())).string();
  const THourglass hourglass;
  std::vector<std::unique_ptr<TNavoSpline>> stations;
  ship.CollectStationSplines(stations, true);
  std::string text;
  // Every line ends in CR LF, the last one included.
  for (const std::string& line : GHSExportLines(stations)) text += line + "\r\n";
  std::string error;
  if (WriteFileAtomically(target, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                          &error))
    return true;
  ShowErrorDialog(target + ":\n" + error);
  return false;
}

}  // namespace navo
