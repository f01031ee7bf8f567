// What the hull leaves open in a compartment cut from it: its deck, where no deck is
// modelled, and its transom, where the hull ends open. The hull's space is closed there
// as the hull's own sections close it: straight across at the deck edge's height, station
// by station, and in the transom's plane where the hull ends.
#pragma once

#include <vector>

#include "geometry/mesh/poly_mesh.h"

namespace navo {

// The open rims of a mesh, each a chain of points: of the hull, its deck not modelled and
// its open transom; of a compartment's mesh, its holes.
std::vector<TNavoMeshPointList> OpenRims(TNavoPolyMesh& Mesh);

// The open rims that close into loops, each without its closing repeat.
std::vector<TNavoMeshPointList> OpenLoops(TNavoPolyMesh& Mesh);

// Removes repeated neighbours (and a ring's closing repeat).
TNavoMeshPointList WithoutRepeats(const TNavoMeshPointList& Points);

// Newell's normal of a ring: its direction is the ring's, its length twice its area.
T3DCoordinate RingNormal(const TNavoMeshPointList& Ring);

// Fills a ring of the mesh's points with faces, their border edges creased. A sliver
// (a gap between faces that nearly meet, or a step of the deck closing along a nearly
// straight edge) is too thin for the triangulation to find its normal: it is filled by
// a fan from its first point, which closes it and holds next to nothing. A ring that
// is neither thin nor triangulated stays open.
void FillRing(TNavoPolyMesh& Mesh, const TNavoMeshPointList& Ring);

// Closes the opening a compartment reaching above the hull's open deck keeps at its top,
// together with the hull's open transom where the compartment reaches beyond it.
void CloseOpeningsAtTheTop(TNavoPolyMesh& Mesh);

}  // namespace navo
