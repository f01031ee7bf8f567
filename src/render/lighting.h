// The fixed light model of the shaded views: diffuse and specular terms per light,
// weighted by the lights' intensities, then a contrast curve.
#pragma once

#include <cstdint>

#include "platform/value_types.h"
#include "render/render_types.h"

namespace navo {

// The two lights of a new viewport.
TNavoLightsArray DefaultLights();

// Places every light for a paint: a normalised light at 15 times the box diagonal in its
// direction, any other at its user position.
void PlaceLights(TNavoLightsArray& Lights, const T3DCoordinate& Min, const T3DCoordinate& Max);

// The contrast curve applied to each summed channel: 25 and below become 0, 188 and
// above 255.
uint8_t ContrastCurve(int32_t Channel);

// The colour R, G, B lit at Center with Normal (both in the view frame) by the enabled
// lights, seen from CameraLocation. Black when no light carries weight. Both sides of a
// surface are lit alike; dot products are taken in 0 .. 1, so a normal that is not of
// unit length, or not a number, cannot overflow the sums.
void ShadedColor(const TNavoLightsArray& Lights, const T3DCoordinate& CameraLocation, const T3DCoordinate& Center,
                 const T3DCoordinate& Normal, uint8_t R, uint8_t G, uint8_t B, uint8_t& ROut, uint8_t& GOut,
                 uint8_t& BOut);

}  // namespace navo
