// Files that carry one kind of the model's data: background images (.vbi), markers
// (.mrk), an external tank mesh built from hull layers (.vet) and wind silhouettes
// (.vws, or text of contour points). Exports leave the model as it was; imports read
// the whole file first and change the model as one undo step.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/model_files/model_data_files.h"
#include "foundation/atomic_file.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/number_text.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/background_image_data.h"
#include "model/wind_silhouette.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// These constants are numbers of user strings, looked up through GetUserString when needed, so
// that the text follows the string table.
constexpr int32_t kImagesFilter = 2180;
constexpr int32_t kMarkersFilter = 2181;
constexpr int32_t kTankFilter = 2112;
constexpr int32_t kSilhouetteExportFilter = 2183;
constexpr int32_t kSilhouetteImportFilter = 2184;
constexpr int32_t kUnableToOpenString = 106;
constexpr int32_t kInvalidFormatString = 530;
constexpr int32_t kSilhouetteString = 416;
constexpr int32_t kBackgroundImageString = 219;
// A contour is sampled at about this many points in the text form.
constexpr int32_t kSilhouetteSamples = 400;

// The contour points of a silhouette text file; throws, naming the line, for a file that
// cannot serve.
std::vector<T3DCoordinate> ReadSilhouettePoints(std::istream& In) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(In, line);) lines.push_back(line);
  // The first line must hold a whole number. An empty file takes the same path as an unreadable
  // number and throws the format message, which WindSilhouette_Import shows with the file name.
  const std::optional<int32_t> n = lines.empty() ? std::nullopt : TextToInteger(Trim(lines[0]));
  if (!n) throw std::runtime_error(GetUserString(kInvalidFormatString));
  std::vector<T3DCoordinate> points;
  // A count of 1 or less can't make a contour. The empty result isn't an error: the import ends on
  // it without a message.
  if (*n <= 1) return points;
  // Starts at the third line, so the second is passed over whatever it holds. The count only
  // decides whether to go on; the points come from the lines up to the end of the file. For
  // example, the lines "3", "side", "0 0", "5 2" and "10 0" give three points.
  for (size_t i = 2; i < lines.size(); ++i) {
    TNavoStringArray parts;
    int32_t count = 0;
    SplitText(' ', lines[i], parts, count);
    // A line splitting into two or three parts is a point, a third part being ignored; other lines
    // are skipped without ending the read.
    if (count < 2 || count > 3) continue;
    // Values that are no number read as 0, as the silent reader gives them.
    const float x = static_cast<float>(TextToFloat(parts[0]).value_or(0.0L));
    const float z = static_cast<float>(TextToFloat(parts[1]).value_or(0.0L));
    // The contour lies in the plane Y = 0: the first number is the length, the second the height.
    points.push_back({x, 0.0f, z});
  }
  return points;
}

// Four decimals, padded on the left to ten characters, so that the X and Z columns line up.
std::string SilhouetteNumber(float Value) { return PadLeft(FormatFixed(Value, 18, 4), 10, ' '); }

// The text form: description, contour count, then each contour sampled on a copy.
std::string SilhouetteText(TNavoShip& Ship) {
  std::string text;
  for (int32_t s = 0; s < Ship.NumberOfWindSilhouettes(); ++s) {
    const TNavoWindSilhouette& silhouette = *Ship.GetWindSilhouette(s);
    text += silhouette.Description() + "\r\n" + std::to_string(silhouette.Count()) + "\r\n";
    for (int32_t i = 0; i < silhouette.Count(); ++i) {
      TNavoSpline copy;
      // Sampling changes the fragment count, so it is done on a copy and the silhouette's own
      // curve keeps its setting.
      copy.Assign(silhouette.Items(i)->Curve());
      // The curve's own points are taken off the target, since the parameter table is to hold them
      // besides the fragments: a contour of 10 points asks for 390 fragments.
      copy.SetFragments(kSilhouetteSamples - copy.NumberOfPoints());
      TFloatArray parameters;
      int32_t n = 0;
      copy.BuildParameterTable(parameters, n);
      // The count written is that of the table itself, so it matches the number of coordinate
      // lines that follow.
      text += std::to_string(n) + "\r\n";
      for (int32_t k = 0; k < n; ++k) {
        const T3DCoordinate p = copy.Value(parameters[static_cast<size_t>(k)]);
        text += SilhouetteNumber(p.X) + SilhouetteNumber(p.Z) + "\r\n";
      }
    }
  }
  return text;
}

}  // namespace

