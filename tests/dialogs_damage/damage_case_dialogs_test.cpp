// The dialogs of the deterministic damage cases driven as a user drives them: the case's
// tanks ticked in a list filtered by weight group (kept in tank-list order, a confirmed
// change clearing that case's results only, Cancel putting the tanks back with their
// results), and the generation settings (the bulkhead box shows 1000 and gives the user's
// values back, numbers typed under a decimal comma, the zone count held to 1–99).
#include "dialogs/damage/damage_case_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "damage_window_fixture.h"
#include "model/weight_group.h"
#include "ship/tank_list.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

class DamageCaseDialogs : public DamageWindowTest {
 protected:
  void SolveAll() {
    SelectDepartureLoadCase(ship);
    TNavoDamageReport report;
    TNavoTanks faulty;
    ASSERT_EQ(Damage().SolveDamageCases(hhAuto, nullptr, report, faulty), TNavoDamageRunStatus::Done);
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(Damage().GetPortCase(i)->Solution().Solved());
  }
  static int Row(const TNavoCheckListBox& List, const std::string& Text) {
    for (int32_t i = 0; i < List.Count(); ++i)
      if (List.ItemText(i) == Text) return i;
    return -1;
  }
};

TEST_F(DamageCaseDialogs, AConfirmedTankChangeClearsOnlyThatCasesResults) {
  Generate();
  SolveAll();
  ship.SetFileChanged(false);
  TNavoDetDamageCase& middle = *Damage().GetPortCase(1);
  ASSERT_EQ(middle.Tanks(), (TNavoTanks{Tank(1)}));
  TNavoEditDamageCaseDialog dialog;
  dialog.Prepare(ship, middle);
  EXPECT_EQ(dialog.NavoEdit1->text().toStdString(), middle.GetDescription());
  // Ticked last to first: the set stays in the tank list's order, and the case shows it.
  dialog.Tanklist->SetChecked(Row(*dialog.Tanklist, "Wing 3"), true);
  dialog.Tanklist->SetChecked(Row(*dialog.Tanklist, "Wing 1"), true);
  EXPECT_EQ(dialog.SelectedTanks(), (TNavoTanks{Tank(0), Tank(1), Tank(2)}));
  EXPECT_EQ(middle.Tanks(), (TNavoTanks{Tank(0), Tank(1), Tank(2)}));
  EXPECT_TRUE(dialog.Finish(true));
  EXPECT_FALSE(middle.Solution().Solved());
  EXPECT_TRUE(Damage().GetPortCase(0)->Solution().Solved());
  EXPECT_TRUE(Damage().GetPortCase(2)->Solution().Solved());
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(DamageCaseDialogs, CancelRestoresTheTanksAndKeepsTheResults) {
  Generate();
  SolveAll();
  ship.SetFileChanged(false);
  TNavoDetDamageCase& first = *Damage().GetPortCase(0);
  TNavoEditDamageCaseDialog dialog;
  dialog.Prepare(ship, first);
  dialog.Tanklist->SetChecked(Row(*dialog.Tanklist, "Wing 1"), false);
  dialog.Tanklist->SetChecked(Row(*dialog.Tanklist, "Wing 2"), true);
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(1)}));  // shown while open
  EXPECT_FALSE(dialog.Finish(false));
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(0)}));
  EXPECT_TRUE(first.Solution().Solved());
  EXPECT_FALSE(ship.FileChanged());

  // The same tanks in another order: no change reported, the results stay, and the set
  // is written in tank-list order.
  first.AddTanks({Tank(2), Tank(0)});
  dialog.Prepare(ship, first);
  EXPECT_FALSE(dialog.Finish(true));
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(0), Tank(2)}));
  EXPECT_TRUE(first.Solution().Solved());

  // Through the window: Cancel after a tick leaves the case as it was.
  WhenShown<TNavoEditDamageCaseDialog>([](TNavoEditDamageCaseDialog& Edit) { Edit.Tanklist->SetChecked(1, true); },
                                       false);
  TNavoEditDamageCaseDialog shown;
  EXPECT_FALSE(shown.Execute(ship, first));
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(0), Tank(2)}));
}

