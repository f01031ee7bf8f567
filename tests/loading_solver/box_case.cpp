/*
 * Gives the solver tests a load case on a box-shaped barge, with items whose weights, centres and
 * free-surface moments come from simple box geometry. The barge, its hull, settings and engine are
 * built once and shared by all cases, while each case has its own calculation, options and items.
 * Adding an item ties it to the case's calculation and options, which lets the liquid in a tank
 * follow the current waterline. The case's totals are summed from the items at each call, so they
 * reflect the latest fill and heel.
 */
#include "loading_solver/box_case.h"

#include <algorithm>
#include <cmath>

#include "loading_solver/exact_box.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/settings_from_project.h"
#include "stability/engine_stability_hydrostatics.h"
#include "support/box_hull.h"

namespace navo::test {

namespace {

// The order in the constructor matters: the surface must exist before the hull is taken from it,
// and the water density must be set before the settings are read. Engine is built on Ship and
// declared after it, so it is destroyed first.
struct TBarge {
  TNavoShip Ship;
  TNavoHydrostaticHull Hull;
  TNavoHydrostaticSettings Settings;
  std::unique_ptr<TNavoEngineStabilityHydrostatics> Engine;
  TBarge() {
    test::BuildCreasedBoxBarge(Ship, kL, kB, kD);
    Ship.ProjectSettings().SetProjectWaterRelativeDensity(kRho);
    Hull = HydrostaticHullFromSurface(Ship.Surface());
    Settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
    Engine = std::make_unique<TNavoEngineStabilityHydrostatics>(Ship);
  }
};

// Built at the first call and kept for the whole run. Ship() hands it out unprotected, so a test
// that changed the ship would change it for later tests too.
TBarge& Barge() {
  static TBarge barge;
  return barge;
}

}  // namespace

const TNavoHydrostaticHull& BargeHull() { return Barge().Hull; }
const TNavoHydrostaticSettings& BargeSettings() { return Barge().Settings; }

std::unique_ptr<TBoxItem> TBoxItem::Fixed(float Weight, T3DCoordinate COG, float FSM) {
  auto item = std::make_unique<TBoxItem>();
  item->FKind = ltFixed;
  item->FWeight = item->FWanted = Weight;
  item->FCOG = COG;
  item->FFSM = FSM;
  return item;
}

std::unique_ptr<TBoxItem> TBoxItem::Tank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Fill,
                                         float Density, float Mu) {
  auto item = std::make_unique<TBoxItem>();
  item->FKind = ltTank;
  item->FX0 = X0, item->FX1 = X1, item->FY0 = Y0, item->FY1 = Y1, item->FZ0 = Z0, item->FZ1 = Z1;
  item->FFill = Fill;
  item->FDensity = Density;
  item->FMu = Mu;
  // Must come last, since Weight() works from the kind, box, fill and density set above.
  item->FWanted = item->Weight();
  return item;
}

float TBoxItem::Weight() const { return FKind == ltFixed ? FWeight : FFill * Capacity() * FDensity; }

// For a tank the weight is turned back into a fill between 0 and 1. If a full tank holds 1000 t,
// 250 gives 0.25 and 1200 gives 1, while FWanted still keeps 1200. A tank without capacity gets 0
// instead of a division by zero.
void TBoxItem::RestoreWantedWeight(float Value) {
  FWanted = Value;
  if (FKind == ltFixed)
    FWeight = Value;
  else
    FFill = Capacity() * FDensity > 0 ? std::clamp(Value / (Capacity() * FDensity), 0.0f, 1.0f) : 0.0f;
  FProps.Calculated = false;
}

// The section is the same rectangle along the whole length, so the problem is solved in y and z,
// and the centre stays at half length whatever the trim. The section is cut square to the plane's
// normal so that the filled area is kept, and the centroid of that part is the centre. With Y -5
// to 5, Z 0 to 4 and fill 0.5, the area is 20 and the upright centre lies at y 0, z 1.
TNavoTankProperties TBoxItem::Liquid(const T3DPlane& Direction) const {
  TNavoTankProperties p;
  p.Calculated = true;
  p.Weight = Weight();
  p.FillPercentage = 100.0f * FFill;
  const double area = FFill * (FY1 - FY0) * (FZ1 - FZ0);
  const std::vector<TPoint2> section{{FY0, FZ0}, {FY1, FZ0}, {FY1, FZ1}, {FY0, FZ1}};
  const double l = std::hypot(Direction.b, Direction.c);
  // A plane with no y or z part has no direction in the section, so the surface is then taken as
  // level.
  const TPoint2 n = l > 0 ? TPoint2{Direction.b / l, Direction.c / l} : TPoint2{0, 1};
  // This stays the answer for an empty tank: the middle of its bottom.
  TPoint2 c{0.5 * (FY0 + FY1), FZ0};
  if (area > 0) PolygonArea(CutHolding(section, n, area), c);
  p.COG = {0.5f * (FX0 + FX1), static_cast<float>(c[0]), static_cast<float>(c[1])};
  return p;
}

