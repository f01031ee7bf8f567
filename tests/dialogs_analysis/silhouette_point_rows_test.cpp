// The rows of the wind silhouette window's point grid, without widgets: the texts of a
// point, the knuckle's check box (none on a row without a point), and that only the two
// coordinates take typing and land in their own coordinate.
#include "dialogs/analysis/silhouette_point_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navo {
namespace {

using enum TNavoSilhouettePointColumn;

TEST(SilhouettePointRows, PointShowsItsCoordinatesAndKnuckle) {
  const T3DCoordinate point{12.5f, 0.0f, -1.25f};
  const std::vector<std::string> texts = {"4", "12.500", "-1.250", ""};
  const std::vector<std::string> heads = {"", "X coordinate", "Z coordinate", "Knuckle"};
  for (int32_t col = 0; col < ColumnCount<TNavoSilhouettePointColumn>(); ++col) {
    const TNavoSilhouettePointColumn column = ColumnAt<TNavoSilhouettePointColumn>(col);
    EXPECT_EQ(SilhouettePointCell(column, 4, &point, false).Text, texts[col]) << col;
    EXPECT_EQ(SilhouettePointCell(column, 4, nullptr, false).Text, "") << col;
    EXPECT_EQ(SilhouettePointHeaderCell(column).Text, heads[col]) << col;
    EXPECT_EQ(SilhouettePointHeaderCell(column).Align, taRightJustify) << col;
  }
  const TNavoGridCell knuckle = SilhouettePointCell(Knuckle, 4, &point, true);
  EXPECT_EQ(knuckle.Kind, ctCheckBox);
  EXPECT_EQ(knuckle.Align, taCenter);
  EXPECT_TRUE(knuckle.Checked);
  EXPECT_FALSE(SilhouettePointCell(Knuckle, 4, &point, false).Checked);
  EXPECT_EQ(SilhouettePointCell(Knuckle, 4, nullptr, true).Kind, ctRegular);
  EXPECT_EQ(SilhouettePointCell(X, 4, &point, true).Align, taRightJustify);
}

TEST(SilhouettePointRows, OnlyTheCoordinatesTakeTyping) {
  T3DCoordinate point{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(SetSilhouettePointCoordinate(X, point, 7.0f));
  EXPECT_TRUE(SetSilhouettePointCoordinate(Z, point, 9.0f));
  EXPECT_FALSE(SetSilhouettePointCoordinate(Number, point, 5.0f));
  EXPECT_FALSE(SetSilhouettePointCoordinate(Knuckle, point, 5.0f));
  EXPECT_EQ(point.X, 7.0f);
  EXPECT_EQ(point.Y, 2.0f);
  EXPECT_EQ(point.Z, 9.0f);
  for (auto column : {Number, X, Z, Knuckle}) {
    EXPECT_EQ(SilhouettePointCell(column, 1, &point, false).Editable, column == X || column == Z);
    EXPECT_FALSE(SilhouettePointCell(column, 1, nullptr, false).Editable);
    EXPECT_FALSE(SilhouettePointHeaderCell(column).Editable);
  }
}

}  // namespace
}  // namespace navo
