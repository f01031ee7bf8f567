// The deterministic damage stability window driven as a user drives it: the side tree
// (a side's picture toggles all its cases, symmetric damages give one node), the load-case
// ticks acting on the item whose box changed, adding, editing and deleting cases, solving
// through the window's runner (the flooded wing gives T' = Δ/(ρ(LB − μlb))) and an
// aborted solve leaving the results as they were; the command's one undo step; the
// input it refuses; and the window as a user reads it.
#include "commands/analysis/analysis_commands.h"
#include "dialogs/damage/damage_stability_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "controls/calculation_runner.h"
#include "controls/check_list_box.h"
#include "controls/tree_view.h"
#include "damage_window_fixture.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "loading/load_case_list.h"
#include "loading/solver/solver_load_case.h"
#include "dialogs/damage/damage_case_dialogs.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "render/viewport.h"
#include "ship/tank_list.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/report_lines.h"
#include "support/viewport_texts.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

using Lines = std::vector<std::string>;

class DamageStabilityWindow : public DamageWindowTest {
 protected:
  // The tree as "side: case, case" lines, with each node's picture number.
  static Lines TreeLines(const QTreeWidget& Tree) {
    Lines lines;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* side = Tree.topLevelItem(i);
      std::string line = side->text(0).toStdString() + "[" + Picture(side) + "]:";
      for (int j = 0; j < side->childCount(); ++j)
        line += " " + side->child(j)->text(0).toStdString() + "[" + Picture(side->child(j)) + "]";
      lines.push_back(line);
    }
    return lines;
  }
  static std::string Picture(const QTreeWidgetItem* Node) {
    return std::to_string(Node->data(0, Qt::UserRole + 1).toInt());
  }
  // A left click on the node's picture, as the mouse does.
  static void ClickPicture(TNavoTreeView& Tree, QTreeWidgetItem* Node) {
    const QRect rect = Tree.visualItemRect(Node);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
  }
  bool RunWindow(const std::function<bool(TNavoDamageStabilityDialog&)>& Drive) {
    dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) {
      TNavoDamageStabilityDialog dialog;
      dialog.Prepare(Ship);
      return Drive(dialog);
    });
    TNavoEdit::OfShip(ship).Analysis().Hydrostatics_DamageStability();
    return dialogs.ModelDialogAnswers.empty();
  }
  std::string PortDescription(int32_t Index) { return Damage().GetPortCase(Index)->GetDescription(); }
};

TEST_F(DamageStabilityWindow, SidePicturesToggleAllCasesAndSymmetricDamagesShowOneNode) {
  Generate();
  ASSERT_EQ(Damage().NumberOfPortCases(), 3);
  Damage().GetPortCase(1)->SetCalculate(false);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  dialog.show();
  const std::string p0 = PortDescription(0), p1 = PortDescription(1), p2 = PortDescription(2);
  EXPECT_EQ(TreeLines(*dialog.TreeView),
            (Lines{"Port side[2]: " + p0 + "[1] " + p1 + "[0] " + p2 + "[1]", "Starboard side[0]:"}));
  // Partly marked: the side's picture marks all; again: clears all.
  ClickPicture(*dialog.TreeView, dialog.PortParentNode());
  EXPECT_EQ(TreeLines(*dialog.TreeView)[0], "Port side[1]: " + p0 + "[1] " + p1 + "[1] " + p2 + "[1]");
  ClickPicture(*dialog.TreeView, dialog.PortParentNode());
  EXPECT_EQ(TreeLines(*dialog.TreeView)[0], "Port side[0]: " + p0 + "[0] " + p1 + "[0] " + p2 + "[0]");
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(Damage().GetPortCase(i)->Calculate());
  // A case's picture toggles that case alone and makes it active.
  ClickPicture(*dialog.TreeView, dialog.FindNode(Damage().GetPortCase(2)));
  EXPECT_TRUE(Damage().GetPortCase(2)->Calculate());
  EXPECT_EQ(dialog.ActiveCase(), Damage().GetPortCase(2));
  EXPECT_EQ(TreeLines(*dialog.TreeView)[0], "Port side[2]: " + p0 + "[0] " + p1 + "[0] " + p2 + "[1]");
  // A click on the text only selects.
  QTest::mouseClick(dialog.TreeView->viewport(), Qt::LeftButton, Qt::NoModifier,
                    dialog.TreeView->visualItemRect(dialog.FindNode(Damage().GetPortCase(0))).center());
  EXPECT_EQ(dialog.ActiveCase(), Damage().GetPortCase(0));
  EXPECT_FALSE(Damage().GetPortCase(0)->Calculate());

  // Symmetric damages without starboard cases: one node, and adding under it makes port
  // cases.
  Damage().Preferences().SetUseSymmetricDamages(true);
  dialog.UpdateDamageCases();
  ASSERT_EQ(dialog.TreeView->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.TreeView->topLevelItem(0)->text(0).toStdString(), "Damage cases");
  EXPECT_EQ(dialog.StarboardParentNode(), nullptr);
  dialog.TreeView->setCurrentItem(dialog.PortParentNode());
  ASSERT_TRUE(dialog.AddDamageCase->isEnabled());
  WhenShown<TNavoEditDamageCaseDialog>([](TNavoEditDamageCaseDialog&) {}, false);
  dialog.AddDamageCase->trigger();
  EXPECT_EQ(Damage().NumberOfPortCases(), 4);
  EXPECT_EQ(Damage().NumberOfStarboardCases(), 0);
}

