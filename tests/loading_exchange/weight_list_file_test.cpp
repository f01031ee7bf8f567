// The binary weight-list file: items written by hand read back field by field, the
// duplicate rule, groups beyond the model, the writer's layout, and files that must be
// refused without changing the list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "exchange_bytes.h"
#include "foundation/file_versions.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/loading_fixture.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using exchangetest::TBytes;
using exchangetest::WeightItemBytes;
using loadtest::TLoadingModel;

// A version byte, an item count and two items. The group indexes run 1 then 0, against the order
// of the fixture's groups, so a reader that ignored the index or took the groups in turn would
// fail. The writer test compares against these exact bytes, so a value changed here must still be
// one that the list gives back unaltered.
TBytes TwoItemFile() {
  TBytes b;
  b.Byte(static_cast<uint8_t>(fv438)).Int(2);
  b.Append(WeightItemBytes("Anchor", 1, 12.5f, 95.0f, -1.5f, 8.0f, 94.0f, 96.0f));
  b.Append(WeightItemBytes("Stores", 0, 3.25f, 20.0f, 2.0f, 4.5f, 0.0f, 0.0f));
  return b;
}

// Every test starts with an empty list and two groups, "Light ship" at index 0 and "Deck" at index
// 1. The group indexes in the test bytes refer to this order.
class WeightListFile : public ::testing::Test {
 protected:
  void SetUp() override {
    M.Host.AddGroup("Light ship", true);
    M.Host.AddGroup("Deck", false);
  }
  TNavoExchangeResult Read(const TBytes& Bytes) {
    TNavoFileBuffer buffer;
    Bytes.Into(buffer);
    return ReadWeightListFile(M.List, buffer);
  }
  TLoadingModel M;
};

TEST_F(WeightListFile, ItemsReadBackFieldByFieldAndASecondImportAddsNothing) {
  int undoSteps = 0;
  TNavoFileBuffer buffer;
  TwoItemFile().Into(buffer);
  // The callback counts undo steps: one for the whole import of two items, not one for each.
  const TNavoExchangeResult first = ReadWeightListFile(M.List, buffer, [&] { ++undoSteps; });
  ASSERT_EQ(first.Status, TNavoExchangeStatus::Done) << first.Message;
  EXPECT_EQ(first.Added, 2);
  EXPECT_EQ(undoSteps, 1);
  ASSERT_EQ(M.List.NumberOfWeightItems(), 2);
  const TNavoWeightItem& anchor = *M.List.GetWeightItem(0);
  EXPECT_EQ(anchor.Description(), "Anchor");
  EXPECT_EQ(anchor.WeightGroup(), M.Host.Groups[1].get());
  EXPECT_EQ(anchor.Weight(), 12.5f);
  EXPECT_EQ(anchor.Coordinate(), (T3DCoordinate{95.0f, -1.5f, 8.0f}));
  EXPECT_EQ(anchor.AftLocation(), 94.0f);
  EXPECT_EQ(anchor.ForwLocation(), 96.0f);
  const TNavoWeightItem& stores = *M.List.GetWeightItem(1);
  EXPECT_EQ(stores.Description(), "Stores");
  EXPECT_EQ(stores.WeightGroup(), M.Host.Groups[0].get());
  EXPECT_EQ(stores.Weight(), 3.25f);
  EXPECT_EQ(stores.Coordinate(), (T3DCoordinate{20.0f, 2.0f, 4.5f}));

  // Both items now match ones already in the list, so nothing is added and the undo callback is
  // not called: undoSteps stays at 1.
  TwoItemFile().Into(buffer);
  const TNavoExchangeResult second = ReadWeightListFile(M.List, buffer, [&] { ++undoSteps; });
  EXPECT_EQ(second.Status, TNavoExchangeStatus::NothingToDo);
  EXPECT_EQ(second.Added, 0);
  EXPECT_EQ(undoSteps, 1);
  EXPECT_EQ(M.List.NumberOfWeightItems(), 2);

  // The same item under a description that differs in letter case only, and one that
  // differs by more than the tolerance in its aft end, are new.
  TBytes variants;
  variants.Byte(static_cast<uint8_t>(fv438)).Int(2);
  variants.Append(WeightItemBytes("ANCHOR", 1, 12.5f, 95.0f, -1.5f, 8.0f, 94.0f, 96.0f));
  variants.Append(WeightItemBytes("Anchor", 1, 12.5f, 95.0f, -1.5f, 8.0f, 94.001f, 96.0f));
  EXPECT_EQ(Read(variants).Added, 2);
  // New items go behind the existing two, so the first variant stands at index 2 and keeps its own
  // capitals.
  EXPECT_EQ(M.List.GetWeightItem(2)->Description(), "ANCHOR");
}

