// The main window's tank, critical-point, limiting-VCG and criteria-library actions,
// driven from their menu items on a model with wing tanks, a load case, damage cases, a
// marker, a wind silhouette, a critical point and a criteria set: each opens its window;
// Cancel leaves the model's bytes, undo list and changed flag as they were; OK with an
// edit is one undo step that Undo takes back to the same bytes (none where the command
// changes settings only, or no model at all). The tank editor reaches its own windows.
// Opened on a model without tanks, without a load case, with a tank whose geometry fails
// or with stored settings that are no numbers, each window (the damage windows among them)
// shows no such number, gives a message or stays disabled, and leaves the model as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "dialogs/analysis/max_vcg_dialog.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs/tanks/tank_calibration_dialog.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "foundation/file_buffer.h"
#include "model/critical_point.h"
#include "model/marker.h"
#include "model/wind_silhouette.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/model_bytes.h"
#include "support/grid_input.h"
#include "support/model_state.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/wing_tank_barge.h"
#include "tanks/box_compartment.h"

namespace navo {
namespace {


// The model the windows are tried on, and the ways it can be wrong.
enum class TModel { Full, NoTanks, NoLoadCase, BrokenTank };

void AddCriteriaSet(TNavoShip& Ship, float RequiredGM) {
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetDescription("GM 0.15");
  gm->SetRequiredGM(RequiredGM);
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Barge set");
  section->Add(std::move(gm));
  Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
}

void BuildModel(TNavoShip& Ship, TModel Kind) {
  if (Kind == TModel::NoTanks) {
    test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
    Ship.ProjectSettings().SetProjectDraft(4);
  } else {
    test::BuildWingTankBarge(Ship);
  }
  Ship.ProjectSettings().FMainparticularsHasBeenset = true;
  if (Kind != TModel::NoLoadCase) test::SelectDepartureLoadCase(Ship);
  if (Kind != TModel::NoTanks) {
    std::string message;
    EXPECT_TRUE(Ship.DamageStability().GenerateDamageCases(message)) << message;
  }
  auto damageCriteria = std::make_unique<TNavoCriterionSection>(nullptr);
  damageCriteria->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  Ship.DamageStability().Preferences().SetCriteria(std::move(damageCriteria));
  if (Kind == TModel::BrokenTank) {
    // An advanced box whose top is warped out of its plane cannot be built.
    TNavoTank& tank = *Ship.TankList().AddNewTank();
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxAdvanced));
    box->SetClipShell(false);
    tanktest::SetBox(*box, "0", "4", "0", "2", "0", "2");
    box->SetBound(bbHeightTopForwOutside, "2.5");
    tank.SetDescription("Warped");
    EXPECT_TRUE(tank.GetError());
  }
  TNavoMarker* marker = Ship.NewMarker();
  for (float x : {10.0f, 50.0f, 90.0f}) marker->Curve().Add(T3DCoordinate{x, 10, 10});
  Ship.AddWindSilhouette()->SetDescription("Side");
  TNavoCriticalPoint* vent = Ship.AddCriticalPoint();
  vent->FPointType = ctDownFlooding;
  vent->FPoint = T3DCoordinate{40, 5, 9};
  vent->FDescription = "Vent";
  AddCriteriaSet(Ship, 0.15f);
  EXPECT_TRUE(test::ReadBackAsFile(Ship));
  // A control point chosen, as for extracting critical points.
  Ship.Surface().ControlPoints()[0]->SetSelected(true);
  // As just opened: nothing unsaved.
  Ship.SetFileChanged(false);
  Ship.MarkSaved();
}