bool TNavoExchangeCommands::File_ExportBackgroundImages() {
  std::string fileName;
  int32_t filterIndex = 1;
  if (!AskMeshExportFileName(GetUserString(kImagesFilter), ".vbi", fileName, filterIndex)) return false;
  TNavoFileBuffer destination;
  // The versioned start has to precede the image records, as the import opens the file with
  // OpenVersionedFile before it reads them.
  StartVersionedFile(destination);
  WriteBackgroundImages(*Owner(), destination);
  return SaveExchangeBuffer(destination, fileName);
}

bool TNavoExchangeCommands::File_ImportBackgroundImages() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kImagesFilter), chosen)) return false;
  // The images are collected here first, so a file that fails halfway leaves those of the model in
  // place.
  std::vector<std::unique_ptr<TNavoBackgroundImageData>> images;
  try {
    TNavoFileBuffer source;
    OpenVersionedFile(chosen, source);
    images = ReadBackgroundImages(ship, source);
  } catch (const std::exception& error) {
    ShowErrorDialog(chosen + ":\n" + error.what());
    return false;
  }
  // The import replaces the existing images, so a file without any must stop here or it would just
  // empty the list.
  if (images.empty()) return false;
  // Asked only once the file has proved readable and not empty; declining still leaves the model
  // unchanged.
  if (!QuerySaveChanges(Edit())) return false;
  // The undo step must be made before Clear, while the old images are still there to be recorded.
  TNavoUndoObject::Accept(Edit().CreatePendingUndoObject(GetUserString(kBackgroundImageString)));
  ship.BackgroundImages().Clear();
  // Ownership passes to the ship's list; the local pointers are empty afterwards.
  for (auto& image : images) ship.BackgroundImages().Add(std::move(image));
  ship.SetFileChanged(true);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return true;
}

bool TNavoExchangeCommands::File_Export_Markers() {
  TNavoShip& ship = *Owner();
  std::string fileName;
  int32_t filterIndex = 1;
  if (!AskMeshExportFileName(GetUserString(kMarkersFilter), ".mrk", fileName, filterIndex)) return false;
  TNavoFileBuffer destination;
  // Written in the model's own file version, where the other exports here name none and take the
  // default.
  StartVersionedFile(destination, ship.FileVersion());
  WriteMarkerCurves(ship, destination);
  return SaveExchangeBuffer(destination, fileName);
}

bool TNavoExchangeCommands::File_ExportTank() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<void*> chosen;
  // The answer is kept rather than acted on at once, because the deselection below has to run
  // after a cancel too. That loop ends only because SetSelected(false) takes the face out of the
  // selection list.
  const bool confirmed = Dialogs().SelectLayers(ship, TNavoSelectMode::fsFaces, chosen);
  // The picker selects the faces of the ticked layers while it is open.
  std::vector<void*>& selected = surface.SelectionList(TNavoSubdivisionSurface::kSelFaces);
  while (!selected.empty()) static_cast<TNavoSubdivisionControlFace*>(selected.back())->SetSelected(false);
  if (!confirmed || chosen.empty()) return false;
  std::string fileName = std::filesystem::path(ship.GetFilename()).stem().string();
  if (!Dialogs().SaveExportFileName(ship.Preferences().ExportDirectory(), GetUserString(kTankFilter), fileName))
    return false;
  fileName = std::filesystem::path(fileName).replace_extension(".vet").string();
  const THourglass hourglass;
  std::vector<TNavoSubdivisionControlFace*> faces;
  // The cast back from void* holds because the picker was opened for faces.
  for (void* face : chosen) faces.push_back(static_cast<TNavoSubdivisionControlFace*>(face));
  TNavoPolyMesh mesh;
  // With two faces or fewer no mesh is built, and the check further down reports it with the same
  // warning as an open mesh.
  if (faces.size() > 2) {
    // The surface has to be built before its subdivided mesh can be copied, so it is rebuilt when
    // needed.
    if (!surface.Build()) surface.Rebuild();
    mesh.CopySubdivisionMesh(true, faces);
    // Runs from the last point to the first, since a deletion shifts the points behind it. Points
    // that belong to no face are dropped from the copy, not from the ship.
    for (int32_t i = mesh.NumberOfPoints() - 1; i >= 0; --i)
      if (mesh.Point(i)->NumberOfFaces() == 0) mesh.DeletePoint(mesh.Point(i));
  }
  // The face count is tested first, so Closed() is asked only of a mesh that was filled.
  if (faces.size() <= 2 || !mesh.Closed()) {
    MessageDialog(FormatUserString(2185, {fileName}), mtWarning, ButtonSet({mbOK}), 0);
    return false;
  }
  TNavoFileBuffer destination;
  StartVersionedFile(destination);
  mesh.SaveBinary(destination);
  if (!SaveExchangeBuffer(destination, fileName)) return false;
  // The folder is remembered only after a successful save; the silhouette export below stores it
  // as soon as the dialog is accepted.
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  return true;
}

