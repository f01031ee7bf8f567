// Whether a grid of points gives a hull anything: a grid is made into quad control faces
// (each cell a face of its distinct corners), and a grid whose points all lie at one
// point or on one line gives points without a face, or faces without area.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/coordinates.h"

namespace navo {

// Why the faces of Grid (Rows rows of at least Cols points) have no area: "all its
// control points lie at one point", "its control points lie on one line" or "its faces
// have no area"; empty when they have. With CornersOnly the grid gives the one face of
// its four corners.
std::string FacelessGridReason(const TNavoCoordinateGrid& Grid, int32_t Cols, int32_t Rows, bool CornersOnly);

}  // namespace navo