TEST_F(DamageStabilityWindow, AddEditAndDeleteCases) {
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  // Nothing selected: adding, editing and deleting are off and do nothing.
  dialog.TreeView->setCurrentItem(nullptr);
  EXPECT_FALSE(dialog.AddDamageCase->isEnabled());
  EXPECT_FALSE(dialog.EditDamageCase->isEnabled());
  EXPECT_FALSE(dialog.DeleteDamageCase->isEnabled());
  dialog.AddExecute();
  dialog.EditExecute();
  dialog.DeleteExecute();
  EXPECT_EQ(Damage().NumberOfPortCases() + Damage().NumberOfStarboardCases(), 0);

  // Added under the starboard side, its tanks chosen in the case dialog.
  dialog.TreeView->setCurrentItem(dialog.StarboardParentNode());
  WhenShown<TNavoEditDamageCaseDialog>([&](TNavoEditDamageCaseDialog& Edit) {
    ASSERT_EQ(Edit.Tanklist->Count(), 3);
    Edit.Tanklist->SetChecked(1, true);
  }, true);
  dialog.AddDamageCase->trigger();
  ASSERT_EQ(Damage().NumberOfStarboardCases(), 1);
  TNavoDetDamageCase* added = Damage().GetStarboardCase(0);
  EXPECT_EQ(added->Tanks(), (TNavoTanks{Tank(1)}));
  EXPECT_FALSE(added->AutoGenerated());
  EXPECT_EQ(dialog.ActiveCase(), added);
  EXPECT_EQ(dialog.TreeView->currentItem(), dialog.FindNode(added));

  // Another added beside the active one, its dialog cancelled: it stays, noted empty.
  WhenShown<TNavoEditDamageCaseDialog>([](TNavoEditDamageCaseDialog&) {}, false);
  dialog.AddDamageCase->trigger();
  ASSERT_EQ(Damage().NumberOfStarboardCases(), 2);
  TNavoDetDamageCase* empty = Damage().GetStarboardCase(1);
  EXPECT_EQ(dialog.FindNode(empty)->text(0).toStdString(), empty->GetDescription() + " (No damaged spaces!)");

  // Edited: the node loses its note once a tank is chosen.
  WhenShown<TNavoEditDamageCaseDialog>([](TNavoEditDamageCaseDialog& Edit) { Edit.Tanklist->SetChecked(2, true); },
                                       true);
  dialog.EditDamageCase->trigger();
  EXPECT_EQ(empty->Tanks(), (TNavoTanks{Tank(2)}));
  EXPECT_EQ(dialog.FindNode(empty)->text(0).toStdString(), empty->GetDescription());

  // Deleted: the node and the active case go, the other case stays.
  dialog.DeleteDamageCase->trigger();
  EXPECT_EQ(Damage().NumberOfStarboardCases(), 1);
  EXPECT_EQ(dialog.FindNode(empty), nullptr);
  EXPECT_NE(dialog.ActiveCase(), empty);
  dialog.TreeView->setCurrentItem(dialog.FindNode(added));
  dialog.DeleteDamageCase->trigger();
  EXPECT_EQ(Damage().NumberOfStarboardCases(), 0);
  EXPECT_EQ(dialog.ActiveCase(), nullptr);
  EXPECT_EQ(dialog.StarboardParentNode()->childCount(), 0);
}

