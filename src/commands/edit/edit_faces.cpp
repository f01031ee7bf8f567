// Face commands: new, flipped, removed and mirrored control faces, the transformations
// of the selected points (rotate, scale, move) and the regrouping of faces by patch.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "commands/kept_selection.h"
#include "commands/shared_commands.h"
#include "foundation/model_space.h"
#include "foundation/faster_list.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_patches.h"
#include "geometry/transformation_matrix.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "ship/model_transform.h"
#include "ship/ship.h"

namespace navo {

namespace {

using TPointList = std::vector<TNavoSubdivisionControlPoint*>;

// Kinds of TransformPoints.
constexpr int32_t kRotate = 0, kScale = 1, kMove = 2;
// A face point this close to the mirror plane lies in it.
constexpr float kInPlane = 1e-5f;

void FacesChanged(TNavoShip& Ship, void* Sender) {
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
  Ship.Redraw();
  Fire(Ship.OnUpdateGeometryInfo, Sender);
}

std::vector<TNavoSubdivisionControlFace*> SelectedFaces(TNavoSubdivisionSurface& Surface) {
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (void* item : Surface.SelectionList(TNavoSubdivisionSurface::kSelFaces))
    faces.push_back(static_cast<TNavoSubdivisionControlFace*>(item));
  return faces;
}

void ShowInvalidValue() { MessageDialog(GetUserString(222) + ".", mtError, ButtonSet({mbOK}), 0); }

double PlaneDistance(const T3DPlane& Plane, const T3DCoordinate& P) {
  return static_cast<double>(Plane.a) * P.X + static_cast<double>(Plane.b) * P.Y + static_cast<double>(Plane.c) * P.Z +
         Plane.d;
}

// Faces whose every point lies in the plane: their mirror would be themselves, inverted.
bool LiesInPlane(const TNavoSubdivisionControlFace& Face, const T3DPlane& Plane) {
  return std::all_of(Face.Points().begin(), Face.Points().end(), [&](const TNavosubdivisionPoint* P) {
    return std::fabs(PlaneDistance(Plane, P->Coordinate())) <= kInPlane;
  });
}

// Faces all of whose points are among Points keep outward normals through a mirroring
// scale (a negative product of the factors) only when turned.
void FlipFacesWithin(TNavoSubdivisionSurface& Surface, const TPointList& Points) {
  const std::unordered_set<const TNavosubdivisionPoint*> moved(Points.begin(), Points.end());
  for (int32_t i = 0; i < Surface.NumberOfControlFaces(); ++i) {
    TNavoSubdivisionControlFace* face = Surface.GetControlFace(i);
    if (std::all_of(face->Points().begin(), face->Points().end(),
                    [&](const TNavosubdivisionPoint* P) { return moved.count(P) > 0; }))
      face->FlipNormal();
  }
}

// When the whole hull moves, the user says whether the markers follow; never asked
// without markers.
bool AskAdjustMarkers(const TNavoShip& Ship) {
  if (Ship.NumberofMarkers() == 0) return false;
  MessageDialogRequest request;
  request.Msg = GetUserString(180) + "?";
  request.DlgType = mtInformation;
  request.Buttons = ButtonSet({mbYes, mbNo});
  return Ui().MessageDialog(request) == mrYes;
}

}  // namespace

bool TNavoModellingCommands::ProceedOnHiddenActiveLayer() {
  const TNavoSubdivisionLayer* active = Owner()->Surface().ActiveLayer();
  if (active == nullptr || active->Visible()) return true;
  return MessageDialog(GetUserString(409) + "\r\n" + GetUserString(87), mtWarning, ButtonSet({mbYes, mbNo}), 0) == mrYes;
}

void TNavoModellingCommands::Face_New() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  if (surface.NumberOfSelectedControlPoints() < 3) {
    MessageDialog(GetUserString(95), mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  if (!ProceedOnHiddenActiveLayer()) return;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(94)));
  TNavoKeptSelection selection(surface);
  const TPointList points = surface.SelectedControlPoints();
  for (TNavoSubdivisionControlPoint* point : points) point->SetSelected(false);
  if (surface.AddControlFace(points, true, surface.ActiveLayer()) == nullptr) {
    // Refused (the points already make a face): the selection stays for another try.
    selection.Restore();
    ship.Redraw();
    return;
  }
  step.Accept();
  FacesChanged(ship, &Edit());
}

