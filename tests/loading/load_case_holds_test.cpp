// The cargo holds of a load case re-divided at the objects placed between them, and the
// holds' references kept by the general cargo arrangement: read by position, dropped
// with the tank or the group they refer to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "loading/cargo_holds.h"
#include "loading/moveable_objects.h"
#include "loading_fixture.h"
#include "model/model_reading.h"

namespace navo {
namespace {

using namespace loadtest;

// One hold of 10 .. 70 in group "Holds"; the objects of group "Deck" divide it where
// they stand at positions that update the holds.
struct THoldsModel {
  THoldsModel() {
    Deck = M.Host.AddGroup("Deck", false);
    Holds = M.Host.AddGroup("Holds", false);
    Ballast = M.Host.AddGroup("Ballast", false);
    Hold = AddHoldTank(10, 70);
    M.Parts.Holds.FHoldsWeightGroup = Holds;
    M.Parts.Holds.AddHold(Hold);
    M.Parts.Holds.SetInitialized(true);
    Objects = M.List.NewObjectList();
    Objects->SetWeightGroup(Deck);
    Objects->SetUpdateHolds(true);
    Case = M.List.NewLoadCase();
  }

  TNavoTank* AddHoldTank(double X0, double X1) { return M.Host.AddBoxTank(X0, X1, 0, 8, 1, 7, 1.0f, 0.8f, 1); }
  TNavoLoadCaseItem* TankItem(TNavoTank* Tank) {
    TNavoLoadCaseItem* item = Case->NewItem(ltFixedTank);
    item->AddItem(Tank);
    return item;
  }
  // A dividing object (a bulkhead of 5 t) standing at X.
  TNavoMoveableObject* PlaceDivider(float X) {
    TNavoMoveableObjectPosition* position = Objects->NewPosition(Objects->NumberofPositions());
    position->SetPosition({X, 0.0f, 7.0f});
    position->SetUpdateHolds(true);
    TNavoMoveableObject* object = Objects->NewObject(Objects->Count());
    object->SetWeight(5.0f);
    Case->UpdateObjectPosition(object, position);
    return object;
  }
  // The case's tank items in the holds' group, by their first tank.
  std::vector<TNavoLoadCaseItem*> HoldItems() const {
    std::vector<TNavoLoadCaseItem*> items;
    for (int32_t i = 0; i < Case->Count(); ++i)
      if (IsTankKind(Case->GetItem(i)->LoadItemType()) && Case->GetItem(i)->WeightGroup() == Holds)
        items.push_back(Case->GetItem(i));
    return items;
  }
  std::vector<TNavoTank*> HoldItemTanks() const {
    std::vector<TNavoTank*> tanks;
    for (TNavoLoadCaseItem* item : HoldItems()) tanks.push_back(item->GetTank(0));
    std::sort(tanks.begin(), tanks.end(), [](TNavoTank* A, TNavoTank* B) { return A->GetMin().X < B->GetMin().X; });
    return tanks;
  }

