// The probabilistic damage case in its object: descriptions, factors from the zones,
// identical cases, the attained index from given survival factors, the removal of
// insignificant cases and the bookkeeping when tanks go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "damage_probabilistic/prob_fixture.h"

namespace navo {
namespace {

using probtest::TProbModel;

TEST(ProbDamageCase, Descriptions) {
  TProbModel m;
  EXPECT_EQ(m.Case(3, 2, 2, 1, {}).GetDescription(), "P3-4.2.1");
  EXPECT_EQ(m.Case(5, 1, 1, 2, {}).GetDescription(), "P5.1.2");
  TNavoProbDamageCase& minor = m.Prob.AddCase(hhStarboard);
  minor.SetDamageType(dtSingleBottom);
  minor.SetSpan(3, 0, 0, 0);
  EXPECT_EQ(minor.GetDescription(), "S.3");
  // A damage of a minor damage set is named within it.
  TNavoProbDamageMinorDamageSet& set = m.Prob.NewMinorDamageSet();
  set.SetDescription("Bottom aft");
  TNavoProbDamageCase& inSet = set.AddDamage(hhPort);
  inSet.SetSpan(2, 0, 0, 0);
  EXPECT_EQ(inSet.GetDescription(), "Bottom aft P.2");
  EXPECT_EQ(minor.P_Factor(), 0.0);
  EXPECT_EQ(minor.Accumulated_PFactor(), 0.0);
  EXPECT_EQ(minor.Z1(), 0.0);
  EXPECT_EQ(minor.Z2(), 0.0);
}

TEST(ProbDamageCase, FactorsComeFromTheZoneSpan) {
  TProbModel m;
  const TNavoSubdivisionRules rules = m.Prob.Rules();
  TNavoProbDamageCase& wing = m.Case(3, 1, 1, 1, {m.Tanks[4]});
  // b-values {0, 4, 10}: the first interval reaches 4 m in
  EXPECT_NEAR(wing.P_Factor(), rules.PFactor(25, 45) * rules.RFactor(25, 45, 4), 1e-6);
  TNavoProbDamageCase& deep = m.Case(3, 1, 2, 2, {m.Tanks[4], m.Tanks[5]});
  EXPECT_NEAR(deep.P_Factor(), rules.PFactor(25, 45) * (1 - rules.RFactor(25, 45, 4)), 1e-6);
  // h-values {0, 6, 10}; v of (6, 10] at ds 4
  EXPECT_EQ(deep.Z1(), 0.0);
  EXPECT_EQ(deep.Z2(), 10.0);
  EXPECT_NEAR(deep.V_Factor(fdSummer), 1 - rules.VFactor(4, 6, 10), 1e-6);
  EXPECT_NEAR(wing.V_Factor(fdSummer), rules.VFactor(4, 6, 10), 1e-6);
  EXPECT_NEAR(wing.V_Factor(fdSummer), 0.8 * 2 / 7.8, 1e-6);
  EXPECT_FALSE(wing.Flagged());
  // a case beyond the zones or values counts nothing and says so
  TNavoProbDamageCase& beyond = m.Case(6, 1, 3, 1, {m.Tanks[10]});
  EXPECT_EQ(beyond.P_Factor(), 0.0);
  EXPECT_TRUE(beyond.Flagged());
  TNavoProbDamageCase& high = m.Case(6, 1, 1, 5, {m.Tanks[10]});
  EXPECT_EQ(high.V_Factor(fdSummer), 0.0);
  EXPECT_TRUE(high.Flagged());
}

TEST(ProbDamageCase, IdenticalCasesAnswerWithTheirParent) {
  TProbModel m;
  TNavoProbDamageCase& parent = m.Case(2, 1, 1, 1, {m.Tanks[2]});
  TNavoProbDamageCase& twin = m.Case(3, 1, 1, 1, {m.Tanks[2]});
  twin.SetParentCase(&parent);
  TProbModel::Solve(parent, 0.75f);
  EXPECT_TRUE(twin.ContainsSolution());
  EXPECT_FLOAT_EQ(twin.S_Factor(fdPartial, 0), 0.75f);
  EXPECT_NEAR(parent.Accumulated_PFactor(), parent.P_Factor() + twin.P_Factor(), 1e-12);
  // both terms count in the index, with the parent's s
  const double expected = 0.75 * (parent.P_Factor() * parent.V_Factor(fdSummer) + twin.P_Factor() * twin.V_Factor(fdSummer));
  EXPECT_NEAR(m.Prob.CalculateAttainedIndex(hhPort, fdSummer, 0), expected, 2e-7);
  twin.SetParentCase(&twin);  // never its own parent
  EXPECT_EQ(twin.ParentCase(), &parent);
  parent.Delete();
  EXPECT_TRUE(m.Prob.Cases(hhPort).empty());
}

TEST(ProbDamageCase, AttainedIndexAndVerdictFromGivenS) {
  TProbModel m;
  EXPECT_EQ(m.Prob.Verdict(), vdNotCalculated);
  double a = 0;
  for (int z = 1; z <= 6; ++z)
    for (int k = 1; k <= 2; ++k) {
      TNavoProbDamageCase& c = m.Case(z, 1, k, k, {m.Tanks[2 * (z - 1)]});
      TProbModel::Solve(c, 0.5f);
      a += 0.5 * c.P_Factor() * c.V_Factor(fdSummer);
    }
  EXPECT_NEAR(m.Prob.CalculateAttainedIndex(hhPort, fdSummer, 0), a, 2e-7);
  EXPECT_EQ(m.Prob.CalculateAttainedIndex(hhAuto, fdSummer, 0), 0.0f);
  EXPECT_EQ(m.Prob.CalculateAttainedIndex(hhPort, fdSummer, 3), 0.0f);
  double total = 0;
  EXPECT_EQ(m.Prob.Verdict(&total), vdFails);  // the starboard side has nothing
  EXPECT_GT(total, 0.0);
}

// Unique cases go lightest first while their weighted sum stays below the threshold:
// nothing at 0, all at 1 (their weights sum below 1), part of them in between.
TEST(ProbDamageCase, RemoveCasesByThreshold) {
  const auto build = [](TProbModel& m) {
    for (int z = 1; z <= 6; ++z) m.Case(z, 1, 1, 2, {m.Tanks[2 * (z - 1)]});
    m.Case(1, 2, 2, 1, {m.Tanks[0], m.Tanks[1]});
    // an identical case: counted with its parent, deleted with it
    m.Case(2, 2, 2, 1, {m.Tanks[0], m.Tanks[1]}).SetParentCase(m.Prob.Cases(hhPort)[6].get());
  };
  std::vector<double> weights;
  {
    TProbModel m;
    build(m);
    for (const auto& c : m.Prob.Cases(hhPort)) {
      if (c->ParentCase() != nullptr) continue;
      double w = c->V_Factor(fdLightService);
      if (w < 1) w = std::max(w, c->V_Factor(fdPartial));
      if (w < 1) w = std::max(w, c->V_Factor(fdSummer));
      weights.push_back(c->Accumulated_PFactor() * w);
    }
    std::sort(weights.begin(), weights.end());
  }
  double all = 0;
  for (double w : weights) all += w;
  ASSERT_LT(all, 1.0);
  const double middle = weights[0] + weights[1] + weights[2] / 2;
  for (auto [threshold, expected] : std::vector<std::pair<double, int>>{{0.0, 0}, {1.0, 7}, {middle, 2}}) {
    TProbModel m;
    build(m);
    const TNavoRemoveCasesOutcome outcome = m.Prob.RemoveCases(threshold);
    EXPECT_EQ(outcome.Unique, 7);
    EXPECT_EQ(outcome.Deleted, expected) << threshold;
    int32_t unique = 0;
    const TNavoProbCaseList& left = m.Prob.Cases(hhPort);
    for (const auto& c : left) {
      if (c->ParentCase() == nullptr) {
        ++unique;
        continue;
      }
      // an identical case stays only with its parent
      EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&c](const auto& p) { return p.get() == c->ParentCase(); }));
    }
    EXPECT_EQ(unique, 7 - expected);
  }
  TProbModel m;
  m.Questions.Cancel = true;
  EXPECT_TRUE(m.Prob.RemoveCases().Cancelled);
  EXPECT_EQ(m.Questions.Asked, 1);
}

