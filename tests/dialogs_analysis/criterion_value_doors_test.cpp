// A criterion's file keeps any number a Single holds, and refuses one that is none. Over
// every kind of criterion and every row of the editor that takes a typed number, a number
// beyond the Single's range, as typed or as stored in the criterion's own units (a set in
// feet shown in metres), is refused with the row named, the criterion unchanged; what the
// rows take saves and reads back to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/analysis/criterion_kinds.h"
#include "dialogs/analysis/criterion_rows.h"
#include "foundation/file_buffer.h"
#include "geometry/formatting.h"
#include "platform/ui.h"
#include "stability/criteria_list.h"
#include "stability/criteria_record.h"
#include "stability/criterion_base.h"
#include "support/refused_values.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

std::vector<uint8_t> RecordOf(const TNavoCriterionbase& Item) {
  TNavoFileBuffer buffer;
  TNavoCriterionRecord::Save(buffer, Item);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Rows whose figure grows from metres to feet; a weight shrinks from tonnes to long tons.
bool Converts(TNavoRowFormat Format) {
  return Format == TNavoRowFormat::Length || Format == TNavoRowFormat::Area;
}

TEST(CriterionValueDoors, EveryTypedRowRefusesANumberTheFileWouldRefuse) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  TNavoCriteriaList list;
  const std::string beyond = test::CommaText(2.0 * 3.4028234663852886e38);
  const std::string largest = test::CommaText(3.4028234663852886e38);
  int32_t rows = 0, converted = 0;
  for (const TNavoCriterionKind& kind : CriterionKinds()) {
    SCOPED_TRACE(kind.Action);
    std::unique_ptr<TNavoCriterionbase> item = kind.Make(&list);
    // Stored in feet, shown in metres: a typed length grows when stored.
    item->SetUnits(fuImperial_FT);
    item->SetOutputUnits(fuMetric_M);
    for (int32_t r = 1; r < CriterionRowCount(item.get()); ++r) {
      const TNavoCriterionRow* row = CriterionRow(*item, r);
      if (row == nullptr || !row->Set || !RowTakesTyping(*row, *item) || row->Format == TNavoRowFormat::Integer)
        continue;
      const std::string label = LowerCase(RowLabel(*row, *item));
      SCOPED_TRACE(label);
      const std::vector<uint8_t> before = RecordOf(*item);
      ui->Shown.clear();
      EXPECT_FALSE(StoreTypedText(*row, *item, beyond));
      ASSERT_EQ(ui->ShownTexts().size(), 1u);
      EXPECT_EQ(ui->ShownTexts()[0].rfind("The " + label + " ", 0), 0u) << ui->ShownTexts()[0];
      EXPECT_EQ(RecordOf(*item), before);
      ++rows;
      if (!Converts(row->Format) || row->Limited) continue;
      ui->Shown.clear();
      EXPECT_FALSE(StoreTypedText(*row, *item, largest));
      ASSERT_EQ(ui->ShownTexts().size(), 1u);
      EXPECT_EQ(ui->ShownTexts()[0], "The " + label + " is not a number (infinity).");
      EXPECT_EQ(RecordOf(*item), before);
      ++converted;
    }
    // What the rows hold reads back as it is.
    const std::vector<uint8_t> record = RecordOf(*item);
    TNavoFileBuffer file;
    TNavoCriterionRecord::Save(file, *item);
    file.Reset();
    std::unique_ptr<TNavoCriterionbase> read = TNavoCriterionRecord::LoadTagged(file, &list);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(RecordOf(*read), record);
  }
  // Every kind has typed rows; a third of them are lengths or areas.
  EXPECT_GT(rows, 60);
  EXPECT_GT(converted, 20);
}

}  // namespace
}  // namespace navo
