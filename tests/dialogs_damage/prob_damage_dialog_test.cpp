// The probabilistic damage stability window driven as a user drives it, opened through
// its command: the tree of one side's cases grouped by damaged zones with the minor
// damage sets of that side; the menu's enabling rules; Cancel leaves the model byte for
// byte, OK is one undo step. The settings dialog: draughts typed under a decimal comma
// (the partial draught follows at 60 %), an entry that is no number refused, a changed
// rule set asking before results go, minor damage sets inserted, edited ("s" and
// " shell " for the shell) and deleted, and Cancel putting the model back. The
// information dialog's counts.
#include "dialogs/damage/prob_damage_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "dialogs/damage/prob_damage_settings_dialog.h"
#include "dialogs_damage/prob_window_steps.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

class ProbDamageWindow : public ::testing::Test {
 protected:
  ProbDamageWindow() {
    test::BuildCreasedBoxBarge(ship, 100, 20, 10);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    TNavoProbDamageStability& prob = Prob();
    const float limits[] = {0, 25, 50, 75, 100};
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (int i = 0; i < 4; ++i) {
        TNavoTank* tank = ship.TankList().AddNewTank();
        tank->SetDescription("T" + std::to_string(i));
        const std::string aft = std::to_string(limits[i]), forward = std::to_string(limits[i + 1]);
        tanktest::AddPlainBox(*tank, aft.c_str(), forward.c_str(), "6", "10", "0", "8",
                              side == hhPort ? csPort : csStarboard, 0.95f);
        Tanks.push_back(tank);
        prob.AddZone(side, limits[i], limits[i + 1]).AddTank(tank, 0, 0, 10);
      }
    // Port: three single-zone cases and one over two zones; starboard: one case.
    for (int first : {1, 2, 3}) AddCase(hhPort, first, 1);
    AddCase(hhPort, 1, 2);
    AddCase(hhStarboard, 4, 1);
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (auto& c : prob.Cases(side))
        for (int z = c->FirstZone(); z < c->FirstZone() + c->NoZones(); ++z)
          c->AddTank(Tanks[(side == hhPort ? 0 : 4) + z - 1]);
    TNavoProbDamageMinorDamageSet& centre = prob.NewMinorDamageSet();
    centre.AddDamage(hhPort).SetSpan(1, 0, 0, 0);
    centre.AddDamage(hhStarboard).SetSpan(1, 0, 0, 0);
    TNavoProbDamageMinorDamageSet& port = prob.NewMinorDamageSet();
    port.SetSide(csPort);
    ship.SetFileChanged(false);
  }
  TNavoProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  TNavoProbDamageCase& AddCase(TNavoHydrostaticsHeel Side, int First, int N) {
    TNavoProbDamageCase& c = Prob().AddCase(Side);
    c.SetSpan(First, N, 1, 1);
    c.SetExtents(Prob().Zones(Side)[First - 1]->X1, Prob().Zones(Side)[First + N - 2]->X2);
    return c;
  }
  void SolveFirstCase() {
    TNavoProbDamageCase& c = *Prob().Cases(hhPort)[0];
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
      c.InitializeSolutions(d, 0);
      c.GetSolution(d, 0)->SetSolved(true);
      c.GetSolution(d, 0)->SetSFactor(1);
    }
  }
  // The tree as "group: child, child" lines.
  static std::vector<std::string> TreeLines(const QTreeWidget& Tree) {
    std::vector<std::string> lines;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* group = Tree.topLevelItem(i);
      std::string line = group->text(0).toStdString() + ":";
      for (int j = 0; j < group->childCount(); ++j) line += " " + group->child(j)->text(0).toStdString();
      lines.push_back(line);
    }
    return lines;
  }
  // Runs the window through the command; Drive acts in it and says OK or Cancel.
  bool RunWindow(const std::function<bool(TNavoProbDamStabDialog&)>& Drive) {
    return test::RunProbWindow(ship, dialogs, Drive);
  }
  // Runs the settings dialog from the window's "Settings..." with Drive acting in it.
  static void RunSettings(TNavoProbDamStabDialog& Window, const std::function<void(TNavoProbDamSettingsDialog&)>& Drive) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* settings = qobject_cast<TNavoProbDamSettingsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(settings, nullptr);
      Drive(*settings);
      driven = true;
    });
    Window.Settings->trigger();
    EXPECT_TRUE(driven);
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  std::vector<TNavoTank*> Tanks;
};

