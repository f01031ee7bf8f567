// The project settings dialog driven as a user drives it: the unit switch on screen and
// on OK, the draft-mark grid, the three number lists, the permeabilities, the logo, the
// values OK refuses, and the command's single undo step that Cancel and Undo take back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>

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
#include "loading/weight_item.h"
#include "model/draft_mark.h"
#include "model/weight_group.h"
#include "loading/moveable_objects.h"
#include "ship/loadicator_data.h"
#include "ship/ship_loading.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/model_criterion_section.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"
#include "ship/tank_list.h"
#include "support/loadicator_drawings.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/list_texts.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/settings_dialogs.h"

namespace navo {
namespace {

void TypeNumber(TNavoNumInput* Box, const char* Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, Text);
}

class ProjectSettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectLength(100.0f);
    p.SetProjectBeam(20.0f);
    p.SetProjectDraft(5.0f);
    p.SetUseDefaultMainframeLocation(false);
    p.SetProjectMainframeLocation(50.0f);
    point = ship.Surface().AddControlPoint(T3DCoordinate{50.0f, 2.0f, 5.0f});
    edit.SetDialogs(&scripted);
    ship.SetFileChanged(false);
  }
  void TearDown() override { edit.SetDialogs(nullptr); }

  // Runs the command with Drive acting in the open dialog, then OK or Cancel.
  bool Run(const std::function<void(TNavoProjectSettingsDialog&)>& Drive, bool Ok) {
    scripted.SettingsAnswers.push_back([Drive, Ok](TNavoShip& Ship) {
      TNavoProjectSettingsDialog dialog;
      QTimer::singleShot(0, &dialog, [&dialog, Drive, Ok] {
        Drive(dialog);
        (Ok ? dialog.OKButton : dialog.CancelButton)->click();
      });
      return dialog.Execute(Ship, 0);
    });
    return ProjectSettings_Edit(edit, 0);
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  test::TScriptedSettingsDialogs scripted;
  TNavoSubdivisionControlPoint* point = nullptr;
};

TEST_F(ProjectSettingsDialogTest, UnitSwitchOnScreen) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 0);
  dialog.WaveTop->SetValue(10.0);
  dialog.WaveLength->SetValue(40.0);
  dialog.WaveHeight->SetValue(2.0);
  dialog.CalculationStepBox->SetValue(1.0);
  dialog.Unitbox->setCurrentIndex(1);
  // The program's one foot, 0.304801 m.
  EXPECT_NEAR(dialog.Length(), 328.0829, 5e-5);
  EXPECT_NEAR(dialog.Mainframe(), 164.0415, 5e-5);
  EXPECT_NEAR(dialog.Beam(), 65.6166, 5e-5);
  EXPECT_NEAR(static_cast<double>(dialog.WaveLength->Value()), 131.233, 5e-4);
  EXPECT_EQ(dialog.LengthBox->text(), "328.0829");
  // The same unit again changes nothing, not even by rounding.
  const double length = dialog.Length(), mainframe = dialog.Mainframe();
  dialog.UnitboxClick();
  EXPECT_EQ(dialog.Length(), length);
  EXPECT_EQ(dialog.Mainframe(), mainframe);
  // Back to metric returns every value within its decimals.
  dialog.Unitbox->setCurrentIndex(0);
  EXPECT_NEAR(dialog.Length(), 100.0, 1e-4);
  EXPECT_NEAR(dialog.Mainframe(), 50.0, 1e-4);
  EXPECT_NEAR(dialog.Beam(), 20.0, 1e-4);
  EXPECT_NEAR(dialog.Draft(), 5.0, 1e-4);
  EXPECT_NEAR(static_cast<double>(dialog.WaveTop->Value()), 10.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(dialog.WaveLength->Value()), 40.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(dialog.WaveHeight->Value()), 2.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(dialog.CalculationStepBox->Value()), 1.0, 1e-3);
  // With "Default at 0.5*L" the midship is exactly half the converted length.
  dialog.CheckBox2->setChecked(true);
  EXPECT_FALSE(dialog.MidShip->isEnabled());
  dialog.Unitbox->setCurrentIndex(1);
  EXPECT_NEAR(dialog.Mainframe(), dialog.Length() * 0.5, 1e-4);
}