TEST_F(DamageStabilityWindow, LoadCaseTicksActOnTheItemWhoseBoxChanged) {
  TNavoLoadCase* first = ship.LoadCases().NewLoadCase();
  first->SetDescription("Arrival");
  TNavoLoadCase* second = SelectDepartureLoadCase(ship);
  second->SetDescription("Departure");
  Damage().DeleteLoadCase(second);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  ASSERT_EQ(dialog.LoadCaseBox->Count(), 2);
  dialog.LoadCaseBox->SetItemIndex(0);
  dialog.LoadCaseBox->SetChecked(1, true);
  ASSERT_EQ(Damage().NumberOfLoadCases(), 1);
  EXPECT_EQ(Damage().GetLoadCase(0), second);
  dialog.LoadCaseBox->SetChecked(1, false);
  EXPECT_EQ(Damage().NumberOfLoadCases(), 0);
}

TEST_F(DamageStabilityWindow, SolveAllGivesTheFloodedWingDraughtAndAnAbortLeavesResultsAsTheyWere) {
  Generate();
  SelectDepartureLoadCase(ship);
  for (int32_t i : {0, 2}) Damage().GetPortCase(i)->SetCalculate(false);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  dialog.show();

  // Aborted at the first chance, with a try to close the window meanwhile: the window
  // stays, and the case solved before the abort is as it was, unsolved.
  bool stayedOpen = false;
  QTimer::singleShot(0, [&] {
    dialog.close();
    stayedOpen = dialog.isVisible();
    dialog.Abort->trigger();
  });
  dialog.SolveAll->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_FALSE(Damage().GetPortCase(1)->Solution().Solved());
  EXPECT_FALSE(dialog.Runner().Running());
  EXPECT_TRUE(dialog.SolveAll->isEnabled());
  EXPECT_EQ(TreeLines(*dialog.TreeView).size(), 2u);

  // The wing x 40–60 (l 20, b 4, μ 0.95) flooded: T' = Δ/(ρ(LB − μlb)).
  dialog.SolveAll->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  TNavoDetDamageCase& wing = *Damage().GetPortCase(1);
  ASSERT_TRUE(wing.Solution().Solved());
  const double expected = 8200.0 / (1.025 * (100.0 * 20.0 - 0.95 * 20.0 * 4.0));
  EXPECT_NEAR(expected, 4.1580, 5e-5);
  EXPECT_NEAR(wing.Solution().Stabilitydata()[0].Draft, expected, 0.003);
  const std::string report = ReportLinesText(dialogs.Reports[0].Lines);
  // The report shows the upright record's draught to the millimetre.
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.3f", wing.Solution().Stabilitydata()[0].Draft);
  EXPECT_NE(report.find(shown), std::string::npos) << shown;
  std::printf("flooded wing: T' %.4f by formula, %.4f solved, report shows %s\n", expected,
              wing.Solution().Stabilitydata()[0].Draft, shown);
  EXPECT_FALSE(Damage().GetPortCase(0)->Solution().Solved());
}

