// The IGES commands: the hull surface as B-spline surfaces, the shown hull lines as
// B-spline curves, and the import of B-spline surfaces as control faces.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/formats/grid_faces.h"
#include "exchange/formats/iges_lines.h"
#include "exchange/formats/iges_list.h"
#include "exchange/formats/iges_surface_export.h"
#include "foundation/file_versions.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kIGESExportFilter = 2200;
constexpr int32_t kIGESImportFilter = 2201;

// The notices as lines of one text.
std::string NoticeText(const TNavoNotices& Notices) {
  std::string text;
  for (const TNavoNotice& notice : Notices.Items()) text += (text.empty() ? "" : "\n") + notice.Text;
  return text;
}

// The progress bar's message and position, cleared however the command ends.
class TProgressScope {
 public:
  explicit TProgressScope(TNavoProgressReport* Progress) : FProgress(Progress) {}
  ~TProgressScope() {
    if (FProgress == nullptr) return;
    FProgress->SetPosition(0);
    FProgress->SetProgressMessage("");
  }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
  void Message(const std::string& Text) const {
    if (FProgress != nullptr) FProgress->SetProgressMessage(Text);
  }

 private:
  TNavoProgressReport* FProgress;
};

// The control points of Surface in the model's units (Scale per file unit); a point that
// is no number there, or beyond any ship, refuses the file as the model's own reader would.
TNavoCoordinateGrid ScaledControlPoints(const TNavoIgesEntity_128& Surface, float Scale, size_t Number) {
  TNavoCoordinateGrid points = Surface.ControlPoints;
  for (auto& row : points)
    for (T3DCoordinate& p : row) {
      p = {p.X * Scale, p.Y * Scale, p.Z * Scale};
      if (!InModelSpace(p))
        RefuseUnplacedPoint<TNavoGeometryError>(p, FormatUserString(2203, {std::to_string(Number)}));
    }
  return points;
}

// Why the Number-th surface (from 1) of the file makes no face with area, or empty.
std::string FacelessSurface(const TNavoCoordinateGrid& Points, const TNavoIgesEntity_128& Surface, size_t Number,
                            bool CornersOnly) {
  const std::string reason = FacelessGridReason(Points, Surface.ColCount, Surface.RowCount, CornersOnly);
  return reason.empty() ? reason : FormatUserString(2204, {std::to_string(Number), reason});
}

// Reads File into List; a file that cannot be read is shown and refused.
bool LoadIGESFile(const std::string& File, TNavoIGESList& List, TNavoNotices& Notices) {
  if (List.LoadFromFile(File, Notices) == TNavoIGESLoadStatus::Loaded) return true;
  ShowErrorDialog(File + ":\n" + NoticeText(Notices));
  return false;
}

// The B-spline surfaces of List in the file's order.
std::vector<const TNavoIgesEntity_128*> BSplineSurfaces(const TNavoIGESList& List) {
  std::vector<const TNavoIgesEntity_128*> surfaces;
  for (int32_t i = 0; i < List.Count(); ++i)
    if (List.Entity(i)->EntityNumber() == 128) surfaces.push_back(static_cast<TNavoIgesEntity_128*>(List.Entity(i)));
  return surfaces;
}

// A file without B-spline surfaces has nothing to import: said, and true.
bool RefusedNoSurfaces(const std::string& File, const std::vector<const TNavoIgesEntity_128*>& Surfaces) {
  if (!Surfaces.empty()) return false;
  MessageDialog(FormatUserString(2205, {File}), mtInformation, ButtonSet({mbOK}), 0);
  return true;
}

// Surfaces whose nets have no area would leave points without faces, or faces without
// area: a file of nothing else (or of a point beyond any ship) is refused, shown, and true.
bool RefusedFaceless(const std::string& File, const TNavoIGESList& List,
                     const std::vector<const TNavoIgesEntity_128*>& Surfaces, const TNavoShip& Ship) {
  std::string refusal;
  try {
    TNavoNotices unitNotices;  // said once, when the surfaces are imported
    const float scale = static_cast<float>(List.UnitScale(Ship.ProjectSettings().ProjectUnits(), unitNotices));
    std::string faceless;
    for (size_t i = 0; i < Surfaces.size(); ++i) {
      const TNavoCoordinateGrid points = ScaledControlPoints(*Surfaces[i], scale, i + 1);
      const std::string why = FacelessSurface(points, *Surfaces[i], i + 1, false);
      if (why.empty()) return false;
      if (faceless.empty()) faceless = why;
    }
    refusal = FormatUserString(2202, {faceless});
  } catch (const std::exception& error) {
    refusal = error.what();
  }
  ShowErrorDialog(File + ":\n" + refusal);
  return true;
}

