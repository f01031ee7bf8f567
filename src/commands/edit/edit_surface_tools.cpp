// Tools on the hull surface as a whole: where a line pierces it, one subdivision of the
// control net, and the CFD meshes' commands.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/polygon_tests.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/cfd_mesh.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

std::string InterrogationLine(const T3DCoordinate& P, const std::string& Layer) {
  std::string x, y, z;
  FormatValue(3, x, P.X);
  FormatValue(3, y, P.Y);
  FormatValue(3, z, P.Z);
  return x + ", " + y + ", " + z + " " + Layer;
}

}  // namespace

// Each refined face is split into triangles and the segment from Start to End is tested against
// them. Results come sorted from Start towards End; Add only shifts the reported points and has no
// part in the test. A surface not yet built is rebuilt first, since it is the refined faces that
// are read.
std::vector<TNavoModellingCommands::TInterrogationResult> TNavoModellingCommands::InterrogateSurface(
    const T3DCoordinate& Start, const T3DCoordinate& End, const T3DCoordinate& Add) const {
  std::vector<TInterrogationResult> results;
  TNavoSubdivisionSurface& surface = Owner()->Surface();
  if (!surface.Build()) surface.Rebuild();
  const T3DCoordinate d = VectorDifference(End, Start);
  for (int32_t l = 0; l < surface.NumberOfLayers(); ++l) {
    TNavoSubdivisionLayer* layer = surface.GetLayer(l);
    for (const TNavoSubdivisionControlFace* control : layer->Faces())
      for (const auto& child : control->Children())
        for (int32_t i = 2; i < child->NumberOfpoints(); ++i) {
          // Triangles fan out from point 0: a face of four points gives (0, 1, 2) and (0, 2, 3).
          const T3DCoordinate& p0 = child->GetPoint(0)->Coordinate();
          const T3DCoordinate& p1 = child->GetPoint(i - 1)->Coordinate();
          const T3DCoordinate& p2 = child->GetPoint(i)->Coordinate();
          // A triangle without area has no plane to cross.
          if (!(TriangleArea(p0, p1, p2) > 0.0f)) continue;
          const T3DPlane plane = PlaneFromPoints(p0, p1, p2);
          const double ds = SignedDistanceDouble(Start, plane), de = SignedDistanceDouble(End, plane);
          // Start and End must lie on opposite sides, each more than 1e-5 from the plane, so a
          // segment that only touches it does not count.
          if (!((ds < -1e-5 && de > 1e-5) || (ds > 1e-5 && de < -1e-5))) continue;
          // For ds = -1 and de = 3, t is 0.25, a quarter of the way from Start to End.
          const double t = de == ds ? 0.5 : -ds / (de - ds);
          const T3DCoordinate crossing{static_cast<float>(Start.X + d.X * t), static_cast<float>(Start.Y + d.Y * t),
                                       static_cast<float>(Start.Z + d.Z * t)};
          if (!PointInTriangle(crossing, p0, p1, p2)) continue;
          // A crossing on an edge or corner the triangles share is one point of the hull.
          const T3DCoordinate point = VectorSum(crossing, Add);
          // The squared distance of 1e-10 stands for 1e-5. Points of different layers stay
          // separate even at the same place.
          if (std::any_of(results.begin(), results.end(), [&](const TInterrogationResult& R) {
                return R.Layer == layer && SquaredDistance(R.Intersection, point) < 1e-10f;
              }))
            continue;
          results.push_back({layer, point, 0.0f});
        }
  }
  // A single result keeps a Dist of 0. Add is part of each Intersection and so shifts every Dist
  // by the same amount, which leaves the order right.
  if (results.size() > 1) {
    const T3DCoordinate normal = NormalizeVector(d);
    for (TInterrogationResult& r : results) r.Dist = DotProduct(VectorDifference(r.Intersection, Start), normal);
    std::stable_sort(results.begin(), results.end(),
                     [](const TInterrogationResult& A, const TInterrogationResult& B) { return A.Dist < B.Dist; });
  }
  return results;
}

