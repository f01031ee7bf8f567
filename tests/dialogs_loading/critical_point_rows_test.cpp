// The critical-points window's grid called without a window: a vent, a tank connection
// between the barge's two tanks and a marker, column by column; which cells are typed,
// which drop down and which tick; and a coordinate that is no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/loading/critical_point_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "model/critical_point.h"
#include "model/ship_units.h"
#include "platform/ui.h"

namespace navo {
namespace {

using PointCol = TCriticalPointCol;

// Calls the functions that fill the critical-points grid directly, with points that belong to the
// barge's ship. Add makes such a point, and Texts and Kinds then turn it into one value per
// column, so that a test compares a whole row at once. CriticalPointText gives a cell's words,
// while CriticalPointLook gives its kind, tick and colour. The checks on ticks and on type changes
// also read the point itself, because a refused action must leave it as it was.
class CriticalPointRows : public ::testing::Test {
 protected:
  // The reference is to the ship's own point, not a copy. Tests hold several at once, so they rely
  // on a later AddCriticalPoint leaving earlier points where they are.
  TNavoCriticalPoint& Add(const std::string& Name, TNavoCriticalPointType Type, const T3DCoordinate& At) {
    TNavoCriticalPoint* p = B.Ship.AddCriticalPoint();
    p->SetDescription(Name);
    p->SetPointType(Type);
    p->SetPoint(At);
    return *p;
  }
  static std::vector<std::string> Texts(const TNavoCriticalPoint& Point) {
    return test::ColumnTexts<PointCol>([&](PointCol C) { return CriticalPointText(Point, C); });
  }
  // Per column: "T" typed, "D" drops down, "C" check box (ticked "C+"), "." plain.
  static std::string Kinds(const TNavoCriticalPoint& Point) {
    std::string kinds;
    for (int32_t c = 0; c < ColumnCount<PointCol>(); ++c) {
      const PointCol col = ColumnAt<PointCol>(c);
      TNavoGridCell look;
      CriticalPointLook(Point, col, false, {}, look);
      // Typed columns are settled first, so "T" wins whatever kind of cell the look gives.
      if (CriticalPointEditable(col)) kinds += "T";
      else if (look.Kind == ctDropDown) kinds += "D";
      else if (look.Kind == ctCheckBox) kinds += look.Checked ? "C+" : "C";
      else kinds += ".";
      // The drop-down test and the look answer the same question separately; each call of Kinds
      // checks that they agree in every column.
      EXPECT_EQ(CriticalPointDropDown(Point, col), look.Kind == ctDropDown) << c;
    }
    return kinds;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
};

TEST_F(CriticalPointRows, EachTypeShowsItsCoordinatesAndTheTanksItConnects) {
  TNavoCriticalPoint& vent = Add("Vent", ctDownFlooding, {12.5f, -4, 11});
  vent.FConnectstank = B.CentreTank;
  TNavoCriticalPoint& pipe = Add("Pipe", ctTankConnection, {60, 2, 1});
  pipe.FConnectstank = B.WingTank;
  TNavoCriticalPoint& open = Add("Open end", ctTankConnection, {61, 2, 1});
  // Neither tank is set here, which gives an empty tank cell and "No connection" at the other end.
  TNavoCriticalPoint& marker = Add("Marker", ctMarker, {1, 2, 3});
  marker.FConnectstank = B.CentreTank;  // kept, but a marker connects nothing
  pipe.FConnectedTo = B.CentreTank;
  const std::string centre = B.CentreTank->GetPreferredDescription(), wing = B.WingTank->GetPreferredDescription();
  const auto type = [](TNavoCriticalPointType T) { return GetCriticalPointTypeName(T); };
  struct TCase {
    // A reference, so the row is read from the point as it stands when the loop runs, after all
    // tanks are set.
    const TNavoCriticalPoint& Point;
    std::vector<std::string> Texts;
  };
  // The texts run description, type, X, Y, Z, symmetric, tank, other end, two-way. The two tick
  // columns have no text, as their state is in the look.
  const TCase cases[] = {
      {vent, {"Vent", type(ctDownFlooding), "12.500", "-4.000", "11.000", "", centre, "Sea", ""}},
      {pipe, {"Pipe", type(ctTankConnection), "60.000", "2.000", "1.000", "", wing, centre, ""}},
      {open, {"Open end", type(ctTankConnection), "61.000", "2.000", "1.000", "", "", "No connection", ""}},
      {marker, {"Marker", type(ctMarker), "1.000", "2.000", "3.000", "", "", "", ""}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Texts(c.Point), c.Texts) << c.Point.Description();
  EXPECT_EQ(CriticalPointTankName(nullptr), "");
  EXPECT_EQ(Add("Weather door", ctWeatherTight, {}).PointType(), ctWeatherTight);
  // Index 4 is the weathertight door added in the line before, after the four points at 0 to 3. It
  // has no tank, yet its other end is still the sea.
  EXPECT_EQ(CriticalPointText(*B.Ship.GetCriticalPoint(4), PointCol::ConnectedTo), "Sea");
}

TEST_F(CriticalPointRows, TheDescriptionAndCoordinatesAreTypedTheRestChosenOrTicked) {
  TNavoCriticalPoint& vent = Add("Vent", ctDownFlooding, {});
  TNavoCriticalPoint& pipe = Add("Pipe", ctTankConnection, {});
  TNavoCriticalPoint& marker = Add("Marker", ctMarker, {});
  vent.SetSymmetric(true);
  // Ten characters for nine columns, since a ticked box takes two: "C+" is the symmetry, "D" the
  // tank, and the last two dots are the fixed "Sea" and the absent two-way box.
  EXPECT_EQ(Kinds(vent), "TDTTTC+D..");
  EXPECT_EQ(Kinds(pipe), "TDTTTCDDC");
  EXPECT_EQ(Kinds(marker), "TDTTTC...");
  EXPECT_EQ(CriticalPointAxis(PointCol::X), 0);
  EXPECT_EQ(CriticalPointAxis(PointCol::Z), 2);
  // -1 marks a column that is no coordinate, so the result must be checked before it is used as an
  // index.
  EXPECT_EQ(CriticalPointAxis(PointCol::Symmetric), -1);
}

TEST_F(CriticalPointRows, ADropDownTakesTheGridsColourAndTicksFlipWhereThereAreAny) {
  TNavoCriticalPoint& pipe = Add("Pipe", ctTankConnection, {});
  const TGridPalette palette{RGBColor(1, 2, 3), clBtnFace, RGBColor(0, 64, 128), clBtnFace};
  TNavoGridCell current, other;
  // The two calls differ only in the third argument, which tells whether this is the grid's
  // current cell.
  CriticalPointLook(pipe, PointCol::Type, true, palette, current);
  CriticalPointLook(pipe, PointCol::Type, false, palette, other);
  EXPECT_EQ(current.Color, -1) << "the grid colours its current cell, as selected or under its open list";
  EXPECT_EQ(other.Color, palette.Color);
  EXPECT_EQ(other.Caption, ">");
  EXPECT_EQ(other.Align, taRightJustify);
  TNavoGridCell symmetric;
  CriticalPointLook(pipe, PointCol::Symmetric, false, palette, symmetric);
  EXPECT_EQ(symmetric.Align, taCenter);

  ASSERT_TRUE(ToggleCriticalPointCheck(pipe, PointCol::TwoWay));
  EXPECT_TRUE(pipe.TwoWayConnection());
  ASSERT_TRUE(ToggleCriticalPointCheck(pipe, PointCol::Symmetric));
  EXPECT_TRUE(pipe.Symmetric());
  EXPECT_FALSE(ToggleCriticalPointCheck(pipe, PointCol::X));
  pipe.SetPointType(ctDeckLine);
  EXPECT_FALSE(ToggleCriticalPointCheck(pipe, PointCol::TwoWay)) << "only a tank connection goes two ways";
  // The flag set while the point was a tank connection survives both the change of type and the
  // refused toggle.
  EXPECT_TRUE(pipe.TwoWayConnection());
}

TEST_F(CriticalPointRows, ACoordinateThatIsNoNumberShowsBlank) {
  // No setter takes such a point: only a write past it can give one.
  TNavoCriticalPoint& p = Add("Damaged", ctMarker, {0, 1, 2});
  p.FPoint.X = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(CriticalPointText(p, PointCol::X), "");
  // Blanking goes by coordinate: a bad X does not hide a good Y.
  EXPECT_EQ(CriticalPointText(p, PointCol::Y), "1.000");
}

}  // namespace
}  // namespace navo