// What the user chose for the import.
struct TIGESImportChoices {
  bool Replace = false;  // the surfaces replace the model rather than join it
  bool InteriorPoints = true;
  bool CreaseEdges = true;
};

// Whether the surfaces replace a model that has points (saving it first when asked) and
// how they are taken; false when the user cancels.
bool AskIGESImportChoices(TNavoEdit& Edit, TIGESImportChoices& Choices) {
  if (Edit.Owner()->Surface().NumberOfControlPoints() > 0) {
    const int32_t answer = MessageDialog(GetUserString(484), mtConfirmation, ButtonSet({mbYes, mbNo, mbCancel}), 0);
    if (answer != mrYes && answer != mrNo) return false;
    Choices.Replace = answer == mrYes;
    if (Choices.Replace && !QuerySaveChanges(Edit)) return false;
  }
  return Edit.Dialogs().IGESImportSettings(Choices.InteriorPoints, Choices.CreaseEdges);
}

// One layer per colour definition the surfaces name, made before the surfaces as the
// file names them.
std::map<int32_t, TNavoSubdivisionLayer*> ColourLayers(TNavoSubdivisionSurface& Surface, const TNavoIGESList& List,
                                                       const std::vector<const TNavoIgesEntity_128*>& Surfaces) {
  std::map<int32_t, TNavoSubdivisionLayer*> layers;
  for (const TNavoIgesEntity_128* s : Surfaces) {
    if (s->ColorRef() >= 0 || layers.count(-s->ColorRef()) > 0) continue;
    const TNavoIgesEntity_314* definition = List.ColorDefinition(-s->ColorRef());
    if (definition == nullptr) continue;
    TNavoSubdivisionLayer* layer = Surface.AddNewLayer();
    layer->SetColor(definition->Color());
    layers[-s->ColorRef()] = layer;
  }
  return layers;
}

// The surfaces as control faces of Ship; a surface that makes no face is left out with a
// notice, and throws when none makes one.
void ImportSurfaces(TNavoShip& Ship, const TNavoIGESList& List, const std::vector<const TNavoIgesEntity_128*>& Surfaces,
                    const TIGESImportChoices& Choices, TNavoNotices& Notices, TNavoProgressReport* Progress) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  const float scale = static_cast<float>(List.UnitScale(Ship.ProjectSettings().ProjectUnits(), Notices));
  const std::map<int32_t, TNavoSubdivisionLayer*> layers = ColourLayers(surface, List, Surfaces);
  if (Progress != nullptr) Progress->SetMax(static_cast<int32_t>(Surfaces.size()));
  int32_t imported = 0;
  std::string firstLeftOut;
  for (size_t i = 0; i < Surfaces.size(); ++i) {
    const TNavoIgesEntity_128& s = *Surfaces[i];
    const TNavoCoordinateGrid points = ScaledControlPoints(s, scale, i + 1);
    if (const std::string why = FacelessSurface(points, s, i + 1, !Choices.InteriorPoints); !why.empty()) {
      Notices.Add(FormatUserString(2206, {why}));
      if (firstLeftOut.empty()) firstLeftOut = why;
    } else {
      const auto layer = layers.find(-s.ColorRef());
      surface.ImportGrid(points, s.ColCount, s.RowCount, layer == layers.end() ? surface.ActiveLayer() : layer->second,
                         true, !Choices.InteriorPoints, Choices.CreaseEdges);
      ++imported;
    }
    if (Progress != nullptr) Progress->SetPosition(static_cast<int32_t>(i + 1));
  }
  if (imported == 0) throw TNavoGeometryError(FormatUserString(2202, {firstLeftOut}));
}

}  // namespace

bool TNavoExchangeCommands::AskIGESExportFileName(std::string& FileName) {
  TNavoShip& ship = *Owner();
  FileName = std::filesystem::path(ship.GetFilename()).filename().replace_extension(".igs").string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kIGESExportFilter), FileName))
    return false;
  ship.Preferences().SetExportDirectory(FolderOf(FileName));
  return true;
}

void TNavoExchangeCommands::PrepareIGESList(TNavoIGESList& List, const std::string& FileName) const {
  const TNavoShip& ship = *Owner();
  List.SetIGESUnits(ship.ProjectSettings().ProjectUnits());
  List.SetSystemID("Vantrelia " + VersionToString(fv438));
  List.SetFileCreatedBy(ship.ProjectSettings().FProjectFileCreatedBy);
  List.SetFileName(FileName);
}