// Everything a window shows in words: labels, fields, buttons, lists, trees and grids.
std::vector<std::string> WindowTexts(QWidget& Window) {
  std::vector<std::string> texts;
  const auto add = [&texts](const QString& Text) {
    if (!Text.isEmpty()) texts.push_back(Text.toStdString());
  };
  for (QLabel* w : Window.findChildren<QLabel*>()) add(w->text());
  for (QLineEdit* w : Window.findChildren<QLineEdit*>()) add(w->text());
  for (QAbstractButton* w : Window.findChildren<QAbstractButton*>()) add(w->text());
  for (QComboBox* w : Window.findChildren<QComboBox*>())
    for (int i = 0; i < w->count(); ++i) add(w->itemText(i));
  for (QListWidget* w : Window.findChildren<QListWidget*>())
    for (int i = 0; i < w->count(); ++i) add(w->item(i)->text());
  for (QTreeWidget* w : Window.findChildren<QTreeWidget*>())
    for (QTreeWidgetItemIterator it(w); *it != nullptr; ++it)
      for (int c = 0; c < (*it)->columnCount(); ++c) add((*it)->text(c));
  for (TNavoStringGrid* g : Window.findChildren<TNavoStringGrid*>()) {
    if (!g->OnGetCellText) continue;
    for (int32_t r = 0; r < g->RowCount(); ++r)
      for (int32_t c = 0; c < g->ColCount(); ++c) texts.push_back(test::Cell(*g, c, r));
  }
  return texts;
}

// The texts that show a number that is none ("NAN", "-INF", "nan").
std::vector<std::string> NoNumbers(const std::vector<std::string>& Texts) {
  static const QRegularExpression kNoNumber("(^|[^A-Za-z])[-+]?(nan|inf)([^A-Za-z]|$)",
                                            QRegularExpression::CaseInsensitiveOption);
  std::vector<std::string> found;
  for (const std::string& t : Texts)
    if (kNoNumber.match(QString::fromStdString(t)).hasMatch()) found.push_back(t);
  return found;
}

QAbstractButton* Button(QWidget& Window, const char* Name) { return Window.findChild<QAbstractButton*>(Name); }

// Cancel as the user gives it: the Cancel button, or the close box where the window has
// no Cancel button of its own (the sounding tables, the library's editor).
void CancelWindow(QDialog& Window) {
  QAbstractButton* cancel = Button(Window, "CancelButton");
  if (cancel != nullptr && cancel->isVisible()) cancel->click();
  if (Window.isVisible()) Window.reject();
}

void OkWindow(QDialog& Window) {
  Button(Window, "OKButton")->click();
  // A refused OK must not leave a test waiting.
  if (Window.isVisible()) Window.reject();
}

void TriggerWith(QAction& Action, const std::function<void(QDialog*)>& Steps) {
  test::WithModal([&Action] { Action.trigger(); }, Steps);
}

std::string ClassOf(const QDialog* Window) { return Window != nullptr ? Window->metaObject()->className() : ""; }


// The library of criteria sets is the program's own: each test leaves it as it found it.
class ScopedLibrary {
 public:
  ScopedLibrary() {
    InstallStabilityCriteriaDialog();
    GlobalCriteriaList().SaveBinary(FSaved);
  }
  ~ScopedLibrary() {
    FSaved.Reset();
    GlobalCriteriaList().LoadBinary(FSaved);
    GlobalCriteriaList().SetChanged(false);
    TNavoCriteriaList::SetEditor({});
  }
  static std::vector<uint8_t> Bytes() {
    TNavoFileBuffer buffer;
    GlobalCriteriaList().SaveBinary(buffer);
    return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
  }

 private:
  TNavoFileBuffer FSaved;
};

// One window behind a menu action: the window it opens, an edit a user makes in it, and
// how many undo steps OK with that edit takes.
struct TWindowAction {
  const char* Action;
  const char* Window;
  std::function<void(QDialog&, const test::ScratchFolder&, HeadlessUi&)> Edit;
  int32_t StepsOnOk;
};

