// Value types shared by the viewport, its renderer and the objects that draw into it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/value_types.h"

namespace navo {

// View direction. Body plan looks along X (right = Y, up = Z), profile from the side
// (right = X, up = Z), plan from above (right = X, up = Y); perspective turns freely.
enum TNavoViewType : uint8_t { fvBodyplan, fvProfile, fvPlan, fvPerspective };

// Lenses of 20, 50, 90, 130 and 200 mm focal length.
enum TNavoCameraType : uint8_t { ftWide, ftStandard, ftShortTele, ftMediumTele, ftFarTele };

// Every mode but wireframe draws through the Z-buffer.
enum TNavoViewportMode : uint8_t {
  vmWireFrame,
  vmShade,
  vmShadeGauss,
  vmShadeDevelopable,
  vmShadeZebra,
  vmSmooth,
  vmMeanCurvature,
  vmMinCurvature,
  vmMaxCurvature,
  vmEnvironmentMap
};

enum TNavoViewportWallpaperMode : uint8_t { wmSolid, wmGradient, wmWallpaper };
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

// One projected triangle corner as the rasteriser takes it.
struct TShadePoint {
  int32_t X = 0;  // pixel column
  int32_t Y = 0;  // pixel row
  float Z = 0.0f;  // normalised depth: 0 far .. 1 near for the model box
  T3DCoordinate P3D;  // the point turned into the view frame
  int32_t R = 0, G = 0, B = 0;  // colour with 8 fraction bits, for interpolated shading
  int32_t U = 0, V = 0;  // environment texel; U also carries the zebra parameter
  int32_t Nx = 0, Ny = 0, Nz = 0;  // interpolated direction for environment mapping
};

}  // namespace navo
