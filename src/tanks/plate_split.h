// Whether a plate of the hull cuts a compartment's space in two: a plate that crosses the
// space and whose own rim nowhere lies within it meets the compartment's boundary all
// round, so the space on one side of it is closed off from the space on the other.
#pragma once

#include <cstdint>
#include <vector>

namespace navo {

struct TNavoHydrostaticHull;
class TNavoPolyMesh;

// The position in Hull.Layers of the first of Layers whose plate cuts the space Closed
// (a closed mesh) encloses in two, or -1 when none does.
int32_t LayerSplittingSpace(const TNavoHydrostaticHull& Hull, const std::vector<int32_t>& Layers,
                            TNavoPolyMesh& Closed);

}  // namespace navo
