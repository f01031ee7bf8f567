// The smoothing walk over a level in 256-bit registers, where the processor has them:
// quadrilaterals' shares and the common point of four quadrilaterals take X, Y and Z in
// the lanes of one register, which needs about a third fewer instructions than three
// scalar sums. Every lane is rounded as the scalar operation is (IEEE arithmetic is
// correctly rounded lane by lane, and no multiply and add are fused), so the points come
// out to the bit as from the shared rules; the walk checks that in the tests against the
// scalar one.
#pragma once

#include <cstdint>

#include "geometry/subdivision/subdivision_flat_mesh.h"

namespace navo {

// True when the processor can take the wide walk and it has not been switched off (tests
// switch it off to hold the scalar walk against it).
bool WideSmoothingAvailable();
bool& WideSmoothingEnabled();

// The walk of SmoothFlatMeshInto over Mesh's blocks from Coordinates into Smoothed: the
// level's smooth rules and order are found, its shares have room for one more than its
// faces, and Smoothed for all its points. Call only where WideSmoothingAvailable.
void SmoothBlocksWide(TFlatMesh& Mesh, const T3DCoordinate* Coordinates, T3DCoordinate* Smoothed);

}  // namespace navo
