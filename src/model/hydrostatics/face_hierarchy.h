// An index over a hull for the searches that integrate it at many waterlines: per layer a
// bounding hierarchy over the control faces with the moments of the faces beneath each
// node. A waterline then finds the faces it crosses without visiting the others, and the
// faces wholly under water add their volume, centre and surface without their triangles
// being visited. The hull begins its index with its extents and makes it when a search
// first asks for it; an engine reads it only while the hull still has the layers and
// faces it was begun for, and only where it is asked to
// (TNavoHydrostaticCalc::SetIntegrateThroughIndex, and its balance).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

// What the fan triangles of faces wholly under water add to the volume, its moment, the
// wetted surface and the shell, in sums that do not depend on the waterline: with the
// points a, b, c of a triangle taken from a reference point, its doubled area vector
// m = (b − a) × (c − a) and s = a + b + c. Any waterline then costs a few products.
struct TNavoSurfaceMoments {
  double Det = 0.0;                // Σ a · (b × c)
  TVector3d Normal;                // Σ m
  TVector3d DetCentre;             // Σ (a · (b × c)) s
  double CentreNormal[3][3] = {};  // Σ s mᵀ
  double Area = 0.0;               // Σ |m| / 2
  TVector3d AreaCentre;            // Σ (|m| / 2) s
  int32_t Faces = 0;               // subdivided faces of three points or more
  void Add(const TNavoSurfaceMoments& Other);
};

// A box turned into its mirror image in the centre plane.
inline void MirrorBox(TVector3d& Min, TVector3d& Max) {
  const double y = Min.Y;
  Min.Y = -Max.Y;
  Max.Y = -y;
}

// The moments of a control face's fan triangles, its points taken from Reference.
TNavoSurfaceMoments FaceMoments(const TNavoHydrostaticFace& Face, const TVector3d& Reference);

// The moments as the mirror image in the centre plane has them (points with y negated,
// triangles turned round), Reference lying on the centre plane.
TNavoSurfaceMoments MirroredMoments(const TNavoSurfaceMoments& Moments);

// A node of a layer's hierarchy: its box and the moments of every face beneath it. A leaf
// holds one face; an inner node's first child follows it.
struct TNavoFaceNode {
  TVector3d Min;
  TVector3d Max;
  TNavoSurfaceMoments Moments;
  int32_t Face = -1;    // a leaf's control face
  int32_t Second = -1;  // an inner node's second child
};

// One layer: the hierarchy over its faces that have points (root first; one node per
// face and one per joint), the point the moments are taken from (on the centre plane, so
// a mirrored side's moments follow from its own), and the faces with leak points.
struct TNavoLayerIndex {
  std::vector<TNavoFaceNode> Nodes;
  TVector3d Reference;
  std::vector<int32_t> LeakFaces;
  size_t Faces = 0;  // the layer's face count when indexed
};

class TNavoHullIndex {
 public:
  explicit TNavoHullIndex(const TNavoHydrostaticHull& Hull);
  const std::vector<TNavoLayerIndex>& Layers() const { return FLayers; }
  // Hull has the layers and faces this index was made from.
  bool Matches(const TNavoHydrostaticHull& Hull) const;

 private:
  std::vector<TNavoLayerIndex> FLayers;
};

// The index of a hull as its extents were last updated, made the first time it is asked
// for: updating the extents of a hull that is only integrated at given waterlines costs
// no index. The hull's copies share one, and it is made once whichever copy or thread
// asks first; a hull whose layer and face counts changed since gets none, and makes none.
class TNavoLazyHullIndex {
 public:
  // Counts the layers and faces of Hull; makes nothing yet.
  explicit TNavoLazyHullIndex(const TNavoHydrostaticHull& Hull);
  TNavoLazyHullIndex(const TNavoLazyHullIndex&) = delete;
  TNavoLazyHullIndex& operator=(const TNavoLazyHullIndex&) = delete;
  // The index of Hull, made now when it is not yet; nil when Hull's counts are no longer
  // those counted.
  const TNavoHullIndex* For(const TNavoHydrostaticHull& Hull) const;
  // Whether the index has been made.
  bool Made() const { return FMade.load(std::memory_order_acquire); }

 private:
  std::vector<size_t> FFaces;  // per layer, when counted
  mutable std::once_flag FOnce;
  mutable std::unique_ptr<const TNavoHullIndex> FIndex;
  mutable std::atomic<bool> FMade{false};
};

// Hull's own index where it still matches the hull (made now if not yet), else nil.
const TNavoHullIndex* HullIndexOf(const TNavoHydrostaticHull& Hull);

// The lowest and highest of N · p over every point p of the faces of the layers used in
// hydrostatics (a symmetric layer's mirror image too): the same numbers a pass over every
// point gives, found through Index when there is one. False when there is no point.
bool HullHeightRange(const TNavoHydrostaticHull& Hull, const TNavoHullIndex* Index, const TVector3d& N, double& Low,
                     double& High);

}  // namespace navo
