// The ship owns the load-case list and writes it in its model file: cases, their items
// and the weight list come back from a saved model, referring to the read model's tanks
// and weight groups, and the rewritten record is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "loading/containers.h"
#include "loading/lightship_filter.h"
#include "loading/ports.h"
#include "loading_fixture.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/loadicator_data.h"
#include "geometry/notices.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/ship_loading.h"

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

// Deleting weight groups: a subset filter forgets its group and the cases using it are
// unsolved; weight items and fixed items of the group are left without one; tanks keep
// their group by position, so those of a later group follow it down the list.
TEST(ShipLoadCases, DeletedWeightGroupsLeaveNoReferenceBehind) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWeightGroup* steel = ship.AddWeightGroup();
  steel->MakeDefault("Steel", true);
  TNavoWeightGroup* cargo = ship.AddWeightGroup();
  cargo->MakeDefault("Cargo", false);
  TNavoWeightGroup* ballast = ship.AddWeightGroup();
  ballast->MakeDefault("Ballast", false);
  TNavoLoadCaseList& list = ship.LoadCases();
  TNavoWeightItem* hull = list.NewWeightItem();
  hull->SetWeightGroup(steel);
  hull->SetWeight(2000.0f);
  TNavoLightshipFilter* filter = list.AddLightShipFilter();
  filter->SetUseAllGroups(false);
  TNavoTank* cargoTank = ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*cargoTank, "10", "20", "0", "8", "0", "4", csPort, 1.0f);
  cargoTank->SetWeightGroupIndex(ship.WeightGroups().IndexOf(cargo));
  TNavoTank* ballastTank = ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*ballastTank, "30", "40", "0", "8", "0", "4", csPort, 1.0f);
  ballastTank->SetWeightGroupIndex(ship.WeightGroups().IndexOf(ballast));
  TNavoLoadCase* lc = list.NewLoadCase();
  lc->GetItem(0)->SetLightshipFilter(filter);
  TNavoLoadCaseItem* block = lc->NewItem(ltFixed);
  block->SetWeightGroup(cargo);
  block->SetWeight(100.0f);
  TNavoLoadCaseItem* water = lc->NewItem(ltTank);
  water->AddItem(ballastTank);
  lc->SetSolved(true);

  cargo->Delete();
  EXPECT_EQ(ship.WeightGroups().IndexOf(cargo), -1);
  // The item goes where a read of the model file puts an item without a group.
  ASSERT_NE(block->WeightGroup(), nullptr);
  EXPECT_EQ(block->WeightGroup()->Description(), "Miscellaneous");
  EXPECT_EQ(cargoTank->WeightGroupIndex(), -1);
  EXPECT_EQ(ship.GetWeightGroup(ballastTank->WeightGroupIndex()), ballast);
  EXPECT_EQ(water->WeightGroup(), ballast);
  // The filter did not select the cargo group: the case stays solved.
  EXPECT_TRUE(lc->Solved());

  const int32_t selected = filter->Count();
  steel->Delete();
  EXPECT_EQ(filter->Count(), selected - 1);
  ASSERT_NE(hull->WeightGroup(), nullptr);
  EXPECT_NE(hull->WeightGroup(), steel);
  EXPECT_FALSE(lc->Solved());
  EXPECT_EQ(lc->LightShipWeight(), 0.0f);

  // A group leaving the light ship leaves the filters too.
  TNavoWeightGroup* outfit = ship.AddWeightGroup();
  outfit->MakeDefault("Outfit", true);
  TNavoLightshipFilter* chosen = list.AddLightShipFilter();
  chosen->SetUseAllGroups(false);
  const int32_t before = chosen->Count();
  lc->SetSolved(true);
  outfit->SetPartOfLightShip(false);
  EXPECT_EQ(chosen->Count(), before - 1);
  EXPECT_FALSE(lc->Solved());
}

