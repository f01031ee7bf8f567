// The project settings dialog's buttons and pages driven as a user drives them: the
// criteria sets, the envelope and arrangement windows, the drawings of the profile and body
// plan, every setting through the model file, and every page in sight at a small height.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/files/settings_edit.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "foundation/file_buffer.h"
#include "dialogs/tanks/tank_windows.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "loading/load_case_list.h"
#include "model/draft_mark.h"
#include "ship/loadicator_data.h"
#include "ship/ship_loading.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/model_criterion_section.h"
#include "tanks/tank_fixtures.h"
#include "ship/tank_list.h"
#include "support/loadicator_drawings.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scratch_folder.h"
#include "support/settings_dialogs.h"
#include "dialogs_modelling/project_settings_dialog_fixture.h"

namespace navo {
namespace {

using test::ProjectSettingsDialogTest;

TEST_F(ProjectSettingsDialogTest, CriteriaButtonsStoreTheChosenSets) {
  struct TStubs {
    TStubs() { SetCriterionSectionMaker([] { return std::make_unique<TNavoModelCriterionSection>(); }); }
    ~TStubs() {
      TNavoCriteriaList::SetEditor(nullptr);
      SetCriterionSectionMaker(nullptr);
    }
  } stubs;
  std::deque<std::string> names{"Intact A", "Additional B", "Grain C", "Container D", "Open top E", "Damage F",
                                "Intermediate G"};
  std::vector<std::string> presets;
  TNavoCriteriaList::SetEditor([&](TNavoModelOwner*, TNavoCriteriaList&, std::unique_ptr<TNavoCriterionSection>& Chosen,
                                   bool Select) {
    EXPECT_TRUE(Select);
    presets.push_back(Chosen != nullptr ? Chosen->Description() : "");
    if (names.empty()) return false;
    if (Chosen == nullptr) Chosen = std::make_unique<TNavoCriterionSection>(nullptr);
    Chosen->SetDescription(names.front());
    names.pop_front();
    return true;
  });
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto drive = [](TNavoProjectSettingsDialog& d) {
    EXPECT_FALSE(d.OpenTopButton->isEnabled());
    d.IntactButton->click();
    EXPECT_EQ(d.IntactCriteria->text(), "Intact A");
    // With one set, the open-top set is that one until another is chosen as the second.
    EXPECT_TRUE(d.OpenTopButton->isEnabled());
    EXPECT_EQ(d.OpenTopCriteria->text(), "Intact A");
    d.AdditionalButton->click();
    d.GrainButton->click();
    d.ContainerButton->click();
    d.OpenTopButton->click();
    EXPECT_EQ(d.OpenTopCriteria->text(), "Open top E");
    EXPECT_EQ(d.IntactCriteria->text(), "Intact A");
    d.DamageButton->click();
    EXPECT_FALSE(d.IntermediateButton->isEnabled());
    d.IntermediateStages->setChecked(true);
    d.IntermediateButton->click();
    EXPECT_EQ(d.IntermediateCriteria->text(), "Intermediate G");
    // The editor cancelled changes nothing.
    d.IntactButton->click();
    EXPECT_EQ(d.IntactCriteria->text(), "Intact A");
  };
  EXPECT_FALSE(Run(drive, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  names = {"Intact A", "Additional B", "Grain C", "Container D", "Open top E", "Damage F", "Intermediate G"};
  presets.clear();
  ASSERT_TRUE(Run(drive, true));
  // The second intact choice was preset with the stored set; the rest started empty.
  EXPECT_EQ(presets, (std::vector<std::string>{"", "", "", "", "", "", "", "Intact A"}));
  const TNavoProjectSettings& s = ship.ProjectSettings();
  ASSERT_EQ(s.CriteriaCount(), 2);
  EXPECT_EQ(s.Criteria(0)->FDescription, "Intact A");
  EXPECT_EQ(s.Criteria(1)->FDescription, "Open top E");
  EXPECT_EQ(s.FAdditionalCriteria->FDescription, "Additional B");
  EXPECT_EQ(s.FGrainCriteria->FDescription, "Grain C");
  EXPECT_EQ(s.FContainerCriteria->FDescription, "Container D");
  EXPECT_EQ(ship.DamageStability().Preferences().Criteria()->Description(), "Damage F");
  EXPECT_EQ(ship.DamageStability().Preferences().IntermediateCriteria()->Description(), "Intermediate G");
  // The chosen sets go through the model file whole.
  const std::vector<uint8_t> saved = test::ModelBytes(ship);
  TNavoShip copy;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(saved));
  buffer.Reset();
  ASSERT_TRUE(copy.LoadBinary(buffer));
  EXPECT_EQ(test::ModelBytes(copy), saved);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// "Edit" of the envelopes opens their window under a step of its own within the
// dialog's: its Cancel puts the model back to where the dialog had brought it.
TEST_F(ProjectSettingsDialogTest, EnvelopeButtonRunsTheEnvelopeWindows) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto addEnvelope = [](bool Ok) {
    return [Ok](TNavoShip& Ship) {
      Ship.ProjectSettings().AddEnvelope(std::make_unique<TNavoEnvelope>(&Ship));
      return Ok;
    };
  };
  scripted.ModelDialogAnswers = {addEnvelope(false), addEnvelope(true)};
  const auto drive = [this](TNavoProjectSettingsDialog& d) {
    EXPECT_TRUE(d.EnvelopesButton->isEnabled());
    TNavoStringGrid& grid = *d.DraftmarksGrid;
    test::PressKeyAt(grid, 1, 0, Qt::Key_Insert);
    d.EnvelopesButton->click();
    EXPECT_EQ(ship.ProjectSettings().NumberOfEnvelopes(), 0);
    // The grid holds the mark as the model has it now.
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 1);
    test::TypeInto(grid, 2, 1, "42");
    EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 42.0f);
    d.EnvelopesButton->click();
    EXPECT_EQ(ship.ProjectSettings().NumberOfEnvelopes(), 1);
  };
  const int32_t steps = ship.UndoCount();
  ASSERT_TRUE(Run(drive, true));
  EXPECT_EQ(scripted.ModelDialogsShown, (std::vector<TNavoModelDialog>{TNavoModelDialog::Envelopes,
                                                                       TNavoModelDialog::Envelopes}));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.ProjectSettings().NumberOfEnvelopes(), 1);
  EXPECT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 1);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// "Edit" and "Crane arr." open the layout window of their own drawing, as the program