const std::vector<TWindowAction>& WindowActions() {
  static const std::vector<TWindowAction> actions = {
      {"EditTanks", "navo::TNavoTankEditDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) { static_cast<TNavoTankEditDialog&>(W).NewTank->trigger(); },
       1},
      {"ViewTankArrangement", "navo::TNavoTankArrangementDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) {
         static_cast<TNavoTankArrangementDialog&>(W).LayoutSideBySide->trigger();
       },
       1},
      // The sounding-table settings are kept in the model file: storing them is a step.
      {"TankCalibration", "navo::TNavoTankCalibrationDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) {
         test::TypeLine(*static_cast<TNavoTankCalibrationDialog&>(W).Interval, "0,25");
       },
       1},
      {"EditCriticalPoints", "navo::TNavoCriticalPointsDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) {
         test::TypeInto(*static_cast<TNavoCriticalPointsDialog&>(W).PointGrid, 2, 1, "42,5");
       },
       1},
      {"ExtractCriticalPoints", "navo::TNavoExtractCriticalPointsDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) {
         auto& d = static_cast<TNavoExtractCriticalPointsDialog&>(W);
         d.ComboBox->setCurrentIndex(ctDeckLine);
         test::TypeLine(*d.Edit3, "0,5");
       },
       1},
      {"MaxVCG", "navo::TNavoMaxVCGDialog",
       [](QDialog& W, const test::ScratchFolder&, HeadlessUi&) {
         auto& d = static_cast<TNavoMaxVCGDialog&>(W);
         test::TypeLine(*d.Edit1, "2,5");
         d.ComboBox1->setCurrentIndex(1);
       },
       1},
      // The library is no part of the model: kept on OK once saved, never a model step.
      {"EditCriteria", "navo::TNavoStabilityCriteriaDialog",
       [](QDialog& W, const test::ScratchFolder& Folder, HeadlessUi& Ui) {
         auto& d = static_cast<TNavoStabilityCriteriaDialog&>(W);
         d.SetActiveItem(nullptr);
         d.NewSection->trigger();
         Ui.FileAnswers.push_back((Folder.Path() / "own.crt").string());
         d.FileSave->trigger();
       },
       0},
  };
  return actions;
}

class ModelWindowActions : public ::testing::Test {
 protected:
  // Typed as a user of a decimal comma types.
  test::TScopedLocale locale{test::kCommaLocale};
  ScopedHeadlessUi ui;
  ScopedLibrary library;
  test::ScratchFolder folder{"navo_model_windows"};
};

