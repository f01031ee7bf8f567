// The project settings dialog driven as a user drives it: the unit switch on screen and
// on OK, the draft-mark grid, the three number lists, the permeabilities, the logo, the
// values OK refuses, and the command's single undo step that Cancel and Undo take back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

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
#include "dialogs/modelling/project_settings_dialog.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/draft_mark.h"
#include "model/weight_group.h"
#include "loading/moveable_objects.h"
#include "ship/loadicator_data.h"
#include "ship/ship_loading.h"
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
#include "dialogs_modelling/project_settings_dialog_fixture.h"

namespace navo {
namespace {

using test::ProjectSettingsDialogTest;
using test::TypeNumber;

// Works on the dialog alone, without the command, so no conversion of the ship takes part. Index 0
// of the unit box is metric and index 1 imperial.
TEST_F(ProjectSettingsDialogTest, UnitSwitchOnScreen) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 0);
  // These four boxes get known metric values before the switch, so that the way there and back can
  // be checked against 10, 40, 2 and 1.
  dialog.WaveTop->SetValue(10.0);
  dialog.WaveLength->SetValue(40.0);
  dialog.WaveHeight->SetValue(2.0);
  dialog.CalculationStepBox->SetValue(1.0);
  dialog.Unitbox->setCurrentIndex(1);
  // The program's one foot, 0.304801 m.
  EXPECT_NEAR(dialog.Length(), 328.0829, 5e-5);
  // 50 / 0.304801 = 164.0415, the mainframe location set by the fixture, and 20 / 0.304801 =
  // 65.6166 for the beam.
  EXPECT_NEAR(dialog.Mainframe(), 164.0415, 5e-5);
  EXPECT_NEAR(dialog.Beam(), 65.6166, 5e-5);
  EXPECT_NEAR(static_cast<double>(dialog.WaveLength->Value()), 131.233, 5e-4);
  EXPECT_EQ(dialog.LengthBox->text(), "328.0829");
  // The same unit again changes nothing, not even by rounding.
  const double length = dialog.Length(), mainframe = dialog.Mainframe();
  // Calls the handler with the selection unchanged. A second conversion would turn 328.08 into
  // about 1076, and even a harmless rounding would fail the exact comparisons below.
  dialog.UnitboxClick();
  EXPECT_EQ(dialog.Length(), length);
  EXPECT_EQ(dialog.Mainframe(), mainframe);
  // Back to metric returns every value within its decimals.
  dialog.Unitbox->setCurrentIndex(0);
  // The length box shows four decimals, so rounding costs at most 0.00005 ft, or about 0.000015 m,
  // well inside the tolerance. The wave and step boxes below get a tolerance ten times wider.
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
  // While the default is ticked the box is locked, and its value follows the length instead of
  // being converted by itself.
  EXPECT_FALSE(dialog.MidShip->isEnabled());
  dialog.Unitbox->setCurrentIndex(1);
  // Half of 328.0829 is 164.04145, which four decimals cannot hold exactly, hence a tolerance
  // instead of equality.
  EXPECT_NEAR(dialog.Mainframe(), dialog.Length() * 0.5, 1e-4);
}

