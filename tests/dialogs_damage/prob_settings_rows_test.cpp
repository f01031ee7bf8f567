// The rows of the probabilistic settings' grids, without widgets: which cell of each
// draught takes typing (a dredger's GM follows from its hopper loading), which columns of
// a minor damage set do under each rule set, the texts of a set's row (the shell as
// "SHELL"), the check box of a spoil density and the hopper contents' one typed column.
#include "dialogs/damage/prob_settings_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_settings.h"

namespace navo {
namespace {

TEST(ProbSettingsRows, DraughtCellsTakeTypingWhereTheDraughtIsChosenNotDerived) {
  using enum TNavoDraughtColumn;
  struct Case {
    TNavoDraughtColumn Column;
    TNavoProbDamDraftType Draft;
    bool Cargo, Dredger;
  };
  const std::vector<Case> cases = {
      {Name, fdLightService, false, false},    {Draught, fdLightService, true, true},
      {Draught, fdPartial, false, false},      {Draught, fdSummer, true, true},
      {Trim, fdLightService, true, true},      {Trim, fdPartial, false, false},
      {Trim, fdSummer, false, false},          {Displacement, fdLightService, false, false},
      {GM, fdLightService, true, true},        {GM, fdPartial, true, false},
      {GM, fdSummer, true, false},             {VCG, fdSummer, false, false},
  };
  const TNavoProbDamageDraftSettings settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(ColumnIndex(c.Column) * 10 + c.Draft);
    EXPECT_EQ(DraughtCell(c.Column, c.Draft, &settings, 1, false).Editable, c.Cargo);
    EXPECT_EQ(DraughtCell(c.Column, c.Draft, &settings, 1, true).Editable, c.Dredger);
  }
  for (int32_t col = 0; col < ColumnCount<TNavoDraughtColumn>(); ++col)
    EXPECT_FALSE(DraughtHeaderCell(ColumnAt<TNavoDraughtColumn>(col)).Editable);
  EXPECT_EQ(DraughtAtRow(0), std::nullopt);
  EXPECT_EQ(DraughtAtRow(1), fdLightService);
  EXPECT_EQ(DraughtAtRow(3), fdSummer);
  EXPECT_EQ(DraughtAtRow(4), std::nullopt);
}

TEST(ProbSettingsRows, DraughtRowShowsItsNameAndValuesRightAligned) {
  TNavoProbDamageDraftSettings settings;
  settings.Draft = 4.25f;
  settings.Trim = -0.5f;
  settings.TotalDisplacement = 1234.5f;
  settings.GM = 1.0f;
  settings.VCG = 6.125f;
  const std::vector<std::string> expected = {"Partial draught", "4.250", "-0.500", "1234.5", "1.000", "6.125"};
  const std::vector<std::string> heads = {"Description", "Draught", "Trim", "Displacement", "GM", "VCG"};
  for (int32_t col = 0; col < ColumnCount<TNavoDraughtColumn>(); ++col) {
    const TNavoDraughtColumn column = ColumnAt<TNavoDraughtColumn>(col);
    const TNavoGridCell cell = DraughtCell(column, fdPartial, &settings, 1, false);
    EXPECT_EQ(cell.Text, expected[col]) << col;
    EXPECT_EQ(cell.Align, col == 0 ? taLeftJustify : taRightJustify) << col;
    EXPECT_EQ(DraughtCell(column, fdPartial, nullptr, 1, false).Text, col == 0 ? expected[0] : "") << col;
    const TNavoGridCell head = DraughtHeaderCell(column);
    EXPECT_EQ(head.Text, heads[col]);
    EXPECT_EQ(head.Style, fsBold);
    EXPECT_EQ(head.Color, clBtnFace);
    EXPECT_EQ(head.Align, taLeftJustify);
  }
  EXPECT_EQ(DraughtHeaderCell(TNavoDraughtColumn::Count).Text, "");
}

TEST(ProbSettingsRows, MinorDamageSetIsEditedOnlyUnderTheNewRulesAndItsTypeNever) {
  TNavoProbDamageMinorDamageSet set(nullptr);
  const std::vector<bool> editable = {false, true, false, true, true, true, true, true, false};
  ASSERT_EQ(static_cast<int32_t>(editable.size()), ColumnCount<TNavoMinorDamageColumn>());
  for (int32_t col = 0; col < ColumnCount<TNavoMinorDamageColumn>(); ++col) {
    const TNavoMinorDamageColumn column = ColumnAt<TNavoMinorDamageColumn>(col);
    EXPECT_EQ(MinorDamageCell(column, 1, &set, true).Editable, editable[col]) << col;
    EXPECT_FALSE(MinorDamageCell(column, 1, &set, false).Editable) << col;
    EXPECT_FALSE(MinorDamageCell(column, 1, nullptr, true).Editable) << col;
    EXPECT_EQ(MinorDamageHeaderCell(column).Style, fsBold);
  }
  using enum TNavoMinorDamageColumn;
  EXPECT_EQ(MinorDamageCell(Type, 1, nullptr, true).Kind, ctDropDownGrayed);
  EXPECT_EQ(MinorDamageCell(Side, 1, &set, true).Kind, ctDropDown);
  EXPECT_EQ(MinorDamageCell(Description, 1, &set, true).Align, taLeftJustify);
  EXPECT_EQ(MinorDamageCell(Number, 1, &set, true).Align, taRightJustify);
  EXPECT_EQ(MinorDamageHeaderCell(Side).Align, taLeftJustify);
  EXPECT_EQ(MinorDamageHeaderCell(Number).Text, "");
  EXPECT_EQ(MinorDamageHeaderCell(Outside).Text, "Outside");
}

TEST(ProbSettingsRows, MinorDamageRowShowsTheShellAsAWord) {
  TNavoProbDamageMinorDamageSet set(nullptr);
  set.SetDescription("Engine room");
  ASSERT_TRUE(set.SetForwardBoundary(20.0f));
  ASSERT_TRUE(set.SetAftBoundary(12.5f));
  ASSERT_TRUE(set.SetInnerBoundary(1.0f));  // the outer boundary starts at the shell
  using enum TNavoMinorDamageColumn;
  std::vector<std::string> texts;
  for (auto column : {Number, Description, Aft, Forward, Inside, Outside, Damages})
    texts.push_back(MinorDamageCell(column, 3, &set, true).Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "Engine room", "12.500", "20.000", "1.000", "SHELL", "0"}));
  ASSERT_TRUE(set.SetOuterBoundary(9.5f));
  EXPECT_EQ(MinorDamageCell(Outside, 3, &set, true).Text, "9.500");
  EXPECT_EQ(MinorDamageCell(Outside, 3, nullptr, true).Text, "");
}

