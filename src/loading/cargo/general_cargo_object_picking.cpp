// Picking a general cargo object with the mouse in a 2D arrangement view: by the handles
// of its screen box while it is being edited, else by its mesh as the view shows it.
#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/polygon_tests.h"
#include "geometry/viewport_interface.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

namespace {

// What picking answers for "not this object".
constexpr int32_t kNotPicked = 10000;

}  // namespace

int32_t TNavoGeneralCargoObject::DistanceToCursor(int32_t X, int32_t Y, bool HandleMode,
                                                  const TNavo2DArrangementView& View,
                                                  TNavoViewportInterface& Viewport) const {
  if (!View.ShowsGeneralCargo()) return kNotPicked;
  T3DCoordinate min, max;
  Extents(min, max);
  const TRect box = View.BoundingBox(min, max, Viewport);
  if (HandleMode)
    return View.BoundingBoxHitTest(X, Y, Viewport, box, Translation(), RotationHandleOrientation) != htNone
               ? 0
               : kNotPicked;
  if (!PointInRectangle({X, Y}, box)) return kNotPicked;
  if (FCargoModel == nullptr) return 0;

  // The mesh as the view draws it: placed by the object, projected without rotation.
  const auto onScreen = [&](const TNavoPolyMeshPoint* P) {
    return Viewport.Project(View.Project(TransformPoint(P->Coordinate()), false));
  };
  const TNavoPolyMesh& mesh = FCargoModel->Surface();
  float nearest = kNotPicked;
  for (const TNavoPolyMeshEdge* edge : mesh.EdgeList()) {
    if (!edge->Crease()) continue;
    float t = 0.0f;
    nearest = std::min(nearest, std::nearbyint(CursorDistanceToSegment(onScreen(edge->StartPoint()),
                                                                         onScreen(edge->EndPoint()), X, Y, t)));
    if (nearest <= 0.0f) return 0;
  }
  // Inside the outline of a face, away from its edges.
  const TPoint cursor{X, Y};
  for (const TNavoPolyMeshFace* face : mesh.FaceList()) {
    if (face->NumberOfpoints() < 3) continue;
    const TPoint first = onScreen(face->Point(0));
    TPoint previous = onScreen(face->Point(1));
    for (int32_t k = 2; k < face->NumberOfpoints(); ++k) {
      const TPoint next = onScreen(face->Point(k));
      if (PointInScreenTriangle(cursor, first, previous, next)) return 0;
      previous = next;
    }
  }
  return static_cast<int32_t>(nearest);
}

}  // namespace navo