void TBoxItem::CalculateTankProperties() {
  if (FKind == ltFixed) return;
  FUpright = Liquid({0, 0, 1, 0});
  // Replaces the whole record, including the moments, so CalculateFreeSurfaceMoment has to run
  // after this.
  FProps = Calc != nullptr ? Liquid(Calc->WaterlinePlane()) : FUpright;
}

bool TBoxItem::IgnoreFSM() const { return FFill <= 0.0f || FFill >= 0.98f; }

// The moment of a rectangular surface, l b³ / 12, times density and FMu: 80 by 18 at 1.025 with
// FMu 1 gives 39852. The curve gets 0 when the shift of the centre is included, because the moved
// liquid would otherwise be counted twice.
void TBoxItem::CalculateFreeSurfaceMoment() {
  const float l = FX1 - FX0, b = FY1 - FY0;
  const float fsm = IgnoreFSM() ? 0.0f : FDensity * FMu * l * b * b * b / 12.0f;
  FProps.FSM_GM = fsm;
  FProps.FSM_Curve = Options != nullptr && Options->IncludeShiftOfCOG ? 0.0f : fsm;
}

T3DCoordinate TBoxItem::Centre(bool Follow) const {
  if (FKind == ltFixed) return FCOG;
  return Liquid(Follow && Calc != nullptr ? Calc->WaterlinePlane() : T3DPlane{0, 0, 1, 0}).COG;
}

TBoxCase::TBoxCase() : FCalc(BargeHull(), BargeSettings()) {}

// The item keeps pointers into this case, so the case must stay where it is while its items are in
// use. The returned reference survives later additions, since the vector holds pointers and not
// the items themselves.
TBoxItem& TBoxCase::Add(std::unique_ptr<TBoxItem> Item) {
  Item->Calc = &FCalc;
  Item->Options = &Opts;
  Items.push_back(std::move(Item));
  return *Items.back();
}

float TBoxCase::Weight() const {
  float w = 0;
  for (const auto& i : Items) w += i->Weight();
  return w;
}

namespace {

// Each centre is rotated before it is weighted, and the sums run in double to limit rounding. A
// total of exactly zero returns a default coordinate instead of dividing by it, but a NaN weight
// passes through to the result.
T3DCoordinate WeightedCentre(const std::vector<std::unique_ptr<TBoxItem>>& Items, bool Follow,
                             const TNavoHydrostaticCalc* Rotate) {
  double w = 0, x = 0, y = 0, z = 0;
  for (const auto& i : Items) {
    T3DCoordinate c = i->Centre(Follow);
    if (Rotate != nullptr) c = Rotate->RotatePoint(c);
    w += i->Weight();
    x += i->Weight() * static_cast<double>(c.X);
    y += i->Weight() * static_cast<double>(c.Y);
    z += i->Weight() * static_cast<double>(c.Z);
  }
  if (w == 0) return {};
  return {static_cast<float>(x / w), static_cast<float>(y / w), static_cast<float>(z / w)};
}

}  // namespace

T3DCoordinate TBoxCase::ActualCenterOfGravity() { return WeightedCentre(Items, Opts.IncludeShiftOfCOG, &FCalc); }

T3DCoordinate TBoxCase::UprightCentreOfGravity() { return WeightedCentre(Items, false, nullptr); }

void TBoxCase::ResetItems() {
  for (auto& i : Items) i->Reset();
}

void TBoxCase::SetSolved(bool Value) {
  // Clearing the flag discards all earlier results, while setting it keeps them.
  if (!Value) FSolution = {};
  FSolution.Solved = Value;
}

TNavoModelOwner* TBoxCase::Ship() { return &Barge().Ship; }

TNavoStabilityHydrostatics* TBoxCase::StabilityHydrostatics() { return Barge().Engine.get(); }

T3DCoordinate TBoxCase::DeadWeightCOG() {
  double w = 0, x = 0, y = 0, z = 0;
  // Starts at 1: the first item added is left out of the deadweight, so the order of the Add calls
  // matters.
  for (size_t i = 1; i < Items.size(); ++i) {
    const T3DCoordinate c = Items[i]->Centre(false);
    const double wi = Items[i]->Weight();
    w += wi, x += wi * c.X, y += wi * c.Y, z += wi * c.Z;
  }
  if (w == 0) return {};
  return {static_cast<float>(x / w), static_cast<float>(y / w), static_cast<float>(z / w)};
}

// Also refreshes the properties of each tank at the current waterline, in the order the two
// calculations need.
float TBoxCase::FreeSurfaceMoment() {
  float fsm = 0;
  for (auto& i : Items) {
    i->CalculateTankProperties();
    i->CalculateFreeSurfaceMoment();
    fsm += i->Kind() == ltFixed ? i->FSM_Fixed() : i->TankProperties().FSM_GM;
  }
  return fsm;
}

void AddWeight(TBoxCase& Case, float Weight, float KG, float LCG, float TCG) {
  // LCG is measured from half length, so 0 puts the weight at kL / 2.
  Case.Add(TBoxItem::Fixed(Weight, {kL / 2 + LCG, TCG, KG}));
}

}  // namespace navo::test
