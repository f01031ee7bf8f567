// Tanks follow the whole model by their records' field lists. A walk over a tank of
// every kind of compartment, with its sounding pipe and an overflow, hears no number that
// says nothing of what it is. And a mirror through the whole-model Scale command on the
// box barge keeps an extrusion tank whole: a compartment whose section spans y 2..5 (or 0..5 about the centre line)
// and z 1..3 between profiles at x 60 and 70, 60 m³ on one side (200 m³ about the centre
// line), holds the same volume afterwards, its centre mirrored, on the side the mirror
// sends it to.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "ship/model_registry.h"
#include "ship/record_walk.h"
#include "support/settings_dialogs.h"
#include "tanks/box_compartment.h"
#include "tanks/box_conversion.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_external.h"

namespace navo::test {
namespace {

struct TMirrorRow {
  const char* Name;
  TNavoCompartmentSide Side;
  T3DCoordinate Factor;
  TNavoCompartmentSide SideAfter;
};

class ExtrusionTankMirror : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}
  explicit ExtrusionTankMirror(TNavoCompartmentSide Side) {
    edit.SetDialogs(&settings);
    tank = ship.TankList().AddNewTank();
    tank->SetDescription("Extruded");
    tanktest::AddPlainExtrusion(*tank, 60, 70, Side == csCenter ? 0.0f : 2.0f, 5, 1, 3, Side);
    ship.SetFileChanged(false);
  }

  TScriptedSettingsDialogs settings;
  TNavoTank* tank = nullptr;
};

TEST(TankWalk, EveryNumberOfATankSaysWhatItIs) {
  ExtrusionTankMirror t(csPort);
  TNavoTank& tank = *t.tank;
  tank.SoundingPipe().Points = {{{62, 3, 1}, true}, {{62, 3, 4}, true}};
  TNavoTankOverflow* overflow = tank.AddNewOverflow();
  overflow->SetCoordinates({{68, 3}, {69, 3}, {69, 4}});
  overflow->SetMinHeight(3);
  overflow->SetMaxHeight(4);
  tanktest::AddPlainBox(tank, "10", "20", "2", "Shell", "Shell", "5", csStarboard, 1.0f);
  TNavoTankBoxCompartment* wrap = tanktest::AddPlainBox(tank, "30", "35", "2", "6", "1", "3", csPort, 1.0f);
  ASSERT_TRUE(ConvertToExternalCompartment(
      *wrap, [&] { return t.ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>()); }));
  wrap->SetCompartmentType(ctBoxAdvanced);
  ASSERT_GT(tank.GetMaxVolume(), 0.0f);
  TNavoUnsaidNumbers walk;
  WalkTanks(t.ship, walk);
  // The tank, its pipe and its overflow.
  EXPECT_EQ(walk.Records(), 3);
  for (const std::string& unsaid : walk.Unsaid()) ADD_FAILURE() << "a number says nothing of what it is: " << unsaid;
}

// A tank's filling limit (a level up from its floor) and its pipe's table step (a step
// along the pipe) are lengths: Scale ×2 doubles them and the switch to feet converts them,
// 0.97 m to 3.182 ft and 0.1 m to 0.328 ft, as it converts the tank they measure.
TEST(TankWalk, AFillingLimitAndATableStepFollowTheScaleAndTheUnits) {
  struct TRow {
    const char* Name;
    std::function<void(ExtrusionTankMirror&)> Run;
    double Factor;
  };
  const std::vector<TRow> rows = {
      {"scale x2",
       [](ExtrusionTankMirror& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{2, 2, 2}};
         t.edit.Modelling().Face_Scale();
       },
       2},
      {"switch to feet", [](ExtrusionTankMirror& t) { SwitchUnits(t.edit, t.settings, fuImperial_FT); },
       1 / 0.304801},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    ExtrusionTankMirror t(csPort);
    t.tank->SetMaxFillinglevel(0.97f);
    t.tank->SoundingPipe().Interval = 0.1f;
    t.tank->SoundingPipe().AutoInterval = false;
    row.Run(t);
    EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    EXPECT_NEAR(t.tank->MaxFillingLevel(), 0.97 * row.Factor, 1e-4 * row.Factor);
    EXPECT_NEAR(t.tank->SoundingPipe().Interval, 0.1 * row.Factor, 1e-5 * row.Factor);
    EXPECT_NEAR(t.tank->GetMaxVolume(), 60 * row.Factor * row.Factor * row.Factor, 1e-2 * row.Factor * row.Factor);
  }
}

TEST(ExtrusionTankMirror, AMirroredExtrusionTankKeepsItsVolumeOnTheMirroredSide) {
  const T3DCoordinate inY{1, -1, 1}, inX{-1, 1, 1};
  for (const TMirrorRow& row : {
           TMirrorRow{"port, in y", csPort, inY, csStarboard},
           TMirrorRow{"starboard, in y", csStarboard, inY, csPort},
           TMirrorRow{"centre, in y", csCenter, inY, csCenter},
           TMirrorRow{"port, in x", csPort, inX, csPort},
       }) {
    SCOPED_TRACE(row.Name);
    ExtrusionTankMirror t(row.Side);
    const double volume = row.Side == csCenter ? 200 : 60;
    ASSERT_NEAR(t.tank->GetMaxVolume(), volume, 1e-3);
    const T3DCoordinate before = t.tank->GetCentreOfGravity();
    SelectEveryPoint(t.ship);
    t.settings.VectorAnswers = {row.Factor};
    t.edit.Modelling().Face_Scale();
    EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    EXPECT_EQ(t.tank->Compartment(0)->GetCompartmentSide(), row.SideAfter);
    EXPECT_FALSE(t.tank->GetError());
    EXPECT_NEAR(t.tank->GetMaxVolume(), volume, 1e-3);
    const T3DCoordinate after = t.tank->GetCentreOfGravity();
    EXPECT_NEAR(after.X, before.X * row.Factor.X, 1e-3);
    EXPECT_NEAR(after.Y, before.Y * row.Factor.Y, 1e-3);
    EXPECT_NEAR(after.Z, before.Z * row.Factor.Z, 1e-3);
  }
}

}  // namespace
}  // namespace navo::test