TEST_F(ProbDamageWindow, TreeShowsTheCasesAndMinorSetsOfTheChosenSide) {
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  EXPECT_EQ(dialog.DamageSide(), hhPort);
  EXPECT_EQ(TreeLines(*dialog.Tree), (std::vector<std::string>{"1 damaged zones: P1.1.1 P2.1.1 P3.1.1",
                                                                "2 damaged zones: P1-2.1.1", "Zone 1: Zone 1 P.1",
                                                                "Zone 2:"}));
  dialog.Tree->setCurrentItem(dialog.Tree->topLevelItem(0)->child(1));
  EXPECT_EQ(dialog.ActiveCase(), Prob().Cases(hhPort)[1].get());
  dialog.Tree->setCurrentItem(dialog.Tree->topLevelItem(1));
  EXPECT_EQ(dialog.ActiveCase(), nullptr);  // a group node

  dialog.ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(dialog.DamageSide(), hhStarboard);
  EXPECT_EQ(TreeLines(*dialog.Tree), (std::vector<std::string>{"1 damaged zones: S4.1.1", "Zone 1: Zone 1 S.1"}));
}

TEST_F(ProbDamageWindow, MenuFollowsItsRules) {
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  EXPECT_TRUE(dialog.Settings->isEnabled());
  EXPECT_TRUE(dialog.ShowInformation->isEnabled());
  EXPECT_TRUE(dialog.RemoveZeroCases->isEnabled());
  EXPECT_TRUE(dialog.SolveAll->isEnabled());
  // Generation waits for all three drafts.
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) Prob().DraftSettings(d).DraftSet = d != fdPartial;
  dialog.UpdateMenu();
  EXPECT_FALSE(dialog.GenerateDamageCases->isEnabled());
  Prob().DraftSettings(fdPartial).DraftSet = true;
  dialog.UpdateMenu();
  EXPECT_TRUE(dialog.GenerateDamageCases->isEnabled());
  EXPECT_FALSE(dialog.SendResults->isEnabled());  // no results
  EXPECT_FALSE(dialog.ClearResults->isEnabled());

  SolveFirstCase();
  dialog.UpdateMenu();
  EXPECT_TRUE(dialog.SendResults->isEnabled());
  EXPECT_TRUE(dialog.ClearResults->isEnabled());
  dialog.ClearResults->trigger();
  EXPECT_FALSE(Prob().ContainsAnyResults());
  EXPECT_FALSE(dialog.ClearResults->isEnabled());
  EXPECT_FALSE(dialog.SendResults->isEnabled());

  // No case and no minor damage: nothing to remove.
  Prob().ClearDamageCases();
  dialog.UpdateDamageCases();
  EXPECT_FALSE(dialog.RemoveZeroCases->isEnabled());
  EXPECT_FALSE(dialog.SolveAll->isEnabled());
}

TEST_F(ProbDamageWindow, CancelLeavesTheModelAndOkIsOneStep) {
  SolveFirstCase();
  // The model as a restore leaves it (the first one adds a weight group to this barge).
  RunWindow([](TNavoProbDamStabDialog&) { return false; });
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  EXPECT_FALSE(RunWindow([](TNavoProbDamStabDialog& D) {
    D.ClearResults->trigger();
    return false;
  }));
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_TRUE(Prob().ContainsAnyResults());
  EXPECT_EQ(ship.UndoCount(), 0);

  EXPECT_TRUE(RunWindow([](TNavoProbDamStabDialog& D) {
    D.ClearResults->trigger();
    return true;
  }));
  EXPECT_FALSE(Prob().ContainsAnyResults());
  EXPECT_EQ(ship.UndoCount(), 1);
  TNavoEdit::OfShip(ship).Undo();
  EXPECT_TRUE(Prob().ContainsAnyResults());
}

