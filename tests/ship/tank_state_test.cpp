// A tank's state follows from the model, not from the order things were rebuilt in: a
// compartment cut by the shell reads the same error flag and volume after the model is
// opened, after its tank alone is rebuilt and after the hull is rebuilt; and a plate
// within the hull that crosses a tank, whether its layer counts in the hydrostatics or
// not, neither puts it in error nor changes its volume.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_layer.h"
#include "model/model_fixture.h"
#include "support/box_hull.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

enum class TPlate { None, Web, HydrostaticWeb, Bracket };

// A transverse web at X 23, as a rule left out of the hydrostatics as plates within the
// hull are: it reaches from the centre line side of the wing tank below to beyond the
// shell, and from below the tank's bottom to above its top.
void AddWebPlate(TNavoShip& Ship, bool InHydrostatics) {
  test::AddPlateLayer(Ship, "Web", InHydrostatics, {{23, 2, 0.5f}, {23, 6, 0.5f}, {23, 6, 3.8f}, {23, 2, 3.8f}});
}

// A bent longitudinal bracket wholly within the wing tank below, counted in the
// hydrostatics as a new layer is: its rim ends free in the tank.
void AddBracketPlate(TNavoShip& Ship) {
  test::AddPlateLayer(Ship, "Bracket", true, {{21, 3, 2}, {21, 4, 2.3f}, {25, 4, 2.3f}, {25, 3, 2}});
}

struct TFixture {
  const char* Name;
  TPlate Plate;
  // The tank's box: aft, forward, inside, outside, bottom, top; and its side.
  const char* Bounds[6];
  TNavoCompartmentSide Side;
};

const TFixture kFixtures[] = {
    {"centre box to the shell", TPlate::None, {"10", "14", "0", "Shell", "Shell", "3"}, csCenter},
    {"wing tank to the shell with a web", TPlate::Web, {"20", "26", "2.5", "Shell", "1", "3"}, csPort},
    {"wing tank to the deck with a web", TPlate::Web, {"20", "26", "2.5", "Shell", "1", "Shell"}, csPort},
    {"wing tank to the shell with a web in the hydrostatics", TPlate::HydrostaticWeb,
     {"20", "26", "2.5", "Shell", "1", "3"}, csPort},
    {"wing tank to the deck with a web in the hydrostatics", TPlate::HydrostaticWeb,
     {"20", "26", "2.5", "Shell", "1", "Shell"}, csPort},
    {"wing tank to the shell with a bracket inside", TPlate::Bracket, {"20", "26", "2.5", "Shell", "1", "3"}, csPort},
};

// The test hull with a deck, refined more finely than a new model is, with the
// fixture's one tank.
void BuildModel(TNavoShip& Ship, const TFixture& F, TPlate Plate) {
  test::BuildTestHull(Ship);
  test::AddTestHullDeck(Ship);
  Ship.SetPrecision(fpMedium);
  if (Plate == TPlate::Web || Plate == TPlate::HydrostaticWeb) AddWebPlate(Ship, Plate == TPlate::HydrostaticWeb);
  if (Plate == TPlate::Bracket) AddBracketPlate(Ship);
  TNavoTank* tank = Ship.TankList().AddNewTank();
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*box, F.Bounds[0], F.Bounds[1], F.Bounds[2], F.Bounds[3], F.Bounds[4], F.Bounds[5]);
  box->SetCompartmentSide(F.Side);
}

void Reopen(TNavoShip& From, TNavoShip& Into) {
  TNavoFileBuffer buffer;
  From.SaveBinary(buffer);
  buffer.Reset();
  ASSERT_TRUE(Into.LoadBinary(buffer));
}

void RebuildTank(TNavoShip& Ship) { Ship.TankList().Tank(0)->SetBuild(false); }
void RebuildHull(TNavoShip& Ship) { Ship.SetBuild(false); }

struct TOrder {
  const char* Name;
  std::vector<std::function<void(TNavoShip&)>> Steps;
};

const TOrder kOrders[] = {
    {"opened", {}},
    {"opened, tank rebuilt", {RebuildTank}},
    {"opened, hull rebuilt", {RebuildHull}},
    {"opened, hull then tank rebuilt", {RebuildHull, RebuildTank}},
};

TEST(TankState, ErrorAndVolumeFollowFromTheModelWhateverTheRebuildOrder) {
  ScopedHeadlessUi ui;
  for (const TFixture& f : kFixtures) {
    // The tank's space is what the shell encloses between its bounds: with or without
    // the web, the same, and the same whether or not the web counts as hull.
    TNavoShip plain;
    BuildModel(plain, f, TPlate::None);
    TNavoTank* reference = plain.TankList().Tank(0);
    ASSERT_FALSE(reference->GetError()) << f.Name;
    const float volume = reference->GetMaxVolume();
    ASSERT_GT(volume, 10.0f) << f.Name;

    TNavoShip designed;
    BuildModel(designed, f, f.Plate);
    EXPECT_FALSE(designed.TankList().Tank(0)->GetError()) << f.Name << ", as designed";
    EXPECT_EQ(designed.TankList().Tank(0)->GetMaxVolume(), volume) << f.Name << ", as designed";
    for (const TOrder& order : kOrders) {
      TNavoShip ship;
      Reopen(designed, ship);
      for (const auto& step : order.Steps) step(ship);
      TNavoTank* tank = ship.TankList().Tank(0);
      EXPECT_FALSE(tank->GetError()) << f.Name << ", " << order.Name;
      EXPECT_EQ(tank->GetMaxVolume(), volume) << f.Name << ", " << order.Name;
    }
  }
}

// A plate that bounds nothing is left out, a hole in the shell is not: a wing tank over
// a side whose control face is missing stays in error, plate or no plate.
TEST(TankState, ATankOverAHoleInTheShellStaysInErrorWhateverTheRebuildOrder) {
  ScopedHeadlessUi ui;
  const TFixture& wing = kFixtures[3];
  for (TPlate plate : {TPlate::None, TPlate::HydrostaticWeb}) {
    TNavoShip designed;
    BuildModel(designed, wing, plate);
    // Station 4 to 5 (X 20 to 25), the side between the bilge and the upper chine.
    designed.Surface().GetControlFace(4 * (test::kTestHullRows - 1) + 2)->Delete();
    designed.SetBuild(false);
    EXPECT_TRUE(designed.TankList().Tank(0)->GetError()) << "as designed";
    for (const TOrder& order : kOrders) {
      TNavoShip ship;
      Reopen(designed, ship);
      for (const auto& step : order.Steps) step(ship);
      TNavoTank* tank = ship.TankList().Tank(0);
      EXPECT_TRUE(tank->GetError()) << order.Name;
      EXPECT_EQ(tank->GetMaxVolume(), 0.0f) << order.Name;
    }
  }
}

}  // namespace
}  // namespace navo
