// The weight-group windows driven as a user drives them on the box barge: the grid's
// flags, types, permeabilities and colours, read-only cargo groups, rows inserted,
// deleted and reordered with the tanks following their group, numbers under a decimal
// comma, the command's one undo step on OK and Cancel, and the selection list.
#include "commands/loading/loading_commands.h"
#include "dialogs/loading/weight_group_dialog.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include "controls/check_list_box.h"
#include "controls/color_picker.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/select_weight_groups_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/file_buffer.h"
#include "model/ship_units.h"
#include "platform/ui.h"
#include "ship/weight_group_tanks.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::CellQuery;
using test::TypeInto;

constexpr int32_t kLoadcaseCol = 2, kLightshipCol = 3, kColorCol = 4, kTypeCol = 8, kPermeabilityCol = 9;

class WeightGroupWindow : public ::testing::Test {
 protected:
  WeightGroupWindow() { D.Prepare(B.Ship); }
  int32_t RowOf(const TNavoWeightGroup* Group) const { return Group->WeightGroupindex() + 1; }
  void Press(int32_t Col, int32_t Row) {
    D.Grid->FocusCell(Col, Row);
    D.Grid->setFocus();
    QTest::keyClick(D.Grid, Qt::Key_Return);
  }
  void ChooseType(int32_t Row, TNavoWeightGroupType Type) {
    D.Grid->FocusCell(kTypeCol, Row);
    D.Grid->ShowDropDown();
    QComboBox* combo = D.Grid->ComboBox();
    ASSERT_EQ(combo->count(), 11);
    combo->setCurrentIndex(Type);
    emit combo->activated(Type);
    D.Grid->HideDropDown();
  }
  std::string LastMessage() {
    const std::vector<std::string> texts = ui->ShownTexts();
    return texts.empty() ? "" : texts.back();
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoWeightGroupDialog D;
};

TEST_F(WeightGroupWindow, RowsShowEachGroupWithItsCountsTypeAndPermeability) {
  ASSERT_EQ(D.Grid->RowCount(), B.Ship.NumberOfWeightGroups() + 1);
  EXPECT_EQ(Cell(*D.Grid, 1, 0), "Contents");
  EXPECT_EQ(Cell(*D.Grid, 9, 0), "Permeability");
  const int32_t ballast = RowOf(B.Ballast);
  EXPECT_EQ(Cell(*D.Grid, 1, ballast), "Ballast");
  EXPECT_EQ(Cell(*D.Grid, 5, ballast), "2") << "the two tanks name the group by position";
  EXPECT_EQ(Cell(*D.Grid, 6, RowOf(B.LightGroup)), "1") << "the hull weight";
  // The light-ship group: no load-case tick, no type, no permeability.
  const int32_t light = RowOf(B.LightGroup);
  EXPECT_EQ(CellQuery(*D.Grid, kLoadcaseCol, light).CellType, ctRegular);
  EXPECT_EQ(CellQuery(*D.Grid, kLightshipCol, light).CellType, ctCheckBox);
  EXPECT_TRUE(CellQuery(*D.Grid, kLightshipCol, light).Checked);
  EXPECT_EQ(Cell(*D.Grid, kTypeCol, light), "");
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, light), "");

  // The rules of 2009: stores keep 0.6 at every draught, dry cargo varies with it.
  const int32_t cargo = RowOf(B.Cargo);
  ChooseType(cargo, pdStores);
  EXPECT_EQ(B.Cargo->WeightGroupType(), pdStores);
  EXPECT_EQ(Cell(*D.Grid, kTypeCol, cargo), GetWeightGroupTypeName(pdStores));
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, cargo), "0.600");
  ChooseType(cargo, pdDryCargo);
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, cargo), "Varies");
  B.Ship.ProbabilisticDamageStability().SetCalculationType(fcOldRules);
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, cargo), "0.700") << "the old rules have one value";
}

