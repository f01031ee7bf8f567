// The weight-group window's grid called without a window: the texts of the light-ship,
// cargo and ballast groups of the barge and of a group another window arranges, which
// cells are typed, and the check boxes, buttons and drop-downs each kind of group shows.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dialogs/loading/weight_group_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "model/ship_units.h"
#include "platform/ui.h"

namespace navo {
namespace {

using GroupCol = TWeightGroupCol;

// The groups come from the barge fixture, and one more, Arranged, is marked as holding containers,
// so it stands for the groups that another window arranges. The helpers below call the row
// functions directly, with no grid in between.
class WeightGroupRows : public ::testing::Test {
 protected:
  // B is a member, so it is fully built before this body runs and can make the extra group.
  WeightGroupRows() {
    Arranged = B.Group("Containers", false);
    Arranged->FWeightGroupCargoType = wtContainers;
  }
  // Group's row texts, as row Row with Tanks tanks and Permeability "0.950".
  static std::vector<std::string> Texts(const TNavoWeightGroup& Group, int32_t Row, int32_t Tanks) {
    // The tank count and the permeability text are handed in, not worked out here. The result
    // therefore shows which columns print them for a group, not whether the figures are right.
    return test::ColumnTexts<GroupCol>([&](GroupCol C) { return WeightGroupText(Group, C, Row, Tanks, "0.950"); });
  }
  // Callers compare the whole list, so a column that wrongly became editable fails a test just as
  // a missing one does.
  static std::vector<GroupCol> Typed(const TNavoWeightGroup& Group) {
    return test::ColumnsWhere<GroupCol>([&](GroupCol C) { return WeightGroupEditable(Group, C); });
  }
  // Starts from a default cell, so what WeightGroupLook leaves alone shows up as the default.
  // Group may be null for the head, which is row 0.
  static TNavoGridCell Look(const TNavoWeightGroup* Group, GroupCol Col, int32_t Row = 1, bool Current = false) {
    TNavoGridCell look;
    WeightGroupLook(Group, Col, Row, Current, look);
    return look;
  }

