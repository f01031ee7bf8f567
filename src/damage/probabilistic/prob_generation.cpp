// Generation of the probabilistic damage cases: the candidate tanks, the zones of each
// side from the tanks' (or the user's) limits, and every damage of a span of adjacent
// zones up to a transverse and a vertical limit, identical ones under the first.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "damage/probabilistic/default_permeability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/sorting.h"
#include "loading/loading_host.h"
#include "model/intersection.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// Boundaries closer than this are one bulkhead.
constexpr double kMergeDistance = 0.002;

// A model with thousands of zone limits is refused at once instead of generating for
// minutes into gigabytes; a real ship has tens of zones a side.
constexpr size_t kMaxZonesPerSide = 500;

// Sorted, neighbours within 1e-5 dropped.
std::vector<float> SortedBoundaries(std::vector<float> Values) {
  TFloatArray values(Values.begin(), Values.end());
  auto count = static_cast<int32_t>(values.size());
  // SortValues takes the number of values in count and leaves there how many it kept, so only that
  // many are copied out.
  SortValues(values, count, true);
  return {values.begin(), values.begin() + count};
}

// Neighbours closer than kMergeDistance go to their mean, a merged value compared again
// with the next; the outermost boundaries stay where they were.
std::vector<float> MergeCloseBoundaries(std::vector<float> Values) {
  if (Values.size() < 2) return Values;
  const float first = Values.front(), last = Values.back();
  size_t i = 0;
  // The position moves on only when a pair stays apart. Inner limits of 10.000, 10.0015 and 10.003
  // first give 10.00075, which lies 0.00225 from 10.003, so two limits remain.
  while (i + 1 < Values.size()) {
    if (static_cast<double>(Values[i + 1]) - Values[i] < kMergeDistance) {
      Values[i] = 0.5f * (Values[i] + Values[i + 1]);
      Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  // A merge at either end moves the outermost value to a mean: 0, 0.001 and 50 become 0.0005 and
  // 50. Putting the ends back keeps the zones running over the full length.
  Values.front() = first;
  Values.back() = last;
  return Values;
}

// Centre compartments bound the zones of both sides, side compartments only those of their own.
// Each DamageSide other than starboard is treated as port.
bool CompartmentCounts(TNavoCompartmentSide Side, TNavoHydrostaticsHeel DamageSide) {
  if (Side == csCenter) return true;
  return DamageSide == hhStarboard ? Side == csStarboard : Side == csPort;
}

// The position found here is the one BValue and HValue of the zone take. It is -1 for a tank that
// lies in the span but was not put in this zone, as ExtractZones does with tanks beyond the half
// breadth.
int32_t IndexInZone(const TNavoProbDamageZone& Zone, const TNavoTank* Tank) {
  for (int32_t i = 0; i < Zone.NumberOfTanks(); ++i)
    if (Zone.GetTank(i) == Tank) return i;
  return -1;
}

}  // namespace

// Inactive tanks may hold an error without blocking anything. Faulty is emptied first and then
// names each offending tank, which BuildDamageCases hands on in its outcome.
bool TNavoProbDamageStability::CheckTanks(std::vector<TNavoTank*>& Faulty) const {
  Faulty.clear();
  for (TNavoTank* t : ModelTanks())
    if (t != nullptr && t->Active() && t->GetError()) Faulty.push_back(t);
  return Faulty.empty();
}

// Gives the tanks a damage can flood: active, buoyant and starting below the maximum damage
// height. Zone making, case generation and the tank overview all take their tanks from here, so a
// change to the selection changes all three.
void TNavoProbDamageStability::AssembleTanks(std::vector<TNavoTank*>& Dest) const {
  Dest.clear();
  const std::vector<TNavoTank*> tanks = ModelTanks();
  Dest.reserve(tanks.size());
  const double top = Rules().MaxDamageHeight();
  for (TNavoTank* t : tanks) {
    if (t == nullptr || t->NonBuoyant() || !t->Active()) continue;
    // The compartments are built before the lowest point of the tank is read below.
    for (int32_t i = 0; i < t->NumberOfCompartments(); ++i)
      if (TNavoTankCompartment* c = t->Compartment(i)) c->BuildIfNeeded();
    // A tank whose lowest point is exactly at the maximum height is left out: with a height of
    // 12.5 one starting at 12.4 is kept and one at 12.5 is not.
    if (top > t->GetMin().Z) Dest.push_back(t);
  }
}

// A hopper is recognised by having an overflow or an open top. Unlike AssembleTanks, this tests
// neither buoyancy nor the maximum damage height.
void TNavoProbDamageStability::AssembleHoppers(std::vector<TNavoTank*>& Dest) const {
  Dest.clear();
  for (TNavoTank* t : ModelTanks()) {
    if (t == nullptr || !t->Active() || (t->NumberOfOverflows() == 0 && !t->GetOpenTop())) continue;
    for (int32_t i = 0; i < t->NumberOfCompartments(); ++i)
      if (TNavoTankCompartment* c = t->Compartment(i)) c->BuildIfNeeded();
    Dest.push_back(t);
  }
}

// Works in place and drops the cases that GenerateZoneCases gave a parent, leaving the first of
// each identical set. Only pointers leave the list; the cases themselves are not deleted.
void TNavoProbDamageStability::AssembleUniqueCases(std::vector<TNavoProbDamageCase*>& Source) {
  std::erase_if(Source, [](const TNavoProbDamageCase* c) { return c == nullptr || c->ParentCase() != nullptr; });
}

// Returns the longitudinal limits of one side's zones in rising order, so n limits stand for n - 1
// zones. The list starts from the terminals, which must therefore be calculated before this is
// called.
std::vector<float> TNavoProbDamageStability::ZoneBoundaries(const std::vector<TNavoTank*>& Tanks,
                                                            TNavoHydrostaticsHeel Side) const {
  std::vector<float> limits{AftTerminal, ForwardTerminal};
  if (FPreferences.ZoneGenerationType == fzUser) {
    // A limit beyond the terminals would make a zone outside the ship.
    for (float x : FPreferences.UserZones)
      if (std::isfinite(x)) limits.push_back(std::clamp(x, AftTerminal, ForwardTerminal));
    // User limits do not go through MergeCloseBoundaries, so a narrow zone the user asked for
    // stays. A limit of -5 with the aft terminal at 0 is clamped to 0 and then dropped as a
    // duplicate of the terminal.
    return SortedBoundaries(limits);
  }
  double total = 0.0;
  for (TNavoTank* t : Tanks) total += t->GetMaxVolume();
  const auto totalVolume = static_cast<float>(total);  // as the zones keep it
  const bool coarse = Coarse();
  const bool compartments = FPreferences.ZoneGenerationType == fzCompartment ||
                            FPreferences.ZoneGenerationType == fzCompartmentCoarse;
  bool contributed = false;
  for (TNavoTank* t : Tanks) {
    // In a coarse generation a tank with no more than 0.3% of the total volume sets no limit: of a
    // total of 10000, a tank of 25 is passed over and one of 40 counts. Such a tank can still be
    // damaged, since ExtractZones offers every tank to every zone.
    if (coarse && t->GetMaxVolume() <= 0.003 * totalVolume) continue;
    contributed = true;
    limits.push_back(t->GetMin().X);
    limits.push_back(t->GetMax().X);
    // Without compartments the limits do not depend on Side, so port and starboard get the same
    // zones.
    if (!compartments) continue;
    for (int32_t i = 0; i < t->NumberOfCompartments(); ++i) {
      TNavoTankCompartment* c = t->Compartment(i);
      if (c == nullptr || !CompartmentCounts(c->GetCompartmentSide(), Side)) continue;
      limits.push_back(c->GetMin().X);
      limits.push_back(c->GetMax().X);
    }
  }
  // When no tank set a limit, the two terminals alone are returned and the whole length is one
  // zone.
  return contributed ? MergeCloseBoundaries(SortedBoundaries(limits)) : limits;
}

// Replaces the zones of both sides. The extents come first because ZoneBoundaries starts from the
// terminals; when they cannot be calculated the old extents are put back and the zones are left as
// they were.
bool TNavoProbDamageStability::ExtractZones(std::string* Error) {
  std::vector<TNavoTank*> tanks;
  AssembleTanks(tanks);
  const float aft = AftTerminal, forward = ForwardTerminal, breadth = SubdivisionBreadth;
  if (!CalculateSubdivisionExtents(Error)) {
    AftTerminal = aft;
    ForwardTerminal = forward;
    SubdivisionBreadth = breadth;
    return false;
  }
  NeedsRebuild = false;
  FPortZones.clear();
  FStarboardZones.clear();
  FSubdivisionWaterline.reset();
  double total = 0.0;
  for (TNavoTank* t : tanks) total += t->GetMaxVolume();
  TotalTankVol = static_cast<float>(total);
  // The reach test below adds a margin to the B factor. With a breadth of 16, a B factor of 7.99
  // gives 7.991 and passes, while 7.9995 gives 8.0005 and keeps the tank out of the zone.
  const double halfBreadth = SubdivisionBreadth / 2.0;
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    const std::vector<float> limits = ZoneBoundaries(tanks, side);
    if (tanks.empty()) continue;  // no zone without a tank to damage
    // Neighbouring zones share a limit: 0, 20 and 50 make the zones 0 to 20 and 20 to 50. A tank
    // crossing the limit at 20 can enter both.
    for (size_t i = 0; i + 1 < limits.size(); ++i) {
      TNavoProbDamageZone& zone = AddZone(side, limits[i], limits[i + 1]);
      for (TNavoTank* t : tanks) {
        if (!TankInZone(*t, zone.X1, zone.X2, side)) continue;
        // A tank a damage from this side cannot reach within half the breadth is no
        // part of its zones; one test for both sides keeps a symmetric ship symmetric.
        if (FPreferences.CalculationType == fcSOLAS2009 &&
            !(CalculateBFactor(*t, zone.X1, zone.X2, side) + 0.001 < halfBreadth - 1e-5))
          continue;
        zone.AddTank(t, 0.0f, 0.0f, 0.0f);
      }
      // Called once the zone holds all its tanks, which went in with zeros for their three values.
      CalculateSubdivisionFactors(zone);
    }
  }
  MarkChanged();
  return true;
}