TEST_F(ProjectSettingsDialogTest, OkInImperialConvertsTheModelAndUndoRestoresIt) {
  // A plate thickness is kept in the small unit: 10 mm become 0.3937 in.
  ship.Surface().GetLayer(0)->Thickness = 10.0f;
  // Taken after the thickness was set directly on the layer, so Undo has to bring back the 10 mm
  // as well.
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  const auto imperial = [](TNavoProjectSettingsDialog& d) { d.Unitbox->setCurrentIndex(1); };
  ASSERT_TRUE(Run(imperial, true));
  // Points, settings and plate thickness are all converted, yet the command may add no more than
  // one undo step for them.
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuImperial_FT);
  EXPECT_NEAR(point->Coordinate().X, 50.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(point->Coordinate().Z, 5.0f / 0.304801f, 1e-4f);
  EXPECT_NEAR(ship.ProjectSettings().ProjectLength(), 100.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(ship.ProjectSettings().ProjectMainframeLocation(), 50.0f / 0.304801f, 1e-3f);
  // 10 / 25.4 = 0.3937008. A twelfth of the program's foot of 304.801 mm would give 0.3936995, too
  // far off for this comparison, so the small unit has its own factor.
  EXPECT_FLOAT_EQ(ship.Surface().GetLayer(0)->Thickness, 0.3937008f);
  edit.Undo();
  // Comparing the whole model as bytes also catches a value that Undo left converted but that no
  // line above looks at.
  EXPECT_EQ(test::ModelBytes(ship), before);
  // A weight item of the loading goes along: 100 t at (50, 0, 5) m.
  TNavoWeightItem* item = ship.LoadCases().NewWeightItem();
  // The item is added after the byte comparison above, because it would otherwise make the model
  // differ from the saved bytes.
  item->SetWeight(100.0f);
  item->SetCoordinate(T3DCoordinate{50.0f, 0.0f, 5.0f});
  ASSERT_TRUE(Run(imperial, true));
  // Weights change unit too: 100 metric tonnes are 98.42 long tons of 1.016 t.
  EXPECT_NEAR(item->Weight(), 98.42f, 5e-3f);
  EXPECT_NEAR(item->Coordinate().X, 164.04f, 5e-3f);
  // The conversion scales without an offset, so a zero coordinate stays zero.
  EXPECT_FLOAT_EQ(item->Coordinate().Y, 0.0f);
  EXPECT_NEAR(item->Coordinate().Z, 16.40f, 5e-3f);
}

// The bulkheads and the hatch height stand on their pages in the unit the model had when
// the window opened: a switch of units on OK converts them with the model, typed or not.
TEST_F(ProjectSettingsDialogTest, UnitSwitchOnOkConvertsTheBulkheadsAndTheHatchHeightTypedOnTheirPages) {
  // The comma locale makes the typed "40,0" and "8,2" read as 40 and 8.2.
  NAVO_IN_COMMA_LOCALE();
  // Finds the page by its title, so the helper does not depend on the order of the pages. The
  // ASSERT inside ends just this lambda: the drive that called it goes on after a failure.
  const auto damagePage = [](TNavoProjectSettingsDialog& d) {
    // Chosen in the page list, as the user does.
    for (int i = 0; i < d.PageControl1->count(); ++i)
      if (d.PageControl1->tabText(i) == "Damage stability") d.PageList->setCurrentRow(i);
    ASSERT_TRUE(d.BulkheadList->isVisible());
  };
  ASSERT_TRUE(Run(
      [&](TNavoProjectSettingsDialog& d) {
        damagePage(d);
        for (const char* x : {"10", "20", "40,0", "50"}) {
          TypeNumber(d.BulkheadInput, x);
          d.AddBulkhead->click();
        }
        // The height is typed before the unit changes, so 8,2 is meant in metres although OK is
        // pressed with feet selected.
        TypeNumber(d.HatchHeightBox, "8,2");
        d.Unitbox->setCurrentIndex(1);
      },
      true));
  // Held as a reference and read again after the second run, where it has to show the values
  // converted back to metres.
  const TFloatArray& bulkheads = ship.DamageStability().Preferences().Bulkheads();
  ASSERT_EQ(bulkheads.size(), 4u);
  const float foot = 0.304801f;
  // The typed positions skip 30: i = 0 and 1 give 10 and 20, while i = 2 and 3 give 10 * 4 = 40
  // and 10 * 5 = 50.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bulkheads[i], (i < 2 ? 10.0f * (i + 1) : 10.0f * (i + 2)) / foot, 1e-3f) << i;
  EXPECT_NEAR(ship.Loading().FGeneralCargoArrangement.FHeightHatches, 8.2f / foot, 1e-3f);
  // Opened again in feet, the pages read feet; back to metres, the numbers typed.
  ASSERT_TRUE(Run(
      [&](TNavoProjectSettingsDialog& d) {
        damagePage(d);
        // The list shows two decimals, but the numbers behind it must be finer. Reading back the
        // text 32.81 would give 32.81 * 0.304801 = 10.0005 m, outside the tolerance of 0.0001 used
        // at the end.
        EXPECT_EQ(test::ListTexts(*d.BulkheadList), (std::vector<std::string>{"32.81", "65.62", "131.23", "164.04"}));
        // 8.2 / 0.304801 = 26.9028, shown as 26.903. Converted back this is 8.20006 m, which the
        // last check still accepts.
        EXPECT_EQ(d.HatchHeightBox->text(), "26.903");
        d.Unitbox->setCurrentIndex(0);
      },
      true));
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuMetric_M);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bulkheads[i], i < 2 ? 10.0f * (i + 1) : 10.0f * (i + 2), 1e-4f) << i;
  // The hatch box holds three decimals of feet.
  EXPECT_NEAR(ship.Loading().FGeneralCargoArrangement.FHeightHatches, 8.2f, 1e-4f);
}

