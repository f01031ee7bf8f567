// View > Wave animation on the coaster, whose hull is open at its deck edge: a wave a
// metre high, far below the opening, floats it at every crest position.
#include "dialogs/analysis/wave_animation_dialog.h"

#include <gtest/gtest.h>

#include "controls/num_input.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "platform/ui.h"

namespace navo {
namespace {

TEST(CoasterWaveAnimation, AWaveFarBelowTheOpeningFindsEveryPosition) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  ASSERT_TRUE(test::BuildCoaster(ship, dialogs));
  TNavoLoadCase& departure = *ship.LoadCases().GetLoadCase(0);
  const T3DCoordinate g = departure.UprightCentreOfGravity();
  TNavoWaveAnimationDialog dialog;
  dialog.Prepare(ship);
  dialog.Input1->SetValue(0);
  dialog.Input2->SetValue(departure.Weight());
  dialog.Input3->SetValue(60);
  dialog.Input4->SetValue(1);
  dialog.Input5->SetValue(g.X);
  dialog.Input6->SetValue(g.Z);
  dialog.AnimateExecute();
  ASSERT_TRUE(dialog.DataCalculated()) << (ui->Shown.empty() ? "" : ui->Shown.back().text);
  const std::vector<TAnimateRecord>& records = dialog.Records();
  EXPECT_EQ(records.size(), static_cast<size_t>(kWaveAnimationPositions));
  for (const TAnimateRecord& r : records) EXPECT_NEAR(r.Data.Displacement, departure.Weight(), 0.001f * departure.Weight());
  dialog.Finish();
}

}  // namespace
}  // namespace navo