// The window calculates at the optimal precision; the arrangement's views, laid out at the
// model's own precision, are laid out again afterwards, so looking is no change.
TEST_F(ProbDamageWindow, ALaidOutArrangementComesBackAsItWas) {
  std::vector<TNavoTank*> tanks;
  Prob().AssembleTanks(tanks);
  ship.ProbabilisticDamageStability().FTankArrangement.SetDefaultViews(tanks);
  ship.SetPrecision(fpLow);
  ASSERT_NE(ship.OptimalPrecision(), fpLow);
  T3DCoordinate min, max;
  ship.ProbabilisticDamageStability().FTankArrangement.Extents(min, max);
  RunWindow([](TNavoProbDamStabDialog&) { return false; });  // the first restore adds a weight group
  ship.ProbabilisticDamageStability().FTankArrangement.Extents(min, max);
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  EXPECT_FALSE(RunWindow([](TNavoProbDamStabDialog&) { return false; }));
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.Precision(), fpLow);
  EXPECT_EQ(ship.UndoCount(), 0);
}

TEST_F(ProbDamageWindow, DraughtsTypedWithADecimalComma) {
  const test::TScopedLocale locale(test::kCommaLocale);
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 1);
  settings.show();
  test::TypeInto(*settings.Grid, 1, 1, "2,0");
  test::TypeInto(*settings.Grid, 1, 3, "8,0");
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdLightService).Draft, 2.0f);
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdSummer).Draft, 8.0f);
  EXPECT_NEAR(Prob().DraftSettings(fdPartial).Draft, 5.6f, 1e-5);
  EXPECT_EQ(test::Cell(*settings.Grid, 1, 2), "5.600");  // shown with a point whatever the locale
  test::TypeInto(*settings.Grid, 4, 1, "1,25");
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdLightService).GM, 1.25f);
  test::TypeInto(*settings.Grid, 1, 1, "two");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdLightService).Draft, 2.0f);
  // The partial draught and the trims below the light service row are shown only.
  EXPECT_FALSE(settings.Grid->CanEditCell(1, 2));
  EXPECT_FALSE(settings.Grid->CanEditCell(2, 3));
}

TEST_F(ProbDamageWindow, ChangedRuleSetAsksBeforeResultsGo) {
  SolveFirstCase();
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 0);
  ui->Answers = {mrNo};
  settings.ComboBox1->setCurrentIndex(0);
  emit settings.ComboBox1->activated(0);
  EXPECT_EQ(Prob().Preferences().CalculationType, fcSOLAS2009);
  EXPECT_EQ(settings.ComboBox1->currentIndex(), 1);  // the old choice shown again
  EXPECT_TRUE(Prob().ContainsAnyResults());
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text,
            "Changing this setting will remove the associated calculated results.\r\nAre you sure you want to "
            "continue??");
  ui->Answers = {mrYes};
  settings.ComboBox1->setCurrentIndex(0);
  emit settings.ComboBox1->activated(0);
  EXPECT_EQ(Prob().Preferences().CalculationType, fcOldRules);
  EXPECT_FALSE(Prob().ContainsAnyResults());
}