TEST_F(WeightListFile, AGroupBeyondTheModelGivesMiscellaneous) {
  TBytes b;
  b.Byte(static_cast<uint8_t>(fv438)).Int(2);
  // The model has groups 0 and 1, so 9 lies past the end and -1 before the start. Both items must
  // share one new group: the size becomes 3, not 4.
  b.Append(WeightItemBytes("Far", 9, 1, 1, 1, 1, 0, 0)).Append(WeightItemBytes("None", -1, 2, 1, 1, 1, 0, 0));
  ASSERT_EQ(Read(b).Added, 2);
  ASSERT_EQ(M.Host.Groups.size(), 3u);
  EXPECT_EQ(M.Host.Groups[2]->Description(), "Miscellaneous");
  EXPECT_EQ(M.List.GetWeightItem(0)->WeightGroup(), M.Host.Groups[2].get());
  EXPECT_EQ(M.List.GetWeightItem(1)->WeightGroup(), M.Host.Groups[2].get());
}

TEST_F(WeightListFile, TheWriterFollowsTheLayoutAndItsFileReadsBack) {
  ASSERT_EQ(Read(TwoItemFile()).Added, 2);
  TNavoFileBuffer written;
  WriteWeightListFile(M.List, written);
  EXPECT_FALSE(written.Compressed());
  const std::vector<uint8_t> bytes(written.ValidBytes().begin(), written.ValidBytes().end());
  EXPECT_EQ(bytes, TwoItemFile().Data);

  test::ScratchFolder scratch("weight_list_file");
  // The path asks for list.txt but the file appears as list.vwd: the export puts its own extension
  // in place of the given one.
  const auto saved = ExportWeightItems(M.List, scratch.Path() / "list.txt");
  ASSERT_EQ(saved.Status, TNavoExchangeStatus::Done) << saved.Message;
  ASSERT_TRUE(std::filesystem::exists(scratch.Path() / "list.vwd"));
  // The list of this second model is empty, so neither item is a duplicate and both count as
  // added. Its groups have other names, which does no harm because the items refer to groups by
  // index.
  TLoadingModel other;
  other.Host.AddGroup("A", true);
  other.Host.AddGroup("B", false);
  const auto imported = ImportWeightItems(other.List, scratch.Path() / "list.vwd");
  EXPECT_EQ(imported.Added, 2);
  // A file that cannot be opened gives Failed, while one that opens with bad content gives
  // Refused.
  EXPECT_EQ(ImportWeightItems(other.List, scratch.Path() / "missing.vwd").Status, TNavoExchangeStatus::Failed);
}

TEST_F(WeightListFile, DamagedFilesAreRefusedAndChangeNothing) {
  const TBytes good = TwoItemFile();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* What;
    TBytes Bytes;
  };
  // Cutting three bytes leaves the first item whole, so a reader that added items as it went would
  // leave one behind. The count of 2147483647 is followed by a single item, so the count has to be
  // checked against the bytes present.
  std::vector<Case> cases{
      {"empty", TBytes{}},
      {"cut in the second item", good.Cut(good.Data.size() - 3)},
      {"version 129", TBytes{}.Byte(129).Int(0)},
      {"count 2^31-1", TBytes{}.Byte(128).Int(2147483647).Append(WeightItemBytes("A", 0, 1, 1, 1, 1, 0, 0))},
      {"count -3", TBytes{}.Byte(128).Int(-3).Append(WeightItemBytes("A", 0, 1, 1, 1, 1, 0, 0))},
      {"NaN weight", TBytes{}.Byte(128).Int(1).Append(WeightItemBytes("A", 0, nan, 1, 1, 1, 0, 0))},
      {"infinite centre", TBytes{}.Byte(128).Int(1).Append(WeightItemBytes("A", 0, 1, INFINITY, 1, 1, 0, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Cleared in each round, so that the check below sees only what this read did. The model
    // itself is shared by all the cases.
    M.Host.Changed = false;
    const TNavoExchangeResult result = Read(c.Bytes);
    EXPECT_EQ(result.Status, TNavoExchangeStatus::Refused);
    EXPECT_FALSE(result.Message.empty());
    EXPECT_EQ(M.List.NumberOfWeightItems(), 0);
    // A refused file must not leave a new group behind either, so the two from SetUp remain alone.
    EXPECT_EQ(M.Host.Groups.size(), 2u);
    EXPECT_EQ(M.Host.Groups[0]->Count(), 0);
    EXPECT_FALSE(M.Host.Changed);
  }
  EXPECT_NE(Read(TBytes{}.Byte(129).Int(0)).Message.find("later version"), std::string::npos);
}

}  // namespace
}  // namespace navo