void TNavoModellingCommands::Tools_InterrogateSurface() {
  TNavoShip& ship = *Owner();
  std::string units;
  LengthUnitLabel(ship.ProjectSettings().ProjectUnits(), units);
  // FInterrogation holds start, end and shift, in that order, and keeps them for the next call.
  if (!Dialogs().InterrogateSurface(units, FInterrogation)) return;
  for (const T3DCoordinate& p : FInterrogation)
    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) {
      MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
      return;
    }
  const std::vector<TInterrogationResult> results = InterrogateSurface(FInterrogation[0], FInterrogation[1], FInterrogation[2]);
  if (results.empty()) return;
  std::string text;
  for (const TInterrogationResult& r : results)
    text += (text.empty() ? "" : "\r\n") + InterrogationLine(r.Intersection, r.Layer->Name());
  Ui().ShowMessage(text);
}

// The face count is widened to 64 bits before the multiplication by 4, whose result 32 bits could
// not hold from 536,870,912 faces on.
void TNavoModellingCommands::Tools_SubdivideControlNet() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  // Each step makes about four faces of one; past a million the net is hard to handle.
  if (static_cast<int64_t>(surface.NumberOfControlFaces()) * 4 > kMaxSubdividedFaces &&
      MessageDialog(std::to_string(static_cast<int64_t>(surface.NumberOfControlFaces()) * 4) + ".\r\n" + GetUserString(87),
                    mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  // The control net gets finer, so the precision goes one step down, and fpLow stays fpLow.
  const TNavoPrecisionType precision =
      ship.Precision() == fpLow ? fpLow : static_cast<TNavoPrecisionType>(static_cast<int32_t>(ship.Precision()) - 1);
  THourglass hourglass;
  // The destructor does the closing work on every way out from here, an exception included. Being
  // declared before step, the object is destroyed after it, so the redraw shows the model as the
  // step left it.
  struct TAfterwards {
    TNavoEdit& Edit;
    TNavoShip& Ship;
    TNavoPrecisionType Precision;
    ~TAfterwards() {
      Ship.SetFileChanged(true);
      Fire(Ship.OnUpdateGeometryInfo, &Edit);
      Ship.Surface().ProjectToLimitSurface = true;
      Ship.SetPrecision(Precision);
      Ship.SetBuild(false);
      Ship.Redraw();
    }
  } afterwards{Edit(), ship, precision};
  // The silent check's own repair step, if any, comes first; a failing subdivision
  // puts the checked model back and leaves no step.
  RunSilentModelCheck(Edit());
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(448)));
  // Off for the subdivision only; the destructor above turns it on again.
  surface.ProjectToLimitSurface = false;
  surface.SubdivideControlnet();
  step.Accept();
}

TNavoCFDMesh* TNavoModellingCommands::CFDMesh_New() {
  TNavoShip& ship = *Owner();
  TNavoCFDMesh* mesh = ship.AddCFDMesh();
  ship.SetFileChanged(true);
  return mesh;
}

bool TNavoModellingCommands::CFDMesh_Edit() {
  TNavoShip& ship = *Owner();
  // Opened before the check, so that a repair step falls into the same group as the dialog's
  // changes and is committed or cancelled with them.
  TNavoUndoGroup group(Edit(), GetUserString(882));
  RunSilentModelCheck(Edit());
  const bool ok = Dialogs().EditCFDMeshes(ship);
  if (ok) group.Commit(true);
  else group.Cancel(true);
  return ok;
}

// The dialog starts from the mesh's own layers, or from all of the surface when the mesh uses all.
// False means nothing was stored: the dialog was cancelled, nothing was ticked or the choice is
// the same as before.
bool TNavoModellingCommands::CFDMesh_EditLayerSelection(TNavoCFDMesh& Mesh) {
  TNavoShip& ship = *Owner();
  std::vector<TNavoSubdivisionLayer*> layers = Mesh.Layers();
  if (Mesh.UseAllLayers()) {
    layers.clear();
    for (int32_t i = 0; i < ship.Surface().NumberOfLayers(); ++i) layers.push_back(ship.Surface().GetLayer(i));
  }
  // No tick is no choice (an empty choice would mean every layer).
  if (!Dialogs().EditLayerSelection(ship, layers) || layers.empty() || layers == Mesh.Layers()) return false;
  Mesh.SetLayers(layers);
  ship.SetFileChanged(true);
  return true;
}

}  // namespace navo
