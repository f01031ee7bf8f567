// The probabilistic zones and cases the model of every kind holds, under a mirror in y: a
// damage to port becomes the same damage to starboard, in the starboard lists, its stored
// solutions to be solved again, and the model reads back as it was saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "every_kind_model.h"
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

}  // namespace
}  // namespace navo::test::every_kind_damage
