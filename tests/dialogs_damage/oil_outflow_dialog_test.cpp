// The oil outflow window on the box ship of the outflow tests, driven as a user does
// under a decimal comma: entries written at once and clamped by the model, Calculate
// offered only with a group ticked, ticks acting on the item whose box changed, the
// report's figures those of the engine, the whole run one undo step on OK and Cancel.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "dialogs/damage/oil_outflow_dialog.h"
#include "foundation/file_buffer.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

class OilOutflowWindow : public ::testing::Test {
 protected:
  OilOutflowWindow() {
    TNavoEdit::OfShip(m.Ship).SetDialogs(&dialogs);
    m.AddFigureTanks();
    m.AddTank("small", 1, 3, 0, 1, 0, 1, csPort, false);
    // A ballast group and one in the light ship: only the first is offered.
    ballast = m.Ship.AddWeightGroup();
    ballast->MakeDefault("Ballast", false);
    m.AddTank("B", 10, 20, 0, 5, 0, 2, csPort, false, ballast);
    TNavoWeightGroup* light = m.Ship.AddWeightGroup();
    light->MakeDefault("Outfit", true);
    m.Ship.SetFileChanged(false);
  }
  TNavoProbOilOutflow& Oil() { return m.Oil(); }

  ScopedHeadlessUi ui;
  oiltest::TOilModel m;
  TNavoScriptedEditDialogs dialogs;
  TNavoWeightGroup* ballast = nullptr;
};

TEST_F(OilOutflowWindow, EntriesAreClampedAndWrittenAtOnce) {
  const test::TScopedLocale locale(test::kCommaLocale);
  TNavoProbOilOutflowDialog dialog;
  dialog.Prepare(m.Ship);
  dialog.show();
  EXPECT_EQ(dialog.Label2->text().toStdString(), "(m)");
  // The simplified method knows no sub-compartments.
  EXPECT_FALSE(dialog.NavoNumInput4->isEnabled());
  EXPECT_FALSE(dialog.CheckBox1->isEnabled());
  dialog.ComboBox1->setCurrentIndex(1);
  emit dialog.ComboBox1->activated(1);
  EXPECT_EQ(Oil().ProbOilOutflowType(), poHypSubComp);
  EXPECT_TRUE(dialog.NavoNumInput4->isEnabled());
  struct Case {
    const char* Typed;
    int32_t Stored;
  };
  for (const Case& c : {Case{"0", 1}, Case{"30", 25}, Case{"1000000000000", 25}, Case{"7", 7}}) {
    test::TypeLine(*dialog.NavoNumInput4, c.Typed);
    EXPECT_EQ(Oil().NumberOfSubCompartments(), c.Stored) << c.Typed;
    EXPECT_EQ(dialog.NavoNumInput4->text().toStdString(), std::to_string(c.Stored)) << c.Typed;
  }
  test::TypeLine(*dialog.NavoNumInput1, "2,5");
  EXPECT_FLOAT_EQ(Oil().LightShipDraft(), 2.5f);
  test::TypeLine(*dialog.NavoNumInput3, "-4");
  EXPECT_FLOAT_EQ(Oil().Depth(), 0.0f);
  dialog.CheckBox3->click();
  EXPECT_TRUE(Oil().ShipWithoutRudderStock());
  EXPECT_TRUE(m.Ship.FileChanged());

  // Saved and read again, the settings are the same.
  TNavoFileBuffer buffer;
  m.Ship.SaveBinary(buffer);
  buffer.Reset();
  TNavoShip copy;
  ASSERT_TRUE(copy.LoadBinary(buffer));
  const TNavoProbOilOutflow& read = copy.ProbabilisticOilOutFlow();
  EXPECT_EQ(read.NumberOfSubCompartments(), 7);
  EXPECT_EQ(read.ProbOilOutflowType(), poHypSubComp);
  EXPECT_FLOAT_EQ(read.LightShipDraft(), 2.5f);
  EXPECT_TRUE(read.ShipWithoutRudderStock());
}

TEST_F(OilOutflowWindow, TicksActOnTheirOwnItemAndCalculateNeedsAGroup) {
  Oil().DeleteWeightGroup(m.Fuel);
  TNavoProbOilOutflowDialog dialog;
  dialog.Prepare(m.Ship);
  // Fuel and ballast hold tanks; the light ship's group is not offered.
  ASSERT_EQ(dialog.ListBox->Count(), 2);
  EXPECT_EQ(dialog.ListBox->ItemText(0), "Fuel");
  EXPECT_EQ(dialog.ListBox->ItemText(1), "Ballast");
  EXPECT_FALSE(dialog.Calculate->isEnabled());
  // The current row is the ballast; the fuel's box is the one ticked.
  dialog.ListBox->SetItemIndex(1);
  dialog.ListBox->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(Oil().NumberOfWeightGroups(), 1);
  EXPECT_EQ(Oil().WeightGroup(0), m.Fuel);
  EXPECT_TRUE(dialog.Calculate->isEnabled());

  dialog.Calculate->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  std::string all;
  for (const std::string& line : dialogs.Reports[0].Lines) all += line;
  // The engine's figures for these tanks: mean outflow 241.23, O_M 0.1129.
  const size_t mean = all.find("Mean outflow");
  ASSERT_NE(mean, std::string::npos);
  EXPECT_NE(all.find("241.23", mean), std::string::npos);
  EXPECT_NE(all.find("0.1129"), std::string::npos);

  dialog.ListBox->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Oil().NumberOfWeightGroups(), 0);
  EXPECT_FALSE(dialog.Calculate->isEnabled());
}

TEST_F(OilOutflowWindow, TheRunIsOneStepOnOkAndCancelAlike) {
  for (bool ok : {true, false}) {
    dialogs.ModelDialogAnswers.push_back([ok](TNavoShip& Ship) {
      TNavoProbOilOutflowDialog dialog;
      test::WhenShown<TNavoProbOilOutflowDialog>(
          [](TNavoProbOilOutflowDialog& D) { test::TypeLine(*D.NavoNumInput2, "6.5"); }, ok);
      return dialog.Execute(Ship);
    });
    const int32_t steps = m.Ship.UndoPosition();
    EXPECT_EQ(TNavoEdit::OfShip(m.Ship).Analysis().Hydrostatics_ProbabilisticOilOutFlow(), ok);
    EXPECT_FLOAT_EQ(Oil().SummerDraft(), 6.5f);
    ASSERT_EQ(m.Ship.UndoPosition(), steps + 1);
    TNavoEdit::OfShip(m.Ship).Undo();
    EXPECT_FLOAT_EQ(Oil().SummerDraft(), 6.0f);
  }
  // Nothing changed: no step.
  dialogs.ModelDialogAnswers.push_back([](TNavoShip& Ship) {
    TNavoProbOilOutflowDialog dialog;
    test::WhenShown<TNavoProbOilOutflowDialog>([](TNavoProbOilOutflowDialog&) {}, true);
    return dialog.Execute(Ship);
  });
  const int32_t steps = m.Ship.UndoPosition();
  TNavoEdit::OfShip(m.Ship).Analysis().Hydrostatics_ProbabilisticOilOutFlow();
  EXPECT_EQ(m.Ship.UndoPosition(), steps);
}

}  // namespace
}  // namespace navo
