// The damage settings follow the hull through a whole-model change: the deterministic
// bulkheads and damage extents with the cases generated from them, and the
// probabilistic subdivision draughts, terminals, zones and cases. Generated cases keep
// their tanks; they stand where the same damage now stands on the moved hull. Every
// number is checked by the rule its setter keeps and stored through that setter.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "model/settings_lists.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"

namespace navo {

namespace {

// A damage runs from the smaller x to the larger, also after a mirror.
void FollowSpan(float& X1, float& X2, TNavoModelStep& Step, const TNavoValueRule& Rule, const TNavoHolderName& Name) {
  Step.Coordinate(X1, 0, Rule, Name);
  Step.Coordinate(X2, 0, Rule, Name);
  if (!Step.Checking() && X2 < X1) std::swap(X1, X2);
}

void FollowDetCase(TNavoDetDamageCase& Case, TNavoModelStep& Step) {
  const auto name = [&] { return FormatUserString(7303, {Case.GetDescription()}); };
  float x1 = Case.X1(), x2 = Case.X2(), z1 = Case.Z1(), z2 = Case.Z2();
  FollowSpan(x1, x2, Step, kDamageCaseExtentRule, name);
  Step.Coordinate(z1, 2, kDamageCaseExtentRule, name);
  Step.Coordinate(z2, 2, kDamageCaseExtentRule, name);
  if (z2 < z1) std::swap(z1, z2);
  if (!Step.Checking()) Case.SetExtents(x1, x2, z1, z2);
}

}  // namespace

void FollowDeterministicDamage(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoDamageStability& damage = Ship.DamageStability();
  TNavoDamageStabilityPreferences& settings = damage.Preferences();
  const auto name = [] { return GetUserString(7302); };
  TFloatArray bulkheads = settings.Bulkheads();
  for (float& x : bulkheads) Step.Coordinate(x, 0, kBulkheadPositionRule, name);
  float length = settings.DamageLength(), penetration = settings.DamagePenetration(), height = settings.DamageHeight();
  Step.Length(length, 0, kDamageLengthRule, name);
  Step.Length(penetration, 1, kDamagePenetrationRule, name);
  Step.Length(height, 2, kDamageHeightRule, name);
  for (int32_t i = 0; i < damage.NumberOfPortCases(); ++i) FollowDetCase(*damage.GetPortCase(i), Step);
  for (int32_t i = 0; i < damage.NumberOfStarboardCases(); ++i) FollowDetCase(*damage.GetStarboardCase(i), Step);
  if (Step.Checking()) return;
  // The cases moved with the settings: they need no new generation.
  const bool regenerate = settings.NeedsRegenerate();
  settings.SetBulkheads(bulkheads);
  settings.SetDamageLength(length);
  settings.SetDamagePenetration(penetration);
  settings.SetDamageHeight(height);
  settings.SetNeedsRegenerate(regenerate);
}

namespace {

// A subdivision draught is a height on the hull: it rises with the hull, and never lies
// below its keel (the base line it is measured from). Its trim turns with a mirror along
// x; its intact condition is derived again at the next run. A draught never set stays
// unset.
void FollowDraft(TNavoProbDamageDraftSettings& Draft, int32_t Name, TNavoModelStep& Step) {
  if (!Draft.DraftSet && Draft.Draft == 0.0f) return;
  const auto name = [Name] { return GetUserString(Name); };
  const TNavoModelTransform& transform = Step.Transform();
  float draft = Draft.Draft, trim = Draft.Trim, gm = Draft.GM, vcg = Draft.VCG;
  Step.Value(draft, transform.ApplyToAxis(draft, 2), kSubdivisionDraftRule, name);
  Step.Value(trim, transform.ApplyToOffsetAlong(trim, 2) * (transform.Mirrors(0) ? -1.0f : 1.0f),
             kSubdivisionTrimRule, name);
  Step.Value(gm, transform.ApplyToOffsetAlong(gm, 2), kSubdivisionGMRule, name);
  Step.Coordinate(vcg, 2, kSubdivisionVCGRule, name);
  T3DCoordinate initial = Draft.InitialCOG, total = Draft.TotalCOG;
  Step.Point(initial, name);
  Step.Point(total, name);
  if (Step.Checking()) return;
  Draft.SetDraft(draft);
  Draft.SetTrim(trim);
  Draft.SetGM(gm);
  Draft.SetVCG(vcg);
  Draft.InitialCOG = initial;
  Draft.TotalCOG = total;
}

void FollowZone(TNavoProbDamageZone& Zone, int32_t Index, TNavoModelStep& Step) {
  const auto name = [Index] { return FormatUserString(7320, {std::to_string(Index + 1)}); };
  float x1 = Zone.X1, x2 = Zone.X2;
  FollowSpan(x1, x2, Step, kZoneLimitRule, name);
  TFloatArray b = Zone.BFactors(), h = Zone.HFactors();
  for (float& v : b) Step.Length(v, 1, kZoneBreadthRule, name);
  for (float& v : h) Step.Coordinate(v, 2, kZoneHeightRule, name);
  if (Step.Checking()) return;
  Zone.SetLimits(x1, x2);
  Zone.SetFactors(std::move(b), std::move(h));
}

void FollowProbCase(TNavoProbDamageCase& Case, TNavoModelStep& Step) {
  const auto name = [&] { return FormatUserString(7303, {Case.GetDescription()}); };
  float x1 = Case.X1(), x2 = Case.X2(), y1 = Case.Y1(), y2 = Case.Y2();
  FollowSpan(x1, x2, Step, kDamageCaseExtentRule, name);
  Step.Length(y1, 1, kDamageCaseExtentRule, name);
  Step.Length(y2, 1, kDamageCaseExtentRule, name);
  if (!Step.Checking()) Case.SetExtents(x1, x2, y1, y2);
}

}  // namespace

void FollowProbabilisticDamage(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  const auto name = [] { return GetUserString(7304); };
  for (const auto& [draft, text] : {std::pair{fdLightService, 7305}, {fdPartial, 7306}, {fdSummer, 7307}})
    FollowDraft(prob.DraftSettings(draft), text, Step);
  TNavoProbDamagePreferences& settings = prob.Preferences();
  TFloatArray zones = settings.UserZones;
  for (float& x : zones) Step.Coordinate(x, 0, kUserZoneRule, name);
  if (!Step.Checking()) settings.SetUserZones(std::move(zones));
  Step.Point(settings.COGExclHopper, name);
  float aft = prob.AftTerminal, forward = prob.ForwardTerminal, breadth = prob.SubdivisionBreadth;
  FollowSpan(aft, forward, Step, kTerminalRule, name);
  Step.Length(breadth, 1, kSubdivisionBreadthRule, name);
  if (!Step.Checking()) {
    prob.SetTerminals(aft, forward);
    prob.SetSubdivisionBreadth(breadth);
  }
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    int32_t index = 0;
    for (const auto& zone : prob.Zones(side)) FollowZone(*zone, index++, Step);
    for (const auto& damage : prob.Cases(side)) FollowProbCase(*damage, Step);
  }
}

// The oil outflow's draughts and depth are heights on the hull, never below its base;
// its terminals and breadths are measured anew from the hull at each run.
void FollowOilOutflow(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoProbOilOutflow& outflow = Ship.ProbabilisticOilOutFlow();
  const auto name = [] { return GetUserString(7308); };
  constexpr TNavoValueRule kHeight = LengthFromZeroRule(7309 /* oil outflow draught or depth */);
  float light = outflow.LightShipDraft(), summer = outflow.SummerDraft(), depth = outflow.Depth();
  for (float* height : {&light, &summer, &depth}) Step.Coordinate(*height, 2, kHeight, name);
  if (Step.Checking()) return;
  outflow.SetLightShipDraft(light);
  outflow.SetSummerDraft(summer);
  outflow.SetDepth(depth);
}

}  // namespace navo