// A share beyond none or all (95 typed for 95 %, or -0,5) is refused naming the field and
// its range, the group and the model as they were; it was cut to 1 or 0 without a word.
TEST_F(WeightGroupWindow, UserPermeabilityIsTypedRefusedOutsideItsRangeAndReadUnderADecimalComma) {
  NAVO_IN_COMMA_LOCALE();
  const int32_t row = RowOf(B.Cargo);
  EXPECT_FALSE(D.Grid->CanEditCell(kPermeabilityCol, row)) << "only a user-defined group takes a number";
  ChooseType(row, pdUser);
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, row), "0.950");
  TypeInto(*D.Grid, kPermeabilityCol, row, "0,5");
  EXPECT_EQ(B.Cargo->UserDefinedPermeability(), 0.5f);
  const std::vector<uint8_t> kept = test::ModelBytes(B.Ship);
  const struct {
    const char* Typed;
    std::string Message;
  } refused[] = {
      {"95", "The user-defined permeability 95 lies outside its range, from 0 to 1."},
      {"-0,5", "The user-defined permeability -0.5 lies outside its range, from 0 to 1."},
      {"1e40", "The user-defined permeability 1e+40 lies outside its range, from 0 to 1."},
      {"nan", "Invalid value"},
      {"abc", "Invalid value"},
      {"inf", "Invalid value"},
  };
  for (const auto& bad : refused) {
    ui->Shown.clear();
    TypeInto(*D.Grid, kPermeabilityCol, row, bad.Typed);
    EXPECT_EQ(B.Cargo->UserDefinedPermeability(), 0.5f) << bad.Typed;
    EXPECT_EQ(LastMessage(), bad.Message) << bad.Typed;
    EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, row), "0.500") << bad.Typed;
  }
  EXPECT_EQ(test::ModelBytes(B.Ship), kept);
  TypeInto(*D.Grid, 1, row, "Holds");
  EXPECT_EQ(B.Cargo->Description(), "Holds");
}

// A type that allows other densities changing to one that does not puts the tanks' own
// density back into every load-case item of the group's tanks, each as full as it was,
// with the warning; a change between two types that allow them, or to the same type,
// keeps the typed ones.
TEST_F(WeightGroupWindow, ATypeThatAllowsNoOtherDensityForcesTheTanksOwn) {
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* centre = lc->NewItem(ltTank);
  centre->AddTank(B.CentreTank);
  TNavoLoadCaseItem* wing = lc->NewItem(ltTank);
  wing->AddTank(B.WingTank);
  TNavoLoadCaseItem* cargo = B.Fixed(*lc, 100, {50, 0, 5});
  B.Ballast->SetWeightGroupType(pdWaterBallast);
  for (TNavoLoadCaseItem* item : {centre, wing}) {
    item->SetTankDensity(1.5f);
    item->SetWeight(300);
  }
  // The volumes the two tanks hold, which the forced density leaves as they are.
  const float filled[2] = {centre->OwnWeight() / 1.5f, wing->OwnWeight() / 1.5f};
  ASSERT_GT(filled[0], 0.0f);
  const int32_t row = RowOf(B.Ballast);
  struct TStep { TNavoWeightGroupType Type; float Density; bool Warned, Changed; };
  for (const TStep& step : {TStep{pdCargoLiquids, 1.5f, false, true}, TStep{pdCargoLiquids, 1.5f, false, false},
                            TStep{pdStores, test::kBargeRho, true, true}, TStep{pdWaterBallast, test::kBargeRho, false, true}}) {
    ui->Shown.clear();
    B.Ship.SetFileChanged(false);
    ChooseType(row, step.Type);
    EXPECT_EQ(B.Ballast->WeightGroupType(), step.Type);
    for (int32_t k = 0; k < 2; ++k) {
      const TNavoLoadCaseItem* item = k == 0 ? centre : wing;
      EXPECT_FLOAT_EQ(item->TankDensity(), step.Density) << step.Type;
      EXPECT_NEAR(item->OwnWeight(), filled[k] * step.Density, 1e-3f) << "the tank stays as full";
    }
    EXPECT_EQ(ui->Shown.size(), step.Warned ? 1u : 0u) << step.Type;
    if (step.Warned) {
      EXPECT_EQ(LastMessage(), "Tank densities of load cases were adjusted to their default values!");
    }
    EXPECT_EQ(B.Ship.FileChanged(), step.Changed) << step.Type;
  }
  EXPECT_FLOAT_EQ(cargo->OwnWeight(), 100.0f);
}

