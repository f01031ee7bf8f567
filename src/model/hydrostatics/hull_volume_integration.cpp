// The hull below a (wavy) waterline integrated face by face: the moulded volume and its
// moment, the shell, the wetted surface and the extents under water and at the
// waterline; then the tanks and hoppers taken off (flooding_and_hopper_inflow.cpp) and
// the buoyancy stored.
#include "model/hydrostatics/hydrostatic_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/coordinates.h"
#include "geometry/plate_thickness.h"
#include "geometry/units.h"
#include "model/hydrostatics/face_hierarchy.h"
#include "model/hydrostatics/polyline_area_moments.h"
#include "model/hydrostatics/waterline_drafts.h"

namespace navo {

namespace {

// A point this close to the waterline plane lies on it: it is neither cut nor counted twice.
constexpr double kOnPlane = 1e-5;

enum class TBoxSide { Below, Above, Spanning };

TBoxSide ClassifyBox(TVector3d Min, TVector3d Max, bool Mirror, const TPlane3d& Plane) {
  if (Mirror) MirrorBox(Min, Max);
  bool allBelow = true, allAbove = true;
  for (int i = 0; i < 8; ++i) {
    const TVector3d c{(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
    const double d = Plane.Distance(c);
    allBelow = allBelow && d < -kOnPlane;
    allAbove = allAbove && d > kOnPlane;
  }
  return allBelow ? TBoxSide::Below : (allAbove ? TBoxSide::Above : TBoxSide::Spanning);
}

// Slabs a wave length is cut into where faces cross a wavy waterline: the chords of a
// cosine sampled this finely leave the trim in a wave within millimetres.
constexpr double kSlabsPerWaveLength = 64.0;
// At most this many slabs a face, however short the wave.
constexpr int kMostSlabs = 256;

// The part of Polygon with Inside(x) true, cut where its edges cross Cut (Sutherland and
// Hodgman's clipping against one half space).
template <class TInside>
void ClipAtX(const std::vector<TVector3d>& Polygon, double Cut, TInside Inside, std::vector<TVector3d>& Out) {
  Out.clear();
  if (Polygon.empty()) return;
  TVector3d prev = Polygon.back();
  for (const TVector3d& cur : Polygon) {
    if (Inside(cur.X) != Inside(prev.X)) Out.push_back(prev + (cur - prev) * ((Cut - prev.X) / (cur.X - prev.X)));
    if (Inside(cur.X)) Out.push_back(cur);
    prev = cur;
  }
}

// Polygon cut by planes x = k · Width into slabs (one slab when it lies within one),
// written to the front of Slabs, whose storage is reused from face to face; returns how
// many were written.
size_t SplitIntoSlabs(const std::vector<TVector3d>& Polygon, double Width, std::vector<std::vector<TVector3d>>& Slabs,
                      std::vector<TVector3d>& Scratch) {
  double low = Polygon[0].X, high = Polygon[0].X;
  for (const TVector3d& p : Polygon) low = std::min(low, p.X), high = std::max(high, p.X);
  double first = std::floor(low / Width) * Width;
  double count = std::ceil((high - first) / Width);
  if (Slabs.empty()) Slabs.emplace_back();
  if (!(Width > 0.0) || !std::isfinite(count) || count <= 1.0) {
    Slabs[0] = Polygon;
    return 1;
  }
  if (count > kMostSlabs) {
    first = low;
    count = kMostSlabs;
    Width = (high - low) / kMostSlabs;
  }
  // The first and last slabs are open outwards, so rounding loses no sliver at the ends.
  const int slabs = static_cast<int>(count);
  size_t used = 0;
  for (int k = 0; k < slabs; ++k) {
    const double a = first + k * Width, b = first + (k + 1) * Width;
    if (k > 0)
      ClipAtX(Polygon, a, [a](double x) { return x >= a; }, Scratch);
    else
      Scratch = Polygon;
    if (used == Slabs.size()) Slabs.emplace_back();
    if (k + 1 < slabs)
      ClipAtX(Scratch, b, [b](double x) { return x <= b; }, Slabs[used]);
    else
      Slabs[used] = Scratch;
    if (Slabs[used].size() >= 3) ++used;
  }
  return used;
}

// A point of a clipped face and whether it lies on the (wavy) waterline.
struct TClipPoint {
  TVector3d P;
  bool OnPlane;
};

// The running sums of one volume integration.
struct TVolumeSums {
  TVector3d O;  // reference point: the foot of the origin on the waterline plane
  double Moulded = 0.0;
  double Shell = 0.0;
  TVector3d Moment;
  double Wetted = 0.0;
  bool Submerged = false;
  TExtents Sub, Wl;

  // The volume under water is the sum of the signed tetrahedra each hull triangle spans
  // with O (the divergence theorem): O lies on the waterline plane, so the waterplane that
  // closes the hull adds nothing and the hull needs no lid. A tetrahedron's centroid lies
  // (a + b + c)/4 from O, three quarters of the triangle's centroid.
  void Triangle(const TVector3d& P1, const TVector3d& P2, const TVector3d& P3, double Thickness, bool VolumeOnly) {
    const TVector3d a = P1 - O, b = P2 - O, c = P3 - O;
    const double v = Dot(a, Cross(b, c)) / 6.0;
    const TVector3d g = (a + b + c) * (1.0 / 3.0);
    if (v != 0.0) {
      Moulded += v;
      Moment += g * (v * 0.75);
    }
    if (VolumeOnly) return;
    const double area = 0.5 * Length(Cross(P2 - P1, P3 - P1));
    Wetted += area;
    if (Thickness > 0.0) {
      Shell += area * Thickness;
      Moment += g * (area * Thickness);
    }
  }

  // Faces wholly under water by their moments, taken from Reference: the sums of
  // Triangle over their fan triangles, in another order.
  void Whole(const TNavoSurfaceMoments& M, const TVector3d& Reference, double Thickness) {
    const TVector3d o = O - Reference;
    const double v6 = M.Det - Dot(o, M.Normal);
    const double on[3] = {o.X, o.Y, o.Z};
    double co[3];
    for (int i = 0; i < 3; ++i)
      co[i] = M.CentreNormal[i][0] * on[0] + M.CentreNormal[i][1] * on[1] + M.CentreNormal[i][2] * on[2];
    Moulded += v6 / 6.0;
    Moment += (M.DetCentre - TVector3d{co[0], co[1], co[2]} - o * (3.0 * v6)) * (1.0 / 24.0);
    Wetted += M.Area;
    if (Thickness > 0.0) {
      Shell += M.Area * Thickness;
      Moment += (M.AreaCentre - o * (3.0 * M.Area)) * (Thickness / 3.0);
    }
    if (M.Faces > 0) Submerged = true;
  }
};

// The turn into the heeled and trimmed position as a matrix, applied inline to every
// point the extents take.
struct TRotation {
  TVector3d Row[3];
  explicit TRotation(const TNavoHydrostaticCalc& Calc) {
    const TVector3d x = Calc.RotatePoint(TVector3d{1, 0, 0}), y = Calc.RotatePoint(TVector3d{0, 1, 0}),
                    z = Calc.RotatePoint(TVector3d{0, 0, 1});
    Row[0] = {x.X, y.X, z.X};
    Row[1] = {x.Y, y.Y, z.Y};
    Row[2] = {x.Z, y.Z, z.Z};
  }
  TVector3d operator()(const TVector3d& P) const { return {Dot(Row[0], P), Dot(Row[1], P), Dot(Row[2], P)}; }
};

// The union of the boxes of the layers used in hydrostatics.
TExtents ModelExtents(const TNavoHydrostaticHull& Hull) {
  TExtents model;
  for (const auto& layer : Hull.Layers) {
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    model.Grow(layer.FMin);
    model.Grow(layer.FMax);
  }
  return model;
}

// The hull below one (wavy) waterline, integrated face by face against the foot of the
// origin on the plane: faces wholly under water as they are, faces through the waterline
// clipped at it, both sides of a symmetric layer. Extents are taken in the heeled and
// trimmed position.
class THullIntegration {
 public:
  THullIntegration(const TNavoHydrostaticCalc& Calc, const TPlane3d& Plane, bool UseWave, const TNavoHullIndex* Index)
      : FCalc(Calc),
        FIndex(Index),
        FRotate(Calc),
        FPlane(Plane),
        FUseWave(UseWave),
        FSlabWidth(std::fabs(static_cast<double>(Calc.Wavesettings().FWaveLength)) / kSlabsPerWaveLength) {
    Sums.O = Plane.N * -Plane.D;
    if (UseWave) FRemembered.resize(size_t{1} << kRememberedBits);
    FClipped.reserve(5);
  }

  void AddLayer(const TNavoHydrostaticLayer& Layer, size_t LayerIndex, double Thickness) {
    const TNavoLayerIndex* index = FIndex != nullptr ? &FIndex->Layers()[LayerIndex] : nullptr;
    for (int side = 0; side < (Layer.FSymmetric ? 2 : 1); ++side) {
      if (index != nullptr)
        AddIndexedSide(Layer, *index, side == 1, Thickness);
      else
        AddSide(Layer, side == 1, Thickness);
    }
  }

  // The extents under water grow with the points of the nodes found wholly under water:
  // only nodes whose box reaches beyond the extents found so far are opened.
  void GrowExtentsUnderWater() {
    for (const TUnderWater& u : FUnderWater) GrowUnderWater(u);
  }

  TVolumeSums Sums;

 private:
  // The box against the plane, widened by the wave's reach when there is one.
  TBoxSide Classify(TVector3d Min, TVector3d Max, bool Mirror) const {
    if (!FUseWave) return ClassifyBox(Min, Max, Mirror, FPlane);
    if (Mirror) MirrorBox(Min, Max);
    FCalc.TransformWaveExtents(FPlane.N, Min, Max);
    return ClassifyBox(Min, Max, false, FPlane);
  }

  // A node wholly under water adds its moments; one the waterline crosses, its children;
  // a face the waterline crosses is clipped.
  void AddIndexedSide(const TNavoHydrostaticLayer& Layer, const TNavoLayerIndex& Index, bool Mirror, double Thickness) {
    const TBoxSide layerSide = Classify(Layer.FMin, Layer.FMax, Mirror);
    if (layerSide == TBoxSide::Above || Index.Nodes.empty()) return;
    AddNode({&Layer, &Index, 0, Mirror}, layerSide == TBoxSide::Below, Thickness);
  }

  struct TUnderWater {
    const TNavoHydrostaticLayer* Layer;
    const TNavoLayerIndex* Index;
    int32_t Node;
    bool Mirror;
  };

  void AddNode(const TUnderWater& At, bool Below, double Thickness) {
    const TNavoFaceNode& node = At.Index->Nodes[static_cast<size_t>(At.Node)];
    const TBoxSide side = Below ? TBoxSide::Below : Classify(node.Min, node.Max, At.Mirror);
    if (side == TBoxSide::Above) return;
    if (side == TBoxSide::Below) {
      Sums.Whole(At.Mirror ? MirroredMoments(node.Moments) : node.Moments, At.Index->Reference, Thickness);
      FUnderWater.push_back(At);
      return;
    }
    if (node.Face >= 0) {
      for (const auto& child : At.Layer->Faces[static_cast<size_t>(node.Face)].Children)
        if (child.size() >= 3) AddClippedFace(child, At.Mirror, Thickness);
      return;
    }
    AddNode({At.Layer, At.Index, At.Node + 1, At.Mirror}, false, Thickness);
    AddNode({At.Layer, At.Index, node.Second, At.Mirror}, false, Thickness);
  }

  // Whether the node's box, turned, may reach beyond the extents on some axis. The box's
  // corners bound every point in it; a point that lies as far as the extents already do
  // changes nothing.
  bool MayGrow(TVector3d Min, TVector3d Max, bool Mirror) const {
    if (Sums.Sub.Empty) return true;
    if (Mirror) MirrorBox(Min, Max);
    for (int k = 0; k < 3; ++k) {
      double low = 0.0, high = 0.0;
      for (int i = 0; i < 8; ++i) {
        const TVector3d c{(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
        const double h = Dot(FRotate.Row[k], c);
        low = i == 0 ? h : std::min(low, h);
        high = i == 0 ? h : std::max(high, h);
      }
      if (low < Component(Sums.Sub.Min, k) || high > Component(Sums.Sub.Max, k)) return true;
    }
    return false;
  }

  void GrowUnderWater(const TUnderWater& At) {
    const TNavoFaceNode& node = At.Index->Nodes[static_cast<size_t>(At.Node)];
    if (!MayGrow(node.Min, node.Max, At.Mirror)) return;
    if (node.Face >= 0) {
      for (const auto& child : At.Layer->Faces[static_cast<size_t>(node.Face)].Children)
        if (child.size() >= 3)
          for (const TVector3d& p : child) Sums.Sub.Grow(FRotate(Point(p, At.Mirror)));
      return;
    }
    GrowUnderWater({At.Layer, At.Index, At.Node + 1, At.Mirror});
    GrowUnderWater({At.Layer, At.Index, node.Second, At.Mirror});
  }

  void AddSide(const TNavoHydrostaticLayer& Layer, bool Mirror, double Thickness) {
    const TBoxSide layerSide = Classify(Layer.FMin, Layer.FMax, Mirror);
    if (layerSide == TBoxSide::Above) return;
    for (const auto& face : Layer.Faces) {
      const TBoxSide faceSide = layerSide == TBoxSide::Below ? TBoxSide::Below : Classify(face.Min, face.Max, Mirror);
      if (faceSide == TBoxSide::Above) continue;
      for (const auto& child : face.Children) {
        if (child.size() < 3) continue;
        if (faceSide == TBoxSide::Below)
          AddWholeFace(child, Mirror, Thickness);
        else
          AddClippedFace(child, Mirror, Thickness);
      }
    }
  }

  static TVector3d Point(const TVector3d& P, bool Mirror) { return Mirror ? Mirrored(P) : P; }
  TVector3d Displaced(const TVector3d& P) { return FUseWave ? P + FPlane.N * -RememberedElevation(P.X) : P; }

  // The wave's elevation, remembered by position: the net's points and the slabs' cuts
  // share their x with the faces beside and above them, and the cosine is the cost.
  double RememberedElevation(double X) {
    uint64_t bits = 0;
    std::memcpy(&bits, &X, sizeof bits);
    TRemembered& slot = FRemembered[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
    if (!slot.Set || slot.X != X) slot = {X, FCalc.Wavesettings().Elevation(X), true};
    return slot.Elevation;
  }

  // Fan triangles of a face wholly under water.
  void AddWholeFace(const std::vector<TVector3d>& Child, bool Mirror, double Thickness) {
    Sums.Submerged = true;
    const TVector3d p0 = Point(Child[0], Mirror);
    Sums.Sub.Grow(FRotate(p0));
    Sums.Sub.Grow(FRotate(Point(Child[1], Mirror)));
    for (size_t k = 2; k < Child.size(); ++k) {
      const TVector3d pk = Point(Child[k], Mirror);
      Sums.Sub.Grow(FRotate(pk));
      if (Mirror)
        Sums.Triangle(p0, pk, Point(Child[k - 1], Mirror), Thickness, false);
      else
        Sums.Triangle(p0, Point(Child[k - 1], Mirror), pk, Thickness, false);
    }
  }

  // The part of a face below the waterline, fan-triangulated. In a wave the face is cut
  // into slabs across the ship first, so the waterline follows the wave between the
  // net's points instead of running straight from one to the next.
  void AddClippedFace(const std::vector<TVector3d>& Child, bool Mirror, double Thickness) {
    if (!FUseWave) return AddClippedPart(Child, Mirror, Thickness);
    const size_t slabs = SplitIntoSlabs(Child, FSlabWidth, FSlabs, FScratch);
    for (size_t k = 0; k < slabs; ++k) AddClippedPart(FSlabs[k], Mirror, Thickness);
  }

  void AddClippedPart(const std::vector<TVector3d>& Child, bool Mirror, double Thickness) {
    ClipAtWaterline(Child, Mirror);
    if (FClipped.size() <= 2) return;
    Sums.Submerged = true;
    for (size_t k = 2; k < FClipped.size(); ++k) {
      const TClipPoint& p0 = FClipped[0];
      const TClipPoint& p1 = FClipped[k - 1];
      const TClipPoint& p2 = FClipped[k];
      if (Mirror)
        Sums.Triangle(p0.P, p2.P, p1.P, Thickness, false);
      else
        Sums.Triangle(p0.P, p1.P, p2.P, Thickness, false);
      if (FUseWave) CloseUnderWave(p0, p1, p2, Mirror);
    }
  }

  // The face's points under the (wavy) waterline and the crossings, walking from the
  // last point to the first, into FClipped.
  void ClipAtWaterline(const std::vector<TVector3d>& Child, bool Mirror) {
    FClipped.clear();
    TVector3d prev = Point(Child.back(), Mirror);
    TVector3d prevShifted = Displaced(prev);
    double dprev = FPlane.Distance(prevShifted);
    for (const TVector3d& point : Child) {
      const TVector3d cur = Point(point, Mirror);
      const TVector3d curShifted = Displaced(cur);
      const double dcur = FPlane.Distance(curShifted);
      if ((dprev < -kOnPlane && dcur > kOnPlane) || (dprev > kOnPlane && dcur < -kOnPlane)) {
        const double s = -dprev / (dcur - dprev);
        TVector3d c = prevShifted + (curShifted - prevShifted) * s;
        if (FUseWave) c = c - FCalc.TransformWaveVector(c, FPlane.N);
        FClipped.push_back({c, FUseWave});
        const TVector3d r = FRotate(c);
        Sums.Sub.Grow(r);
        Sums.Wl.Grow(r);
      }
      if (dcur <= kOnPlane) {
        FClipped.push_back({cur, FUseWave && dcur > -kOnPlane});
        const TVector3d r = FRotate(cur);
        Sums.Sub.Grow(r);
        if (dcur > -kOnPlane) Sums.Wl.Grow(r);
      }
      prev = cur;
      prevShifted = curShifted;
      dprev = dcur;
    }
  }

  // Closes the volume under the wave: a strip from the waterline edge of a fan triangle
  // to the centre plane, within planes parallel to the waterline plane.
  void CloseUnderWave(const TClipPoint& P0, const TClipPoint& P1, const TClipPoint& P2, bool Mirror) {
    const TClipPoint* a = nullptr;
    const TClipPoint* b = nullptr;
    if (P1.OnPlane && P0.OnPlane) {
      a = &P1;
      b = &P0;
    } else if (P2.OnPlane && P1.OnPlane) {
      a = &P2;
      b = &P1;
    } else if (P0.OnPlane && P2.OnPlane) {
      a = &P0;
      b = &P2;
    }
    if (a == nullptr) return;
    const TVector3d w{0.0, FPlane.N.Z, -FPlane.N.Y};  // in the plane, across the ship
    if (std::fabs(w.Y) < 1e-9) return;
    const TVector3d a2 = a->P - w * (a->P.Y / w.Y);
    const TVector3d b2 = b->P - w * (b->P.Y / w.Y);
    if (Mirror) {
      Sums.Triangle(a->P, b2, b->P, 0.0, true);
      Sums.Triangle(a->P, a2, b2, 0.0, true);
    } else {
      Sums.Triangle(a->P, b->P, b2, 0.0, true);
      Sums.Triangle(a->P, b2, a2, 0.0, true);
    }
  }

  const TNavoHydrostaticCalc& FCalc;
  const TNavoHullIndex* FIndex;  // nil: every face visited
  const TRotation FRotate;
  std::vector<TUnderWater> FUnderWater;  // nodes found wholly under water
  const TPlane3d& FPlane;
  const bool FUseWave;
  const double FSlabWidth;
  std::vector<TClipPoint> FClipped;
  std::vector<std::vector<TVector3d>> FSlabs;
  std::vector<TVector3d> FScratch;
  static constexpr int kRememberedBits = 10;
  struct TRemembered {
    double X = 0.0;
    double Elevation = 0.0;
    bool Set = false;
  };
  std::vector<TRemembered> FRemembered;  // sized only in a wave
};

// Extents under water and at the waterline, and the wetted surface.
void StoreSurface(const TVolumeSums& Sums, TNavoHydrostaticsData& Data) {
  if (!Sums.Sub.Empty) {
    Data.SubMin = ToCoordinate(Sums.Sub.Min);
    Data.SubMax = ToCoordinate(Sums.Sub.Max);
  }
  if (!Sums.Wl.Empty) {
    Data.WlMin = ToCoordinate(Sums.Wl.Min);
    Data.WlMax = ToCoordinate(Sums.Wl.Max);
  }
  Data.LengthWaterline = Data.WlMax.X - Data.WlMin.X;
  Data.BeamWaterline = Data.WlMax.Y - Data.WlMin.Y;
  Data.WettedSurface = static_cast<float>(Sums.Wetted);
}

}  // namespace

const TNavoHullIndex* TNavoHydrostaticCalc::FaceIndex() const { return FThroughIndex ? HullIndexOf(FHull) : nullptr; }

bool TNavoHydrostaticCalc::MakingWater(const TPlane3d& Plane) const {
  const TNavoHullIndex* index = FaceIndex();
  // On a wave a box above the flat plane may stand under a crest: each leak point is then
  // tested where the wave moves it.
  const bool useWave = FWavesettings.UseWave();
  for (size_t i = 0; i < FHull.Layers.size(); ++i) {
    const TNavoHydrostaticLayer& layer = FHull.Layers[i];
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side) {
      const bool mirror = side == 1;
      const TBoxSide layerSide = useWave ? TBoxSide::Spanning : ClassifyBox(layer.FMin, layer.FMax, mirror, Plane);
      if (layerSide == TBoxSide::Above) continue;
      auto leaks = [&](const TNavoHydrostaticFace& Face) {
        if (!useWave && layerSide == TBoxSide::Spanning &&
            ClassifyBox(Face.Min, Face.Max, mirror, Plane) == TBoxSide::Above)
          return false;
        for (const auto& leak : Face.LeakPoints)
          if (LeakHeight(mirror ? Mirrored(leak) : leak, Plane.N) + Plane.D < 0.0) return true;
        return false;
      };
      // Only faces with leak points let water in; the index lists them.
      if (index != nullptr) {
        for (int32_t f : index->Layers()[i].LeakFaces)
          if (leaks(layer.Faces[static_cast<size_t>(f)])) return true;
        continue;
      }
      for (const auto& face : layer.Faces)
        if (leaks(face)) return true;
    }
  }
  return false;
}

void TNavoHydrostaticCalc::CalculateVolumeAt(const TPlane3d& Plane, bool Full, const TNavoModelTanks* IntactTanks,
                                             const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* WTOpenings,
                                             TNavoConnectionList* SubmergedTankconnections, TNavoHopperData* Hoppers) {
  ++FVolumeEvaluations;
  SetCalculated(false);
  const bool useWave = FWavesettings.UseWave();
  FData.WaterlinePlane = ToPlane(Plane);
  const TExtents model = ModelExtents(FHull);
  if (!model.Empty) {
    FData.ModelMin = ToCoordinate(model.Min);
    FData.ModelMax = ToCoordinate(model.Max);
  }

  THullIntegration hull(*this, Plane, useWave, FaceIndex());
  for (size_t i = 0; i < FHull.Layers.size(); ++i) {
    const TNavoHydrostaticLayer& layer = FHull.Layers[i];
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    // The layer's thickness is kept in mm or inches; the shell is a length.
    const double thickness = FSettings.ShellThicknesCompensation == fhActualThickness
                                 ? std::max(0.0f, layer.FThickness) * double{SmallLengthInLengths(FSettings.ProjectUnits)}
                                 : 0.0;
    hull.AddLayer(layer, i, thickness);
  }
  hull.GrowExtentsUnderWater();
  const TVolumeSums& sums = hull.Sums;

  if (sums.Wl.Empty && !sums.Submerged) FErrors.Include(feNothingSubmerged);
  // Faces under water that enclose no volume (a hull without width, a keel plate at
  // the waterline) hold nothing submerged either.
  else if (Full && !(std::fabs(sums.Moulded) > 1e-9 * std::pow(sums.Wetted, 1.5)))
    FErrors.Include(feNothingSubmerged);
  double moulded = sums.Moulded;
  TVector3d centre;
  if (Full && MakingWater(Plane)) {
    FErrors.Include(feMakingWater);
    moulded = 0.0;
  }
  StoreSurface(sums, FData);

  double total = 0.0;
  if (moulded != 0.0 && std::isfinite(moulded)) {
    total = moulded + sums.Shell;
    // Moments and volumes of hull, shell and tanks summed alike, so the centre of
    // buoyancy is that of the buoyant volume itself.
    TVector3d moment = sums.Moment + sums.O * total;
    const TVolumeInput input{IntactTanks, DamagedTanks, WTOpenings, SubmergedTankconnections, Hoppers, {}};
    TakeOffTanks(Plane, input, useWave, moulded, total, moment);
    // Tanks that fill the hull leave the rounding of their volumes behind: a residue below
    // a millionth of the hull's volume is none, never a divisor for the metacentre.
    if (Full && moulded <= 1e-6 * std::fabs(sums.Moulded)) moulded = 0.0;
    if (Full && total < 0.0) total = 0.0;
    if (std::fabs(total) > 1e-6) centre = moment * (1.0 / total);
    if (Full && moulded == 0.0) total = 0.0, centre = {};
    FData.KNSinPhi = static_cast<float>(RotatePoint(centre).Y);
    if (FData.LengthWaterline != 0.0f)
      FData.LCBPerc = static_cast<float>((centre.X - FSettings.ProjectMainframeLocation) / FData.LengthWaterline * 100.0);
    if (FSettings.ShellThicknesCompensation == fhMeanThickness)
      total = sums.Wetted * FSettings.ProjectMeanShellThickness + moulded;
    total *= FSettings.ProjectAppendageCoefficient;
  }
  StoreBuoyancy(moulded, total, centre);
}

void TNavoHydrostaticCalc::StoreBuoyancy(double Moulded, double Total, TVector3d Centre) {
  if (!std::isfinite(Moulded) || !std::isfinite(Total) || !std::isfinite(Dot(Centre, Centre))) {
    // A tank (or a point) that gives no number: the buoyancy is unknown, never NaN.
    FErrors.Include(feNothingSubmerged);
    Moulded = Total = 0.0;
    Centre = {};
    FData.KNSinPhi = FData.LCBPerc = FData.WaterInflow = 0.0f;
  }
  FData.MouldedVolume = static_cast<float>(Moulded);
  FData.TotVolume = static_cast<float>(Total);
  FData.CenterOfBuoyancy = ToCoordinate(Centre);
  FData.Displacement =
      WeightOfVolume(FSettings.ProjectUnits, static_cast<float>(Total), FSettings.ProjectWaterRelativeDensity);
}

}  // namespace navo
