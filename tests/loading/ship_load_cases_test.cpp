// The ship owns the load-case list and writes it in its model file: cases, their items
// and the weight list come back from a saved model, referring to the read model's tanks
// and weight groups, and the rewritten record is the same.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "loading_fixture.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

std::vector<uint8_t> ShipRecord(TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

TEST(ShipLoadCases, ModelFileKeepsTheCasesAndTheirReferences) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  TNavoTank* tank = first.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "10", "20", "0", "8", "0", "4", csPort, 1.0f);
  tank->SetWeightGroupIndex(first.NumberOfWeightGroups() - 1);
  TNavoLoadCaseList& list = first.LoadCases();
  TNavoWeightItem* stores = list.NewWeightItem();
  stores->SetDescription("Stores");
  stores->SetWeightGroup(first.GetWeightGroup(first.NumberOfWeightGroups() - 1));
  stores->SetWeight(12.0f);
  TNavoLoadCase* lc = list.NewLoadCase();
  lc->SetDescription("Ballast arrival");
  TNavoLoadCaseItem* item = lc->NewItem(ltTank);
  item->AddItem(tank);
  item->SetWeight(100.0f);
  lc->NewItem(ltWeightList)->AddItem(stores);

  const std::vector<uint8_t> record = ShipRecord(first);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(second.LoadBinary(buffer));

  TNavoLoadCaseList& read = second.LoadCases();
  ASSERT_EQ(read.NumberOfLoadCases(), 1);
  ASSERT_EQ(read.NumberOfWeightItems(), 1);
  TNavoLoadCase* back = read.GetLoadCase(0);
  EXPECT_EQ(back->Description(), "Ballast arrival");
  ASSERT_EQ(back->Count(), 3);
  EXPECT_EQ(back->GetItem(1)->GetTank(0), second.TankList().Tank(0));
  EXPECT_FLOAT_EQ(back->GetItem(1)->OwnWeight(), 100.0f);
  EXPECT_EQ(back->GetItem(2)->GetWeightItem(0), read.GetWeightItem(0));
  EXPECT_EQ(read.GetWeightItem(0)->WeightGroup(), second.GetWeightGroup(second.NumberOfWeightGroups() - 1));
  EXPECT_FLOAT_EQ(back->Weight(), 112.0f);
  EXPECT_EQ(ShipRecord(second), record);
  EXPECT_TRUE(read.Notices().Empty());
}

}  // namespace
}  // namespace navo
