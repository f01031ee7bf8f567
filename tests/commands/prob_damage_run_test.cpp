// Generating and solving the probabilistic damage cases of the zoned barge (four zones of
// 25 m) as commands: each one undo step that Undo takes back, refusals shown with no step
// and the model as it was (a tank in error named with its reason), a cancelled solve
// keeping what it finished and saying "Calculation aborted".
#include <string>
#include <vector>

#include "commands/damage/prob_damage_commands.h"
#include "commands_fixture.h"
#include "damage_probabilistic/zoned_barge.h"
#include "ship/tank_list.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_errors.h"

namespace navo::test {
namespace {

class ProbDamageRunTest : public CommandsTest {
 protected:
  ProbDamageRunTest() {
    edit.SetDialogs(&runDialogs);
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(Prob());
    Prob().Preferences().MaxDamagedZones = 1;
    ship.SetFileChanged(false);
  }
  TNavoProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  TProgressEditDialogs runDialogs;
  std::vector<TNavoTank*> tanks;
};

TEST_F(ProbDamageRunTest, GenerationIsOneStepAndARefusalNone) {
  Prob().Preferences().MaxDamagedZones = 0;
  // What checking the tanks builds in them is no change of the model: compare from there.
  EXPECT_FALSE(ProbDamage_Generate(edit));
  const std::vector<uint8_t> before = ModelRecord();
  ui->Shown.clear();
  EXPECT_FALSE(ProbDamage_Generate(edit));
  EXPECT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_EQ(ModelRecord(), before);
  Prob().Preferences().MaxDamagedZones = 1;

  ASSERT_TRUE(ProbDamage_Generate(edit));
  EXPECT_EQ(Prob().Cases(hhPort).size(), 16u);
  EXPECT_EQ(Prob().Cases(hhStarboard).size(), 16u);
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ship.ProbabilisticDamageStability().Cases(hhPort).empty());
}

// A tank whose box lies beyond the hull holds nothing: generating and solving are both
// refused naming it and saying why, with no step and the model as it was.
TEST_F(ProbDamageRunTest, ATankInErrorIsRefusedWithItsReason) {
  ASSERT_TRUE(ProbDamage_Generate(edit));
  TNavoTank& bow = *ship.TankList().AddNewTank();
  bow.SetDescription("Bow");
  auto* box = static_cast<TNavoTankBoxCompartment*>(bow.AddNewCompartment(ctBoxSimple));
  box->SetBound(bbAft, "500");
  box->SetBound(bbForward, "510");
  ASSERT_TRUE(bow.GetError());
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  ui->Shown.clear();
  EXPECT_FALSE(ProbDamage_Generate(edit));
  EXPECT_FALSE(ProbDamage_Solve(edit, hhPort, dsSummer));
  // The box lies wholly forward of the barge (x 0 to 100): the reason says where to move it.
  const std::string said = std::string("The following tanks contain errors:\r\nBow - Simple compartment: ") +
                           "The compartment lies outside the hull: move its aft or forward bound inside x 0.000 "
                           "\u2013 100.000.";
  EXPECT_EQ(ui->ShownTexts(), (std::vector<std::string>{said, said}));
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(ProbDamageRunTest, SolveIsOneStepAndCancelKeepsWhatFinished) {
  ASSERT_TRUE(ProbDamage_Generate(edit));
  ui->Shown.clear();
  ASSERT_TRUE(ProbDamage_Solve(edit, hhPort, dsSummer));
  EXPECT_EQ(runDialogs.Log.Maximum, 16);
  EXPECT_EQ(runDialogs.Log.Steps, 16);
  EXPECT_TRUE(ui->ShownTexts().empty());
  for (const auto& c : Prob().Cases(hhPort)) EXPECT_TRUE(c->GetSolution(fdSummer, 0)->Solved());
  EXPECT_EQ(ship.UndoCount(), 2);
  edit.Undo();
  EXPECT_FALSE(ship.ProbabilisticDamageStability().ContainsAnyResults());

  runDialogs.CancelAfter = 2;  // the second time the window is asked
  ui->Shown.clear();
  ProbDamage_Solve(edit, hhPort, dsSummer);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0].rfind("Calculation aborted", 0), 0u) << ui->ShownTexts()[0];
  int32_t solved = 0;
  for (const auto& c : ship.ProbabilisticDamageStability().Cases(hhPort))
    solved += c->GetSolution(fdSummer, 0)->Solved() ? 1 : 0;
  EXPECT_LT(solved, 16);
}

}  // namespace
}  // namespace navo::test
