// Deleting all markers, and importing marker curves from six kinds of file. Every
// reader fills a list of curves first; the questions (existing markers, the view plane
// of flat curves) are all asked before the model changes, which it then does as one
// undo step.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/file_steps.h"
#include "commands/shared_commands.h"
#include "exchange/formats/ghs_object.h"
#include "exchange/formats/iges_entities.h"
#include "exchange/formats/iges_list.h"
#include "exchange/formats/marker_files.h"
#include "exchange/model_files/model_data_files.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf/dxf_object.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "model/display.h"
#include "model/marker.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kMarkerImportFilter = 2155;
constexpr int32_t kDeleteAllMarkersString = 143;
constexpr int32_t kDeleteMarkersString = 144;
constexpr int32_t kDeleteExistingMarkersString = 145;
constexpr int32_t kImportMarkersString = 146;
constexpr int32_t kNoMarkersString = 147;
constexpr int32_t kMergeSegmentsString = 391;
// Within this of zero, a curve's Z range lies in the drawing plane.
constexpr float kFlatTolerance = 1e-4f;

// Flat curves of a drawing placed in the plane of the chosen view.
T3DCoordinate Projected(const T3DCoordinate& P, int32_t View) {
  if (View == 1) return {P.X, 0.0f, P.Y};
  if (View == 2) return {0.0f, P.X, P.Y};
  return P;
}

void CurveBox(const TNavoSpline& Curve, T3DCoordinate& Min, T3DCoordinate& Max) {
  Min = {1e30f, 1e30f, 1e30f};
  Max = {-1e30f, -1e30f, -1e30f};
  for (int32_t i = 0; i < Curve.NumberOfPoints(); ++i) {
    const T3DCoordinate p = Curve.Points(i);
    Min = {std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)};
    Max = {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)};
  }
}

void IGESCurves(TNavoIGESList& List, TNavoMarkerCurves& Curves) {
  for (int32_t e = 0; e < List.Count(); ++e) {
    if (List.Entity(e)->EntityNumber() != 126) continue;
    auto* entity = static_cast<TNavoIgesEntity_126*>(List.Entity(e));
    if (!entity->Build) entity->Rebuild();
    if (entity->Count < 2) continue;
    auto curve = std::make_unique<TNavoSpline>();
    if (entity->Degree == 1) {
      for (const T3DCoordinate& p : entity->ControlPoints) {
        curve->Add(p);
        curve->SetKnuckle(curve->NumberOfPoints() - 1, true);
      }
    } else {
      // Sampled on the valid range of the knots, U(Degree) .. U(Count).
      const float from = entity->Knots[static_cast<size_t>(entity->Degree)];
      const float to = entity->Knots[static_cast<size_t>(entity->Count)];
      const int32_t samples = 4 * entity->Count;
      for (int32_t i = 0; i <= samples; ++i)
        curve->Add(entity->Value(from + (to - from) * static_cast<float>(i) / static_cast<float>(samples)));
    }
    Curves.push_back(std::move(curve));
  }
}

std::string NoticeLines(const TNavoNotices& Notices) {
  std::string text;
  for (const TNavoNotice& notice : Notices.Items()) text += (text.empty() ? "" : "\n") + notice.Text;
  return text;
}

}  // namespace

