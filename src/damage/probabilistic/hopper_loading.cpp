// A dredger at its partial and deepest subdivision drafts sails with hopper cargo: the
// hoppers are filled with their contents at the current density, the free surfaces of
// heavy cargo count less, and the ship is floated at the total weight so that G lies
// where the density's GM puts it.
#include <cmath>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/loading_host.h"
#include "loading/solver/loading_options.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Heavy cargo settles: its free surface counts less from 1.4 and not at all from 2.0.
float ReducedFreeSurfaceMoment(float Moment, float Density) {
  // The share falls linearly between the two densities: at 1.7 half of the moment is left.
  if (Density <= 1.4f) return Moment;
  if (Density >= 2.0f) return 0.0f;
  return Moment * (1.0f - (Density - 1.4f) / 0.6f);
}

// The overflows of the hopper where the method puts them before it is filled.
void PlaceOverflows(TNavoTank& Tank, int32_t Method, float Volume, const T3DCoordinate& Direction) {
  // For foSpoilLevel the overflows are raised, the level of the volume is found, and each overflow
  // is then set to that plane. Where no level is found they go to their lowest position.
  if (Method == foSpoilLevel) {
    Tank.RaiseOverflows();
    T3DPlane plane{};
    TNavoMeshProperties props;
    const bool found = Tank.CalculateFillingLevel(Volume, Tank.GetPermeability(), Direction, false, plane, props);
    for (int32_t i = 0; i < Tank.NumberOfOverflows(); ++i) {
      TNavoTankOverflow& o = *Tank.Overflow(i);
      if (found)
        o.SetHeight(plane);
      else
        o.SetCurrentHeight(std::min(o.MinHeight(), o.MaxHeight()));
    }
    return;
  }
  for (int32_t i = 0; i < Tank.NumberOfOverflows(); ++i) {
    TNavoTankOverflow& o = *Tank.Overflow(i);
    // The two limits may be stored in either order, so they are sorted before one is picked: the
    // lower for foIgnore, the higher for any other method.
    const float lo = std::min(o.MinHeight(), o.MaxHeight()), hi = std::max(o.MinHeight(), o.MaxHeight());
    o.SetCurrentHeight(Method == foIgnore ? lo : hi);
  }
}

}  // namespace

