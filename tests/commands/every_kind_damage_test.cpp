// The probabilistic zones and cases the model of every kind holds, under the whole-model
// changes: a mirror in y makes a damage to port the same damage to starboard, in the
// starboard lists; a mirror in x keeps each case on its zones; no change leaves a stored
// solution of the model before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "damage/damage_stability.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "every_kind_model.h"
#include "geometry/curves/spline.h"
#include "ship/model_transform.h"
#include "ship/ship_damage.h"
#include "support/model_bytes.h"
#include "tanks/tank.h"

namespace navo::test::every_kind_damage {
namespace {

// What a list of cases damages, side letters left out: "1.1.1 Fuel PS" for each case.
std::vector<std::string> Damages(const TNavoProbCaseList& Cases) {
  std::vector<std::string> d;
  for (const auto& c : Cases) {
    std::string text = c->GetDescription();
    std::erase(text, 'P');
    std::erase(text, 'S');
    for (int32_t i = 0; i < c->NumberOfTanks(); ++i) text += " " + c->GetTank(i)->GetDescription();
    d.push_back(text);
  }
  return d;
}

std::vector<std::string> Zones(const TNavoProbDamageZoneList& List) {
  std::vector<std::string> z;
  for (const auto& zone : List) {
    std::string text = std::to_string(zone->X1) + ".." + std::to_string(zone->X2);
    for (int32_t i = 0; i < zone->NumberOfTanks(); ++i) text += " " + zone->GetTank(i)->GetDescription();
    z.push_back(text);
  }
  return z;
}

// Each case of Side's list is a damage of that side: its home is that list, and no tank it
// floods lies wholly on the other side.
void ExpectOnItsSide(const TNavoProbCaseList& Cases, TNavoHydrostaticsHeel Side) {
  for (const auto& c : Cases) {
    EXPECT_EQ(c->DamageSide(), Side) << c->GetDescription();
    EXPECT_EQ(c->Home(), &Cases) << c->GetDescription();
    EXPECT_FALSE(c->ContainsSolution()) << c->GetDescription() << " keeps what was solved before the mirror";
    for (int32_t i = 0; i < c->NumberOfTanks(); ++i) {
      TNavoTank& tank = *c->GetTank(i);
      const bool across = Side == hhPort ? tank.GetMax().Y < 0.0f : tank.GetMin().Y > 0.0f;
      EXPECT_FALSE(across) << c->GetDescription() << " floods " << tank.GetDescription() << " on the other side";
    }
  }
}

TEST(EveryKindDamage, AMirrorInYPutsEachProbabilisticDamageOnTheOtherSide) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  const TNavoProbDamageMinorDamageSet& minor = *prob.MinorDamages().front();
  const std::vector<std::string> zones[2] = {Zones(prob.Zones(hhPort)), Zones(prob.Zones(hhStarboard))};
  const std::vector<std::string> cases[2] = {Damages(prob.Cases(hhPort)), Damages(prob.Cases(hhStarboard))};
  const std::vector<std::string> minors[2] = {Damages(minor.Damages(hhPort)), Damages(minor.Damages(hhStarboard))};
  // The fixture is not the same on both sides, and its cases hold solutions.
  ASSERT_NE(cases[0], cases[1]);
  ASSERT_FALSE(minors[0].empty());
  ASSERT_TRUE(minors[1].empty());
  ASSERT_TRUE(prob.Cases(hhPort).front()->ContainsSolution());

  TransformModel(ship, "Scale", TNavoModelTransform::Scaling({1, -1, 1}), true, true);

  EXPECT_EQ(Zones(prob.Zones(hhStarboard)), zones[0]);
  EXPECT_EQ(Zones(prob.Zones(hhPort)), zones[1]);
  for (const auto& zone : prob.Zones(hhStarboard)) EXPECT_EQ(zone->DamageSide, hhStarboard);
  for (const auto& zone : prob.Zones(hhPort)) EXPECT_EQ(zone->DamageSide, hhPort);
  EXPECT_EQ(Damages(prob.Cases(hhStarboard)), cases[0]);
  EXPECT_EQ(Damages(prob.Cases(hhPort)), cases[1]);
  ExpectOnItsSide(prob.Cases(hhPort), hhPort);
  ExpectOnItsSide(prob.Cases(hhStarboard), hhStarboard);
  EXPECT_EQ(minor.Side(), csStarboard);
  EXPECT_EQ(Damages(minor.Damages(hhStarboard)), minors[0]);
  EXPECT_TRUE(minor.Damages(hhPort).empty());
  ExpectOnItsSide(minor.Damages(hhStarboard), hhStarboard);

