// The tank commands on the barge: new tanks find or make a cargo group, copies are named
// with "(Copy)", deleting lets every referrer go (the model then solves, saves and loads
// clean), and the tank editor and its settings keep one undo step or none.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/loading/loading_commands.h"
#include "commands/tanks/tank_commands.h"
#include "loading/cargo_holds.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "model/critical_point.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

class TankCommandsTest : public BargeCommandsTest {};

TEST_F(TankCommandsTest, NewTankTakesTheFirstCargoGroupOrMakesOne) {
  // Light-ship groups only: a new group each time.
  const int32_t groups = ship.NumberOfWeightGroups();
  for (int32_t i = 0; i < groups; ++i) ship.GetWeightGroup(i)->SetPartOfLightShip(true);
  TNavoTank* first = edit.Tanks().Tank_New();
  ASSERT_EQ(ship.NumberOfWeightGroups(), groups + 1);
  EXPECT_EQ(ship.GetWeightGroup(groups)->Description(), "New group");
  EXPECT_EQ(first->WeightGroupIndex(), groups);
  ASSERT_EQ(first->NumberOfCompartments(), 1);
  EXPECT_EQ(first->Compartment(0)->CompartmentType(), ctBoxSimple);
  EXPECT_TRUE(ship.FileChanged());

  // The setter refuses a group that holds tanks; a model file can hold one all the same.
  TNavoWeightGroup* made = ship.GetWeightGroup(groups);
  made->SetPartOfLightShip(true);
  EXPECT_FALSE(made->PartOfLightShip());
  made->MakeDefault(made->Description(), true);
  TNavoTank* second = edit.Tanks().Tank_New();
  ASSERT_EQ(ship.NumberOfWeightGroups(), groups + 2);
  EXPECT_EQ(second->WeightGroupIndex(), groups + 1);

  ship.GetWeightGroup(0)->SetPartOfLightShip(false);
  EXPECT_EQ(edit.Tanks().Tank_New()->WeightGroupIndex(), 0) << "the first group outside the light ship";
  EXPECT_EQ(ship.NumberOfWeightGroups(), groups + 2);
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 3);
}

TEST_F(TankCommandsTest, CopiesAreNamedWithCopyAndKeepTheirShape) {
  TNavoTank* tank = AddBox("WB 1", 10, 20, 0, 5, 0, 5);
  TNavoTank* copy = edit.Tanks().Tank_Copy(*tank);
  EXPECT_EQ(copy->DescriptionText(), "WB 1 (Copy)");
  EXPECT_EQ(ship.TankList().IndexOf(copy), 1);
  EXPECT_NEAR(copy->GetMaxVolume(), tank->GetMaxVolume(), 1e-3);

  TNavoTank* unnamed = AddBox("", 30, 40, 0, 5, 0, 5);
  EXPECT_EQ(edit.Tanks().Tank_Copy(*unnamed)->DescriptionText(), " (Copy)");

  tank->Compartment(0)->SetDescription("Aft part");
  TNavoTankCompartment* c = edit.Tanks().Tank_CopyCompartment(*tank->Compartment(0));
  EXPECT_EQ(c->DescriptionText(), "Aft part (Copy)");
  EXPECT_EQ(tank->NumberOfCompartments(), 2);
  EXPECT_EQ(c->Tank, tank);

  tank->SetPermeability(0.9f);
  TNavoTankCompartment* added = edit.Tanks().Tank_NewCompartment(*tank, ctExtruded);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->CompartmentType(), ctExtruded);
  EXPECT_NEAR(added->GetPermeability(), 0.9f, 1e-6);
}

