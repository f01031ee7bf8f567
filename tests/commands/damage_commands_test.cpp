// The damage-stability commands on the box barge: faulty tanks and refusals are shown with
// the model unchanged, generation is one undo step, a run shows its report, and Cancel in
// the progress stops after the current case keeping what was solved.
#include <memory>

#include "commands_fixture.h"
#include "damage/damage_stability.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// Cancels when asked after the given number of cases.
class TCancellingProgress : public TNavoDamageProgress {
 public:
  explicit TCancellingProgress(int32_t After) : FAfter(After) {}
  void SetMaximum(int32_t) override {}
  void Step() override {}
  bool Cancelled() override { return ++FAsked >= FAfter; }

 private:
  int32_t FAfter, FAsked = 0;
};

class TDamageDialogs : public TNavoScriptedEditDialogs {
 public:
  std::unique_ptr<TNavoDamageProgress> DamageProgress() override {
    return CancelAfter > 0 ? std::make_unique<TCancellingProgress>(CancelAfter) : nullptr;
  }
  int32_t CancelAfter = 0;
};

class DamageCommandsTest : public CommandsTest {
 protected:
  DamageCommandsTest() {
    edit.SetDialogs(&damageDialogs);
    BuildCreasedBoxBarge(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
    for (int32_t i = 0; i < 3; ++i) {
      TNavoTank& t = *ship.TankList().AddNewTank();
      const std::string x0 = std::to_string(20 * i + 20), x1 = std::to_string(20 * i + 40);
      tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), "6", "10", "0", "10", csPort, 0.95f);
      t.SetDescription("Wing " + std::to_string(i + 1));
    }
    ship.Loading().HydrostaticsChanged();
    TNavoDamageStabilityPreferences& p = ship.DamageStability().Preferences();
    p.SetDamagePenetration(2);
    p.SetDamageLength(20);
    p.SetAngles({0, 10});
  }
  void SelectLoadCase() {
    TNavoLoadCase* lc = ship.LoadCases().NewLoadCase();
    TNavoLoadCaseItem* w = lc->NewItem(ltFixed);
    w->SetWeight(8200);
    w->SetCentreOfGravity({50, 0, 6});
    ship.DamageStability().AddLoadCase(lc);
  }
  TDamageDialogs damageDialogs;
};

TEST_F(DamageCommandsTest, GenerationIsOneUndoStepAndARefusalChangesNothing) {
  const int32_t steps = ship.UndoCount();
  edit.DamageStability_Generate();
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  ASSERT_EQ(ship.DamageStability().NumberOfPortCases(), 3);
  EXPECT_TRUE(ui->ShownTexts().empty());
  edit.Undo();
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 0);
  edit.Redo();
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 3);

  ship.DamageStability().Preferences().SetDamageLength(1e-9f);
  const int32_t before = ship.UndoCount();
  edit.DamageStability_Generate();
  EXPECT_EQ(ship.UndoCount(), before);
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 3);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("damage length"), std::string::npos);
}

TEST_F(DamageCommandsTest, FaultyTanksAreListedAndNothingIsDone) {
  TNavoTank& broken = *ship.TankList().AddNewTank();
  broken.SetDescription("Broken");
  auto* box = static_cast<TNavoTankBoxCompartment*>(broken.AddNewCompartment(ctBoxAdvanced));
  box->SetClipShell(false);
  tanktest::SetBox(*box, "0", "4", "0", "2", "0", "2");
  box->SetBound(bbHeightTopForwOutside, "2.5");
  const int32_t steps = ship.UndoCount();
  edit.DamageStability_Generate();
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 0);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("Broken"), std::string::npos);
  SelectLoadCase();
  edit.DamageStability_Solve(hhAuto);
  EXPECT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_TRUE(damageDialogs.Reports.empty());
}

TEST_F(DamageCommandsTest, ARunShowsItsReportAndCancelKeepsWhatWasSolved) {
  edit.DamageStability_Generate();
  edit.DamageStability_Solve(hhAuto);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);  // no load case selected
  EXPECT_TRUE(damageDialogs.Reports.empty());

  SelectLoadCase();
  ship.SetFileChanged(false);
  damageDialogs.CancelAfter = 2;
  edit.DamageStability_Solve(hhAuto);
  ASSERT_EQ(damageDialogs.Reports.size(), 1u);
  EXPECT_EQ(damageDialogs.Reports[0].Title, "Damage stability report");
  TNavoDamageStability& d = ship.DamageStability();
  EXPECT_TRUE(d.GetPortCase(0)->Solution().Solved());
  EXPECT_TRUE(d.GetPortCase(1)->Solution().Solved());
  EXPECT_FALSE(d.GetPortCase(2)->Solution().Solved());
  EXPECT_FALSE(ship.FileChanged());

  edit.DamageStability_TankOverview();
  edit.DamageStability_ReportExtended();
  EXPECT_EQ(damageDialogs.Reports.size(), 3u);
}

}  // namespace
}  // namespace navo::test
