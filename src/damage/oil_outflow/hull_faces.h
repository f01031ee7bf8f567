// The hull as the oil outflow measures tanks against it: the subdivided faces of the
// layers used in hydrostatics, each with the box of its control face, with transverse
// rays from a tank point to the shell and the lowest point of the hull over a length.
#pragma once

#include <memory>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/mesh/mesh_cut.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

class TNavoPolyMesh;

struct TOilOutflowHullFace {
  TVector3d Min, Max;  // of the face on its own side; a mirror image has the same x and z
  bool Symmetric = true;
  std::vector<std::vector<TVector3d>> Children;
};

std::vector<TOilOutflowHullFace> OilOutflowHullFaces(const TNavoHydrostaticHull& Hull);

// The smallest transverse distance from P to the shell outside it, towards +y (Port) or
// -y, over Faces (candidates whose box holds P's x and z). False when no face is hit.
bool ShellDistance(const std::vector<const TOilOutflowHullFace*>& Faces, const T3DCoordinate& P, bool Port,
                   double& Distance);

// The lowest z of the hull's faces between X0 and X1 (faces reaching that range whose
// lowest point is at most Top); false when there is none.
bool LowestHullZ(const std::vector<TOilOutflowHullFace>& Faces, double X0, double X1, double Top, double& Z);

}  // namespace navo
