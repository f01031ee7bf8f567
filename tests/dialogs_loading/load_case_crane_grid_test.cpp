// Cranes defined in the crane window are put to work in a load case as a user finds out
// from the editor itself: the empty crane grid says how, Insert adds a row, and the row's
// description offers the cranes not yet working in the case.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/load_case_crane_rows.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/user_strings.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "support/grid_input.h"

namespace navo {
namespace {

using test::Cell;
using test::ChoicesAt;
using test::Choose;
using test::PressKeyAt;

TEST(LoadCaseCraneGrid, TwoCranesOfTheCraneWindowArePutIntoACaseWithInsertAndTheirDescription) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  {
    TNavoCraneDialog cranes;
    cranes.Prepare(b.Ship);
    cranes.Addcrane->trigger();
    cranes.Addcrane->trigger();
  }
  ASSERT_EQ(b.Ship.LoadCases().NumberOfCranes(), 2);
  const std::string first = b.Ship.LoadCases().GetCrane(0)->Description();
  const std::string second = b.Ship.LoadCases().GetCrane(1)->Description();
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  ASSERT_NE(lc, nullptr);
  TNavoStringGrid& grid = *d.CraneGrid;
  ASSERT_FALSE(grid.isHidden());
  ASSERT_EQ(grid.RowCount(), 1);
  // The empty grid says what to do.
  EXPECT_EQ(grid.ShownEmptyHint(), GetUserString(7602));
  const int32_t description = ColumnIndex(TLoadCaseCraneCol::Description);
  PressKeyAt(grid, description, 0, Qt::Key_Insert);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Cell(grid, description, 1), GetUserString(7603)) << "a row without a crane asks for one";
  EXPECT_EQ(ChoicesAt(grid, description, 1), (std::vector<std::string>{first, second}));
  Choose(grid, description, 1, 0);
  EXPECT_EQ(Cell(grid, description, 1), first);
  // The second crane: another row, which offers only the crane not yet at work.
  PressKeyAt(grid, description, 1, Qt::Key_Insert);
  ASSERT_EQ(grid.RowCount(), 3);
  int32_t empty = Cell(grid, description, 1) == first ? 2 : 1;
  EXPECT_EQ(ChoicesAt(grid, description, empty), (std::vector<std::string>{second}));
  Choose(grid, description, empty, 0);
  std::vector<const TNavoLoadCraneBase*> working;
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->LoadItemType() == ltCrane && lc->GetItem(i)->NumberOfCranes() == 1)
      working.push_back(lc->GetItem(i)->GetCrane(0));
  EXPECT_EQ(working.size(), 2u);
  // The slewing angle of a crane at work takes typing.
  const int32_t slewing = ColumnIndex(TLoadCaseCraneCol::Slewing);
  EXPECT_TRUE(grid.TakesTypedText(slewing, 1));
  d.Finish();
}

TEST(LoadCaseCraneGrid, ALockedCaseTakesNoCraneRow) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  {
    TNavoCraneDialog cranes;
    cranes.Prepare(b.Ship);
    cranes.Addcrane->trigger();
  }
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  lc->SetLocked(true);
  const int32_t count = lc->Count();
  PressKeyAt(*d.CraneGrid, 1, 0, Qt::Key_Insert);
  EXPECT_EQ(d.CraneGrid->RowCount(), 1);
  EXPECT_EQ(lc->Count(), count);
  d.Finish();
}

}  // namespace
}  // namespace navo
