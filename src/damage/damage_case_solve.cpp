// The damaged equilibrium over a series of heel angles: at each heel the ship balances
// with the damaged tanks taken off its buoyancy, with hopper cargo where there are
// hoppers, and tanks joined to the flooded ones by a connection that went under flood
// too from the next heel on.
#include <algorithm>
#include <cmath>
#include <memory>

#include "damage/damage_case.h"
#include "foundation/parallel_for.h"
#include "geometry/units.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// A heel is balanced when the centres of gravity and buoyancy lie within this many length
// units of each other along the ship; passes beyond the last leave the heel unsolved.
constexpr float kLeverTolerance = 0.002f;
constexpr int32_t kMaxPasses = 25;

struct THopperLoad {
  float Displacement = 0;
  T3DCoordinate COG{};
};

// The intact condition with the cargo of every loaded hopper at the current heel and trim.
THopperLoad LoadHoppers(TNavoHopperData& Hoppers, const TNavoHydrostaticCalc& Calc, const TNavoProjectSettings& Project,
                        float Displacement, const T3DCoordinate& COG) {
  THopperLoad load{Displacement, COG};
  double w = 0, mx = 0, my = 0, mz = 0;
  for (TNavoHopperRecord& h : Hoppers) {
    h.Loaded = false;
    auto* tank = dynamic_cast<TNavoTank*>(h.Tank);
    if (tank == nullptr || std::fabs(h.InitialVolume) <= 1e-4f) continue;
    const float density = tank->RelativeDensity();
    const T3DCoordinate direction = FillingDirection(Calc.HeelingAngle(), Calc.TrimAngle(), density);
    T3DPlane plane{};
    TNavoMeshProperties cargo;
    if (!tank->CalculateFillingLevel(h.InitialVolume, tank->Permeability(), direction, false, plane, cargo)) continue;
    h.Loaded = true;
    h.CargoLevel = plane;
    h.InitialVolume = cargo.Volume;
    const double weight = WeightOfVolume(Project.ProjectUnits(), cargo.Volume, density);
    w += weight;
    mx += weight * cargo.VolCOG.X;
    my += weight * cargo.VolCOG.Y;
    mz += weight * cargo.VolCOG.Z;
  }
  if (w > 0) {
    const double total = static_cast<double>(Displacement) + w;
    load.COG = T3DCoordinate{static_cast<float>((Displacement * static_cast<double>(COG.X) + mx) / total),
                             static_cast<float>((Displacement * static_cast<double>(COG.Y) + my) / total),
                             static_cast<float>((Displacement * static_cast<double>(COG.Z) + mz) / total)};
    load.Displacement = static_cast<float>(total);
  }
  return load;
}

}  // namespace

std::vector<float> DamageAngles(const std::vector<float>& Angles) {
  std::vector<float> result;
  for (float a : Angles)
    if (std::isfinite(a)) result.push_back(a);
  std::sort(result.begin(), result.end());
  std::vector<float> unique;
  for (float a : result)
    if (unique.empty() || std::fabs(a - unique.back()) > 1e-5f) unique.push_back(a);
  return unique;
}

bool TNavoDamageCase::Solve(TNavoHydrostaticCalc* Hydrostatics, const T3DCoordinate& COG, float Displacement,
                            const TNavoModelTanks* NonBuoyantTanks, const std::vector<float>& Angles,
                            TNavoDamageCaseSolution& Solution, TNavoDamagStabCalculations Method) {
  return Solve(Hydrostatics, COG, Displacement, NonBuoyantTanks, nullptr, Angles, Solution, {}, Method);
}