  // A case leaves the list it now stands in when deleted.
  const size_t starboard = prob.Cases(hhStarboard).size();
  TNavoProbDamageCase& last = *prob.Cases(hhStarboard).back();
  ASSERT_EQ(last.ParentCase(), nullptr);
  ASSERT_TRUE(last.IdenticalCases().empty());
  last.Delete();
  EXPECT_EQ(prob.Cases(hhStarboard).size(), starboard - 1);

  // Saved and opened, each record reads back on its own side without a word.
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  TNavoShip opened;
  ASSERT_TRUE(OpenFromBytes(opened, bytes));
  EXPECT_TRUE(opened.ProbabilisticDamageStability().Warnings().empty())
      << opened.ProbabilisticDamageStability().Warnings().front();
  EXPECT_EQ(Damages(opened.ProbabilisticDamageStability().Cases(hhStarboard)), Damages(prob.Cases(hhStarboard)));
}

struct TWholeModelChange {
  const char* Name;
  std::function<void(TNavoShip&)> Run;
};

const std::vector<TWholeModelChange>& WholeModelChanges() {
  static const std::vector<TWholeModelChange> changes{
      {"move", [](TNavoShip& S) { TransformModel(S, "Move", TNavoModelTransform::Moving({10, 0, 1}), true, true); }},
      {"scale x2",
       [](TNavoShip& S) { TransformModel(S, "Scale", TNavoModelTransform::Scaling({2, 2, 2}), true, true); }},
      {"mirror in x",
       [](TNavoShip& S) { TransformModel(S, "Scale", TNavoModelTransform::Scaling({-1, 1, 1}), true, true); }},
      {"mirror in y",
       [](TNavoShip& S) { TransformModel(S, "Scale", TNavoModelTransform::Scaling({1, -1, 1}), true, true); }},
      {"switch to feet", [](TNavoShip& S) { S.ChangeProjectUnits(fuMetric_M, fuImperial_FT); }},
  };
  return changes;
}

// Each whole-model change leaves every stored solution to be solved again on the changed
// model: none keeps the figures of the model before.
TEST(EveryKindDamage, EveryWholeModelChangeLeavesNoSolutionOfTheModelBefore) {
  for (const auto& change : WholeModelChanges()) {
    SCOPED_TRACE(change.Name);
    TNavoShip ship;
    BuildEveryKindModel(ship);
    TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    const TNavoProbDamageMinorDamageSet& minor = *prob.MinorDamages().front();
    ASSERT_TRUE(prob.Cases(hhStarboard).front()->ContainsSolution());
    ASSERT_TRUE(minor.Damages(hhPort).front()->ContainsSolution());
    change.Run(ship);
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      for (const auto& c : prob.Cases(side)) EXPECT_FALSE(c->ContainsSolution()) << c->GetDescription();
      for (const auto& c : minor.Damages(side)) EXPECT_FALSE(c->ContainsSolution()) << c->GetDescription();
    }
  }
}

// The b-value of the first tank of each zone to port that holds one, with the lines its
// drawing shows; the half-breadths come from the subdivision waterline.
std::vector<float> BValueLines(TNavoShip& Ship) {
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  std::vector<float> figures;
  for (const auto& zone : prob.Zones(hhPort)) {
    if (zone->NumberOfTanks() == 0) continue;
    TNavoBValueLines lines;
    const float b = prob.CalculateBFactor(*zone->GetTank(0), zone->X1, zone->X2, hhPort, &lines);
    figures.insert(figures.end(), {b, lines.b1, lines.b2, lines.BwlX1, lines.BwlMid, lines.BwlX2});
  }
  EXPECT_FALSE(figures.empty()) << "no zone to port holds a tank";
  return figures;
}

// The ends of each curve of the deterministic damages' subdivision waterline, which
// their drawing shows.
std::vector<float> DamageWaterlineEnds(TNavoShip& Ship) {
  std::vector<float> figures;
  for (TNavoSpline* curve : Ship.DamageStability().SubdivisionWaterlineCurves()) {
    T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    curve->Extents(min, max);
    figures.insert(figures.end(), {min.X, min.Y, min.Z, max.X, max.Y, max.Z});
  }
  EXPECT_FALSE(figures.empty()) << "no subdivision waterline";
  return figures;
}

