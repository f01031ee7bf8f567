// The coaster with its double bottom slack and the liquid following heel and trim: the
// liquid running aft as the stern goes down must still settle at the trim where weight
// and buoyancy line up, below the open transom.
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs_modelling/coaster_model_file.h"
#include "support/quiet_solver_messages.h"

namespace navo::test {
namespace {

// Departure with the double bottom holding Bottom tonnes, solved with the liquid moving
// (Shift) or held level.
TNavoLoadCaseSolution SolveDeparture(float Bottom, bool Shift) {
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  EXPECT_TRUE(BuildCoaster(ship, dialogs));
  // The double bottom is the model's first tank.
  TNavoLoadCase& departure = *ship.LoadCases().GetLoadCase(0);
  for (int32_t i = 0; i < departure.Count(); ++i) {
    TNavoLoadCaseItem* item = departure.GetItem(i);
    if (item->GetTank(0) != nullptr && item->GetTank(0) == ship.TankList().Tank(0)) item->SetWeight(Bottom);
  }
  ship.LoadCases().CalculationOptions().SetIncludeShiftOfCOG(Shift);
  TQuietSolverMessages quiet;
  departure.SolveLoadCase(quiet, false);
  EXPECT_TRUE(departure.Solved());
  return departure.Solution();
}

TEST(SlackBottomTrim, TheLiquidRunningAftSettlesAtATrimThatFloatsTheCoaster) {
  // The transom's top edge, where the hull is open.
  constexpr float transomTop = 6.898f;
  for (const float bottom : {150.0f, 200.0f}) {
    SCOPED_TRACE(bottom);
    const TNavoLoadCaseSolution level = SolveDeparture(bottom, false);
    const TNavoLoadCaseSolution moving = SolveDeparture(bottom, true);
    ASSERT_FALSE(level.Error) << level.Unsolved;
    ASSERT_FALSE(moving.Error) << moving.Unsolved;
    ASSERT_FALSE(moving.Stabilitydata.empty());
    EXPECT_NEAR(moving.Stabilitydata.front().Displacement, 720.0f + bottom, 0.01f * (720.0f + bottom));
    // Balanced with the liquid where that trim puts it.
    EXPECT_LE(std::fabs(moving.UprightTrimResidual), 0.001f);
    // The liquid runs aft: deeper by the stern than with it held level, short of the opening.
    EXPECT_LT(moving.Trim, level.Trim - 0.1f);
    EXPECT_LT(moving.TAft, transomTop);
    EXPECT_TRUE(moving.EquilibriumFound) << moving.NoEquilibrium;
  }
}

}  // namespace
}  // namespace navo::test
