// The content of a tank item in the load case's floating position: the fluid level that
// holds the wanted weight, its centre, extent, free-surface moments, spill-out, sounding
// and grain moment. The tanks are never changed: the item's density is applied to the
// volumes they give, so no tank notice is sent while a case is computed.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/coordinates.h"
#include "geometry/interpolation.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/units.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "tanks/tank.h"
#include "tanks/tank_tables.h"

namespace navo {

namespace {

constexpr float kZeroAngle = 1e-4f;
constexpr float kTolerance = 0.0005f;
constexpr float kAcceptedTolerance = 0.005f;
constexpr int32_t kMaxPasses = 76;

T3DCoordinate UnitNormal(const T3DPlane& Plane) {
  const double length = std::sqrt(static_cast<double>(Plane.a) * Plane.a + static_cast<double>(Plane.b) * Plane.b +
                                   static_cast<double>(Plane.c) * Plane.c);
  if (!(length > 1e-9) || !std::isfinite(length)) return {0.0f, 0.0f, 1.0f};
  return {static_cast<float>(Plane.a / length), static_cast<float>(Plane.b / length),
          static_cast<float>(Plane.c / length)};
}

bool IsZeroNormal(const T3DCoordinate& N) { return N.X == 0.0f && N.Y == 0.0f && N.Z == 0.0f; }

// Volume and volume moment of tanks' spaces below Plane, each with its permeability.
struct TVolumeSum {
  double Volume = 0.0;
  double MX = 0.0, MY = 0.0, MZ = 0.0;
};

TVolumeSum VolumeBelow(const std::vector<TNavoTank*>& Tanks, const T3DPlane& Plane) {
  TVolumeSum sum;
  for (TNavoTank* tank : Tanks) {
    if (tank == nullptr) continue;
    const TNavoMeshProperties p = tank->CalculateVolume(Plane, tank->Permeability());
    sum.Volume += p.Volume;
    sum.MX += static_cast<double>(p.Volume) * p.VolCOG.X;
    sum.MY += static_cast<double>(p.Volume) * p.VolCOG.Y;
    sum.MZ += static_cast<double>(p.Volume) * p.VolCOG.Z;
  }
  return sum;
}

// The longitudinal extent of the tanks' space below Plane, from their mesh edges: ends
// below the plane, and crossings of edges that rise through it.
bool FluidExtent(const std::vector<TNavoTank*>& Tanks, const T3DPlane& Plane, float& Aft, float& Forward) {
  bool first = true;
  const auto take = [&](float X) {
    if (first) {
      Aft = Forward = X;
      first = false;
    } else {
      Aft = std::min(Aft, X);
      Forward = std::max(Forward, X);
    }
  };
  for (TNavoTank* tank : Tanks) {
    if (tank == nullptr) continue;
    for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) {
      TNavoTankCompartment* compartment = tank->Compartment(c);
      compartment->BuildIfNeeded();
      if (compartment->Error()) continue;
      const TNavoPolyMesh& mesh = compartment->Surface();
      for (int32_t e = 0; e < mesh.NumberOfEdges(); ++e) {
        const TNavoPolyMeshEdge* edge = mesh.Edge(e);
        const T3DCoordinate& p1 = edge->StartPoint()->Coordinate();
        const T3DCoordinate& p2 = edge->EndPoint()->Coordinate();
        const double d1 = SignedDistanceDouble(p1, Plane), d2 = SignedDistanceDouble(p2, Plane);
        if (d1 <= 0.0) take(p1.X);
        if (d2 <= 0.0) take(p2.X);
        if (d1 < 0.0 && d2 > 0.0) take(static_cast<float>(p1.X + (-d1 / (d2 - d1)) * (p2.X - p1.X)));
      }
    }
  }
  return !first;
}

}  // namespace

float TNavoLoadCaseItem::WeightOfVolumeHere(float Volume, float Density) const {
  const TNavoUnitType units =
      FOwner != nullptr ? FOwner->Host().HydrostaticSettings().ProjectUnits : fuMetric_M;
  return WeightOfVolume(units, Volume, Density);
}

