// Deleting a tank of the model: whatever refers to it (connections, load-case items,
// cargo holds, moveable objects, the selection) lets go of it before it is freed, so
// nothing reads it afterwards.
#include <gtest/gtest.h>

#include "loading/cargo_holds.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "model/critical_point.h"
#include "model/model_fixture.h"
#include "support/test_hull.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

TNavoCriticalPoint* AddConnection(TNavoShip& Ship, TNavoTank* From, TNavoTank* To) {
  TNavoCriticalPoint* point = Ship.AddCriticalPoint();
  point->FPointType = ctTankConnection;
  point->FConnectstank = From;
  point->FConnectedTo = To;
  return point;
}

TEST(TankDelete, EveryReferenceLetsGoOfTheDeletedTank) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  TNavoTankList& list = ship.TankList();
  TNavoTank* gone = list.AddNewTank();
  tanktest::AddPlainBox(*gone, "10", "14", "0", "2", "1", "3", csCenter, 1.0f);
  gone->SetNonBuoyant(true);
  TNavoTank* kept = list.AddNewTank();
  tanktest::AddPlainBox(*kept, "20", "24", "0", "2", "1", "3", csCenter, 1.0f);
  TNavoCriticalPoint* from = AddConnection(ship, gone, kept);
  TNavoCriticalPoint* to = AddConnection(ship, kept, gone);
  TNavoCriticalPoint* other = AddConnection(ship, kept, nullptr);
  TNavoLoadCase* lc = ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* alone = lc->NewItem(ltTank);
  alone->AddTank(gone);
  alone->SetWeight(10.0f);
  TNavoLoadCaseItem* both = lc->NewItem(ltTank);
  both->AddTank(gone);
  both->AddTank(kept);
  TNavoCargoHolds& holds = *ship.LoadCases().Parts().CargoHolds();
  holds.AddHold(gone);
  holds.AddHold(kept);
  holds.SetInitialized(true);
  TNavoMoveableObject* object = ship.LoadCases().NewObjectList()->NewObject(0);
  object->SetTank(gone);
  gone->SetSelected(true);
  list.RefreshConnections();
  ASSERT_EQ(kept->AssembleConnections().size(), 1u);
  lc->SetSolved(true);
  ship.SetFileChanged(false);

  // As the delete command reaches it: through the model object's own Delete.
  static_cast<TNavoShipBase*>(gone)->Delete();

  ASSERT_EQ(list.NumberOfTanks(), 1);
  EXPECT_EQ(list.Tank(0), kept);
  EXPECT_EQ(ship.NumberOfSelectedTanks(), 0);
  EXPECT_TRUE(ship.FileChanged());
  // Connections keep their points and the other tank, the deleted end goes.
  EXPECT_EQ(from->FConnectstank, nullptr);
  EXPECT_EQ(from->FConnectedTo, kept);
  EXPECT_EQ(to->FConnectstank, kept);
  EXPECT_EQ(to->FConnectedTo, nullptr);
  EXPECT_EQ(other->FConnectstank, kept);
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 3);
  // The tank left no longer leads anywhere but to the sea.
  EXPECT_TRUE(kept->AssembleConnections().empty());
  // The item that held only this tank stays as an empty fixed weight; the other keeps
  // the tank left, and both are read without touching the freed one.
  EXPECT_FALSE(lc->Solved());
  EXPECT_EQ(alone->LoadItemType(), ltFixed);
  EXPECT_EQ(alone->NumberOfTanks(), 0);
  EXPECT_FLOAT_EQ(alone->Weight(), 0.0f);
  ASSERT_EQ(both->NumberOfTanks(), 1);
  EXPECT_EQ(both->GetTank(0), kept);
  EXPECT_GT(both->MaxTankWeight(), 0.0f);
  EXPECT_EQ(holds.Holds(), std::vector<TNavoTank*>{kept});
  EXPECT_FALSE(holds.Initialized());
  EXPECT_EQ(object->Tank(), nullptr);
  EXPECT_EQ(object->ObjectType(), moPointLoad);
  // What the model writes names only the tank that is left.
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  TNavoShip reread;
  buffer.Reset();
  ASSERT_TRUE(reread.LoadBinary(buffer));
  EXPECT_EQ(reread.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(reread.GetCriticalPoint(1)->FConnectstank, reread.TankList().Tank(0));
}

TEST(TankDelete, ATankOutsideTheModelOnlyLeavesTheSelection) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTank* listed = ship.TankList().AddNewTank();
  TNavoTank loose(&ship, &ship.TankList());
  loose.Delete();
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(ship.TankList().Tank(0), listed);
}

}  // namespace
}  // namespace navo