TEST(ProbSettingsRows, SpoilDensityUsesACheckBoxGreyedForOtherVessels) {
  TNavoDamStabHopperRecord record;
  record.HopperDensity = 1.35f;
  record.CalculationGM = 0.15f;
  record.Calculate = true;
  using enum TNavoDensityColumn;
  std::vector<std::string> texts;
  for (auto column : {Number, Density, GM, Use}) texts.push_back(DensityCell(column, 2, &record, true).Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "1.3500", "0.150", ""}));
  EXPECT_EQ(DensityHeaderCell(GM).Text, "GM'");
  EXPECT_EQ(DensityHeaderCell(Use).Align, taCenter);
  const TNavoGridCell use = DensityCell(Use, 2, &record, true);
  EXPECT_EQ(use.Kind, ctCheckBox);
  EXPECT_TRUE(use.Checked);
  EXPECT_EQ(use.Align, taCenter);
  EXPECT_EQ(DensityCell(Use, 2, &record, false).Kind, ctCheckBoxGrayed);
  EXPECT_FALSE(DensityCell(Use, 2, nullptr, true).Checked);
  EXPECT_EQ(DensityCell(Density, 2, &record, true).Align, taRightJustify);
  for (auto column : {Number, Density, GM, Use}) {
    EXPECT_EQ(DensityCell(column, 2, &record, true).Editable, column == Density || column == GM);
    EXPECT_FALSE(DensityCell(column, 2, &record, false).Editable);
    EXPECT_FALSE(DensityCell(column, 2, nullptr, true).Editable);
  }
}

TEST(ProbSettingsRows, HopperContentsAreTypedInTheSpoilColumnOnly) {
  const TNavoHopperContents entry{nullptr, 812.25f};
  using enum TNavoHopperColumn;
  EXPECT_EQ(HopperCell(Number, 1, &entry, 1).Text, "1");
  EXPECT_EQ(HopperCell(Hopper, 1, &entry, 1).Text, "");
  EXPECT_EQ(HopperCell(Spoil, 1, &entry, 1).Text, "812.3");
  EXPECT_EQ(HopperHeaderCell(Number).Text, "");
  EXPECT_EQ(HopperHeaderCell(Spoil).Text, "Spoil");
  EXPECT_EQ(HopperCell(Hopper, 1, &entry, 1).Align, taLeftJustify);
  EXPECT_EQ(HopperCell(Spoil, 1, &entry, 1).Align, taRightJustify);
  for (auto column : {Number, Hopper, Spoil}) {
    EXPECT_EQ(HopperCell(column, 1, &entry, 1).Editable, column == Spoil);
    EXPECT_FALSE(HopperCell(column, 1, nullptr, 1).Editable);
  }
}

}  // namespace
}  // namespace navo
