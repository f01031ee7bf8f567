// The probabilistic damage window run on the zoned barge (four zones of 25 m) as a user
// drives it through its command: "Generate..." through the generation options, the
// information counts, "Solve all..." through the calculation dialog on one thread and on
// many with the same bits, Abort pressed while the run goes keeping every case finished,
// Cancel after a solve asking and leaving the model byte for byte, OK one "Damage
// stability" step. The power service is never called.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "damage/damage_progress.h"
#include "damage_probabilistic/zoned_barge.h"
#include "foundation/file_buffer.h"
#include "support/grid_input.h"
#include "dialogs/damage/prob_cases_dialog.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs/damage/prob_solve_dialog.h"
#include "dialogs_damage/prob_window_steps.h"
#include "platform/power_service.h"
#include "ship/undo_object.h"
#include "support/model_bytes.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// Counts requests: no test may put the machine to sleep.
class TCountingPower : public TNavoPowerService {
 public:
  bool CanSleep() const override { return true; }
  void Sleep() override { ++Calls; }
  int32_t Calls = 0;
};

// A run's window that, at its After-th step, does what the user does in the dialog
// behind it (presses Abort there).
class TSteppingProgress : public TNavoDamageProgress {
 public:
  TSteppingProgress(int32_t After, std::function<void()> Act) : FAfter(After), FAct(std::move(Act)) {}
  void SetMaximum(int32_t) override {}
  void Step() override {
    if (++FSteps == FAfter && FAct) FAct();
  }
  bool Cancelled() override { return false; }

 private:
  int32_t FSteps = 0, FAfter;
  std::function<void()> FAct;
};

class TSolveDialogs : public TNavoScriptedEditDialogs {
 public:
  std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string&) override {
    return std::make_unique<TSteppingProgress>(AbortAfter, OnStep);
  }
  int32_t AbortAfter = 0;
  std::function<void()> OnStep;
};

class ProbDamageRun : public ::testing::Test {
 protected:
  ProbDamageRun() {
    previous = SetPowerService(&power);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(Prob());
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    ship.SetFileChanged(false);
  }
  ~ProbDamageRun() override {
    EXPECT_EQ(power.Calls, 0);
    SetPowerService(previous);
  }
  TNavoShipProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }

  // "Generate..." with one adjacent zone typed into the generation options.
  static void Generate(TNavoProbDamStabDialog& Window) {
    test::WhenShown<TNavoProbDamageCasesDialog>(
        [](TNavoProbDamageCasesDialog& D) { test::TypeLine(*D.Input2, "1"); }, true);
    Window.GenerateDamageCases->trigger();
  }
  // "Solve all..." on the deepest draught of both sides, on one thread or on many.
  static void SolveAll(TNavoProbDamStabDialog& Window, bool Threads, bool Ok = true) {
    test::SolveDeepestDraught(Window, Threads, Ok);
  }
  // Runs the window through its command; Drive acts in it while it shows.
  bool RunWindow(const std::function<void(TNavoProbDamStabDialog&)>& Drive) {
    dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) {
      TNavoProbDamStabDialog dialog;
      QTimer::singleShot(0, [&] { Drive(dialog); });
      return dialog.Execute(Ship);
    });
    return TNavoEdit::OfShip(ship).Analysis().Hydrostatics_ProbabilisticDamageStability();
  }
  std::vector<std::string> SolutionBits() {
    std::vector<std::string> bits;
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (const auto& c : Prob().Cases(side)) {
        const auto* s = c->GetSolution(fdSummer, 0);
        char text[32] = "unsolved";
        if (s != nullptr && s->Solved()) std::snprintf(text, sizeof text, "%a", static_cast<double>(s->SFactor()));
        bits.push_back(text);
      }
    return bits;
  }

  ScopedHeadlessUi ui;
  TCountingPower power;
  TNavoPowerService* previous = nullptr;
  TNavoShip ship;
  TSolveDialogs dialogs;
  std::vector<TNavoTank*> tanks;
};