// Makes the cases of one side from zones that must already exist. False means the bound on the
// number of cases was reached; the cases made so far then stay in the list, and the caller has to
// put the old ones back.
bool TNavoProbDamageStability::GenerateZoneCases(TNavoHydrostaticsHeel Side, int32_t MaxZones) {
  if (Side != hhPort && Side != hhStarboard) return true;
  std::vector<TNavoTank*> tanks;
  AssembleTanks(tanks);
  const TNavoProbDamageZoneList& zones = Zones(Side);
  const auto nz = static_cast<int32_t>(zones.size());
  // Without zones this becomes 0 and the loops below make nothing.
  MaxZones = std::min(MaxZones, nz);
  const double lmax = Rules().MaxDamageLength();
  // A damage reaching no higher than this draught makes no case. The old rules measure from the
  // partial draught, the others from the light-service one.
  const double dmin = FPreferences.CalculationType == fcOldRules ? FPartialDraft.Draft : FLightServiceDraft.Draft;
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  // The first unique case of each set of damaged tanks, by their places in the tank list.
  std::map<std::vector<int32_t>, TNavoProbDamageCase*> firstOf;
  // The span has n adjacent zones from zone j, both counted from 1. With five zones and n = 3, j
  // runs from 1 to 3, and the last span ends at index 3 + 3 - 2 = 4 of the list.
  for (int32_t n = 1; n <= MaxZones; ++n)
    for (int32_t j = 1; j <= nz - n + 1; ++j) {
      const TNavoProbDamageZone& first = *zones[static_cast<size_t>(j - 1)];
      const TNavoProbDamageZone& last = *zones[static_cast<size_t>(j + n - 2)];
      const float x1 = first.X1, x2 = last.X2;
      // Only the zones between the two end ones are held against the maximum length, since a
      // damage need only touch the ends. Zones of 10, 12 and 8 give 30 - 10 - 8 = 12. One or two
      // zones have nothing between them and are not tested.
      if (n >= 3 && (x2 - x1) - (first.X2 - first.X1) - (last.X2 - last.X1) > lmax) continue;
      std::vector<TNavoTank*> span;
      for (TNavoTank* t : tanks)
        if (TankInZone(*t, x1, x2, Side)) span.push_back(t);
      if (span.empty()) continue;
      // The damaged tanks keep the order of this list, so sorting here makes the same set of tanks
      // give the same key further down. Unsorted, identical damages could be taken for different
      // ones.
      std::stable_sort(span.begin(), span.end(), [&host](const TNavoTank* a, const TNavoTank* b) {
        return host.IndexOfTank(a) < host.IndexOfTank(b);
      });
      TFloatArray b, h;
      float hmax = 0.0f;
      // A span for which either list of limits cannot be made is passed over. The loops start at
      // entry 1, so a list with a single entry gives no case.
      if (!AssembleBValues(Side, j, n, b) || !AssembleHValues(Side, j, n, h, hmax)) continue;
      for (size_t k = 1; k < b.size(); ++k)
        for (size_t m = 1; m < h.size(); ++m) {
          if (!(h[m] > dmin)) continue;
          std::vector<TNavoTank*> damaged;
          for (TNavoTank* t : span)
            for (int32_t z = j; z < j + n; ++z) {
              const TNavoProbDamageZone& zone = *zones[static_cast<size_t>(z - 1)];
              const int32_t at = IndexInZone(zone, t);
              // Both limits must pass the tank's own values by more than 1e-4. A limit of 2.0 does
              // not damage a tank with a B value of 2.0, as 1.9999 is not greater; the next limit
              // of 3.5 does.
              if (at >= 0 && b[k] - 1e-4 > zone.BValue(at) && h[m] - 1e-4 > zone.HValue(at)) {
                damaged.push_back(t);
                // One zone in which the tank is reached is enough. Going on would list a tank that
                // runs through several zones more than once and spoil the key.
                break;
              }
            }
          if (damaged.empty()) continue;
          // Tested before a case is added, so a side can hold exactly MaxCasesPerSide cases and no
          // more.
          if (Cases(Side).size() >= MaxCasesPerSide) return false;
          TNavoProbDamageCase& c = AddCase(Side);
          c.SetSpan(j, n, static_cast<int32_t>(k), static_cast<int32_t>(m));
          c.SetExtents(x1, x2);
          std::vector<int32_t> key;
          for (TNavoTank* t : damaged) {
            c.AddTank(t);
            key.push_back(host.IndexOfTank(t));
          }
          // The insertion succeeds only for a new set of tanks; otherwise it yields the case
          // stored earlier, which becomes the parent. If tanks 3 and 7 are hit by two vertical
          // limits, the second case points to the first. As n rises, the parent has the fewest
          // zones. The map holds addresses, so cases must not move while more are added.
          const auto [at, unique] = firstOf.emplace(std::move(key), &c);
          if (!unique) c.SetParentCase(at->second);
        }
    }
  return true;
}