// After each whole-model change the b-value and its drawing's lines, and the drawing of
// the deterministic damages, are those of the changed model opened afresh: each
// subdivision waterline is cut from the changed hull, not kept from the hull before.
TEST(EveryKindDamage, EveryWholeModelChangeCutsTheSubdivisionWaterlineAgain) {
  for (const auto& change : WholeModelChanges()) {
    SCOPED_TRACE(change.Name);
    TNavoShip ship;
    BuildEveryKindModel(ship);
    ASSERT_NE(ship.ProbabilisticDamageStability().SubdivisionWaterline(), nullptr);
    BValueLines(ship);  // the drawings of the model before
    DamageWaterlineEnds(ship);
    change.Run(ship);
    std::vector<float> after = BValueLines(ship);
    const std::vector<float> damages = DamageWaterlineEnds(ship);
    after.insert(after.end(), damages.begin(), damages.end());
    TNavoShip opened;
    ASSERT_TRUE(OpenFromBytes(opened, ModelBytes(ship)));
    std::vector<float> fresh = BValueLines(opened);
    const std::vector<float> freshDamages = DamageWaterlineEnds(opened);
    fresh.insert(fresh.end(), freshDamages.begin(), freshDamages.end());
    ASSERT_EQ(after.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(after[i], fresh[i], 1e-4f * (1 + std::fabs(fresh[i]))) << i;
  }
}

// A case by what it damages wherever it lies: its tanks, the number of its zones and its
// penetrations.
std::string WhatItFloods(const TNavoProbDamageCase& Case) {
  std::string text;
  for (int32_t i = 0; i < Case.NumberOfTanks(); ++i) text += Case.GetTank(i)->GetDescription() + " ";
  return text + std::to_string(Case.NoZones()) + "." + std::to_string(Case.TrvPenetrationIndex()) + "." +
         std::to_string(Case.VertPenetrationIndex());
}

// Damages of up to two adjacent zones: after a mirror along the ship each case still
// damages the zones that lie where it does, numbered from aft, so that every case keeps
// its probability p (which the span's ends give).
TEST(EveryKindDamage, AMirrorInXKeepsEachCaseOnItsZones) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  prob.Preferences().MaxDamagedZones = 2;
  ASSERT_TRUE(prob.BuildDamageCases().Generated());
  std::map<std::string, double> before[2];
  for (int32_t side = 0; side < 2; ++side)
    for (const auto& c : prob.Cases(side == 0 ? hhPort : hhStarboard)) before[side][WhatItFloods(*c)] += c->P_Factor();
  ASSERT_GT(std::count_if(prob.Cases(hhPort).begin(), prob.Cases(hhPort).end(),
                          [](const auto& c) { return c->NoZones() == 2; }),
            0);

  TransformModel(ship, "Scale", TNavoModelTransform::Scaling({-1, 1, 1}), true, true);

  for (int32_t side = 0; side < 2; ++side) {
    const TNavoHydrostaticsHeel heel = side == 0 ? hhPort : hhStarboard;
    const TNavoProbDamageZoneList& zones = prob.Zones(heel);
    for (size_t i = 1; i < zones.size(); ++i) EXPECT_FLOAT_EQ(zones[i - 1]->X2, zones[i]->X1) << "zone " << i;
    std::map<std::string, double> after;
    for (const auto& c : prob.Cases(heel)) {
      ASSERT_GE(c->FirstZone(), 1);
      ASSERT_LE(c->FirstZone() + c->NoZones() - 1, static_cast<int32_t>(zones.size()));
      EXPECT_FLOAT_EQ(zones[static_cast<size_t>(c->FirstZone() - 1)]->X1, c->X1()) << c->GetDescription();
      const size_t last = static_cast<size_t>(c->FirstZone() + c->NoZones() - 2);
      EXPECT_FLOAT_EQ(zones[last]->X2, c->X2()) << c->GetDescription();
      after[WhatItFloods(*c)] += c->P_Factor();
    }
    ASSERT_EQ(after.size(), before[side].size());
    for (const auto& [damage, p] : before[side]) EXPECT_NEAR(after[damage], p, 1e-6) << damage;
  }
}

}  // namespace
}  // namespace navo::test::every_kind_damage
