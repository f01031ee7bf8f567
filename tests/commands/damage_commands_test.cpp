// The damage-stability commands on the box barge: faulty tanks and refusals are shown with
// the model unchanged, generation is one undo step, a run shows its report, and Cancel in
// the progress stops after the current case keeping what was solved.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/damage/damage_commands.h"
#include "commands_fixture.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/weight_group.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "support/hostile_translation.h"
#include "support/wing_tank_barge.h"
#include "tanks/compartment_errors.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class DamageCommandsTest : public CommandsTest {
 protected:
  DamageCommandsTest() {
    edit.SetDialogs(&damageDialogs);
    BuildWingTankBarge(ship);
  }
  void SelectLoadCase() { SelectDepartureLoadCase(ship); }
  // The generated cases solved for the departure, judged by the equilibrium angle alone,
  // with the criteria's detailed data in the report.
  void SolveJudgedByOneCriterion() {
    TNavoDamageStabilityPreferences& p = ship.DamageStability().Preferences();
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
    p.SetCriteria(std::move(section));
    p.SetShowDetailedCriteriaData(true);
    edit.Damage().DamageStability_Generate();
    SelectLoadCase();
    edit.Damage().DamageStability_Solve(hhAuto);
  }
  TProgressEditDialogs damageDialogs;
};

TEST_F(DamageCommandsTest, GenerationIsOneUndoStepAndARefusalChangesNothing) {
  const int32_t steps = ship.UndoCount();
  edit.Damage().DamageStability_Generate();
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  ASSERT_EQ(ship.DamageStability().NumberOfPortCases(), 3);
  EXPECT_TRUE(ui->ShownTexts().empty());
  edit.Undo();
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 0);
  edit.Redo();
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 3);

  ship.DamageStability().Preferences().SetDamageLength(1e-9f);
  const int32_t before = ship.UndoCount();
  edit.Damage().DamageStability_Generate();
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
  edit.Damage().DamageStability_Generate();
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ship.DamageStability().NumberOfPortCases(), 0);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0].rfind("The following tanks contain errors:\r\n", 0), 0u) << ui->ShownTexts()[0];
  // Each tank with its compartment's reason, so the user knows what to mend.
  EXPECT_NE(ui->ShownTexts()[0].find(std::string("\r\nBroken - Adv. compartment: ") + WarpedReason()), std::string::npos)
      << ui->ShownTexts()[0];
  SelectLoadCase();
  edit.Damage().DamageStability_Solve(hhAuto);
  EXPECT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_TRUE(damageDialogs.Reports.empty());
}

TEST_F(DamageCommandsTest, ARunShowsItsReportAndCancelKeepsWhatWasSolved) {
  edit.Damage().DamageStability_Generate();
  edit.Damage().DamageStability_Solve(hhAuto);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);  // no load case selected
  EXPECT_TRUE(damageDialogs.Reports.empty());

  SelectLoadCase();
  ship.SetFileChanged(false);
  damageDialogs.CancelAfter = 2;
  edit.Damage().DamageStability_Solve(hhAuto);
  ASSERT_EQ(damageDialogs.Reports.size(), 1u);
  EXPECT_EQ(damageDialogs.Reports[0].Title, "Damage stability report");
  TNavoDamageStability& d = ship.DamageStability();
  EXPECT_TRUE(d.GetPortCase(0)->Solution().Solved());
  EXPECT_TRUE(d.GetPortCase(1)->Solution().Solved());
  EXPECT_FALSE(d.GetPortCase(2)->Solution().Solved());
  EXPECT_FALSE(ship.FileChanged());

  edit.Damage().DamageStability_TankOverview();
  edit.Damage().DamageStability_ReportExtended();
  EXPECT_EQ(damageDialogs.Reports.size(), 3u);
  // Both runs opened the window, the refused one too.
  EXPECT_EQ(damageDialogs.Captions, std::vector<std::string>(2, "Damage stability"));
}

// A final stage whose stability table cannot be judged says so in the extended report,
// where its criteria, its curve and its detailed results would have stood; a sound
// report holds no such note.
TEST_F(DamageCommandsTest, TheExtendedReportSaysWhatCouldNotBeEvaluated) {
  SolveJudgedByOneCriterion();
  TNavoDamageStability& d = ship.DamageStability();
  TNavoDetDamageCase& damage = *d.GetPortCase(0);
  ASSERT_TRUE(damage.Solution().Solved());
  ASSERT_EQ(damage.Solution().NGZData(), 2);
  const auto report = [&] {
    TNavoDamageReport r;
    d.Report_Extended(r, nullptr);
    std::string text;
    for (const std::string& line : r.Lines) text += line + "\n";
    return text;
  };
  const auto count = [](const std::string& Text, const std::string& What) {
    size_t n = 0;
    for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++n;
    return n;
  };
  const std::string whole = report();
  EXPECT_EQ(count(whole, "could not be"), 0u);

  const std::string reason = ": The heel angles of the stability table must ascend (entry 2).";
  damage.Solution().Record(1).Angle = damage.Solution().Record(0).Angle;
  const std::string broken = report();
  // The final stage: before its table, in its picture's place and in place of its
  // detailed results.
  EXPECT_EQ(count(broken, "The criteria could not be evaluated" + reason), 2u) << broken;
  EXPECT_EQ(count(broken, "The stability curve could not be drawn" + reason), 1u);
  EXPECT_EQ(count(broken, "could not be"), 3u);
  // The other cases' reports are whole.
  EXPECT_EQ(count(broken, "Wing 2"), count(whole, "Wing 2"));
}