bool TNavoExchangeCommands::File_ExportIGES(TNavoProgressReport* Progress) {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskIGESExportFileName(fileName)) return false;
  const THourglass hourglass;
  const TProgressScope progress(Progress);
  TNavoIGESList list;
  PrepareIGESList(list, fileName);
  progress.Message(GetUserString(386));
  TNavoNotices notices;
  int32_t written = 0;
  // The export only reads the model: the surface gets its settings back inside, and the
  // model is neither changed nor given an undo step.
  const bool wasChanged = ship.FileChanged();
  try {
    written = WriteIGESSurfaces(ship.Surface(), ship.Display().ModelView() == mvBoth, list, notices, Progress);
  } catch (const std::exception& error) {
    notices.Add(error.what());
    written = -1;
  }
  ship.SetFileChanged(wasChanged);
  ship.Redraw();
  if (written < 0) {
    ShowErrorDialog(NoticeText(notices));
    return false;
  }
  if (written == 0) {
    MessageDialog(GetUserString(100), mtInformation, ButtonSet({mbOK}), 0);
    return false;
  }
  progress.Message(GetUserString(388));
  std::string message;
  if (!list.SaveToFile(fileName, message)) {
    ShowErrorDialog(message);
    return false;
  }
  progress.Message("");
  if (!notices.Empty()) MessageDialog(NoticeText(notices), mtWarning, ButtonSet({mbOK}), 0);
  MessageDialog(FormatUserString(1179, {std::to_string(written)}), mtInformation, ButtonSet({mbOK}), 0);
  return true;
}

bool TNavoExchangeCommands::File_ExportIGES_Lines() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  if (!AskIGESExportFileName(fileName)) return false;
  TNavoIGESList list;
  PrepareIGESList(list, fileName);
  const TNavoDisplay& display = ship.Display();
  const std::pair<TNavoOwnedList<TNavoIntersection>*, bool> families[] = {
      {&ship.Stations(), display.ShowStations()},
      {&ship.Buttocks(), display.ShowButtocks()},
      {&ship.Waterlines(), display.ShowWaterlines()},
      {&ship.Diagonals(), display.ShowDiagonals()}};
  for (const auto& [family, shown] : families) {
    if (!shown) continue;
    for (int32_t i = 0; i < family->Count(); ++i) {
      TNavoIntersection* intersection = (*family)[i];
      if (!intersection->Build()) intersection->Rebuild();
      for (int32_t c = 0; c < intersection->Count(); ++c) AddIGESCurvePieces(*intersection->Items(c), 1, list);
    }
  }
  std::string message;
  if (!list.SaveToFile(fileName, message)) {
    ShowErrorDialog(message);
    return false;
  }
  return true;
}

bool TNavoExchangeCommands::File_ImportIGES(TNavoProgressReport* Progress) {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kIGESImportFilter), chosen)) return false;
  // The file is read and checked whole before anything is asked or changed.
  TNavoIGESList list;
  TNavoNotices notices;
  if (!LoadIGESFile(chosen, list, notices)) return false;
  const std::vector<const TNavoIgesEntity_128*> surfaces = BSplineSurfaces(list);
  if (RefusedNoSurfaces(chosen, surfaces) || RefusedFaceless(chosen, list, surfaces, ship)) return false;
  TIGESImportChoices choices;
  if (!AskIGESImportChoices(Edit(), choices)) return false;

  // The snapshot is taken before the model is emptied, so Undo brings the old model back.
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(109));
  const TProgressScope progress(Progress);
  // A refused import is no change: the changed flag and the preview setting (which a
  // snapshot does not hold) stay as they were.
  const bool changed = ship.FileChanged();
  const bool savePreview = ship.ProjectSettings().FSavePreview;
  try {
    if (choices.Replace) ship.Clear();
    ImportSurfaces(ship, list, surfaces, choices, notices, Progress);
  } catch (const std::exception& error) {
    RestoreFailedImport(ship, *snapshot, chosen, error);
    ship.ProjectSettings().FSavePreview = savePreview;
    ship.SetFileChanged(changed);
    return false;
  }
  TNavoUndoObject::Accept(std::move(snapshot));
  // Named after the file, but not yet saved under that name: Save asks where.
  ship.SetFilename(std::filesystem::path(chosen).replace_extension(".nbm").string());
  ship.SetFilenameSet(false);
  ship.SetFileChanged(true);
  ship.RebuildModel();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  if (!notices.Empty()) MessageDialog(chosen + ":\n" + NoticeText(notices), mtWarning, ButtonSet({mbOK}), 0);
  return true;
}

}  // namespace navo
