/*
 * Turns model points into the pixel and depth values that the depth buffer compares. DepthRange
 * supplies the raw range the buffer is initialised with, and ProjectToDepth then normalises by
 * that range, so the buffer must be initialised before points are projected. A larger depth is
 * nearer the eye.
 */
#include "render/shade_point.h"

#include <algorithm>
#include <limits>

#include "geometry/point_sets.h"

namespace navo {

void DepthRange(const TNavoCamera& Camera, const T3DCoordinate& Min, const T3DCoordinate& Max, float& ZNear,
                float& ZFar) {
  TNavoCoordinateArray corners;
  BoxCorners(Min, Max, corners);
  // Both limits start at the opposite extreme, so the first corner replaces them.
  ZNear = -std::numeric_limits<float>::max();
  ZFar = std::numeric_limits<float>::max();
  for (const T3DCoordinate& corner : corners) {
    const float depth = Camera.RawDepth(Camera.RotatedPoint(corner));
    ZNear = std::max(ZNear, depth);
    ZFar = std::min(ZFar, depth);
  }
}

TShadePoint ProjectToDepth(const TNavoCamera& Camera, const TNavoViewportZBuffer& ZBuffer, const T3DCoordinate& P,
                           float Lift) {
  TShadePoint result;
  result.P3D = Camera.RotatedPoint(P);
  const TPoint pixel = Camera.ProjectTurned(result.P3D);
  result.X = pixel.X;
  result.Y = pixel.Y;
  // The lift is added after normalising, so it is the same share of the box depth for near and far
  // points.
  result.Z = ZBuffer.Normalised(Camera.RawDepth(result.P3D)) + Lift;
  return result;
}

// An offset of 300 is limited to 127 and lifts by 0.254.
float LiftOfOffset(int32_t Offset) { return 0.002f * static_cast<float>(std::clamp(Offset, -128, 127)); }

}  // namespace navo
