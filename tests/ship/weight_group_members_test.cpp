// The tanks of the model's tank list as members of their weight groups: a tank joins its
// group as it is added or read, moves with a change of group, leaves when deleted, and
// stays a member of the same group when groups before it are deleted or moved; a group
// holding tanks refuses to become part of the light ship.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/tank_list.h"
#include "ship/weight_group_tanks.h"
#include "tanks/tank.h"

namespace navo {
namespace {

class WeightGroupMembers : public ::testing::Test {
 protected:
  WeightGroupMembers() {
    for (const char* name : {"A", "B", "C"}) {
      TNavoWeightGroup* group = ship.AddWeightGroup();
      group->SetDescription(name);
    }
  }
  TNavoWeightGroup* Group(const std::string& Name) const {
    for (int32_t i = 0; i < ship.NumberOfWeightGroups(); ++i)
      if (ship.GetWeightGroup(i)->Description() == Name) return ship.GetWeightGroup(i);
    return nullptr;
  }
  TNavoTank* NewTank(const std::string& GroupName) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    SetTankWeightGroup(ship, *tank, Group(GroupName)->WeightGroupindex());
    return tank;
  }
  // The tanks each group counts, and whether that is the number of tanks naming it.
  std::vector<int32_t> Counts() const {
    std::vector<int32_t> counts;
    for (int32_t i = 0; i < ship.NumberOfWeightGroups(); ++i) {
      const TNavoWeightGroup* group = ship.GetWeightGroup(i);
      EXPECT_EQ(group->NumberOfTanks(), TanksInWeightGroup(ship, group)) << group->Description();
      counts.push_back(group->NumberOfTanks());
    }
    return counts;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(WeightGroupMembers, ATankJoinsMovesAndLeavesItsGroup) {
  // The two default groups first, then A, B and C.
  ASSERT_EQ(ship.NumberOfWeightGroups(), 5);
  TNavoTank* one = NewTank("A");
  NewTank("B");
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 1, 1, 0}));
  SetTankWeightGroup(ship, *one, Group("C")->WeightGroupindex());
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 1, 1}));
  // A copy outside the list is no member until it is added.
  std::unique_ptr<TNavoTank> copy = one->Copy();
  EXPECT_EQ(Group("C")->NumberOfTanks(), 1);
  TNavoTank* added = ship.TankList().Add(std::move(copy));
  EXPECT_EQ(Group("C")->NumberOfTanks(), 2);
  // Taken out of the list, or deleted, it is no member any more.
  std::unique_ptr<TNavoTank> removed = ship.TankList().Remove(added);
  EXPECT_EQ(Group("C")->NumberOfTanks(), 1);
  SetTankWeightGroup(ship, *removed, Group("A")->WeightGroupindex());
  EXPECT_EQ(Group("A")->NumberOfTanks(), 0);
  ship.TankList().DeleteTank(one);
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 1, 0}));
  ship.TankList().Clear();
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(WeightGroupMembers, TanksStayInTheirGroupWhenOthersAreDeletedOrMoved) {
  NewTank("B");
  NewTank("C");
  NewTank("C");
  // A before them goes: B and C move up the list and keep their tanks.
  Group("A")->Delete();
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 1, 2}));
  EXPECT_EQ(ship.TankList().Tank(0)->WeightGroupIndex(), Group("B")->WeightGroupindex());
  MoveWeightGroup(ship, Group("C"), 0);
  EXPECT_EQ(Counts(), (std::vector<int32_t>{2, 0, 0, 1}));
  EXPECT_EQ(ship.TankList().Tank(1)->WeightGroupIndex(), 0);
  // A group of tanks is not light ship; deleted, its tanks have no group.
  Group("C")->SetPartOfLightShip(true);
  EXPECT_FALSE(Group("C")->PartOfLightShip());
  EXPECT_TRUE(ui->Shown.empty());  // the refusal goes to the edit object
  EXPECT_EQ(ship.Edit().Notices().Items().size(), 1u);
  Group("C")->Delete();
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(ship.TankList().Tank(1)->WeightGroupIndex(), -1);
}

TEST_F(WeightGroupMembers, ReadModelsAndRestoredStepsListTheirTanks) {
  NewTank("A");
  NewTank("C");
  NewTank("C");
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  buffer.Reset();
  TNavoShip read;
  ASSERT_TRUE(read.LoadBinary(buffer));
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < read.NumberOfWeightGroups(); ++i) counts.push_back(read.GetWeightGroup(i)->NumberOfTanks());
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 1, 0, 2}));

  // Undo reads the model again: its tanks are members once, of the groups they had.
  ship.Edit().CreateUndoObject("move");
  SetTankWeightGroup(ship, *ship.TankList().Tank(0), Group("B")->WeightGroupindex());
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 1, 2}));
  ship.Edit().Undo();
  EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 1, 0, 2}));
}

}  // namespace
}  // namespace navo