float TNavoLoadCaseItem::TankFreeSurfaceMoment(TNavoTank& Tank, const T3DPlane* Plane) const {
  // The tank gives ρ μ Ix at its own density: taken back to μ Ix, the moment is the weight
  // of that "volume" at the item's density, in the model's weight units.
  const float own = Tank.RelativeDensity();
  if (!(own > 0.0f)) return 0.0f;
  // A fluid plane of the heeled position is turned with the ship to lie level; a plane
  // already level in ship axes (the upright one) is taken as it is, whatever the heel.
  const bool level = Plane != nullptr && std::fabs(Plane->a) < 1e-6f && std::fabs(Plane->b) < 1e-6f;
  const TNavoHeeledPosition* position = FOwner != nullptr && !level ? &FOwner->Hydrostatics() : nullptr;
  const float raw = Plane != nullptr ? Tank.CalculateFreeSurfaceMoment(*Plane, position) : Tank.GetMaxFreeSurfaceMoment();
  return WeightOfVolumeHere(raw / own, FTankDensity);
}

bool TNavoLoadCaseItem::TankCalculated() const {
  return FTankProperties.Calculated && IsCalculatedTankKind(FLoadItemType);
}

void TNavoLoadCaseItem::SetTankCalculated(bool Value) {
  FTankProperties.Calculated = Value;
  if (Value) return;
  FTankProperties = {};
  FHoldsCapacity = false;
  FError = false;
}

void TNavoLoadCaseItem::EnsureTanks() {
  if (IsCalculatedTankKind(FLoadItemType) && !TankCalculated()) CalculateTankProperties();
}

TNavoTankProperties TNavoLoadCaseItem::TankProperties() {
  EnsureTanks();
  return FTankProperties;
}

float TNavoLoadCaseItem::MaxTankVolume() const {
  double volume = 0.0;
  for (TNavoTank* tank : FTanks)
    if (tank != nullptr) volume += tank->GetMaxVolume();
  return static_cast<float>(volume);
}

// A content short of the capacity by at most this share of it is the capacity: well above
// what a weight kept in single precision loses (about 1e-7 of it, whatever its size or
// unit), and well below any fill a user types (the grid shows hundredths of a percent).
constexpr double kFullShare = 1e-6;

TNavoLoadCaseItem::TTankFullness TNavoLoadCaseItem::FullnessOf(double Weight, double Capacity) {
  if (!(Capacity > 0.0)) return TTankFullness::NotFull;
  return Weight >= Capacity * (1.0 - kFullShare) ? TTankFullness::Full : TTankFullness::NotFull;
}

void TNavoLoadCaseItem::DecideFullness() {
  if (FFullness != TTankFullness::Undecided || !IsCalculatedTankKind(FLoadItemType) || FTanks.empty()) return;
  // A weight at the capacity is a tank filled full (a full tank is written at its capacity);
  // one above it a content the tank did not hold when it was written, kept as it is.
  const double capacity = MaxTankWeight();
  FFullness = FWeight <= capacity * (1.0 + kFullShare) ? FullnessOf(FWeight, capacity) : TTankFullness::NotFull;
}

float TNavoLoadCaseItem::StoredWeight() const {
  if (!FilledFull() || !IsCalculatedTankKind(FLoadItemType)) return FWeight;
  if (std::any_of(FTanks.begin(), FTanks.end(), [](TNavoTank* t) { return t == nullptr || t->GetError(); }))
    return FWeight;
  const float capacity = MaxTankWeight();
  return capacity > 0.0f ? capacity : FWeight;
}

bool TNavoLoadCaseItem::NeedsStoredFullness() const {
  if (!IsCalculatedTankKind(FLoadItemType) || FTanks.empty()) return false;
  return FilledFull() || FullnessOf(FWeight, MaxTankWeight()) == TTankFullness::Full;
}

float TNavoLoadCaseItem::MaxTankWeight() const {
  double weight = 0.0;
  for (TNavoTank* tank : FTanks)
    if (tank != nullptr) weight += WeightOfVolumeHere(tank->GetMaxVolume(), FTankDensity);
  return static_cast<float>(weight);
}

bool TNavoLoadCaseItem::ContainsOpenTanks() const {
  if (!IsCalculatedTankKind(FLoadItemType)) return false;
  return std::any_of(FTanks.begin(), FTanks.end(), [](TNavoTank* t) { return t != nullptr && t->GetOpenTop(); });
}

bool TNavoLoadCaseItem::ContainsOverflows() const {
  if (!IsCalculatedTankKind(FLoadItemType)) return false;
  return std::any_of(FTanks.begin(), FTanks.end(),
                     [](TNavoTank* t) { return t != nullptr && t->NumberOfOverflows() > 0; });
}