TEST(ShipLoadCases, ModelFileKeepsTheCargoHoldsByPosition) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  TNavoWeightGroup* holdsGroup = first.AddWeightGroup();
  const int32_t groupIndex = first.NumberOfWeightGroups() - 1;
  for (const char* x0 : {"10", "30"}) {
    TNavoTank* tank = first.TankList().AddNewTank();
    tanktest::AddPlainBox(*tank, x0, std::to_string(std::stoi(x0) + 15).c_str(), "0", "8", "0", "4", csPort, 1.0f);
    tank->SetWeightGroupIndex(groupIndex);
  }
  TNavo2DGeneralCargoArrangement& arrangement = first.Loading().FGeneralCargoArrangement;
  arrangement.FHoldsWeightGroup = holdsGroup;
  arrangement.AddHold(first.TankList().Tank(1));

  // Versions before 351 keep the holds without their group.
  for (const TNavoFileVersion version : {fv350, fv351, fv438}) {
    first.SetFileVersion(version);
    const std::vector<uint8_t> record = ShipRecord(first);
    TNavoShip second;
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(record));
    ASSERT_TRUE(second.LoadBinary(buffer)) << version;
    const TNavo2DGeneralCargoArrangement& read = second.Loading().FGeneralCargoArrangement;
    EXPECT_EQ(read.Holds(), (std::vector<TNavoTank*>{second.TankList().Tank(1)})) << version;
    EXPECT_EQ(read.FHoldsWeightGroup, version >= fv351 ? second.GetWeightGroup(groupIndex) : nullptr) << version;
    EXPECT_EQ(ShipRecord(second), record) << version;
    EXPECT_TRUE(second.LoadCases().Notices().Empty()) << version;
  }

  // Deleting the holds' group clears the group and the holds.
  holdsGroup->Delete();
  EXPECT_EQ(arrangement.FHoldsWeightGroup, nullptr);
  EXPECT_TRUE(arrangement.Holds().empty());
}

// The ports of a voyage travel in the loading-computer block. A model that is no
// loading-computer file keeps them too (the block then holds ports and nothing else) and
// stays what it was; a loading-computer file stays one. From 3.52 on, the first version
// whose cases hold their containers.
TEST(ShipLoadCases, SavedModelsKeepTheirPortsAndStayWhatTheyWere) {
  struct Case {
    TNavoFileVersion Version;
    bool LoadicatorFile;
    const char* Identification;
  };
  for (const Case& c : {Case{fv438, false, ""}, Case{fv352, false, ""}, Case{fv438, true, "K-7"},
                        Case{fv352, true, "K-7"}, Case{fv438, true, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    ScopedHeadlessUi ui;
    TNavoShip first, second;
    first.SetLoadicatorFile(c.LoadicatorFile);
    first.SetLoadicatorIdentification(c.Identification);
    TNavoPortList& ports = first.LoadicatorData().PortList();
    for (const char* name : {"Bremen", "Hamburg", "Antwerp"}) ports.NewPort(name);
    ports.FindPort("hamburg")->FPortColor = 0x123456;
    TNavoContainer* box = first.LoadCases().NewLoadCase()->Containers().NewContainer();
    box->TripData().SetPortLoaded(ports.FindPort("hamburg"));
    box->TripData().SetPortDischarge(ports.FindPort("bremen"));
    first.SetFileVersion(c.Version);
    const std::vector<uint8_t> record = ShipRecord(first);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(record));
    ASSERT_TRUE(second.LoadBinary(buffer));

    // A block of ports alone reads as no loading-computer file, as an empty identification
    // cannot tell the two apart.
    EXPECT_EQ(second.LoadicatorFile(), c.LoadicatorFile && *c.Identification != '\0');
    EXPECT_EQ(second.LoadicatorIdentification(), c.Identification);
    TNavoPortList& back = second.LoadicatorData().PortList();
    ASSERT_EQ(back.Count(), 3);
    ASSERT_EQ(second.LoadCases().NumberOfLoadCases(), 1);
    ASSERT_EQ(second.LoadCases().GetLoadCase(0)->Containers().Count(), 1);
    const TNavoTripData& trip = second.LoadCases().GetLoadCase(0)->Containers().GetContainer(0)->TripData();
    EXPECT_EQ(trip.PortLoaded(), back.FindPort("Hamburg"));
    EXPECT_EQ(trip.PortDischarge(), back.FindPort("Bremen"));
    EXPECT_EQ(trip.PortShift(), nullptr);
    EXPECT_EQ(back.FindPort("Hamburg")->FPortColor, 0x123456);
    EXPECT_EQ(ShipRecord(second), record);
  }
}

// An imperial model weighs its tank items in long tons from the start, whether it was
// made so or read from its file: a 40 x 20 x 10 ft box of 8000 ft³ at 1.025 holds
// 8000 · 1.025 / 35.881 = 228.533 LT, and a larger weight is cut to that at once.
TEST(ShipLoadCases, ImperialItemsWeighInLongTonsBeforeAnySolve) {
  ScopedHeadlessUi ui;
  TNavoShip made;
  made.ProjectSettings().SetProjectUnits(fuImperial_FT);
  TNavoTank* tank = made.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "0", "40", "0", "20", "0", "10", csPort, 1.0f);
  TNavoLoadCaseItem* item = made.LoadCases().NewLoadCase()->NewItem(ltTank);
  item->AddItem(tank);
  item->SetTankDensity(1.025f);
  TNavoShip read;
  const std::vector<uint8_t> record = ShipRecord(made);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(read.LoadBinary(buffer));
  for (TNavoShip* ship : {&made, &read}) {
    SCOPED_TRACE(ship == &made ? "made" : "read");
    TNavoLoadCaseItem* box = ship->LoadCases().GetLoadCase(0)->GetItem(1);
    ASSERT_EQ(box->LoadItemType(), ltTank);
    EXPECT_NEAR(box->MaxTankWeight(), 228.533, 1e-3);
    box->SetWeight(1000.0f);
    EXPECT_FLOAT_EQ(box->OwnWeight(), box->MaxTankWeight());
  }
}

