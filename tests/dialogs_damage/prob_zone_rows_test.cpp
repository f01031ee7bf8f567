// The zone grid of the probabilistic damage cases dialog, without widgets: a boundary's
// row and that only the location of the user's own zones takes typing.
#include "dialogs/damage/prob_zone_rows.h"

#include <gtest/gtest.h>

namespace navo {
namespace {

TEST(ProbZoneRows, LocationOfTheUsersOwnZonesTakesTyping) {
  using enum TNavoZoneColumn;
  const float location = 12.25f;
  EXPECT_EQ(ZoneCell(Number, 2, &location, true).Text, "2");
  EXPECT_EQ(ZoneCell(Location, 2, &location, true).Text, "12.250");
  EXPECT_EQ(ZoneCell(Location, 2, nullptr, true).Text, "");
  EXPECT_EQ(ZoneHeaderCell(Number).Text, "");
  EXPECT_EQ(ZoneHeaderCell(Location).Text, "Location");
  EXPECT_TRUE(ZoneCell(Location, 2, &location, true).Editable);
  EXPECT_FALSE(ZoneCell(Location, 2, &location, false).Editable);
  EXPECT_FALSE(ZoneCell(Location, 2, nullptr, true).Editable);
  EXPECT_FALSE(ZoneCell(Number, 2, &location, true).Editable);
  EXPECT_FALSE(ZoneHeaderCell(Location).Editable);
  for (auto column : {Number, Location}) {
    EXPECT_EQ(ZoneCell(column, 2, &location, true).Align, taRightJustify);
    EXPECT_EQ(ZoneHeaderCell(column).Align, taRightJustify);
  }
}

}  // namespace
}  // namespace navo