bool TNavoDamageCase::Solve(TNavoHydrostaticCalc* Hydrostatics, const T3DCoordinate& COG, float Displacement,
                            const TNavoModelTanks* NonBuoyantTanks, const TNavoCriticalPoints* Openings,
                            const std::vector<float>& Angles, TNavoDamageCaseSolution& Solution,
                            const TNavoHopperData& Hoppers, TNavoDamagStabCalculations Method,
                            const TNavoStopToken* Stop) {
  if (Hydrostatics == nullptr || FOwner == nullptr) return false;
  // "Flooded for larger angles" needs the angles ascending.
  const std::vector<float> angles = DamageAngles(Angles);
  if (angles.empty()) return false;
  Solution.SetSolved(false);
  const TNavoModelOwner& model = FOwner->ModelOwner();
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  const TNavoProjectSettings& project = model.ProjectSettings();

  // The damaged set in tank-list order, less the non-buoyant tanks.
  TNavoTanks sorted;
  for (TNavoTank* t : FTanks) AddTankSorted(host, sorted, t);
  TNavoModelTanks damaged;
  for (TNavoTank* t : sorted) {
    TNavoModelTank* m = t;
    if (NonBuoyantTanks == nullptr ||
        std::find(NonBuoyantTanks->begin(), NonBuoyantTanks->end(), m) == NonBuoyantTanks->end())
      damaged.push_back(m);
  }
  TNavoHopperData hoppers = Hoppers;
  for (TNavoHopperRecord& h : hoppers) {
    const auto it = std::find(damaged.begin(), damaged.end(), h.Tank);
    if (it == damaged.end()) continue;
    damaged.erase(it);
    h.Damaged = true;
  }
  // The openings as Balance tests them.
  std::vector<TNavoTankConnection> openingRecords;
  TNavoConnectionList openingList;
  if (Openings != nullptr) {
    for (const TNavoCriticalPoint* p : *Openings)
      if (p != nullptr)
        openingRecords.push_back({p->Location(), p->FConnectstank, p->FConnectedTo, p->FTwoWayConnection});
    for (const TNavoTankConnection& c : openingRecords) openingList.push_back(&c);
  }
  // The tank connections of the damaged set, each point once, in the model's order.
  std::vector<std::pair<const TNavoCriticalPoint*, const TNavoTankConnection*>> connections;
  for (TNavoModelTank* t : damaged)
    for (const TNavoTankConnection* c : t->AssembleConnections()) {
      const TNavoCriticalPoint* p = PointOfConnection(model, c);
      if (p == nullptr ||
          std::any_of(connections.begin(), connections.end(), [p](const auto& E) { return E.first == p; }))
        continue;
      connections.emplace_back(p, c);
    }
  std::sort(connections.begin(), connections.end(), [&model](const auto& A, const auto& B) {
    return IndexOfCriticalPoint(model, A.first) < IndexOfCriticalPoint(model, B.first);
  });

  Solution.SetGZReduced(Method == dsAddedWeight);
  TNavoHydrostaticsHeel heelTo = Solution.HeelTo();
  const bool exact = project.FStabilityCalculations == tsExact;
  for (size_t at = 0; at < angles.size();) {
    if (Stop != nullptr && Stop->StopRequested()) return false;
    const float angle = angles[at];
    const bool deciding = heelTo == hhAuto;
    const float heel = heelTo == hhStarboard ? -std::fabs(angle) : std::fabs(angle);
    Hydrostatics->SetHeelingAngle(heel);
    Hydrostatics->SetTrim(0);
    TNavoConnectionList submerged;
    TNavoCrosscurvesData record;
    float previousTrim = 0;
    int32_t passes = 0;
    bool balanced = false;
    double spoil = 0;
    THopperLoad load = LoadHoppers(hoppers, *Hydrostatics, project, Displacement, COG);
    // Hopper cargo levels with the ship: its centre of gravity depends on the trim the
    // balance finds, so balance and cargo are repeated until the longitudinal lever
    // between them vanishes (one pass without hoppers).
    for (;;) {
      Hydrostatics->SetTrim(0);
      submerged.clear();
      if (!Hydrostatics->Balance(load.Displacement, load.COG, true, true, heelTo, record, NonBuoyantTanks, &damaged,
                                 Openings != nullptr ? &openingList : nullptr, &submerged,
                                 hoppers.empty() ? nullptr : &hoppers)) {
        balanced = false;
        break;
      }
      const float trim = record.Trim;
      Hydrostatics->SetTrim(trim);
      load = LoadHoppers(hoppers, *Hydrostatics, project, Displacement, COG);
      spoil = load.Displacement - Displacement;
      T3DCoordinate g = load.COG, b = record.CenterOfBuoyancy;
      if (exact) {
        g = Hydrostatics->RotatePoint(g);
        b = Hydrostatics->RotatePoint(b);
      }
      const float lever = g.X - b.X;
      ++passes;
      // A trim that no longer moves ends the search whatever the lever's sign; the
      // residual stays as it was.
      const bool stagnant = std::fabs(trim - previousTrim) < 0.001f && passes > 1;
      previousTrim = trim;
      if (std::fabs(lever) <= kLeverTolerance || stagnant) {
        balanced = true;
        break;
      }
      if (passes > kMaxPasses) break;
    }
    if (!balanced) break;
    // The first balance decides the side; heeled the other way, this heel is balanced
    // again on it.
    if (deciding && heelTo == hhStarboard && heel > 0.0f) continue;
    Solution.SetHeelTo(heelTo);
    // With added weight the flood water is part of the displacement: the righting moment
    // stays, the lever is that moment over the heavier ship.
    if (Method == dsAddedWeight && record.WaterInflow > 1e-5f) {
      const float w = WeightOfVolume(project.ProjectUnits(), record.WaterInflow, project.ProjectWaterRelativeDensity());
      if (record.Displacement + w != 0.0f) record.GZ = record.GZ * record.Displacement / (record.Displacement + w);
    }
    // Flooding through connections that went under at this heel: the far tank joins the
    // damaged set for this and every larger heel.
    for (size_t i = 0; i < connections.size();) {
      const TNavoCriticalPoint* point = connections[i].first;
      const TNavoTankConnection* connection = connections[i].second;
      const bool under = std::any_of(submerged.begin(), submerged.end(), [&](const TNavoTankConnection* S) {
        return S == connection || PointOfConnection(model, S) == point;
      });
      TNavoModelTank* reached = nullptr;
      if (under) {
        if (std::find(damaged.begin(), damaged.end(), point->FConnectstank) != damaged.end())
          reached = point->GetConnectedTank(point->FConnectstank);
        else if (point->FTwoWayConnection &&
                 std::find(damaged.begin(), damaged.end(), point->FConnectedTo) != damaged.end())
          reached = point->GetConnectedTank(point->FConnectedTo);
      }
      if (reached == nullptr || std::find(damaged.begin(), damaged.end(), reached) != damaged.end()) {
        ++i;
        continue;
      }
      damaged.push_back(reached);
      AddPointSorted(model, Solution.IgnoreOpenings(), point);
      AddPointSorted(model, Solution.IncludeOpenings(), point);
      connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Solution.Add(record);
    Solution.Record(Solution.NGZData() - 1).SpoilWeight = static_cast<float>(spoil);
    ++at;
  }
  Solution.SetSolved(true);
  return true;
}

}  // namespace navo