TEST_F(ProbDamageWindow, MinorDamageSetsAreEditedInTheirGrid) {
  const test::TScopedLocale locale(test::kCommaLocale);
  Prob().DeleteMinorDamageSet(Prob().MinorDamages()[1].get());
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 4);
  settings.show();
  TNavoStringGrid& grid = *settings.MinorDamGrid;
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(test::Cell(grid, 1, 1), "Zone 1");
  EXPECT_EQ(test::Cell(grid, 6, 1), "SHELL");
  EXPECT_EQ(test::Cell(grid, 7, 1), "CL");
  EXPECT_EQ(test::Cell(grid, 8, 1), "2");

  grid.FocusCell(1, 1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Insert);
  ASSERT_EQ(Prob().MinorDamages().size(), 2u);
  EXPECT_EQ(Prob().MinorDamages()[1]->Description(), "Zone 2");
  ASSERT_EQ(grid.RowCount(), 3);

  struct Entry {
    int32_t Col;
    const char* Typed;
    std::function<float(const TNavoProbDamageMinorDamageSet&)> Stored;
    float Expected;
  };
  const Entry entries[] = {
      {4, "30", [](const auto& S) { return S.ForwardBoundary(); }, 30.0f},
      {3, "12,5", [](const auto& S) { return S.AftBoundary(); }, 12.5f},
      {5, "-2,5", [](const auto& S) { return S.InnerBoundary(); }, 2.5f},
      {6, "-7", [](const auto& S) { return S.OuterBoundary(); }, 7.0f},
      {6, "s", [](const auto& S) { return S.OuterBoundary(); }, 10000.0f},
      {6, "7", [](const auto& S) { return S.OuterBoundary(); }, 7.0f},
      {6, " shell ", [](const auto& S) { return S.OuterBoundary(); }, 10000.0f},
  };
  for (const Entry& e : entries) {
    test::TypeInto(grid, e.Col, 1, e.Typed);
    EXPECT_FLOAT_EQ(e.Stored(*Prob().MinorDamages()[0]), e.Expected) << e.Typed;
  }
  EXPECT_EQ(test::Cell(grid, 6, 1), "SHELL");
  // The box changed: the damages went (none solved, so nothing was asked).
  EXPECT_EQ(test::Cell(grid, 8, 1), "0");
  // A box without length or depth is refused, the set as it was.
  const Entry refused[] = {
      {3, "30", [](const auto& S) { return S.AftBoundary(); }, 12.5f},
      {4, "12,5", [](const auto& S) { return S.ForwardBoundary(); }, 30.0f},
      {5, "10000", [](const auto& S) { return S.InnerBoundary(); }, 2.5f},
      {6, "2,5", [](const auto& S) { return S.OuterBoundary(); }, 10000.0f},
  };
  for (const Entry& e : refused) {
    ui->Shown.clear();
    test::TypeInto(grid, e.Col, 1, e.Typed);
    EXPECT_FLOAT_EQ(e.Stored(*Prob().MinorDamages()[0]), e.Expected) << e.Typed;
    EXPECT_EQ(ui->ShownTexts().size(), 1u) << e.Typed;
  }
  ui->Shown.clear();
  test::TypeInto(grid, 3, 1, "aft");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  test::TypeInto(grid, 1, 2, "Engine room");
  EXPECT_EQ(Prob().MinorDamages()[1]->Description(), "Engine room");

  grid.FocusCell(1, 1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Delete);
  ASSERT_EQ(Prob().MinorDamages().size(), 1u);
  EXPECT_EQ(Prob().MinorDamages()[0]->Description(), "Engine room");
  EXPECT_EQ(grid.RowCount(), 2);

  // The old rules know no bottom damages: no entry, no new set.
  ASSERT_TRUE(Prob().SetCalculationType(fcOldRules));
  settings.UpdateMenu();
  EXPECT_FALSE(grid.CanEditCell(3, 1));
  grid.FocusCell(1, 1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Insert);
  EXPECT_EQ(Prob().MinorDamages().size(), 1u);
}

