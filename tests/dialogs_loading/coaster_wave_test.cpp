// The coaster's Departure put on a wave through the load cases window as a user does it:
// its settings window, Solve and the strength solve. The hull is open at its deck edge
// (the transom's top at z 6.898, 3.1 m above the still waterline); a wave that cannot
// reach it floats the ship as though the hull were closed there, and one whose crest
// stands over it is refused naming the opening, without figures.
#include <QAction>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/num_input.h"
#include "dialogs/loading/load_case_settings_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "foundation/user_strings.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "platform/ui.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

struct TWave {
  const char* Crest;
  const char* Length;
  const char* Height;  // typed in the user's locale: a decimal comma
};

// Types Text into Input and leaves it, as a user does.
void Type(TNavoNumInput& Input, const std::string& Text) {
  Input.setFocus();
  Input.selectAll();
  QTest::keyClicks(&Input, QString::fromStdString(Text));
  QTest::keyClick(&Input, Qt::Key_Return);
}

class CoasterOnAWave : public ::testing::Test {
 protected:
  CoasterOnAWave() {
    EXPECT_TRUE(test::BuildCoaster(Ship, Dialogs));
    Ship.Loading().SettingsDialog = &Windows;
    D.Prepare(Ship);
    Departure = Ship.LoadCases().GetLoadCase(0);
    D.SetActiveLoadcase(Departure);
  }
  ~CoasterOnAWave() override {
    D.Finish();
    Ship.Loading().SettingsDialog = nullptr;
  }
  // Departure put on Wave through its settings window (OK), then solved.
  void SolveOn(const TWave& Wave) {
    test::WhenShown<TNavoLoadcaseSettingsDialog>(
        [&](TNavoLoadcaseSettingsDialog& S) {
          S.UseWave->setChecked(true);
          S.Updatemenu();
          Type(*S.WaveTop, Wave.Crest);
          Type(*S.WaveLength, Wave.Length);
          Type(*S.WaveHeight, Wave.Height);
        },
        true);
    D.Action("EditSettings")->trigger();
    D.Action("SolveLoadCase")->trigger();
  }

  ScopedHeadlessUi ui;
  TNavoShip Ship;
  TNavoScriptedEditDialogs Dialogs;
  TNavoLoadCaseSettingsWindows Windows{nullptr};
  TNavoLoadCasesDialog D;
  TNavoLoadCase* Departure = nullptr;
};

TEST_F(CoasterOnAWave, DepartureOnAMetreHighWaveFloatsAsTheClosedHullDoes) {
  NAVO_IN_COMMA_LOCALE();
  SolveOn({"30", "60", "1,0"});
  const TNavoWaveSettings& wave = Departure->WaveSettings();
  ASSERT_TRUE(wave.UseWave());
  ASSERT_FLOAT_EQ(wave.FWaveHeight, 1.0f);
  ASSERT_TRUE(Departure->Solved());
  const TNavoLoadCaseSolution& s = Departure->Solution();
  ASSERT_FALSE(s.Error) << s.Unsolved;
  ASSERT_FALSE(s.Stabilitydata.empty());
  const TNavoLoadCaseData& upright = s.Stabilitydata.front();
  // The light ship of 600 t and 120 t of weights.
  EXPECT_NEAR(upright.Displacement, 720.0f, 0.0005f * 720.0f);

  // The hull closed at its deck edge, at the waterline found on the same wave: it
  // displaces the case's weight with its centre of buoyancy where the solve put it.
  TNavoHydrostaticHull closed = Ship.Loading().HydrostaticHull();
  for (auto& layer : closed.Layers)
    for (auto& face : layer.Faces) face.LeakPoints.clear();
  TNavoHydrostaticCalc calc(closed, Ship.Loading().HydrostaticSettings());
  calc.Wavesettings().Assign(wave);
  calc.CalculateVolume(upright.WaterlinePlane, nullptr, nullptr);
  EXPECT_NEAR(calc.Data().Displacement, upright.Displacement, 0.0005f * upright.Displacement);
  EXPECT_NEAR(calc.Data().CenterOfBuoyancy.X, upright.CenterOfBuoyancy.X, 0.01f);
  // The transom's top stays well clear of the water there, the wave's trough.
  EXPECT_GT(6.898 - (s.TAft + wave.Elevation(0.0)), 1.5);

  // The strength solve of the same case writes its report, with the wave in it.
  const size_t reports = Dialogs.Reports.size();
  D.Action("SolveBendingMoment")->trigger();
  ASSERT_EQ(Dialogs.Reports.size(), reports + 1);
  std::string html;
  for (const std::string& line : Dialogs.Reports.back().Lines) html += line;
  EXPECT_NE(html.find(GetUserString(961)), std::string::npos) << "the wave settings table";
}

TEST_F(CoasterOnAWave, EveryWaveBelowTheOpeningSolves) {
  NAVO_IN_COMMA_LOCALE();
  for (const TWave& w : {TWave{"0", "60", "1"}, TWave{"30", "60", "3"}}) {
    SCOPED_TRACE(std::string(w.Crest) + " " + w.Length + " " + w.Height);
    SolveOn(w);
    ASSERT_TRUE(Departure->Solved());
    EXPECT_FALSE(Departure->Solution().Error) << Departure->Solution().Unsolved;
  }
}

TEST_F(CoasterOnAWave, ACrestOverTheOpeningIsRefusedNamingItAndShowsNoFigure) {
  NAVO_IN_COMMA_LOCALE();
  // A crest 5 m above the mean level at the stern puts the transom's top under water.
  SolveOn({"0", "120", "10"});
  const TNavoLoadCaseSolution& s = Departure->Solution();
  EXPECT_TRUE(s.Error);
  EXPECT_TRUE(s.Stabilitydata.empty()) << "no figure from an unsolved case";
  EXPECT_NE(s.Unsolved.find("6.898"), std::string::npos) << s.Unsolved;
}

}  // namespace
}  // namespace navo