bool TNavoLoadCaseItem::IsHopper() const {
  return (FLoadItemType == ltTank || FLoadItemType == ltFixedTank || FLoadItemType == ltSolidSpoil) &&
         (ContainsOpenTanks() || ContainsOverflows());
}

bool TNavoLoadCaseItem::IsSpilling() const {
  return IsHopper() && FOwner != nullptr && FOwner->Solved() && std::fabs(FHopperProperties.SpillOutWeight) > 0.001f;
}

bool TNavoLoadCaseItem::IgnoreFSM() {
  if (FLoadItemType != ltTank || FTanks.empty() || FError) return true;
  if (ContainsOpenTanks())
    return FOwner != nullptr && FOwner->Owner()->CalculationOptions().IncludeShiftOfCOG();
  // A tank filled beyond 98.02 % carries no free surface, unless its maximum is asked for
  // whatever the filling. The capacity is weighed in the model's unit, as the content is.
  const double capacity = MaxTankWeight();
  if (!FilledFull() && 0.9802 * capacity >= FWeight) return false;
  return FFreeSurfaceMode != fmMaxAlways;
}

float TNavoLoadCaseItem::FSM_GM() {
  if (FLoadItemType == ltFixed || FLoadItemType == ltWeightList) return FSM_Fixed();
  if (FLoadItemType != ltTank) return 0.0f;
  return TankProperties().FSM_GM;
}

float TNavoLoadCaseItem::FSM_Curve() {
  if (FLoadItemType == ltFixed || FLoadItemType == ltWeightList) return FSM_Fixed();
  if (FLoadItemType != ltTank) return 0.0f;
  return TankProperties().FSM_Curve;
}

void TNavoLoadCaseItem::CalculateFreeSurfaceMoment(const T3DPlane& Plane) {
  FTankProperties.FSM_GM = FTankProperties.FSM_Curve = 0.0f;
  if (FError || FLoadItemType != ltTank) return;
  double moment = 0.0;
  for (TNavoTank* tank : FTanks) {
    if (tank == nullptr) continue;
    if (FWeight < 1e-4f) {
      if (FFreeSurfaceMode == fmMaxAlways) moment += TankFreeSurfaceMoment(*tank, nullptr);
    } else {
      moment += TankFreeSurfaceMoment(*tank, FFreeSurfaceMode == fmNormal ? &Plane : nullptr);
    }
  }
  const float a = static_cast<float>(moment);
  if (ContainsOpenTanks()) {
    FTankProperties.FSM_GM = a;
    return;
  }
  if (IgnoreFSM()) return;
  FTankProperties.FSM_GM = a;
  const bool shift = FOwner != nullptr && FOwner->Owner()->CalculationOptions().IncludeShiftOfCOG();
  // With the shift included, a normal fluid surface already moves the content's centre.
  if (!shift || MaxModes()) FTankProperties.FSM_Curve = a;
}

// The content of a tank item in the case's floating position, found in steps: the tanks'
// capacity, the normal of the fluid surface, the level that holds the item's weight (or
// the empty or the full tanks), what spills over the lowest opening, and the grain's
// heeling moment. It writes the item's tank properties, error flag and weight.
class TNavoLoadCaseItemTankSearch {
 public:
  // Upright: no heel and no trim; ZeroHeel: no heel, whatever the trim.
  TNavoLoadCaseItemTankSearch(TNavoLoadCaseItem& Item, bool Upright, bool ZeroHeel)
      : FItem(Item), FProperties(Item.FTankProperties), FUpright(Upright), FZeroHeel(ZeroHeel) {}

  // Fills the properties up to the spill-out; true when an empty item already took its
  // upright copy.
  bool FindContent();
  // The volumetric heeling moment of grain below the fluid plane, at the item's density.
  void TakeGrainMoment();

 private:
  // The tanks' capacity at the item's density; false (the item in error) when a tank is
  // missing or in error, or there is none.
  bool TakeCapacity();
  // Vertical, or the waterline's normal where the fluid follows the heel (open tanks, or
  // the shift of the centre included); spoil keeps the slope it settled with at no heel.
  T3DCoordinate FluidNormal();
  // No weight: the fluid plane at the lowest point.
  void TakeEmpty();
  // The regula falsi search of the level that holds the weight, as the tanks' filling
  // search does it, on the item's tanks together.
  void FillToWeight();
  // The weight fills the tanks: their own centres.
  void TakeFull();
  // The fluid above the lowest opening (or overflow) leaves the tanks.
  void SpillOverLowestOpening();
  T3DPlane PlaneAt(float Level) const {
    return PlaneFromPointNormal(PointAlong(FProperties.LowestPoint, FNormal, Level), FNormal);
  }

