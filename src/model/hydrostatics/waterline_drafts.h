// The heel and the drafts that a waterline plane gives, as the engine, tanks and stability
// read them.
#pragma once

#include "platform/value_types.h"

namespace navo {

// Heel (degrees) and the drafts at three longitudinal places below a waterline plane,
// each measured up from (Xi, 0, -Zi). A vertical plane defines only the heel (±90); its
// drafts are returned as 0.
void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& TAft, float XAft, float ZAft, float XMid,
                            float ZMid, float XFwd, float ZFwd, float& TMid, float& TFwd, float& Trim);

}  // namespace navo
