// An external tank geometry: a closed triangle mesh kept by the tank list, which box
// compartments wrap with a scale and a translation.
#pragma once

#include <string>

#include "geometry/mesh/poly_mesh.h"

namespace navo {

class TNavoTankExternal {
 public:
  std::string Description;
  TNavoPolyMesh Mesh;
};

}  // namespace navo
