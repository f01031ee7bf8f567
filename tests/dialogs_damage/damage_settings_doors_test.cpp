// The deterministic and probabilistic damage settings keep their numbers to the rules
// their reader keeps them to, walked from the settings' own lists: a record holding a
// refused value is refused with the field, the value and the range named (or put right,
// where the reader puts it right); the setters refuse it and change nothing; the windows
// refuse it typed with a decimal comma; and the model saves and opens again to the same
// bytes.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "damage/damage_settings.h"
#include "damage/probabilistic/prob_settings.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "damage_window_fixture.h"
#include "dialogs/damage/prob_damage_settings_dialog.h"
#include "support/box_hull.h"
#include "dialogs/damage/damage_case_dialogs.h"
#include "foundation/snapshot_reading.h"
#include "model/model_reading.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/refused_values.h"
#include "support/scoped_locale.h"

namespace navo::test {
namespace {

using TPrefs = TNavoDamageStabilityPreferences;

// Each field of the settings' list with the setter a command calls for it.
std::map<int32_t, std::function<void(TPrefs&, float)>> DamageSetters() {
  return {
      {kBulkheadPositionRule.FieldText, [](TPrefs& P, float V) { P.SetBulkheads({10.0f, V}); }},
      {kDamageHeelingAngleRule.FieldText, [](TPrefs& P, float V) { P.SetAngles({0.0f, V}); }},
      {kDamagePermeabilityRule.FieldText,
       [](TPrefs& P, float V) {
         TNavoDamagePermeability entry = P.GetDamagePermeability(0);
         entry.Permeability = V;
         P.SetDamagePermeability(0, entry);
       }},
      {kDamageLengthRule.FieldText, [](TPrefs& P, float V) { P.SetDamageLength(V); }},
      {kDamagePenetrationRule.FieldText, [](TPrefs& P, float V) { P.SetDamagePenetration(V); }},
      {kDamageHeightRule.FieldText, [](TPrefs& P, float V) { P.SetDamageHeight(V); }},
  };
}

std::vector<uint8_t> RecordOf(const TPrefs& Prefs) {
  TNavoFileBuffer buffer;
  Prefs.SaveBinary(buffer, CurrentFileVersion);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

TEST(DamageSettingsRules, EveryRefusedValueIsRefusedByTheSetterAndByTheReader) {
  const auto setters = DamageSetters();
  int32_t checked = 0;
  for (const TNavoCheckedField<TPrefs>& field : TPrefs::CheckedFields()) {
    SCOPED_TRACE(field.Rule.Field());
    const auto setter = setters.find(field.Rule.FieldText);
    ASSERT_NE(setter, setters.end()) << "a field without a setter in the test's table";
    for (const double refused : RefusedValuesOf(field.Rule)) {
      SCOPED_TRACE(refused);
      TPrefs prefs(nullptr);
      const std::vector<uint8_t> before = RecordOf(prefs);
      EXPECT_THROW(setter->second(prefs, AsSingle(refused)), TNavoRefusedValueError);
      EXPECT_EQ(RecordOf(prefs), before);
      // The model's own snapshot holds what it held: written so, and read by a file's reader.
      {
        const TNavoSnapshotReading snapshot;
        setter->second(prefs, AsSingle(refused));
      }
      TNavoFileBuffer file;
      prefs.SaveBinary(file, CurrentFileVersion);
      file.Reset();
      TPrefs read(nullptr);
      try {
        read.LoadBinary(file, CurrentFileVersion);
        // Put right where it is read: what it holds then keeps every rule.
        EXPECT_EQ(FirstRefusedField(TPrefs::CheckedFields(), read), nullptr);
        EXPECT_EQ(field.Rule.FieldText, kDamagePermeabilityRule.FieldText);
      } catch (const TNavoModelReadError& error) {
        const double held = field.Read(prefs);
        EXPECT_EQ(std::string(error.what()), RefusalText(field.Rule, held));
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3 * static_cast<int32_t>(TPrefs::CheckedFields().size()));
}

TEST(ProbDamageSettingsRules, ARecordHoldingNoNumberIsRefusedNamingTheField) {
  using TPrefs = TNavoProbDamagePreferences;
  // Each number that is no number, written where it is held, and the field the refusal names.
  const std::vector<std::pair<std::string, std::function<void(TPrefs&, float)>>> writers = {
      {"heeling moment of launching survival craft", [](TPrefs& P, float V) { P.MomentSurvivalCraft = V; }},
      {"VCG excluding hoppers", [](TPrefs& P, float V) { P.COGExclHopper.Z = V; }},
      {"probabilistic heeling angle", [](TPrefs& P, float V) { P.Angles.push_back(V); }},
      {"hopper calculation GM", [](TPrefs& P, float V) { P.HopperDensities[1].CalculationGM = V; }},
      {"hopper loading weight", [](TPrefs& P, float V) { P.HopperDensities[2].HopperWeight = V; }},
      {"hopper loading centre of gravity", [](TPrefs& P, float V) { P.HopperDensities[3].HopperCOG.Y = V; }},
      {"hopper loading displacement", [](TPrefs& P, float V) { P.HopperDensities[4].TotalDispl = V; }},
      {"hopper loading total centre of gravity", [](TPrefs& P, float V) { P.HopperDensities[5].TotalCOG.Z = V; }},
      {"hopper loading GM", [](TPrefs& P, float V) { P.HopperDensities[6].GM = V; }},
      {"hopper free surface moment", [](TPrefs& P, float V) { P.HopperDensities[0].HopperFSM = V; }},
      {"hopper loading corrected GM", [](TPrefs& P, float V) { P.HopperDensities[1].GM_acc = V; }},
      {"hopper loading draught", [](TPrefs& P, float V) { P.HopperDensities[2].Draft = V; }},
  };
  for (const auto& [field, write] : writers) {
    TPrefs prefs;
    write(prefs, std::nanf(""));
    const TNavoCheckedField<TPrefs>* refused = FirstRefusedField(ProbDamageSettingsFields(), prefs);
    ASSERT_NE(refused, nullptr) << field;
    EXPECT_EQ(refused->Rule.Field(), field);
    TNavoFileBuffer file;
    prefs.SaveBinary(file, CurrentFileVersion, {});
    file.Reset();
    TNavoProbDamagePreferences read;
    std::vector<std::string> warnings;
    try {
      read.LoadBinary(file, CurrentFileVersion, {}, 0, warnings);
      ADD_FAILURE() << refused->Rule.Field() << " read";
    } catch (const TNavoModelReadError& error) {
      EXPECT_EQ(std::string(error.what()), "The " + refused->Rule.Field() + " is not a number (NaN).");
    }
  }
  // A hopper density that is none is put right as the reader always did, never refused.
  TNavoProbDamagePreferences prefs;
  prefs.HopperDensities[0].HopperDensity = -1.0f;
  TNavoFileBuffer file;
  prefs.SaveBinary(file, CurrentFileVersion, {});
  file.Reset();
  std::vector<std::string> warnings;
  TNavoProbDamagePreferences read;
  read.LoadBinary(file, CurrentFileVersion, {}, 0, warnings);
  EXPECT_EQ(read.HopperDensities[0].HopperDensity, 1.0f);
  EXPECT_EQ(FirstRefusedField(ProbDamageSettingsFields(), read), nullptr);
}

class DamageSettingsDoors : public DamageWindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(ReadBackAsFile(ship)); }
  // Saving and opening again gives the bytes the model held.
  void ExpectSavedAndOpenedAgainAlike() {
    const std::vector<uint8_t> saved = ModelBytes(ship);
    ASSERT_TRUE(ReadBackAsFile(ship));
    EXPECT_EQ(ModelBytes(ship), saved);
  }
};

void Type(TNavoNumInput& Box, const std::string& Text) {
  Box.setFocus();
  Box.selectAll();
  QTest::keyClicks(&Box, QString::fromStdString(Text));
}

TEST_F(DamageSettingsDoors, TheGenerationWindowRefusesExtentsBeyondAnyShipByName) {
  NAVO_IN_COMMA_LOCALE();
  const std::pair<TNavoNumInput* TNavoDamStabGenerationDialog::*, const TNavoValueRule*> doors[] = {
      {&TNavoDamStabGenerationDialog::NavoNumInput1, &kDamageLengthRule},
      {&TNavoDamStabGenerationDialog::NavoNumInput2, &kDamagePenetrationRule},
      {&TNavoDamStabGenerationDialog::NavoNumInput3, &kDamageHeightRule}};
  int32_t refusedOnOk = 0;
  for (const auto& [box, rule] : doors) {
    SCOPED_TRACE(rule->Field());
    for (const auto& [refused, text] : TypedRefusalsOf(*rule)) {
      SCOPED_TRACE(text);
      ui->Shown.clear();
      const std::vector<uint8_t> before = ModelBytes(ship);
      std::string inBox;
      WhenShown<TNavoDamStabGenerationDialog>(
          [&](TNavoDamStabGenerationDialog& D) {
            Type(*(D.*box), text);
            inBox = (D.*box)->text().toStdString();
          },
          true);
      TNavoDamStabGenerationDialog dialog;
      const bool ok = dialog.Execute(ship);
      if (ok) {
        EXPECT_NE(inBox, text);
        EXPECT_TRUE(ui->ShownTexts().empty());
      } else {
        ASSERT_FALSE(ui->ShownTexts().empty());
        EXPECT_NE(ui->ShownTexts().front().find(rule->Field()), std::string::npos) << ui->ShownTexts().front();
        EXPECT_NE(ui->ShownTexts().front().find(rule->RangeText()), std::string::npos);
        EXPECT_EQ(ModelBytes(ship), before);
        ++refusedOnOk;
      }
      ExpectSavedAndOpenedAgainAlike();
    }
  }
  EXPECT_GE(refusedOnOk, 6);
}

// A dredger's hopper density and calculation GM typed in their grid: a density of none or
// beyond any Single is refused with the field named, the setting unchanged.
TEST(ProbDamageSettingsDoors, TheDensityGridRefusesByName) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  TNavoShip ship;
  BuildCreasedBoxBarge(ship, 100, 20, 10);
  ASSERT_TRUE(ReadBackAsFile(ship));
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  ASSERT_TRUE(prob.SetVesselType(fvDredger));
  TNavoProbDamSettingsDialog settings;
  settings.Prepare(ship, 2);
  settings.show();
  const auto& densities = prob.Preferences().HopperDensities;
  const TNavoDamStabHopperRecord kept = densities[0];
  const struct {
    int32_t Col;
    const TNavoValueRule* Rule;
  } cells[] = {{1, &kHopperDensityRule}, {2, &kHopperCalculationGMRule}};
  int32_t refused = 0;
  for (const auto& cell : cells) {
    for (const double value : RefusedValuesOf(*cell.Rule)) {
      if (std::isnan(value)) continue;
      SCOPED_TRACE(CommaText(value));
      ui->Shown.clear();
      TypeInto(*settings.DensGrid, cell.Col, 1, CommaText(value));
      if (cell.Rule->Accepts(value)) continue;
      ASSERT_EQ(ui->ShownTexts().size(), 1u);
      EXPECT_EQ(ui->ShownTexts()[0], RefusalText(*cell.Rule, value));
      EXPECT_EQ(densities[0].HopperDensity, kept.HopperDensity);
      EXPECT_EQ(densities[0].CalculationGM, kept.CalculationGM);
      ++refused;
    }
  }
  EXPECT_EQ(refused, 4);
  const std::vector<uint8_t> saved = ModelBytes(ship);
  ASSERT_TRUE(ReadBackAsFile(ship));
  EXPECT_EQ(ModelBytes(ship), saved);
}

}  // namespace
}  // namespace navo::test
