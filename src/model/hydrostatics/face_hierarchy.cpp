#include "model/hydrostatics/face_hierarchy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace navo {

void TNavoSurfaceMoments::Add(const TNavoSurfaceMoments& Other) {
  Det += Other.Det;
  Normal += Other.Normal;
  DetCentre += Other.DetCentre;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) CentreNormal[i][j] += Other.CentreNormal[i][j];
  Area += Other.Area;
  AreaCentre += Other.AreaCentre;
  Faces += Other.Faces;
}

TNavoSurfaceMoments FaceMoments(const TNavoHydrostaticFace& Face, const TVector3d& Reference) {
  TNavoSurfaceMoments m;
  for (const auto& child : Face.Children) {
    if (child.size() < 3) continue;
    ++m.Faces;
    const TVector3d a = child[0] - Reference;
    for (size_t k = 2; k < child.size(); ++k) {
      const TVector3d b = child[k - 1] - Reference, c = child[k] - Reference;
      const double det = Dot(a, Cross(b, c));
      const TVector3d n = Cross(b - a, c - a);
      const TVector3d s = a + b + c;
      const double area = 0.5 * Length(n);
      m.Det += det;
      m.Normal += n;
      m.DetCentre += s * det;
      const double sc[3] = {s.X, s.Y, s.Z}, nc[3] = {n.X, n.Y, n.Z};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.CentreNormal[i][j] += sc[i] * nc[j];
      m.Area += area;
      m.AreaCentre += s * area;
    }
  }
  return m;
}

TNavoSurfaceMoments MirroredMoments(const TNavoSurfaceMoments& Moments) {
  TNavoSurfaceMoments m = Moments;
  m.Normal = Mirrored(m.Normal);
  m.DetCentre = Mirrored(m.DetCentre);
  m.AreaCentre = Mirrored(m.AreaCentre);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if ((i == 1) != (j == 1)) m.CentreNormal[i][j] = -m.CentreNormal[i][j];
  return m;
}

namespace {

bool HasPoints(const TNavoHydrostaticFace& Face) {
  return std::any_of(Face.Children.begin(), Face.Children.end(), [](const auto& C) { return !C.empty(); });
}

TVector3d BoxCentre(const TNavoHydrostaticFace& Face) { return (Face.Min + Face.Max) * 0.5; }

// Splits Faces[First, Last) at the median of the box centres along the axis they spread
// most on, and writes the nodes depth first.
int32_t BuildNodes(const TNavoHydrostaticLayer& Layer, TNavoLayerIndex& Index, std::vector<int32_t>& Faces, size_t First,
              size_t Last) {
  const auto at = static_cast<int32_t>(Index.Nodes.size());
  Index.Nodes.emplace_back();
  if (Last - First == 1) {
    const TNavoHydrostaticFace& face = Layer.Faces[static_cast<size_t>(Faces[First])];
    TNavoFaceNode& leaf = Index.Nodes.back();
    leaf.Face = Faces[First];
    leaf.Min = face.Min;
    leaf.Max = face.Max;
    leaf.Moments = FaceMoments(face, Index.Reference);
    return at;
  }
  TExtents centres;
  for (size_t i = First; i < Last; ++i) centres.Grow(BoxCentre(Layer.Faces[static_cast<size_t>(Faces[i])]));
  const TVector3d spread = centres.Max - centres.Min;
  const int axis = spread.X >= spread.Y && spread.X >= spread.Z ? 0 : (spread.Y >= spread.Z ? 1 : 2);
  const size_t middle = First + (Last - First) / 2;
  // Ties broken by the face's number, so the hierarchy is the same on every run.
  const auto begin = Faces.begin();
  std::nth_element(begin + static_cast<std::ptrdiff_t>(First), begin + static_cast<std::ptrdiff_t>(middle),
                   begin + static_cast<std::ptrdiff_t>(Last), [&](int32_t A, int32_t B) {
                     const double a = Component(BoxCentre(Layer.Faces[static_cast<size_t>(A)]), axis);
                     const double b = Component(BoxCentre(Layer.Faces[static_cast<size_t>(B)]), axis);
                     return a < b || (a == b && A < B);
                   });
  BuildNodes(Layer, Index, Faces, First, middle);
  const int32_t second = BuildNodes(Layer, Index, Faces, middle, Last);
  TNavoFaceNode& node = Index.Nodes[static_cast<size_t>(at)];
  const TNavoFaceNode& a = Index.Nodes[static_cast<size_t>(at) + 1];
  const TNavoFaceNode& b = Index.Nodes[static_cast<size_t>(second)];
  node.Second = second;
  TExtents box;
  for (const TNavoFaceNode* n : {&a, &b}) {
    box.Grow(n->Min);
    box.Grow(n->Max);
  }
  node.Min = box.Min;
  node.Max = box.Max;
  node.Moments = a.Moments;
  node.Moments.Add(b.Moments);
  return at;
}

TNavoLayerIndex IndexLayer(const TNavoHydrostaticLayer& Layer) {
  TNavoLayerIndex index;
  index.Faces = Layer.Faces.size();
  index.Reference = {0.5 * (Layer.FMin.X + Layer.FMax.X), 0.0, 0.5 * (Layer.FMin.Z + Layer.FMax.Z)};
  std::vector<int32_t> faces;
  for (size_t i = 0; i < Layer.Faces.size(); ++i) {
    if (HasPoints(Layer.Faces[i])) faces.push_back(static_cast<int32_t>(i));
    if (!Layer.Faces[i].LeakPoints.empty()) index.LeakFaces.push_back(static_cast<int32_t>(i));
  }
  if (faces.empty()) return index;
  index.Nodes.reserve(2 * faces.size() - 1);
  BuildNodes(Layer, index, faces, 0, faces.size());
  return index;
}

}  // namespace