// installs it: its Cancel reads the drawing back, its OK keeps the layout within the
// dialog's one step. Without windows the buttons are off.
TEST_F(ProjectSettingsDialogTest, ArrangementButtonsOpenTheLayoutOfTheirDrawing) {
  {
    TNavoProjectSettingsDialog headless;
    headless.Prepare(ship, 0);
    EXPECT_FALSE(headless.CargoEditButton->isEnabled());
    EXPECT_FALSE(headless.CraneButton->isEnabled());
  }
  QWidget host;
  struct TInstalled {
    explicit TInstalled(QWidget* Parent) { InstallTankEditWindows(Parent); }
    ~TInstalled() { InstallTankEditWindows(nullptr); }
  } installed(&host);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoShipLoading& loading = ship.Loading();
  // The layout window as it appears: it switches to side by side, which tells the
  // drawing it shows, and closes.
  std::vector<const TNavo2DArrangement*> shown;
  const auto layoutThen = [&shown, &loading](bool Ok) {
    QTimer::singleShot(0, [&shown, &loading, Ok] {
      auto* d = qobject_cast<TNavoTankArrangementDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->LayoutSideBySide->trigger();
      for (const TNavo2DArrangement* a : {static_cast<TNavo2DArrangement*>(&loading.FGeneralCargoArrangement),
                                          static_cast<TNavo2DArrangement*>(&loading.FCraneArrangement)})
        if (a->LayoutType() == ltHorizontal) shown.push_back(a);
      (Ok ? d->OKButton : d->CancelButton)->click();
    });
  };
  const auto drive = [&](TNavoProjectSettingsDialog& d) {
    ASSERT_TRUE(d.CargoEditButton->isEnabled());
    ASSERT_TRUE(d.CraneButton->isEnabled());
    layoutThen(false);
    d.CargoEditButton->click();
    EXPECT_EQ(loading.FGeneralCargoArrangement.LayoutType(), ltDefault);
    layoutThen(true);
    d.CraneButton->click();
    EXPECT_EQ(loading.FCraneArrangement.LayoutType(), ltHorizontal);
    EXPECT_EQ(loading.FGeneralCargoArrangement.LayoutType(), ltDefault);
  };
  const int32_t steps = ship.UndoCount();
  ASSERT_FALSE(Run(drive, false));
  const std::vector<const TNavo2DArrangement*> order{&loading.FGeneralCargoArrangement, &loading.FCraneArrangement};
  EXPECT_EQ(shown, order);
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(drive, true));
  EXPECT_EQ(loading.FCraneArrangement.LayoutType(), ltHorizontal);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// "Profile" and "Bodyplan" read the loading computer's drawings from DXF files.