  // Declared before the barge, so the headless user interface exists first and is destroyed last.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoWeightGroup* Arranged = nullptr;
};

TEST_F(WeightGroupRows, EachGroupShowsItsCountsAndOnlyGroupsOfItsOwnItemsTheirTypeAndPermeability) {
  const std::string ballastType = GetWeightGroupTypeName(B.Ballast->WeightGroupType());
  struct TCase {
    const char* What;
    const TNavoWeightGroup* Group;
    int32_t Tanks;
    std::vector<std::string> Texts;
  };
  // Texts stand in column order. The three empty ones after the contents are the load-case,
  // light-ship and colour columns, which show a box or a button instead. Then come tanks, weights,
  // items, type and permeability. "0.950" is passed in for all three groups, yet only ballast may
  // print it.
  const TCase cases[] = {
      {"light ship", B.LightGroup, 0, {"1", B.LightGroup->Description(), "", "", "", "0", "1", "0", "", ""}},
      {"ballast", B.Ballast, 2, {"2", "Ballast", "", "", "", "2", "0", "0", ballastType, "0.950"}},
      {"arranged", Arranged, 0, {"3", "Containers", "", "", "", "0", "0", "0", "", ""}},
  };
  // The row number is the position in this table plus one, so "1", "2" and "3" in the first column
  // follow the order of the cases and not the groups' places in the model.
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i) {
    const TCase& c = cases[i];
    EXPECT_EQ(Texts(*c.Group, i + 1, c.Tanks), c.Texts) << c.What;
  }
  EXPECT_FALSE(ShowsType(*B.LightGroup));
  EXPECT_TRUE(ShowsType(*B.Cargo));
  EXPECT_FALSE(ShowsType(*Arranged));
}

TEST_F(WeightGroupRows, TheContentsAreTypedTheUsersPermeabilityTooAndNothingOfAnArrangedGroup) {
  EXPECT_EQ(Typed(*B.Cargo), std::vector<GroupCol>{GroupCol::Contents});
  // Only the type changes between the two checks, so the added permeability column comes from
  // pdUser alone.
  B.Cargo->SetWeightGroupType(pdUser);
  EXPECT_EQ(Typed(*B.Cargo), (std::vector<GroupCol>{GroupCol::Contents, GroupCol::Permeability}));
  EXPECT_EQ(Typed(*B.LightGroup), std::vector<GroupCol>{GroupCol::Contents}) << "no permeability of its own";
  // Even the user-defined type, which opens the permeability of a cargo group, opens nothing here:
  // being arranged elsewhere wins over the type.
  Arranged->SetWeightGroupType(pdUser);
  EXPECT_EQ(Typed(*Arranged), std::vector<GroupCol>{});
}

TEST_F(WeightGroupRows, FlagsAreTickedWhereTheyApplyGreyedForAnArrangedGroup) {
  // Red differs from the window colour expected of the type cell below, so the two cannot be
  // mistaken for each other.
  B.Cargo->SetColor(clRed);
  struct TCase {
    const char* What;
    const TNavoWeightGroup* Group;
    GroupCol Col;
    TNavoCellType Kind;
    bool Checked;
  };
  // The two flags exclude each other: cargo counts in load cases and so gets no light-ship box,
  // while the light ship gets no load-case box. The arranged group still shows its tick, but
  // greyed, and has neither a colour button nor a type list.
  const TCase cases[] = {
      {"light ship in load cases", B.LightGroup, GroupCol::LoadCase, ctRegular, false},
      {"light ship flag", B.LightGroup, GroupCol::LightShip, ctCheckBox, true},
      {"cargo in load cases", B.Cargo, GroupCol::LoadCase, ctCheckBox, true},
      {"cargo's light-ship flag", B.Cargo, GroupCol::LightShip, ctRegular, false},
      {"arranged in load cases", Arranged, GroupCol::LoadCase, ctCheckBoxGrayed, true},
      {"cargo colour", B.Cargo, GroupCol::Colour, ctButtonEnabled, false},
      {"arranged colour", Arranged, GroupCol::Colour, ctRegular, false},
      {"cargo type", B.Cargo, GroupCol::Type, ctDropDown, false},
      {"light-ship type", B.LightGroup, GroupCol::Type, ctRegular, false},
      {"arranged type", Arranged, GroupCol::Type, ctRegular, false},
  };
  for (const TCase& c : cases) {
    const TNavoGridCell look = Look(c.Group, c.Col);
    EXPECT_EQ(look.Kind, c.Kind) << c.What;
    EXPECT_EQ(look.Checked, c.Checked) << c.What;
  }
  EXPECT_EQ(Look(B.Cargo, GroupCol::Colour).Color, clRed);
  EXPECT_EQ(Look(B.Cargo, GroupCol::LoadCase).Align, taCenter);
  EXPECT_EQ(Look(B.Cargo, GroupCol::Type).Color, clWindow);
  // Here -1 means that the cell sets no colour of its own. The same cell has clWindow when it is
  // not the current one, as the line above checks.
  EXPECT_EQ(Look(B.Cargo, GroupCol::Type, 1, true).Color, -1) << "the current cell keeps the grid's highlight";
}

TEST_F(WeightGroupRows, HeadsAreCentredAndCountsAndPermeabilityReadFromTheRight) {
  for (int32_t c = 0; c < ColumnCount<GroupCol>(); ++c) {
    const GroupCol col = ColumnAt<GroupCol>(c);
    // Row 0 is the head and has no group behind it, so every column must cope with a null group
    // there.
    EXPECT_EQ(Look(nullptr, col, 0).Align, taCenter) << c;
    EXPECT_EQ(Look(nullptr, col, 0).Kind, ctRegular) << c;
  }
  const GroupCol right[] = {GroupCol::Number, GroupCol::Tanks, GroupCol::Weights, GroupCol::Items,
                            GroupCol::Permeability};
  for (const GroupCol col : right) EXPECT_EQ(Look(B.Cargo, col).Align, taRightJustify) << ColumnIndex(col);
  EXPECT_EQ(Look(B.Cargo, GroupCol::Contents).Align, taLeftJustify);
  EXPECT_EQ(ColumnHeaderText(kWeightGroupColumns, ColumnIndex(GroupCol::Permeability)), "Permeability");
  EXPECT_EQ(ColumnHeaderText(kWeightGroupColumns, ColumnIndex(GroupCol::LoadCase)), "Loadcase");
}

}  // namespace
}  // namespace navo
