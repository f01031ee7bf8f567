// The analysis openers: guard order, settings round trips, the undo step of the live
// loading dialogs with what they change only for their time (water density, events),
// a load case outside the list, and the precision of the damage dialogs.
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/analysis/analysis_commands.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/wind_silhouette.h"
#include "stability/gm_criteria.h"
#include "stability/criterion_section.h"

namespace navo::test {
namespace {

class AnalysisCommandsTest : public BargeCommandsTest {};

TEST_F(AnalysisCommandsTest, MainParticularsAreAskedForBeforeCriteria) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  edit.Analysis().Hydrostatics_DamageStability();
  EXPECT_FALSE(edit.Analysis().Hydrostatics_MaxVCG());
  EXPECT_FALSE(edit.Analysis().Hydrostatics_Crosscurves());
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>(3, "You have to set the mainparticulars first!"));
  // These open without main particulars.
  edit.Analysis().Hydrostatics_MaxGrainHeelingMoment();
  edit.Analysis().Hydrostatics_ProbabilisticOilOutFlow();
  edit.Analysis().Hydrostatics_Upright();
  EXPECT_EQ(dialogs.ModelDialogsShown,
            (std::vector<TNavoModelDialog>{TNavoModelDialog::MaxGrainHeeling, TNavoModelDialog::OilOutflow,
                                           TNavoModelDialog::Upright}));

  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  edit.Analysis().Hydrostatics_DamageStability();
  EXPECT_FALSE(edit.Analysis().Hydrostatics_MaxVCG());
  const std::vector<std::string> shown = ui->ShownTexts();
  // Each names its window and the set it lacks.
  EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
            (std::vector<std::string>{
                "Damage stability: no damage stability criteria are chosen. Choose a set with the button Stability "
                "criteria on the Damage stability page of the project settings (Project... in the menu bar).",
                "Limiting VCG: no intact stability criteria are chosen. Choose a set with the button Stability "
                "criteria on the Load cases page of the project settings (Project... in the menu bar)."}));
}

TEST_F(AnalysisCommandsTest, CrossCurveSettingsRoundTripWithAutoHeelAsNoSelection) {
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.FHeelingSide = hhAuto;
  p.FAngles = {0, 10, 20};
  const int32_t steps = ship.UndoCount();
  EXPECT_FALSE(edit.Analysis().Hydrostatics_Crosscurves());
  ASSERT_EQ(dialogs.AnalysisShown.size(), 1u);
  TNavoAnalysisSettings s = dialogs.AnalysisShown[0];
  EXPECT_EQ(s.HeelSide, -1);
  EXPECT_EQ(s.Angles, (std::vector<float>{0, 10, 20}));
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), steps);

  s.Angles.push_back(30);
  dialogs.AnalysisAnswers.push_back(s);
  EXPECT_TRUE(edit.Analysis().Hydrostatics_Crosscurves());
  EXPECT_EQ(p.FHeelingSide, hhAuto) << "confirmed without a choice";
  EXPECT_EQ(p.FAngles.size(), 4u);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(ship.FileChanged());

  s.HeelSide = 1;
  dialogs.AnalysisAnswers.push_back(s);
  EXPECT_TRUE(edit.Analysis().Hydrostatics_Crosscurves());
  EXPECT_EQ(p.FHeelingSide, hhStarboard);
  s.Angles.push_back(40);
  dialogs.AnalysisAnswers.push_back(s);
  EXPECT_TRUE(edit.Analysis().Hydrostatics_Crosscurves());
  edit.Undo();
  EXPECT_EQ(ship.ProjectSettings().FAngles.size(), 4u);
}

TEST_F(AnalysisCommandsTest, MaxVcgStoresTheSilhouettesTicks) {
  AddCriteriaSet();
  ship.AddWindSilhouette();
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.FMaxVCGHeelingSide = hhStarboard;
  EXPECT_FALSE(edit.Analysis().Hydrostatics_MaxVCG());
  TNavoAnalysisSettings s = dialogs.AnalysisShown.at(0);
  EXPECT_EQ(s.HeelSide, 1);
  EXPECT_EQ(s.Silhouettes, std::vector<bool>{true});
  s.Silhouettes[0] = false;
  s.EndDraft = 6;
  s.HeelSide = 0;
  dialogs.AnalysisAnswers.push_back(s);
  EXPECT_TRUE(edit.Analysis().Hydrostatics_MaxVCG());
  EXPECT_FALSE(ship.GetWindSilhouette(0)->FSelected);
  EXPECT_FLOAT_EQ(p.FMaxVCGEndDraft, 6);
  EXPECT_EQ(p.FMaxVCGHeelingSide, hhPort);
}

