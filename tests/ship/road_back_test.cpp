// The road back: Undo and Redo read a snapshot this program wrote, and a refused file
// leaves the open model as it was. A step that cannot be read leaves the model, the undo
// list and its cursor exactly as they were, and says so without speaking of a file; a
// model holding load items without a group comes back byte for byte; a deleted group
// leaves its items where reading the model file puts them; a refused file is named with
// what its reader refused.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/data_home.h"
#include "model/model_fixture.h"
#include "model/weight_group.h"
#include "record_patterns.h"
#include "support/model_bytes.h"
#include "support/spoiled_snapshots.h"

namespace navo {
namespace {

using test::ModelBytes;

TNavoWeightGroup* GroupNamed(TNavoShip& Ship, const std::string& Name) {
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i)
    if (Ship.GetWeightGroup(i)->Description() == Name) return Ship.GetWeightGroup(i);
  return nullptr;
}

class RoadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    ship.Preferences().FAutoBackup = false;
    test::FillModel(ship);
    // A group with a weight item and a case's item in it, and a case holding both.
    TNavoWeightGroup* stores = ship.AddWeightGroup();
    stores->SetDescription("Stores");
    TNavoWeightItem* provisions = ship.LoadCases().NewWeightItem();
    provisions->SetDescription("Provisions");
    provisions->SetWeight(12.0f);
    provisions->SetWeightGroup(stores);
    TNavoLoadCase* departure = ship.LoadCases().NewLoadCase();
    departure->SetDescription("Departure");
    TNavoLoadCaseItem* crew = departure->NewItem(stores);
    crew->SetDescription("Crew");
    crew->SetWeight(3.5f);
    // The model as its file reads back: reading completes what a model built in code lacks.
    ASSERT_TRUE(test::ReadBackAsFile(ship));
    test::TakeNotices(ship);
  }
  TNavoLoadCaseItem* Crew() {
    TNavoLoadCase& departure = *ship.LoadCases().GetLoadCase(0);
    for (int32_t i = 0; i < departure.Count(); ++i)
      if (departure.GetItem(i)->Description() == "Crew") return departure.GetItem(i);
    return nullptr;
  }
  void Name(const std::string& Text) { ship.ProjectSettings().SetProjectName(Text); }
  std::string Name() const { return ship.ProjectSettings().ProjectName(); }
  struct TCursor {
    int32_t Count, Position, Previous;
    bool operator==(const TCursor&) const = default;
  };
  TCursor Cursor() const { return {ship.UndoCount(), ship.UndoPosition(), ship.PreviousUndoPosition()}; }

  test::ScopedDataHome home;
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

// Steps A and B taken, the model at C: a spoiled step is refused by Undo (going back to it)
// and by Redo (coming forward to it); the model, the list and the cursor stay, the
// changed flag too, and the word names no file. The steps that can be read still work.
TEST_F(RoadBack, AStepThatCannotBeReadLeavesTheModelAndTheList) {
  for (const test::TSnapshotSpoiling& spoiling : test::SnapshotSpoilings()) {
    for (const bool redo : {false, true}) {
      SCOPED_TRACE(std::string(spoiling.Name) + (redo ? ", Redo" : ", Undo"));
      ship.ClearUndo();
      Name("A");
      ship.Edit().CreateUndoObject("first");
      Name("B");
      ship.Edit().CreateUndoObject("second");
      Name("C");
      ship.SetFileChanged(true);
      if (redo) {
        // Back to A, then B's step spoiled: Redo has to read it.
        ship.Edit().Undo();
        ship.Edit().Undo();
        ASSERT_EQ(Name(), "A");
        ship.SetFileChanged(true);
      }
      test::SpoilSnapshot(ship.GetUndoObject(1)->UndoData(), spoiling);
      const std::vector<uint8_t> before = ModelBytes(ship);
      const TCursor cursor = Cursor();
      ASSERT_NO_THROW(redo ? ship.Edit().Redo() : ship.Edit().Undo());
      EXPECT_TRUE(ModelBytes(ship) == before);
      EXPECT_EQ(Cursor(), cursor);
      EXPECT_TRUE(ship.FileChanged());
      EXPECT_EQ(test::TakeNotices(ship), std::vector<std::string>{test::kNotRestoredText});
      EXPECT_TRUE(ui->Shown.empty());
      // Asked again, the same step is refused the same way.
      ASSERT_NO_THROW(redo ? ship.Edit().Redo() : ship.Edit().Undo());
      EXPECT_TRUE(ModelBytes(ship) == before);
      EXPECT_EQ(Cursor(), cursor);
      EXPECT_EQ(test::TakeNotices(ship), std::vector<std::string>{test::kNotRestoredText});
    }
  }
  // Steps that can be read still go back and forth.
  ship.ClearUndo();
  Name("A");
  ship.Edit().CreateUndoObject("first");
  Name("B");
  ship.Edit().Undo();
  EXPECT_EQ(Name(), "A");
  ship.Edit().Redo();
  EXPECT_EQ(Name(), "B");
  EXPECT_TRUE(test::TakeNotices(ship).empty());
}

