// The moveable-object list window's grids called without a window, on the barge: a ramp
// (a point load) stowed at 20 m and a pontoon carried by the centre tank, then the ramp's
// two positions; per column the text, what is typed and where a typed value lands, and
// the drop-downs and ticks each kind of object and position shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/moveable_object_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "loading/moveable_objects.h"
#include "model/ship_units.h"
#include "platform/ui.h"

namespace navo {
namespace {

using ObjectCol = TMoveableObjectCol;
using PositionCol = TMoveablePositionCol;

// The helpers call the row functions directly, so anything a window would pass in, such as the row
// number or whether positions exist, is an argument here and need not agree with the list's real
// state.
class MoveableObjectRows : public ::testing::Test {
 protected:
  MoveableObjectRows() {
    List = B.Ship.LoadCases().NewObjectList();
    List->SetWeightGroup(B.Cargo);
    Ramp = List->NewObject(0);
    Ramp->SetDescription("Ramp");
    Ramp->SetWeight(10);
    // The three axes differ on purpose of the checks below: X 0, Y 0.5 and Z 1 come out as 1.000,
    // 0.000, 0.500, because the grid puts the vertical centre before the longitudinal and
    // transverse ones.
    Ramp->SetCOG({0, 0.5f, 1});
    Ramp->SetAftBoundary(-2);
    Ramp->SetForwardBoundary(3);
    Ramp->SetAllowDischarge(true);
    Pontoon = List->NewObject(1);
    Pontoon->SetDescription("Pontoon");
    // Binding the tank also settles the kind: no type is set here, yet the row's text is expected
    // to name moTank.
    Pontoon->SetTank(B.CentreTank);
    Stowed = List->NewPosition(0);
    Stowed->SetDescription("Stowed");
    Stowed->SetPosition({20, -1, 10});
    Stowed->SetRotation({0, 0, 90});
    Deployed = List->NewPosition(1);
    Deployed->SetDescription("Deployed");
    Ramp->SetDefaultPosition(Stowed);
  }
  // The row number is fixed at 1, so the first column reads 1 for the pontoon as well, although it
  // is the second object in the list.
  static std::vector<std::string> Texts(const TNavoMoveableObject& Object) {
    return test::ColumnTexts<ObjectCol>([&](ObjectCol C) { return MoveableObjectText(Object, C, 1); });
  }
  static std::vector<ObjectCol> Typed(const TNavoMoveableObject& Object) {
    return test::ColumnsWhere<ObjectCol>([&](ObjectCol C) { return MoveableObjectEditable(Object, C); });
  }
  // A null object stands for the header and is asked for as row 0; an object is asked for as row
  // 1.
  static TNavoGridCell Look(const TNavoMoveableObject* Object, ObjectCol Col, bool HasPositions = true) {
    TNavoGridCell look;
    MoveableObjectLook(Object, Col, Object == nullptr ? 0 : 1, HasPositions, look);
    return look;
  }
  // ListUpdatesHolds is handed in rather than read from the list, so both states can be checked
  // without changing the fixture's list.
  static TNavoGridCell Look(const TNavoMoveableObjectPosition* Position, PositionCol Col, bool ListUpdatesHolds) {
    TNavoGridCell look;
    MoveablePositionLook(Position, Col, Position == nullptr ? 0 : 1, ListUpdatesHolds, look);
    return look;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoMoveableObjectList* List = nullptr;
  TNavoMoveableObject *Ramp = nullptr, *Pontoon = nullptr;
  TNavoMoveableObjectPosition *Stowed = nullptr, *Deployed = nullptr;
};

// The pontoon's boundaries are distances from its centre: a tank from 10 to 30 has its middle at
// 20, which gives 10 - 20 = -10 and 30 - 20 = 10. The last column stays empty even for the ramp,
// which allows discharge, because that state is shown by the tick and not by text.
TEST_F(MoveableObjectRows, AnObjectShowsItsKindPositionTankWeightCentreAndExtent) {
  const std::string tank = B.CentreTank->GetPreferredDescription();
  EXPECT_EQ(Texts(*Ramp), (std::vector<std::string>{"1", "Ramp", GetMoveableObjectTypeName(moPointLoad), "Stowed", "",
                                                    "", "", "10.000", "1.000", "0.000", "0.500", "-2.000", "3.000",
                                                    ""}));
  // Carried by the tank 10..30: its centre at the tank's, its extent the tank's.
  EXPECT_EQ(Texts(*Pontoon), (std::vector<std::string>{"1", "Pontoon", GetMoveableObjectTypeName(moTank), "", "",
                                                       "", tank, "0.000", "0.000", "0.000", "0.000", "-10.000",
                                                       "10.000", ""}));
}

TEST_F(MoveableObjectRows, TheWeightAndCentreAreTypedTheExtentOnlyWithoutATank) {
  const std::vector<ObjectCol> own = {ObjectCol::Description, ObjectCol::Weight, ObjectCol::VerticalCentre,
                                      ObjectCol::LongitudinalCentre, ObjectCol::TransverseCentre};
  // The two lists are compared element by element, so the boundaries have to be appended after the
  // centre columns, in the order the grid has them.
  std::vector<ObjectCol> free = own;
  free.push_back(ObjectCol::AftBoundary);
  free.push_back(ObjectCol::ForwardBoundary);
  EXPECT_EQ(Typed(*Ramp), free);
  EXPECT_EQ(Typed(*Pontoon), own);

  // Pairs each centre column with the coordinate it must write, since the column order (vertical,
  // longitudinal, transverse) is not the X, Y, Z order of the struct.
  const struct {
    ObjectCol Col;
    float T3DCoordinate::*Axis;
  } centre[] = {{ObjectCol::VerticalCentre, &T3DCoordinate::Z},
                {ObjectCol::LongitudinalCentre, &T3DCoordinate::X},
                {ObjectCol::TransverseCentre, &T3DCoordinate::Y}};
  for (const auto& c : centre) {
    // None of the axes starts at 7.5 (they hold 1, 0 and 0.5), so a value that landed on a
    // different axis would leave the expected one unchanged and fail.
    ASSERT_TRUE(SetMoveableObjectValue(*Ramp, c.Col, 7.5f));
    EXPECT_FLOAT_EQ(Ramp->COG().*c.Axis, 7.5f) << ColumnIndex(c.Col);
  }
  ASSERT_TRUE(SetMoveableObjectValue(*Ramp, ObjectCol::Weight, 12));
  EXPECT_FLOAT_EQ(Ramp->Weight(), 12);
  ASSERT_TRUE(SetMoveableObjectValue(*Ramp, ObjectCol::AftBoundary, -4));
  EXPECT_FLOAT_EQ(Ramp->AftBoundary(), -4);
  EXPECT_FALSE(SetMoveableObjectValue(*Pontoon, ObjectCol::ForwardBoundary, 50)) << "the tank gives the extent";
  // The refused 50 leaves the tank's own figure in place; the row number 2 has no bearing on this
  // column.
  EXPECT_EQ(MoveableObjectText(*Pontoon, ObjectCol::ForwardBoundary, 2), "10.000");
  // Description can be typed into but holds no number, so the numeric setter turns it down: being
  // editable does not mean a column is accepted here.
  EXPECT_FALSE(SetMoveableObjectValue(*Ramp, ObjectCol::Description, 1));
}

TEST_F(MoveableObjectRows, EachKindOfObjectChoosesWhatAppliesToIt) {
  // A third kind beside the point load and the tank. As a layer object it has live drop-downs for
  // source, destination and tank alike, where the ramp has all three greyed.
  TNavoMoveableObject* hatch = List->NewObject(2);
  hatch->SetObjectType(moLayer);
  // What is printed when a case fails, as the kind alone would not tell which row of the table it
  // came from.
  struct TCase {
    const char* What;
    const TNavoMoveableObject* Object;
    ObjectCol Col;
    TNavoCellType Kind;
  };
  const TCase cases[] = {
      {"ramp's type", Ramp, ObjectCol::Type, ctDropDown},
      {"ramp's position", Ramp, ObjectCol::Position, ctDropDown},
      {"ramp's source layer", Ramp, ObjectCol::Source, ctDropDownGrayed},
      {"ramp's tank", Ramp, ObjectCol::Tank, ctDropDownGrayed},
      {"ramp's weight", Ramp, ObjectCol::Weight, ctRegular},
      {"pontoon's tank", Pontoon, ObjectCol::Tank, ctDropDown},
      {"pontoon's destination layer", Pontoon, ObjectCol::Destination, ctDropDownGrayed},
      {"hatch's source layer", hatch, ObjectCol::Source, ctDropDown},
      {"hatch's destination layer", hatch, ObjectCol::Destination, ctDropDown},
      {"hatch's tank", hatch, ObjectCol::Tank, ctDropDown},
      {"ramp's discharge", Ramp, ObjectCol::Discharge, ctCheckBox},
      {"header row", nullptr, ObjectCol::Type, ctRegular},
  };
  for (const TCase& c : cases) EXPECT_EQ(Look(c.Object, c.Col).Kind, c.Kind) << c.What;
  // The same cell was a live drop-down in the table above, where HasPositions took its default of
  // true; only that argument differs.
  EXPECT_EQ(Look(Ramp, ObjectCol::Position, false).Kind, ctDropDownGrayed) << "no positions to choose from";
  EXPECT_TRUE(Look(Ramp, ObjectCol::Discharge).Checked);
  EXPECT_FALSE(Look(Pontoon, ObjectCol::Discharge).Checked);
  EXPECT_EQ(Look(Ramp, ObjectCol::Discharge).Align, taCenter);
  EXPECT_EQ(Look(Ramp, ObjectCol::Description).Align, taLeftJustify);
  EXPECT_EQ(Look(Ramp, ObjectCol::Weight).Align, taRightJustify);
  // The header is centred even over Description, whose cells are left-aligned.
  EXPECT_EQ(Look(static_cast<const TNavoMoveableObject*>(nullptr), ObjectCol::Description).Align, taCenter);
}

TEST_F(MoveableObjectRows, APositionShowsItsPointAndRotationAndTicksItsFlags) {
  EXPECT_EQ(test::ColumnTexts<PositionCol>(MoveablePositionHeader), (std::vector<std::string>{"", "Description", "VCG", "LCG", "TCG", "Rot X", "Rot Y", "Rot Z",
                                             "Multiple", "Update holds", "Discharge"}));
  // The point {20, -1, 10} reads 10, 20, -1 because the vertical figure comes first, whereas the
  // rotations keep the order X, Y, Z. The three flag columns give no text, since their state is
  // drawn as a tick.
  EXPECT_EQ(test::ColumnTexts<PositionCol>([&](PositionCol C) { return MoveablePositionText(*Stowed, C, 1); }),
            (std::vector<std::string>{"1", "Stowed", "10.000", "20.000", "-1.000", "0.000", "0.000", "90.000",
                                             "", "", ""}));
  EXPECT_EQ(test::ColumnsWhere<PositionCol>(MoveablePositionEditable),
            (std::vector<PositionCol>{PositionCol::Description, PositionCol::VerticalCentre,
                                      PositionCol::LongitudinalCentre, PositionCol::TransverseCentre,
                                      PositionCol::RotationX, PositionCol::RotationY, PositionCol::RotationZ}));
  ASSERT_TRUE(SetMoveablePositionValue(*Deployed, PositionCol::LongitudinalCentre, 2));
  ASSERT_TRUE(SetMoveablePositionValue(*Deployed, PositionCol::RotationY, 15));
  EXPECT_FLOAT_EQ(Deployed->Position().X, 2);
  EXPECT_FLOAT_EQ(Deployed->Rotation().Y, 15);
  // A flag is not a number to be stored, so the value setter refuses it; flags change through
  // ToggleMoveablePositionFlag.
  EXPECT_FALSE(SetMoveablePositionValue(*Deployed, PositionCol::Multiple, 1));
}

TEST_F(MoveableObjectRows, APositionsUpdateHoldsTickIsGreyedAndKeptUnlessTheListUpdatesHolds) {
  // With the list updating holds, all three flags are live ticks, and none is set because the
  // fixture leaves them alone.
  for (const PositionCol col : {PositionCol::Multiple, PositionCol::UpdateHolds, PositionCol::Discharged}) {
    const TNavoGridCell look = Look(Stowed, col, true);
    EXPECT_EQ(look.Kind, ctCheckBox) << ColumnIndex(col);
    EXPECT_EQ(look.Align, taCenter) << ColumnIndex(col);
    EXPECT_FALSE(look.Checked) << ColumnIndex(col);
  }
  EXPECT_EQ(Look(Stowed, PositionCol::UpdateHolds, false).Kind, ctCheckBoxGrayed);
  EXPECT_EQ(Look(Stowed, PositionCol::RotationZ, true).Kind, ctRegular);
  EXPECT_EQ(Look(Stowed, PositionCol::RotationZ, true).Align, taRightJustify);

  // The return value tells whether the toggle was carried out. While the list does not update
  // holds it is refused, and the position's own flag stays off.
  EXPECT_FALSE(ToggleMoveablePositionFlag(*Stowed, PositionCol::UpdateHolds, false));
  EXPECT_FALSE(Stowed->OwnUpdateHolds());
  ASSERT_TRUE(ToggleMoveablePositionFlag(*Stowed, PositionCol::UpdateHolds, true));
  EXPECT_TRUE(Stowed->OwnUpdateHolds());
  // Passing false here shows that the list's setting holds back only the update-holds flag:
  // Multiple, and Discharged below, still toggle.
  ASSERT_TRUE(ToggleMoveablePositionFlag(*Stowed, PositionCol::Multiple, false));
  EXPECT_TRUE(Look(Stowed, PositionCol::Multiple, false).Checked);
  ASSERT_TRUE(ToggleMoveablePositionFlag(*Deployed, PositionCol::Discharged, false));
  EXPECT_TRUE(Look(Deployed, PositionCol::Discharged, false).Checked);
  // Description is no flag, so nothing is toggled even with the list updating holds.
  EXPECT_FALSE(ToggleMoveablePositionFlag(*Deployed, PositionCol::Description, true));
}

}  // namespace
}  // namespace navo
