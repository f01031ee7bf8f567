// Clearing a project's settings gives a new project's settings: every value, list, mark,
// envelope, criteria set, logo and wave setting, as the record written shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/model_fixture.h"

namespace navo {
namespace {

using test::Fixture;

std::vector<uint8_t> SettingsRecord(TNavoShip& Ship) {
  const TJPEGImage preview = Fixture("preview.jpg");
  return test::SettingsRecordBytes(Ship, CurrentFileVersion, &preview);
}

TEST(ProjectSettings, ClearedSettingsWriteTheRecordOfANewModel) {
  ScopedHeadlessUi ui;
  TNavoShip fresh, used;
  test::FillModel(used);
  // What the full model leaves at its defaults, set as well.
  TNavoProjectSettings& p = used.ProjectSettings();
  p.FAngles = {0, 10, 20};
  p.FSpecialDrafts = {{"Winter", 4.2f}};
  p.FGZCurveScalesettings.RestrictScale = true;
  p.FGZCurveScalesettings.MaxX = 70;
  p.FwindsilhouettePressure = 40;
  p.FTankCalibrationHeelStep = 2;
  p.FMaxVCGEndDraft = 6;
  p.FMaxVCGShowPoints = false;
  p.FCalculationStep = 0.5f;
  p.FMaxHoggingMoment = 1000;
  p.FProjectUnderWaterColor = 0x123456;
  p.Clear();
  EXPECT_EQ(SettingsRecord(used), SettingsRecord(fresh));
  EXPECT_EQ(p.NumberOfDraftMarks(), 0);
  EXPECT_EQ(p.NumberOfEnvelopes(), 0);
  EXPECT_EQ(p.CriteriaCount(), 0);
  EXPECT_EQ(p.FProjectUnderWaterColor, used.Preferences().FUnderWaterColor);
}

}  // namespace
}  // namespace navo