bool TNavoModellingCommands::Marker_Delete() {
  TNavoShip& ship = *Owner();
  if (MessageDialog(GetUserString(kDeleteAllMarkersString), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return false;
  TNavoUndoObject::Accept(Edit().CreatePendingUndoObject(GetUserString(kDeleteMarkersString)));
  ship.SelectedMarkers().Clear();
  ship.Markers().Clear();
  ship.SetFileChanged(true);
  ship.Redraw();
  return true;
}

bool TNavoModellingCommands::Marker_Import() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kMarkerImportFilter), chosen)) return false;
  const std::string extension = UpperCase(std::filesystem::path(chosen).extension().string());
  TNavoMarkerCurves curves;
  TNavoNotices notices;
  {
    const THourglass hourglass;
    if (extension == ".MEF") {
      TNavoMarkerRead read = ReadSectionFile(chosen);
      curves = std::move(read.Curves);
      notices.TakeFrom(read.Notices);
    } else if (extension == ".TXT") {
      TNavoMarkerRead read = ReadMarkerTextFile(chosen);
      curves = std::move(read.Curves);
      notices.TakeFrom(read.Notices);
    } else if (extension == ".MRK") {
      try {
        TNavoFileBuffer source;
        OpenVersionedFile(chosen, source, CurrentFileVersion);
        curves = ReadMarkerCurves(source);
      } catch (const std::exception& error) {
        notices.Add(error.what());
      }
    } else if (extension == ".GF") {
      TNavoGHSObject ghs;
      std::string message;
      if (ghs.LoadFromFile(chosen, message, notices)) {
        ghs.ExtractHullIntersections(curves);
      } else {
        notices.Add(message);
      }
    } else if (extension == ".IGS" || extension == ".IGES") {
      TNavoIGESList list;
      if (list.LoadFromFile(chosen, notices) == TNavoIGESLoadStatus::Loaded) IGESCurves(list, curves);
    } else if (extension == ".DXF") {
      TNavoDXFObject drawing;
      drawing.SetFileName(chosen);
      if (drawing.LoadFromFile(notices) == TNavoDXFReadStatus::Read) {
        if (MessageDialog(GetUserString(kMergeSegmentsString) + "?", mtConfirmation, ButtonSet({mbYes, mbNo}), 0) ==
            mrYes)
          drawing.MergeLines();
        drawing.ConvertObjectsToSplines(curves);
      } else if (notices.Empty()) {
        notices.Add(GetUserString(106));
      }
    }
  }
  // A reader's error is shown, followed by "none imported" when it read nothing.
  if (!notices.Empty()) MessageDialog(chosen + ":\n" + NoticeLines(notices), curves.empty() ? mtError : mtWarning,
                            ButtonSet({mbOK}), 0);
  if (curves.empty()) {
    MessageDialog(GetUserString(kNoMarkersString), mtInformation, ButtonSet({mbOK}), 0);
    return false;
  }
  // A point beyond the model space (survey coordinates, a wrong unit) refuses the file
  // before anything is asked or changed.
  TNavoPlacementCheck check(GetUserString(2156));
  for (size_t c = 0; c < curves.size(); ++c)
    for (int32_t i = 0; i < curves[c]->NumberOfPoints(); ++i)
      check.Point(curves[c]->Points(i), [&] {
        return FormatUserString(2157, {std::to_string(i + 1), std::to_string(c + 1)});
      });
  if (RefusedPlacement(check, chosen)) return false;

  // Every question before anything changes: Cancel at either leaves the model as it was.
  bool deleteExisting = false;
  if (ship.NumberofMarkers() > 0) {
    const int32_t answer = MessageDialog(GetUserString(kDeleteExistingMarkersString), mtConfirmation,
                                         ButtonSet({mbYes, mbNo, mbCancel}), 0);
    if (answer != mrYes && answer != mrNo) return false;
    deleteExisting = answer == mrYes;
  }
  const bool flat = std::all_of(curves.begin(), curves.end(), [](const auto& Curve) {
    T3DCoordinate min, max;
    CurveBox(*Curve, min, max);
    return std::fabs(min.Z) < kFlatTolerance && std::fabs(max.Z) < kFlatTolerance;
  });
  int32_t view = 0;
  if (flat && !Dialogs().ChooseProjection(view)) return false;

  TNavoUndoObject::Accept(Edit().CreatePendingUndoObject(GetUserString(kImportMarkersString)));
  if (deleteExisting) {
    ship.SelectedMarkers().Clear();
    ship.Markers().Clear();
  }
  for (auto& curve : curves) {
    if (flat)
      for (int32_t i = 0; i < curve->NumberOfPoints(); ++i) curve->SetPoints(i, Projected(curve->Points(i), view));
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Assign(*curve);
    T3DCoordinate min, max;
    CurveBox(*curve, min, max);
    const float dx = max.X - min.X, dy = max.Y - min.Y, dz = max.Z - min.Z;
    if (dx < 0.001f && dy > 0.01f && dz > 0.01f) Intersection_Add(Edit(), fiStation, 0.5f * (min.X + max.X));
    if (dz < 0.001f && dx > 0.01f && dy > 0.01f) Intersection_Add(Edit(), fiWaterline, 0.5f * (min.Z + max.Z));
    Edit().Marker_Add(std::move(marker));
  }
  ship.SetFileChanged(true);
  ship.Display().SetShowMarkers(true);
  ship.Redraw();
  return true;
}

}  // namespace navo