// Runs near the end of Initialize, on the calculation already set to the draft and trim given
// there. It fills the hoppers, sums weights and moments with the ship excluding hopper cargo,
// balances at the total and then works back from KM to the heights of G. A refusal can leave S
// partly changed, but Initialize has not marked it as initialized by then.
bool TNavoProbDamageStability::InitializeHopperLoading(TNavoProbDamageDraftSettings& S, TNavoHydrostaticCalc& Calc,
                                           std::string* Error) {
  const auto refuse = [Error](int32_t Why) {
    if (Error != nullptr) *Error = GetUserString(Why);
    return false;
  };
  const std::vector<TNavoDamStabHopperRecord>& densities = FPreferences.HopperDensities;
  if (CurrentDensity < 0 || CurrentDensity >= static_cast<int32_t>(densities.size()))
    return refuse(2474);
  const TNavoDamStabHopperRecord& record = densities[static_cast<size_t>(CurrentDensity)];
  const float rho = record.HopperDensity;
  if (!std::isfinite(rho) || rho <= 0.0f) return refuse(2475);
  const float displExcl = FPreferences.DisplExlHopper;
  if (!std::isfinite(displExcl) || displExcl <= 0.0f)
    return refuse(2476);
  const TNavoProjectSettings* project = FOwner->LoadingHost().ProjectSettings();
  const TNavoUnitType units = project != nullptr ? project->ProjectUnits() : fuMetric_M;
  S.HopperDesiredGM = record.CalculationGM;

  // The sum starts from the ship without hopper cargo, which was checked to be above 0, so the
  // divisions by the total below hold even when no hopper is filled.
  double total = displExcl, hopperWeight = 0.0;
  TVector3d totalMoment = ToVector3d(FPreferences.COGExclHopper) * displExcl, hopperMoment;
  float fsm = 0.0f;
  // This must come before InitialDisplacement is overwritten further down. It is the cargo weight
  // the given draft allows, whereas S.HopperWeight is summed from the volumes actually found.
  FPreferences.HopperWeight = S.InitialDisplacement - displExcl;
  const T3DCoordinate direction = FillingDirection(0.0f, Calc.TrimAngle(), rho);
  for (const TNavoHopperContents& h : FPreferences.HopperContents) {
    if (h.Tank == nullptr) continue;
    TNavoTank& tank = *h.Tank;
    // Negative contents count as an empty hopper.
    const float volume = VolumeOfWeight(units, std::max(h.Contents, 0.0f), rho);
    PlaceOverflows(tank, FPreferences.OverflowMethod, volume, direction);
    // The density stays on the tank after this method returns; the THopperState in Initialize puts
    // the old one back.
    tank.SetRelativeDensityQuietly(rho);
    T3DPlane plane{};
    TNavoMeshProperties props;
    // A hopper without a filling level adds no weight, moment or record.
    if (!tank.CalculateFillingLevel(volume, tank.GetPermeability(), direction, false, plane, props)) continue;
    // The weight comes from the volume found, not the volume asked for, so that it agrees with the
    // level and centre used beside it.
    const double w = WeightOfVolume(units, props.Volume, rho);
    hopperWeight += w;
    hopperMoment += ToVector3d(props.VolCOG) * w;
    total += w;
    totalMoment += ToVector3d(props.VolCOG) * w;
    TNavoHopperRecord hopper;
    hopper.Tank = &tank;
    hopper.CargoLevel = plane;
    hopper.InitialVolume = props.Volume;
    hopper.Loaded = true;
    tank.ExtractOpenings(FPreferences.OverflowMethod == foIgnore, hopper.Openings, hopper.NOpenings);
    S.Hoppers.push_back(std::move(hopper));
    if (volume >= 1e-4f) fsm += tank.CalculateFreeSurfaceMoment(plane, &Calc);
  }
  // The moments of all hoppers are summed first and reduced once, as they share one density.
  S.HopperFSM = ReducedFreeSurfaceMoment(fsm, rho);
  S.TotalDisplacement = static_cast<float>(total);
  S.TotalCOG = ToCoordinate(totalMoment * (1.0 / total));
  // The virtual rise of G is the free surface moment over the total weight: 5000 over 10000 gives
  // 0.5.
  S.HopperGG_acc = static_cast<float>(S.HopperFSM / total);
  S.HopperWeight = static_cast<float>(hopperWeight);
  // Without cargo HopperCOG is not set here; its term in the height of G below is then multiplied
  // by a weight of 0.
  if (hopperWeight > 0.0) S.HopperCOG = ToCoordinate(hopperMoment * (1.0 / hopperWeight));
  S.GM = 0.0f;
  S.InitialCOG = FPreferences.COGExclHopper;
  S.InitialDisplacement = displExcl;

  TNavoHydrostaticsHeel heel = hhAuto;
  TNavoCrosscurvesData balanced;
  // The centre's height is provisional here, since KM is known only once the ship floats at the
  // total weight. TotalCOG.Z is replaced right after.
  if (!Calc.Balance(S.TotalDisplacement, S.TotalCOG, false, true, heel, balanced))
    return refuse(2477);
  Calc.Calculate();
  const float km = Calc.Data().KMtransverse;
  // With KM 12, a desired GM of 1.5 and a free surface rise of 0.5, G lies at 10.
  S.TotalCOG.Z = km - S.HopperDesiredGM - S.HopperGG_acc;
  // The ship's own G follows from the moments: a total of 10000 at 10 less cargo of 4000 at 8
  // leaves 68000, which over 6000 gives 11.33.
  S.InitialCOG.Z = static_cast<float>((total * S.TotalCOG.Z - hopperWeight * S.HopperCOG.Z) / displExcl);
  // This GM is before the free surface correction, so it exceeds the desired one by HopperGG_acc:
  // 12 less 10 is 2, not 1.5. Together with the balanced draft it replaces the value Initialize
  // started from.
  S.GM = km - S.TotalCOG.Z;
  S.Draft = Calc.Draft();
  return true;
}

}  // namespace navo