TEST_F(ProjectSettingsDialogTest, TypedValuesWithACommaUnderGermanLocale) {
  NAVO_IN_COMMA_LOCALE();
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  // One drive serves both runs, so Cancel is shown to discard the same entries that OK then
  // stores.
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
  // None of the comma entries was taken for a bad number, which would have put up a message.
  EXPECT_TRUE(ui->Shown.empty());
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(ProjectSettingsDialogTest, DraftMarksInsertGreyRefuseCancelAndSort) {
  NAVO_IN_COMMA_LOCALE();
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  // The drive captures the test itself, because the grid edits the ship's own marks while the
  // dialog is open. It looks at them there before OK or Cancel is pressed.
  const auto insertTwo = [this](TNavoProjectSettingsDialog& d) {
    TNavoStringGrid& grid = *d.DraftmarksGrid;
    for (int32_t i = 0; i < 2; ++i) {
      // Insert acts on the focused cell, so the focus goes to the last row before each key press.
      grid.FocusCell(1, grid.RowCount() - 1);
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_Insert);
    }
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    // Column 0 carries a pointer to the mark of its row. Looking the row up by that pointer avoids
    // assuming that the grid and the list have the same order; -1 means the mark has no row.
    const auto rowOf = [&](int32_t Index) {
      for (int32_t r = 1; r < grid.RowCount(); ++r)
        if (grid.Objects(0, r) == ship.ProjectSettings().DraftMark(Index)) return r;
      return -1;
    };
    const int32_t first = rowOf(0), second = rowOf(1);
    test::TypeInto(grid, 2, first, "80,5");
    test::TypeInto(grid, 2, second, "12,25");
    test::TypeInto(grid, 1, second, "Aft");
    // Mark 0 still holds 80.5 although mark 1 now lies at 12.25: the list is not sorted while the
    // user types, so the rows found above stay right.
    EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 80.5f);
    // The cell is rewritten with three decimals and a point, even though the user typed a comma.
    EXPECT_EQ(test::Cell(grid, 2, second), "12.250");
    // No number, and a bottom above the top, are refused with the value kept.
    const size_t shown = ui->Shown.size();
    // Column 6 is the top of the mark and column 7 its bottom.
    test::TypeInto(grid, 6, second, "abc");
    const float top = ship.ProjectSettings().DraftMark(1)->ZMax();
    // The cast cuts off the decimals, so the text needs no decimal separator. A top of 5.4 gives
    // "10", still above the top.
    test::TypeInto(grid, 7, second, std::to_string(static_cast<int>(top) + 5));
    // One message for each refused entry. Counting from the earlier size keeps other messages of
    // the test out of it.
    EXPECT_EQ(ui->Shown.size(), shown + 2);
    EXPECT_LE(ship.ProjectSettings().DraftMark(1)->ZMin(), top);
    // Clearing "Use" greys the row's boxes and locks its cells.
    grid.OnButtonPressed(&grid, 3, first);
    EXPECT_EQ(test::CellQuery(grid, 4, first).CellType, ctCheckBoxGrayed);
    EXPECT_EQ(test::CellQuery(grid, 5, first).CellType, ctCheckBoxGrayed);
    // Starts as true because the handler reports a refusal by clearing it; starting from false
    // would prove nothing.
    bool allow = true;
    grid.OnAllowEditEvent(&grid, 2, first, allow);
    EXPECT_FALSE(allow);
    // The second press switches the mark on again, so the row's boxes become ordinary check boxes
    // once more.
    grid.OnButtonPressed(&grid, 3, first);
    EXPECT_EQ(test::CellQuery(grid, 4, first).CellType, ctCheckBox);
  };
  // Cancel runs first on the same ship. Marks left behind by it would break the drive's count of
  // exactly 2 in the run with OK.
  EXPECT_FALSE(Run(insertTwo, false));
  EXPECT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 0);
  EXPECT_EQ(test::ModelBytes(ship), before);
  ASSERT_TRUE(Run(insertTwo, true));
  ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
  // OK sorts by location: "Aft" at 12.25 was inserted second and now comes before the mark at
  // 80.5.
  EXPECT_EQ(ship.ProjectSettings().DraftMark(0)->Description(), "Aft");
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 12.25f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(1)->Location(), 80.5f);
}

