// A probabilistic case solved on the box barge L 100 × B 20 × D 10: the port wing tank
// x 40–60, y 6–10 flooded (lost buoyancy, permeability 0.95) from ds 4 at KG 6 heels the
// barge to port as the wall-sided damaged waterplane says and survives (s = 1); at KG 9
// the equilibrium heel is 16.16°, within a cargo ship's 25° but beyond a passenger
// ship's 15°.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "damage_probabilistic/prob_fixture.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "ship/ship_loading.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/gz_criteria.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

class BargeCase : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildCreasedBoxBarge(M.Ship, 100, 20, 10);
    M.Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
    Wing = M.Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*Wing, "40", "60", "6", "10", "0", "10", csPort, 0.95f);
    Wing->SetDamagePermeability(0.95f);
    M.Ship.Loading().HydrostaticsChanged();
    M.Ship.Loading().RefreshHydrostatics();
    Calc = std::make_unique<TNavoHydrostaticCalc>(M.Ship.Loading().HydrostaticHull(),
                                                  M.Ship.Loading().HydrostaticSettings());
    // The criteria that report the equilibrium and the largest lever.
    Section.Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
    auto maxGZ = std::make_unique<TNavoValueOfMaxGZ>(nullptr);
    maxGZ->Angle1 = 0;
    maxGZ->Angle2 = 55;
    Section.Add(std::move(maxGZ));
  }

  // The case over zone 4 (x 45–60 in the fixture's zones) damaging the wing, solved
  // at ds with KG as given.
  TNavoProbDamageCase& Solved(float KG) {
    TNavoProbDamageDraftSettings& ds = M.Prob.DraftSettings(fdSummer);
    ds.GM = static_cast<float>(2 + 400.0 / 48.0 - KG);
    EXPECT_TRUE(M.Prob.Initialize(fdSummer, false));
    TNavoProbDamageCase& c = M.Case(4, 1, 1, 1, {Wing});
    EXPECT_TRUE(c.Solve(Calc.get(), fdSummer, &Section, 0, nullptr, ProbabilisticSolveAngles(), dsLostBuoyancy));
    return c;
  }

  probtest::TProbModel M;
  TNavoTank* Wing = nullptr;
  std::unique_ptr<TNavoHydrostaticCalc> Calc;
  TNavoCriterionSection Section{nullptr};
};

TEST_F(BargeCase, PortWingAtTheDeepestDraftSurvives) {
  TNavoProbDamageCase& c = Solved(6);
  const TNavoProbDamageCaseSolution* s = c.GetSolution(fdSummer, 0);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->Solved());
  ASSERT_EQ(s->NGZData(), 12);
  EXPECT_NEAR(s->Stabilitydata()[0].Draft, 4.1580, 0.003);
  EXPECT_NEAR(s->Stabilitydata()[0].GZ, -0.316, 0.003);
  EXPECT_NEAR(s->Stabilitydata()[2].GZ, 0.3638, 0.003);  // 10°
  EXPECT_FLOAT_EQ(c.S_Factor(fdSummer, 0), 1.0f);
  EXPECT_TRUE(M.Prob.ContainsResults(fdSummer, 0));
}

TEST_F(BargeCase, HighCentreOfGravityHeelsBeyondAPassengerShipsLimit) {
  TNavoProbDamageCase& cargo = Solved(9);
  const TNavoProbDamageCaseSolution* s = cargo.GetSolution(fdSummer, 0);
  ASSERT_NE(s, nullptr);
  // The wall-sided damaged waterplane has its root at 16.160° (scipy); the criteria
  // place it between the 15° and 20° levers.
  EXPECT_NEAR(std::fabs(s->AngleOfHeel()), 16.16, 0.05);
  // K = 1 for a cargo ship: what s remains is GZ and range alone
  float heel = 0, wt = 0;
  TNavoProbDamageCaseSolution copy(&cargo);
  copy.Assign(*s);
  const float sCargo = cargo.EvaluateSolution(copy, &Section, heel, wt);
  EXPECT_GT(sCargo, 0.0f);
  EXPECT_NEAR(M.Prob.Rules().SFinal(heel, 1, 40), 1.0, 1e-12);
  ASSERT_TRUE(M.Prob.SetVesselType(fvPassenger));
  EXPECT_EQ(cargo.EvaluateSolution(copy, &Section, heel, wt), 0.0f);
  EXPECT_EQ(cargo.EvaluateSolution(copy, nullptr, heel, wt), 0.0f);
}