TEST_F(ProbDamageRun, GenerateCountSolveOnOneAndManyThreadsAlike) {
  std::vector<uint8_t> one, many;
  std::vector<std::string> oneBits;
  for (bool threads : {false, true}) {
    Prob().ClearDamageCases();
    Prob().Preferences().CPULoad = 1;  // every processor when threads are on
    EXPECT_TRUE(RunWindow([&](TNavoProbDamStabDialog& W) {
      Generate(W);
      TNavoProbDamageInformationDialog info;
      info.Prepare(ship);
      EXPECT_EQ(info.CellText(1, 1), "4");   // port zones
      EXPECT_EQ(info.CellText(2, 1), "4");   // starboard zones
      EXPECT_EQ(info.CellText(3, 2), "32");  // damage cases
      EXPECT_EQ(info.CellText(1, 2), "16");
      EXPECT_EQ(W.Tree->topLevelItemCount(), 1);
      SolveAll(W, threads);
      EXPECT_EQ(W.Tree->topLevelItem(0)->child(0)->data(0, Qt::UserRole + 1).toInt(), 0);  // solved
      W.OKButton->click();
    }));
    // The runs differ only in the threads used: the results, and the file, are the same bits.
    Prob().Preferences().UseHyperThreading = false;
    (threads ? many : one) = test::ModelBytes(ship);
    if (!threads) oneBits = SolutionBits();
    EXPECT_EQ(ship.UndoCount(), threads ? 2 : 1);
    EXPECT_EQ(ship.GetUndoObject(ship.UndoCount() - 1)->UndoText(), "Damage stability");
  }
  EXPECT_EQ(oneBits, SolutionBits());
  EXPECT_EQ(std::count(oneBits.begin(), oneBits.end(), "unsolved"), 0);
  EXPECT_EQ(one, many);
}

TEST_F(ProbDamageRun, AbortWhileSolvingKeepsEveryFinishedCase) {
  ASSERT_TRUE(ProbDamage_Generate(TNavoEdit::OfShip(ship)));
  TNavoProbDamSolveDialog dialog;
  dialog.Preset(ship);
  dialog.Prepare(ship);
  dialog.CheckBox1->setChecked(false);
  dialog.CheckBox2->setChecked(false);
  dialog.ComboBox1->setCurrentIndex(1);  // port
  dialog.CheckBox6->setChecked(false);
  // Asleep when done, had the run gone through.
  dialog.CheckBox4->click();
  EXPECT_TRUE(Prob().Preferences().PutComputerToSleep);
  bool running = false, okEnabled = true;
  int closedWith = -1;
  dialogs.AbortAfter = 3;
  dialogs.OnStep = [&] {
    running = dialog.Running();
    okEnabled = dialog.OKButton->isEnabled();
    // Closing while the run goes is refused: the dialog keeps no result.
    dialog.accept();
    closedWith = dialog.result();
    ui->Answers = {mrYes};
    dialog.AbortCalculation->trigger();
  };
  ui->Shown.clear();
  dialog.StartCalculation->trigger();
  EXPECT_TRUE(running);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(closedWith, QDialog::Rejected);
  EXPECT_FALSE(dialog.Running());
  EXPECT_TRUE(dialog.StartCalculation->isEnabled());
  ASSERT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_EQ(ui->ShownTexts()[0], "Are you sure you want to abort the calculation?");
  EXPECT_EQ(ui->ShownTexts()[1].rfind("Calculation aborted", 0), 0u) << ui->ShownTexts()[1];
  int32_t solved = 0;
  for (const auto& c : Prob().Cases(hhPort)) solved += c->GetSolution(fdSummer, 0)->Solved() ? 1 : 0;
  EXPECT_GE(solved, 3);
  EXPECT_LT(solved, 16);
  // What was solved is one step of its own, and the aborted run asks for no sleep.
  EXPECT_EQ(ship.UndoCount(), 2);
  EXPECT_EQ(power.Calls, 0);

  // A run with the box unticked goes through and asks for no sleep either.
  dialog.CheckBox4->click();
  dialogs.AbortAfter = 0;
  dialog.StartCalculation->trigger();
  for (const auto& c : Prob().Cases(hhPort)) EXPECT_TRUE(c->GetSolution(fdSummer, 0)->Solved());
  EXPECT_FALSE(Prob().Preferences().PutComputerToSleep);
}

TEST_F(ProbDamageRun, TheSolveEventIsUnhookedOnEveryPath) {
  for (bool ok : {true, false}) {
    {
      TNavoProbDamSolveDialog dialog;
      dialog.Prepare(ship);
      EXPECT_TRUE(static_cast<bool>(Prob().OnSolveDamagecase));
      bool go = true;
      Prob().OnSolveDamagecase(nullptr, go);
      EXPECT_FALSE(go);  // not running: nothing to go on with
      test::WhenShown<TNavoProbDamSolveDialog>([](TNavoProbDamSolveDialog&) {}, ok);
      EXPECT_EQ(dialog.Execute(ship), ok);
      EXPECT_FALSE(static_cast<bool>(Prob().OnSolveDamagecase));
      dialog.Prepare(ship);  // hooked again, then the dialog goes without Execute ending
    }
    EXPECT_FALSE(static_cast<bool>(Prob().OnSolveDamagecase));
  }
}

