// The hull's own records walked by their field lists (model_registry.cpp lists them):
// the control points, the markers, the cuts, the frame planes and the layers' plating.
#include <string>

#include "foundation/user_string_format.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "ship/framework.h"
#include "ship/model_registry.h"
#include "ship/ship.h"

namespace navo {

// Every control point, or, unless the change overrides the lock, the unlocked ones. A
// mirroring change turns the faces inside out; turned back, their normals stay outward.
void WalkControlPoints(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint& point = *surface.GetControlPoint(i);
    if (point.Locked() && !Walk.OverridesLock()) continue;
    Walk.Record([i] { return FormatUserString(1742, {std::to_string(i)}); },
                [&](TNavoFieldTransfer& t) { point.Transfer(t); });
  }
  if (Walk.Mirrors(0) != (Walk.Mirrors(1) != Walk.Mirrors(2)))
    Walk.Then([&] {
      for (int32_t i = 0; i < surface.NumberOfControlFaces(); ++i) surface.GetControlFace(i)->FlipNormal();
    });
}

// The markers follow only when the change adjusts them.
void WalkMarkers(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  if (!Walk.AdjustsMarkers()) return;
  for (int32_t m = 0; m < Ship.NumberofMarkers(); ++m) {
    TNavoMarker& marker = *Ship.GetMarker(m);
    Walk.Record([m] { return FormatUserString(7740, {std::to_string(m)}); },
                [&](TNavoFieldTransfer& t) { marker.Transfer(t); });
  }
}

// Stations, buttocks, waterlines and diagonals; each cut is made again on the changed hull.
void WalkCuts(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  const auto family = [&](TNavoOwnedList<TNavoIntersection>& Cuts, int32_t Name) {
    for (int32_t i = 0; i < Cuts.Count(); ++i) {
      TNavoIntersection& cut = *Cuts[i];
      Walk.Record([i, Name] { return FormatUserString(Name, {std::to_string(i)}); },
                  [&](TNavoFieldTransfer& t) { cut.Transfer(t); });
      Walk.Then([&] { cut.SetBuild(false); });
    }
  };
  family(Ship.Stations(), 1730);
  family(Ship.Buttocks(), 1731);
  family(Ship.Waterlines(), 1732);
  family(Ship.Diagonals(), 7741);
}

void WalkFramework(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoShipFramework& framework = Ship.Framework();
  for (int32_t i = 0; i < framework.Count(); ++i) {
    TNavoPlaneReference& reference = *framework.GetPlane(i);
    Walk.Record([&] { return FormatUserString(1723, {reference.Description()}); },
                [&](TNavoFieldTransfer& t) { reference.Transfer(t); });
  }
}

// A layer's plating: its material's density and its thickness.
void WalkLayers(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer& layer = *surface.GetLayer(i);
    Walk.Record([&] { return FormatUserString(7742, {layer.Name()}); },
                [&](TNavoFieldTransfer& t) { layer.Transfer(t); });
  }
}

}  // namespace navo
