// The moveable-object editor driven as a user drives it on the box barge: a ramp that
// stands at "Stowed" in a load case, the cells it greys, numbers typed under a decimal
// comma reaching the load case at once (so Cancel, which keeps them, leaves the cases in
// step), copy and paste, a deleted location and a deleted clipboard row.
#include "dialogs/loading/moveable_object_list_dialog.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/moveable_objects.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::CellQuery;
using test::TypeInto;

class MoveableObjectEditor : public ::testing::Test {
 protected:
  MoveableObjectEditor() {
    List = B.Ship.LoadCases().NewObjectList();
    List->SetWeightGroup(B.Cargo);
    Ramp = List->NewObject(0);
    Ramp->SetDescription("Ramp");
    Ramp->SetWeight(10);
    Ramp->SetCOG({0, 0, 1});
    Stowed = List->NewPosition(0);
    Stowed->SetDescription("Stowed");
    Stowed->SetPosition({20, 0, 10});
    Deployed = List->NewPosition(1);
    Deployed->SetDescription("Deployed");
    Deployed->SetPosition({2, 0, 10});
    Ramp->SetDefaultPosition(Stowed);
    Case = B.Ship.LoadCases().NewLoadCase();
    Case->UpdateObjectPosition(Ramp, Stowed);
    D.Prepare(*List);
  }
  // The case's item carrying the ramp; null when none does.
  TNavoLoadCaseItem* RampItem() const {
    for (int32_t i = 0; i < Case->Count(); ++i)
      if (Case->GetItem(i)->MoveableObject() == Ramp) return Case->GetItem(i);
    return nullptr;
  }
  void Key(TNavoStringGrid& Grid, int32_t Col, int32_t Row, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    Grid.setFocus();
    Grid.FocusCell(Col, Row);
    QTest::keyClick(&Grid, K, M);
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoMoveableObjectList* List = nullptr;
  TNavoMoveableObject* Ramp = nullptr;
  TNavoMoveableObjectPosition *Stowed = nullptr, *Deployed = nullptr;
  TNavoLoadCase* Case = nullptr;
  TNavoMoveableObjectListDialog D;
};

TEST_F(MoveableObjectEditor, CellsThatDoNotApplyAreGreyed) {
  ASSERT_EQ(D.ObjectGrid->RowCount(), 2);
  ASSERT_EQ(D.PositionGrid->RowCount(), 3);
  EXPECT_EQ(Cell(*D.ObjectGrid, 3, 1), "Stowed");
  // A point load: no layers, no tank.
  for (const int32_t col : {4, 5, 6}) EXPECT_EQ(CellQuery(*D.ObjectGrid, col, 1).CellType, ctDropDownGrayed) << col;
  EXPECT_EQ(CellQuery(*D.ObjectGrid, 3, 1).CellType, ctDropDown);
  EXPECT_TRUE(D.ObjectGrid->CanEditCell(11, 1));
  // The list does not update holds: the locations' tick is greyed and stays off.
  EXPECT_EQ(CellQuery(*D.PositionGrid, 9, 1).CellType, ctCheckBoxGrayed);
  Key(*D.PositionGrid, 9, 1, Qt::Key_Return);
  EXPECT_FALSE(Stowed->OwnUpdateHolds());
  List->SetUpdateHolds(true);
  EXPECT_EQ(CellQuery(*D.PositionGrid, 9, 1).CellType, ctCheckBox);
  Key(*D.PositionGrid, 9, 1, Qt::Key_Return);
  EXPECT_TRUE(Stowed->UpdateHolds());

  // Bound to a tank of the list's group, the boundaries are the tank's.
  B.CentreTank->SetWeightGroupIndex(B.Cargo->WeightGroupindex());
  D.ObjectGrid->FocusCell(2, 1);
  D.ObjectGrid->ShowDropDown();
  ASSERT_EQ(D.ObjectGrid->ComboBox()->count(), 3);
  D.ObjectGrid->ComboBox()->setCurrentIndex(moTank);
  emit D.ObjectGrid->ComboBox()->activated(moTank);
  D.ObjectGrid->HideDropDown();
  ASSERT_EQ(Ramp->ObjectType(), moTank);
  D.ObjectGrid->FocusCell(6, 1);
  D.ObjectGrid->ShowDropDown();
  ASSERT_EQ(D.ObjectGrid->ComboBox()->count(), 1) << "only the tanks of the list's group";
  emit D.ObjectGrid->ComboBox()->activated(0);
  D.ObjectGrid->HideDropDown();
  ASSERT_EQ(Ramp->Tank(), B.CentreTank);
  EXPECT_FALSE(D.ObjectGrid->CanEditCell(11, 1));
  EXPECT_FALSE(D.ObjectGrid->CanEditCell(12, 1));
  EXPECT_TRUE(D.ObjectGrid->CanEditCell(7, 1));

  // Without locations the default location cannot be chosen.
  Key(*D.PositionGrid, 1, 2, Qt::Key_Delete);
  Key(*D.PositionGrid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(List->NumberofPositions(), 0);
  EXPECT_EQ(CellQuery(*D.ObjectGrid, 3, 1).CellType, ctDropDownGrayed);
}

TEST_F(MoveableObjectEditor, TypedValuesReachTheLoadCaseAtOnceAndMarkTheModel) {
  NAVO_IN_COMMA_LOCALE();
  ASSERT_NE(RampItem(), nullptr);
  B.Ship.SetFileChanged(false);
  TypeInto(*D.ObjectGrid, 7, 1, "25,5");
  EXPECT_EQ(Ramp->Weight(), 25.5f);
  EXPECT_EQ(RampItem()->Weight(), 25.5f) << "the case carries the new weight";
  EXPECT_TRUE(B.Ship.FileChanged());
  TypeInto(*D.ObjectGrid, 8, 1, "3");
  EXPECT_FLOAT_EQ(RampItem()->CentreOfGravity().Z, 13.0f);
  TypeInto(*D.PositionGrid, 3, 1, "30");
  EXPECT_FLOAT_EQ(RampItem()->CentreOfGravity().X, 30.0f);
  // The object's setters keep the rules of a load-case item's numbers: a number beyond
  // one is refused naming the field and its range (it was bounded at 1e9 and stored).
  const struct {
    TNavoStringGrid* Grid;
    int32_t Col;
    const char* Typed;
    std::string Message;
  } refused[] = {
      {D.ObjectGrid, 7, "nan", "Invalid value"},
      {D.ObjectGrid, 7, "x", "Invalid value"},
      {D.ObjectGrid, 7, "1e40", "The weight 1e+40 lies outside its range, from -1000000000000000 to 1000000000000000."},
      {D.ObjectGrid, 8, "2000000",
       "The vertical centre of gravity 2000000 lies outside its range, from -1000000 to 1000000."},
      {D.PositionGrid, 3, "5e8", "The longitudinal position 500000000 lies outside its range, from -1000000 to 1000000."},
      {D.PositionGrid, 5, "400", "The rotation about the x-axis 400 lies outside its range, from -360 to 360."},
  };
  const std::vector<uint8_t> kept = test::ModelBytes(B.Ship);
  for (const auto& bad : refused) {
    ui->Shown.clear();
    TypeInto(*bad.Grid, bad.Col, 1, bad.Typed);
    EXPECT_EQ(ui->ShownTexts().back(), bad.Message) << bad.Typed;
  }
  EXPECT_EQ(Ramp->Weight(), 25.5f);
  EXPECT_EQ(test::ModelBytes(B.Ship), kept);
  TypeInto(*D.PositionGrid, 5, 1, "90");
  EXPECT_EQ(Stowed->Rotation().X, 90.0f);
  EXPECT_EQ(Cell(*D.PositionGrid, 5, 1), "90.000");
}

TEST_F(MoveableObjectEditor, ADeletedLocationLeavesNoDefaultAndNoItemPointingAtIt) {
  Key(*D.PositionGrid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(List->NumberofPositions(), 1);
  EXPECT_EQ(Ramp->DefaultPosition(), nullptr);
  EXPECT_EQ(Cell(*D.ObjectGrid, 3, 1), "");
  for (int32_t i = 0; i < Case->Count(); ++i) EXPECT_EQ(Case->GetItem(i)->MoveableObjectPosition(), nullptr);
}

TEST_F(MoveableObjectEditor, CopyAndPasteKeepToTheirGridAndForgetDeletedRows) {
  TNavoMoveableObject* hatch = List->NewObject(1);
  hatch->SetDescription("Hatch");
  D.UpdateObjects();
  Key(*D.ObjectGrid, 1, 1, Qt::Key_C, Qt::ControlModifier);
  Key(*D.ObjectGrid, 1, 1, Qt::Key_V, Qt::ControlModifier);  // onto itself: nothing
  EXPECT_EQ(Ramp->Description(), "Ramp");
  Key(*D.ObjectGrid, 1, 2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(hatch->Description(), "Ramp");
  EXPECT_EQ(hatch->Weight(), 10.0f);
  // A location on the clipboard does not paste into the object grid.
  hatch->SetDescription("Hatch");
  Key(*D.PositionGrid, 1, 1, Qt::Key_C, Qt::ControlModifier);
  Key(*D.ObjectGrid, 1, 2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(hatch->Description(), "Hatch");
  // A row deleted after its copy pastes nothing.
  Key(*D.ObjectGrid, 1, 1, Qt::Key_C, Qt::ControlModifier);
  Key(*D.ObjectGrid, 1, 1, Qt::Key_Delete);
  ASSERT_EQ(List->Count(), 1);
  Key(*D.ObjectGrid, 1, 1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(List->GetObject(0)->Description(), "Hatch");
  // A new row makes an object at its place.
  Key(*D.ObjectGrid, 1, 1, Qt::Key_Insert);
  EXPECT_EQ(List->Count(), 2);
  EXPECT_EQ(List->GetObject(1), hatch);
}

}  // namespace
}  // namespace navo