// Everything that can refuse the generation is tested before the zones and cases are touched.
// After that the old lists are set aside, new ones are made, and only a side that outgrows its
// bound brings the old state back.
TNavoGenerationOutcome TNavoProbDamageStability::BuildDamageCases() {
  TNavoGenerationOutcome outcome;
  if (FOwner == nullptr) {
    outcome.Refused = GetUserString(2460);
    return outcome;
  }
  if (!CheckTanks(outcome.Faulty)) {
    outcome.Refused = GetUserString(2461);
    return outcome;
  }
  const TNavoProbDamagePreferences& p = FPreferences;
  const bool minorOnly = p.ZoneGenerationType == fzMinorDamagesOnly;
  // The range test depends on the order of the enumeration, with fzCompartment first and
  // fzMinorDamagesOnly last.
  if (p.ZoneGenerationType < fzCompartment || p.ZoneGenerationType > fzMinorDamagesOnly) {
    outcome.Refused = GetUserString(2462);
    return outcome;
  }
  if (p.MaxDamagedZones < 1) {
    outcome.Refused = GetUserString(2463);
    return outcome;
  }
  // ZoneBoundaries would silently leave out a limit that is not a finite number; here the user is
  // told instead.
  if (p.ZoneGenerationType == fzUser &&
      std::any_of(p.UserZones.begin(), p.UserZones.end(), [](float x) { return !std::isfinite(x); })) {
    outcome.Refused = GetUserString(2464);
    return outcome;
  }
  if (!minorOnly) {
    std::vector<TNavoTank*> tanks;
    AssembleTanks(tanks);
    if (tanks.empty()) {
      outcome.Refused = GetUserString(2465);
      return outcome;
    }
  }
  // The extents decide every zone: a hull without them changes nothing.
  const float aft = AftTerminal, forward = ForwardTerminal, breadth = SubdivisionBreadth;
  std::string why;
  if (!CalculateSubdivisionExtents(&why)) {
    AftTerminal = aft;
    ForwardTerminal = forward;
    SubdivisionBreadth = breadth;
    outcome.Refused = FormatUserString(2466, {why});
    return outcome;
  }
  // The limits are counted with the new terminals before anything is replaced. With 501 limits
  // there are 500 zones, which is still accepted; one more is refused and the old extents return.
  if (!minorOnly) {
    std::vector<TNavoTank*> tanks;
    AssembleTanks(tanks);
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      if (const size_t zones = ZoneBoundaries(tanks, side).size() - 1; zones > kMaxZonesPerSide) {
        AftTerminal = aft;
        ForwardTerminal = forward;
        SubdivisionBreadth = breadth;
        outcome.Refused =
            FormatUserString(2467, {std::to_string(zones), std::to_string(kMaxZonesPerSide)});
        return outcome;
      }
  }
  // What a generation that grows past its bound puts back.
  struct TBefore {
    TNavoProbDamageZoneList PortZones, StarboardZones;
    TNavoProbCaseList PortCases, StarboardCases;
    std::unique_ptr<TNavoIntersection> Waterline;
    float TotalTankVol;
    bool NeedsRebuild, NeedsRecalculate, FileChanged;
  } before{{}, {}, {}, {}, {}, TotalTankVol, NeedsRebuild, NeedsRecalculate,
           FOwner->LoadingHost().FileChanged()};
  // Swapping with empty lists clears the members and keeps the old contents without copying a
  // case, so they can be moved back whole.
  std::swap(before.PortZones, FPortZones);
  std::swap(before.StarboardZones, FStarboardZones);
  std::swap(before.PortCases, FPortCases);
  std::swap(before.StarboardCases, FStarboardCases);
  std::swap(before.Waterline, FSubdivisionWaterline);
  NeedsRebuild = false;
  // The members are empty by now, so the old cases are looked for in before.
  const bool anyCases = !before.PortCases.empty() || !before.StarboardCases.empty();
  if (minorOnly) {
    // Only the minor damages are made again: the zones stay, and the regular cases too
    // unless the user lets them go.
    std::swap(before.PortZones, FPortZones);
    std::swap(before.StarboardZones, FStarboardZones);
    // The question is put only when there are cases to lose. If the user lets them go, the member
    // lists simply stay empty.
    if (!(anyCases && !FQuestions->KeepRegularCases())) {
      std::swap(before.PortCases, FPortCases);
      std::swap(before.StarboardCases, FStarboardCases);
    }
  }
  // The zones have to be there before GenerateZoneCases runs, as it makes nothing from an empty
  // list.
  if (!minorOnly) ExtractZones();
  CalculateSubdivisionExtents();
  BuildSubdivisionWaterline();
  if (!minorOnly && !(GenerateZoneCases(hhPort, p.MaxDamagedZones) &&
                      GenerateZoneCases(hhStarboard, p.MaxDamagedZones))) {
    FPortZones = std::move(before.PortZones);
    FStarboardZones = std::move(before.StarboardZones);
    FPortCases = std::move(before.PortCases);
    FStarboardCases = std::move(before.StarboardCases);
    FSubdivisionWaterline = std::move(before.Waterline);
    AftTerminal = aft;
    ForwardTerminal = forward;
    SubdivisionBreadth = breadth;
    TotalTankVol = before.TotalTankVol;
    NeedsRebuild = before.NeedsRebuild;
    NeedsRecalculate = before.NeedsRecalculate;
    // ExtractZones has marked the model as changed by this point, so the flags are put back along
    // with the lists. A refused generation then does not ask for a file to be saved.
    FOwner->LoadingHost().SetFileChanged(before.FileChanged);
    outcome.Refused = FormatUserString(2468, {std::to_string(MaxCasesPerSide)});
    return outcome;
  }
  // The old minor damages go in either case. If they are not asked for, the sets stay empty and
  // count as zero below.
  for (const auto& set : FMinorDamages) set->ClearDamageCases();
  if (minorOnly || p.IncludeMinorDamages)
    for (const auto& set : FMinorDamages) set->BuildDamageCases();
  // After a run for minor damages only, these counts are of the regular cases that were kept.
  outcome.PortCases = static_cast<int32_t>(FPortCases.size());
  outcome.StarboardCases = static_cast<int32_t>(FStarboardCases.size());
  for (const auto& set : FMinorDamages)
    outcome.MinorCases += set->NumberOfPortDamages() + set->NumberOfStarboardDamages();
  if (outcome.PortCases + outcome.StarboardCases + outcome.MinorCases > 0) MarkChanged();
  NeedsRecalculate = false;
  return outcome;
}

