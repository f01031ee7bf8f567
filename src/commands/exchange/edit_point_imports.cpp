// Hulls and points from the text files of other programs: the point list, the Carene
// file and the Carlsson hull file. Each file is read whole first; a file that cannot
// serve is reported with its line and changes nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/file_steps.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/shared_commands.h"
#include "exchange/formats/carene_file.h"
#include "exchange/formats/carlsson_file.h"
#include "exchange/formats/point_list.h"
#include "exchange/formats/text_file.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// A spline through Points, without knuckles.
std::unique_ptr<TNavoSpline> SplineThrough(const std::vector<T3DCoordinate>& Points) {
  auto spline = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& p : Points) spline->Add(p);
  return spline;
}

// The file's text, or false after the message naming it.
bool ReadImportText(const std::string& FileName, std::string& Text) {
  std::string message;
  if (ReadTextFile(FileName, Text, message)) return true;
  ShowErrorDialog(message);
  return false;
}

// A refusal of the reader, with the file and the line.
bool ShowRefusedFile(const std::string& FileName, int32_t Line, const std::string& Why) {
  ShowErrorDialog(FormatUserString(1180, {std::to_string(Line), FileName, Why}));
  return false;
}

}  // namespace

bool File_ImportCoordinates(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  std::string chosen, text;
  if (!AskImportFile(Edit, GetUserString(2170), chosen) || !ReadImportText(chosen, text)) return false;
  const std::vector<T3DCoordinate> points = ReadPointList(text);
  if (points.empty()) {
    ShowErrorDialog(FormatUserString(2216, {chosen}));
    return false;
  }
  TNavoPlacementCheck check(GetUserString(2156));
  for (size_t i = 0; i < points.size(); ++i)
    check.Point(points[i], [i] { return FormatUserString(2217, {std::to_string(i + 1)}); });
  if (RefusedPlacement(check, chosen)) return false;
  auto snapshot = Edit.CreatePendingUndoObject(GetUserString(1011));
  try {
    for (const T3DCoordinate& p : points) ship.Surface().AddControlPoint(p);
  } catch (const std::exception& error) {
    return RestoreFailedImport(ship, *snapshot, chosen, error);
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  ship.SetFileChanged(true);
  ship.Display().SetShowControlNet(true);
  ship.Draw();
  Fire(ship.OnUpdateGeometryInfo, &Edit);
  return true;
}

bool File_ImportCarene(TNavoEdit& Edit) {
  std::string chosen, text;
  if (!AskImportFile(Edit, GetUserString(2218), chosen)) return false;
  chosen = std::filesystem::path(chosen).replace_extension(".xyz").string();
  if (!ReadImportText(chosen, text)) return false;
  TNavoCareneRead read = ReadCareneFile(text);
  if (!read.Ok) return ShowRefusedFile(chosen, read.Line, read.Error);
  if (!QuerySaveChanges(Edit)) return false;
  return ReplaceModelFromFile(Edit, chosen, GetUserString(105), [&read](TNavoShip& Ship) {
    std::vector<std::unique_ptr<TNavoSpline>> chines;
    for (const std::vector<T3DCoordinate>& curve : read.Curves) chines.push_back(SplineThrough(curve));
    Ship.ImportChines(8, std::move(chines));
    Ship.ProjectSettings().SetProjectName(read.Name);
  });
}

bool File_ImportHull(TNavoEdit& Edit) {
  std::string chosen;
  return AskImportFile(Edit, GetUserString(2219), chosen) && File_ImportHull(Edit, chosen, false);
}

bool File_ImportHull(TNavoEdit& Edit, const std::string& FileName, bool Quiet) {
  const std::string name = std::filesystem::path(FileName).replace_extension(".hul").string();
  std::string text;
  if (!ReadImportText(name, text)) return false;
  const TNavoCarlssonRead read = ReadCarlssonFile(text);
  if (!read.Ok) return ShowRefusedFile(name, read.Line, read.Error);
  if (!Quiet && !QuerySaveChanges(Edit)) return false;
  const bool bulkheads =
      !Quiet && MessageDialog(GetUserString(111), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) == mrYes;
  const TNavoCarlssonHull& hull = read.Hull;
  return ReplaceModelFromFile(Edit, name, GetUserString(110), [&](TNavoShip& Ship) {
    const std::vector<std::vector<T3DCoordinate>>& sections = bulkheads ? hull.Bulkheads : hull.Sections;
    TNavoProjectSettings& p = Ship.ProjectSettings();
    p.SetProjectUnits(fuImperial_FT);
    // One curve through the same point of every section, aft to forward.
    std::vector<std::unique_ptr<TNavoSpline>> chines;
    for (int32_t k = 0; k < hull.PointsPerSection; ++k) {
      std::vector<T3DCoordinate> points;
      for (const std::vector<T3DCoordinate>& s : sections) points.push_back(s[static_cast<size_t>(k)]);
      chines.push_back(SplineThrough(points));
    }
    Ship.ImportChines(static_cast<int32_t>(sections.size()), std::move(chines));
    const float front = bulkheads ? hull.BulkheadsFront : hull.SectionsFront;
    for (float v : hull.Stations) Intersection_Add(Edit, fiStation, front - v);
    p.SetProjectDesigner(hull.Designer);
    p.SetProjectName(hull.Name);
    p.SetProjectWaterRelativeDensity(1.0f);
    p.SetProjectDraft(1.0f);
  });
}

}  // namespace navo