TEST_F(ProjectSettingsDialogTest, NumberListsKeepTheirChecks) {
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 4);
  // Unsorted input with a near duplicate and a negative angle. 10.000001 merges with 10, -5 does
  // not appear, and the upright 0 heads the sorted result.
  dialog.SetHeelingAngles({30.0f, 10.0f, 10.000001f, -5.0f});
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "10.00", "30.00"}));
  // Every angle deleted is the single upright angle.
  while (dialog.HeelList->count() > 0) {
    // Delete acts on the current row, so a row is chosen on each pass. The loop ends because every
    // click takes one entry away.
    dialog.HeelList->setCurrentRow(0);
    dialog.DeleteHeel->click();
  }
  TFloatArray angles;
  dialog.GetHeelingAngles(angles);
  // The empty list on screen is read back as one angle of 0, so the caller does not receive an
  // empty array.
  EXPECT_EQ(angles, TFloatArray{0.0f});
  // Unlike heeling angles, bulkhead positions may be negative: -3 stays, while the repeated 20 is
  // stored once.
  dialog.SetBulkheads({20.0f, -3.0f, 20.0f});
  EXPECT_EQ(test::ListTexts(*dialog.BulkheadList), (std::vector<std::string>{"-3.00", "20.00"}));
  // The bulkhead Delete works whatever the damage angle list holds.
  dialog.DamageHeelList->clear();
  // Row 0 is the bulkhead at -3.00, the one expected to disappear.
  dialog.BulkheadList->setCurrentRow(0);
  EXPECT_TRUE(dialog.DeleteBulkhead->isEnabled());
  dialog.DeleteBulkhead->click();
  EXPECT_EQ(test::ListTexts(*dialog.BulkheadList), (std::vector<std::string>{"20.00"}));
  // Add validates, sorts and formats; an angle above 180 is refused.
  dialog.HeelInput->SetValue(15.0);
  dialog.AddHeel->click();
  // The list was empty before this Add, so the upright angle came back together with the 15.
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "15.00"}));
  dialog.HeelInput->SetValue(181.0);
  dialog.AddHeel->click();
  EXPECT_EQ(test::ListTexts(*dialog.HeelList), (std::vector<std::string>{"0.00", "15.00"}));
  // The refused 181 accounts for the only message; neither the lists filled above nor the
  // deletions put one up.
  ASSERT_EQ(ui->Shown.size(), 1u);
  // Without criteria sections "Open top crit." stays off and the names say so.
  EXPECT_FALSE(dialog.OpenTopButton->isEnabled());
  EXPECT_EQ(dialog.OpenTopCriteria->text().toStdString(), "No stability criteria selected");
}

