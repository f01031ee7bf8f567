// The project settings' grid rows, without widgets: a draft mark's texts, its three
// check boxes (shown and mirrored greyed while the mark is not used), the values typed
// only while it is used; the permeabilities' one typed column.
#include "dialogs/modelling/project_settings_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/damage_settings.h"
#include "model/draft_mark.h"
#include "model/ship_units.h"

namespace navo {
namespace {

// Each column's cell is built twice from one mark, first in use and then switched off, so the two
// halves differ only through FEnabled.
TEST(ProjectSettingsRows, DraftMarkShowsItsScaleAndTakesTypingWhileUsed) {
  using enum TNavoDraftMarkColumn;
  // No ship stands behind the mark: the cells have to come from its own values alone.
  TNavoDraftMark mark(nullptr);
  mark.SetDescription("Midship");
  mark.SetLocation(52.5f);
  mark.SetKeelThickness(0.0125f);
  mark.SetZMin(0.5f);
  mark.SetZMax(9.0f);
  mark.SetVisible(true);
  // Unlike Visible, so that a cell reading the wrong flag shows up below.
  mark.SetSymmetric(false);
  mark.FEnabled = true;
  // Both lists are indexed by column position without a bounds check, so a column added or moved
  // needs its entry in each. The check box columns have empty text, as their state is in Checked.
  // Location and heights take three decimals, the keel thickness four: 0.0125 would be cut at
  // three.
  const std::vector<std::string> texts = {"2", "Midship", "52.500", "", "", "", "0.0125", "0.500", "9.000"};
  const std::vector<bool> typed = {false, true, true, false, false, false, true, true, true};
  for (int32_t col = 0; col < ColumnCount<TNavoDraftMarkColumn>(); ++col) {
    const TNavoDraftMarkColumn column = ColumnAt<TNavoDraftMarkColumn>(col);
    const TNavoGridCell cell = DraftMarkCell(column, 2, &mark);
    EXPECT_EQ(cell.Text, texts[col]) << col;
    EXPECT_EQ(cell.Editable, typed[col]) << col;
    // The range test relies on the three check box columns standing together in the enum, from Use
    // to Symmetric.
    EXPECT_EQ(cell.Align, column == Description ? taLeftJustify : column >= Use && column <= Symmetric ? taCenter
                                                                                                          : taRightJustify)
        << col;
    // A row without a mark is valid input and takes no typing in any column.
    EXPECT_FALSE(DraftMarkCell(column, 2, nullptr).Editable) << col;
    EXPECT_EQ(DraftMarkHeaderCell(column).Align, taCenter) << col;
  }
  EXPECT_EQ(DraftMarkHeaderCell(KeelThickness).Text, "Keel plate thickness");
  EXPECT_EQ(DraftMarkHeaderCell(Number).Text, "");
  EXPECT_EQ(DraftMarkCell(Use, 2, &mark).Kind, ctCheckBox);
  EXPECT_TRUE(DraftMarkCell(Use, 2, &mark).Checked);
  EXPECT_TRUE(DraftMarkCell(Visible, 2, &mark).Checked);
  EXPECT_FALSE(DraftMarkCell(Symmetric, 2, &mark).Checked);
  EXPECT_EQ(DraftMarkCell(Symmetric, 2, &mark).Kind, ctCheckBox);

  // Use keeps its live check box, the way to switch the mark on again, while the other two turn
  // grey and typing stops everywhere.
  mark.FEnabled = false;
  EXPECT_EQ(DraftMarkCell(Use, 2, &mark).Kind, ctCheckBox);
  EXPECT_FALSE(DraftMarkCell(Use, 2, &mark).Checked);
  EXPECT_EQ(DraftMarkCell(Visible, 2, &mark).Kind, ctCheckBoxGrayed);
  EXPECT_EQ(DraftMarkCell(Symmetric, 2, &mark).Kind, ctCheckBoxGrayed);
  for (int32_t col = 0; col < ColumnCount<TNavoDraftMarkColumn>(); ++col)
    EXPECT_FALSE(DraftMarkCell(ColumnAt<TNavoDraftMarkColumn>(col), 2, &mark).Editable) << col;
}

TEST(ProjectSettingsRows, OnlyThePermeabilityIsTyped) {
  using enum TNavoPermeabilityColumn;
  const TNavoDamagePermeability entry{pdVoid, 0.85f};
  EXPECT_EQ(PermeabilityCell(Number, 3, &entry).Text, "3");
  EXPECT_EQ(PermeabilityCell(CompartmentType, 3, &entry).Text, GetWeightGroupTypeName(pdVoid));
  EXPECT_EQ(PermeabilityCell(Permeability, 3, &entry).Text, "0.8500");
  EXPECT_EQ(PermeabilityHeaderCell(Permeability).Text, "Permeability");
  // Headers here share their column's alignment, where the draft marks' are all centred, and the
  // row number sits left.
  for (auto column : {Number, CompartmentType, Permeability}) {
    const TAlignment align = column == Permeability ? taRightJustify : taLeftJustify;
    EXPECT_EQ(PermeabilityCell(column, 3, &entry).Editable, column == Permeability);
    EXPECT_FALSE(PermeabilityCell(column, 3, nullptr).Editable);
    EXPECT_EQ(PermeabilityCell(column, 3, &entry).Align, align);
    EXPECT_EQ(PermeabilityHeaderCell(column).Align, align);
    EXPECT_FALSE(PermeabilityHeaderCell(column).Editable);
  }
}

}  // namespace
}  // namespace navo
