// The load case of the model solved through its own command on the creased box barge:
// upright particulars and the stability curve against the box formulas and the exact
// box, trim, heel to either side, free surface in both modes, the angle of loll, the
// damage solution with real tanks, and input that must end in a clear state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "loading/load_case_solving.h"
#include "loading/solver/damage_solution.h"
#include "loading_solver/box_expectations.h"
#include "loading_solver/damage_stand_ins.h"
#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

constexpr double kRealDeg = 3.14159265358979323846 / 180.0;

// The draught is 8200 / (1.025 × 100 × 20) = 4 m, the round figure that most cases of 8200 t here
// start from.
TEST(RealCase, UprightParticularsAndTheCurveAreTheBoxFormulas) {
  TRealBarge b;
  TNavoLoadCaseItem& w = b.AddWeight(8200, 6);
  b.Solve();
  ExpectUprightBarge(b.Solution());
  EXPECT_TRUE(b.Case->Solved());
  EXPECT_TRUE(b.Messages.Shown.empty());
  EXPECT_EQ(b.AngleEvents, 10);
  // Once as the solve starts (the case becomes unsolved) and once as it ends.
  EXPECT_EQ(b.DoneEvents, 2);
  EXPECT_EQ(b.Messages.BusyDepth, 0);
  EXPECT_FLOAT_EQ(w.OwnWeight(), 8200);
}

// The centre lies at X = 53. With KB 2, BML 100² / 48 = 208.3 and KG 6, the longitudinal GM is
// 204.3 m, so the trim comes to about 3 / 204.3 × 100 = 1.47 m.
TEST(RealCase, LCGForwardTrimsByTheBow) {
  TRealBarge b;
  b.AddWeight(8200, 6, 3);
  b.Solve();
  ExpectTrimmedByTheBow(b.Solution());
}

TEST(RealCase, TransverseCentreHeelsToItsOwnSide) {
  // With GM = 2 + 8.333 - 6 = 4.333 m, 0.3 m heels the barge just under 4°. At 3 m the heel passes
  // tanφ = 4/10, where the bottom edge leaves the water and the straight-sided formula no longer
  // holds.
  for (const float tcg : {0.3f, -0.3f, 3.0f}) {
    SCOPED_TRACE(tcg);
    TRealBarge b;
    b.AddWeight(8200, 6, 0, tcg);
    b.Solve();
    ExpectHeeledBy(b.Solution(), tcg);
  }
}

TEST(RealCase, SlackTankCorrectionInBothModes) {
  constexpr float l = 20, bt = 10, h = 4, mu = 0.98f;
  for (const bool follow : {false, true}) {
    SCOPED_TRACE(follow);
    TRealBarge b;
    b.Options().SetIncludeShiftOfCOG(follow);
    TNavoTank& tank = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, h, mu);
    // Half the tank's capacity: 0.5 × 20 × 10 × 4 × 0.98 × 1.025 = 401.8 t.
    const float half = 0.5f * l * bt * h * mu * kRho;
    TNavoLoadCaseItem& slack = b.AddContent(tank, half);
    const float rest = 8200 - half;
    // The fixed weight's KG is chosen to keep the whole ship at 8200 t and KG 6. The half-full
    // tank has its centre at h/4 = 1 m, so the other 7798.2 t must lie at 48798.2 / 7798.2 = 6.258
    // m.
    b.AddWeight(rest, (8200 * 6 - half * h / 4) / rest);
    b.Solve();
    ExpectSlackTankCorrection(b.Solution(), follow);
    EXPECT_FLOAT_EQ(slack.OwnWeight(), half);
  }
}

TEST(RealCase, AHeeledEquilibriumTakesTheUprightFreeSurfaceMoment) {
  // GG' = ρμlb³/12 / Δ at the equilibrium as upright, however far the case lists.
  constexpr float l = 20, bt = 10, h = 4, mu = 0.98f;
  for (const float tcg : {0.0f, 0.6f, -0.6f}) {
    SCOPED_TRACE(tcg);
    TRealBarge b;
    TNavoTank& tank = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, h, mu);
    const float half = 0.5f * l * bt * h * mu * kRho;
    b.AddContent(tank, half);
    const float rest = 8200 - half;
    // The tank is centred and adds no transverse moment upright, so the fixed weight carries all
    // of it: 0.6 m for the ship needs 8200 × 0.6 / 7798.2 = 0.631 m here.
    b.AddWeight(rest, (8200 * 6 - half * h / 4) / rest, 0, 8200 * tcg / rest);
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    // Guards the test's point: the off-centre rows must really list, or the two corrections below
    // would agree trivially.
    EXPECT_EQ(std::fabs(s.AngleOfHeel) > 5, tcg != 0);
    // 1.025 × 0.98 × 20 × 10³ / 12 = 1674 t·m, which over 8200 t gives 0.204 m.
    const double gg = kRho * mu * l * bt * bt * bt / 12 / 8200;
    EXPECT_NEAR(s.GG_Acc_0, gg, 1e-4);
    EXPECT_NEAR(s.GG_Acc_Te, gg, 1e-4);
  }
}