// Asks only when a rebuild is pending and there are regular cases it would replace. The result is
// true only if new cases were generated. Declining for good clears the pending rebuild, so the
// question stays away until something sets it again.
bool TNavoProbDamageStability::ShowRecalculateWarning() {
  if (!NeedsRebuild || (FPortCases.empty() && FStarboardCases.empty())) return false;
  bool doNotAsk = false;
  if (FQuestions->RegenerateCases(doNotAsk)) return BuildDamageCases().Generated();
  if (doNotAsk) {
    NeedsRebuild = false;
    MarkChanged();
  }
  return false;
}

float TNavoProbDamageStability::DamagePermeability(TNavoProbDamDraftType Draft, const TNavoWeightGroup* Group) const {
  // Without the qualifier the name would find this member instead of the free function.
  return navo::DamagePermeability(*this, Draft, Group);
}

// Only a dredger at the summer draught is calculated per hopper density: four densities with three
// marked give 3 passes, and none marked gives 0.
int32_t TNavoProbDamageStability::NumberOfDensityPasses(TNavoProbDamDraftType Draft) const {
  if (FVesselType != fvDredger || Draft != fdSummer) return 1;
  return static_cast<int32_t>(std::count_if(FPreferences.HopperDensities.begin(), FPreferences.HopperDensities.end(),
                                            [](const TNavoDamStabHopperRecord& r) { return r.Calculate; }));
}