  TNavoLoadCaseItem& FItem;
  TNavoTankProperties& FProperties;
  const bool FUpright;
  const bool FZeroHeel;
  TNavoTank* FFirst = nullptr;
  double FCapacity = 0.0;
  T3DCoordinate FNormal{0.0f, 0.0f, 1.0f};
};

bool TNavoLoadCaseItemTankSearch::TakeCapacity() {
  FCapacity = 0.0;
  FItem.FError = FItem.FTanks.empty();
  for (TNavoTank* tank : FItem.FTanks) {
    if (tank == nullptr || tank->GetError()) {
      FItem.FError = true;
      continue;
    }
    FCapacity += FItem.WeightOfVolumeHere(tank->GetMaxVolume(), FItem.FTankDensity);
  }
  FFirst = FItem.FTanks.empty() ? nullptr : FItem.FTanks.front();
  if (!FItem.FError && FFirst != nullptr) return true;
  FItem.FError = true;
  FProperties.Calculated = false;
  return false;
}

T3DCoordinate TNavoLoadCaseItemTankSearch::FluidNormal() {
  T3DCoordinate n{0.0f, 0.0f, 1.0f};
  const TNavoLoadCaseItemType kind = FItem.FLoadItemType;
  if (kind != ltTank && kind != ltSolidSpoil) return n;
  TNavoLoadCase* owner = FItem.FOwner;
  const bool shift = owner != nullptr && owner->Owner()->CalculationOptions().IncludeShiftOfCOG();
  if ((shift || FFirst->GetOpenTop()) && owner != nullptr) {
    n = UnitNormal(owner->Hydrostatics().WaterlinePlane());
    if (kind == ltSolidSpoil) {
      // Spoil settles level with the earth while the ship floats unheeled at its loaded
      // trim, and keeps that slope in the ship as she heels; spoil that never settled
      // lies level in the ship.
      if (FZeroHeel)
        FItem.FZeroDegreeSpoilNormal = n;
      else
        n = IsZeroNormal(FItem.FZeroDegreeSpoilNormal) ? T3DCoordinate{0.0f, 0.0f, 1.0f}
                                                       : FItem.FZeroDegreeSpoilNormal;
    }
  }
  if (FItem.MaxModes()) n = {0.0f, 0.0f, 1.0f};
  return n;
}

void TNavoLoadCaseItemTankSearch::TakeEmpty() {
  TNavoTankProperties& p = FProperties;
  FItem.FError = false;
  p.Calculated = true;
  FItem.CalculateFreeSurfaceMoment({0.0f, 0.0f, 1.0f, -1000.0f});
  p.Fluidplane = PlaneFromPointNormal(p.LowestPoint, FNormal);
  FFirst->SoundingPipe().Calculate(*FFirst, p.Fluidplane, p.Sounding, p.Ullage);
  p.Fluidplane = {0.0f, 0.0f, 1.0f, 0.0f};
  if (FUpright) FItem.FUprightProperties = p;
}