// KM is 2 + 8.333 = 10.333 m, so KG 10.6 leaves GM at -0.267 m. The sides are straight over this
// range, so the barge settles where tan²φ = 2 × 0.267 / 8.333, about 14.2°.
TEST(RealCase, NegativeGMListsToTheAngleOfLoll) {
  TRealBarge b;
  b.AddWeight(8200, 10.6f);
  b.Solve();
  ExpectLoll(b.Solution());
  RecordProperty("LollHeel", std::to_string(b.Solution().AngleOfHeel));
}

TEST(RealCase, AFloodedCompartmentLosesItsBuoyancy) {
  constexpr float mu = 0.95f, l = 20, bt = 10;
  TRealBarge b;
  TNavoTank& compartment = b.AddTank(40, 60, -bt / 2, bt / 2, 0, kD, mu);
  b.AddWeight(8200, 6);
  TNavoLoadCaseSolverView view(*b.Case);
  TStandInDamageCase damage;
  damage.Damaged = {&compartment};
  TStandInOpenings ship;
  TNavoModelTanks all;
  // SolveDamageCase is called directly here instead of through the case's own command, so the test
  // refreshes the hydrostatics itself after adding the tank.
  b.Ship.Loading().RefreshHydrostatics();
  EXPECT_EQ(SolveDamageCase(view, ship, damage, {0, 5, 10, 20}, nullptr, all), 1);
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  // The flooded box takes 0.95 × 20 × 10 = 190 m² out of the 2000 m² waterplane, so the draught
  // grows from 4 m to 8000 / 1810 = 4.42 m.
  const double T = 8200 / (kRho * (kL * kB - mu * l * bt));
  EXPECT_NEAR(b.Solution().Draft, T, 0.003);
  EXPECT_EQ(all, TNavoModelTanks{&compartment});
}

// Flooding spreads in steps: the port compartment is damaged first, the ship heels, and an opening
// then brings in a second tank. Hence two solves, and both tanks in the final set.
TEST(RealCase, AnImmersedOpeningFloodsItsTankAndTheItemsKeepTheirWeights) {
  TRealBarge b;
  TNavoTank& damaged = b.AddTank(40, 60, 0, 10, 0, 10, 1);
  TNavoTank& intact = b.AddTank(60, 80, 0, 10, 0, 10, 1);
  TNavoTank& dry = b.AddTank(10, 20, -5, 5, 0, 10, 1);
  b.AddWeight(7800, 6);
  // At permeability 1 the contents stand 1 m deep in intact (200 m³ on 20 × 10), 0.5 m in damaged
  // and 4 m in dry, so each tank has a weight of its own to lose or keep.
  std::vector<TNavoLoadCaseItem*> items{&b.AddContent(intact, 205), &b.AddContent(damaged, 102.5f),
                                        &b.AddContent(dry, 410)};
  std::vector<float> before;
  for (TNavoLoadCaseItem* i : items) before.push_back(i->OwnWeight());

  TNavoTankConnection intoIntact, intoDry;
  intoIntact.ConnectsTank = &intact;
  intoIntact.Location.FPointType = ctDownFlooding;
  intoDry.ConnectsTank = &dry;
  intoDry.Location.FPointType = ctDownFlooding;
  TStandInOpenings ship;
  ship.List = {{&intoDry, 40}, {&intoIntact, 1}};
  TStandInDamageCase damage;
  damage.Damaged = {&damaged};
  damage.Section = SectionRequiring({25});
  // Reads the barge's solution at the moment of the call, so each step sees the heel of the latest
  // solve and not a value copied here.
  damage.HeelOf = [&b] { return b.Solution().AngleOfHeel; };
  TNavoModelTanks all;
  b.Ship.Loading().RefreshHydrostatics();
  TNavoLoadCaseSolverView view(*b.Case);
  // Cleared after the set-up, so that the check below concerns the solve alone.
  b.Ship.SetFileChanged(false);
  const int32_t solves = SolveDamageCase(view, ship, damage, {0, 2, 5, 10, 15, 20, 30}, nullptr, all);
  // Emptying the flooded tanks' items is part of the solve, not a change to the model.
  EXPECT_FALSE(b.Ship.FileChanged());
  EXPECT_EQ(solves, 2);
  EXPECT_LE(solves, 10);
  EXPECT_EQ(all, (TNavoModelTanks{&damaged, &intact}));
  EXPECT_EQ(damage.Include, TNavoConnectionList{&intoIntact});
  // The last solve counted the flooded tanks' items empty: the fixed weight and the dry tank.
  EXPECT_NEAR(damage.DamagedDispl, 7800 + 410, 0.5);
  // The emptying is undone too: even the items of the flooded tanks hold their first weights
  // again.
  for (size_t i = 0; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i]->OwnWeight(), before[i]);
  EXPECT_GT(b.Solution().AngleOfHeel, 1.0f);
}