TEST_F(TankCommandsTest, DeletingATankLetsEveryReferrerGo) {
  TNavoWeightGroup* cargo = AddGroup("Cargo", false);
  TNavoTank* tank = AddBox("Hold 1", 40, 60, 0, 8, 1, 9, cargo);
  TNavoTank* other = AddBox("Hold 2", 60, 80, 0, 8, 1, 9, cargo);
  TNavoCriticalPoint* point = ship.AddCriticalPoint();
  point->FConnectstank = tank;
  TNavoLoadCaseList& list = ship.LoadCases();
  TNavoLoadCase* lc = edit.Loading().LoadCase_New();
  TNavoLoadCaseItem* item = lc->NewItem(ltTank);
  item->AddTank(tank);
  TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
  fixed->SetWeight(8000);
  fixed->SetCentreOfGravity({50, 0, 3});
  TNavoMoveableObjectList* objects = list.NewObjectList();
  TNavoMoveableObject* object = objects->NewObject(0);
  object->SetObjectType(moTank);
  object->SetTank(tank);
  ship.Loading().FGeneralCargoArrangement.AddHold(tank);
  ship.Loading().FGeneralCargoArrangement.AddHold(other);
  tank->SetSelected(true);
  ASSERT_EQ(ship.TankList().SelectedTanks()->Count(), 1);

  ASSERT_TRUE(edit.Tanks().Tank_DeleteItem(tank));
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(point->FConnectstank, nullptr);
  EXPECT_FALSE(item->HasSource(tank));
  EXPECT_EQ(object->Tank(), nullptr);
  EXPECT_EQ(ship.Loading().FGeneralCargoArrangement.Holds(), std::vector<TNavoTank*>{other});
  EXPECT_EQ(ship.TankList().SelectedTanks()->Count(), 0);
  EXPECT_FALSE(lc->Solved());
  // Deleting it again, or something that is no tank of the model, does nothing.
  EXPECT_FALSE(edit.Tanks().Tank_DeleteItem(tank));
  EXPECT_FALSE(edit.Tanks().Tank_DeleteItem(nullptr));

  // The model without it solves, saves and loads.
  TQuietSolverMessages messages;
  lc->SolveLoadCase(messages, false);
  ship.Redraw();
  const std::string name = folder.File("deleted.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  ASSERT_TRUE(edit.File_Load(name));
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(ship.LoadCases().NumberOfLoadCases(), 1);
}

TEST_F(TankCommandsTest, DeletingACompartmentKeepsItsTank) {
  TNavoTank* tank = AddBox("WB", 10, 20, 0, 5, 0, 5);
  tanktest::AddPlainBox(*tank, "20", "30", "0", "5", "0", "5", csPort, 1.0f);
  ASSERT_NEAR(tank->GetMaxVolume(), 500, 0.5);
  ASSERT_TRUE(edit.Tanks().Tank_DeleteItem(tank->Compartment(1)));
  EXPECT_EQ(tank->NumberOfCompartments(), 1);
  EXPECT_NEAR(tank->GetMaxVolume(), 250, 0.5);
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
}

TEST_F(TankCommandsTest, EditorOkIsOneStepAndCancelLeavesTheModelAsItWas) {
  edit.Tanks().Tank_New();
  const std::string before = folder.File("before.nbm"), after = folder.File("after.nbm");
  ASSERT_TRUE(edit.File_Save(before));
  const int32_t steps = ship.UndoCount();
  // Inside the editor: a new tank, a new load case (its own step), then Cancel.
  dialogs.ModelDialogAnswers.push_back([this](TNavoShip&) {
    edit.Tanks().Tank_New();
    edit.Loading().LoadCase_New();
    ship.TankList().FDisplay.FShowTransparent = false;
    return false;
  });
  EXPECT_FALSE(edit.Tanks().Tank_Edit());
  EXPECT_EQ(ship.UndoCount(), steps);
  ASSERT_TRUE(edit.File_Save(after));
  EXPECT_EQ(FileBytes(after), FileBytes(before));

  dialogs.ModelDialogAnswers.push_back([this](TNavoShip&) {
    edit.Tanks().Tank_New();
    edit.Loading().LoadCase_New();
    ship.TankList().FDisplay.FShowTransparent = false;
    return true;
  });
  EXPECT_TRUE(edit.Tanks().Tank_Edit());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 2);
  EXPECT_TRUE(ship.TankList().FDisplay.FShowTransparent) << "the editor's display switch is put back";
  edit.Undo();
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(ship.LoadCases().NumberOfLoadCases(), 0);
  EXPECT_EQ((dialogs.ModelDialogsShown),
            (std::vector<TNavoModelDialog>{TNavoModelDialog::TankEditor, TNavoModelDialog::TankEditor}));
}

TEST_F(TankCommandsTest, SoundingTableSettingsMarkTheModelChangedOnlyWhenTheyDiffer) {
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.FTankCalibrationMode = tmCalibration;
  const int32_t steps = ship.UndoCount();
  EXPECT_FALSE(edit.Tanks().Tank_TankSoundingTables());  // cancelled
  ASSERT_EQ(dialogs.SoundingTablesShown.size(), 1u);
  const TNavoSoundingTableInput shown = dialogs.SoundingTablesShown[0];
  EXPECT_EQ(shown.Mode, tmCalibration);
  EXPECT_EQ(shown.Modes.size(), 4u);
  EXPECT_FLOAT_EQ(shown.Interval, p.FTankCalibrationInterval);

  dialogs.SoundingTableAnswers.push_back(shown);
  EXPECT_TRUE(edit.Tanks().Tank_TankSoundingTables());
  EXPECT_FALSE(ship.FileChanged()) << "the same values change nothing";

  TNavoSoundingTableInput changed = shown;
  changed.Interval = 0.1f;
  changed.TrimEnd = 2;
  changed.Mode = tmVolumeTable;
  dialogs.SoundingTableAnswers.push_back(changed);
  EXPECT_TRUE(edit.Tanks().Tank_TankSoundingTables());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_FLOAT_EQ(p.FTankCalibrationInterval, 0.1f);
  EXPECT_FLOAT_EQ(p.FTankCalibrationEndTrim, 2);
  EXPECT_EQ(p.FTankCalibrationMode, tmVolumeTable);
  // The settings are kept in the model file: storing them is one step, which Undo takes back.
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  edit.Undo();
  EXPECT_FLOAT_EQ(p.FTankCalibrationInterval, shown.Interval);
}

}  // namespace
}  // namespace navo::test