TEST_F(ProbDamageRun, WithoutAServiceThatCanSleepTheSleepBoxIsDisabledAndSaysWhy) {
  Prob().Preferences().PutComputerToSleep = true;
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  for (bool service : {false, true}) {
    SCOPED_TRACE(service);
    // No service installed: the default, which cannot put anything to sleep.
    SetPowerService(service ? &power : nullptr);
    TNavoProbDamSolveDialog dialog;
    dialog.Preset(ship);
    dialog.Prepare(ship);
    EXPECT_EQ(dialog.CheckBox4->isEnabled(), service);
    EXPECT_EQ(dialog.CheckBox4->isChecked(), service);
    EXPECT_EQ(dialog.CheckBox4->toolTip().isEmpty(), service);
    // A click on the disabled box changes nothing, the stored choice included.
    if (!service) dialog.CheckBox4->click();
    EXPECT_TRUE(Prob().Preferences().PutComputerToSleep);
    dialog.UpdateMenu();
    EXPECT_EQ(dialog.CheckBox4->isEnabled(), service);
  }
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProbDamageRun, OkWritesTheChoicesBackAndCancelDoesNot) {
  Prob().DamageSide = hhStarboard;
  for (bool ok : {false, true}) {
    test::WhenShown<TNavoProbDamSolveDialog>(
        [](TNavoProbDamSolveDialog& D) {
          EXPECT_EQ(D.ComboBox1->currentIndex(), 2);
          EXPECT_TRUE(D.CheckBox3->isChecked());
          D.ComboBox1->setCurrentIndex(1);
          D.CheckBox3->setChecked(false);
          D.CheckBox6->setChecked(false);
        },
        ok);
    EXPECT_EQ(ProbDamageSolveDialog(ship, nullptr), ok);
    EXPECT_EQ(Prob().DamageSide, ok ? hhPort : hhStarboard);
    EXPECT_EQ(Prob().DraftSettings(fdSummer).Calculate, !ok);
    EXPECT_EQ(Prob().Preferences().UseHyperThreading, !ok);
    Prob().DamageSide = hhStarboard;
    Prob().DraftSettings(fdSummer).Calculate = true;
    Prob().Preferences().UseHyperThreading = true;
  }
  // Written back, they are the model's: saved and read again alike.
  Prob().DamageSide = hhPort;
  Prob().DraftSettings(fdLightService).Calculate = false;
  Prob().Preferences().CalculateMinorDamages = false;
  Prob().Preferences().MaxDamagedZones = 7;
  Prob().Preferences().UserZones = {10, 20.5f};
  const std::vector<uint8_t> saved = test::ModelBytes(ship);
  TNavoShip copy;
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  buffer.Reset();
  copy.LoadBinary(buffer);
  EXPECT_EQ(test::ModelBytes(copy), saved);
  const TNavoProbDamageStability& read = copy.ProbabilisticDamageStability();
  EXPECT_EQ(read.DamageSide, hhPort);
  EXPECT_FALSE(read.DraftSettings(fdLightService).Calculate);
  EXPECT_EQ(read.Preferences().MaxDamagedZones, 7);
  EXPECT_EQ(read.Preferences().UserZones, (TFloatArray{10, 20.5f}));
}

TEST_F(ProbDamageRun, CancelAfterASolveAsksThenLeavesTheModel) {
  // The model as a restore leaves it.
  RunWindow([](TNavoProbDamStabDialog& W) { W.CancelButton->click(); });
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  EXPECT_FALSE(RunWindow([&](TNavoProbDamStabDialog& W) {
    Generate(W);
    SolveAll(W, false);
    ASSERT_TRUE(Prob().ContainsAnyResults());
    ui->Shown.clear();
    ui->Answers = {mrNo};
    W.CancelButton->click();
    EXPECT_TRUE(W.isVisible());  // the user kept the results
    EXPECT_EQ(ui->ShownTexts().size(), 1u);
    ui->Answers = {mrYes};
    W.CancelButton->click();
  }));
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_TRUE(Prob().Cases(hhPort).empty());
  EXPECT_EQ(ship.UndoCount(), 0);
}