TEST_F(ProjectSettingsDialogTest, ProfileAndBodyplanReadTheirDrawings) {
  test::ScratchFolder folder;
  ASSERT_TRUE(test::WriteLoadicatorDrawings(folder.Path()));
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoLoadicatorData& data = ship.LoadicatorData();
  const auto drive = [&](TNavoProjectSettingsDialog& d) {
    d.LoadicatorFile->setChecked(true);
    ui->FileAnswers.push_back(folder.File("profile.dxf"));
    ui->Answers.push_back(mrNo);
    d.ProfileButton->click();
    ui->FileAnswers.push_back(folder.File("bodyplan.dxf"));
    ui->Answers.push_back(mrYes);
    d.BodyplanButton->click();
    EXPECT_GT(data.ProfileView().Count(), 0);
    EXPECT_GT(data.BodyplanView().Count(), 0);
  };
  EXPECT_FALSE(Run(drive, false));
  EXPECT_EQ(data.ProfileView().Count(), 0);
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(drive, true));
  EXPECT_GT(data.ProfileView().Count(), 0);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// Every value the dialog sets goes through the model file and comes back.
TEST_F(ProjectSettingsDialogTest, EverySettingRoundTripsThroughTheModelFile) {
  ASSERT_TRUE(Run([](TNavoProjectSettingsDialog& d) {
    d.ProjectName->setText("Barge");
    d.Designer->setText("Yard");
    d.Comment->setText("Comment");
    d.CreatedBy->setText("Author");
    d.HeaderText->setText("Head");
    d.FooterText->setText("Foot");
    d.SetLength(90.5);
    d.SetBeam(12.25);
    d.SetDraft(3.5);
    d.SetMainframe(44.0);
    d.SetDensity(1.0);
    d.SetCoefficient(1.01);
    d.ShellModeBox->setCurrentIndex(1);
    d.SetShellThickness(0.012);
    d.DisableCheck->setChecked(true);
    d.CoefficientsBox->setCurrentIndex(1);
    d.TrimBalancing->setCurrentIndex(1);
    d.UseWave->setChecked(true);
    d.WaveTop->SetValue(10.0);
    d.WaveLength->SetValue(45.0);
    d.WaveHeight->SetValue(1.5);
    d.TankNames->setCurrentIndex(1);
    d.HeelBox[2]->setChecked(true);
    d.SetHeelingAngles({0.0f, 12.5f, 40.0f});
    d.IncludeShiftOfCOG->setChecked(false);
    d.FreeTrim->setChecked(false);
    d.ShowLimits->setChecked(true);
    d.HopperStabilityBox->setCurrentIndex(0);
    d.HopperCalcBox->setCurrentIndex(1);
    d.CheckBox16->setChecked(true);
    d.ScaleBox[0]->SetValue(0); d.ScaleBox[1]->SetValue(-0.5); d.ScaleBox[2]->SetValue(70); d.ScaleBox[3]->SetValue(2);
    d.CalculationStepBox->SetValue(2.5);
    d.StowageBox->setCurrentIndex(1);
    d.SetDamageHeelingAngles({0.0f, 7.5f});
    d.SetBulkheads({-2.0f, 30.0f});
    d.IntermediateStages->setChecked(true);
    d.DetailedCriteria->setChecked(true);
  }, true));
  const std::vector<uint8_t> saved = test::ModelBytes(ship);
  TNavoShip copy;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(saved));
  buffer.Reset();
  ASSERT_TRUE(copy.LoadBinary(buffer));
  EXPECT_EQ(test::ModelBytes(copy), saved);
  const TNavoProjectSettings& s = copy.ProjectSettings();
  EXPECT_EQ(s.FProjectDesigner, "Yard");
  EXPECT_FLOAT_EQ(s.ProjectBeam(), 12.25f);
  EXPECT_FLOAT_EQ(s.ProjectMainframeLocation(), 44.0f);
  EXPECT_EQ(s.FShellThicknessCompensation, fhActualThickness);
  EXPECT_FLOAT_EQ(s.FWavesettings.FWaveLength, 45.0f);
  EXPECT_EQ(s.FPreferredTankDescription, tdAbbreviation);
  EXPECT_FLOAT_EQ(s.FGZCurveScalesettings.MinY, -0.5f);
  EXPECT_FLOAT_EQ(s.FCalculationStep, 2.5f);
  EXPECT_EQ(s.FGrainStowageFactor, gsLongTons);
  EXPECT_EQ(copy.LoadCases().CalculationOptions().FAngles, (TFloatArray{0.0f, 12.5f, 40.0f}));
  EXPECT_EQ(copy.LoadCases().CalculationOptions().FHydrostaticsHeel, hhStarboard);
  EXPECT_EQ(copy.DamageStability().Preferences().Bulkheads(), (TFloatArray{-2.0f, 30.0f}));
  EXPECT_TRUE(copy.DamageStability().Preferences().CalcIntermediateStages());
}

