// The tank-arrangement window on the barge's two tanks: the default layout of the chosen
// groups, the views grid (typed distances, chosen types, column widths), what is enabled
// without views, Cancel and OK through the command, and its texts whole and apart with
// and without views.
#include "commands/tanks/tank_commands.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>


#include "controls/string_grid.h"
#include "dialogs/tanks/tank_windows.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/viewport_texts.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

using test::Cell;
using test::Choose;
using test::TypeInto;

class TankArrangementWindow : public ::testing::Test {
 protected:
  TNavo2DTankArrangement& Arrangement() { return B.Ship.TankList().TankArrangement(); }
  // The default layout of the ballast group, as the selection window answers.
  void DefaultLayout() {
    B.Dialogs.GroupAnswers.push_back(std::vector<int32_t>{B.Ballast->WeightGroupindex()});
    D.DefaultViews->trigger();
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTankArrangementDialog D;
};

TEST(ArrangementColumns, ThreeHundredPixelsGiveTheDistanceSeventyFiveAndTheViewTheRest) {
  EXPECT_EQ(ArrangementColumnWidths(300, 2), (std::vector<int32_t>{221, 75}));
  EXPECT_EQ(ArrangementColumnWidths(100, 2), (std::vector<int32_t>{48, 48}));
  EXPECT_EQ(ArrangementColumnWidths(0, 2), (std::vector<int32_t>{0, 0}));
}

TEST_F(TankArrangementWindow, WithoutViewsOnlyTheLayoutsAndTheDefaultLayoutAreOffered) {
  D.Prepare(B.Ship, Arrangement());
  if (Arrangement().NumberOfViews() > 0) GTEST_SKIP() << "the arrangement lays out views of its own";
  for (QAction* a : {D.ExportBmp, D.ExportDXF, D.Print, D.ShowLegend, D.OptimizeText, D.ShowHullSurface, D.ShowGrayScale})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  for (QAction* a : {D.LayoutDefault, D.LayoutSideBySide, D.Layoutvertical, D.DefaultViews})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(TankArrangementWindow, TheDefaultLayoutOfTheChosenGroupsGivesViewsAndNoGroupNothing) {
  D.Prepare(B.Ship, Arrangement());
  const int32_t before = Arrangement().NumberOfViews();
  B.Dialogs.GroupAnswers.push_back(std::vector<int32_t>{});
  D.DefaultViews->trigger();
  EXPECT_EQ(Arrangement().NumberOfViews(), before) << "no group ticked: nothing changes";
  ASSERT_EQ(B.Dialogs.GroupsOffered.size(), 1u);
  EXPECT_EQ(B.Dialogs.GroupsOffered[0], std::vector<int32_t>{B.Ballast->WeightGroupindex()});
  DefaultLayout();
  ASSERT_GT(Arrangement().NumberOfViews(), 0);
  EXPECT_EQ(D.Grid->RowCount(), Arrangement().NumberOfViews() + 1);
  EXPECT_EQ(Cell(*D.Grid, 0, 0), "View");
  EXPECT_EQ(Cell(*D.Grid, 1, 0), "Distance");
  EXPECT_TRUE(D.Print->isEnabled());
  EXPECT_TRUE(D.ShowLegend->isChecked() == Arrangement().ShowLegend());
}

TEST_F(TankArrangementWindow, ViewsTakeTypedDistancesAndChosenTypesAndRefuseWords) {
  D.Prepare(B.Ship, Arrangement());
  DefaultLayout();
  ASSERT_GT(Arrangement().NumberOfViews(), 0);
  TypeInto(*D.Grid, 1, 1, "12,5");
  EXPECT_FLOAT_EQ(Arrangement().GetView(0)->Distance(), 12.5f);
  TypeInto(*D.Grid, 1, 1, "far");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  EXPECT_FLOAT_EQ(Arrangement().GetView(0)->Distance(), 12.5f);
  Choose(*D.Grid, 0, 1, fvPlan);
  EXPECT_EQ(Arrangement().GetView(0)->ViewType(), fvPlan);
  EXPECT_EQ(Cell(*D.Grid, 0, 1), "Plan view");
  const int32_t views = Arrangement().NumberOfViews();
  D.Grid->FocusCell(1, 1);
  D.Grid->setFocus();
  QTest::keyClick(D.Grid, Qt::Key_Delete);
  EXPECT_EQ(Arrangement().NumberOfViews(), views - 1);
  QTest::keyClick(D.Grid, Qt::Key_Insert);
  EXPECT_EQ(Arrangement().NumberOfViews(), views);
  D.LayoutSideBySide->trigger();
  EXPECT_EQ(Arrangement().LayoutType(), ltHorizontal);
  EXPECT_TRUE(D.LayoutSideBySide->isChecked());
  const bool gray = Arrangement().ShowGrayscale();
  D.ShowGrayScale->trigger();
  EXPECT_NE(Arrangement().ShowGrayscale(), gray);
}

TEST_F(TankArrangementWindow, TheCommandLeavesTheModelOnCancelAndTakesOneStepOnOk) {
  QWidget parent;
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  const auto run = [&parent](bool Ok) {
    return [&parent, Ok](TNavoShip& Ship) {
      // The window as the modeller opens it, changed and closed at once.
      QTimer::singleShot(0, [Ok] {
        auto* d = qobject_cast<TNavoTankArrangementDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->LayoutSideBySide->trigger();
        (Ok ? d->OKButton : d->CancelButton)->click();
      });
      return RunTankWindow(TNavoModelDialog::TankArrangement, Ship, &parent).value_or(false);
    };
  };
  B.Dialogs.ModelDialogAnswers.push_back(run(false));
  EXPECT_FALSE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_TankArrangement());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  B.Dialogs.ModelDialogAnswers.push_back(run(true));
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_TankArrangement());
  EXPECT_EQ(Arrangement().LayoutType(), ltHorizontal);
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
}