TEST_F(ProbDamageWindow, CancelledSettingsPutTheModelBack) {
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  dialog.show();
  // The model as a restore leaves it (the first one adds a weight group to this barge).
  RunSettings(dialog, [](TNavoProbDamSettingsDialog& S) { S.CancelButton->click(); });
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  RunSettings(dialog, [](TNavoProbDamSettingsDialog& S) {
    test::TypeInto(*S.Grid, 1, 3, "6");
    S.MinorDamGrid->FocusCell(1, 1);
    S.MinorDamGrid->setFocus();
    QTest::keyClick(S.MinorDamGrid, Qt::Key_Delete);
    S.CancelButton->click();
  });
  EXPECT_EQ(test::ModelBytes(ship), before);
  // The tree was filled again from the restored cases.
  ASSERT_EQ(dialog.Tree->topLevelItemCount(), 4);
  dialog.Tree->setCurrentItem(dialog.Tree->topLevelItem(0)->child(0));
  EXPECT_EQ(dialog.ActiveCase(), Prob().Cases(hhPort)[0].get());

  RunSettings(dialog, [](TNavoProbDamSettingsDialog& S) {
    test::TypeInto(*S.Grid, 1, 3, "6");
    S.OKButton->click();
  });
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdSummer).Draft, 6.0f);
}

TEST_F(ProbDamageWindow, ADraughtChangeAsksOnceAndKeepsTheDeepestAboveTheLight) {
  const test::TScopedLocale locale(test::kCommaLocale);
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 1);
  settings.show();
  test::TypeInto(*settings.Grid, 1, 1, "2,0");
  test::TypeInto(*settings.Grid, 1, 3, "8,0");
  SolveFirstCase();
  struct Step {
    const char* Typed;
    int32_t Answer;
    float Deepest, Partial;
    size_t Shown;
  };
  const Step steps[] = {
      {"9", mrNo, 8.0f, 5.6f, 1},     // declined: nothing changes
      {"9", mrYes, 9.0f, 6.2f, 1},    // one question for the deepest and the partial
      {"1,5", mrYes, 9.0f, 6.2f, 1},  // not above the light draught: refused
      {"2", mrYes, 9.0f, 6.2f, 1},    // equal to it: refused
      {"1e39", mrYes, 9.0f, 6.2f, 1}, // no float: invalid
  };
  for (const Step& step : steps) {
    ui->Shown.clear();
    ui->Answers = {step.Answer};
    test::TypeInto(*settings.Grid, 1, 3, step.Typed);
    EXPECT_FLOAT_EQ(Prob().DraftSettings(fdSummer).Draft, step.Deepest) << step.Typed;
    EXPECT_NEAR(Prob().DraftSettings(fdPartial).Draft, step.Partial, 1e-5) << step.Typed;
    EXPECT_EQ(ui->Shown.size(), step.Shown) << step.Typed;
  }
  // The light service results belong to a draught that did not change.
  EXPECT_FALSE(Prob().ContainsResults(fdSummer, -1));
  EXPECT_FALSE(Prob().ContainsResults(fdPartial, -1));
  EXPECT_TRUE(Prob().ContainsResults(fdLightService, -1));
  // A light draught at or above the deepest is refused alike.
  ui->Shown.clear();
  test::TypeInto(*settings.Grid, 1, 1, "9");
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdLightService).Draft, 2.0f);
  EXPECT_EQ(ui->ShownTexts(),
            std::vector<std::string>{"The deepest subdivision draught must be above the light service draught."});
}

TEST_F(ProbDamageWindow, SettingsInsideTheWindowTakeNoStepOfTheirOwn) {
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  dialog.show();
  const int32_t steps = ship.UndoCount();
  RunSettings(dialog, [](TNavoProbDamSettingsDialog& S) {
    test::TypeInto(*S.Grid, 1, 3, "6");
    S.OKButton->click();
  });
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdSummer).Draft, 6.0f);
  EXPECT_EQ(ship.UndoCount(), steps);
  // A case drawn, then the settings cancelled: the viewport lets it go before the
  // restore releases it, and draws the arrangement again (ASan watches).
  dialog.Tree->setCurrentItem(dialog.Tree->topLevelItem(0)->child(1));
  ASSERT_NE(dialog.ActiveCase(), nullptr);
  RunSettings(dialog, [](TNavoProbDamSettingsDialog& S) {
    test::TypeInto(*S.Grid, 1, 3, "7");
    S.CancelButton->click();
  });
  EXPECT_EQ(dialog.ActiveCase(), nullptr);
  EXPECT_FLOAT_EQ(Prob().DraftSettings(fdSummer).Draft, 6.0f);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(dialog.grab().isNull());
  dialog.Tree->setCurrentItem(dialog.Tree->topLevelItem(0)->child(1));
  EXPECT_EQ(dialog.ActiveCase(), Prob().Cases(hhPort)[1].get());
}