void TNavoModellingCommands::Face_Flip() {
  TNavoShip& ship = *Owner();
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(83)));
  for (TNavoSubdivisionControlFace* face : SelectedFaces(ship.Surface())) face->FlipNormal();
  step.Accept();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
}

void TNavoModellingCommands::Face_DeleteNegative() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  THourglass hourglass;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(79)));
  int32_t faces = 0, points = 0;
  for (int32_t i = surface.NumberOfControlFaces() - 1; i >= 0; --i) {
    TNavoSubdivisionControlFace* face = surface.GetControlFace(i);
    const bool negative = std::all_of(face->Points().begin(), face->Points().end(),
                                      [](const TNavosubdivisionPoint* P) { return P->Coordinate().Y <= 1e-5f; });
    if (face->NumberOfpoints() >= 3 && !negative) continue;
    face->Delete();
    ++faces;
  }
  for (int32_t i = surface.NumberOfControlPoints() - 1; i >= 0; --i) {
    TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
    if (point->NumberOfFaces() != 0 || point->Coordinate().Y >= -1e-4f) continue;
    if (ship.ActiveControlPoint() == point) ship.SetActiveControlPoint(nullptr);
    point->Delete();
    ++points;
  }
  if (faces + points == 0) {
    MessageDialog(GetUserString(82), mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  std::string text;
  if (faces > 0) text = std::to_string(faces) + " " + GetUserString(80);
  if (points > 0) text += (text.empty() ? "" : "\r\n") + std::to_string(points) + " " + GetUserString(81);
  step.Accept();
  ship.SetFileChanged(true);
  ship.SetBuild(false);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  MessageDialog(text, mtInformation, ButtonSet({mbOK}), 0);
}

void TNavoModellingCommands::Face_MirrorPlane() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<TNavoSubdivisionControlFace*> faces = SelectedFaces(surface);
  // Faces picked by their layers are selected by the pick: a command that ends without
  // mirroring deselects them, as they were.
  const bool picked = faces.empty();
  const auto deselectPicked = [&] {
    if (!picked) return;
    for (TNavoSubdivisionControlFace* face : SelectedFaces(surface)) face->SetSelected(false);
    ship.Redraw();
  };
  if (picked) {
    std::vector<void*> chosen;
    if (!Dialogs().SelectLayers(ship, TNavoSelectMode::fsFaces, chosen)) {
      deselectPicked();
      return;
    }
    for (void* item : chosen) faces.push_back(static_cast<TNavoSubdivisionControlFace*>(item));
  }
  if (faces.empty()) return deselectPicked();
  T3DPlane plane{0, 1, 0, 0};
  bool connect = true;
  if (!Dialogs().MirrorPlane(plane, connect)) return deselectPicked();
  if (!std::isfinite(plane.a) || !std::isfinite(plane.b) || !std::isfinite(plane.c) || !InModelSpace(plane.d)) {
    ShowInvalidValue();
    return deselectPicked();
  }
  THourglass hourglass;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(84)));
  // Every point of the faces once, in the order met, with its mirror point.
  TPointList points;
  std::unordered_map<const TNavosubdivisionPoint*, TNavoSubdivisionControlPoint*> mirror;
  for (const TNavoSubdivisionControlFace* face : faces)
    for (TNavosubdivisionPoint* p : face->Points())
      if (mirror.emplace(p, nullptr).second) points.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
  for (TNavoSubdivisionControlPoint* p : points) {
    const T3DCoordinate image = MirrorPoint(p->Coordinate(), plane);
    TNavoSubdivisionControlPoint* q = nullptr;
    if (connect) {
      q = surface.AddControlPoint(image);
    } else {
      q = surface.AddControlPoint();
      q->SetCoordinate(image);
    }
    mirror[p] = q;
  }
  for (TNavoSubdivisionControlFace* face : faces) {
    if (LiesInPlane(*face, plane)) continue;
    TPointList corners;
    for (int32_t i = face->NumberOfpoints() - 1; i >= 0; --i) {
      TNavoSubdivisionControlPoint* q = mirror[face->GetPoint(i)];
      if (q == nullptr) throw TNavoGeometryError(GetUserString(85));
      if (std::find(corners.begin(), corners.end(), q) == corners.end()) corners.push_back(q);
    }
    if (corners.size() > 2) surface.AddControlFace(corners, false, face->Layer());
  }
  for (TNavoSubdivisionControlPoint* p : points) {
    for (const TNavoSubdivisionEdge* edge : p->Edges()) {
      const TNavosubdivisionPoint* other = edge->OtherPoint(p);
      const auto found = mirror.find(other);
      if (found == mirror.end()) continue;
      TNavoSubdivisionEdge* image = surface.EdgeExists(mirror[p], found->second);
      if (image != nullptr && image != edge) image->SetCrease(edge->Crease());
    }
    TNavoSubdivisionControlPoint* q = mirror[p];
    if (q == p) continue;
    if (p->VertexType() == svCorner) q->SetVertexType(svCorner);
    q->SetLocked(p->Locked());
  }
  for (TNavoSubdivisionControlFace* face : SelectedFaces(surface)) face->SetSelected(false);
  step.Accept();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Draw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
}

