// The editor's small windows driven as a user drives them: the order of the cases dragged
// in a grid, the light-ship definitions, a case's settings and the choice of cases for
// a summary; none takes an undo step of its own inside the editor.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <span>

#include "commands/loading/loading_commands.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "dialogs/loading/lightship_dialog.h"
#include "dialogs/loading/load_case_order_dialog.h"
#include "dialogs/loading/load_case_settings_dialog.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/loading_windows.h"
#include "dialogs_loading/barge_fixture.h"
#include "support/modal_steps.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;
using test::WhenShown;

// Drops a row dragged by its fixed cell onto another row.
void DragRow(TNavoStringGrid& Grid, int32_t From, int32_t To) { Grid.MoveRow(From, To); }

void Press(TNavoStringGrid& Grid, int32_t Col, int32_t Row, Qt::Key Key) {
  Grid.FocusCell(Col, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key);
}

class LoadCaseSmallDialogs : public ::testing::Test {
 protected:
  TNavoLoadCase* NewCase(const std::string& Name) {
    TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
    lc->SetDescription(Name);
    return lc;
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
};

TEST_F(LoadCaseSmallDialogs, DraggingTheLastCaseToTheTopReordersTheListAtOnce) {
  TNavoLoadCase* a = NewCase("A");
  NewCase("B");
  TNavoLoadCase* c = NewCase("C");
  TNavoLoadCaseOrderDialog D;
  D.Prepare(B.Ship);
  ASSERT_EQ(D.Grid->RowCount(), 4);
  EXPECT_EQ(Cell(*D.Grid, 1, 0), "Description");
  EXPECT_EQ(Cell(*D.Grid, 1, 3), "C");
  DragRow(*D.Grid, 3, 1);
  EXPECT_EQ(B.Ship.LoadCases().GetLoadCase(0), c);
  EXPECT_EQ(B.Ship.LoadCases().GetLoadCase(1), a);
  EXPECT_EQ(Cell(*D.Grid, 1, 1), "C");
  EXPECT_EQ(Cell(*D.Grid, 0, 1), "1") << "row numbers stay in order";
  // Downwards too: A (now second) to the bottom.
  DragRow(*D.Grid, 2, 3);
  EXPECT_EQ(B.Ship.LoadCases().GetLoadCase(2), a);
}

TEST_F(LoadCaseSmallDialogs, DeletingAFilterInUseKeepsTheLightShipWeightAndTheLastOneStays) {
  TNavoLoadCaseList& list = B.Ship.LoadCases();
  TNavoLightshipDialog D;
  D.Prepare(B.Ship);
  const int32_t before = list.NumberOfLightshipFilters();
  ASSERT_EQ(D.Grid->RowCount(), before + 1);
  // Insert before the first row: the new filter becomes the first one.
  Press(*D.Grid, 1, 1, Qt::Key_Insert);
  ASSERT_EQ(list.NumberOfLightshipFilters(), before + 1);
  TNavoLightshipFilter* added = list.GetLightshipFilter(0);
  EXPECT_TRUE(added->UseAllGroups());
  TypeInto(*D.Grid, 1, 1, "Subset");
  EXPECT_EQ(added->Description(), "Subset");
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "2000.00") << "every light-ship group";