TEST_F(ProjectSettingsDialogTest, OkInImperialConvertsTheModelAndUndoRestoresIt) {
  // A plate thickness is kept in the small unit: 10 mm become 0.3937 in.
  ship.Surface().GetLayer(0)->Thickness = 10.0f;
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  const auto imperial = [](TNavoProjectSettingsDialog& d) { d.Unitbox->setCurrentIndex(1); };
  ASSERT_TRUE(Run(imperial, true));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuImperial_FT);
  EXPECT_NEAR(point->Coordinate().X, 50.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(point->Coordinate().Z, 5.0f / 0.304801f, 1e-4f);
  EXPECT_NEAR(ship.ProjectSettings().ProjectLength(), 100.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(ship.ProjectSettings().ProjectMainframeLocation(), 50.0f / 0.304801f, 1e-3f);
  EXPECT_FLOAT_EQ(ship.Surface().GetLayer(0)->Thickness, 0.3937008f);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
  // A weight item of the loading goes along: 100 t at (50, 0, 5) m.
  TNavoWeightItem* item = ship.LoadCases().NewWeightItem();
  item->SetWeight(100.0f);
  item->SetCoordinate(T3DCoordinate{50.0f, 0.0f, 5.0f});
  ASSERT_TRUE(Run(imperial, true));
  EXPECT_NEAR(item->Weight(), 98.42f, 5e-3f);
  EXPECT_NEAR(item->Coordinate().X, 164.04f, 5e-3f);
  EXPECT_FLOAT_EQ(item->Coordinate().Y, 0.0f);
  EXPECT_NEAR(item->Coordinate().Z, 16.40f, 5e-3f);
}

TEST_F(ProjectSettingsDialogTest, TypedValuesWithACommaUnderGermanLocale) {
  NAVO_IN_COMMA_LOCALE();
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto drive = [](TNavoProjectSettingsDialog& d) {
    TypeNumber(d.LengthBox, "120,5");
    TypeNumber(d.DensityBox, "1,0125");
    TypeNumber(d.CalculationStepBox, "0,5");
    d.ProjectName->setText("Barge");
  };
  // Cancel leaves the model as it was, byte for byte.
  EXPECT_FALSE(Run(drive, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(drive, true));
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), 120.5f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectWaterRelativeDensity(), 1.0125f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().FCalculationStep, 0.5f);
  EXPECT_EQ(ship.ProjectSettings().ProjectName(), "Barge");
  EXPECT_TRUE(ui->Shown.empty());
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProjectSettingsDialogTest, DraftMarksInsertGreyRefuseCancelAndSort) {
  NAVO_IN_COMMA_LOCALE();
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto insertTwo = [this](TNavoProjectSettingsDialog& d) {
    TNavoStringGrid& grid = *d.DraftmarksGrid;
    for (int32_t i = 0; i < 2; ++i) {
      grid.FocusCell(1, grid.RowCount() - 1);
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_Insert);
    }
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    const auto rowOf = [&](int32_t Index) {
      for (int32_t r = 1; r < grid.RowCount(); ++r)
        if (grid.Objects(0, r) == ship.ProjectSettings().DraftMark(Index)) return r;
      return -1;
    };
    const int32_t first = rowOf(0), second = rowOf(1);
    test::TypeInto(grid, 2, first, "80,5");
    test::TypeInto(grid, 2, second, "12,25");
    test::TypeInto(grid, 1, second, "Aft");
    EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 80.5f);
    EXPECT_EQ(test::Cell(grid, 2, second), "12.250");
    // No number, and a bottom above the top, are refused with the value kept.
    const size_t shown = ui->Shown.size();
    test::TypeInto(grid, 6, second, "abc");
    const float top = ship.ProjectSettings().DraftMark(1)->ZMax();
    test::TypeInto(grid, 7, second, std::to_string(static_cast<int>(top) + 5));
    EXPECT_EQ(ui->Shown.size(), shown + 2);
    EXPECT_LE(ship.ProjectSettings().DraftMark(1)->ZMin(), top);
    // Clearing "Use" greys the row's boxes and locks its cells.
    grid.OnButtonPressed(&grid, 3, first);
    EXPECT_EQ(test::CellQuery(grid, 4, first).CellType, ctCheckBoxGrayed);
    EXPECT_EQ(test::CellQuery(grid, 5, first).CellType, ctCheckBoxGrayed);
    bool allow = true;
    grid.OnAllowEditEvent(&grid, 2, first, allow);
    EXPECT_FALSE(allow);
    grid.OnButtonPressed(&grid, 3, first);
    EXPECT_EQ(test::CellQuery(grid, 4, first).CellType, ctCheckBox);
  };
  EXPECT_FALSE(Run(insertTwo, false));
  EXPECT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 0);
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(insertTwo, true));
  ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
  EXPECT_EQ(ship.ProjectSettings().DraftMark(0)->Description(), "Aft");
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 12.25f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(1)->Location(), 80.5f);
}

