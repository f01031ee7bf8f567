// The probabilistic damage commands on the barge as a user meets them: "Update intact
// criteria" says "Successfully updated criteria" or "Unable to update criteria"; the
// removal of cases of small contribution asks for its threshold (a decimal comma read
// as a point), refuses a text that is no number and says "Deleted N of M unique damage
// cases"; "Remove all results"; each change one undo step that Undo takes back, a
// refusal or a cancelled question no step and the model byte for byte as it was.
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/damage/prob_damage_commands.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"

namespace navo::test {
namespace {

class ProbDamageCommandsTest : public BargeCommandsTest {
 protected:
  TNavoProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }

  void SetDrafts() {
    for (auto [d, draft, gm] : {std::tuple{fdLightService, 2.0f, 3.0f}, {fdPartial, 3.0f, 2.5f}, {fdSummer, 4.0f, 2.0f}}) {
      Prob().DraftSettings(d).Draft = draft;
      Prob().DraftSettings(d).GM = gm;
    }
  }
  TNavoCriterionSection& AddSection() {
    auto stored = std::make_unique<TNavoModelCriterionSection>(std::make_unique<TNavoCriterionSection>(nullptr));
    TNavoCriterionSection& section = *stored->Section();
    ship.ProjectSettings().AddCriteria(std::move(stored));
    return section;
  }
  // Port zones 0-10-25-45-60-80-100 with one wing tank each, a single-zone case per zone
  // solved with s 1 at every draft.
  void AddSolvedCases() {
    Prob().AftTerminal = 0;
    Prob().ForwardTerminal = 100;
    Prob().SubdivisionBreadth = 20;
    const float limits[] = {0, 10, 25, 45, 60, 80, 100};
    for (int i = 0; i < 6; ++i) {
      TNavoTank* tank = AddBox("T" + std::to_string(i + 1), limits[i], limits[i + 1], 8, 10, 0, 10);
      TNavoProbDamageZone& zone = Prob().AddZone(hhPort, limits[i], limits[i + 1]);
      zone.AddTank(tank, 0, 0, 10);
      TNavoProbDamageCase& c = Prob().AddCase(hhPort);
      c.SetSpan(i + 1, 1, 1, 1);
      c.SetExtents(limits[i], limits[i + 1]);
      c.AddTank(tank);
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
        c.InitializeSolutions(d, 0);
        c.GetSolution(d, 0)->SetSolved(true);
        c.GetSolution(d, 0)->SetSFactor(1);
      }
    }
    ship.SetFileChanged(false);
  }
  // The record once the factors have measured the tanks: what that measuring leaves in
  // the tanks is no change of the model.
  std::vector<uint8_t> Record() {
    TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    for (const auto& c : prob.Cases(hhPort)) {
      c->Accumulated_PFactor();
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) c->V_Factor(d);
    }
    return ModelRecord();
  }
};

TEST_F(ProbDamageCommandsTest, UpdateIntactCriteriaSaysWhatItDid) {
  SetDrafts();
  // No criteria set: nothing to update, no step.
  EXPECT_FALSE(ProbDamage_SendResults(edit));
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Unable to update criteria"});
  EXPECT_EQ(ship.UndoCount(), 0);

  TNavoCriterionSection& section = AddSection();
  ASSERT_TRUE(ProbDamage_SendResults(edit));
  EXPECT_EQ(ui->ShownTexts().back(), "Successfully updated criteria");
  EXPECT_EQ(ship.UndoCount(), 1);
  ASSERT_EQ(section.Count(), 1);
  const auto* gm = dynamic_cast<TNavoValueOfGMDamaged*>(section.Items(0));
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Entry(0).Data.size(), 3u);  // dl, dp and ds under SOLAS 2009
  EXPECT_TRUE(ship.FileChanged());

  // A second transfer after the deepest draught changed is a step of its own.
  Prob().DraftSettings(fdSummer).Draft = 5;
  Prob().DraftSettings(fdSummer).Initialized = false;
  ASSERT_TRUE(ProbDamage_SendResults(edit));
  EXPECT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(gm->Entry(0).Data.size(), 3u);
}

TEST_F(ProbDamageCommandsTest, UpdateWithTooFewDraftsChangesNoCriterion) {
  SetDrafts();
  TNavoCriterionSection& section = AddSection();
  ASSERT_TRUE(Prob().SetCalculationType(fcOldRules));
  Prob().DraftSettings(fdPartial).Draft = std::numeric_limits<float>::quiet_NaN();  // no condition there
  ship.SetFileChanged(false);
  EXPECT_FALSE(ProbDamage_SendResults(edit));
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Unable to update criteria"});
  EXPECT_EQ(section.Count(), 0);
  EXPECT_EQ(ship.UndoCount(), 0);
}

TEST_F(ProbDamageCommandsTest, RemovingCasesAsksForTheThreshold) {
  AddSolvedCases();
  const std::vector<uint8_t> before = Record();
  struct Step {
    std::optional<std::string> Typed;
    std::vector<std::string> Shown;  // after the input box
    size_t CasesLeft;
  };
  // p of the six single zones (Ls 100): the two smallest end zones go below 0,1.
  const Step steps[] = {
      {std::nullopt, {}, 6},
      {std::string("abc"), {"Invalid value"}, 6},
      {std::string("0"), {}, 6},
  };
  for (const Step& s : steps) {
    ui->Shown.clear();
    ui->InputAnswers.push_back(s.Typed);
    EXPECT_FALSE(ProbDamage_RemoveCases(edit)) << s.Typed.value_or("cancel");
    std::vector<std::string> shown = ui->ShownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Value:");  // the input box
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), s.Shown);
    EXPECT_EQ(Prob().Cases(hhPort).size(), s.CasesLeft);
    EXPECT_EQ(ship.UndoCount(), 0);
    EXPECT_EQ(Record(), before);
  }
  ui->Shown.clear();
  ui->InputAnswers.push_back(std::string("0,1"));
  ASSERT_TRUE(ProbDamage_RemoveCases(edit));
  const size_t left = Prob().Cases(hhPort).size();
  ASSERT_LT(left, 6u);
  EXPECT_EQ(ui->ShownTexts().back(),
            "Deleted " + std::to_string(6 - left) + " of 6 unique damage cases");
  EXPECT_EQ(ship.UndoCount(), 1);
  edit.Undo();
  EXPECT_EQ(ship.ProbabilisticDamageStability().Cases(hhPort).size(), 6u);
}

TEST_F(ProbDamageCommandsTest, RemoveAllResultsIsOneStep) {
  AddSolvedCases();
  ASSERT_TRUE(Prob().ContainsAnyResults());
  ASSERT_TRUE(ProbDamage_ClearResults(edit));
  EXPECT_FALSE(Prob().ContainsAnyResults());
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_FALSE(ProbDamage_ClearResults(edit));  // nothing left to remove: no step
  EXPECT_EQ(ship.UndoCount(), 1);
  edit.Undo();
  EXPECT_TRUE(ship.ProbabilisticDamageStability().ContainsAnyResults());
}

}  // namespace
}  // namespace navo::test
