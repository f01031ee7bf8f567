// Closing a hull-cut compartment in its clipping planes. The hull cut between the planes
// is an open shell; in each plane the hull's section, cut back by the other planes, is the
// flat face that closes it there. The face is laid on the cut shell's own points, so the
// two share their edges and the mesh closes. Where the hull is open (a deck not modelled,
// an open transom) its section is closed as the hull's own sections close it: straight
// across, or, for a breadth plane whose section ends on two different rims (a narrow hold
// reaching the deck and the transom), along those rims.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/coordinates.h"
#include "geometry/mesh/poly_mesh.h"

namespace navo {

// Adds to Surface the faces that close it in Planes[PlaneIndex]. Planes are a
// compartment's, normals out of it and in its order: its aft and forward ends, its inner
// and outer breadths, its bottom and top. SectionHull holds the hull layers that cut the
// compartment, both sides of the hull; Surface's first HullPointCount points are the cut
// shell's. A section point on the hull is the shell's point (or corner) it stands for;
// any other is the point of Created within a millimetre of it, or a new point of Surface
// appended to Created, so the faces of neighbouring planes meet on shared points.
void AddSectionFaces(TNavoPolyMesh& Surface, TNavoPolyMesh& SectionHull, const TNavoPlaneArray& Planes,
                     size_t PlaneIndex, int32_t HullPointCount, TNavoMeshPointList& Created);

// Closes the gaps a compartment's mesh still has where each lies in one of its Planes: a
// section face and the cut shell it meets whose corners differ by less than the cut's
// tolerance (a keel crossed at a grazing angle) leave a sliver open between them. The
// gap is part of the plane's section and is filled in the plane.
void CloseGapsInPlanes(TNavoPolyMesh& Surface, const TNavoPlaneArray& Planes);

}  // namespace navo