void TNavoLoadCaseItemTankSearch::FillToWeight() {
  TNavoTankProperties& p = FProperties;
  const float W = FItem.FWeight;
  float loLevel = 0.0f, loWeight = 0.0f, hiLevel = p.MaxDraft, hiWeight = static_cast<float>(FCapacity);
  float bias = 0.0f, error = 1.0f, w = 0.0f;
  T3DCoordinate cog;
  T3DPlane plane{};
  for (int32_t pass = 1; pass <= kMaxPasses && error > kTolerance; ++pass) {
    const float h = RegulaFalsiStep(W, loWeight, loLevel, hiWeight, hiLevel, pass % 10 == 0 ? bias : 0.0f);
    plane = PlaneAt(h);
    const TVolumeSum sum = VolumeBelow(FItem.FTanks, plane);
    w = FItem.WeightOfVolumeHere(static_cast<float>(sum.Volume), FItem.FTankDensity);
    if (sum.Volume != 0.0)
      cog = {static_cast<float>(sum.MX / sum.Volume), static_cast<float>(sum.MY / sum.Volume),
             static_cast<float>(sum.MZ / sum.Volume)};
    error = W >= 0.1f ? 10.0f * std::fabs(W - w) / W : 10.0f * std::fabs(W - w);
    bias = w != loWeight ? (h - loLevel) / (w - loWeight) : (h > loLevel ? 1e6f : (h < loLevel ? -1e6f : 0.0f));
    if (error > kTolerance) {
      if (w >= W) {
        hiLevel = h;
        hiWeight = w;
      } else {
        loLevel = h;
        loWeight = w;
      }
    }
  }
  if (error > kTolerance && error >= kAcceptedTolerance) {
    FItem.FError = true;
    p.Calculated = true;
    return;
  }
  p.COG = cog;
  p.Weight = w;
  p.Fluidplane = plane;
  if (FUpright) {
    FItem.CalculateFreeSurfaceMoment(plane);
    FluidExtent(FItem.FTanks, plane, p.AftBoundary, p.ForwardBoundary);
  }
  FItem.FError = false;
  p.Calculated = true;
}

void TNavoLoadCaseItemTankSearch::TakeFull() {
  TNavoTankProperties& p = FProperties;
  TNavoWeightTotals full;
  T3DCoordinate lo, hi;
  bool firstTank = true;
  for (TNavoTank* tank : FItem.FTanks) {
    full.Add(FItem.WeightOfVolumeHere(tank->GetMaxVolume(), FItem.FTankDensity), tank->GetCentreOfGravity());
    const T3DCoordinate mn = tank->GetMin(), mx = tank->GetMax();
    lo.X = firstTank ? mn.X : std::min(lo.X, mn.X);
    hi.X = firstTank ? mx.X : std::max(hi.X, mx.X);
    firstTank = false;
  }
  p.Weight = static_cast<float>(full.Weight);
  p.COG = full.Centre();
  p.AftBoundary = lo.X;
  p.ForwardBoundary = hi.X;
  p.Fluidplane = PlaneAt(p.MaxDraft);
  if (FItem.MaxModes()) FItem.CalculateFreeSurfaceMoment(p.Fluidplane);
  if (p.ContainsOpenings) {
    p.Fluidplane = PlaneAt(0.9995f * p.MaxDraft);
    FItem.CalculateFreeSurfaceMoment(p.Fluidplane);
    FluidExtent(FItem.FTanks, p.Fluidplane, p.AftBoundary, p.ForwardBoundary);
  }
  FItem.FError = false;
  p.Calculated = true;
}

void TNavoLoadCaseItemTankSearch::SpillOverLowestOpening() {
  TNavoTankProperties& p = FProperties;
  TNavoLoadCase* owner = FItem.FOwner;
  if (owner != nullptr && owner->OverflowMethod() != foIgnore && !owner->AllowSpoilAboveOverflow()) {
    TNavoTankProperties withOverflows;
    FFirst->CalcMinMaxValues(p.Fluidplane, true, withOverflows);
    if (withOverflows.ContainsOpenings) p.LowestSpillingPoint = withOverflows.LowestSpillingPoint;
  }
  if (!(SignedDistanceDouble(p.LowestSpillingPoint, p.Fluidplane) < 0.0)) return;
  p.Fluidplane = PlaneFromPointNormal(p.LowestSpillingPoint, FNormal);
  const TVolumeSum before = VolumeBelow(FItem.FTanks, p.MaxPlaneWithoutSpilling);
  const TVolumeSum after = VolumeBelow(FItem.FTanks, p.Fluidplane);
  const double spilt = before.Volume - after.Volume;
  if (spilt > 0.0) {
    p.SpillOutVolume = static_cast<float>(spilt);
    p.SpillOutCOG = {static_cast<float>((before.MX - after.MX) / spilt),
                     static_cast<float>((before.MY - after.MY) / spilt),
                     static_cast<float>((before.MZ - after.MZ) / spilt)};
  }
  p.SpillOutWeight = FItem.WeightOfVolumeHere(p.SpillOutVolume, FItem.FTankDensity);
  if (FUpright) {
    FItem.CalculateFreeSurfaceMoment(p.Fluidplane);
    FluidExtent(FItem.FTanks, p.Fluidplane, p.AftBoundary, p.ForwardBoundary);
  }
}

