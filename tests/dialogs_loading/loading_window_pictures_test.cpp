// The loading windows as they meet the eye: the editor with a solved case and its GZ
// curve, the deadweight check with level readings and its tank page, a crane drawn stowed
// on the hull in each view, the weight groups with a read-only crane group, and a moveable-object list,
// each with every label, input, button and grid text whole and none over another. Pictures
// are saved for looking at.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

#include "controls/string_grid.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/deadweight_check_dialog.h"
#include "loading/unused_items.h"
#include "model/weight_group.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/moveable_object_list_dialog.h"
#include "dialogs/loading/weight_group_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/moveable_objects.h"
#include "model/draft_mark.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/readable_window.h"

namespace navo {
namespace {

TEST(LoadingWindowPictures, EditorWithASolvedCase) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  b.AddCriteria(0.15f);
  // With two draft marks the deadweight check is offered too.
  b.AddDraftMark(10);
  b.AddDraftMark(90);
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  d.Action("AddUnusedTanks")->trigger();
  b.Fixed(*lc, 5000, {50, 0, 6});
  lc->SetDefaultCriteria(0);
  d.UpdateActiveLoadcase();
  test::TypeInto(*d.Grid, 4, d.RowOf(lc->GetItem(1)), "50");
  d.resize(1280, 720);
  d.show();
  d.PageControl->setCurrentIndex(1);
  QApplication::processEvents();
  d.Action("SolveLoadCase")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(lc->Solved());
  d.DrawGZPicture();
  EXPECT_FALSE(d.Image1->pixmap().isNull()) << d.Image1->width() << " x " << d.Image1->height();
  for (const char* name : {"ExportLoadCase", "ImportLoadCase", "DeadweightCheck"})
    EXPECT_TRUE(d.Action(name)->isEnabled()) << name;
  EXPECT_EQ(test::UnreadableTexts(d), std::vector<std::string>{});
  test::SavePicture(d, "load_cases_editor");
  d.Finish();
}

TEST(LoadingWindowPictures, DeadweightCheckWithLevelReadings) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  b.AddDraftMark(10, "Aft");
  b.AddDraftMark(90, "Forward");
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  b.Fixed(*lc, 6200, {50, 0, 6});
  TNavoDeadweightCheckDialog d;
  d.Prepare(b.Ship, lc);
  for (int32_t row : {1, 2})
    for (int32_t col : {2, 3}) test::TypeInto(*d.DraftGrid, col, row, "4.1");
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(d), std::vector<std::string>{});
  test::SavePicture(d, "deadweight_check");
  d.Finish(false);
}

TEST(LoadingWindowPictures, WeightGroupsAndMoveableObjects) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  b.Group("Cranes", false)->FWeightGroupCargoType = wtCrane;
  b.Cargo->SetWeightGroupType(pdDryCargo);
  TNavoWeightGroupDialog groups;
  groups.Prepare(b.Ship);
  groups.resize(900, 260);
  groups.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(groups), std::vector<std::string>{});
  test::SavePicture(groups, "weight_groups");

  TNavoMoveableObjectList* list = b.Ship.LoadCases().NewObjectList();
  TNavoMoveableObject* ramp = list->NewObject(0);
  ramp->SetDescription("Ramp");
  ramp->SetWeight(12.5f);
  TNavoMoveableObjectPosition* stowed = list->NewPosition(0);
  stowed->SetDescription("Stowed");
  stowed->SetPosition({20, 0, 10});
  ramp->SetDefaultPosition(stowed);
  TNavoMoveableObjectListDialog objects;
  objects.Prepare(*list);
  objects.resize(1100, 260);
  objects.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(objects), std::vector<std::string>{});
  test::SavePicture(objects, "moveable_objects");
}

TEST(LoadingWindowPictures, DeadweightTankPageAndCraneStowed) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  b.AddDraftMark(10, "Aft");
  b.AddDraftMark(90, "Forward");
  b.Ballast->SetWeightGroupType(pdWaterBallast);
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  AddUnusedTanks(*lc);
  TNavoDeadweightCheckDialog d;
  d.Prepare(b.Ship, lc);
  for (int32_t row : {1, 2})
    for (int32_t col : {2, 3}) test::TypeInto(*d.DraftGrid, col, row, row == 1 ? "3.9" : "4.3");
  ASSERT_FALSE(d.GroupButtons.empty());
  d.GroupButtons[0]->trigger();
  test::TypeInto(*d.TankGrid, 3, 2, "45");
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(d), std::vector<std::string>{});
  test::SavePicture(d, "deadweight_tanks");
  d.Finish(false);

  TNavoCraneDialog c;
  c.Prepare(b.Ship);
  c.Addcrane->trigger();
  c.resize(1000, 600);
  c.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(c), std::vector<std::string>{});
  test::SavePicture(c, "crane_dialog");
  for (QAction* view : {c.ViewProfile, c.ViewPlan, c.ViewBodyplan}) {
    view->trigger();
    c.ZoomExtents->trigger();
    QApplication::processEvents();
    test::SavePicture(c, "crane_dialog_" + view->text().toLower().toStdString());
  }
}

}  // namespace
}  // namespace navo