TNavoHullIndex::TNavoHullIndex(const TNavoHydrostaticHull& Hull) {
  FLayers.reserve(Hull.Layers.size());
  for (const auto& layer : Hull.Layers) FLayers.push_back(IndexLayer(layer));
}

bool TNavoHullIndex::Matches(const TNavoHydrostaticHull& Hull) const {
  if (Hull.Layers.size() != FLayers.size()) return false;
  for (size_t i = 0; i < FLayers.size(); ++i)
    if (Hull.Layers[i].Faces.size() != FLayers[i].Faces) return false;
  return true;
}

TNavoLazyHullIndex::TNavoLazyHullIndex(const TNavoHydrostaticHull& Hull) {
  FFaces.reserve(Hull.Layers.size());
  for (const auto& layer : Hull.Layers) FFaces.push_back(layer.Faces.size());
}

const TNavoHullIndex* TNavoLazyHullIndex::For(const TNavoHydrostaticHull& Hull) const {
  if (Hull.Layers.size() != FFaces.size()) return nullptr;
  for (size_t i = 0; i < FFaces.size(); ++i)
    if (Hull.Layers[i].Faces.size() != FFaces[i]) return nullptr;
  std::call_once(FOnce, [&] {
    FIndex = std::make_unique<const TNavoHullIndex>(Hull);
    FMade.store(true, std::memory_order_release);
  });
  return FIndex.get();
}

const TNavoHullIndex* HullIndexOf(const TNavoHydrostaticHull& Hull) {
  return Hull.FaceIndex != nullptr ? Hull.FaceIndex->For(Hull) : nullptr;
}

namespace {

// The search for the lowest and highest N · p over one side of a layer: a node is opened
// only when its box may hold a point beyond the range found so far.
class THeightRange {
 public:
  explicit THeightRange(const TVector3d& N) : FN(N) {}

  void Side(const TNavoHydrostaticLayer& Layer, const TNavoLayerIndex* Index, bool Mirror) {
    FMirror = Mirror;
    if (Index != nullptr) {
      if (!Index->Nodes.empty()) Node(Layer, *Index, 0);
      return;
    }
    for (const auto& face : Layer.Faces) Face(face);
  }

  bool Any = false;
  double Low = 0.0, High = 0.0;

 private:
  void Node(const TNavoHydrostaticLayer& Layer, const TNavoLayerIndex& Index, int32_t At) {
    const TNavoFaceNode& node = Index.Nodes[static_cast<size_t>(At)];
    if (Any && !MayWiden(node.Min, node.Max)) return;
    if (node.Face >= 0) return Face(Layer.Faces[static_cast<size_t>(node.Face)]);
    Node(Layer, Index, At + 1);
    Node(Layer, Index, node.Second);
  }

  // The box's corners bound N · p of every point in it; the margin covers the rounding
  // of the products, so no point that widens the range is passed over.
  bool MayWiden(TVector3d Min, TVector3d Max) const {
    if (FMirror) MirrorBox(Min, Max);
    double low = 0.0, high = 0.0, scale = 0.0;
    for (int i = 0; i < 8; ++i) {
      const TVector3d c{(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
      const double h = Dot(FN, c);
      low = i == 0 ? h : std::min(low, h);
      high = i == 0 ? h : std::max(high, h);
      scale = std::max(scale, std::fabs(FN.X * c.X) + std::fabs(FN.Y * c.Y) + std::fabs(FN.Z * c.Z));
    }
    const double margin = 1e-12 * scale;
    return !(low - margin > Low) || !(high + margin < High);
  }

  void Face(const TNavoHydrostaticFace& Face) {
    for (const auto& child : Face.Children)
      for (TVector3d p : child) {
        if (FMirror) p.Y = -p.Y;
        const double h = Dot(FN, p);
        if (!Any || h < Low) Low = h;
        if (!Any || h > High) High = h;
        Any = true;
      }
  }

  const TVector3d FN;
  bool FMirror = false;
};

}  // namespace

bool HullHeightRange(const TNavoHydrostaticHull& Hull, const TNavoHullIndex* Index, const TVector3d& N, double& Low,
                     double& High) {
  if (Index != nullptr && !Index->Matches(Hull)) Index = nullptr;
  THeightRange range(N);
  for (size_t i = 0; i < Hull.Layers.size(); ++i) {
    const TNavoHydrostaticLayer& layer = Hull.Layers[i];
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    const TNavoLayerIndex* layerIndex = Index != nullptr ? &Index->Layers()[i] : nullptr;
    for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side) range.Side(layer, layerIndex, side == 1);
  }
  Low = range.Low;
  High = range.High;
  return range.Any;
}

}  // namespace navo