TEST_F(ProjectSettingsDialogTest, NumberListsKeepTheirChecks) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 4);
  dialog.SetHeelingAngles({30.0f, 10.0f, 10.000001f, -5.0f});
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "10.00", "30.00"}));
  // Every angle deleted is the single upright angle.
  while (dialog.HeelList->count() > 0) {
    dialog.HeelList->setCurrentRow(0);
    dialog.DeleteHeel->click();
  }
  TFloatArray angles;
  dialog.GetHeelingAngles(angles);
  EXPECT_EQ(angles, TFloatArray{0.0f});
  dialog.SetBulkheads({20.0f, -3.0f, 20.0f});
  EXPECT_EQ(test::ListTexts(*dialog.BulkheadList), (std::vector<std::string>{"-3.00", "20.00"}));
  // The bulkhead Delete works whatever the damage angle list holds.
  dialog.DamageHeelList->clear();
  dialog.BulkheadList->setCurrentRow(0);
  EXPECT_TRUE(dialog.DeleteBulkhead->isEnabled());
  dialog.DeleteBulkhead->click();
  EXPECT_EQ(test::ListTexts(*dialog.BulkheadList), (std::vector<std::string>{"20.00"}));
  // Add validates, sorts and formats; an angle above 180 is refused.
  dialog.HeelInput->SetValue(15.0);
  dialog.AddHeel->click();
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "15.00"}));
  dialog.HeelInput->SetValue(181.0);
  dialog.AddHeel->click();
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "15.00"}));
  ASSERT_EQ(ui->Shown.size(), 1u);
  // Without criteria sections "Open top crit." stays off and the names say so.
  EXPECT_FALSE(dialog.OpenTopButton->isEnabled());
  EXPECT_EQ(dialog.OpenTopCriteria->text().toStdString(), "No stability criteria selected");
}

TEST_F(ProjectSettingsDialogTest, PermeabilitiesLieWithinZeroAndOne) {
  NAVO_IN_COMMA_LOCALE();
  TNavoDamageStabilityPreferences& prefs = ship.DamageStability().Preferences();
  ASSERT_GT(prefs.NumberOfPermeabilities(), 0);
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 8);
  const float kept = prefs.GetDamagePermeability(0).Permeability;
  test::TypeInto(*dialog.PermGrid, 2, 1, "1,2");
  EXPECT_FLOAT_EQ(prefs.GetDamagePermeability(0).Permeability, kept);
  test::TypeInto(*dialog.PermGrid, 2, 1, "0,6");
  EXPECT_FLOAT_EQ(prefs.GetDamagePermeability(0).Permeability, 0.6f);
  EXPECT_EQ(test::Cell(*dialog.PermGrid, 2, 1), "0.6000");
  EXPECT_EQ(ui->Shown.size(), 1u);
}

