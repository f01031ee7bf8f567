// The probabilistic damage window's View menu and its case pictures on the zoned barge
// (four zones of 25 m), driven as a user drives them: "Tank arrangement..." opening the
// editor on the window's own arrangement, kept by OK and undone by Cancel of the window;
// "View b factors..." only with zones on both sides, opening the b-factor view on the
// window's ship, clicked through and rendered to a PNG to look at; "Print" putting the
// view into a report. Each case shows whether it holds a solution, and a click on its
// picture shows its report.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/damage/prob_damage_commands.h"
#include "controls/tree_view.h"
#include "damage_probabilistic/zoned_barge.h"
#include "dialogs/damage/damage_tree_pictures.h"
#include "dialogs/damage/prob_bfactor_dialog.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs_damage/prob_window_steps.h"
#include "render/viewport.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// The scripted dialogs, with the arrangement editor answered by a script and the size
// of each report's pictures kept (the pictures are the caller's and go with the call).
class TViewMenuDialogs : public TNavoScriptedEditDialogs {
 public:
  bool EditArrangement(TNavoShip&, TNavo2DArrangement& Arrangement) override {
    ArrangementsShown.push_back(&Arrangement);
    if (ArrangementAnswers.empty()) return false;
    const auto answer = ArrangementAnswers.front();
    ArrangementAnswers.pop_front();
    return answer(Arrangement);
  }
  void ShowReport(const TNavoReportRequest& Report) override {
    TNavoScriptedEditDialogs::ShowReport(Report);
    std::vector<QSize> sizes;
    for (const TBitmap* picture : Report.Images) sizes.emplace_back(picture->Width(), picture->Height());
    PictureSizes.push_back(sizes);
  }
  std::deque<std::function<bool(TNavo2DArrangement&)>> ArrangementAnswers;
  std::vector<TNavo2DArrangement*> ArrangementsShown;
  std::vector<std::vector<QSize>> PictureSizes;
};

TNavoProbDamageCase* NodeCase(const QTreeWidgetItem* Node) {
  return static_cast<TNavoProbDamageCase*>(Node->data(0, Qt::UserRole).value<void*>());
}

// Pixels of the tick's green in the 16 × 16 picture of Node, as the tree painted it.
int GreenPixels(TNavoTreeView& Tree, QTreeWidgetItem* Node) {
  const QImage painted = Tree.viewport()->grab().toImage();
  const QRect row = Tree.visualItemRect(Node);
  int green = 0;
  for (int y = 0; y < kDamageTreePictureSize; ++y)
    for (int x = 0; x < kDamageTreePictureSize; ++x) {
      const QColor c(painted.pixel(row.left() + x, row.top() + y));
      if (c.green() > 90 && c.red() < 90 && c.blue() < 90) ++green;
    }
  return green;
}

void ClickRow(QListWidget& List, int Row) {
  QListWidgetItem* item = List.item(Row);
  List.scrollToItem(item);
  QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, List.visualItemRect(item).center());
}