TEST_F(AnalysisCommandsTest, LoadingDialogsPutDensityAndEventsBack) {
  int32_t solves = 0, fileEvents = 0;
  ship.LoadCases().OnSolveLoadcase = [&](TNavoLoadCase*, bool) { ++solves; };
  ship.OnFileChanged = [&](void*) { ++fileEvents; };
  for (const bool ok : {false, true}) {
    dialogs.ModelDialogAnswers.push_back([&, ok](TNavoShip& Ship) {
      EXPECT_FALSE(Ship.LoadCases().OnSolveLoadcase);
      EXPECT_FALSE(Ship.OnFileChanged);
      Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.0f);
      return ok;
    });
    EXPECT_EQ(edit.Analysis().Hydrostatics_DraftReadings(), ok);
    EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectWaterRelativeDensity(), 1.025f);
    EXPECT_TRUE(ship.LoadCases().OnSolveLoadcase);
    EXPECT_TRUE(ship.OnFileChanged);
  }
  TNavoLoadCase* lc = ship.LoadCases().NewLoadCase();
  dialogs.DeadweightAnswers.push_back([](TNavoShip& Ship, TNavoLoadCase*) {
    Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.0f);
    return true;
  });
  EXPECT_TRUE(edit.Analysis().Hydrostatics_DeadweightCheck(lc));
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectWaterRelativeDensity(), 1.025f);
  EXPECT_EQ(dialogs.DeadweightCasesShown.back(), lc);
  EXPECT_FALSE(lc->Solved());
}

TEST_F(AnalysisCommandsTest, DeadweightCheckOnACaseOutsideTheListHasNoCaseToMark) {
  ship.LoadCases().NewLoadCase();
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  TNavoLoadCase foreign(&ship.LoadCases());
  TNavoLoadCase* asked = &foreign;
  EXPECT_FALSE(edit.Analysis().Hydrostatics_DeadweightCheck(asked));
  EXPECT_EQ(asked, nullptr);
  EXPECT_EQ(dialogs.DeadweightCasesShown.back(), nullptr);
  EXPECT_EQ(ModelRecord(), before);
  // A case of the list comes back as the restored model's case at its place (the
  // cancelled dialog above restored the model too).
  TNavoLoadCase* own = ship.LoadCases().GetLoadCase(0);
  dialogs.DeadweightAnswers.push_back([](TNavoShip& Ship, TNavoLoadCase*) {
    Ship.LoadCases().NewLoadCase();
    return false;
  });
  EXPECT_FALSE(edit.Analysis().Hydrostatics_DeadweightCheck(own));
  EXPECT_EQ(own, ship.LoadCases().GetLoadCase(0));
  EXPECT_EQ(ship.LoadCases().NumberOfLoadCases(), 1);
  EXPECT_FALSE(own->Solved());
}

TEST_F(AnalysisCommandsTest, DamageOpenersLeavePrecisionAndChangedFlag) {
  ASSERT_NE(ship.OptimalPrecision(), ship.Precision());
  const TNavoPrecisionType precision = ship.Precision();
  ship.SetFileChanged(false);
  std::vector<TNavoPrecisionType> seen;
  const auto look = [&](TNavoShip& Ship) {
    seen.push_back(Ship.Precision());
    return false;
  };
  dialogs.ModelDialogAnswers.push_back(look);
  EXPECT_FALSE(edit.Analysis().Hydrostatics_ProbabilisticDamageStability());
  EXPECT_EQ(ship.Precision(), precision);
  EXPECT_FALSE(ship.FileChanged()) << "Close would otherwise ask to save";

  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(std::make_unique<TNavoValueOfGMtAt>(nullptr));
  ship.DamageStability().Preferences().SetCriteria(std::move(section));
  ship.SetFileChanged(false);
  dialogs.ModelDialogAnswers.push_back(look);
  edit.Analysis().Hydrostatics_DamageStability();
  EXPECT_EQ(ship.Precision(), precision);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(seen, (std::vector<TNavoPrecisionType>(2, ship.OptimalPrecision())));
}

}  // namespace
}  // namespace navo::test
