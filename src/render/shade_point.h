// Projection of model points into the depth buffer's frame: pixel, normalised depth and
// the turned point, as the rasteriser takes them.
#pragma once

#include <cstdint>

#include "platform/value_types.h"
#include "render/camera.h"
#include "render/render_types.h"
#include "render/z_buffer.h"

namespace navo {

// The raw depth range of a box: its nearest and farthest corner.
void DepthRange(const TNavoCamera& Camera, const T3DCoordinate& Min, const T3DCoordinate& Max, float& ZNear,
                float& ZFar);

// The pixel of Project, the depth normalised by the buffer's range and lifted toward
// the eye by Lift (in units of the box's depth), and the turned point.
TShadePoint ProjectToDepth(const TNavoCamera& Camera, const TNavoViewportZBuffer& ZBuffer, const T3DCoordinate& P,
                           float Lift = 0.0f);

// Depth lifts of the depth factors and offsets callers pass: a factor of 1 + f lifts by
// f of the box depth, wherever the model lies; a depth offset of n (limited to
// -128 .. 127, so an entity's offset is never wrapped into a byte) lifts by 0.002 n.
inline float LiftOfScale(float Scale) { return Scale - 1.0f; }
float LiftOfOffset(int32_t Offset);

}  // namespace navo
