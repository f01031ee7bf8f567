/*
 * Works out how one item of a listing load case could bring it upright. SuggestionBasisOf reduces
 * the case to a weight and two transverse positions, and SuggestionHeelingMoment turns these into
 * a signed moment M about the centre of buoyancy B. SuggestedWeight divides M by a tank's lever
 * and refines the result by trial fillings, because a tank's centre shifts with its level;
 * SuggestedLocation keeps the weight and shifts its centre instead. The case must be solved first,
 * since B comes from its solution.
 */
#include "loading/suggestions.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/loading_host.h"
#include "loading/loading_types.h"
#include "tanks/tank.h"

namespace navo {

namespace {

TNavoUnitType SuggestionUnits(const TNavoLoadCaseItem& Item) {
  return Item.Owner() != nullptr ? Item.Owner()->Host().HydrostaticSettings().ProjectUnits : fuMetric_M;
}

// The tank's density is the item's while the refinement fills it, whatever happens.
class TSuggestionDensityScope {
 public:
  TSuggestionDensityScope(TNavoTank& Tank, float Density) : FTank(Tank), FSaved(Tank.StoredRelativeDensity()) {
    Tank.SetRelativeDensity(Density);
  }
  ~TSuggestionDensityScope() { FTank.SetRelativeDensity(FSaved); }
  TSuggestionDensityScope(const TSuggestionDensityScope&) = delete;
  TSuggestionDensityScope& operator=(const TSuggestionDensityScope&) = delete;

 private:
  TNavoTank& FTank;
  float FSaved;
};

// The estimate W refined by filling the first tank: its weight whose moment about B
// equals M, within Epsilon. Weights go through the project's units, so imperial models
// compare long tons with long tons.
double RefineSuggestedWeight(TNavoLoadCaseItem& Item, TNavoTank& Tank, double W, double M, double By, double Epsilon) {
  if (W < 1e-4) return 0.0;
  const TNavoUnitType units = SuggestionUnits(Item);
  const float density = Item.TankDensity();
  const double weight = Item.Weight();
  // M is a change of moment, so the moment the item already has about B is taken off each trial
  // before the two are compared.
  const double ownMoment = weight * (Item.UprightCOG().Y - By);
  const double capacity = Item.MaxTankWeight();
  TSuggestionDensityScope scope(Tank, density);
  double result = W;
  double residual = -1.0;
  for (int32_t pass = 0; pass < 11; ++pass) {
    const float volume = std::max(VolumeOfWeight(units, static_cast<float>(W), density), 0.0f);
    T3DPlane plane;
    TNavoMeshProperties filled;
    if (Tank.CalculateFillingLevel(volume, Tank.GetPermeability(), T3DCoordinate{0.0f, 0.0f, 1.0f}, false, plane,
                                   filled)) {
      const double filledWeight = WeightOfVolume(units, filled.Volume, density);
      const double f = (filled.VolCOG.Y - By) * filledWeight - ownMoment;
      residual = std::fabs(f - M);
      if (residual < Epsilon) return filledWeight;
      // The change of weight is scaled by the ratio of wanted to obtained moment. With M = -100, a
      // weight of 50 and W = 34 at a lever of 5, f is 170 - 250 = -80, and W becomes 50 + 1.25 x
      // -16 = 30.
      if (f != 0.0) W = weight + std::fabs(M / f) * (W - weight);
    } else if (W >= capacity) {
      return capacity;
    }
    if (residual >= 0.0 && residual < Epsilon) break;
  }
  return result;
}

}  // namespace

TNavoSuggestionBasis SuggestionBasisOf(TNavoLoadCase& Case, int32_t WeightDecimals) {
  TNavoSuggestionBasis basis;
  basis.WeightDecimals = WeightDecimals;
  basis.ActualWeight = Case.ActualWeight();
  basis.GravityY = Case.UprightCentreOfGravity().Y;
  // Starts at G, so that without an entry near 0 degrees the two coincide and the moment is 0.
  basis.BuoyancyY = basis.GravityY;
  for (const TNavoLoadCaseData& entry : Case.Solution().Stabilitydata)
    if (std::fabs(entry.Angle) < 0.0001f) {
      basis.BuoyancyY = entry.CenterOfBuoyancy.Y;
      break;
    }
  return basis;
}

double SuggestionHeelingMoment(const TNavoSuggestionBasis& Basis) {
  const double by = Basis.BuoyancyY, gy = Basis.GravityY;
  if (std::fabs(by - gy) < 1e-4) return 0.0;
  const double m = Basis.ActualWeight * std::fabs(by - gy);
  // Negative when G has the larger Y: a weight of 1000 with B at 0 and G at 0.1 gives -100.
  return by + 1e-5 < gy ? -m : m;
}

bool SuggestedWeight(TNavoLoadCaseItem& Item, const TNavoSuggestionBasis& Basis, float& NewWeight) {
  NewWeight = 0.0f;
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  if (kind == ltLightShip || kind == ltCrane || kind == ltHopperOpen || kind == ltAFrame) return false;
  const double epsilon = std::pow(10.0, -std::clamp(Basis.WeightDecimals, 0, 8));
  const double m = SuggestionHeelingMoment(Basis);
  const double by = Basis.BuoyancyY;
  TNavoTank* tank = IsCalculatedTankKind(kind) && Item.NumberOfTanks() > 0 ? Item.GetTank(0) : nullptr;
  double r = 0.0;
  if (tank != nullptr) {
    const double y = Item.Weight() < 1e-5f ? tank->GetCentreOfGravity().Y : Item.UprightCOG().Y;
    r = y - by;
  }
  // Also ends the call for items without a calculated tank, whose r stayed 0. A tank almost in
  // line with B has too small a lever to divide by.
  if (std::fabs(m) < epsilon || std::fabs(r) <= 0.001) return false;
  // With m = -100, r = 5 and a weight of 50 this gives 50 - 20 = 30. Below 0, even emptying the
  // tank would not remove the whole moment, and 0 is used.
  double estimate = std::max(Item.Weight() + m / r, 0.0);
  // Either way of listing is refined.
  if (tank != nullptr && std::fabs(m) > 1e-4) estimate = RefineSuggestedWeight(Item, *tank, estimate, m, by, epsilon);
  estimate = std::min(estimate, static_cast<double>(Item.MaxTankWeight()));
  NewWeight = static_cast<float>(estimate);
  return std::fabs(NewWeight - Item.Weight()) >= epsilon;
}

bool SuggestedLocation(TNavoLoadCaseItem& Item, const TNavoSuggestionBasis& Basis, T3DCoordinate& NewLocation) {
  NewLocation = T3DCoordinate{};
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  if (IsCalculatedTankKind(kind) || kind == ltLightShip || kind == ltHopperOpen) return false;
  const double w = Item.Weight();
  if (std::fabs(w) < 1e-4) return false;
  const T3DCoordinate c = Item.UprightCOG();
  NewLocation = c;
  // Moves the centre by M / w: a weight of 20 at Y = 3 with M = -100 goes to (60 - 100) / 20 = -2.
  NewLocation.Y = static_cast<float>((w * c.Y + SuggestionHeelingMoment(Basis)) / w);
  return std::fabs(c.Y - NewLocation.Y) > 0.001f;
}

}  // namespace navo