TEST_F(DamageStabilityWindow, OkKeepsTheRunAsOneUndoStepAndCancelLeavesTheModelAsItWas) {
  // The model as its file reads back: reading completes what a model built in code may
  // lack (a default weight group), and the window puts back a read record.
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  ship.SetFileChanged(false);
  // Nothing changed: no step, the model byte for byte as it was.
  const std::vector<uint8_t> before = ModelBytes(ship);
  RunWindow([](TNavoDamageStabilityDialog&) { return true; });
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_EQ(ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());

  // Generated inside and left with Cancel: no step, nothing generated.
  RunWindow([&](TNavoDamageStabilityDialog& Dialog) {
    WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog&) {}, true);
    Dialog.GenerateDamageCases->trigger();
    EXPECT_EQ(Damage().NumberOfPortCases(), 3);
    return false;
  });
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_EQ(Damage().NumberOfPortCases(), 0);
  EXPECT_EQ(ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());
  // Generated and left with OK: one step; a case deleted and left with OK: one step more.
  RunWindow([&](TNavoDamageStabilityDialog& Dialog) {
    WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog&) {}, true);
    Dialog.GenerateDamageCases->trigger();
    return true;
  });
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(Damage().NumberOfPortCases(), 3);
  EXPECT_TRUE(ship.FileChanged());
  RunWindow([&](TNavoDamageStabilityDialog& Dialog) {
    Dialog.TreeView->setCurrentItem(Dialog.FindNode(Damage().GetPortCase(0)));
    Dialog.DeleteDamageCase->trigger();
    return true;
  });
  EXPECT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(Damage().NumberOfPortCases(), 2);
  TNavoEdit::OfShip(ship).Undo();
  EXPECT_EQ(Damage().NumberOfPortCases(), 3);
  TNavoEdit::OfShip(ship).Undo();
  EXPECT_EQ(Damage().NumberOfPortCases(), 0);
}

// The coaster's intact cases solved, the damage windows opened through their menu
// commands and left with their own Cancel and OK buttons: the cases stay solved with the
// same figures, and the deterministic window, where nothing changed, leaves no step and no
// changed mark.
TEST(DamageStabilityWindowOnTheCoaster, OpenedAndLeftTheIntactCasesStaySolvedAndNoStepIsLeft) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  ASSERT_TRUE(BuildCoaster(ship, dialogs));
  ASSERT_TRUE(test::ReadBackAsFile(ship));
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  TNavoLoadCaseList& cases = ship.LoadCases();
  ASSERT_EQ(cases.NumberOfLoadCases(), 2);
  TNavoSilentSolverMessages silent;
  for (int32_t i = 0; i < 2; ++i) cases.GetLoadCase(i)->SolveLoadCase(silent, false);
  ASSERT_TRUE(cases.GetLoadCase(0)->EquilibriumFound());
  const float draft = cases.GetLoadCase(0)->Solution().Draft, gm = cases.GetLoadCase(1)->Solution().GM_0;
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  // Any question on showing (a layout) is answered No.
  for (const bool ok : {false, true}) {
    ui->Answers.assign(4, mrNo);
    dialogs.ModelDialogAnswers.push_back([ok](TNavoShip& Ship) {
      TNavoDamageStabilityDialog dialog;
      QTimer::singleShot(0, &dialog, [&dialog, ok] { (ok ? dialog.OKButton : dialog.CancelButton)->click(); });
      return dialog.Execute(Ship);
    });
    edit.Analysis().Hydrostatics_DamageStability();
    ASSERT_TRUE(dialogs.ModelDialogAnswers.empty());
    EXPECT_EQ(ship.UndoCount(), steps) << ok;
    EXPECT_FALSE(ship.FileChanged()) << ok;
    EXPECT_EQ(ModelBytes(ship), before) << ok;
    for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(cases.GetLoadCase(i)->Solved()) << ok << i;
    EXPECT_EQ(cases.GetLoadCase(0)->Solution().Draft, draft) << ok;
    EXPECT_EQ(cases.GetLoadCase(1)->Solution().GM_0, gm) << ok;
  }
  // The probabilistic window calculates at the raised precision as well: Cancel leaves the
  // model as it was, and either way the intact cases stay solved.
  for (const bool ok : {false, true}) {
    dialogs.ModelDialogAnswers.push_back([ok](TNavoShip& Ship) {
      TNavoProbDamStabDialog dialog;
      QTimer::singleShot(0, &dialog, [&dialog, ok] { (ok ? dialog.OKButton : dialog.CancelButton)->click(); });
      return dialog.Execute(Ship);
    });
    EXPECT_EQ(edit.Analysis().Hydrostatics_ProbabilisticDamageStability(), ok);
    ASSERT_TRUE(dialogs.ModelDialogAnswers.empty());
    if (!ok) {
      EXPECT_EQ(ship.UndoCount(), steps);
      EXPECT_FALSE(ship.FileChanged());
      EXPECT_EQ(ModelBytes(ship), before);
    }
    for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(cases.GetLoadCase(i)->Solved()) << ok << i;
    EXPECT_EQ(cases.GetLoadCase(0)->Solution().Draft, draft) << ok;
    EXPECT_EQ(cases.GetLoadCase(1)->Solution().GM_0, gm) << ok;
  }
}

