// The grid of the model's external tanks, without widgets: per tank its description, the
// buttons that load its mesh from a file and edit it, how many compartments use it, and
// the mesh's volume and size.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "platform/value_types.h"

namespace navo {

class TNavoShip;
class TNavoTankExternal;

enum class TNavoExternalTankColumn : int32_t {
  Number,
  Description,
  Load,   // button: the mesh from a file
  Edit,   // button: the mesh point by point
  Used,   // compartments that use the tank
  Volume,
  Length,
  Width,
  Height,
  Count
};

struct TNavoExternalTankRow {
  std::string Description;
  int32_t Used = 0;
  float Volume = 0;      // 0 for a mesh that is not closed
  T3DCoordinate Size{};  // the mesh's extent along X, Y and Z
  int32_t VolumeDecimals = 0;
};

// What Ship's external tank list shows of Tank; its mesh is built first when it is not.
TNavoExternalTankRow ExternalTankRowOf(const TNavoShip& Ship, TNavoTankExternal& Tank);

// Row 0 heads the columns; a row without a tank shows nothing.
TNavoGridCell ExternalTankCell(TNavoExternalTankColumn Column, int32_t Row, const TNavoExternalTankRow* Tank);

}  // namespace navo
