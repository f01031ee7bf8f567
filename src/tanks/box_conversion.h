// Turning an ordinary box compartment into one that wraps an external geometry: a copy
// of its own built mesh, so the hull cut it was given stays with it as a fixed shape.
#pragma once

#include <functional>

namespace navo {

class TNavoTankBoxCompartment;
class TNavoTankExternal;

// NewGeometry makes the external tank (the list owns it), which is named after the tank
// and the box's place in it and takes a copy of the box's mesh. The box then wraps it,
// turned simple with every breadth and height at Shell and placed at scale 1 where it
// is, so it takes the copy whole and keeps its volume. False, with nothing made, for a box that wraps a geometry already
// or that builds to an error or not at all. The caller marks the model changed: texts
// that were Shell already send no notice.
bool ConvertToExternalCompartment(TNavoTankBoxCompartment& Box, const std::function<TNavoTankExternal*()>& NewGeometry);

}  // namespace navo