// The group's own setter (what a script or a command calls) forces the densities as the
// window does; only the window tells the user.
TEST_F(WeightGroupWindow, TheTypeSetterItselfForcesTheTanksOwnDensity) {
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* centre = lc->NewItem(ltTank);
  centre->AddTank(B.CentreTank);
  B.Ballast->SetWeightGroupType(pdCargoLiquids);
  centre->SetTankDensity(1.5f);
  ui->Shown.clear();
  EXPECT_FALSE(B.Ballast->SetWeightGroupType(pdWaterBallast));  // allows others too
  EXPECT_FLOAT_EQ(centre->TankDensity(), 1.5f);
  EXPECT_TRUE(B.Ballast->SetWeightGroupType(pdStores));
  EXPECT_EQ(B.Ballast->WeightGroupType(), pdStores);
  EXPECT_FLOAT_EQ(centre->TankDensity(), test::kBargeRho);
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_FALSE(B.Ballast->SetWeightGroupType(pdVoid));  // nothing left to force
}

TEST_F(WeightGroupWindow, FlagsFollowTheGroupsRulesAndColoursComeFromTheColourDialog) {
  const int32_t ballast = RowOf(B.Ballast), cargo = RowOf(B.Cargo);
  EXPECT_EQ(CellQuery(*D.Grid, kLightshipCol, cargo).CellType, ctRegular) << "included in load cases";
  Press(kLoadcaseCol, cargo);
  EXPECT_FALSE(B.Cargo->IncludeInLoadcases());
  EXPECT_EQ(CellQuery(*D.Grid, kLightshipCol, cargo).CellType, ctCheckBox);
  Press(kLightshipCol, cargo);
  EXPECT_TRUE(B.Cargo->PartOfLightShip());
  EXPECT_EQ(CellQuery(*D.Grid, kLoadcaseCol, cargo).CellType, ctRegular);
  // A group with tanks never joins the light ship.
  Press(kLoadcaseCol, ballast);
  ASSERT_FALSE(B.Ballast->IncludeInLoadcases());
  ui->Shown.clear();
  Press(kLightshipCol, ballast);
  EXPECT_FALSE(B.Ballast->PartOfLightShip());
  EXPECT_EQ(LastMessage(), "This weightgroup contains tanks!");

  TNavoColorDialog::TColorChooser saved = TNavoColorDialog::ColorChooser();
  TNavoColorDialog::ColorChooser() = [](QWidget*, TColor) -> std::optional<TColor> { return clRed; };
  Press(kColorCol, ballast);
  TNavoColorDialog::ColorChooser() = saved;
  EXPECT_EQ(B.Ballast->GetColor(), clRed);
  EXPECT_EQ(CellQuery(*D.Grid, kColorCol, ballast).CellColor, clRed);
}

TEST_F(WeightGroupWindow, ACraneGroupIsReadOnly) {
  TNavoWeightGroup* crane = B.Group("Cranes", false);
  crane->FWeightGroupCargoType = wtCrane;
  D.Prepare(B.Ship);
  const int32_t row = RowOf(crane);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  EXPECT_EQ(CellQuery(*D.Grid, kLoadcaseCol, row).CellType, ctCheckBoxGrayed);
  EXPECT_NE(CellQuery(*D.Grid, kColorCol, row).CellType, ctButtonEnabled);
  EXPECT_EQ(Cell(*D.Grid, kTypeCol, row), "");
  EXPECT_EQ(Cell(*D.Grid, kPermeabilityCol, row), "");
  EXPECT_FALSE(D.Grid->CanEditCell(1, row));
  Press(kLoadcaseCol, row);
  D.Grid->FocusCell(1, row);
  QTest::keyClick(D.Grid, Qt::Key_Delete);
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(D.Grid->RowCount(), B.Ship.NumberOfWeightGroups() + 1);
}

