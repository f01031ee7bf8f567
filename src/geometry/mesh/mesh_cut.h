// Cutting a mesh by a few planes in turn, with the box test that spares the clip when a
// plane leaves nothing, and the axis planes such cuts are made of.
#pragma once

#include <memory>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

class TNavoPolyMesh;

// The part of Mesh kept behind every plane in turn (a plane's front is cut away); null
// when nothing is left.
std::unique_ptr<TNavoPolyMesh> CutMesh(TNavoPolyMesh& Mesh, const std::vector<T3DPlane>& Planes);

// Planes keeping Value <= Axis coordinate (AtLeast) or Axis coordinate <= Value.
T3DPlane KeepPlane(int Axis, double Value, bool AtLeast);

}  // namespace navo
