// The hull as hydrostatics reads it, taken from the subdivision surface: per layer its
// flags and thickness, per control face its box, subdivided faces and leak points.
#pragma once

#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

// Rebuilds the surface when it is not built, then copies what hydrostatics needs. Taken
// once per hull change, the copy serves every calculation on that hull.
TNavoHydrostaticHull HydrostaticHullFromSurface(TNavoSubdivisionSurface& Surface);

// Volume and volume centroid of a closed layer (both sides of a symmetric one), from the
// tetrahedra of its faces with the origin. A volume of 1e-5 or less leaves VolCOG holding
// the summed moments.
void LayerVolumeAndCentroid(const TNavoSubdivisionLayer& Layer, TNavoMeshProperties& Props);

}  // namespace navo
