// The load-case editor's crane grid called without a window, on the barge: a crane item
// and an A-frame item column by column, the working figures typed into them, which cells
// take edits, and the crane's description that picks the crane from a list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/loading/load_case_crane_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "platform/ui.h"

namespace navo {
namespace {

using CraneCol = TLoadCaseCraneCol;

// The functions behind the crane grid are called directly on two items of one load case, one
// holding a crane and the other an A-frame. Values go in through SetLoadCaseCraneValue and are
// checked both as column texts and on the item itself. The same columns serve both kinds of item,
// so the tests set the two side by side to show where they differ. Both items start unlocked, and
// a test that locks one does so after its checks on the unlocked state.
class LoadCaseCraneRows : public ::testing::Test {
 protected:
  LoadCaseCraneRows() {
    TNavoLoadCaseList& list = B.Ship.LoadCases();
    Case = list.NewLoadCase();
    // The list takes ownership of the crane and hands back a plain pointer, which is then put into
    // the item. The local crane is the device; the member Crane is the load-case item that works
    // with it.
    TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
    crane->SetAttachPoint({40, 5, 8});
    Crane = Case->NewItem(ltCrane);
    Crane->AddItem(crane);
    Frame = Case->NewItem(ltAFrame);
    Frame->AddItem(list.AddAFrame(std::make_unique<TNavoLoadAFrame>(&list)));
  }
  static std::vector<std::string> Texts(TNavoLoadCaseItem& Item, TNavoCoordinateOrder Order) {
    // The row number 4 is arbitrary and must come back as the text of the first column.
    return test::ColumnTexts<CraneCol>([&](CraneCol C) { return LoadCaseCraneText(Item, C, 4, Order); });
  }
  static std::vector<CraneCol> Typed(const TNavoLoadCaseItem& Item) {
    // Gathers the columns that take typing, so that a test can compare the complete set.
    return test::ColumnsWhere<CraneCol>([&](CraneCol C) { return LoadCaseCraneEditable(Item, C); });
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
  TNavoLoadCaseItem* Crane = nullptr;
  TNavoLoadCaseItem* Frame = nullptr;
};

TEST_F(LoadCaseCraneRows, ACraneShowsItsAnglesAndReachAnAFrameItsRotationAndExtension) {
  SetLoadCaseCraneValue(*Crane, CraneCol::Weight, 3.5f);
  SetLoadCaseCraneValue(*Crane, CraneCol::Slewing, 30);
  SetLoadCaseCraneValue(*Crane, CraneCol::Topping, 45);
  EXPECT_FLOAT_EQ(Crane->Weight(), 3.5f);
  EXPECT_FLOAT_EQ(Crane->SlewingAngle(), 30);
  EXPECT_FLOAT_EQ(Crane->ToppingAngle(), 45);
  // These texts are copies taken before the reach is typed, so the checks on weight and angles do
  // not depend on what the reach does to the crane.
  const std::vector<std::string> crane = Texts(*Crane, coXYZ);
  EXPECT_EQ(crane[0], "4");
  EXPECT_EQ(crane[1], Crane->Description());
  // The end of the range is not included: columns 2 to 4 are weight, slewing and topping. The
  // weight has three decimals, the angles two.
  EXPECT_EQ(std::vector<std::string>(crane.begin() + 2, crane.begin() + 5),
            (std::vector<std::string>{"3.500", "30.00", "45.00"}));
  EXPECT_EQ(crane[ColumnIndex(CraneCol::VerticalCentre)], "") << "the centre is in the coordinate columns";
  // A typed reach comes back as the reach the crane reaches.
  SetLoadCaseCraneValue(*Crane, CraneCol::Radius, 6);
  EXPECT_EQ(LoadCaseCraneText(*Crane, CraneCol::Radius, 4, coXYZ), "6.000");
  // The centre in the chosen order: the first column of z x y is the third of x y z.
  const std::vector<std::string> xyz = Texts(*Crane, coXYZ), zxy = Texts(*Crane, coZXY);
  const int32_t first = ColumnIndex(CraneCol::FirstCoordinate);
  // A centre of 1, 2, 3 in x y z would read 3, 1, 2 in z x y. Comparing the two rows with each
  // other keeps the test free of the crane's actual centre.
  EXPECT_EQ(zxy[first], xyz[first + 2]);
  EXPECT_EQ(zxy[first + 1], xyz[first]);
  EXPECT_EQ(zxy[first + 2], xyz[first + 1]);

  SetLoadCaseCraneValue(*Frame, CraneCol::Slewing, 100);  // beyond the frame's 68
  // For an A-frame the Topping column holds the extension, not an angle, which is why it reads
  // back with three decimals.
  SetLoadCaseCraneValue(*Frame, CraneCol::Topping, 1.5f);
  const std::vector<std::string> frame = Texts(*Frame, coXYZ);
  // Columns 3 to 6 are slewing, topping, radius and the untitled column. The typed 100 is held to
  // 68, and an A-frame has no reach to show.
  EXPECT_EQ(std::vector<std::string>(frame.begin() + 3, frame.begin() + 7),
            (std::vector<std::string>{"68.00", "1.500", "", ""}));
  EXPECT_FLOAT_EQ(Frame->AFrameExtension(), 1.5f);
}

TEST_F(LoadCaseCraneRows, TheWorkingFiguresOfAnUnlockedItemWithADeviceAreTyped) {
  const std::vector<CraneCol> working = {CraneCol::Weight, CraneCol::Slewing, CraneCol::Topping, CraneCol::Radius};
  EXPECT_EQ(Typed(*Crane), working);
  EXPECT_EQ(Typed(*Frame), working);
  Crane->SetLocked(true);
  EXPECT_EQ(Typed(*Crane), std::vector<CraneCol>{});
  // The new item is unlocked but has no crane added, so the missing device alone keeps its cells
  // from being typed into.
  EXPECT_EQ(Typed(*Case->NewItem(ltCrane)), std::vector<CraneCol>{}) << "no crane to work";
  // Each title once: the empty column before the centre of gravity has none.
  EXPECT_EQ(test::ColumnTexts<CraneCol>([](CraneCol C) { return LoadCaseCraneHeader(C, coZXY); }),
            (std::vector<std::string>{"", "Description", "Weight", "Slewing", "Topping", "Radius", "", "VCG",
                                      "LCG", "TCG"}));
}

TEST_F(LoadCaseCraneRows, ACranesDescriptionDropsDownItsFrameIsPlainAndHeadsReadFromTheLeft) {
  // The plain and the highlight colour differ, so a cell drawn with the wrong one is noticed.
  const TGridPalette palette{RGBColor(1, 2, 3), clBtnFace, RGBColor(4, 5, 6), clBtnFace};
  const auto look = [&](const TNavoLoadCaseItem* Item, CraneCol Col, int32_t Row, bool Current) {
    // Each call starts from a new cell, so nothing set by an earlier look carries over.
    TNavoGridCell l;
    LoadCaseCraneLook(Item, Col, Row, Current, palette, l);
    return l;
  };
  const TNavoGridCell description = look(Crane, CraneCol::Description, 1, false);
  EXPECT_EQ(description.Kind, ctDropDown);
  EXPECT_EQ(description.Align, taLeftJustify);
  EXPECT_EQ(description.Color, palette.Color);
  // Only the flag for the current row differs from the look above, so the change of colour comes
  // from it alone.
  EXPECT_EQ(look(Crane, CraneCol::Description, 1, true).Color, palette.HighlightColor);
  const TNavoGridCell frame = look(Frame, CraneCol::Description, 2, false);
  EXPECT_EQ(frame.Kind, ctRegular);
  EXPECT_EQ(frame.Align, taRightJustify);
  EXPECT_EQ(look(Crane, CraneCol::Weight, 1, false).Align, taRightJustify);
  // The header has no item behind it, so the function must manage with a null pointer in row 0.
  EXPECT_EQ(look(nullptr, CraneCol::Weight, 0, false).Align, taLeftJustify);
  // Locking comes last because the item stays locked for the rest of the test. The list is still
  // drawn, but grayed.
  Crane->SetLocked(true);
  EXPECT_EQ(look(Crane, CraneCol::Description, 1, false).Kind, ctDropDownGrayed);
}

}  // namespace
}  // namespace navo
