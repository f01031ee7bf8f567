// The probabilistic damage information grid's rows, without widgets: the counts of each
// side with their totals (the zones have none), R in the total column only, and the
// bold names and header.
#include "dialogs/damage/prob_information_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navo {
namespace {

TEST(ProbInformationRows, CountsPerSideWithTotalsAndTheRequiredIndex) {
  const TNavoProbInfoRows rows{{4, 7, 5, 2}, {4, 1, 1, 0}, "0.49206"};
  const std::vector<std::vector<std::string>> expected = {
      {"", "Port side", "Starboard side", "Total"},
      {"Number of zones", "4", "4", ""},
      {"Damage cases", "7", "1", "8"},
      {"Unique cases", "5", "1", "6"},
      {"Minor damages", "2", "0", "2"},
      {"Required index R", "", "", "0.49206"},
  };
  for (int32_t r = 0; r < ColumnIndex(TNavoProbInfoRow::Count); ++r)
    for (int32_t c = 0; c < ColumnCount<TNavoProbInfoColumn>(); ++c)
      EXPECT_EQ(rows.Cell(ColumnAt<TNavoProbInfoColumn>(c), ProbInfoRowAt(r)).Text, expected[r][c]) << r << "," << c;
  EXPECT_EQ(ProbInfoRowAt(6), TNavoProbInfoRow::Count);
  EXPECT_EQ(rows.Cell(TNavoProbInfoColumn::Total, TNavoProbInfoRow::Count).Text, "");
}

TEST(ProbInformationRows, HeaderAndNamesAreBold) {
  using C = TNavoProbInfoColumn;
  using R = TNavoProbInfoRow;
  const TNavoProbInfoRows rows;
  const TNavoGridCell head = rows.Cell(C::Port, R::Header);
  EXPECT_EQ(head.Align, taCenter);
  EXPECT_EQ(head.Style, fsBold);
  EXPECT_EQ(rows.Cell(C::Name, R::Header).Align, taCenter);
  EXPECT_EQ(rows.Cell(C::Name, R::Cases).Align, taLeftJustify);
  EXPECT_EQ(rows.Cell(C::Name, R::Cases).Style, fsBold);
  EXPECT_EQ(rows.Cell(C::Total, R::RequiredIndex).Align, taRightJustify);
  EXPECT_EQ(rows.Cell(C::Total, R::RequiredIndex).Style, std::nullopt);
  EXPECT_EQ(rows.Cell(C::Total, R::RequiredIndex).Kind, ctRegular);
}

}  // namespace
}  // namespace navo