// One input and the end it must reach. Build runs on a new barge before the solve and may change
// the options as well as the items.
struct TRealBadCase {
  const char* Name;
  std::function<void(TRealBarge&)> Build;
  int32_t UserString;  // 307 cannot be solved, 338 no equilibrium, 0 solved
  // The tank the case fills that cannot be built, named before anything else is said.
  const char* InError = nullptr;
};

TEST(RealCase, BadInputEndsInAClearState) {
  const TRealBadCase cases[] = {
      {"no items but the empty light ship", [](TRealBarge&) {}, 307},
      {"zero displacement", [](TRealBarge& b) { b.AddWeight(0, 6); }, 307},
      {"negative displacement", [](TRealBarge& b) { b.AddWeight(-500, 6); }, 307},
      // 1.025 × 100 × 20 × 10 = 20 500 t is all the hull can carry.
      {"cannot float", [](TRealBarge& b) { b.AddWeight(30000, 6); }, 307},
      {"capsizing TCG", [](TRealBarge& b) { b.AddWeight(8200, 6, 0, 9); }, 338},
      {"empty angle list",
       [](TRealBarge& b) {
         b.AddWeight(8200, 6);
         // With no heel to search there are no levers, so this ends as a missing equilibrium and
         // not as a case that cannot be solved.
         b.Options().FAngles.clear();
       },
       338},
      {"all weight in one tank at 0 %", [](TRealBarge& b) { b.AddContent(b.AddTank(10, 90, -9, 9, 0, 9), 0); }, 307},
      // Full: 80 × 18 × 9 × 0.98 × 1.025 t at KG 4.5 floats upright.
      {"all weight in one tank at 100 %", [](TRealBarge& b) { b.AddContent(b.AddTank(10, 90, -9, 9, 0, 9), 1e6f); },
       0},
      {"a tank of no capacity",
       [](TRealBarge& b) {
         b.AddWeight(8200, 6);
         // X0 = X1 leaves the box without length. The tank is reported, yet the 8200 t of fixed
         // weight still floats and the case is solved.
         b.AddContent(b.AddTank(10, 10, -1, 1, 0, 1), 50);
       },
       0, "Tank 1"},
      {"angles without 0, repeated and descending",
       [](TRealBarge& b) {
         b.AddWeight(8200, 6, 0, 0.3f);
         b.Options().FAngles = {30, 10, 10, 5, 2};
       },
       0},
  };
  for (const TRealBadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRealBarge b;
    c.Build(b);
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    // Solved says that the solve ran to its end, also after a failure; Error and EquilibriumFound
    // tell the outcomes apart.
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(b.Messages.BusyDepth, 0);
    ExpectSolutionFinite(s);
    // The lever components are there with or without an equilibrium.
    const float kg = b.Case->UprightCentreOfGravity().Z;
    // The lever is positive to either side, hence the absolute angle: KG 6 at 30° gives 3 m. A
    // solution without stability data passes through the loop unchecked.
    for (const TNavoLoadCaseData& e : s.Stabilitydata)
      EXPECT_NEAR(e.KGSinPhi, kg * std::sin(std::fabs(e.Angle) * kRealDeg), 1e-4);
    EXPECT_EQ(s.TanksInError.size(), c.InError != nullptr ? 1u : 0u);
    if (c.InError != nullptr) {
      ASSERT_FALSE(b.Messages.Shown.empty());
      EXPECT_NE(b.Messages.Shown[0].Text.find(std::string("\"") + c.InError + "\" is in error"), std::string::npos);
      // Taken out so that the counts below see only the message about the outcome. The assertion
      // above makes sure there is one to erase.
      b.Messages.Shown.erase(b.Messages.Shown.begin());
    }
    if (c.UserString == 0) {
      EXPECT_TRUE(b.Messages.Shown.empty());
      EXPECT_TRUE(s.EquilibriumFound);
      continue;
    }
    EXPECT_FALSE(s.EquilibriumFound);
    ASSERT_EQ(b.Messages.Shown.size(), 1u);
    EXPECT_EQ(b.Messages.Shown[0].UserString, c.UserString);
    // The two failures are marked differently: 307 sets Error, while 338 leaves it false and puts
    // feNoEqulibrium among Errors.
    EXPECT_EQ(s.Error, c.UserString == 307);
    EXPECT_EQ(s.Errors.Contains(feNoEqulibrium), c.UserString == 338);
    // After a failure the calculator must stand upright and on even keel, with no trial position
    // left in it.
    EXPECT_EQ(b.Case->Hydrostatics().HeelingAngle(), 0.0f);
    EXPECT_EQ(b.Case->Hydrostatics().Trim(), 0.0f);
  }
}

