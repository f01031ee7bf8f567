// The smoothing walk over a level, and placing the next level's points, in 256-bit
// registers where the processor has them: quadrilaterals' shares, the common point of
// four quadrilaterals, edge midpoints and quadrilaterals' face points take X, Y and Z in
// the lanes of one register, which needs about a third fewer instructions than three
// scalar sums. Every lane is rounded as the scalar operation is (IEEE arithmetic is
// correctly rounded lane by lane, and no multiply and add are fused), so the points come
// out to the bit as from the shared rules (the tests hold the two walks against each
// other).
#pragma once

#include <cstdint>

#include "geometry/subdivision/subdivision_flat_mesh.h"

namespace navo {

// True when the processor can take the wide walk (a surface's options may still ask for
// the scalar one).
bool WideSmoothingAvailable();

// The walk of SmoothFlatMeshInto over Mesh's blocks from Coordinates into Smoothed, the
// shares kept in Window: the level's smooth rules and order are found, and Smoothed has
// room for all its points. Call only where WideSmoothingAvailable.
void SmoothBlocksWide(const TFlatMesh& Mesh, const T3DCoordinate* Coordinates, TShareWindow& Window,
                      T3DCoordinate* Smoothed);

// PlaceNewPositions' edge and face points in the same lanes, into Coordinates, which has
// room for Numbers.Count points: the edge points (one after another by Numbers.EdgeEnds
// where it is filled), then the face points; their vertex types into Types where given.
// Call only where WideSmoothingAvailable.
void PlaceNewPositionsWide(const TFlatMesh& S, const TNewPointNumbers& Numbers, T3DCoordinate* Coordinates,
                           TNavoVertexType* Types);

}  // namespace navo
