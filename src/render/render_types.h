// Value types shared by the viewport, its renderer and the objects that draw into it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "geometry/viewport_interface.h"

namespace navo {

// Lenses of 20, 50, 90, 130 and 200 mm focal length.
enum TNavoCameraType : uint8_t { ftWide, ftStandard, ftShortTele, ftMediumTele, ftFarTele };

// The largest bitmap side the viewport renders for export or printing.
inline constexpr int32_t kMaxExportSide = 16384;

enum TNavoViewportBackgroundMode : uint8_t { emNormal, emSetOrigin, emSetScale, emSetTransparentColor };
enum TNavoCoordinateaxis : uint8_t { caDefault, caBoundingBox };
enum TNavoSelectState : uint8_t { fsNone, fsZooming, fsPanning, fsSelecting };

// One light of a shaded view. Positions are in the view frame, so lights stay fixed
// relative to the camera while the model turns.
struct TNavoLight {
  T3DCoordinate UserPosition;
  T3DCoordinate WorldPosition;
  uint8_t Intensity = 125;
  bool Normalize = true;
  bool Enabled = true;
  friend bool operator==(const TNavoLight&, const TNavoLight&) = default;
};
using TNavoLightsArray = std::vector<TNavoLight>;

}  // namespace navo