// Works out the loading of one hopper density and copies it to Output. Output.Initialized is true
// only if the whole calculation succeeded; on an index out of range or a failed Initialize the
// other results are not written.
void TNavoProbDamageStability::InitializeHopperLoading(int32_t DensityIndex, TNavoDamStabHopperRecord& Output) {
  const int32_t saved = CurrentDensity;
  // The destructor puts CurrentDensity back on every way out, the early returns included.
  // FSummerDraft is written to as well and is not put back.
  struct TRestore {
    int32_t& Value;
    int32_t Saved;
    ~TRestore() { Value = Saved; }
  } restore{CurrentDensity, saved};
  Output.Initialized = false;
  const auto& densities = FPreferences.HopperDensities;
  if (DensityIndex < 0 || DensityIndex >= static_cast<int32_t>(densities.size())) return;
  CurrentDensity = DensityIndex;
  TNavoProbDamageDraftSettings& s = FSummerDraft;
  // The desired GM has to be in the settings before Initialize runs, since the results are read
  // from the same settings afterwards.
  s.HopperDesiredGM = densities[static_cast<size_t>(DensityIndex)].CalculationGM;
  if (!Initialize(fdSummer, FVesselType == fvDredger)) return;
  Output.HopperWeight = s.HopperWeight;
  Output.HopperCOG = s.HopperCOG;
  Output.TotalDispl = s.TotalDisplacement;
  Output.TotalCOG = s.TotalCOG;
  Output.GM = s.GM;
  Output.HopperFSM = s.HopperGG_acc;
  // The GM after the free surface correction of the hopper: 1.50 with a correction of 0.20 gives
  // 1.30.
  Output.GM_acc = s.GM - s.HopperGG_acc;
  Output.Draft = s.Draft;
  Output.Initialized = true;
}

}  // namespace navo