TEST_F(ProjectSettingsDialogTest, PermeabilitiesLieWithinZeroAndOne) {
  NAVO_IN_COMMA_LOCALE();
  TNavoDamageStabilityPreferences& prefs = ship.DamageStability().Preferences();
  // Row 1 of the grid and entry 0 of the preferences are used below, so there must be at least one
  // permeability.
  ASSERT_GT(prefs.NumberOfPermeabilities(), 0);
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 8);
  // The value is read before typing, so the check does not depend on what the default is.
  const float kept = prefs.GetDamagePermeability(0).Permeability;
  // The header takes row 0, so row 1 shows permeability 0. "1,2" is read as 1.2 and lies above the
  // upper limit of 1.
  test::TypeInto(*dialog.PermGrid, 2, 1, "1,2");
  EXPECT_FLOAT_EQ(prefs.GetDamagePermeability(0).Permeability, kept);
  test::TypeInto(*dialog.PermGrid, 2, 1, "0,6");
  // The accepted value reaches the preferences as soon as the cell is left, without any press of
  // OK.
  EXPECT_FLOAT_EQ(prefs.GetDamagePermeability(0).Permeability, 0.6f);
  EXPECT_EQ(test::Cell(*dialog.PermGrid, 2, 1), "0.6000");
  // The message belongs to 1,2 alone; 0,6 was taken without one.
  EXPECT_EQ(ui->Shown.size(), 1u);
}

TEST_F(ProjectSettingsDialogTest, OkRefusesAFlatWaveAndAFlatScale) {
  // Each case changes a freshly prepared dialog and states whether ValuesValid accepts the result.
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
         // Boxes 0 and 2 are the two heel limits, boxes 1 and 3 the two limits of the vertical
         // axis. Here 10 to 10 leaves no width, while 0 to 1 is a proper range.
         d.ScaleBox[0]->SetValue(10); d.ScaleBox[2]->SetValue(10); d.ScaleBox[1]->SetValue(0); d.ScaleBox[3]->SetValue(1);
       }, false},
      {"reversed limits", [](TNavoProjectSettingsDialog& d) {
         d.CheckBox16->setChecked(true);
         // Both pairs are reversed but not equal, which is valid because OK can swap them.
         d.ScaleBox[0]->SetValue(60); d.ScaleBox[2]->SetValue(0); d.ScaleBox[1]->SetValue(1); d.ScaleBox[3]->SetValue(0);
       }, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // This inner UI receives the messages of the case, so each count starts from zero instead of
    // adding up in the fixture's UI.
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
  // The heel limits 60 and 0 are stored as 0 to 60, and the vertical limits 1 and 0 as 0 to 1.
  EXPECT_EQ((std::array<float, 4>{scale.MinX, scale.MaxX, scale.MinY, scale.MaxY}), (std::array<float, 4>{0, 60, 0, 1}));
  // The ship is 100 m long, so the tiny negative entry is raised to 100 / 1000 = 0.1.
  EXPECT_FLOAT_EQ(ship.ProjectSettings().FCalculationStep, 0.1f);
  ASSERT_TRUE(Run([](TNavoProjectSettingsDialog& d) { d.CalculationStepBox->SetValue(0); }, true));
  // An entry of exactly zero is treated differently: it is stored as 1 for this ship, not as the
  // floor of 0.1.
  EXPECT_FLOAT_EQ(ship.ProjectSettings().FCalculationStep, 1.0f);
}

