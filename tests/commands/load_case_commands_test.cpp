// The load-case commands: the editor's guards, its undo step (the steps taken inside go
// with it), new and deleted cases, groups, cranes and the wind settings.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/loading/loading_commands.h"
#include "damage/damage_stability.h"
#include "loading/crane.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/wind_silhouette.h"
#include "ship/ship_loading.h"

namespace navo::test {
namespace {

class LoadCaseCommandsTest : public BargeCommandsTest {
 protected:
  std::vector<std::string> UndoTexts() {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ship.UndoCount(); ++i) texts.push_back(ship.GetUndoObject(i)->UndoText());
    return texts;
  }
};

TEST_F(LoadCaseCommandsTest, EditorGuardsStopBeforeAnything) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  AddCriteriaSet();
  EXPECT_FALSE(edit.Loading().LoadCases_Edit());
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  ship.ProjectSettings().DeleteCriteria(ship.ProjectSettings().Criteria(0));
  EXPECT_FALSE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(ui->ShownTexts(),
            (std::vector<std::string>{
                "You have to set the mainparticulars first!",
                "Load cases: no intact stability criteria are chosen. Choose a set with the button Stability "
                "criteria on the Load cases page of the project settings (Project... in the menu bar)."}));
  EXPECT_TRUE(dialogs.ModelDialogsShown.empty());
}