// A 1° table whose levers fall to 0.00005 at 11° and to zero at 12°: the range ends at
// 12°, not at the table's last angle, so s = (0.08/0.12 · 12/16)^¼ = 0.8409 rather than
// the (0.08/0.12 · 16/16)^¼ = 0.9036 of a range that never ends.
TEST_F(BargeCase, RangeEndsWhereTheLeverFallsThroughZero) {
  TNavoProbDamageCase& c = Solved(6);
  const TNavoProbDamageCaseSolution* solved = c.GetSolution(fdSummer, 0);
  ASSERT_NE(solved, nullptr);
  const TNavoDamageStabilityData upright = solved->Stabilitydata().front();
  TNavoProbDamageCaseSolution table(&c);
  table.SetSolved(true);
  for (int32_t angle = 0; angle <= 20; ++angle) {
    TNavoCrosscurvesData d;
    d.Angle = static_cast<float>(angle);
    d.Draft = upright.Draft;
    d.WaterlinePlane = upright.WaterlinePlane;
    d.Displacement = upright.Displacement;
    d.GZ = angle < 11    ? static_cast<float>(0.08 * std::sin(std::numbers::pi * angle / 11.0))
           : angle == 11 ? 0.00005f
                         : -0.005f * static_cast<float>(angle - 12);
    table.Add(d);
  }
  float heel = 0, wt = 0;
  const float s = c.EvaluateSolution(table, &Section, heel, wt);
  EXPECT_NEAR(heel, 0.0f, 1e-3);
  EXPECT_NEAR(s, std::pow(0.08 / 0.12 * 12.0 / 16.0, 0.25), 2e-3);
  EXPECT_NEAR(s, 0.8409, 2e-3);
}

// A report finds in the criteria input where GZ rises through zero between the table's
// levers: at KG 9 between 15° and 20°, where the straight line between the two levers
// crosses, near the wall-sided root 16.16°.
TEST_F(BargeCase, EquilibriumFromTheCriteriaInputIsTheRiseOfTheTable) {
  TNavoProbDamageCase& c = Solved(9);
  const TNavoProbDamageCaseSolution* s = c.GetSolution(fdSummer, 0);
  ASSERT_NE(s, nullptr);
  TNavoCriteriaInput input;
  TNavoCriticalPoints skip;
  c.FillCriteriaInput(s, &skip, input);
  double expected = 0;
  for (size_t i = 1; i < input.Data.size(); ++i) {
    const TNavoCriteriaRecord &a = input.Data[i - 1], &b = input.Data[i];
    if (a.GZ <= 0 && b.GZ >= 0) {
      expected = a.Angle + (b.Angle - a.Angle) * (-a.GZ / (b.GZ - a.GZ));
      break;
    }
  }
  float heel = 0, trim = 0, draft = 0;
  ASSERT_TRUE(TNavoProbDamageCase::EquilibriumFromCriteriaInput(input, heel, trim, draft));
  EXPECT_NEAR(std::fabs(heel), expected, 1e-3);
  EXPECT_GT(std::fabs(heel), 15.0f);
  EXPECT_LT(std::fabs(heel), 20.0f);
  EXPECT_NEAR(std::fabs(heel), 16.16, 0.3);
  EXPECT_GT(draft, 4.0f);  // the damaged barge sinks deeper than ds
  // The solve keeps the heel where the criteria's curve through the levers crosses zero:
  // the lever is convex between 15° and 20°, so the straight line between the two levers
  // crosses short of the root and the curve close to it.
  EXPECT_LT(std::fabs(heel), 16.16f - 0.1f);
  EXPECT_NEAR(std::fabs(s->AngleOfHeel()), 16.16, 0.05);
  ClearCriteriaInput(input);
  // One point is no curve.
  input.NoAngles = 1;
  input.Data.resize(1);
  heel = trim = draft = 7;
  EXPECT_FALSE(TNavoProbDamageCase::EquilibriumFromCriteriaInput(input, heel, trim, draft));
  EXPECT_EQ(heel, 0.0f);
  EXPECT_EQ(draft, 0.0f);
}

}  // namespace
}  // namespace navo
