// The switch between metres and feet: the model's own switch, run without the edit
// commands (as a script on the core does), changes the model as the command's does, tanks
// included; the command adds only its undo step.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// The highest corner of the box of Ship's first tank (built, as drawing builds it).
T3DCoordinate TankTop(TNavoShip& Ship) {
  T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  Ship.TankList().Tank(0)->Extents(min, max);
  return max;
}

// The barge with a hold, a marker and a critical point, as both ships get it.
void BuildBargeWithHold(TNavoShip& Ship) {
  BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectDraft(4);
  TNavoTank* hold = Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*hold, "10", "30", "-8", "8", "1", "9", csPort, 1.0f);
  hold->SetDescription("Hold");
  hold->SetColor(0x345678);
  auto marker = std::make_unique<TNavoMarker>(&Ship);
  marker->Curve().Add({20, 5, 2});
  marker->Curve().Add({40, 6, 3});
  Ship.Marker_Add(std::move(marker));
  TNavoCriticalPoint* point = Ship.AddCriticalPoint();
  point->SetDescription("DL");
  point->SetPoint({50, 10, 10});
  // Weight groups and tanks get random colours: both ships' alike.
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) Ship.GetWeightGroup(i)->SetColor(0x123456 + i);
}

// The record of Ship with its tank built as the window builds it when it draws it.
std::vector<uint8_t> BuiltBytes(TNavoShip& Ship) {
  TankTop(Ship);
  return ModelBytes(Ship);
}

TEST(UnitSwitch, TheCoreSwitchChangesWhatTheCommandsSwitchChanges) {
  ScopedHeadlessUi ui;
  TNavoShip core, commanded;
  TNavoEdit::OfShip(commanded);
  BuildBargeWithHold(core);
  BuildBargeWithHold(commanded);
  ASSERT_TRUE(BuiltBytes(core) == BuiltBytes(commanded));
  const T3DCoordinate metres = TankTop(core);

  core.ProjectSettings().SetProjectUnits(fuImperial_FT);
  commanded.ProjectSettings().SetProjectUnits(fuImperial_FT);
  EXPECT_TRUE(BuiltBytes(core) == BuiltBytes(commanded));
  EXPECT_NEAR(TankTop(core).X, metres.X / 0.3048f, 1e-3f);
  EXPECT_NEAR(TankTop(core).Z, metres.Z / 0.3048f, 1e-3f);
  EXPECT_NEAR(core.GetCriticalPoint(0)->Point().Z, 10 / 0.3048f, 1e-3f);

  core.ProjectSettings().SetProjectUnits(fuMetric_M);
  commanded.ProjectSettings().SetProjectUnits(fuMetric_M);
  EXPECT_TRUE(BuiltBytes(core) == BuiltBytes(commanded));
  EXPECT_NEAR(TankTop(core).X, metres.X, 1e-3f);
}

}  // namespace
}  // namespace navo::test
