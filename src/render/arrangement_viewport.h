// The viewport of an arrangement drawing (tanks, cargo, damage cases): the drawing plane
// seen from above in wireframe, with the cursor's coordinates.
#pragma once

namespace navo {

class TNavoViewport;

void SetArrangementViewport(TNavoViewport& Viewport);

}  // namespace navo