TEST_F(ProjectSettingsDialogTest, LogoFromFileShownClearedAndSaved) {
  test::ScratchFolder folder;
  QImage picture(600, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.File("logo.jpg")), "JPG"));
  // The extension says picture but the contents do not, so a check of the file name alone would
  // let it through.
  std::ofstream(folder.File("not_a_picture.jpg")) << "plain text";
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 6);
  EXPECT_EQ(dialog.LogoPreview->text().toStdString(), "NO IMAGE...");
  EXPECT_FALSE(dialog.LogoClear->isEnabled());
  // The answer is queued before the click, because the button asks for a file name at once.
  scripted.FileNameAnswers.push_back(folder.File("logo.jpg"));
  dialog.LogoBrowse->click();
  EXPECT_EQ(dialog.LogoWidth->text().toStdString(), "600 pixels");
  EXPECT_EQ(dialog.LogoHeight->text().toStdString(), "300 pixels");
  EXPECT_TRUE(dialog.LogoSave->isEnabled());
  // The logo is already in the ship's settings although OK was not pressed. The bytes are copied
  // here to compare after the failed browse.
  const std::vector<uint8_t> logo = ship.ProjectSettings().FKelvanoidLogo.Bytes();
  // A file that is no picture is reported; the old logo stays.
  scripted.FileNameAnswers.push_back(folder.File("not_a_picture.jpg"));
  dialog.LogoBrowse->click();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown[0].dialog.Msg.find("not_a_picture.jpg"), std::string::npos);
  EXPECT_EQ(ship.ProjectSettings().FKelvanoidLogo.Bytes(), logo);
  // Saved as "logo" beside logo.jpg: asked once, about logo.jpg.
  std::filesystem::remove(folder.File("logo.jpg"));
  // The picture is replaced by a short text, so finding a picture of width 600 afterwards proves
  // that the save wrote over it.
  std::ofstream(folder.File("logo.jpg")) << "old";
  // The name has no extension: the dialog must add .jpg before it looks for an existing file, or
  // the question would not come up.
  scripted.FileNameAnswers.push_back(folder.File("logo"));
  dialog.LogoSave->click();
  // The first message came from the file that was no picture; the second is the question about
  // overwriting.
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_NE(ui->Shown[1].dialog.Msg.find("logo.jpg already exists"), std::string::npos);
  EXPECT_EQ(QImage(QString::fromStdString(folder.File("logo.jpg"))).width(), 600);
  dialog.LogoClear->click();
  EXPECT_TRUE(ship.ProjectSettings().FKelvanoidLogo.Empty());
  // With the logo gone there is nothing to save, so the button is locked again.
  EXPECT_FALSE(dialog.LogoSave->isEnabled());
}

