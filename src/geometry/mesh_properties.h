// The result of area and volume integrations over a body: meshes, tanks and the hull's
// hydrostatics all hand it on.
#pragma once

#include "platform/value_types.h"

namespace navo {

struct TNavoMeshProperties {
  float Area = 0.0f;
  T3DCoordinate AreaCOG;
  float Volume = 0.0f;
  T3DCoordinate VolCOG;
};

}  // namespace navo