TEST_F(ModelWindowActions, EachOpensFromItsMenuCancelLeavesTheModelAndOkIsOneStepThatUndoTakesBack) {
  for (const TWindowAction& a : WindowActions()) {
    SCOPED_TRACE(a.Action);
    TMainForm form;
    TNavoShip& ship = form.NavoShip();
    BuildModel(ship, TModel::Full);
    form.ShowDefaultWindows();
    form.UpdateMenu();
    QAction& action = *form.Action(a.Action);
    ASSERT_TRUE(action.isEnabled());
    ASSERT_TRUE(form.IsBuilt(a.Action));
    const std::vector<uint8_t> library = ScopedLibrary::Bytes();

    const test::TModelState before = test::ModelState(ship);
    std::string shown;
    TriggerWith(action, [&](QDialog* W) {
      shown = ClassOf(W);
      if (W == nullptr) return;
      // A picture of the window as the menu item opened it, to look at.
      EXPECT_TRUE(W->grab().save(
          QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/menu_" + a.Action + ".png"), "PNG"));
      a.Edit(*W, folder, *ui);
      CancelWindow(*W);
    });
    EXPECT_EQ(shown, a.Window);
    EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
    if (std::string(a.Action) == "EditCriteria") {
      EXPECT_TRUE(ScopedLibrary::Bytes() == library) << "a cancelled library is put back";
    }

    ASSERT_TRUE(action.isEnabled());
    shown.clear();
    TriggerWith(action, [&](QDialog* W) {
      shown = ClassOf(W);
      if (W == nullptr) return;
      a.Edit(*W, folder, *ui);
      OkWindow(*W);
    });
    EXPECT_EQ(shown, a.Window);
    EXPECT_EQ(ship.UndoCount(), before.Steps + a.StepsOnOk);
    if (a.StepsOnOk == 0) continue;
    EXPECT_TRUE(ship.FileChanged());
    EXPECT_FALSE(test::ModelData(ship) == before.Bytes) << "OK kept the edit";
    form.Action("Undo")->trigger();
    EXPECT_TRUE(test::ModelData(ship) == before.Bytes) << "Undo takes the step back";
    EXPECT_FALSE(ship.FileChanged());
  }
}

TEST_F(ModelWindowActions, OkStoresWhatTheWindowShows) {
  TMainForm form;
  TNavoShip& ship = form.NavoShip();
  BuildModel(ship, TModel::Full);
  form.UpdateMenu();
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.FMaxVCGHeelingSide = hhAuto;
  ship.GetWindSilhouette(0)->FSelected = false;
  bool noSide = false;
  TriggerWith(*form.Action("MaxVCG"), [&](QDialog* W) {
    ASSERT_NE(W, nullptr);
    auto& d = static_cast<TNavoMaxVCGDialog&>(*W);
    noSide = d.ComboBox1->currentIndex() == -1;
    EXPECT_EQ(d.ComboBox1->itemText(1).toStdString(), "Starboard side");
    EXPECT_EQ(d.findChild<QLabel*>("_Label5")->text().toStdString(), "Heel to: ");
    ASSERT_EQ(d.CheckListBox->Count(), 1);
    EXPECT_FALSE(d.CheckListBox->Checked(0));
    d.CheckListBox->SetChecked(0, true);
    d.CheckBox1->setChecked(false);
    test::TypeLine(*d.Edit6, "0,5");
    OkWindow(d);
  });
  EXPECT_TRUE(noSide) << "no side stored: none chosen";
  EXPECT_EQ(p.FMaxVCGHeelingSide, hhAuto);
  EXPECT_FLOAT_EQ(p.FMaxVCGTrimStep, 0.5f);
  EXPECT_FALSE(p.FMaxVCGShowPoints);
  EXPECT_TRUE(ship.GetWindSilhouette(0)->FSelected);

  TriggerWith(*form.Action("TankCalibration"), [&](QDialog* W) {
    ASSERT_NE(W, nullptr);
    test::TypeLine(*static_cast<TNavoTankCalibrationDialog&>(*W).Interval, "0,25");
    OkWindow(*W);
  });
  EXPECT_FLOAT_EQ(p.FTankCalibrationInterval, 0.25f);

  const int32_t points = ship.NumberOfCriticalPoints();
  TriggerWith(*form.Action("ExtractCriticalPoints"), [&](QDialog* W) {
    ASSERT_NE(W, nullptr);
    static_cast<TNavoExtractCriticalPointsDialog&>(*W).ComboBox->setCurrentIndex(ctDeckLine);
    OkWindow(*W);
  });
  ASSERT_EQ(ship.NumberOfCriticalPoints(), points + 1);
  EXPECT_EQ(ship.GetCriticalPoint(points)->Description(), "DL_1");
}

TEST_F(ModelWindowActions, TheLibraryKeepsASavedEditAndTheModelIsNotTouched) {
  TMainForm form;
  TNavoShip& ship = form.NavoShip();
  BuildModel(ship, TModel::Full);
  form.UpdateMenu();
  const int32_t sets = GlobalCriteriaList().Count();
  const test::TModelState before = test::ModelState(ship);
  TriggerWith(*form.Action("EditCriteria"), [&](QDialog* W) {
    ASSERT_NE(W, nullptr);
    auto& d = static_cast<TNavoStabilityCriteriaDialog&>(*W);
    EXPECT_FALSE(d.CancelButton->isVisible()) << "editor mode";
    EXPECT_TRUE(d.FileOpen->isEnabled());
    d.SetActiveItem(nullptr);
    d.NewSection->trigger();
    // Unsaved, OK asks; No keeps the window open.
    ui->Answers.push_back(mrNo);
    d.OKButton->click();
    EXPECT_TRUE(d.isVisible());
    ui->FileAnswers.push_back((folder.Path() / "own.crt").string());
    d.FileSave->trigger();
    d.OKButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(GlobalCriteriaList().Count(), sets + 1);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "own.crt"));
  EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
}

TEST_F(ModelWindowActions, TheTankEditorOpensItsOwnWindowsAndItsCancelLeavesTheModel) {
  TMainForm form;
  TNavoShip& ship = form.NavoShip();
  BuildModel(ship, TModel::Full);
  form.UpdateMenu();
  const test::TModelState before = test::ModelState(ship);
  std::vector<std::string> opened;
  TriggerWith(*form.Action("EditTanks"), [&](QDialog* W) {
    ASSERT_NE(W, nullptr);
    auto& d = static_cast<TNavoTankEditDialog&>(*W);
    d.SetActiveItem(ship.TankList().Tank(0));
    for (QAction* inner : {d.EditSoundingPipe, d.EditOverflow, d.EditExternal, d.EditCriticalPoints, d.Weightgroups,
                           d.EditTankArrangement, d.TankSoundingTables, d.TankOverview, d.PaintArea, d.TankCompareGeometry}) {
      SCOPED_TRACE(inner->objectName().toStdString());
      EXPECT_TRUE(inner->isEnabled());
      TriggerWith(*inner, [&](QDialog* Inner) {
        opened.push_back(ClassOf(Inner));
        if (Inner != nullptr) CancelWindow(*Inner);
      });
    }
    // An extrusion compartment's curves. The cancelled critical points put the model back,
    // tanks included: the tank is chosen again.
    d.SetActiveItem(ship.TankList().Tank(0));
    d.NewExtrusionCompartment->trigger();
    test::WithModal([&d] { d.ExtrusionButtons[0]->click(); },
                    [&](QDialog* Inner) {
                      opened.push_back(ClassOf(Inner));
                      if (Inner != nullptr) CancelWindow(*Inner);
                    });
    CancelWindow(d);
  });
  const std::vector<std::string> expected = {
      "navo::TNavoSoundingPipeDialog",     "navo::TNavoOverflowDialog",        "navo::TNavoExternalTanksDialog",
      "navo::TNavoCriticalPointsDialog",   "navo::TNavoWeightGroupDialog",     "navo::TNavoTankArrangementDialog",
      "navo::TNavoTankCalibrationDialog",  "navo::TNavoReportViewer",          "navo::TNavoReportViewer",
      "navo::TNavoReportViewer",
      "navo::TNavoExtrusionCurveDialog"};
  EXPECT_EQ(opened, expected);
  EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
}

// The model a first start gives, the default hull, counts as unchanged ("New model", no
// "*"): each window opened from its menu and cancelled keeps it so, and its bytes and undo
// list as they were.
TEST_F(ModelWindowActions, OnTheNewDefaultHullCancelLeavesTheChangedFlagAsItWas) {
  std::vector<std::pair<const char*, std::vector<int32_t>>> windows;
  for (const TWindowAction& a : WindowActions()) windows.push_back({a.Action, {}});
  windows.push_back({"DamageStability", {mrNo}});
  windows.push_back({"ProbDamStab", {mrNo}});
  int32_t opened = 0;
  for (const auto& [action, answers] : windows) {
    SCOPED_TRACE(action);
    TMainForm form;
    form.StartNewModel();
    TNavoShip& ship = form.NavoShip();
    ASSERT_FALSE(ship.FileChanged());
    form.UpdateMenu();
    if (!form.Action(action)->isEnabled()) continue;
    const test::TModelState before = test::ModelState(ship);
    ui->Answers = {answers.begin(), answers.end()};
    std::string shown;
    TriggerWith(*form.Action(action), [&](QDialog* W) {
      shown = ClassOf(W);
      if (W != nullptr) CancelWindow(*W);
    });
    if (!shown.empty()) ++opened;
    EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
    EXPECT_FALSE(ship.FileChanged());
    EXPECT_FALSE(form.windowTitle().contains('*')) << form.windowTitle().toStdString();
  }
  EXPECT_GE(opened, 3) << "the tank editor, the critical points and the extraction open on the new hull";
}

// The sounding tables window keeps in the model what its file keeps: the tanks ticked (and
// pipes a calculation switched to automatic) and the settings stored on OK. Its run is one
// step exactly when the model's record changed; a calculation alone changes nothing, and
// closing without OK leaves the model as it was. The report a calculation shows is closed
// once it is up, not at the first event the calculation lets through.
TEST_F(ModelWindowActions, SoundingTablesTakeAStepOnlyWhenTheModelsRecordChanged) {
  struct TCase {
    const char* Name;
    bool Tick;        // ticks the first untouched tank
    bool Calculate;   // runs the tables (the report shown and closed)
    bool Ok;
    bool Step;
  };
  const TCase cases[] = {{"calculated, OK", false, true, true, false},
                         {"calculated, closed", false, true, false, false},
                         {"a tank ticked, calculated, OK", true, true, true, true},
                         {"a tank ticked, closed", true, false, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMainForm form;
    TNavoShip& ship = form.NavoShip();
    BuildModel(ship, TModel::Full);
    // One tank ticked as the model was saved, so that the tables can be calculated.
    ship.TankList().Tank(0)->SetUsedInSoundingTable(true);
    EXPECT_TRUE(test::ReadBackAsFile(ship));
    ship.SetFileChanged(false);
    ship.MarkSaved();
    form.UpdateMenu();
    const test::TModelState before = test::ModelState(ship);
    std::string reported;
    bool closed = false;
    TriggerWith(*form.Action("TankCalibration"), [&](QDialog* W) {
      ASSERT_NE(W, nullptr);
      auto& d = static_cast<TNavoTankCalibrationDialog&>(*W);
      if (c.Tick) {
        ASSERT_GE(d.Tanklist->Count(), 2);
        d.Tanklist->SetChecked(1, true);
        ASSERT_EQ(d.SelectedTanks().size(), 2u);
      }
      if (c.Calculate) {
        ASSERT_TRUE(d.Calculate->isEnabled());
        test::WithModal([&d] { d.Calculate->trigger(); },
                        [&](QDialog* Report) {
                          reported = ClassOf(Report);
                          if (Report != nullptr) Report->reject();
                        });
        ASSERT_TRUE(d.isVisible()) << "the sounding tables window outlives its report";
      }
      if (c.Ok)
        OkWindow(d);
      else
        CancelWindow(d);
      closed = !d.isVisible();
    });
    EXPECT_EQ(reported, c.Calculate ? "navo::TNavoReportViewer" : "");
    EXPECT_TRUE(closed);
    const test::TModelState after = test::ModelState(ship);
    if (!c.Step) {
      EXPECT_TRUE(after == before) << "bytes, steps and changed flag as they were";
      continue;
    }
    EXPECT_EQ(after.Steps, before.Steps + 1);
    EXPECT_TRUE(after.Changed);
    EXPECT_FALSE(after.Bytes == before.Bytes);
    form.Action("Undo")->trigger();
    EXPECT_TRUE(test::ModelState(ship).Bytes == before.Bytes) << "Undo takes the tick back";
    EXPECT_FALSE(ship.FileChanged());
  }
}

// Bad models: each window opened from its menu shows no number that is none and leaves
// the model as it was, or its action is disabled by its rule, or a message says why.
TEST_F(ModelWindowActions, BadModelsGiveAMessageOrADisabledActionAndNeverANaNOrAChange) {
  struct TBadModel {
    const char* Name;
    TModel Kind;
  };
  const TBadModel models[] = {{"without tanks", TModel::NoTanks},
                              {"without a load case", TModel::NoLoadCase},
                              {"with a tank whose geometry fails", TModel::BrokenTank}};
  // A model file whose settings hold a number that is none is refused as it is read, so
  // no window meets such a model (the model file's own tests hold that).
  // The windows, and the damage windows only looked at: their question whether to lay
  // the tanks out answered No, as laying them out is an edit of its own. They calculate
  // at a raised precision, and the model here is not drawn again afterwards: its tanks
  // must be in the record as they were built before.
  struct TOpened {
    const char* Action;
    const char* Window;
    std::vector<int32_t> Answers;
  };
  std::vector<TOpened> windows;
  for (const TWindowAction& a : WindowActions()) windows.push_back({a.Action, a.Window, {}});
  windows.push_back({"DamageStability", "navo::TNavoDamageStabilityDialog", {mrNo}});
  windows.push_back({"ProbDamStab", "navo::TNavoProbDamStabDialog", {mrNo}});
  for (const TBadModel& m : models) {
    for (const TOpened& a : windows) {
      SCOPED_TRACE(std::string(a.Action) + " on a model " + m.Name);
      ScopedHeadlessUi local;
      TMainForm form;
      TNavoShip& ship = form.NavoShip();
      BuildModel(ship, m.Kind);
      form.UpdateMenu();
      QAction& action = *form.Action(a.Action);
      const bool enabled = ComputeMenuState(form.MenuFacts(), "Undo").Actions.at(a.Action).Enabled;
      EXPECT_EQ(action.isEnabled(), enabled) << "enabled by its rule";
      if (!action.isEnabled()) continue;
      const test::TModelState before = test::ModelState(ship);
      local->Answers = {a.Answers.begin(), a.Answers.end()};
      std::string shown;
      std::vector<std::string> noNumbers;
      TriggerWith(action, [&](QDialog* W) {
        shown = ClassOf(W);
        if (W == nullptr) return;
        noNumbers = NoNumbers(WindowTexts(*W));
        CancelWindow(*W);
      });
      EXPECT_TRUE(shown == a.Window || !local->Shown.empty()) << "a window or a message";
      EXPECT_EQ(noNumbers, std::vector<std::string>{});
      for (const std::string& text : local->ShownTexts()) EXPECT_EQ(NoNumbers({text}), std::vector<std::string>{});
      EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
    }
  }
}

// After an Undo there is a step to redo: each window opened and cancelled (the damage
// windows' layout question answered No) keeps it, with the list's position, and Redo
// then gives back the edit that was undone.
TEST_F(ModelWindowActions, CancelAfterAnUndoKeepsTheStepToRedo) {
  std::vector<std::pair<const char*, std::vector<int32_t>>> windows;
  for (const TWindowAction& a : WindowActions()) windows.push_back({a.Action, {}});
  windows.push_back({"DamageStability", {mrNo}});
  windows.push_back({"ProbDamStab", {mrNo}});
  for (const auto& [action, answers] : windows) {
    SCOPED_TRACE(action);
    TMainForm form;
    TNavoShip& ship = form.NavoShip();
    BuildModel(ship, TModel::Full);
    form.ShowDefaultWindows();
    form.UpdateMenu();
    TriggerWith(*form.Action("MaxVCG"), [&](QDialog* W) {
      ASSERT_NE(W, nullptr);
      test::TypeLine(*static_cast<TNavoMaxVCGDialog&>(*W).Edit1, "2,5");
      OkWindow(*W);
    });
    const std::vector<uint8_t> edited = test::ModelData(ship);
    form.Action("Undo")->trigger();
    const test::TModelState before = test::ModelState(ship);
    ASSERT_GT(before.Steps, before.Position) << "a step to redo";
    ui->Answers = {answers.begin(), answers.end()};
    std::string shown;
    TriggerWith(*form.Action(action), [&](QDialog* W) {
      shown = ClassOf(W);
      if (W != nullptr) CancelWindow(*W);
    });
    EXPECT_FALSE(shown.empty());
    const test::TModelState after = test::ModelState(ship);
    EXPECT_EQ(after.Steps, before.Steps);
    EXPECT_EQ(after.Position, before.Position);
    EXPECT_TRUE(after == before) << "Cancel left the model changed";
    form.UpdateMenu();
    ASSERT_TRUE(form.Action("Redo")->isEnabled());
    form.Action("Redo")->trigger();
    EXPECT_TRUE(test::ModelData(ship) == edited) << "Redo gives back the undone edit";
  }
}

// The damage windows opened from the menu on the model as its file reads back, their
// question whether to lay the tanks out answered Yes: the probabilistic window's Cancel
// puts the model back, layout and all; the deterministic window lays them out as its one
// step, which Undo takes back. NAVO_SCREENSHOT_DIR keeps the file, to look at the windows
// in the modeller (scripts/modeller-screenshot).
TEST_F(ModelWindowActions, TheDamageWindowsLayTheTanksOutWhenAskedAndCancelAsTheirCommandsSay) {
  TMainForm form;
  TNavoShip& ship = form.NavoShip();
  BuildModel(ship, TModel::Full);
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  for (int32_t i = 0; i < 3; ++i) {
    const float aft = 20.0f * static_cast<float>(i + 1);
    prob.AddZone(hhPort, aft, aft + 20.0f).AddTank(ship.TankList().Tank(i), 0, 0, 10);
  }
  const std::string file = folder.File("damage_barge.nbm");
  ASSERT_TRUE(form.Edit().File_Save(file));
  if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
    std::filesystem::copy_file(file, std::filesystem::path(dir) / "damage_barge.nbm",
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(form.OpenModel(file));
  form.ShowDefaultWindows();
  form.UpdateMenu();
  ASSERT_TRUE(form.Action("DamageStability")->isEnabled());
  ASSERT_TRUE(form.Action("ProbDamStab")->isEnabled());

  const test::TModelState before = test::ModelState(ship);
  std::string shown;
  ui->Answers = {mrYes};
  TriggerWith(*form.Action("ProbDamStab"), [&](QDialog* W) {
    shown = ClassOf(W);
    if (W == nullptr) return;
    EXPECT_GT(ship.ProbabilisticDamageStability().FTankArrangement.NumberOfViews(), 0);
    EXPECT_EQ(NoNumbers(WindowTexts(*W)), std::vector<std::string>{});
    CancelWindow(*W);
  });
  EXPECT_EQ(shown, "navo::TNavoProbDamStabDialog");
  EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";

  shown.clear();
  ui->Answers = {mrYes};
  TriggerWith(*form.Action("DamageStability"), [&](QDialog* W) {
    shown = ClassOf(W);
    if (W != nullptr) CancelWindow(*W);
  });
  EXPECT_EQ(shown, "navo::TNavoDamageStabilityDialog");
  // Cancel takes back what the window did, the layout it was asked for included.
  EXPECT_EQ(ship.DamageStability().TankArrangement().NumberOfViews(), 0);
  EXPECT_TRUE(test::ModelState(ship) == before) << "Cancel left the model changed";
  // The layout kept with OK is one step, which Undo takes back.
  ui->Answers = {mrYes};
  TriggerWith(*form.Action("DamageStability"), [&](QDialog* W) {
    if (W != nullptr) OkWindow(*W);
  });
  EXPECT_GT(ship.DamageStability().TankArrangement().NumberOfViews(), 0);
  EXPECT_EQ(ship.UndoCount(), before.Steps + 1);
  EXPECT_TRUE(ship.FileChanged());
  form.Action("Undo")->trigger();
  EXPECT_EQ(ship.DamageStability().TankArrangement().NumberOfViews(), 0);
  EXPECT_TRUE(test::ModelData(ship) == before.Bytes) << "Undo takes the layout back";
}

}  // namespace
}  // namespace navo
