// The box of a load case's scene, for zooming a viewport to it.
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "loading/load_case.h"
#include "loading/load_case_cargo.h"
#include "loading/load_case_item.h"
#include "loading/loading_host.h"

namespace navo {

// Visits the points of the layers shown in load cases first, then the items, then the general
// cargo, each of which widens the same box.
void TNavoLoadCase::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  const bool floating = Solved() && EquilibriumFound();
  // The scene is drawn in the solved position: the calculator is put there first (the
  // items' tank states follow it).
  if (floating && (FHydrostatics->HeelingAngle() != FSolution.AngleOfHeel || FHydrostatics->Trim() != FSolution.Trim))
    SetPosition(FSolution.AngleOfHeel, FSolution.Trim);
  bool first = true;
  // The first point replaces whatever the caller passed in, so an old box or one at the origin
  // does not stretch the result; later points only widen it. Points are moved to the floating
  // position before they are compared, since a box taken upright and then rotated would not fit
  // tightly.
  const auto widen = [&](const T3DCoordinate& P) {
    const T3DCoordinate q = floating ? TransformPoint(P) : P;
    if (first) {
      Min = Max = q;
      first = false;
    } else {
      GrowExtents(q, Min, Max);
    }
  };
  const TNavoLoadingHost& host = Host();
  for (int32_t l = 0; l < host.NumberOfLayers(); ++l) {
    const TNavoSubdivisionLayer* layer = host.GetLayer(l);
    if (layer == nullptr || !layer->ShowInLoadCase()) continue;
    for (const TNavoSubdivisionControlFace* face : layer->Faces()) {
      for (int32_t c = 0; c < face->ChildCount(); ++c) {
        const TNavoSubdivisionFace* child = face->GetChild(c);
        for (int32_t p = 0; p < child->NumberOfpoints(); ++p) {
          const T3DCoordinate point = child->GetPoint(p)->Coordinate();
          widen(point);
          // Mirrored before widen transforms it: once heeled, the two sides no longer mirror each
          // other, so both must be measured.
          if (layer->Symmetric()) widen(Mirrored(point));
        }
      }
    }
  }
  for (const auto& item : FItems) item->Extents(Min, Max);
  for (const auto& object : FGeneralCargo) {
    // The object fills its own box, and both corners are then merged as they are, without passing
    // through widen.
    T3DCoordinate lo, hi;
    object->Extents(lo, hi);
    GrowExtents(lo, Min, Max);
    GrowExtents(hi, Min, Max);
  }
}

}  // namespace navo
