// The damage settings' numbers keep their rules in their setters, the doors the
// whole-model changes store through: a number beyond its rule is refused by the setter,
// naming the field and the range, and nothing changes. A subdivision draught typed below
// the keel is stored as 0; one beyond the model space is refused before anything is asked.
// And the unit switch checks every length of a crane or an A-frame it converts: one it
// would carry beyond the model space refuses the whole switch, the model as it was.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/load_case_list.h"
#include "support/model_bytes.h"
#include "support/settings_dialogs.h"

namespace navo::test {
namespace {

class DamageSettingRules : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  void TestBody() override {}
  TNavoProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  // What the setter threw; empty when it stored.
  static std::string Refusal(const std::function<void()>& Set) {
    try {
      Set();
    } catch (const TNavoRefusedValueError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(DamageSettingRules, EachSetterRefusesANumberBeyondItsRuleNamingFieldAndRange) {
  TNavoProbDamageZone& zone = Prob().AddZone(hhPort, 10, 20);
  AddBox("Wing", 10, 40, 2, 8, 1, 9);
  TNavoDamageStabilityPreferences& d = ship.DamageStability().Preferences();
  d.SetBulkheads({10, 25, 40});
  d.SetDamageLength(15);
  d.SetDamagePenetration(5);
  d.SetDamageHeight(6);
  std::string message;
  ASSERT_TRUE(ship.DamageStability().GenerateDamageCases(message)) << message;
  ASSERT_GT(ship.DamageStability().NumberOfPortCases(), 0);
  struct TRow {
    const char* Name;
    std::function<void()> Set;
    const char* Text;
  };
  const std::vector<TRow> rows = {
      {"zone limit", [&] { zone.SetLimits(10, 2e6f); },
       "The damage zone limit 2000000 lies outside its range, from -1000000 to 1000000."},
      {"zone breadth", [&] { zone.SetFactors({-1}, {2, 5}); },
       "The damage zone breadth -1 lies outside its range, from 0 to 1000000."},
      {"zone height", [&] { zone.SetFactors({1}, {2, 2e6f}); },
       "The damage zone height 2000000 lies outside its range, from -1000000 to 1000000."},
      {"terminal", [&] { Prob().SetTerminals(-2e6f, 100); },
       "The subdivision terminal -2000000 lies outside its range, from -1000000 to 1000000."},
      {"subdivision breadth", [&] { Prob().SetSubdivisionBreadth(-1); },
       "The subdivision breadth -1 lies outside its range, from 0 to 1000000."},
      {"user zone limit", [&] { Prob().Preferences().SetUserZones({30, 2e6f}); },
       "The user damage zone limit 2000000 lies outside its range, from -1000000 to 1000000."},
      {"draught's own setter", [&] { Prob().DraftSettings(fdSummer).SetDraft(-2); },
       "The subdivision draught -2 lies outside its range, from 0 to 1000000."},
      {"draught beyond the model", [&] { Prob().SetDraft(fdSummer, 2e6f); },
       "The subdivision draught 2000000 lies outside its range, from 0 to 1000000."},
      {"trim", [&] { Prob().SetTrim(fdSummer, 2e6f); },
       "The subdivision trim 2000000 lies outside its range, from -1000000 to 1000000."},
      {"GM", [&] { Prob().SetGM(fdSummer, -2e6f); },
       "The subdivision GM -2000000 lies outside its range, from -1000000 to 1000000."},
      {"damage case extent", [&] { ship.DamageStability().GetPortCase(0)->SetExtents(10, 40, 0, 2e6f); },
       "The damage case extent 2000000 lies outside its range, from -1000000 to 1000000."},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::vector<uint8_t> bytes = ModelBytes(ship);
    EXPECT_EQ(Refusal(row.Set), row.Text);
    EXPECT_TRUE(ModelBytes(ship) == bytes);
  }
  EXPECT_EQ(zone.X2, 20.0f);
}

// A draught typed below the keel is stored as 0 and counts as set.
TEST_F(DamageSettingRules, ADraughtTypedBelowTheKeelIsStoredAsZero) {
  EXPECT_TRUE(Prob().SetDraft(fdSummer, 4));
  EXPECT_TRUE(Prob().SetDraft(fdSummer, -2));
  EXPECT_EQ(Prob().DraftSettings(fdSummer).Draft, 0.0f);
  EXPECT_TRUE(Prob().DraftSettings(fdSummer).DraftSet);
}

struct TDeviceRow {
  const char* Name;
  std::function<void(TNavoLoadCaseList&)> Add;
  const char* Text;
};

TEST(UnitSwitchDevices, ALengthOfADeviceBeyondTheModelSpaceInFeetRefusesTheWholeSwitch) {
  const std::vector<TDeviceRow> rows = {
      {"a crane's jib",
       [](TNavoLoadCaseList& L) {
         TNavoLoadCrane* c = L.AddCrane(std::make_unique<TNavoLoadCrane>(&L));
         c->SetDescription("Deck crane");
         c->SetJibLength(400000);
       },
       "The switch to feet refused at the crane \"Deck crane\": the length 1312331.6 lies outside its range, from 0 "
       "to 1000000."},
      {"a crane's jib centre",
       [](TNavoLoadCaseList& L) {
         TNavoLoadCrane* c = L.AddCrane(std::make_unique<TNavoLoadCrane>(&L));
         c->SetDescription("Deck crane");
         c->SetJibCOG({-400000, 0, 0});
       },
       "The switch to feet refused at the crane \"Deck crane\": the length -1312331.6 lies outside its range, from "
       "-1000000 to 1000000."},
      {"an A-frame's telescope",
       [](TNavoLoadCaseList& L) {
         TNavoLoadAFrame* a = L.AddAFrame(std::make_unique<TNavoLoadAFrame>(&L));
         a->SetDescription("Stern frame");
         a->SetMaxExtension(400000);
       },
       "The switch to feet refused at the A-frame \"Stern frame\": the length 1312331.6 lies outside its range, from "
       "0 to 1000000."},
  };
  for (const TDeviceRow& row : rows) {
    SCOPED_TRACE(row.Name);
    DamageSettingRules t;
    TScriptedSettingsDialogs settings;
    t.edit.SetDialogs(&settings);
    row.Add(t.ship.LoadCases());
    t.ship.SetFileChanged(false);
    const std::vector<uint8_t> bytes = ModelBytes(t.ship);
    const int32_t steps = t.ship.UndoCount();
    std::string refusal;
    try {
      SwitchUnits(t.edit, settings, fuImperial_FT);
    } catch (const std::exception& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal, row.Text);
    EXPECT_EQ(t.ship.ProjectSettings().ProjectUnits(), fuMetric_M);
    EXPECT_EQ(t.ship.UndoCount(), steps);
    EXPECT_TRUE(ModelBytes(t.ship) == bytes);
  }
}

}  // namespace
}  // namespace navo::test