// At its opening width of 720 pixels every page is in sight in the page list, and the
// Damage stability page's permeability grid shows its heads whole.
TEST_F(ProjectSettingsDialogTest, AtSevenHundredTwentyPixelsEveryPageIsInSight) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 0);
  dialog.resize(720, 520);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.PageList->count(), dialog.PageControl1->count());
  const QRect seen = dialog.PageList->viewport()->rect();
  int damage = -1;
  for (int i = 0; i < dialog.PageList->count(); ++i) {
    SCOPED_TRACE(dialog.PageList->item(i)->text().toStdString());
    EXPECT_EQ(dialog.PageList->item(i)->text(), dialog.PageControl1->tabText(i));
    const QRect item = dialog.PageList->visualItemRect(dialog.PageList->item(i));
    EXPECT_TRUE(seen.contains(item)) << "the page's name is cut or out of sight";
    EXPECT_LE(dialog.PageList->fontMetrics().horizontalAdvance(dialog.PageList->item(i)->text()), item.width());
    if (dialog.PageList->item(i)->text() == "Damage stability") damage = i;
  }
  ASSERT_GE(damage, 0);
  QTest::mouseClick(dialog.PageList->viewport(), Qt::LeftButton, {},
                    dialog.PageList->visualItemRect(dialog.PageList->item(damage)).center());
  EXPECT_EQ(dialog.PageControl1->currentIndex(), damage);
  EXPECT_TRUE(dialog.PermGrid->isVisible());
  dialog.PermGrid->viewport()->grab();  // a paint fits the columns to their texts
  for (int32_t c = 0; c < dialog.PermGrid->ColCount(); ++c)
    EXPECT_GE(dialog.PermGrid->ColWidths(c), dialog.PermGrid->TextWidthNeeded(c, 0)) << "head of column " << c;
  // Opening on a page shows that page picked in the list.
  TNavoProjectSettingsDialog second;
  second.Prepare(ship, damage);
  EXPECT_EQ(second.PageList->currentRow(), damage);
}

// At its opening width of 720 pixels the pages read whole: the Loadicator page's grid
// heads, and on the Damage stability page the names of the chosen sets, however long.
TEST_F(ProjectSettingsDialogTest, AtSevenHundredTwentyPixelsThePagesReadWhole) {
  TNavoDamageStabilityPreferences& prefs = ship.DamageStability().Preferences();
  for (const bool intermediate : {false, true}) {
    auto set = std::make_unique<TNavoCriterionSection>(nullptr);
    set->SetDescription(intermediate ? "Intermediate stages of flooding, SOLAS 2009 chapter II-1 part B-1"
                                     : "SOLAS 2009 chapter II-1 part B-1, cargo ships in damaged condition");
    if (intermediate) prefs.SetIntermediateCriteria(std::move(set));
    else prefs.SetCriteria(std::move(set));
  }
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 0);
  dialog.resize(720, 520);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (int i = 0; i < dialog.PageControl1->count(); ++i) {
    SCOPED_TRACE(dialog.PageControl1->tabText(i).toStdString());
    dialog.PageControl1->setCurrentIndex(i);
    QApplication::processEvents();
    for (TNavoStringGrid* grid : dialog.PageControl1->widget(i)->findChildren<TNavoStringGrid*>())
      grid->viewport()->grab();  // a paint fits the columns to their texts
    EXPECT_EQ(test::UnreadableTexts(*dialog.PageControl1->widget(i)), std::vector<std::string>{});
    test::SavePicture(dialog, "project_settings_" + std::to_string(i));
  }
}

// NAVO_SCREENSHOT_DIR keeps a picture of every page for a look.
TEST_F(ProjectSettingsDialogTest, EveryPageShows) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 0);
  dialog.show();
  const char* dir = std::getenv("NAVO_SCREENSHOT_DIR");
  ASSERT_EQ(dialog.PageControl1->count(), 10);
  for (int i = 0; i < dialog.PageControl1->count(); ++i) {
    dialog.PageControl1->setCurrentIndex(i);
    EXPECT_FALSE(dialog.PageControl1->tabText(i).isEmpty());
    if (dir != nullptr)
      dialog.grab().save(QString::fromStdString(std::string(dir) + "/project_settings_" + std::to_string(i) + ".png"));
  }
}

}  // namespace
}  // namespace navo