  TLoadingModel M;
  TNavoWeightGroup* Deck;
  TNavoWeightGroup* Holds;
  TNavoWeightGroup* Ballast;
  TNavoTank* Hold;
  TNavoMoveableObjectList* Objects;
  TNavoLoadCase* Case;
};

TEST(CargoHolds, TwoDividersSplitTheHoldIntoTheLargestTankOfEachStretch) {
  THoldsModel m;
  // The hold's parts, with a smaller tank beside the first that must not be taken.
  TNavoTank* aft = m.AddHoldTank(10, 29.9);
  TNavoTank* aftSmall = m.AddHoldTank(12, 20);
  TNavoTank* middle = m.AddHoldTank(30.1, 49.9);
  TNavoTank* forward = m.AddHoldTank(50.1, 70);
  ASSERT_GT(aft->GetMaxVolume(), aftSmall->GetMaxVolume());
  TNavoLoadCaseItem* wholeHold = m.TankItem(m.Hold);
  TNavoLoadCaseItem* aftItem = m.TankItem(aft);
  TNavoLoadCaseItem* ballast = m.TankItem(m.M.Host.AddBoxTank(80, 90, 0, 8, 0, 2, 1.0f, 1.025f, 2));
  ASSERT_EQ(wholeHold->WeightGroup(), m.Holds);

  m.PlaceDivider(30.0f);
  m.PlaceDivider(50.0f);

  EXPECT_EQ(m.HoldItemTanks(), (std::vector<TNavoTank*>{aft, middle, forward}));
  // The aft part keeps its item; the whole hold's item is gone; the new ones are fixed
  // tank items in the holds' group; other groups' items stay.
  EXPECT_GE(m.Case->IndexOfItem(aftItem), 0);
  EXPECT_LT(m.Case->IndexOfItem(wholeHold), 0);
  for (TNavoLoadCaseItem* item : m.HoldItems()) {
    EXPECT_EQ(item->NumberOfTanks(), 1);
    if (item == aftItem) continue;
    EXPECT_EQ(item->LoadItemType(), ltFixedTank);
    EXPECT_EQ(item->WeightGroup(), m.Holds);
  }
  EXPECT_GE(m.Case->IndexOfItem(ballast), 0);
  EXPECT_FALSE(m.M.Parts.Holds.Initialized());
}

TEST(CargoHolds, ALonePartShortOfTheHoldRevertsToTheWholeHold) {
  THoldsModel m;
  // Dividing at 30 leaves nothing of the group forward of it: the one part found ends
  // 70.01 - 29.9 short of the hold's box.
  TNavoTank* aft = m.AddHoldTank(10, 29.9);
  TNavoLoadCaseItem* wholeHold = m.TankItem(m.Hold);
  TNavoLoadCaseItem* aftItem = m.TankItem(aft);
  m.PlaceDivider(30.0f);
  EXPECT_EQ(m.HoldItemTanks(), (std::vector<TNavoTank*>{m.Hold}));
  EXPECT_GE(m.Case->IndexOfItem(wholeHold), 0);
  EXPECT_LT(m.Case->IndexOfItem(aftItem), 0);
}

TEST(CargoHolds, LockedCasesAndObjectsThatDivideNothingKeepTheHoldItems) {
  struct Case {
    const char* Name;
    bool LockCase;
    bool PositionUpdatesHolds;
    bool ListUpdatesHolds;
  };
  for (const Case c : {Case{"locked case", true, true, true}, Case{"position without update", false, false, true},
                       Case{"list without update", false, true, false}}) {
    THoldsModel m;
    m.Objects->SetUpdateHolds(c.ListUpdatesHolds);
    m.AddHoldTank(10, 29.9);
    m.AddHoldTank(30.1, 70);
    TNavoLoadCaseItem* wholeHold = m.TankItem(m.Hold);
    m.Case->SetLocked(c.LockCase);
    TNavoMoveableObjectPosition* position = m.Objects->NewPosition(0);
    position->SetPosition({30.0f, 0.0f, 7.0f});
    position->SetUpdateHolds(c.PositionUpdatesHolds);
    TNavoMoveableObject* object = m.Objects->NewObject(0);
    object->SetWeight(5.0f);
    m.Case->UpdateObjectPosition(object, position);
    EXPECT_EQ(m.HoldItems(), (std::vector<TNavoLoadCaseItem*>{wholeHold})) << c.Name;
  }
}

TEST(CargoHolds, WithoutTheHoldsGroupTankItemsWithoutAGroupStay) {
  THoldsModel m;
  m.M.Parts.Holds.FHoldsWeightGroup = nullptr;
  TNavoLoadCaseItem* loose = m.TankItem(m.M.Host.AddBoxTank(80, 90, 0, 8, 0, 2, 1.0f, 1.0f, -1));
  ASSERT_EQ(loose->WeightGroup(), nullptr);
  m.PlaceDivider(30.0f);
  EXPECT_GE(m.Case->IndexOfItem(loose), 0);
}

TEST(CargoHolds, DeletingATankOrTheGroupDropsTheReferences) {
  THoldsModel m;
  TNavoTank* other = m.AddHoldTank(72, 80);
  m.M.Parts.Holds.AddHold(other);
  m.M.Parts.Holds.AddHold(other);
  ASSERT_EQ(m.M.Parts.Holds.NumberOfHolds(), 2);
  m.M.List.DeleteTank(other);
  EXPECT_EQ(m.M.Parts.Holds.Holds(), (std::vector<TNavoTank*>{m.Hold}));
  EXPECT_FALSE(m.M.Parts.Holds.Initialized());
  // Another group leaving changes nothing; the holds' group takes the holds with it.
  m.M.List.ReleaseWeightGroup(m.Ballast);
  EXPECT_EQ(m.M.Parts.Holds.FHoldsWeightGroup, m.Holds);
  m.M.List.ReleaseWeightGroup(m.Holds);
  EXPECT_EQ(m.M.Parts.Holds.FHoldsWeightGroup, nullptr);
  EXPECT_TRUE(m.M.Parts.Holds.Holds().empty());
}

TEST(CargoHolds, StoredPositionsThatNameNothingReadAsNone) {
  THoldsModel m;
  TNavoTank* second = m.AddHoldTank(72, 80);
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{9});  // no such group
  const std::vector<int32_t> stored{1, 7, -1, 3, 1};
  buffer.Add(static_cast<int32_t>(stored.size()));
  for (int32_t index : stored) buffer.Add(index);
  buffer.Reset();
  TNavoCargoHolds holds;
  TNavoNotices notices;
  TNavoFieldTransfer t(buffer, trLoad, fv438);
  holds.TransferWeightGroup(t, m.M.Host, &notices);
  holds.TransferHolds(t, m.M.Host, &notices);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(holds.FHoldsWeightGroup, nullptr);
  // Tank 1 once; 7 and 3 are past the two tanks, -1 is none.
  EXPECT_EQ(holds.Holds(), (std::vector<TNavoTank*>{second}));
  EXPECT_FALSE(notices.Empty());
}

TEST(CargoHolds, ACountBeyondTheBytesLeftRefusesTheBlock) {
  THoldsModel m;
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{1000000});
  buffer.Add(int32_t{0});
  buffer.Reset();
  TNavoCargoHolds holds;
  TNavoFieldTransfer t(buffer, trLoad, fv438);
  EXPECT_THROW(holds.TransferHolds(t, m.M.Host, nullptr), TNavoModelReadError);
}

}  // namespace
}  // namespace navo