TEST_F(DamageStabilityWindow, GenerateAsksBeforeHandMadeCasesGo) {
  Generate();
  Damage().GetPortCase(0)->SetAutoGenerated(false);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  ui->Answers.push_back(mrNo);
  dialog.GenerateDamageCases->trigger();  // no generation dialog shows after No
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("1 damage case(s) were added or edited by hand"), std::string::npos);
  EXPECT_FALSE(Damage().GetPortCase(0)->AutoGenerated());

  ui->Answers.push_back(mrYes);
  WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog&) {}, true);
  dialog.GenerateDamageCases->trigger();
  EXPECT_EQ(ui->ShownTexts().size(), 2u);
  ASSERT_EQ(Damage().NumberOfPortCases(), 3);
  EXPECT_TRUE(Damage().GetPortCase(0)->AutoGenerated());
  // Nothing hand-made any more: no question.
  WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog&) {}, true);
  dialog.GenerateDamageCases->trigger();
  EXPECT_EQ(ui->ShownTexts().size(), 2u);
}

// Each refusal shows one clear message and leaves the model as it was.
TEST_F(DamageStabilityWindow, RefusedInputChangesNothing) {
  struct TCase {
    const char* Name;
    std::function<void(TNavoShip&)> Break;
    const char* Message;
  };
  const TCase cases[] = {
      {"no draft", [](TNavoShip& S) { S.ProjectSettings().FMainparticularsHasBeenset = false; },
       "You have to set the mainparticulars first!"},
      {"no criteria", [](TNavoShip& S) { S.DamageStability().Preferences().SetCriteria(nullptr); },
       "Damage stability: no damage stability criteria are chosen. Choose a set with the button Stability criteria "
       "on the Damage stability page of the project settings (Project... in the menu bar)."},
  };
  for (const TCase& c : cases) {
    TNavoShip broken;
    BuildWingTankBarge(broken);
    broken.ProjectSettings().FMainparticularsHasBeenset = true;
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
    broken.DamageStability().Preferences().SetCriteria(std::move(section));
    c.Break(broken);
    TNavoEdit::OfShip(broken).SetDialogs(&dialogs);
    const std::vector<uint8_t> before = ModelBytes(broken);
    const size_t shown = ui->ShownTexts().size();
    dialogs.ModelDialogsShown.clear();
    TNavoEdit::OfShip(broken).Analysis().Hydrostatics_DamageStability();
    ASSERT_EQ(ui->ShownTexts().size(), shown + 1) << c.Name;
    EXPECT_NE(ui->ShownTexts().back().find(c.Message), std::string::npos) << c.Name << ": " << ui->ShownTexts().back();
    EXPECT_TRUE(dialogs.ModelDialogsShown.empty()) << c.Name;
    EXPECT_EQ(broken.UndoCount(), 0) << c.Name;
    EXPECT_EQ(ModelBytes(broken), before) << c.Name;
  }
}