// A model file whose load-case item or weight item has a weight, centre or end that is no
// number, or none of a ship (1e30), is refused whole naming the field, and the model open
// before stays as it was. Failing before: a weight item's 1e30 opened, and its NaN was
// refused without the field named.
TEST(ShipLoadCases, ModelFilesWithItemsOfNoNumberAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values that occur once in the record, each standing for the field it is written in.
  struct Field {
    const char* What;
    float Stored;
    const char* Named;
  };
  const Field fields[] = {{"item weight", 4321.5f, "The weight "},
                          {"item centre", 17.125f, "The vertical centre of gravity "},
                          {"item aft end", 3.0625f, "The aft boundary "},
                          {"weight item weight", 765.25f, "The weight "},
                          {"weight item centre", 2.6875f, "The transverse centre of gravity "}};
  for (const Field& f : fields)
    for (const float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
      SCOPED_TRACE(::testing::Message() << f.What << " " << bad);
      ScopedHeadlessUi ui;
      TNavoShip first, second;
      TNavoLoadCase* lc = first.LoadCases().NewLoadCase();
      TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
      fixed->SetWeight(4321.5f);
      fixed->SetData({50.0f, 0.0f, 17.125f}, 3.0625f, 60.0f);
      TNavoWeightItem* stores = first.LoadCases().NewWeightItem();
      stores->SetWeight(765.25f);
      stores->SetCoordinate({40.0f, 2.6875f, 8.0f});
      std::vector<uint8_t> record = ShipRecord(first);
      uint8_t stored[4], written[4];
      std::memcpy(stored, &f.Stored, 4);
      std::memcpy(written, &bad, 4);
      const auto at = std::search(record.begin(), record.end(), stored, stored + 4);
      ASSERT_NE(at, record.end());
      ASSERT_EQ(std::search(at + 1, record.end(), stored, stored + 4), record.end());
      std::copy(written, written + 4, at);

      second.LoadCases().NewLoadCase()->SetDescription("Open before");
      TNavoFileBuffer buffer;
      buffer.Add(std::span<const uint8_t>(record));
      EXPECT_FALSE(second.LoadBinary(buffer));
      const std::vector<TNavoNotice> told = second.Edit().Notices().Take();
      ASSERT_FALSE(told.empty());
      EXPECT_NE(told.back().Text.find(f.Named), std::string::npos) << told.back().Text;
      ASSERT_EQ(second.LoadCases().NumberOfLoadCases(), 1);
      EXPECT_EQ(second.LoadCases().GetLoadCase(0)->Description(), "Open before");
      EXPECT_EQ(second.LoadCases().NumberOfWeightItems(), 0);
    }
}

}  // namespace
}  // namespace navo