bool TNavoModellingCommands::PointsToTransform(bool WithMarkers, TPointList& Points) {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  const auto decline = [&] {
    for (TNavoSubdivisionControlPoint* point : surface.SelectedControlPoints()) point->SetSelected(false);
    ship.Redraw();
    return false;
  };
  int32_t locked = 0;
  TPointList selection;
  surface.ExtractPointsFromSelection(selection, locked);
  Points.clear();
  if (TNavoSubdivisionControlPoint* active = ship.ActiveControlPoint()) Points.push_back(active);
  for (TNavoSubdivisionControlPoint* point : selection)
    if (Points.empty() || point != Points.front()) Points.push_back(point);
  const bool markers = WithMarkers && ship.NumberOfSelectedMarkers() > 0;
  if (selection.empty() && !markers) {
    std::vector<void*> chosen;
    if (!Dialogs().SelectLayers(ship, TNavoSelectMode::fsPoints, chosen)) return decline();
    for (void* item : chosen)
      if (std::find(Points.begin(), Points.end(), item) == Points.end())
        Points.push_back(static_cast<TNavoSubdivisionControlPoint*>(item));
  }
  if (Points.empty() && !markers) return false;
  const bool anyLocked = std::any_of(Points.begin(), Points.end(), [](const auto* P) { return P->Locked(); });
  if (anyLocked && MessageDialog(GetUserString(86) + "\r\n" + GetUserString(87), mtWarning,
                                 ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return decline();
  return true;
}

void TNavoModellingCommands::TransformPoints(int32_t Kind) {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  TPointList points;
  if (!PointsToTransform(Kind == kMove, points)) return;
  std::string units;
  const TNavoUnitType projectUnits = ship.ProjectSettings().ProjectUnits();
  if (Kind == kRotate) AngleUnitLabel(projectUnits, units);
  if (Kind == kMove) LengthUnitLabel(projectUnits, units);
  T3DCoordinate values = Kind == kScale ? T3DCoordinate{1, 1, 1} : T3DCoordinate{0, 0, 0};
  const int32_t caption[] = {88, 90, 92}, undo[] = {89, 91, 93};
  if (!Dialogs().VectorValues(GetUserString(caption[Kind]), units, values)) {
    for (TNavoSubdivisionControlPoint* point : surface.SelectedControlPoints()) point->SetSelected(false);
    ship.Redraw();
    return;
  }
  const bool tooSmall = Kind == kScale && (std::fabs(values.X) < kMinScaleFactor ||
                                           std::fabs(values.Y) < kMinScaleFactor ||
                                           std::fabs(values.Z) < kMinScaleFactor);
  if (!InModelSpace(values) || tooSmall) {
    ShowInvalidValue();
    return;
  }
  const bool everyPoint = static_cast<int32_t>(points.size()) == surface.NumberOfControlPoints();
  const bool whole = Kind != kRotate && everyPoint && !points.empty();
  const bool markers = (whole || (Kind == kRotate && everyPoint)) && AskAdjustMarkers(ship);
  float cx = 1, sx = 0, cy = 1, sy = 0, cz = 1, sz = 0;
  if (Kind == kRotate) {
    CosSin(values.X, cx, sx);
    CosSin(values.Y, cy, sy);
    CosSin(values.Z, cz, sz);
  }
  // Every new place, checked before anything moves: the whole model by its own check.
  const TNavoModelTransform transform =
      Kind == kScale ? TNavoModelTransform::Scaling(values) : TNavoModelTransform::Moving(values);
  const auto changed = [&](const T3DCoordinate& P) {
    return Kind == kRotate ? RotateCoordinate(P, cz, sz, cy, sy, cx, sx) : transform.Apply(P);
  };
  std::string operation = GetUserString(undo[Kind]);
  if (!operation.empty()) operation[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(operation[0])));
  if (whole) {
    const std::string refusal = ModelTransformRefusal(ship, operation, transform, false, markers);
    if (!refusal.empty()) {
      MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
      return;
    }
  } else {
    TNavoPlacementCheck check(operation);
    for (TNavoSubdivisionControlPoint* point : points)
      if (!point->Locked())
        check.Point(changed(point->Coordinate()),
                    [&] { return FormatUserString(1742, {std::to_string(point->VertexIndex())}); });
    const auto checkMarker = [&](const TNavoMarker& Marker) {
      for (int32_t i = 0; i < Marker.Curve().NumberOfPoints(); ++i)
        check.Point(changed(Marker.Curve().Points(i)), [&] {
          return FormatUserString(1743, {std::to_string(i), std::to_string(Marker.GetStorageIndex())});
        });
    };
    if (Kind == kRotate && markers)
      for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) checkMarker(*ship.GetMarker(i));
    if (Kind == kMove)
      for (int32_t i = 0; i < ship.SelectedMarkers().Count(); ++i)
        checkMarker(*static_cast<TNavoMarker*>(ship.SelectedMarkers().Get(i)));
    if (RefusedPlacement(check)) return;
  }
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(undo[Kind])));
  THourglass hourglass;
  if (Kind == kRotate) {
    for (TNavoSubdivisionControlPoint* point : points)
      if (!point->Locked()) point->SetCoordinate(changed(point->Coordinate()));
    if (markers)
      for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) ship.GetMarker(i)->Rotate(sx, cx, sy, cy, sz, cz);
  } else if (whole) {
    if (Kind == kScale) Model_Scale(values, false, markers);
    if (Kind == kMove) Model_Move(values, false, markers);
  } else if (Kind == kScale) {
    for (TNavoSubdivisionControlPoint* point : points)
      if (!point->Locked()) point->SetCoordinate(changed(point->Coordinate()));
    if (values.X * values.Y * values.Z < 0) FlipFacesWithin(surface, points);
  } else {
    for (TNavoSubdivisionControlPoint* point : points)
      if (!point->Locked()) point->SetCoordinate(changed(point->Coordinate()));
    for (int32_t i = 0; i < ship.SelectedMarkers().Count(); ++i) ship.SelectedMarkers().Get(i)->Translate(values);
  }
  step.Accept();
  if (!whole) {
    ship.SetBuild(false);
    ship.SetFileChanged(true);
    ship.Redraw();
  }
  if (ship.ActiveControlPoint() != nullptr) ship.SetActiveControlPoint(ship.ActiveControlPoint());
}