// The summary of a case whose stability table cannot be judged says so, as the extended
// report does, in place of the criteria's results.
TEST_F(DamageCommandsTest, TheSummaryReportSaysWhatCouldNotBeEvaluated) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  ship.DamageStability().Preferences().SetCriteria(std::move(section));
  edit.Damage().DamageStability_Generate();
  SelectLoadCase();
  edit.Damage().DamageStability_Solve(hhAuto);
  TNavoDetDamageCase& damage = *ship.DamageStability().GetPortCase(0);
  ASSERT_TRUE(damage.Solution().Solved());
  ASSERT_EQ(damage.Solution().NGZData(), 2);
  const auto summary = [&] {
    std::vector<std::string> lines;
    damage.Report_Summary(lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  const std::string whole = summary();
  EXPECT_EQ(whole.find("could not be"), std::string::npos) << whole;
  damage.Solution().Record(1).Angle = damage.Solution().Record(0).Angle;
  const std::string broken = summary();
  EXPECT_NE(broken.find("<b>The criteria could not be evaluated: The heel angles of the stability table must ascend "
                        "(entry 2).</b>"),
            std::string::npos)
      << broken;
}

TEST_F(DamageCommandsTest, TheWindowOpensOnlyPastItsGuardsAndAtTheOptimalPrecision) {
  // Main particulars come first: without them the criteria are not even asked about.
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  edit.Analysis().Hydrostatics_DamageStability();
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("mainparticulars first!"), std::string::npos);
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  edit.Analysis().Hydrostatics_DamageStability();
  ASSERT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_NE(ui->ShownTexts()[1].find("no damage stability criteria are chosen"), std::string::npos);
  // An empty section is no criterion either.
  ship.DamageStability().Preferences().SetCriteria(std::make_unique<TNavoCriterionSection>(nullptr));
  edit.Analysis().Hydrostatics_DamageStability();
  EXPECT_EQ(ui->ShownTexts().size(), 3u);
  EXPECT_TRUE(damageDialogs.DamageWindowPrecisions.empty());

  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  ship.DamageStability().Preferences().SetCriteria(std::move(section));
  ship.SetPrecision(fpLow);
  ASSERT_NE(ship.OptimalPrecision(), fpLow);
  edit.Analysis().Hydrostatics_DamageStability();
  EXPECT_EQ(ui->ShownTexts().size(), 3u);
  EXPECT_EQ(damageDialogs.DamageWindowPrecisions, std::vector<TNavoPrecisionType>({ship.OptimalPrecision()}));
  EXPECT_EQ(ship.Precision(), fpLow);
}

// Every deterministic damage report, written in a language whose every text is markup:
// the run's report with its input data, permeabilities, case reports and summary, the
// extended report, the tank overview and a case's summary keep their translated captions,
// stage titles, verdicts and sides as text.
TEST_F(DamageCommandsTest, EveryDamageReportWritesTranslationsAsText) {
  SolveJudgedByOneCriterion();
  TNavoDamageStability& d = ship.DamageStability();
  ASSERT_TRUE(d.GetPortCase(0)->Solution().Solved());
  // The overview lists the tanks by their weight group.
  TNavoWeightGroup* group = ship.AddWeightGroup();
  group->MakeDefault("Wing tanks", false);
  group->SetWeightGroupType(pdVoid);
  for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i)
    ship.TankList().Tank(i)->SetWeightGroupIndex(ship.WeightGroups().IndexOf(group));
  const auto shown = [&](const std::function<void()>& Run) {
    damageDialogs.Reports.clear();
    Run();
    EXPECT_EQ(damageDialogs.Reports.size(), 1u);
    return damageDialogs.Reports.empty() ? std::vector<std::string>{} : damageDialogs.Reports.back().Lines;
  };
  const std::pair<const char*, std::function<std::vector<std::string>()>> reports[] = {
      {"run", [&] { return shown([&] { edit.Damage().DamageStability_Solve(hhAuto); }); }},
      {"extended",
       [&] {
         TNavoDamageReport r;
         d.Report_Extended(r, nullptr);
         return r.Lines;
       }},
      {"tank overview", [&] { return shown([&] { edit.Damage().DamageStability_TankOverview(); }); }},
      {"case summary",
       [&] {
         std::vector<std::string> lines;
         d.GetPortCase(0)->Report_Summary(lines);
         return lines;
       }},
  };
  for (const auto& [name, write] : reports) {
    SCOPED_TRACE(name);
    ExpectTranslationsStayText(write);
  }
}

}  // namespace
}  // namespace navo::test