class ProbViewMenu : public ::testing::Test {
 protected:
  ProbViewMenu() {
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(Prob());
    Prob().Preferences().MaxDamagedZones = 1;
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    // Laid out already: the window asks nothing when it shows.
    std::vector<TNavoTank*> all;
    Prob().AssembleTanks(all);
    Prob().FTankArrangement.SetDefaultViews(all);
    ship.SetFileChanged(false);
  }
  TNavoShipProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  void Generate(TNavoProbDamStabDialog& Window) {
    ASSERT_TRUE(ProbDamage_Generate(TNavoEdit::OfShip(ship)));
    Window.UpdateDamageCases();
  }
  bool RunWindow(const std::function<bool(TNavoProbDamStabDialog&)>& Drive) {
    return test::RunProbWindow(ship, dialogs, Drive);
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TViewMenuDialogs dialogs;
  std::vector<TNavoTank*> tanks;
};

TEST_F(ProbViewMenu, ItemsFollowTheirRules) {
  TNavoProbDamStabDialog window;
  window.Prepare(ship);
  QMenu* view = window.MainMenu->actions().back()->menu();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->title().toStdString(), "View");
  std::vector<std::string> items;
  for (const QAction* a : view->actions()) items.push_back(a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Tank arrangement...", "View b factors...", "Print"}));

  // The arrangement and the print always; the b factors with zones on both sides only.
  struct {
    const char* Zones;
    std::function<void()> Change;
    bool BFactors;
  } const steps[] = {{"none", [] {}, false},
                     {"port", [this] { Prob().AddZone(hhPort, 0, 50); }, false},
                     {"port and starboard", [this] { Prob().AddZone(hhStarboard, 0, 50); }, true},
                     {"cleared", [this] { Prob().ClearZones(); }, false}};
  for (const auto& step : steps) {
    step.Change();
    window.UpdateMenu();
    EXPECT_EQ(window.ViewBFactor->isEnabled(), step.BFactors) << step.Zones;
    EXPECT_TRUE(window.EditTankArrangement->isEnabled()) << step.Zones;
    EXPECT_TRUE(window.PrintView->isEnabled()) << step.Zones;
  }
  Generate(window);
  EXPECT_TRUE(window.ViewBFactor->isEnabled());
}

TEST_F(ProbViewMenu, TheArrangementEditorWorksOnTheWindowsArrangement) {
  TNavoProbDamStabDialog window;
  window.Prepare(ship);
  window.resize(800, 500);
  window.show();
  QApplication::processEvents();
  // Cancel in the editor leaves the view as it was; OK shows the whole arrangement again.
  for (const bool ok : {false, true}) {
    window.Viewport().ZoomIn();
    ASSERT_TRUE(window.Viewport().Zoomed());
    dialogs.ArrangementAnswers.push_back([ok](TNavo2DArrangement&) { return ok; });
    window.EditTankArrangement->trigger();
    EXPECT_EQ(window.Viewport().Zoomed(), !ok);
  }
  ASSERT_EQ(dialogs.ArrangementsShown.size(), 2u);
  EXPECT_EQ(dialogs.ArrangementsShown[0], &Prob().FTankArrangement);
  EXPECT_EQ(dialogs.ArrangementsShown[1], &Prob().FTankArrangement);
}

TEST_F(ProbViewMenu, AnArrangementEditedInTheWindowFollowsTheWindowsOkOrCancel) {
  const auto hideHull = [this](TNavoProbDamStabDialog& Window, bool Ok) {
    dialogs.ArrangementAnswers.push_back([](TNavo2DArrangement& A) {
      A.SetShowHull(!A.ShowHull());
      return true;
    });
    Window.EditTankArrangement->trigger();
    return Ok;
  };
  // The model as a restore leaves it.
  RunWindow([](TNavoProbDamStabDialog&) { return false; });
  const bool hull = Prob().FTankArrangement.ShowHull();
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  EXPECT_FALSE(RunWindow([&](TNavoProbDamStabDialog& W) { return hideHull(W, false); }));
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_EQ(Prob().FTankArrangement.ShowHull(), hull);
  EXPECT_EQ(ship.UndoCount(), steps);

  EXPECT_TRUE(RunWindow([&](TNavoProbDamStabDialog& W) { return hideHull(W, true); }));
  EXPECT_EQ(Prob().FTankArrangement.ShowHull(), !hull);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  TNavoEdit::OfShip(ship).Undo();
  EXPECT_EQ(Prob().FTankArrangement.ShowHull(), hull);
}

TEST_F(ProbViewMenu, TheBFactorViewOpensOnTheWindowsShip) {
  TNavoProbDamStabDialog window;
  window.Prepare(ship);
  Generate(window);
  window.show();
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  bool shown = false;
  test::WhenShown<TNavoProbDamBFactorDialog>(
      [&](TNavoProbDamBFactorDialog& D) {
        shown = true;
        D.resize(900, 520);
        QApplication::processEvents();
        ASSERT_EQ(static_cast<size_t>(D.ListBox1->count()), Prob().Zones(hhPort).size());
        ClickRow(*D.ListBox1, 1);
        TNavoProbDamageZone* zone = Prob().Zones(hhPort)[1].get();
        ASSERT_EQ(D.ActiveZone(), zone);
        ASSERT_EQ(D.ListBox->count(), zone->NumberOfTanks());
        // The centre tank, whose b lies inside the ship, drawn with its construction.
        int centre = -1;
        for (int i = 0; i < D.ListBox->count(); ++i)
          if (D.ListBox->item(i)->text() == "C lower 2") centre = i;
        ASSERT_GE(centre, 0);
        ClickRow(*D.ListBox, centre);
        EXPECT_EQ(D.ActiveTank(), tanks[(2 - 1) * 6 + 4]);
        QApplication::processEvents();
        const QString png = QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/prob_bfactor_window.png");
        EXPECT_TRUE(D.grab().save(png, "PNG"));
      },
      true);
  window.ViewBFactor->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(window.findChildren<TNavoProbDamBFactorDialog*>().isEmpty()) << "released after it closed";
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(ProbViewMenu, PrintPutsTheViewUprightIntoAReport) {
  TNavoProbDamStabDialog window;
  window.Prepare(ship);
  Generate(window);
  window.resize(800, 500);
  window.show();
  window.Tree->setCurrentItem(window.Tree->topLevelItem(0)->child(0));
  ASSERT_NE(window.ActiveCase(), nullptr);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  window.PrintView->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "");  // no text of its own
  ASSERT_EQ(dialogs.PictureSizes[0].size(), 1u);
  const QSize picture = dialogs.PictureSizes[0][0];
  EXPECT_EQ(std::max(picture.width(), picture.height()), 3000);
  EXPECT_LT(picture.width(), picture.height()) << "turned upright for the page";
  std::string text;
  for (const std::string& l : dialogs.Reports[0].Lines) text += l;
  EXPECT_NE(text.find("<img"), std::string::npos);
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProbViewMenu, CasePicturesTellTheSolutionAndOpenTheCasesReport) {
  TNavoProbDamStabDialog window;
  window.Prepare(ship);
  Generate(window);
  test::SolveDeepestDraught(window);
  // A minor damage added after the solve holds no solution.
  Prob().NewMinorDamageSet().AddDamage(hhPort).SetSpan(1, 0, 0, 0);
  window.UpdateDamageCases();
  window.resize(900, 560);
  window.show();
  window.Tree->expandAll();
  QApplication::processEvents();
  dialogs.Reports.clear();

  // Groups have no picture; a case the tick of a solution or the empty box.
  int solved = 0, unsolved = 0;
  for (QTreeWidgetItemIterator it(window.Tree); *it != nullptr; ++it) {
    QTreeWidgetItem* node = *it;
    const TNavoProbDamageCase* c = NodeCase(node);
    if (c == nullptr) {
      EXPECT_TRUE(node->icon(0).isNull()) << node->text(0).toStdString();
      EXPECT_EQ(node->data(0, Qt::UserRole + 1).toInt(), -1);
      continue;
    }
    const bool holds = c->ContainsSolution();
    ++(holds ? solved : unsolved);
    EXPECT_EQ(node->data(0, Qt::UserRole + 1).toInt(), holds ? 0 : 3) << c->GetDescription();
    EXPECT_EQ(node->icon(0).pixmap(16).toImage(), DamageTreePicture(holds ? dpTicked : dpBox).pixmap(16).toImage());
    EXPECT_EQ(GreenPixels(*window.Tree, node) > 0, holds) << c->GetDescription();
  }
  EXPECT_EQ(solved, static_cast<int>(Prob().Cases(hhPort).size()));  // the tree shows the port side
  EXPECT_EQ(unsolved, 1);

  QTreeWidgetItem* group = window.Tree->topLevelItem(0);
  QTreeWidgetItem* first = group->child(1);
  const QRect row = window.Tree->visualItemRect(first);
  // A click on the text makes the case active and shows nothing.
  QTest::mouseClick(window.Tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
  EXPECT_EQ(window.ActiveCase(), NodeCase(first));
  EXPECT_TRUE(dialogs.Reports.empty());
  // One on a group's start shows nothing either.
  const QRect groupRow = window.Tree->visualItemRect(group);
  QTest::mouseClick(window.Tree->viewport(), Qt::LeftButton, {}, QPoint(groupRow.left() + 4, groupRow.center().y()));
  EXPECT_EQ(window.ActiveCase(), nullptr);
  EXPECT_TRUE(dialogs.Reports.empty());
  // One on the case's picture makes it active and shows its report.
  QTest::mouseClick(window.Tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
  EXPECT_EQ(window.ActiveCase(), NodeCase(first));
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Probabilistic damage stability report");
  std::string text;
  for (const std::string& l : dialogs.Reports[0].Lines) text += l;
  EXPECT_NE(text.find(NodeCase(first)->GetDescription()), std::string::npos);
  // A right click on the picture is no report.
  QTest::mouseClick(window.Tree->viewport(), Qt::RightButton, {}, QPoint(row.left() + 8, row.center().y()));
  EXPECT_EQ(dialogs.Reports.size(), 1u);

  window.Viewport().ZoomExtents();
  QApplication::processEvents();
  const QString png = QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/prob_damage_window_pictures.png");
  EXPECT_TRUE(window.grab().save(png, "PNG"));

  // Without results every case shows the empty box.
  window.ClearResults->trigger();
  for (QTreeWidgetItemIterator it(window.Tree); *it != nullptr; ++it) {
    if (NodeCase(*it) != nullptr) {
      EXPECT_EQ((*it)->data(0, Qt::UserRole + 1).toInt(), 3);
    }
  }
  EXPECT_EQ(GreenPixels(*window.Tree, first), 0);
}

}  // namespace
}  // namespace navo