TEST_F(LoadCaseCommandsTest, NewCaseHoldsOneLightShipItemWithTheFirstFilter) {
  ship.LoadCases().ClearLightshipFilters();
  TNavoLoadCase* plain = edit.Loading().LoadCase_New();
  ASSERT_EQ(plain->Count(), 1);
  EXPECT_EQ(plain->GetItem(0)->LoadItemType(), ltLightShip);
  EXPECT_EQ(plain->GetItem(0)->LightshipFilter(), nullptr);
  TNavoLightshipFilter* filter = ship.LoadCases().AddLightShipFilter();
  ship.LoadCases().AddLightShipFilter();
  TNavoLoadCase* filtered = edit.Loading().LoadCase_New();
  ASSERT_EQ(filtered->Count(), 1);
  EXPECT_EQ(filtered->GetItem(0)->LightshipFilter(), filter);
  EXPECT_EQ(UndoTexts().back(), "New loadcase");
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(LoadCaseCommandsTest, DeleteTakesAStepOnlyForACaseOfTheList) {
  TNavoLoadCase* lc = edit.Loading().LoadCase_New();
  ship.DamageStability().AddLoadCase(lc);
  ship.Loading().FGeneralCargoArrangement.SetActiveLoadCase(lc);
  const int32_t steps = ship.UndoCount();
  EXPECT_FALSE(edit.Loading().LoadCase_Delete(nullptr));
  TNavoLoadCase foreign(&ship.LoadCases());
  EXPECT_FALSE(edit.Loading().LoadCase_Delete(&foreign));
  EXPECT_EQ(ship.UndoCount(), steps);
  ASSERT_TRUE(edit.Loading().LoadCase_Delete(lc));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(UndoTexts().back(), "Delete loadcase");
  EXPECT_EQ(ship.LoadCases().NumberOfLoadCases(), 0);
  EXPECT_EQ(ship.DamageStability().NumberOfLoadCases(), 0);
  EXPECT_EQ(ship.Loading().FGeneralCargoArrangement.ActiveLoadCase(), nullptr);
  EXPECT_FALSE(edit.Loading().LoadCase_Delete(lc)) << "deleted before: no longer in the list";
  EXPECT_EQ(ship.UndoCount(), steps + 1);
}

TEST_F(LoadCaseCommandsTest, EditorCancelAfterNewAndDeleteLeavesFileAndUndoListAsBefore) {
  AddCriteriaSet();
  edit.Loading().LoadCase_New();
  const std::string before = folder.File("before.nbm"), after = folder.File("after.nbm");
  ASSERT_TRUE(edit.File_Save(before));
  const std::vector<std::string> texts = UndoTexts();
  const int32_t position = ship.UndoPosition();
  const auto inside = [this](bool Ok) {
    return [this, Ok](TNavoShip&) {
      edit.Loading().LoadCase_New();
      edit.Loading().LoadCase_Delete(ship.LoadCases().GetLoadCase(0));
      edit.Loading().LoadCases_NewCrane();
      return Ok;
    };
  };
  dialogs.ModelDialogAnswers.push_back(inside(false));
  EXPECT_FALSE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(UndoTexts(), texts);
  EXPECT_EQ(ship.UndoPosition(), position);
  ASSERT_TRUE(edit.File_Save(after));
  EXPECT_EQ(FileBytes(after), FileBytes(before));

  dialogs.ModelDialogAnswers.push_back(inside(true));
  EXPECT_TRUE(edit.Loading().LoadCases_Edit());
  std::vector<std::string> expected = texts;
  expected.push_back("modify loadcases");
  EXPECT_EQ(UndoTexts(), expected) << "the steps taken inside go with the editor's";
  EXPECT_EQ(ship.LoadCases().NumberOfCranes(), 1);
  edit.Undo();
  EXPECT_EQ(ship.LoadCases().NumberOfCranes(), 0);
  EXPECT_EQ(ship.LoadCases().NumberOfLoadCases(), 1);
}

TEST_F(LoadCaseCommandsTest, CranesAreNamedByTheirCount) {
  edit.Loading().LoadCases_NewCrane();
  TNavoLoadCrane* second = edit.Loading().LoadCases_NewCrane();
  EXPECT_EQ(edit.Loading().LoadCases_NewCrane()->Description(), "Crane 3");
  ship.LoadCases().DeleteDevice(second);
  EXPECT_EQ(edit.Loading().LoadCases_NewCrane()->Description(), "Crane 3") << "named by the new count";
}

TEST_F(LoadCaseCommandsTest, HiddenGroupsAreFound) {
  TNavoWeightGroup* shown = AddGroup("Shown", false);
  TNavoWeightGroup* hidden = AddGroup("Hidden", false);
  hidden->SetIncludeInLoadcases(false);
  TNavoLoadCase* lc = edit.Loading().LoadCase_New();
  lc->NewItem(shown);
  TNavoLoadCaseItem* item = lc->NewItem(hidden);
  std::vector<TNavoLoadCaseItem*> found;
  EXPECT_TRUE(edit.Loading().Loadcases_CheckHiddenGroups(found));
  EXPECT_EQ(found, std::vector<TNavoLoadCaseItem*>{item});
}

TEST_F(LoadCaseCommandsTest, WindMomentSettingsAndTicksAreStoredOnOk) {
  ship.AddWindSilhouette();
  ship.AddWindSilhouette();
  TNavoProjectSettings& p = ship.ProjectSettings();
  EXPECT_FALSE(edit.Loading().WindSilhouette_CalculateWindMoments());
  ASSERT_EQ(dialogs.WindMomentsShown.size(), 1u);
  TNavoWindMomentInput input = dialogs.WindMomentsShown[0];
  EXPECT_EQ(input.Selected, (std::vector<bool>{true, true}));
  dialogs.WindMomentAnswers.push_back(input);
  EXPECT_TRUE(edit.Loading().WindSilhouette_CalculateWindMoments());
  EXPECT_FALSE(ship.FileChanged());
  input.Selected[1] = false;
  input.Pressure = 60;
  dialogs.WindMomentAnswers.push_back(input);
  EXPECT_TRUE(edit.Loading().WindSilhouette_CalculateWindMoments());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_FALSE(ship.GetWindSilhouette(1)->FSelected);
  EXPECT_FLOAT_EQ(p.FwindsilhouettePressure, 60);
}

TEST_F(LoadCaseCommandsTest, WindSilhouetteEditorOkIsOneStepCancelNone) {
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  dialogs.ModelDialogAnswers.push_back([](TNavoShip& Ship) {
    Ship.AddWindSilhouette();
    return false;
  });
  EXPECT_FALSE(edit.Loading().WindSilhouette_Edit());
  EXPECT_EQ(ModelRecord(), before);
  dialogs.ModelDialogAnswers.push_back([](TNavoShip& Ship) {
    Ship.AddWindSilhouette();
    return true;
  });
  EXPECT_TRUE(edit.Loading().WindSilhouette_Edit());
  EXPECT_EQ(ship.NumberOfWindSilhouettes(), 1);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
}

}  // namespace
}  // namespace navo::test