bool TNavoExchangeCommands::WindSilhouette_Export() {
  TNavoShip& ship = *Owner();
  std::string fileName = std::filesystem::path(ship.GetFilename()).stem().string();
  int32_t filterIndex = 1;
  if (!Dialogs().SaveExportFileNameFiltered(ship.Preferences().ExportDirectory(),
                                            GetUserString(kSilhouetteExportFilter), fileName, filterIndex))
    return false;
  ship.Preferences().SetExportDirectory(FolderOf(fileName));
  // The second filter entry selects the text form; any other index writes the binary one. The
  // extension follows the filter, not what the user typed.
  if (filterIndex != 2) {
    fileName = std::filesystem::path(fileName).replace_extension(".vws").string();
    TNavoFileBuffer destination;
    StartVersionedFile(destination);
    WriteWindSilhouettes(ship, destination);
    if (destination.SaveToFile(fileName)) return true;
    ShowErrorDialog(fileName + ":\n" + destination.ErrorMessage());
    return false;
  }
  fileName = std::filesystem::path(fileName).replace_extension(".txt").string();
  const std::string text = SilhouetteText(ship);
  std::string error;
  // The bytes go out as they stand, so the CR LF line ends put in by SilhouetteText are kept.
  if (WriteFileAtomically(fileName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error)) return true;
  MessageDialog(GetUserString(kUnableToOpenString) + "\n" + fileName + (error.empty() ? "" : ": " + error), mtError,
                ButtonSet({mbOK}), 0);
  return false;
}

bool TNavoExchangeCommands::WindSilhouette_Import() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kSilhouetteImportFilter), chosen)) return false;
  std::vector<std::unique_ptr<TNavoWindSilhouette>> read;
  try {
    // The extension decides the reader: .vws is read as binary, anything else as contour text.
    if (SameFileName(std::filesystem::path(chosen).extension().string(), ".vws")) {
      TNavoFileBuffer source;
      OpenVersionedFile(chosen, source);
      read = ReadWindSilhouettes(ship, source);
    } else {
      std::ifstream in(chosen, std::ios::binary);
      // Thrown rather than shown, so that the handler below reports it like a format error, with
      // the file name in front.
      if (!in) throw std::runtime_error(GetUserString(kUnableToOpenString));
      const std::vector<T3DCoordinate> points = ReadSilhouettePoints(in);
      if (points.empty()) return false;
      // The silhouette knows its ship and list from the start but doesn't join the list until the
      // Add below, so an exception before that simply destroys it.
      auto silhouette = std::make_unique<TNavoWindSilhouette>(&ship, &ship.WindSilhouettes());
      silhouette->SetDescription(FormatUserString(2186, {std::filesystem::path(chosen).stem().string()}));
      TNavoWindSilhouetteItem* item = silhouette->AddItem();
      item->FDescription = GetUserString(2187);
      item->Curve().SetCapacity(static_cast<int32_t>(points.size()) + 1);
      for (const T3DCoordinate& p : points) {
        item->Curve().Add(p);
        // The point just added is the last one, hence the index. Marking each as a knuckle keeps
        // the contour's corners instead of smoothing the curve through them.
        item->Curve().SetKnuckle(item->Curve().NumberOfPoints() - 1, true);
      }
      read.push_back(std::move(silhouette));
    }
  } catch (const std::exception& error) {
    MessageDialog(chosen + ":\n" + error.what(), mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  if (read.empty()) return false;
  // Comes after all reading and checking, so a failed import leaves no undo step, and before the
  // first Add, so the step holds the earlier state.
  TNavoUndoObject::Accept(Edit().CreatePendingUndoObject(GetUserString(kSilhouetteString)));
  // Added to the silhouettes already there, unlike background images, which are replaced.
  for (auto& silhouette : read) ship.WindSilhouettes().Add(std::move(silhouette));
  ship.SetFileChanged(true);
  ship.Redraw();
  return true;
}

}  // namespace navo
