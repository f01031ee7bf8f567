/*
 * Cuts a mesh by several planes one after another, each clip working on the result of the last,
 * after testing every plane against the box of the uncut mesh so that a hopeless cut ends before
 * any clipping.
 */
#include "geometry/mesh/mesh_cut.h"

#include "geometry/mesh/poly_mesh.h"

namespace navo {

namespace {

// The box lies wholly in front of the plane, so a cut leaves nothing of it.
bool BoxInFront(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane) {
  // The three bits of corner choose Min or Max for X, Y and Z.
  for (int corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p{corner & 1 ? Max.X : Min.X, corner & 2 ? Max.Y : Min.Y, corner & 4 ? Max.Z : Min.Z};
    if (SignedDistance(p, Plane) <= 0.0) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<TNavoPolyMesh> CutMesh(TNavoPolyMesh& Mesh, const std::vector<T3DPlane>& Planes) {
  if (Mesh.NumberOfPoints() == 0) return nullptr;
  const T3DCoordinate min = Mesh.Min(), max = Mesh.Max();
  for (const T3DPlane& plane : Planes)
    if (BoxInFront(min, max, plane)) return nullptr;
  std::unique_ptr<TNavoPolyMesh> part;
  if (Planes.empty()) {
    part = std::make_unique<TNavoPolyMesh>();
    part->Assign(Mesh);
  }
  for (const T3DPlane& plane : Planes) {
    // The previous part is released by the assignment, after the clip has finished reading it.
    part = (part != nullptr ? *part : Mesh).ClipPlane(plane, false);
    if (part == nullptr || part->NumberOfFaces() == 0) return nullptr;
  }
  if (part == nullptr || part->NumberOfPoints() == 0) return nullptr;
  return part;
}

// The positive side is cut away: keeping X >= 2 gives a = −1 and d = 2, so X = 3 yields −1 and
// stays.
T3DPlane KeepPlane(int Axis, double Value, bool AtLeast) {
  T3DPlane plane{0.0f, 0.0f, 0.0f, 0.0f};
  const float sign = AtLeast ? -1.0f : 1.0f;
  if (Axis == 0) plane.a = sign;
  else if (Axis == 1) plane.b = sign;
  else plane.c = sign;
  plane.d = static_cast<float>(AtLeast ? Value : -Value);
  return plane;
}

}  // namespace navo
