// Rectangular patches of control faces and the grids of subdivided points that cover
// them, for exporters that need rectangular surface patches.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/subdivision/subdivision_base.h"

namespace navo {

// One rectangular patch of control faces, indexed [row][column].
struct TNavoFaceGrid {
  std::vector<std::vector<TNavoSubdivisionControlFace*>> Faces;
  int32_t NCols = 0;
  int32_t NRows = 0;
};

using TNavoFaceArray = std::vector<TNavoFaceGrid>;

// A grid of subdivided points, indexed [row][column].
using TNavoSubdivisionGrid = std::vector<std::vector<TNavosubdivisionPoint*>>;

// amRegular: rectangular patches only; amNURBS: rectangular patches that also pass the
// regularity tests a NURBS surface needs.
enum TNavoAssembleMode : uint8_t { amRegular, amNURBS };

}  // namespace navo
