// The value types of the hydrostatics engine: a double-precision vector for the
// integrations, the hull as the engine reads it, the settings it needs of the project,
// and the result records.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/value_types.h"
#include "geometry/mesh_properties.h"
#include "geometry/units.h"
#include "model/hydrostatic_options.h"


namespace navo {

// Sums of thousands of tetrahedra lose too much in single precision, so every
// integration runs in double and results are rounded to Single when stored.
struct TVector3d {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  friend TVector3d operator+(const TVector3d& A, const TVector3d& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
  friend TVector3d operator-(const TVector3d& A, const TVector3d& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
  friend TVector3d operator*(const TVector3d& A, double F) { return {A.X * F, A.Y * F, A.Z * F}; }
  TVector3d& operator+=(const TVector3d& B) {
    X += B.X;
    Y += B.Y;
    Z += B.Z;
    return *this;
  }
  friend bool operator==(const TVector3d&, const TVector3d&) = default;
};

// Coordinate Axis (0 x, 1 y, 2 z) of P, as Component gives it of a T3DCoordinate.
inline double Component(const TVector3d& P, int32_t Axis) { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; }

// Extents that start with their first point (all zero while empty).
struct TExtents {
  TVector3d Min, Max;
  bool Empty = true;
  void Grow(const TVector3d& P) {
    if (Empty) {
      Min = Max = P;
      Empty = false;
      return;
    }
    Min = {std::min(Min.X, P.X), std::min(Min.Y, P.Y), std::min(Min.Z, P.Z)};
    Max = {std::max(Max.X, P.X), std::max(Max.Y, P.Y), std::max(Max.Z, P.Z)};
  }
};

inline double Dot(const TVector3d& A, const TVector3d& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
inline TVector3d Cross(const TVector3d& A, const TVector3d& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline double Length(const TVector3d& A) { return std::sqrt(Dot(A, A)); }
inline TVector3d ToVector3d(const T3DCoordinate& P) { return {P.X, P.Y, P.Z}; }
// The mirror image in the centre plane y = 0.
inline TVector3d Mirrored(const TVector3d& P) { return {P.X, -P.Y, P.Z}; }
inline T3DCoordinate ToCoordinate(const TVector3d& P) {
  return {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)};
}

// A plane a x + b y + c z + d = 0 in double; (a, b, c) is a unit vector pointing out of the
// water, so a negative distance means submerged.
struct TPlane3d {
  TVector3d N{0.0, 0.0, 1.0};
  double D = 0.0;
  double Distance(const TVector3d& P) const { return Dot(N, P) + D; }
};
inline TPlane3d ToPlane3d(const T3DPlane& P) {
  TVector3d n{P.a, P.b, P.c};
  const double l = Length(n);
  if (l < 1e-12) return {};
  return {n * (1.0 / l), P.d / l};
}
inline T3DPlane ToPlane(const TPlane3d& P) {
  return {static_cast<float>(P.N.X), static_cast<float>(P.N.Y), static_cast<float>(P.N.Z), static_cast<float>(P.D)};
}

// One control face as hydrostatics reads it: its box, its subdivided faces (points in
// order around each face) and those of its control points that let water in.
struct TNavoHydrostaticFace {
  TVector3d Min;
  TVector3d Max;
  std::vector<std::vector<TVector3d>> Children;
  std::vector<TVector3d> LeakPoints;
  void UpdateExtents();
};

// A layer: its flags, its shell thickness and its control faces.
struct TNavoHydrostaticLayer {
  bool FSymmetric = true;
  bool FUseInHydrostatics = true;
  float FThickness = 0.0f;
  TVector3d FMin;
  TVector3d FMax;
  std::vector<TNavoHydrostaticFace> Faces;
  void UpdateExtents();
};

class TNavoHullIndex;
class TNavoLazyHullIndex;

// The hull surface below any waterline: faces whose normals point out of the hull. A
// symmetric layer holds one side and stands for both.
struct TNavoHydrostaticHull {
  std::vector<TNavoHydrostaticLayer> Layers;
  // The index over the faces that searches for an equilibrium integrate through
  // (face_hierarchy.h): begun with the extents and made when a search first asks for it
  // (HullIndexOf), so a hull never balanced never makes one. Copies of the hull share it;
  // a copy changed and not updated has one that no longer matches.
  std::shared_ptr<const TNavoLazyHullIndex> FaceIndex;
  // The boxes of every face and layer, and a fresh index over the faces to be made when
  // asked: after any change of the faces or their leak points.
  void UpdateExtents();
};

// What the engine needs of the project settings and the model's stations.
struct TNavoHydrostaticSettings {
  float ProjectLength = 1.0f;
  float ProjectBeam = 1.0f;
  float ProjectMainframeLocation = 0.5f;
  TNavoUnitType ProjectUnits = fuMetric_M;
  float ProjectWaterRelativeDensity = 1.025f;
  float ProjectAppendageCoefficient = 1.0f;
  float ProjectMeanShellThickness = 0.0f;
  TNavoHydrostaticsShellThicknes ShellThicknesCompensation = fhMeanThickness;
  TNavoHydrostaticCoeff ProjectCoefficients = fcProjectSettings;
  TNavoStabilityCalculations StabilityCalculations = tsExact;
  bool IncludeWavesInNonBouyantTanks = false;  // intact tanks follow the wave too
  std::vector<float> Stations;  // x of every station plane

  bool operator==(const TNavoHydrostaticSettings&) const = default;
};

enum TNavoHydrostaticError : uint8_t { feNothingSubmerged, feMakingWater, feNotEnoughBuoyancy, feNoEqulibrium };
// A set of TNavoHydrostaticError, one bit each.
struct TNavoHydrostaticErrors {
  uint8_t Bits = 0;
  bool Contains(TNavoHydrostaticError E) const { return (Bits >> E) & 1u; }
  void Include(TNavoHydrostaticError E) { Bits = static_cast<uint8_t>(Bits | (1u << E)); }
  bool Empty() const { return Bits == 0; }
  void Clear() { Bits = 0; }
};

enum TNavoHydrostaticsCalculation : uint8_t { hcAll, hcVolume, hcMainframe, hcWaterline, hcSAC, hcLateralArea };
struct TNavoHydrostaticsCalculate {
  uint8_t Bits = 1u << hcAll;
  bool Contains(TNavoHydrostaticsCalculation C) const { return (Bits >> C) & 1u; }
  void Include(TNavoHydrostaticsCalculation C) { Bits = static_cast<uint8_t>(Bits | (1u << C)); }
  static TNavoHydrostaticsCalculate Of(std::initializer_list<TNavoHydrostaticsCalculation> List) {
    TNavoHydrostaticsCalculate Result;
    Result.Bits = 0;
    for (auto C : List) Result.Include(C);
    return Result;
  }
};

struct TNavoHydrostaticsData {
  T3DCoordinate ModelMin, ModelMax;
  T3DCoordinate WlMin, WlMax;
  T3DCoordinate SubMin, SubMax;
  T3DPlane WaterlinePlane;
  float MouldedVolume = 0, TotVolume = 0, Displacement = 0;
  T3DCoordinate CenterOfBuoyancy;
  float LCBPerc = 0, LengthWaterline = 0, BeamWaterline = 0, BlockCoefficient = 0, WettedSurface = 0;
  T3DCoordinate Leak;
  float Mainframearea = 0;
  T3DCoordinate MainFrameCOG;
  float MainframeCoeff = 0;
  float Waterplanearea = 0;
  T3DCoordinate WaterplaneCOG;
  float WaterplaneEntranceAngle = 0, WaterplaneCoeff = 0;
  T2DCoordinate WaterplaneMomInertia;
  float TonImmersionUnit = 0;
  float BMtransverse = 0, KMtransverse = 0, BMLongitudinal = 0, KMlongitudinal = 0;
  float KNSinPhi = 0, MomentToChangeTrimUnit = 0;
  float LateralArea = 0;
  T3DCoordinate LateralCOG;
  float PrismCoefficient = 0, VertPrismCoefficient = 0;
  std::vector<T2DCoordinate> SAC;
  float WaterInflow = 0;
};

// One point of a stability or cross curve.
struct TNavoCrosscurvesData {
  float Angle = 0, Trim = 0, Draft = 0;
  T3DPlane WaterlinePlane;
  float Volume = 0, Displacement = 0;
  T3DCoordinate CenterOfBuoyancy;
  float KNSinPhi = 0, GZ = 0;
  T3DCoordinate COG;
  float FreeSurfaceReduction_GM = 0, FreeSurfaceReduction_Curve = 0, WaterInflow = 0;
  float SpillingVolume = 0, SpillingWeight = 0, HopperVolume = 0, HopperWeight = 0;
};

}  // namespace navo