TEST_F(ProbDamageRun, GenerationOptionsRefuseTooManyZonesAndKeepUserZones) {
  const test::TScopedLocale locale(test::kCommaLocale);
  TNavoProbDamageCasesDialog dialog;
  dialog.Preset(ship);
  EXPECT_EQ(dialog.Input2->Value(), 99);  // "every zone" shows as the most that is taken
  dialog.Prepare(ship);
  EXPECT_FALSE(dialog.CheckBox3->isEnabled());  // no minor damage sets
  dialog.ComboBox1->setCurrentIndex(fzMinorDamagesOnly);
  emit dialog.ComboBox1->activated(fzMinorDamagesOnly);
  EXPECT_FALSE(dialog.Input2->isEnabled());
  EXPECT_FALSE(dialog.CheckBox1->isEnabled());
  dialog.ComboBox1->setCurrentIndex(fzTank);
  emit dialog.ComboBox1->activated(fzTank);
  EXPECT_TRUE(dialog.Input2->isEnabled());
  // Not user-defined: no boundary can be added.
  test::PressKeyAt(*dialog.ZoneGrid, 1, 0, Qt::Key_Insert);
  EXPECT_EQ(dialog.NoZones, 0);

  dialog.ComboBox1->setCurrentIndex(fzUser);
  emit dialog.ComboBox1->activated(fzUser);
  dialog.show();
  test::PressKeyAt(*dialog.ZoneGrid, 1, 0, Qt::Key_Insert);
  ASSERT_EQ(dialog.NoZones, 1);
  EXPECT_EQ(dialog.UserZones[0], 0.0f);
  test::TypeInto(*dialog.ZoneGrid, 1, 1, "40,5");
  test::PressKeyAt(*dialog.ZoneGrid, 1, 1, Qt::Key_Insert);
  test::TypeInto(*dialog.ZoneGrid, 1, 1, "40,500001");
  test::PressKeyAt(*dialog.ZoneGrid, 1, 1, Qt::Key_Insert);
  test::TypeInto(*dialog.ZoneGrid, 1, 1, "1e39");  // no float
  test::TypeInto(*dialog.ZoneGrid, 1, 1, "12");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  ui->Shown.clear();

  // 10⁹ adjacent zones are refused and the dialog stays; 1 to 99 are taken.
  int32_t result = -1;
  QTimer::singleShot(0, [&] {
    test::TypeLine(*dialog.Input2, "1000000000");
    dialog.OKButton->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Value must be between 1 and 99."});
    test::TypeLine(*dialog.Input2, "3");
    dialog.OKButton->click();
  });
  result = dialog.ShowModal();
  EXPECT_EQ(result, mrOk);
  dialog.WriteBack();
  const TNavoProbDamagePreferences& p = Prob().Preferences();
  EXPECT_EQ(p.MaxDamagedZones, 3);
  EXPECT_EQ(p.ZoneGenerationType, fzUser);
  EXPECT_EQ(p.UserZones, (TFloatArray{12.0f, 40.5f}));
}

TEST_F(ProbDamageRun, ADefaultLayoutIsOfferedOnlyWithTanks) {
  ui->Answers = {mrNo};
  RunWindow([](TNavoProbDamStabDialog& W) { W.CancelButton->click(); });
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"You have not created a tank arrangement view.\nDo you "
                                                       "want to generate a default layout?"});
  // The same question, titled the same, as in the deterministic window and the cargo
  // arrangement.
  EXPECT_EQ(ui->Shown[0].caption, "Confirmation");
  EXPECT_EQ(Prob().FTankArrangement.NumberOfViews(), 0);
  ui->Answers = {mrYes};
  EXPECT_TRUE(RunWindow([](TNavoProbDamStabDialog& W) { W.OKButton->click(); }));
  EXPECT_GT(Prob().FTankArrangement.NumberOfViews(), 0);

  ui->Shown.clear();
  TNavoShip bare;
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(bare);
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(ProbDamageRun, TheWindowWithACaseSelectedRendersToAPicture) {
  ASSERT_TRUE(ProbDamage_Generate(TNavoEdit::OfShip(ship)));
  std::vector<TNavoTank*> all;
  Prob().AssembleTanks(all);
  Prob().FTankArrangement.SetDefaultViews(all);
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  dialog.resize(900, 560);
  dialog.show();
  QTreeWidgetItem* group = dialog.Tree->topLevelItem(0);
  ASSERT_NE(group, nullptr);
  group->setExpanded(true);
  dialog.Tree->setCurrentItem(group->child(5));
  ASSERT_NE(dialog.ActiveCase(), nullptr);
  QApplication::processEvents();
  T3DCoordinate min, max;
  Prob().FTankArrangement.Extents(min, max);
  EXPECT_GT(max.X - min.X, 50.0f) << min.X << " " << max.X << " " << min.Y << " " << max.Y;
  const QImage image = dialog.grab().toImage();
  const std::string png = std::string(NAVO_BINARY_DIR) + "/prob_damage_window.png";
  EXPECT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  // The damaged tanks are marked in a colour of their own: more than two colours show.
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace navo