// Without views the window says how to add one, rather than opening blank; with the
// default layout, at the size it opens at and at the full size of screens of 1280 x 800
// and 1600 x 1000 pixels, every text of the arrangement is whole inside the view and none
// is over another. Pictures of each are saved for looking at.
TEST_F(TankArrangementWindow, ItsTextsAreWholeAndApartWithAndWithoutViews) {
  test::TRecordedDrawing recorded;
  D.Prepare(B.Ship, Arrangement());
  ASSERT_EQ(Arrangement().NumberOfViews(), 0);
  const auto texts = [this] {
    std::string all;
    for (const TCanvasRecord& r : test::TRecordedDrawing::Canvas(D.Viewport()).RecordsOf(TCanvasCall::TextOut))
      all += r.Text + "|";
    return all;
  };
  for (const auto& [width, height] : {std::pair{900, 600}, std::pair{1280, 800}}) {
    test::ShowAtSize(D, width, height);
    SCOPED_TRACE("without views at " + std::to_string(width) + " x " + std::to_string(height));
    EXPECT_EQ(test::CutOrOverprinted(D.Viewport()), std::vector<std::string>{});
    EXPECT_NE(texts().find("Insert key"), std::string::npos) << texts();
    EXPECT_NE(texts().find("Default layout"), std::string::npos) << texts();
    test::SavePicture(D, "tank_arrangement_without_views");
  }
  DefaultLayout();
  ASSERT_GT(Arrangement().NumberOfViews(), 0);
  for (const auto& [width, height] : {std::pair{1100, 700}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    test::ShowAtSize(D, width, height);
    D.Viewport().ZoomExtents();
    SCOPED_TRACE("default layout at " + std::to_string(width) + " x " + std::to_string(height));
    EXPECT_EQ(test::CutOrOverprinted(D.Viewport()), std::vector<std::string>{});
    EXPECT_EQ(texts().find("Insert key"), std::string::npos);
    EXPECT_EQ(test::CutGridTexts(D), std::vector<std::string>{});
    test::SavePicture(D, "tank_arrangement");
  }
}

}  // namespace
}  // namespace navo