TEST_F(DamageCaseDialogs, TheGroupFilterAndTheViewPickTanks) {
  Generate();
  TNavoWeightGroup* ballast = ship.AddWeightGroup();
  ballast->SetDescription("Ballast");
  ballast->SetPartOfLightShip(false);
  const int32_t group = ship.NumberOfWeightGroups() - 1;
  Tank(1)->SetWeightGroupIndex(group);
  TNavoDetDamageCase& first = *Damage().GetPortCase(0);
  TNavoEditDamageCaseDialog dialog;
  dialog.Prepare(ship, first);
  ASSERT_GE(dialog.GroupBox->count(), 2);
  EXPECT_EQ(dialog.GroupBox->itemText(0).toStdString(), "All available tanks");
  const int ballastItem = dialog.GroupBox->findText("Ballast");
  ASSERT_GT(ballastItem, 0);
  dialog.GroupBox->setCurrentIndex(ballastItem);
  ASSERT_EQ(dialog.Tanklist->Count(), 1);
  EXPECT_EQ(dialog.Tanklist->ItemText(0), "Wing 2");
  // A tank of no listed group, pressed in the view, brings back all tanks.
  dialog.ShowTank(Tank(2));
  EXPECT_EQ(dialog.GroupBox->currentIndex(), 0);
  EXPECT_EQ(dialog.Tanklist->ItemText(dialog.Tanklist->ItemIndex()), "Wing 3");
  // A double click toggles the tank's membership and shows its group.
  dialog.ToggleTank(Tank(1));
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(0), Tank(1)}));
  EXPECT_EQ(dialog.GroupBox->currentIndex(), ballastItem);
  EXPECT_TRUE(dialog.Tanklist->Checked(0));
  dialog.ToggleTank(Tank(1));
  EXPECT_EQ(first.Tanks(), (TNavoTanks{Tank(0)}));
}

TEST_F(DamageCaseDialogs, TheBulkheadBoxShows1000AndGivesTheUsersValuesBack) {
  TNavoDamageStabilityPreferences& p = Damage().Preferences();
  p.SetDamageHeight(7);
  TNavoDamStabGenerationDialog dialog;
  dialog.Prepare(ship);
  // Without bulkheads neither bulkhead box can be ticked.
  EXPECT_FALSE(dialog.CheckBox2->isEnabled());
  EXPECT_FALSE(dialog.CheckBox1->isEnabled());

  p.SetBulkheads({20, 45, 80});
  dialog.Prepare(ship);
  dialog.show();
  ASSERT_TRUE(dialog.CheckBox2->isEnabled());
  EXPECT_FALSE(dialog.NavoNumInput4->isEnabled());
  dialog.CheckBox2->click();
  EXPECT_EQ(dialog.NavoNumInput1->StoredValue(), 1000);
  EXPECT_EQ(dialog.NavoNumInput3->StoredValue(), 1000);
  EXPECT_FALSE(dialog.NavoNumInput1->isEnabled());
  EXPECT_FALSE(dialog.NavoNumInput3->isEnabled());
  EXPECT_FALSE(dialog.CheckBox1->isEnabled());
  EXPECT_TRUE(dialog.CheckBox3->isEnabled());
  EXPECT_TRUE(dialog.NavoNumInput4->isEnabled());
  EXPECT_TRUE(dialog.Label4->isEnabled());
  dialog.CheckBox2->click();
  EXPECT_FLOAT_EQ(static_cast<float>(dialog.NavoNumInput1->StoredValue()), 20.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(dialog.NavoNumInput3->StoredValue()), 7.0f);
  EXPECT_TRUE(dialog.NavoNumInput1->isEnabled());

  // Ticked on OK: the bulkheads give the length, and the user's values stay stored.
  dialog.CheckBox2->click();
  dialog.CheckBox3->click();
  EXPECT_FALSE(dialog.NavoNumInput2->isEnabled());
  dialog.Store();
  EXPECT_TRUE(p.UseBulkheadForDamageLength());
  EXPECT_TRUE(p.UseSymmetricDamages());
  EXPECT_FLOAT_EQ(p.DamageLength(), 20.0f);
  EXPECT_FLOAT_EQ(p.DamageHeight(), 7.0f);
}

TEST_F(DamageCaseDialogs, NumbersTypedWithADecimalCommaAndZonesHeldToTheirRange) {
  const TScopedLocale locale(kCommaLocale);
  TNavoDamageStabilityPreferences& p = Damage().Preferences();
  p.SetBulkheads({20, 45, 80});
  WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog& D) {
    TypeLine(*D.NavoNumInput1, "2,5");
    TypeLine(*D.NavoNumInput2, "1,75");
    D.CheckBox2->click();
    D.CheckBox2->click();
  }, true);
  TNavoDamStabGenerationDialog dialog;
  ASSERT_TRUE(dialog.Execute(ship));
  EXPECT_FLOAT_EQ(p.DamageLength(), 2.5f);
  EXPECT_FLOAT_EQ(p.DamagePenetration(), 1.75f);

  // 10⁹ damaged zones is no count the generation takes.
  WhenShown<TNavoDamStabGenerationDialog>([](TNavoDamStabGenerationDialog& D) {
    D.CheckBox2->click();
    TypeLine(*D.NavoNumInput4, "1000000000");
  }, true);
  TNavoDamStabGenerationDialog again;
  again.Execute(ship);
  EXPECT_GE(p.NumberOfDamagedZones(), 1);
  EXPECT_LE(p.NumberOfDamagedZones(), 99);
}

}  // namespace
}  // namespace navo::test