TEST(RealCase, FullTankFloatsAtItsOwnDraftAndTheListIsSortedOnce) {
  TRealBarge b;
  TNavoTank& tank = b.AddTank(10, 90, -9, 9, 0, 9);
  // Far more than the tank holds, so the weight is cut to its capacity: 80 × 18 × 9 × 0.98 × 1.025
  // = 13 018 t, at a draught of 6.35 m.
  b.AddContent(tank, 1e6f);
  b.Options().FAngles = {30, 10, 10, 5, 2, 0};
  b.Solve();
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  const double W = 80.0 * 18 * 9 * 0.98 * kRho, T = W / (kRho * kL * kB);
  EXPECT_NEAR(b.Case->Weight(), W, 0.01 * W / 100);
  EXPECT_NEAR(s.Draft, T, 0.003);
  // Full: no free surface; GM = T/2 + B²/12T − 4.5.
  EXPECT_NEAR(s.GM_0, T / 2 + kB * kB / (12 * T) - 4.5, 0.002);
  // Six angles go in and 0, 2, 5, 10, 30 remain. The strict comparison below fails on a repeated
  // angle as well as on a wrong order.
  ASSERT_EQ(s.NGZData(), 5);
  for (int32_t i = 1; i < s.NGZData(); ++i) EXPECT_GT(s.Stabilitydata[i].Angle, s.Stabilitydata[i - 1].Angle);
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// Changes made through the solver's view of the case must pass unnoticed, while the same kind of
// change through the item itself must make the case unsolved.
TEST(RealCase, TheSolvesTemporaryChangesLeaveTheCaseSolvedAndTheModelUnchanged) {
  TRealBarge b;
  TNavoTank& tank = b.AddTank(40, 60, -5, 5, 0, 4);
  TNavoTank& other = b.AddTank(10, 20, -5, 5, 0, 4);
  b.AddWeight(7800, 6);
  TNavoLoadCaseItem& content = b.AddContent(tank, 200);
  b.Solve();
  ASSERT_TRUE(b.Case->Solved());
  b.Ship.SetFileChanged(false);
  TNavoLoadCaseSolverView view(*b.Case);
  // The case already holds a light-ship item and the fixed weight, so the index is looked up and
  // not assumed.
  TNavoSolverItem& item = view.Item(b.Case->IndexOfItem(&content));
  // Tanks are model tanks to the damage solution: found through that address.
  EXPECT_TRUE(item.HasTankSource(&tank));
  EXPECT_FALSE(item.HasTankSource(&other));
  EXPECT_FALSE(item.HasTankSource(nullptr));
  EXPECT_EQ(item.FirstTank(), static_cast<TNavoModelTank*>(&tank));
  // Changing the kind there and back must not drop the tank from the item.
  item.SetKind(ltFixedTank);
  EXPECT_EQ(content.GetTank(0), &tank);
  item.SetKind(ltTank);
  view.SetAllowSpoilAboveOverflow(false);
  EXPECT_FALSE(b.Case->AllowSpoilAboveOverflow());
  view.SetAllowSpoilAboveOverflow(true);
  item.RestoreWantedWeight(150);
  EXPECT_FLOAT_EQ(content.OwnWeight(), 150);
  // Back to the first weight, so the two checks below follow a full round of changes.
  item.RestoreWantedWeight(200);
  EXPECT_TRUE(b.Case->Solved());
  EXPECT_FALSE(b.Ship.FileChanged());
  // The item's own setter unsolves.
  content.SetWeight(100);
  EXPECT_FALSE(b.Case->Solved());
}

}  // namespace
}  // namespace navo::test