TEST_F(ProbDamageWindow, DredgerAndPassengerControlsFollowTheVesselType) {
  const test::TScopedLocale locale(test::kCommaLocale);
  auto& densities = Prob().Preferences().HopperDensities;
  densities.assign(1, TNavoDamStabHopperRecord());
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 2);
  settings.show();
  // A cargo ship: no hopper densities and no passenger settings.
  EXPECT_FALSE(settings.NavoNumInput2->isEnabled());
  EXPECT_FALSE(settings.ComboBox4->isEnabled());
  EXPECT_FALSE(settings.NavoNumInput7->isEnabled());
  test::PressKeyAt(*settings.DensGrid, 1, 1, Qt::Key_Insert);
  EXPECT_EQ(densities.size(), 1u);

  ASSERT_TRUE(Prob().SetVesselType(fvDredger));
  settings.UpdateMenu();
  EXPECT_TRUE(settings.NavoNumInput2->isEnabled());
  test::PressKeyAt(*settings.DensGrid, 1, 1, Qt::Key_Insert);
  ASSERT_EQ(densities.size(), 2u);
  test::TypeInto(*settings.DensGrid, 1, 1, "1,45");
  test::TypeInto(*settings.DensGrid, 2, 1, "0,15");
  EXPECT_FLOAT_EQ(densities[0].HopperDensity, 1.45f);
  EXPECT_FLOAT_EQ(densities[0].CalculationGM, 0.15f);
  EXPECT_EQ(test::Cell(*settings.DensGrid, 1, 1), "1.4500");
  // Deleting goes down to one density, which stays.
  test::PressKeyAt(*settings.DensGrid, 1, 2, Qt::Key_Delete);
  EXPECT_EQ(densities.size(), 1u);
  EXPECT_FLOAT_EQ(densities[0].HopperDensity, 1.45f);
  test::PressKeyAt(*settings.DensGrid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(densities.size(), 1u);
  test::TypeLine(*settings.NavoNumInput2, "5000,5");
  EXPECT_FLOAT_EQ(Prob().Preferences().DisplExlHopper, 5000.5f);

  ASSERT_TRUE(Prob().SetVesselType(fvPassenger));
  settings.UpdateMenu();
  settings.PageControl1->setCurrentIndex(3);
  EXPECT_FALSE(settings.NavoNumInput2->isEnabled());
  EXPECT_TRUE(settings.NavoNumInput7->isEnabled());
  test::TypeLine(*settings.NavoNumInput7, "12,5");
  EXPECT_FLOAT_EQ(Prob().Preferences().MomentSurvivalCraft, 12.5f);
  EXPECT_EQ(settings.Label12->text().toStdString(), "(t*m)");
}

TEST_F(ProbDamageWindow, InformationCountsZonesAndCases) {
  Prob().Cases(hhPort)[3]->SetParentCase(Prob().Cases(hhPort)[0].get());
  Prob().AftTerminal = 0;
  Prob().ForwardTerminal = 100;
  Prob().SubdivisionBreadth = 20;
  TNavoProbDamageInformationDialog info;
  info.Prepare(ship);
  const std::vector<std::vector<std::string>> expected = {
      {"", "Port side", "Starboard side", "Total"},
      {"Number of zones", "4", "4", ""},
      {"Damage cases", "4", "1", "5"},
      {"Unique cases", "3", "1", "4"},
      {"Minor damages", "1", "1", "2"},
      {"Required index R", "", "", "0.49206"},  // cargo, Ls 100
  };
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(info.CellText(c, r), expected[r][c]) << r << "," << c;
}

}  // namespace
}  // namespace navo
