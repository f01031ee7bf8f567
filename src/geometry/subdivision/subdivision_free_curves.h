// Control curves along the chains of control edges that belong to none, as the surface
// exchange file wants every edge on a curve.
#pragma once

#include <cstdint>

namespace navo {

class TNavoSubdivisionSurface;

// Every chain of control edges without a curve becomes one. A chain runs on through
// regular points of its own crease kind (a plain chain only through regular and dart
// points, never through a corner), each time along an edge without a curve that shares
// no face with the one before. The number of curves made.
int32_t AddCurvesAlongFreeEdges(TNavoSubdivisionSurface& Surface);

}  // namespace navo
