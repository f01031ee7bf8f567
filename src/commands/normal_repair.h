// The normals of a control net made consistent within every connected region and
// outward: what the model check repairs, and what a net built from a file's points is
// given before anything measures it.
#pragma once

#include <cstdint>

namespace navo {

class TNavoSubdivisionSurface;

struct TNormalRepair {
  int32_t Inconsistent = 0;  // flipped against their region
  int32_t Outward = 0;       // of hydrostatic layers, flipped to point outward
  bool RegionFlipped = false;
};

// Regions grow breadth first from a seed: the faces of a region follow their
// neighbours' direction, and a region whose face at its lowest point looks up is
// turned over.
TNormalRepair MakeNormalsConsistent(TNavoSubdivisionSurface& Surface);

}  // namespace navo
