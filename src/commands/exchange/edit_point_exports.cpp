// The hull's points and its station sections for other programs: the point list and the
// two files of the appendage hydrostatics program.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "commands/exchange/point_file_commands.h"
#include "exchange/formats/archimedes_file.h"
#include "exchange/formats/point_list.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr int32_t kCoordinatesFilter = 2214;
constexpr int32_t kArchimedesFilter = 2215;

// The station's position: the middle of its curve's extent along the ship.
float StationPosition(TNavoSpline& Curve) {
  T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
  Curve.Extents(min, max);
  return 0.5f * (min.X + max.X);
}

// The project's name, or the model's file name without folder and extension.
std::string HullName(TNavoShip& Ship) {
  const std::string& name = Ship.ProjectSettings().ProjectName();
  return name.empty() ? std::filesystem::path(Ship.GetFilename()).stem().string() : name;
}

}  // namespace

bool ExportNeedsParticulars(TNavoShip& Ship) {
  if (Ship.ProjectSettings().MainparticularsHasBeenset()) return false;
  MessageDialog(GetUserString(96) + "!", mtWarning, ButtonSet({mbOK}), 0);
  return true;
}

bool File_ExportCoordinates(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  std::string fileName;
  if (!AskExportFile(Edit, GetUserString(kCoordinatesFilter), ".txt", fileName)) return false;
  TNavoSubdivisionSurface& surface = ship.Surface();
  if (!surface.Build()) surface.Rebuild();
  std::vector<T3DCoordinate> points;
  if (surface.NumberOfPoints() > 0) {
    for (int32_t i = 0; i < surface.NumberOfPoints(); ++i) points.push_back(surface.GetPoint(i)->Coordinate());
  } else {
    for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i)
      points.push_back(surface.GetControlPoint(i)->Coordinate());
  }
  return SaveTextLines(fileName, PointListLines(points));
}

bool File_ExportArchimedes(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  if (ExportNeedsParticulars(ship)) return false;
  std::vector<std::unique_ptr<TNavoSpline>> curves;
  ship.CollectStationSplines(curves, true);
  if (curves.empty()) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".hll").string();
  int32_t filterIndex = 1;
  if (!Edit.Dialogs().SaveExportFileNameFiltered(ship.Preferences().ExportDirectory(), GetUserString(kArchimedesFilter),
                                                 fileName, filterIndex) ||
      fileName.empty())
    return false;
  const bool multiBody = filterIndex != 2;
  fileName = std::filesystem::path(fileName).replace_extension(multiBody ? ".hll" : ".app").string();
  ship.Preferences().SetExportDirectory(FolderOf(fileName));

  const TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoArchimedesHull hull;
  hull.Name = HullName(ship);
  hull.Length = p.ProjectLength();
  hull.Density = p.ProjectWaterRelativeDensity();
  hull.Draft = p.ProjectDraft();
  for (const std::unique_ptr<TNavoSpline>& curve : curves) {
    TNavoArchimedesSection section;
    section.X = StationPosition(*curve);
    const int32_t n = curve->NumberOfPoints();
    if (multiBody) {
      // Sampled on the curve, twice as densely as its points.
      const int32_t r = 2 * n + 1;
      for (int32_t i = 0; i < r; ++i) section.Points.push_back(curve->Value(static_cast<long double>(i) / (r - 1)));
    } else {
      for (int32_t i = 0; i < n; ++i) section.Points.push_back(curve->Points(i));
    }
    hull.Sections.push_back(std::move(section));
  }
  if (multiBody) return SaveTextLines(fileName, ArchimedesMultiBodyLines(hull));
  return SaveTextLines(fileName, {ArchimedesSingleBodyText(hull)}, "");
}

}  // namespace navo