TEST(ProbDamageCase, RemovingResultsAsksOnlyWhenThereAreResults) {
  TProbModel m;
  m.Prob.DraftSettings(fdPartial).Initialized = true;
  EXPECT_TRUE(m.Prob.OK_ToRemoveResults(dsPartial, -1));
  EXPECT_EQ(m.Questions.Asked, 0);
  EXPECT_FALSE(m.Prob.DraftSettings(fdPartial).Initialized);
  TNavoProbDamageCase& c = m.Case(2, 1, 1, 1, {m.Tanks[2]});
  TProbModel::Solve(c, 1);
  m.Questions.RemoveResults = false;
  EXPECT_FALSE(m.Prob.OK_ToRemoveResults(dsSummer, -1));
  EXPECT_TRUE(m.Prob.ContainsResults(fdSummer, 0));
  EXPECT_FALSE(m.Prob.SetVesselType(fvPassenger));
  EXPECT_EQ(m.Prob.VesselType(), fvCargo);
  m.Questions.RemoveResults = true;
  EXPECT_TRUE(m.Prob.SetVesselType(fvPassenger));
  EXPECT_FALSE(m.Prob.ContainsAnyResults());
  EXPECT_TRUE(m.Prob.NeedsRebuild);
}

TEST(ProbDamageCase, DeletedTanksLeaveCasesAndZones) {
  TProbModel m;
  TNavoProbDamageCase& only = m.Case(2, 1, 1, 1, {m.Tanks[2]});
  m.Case(3, 1, 1, 1, {m.Tanks[2]}).SetParentCase(&only);
  TNavoProbDamageCase& two = m.Case(4, 1, 2, 2, {m.Tanks[6], m.Tanks[7]});
  TProbModel::Solve(two, 1);
  EXPECT_TRUE(m.Prob.DeleteTank(m.Tanks[2]));
  ASSERT_EQ(m.Prob.Cases(hhPort).size(), 1u);  // the case and its twin went
  EXPECT_TRUE(m.Prob.NeedsRebuild);
  EXPECT_EQ(m.Prob.Zones(hhPort)[1]->NumberOfTanks(), 1);
  m.Prob.NeedsRebuild = false;
  EXPECT_TRUE(m.Prob.DeleteTank(m.Tanks[7]));
  EXPECT_EQ(two.NumberOfTanks(), 1);
  EXPECT_FALSE(two.ContainsSolution());  // solved with a tank it no longer has
  // a tank in a zone only still makes the cases outdated
  m.Prob.NeedsRebuild = false;
  EXPECT_TRUE(m.Prob.DeleteTank(m.Tanks[11]));
  EXPECT_TRUE(m.Prob.NeedsRebuild);
  m.Prob.NeedsRebuild = false;
  m.Prob.UpdateTank(m.Tanks[6]);
  EXPECT_TRUE(m.Prob.NeedsRebuild);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(ProbDamageSettings, SettersAskBeforeResultsGo) {
  probtest::TProbModel m;
  TNavoProbDamageCase& c = m.Case(2, 1, 1, 1, {m.Tanks[2]});
  probtest::TProbModel::Solve(c, 1);
  EXPECT_FALSE(m.Prob.SetDraft(fdSummer, 4.00005f));  // within 1e-4: nothing asked
  EXPECT_EQ(m.Questions.Asked, 0);
  m.Questions.RemoveResults = false;
  EXPECT_FALSE(m.Prob.SetDraft(fdSummer, 5));
  EXPECT_FALSE(m.Prob.SetCalculationType(fcOldRules));
  EXPECT_EQ(m.Prob.DraftSettings(fdSummer).Draft, 4.0f);
  EXPECT_EQ(m.Prob.Preferences().CalculationType, fcSOLAS2009);
  EXPECT_TRUE(c.ContainsSolution());
  EXPECT_TRUE(m.Prob.SetPersons(100, 20));  // a cargo ship's persons judge nothing
  m.Questions.RemoveResults = true;
  EXPECT_TRUE(m.Prob.SetGM(fdPartial, 1.5f));  // only the partial draft's results go
  EXPECT_TRUE(m.Prob.ContainsResults(fdSummer, 0));
  EXPECT_FALSE(m.Prob.ContainsResults(fdPartial, 0));
  EXPECT_TRUE(m.Prob.SetDraft(fdSummer, -2));
  EXPECT_EQ(m.Prob.DraftSettings(fdSummer).Draft, 0.0f);
  EXPECT_TRUE(m.Prob.DraftSettings(fdSummer).DraftSet);
  EXPECT_TRUE(m.Prob.NeedsRebuild);
  EXPECT_TRUE(m.Prob.SetCalculationType(fcOldRules));
  EXPECT_FALSE(m.Prob.ContainsAnyResults());
}

}  // namespace
}  // namespace navo