  TNavoLoadCase* lc = list.NewLoadCase();
  lc->GetItem(0)->SetLightshipFilter(added);
  lc->Solution().Solved = true;
  ASSERT_FLOAT_EQ(lc->LightShipWeight(), 2000.0f);
  Press(*D.Grid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(list.NumberOfLightshipFilters(), before);
  EXPECT_EQ(D.Grid->RowCount(), before + 1);
  EXPECT_EQ(lc->GetItem(0)->LightshipFilter(), list.GetLightshipFilter(0));
  EXPECT_FLOAT_EQ(lc->LightShipWeight(), 2000.0f) << "the case's light ship keeps its weight";
  EXPECT_FALSE(lc->Solved());

  while (list.NumberOfLightshipFilters() > 1) Press(*D.Grid, 1, 1, Qt::Key_Delete);
  Press(*D.Grid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(list.NumberOfLightshipFilters(), 1) << "the last filter cannot be deleted";
  EXPECT_FLOAT_EQ(lc->LightShipWeight(), 2000.0f);
}

TEST_F(LoadCaseSmallDialogs, AFilterOfChosenGroupsWeighsOnlyThoseAndUnsolvesItsCases) {
  TNavoLoadCaseList& list = B.Ship.LoadCases();
  TNavoWeightGroup* outfit = B.Group("Outfit", true);
  TNavoWeightItem* w = list.NewWeightItem();
  w->SetWeightGroup(outfit);
  w->SetWeight(100);
  w->SetCoordinate({20, 0, 8});
  TNavoLightshipDialog D;
  D.Prepare(B.Ship);
  TNavoLightshipFilter* filter = D.FilterAt(1);
  TNavoLoadCase* lc = list.NewLoadCase();
  lc->GetItem(0)->SetLightshipFilter(filter);
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "2100.00");
  EXPECT_EQ(test::CellQuery(*D.Grid, 3, 1).CellType, ctRegular) << "no button while all groups count";
  D.Grid->OnButtonPressed(D.Grid, 2, 1);
  ASSERT_FALSE(filter->UseAllGroups());
  EXPECT_EQ(test::CellQuery(*D.Grid, 3, 1).CellType, ctButtonEnabled);
  lc->Solution().Solved = true;
  WhenShown<TNavoLightshipGroupsDialog>(
      [this](TNavoLightshipGroupsDialog& G) {
        ASSERT_EQ(G.Groups->Count(), 2) << "the light-ship groups only";
        EXPECT_TRUE(G.Groups->Checked(0));
        for (int32_t i = 0; i < G.Groups->Count(); ++i)
          G.Groups->SetChecked(i, G.Groups->ItemText(i) == "Outfit");
      },
      true);
  D.Grid->OnButtonPressed(D.Grid, 3, 1);
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "100.00");
  EXPECT_FLOAT_EQ(lc->LightShipWeight(), 100.0f);
  EXPECT_FALSE(lc->Solved());
  // Cancel leaves the choice as it was.
  WhenShown<TNavoLightshipGroupsDialog>([](TNavoLightshipGroupsDialog& G) { G.Groups->SetChecked(0, true); }, false);
  D.Grid->OnButtonPressed(D.Grid, 3, 1);
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "100.00");
}

TEST_F(LoadCaseSmallDialogs, SettingsEnableByTheirSwitchesAndReachTheCaseOnOkOnly) {
  TNavoLoadCase* lc = NewCase("Wave");
  TNavoLoadCaseSettingsWindows windows(nullptr);
  B.Ship.Loading().SettingsDialog = &windows;
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  WhenShown<TNavoLoadcaseSettingsDialog>(
      [](TNavoLoadcaseSettingsDialog& S) {
        EXPECT_FALSE(S.UseWave->isChecked());
        EXPECT_FALSE(S.WaveLength->isEnabled()) << "no wave: its inputs are off";
        S.Overflows->setCurrentIndex(0);
        S.Updatemenu();
        EXPECT_FALSE(S.AllowSpoilAboveOverflow->isEnabled()) << "\"Ignore\" keeps the spoil box off";
        EXPECT_FALSE(S.UseAdditionalCriteria->isEnabled()) << "the project holds no additional criteria";
        S.UseWave->click();
        EXPECT_TRUE(S.WaveLength->isEnabled());
        S.WaveLength->SetValue(100);
      },
      false);
  EXPECT_FALSE(lc->EditSettings());
  EXPECT_EQ(test::ModelBytes(B.Ship), before) << "Cancel changes nothing";

  WhenShown<TNavoLoadcaseSettingsDialog>(
      [](TNavoLoadcaseSettingsDialog& S) {
        S.UseWave->setChecked(true);
        S.WaveTop->SetValue(25);
        S.WaveLength->SetValue(100);
        S.WaveHeight->SetValue(2.5);
        S.Overflows->setCurrentIndex(2);
        S.Updatemenu();
        EXPECT_TRUE(S.AllowSpoilAboveOverflow->isEnabled());
        S.AllowSpoilAboveOverflow->setChecked(true);
        S.HideLightshipDetails->setChecked(true);
      },
      true);
  lc->Solution().Solved = true;
  B.Ship.SetFileChanged(false);
  ASSERT_TRUE(lc->EditSettings());
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_FALSE(lc->Solved());
  // Through the model file and back.
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  TNavoShip read;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(bytes));
  ASSERT_TRUE(read.LoadBinary(buffer));
  TNavoLoadCase& back = *read.LoadCases().GetLoadCase(0);
  EXPECT_TRUE(back.WaveSettings().FEnabled);
  EXPECT_FLOAT_EQ(back.WaveSettings().FWaveTopLocation, 25.0f);
  EXPECT_FLOAT_EQ(back.WaveSettings().FWaveLength, 100.0f);
  EXPECT_FLOAT_EQ(back.WaveSettings().FWaveHeight, 2.5f);
  EXPECT_EQ(static_cast<int32_t>(back.OverflowMethod()), 2);
  EXPECT_TRUE(back.AllowSpoilAboveOverflow());
  EXPECT_TRUE(back.HideLightshipDetails);
  B.Ship.Loading().SettingsDialog = nullptr;
}

