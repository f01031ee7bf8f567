// The hull a new model starts from: the parent form scaled to a length, beam and draught.
#pragma once

#include <cstdint>

namespace navo {

class TNavoSubdivisionSurface;

// Adds the parent form's control net (NCols points along the length, NRows from the keel
// up, two or more each) to Surface and tidies it; the forefoot is a crease point.
void AddParentHull(TNavoSubdivisionSurface& Surface, float Length, float Breadth, float Draft, int32_t NCols,
                   int32_t NRows);

}  // namespace navo
