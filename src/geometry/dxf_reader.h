// Reads the line work of an ASCII DXF drawing: the LINE, LWPOLYLINE and POLYLINE
// entities of its ENTITIES section, each as the list of its points (a closed polyline
// ends where it began). Arcs, text, blocks and everything else are passed over.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

using TNavoDXFLine = std::vector<T3DCoordinate>;

// False, with the reason in Error, for text that is no DXF drawing (group codes that
// are not numbers, a coordinate that is not a finite number, a drawing cut short in the
// middle of an entity); Lines then stays empty.
bool ReadDXFLines(std::string_view Text, std::vector<TNavoDXFLine>& Lines, std::string& Error);
// The same for a file; a file that cannot be read is named in Error.
bool ReadDXFFile(const std::filesystem::path& Path, std::vector<TNavoDXFLine>& Lines, std::string& Error);

}  // namespace navo