TEST_F(ProjectSettingsDialogTest, OkRefusesAFlatWaveAndAFlatScale) {
  struct TCase {
    const char* Name;
    std::function<void(TNavoProjectSettingsDialog&)> Set;
    bool Valid;
  };
  const TCase cases[] = {
      {"plain", [](TNavoProjectSettingsDialog&) {}, true},
      {"wave length 0", [](TNavoProjectSettingsDialog& d) { d.UseWave->setChecked(true); d.WaveLength->SetValue(0); }, false},
      {"wave unused", [](TNavoProjectSettingsDialog& d) { d.UseWave->setChecked(false); d.WaveLength->SetValue(0); }, true},
      {"equal heel limits", [](TNavoProjectSettingsDialog& d) {
         d.CheckBox16->setChecked(true);
         d.ScaleBox[0]->SetValue(10); d.ScaleBox[2]->SetValue(10); d.ScaleBox[1]->SetValue(0); d.ScaleBox[3]->SetValue(1);
       }, false},
      {"reversed limits", [](TNavoProjectSettingsDialog& d) {
         d.CheckBox16->setChecked(true);
         d.ScaleBox[0]->SetValue(60); d.ScaleBox[2]->SetValue(0); d.ScaleBox[1]->SetValue(1); d.ScaleBox[3]->SetValue(0);
       }, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ScopedHeadlessUi local;
    TNavoProjectSettingsDialog dialog;
    dialog.Prepare(ship, 0);
    c.Set(dialog);
    EXPECT_EQ(dialog.ValuesValid(), c.Valid);
    EXPECT_EQ(local->Shown.size(), c.Valid ? 0u : 1u);
  }
  // Reversed limits are put in order, and the display interval keeps to a thousandth of L.
  ASSERT_TRUE(Run([](TNavoProjectSettingsDialog& d) {
    d.CheckBox16->setChecked(true);
    d.ScaleBox[0]->SetValue(60); d.ScaleBox[2]->SetValue(0); d.ScaleBox[1]->SetValue(1); d.ScaleBox[3]->SetValue(0);
    d.CalculationStepBox->setText("-0.000000001");
  }, true));
  const TNavoGZCurveRestriction& scale = ship.ProjectSettings().FGZCurveScalesettings;
  EXPECT_EQ((std::array<float, 4>{scale.MinX, scale.MaxX, scale.MinY, scale.MaxY}), (std::array<float, 4>{0, 60, 0, 1}));
  EXPECT_FLOAT_EQ(ship.ProjectSettings().FCalculationStep, 0.1f);
  ASSERT_TRUE(Run([](TNavoProjectSettingsDialog& d) { d.CalculationStepBox->SetValue(0); }, true));
  EXPECT_FLOAT_EQ(ship.ProjectSettings().FCalculationStep, 1.0f);
}

TEST_F(ProjectSettingsDialogTest, LogoFromFileShownClearedAndSaved) {
  test::ScratchFolder folder;
  QImage picture(600, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.File("logo.jpg")), "JPG"));
  std::ofstream(folder.File("not_a_picture.jpg")) << "plain text";
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 6);
  EXPECT_EQ(dialog.LogoPreview->text().toStdString(), "NO IMAGE...");
  EXPECT_FALSE(dialog.LogoClear->isEnabled());
  scripted.FileNameAnswers.push_back(folder.File("logo.jpg"));
  dialog.LogoBrowse->click();
  EXPECT_EQ(dialog.LogoWidth->text().toStdString(), "600 pixels");
  EXPECT_EQ(dialog.LogoHeight->text().toStdString(), "300 pixels");
  EXPECT_TRUE(dialog.LogoSave->isEnabled());
  const std::vector<uint8_t> logo = ship.ProjectSettings().FKelvanoidLogo.Bytes();
  // A file that is no picture is reported; the old logo stays.
  scripted.FileNameAnswers.push_back(folder.File("not_a_picture.jpg"));
  dialog.LogoBrowse->click();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown[0].dialog.Msg.find("not_a_picture.jpg"), std::string::npos);
  EXPECT_EQ(ship.ProjectSettings().FKelvanoidLogo.Bytes(), logo);
  // Saved as "logo" beside logo.jpg: asked once, about logo.jpg.
  std::filesystem::remove(folder.File("logo.jpg"));
  std::ofstream(folder.File("logo.jpg")) << "old";
  scripted.FileNameAnswers.push_back(folder.File("logo"));
  dialog.LogoSave->click();
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_NE(ui->Shown[1].dialog.Msg.find("logo.jpg already exists"), std::string::npos);
  EXPECT_EQ(QImage(QString::fromStdString(folder.File("logo.jpg"))).width(), 600);
  dialog.LogoClear->click();
  EXPECT_TRUE(ship.ProjectSettings().FKelvanoidLogo.Empty());
  EXPECT_FALSE(dialog.LogoSave->isEnabled());
}