TEST_F(ProjectSettingsDialogTest, DraftMarksDeleteWithinTheDialogsStep) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const auto insertThreeDeleteOne = [this](TNavoProjectSettingsDialog& d) {
    TNavoStringGrid& grid = *d.DraftmarksGrid;
    // Unlike the earlier draft mark test, this one uses the helper that sets the focus and presses
    // the key in one call.
    for (int32_t i = 0; i < 3; ++i) test::PressKeyAt(grid, 1, grid.RowCount() - 1, Qt::Key_Insert);
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 3);
    // Rows 1 to 3 get the locations 10, 20 and 30, so each mark can be recognised after the
    // deletion.
    for (int32_t r = 1; r <= 3; ++r) test::TypeInto(grid, 2, r, std::to_string(r * 10));
    // The header row holds no mark: it is not deleted.
    bool allow = true;
    grid.OnAllowDeleteEvent(&grid, 1, 0, allow);
    EXPECT_FALSE(allow);
    // Deletes row 2, the mark at 20.
    test::PressKeyAt(grid, 1, 2, Qt::Key_Delete);
    ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    std::vector<std::string> shown{test::Cell(grid, 2, 1), test::Cell(grid, 2, 2)};
    // Sorted first, so the check does not depend on the order of the rows. Sorting as text works
    // here because both numbers have two digits before the point.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"10.000", "30.000"}));
  };
  EXPECT_FALSE(Run(insertThreeDeleteOne, false));
  EXPECT_EQ(test::ModelBytes(ship), before);
  const int32_t steps = ship.UndoCount();
  ASSERT_TRUE(Run(insertThreeDeleteOne, true));
  // Three insertions, three edits and a deletion together form one undo step.
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  ASSERT_EQ(ship.ProjectSettings().NumberOfDraftMarks(), 2);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(0)->Location(), 10.0f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().DraftMark(1)->Location(), 30.0f);
  // A mark the list does not hold is refused without a change.
  TNavoDraftMark stranger(&ship);
  // The mark belongs to the same ship but was not added to its list, so false is the expected
  // answer.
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
    // The grid has no list yet, so the first Insert is pressed on the header row and the second on
    // the last row.
    test::PressKeyAt(grid, 1, 0, Qt::Key_Insert);
    test::PressKeyAt(grid, 1, grid.RowCount() - 1, Qt::Key_Insert);
    ASSERT_EQ(ship.LoadCases().NumberOfObjectLists(), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    TNavoMoveableObjectList& first = *ship.LoadCases().GetObjectList(0);
    test::TypeInto(grid, 1, 1, "Containers, aft");
    std::vector<std::string> groups;
    // The expected names are collected from the ship, since it may hold groups besides the two
    // added here. Their order matters because the choice below is made by index.
    for (int32_t g = 0; g < ship.NumberOfWeightGroups(); ++g) groups.push_back(ship.GetWeightGroup(g)->Description());
    EXPECT_EQ(test::ChoicesAt(grid, 2, 1), groups);
    test::Choose(grid, 2, 1, deck);
    // Columns 4 and 5 are switches, pressed once each. After reloading they are checked as
    // UpdateHolds and PartOfLightShip.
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
    // Removes the second list and keeps the edited one in row 1, which the rest of the test reads.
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
  // Just the edited list was saved; the deleted one must not come back from the file.
  ASSERT_EQ(copy.LoadCases().NumberOfObjectLists(), 1);
  const TNavoMoveableObjectList& list = *copy.LoadCases().GetObjectList(0);
  EXPECT_EQ(list.Description(), "Containers, aft");
  // Compared with the group of the loaded ship, not the original's: the list must point into its
  // own model after loading.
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
  // Three boxes from 0 to 10, 10 to 20 and 20 to 30. The first goes to "Stores" and the other two
  // to "Holds", so each group has at least one tank.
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
    // Qt sends activated when the user picks an entry, not when the code sets the index, so the
    // signal is sent by hand to fill the tank box.
    emit d.HoldGroupBox->activated(1);
    ASSERT_EQ(d.DefaultHoldBox->count(), 2);
    // The text must begin with "Hold 3"; the entry may show more after the name. Within the group
    // it stands at index 1, after "Hold 2".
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
  // Index 1 in the box stands for tank 2 of the ship, because the first tank belongs to the other
  // group. Storing the box index itself would pick the wrong tank.
  EXPECT_EQ(cargo.Holds().front(), ship.TankList().Tank(2));
  // Opened again, the dialog shows what was stored.
  TNavoProjectSettingsDialog again;
  again.Prepare(ship, 9);
  EXPECT_EQ(again.HatchHeightBox->text(), "9.125");
  // The box index is found again from the stored tank: "Hold 3" is tank 2 of the ship but entry 1
  // of its group.
  EXPECT_EQ(again.DefaultHoldBox->currentIndex(), 1);
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// A hatch height beyond the model space, which the model file would read back as 7.86,
// is refused naming its range, typed in the user's locale too.
TEST_F(ProjectSettingsDialogTest, AHatchHeightBeyondTheModelSpaceIsRefused) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi local;
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 9);
  // Read as 2000000.5, about twice the upper limit of 1000000.
  TypeNumber(dialog.HatchHeightBox, "2000000,5");
  EXPECT_FALSE(dialog.ValuesValid());
  ASSERT_EQ(local->Shown.size(), 1u);
  // The message writes the number with a point although it was typed with a comma, and keeps the
  // half, so the user can recognise the entry.
  EXPECT_EQ(local->Shown.front().text, "The hatch height 2000000.5 lies outside its range, from -1000000 to 1000000.");
}

// The criteria buttons choose through the library's editor, stubbed here by one that
// hands out sets named in turn.

}  // namespace
}  // namespace navo
