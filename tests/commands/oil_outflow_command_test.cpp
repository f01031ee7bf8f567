// The oil outflow command on a box ship: its report goes to the viewer under its title,
// a refusal is shown as a message, and the model stays as it was either way.
#include "commands/damage/damage_commands.h"
#include "commands_fixture.h"

#include "damage/oil_outflow/oil_outflow.h"
#include "model/weight_group.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class OilOutflowCommandTest : public CommandsTest {
 protected:
  OilOutflowCommandTest() {
    BuildBoxHull(ship, 100, 20, 10);
    TNavoWeightGroup* fuel = ship.AddWeightGroup();
    fuel->MakeDefault("Fuel", false);
    for (const auto side : {csPort, csStarboard}) {
      TNavoTank* tank = ship.TankList().AddNewTank();
      tanktest::AddPlainBox(*tank, "40", "60", "6", "10", "0", "10", side, 0.98f);
      tank->SetDescription(side == csPort ? "W-P" : "W-S");
      tank->SetWeightGroupIndex(ship.WeightGroups().IndexOf(fuel));
    }
    TNavoProbOilOutflow& oil = ship.ProbabilisticOilOutFlow();
    oil.SetLightShipDraft(2);
    oil.SetSummerDraft(6);
    oil.SetDepth(10);
    oil.AddWeightGroup(fuel);
    ship.SetFileChanged(false);
  }
};

TEST_F(OilOutflowCommandTest, ReportIsShownUnderItsTitleAndTheModelStays) {
  // Built as a model on screen is: the record holds what building adds.
  ship.Surface().Rebuild();
  for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) ship.TankList().Tank(i)->BuildAll();
  const std::vector<uint8_t> before = ModelRecord();
  ship.SetFileChanged(false);
  EXPECT_TRUE(edit.Damage().OilOutflow_Calculate());
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Accidental oil fuel outflow performance");
  std::string all;
  for (const std::string& line : dialogs.Reports[0].Lines) all += line;
  EXPECT_NE(all.find("Mean oil outflow parameter"), std::string::npos);
  EXPECT_NE(all.find("The vessel"), std::string::npos);
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_FALSE(ship.FileChanged());
  const std::vector<uint8_t> after = ModelRecord();
  size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  EXPECT_EQ(after, before) << "first difference at " << at << " of " << before.size() << " / " << after.size();
}

TEST_F(OilOutflowCommandTest, RefusalIsShownAndNoReport) {
  ship.ProbabilisticOilOutFlow().SetDepth(0.0f);
  ship.SetFileChanged(false);
  EXPECT_FALSE(edit.Damage().OilOutflow_Calculate());
  EXPECT_TRUE(dialogs.Reports.empty());
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("depth Ds"), std::string::npos);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(OilOutflowCommandTest, ARunCountsItsTanksAndCancelEndsItWithoutAVerdict) {
  TProgressEditDialogs progress;
  edit.SetDialogs(&progress);
  EXPECT_TRUE(edit.Damage().OilOutflow_Calculate());
  EXPECT_EQ(progress.Captions, std::vector<std::string>({"Accidental oil fuel outflow performance"}));
  // Two passes over the two tanks: side, then bottom.
  EXPECT_EQ(progress.Log.Maximum, 4);
  EXPECT_EQ(progress.Log.Steps, 4);
  ASSERT_EQ(progress.Reports.size(), 1u);

  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  progress.CancelAfter = 1;
  EXPECT_FALSE(edit.Damage().OilOutflow_Calculate());
  EXPECT_EQ(progress.Log.Steps, 1);
  ASSERT_EQ(progress.Reports.size(), 2u);
  std::string all;
  for (const std::string& line : progress.Reports[1].Lines) all += line;
  EXPECT_NE(all.find("Calculation failed: The calculation was aborted."), std::string::npos);
  EXPECT_EQ(all.find("The vessel"), std::string::npos);  // no verdict
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("aborted"), std::string::npos);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ModelRecord(), before);

  // The window was only lent: a run without one goes through.
  edit.SetDialogs(&dialogs);
  EXPECT_TRUE(edit.Damage().OilOutflow_Calculate());
}

}  // namespace
}  // namespace navo::test