TEST_F(WeightGroupWindow, RowsAreInsertedDeletedWhenEmptyAndReorderedWithTheirTanks) {
  const int32_t groups = B.Ship.NumberOfWeightGroups();
  // Deleting the ballast group, which holds two tanks, is refused.
  ui->Shown.clear();
  D.Grid->setFocus();
  D.Grid->FocusCell(1, RowOf(B.Ballast));
  QTest::keyClick(D.Grid, Qt::Key_Delete);
  EXPECT_EQ(LastMessage(), "This weightgroup is not empty!");
  EXPECT_EQ(B.Ship.NumberOfWeightGroups(), groups);
  // A new group at row 2 becomes the second group of the model.
  D.Grid->FocusCell(1, 2);
  QTest::keyClick(D.Grid, Qt::Key_Insert);
  ASSERT_EQ(B.Ship.NumberOfWeightGroups(), groups + 1);
  EXPECT_EQ(B.Ship.GetWeightGroup(1)->Description(), "New group");
  EXPECT_EQ(Cell(*D.Grid, 1, 2), "New group");
  EXPECT_EQ(B.CentreTank->WeightGroupIndex(), B.Ballast->WeightGroupindex()) << "the tanks follow their group";
  // Moved up to the top, the ballast group keeps its tanks: Ctrl+Shift+Up in the shown
  // window, then a move as a row drag makes it.
  D.show();
  QApplication::setActiveWindow(&D);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
  D.Grid->setFocus();
  D.Grid->FocusCell(1, RowOf(B.Ballast));
  QTest::keyClick(D.Grid, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(D.Grid->Row(), 4) << "the current row goes with the group";
  EXPECT_EQ(B.Ship.GetWeightGroup(3), B.Ballast);
  D.MoveRow(RowOf(B.Ballast), 1);
  EXPECT_EQ(B.Ship.GetWeightGroup(0), B.Ballast);
  EXPECT_EQ(Cell(*D.Grid, 1, 1), "Ballast");
  EXPECT_EQ(B.CentreTank->WeightGroupIndex(), 0);
  EXPECT_EQ(B.WingTank->WeightGroupIndex(), 0);
  EXPECT_EQ(TanksInWeightGroup(B.Ship, B.Ballast), 2);
  // The empty new group goes.
  const TNavoWeightGroup* fresh = B.Ship.GetWeightGroup(2);
  ASSERT_EQ(fresh->Description(), "New group");
  D.Grid->FocusCell(1, RowOf(fresh));
  QTest::keyClick(D.Grid, Qt::Key_Delete);
  EXPECT_EQ(B.Ship.NumberOfWeightGroups(), groups);
  EXPECT_EQ(D.Grid->RowCount(), groups + 1);
  EXPECT_EQ(B.CentreTank->WeightGroupIndex(), 0);
}

TEST_F(WeightGroupWindow, TheCommandTakesOneStepOnOkAndCancelAndNoneUntouched) {
  TNavoEdit& edit = TNavoEdit::OfShip(B.Ship);
  const auto drive = [](bool Ok, const std::string& Name) {
    return [Ok, Name](TNavoShip& Ship) {
      TNavoWeightGroupDialog dialog;
      dialog.Prepare(Ship);
      if (!Name.empty()) TypeInto(*dialog.Grid, 1, 2, Name);
      return Ok;
    };
  };
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  B.Dialogs.ModelDialogAnswers.push_back(drive(false, ""));
  EXPECT_FALSE(edit.Loading().WeightGroups_Edit());
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  EXPECT_FALSE(B.Ship.FileChanged());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);

  // Cancel keeps the edits the grid made: they are one step and mark the model.
  B.Dialogs.ModelDialogAnswers.push_back(drive(false, "Stores"));
  EXPECT_FALSE(edit.Loading().WeightGroups_Edit());
  EXPECT_EQ(B.Ship.GetWeightGroup(1)->Description(), "Stores");
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  EXPECT_TRUE(B.Ship.FileChanged());
  edit.Undo();
  EXPECT_EQ(test::ModelBytes(B.Ship), before);

  B.Dialogs.ModelDialogAnswers.push_back(drive(true, "Provisions"));
  EXPECT_TRUE(edit.Loading().WeightGroups_Edit());
  EXPECT_EQ(B.Ship.GetWeightGroup(1)->Description(), "Provisions");
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
}