TEST_F(DamageStabilityWindow, TanksInErrorAreListedAndNothingIsGeneratedOrSolved) {
  TNavoTank& broken = *ship.TankList().AddNewTank();
  broken.SetDescription("Broken");
  auto* box = static_cast<TNavoTankBoxCompartment*>(broken.AddNewCompartment(ctBoxAdvanced));
  box->SetClipShell(false);
  tanktest::SetBox(*box, "0", "4", "0", "2", "0", "2");
  box->SetBound(bbHeightTopForwOutside, "2.5");
  SelectDepartureLoadCase(ship);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  ui->Answers.clear();
  const std::vector<uint8_t> before = ModelBytes(ship);
  const size_t shown = ui->ShownTexts().size();
  dialog.GenerateDamageCases->trigger();  // refused before the generation dialog
  dialog.SolveAll->trigger();
  ASSERT_EQ(ui->ShownTexts().size(), shown + 2);
  for (size_t i = shown; i < shown + 2; ++i) {
    EXPECT_EQ(ui->ShownTexts()[i].rfind("The following tanks contain errors:\r\n", 0), 0u);
    EXPECT_NE(ui->ShownTexts()[i].find("Broken"), std::string::npos);
  }
  EXPECT_EQ(ModelBytes(ship), before);
  EXPECT_TRUE(dialogs.Reports.empty());
}

TEST_F(DamageStabilityWindow, ALayoutIsOfferedOnlyForAModelWithTanks) {
  // With tanks and no arrangement view: asked, and Yes lays the views out.
  TNavoShip fresh;
  BuildWingTankBarge(fresh);
  ASSERT_EQ(fresh.DamageStability().TankArrangement().NumberOfViews(), 0);
  ui->Answers.push_back(mrYes);
  {
    TNavoDamageStabilityDialog dialog;
    dialog.Prepare(fresh);
  }
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0],
            "You have not created a tank arrangement view.\nDo you want to generate a default layout?");
  EXPECT_EQ(ui->Shown[0].caption, "Confirmation");
  EXPECT_GT(fresh.DamageStability().TankArrangement().NumberOfViews(), 0);

  // Without tanks nothing is asked; the window works on an empty tree.
  TNavoShip bare;
  BuildCreasedBoxBarge(bare, 100, 20, 10);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(bare);
  EXPECT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(dialog.PortParentNode()->childCount(), 0);
}

TEST_F(DamageStabilityWindow, LooksLikeATreeBesideTheArrangementWithACaseSelected) {
  Generate();
  SelectDepartureLoadCase(ship)->SetDescription("Departure");
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  dialog.resize(900, 560);
  dialog.show();
  dialog.TreeView->setCurrentItem(dialog.FindNode(Damage().GetPortCase(1)));
  ASSERT_EQ(dialog.ActiveCase(), Damage().GetPortCase(1));
  dialog.Viewport().ZoomExtents();
  QApplication::processEvents();
  // The tree: each side with its cases under it, the case chosen selected and in view.
  const std::string p0 = PortDescription(0), p1 = PortDescription(1), p2 = PortDescription(2);
  EXPECT_EQ(TreeLines(*dialog.TreeView),
            (Lines{"Port side[1]: " + p0 + "[1] " + p1 + "[1] " + p2 + "[1]", "Starboard side[0]:"}));
  QTreeWidgetItem* chosen = dialog.FindNode(Damage().GetPortCase(1));
  EXPECT_TRUE(chosen->isSelected());
  EXPECT_TRUE(dialog.TreeView->viewport()->rect().contains(dialog.TreeView->visualItemRect(chosen)));
  // Beside it the load case, ticked.
  ASSERT_EQ(dialog.LoadCaseBox->Count(), 1);
  EXPECT_EQ(dialog.LoadCaseBox->item(0)->text().toStdString(), "Departure");
  EXPECT_TRUE(dialog.LoadCaseBox->Checked(0));
  // Every text of the window whole, the menus shown, nothing over another; the arrangement
  // whole in its frame, its names and figures whole, apart and no smaller than the window's
  // font.
  EXPECT_EQ(UnreadableTexts(dialog), Lines{});
  EXPECT_EQ(CornersOutsideView(dialog.Viewport()), Lines{});
  {
    const TRecordedViewport recorded(dialog.Viewport());
    EXPECT_EQ(UnreadableDrawing(dialog.Viewport(), QFontInfo(dialog.font()).pixelSize()), Lines{});
  }
  SavePicture(dialog, "damage_stability_dialog");
}

}  // namespace
}  // namespace navo::test