TEST_F(ProjectSettingsDialogTest, DraftMarksDeleteWithinTheDialogsStep) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto insertThreeDeleteOne = [this](TNavoProjectSettingsDialog& d) {
    TNavoStringGrid& grid = *d.DraftmarksGrid;
    for (int32_t i = 0; i < 3; ++i) test::PressKeyAt(grid, 1, grid.RowCount() - 1, Qt::Key_Insert);
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 3);
    for (int32_t r = 1; r <= 3; ++r) test::TypeInto(grid, 2, r, std::to_string(r * 10));
    // The header row holds no mark: it is not deleted.
    bool allow = true;
    grid.OnAllowDeleteEvent(&grid, 1, 0, allow);
    EXPECT_FALSE(allow);
    test::PressKeyAt(grid, 1, 2, Qt::Key_Delete);
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    std::vector<std::string> shown{test::Cell(grid, 2, 1), test::Cell(grid, 2, 2)};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"10.000", "30.000"}));
  };
  EXPECT_FALSE(Run(insertThreeDeleteOne, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  const int32_t steps = ship.UndoCount();
  ASSERT_TRUE(Run(insertThreeDeleteOne, true));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 10.0f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(1)->Location(), 30.0f);
  // A mark the list does not hold is refused without a change.
  TNavoDraftMark stranger(&ship);
  EXPECT_FALSE(ship.ProjectSettings().DeleteDraftMark(&stranger));
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProjectSettingsDialogTest, ObjectListGridEditsTheListsLive) {
  NAVO_IN_COMMA_LOCALE();
  // By position: Cancel puts the groups back as new objects.
  const int32_t deck = ship.Loading().IndexOfWeightGroup(ship.Loading().AddDefaultWeightGroup("Deck cargo", false));
  ship.Loading().AddDefaultWeightGroup("Stores", false);
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto drive = [&](TNavoProjectSettingsDialog& d) {
    TNavoStringGrid& grid = *d.ObjectGrid;
    EXPECT_EQ(test::Cell(grid, 2, 0), "Group");
    test::PressKeyAt(grid, 1, 0, Qt::Key_Insert);
    test::PressKeyAt(grid, 1, grid.RowCount() - 1, Qt::Key_Insert);
    ASSERT_EQ(ship.LoadCases().NumberOfObjectLists(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    TNavoMoveableObjectList& first = *ship.LoadCases().GetObjectList(0);
    test::TypeInto(grid, 1, 1, "Containers, aft");
    std::vector<std::string> groups;
    for (int32_t g = 0; g < ship.NumberOfWeightGroups(); ++g) groups.push_back(ship.GetWeightGroup(g)->Description());
    EXPECT_EQ(test::ChoicesAt(grid, 2, 1), groups);
    test::Choose(grid, 2, 1, deck);
    grid.OnButtonPressed(&grid, 4, 1);
    grid.OnButtonPressed(&grid, 5, 1);
    EXPECT_EQ(first.Description(), "Containers, aft");
    EXPECT_EQ(first.WeightGroup(), ship.GetWeightGroup(deck));
    EXPECT_TRUE(test::CellQuery(grid, 4, 1).Checked);
    EXPECT_TRUE(first.PartOfLightShip());
    // The editor button opens the list's own window through its hook.
    const int32_t editors = scripted.ObjectListEditorsShown;
    grid.OnButtonPressed(&grid, 3, 1);
    EXPECT_EQ(scripted.ObjectListEditorsShown, editors + 1);
    test::PressKeyAt(grid, 1, 2, Qt::Key_Delete);
    EXPECT_EQ(ship.LoadCases().NumberOfObjectLists(), 1);
    EXPECT_EQ(grid.RowCount(), 2);
  };
  EXPECT_FALSE(Run(drive, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(drive, true));
  // Through the model file and back.
  const std::vector<uint8_t> saved = test::ModelBytes(ship);
  TNavoShip copy;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(saved));
  buffer.Reset();
  ASSERT_TRUE(copy.LoadBinary(buffer));
  ASSERT_EQ(copy.LoadCases().NumberOfObjectLists(), 1);
  const TNavoMoveableObjectList& list = *copy.LoadCases().GetObjectList(0);
  EXPECT_EQ(list.Description(), "Containers, aft");
  EXPECT_EQ(list.WeightGroup(), copy.GetWeightGroup(deck));
  EXPECT_TRUE(list.UpdateHolds());
  EXPECT_TRUE(list.PartOfLightShip());
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProjectSettingsDialogTest, HatchHeightAndHoldsGoBackOnOk) {
  NAVO_IN_COMMA_LOCALE();
  const int32_t storesIndex = ship.Loading().IndexOfWeightGroup(ship.Loading().AddDefaultWeightGroup("Stores", false));
  const int32_t holdsIndex = ship.Loading().IndexOfWeightGroup(ship.Loading().AddDefaultWeightGroup("Holds", false));
  for (int32_t i = 0; i < 3; ++i) {
    TNavoTank& tank = *ship.TankList().AddNewTank();
    const std::string x0 = std::to_string(10 * i), x1 = std::to_string(10 * i + 10);
    tanktest::AddPlainBox(tank, x0.c_str(), x1.c_str(), "0", "5", "0", "5", csPort, 0.95f);
    tank.SetDescription("Hold " + std::to_string(i + 1));
    tank.SetWeightGroupIndex(i == 0 ? storesIndex : holdsIndex);
  }
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto drive = [](TNavoProjectSettingsDialog& d) {
    // Only the groups holding tanks are offered, none chosen yet; then the tanks of the
    // group chosen.
    ASSERT_EQ(d.HoldGroupBox->count(), 2);
    EXPECT_EQ(d.HoldGroupBox->currentIndex(), -1);
    EXPECT_EQ(d.DefaultHoldBox->count(), 0);
    EXPECT_EQ(d.HoldGroupBox->itemText(1), "Holds");
    d.HoldGroupBox->setCurrentIndex(1);
    emit d.HoldGroupBox->activated(1);
    ASSERT_EQ(d.DefaultHoldBox->count(), 2);
    EXPECT_EQ(d.DefaultHoldBox->itemText(1).toStdString().find("Hold 3"), 0u);
    d.DefaultHoldBox->setCurrentIndex(1);
    TypeNumber(d.HatchHeightBox, "9,125");
  };
  EXPECT_FALSE(Run(drive, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(drive, true));
  const TNavo2DGeneralCargoArrangement& cargo = ship.Loading().FGeneralCargoArrangement;
  EXPECT_FLOAT_EQ(cargo.FHeightHatches, 9.125f);
  EXPECT_EQ(cargo.FHoldsWeightGroup, ship.GetWeightGroup(holdsIndex));
  ASSERT_EQ(cargo.NumberOfHolds(), 1);
  EXPECT_EQ(cargo.Holds().front(), ship.TankList().Tank(2));
  // Opened again, the dialog shows what was stored.
  TNavoProjectSettingsDialog again;
  again.Prepare(ship, 9);
  EXPECT_EQ(again.HatchHeightBox->text(), "9.125");
  EXPECT_EQ(again.DefaultHoldBox->currentIndex(), 1);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// The criteria buttons choose through the library's editor, stubbed here by one that
// hands out sets named in turn.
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
