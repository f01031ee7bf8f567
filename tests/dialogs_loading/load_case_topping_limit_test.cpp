// A topping angle typed into the load-case editor's crane grid beyond the crane's limits:
// the grid showed 95° while the hook hung at the 85° pose; the window now says why it
// refuses the number, naming the limits, and the crane keeps its pose.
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
#include "foundation/value_rules.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "support/grid_input.h"

namespace navo {
namespace {

TEST(LoadCaseToppingLimit, AnAngleTypedBeyondTheCranesLimitsIsRefusedNamingThem) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  {
    TNavoCraneDialog cranes;
    cranes.Prepare(b.Ship);
    cranes.Addcrane->trigger();
  }
  ASSERT_EQ(b.Ship.LoadCases().NumberOfCranes(), 1);
  TNavoLoadCrane& crane = *b.Ship.LoadCases().GetCrane(0);
  crane.SetMinToppingAngle(0);
  crane.SetMaxToppingAngle(85);
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  ASSERT_NE(lc, nullptr);
  TNavoStringGrid& grid = *d.CraneGrid;
  const int32_t description = ColumnIndex(TLoadCaseCraneCol::Description);
  const int32_t topping = ColumnIndex(TLoadCaseCraneCol::Topping);
  test::PressKeyAt(grid, description, 0, Qt::Key_Insert);
  test::Choose(grid, description, 1, 0);
  TNavoLoadCaseItem* item = nullptr;
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->LoadItemType() == ltCrane) item = lc->GetItem(i);
  ASSERT_NE(item, nullptr);
  test::TypeInto(grid, topping, 1, "40");
  ASSERT_FLOAT_EQ(item->ToppingAngle(), 40.0f);
  const std::string shown = test::Cell(grid, topping, 1);
  const size_t before = ui->ShownTexts().size();
  test::TypeInto(grid, topping, 1, "95");
  ASSERT_EQ(ui->ShownTexts().size(), before + 1);
  EXPECT_EQ(ui->ShownTexts().back(), RefusalText(crane.ToppingAngleRule(), 95));
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 40.0f);
  EXPECT_EQ(test::Cell(grid, topping, 1), shown);
  // The limit itself is taken, and what the grid shows is where the hook hangs.
  test::TypeInto(grid, topping, 1, "85");
  EXPECT_EQ(ui->ShownTexts().size(), before + 1);
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 85.0f);
  d.Finish();
}

}  // namespace
}  // namespace navo