void TNavoModellingCommands::Face_Rotate() { TransformPoints(kRotate); }
void TNavoModellingCommands::Face_Scale() { TransformPoints(kScale); }
void TNavoModellingCommands::Face_Move() { TransformPoints(kMove); }

void TNavoModellingCommands::Face_Assemble() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  ship.Display().SetShowInteriorEdges(true);
  TFasterList layers;
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) layers.Add(surface.GetLayer(i));
  TNavoFaceArray patches;
  int32_t assembled = 0;
  surface.AssembleFacesToPatches(layers, amNURBS, patches, assembled);
  if (assembled <= 0) return;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(139)));
  for (int32_t i = 0; i < assembled && i < static_cast<int32_t>(patches.size()); ++i) {
    TNavoSubdivisionLayer* layer = surface.AddNewLayer();
    layer->SetColor(ship.RandomColor());
    for (const auto& row : patches[i].Faces)
      for (TNavoSubdivisionControlFace* face : row)
        if (face != nullptr) face->SetLayer(layer);
  }
  Layer_DeleteEmpty(true);
  step.Accept();
  ship.SetFileChanged(true);
  ship.Redraw();
  MessageDialog(FormatUserString(1175, {std::to_string(assembled)}), mtCustom, ButtonSet({mbOK}), 0);
}

}  // namespace navo
