// The enumerations and small records shared by tanks and their compartments. Ordinals
// are what the model file stores.
#pragma once

#include <cstdint>

#include "model/project_settings.h"
#include "model/ship_units.h"
#include "platform/value_types.h"

namespace navo {

// TNavoCompartmentSide (csPort, csStarboard, csCenter) is the model's own, shared with
// the damage stability's zones; TNavoTankDescriptionType lives in the project settings.
enum TNavoCompartmentSign : uint8_t { csPositive = 0, csNegative = 1 };
enum TNavoCompartmentType : uint8_t { ctBoxSimple = 0, ctBoxAdvanced = 1, ctExtruded = 2 };

// What the last build of a compartment found: whether the mesh holds hull faces, and
// the box of the mesh.
struct TNavoCompartmentShapeData {
  bool IncludesShell = false;
  T3DCoordinate Min;
  T3DCoordinate Max;
};

}  // namespace navo
