// The tank windows' grid rules read without a window: what each column of the point
// grids, the external tank list and the arrangement's views shows, how it looks and which
// cells take typed text.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/tanks/arrangement_view_rows.h"
#include "dialogs/tanks/external_tank_rows.h"
#include "dialogs/tanks/tank_point_rows.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {
namespace {

// A point grid as its window asks it: column and row, with a point in the row or none.
using TPointGridCell = std::function<TNavoGridCell(int32_t Col, int32_t Row, bool WithPoint)>;

// One row of the table that drives the shared grid test. Heads, Row3 and Typed are all indexed by
// column number, so each needs exactly Columns entries; a new column in a grid means a new entry
// in all three lists.
struct TPointGridCase {
  const char* Grid;
  int32_t Columns;
  TPointGridCell Cell;
  std::vector<std::string> Heads;
  std::vector<std::string> Row3;  // the texts of row 3 for the point (1.25, -2.5, 3.125)
  std::vector<bool> Typed;        // by column, in a row with a point
};

// The three values differ, so a column that read the wrong coordinate would show the wrong text.
// They are exact in binary, so three decimals print without rounding: 1.25 gives "1.250". The
// constants stand at namespace scope so that the lambdas below can take their addresses without a
// capture.
const T3DCoordinate kPoint{1.25f, -2.5f, 3.125f};
const T2DCoordinate kPoint2D{1.25f, -2.5f};
const TNavoSoundingPipePoint kPipePoint{kPoint, true};

// Each lambda adapts one grid's own cell function to the common signature: ColumnAt turns the
// plain number into that grid's column type, and the flag becomes either the address of a constant
// point or nullptr. That lets one loop test four grids with different column and point types.
std::vector<TPointGridCase> PointGridCases() {
  return {
      {"sounding pipe", ColumnCount<TNavoSoundingPipeColumn>(),
       [](int32_t Col, int32_t Row, bool With) {
         // The last argument true allows typing; the test of a pipe laid out by itself passes
         // false.
         return SoundingPipeCell(ColumnAt<TNavoSoundingPipeColumn>(Col), Row, With ? &kPipePoint : nullptr, true);
       },
       {"", "X coordinate", "Y coordinate", "Z coordinate", "Knuckle"},
       {"3", "1.250", "-2.500", "3.125", ""},
       {false, true, true, true, false}},
      {"mesh points", ColumnCount<TNavoMeshPointColumn>(),
       [](int32_t Col, int32_t Row, bool With) {
         return MeshPointCell(ColumnAt<TNavoMeshPointColumn>(Col), Row, With ? &kPoint : nullptr);
       },
       {"", "X", "Y", "Z"},
       {"3", "1.250", "-2.500", "3.125"},
       {false, true, true, true}},
      {"extrusion curve", ColumnCount<TNavoExtrusionCurveColumn>(),
       [](int32_t Col, int32_t Row, bool With) {
         // The grid takes a 3D point but shows only its X and Y, so 3.125 appears nowhere in the
         // expected row. The plane ptYZ changes the headings, not which members are read: "1.250"
         // stands under "Y coordinate".
         return ExtrusionCurveCell(ColumnAt<TNavoExtrusionCurveColumn>(Col), Row, With ? &kPoint : nullptr, ptYZ);
       },
       {"", "Y coordinate", "Z coordinate"},
       {"2", "1.250", "-2.500"},  // points count from 0
       {false, true, true}},
      {"overflow", ColumnCount<TNavoOverflowColumn>(),
       [](int32_t Col, int32_t Row, bool With) {
         return OverflowCell(ColumnAt<TNavoOverflowColumn>(Col), Row, With ? &kPoint2D : nullptr);
       },
       {"", "X coordinate", "Y coordinate"},
       {"3", "1.250", "-2.500"},
       {false, true, true}},
  };
}

TEST(TankPointRows, EachGridHeadsItsColumnsNumbersItsPointsAndTakesOnlyCoordinates) {
  for (const TPointGridCase& grid : PointGridCases()) {
    SCOPED_TRACE(grid.Grid);
    // This must hold before the loop indexes the lists. It is an assertion rather than an
    // expectation because a mismatch has to end the test before an element past the end is read.
    ASSERT_EQ(static_cast<size_t>(grid.Columns), grid.Heads.size());
    for (int32_t c = 0; c < grid.Columns; ++c) {
      SCOPED_TRACE(c);
      // A point is passed even for row 0, which shows that the row number alone makes a cell a
      // heading.
      const TNavoGridCell head = grid.Cell(c, 0, true);
      EXPECT_EQ(head.Text, grid.Heads[static_cast<size_t>(c)]);
      EXPECT_EQ(head.Kind, ctHeader);
      EXPECT_EQ(head.Align, taCenter);
      // The expected value is wrapped in an optional, so a heading that leaves its style unset
      // fails too.
      EXPECT_EQ(head.Style, std::optional<TFontStyles>(fsBold));
      EXPECT_EQ(head.Color, -1) << "the grid's fixed colour";
      EXPECT_FALSE(head.Editable);
      const TNavoGridCell cell = grid.Cell(c, 3, true);
      EXPECT_EQ(cell.Text, grid.Row3[static_cast<size_t>(c)]);
      EXPECT_EQ(cell.Editable, grid.Typed[static_cast<size_t>(c)]);
      // Past the points: nothing shown, nothing typed.
      const TNavoGridCell past = grid.Cell(c, 9, false);
      // This covers the number column as well: row 9 without a point shows no "9".
      EXPECT_EQ(past.Text, "");
      EXPECT_FALSE(past.Editable);
    }
    // A column the grid does not have shows nothing and takes nothing.
    for (int32_t c : {-1, grid.Columns}) {
      // -1 and Columns are the nearest values outside the valid range on either side. Both rows
      // are asked with a point, so an empty text can only come from the column.
      EXPECT_EQ(grid.Cell(c, 0, true).Text, "");
      EXPECT_EQ(grid.Cell(c, 3, true).Text, "");
      EXPECT_FALSE(grid.Cell(c, 3, true).Editable);
    }
  }
}

TEST(TankPointRows, NumbersAndCoordinatesReadFromTheRightTheKnuckleIsACentredTick) {
  using C = TNavoSoundingPipeColumn;
  for (C column : {C::Number, C::X, C::Y, C::Z})
    EXPECT_EQ(SoundingPipeCell(column, 1, &kPipePoint, true).Align, taRightJustify);
  const TNavoGridCell knuckle = SoundingPipeCell(C::Knuckle, 1, &kPipePoint, true);
  EXPECT_EQ(knuckle.Kind, ctCheckBox);
  EXPECT_EQ(knuckle.Align, taCenter);
  EXPECT_TRUE(knuckle.Checked);
  EXPECT_FALSE(knuckle.Editable) << "ticked by a click, not typed";
  // Same coordinates as kPipePoint with only the flag changed, so the tick must follow the flag.
  const TNavoSoundingPipePoint straight{kPoint, false};
  EXPECT_FALSE(SoundingPipeCell(C::Knuckle, 1, &straight, true).Checked);
  EXPECT_EQ(SoundingPipeCell(C::Knuckle, 9, nullptr, true).Kind, ctCheckBox) << "an empty box past the points";
  EXPECT_FALSE(SoundingPipeCell(C::Knuckle, 9, nullptr, true).Checked);
}

TEST(TankPointRows, APipeLaidOutByItselfShowsItsPointsButTakesNothingTyped) {
  using C = TNavoSoundingPipeColumn;
  for (C column : {C::Number, C::X, C::Y, C::Z, C::Knuckle}) {
    const TNavoGridCell cell = SoundingPipeCell(column, 1, &kPipePoint, false);
    EXPECT_FALSE(cell.Editable);
  }
  // Turning typing off must not blank the cell.
  EXPECT_EQ(SoundingPipeCell(C::Z, 1, &kPipePoint, false).Text, "3.125");
}

TEST(TankPointRows, AnExtrusionCurveIsHeadedByTheModelAxesItsPlaneLiesAlong) {
  struct TCase {
    TNavoPlaneType Plane;
    const char* X;
    const char* Y;
  };
  // The element type is spelled out because a bare nested brace list gives the range-for nothing
  // to deduce it from.
  for (const TCase& c : {TCase{ptYZ, "Y coordinate", "Z coordinate"}, TCase{ptXZ, "X coordinate", "Z coordinate"},
                         TCase{ptXY, "X coordinate", "Y coordinate"}}) {
    SCOPED_TRACE(static_cast<int>(c.Plane));
    // Headings are asked with a null point, so row 0 must not depend on one.
    EXPECT_EQ(ExtrusionCurveCell(TNavoExtrusionCurveColumn::PlaneX, 0, nullptr, c.Plane).Text, c.X);
    EXPECT_EQ(ExtrusionCurveCell(TNavoExtrusionCurveColumn::PlaneY, 0, nullptr, c.Plane).Text, c.Y);
  }
}

// The checks compare addresses, not values: the result must point into the caller's own point, so
// that writing through it changes that point. Columns without a coordinate give nullptr, which a
// caller has to test before writing.
TEST(TankPointRows, ATypedColumnEditsItsOwnCoordinateAndNoOther) {
  T3DCoordinate p{1, 2, 3};
  EXPECT_EQ(EditedCoordinate(p, TNavoSoundingPipeColumn::X), &p.X);
  EXPECT_EQ(EditedCoordinate(p, TNavoSoundingPipeColumn::Y), &p.Y);
  EXPECT_EQ(EditedCoordinate(p, TNavoSoundingPipeColumn::Z), &p.Z);
  EXPECT_EQ(EditedCoordinate(p, TNavoSoundingPipeColumn::Number), nullptr);
  EXPECT_EQ(EditedCoordinate(p, TNavoSoundingPipeColumn::Knuckle), nullptr);
  EXPECT_EQ(EditedCoordinate(p, TNavoMeshPointColumn::Z), &p.Z);
  EXPECT_EQ(EditedCoordinate(p, TNavoMeshPointColumn::Count), nullptr);
  // The curve's points are 2D in its plane: its X and Y, whatever model axes they lie on.
  EXPECT_EQ(EditedCoordinate(p, TNavoExtrusionCurveColumn::PlaneX), &p.X);
  EXPECT_EQ(EditedCoordinate(p, TNavoExtrusionCurveColumn::PlaneY), &p.Y);
  EXPECT_EQ(EditedCoordinate(p, TNavoExtrusionCurveColumn::Number), nullptr);
  T2DCoordinate q{1, 2};
  EXPECT_EQ(EditedCoordinate(q, TNavoOverflowColumn::X), &q.X);
  EXPECT_EQ(EditedCoordinate(q, TNavoOverflowColumn::Y), &q.Y);
  EXPECT_EQ(EditedCoordinate(q, TNavoOverflowColumn::Number), nullptr);
}

TEST(ExternalTankRows, ATankRowShowsItsFiguresAndOffersItsMeshButtonsAndOnlyItsNameIsTyped) {
  using C = TNavoExternalTankColumn;
  TNavoExternalTankRow tank;
  tank.Description = "Hopper";
  tank.Used = 2;
  // The volume is deliberately not the product of the sizes, 2 · 3 · 4.5 = 27, so the expected
  // "24.0" can only come from this field. Its single decimal comes from VolumeDecimals, while the
  // sizes show three.
  tank.Volume = 24.0f;
  tank.Size = {2, 3, 4.5f};
  tank.VolumeDecimals = 1;
  struct TCase {
    C Column;
    const char* Head;
    const char* Text;
    TNavoCellType Kind;
    const char* Caption;
    TAlignment Align;
    bool Typed;
  };
  // The expected number "4" is the row asked for below, not a figure held by the tank.
  const TCase cases[] = {
      {C::Number, "", "4", ctRegular, "", taLeftJustify, false},
      {C::Description, "Description", "Hopper", ctRegular, "", taLeftJustify, true},
      {C::Load, "Load", "", ctButtonEnabled, "...", taRightJustify, false},
      {C::Edit, "Edit", "", ctButtonEnabled, ">", taRightJustify, false},
      {C::Used, "Used", "2", ctRegular, "", taRightJustify, false},
      {C::Volume, "Volume", "24.0", ctRegular, "", taRightJustify, false},
      {C::Length, "Length", "2.000", ctRegular, "", taRightJustify, false},
      {C::Width, "Width", "3.000", ctRegular, "", taRightJustify, false},
      {C::Height, "Height", "4.500", ctRegular, "", taRightJustify, false},
  };
  // A column added to the enumeration without a case here fails at this line instead of going
  // untested.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(ColumnCount<C>()));
  for (const TCase& c : cases) {
    SCOPED_TRACE(ColumnIndex(c.Column));
    EXPECT_EQ(ExternalTankCell(c.Column, 0, nullptr).Text, c.Head);
    EXPECT_EQ(ExternalTankCell(c.Column, 0, nullptr).Kind, ctHeader);
    const TNavoGridCell cell = ExternalTankCell(c.Column, 4, &tank);
    EXPECT_EQ(cell.Text, c.Text);
    EXPECT_EQ(cell.Kind, c.Kind);
    EXPECT_EQ(cell.Caption, c.Caption);
    EXPECT_EQ(cell.Align, c.Align);
    EXPECT_EQ(cell.Editable, c.Typed);
    // A row without a tank has no buttons to press.
    const TNavoGridCell empty = ExternalTankCell(c.Column, 4, nullptr);
    EXPECT_EQ(empty.Text, "");
    // Load and Edit fall back to a regular cell here, unlike the knuckle column, which keeps its
    // check box without a point.
    EXPECT_EQ(empty.Kind, ctRegular);
    EXPECT_FALSE(empty.Editable);
  }
}

TEST(ArrangementViewRows, AViewIsPickedFromADropDownAndItsDistanceTyped) {
  using C = TNavoArrangementViewColumn;
  const TNavoGridCell viewHead = ArrangementViewCell(C::View, 0, nullptr);
  EXPECT_EQ(viewHead.Text, "View");
  EXPECT_EQ(viewHead.Kind, ctHeader);
  // This heading carries a colour of its own, where the point grids' headings leave it at -1.
  EXPECT_EQ(viewHead.Color, RGBColor(150, 150, 150));
  EXPECT_EQ(ArrangementViewCell(C::Distance, 0, nullptr).Text, "Distance");

  TNavo2DArrangementView view(nullptr, fvBodyplan);
  view.SetDistance(12.5f);
  const TNavoGridCell type = ArrangementViewCell(C::View, 1, &view);
  EXPECT_EQ(type.Text, "Bodyplan view");
  EXPECT_EQ(type.Kind, ctDropDown);
  EXPECT_EQ(type.Caption, ">");
  EXPECT_FALSE(type.Editable) << "picked, not typed";
  const TNavoGridCell distance = ArrangementViewCell(C::Distance, 1, &view);
  EXPECT_EQ(distance.Text, "12.500");
  EXPECT_EQ(distance.Align, taRightJustify);
  EXPECT_TRUE(distance.Editable);

  // The drop-down offers the types in their own order, so its index is the type.
  EXPECT_EQ(ArrangementViewNames(), (std::vector<std::string>{"Bodyplan view", "Profile view", "Plan view"}));
  // The perspective type is not among the three names offered, so its cell must stay empty rather
  // than borrow another type's name.
  TNavo2DArrangementView perspective(nullptr, fvPerspective);
  EXPECT_EQ(ArrangementViewCell(C::View, 1, &perspective).Text, "") << "a type the drop-down does not offer";
  EXPECT_FALSE(ArrangementViewCell(C::Distance, 1, nullptr).Editable);
}

}  // namespace
}  // namespace navo
