#include "model/hydrostatics/hydrostatic_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/coordinates.h"
#include "geometry/intersections.h"
#include "geometry/plate_thickness.h"
#include "geometry/units.h"
#include "model/hydrostatics/hydrostatic_wave_source.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "model/intersection.h"

namespace navo {

namespace {

// A section integrated on the hull moved by the wave goes back to ship coordinates by the
// mean of the elevation over it (the tanks' cuts taken off it are in ship coordinates).
TVector3d ShipCoordinatesShift(const TSectionCut& Cut, const TSectionIntegrals& Section, double Area) {
  if (Cut.Wave == nullptr || !(Area > 0.0)) return {};
  return Cut.WaveNormal * (Section.Lift / Area);
}

// The kernel's degree factor, in the double precision the engine integrates in.
constexpr double kOnPlane = 1e-5;

enum class TBoxSide { Below, Above, Spanning };

TBoxSide ClassifyBox(TVector3d Min, TVector3d Max, bool Mirror, const TPlane3d& Plane) {
  if (Mirror) {
    const double y = Min.Y;
    Min.Y = -Max.Y;
    Max.Y = -y;
  }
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
  THullIntegration(const TNavoHydrostaticCalc& Calc, const TPlane3d& Plane, bool UseWave)
      : FCalc(Calc),
        FPlane(Plane),
        FUseWave(UseWave),
        FSlabWidth(std::fabs(static_cast<double>(Calc.Wavesettings().FWaveLength)) / kSlabsPerWaveLength) {
    Sums.O = Plane.N * -Plane.D;
    if (UseWave) FRemembered.resize(size_t{1} << kRememberedBits);
    FClipped.reserve(5);
  }

  void AddLayer(const TNavoHydrostaticLayer& Layer, double Thickness) {
    for (int side = 0; side < (Layer.FSymmetric ? 2 : 1); ++side) AddSide(Layer, side == 1, Thickness);
  }

  TVolumeSums Sums;

 private:
  // The box against the plane, widened by the wave's reach when there is one.
  TBoxSide Classify(TVector3d Min, TVector3d Max, bool Mirror) const {
    if (!FUseWave) return ClassifyBox(Min, Max, Mirror, FPlane);
    if (Mirror) {
      const double y = Min.Y;
      Min.Y = -Max.Y;
      Max.Y = -y;
    }
    FCalc.TransformWaveExtents(FPlane.N, Min, Max);
    return ClassifyBox(Min, Max, false, FPlane);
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
    Sums.Sub.Grow(FCalc.RotatePoint(p0));
    Sums.Sub.Grow(FCalc.RotatePoint(Point(Child[1], Mirror)));
    for (size_t k = 2; k < Child.size(); ++k) {
      const TVector3d pk = Point(Child[k], Mirror);
      Sums.Sub.Grow(FCalc.RotatePoint(pk));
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
        const TVector3d r = FCalc.RotatePoint(c);
        Sums.Sub.Grow(r);
        Sums.Wl.Grow(r);
      }
      if (dcur <= kOnPlane) {
        FClipped.push_back({cur, FUseWave && dcur > -kOnPlane});
        const TVector3d r = FCalc.RotatePoint(cur);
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

TNavoHydrostaticCalc::TNavoHydrostaticCalc(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings)
    : FHull(Hull), FSettings(Settings) {
  Clear();
}

void TNavoHydrostaticCalc::Clear() {
  SetCalculated(false);
  FHeelingAngle = 0.0f;
  FTrim = 0.0f;
  FDraft = 0.0f;
  FCalculations = {};
  FWavesettings.Clear();
  UpdateRotations();
}

void TNavoHydrostaticCalc::SetCalculated(bool Value) {
  FCalculated = Value;
  if (Value) return;
  FErrors.Clear();
  FData = {};
}

void TNavoHydrostaticCalc::SetDraft(float Value) {
  if (Value == FDraft) return;
  FDraft = Value;
  SetCalculated(false);
}

void TNavoHydrostaticCalc::SetTrim(float Value) {
  if (Value != FTrim) {
    FTrim = Value;
    SetCalculated(false);
  }
  UpdateRotations();
}

void TNavoHydrostaticCalc::SetHeelingAngle(float Value) {
  if (FWavesettings.FEnabled) {
    if (Value > 89.9f && Value < 90.1f) Value = 89.9f;
    if (Value < -89.9f && Value > -90.1f) Value = -89.9f;
  }
  if (Value != FHeelingAngle) {
    FHeelingAngle = Value;
    SetCalculated(false);
  }
  UpdateRotations();
}

float TNavoHydrostaticCalc::TrimAngle() const {
  const double length = FSettings.ProjectLength;
  if (length == 0.0) return 0.0f;
  double heel = FHeelingAngle;
  if (std::fabs(std::fabs(heel) - 90.0) < 0.01) heel = heel >= 0.0 ? heel - 0.01 : heel + 0.01;
  return static_cast<float>(std::atan(-std::cos(heel * kRadiansPerDegree) * FTrim / length) / kRadiansPerDegree);
}

void TNavoHydrostaticCalc::UpdateRotations() {
  const double phi = FHeelingAngle * kRadiansPerDegree;
  const double theta = static_cast<double>(TrimAngle()) * kRadiansPerDegree;
  FCos_Heel = std::cos(-phi);
  FSin_Heel = std::sin(-phi);
  FCos_Trim = std::cos(-theta);
  FSin_Trim = std::sin(-theta);
  FCos_Heel_Inv = std::cos(phi);
  FSin_Heel_Inv = std::sin(phi);
  FCos_Trim_Inv = std::cos(theta);
  FSin_Trim_Inv = std::sin(theta);
}

TVector3d TNavoHydrostaticCalc::RotatePoint(const TVector3d& P) const {
  const TVector3d h{P.X, P.Y * FCos_Heel - P.Z * FSin_Heel, P.Y * FSin_Heel + P.Z * FCos_Heel};
  return {h.X * FCos_Trim + h.Z * FSin_Trim, h.Y, -h.X * FSin_Trim + h.Z * FCos_Trim};
}

TVector3d TNavoHydrostaticCalc::RotatePointBack(const TVector3d& P) const {
  const TVector3d t{P.X * FCos_Trim_Inv + P.Z * FSin_Trim_Inv, P.Y, -P.X * FSin_Trim_Inv + P.Z * FCos_Trim_Inv};
  return {t.X, t.Y * FCos_Heel_Inv - t.Z * FSin_Heel_Inv, t.Y * FSin_Heel_Inv + t.Z * FCos_Heel_Inv};
}

TPlane3d TNavoHydrostaticCalc::WaterlinePlane3d() const {
  const double T = FDraft, t = FTrim, L = FSettings.ProjectLength, phi = FHeelingAngle * kRadiansPerDegree;
  const TVector3d p1{0.0, 0.0, T - t / 2.0};
  const TVector3d p2{L, 0.0, T + t / 2.0};
  const TVector3d p3{L, std::cos(phi), T + t / 2.0 + std::sin(phi)};
  TVector3d n = Cross(p2 - p1, p3 - p1);
  const double l = Length(n);
  if (l < 1e-12) return {};
  n = n * (1.0 / l);
  return {n, -Dot(n, p1)};
}

void TNavoHydrostaticCalc::CalculateOfficialDraft(const T3DPlane& WaterlinePlane) {
  float heel = 0, tAft = 0, tMid = 0, tFwd = 0, trim = 0;
  WaterlinePlaneToDrafts(WaterlinePlane, heel, tAft, 0.0f, 0.0f, FSettings.ProjectMainframeLocation, 0.0f,
                         FSettings.ProjectLength, 0.0f, tMid, tFwd, trim);
  FDraft = 0.5f * (tAft + tFwd);
}

float TNavoHydrostaticCalc::CalculateWaveHeight(float XPos) const {
  return static_cast<float>(FWavesettings.Elevation(XPos));
}

TVector3d TNavoHydrostaticCalc::TransformWaveVector(const TVector3d& P, const TVector3d& Normal) const {
  return Normal * -FWavesettings.Elevation(P.X);
}

void TNavoHydrostaticCalc::TransformWaveExtents(const TVector3d& Normal, TVector3d& Min, TVector3d& Max) const {
  double lowest = 0.0, highest = 0.0;
  if (FWavesettings.FEnabled && FWavesettings.FWaveLength != 0.0f) {
    const double x2 = Min.X, x1 = Max.X;
    const double z1 = FWavesettings.Elevation(x1), z2 = FWavesettings.Elevation(x2);
    lowest = std::min(z1, z2);
    highest = std::max(z1, z2);
    const double quarter = FWavesettings.FWaveLength / 4.0;
    const double crest = FWavesettings.FWaveTopLocation;
    double k0 = std::ceil((std::min(x1, x2) - crest) / quarter);
    const double k1 = std::floor((std::max(x1, x2) - crest) / quarter);
    for (int i = 0; i < 5 && k0 <= k1; ++i, k0 += 1.0) {
      const double z = FWavesettings.Elevation(crest + k0 * quarter);
      lowest = std::min(lowest, z);
      highest = std::max(highest, z);
    }
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
  }
  const double e = std::max(std::fabs(lowest), std::fabs(highest));
  const TVector3d w{std::fabs(Normal.X) * e, std::fabs(Normal.Y) * e, std::fabs(Normal.Z) * e};
  Min = Min - w;
  Max = Max + w;
}

bool TNavoHydrostaticCalc::MakingWater(const TPlane3d& Plane) const {
  for (const auto& layer : FHull.Layers) {
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side) {
      const bool mirror = side == 1;
      const TBoxSide layerSide = ClassifyBox(layer.FMin, layer.FMax, mirror, Plane);
      if (layerSide == TBoxSide::Above) continue;
      for (const auto& face : layer.Faces) {
        if (layerSide == TBoxSide::Spanning && ClassifyBox(face.Min, face.Max, mirror, Plane) == TBoxSide::Above)
          continue;
        for (const auto& leak : face.LeakPoints)
          if (Plane.Distance(mirror ? Mirrored(leak) : leak) < 0.0) return true;
      }
    }
  }
  return false;
}

std::vector<TNavoModelTank*> TNavoHydrostaticCalc::Flood(const T3DPlane& Plane, const TNavoModelTanks& DamagedTanks,
                                                               const TNavoConnectionList* WTOpenings,
                                                               TNavoConnectionList* SubmergedTankconnections,
                                                               TNavoWaveSource* Wave) const {
  if (SubmergedTankconnections != nullptr) SubmergedTankconnections->clear();
  std::vector<TNavoModelTank*> flooded;
  for (TNavoModelTank* tank : DamagedTanks)
    if (tank != nullptr) flooded.push_back(tank);
  auto isFlooded = [&](const TNavoModelTank* T) {
    return std::find(flooded.begin(), flooded.end(), T) != flooded.end();
  };
  // Under the (wavy) waterline of this calculation.
  auto submerged = [&](const TNavoTankConnection& Point) { return Point.Submerged(Plane, Wave); };
  if (WTOpenings != nullptr)
    for (const TNavoTankConnection* opening : *WTOpenings) {
      if (opening == nullptr) continue;
      const auto type = opening->Location.FPointType;
      if ((type != ctDownFlooding && type != ctWeatherTight) || opening->ConnectsTank == nullptr) continue;
      if (submerged(*opening) && !isFlooded(opening->ConnectsTank)) flooded.push_back(opening->ConnectsTank);
    }
  // The queue is the flooded list itself, processed while it grows; a tank floods through
  // its first submerged connection to a dry tank.
  for (size_t i = 0; i < flooded.size(); ++i) {
    TNavoModelTank* tank = flooded[i];
    for (const TNavoTankConnection* connection : tank->AssembleConnections()) {
      if (connection == nullptr) continue;
      TNavoModelTank* other = connection->GetConnectedTank(tank);
      if (other == nullptr || isFlooded(other) || !submerged(*connection)) continue;
      if (SubmergedTankconnections != nullptr &&
          std::find(SubmergedTankconnections->begin(), SubmergedTankconnections->end(), connection) ==
              SubmergedTankconnections->end())
        SubmergedTankconnections->push_back(connection);
      flooded.push_back(other);
      break;
    }
  }
  return flooded;
}

void TNavoHydrostaticCalc::HopperInflow(const TPlane3d& Plane, TNavoHopperData& Hoppers, TNavoWaveSource* Wave,
                                        double& Volume, TVector3d& Moment) const {
  Volume = 0.0;
  Moment = {};
  const T3DPlane plane = ToPlane(Plane);
  for (TNavoHopperRecord& hopper : Hoppers) {
    const int32_t count = ValidOpenings(hopper);
    // A damaged hopper is open to the sea through its damage, openings or not.
    if (count == 0 && !hopper.Damaged) continue;
    double lowest = 0.0;
    if (!hopper.Damaged) {
      // On a wave the openings are measured where it has moved them, and the lowest is
      // named by its own (unshifted) place.
      TNavoCoordinateArray shifted;
      if (Wave != nullptr) {
        shifted.assign(hopper.Openings.begin(), hopper.Openings.begin() + count);
        for (T3DCoordinate& p : shifted) p = ToCoordinate(ToVector3d(p) + TransformWaveVector(ToVector3d(p), Plane.N));
      }
      int32_t index = -1;
      T3DCoordinate point;
      LowestPointIndex(plane, Wave != nullptr ? shifted : hopper.Openings, count, point, index);
      lowest = Plane.Distance(ToVector3d(point));
      hopper.LowestOpening = hopper.Openings[static_cast<size_t>(index)];
    }
    if (!(lowest < 0.0 || hopper.Damaged) || hopper.Tank == nullptr) continue;
    TNavoModelTank& tank = *hopper.Tank;
    const TNavoWaveLoan<TNavoModelTank> loan(tank, Wave);
    // Water enters on top of the cargo only: the space above the cargo level and below the
    // waterline.
    const T3DPlane aboveCargo{-hopper.CargoLevel.a, -hopper.CargoLevel.b, -hopper.CargoLevel.c, -hopper.CargoLevel.d};
    const TNavoMeshProperties props = hopper.Loaded ? tank.CalculateVolume(aboveCargo, plane, tank.Permeability())
                                                    : tank.CalculateVolume(plane, tank.Permeability());
    Volume += props.Volume;
    Moment += ToVector3d(props.VolCOG) * props.Volume;
  }
}

bool TNavoHydrostaticCalc::UsableSettings() const {
  const TNavoHydrostaticSettings& s = FSettings;
  for (float v : {s.ProjectLength, s.ProjectBeam, s.ProjectMainframeLocation, s.ProjectWaterRelativeDensity,
                  s.ProjectAppendageCoefficient, s.ProjectMeanShellThickness})
    if (!std::isfinite(v)) return false;
  for (float x : s.Stations)
    if (!std::isfinite(x)) return false;
  return s.ProjectLength > 0.0f;
}

void TNavoHydrostaticCalc::Refuse() {
  SetCalculated(false);
  FErrors.Include(feNothingSubmerged);
  FCalculated = true;
}

void TNavoHydrostaticCalc::CalculateVolume(const T3DPlane& WaterlinePlane, const TNavoModelTanks* IntactTanks,
                                           const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* WTOpenings,
                                           TNavoConnectionList* SubmergedTankconnections, TNavoHopperData* Hoppers) {
  const T3DPlane& p = WaterlinePlane;
  if (!IsFinite(p) || (p.a == 0.0f && p.b == 0.0f && p.c == 0.0f) || !UsableSettings()) {
    ++FVolumeEvaluations;
    Refuse();
    return;
  }
  CalculateVolumeAt(ToPlane3d(WaterlinePlane), false, IntactTanks, DamagedTanks, WTOpenings,
                    SubmergedTankconnections, Hoppers);
  FCalculated = true;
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

  THullIntegration hull(*this, Plane, useWave);
  for (const auto& layer : FHull.Layers) {
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    // The layer's thickness is kept in mm or inches; the shell is a length.
    const double thickness = FSettings.ShellThicknesCompensation == fhActualThickness
                                 ? std::max(0.0f, layer.FThickness) * double{SmallLengthInLengths(FSettings.ProjectUnits)}
                                 : 0.0;
    hull.AddLayer(layer, thickness);
  }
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
    if (Full && moulded < 0.0) moulded = 0.0;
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

void TNavoHydrostaticCalc::TakeOffTanks(const TPlane3d& Plane, const TVolumeInput& Input, bool UseWave,
                                        double& Moulded, double& Total, TVector3d& Moment) {
  const T3DPlane plane = ToPlane(Plane);
  // Tanks, connections and openings follow the wave through hooks lent around each use.
  TNavoHydrostaticWaveSource waveSource(*this, Plane.N);
  TNavoWaveSource* wave = UseWave ? &waveSource : nullptr;
  auto takeOff = [&](TNavoModelTank& Tank, TNavoWaveSource* Wave, bool Damaged) {
    const TNavoWaveLoan<TNavoModelTank> loan(Tank, Wave);
    const TNavoMeshProperties props =
        Tank.CalculateVolume(plane, Damaged ? Tank.DamagePermeability() : Tank.Permeability());
    Moulded -= props.Volume;
    Total -= props.Volume;
    Moment = Moment - ToVector3d(props.VolCOG) * props.Volume;
  };
  const TNavoModelTanks& intact = Input.Intact != nullptr ? *Input.Intact : FNonBuoyantTanks;
  for (TNavoModelTank* tank : intact)
    if (tank != nullptr) takeOff(*tank, FSettings.IncludeWavesInNonBouyantTanks ? wave : nullptr, false);
  if (Input.Damaged != nullptr)
    for (TNavoModelTank* tank : Flood(plane, *Input.Damaged, Input.Openings, Input.Submerged, wave))
      takeOff(*tank, wave, true);
  if (Input.Hoppers != nullptr) {
    double inflow = 0.0;
    TVector3d inflowMoment;
    HopperInflow(Plane, *Input.Hoppers, wave, inflow, inflowMoment);
    Moulded -= inflow;
    Total -= inflow;
    Moment = Moment - inflowMoment;
    FData.WaterInflow = static_cast<float>(inflow);
  }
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

TSectionCut TNavoHydrostaticCalc::SectionCut(const TPlane3d& Plane) const {
  TSectionCut cut;
  cut.Cut = Plane;
  if (FWavesettings.UseWave()) {
    cut.Wave = &FWavesettings;
    cut.WaveNormal = FData.WaterlinePlane.c == 0.0f && FData.WaterlinePlane.b == 0.0f
                         ? TVector3d{0.0, 0.0, 1.0}
                         : ToPlane3d(FData.WaterlinePlane).N;
  }
  return cut;
}

void TNavoHydrostaticCalc::SubmergedSection(const TPlane3d& Plane, const TPlane3d& CutPlane, const TVector3d& U,
                                            const TVector3d& V, bool WithTanks, double& Area, double& CU,
                                            double& CV) const {
  const double shell = FSettings.ShellThicknesCompensation == fhMeanThickness ? FSettings.ProjectMeanShellThickness : 0.0;
  TSectionCut cut = SectionCut(CutPlane);
  cut.Clip = true;
  cut.ClipPlane = Plane;
  cut.AxisU = U;
  cut.AxisV = V;
  const TSectionIntegrals s = IntegrateSection(FHull, cut);
  TPolygonMoments m = s.Moments;
  // The non-buoyant tanks' cuts come off the main frame and the sectional areas as they
  // come off the volume.
  if (WithTanks) m.Add(TankSectionMoments(FNonBuoyantTanks, ToPlane(CutPlane), ToPlane(Plane), fiStation, nullptr), -1.0);
  Area = m.A;
  CU = CV = 0.0;
  if (Area > 0.0) {
    const TVector3d back = ShipCoordinatesShift(cut, s, Area);
    CU = m.Su / Area + Dot(back, U);
    CV = m.Sv / Area + Dot(back, V);
    Area += s.Girth * shell;
  } else {
    Area = 0.0;
  }
}

double TNavoHydrostaticCalc::StationArea(double X) const {
  if (!std::isfinite(X)) return 0.0;
  double area = 0.0, cy = 0.0, cz = 0.0;
  SubmergedSection(WaterlinePlane3d(), {{1.0, 0.0, 0.0}, -X}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, true, area, cy, cz);
  return area;
}

void TNavoHydrostaticCalc::CalculateSections(const TPlane3d& Plane) {
  const bool metric = FSettings.ProjectUnits == fuMetric_M;
  const double shell = FSettings.ShellThicknesCompensation == fhMeanThickness ? FSettings.ProjectMeanShellThickness : 0.0;
  const TVector3d ex{1.0, 0.0, 0.0}, ey{0.0, 1.0, 0.0}, ez{0.0, 0.0, 1.0};
  const double ls = static_cast<double>(FData.SubMax.X) - FData.SubMin.X;
  const double bs = static_cast<double>(FData.SubMax.Y) - FData.SubMin.Y;
  const bool actual = FSettings.ProjectCoefficients == fcActualData;
  const double draft = FDraft;

  // The submerged part of a section of the hull, its centroid in (u, v); a station's
  // tank cuts taken off when WithTanks.
  auto below = [&](const TPlane3d& CutPlane, const TVector3d& U, const TVector3d& V, double& Area, double& CU,
                   double& CV, bool WithTanks = false) {
    SubmergedSection(Plane, CutPlane, U, V, WithTanks, Area, CU, CV);
  };

  const bool all = FCalculations.Contains(hcAll);
  if (FData.TotVolume > 0.0f && FErrors.Empty() && (all || FCalculations.Contains(hcMainframe))) {
    const double x = FSettings.ProjectMainframeLocation;
    double area = 0, cy = 0, cz = 0;
    below({ex, -x}, ey, ez, area, cy, cz, true);
    FData.Mainframearea = static_cast<float>(area);
    FData.MainFrameCOG = ToCoordinate({x, cy, cz});
    const double divisor = actual ? draft * bs : static_cast<double>(FSettings.ProjectBeam) * draft;
    if (divisor != 0.0) FData.MainframeCoeff = static_cast<float>(area / divisor);
  }

  if (FData.TotVolume > 0.0f && FErrors.Empty() && (all || FCalculations.Contains(hcWaterline))) {
    // Integrated in the earth's horizontal plane, so a steep heel keeps its waterplane.
    TSectionCut cut = SectionCut(Plane);
    cut.AxisU = RotatePointBack(ex);
    cut.AxisV = RotatePointBack(ey);
    const TSectionIntegrals s = IntegrateSection(FHull, cut);
    TPolygonMoments m = s.Moments;
    m.Add(TankSectionMoments(FNonBuoyantTanks, ToPlane(Plane), ToPlane(Plane), fiWaterline, this), -1.0);
    double area = m.A;
    if (area > 0.0) {
      const double cu = m.Su / area, cv = m.Sv / area;
      const double level = RotatePoint(Plane.N * -Plane.D).Z;
      FData.WaterplaneMomInertia = {static_cast<float>(m.Ivv - cv * cv * area),
                                    static_cast<float>(m.Iuu - cu * cu * area)};
      area += s.Girth * shell;
      FData.Waterplanearea = static_cast<float>(area);
      FData.WaterplaneCOG =
          ToCoordinate(RotatePointBack(TVector3d{cu, cv, level}) + ShipCoordinatesShift(cut, s, m.A));
      if (s.HasBow) FData.WaterplaneEntranceAngle = static_cast<float>(s.BowAngle);
    }
    FData.TonImmersionUnit = WeightOfVolume(FSettings.ProjectUnits, FData.Waterplanearea * (metric ? 0.01f : 1.0f / 12.0f),
                                            FSettings.ProjectWaterRelativeDensity);
    const double divisor = actual ? bs * ls : static_cast<double>(FSettings.ProjectBeam) * FSettings.ProjectLength;
    if (divisor != 0.0) FData.WaterplaneCoeff = static_cast<float>(FData.Waterplanearea / divisor);
    const double moulded = FData.MouldedVolume;
    if (moulded != 0.0) {
      const double bmt = FData.WaterplaneMomInertia.X / moulded;
      const double bml = FData.WaterplaneMomInertia.Y / moulded;
      FData.BMtransverse = static_cast<float>(bmt);
      FData.KMtransverse = static_cast<float>(FData.CenterOfBuoyancy.Z + bmt);
      FData.BMLongitudinal = static_cast<float>(bml);
      FData.KMlongitudinal = static_cast<float>(FData.CenterOfBuoyancy.Z + bml);
      const double length = FSettings.ProjectLength;
      const double unit = metric ? 0.01 : 1.0 / 12.0;
      const double arm = length == 0.0 ? 0.0 : std::sin(std::atan(unit / length));
      FData.MomentToChangeTrimUnit = static_cast<float>(
          static_cast<double>(FData.Displacement) * (static_cast<double>(FData.KMlongitudinal) - FData.CenterOfBuoyancy.Z) *
          arm);
    }
  }

  if (draft != 0.0) {
    const double total = FData.TotVolume;
    if (FData.Waterplanearea != 0.0f)
      FData.VertPrismCoefficient = static_cast<float>(FData.MouldedVolume / (draft * FData.Waterplanearea));
    const double block = actual ? draft * bs * ls
                                : static_cast<double>(FSettings.ProjectLength) * FSettings.ProjectBeam * draft;
    const double prism = static_cast<double>(FData.Mainframearea) * (actual ? ls : FSettings.ProjectLength);
    if (block != 0.0) FData.BlockCoefficient = static_cast<float>(total / block);
    if (prism != 0.0) FData.PrismCoefficient = static_cast<float>(total / prism);
  }

  if (FCalculations.Contains(hcSAC) && !FSettings.Stations.empty()) {
    const int n = static_cast<int>(FSettings.Stations.size());
    std::vector<T2DCoordinate> sac(static_cast<size_t>(n));
    int first = n - 1, last = 0;
    bool any = false;
    for (int i = 0; i < n; ++i) {
      const double x = FSettings.Stations[static_cast<size_t>(i)];
      double area = 0, cy = 0, cz = 0;
      below({ex, -x}, ey, ez, area, cy, cz, true);
      sac[static_cast<size_t>(i)] = {static_cast<float>(x), static_cast<float>(area)};
      if (sac[static_cast<size_t>(i)].Y != 0.0f) {
        if (!any) first = i;
        last = i;
        any = true;
      }
    }
    if (last < n - 1) ++last;
    if (first > 0) --first;
    if (last - first + 1 > 0)
      FData.SAC.assign(sac.begin() + first, sac.begin() + last + 1);
    else
      FData.SAC.clear();
  }

  if (FCalculations.Contains(hcLateralArea)) {
    double area = 0, cx = 0, cz = 0;
    below({ey, -0.001}, ex, ez, area, cx, cz);
    FData.LateralArea = static_cast<float>(area);
    FData.LateralCOG = area > 0.0 ? ToCoordinate({cx, 0.001, cz}) : ToCoordinate({0.0, 0.001, 0.0});
  }
}

void TNavoHydrostaticCalc::Calculate() {
  if (!std::isfinite(FDraft) || !std::isfinite(FTrim) || !std::isfinite(FHeelingAngle) || !UsableSettings()) {
    Refuse();
    return;
  }
  const TPlane3d plane = WaterlinePlane3d();
  CalculateVolumeAt(plane, true, nullptr, nullptr, nullptr, nullptr, nullptr);
  CalculateSections(plane);
  if (FData.Mainframearea == 0.0f)
    FData.MainFrameCOG = {static_cast<float>(FSettings.ProjectMainframeLocation), 0.0f, 0.0f};
  FCalculated = true;
}

}  // namespace navo