bool TNavoLoadCaseItemTankSearch::FindContent() {
  TNavoTankProperties& p = FProperties;
  if (!TakeCapacity()) return false;
  FNormal = FluidNormal();
  FFirst->CalcMinMaxValues(PlaneFromPointNormal({}, FNormal), false, p);
  if (FItem.FWeight <= 0.0f) {
    TakeEmpty();
    return true;
  }
  p.MinPlane = PlaneFromPointNormal(p.LowestPoint, FNormal);
  if (!(FCapacity > 0.0)) {
    // Nothing can be held: the item fails and keeps the weight asked of it.
    FItem.FError = true;
    p.Calculated = false;
    return false;
  }
  // A tank filled full holds its capacity as it is now. A content at or above the capacity
  // fills the tanks and is kept as it is, shown above 100 %: the item's own content and
  // fullness are the user's, never the cut of one computation, so that a capacity that
  // shrinks and grows back gives the same loading back.
  using TFullness = TNavoLoadCaseItem::TTankFullness;
  FItem.FHoldsCapacity = FItem.FilledFull() || TNavoLoadCaseItem::FullnessOf(FItem.FWeight, FCapacity) == TFullness::Full;
  p.FillPercentage = FItem.FilledFull() ? 100.0f : static_cast<float>(100.0 * FItem.FWeight / FCapacity);
  if (FItem.FHoldsCapacity)
    TakeFull();
  else
    FillToWeight();
  if (FItem.FError) p = {};
  // A full tank's content reaches its top, though its surface is drawn (and its free
  // surface taken) a little below it where it has openings: what spills is counted from
  // the top, so that what stays does not hang on whether the tank was typed full.
  p.MaxPlaneWithoutSpilling = FItem.FilledFull() && !FItem.FError ? PlaneAt(p.MaxDraft) : p.Fluidplane;
  if (p.ContainsOpenings) SpillOverLowestOpening();
  return false;
}

void TNavoLoadCaseItemTankSearch::TakeGrainMoment() {
  TNavoTankProperties& p = FProperties;
  TNavoTankTableSettings settings;
  settings.Hydrostatics = FItem.FOwner->Host().HydrostaticSettings();
  double moment = 0.0, volume = 0.0, gx = 0.0, gy = 0.0, gz = 0.0;
  for (TNavoTank* tank : FItem.FTanks) {
    if (tank == nullptr) continue;
    const float v = tank->CalculateVolume(p.Fluidplane, tank->Permeability()).Volume;
    float m = 0.0f;
    T3DCoordinate g;
    CalculateGrainHeelingMoment(*tank, settings, v, gmPartiallyFilled, m, g);
    moment += m;
    volume += v;
    gx += static_cast<double>(v) * g.X;
    gy += static_cast<double>(v) * g.Y;
    gz += static_cast<double>(v) * g.Z;
  }
  p.GrainHeelingMoment = static_cast<float>(FItem.FTankDensity * moment);
  p.GrainVolume = static_cast<float>(volume);
  if (volume != 0.0)
    p.GrainCOG = {static_cast<float>(gx / volume), static_cast<float>(gy / volume), static_cast<float>(gz / volume)};
}

void TNavoLoadCaseItem::CalculateTankProperties() {
  FTankProperties = {};
  FHoldsCapacity = false;
  const bool zeroHeel = FOwner == nullptr || std::fabs(FOwner->Hydrostatics().HeelingAngle()) < kZeroAngle;
  const bool upright = zeroHeel && (FOwner == nullptr || std::fabs(FOwner->Hydrostatics().Trim()) < kZeroAngle);
  if (!IsCalculatedTankKind(FLoadItemType)) {
    FError = false;
    FUprightProperties = FTankProperties;
    return;
  }
  TNavoLoadCaseItemTankSearch search(*this, upright, zeroHeel);
  const bool keptUpright = search.FindContent();
  if (FLoadItemType == ltGrain && !FError && FWeight > 1e-5f && FOwner != nullptr) search.TakeGrainMoment();
  TNavoTankProperties& p = FTankProperties;
  if (!FError)
    for (TNavoTank* tank : FTanks)
      if (tank != nullptr) tank->SoundingPipe().Calculate(*tank, p.Fluidplane, p.Sounding, p.Ullage);
  if (upright && !keptUpright) FUprightProperties = p;
}

}  // namespace navo