TEST_F(LoadCaseSmallDialogs, TheSummaryOfLockedCasesListsThoseOnlyAndLeavesTheOthersTicks) {
  TNavoLoadCase* open = NewCase("Open");
  TNavoLoadCase* locked = NewCase("Locked");
  locked->SetLocked(true);
  open->SelectedMultipleCases = false;
  TNavoLoadcaseSummaryDialog D;
  D.Prepare(B.Ship, true);
  ASSERT_EQ(D.CheckListBox1->Count(), 1);
  EXPECT_EQ(D.CheckListBox1->ItemText(0), "Locked");
  EXPECT_TRUE(D.IncludeBendingMoment->isChecked());
  D.CheckListBox1->SetChecked(0, false);
  D.Apply();
  EXPECT_FALSE(locked->SelectedMultipleCases);
  EXPECT_FALSE(open->SelectedMultipleCases) << "an unlisted case keeps its flag";
  D.Prepare(B.Ship, false);
  EXPECT_EQ(D.CheckListBox1->Count(), 2);
}

TEST_F(LoadCaseSmallDialogs, TheEditorsSummarySolvesTheChosenCasesAndShowsOneReport) {
  TNavoLoadCase* a = NewCase("A");
  TNavoLoadCase* b = NewCase("B");
  for (TNavoLoadCase* lc : {a, b}) B.Fixed(*lc, 6200, {50, 0, 6});
  TNavoLoadCasesDialog E;
  E.Prepare(B.Ship);
  EXPECT_TRUE(E.Action("SolveMultipleCases")->isEnabled());
  E.SummaryDialog = [](TNavoLoadcaseSummaryDialog& S) {
    S.CheckListBox1->SetChecked(1, false);
    S.IncludeBendingMoment->setChecked(false);
    return true;
  };
  E.Action("SolveMultipleCases")->trigger();
  EXPECT_TRUE(a->Solved());
  EXPECT_FALSE(b->Solved()) << "not chosen";
  ASSERT_EQ(B.Dialogs.Reports.size(), 1u);
  EXPECT_EQ(B.Dialogs.Reports[0].Title, "Intact stability");
  // Cancelled: nothing is solved, nothing shown.
  a->SetSolved(false);
  E.SummaryDialog = [](TNavoLoadcaseSummaryDialog&) { return false; };
  E.Action("KelvanoidSummary")->trigger();
  EXPECT_FALSE(a->Solved());
  EXPECT_EQ(B.Dialogs.Reports.size(), 1u);
  E.Finish();
}

TEST_F(LoadCaseSmallDialogs, OrderAndLightShipInsideTheEditorTakeNoStepOfTheirOwn) {
  NewCase("A");
  NewCase("B");
  B.AddCriteria(0.15f);
  TNavoEdit& edit = TNavoEdit::OfShip(B.Ship);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  const auto drive = [](bool Ok) {
    return [Ok](TNavoShip& Ship) {
      TNavoLoadCasesDialog editor;
      editor.Prepare(Ship);
      WhenShown<TNavoLightshipDialog>([](TNavoLightshipDialog& L) { Press(*L.Grid, 1, 1, Qt::Key_Insert); }, true);
      editor.Action("EditLightShip")->trigger();
      editor.Finish();
      // The order dialog through the command hook: the real window, a row dragged.
      TNavoLoadCaseOrderDialog order;
      order.Prepare(Ship);
      DragRow(*order.Grid, 2, 1);
      return Ok;
    };
  };
  B.Dialogs.ModelDialogAnswers.push_back(drive(false));
  EXPECT_FALSE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  B.Dialogs.ModelDialogAnswers.push_back(drive(true));
  EXPECT_TRUE(edit.Loading().LoadCases_Edit());
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  EXPECT_EQ(B.Ship.LoadCases().GetLoadCase(0)->Description(), "B");
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
}

}  // namespace
}  // namespace navo
