// A hopper open to the sea loses its space's buoyancy while its case is solved, as a tank
// the model makes non-buoyant does for good: on the box barge a full-depth box of
// permeability μ gives T′ = Δ/(ρ(LB − μlb)). The solve flags the hopper's tank for its own
// time only: the flag comes back, the model stays unchanged and the case solved.
#include <gtest/gtest.h>

#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

TEST(OpenHopper, ItsSpaceIsLostBuoyancyForTheSolveOnly) {
  constexpr float mu = 0.95f, l = 20, bt = 10;
  const double lostBuoyancyDraft = 8200 / (kRho * (kL * kB - mu * l * bt));
  struct TRow {
    const char* Name;
    bool Hopper, NonBuoyantTank;
    double Draft;
  };
  const TRow rows[] = {
      {"an open hopper", true, false, lostBuoyancyDraft},
      {"a non-buoyant tank of the model", false, true, lostBuoyancyDraft},
      {"an ordinary empty tank", false, false, 8200 / (kRho * kL * kB)},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    TNavoTank& tank = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, kD, mu);
    tank.SetNonBuoyant(row.NonBuoyantTank);
    if (row.Hopper) b.Case->NewItem(ltHopperOpen)->AddItem(&tank);
    b.AddWeight(8200, 6);
    b.Ship.SetFileChanged(false);
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_NEAR(s.Draft, row.Draft, 0.003);
    EXPECT_NEAR(s.AngleOfHeel, 0, 0.01);
    // Afterwards: the flag as it was, the model unchanged, the case solved once.
    EXPECT_EQ(tank.NonBuoyant(), row.NonBuoyantTank);
    EXPECT_FALSE(b.Ship.FileChanged());
    EXPECT_TRUE(b.Case->Solved());
    EXPECT_EQ(b.DoneEvents, 2);
    EXPECT_TRUE(b.Messages.Shown.empty());
    // A second solve finds the same.
    b.Solve();
    EXPECT_NEAR(b.Solution().Draft, row.Draft, 0.003);
    EXPECT_EQ(tank.NonBuoyant(), row.NonBuoyantTank);
  }
}

}  // namespace
}  // namespace navo::test
