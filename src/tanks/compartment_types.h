// The enumerations and small records shared by tanks and their compartments. Ordinals
// are what the model file stores.
#pragma once

#include <cstdint>

#include "platform/value_types.h"

namespace navo {

enum TNavoCompartmentSide : uint8_t { csPort = 0, csStarboard = 1, csCenter = 2 };
enum TNavoCompartmentSign : uint8_t { csPositive = 0, csNegative = 1 };
enum TNavoCompartmentType : uint8_t { ctBoxSimple = 0, ctBoxAdvanced = 1, ctExtruded = 2 };
enum TNavoTankDescriptionType : uint8_t { tdDescription = 0, tdAbbreviation = 1, tdBoth = 2 };

// What the last build of a compartment found: whether the mesh holds hull faces, and
// the box of the mesh.
struct TNavoCompartmentShapeData {
  bool IncludesShell = false;
  T3DCoordinate Min;
  T3DCoordinate Max;
};

}  // namespace navo