TEST_F(WeightGroupWindow, TheGroupsRoundTripThroughTheModelFile) {
  const int32_t row = RowOf(B.Cargo);
  ChooseType(row, pdUser);
  TypeInto(*D.Grid, kPermeabilityCol, row, "0.25");
  TypeInto(*D.Grid, 1, row, "Deck cargo");
  D.MoveRow(row, 1);
  TNavoFileBuffer buffer;
  B.Ship.SaveBinary(buffer);
  buffer.Reset();
  TNavoShip copy;
  ASSERT_TRUE(copy.LoadBinary(buffer));
  ASSERT_EQ(copy.NumberOfWeightGroups(), B.Ship.NumberOfWeightGroups());
  const TNavoWeightGroup* first = copy.GetWeightGroup(0);
  EXPECT_EQ(first->Description(), "Deck cargo");
  EXPECT_EQ(first->WeightGroupType(), pdUser);
  EXPECT_EQ(first->UserDefinedPermeability(), 0.25f);
  EXPECT_EQ(TanksInWeightGroup(copy, copy.GetWeightGroup(B.Ballast->WeightGroupindex())), 2);
}

TEST_F(WeightGroupWindow, TheLoadCaseEditorsButtonOpensTheGroupsAndShowsTheirEdits) {
  TNavoLoadCasesDialog editor;
  editor.Prepare(B.Ship);
  editor.Action("NewLoadcase")->trigger();
  ASSERT_TRUE(editor.Action("EditWeightGroups")->isEnabled());
  B.Dialogs.ModelDialogAnswers.push_back([](TNavoShip& Ship) {
    TNavoWeightGroupDialog dialog;
    dialog.Prepare(Ship);
    TypeInto(*dialog.Grid, 1, 3, "Deck cargo");
    return true;
  });
  editor.Action("EditWeightGroups")->trigger();
  ASSERT_FALSE(B.Dialogs.ModelDialogsShown.empty());
  EXPECT_EQ(B.Dialogs.ModelDialogsShown.back(), TNavoModelDialog::WeightGroups);
  EXPECT_EQ(B.Cargo->Description(), "Deck cargo");
  bool shown = false;
  for (int32_t row = 1; row < editor.Grid->RowCount(); ++row) shown |= Cell(*editor.Grid, 1, row) == "Deck cargo";
  EXPECT_TRUE(shown) << "the rows are built anew";
  editor.Finish();
}

TEST(SelectWeightGroups, TheCheckListIsFilledAndReadBackThroughOk) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoSelectWeightGroupsDialog dialog;
  dialog.UpdateGroups({B.Cargo, B.Ballast}, false);
  ASSERT_EQ(dialog.CheckList->Count(), 2);
  EXPECT_EQ(dialog.CheckList->ItemText(1), "Ballast");
  EXPECT_TRUE(dialog.TickedGroups().empty());
  // Offered all ticked; the user unticks Cargo and presses OK.
  const std::vector<int32_t> offered = {B.Cargo->WeightGroupindex(), B.Ballast->WeightGroupindex(), 99};
  std::vector<int32_t> ticked;
  QTimer::singleShot(0, &dialog, [&dialog] {
    EXPECT_TRUE(dialog.CheckList->Checked(0));
    dialog.CheckList->SetChecked(0, false);
    dialog.OKButton->click();
  });
  ASSERT_TRUE(SelectWeightGroups(dialog, B.Ship, offered, ticked));
  EXPECT_EQ(ticked, std::vector<int32_t>{B.Ballast->WeightGroupindex()});
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.CancelButton->click(); });
  EXPECT_FALSE(SelectWeightGroups(dialog, B.Ship, offered, ticked));
}

}  // namespace
}  // namespace navo
