#include "commands/normal_repair.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// The neighbour of Face across Edge as the normals are propagated; null for none.
TNavoSubdivisionControlFace* NeighbourAcross(const TNavoSubdivisionEdge& Edge,
                                             const TNavoSubdivisionControlFace& Face) {
  std::vector<TNavoSubdivisionControlFace*> others;
  for (TNavoSubdivisionFace* f : Edge.Faces())
    if (f != &Face) others.push_back(static_cast<TNavoSubdivisionControlFace*>(f));
  if (Edge.NumberOfFaces() == 2) return others.empty() ? nullptr : others.front();
  const auto hydro = [](const TNavoSubdivisionControlFace* F) {
    return F->Layer() != nullptr && F->Layer()->UseInHydrostatics();
  };
  std::vector<TNavoSubdivisionControlFace*> sameLayer;
  for (TNavoSubdivisionControlFace* f : others)
    if (f->Layer() == Face.Layer()) sameLayer.push_back(f);
  if (sameLayer.size() == 1) return sameLayer.front();
  if (sameLayer.size() >= 2) {
    for (TNavoSubdivisionControlFace* f : sameLayer)
      if (hydro(f) == hydro(&Face)) return f;
    return nullptr;
  }
  TNavoSubdivisionControlFace* agreeing = nullptr;
  int32_t count = 0;
  for (TNavoSubdivisionControlFace* f : others)
    if (hydro(f) == hydro(&Face)) {
      agreeing = f;
      ++count;
    }
  return count == 1 ? agreeing : nullptr;
}

}  // namespace

TNormalRepair MakeNormalsConsistent(TNavoSubdivisionSurface& Surface) {
  TNormalRepair repair;
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (const auto& face : Surface.ControlFaces()) faces.push_back(face.get());
  std::unordered_map<const TNavoSubdivisionFace*, int32_t> index;
  index.reserve(faces.size());
  for (int32_t i = 0; i < static_cast<int32_t>(faces.size()); ++i) index.emplace(faces[i], i);
  // 0: still in the work list; otherwise the number of the region the face belongs to.
  std::vector<int32_t> region(faces.size(), 0);
  std::vector<TNavoSubdivisionControlFace*> members;
  int32_t regionNumber = 0;
  for (int32_t seed = static_cast<int32_t>(faces.size()) - 1; seed >= 0; --seed) {
    if (region[seed] != 0) continue;
    region[seed] = ++regionNumber;
    members.assign(1, faces[seed]);
    for (size_t q = 0; q < members.size(); ++q) {
      TNavoSubdivisionControlFace* face = members[q];
      const int32_t n = face->NumberOfpoints();
      for (int32_t s = 0; s < n; ++s) {
        TNavosubdivisionPoint* a = face->GetPoint((s + n - 1) % n);
        TNavosubdivisionPoint* b = face->GetPoint(s);
        TNavoSubdivisionEdge* edge = Surface.EdgeExists(a, b);
        if (edge == nullptr || edge->NumberOfFaces() < 2) continue;
        TNavoSubdivisionControlFace* neighbour = NeighbourAcross(*edge, *face);
        if (neighbour == nullptr) continue;
        const auto found = index.find(neighbour);
        if (found == index.end() || region[found->second] != 0) continue;
        region[found->second] = regionNumber;
        members.push_back(neighbour);
        // Consistent when the neighbour runs the shared side the other way.
        const int32_t m = neighbour->NumberOfpoints();
        const int32_t kb = neighbour->IndexOfPoint(b);
        if (kb < 0 || neighbour->GetPoint((kb + 1) % m) != a) {
          neighbour->FlipNormal();
          ++repair.Inconsistent;
        }
      }
    }
    // The region's lowest point; the first found wins ties.
    TNavosubdivisionPoint* lowest = nullptr;
    for (TNavoSubdivisionControlFace* face : members)
      for (TNavosubdivisionPoint* p : face->Points())
        if (lowest == nullptr || p->Coordinate().Z < lowest->Coordinate().Z) lowest = p;
    if (lowest == nullptr) continue;
    const TNavoSubdivisionFace* steepest = nullptr;
    float steepestZ = -1.0f;
    T3DCoordinate steepestNormal{};
    for (TNavoSubdivisionFace* f : lowest->Faces()) {
      const auto found = index.find(f);
      if (found == index.end() || region[found->second] != regionNumber) continue;
      const T3DCoordinate normal = f->FaceNormal();
      if (std::fabs(normal.Z) > steepestZ) {
        steepestZ = std::fabs(normal.Z);
        steepest = f;
        steepestNormal = normal;
      }
    }
    if (steepest == nullptr || !(steepestNormal.Z > 0.0f)) continue;
    for (TNavoSubdivisionControlFace* face : members) {
      face->FlipNormal();
      if (face->Layer() != nullptr && face->Layer()->UseInHydrostatics()) ++repair.Outward;
    }
    repair.RegionFlipped = true;
  }
  return repair;
}

}  // namespace navo