// A load item that has lost its group stays so on the road back: a refused file and Undo
// give the model back byte for byte, not with the item filed under "Miscellaneous".
TEST_F(RoadBack, ALoadItemWithoutAGroupComesBackAsItWas) {
  ASSERT_NE(Crew(), nullptr);
  Crew()->SetWeightGroup(nullptr);
  ship.LoadCases().GetWeightItem(0)->SetWeightGroup(nullptr);
  const int32_t groups = ship.NumberOfWeightGroups();
  const std::vector<uint8_t> before = ModelBytes(ship);

  std::vector<uint8_t> refused = before;
  refused.resize(refused.size() - 7);
  TNavoFileBuffer file;
  file.Add(std::span<const uint8_t>(refused));
  EXPECT_FALSE(ship.LoadBinary(file));
  const std::vector<std::string> refusal = test::TakeNotices(ship);
  ASSERT_EQ(refusal.size(), 1u);
  EXPECT_EQ(refusal[0].rfind("Error reading from file!", 0), 0u) << refusal[0];
  EXPECT_TRUE(ModelBytes(ship) == before);
  EXPECT_EQ(ship.NumberOfWeightGroups(), groups);

  ship.Edit().CreateUndoObject("rename");
  Name("Renamed");
  ship.Edit().Undo();
  EXPECT_TRUE(ModelBytes(ship) == before);
  EXPECT_EQ(ship.NumberOfWeightGroups(), groups);
  EXPECT_TRUE(test::TakeNotices(ship).empty());
}

// A group deleted with a weight item and a case's item in it (the window refuses only
// groups that still count members): the items go where reading the model file puts them,
// so that the model saves and opens again to the same bytes, and Undo comes back to them.
TEST_F(RoadBack, ADeletedGroupLeavesItsItemsWhereAReadPutsThem) {
  TNavoWeightGroup* stores = GroupNamed(ship, "Stores");
  ASSERT_NE(stores, nullptr);
  stores->Delete();
  EXPECT_EQ(GroupNamed(ship, "Stores"), nullptr);
  TNavoWeightGroup* miscellaneous = GroupNamed(ship, "Miscellaneous");
  ASSERT_NE(miscellaneous, nullptr);
  EXPECT_EQ(ship.LoadCases().GetWeightItem(0)->WeightGroup(), miscellaneous);
  EXPECT_EQ(Crew()->WeightGroup(), miscellaneous);
  const std::vector<uint8_t> deleted = ModelBytes(ship);
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  EXPECT_TRUE(ModelBytes(ship) == deleted);
  ship.Edit().CreateUndoObject("rename");
  Name("Renamed");
  ship.Edit().Undo();
  EXPECT_TRUE(ModelBytes(ship) == deleted);
}

// The same when the deleted group is the one a read files such items under: it is made anew.
TEST_F(RoadBack, DeletingTheMiscellaneousGroupMakesItAnew) {
  TNavoWeightGroup* miscellaneous = GroupNamed(ship, "Miscellaneous");
  if (miscellaneous == nullptr) {
    miscellaneous = ship.AddWeightGroup();
    miscellaneous->MakeDefault("Miscellaneous", false);
  }
  Crew()->SetWeightGroup(miscellaneous);
  ship.LoadCases().GetWeightItem(0)->SetWeightGroup(miscellaneous);
  miscellaneous->Delete();
  TNavoWeightGroup* again = GroupNamed(ship, "Miscellaneous");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Crew()->WeightGroup(), again);
  const std::vector<uint8_t> deleted = ModelBytes(ship);
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  EXPECT_TRUE(ModelBytes(ship) == deleted);
}

// A file whose reader refuses a value is named with what the reader said of it: the water
// density of 1025 (the kg/m³ habit) in a file that is otherwise whole.
TEST_F(RoadBack, ARefusedFileIsNamedWithItsReason) {
  ship.ProjectSettings().SetProjectWaterRelativeDensity(1.0137f);
  std::vector<uint8_t> record = ModelBytes(ship);
  const int64_t at = test::Find(record, test::Pattern(1.0137f));
  ASSERT_GE(at, 0);
  const float typed = 1025.0f;
  std::memcpy(record.data() + at, &typed, sizeof typed);
  const std::vector<uint8_t> before = ModelBytes(ship);
  TNavoFileBuffer file;
  file.Add(std::span<const uint8_t>(record));
  EXPECT_FALSE(ship.LoadBinary(file));
  const std::vector<std::string> notices = test::TakeNotices(ship);
  ASSERT_EQ(notices.size(), 1u);
  const std::string heading = "Error reading from file!\r\n";
  ASSERT_EQ(notices[0].substr(0, heading.size()), heading) << notices[0];
  const std::string reason = notices[0].substr(heading.size());
  EXPECT_NE(reason.find("density"), std::string::npos) << reason;
  EXPECT_EQ(reason.find('\r'), std::string::npos) << reason;
  EXPECT_TRUE(ModelBytes(ship) == before);
}

}  // namespace
}  // namespace navo
