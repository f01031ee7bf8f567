// A wing tank of a box barge crossed by plates of a layer counted in the hydrostatics
// holds the space the shell encloses between its bounds, whatever plate crosses it and in
// whatever order the model is built: as designed, opened, its tank rebuilt, the hull
// rebuilt, the precision raised and put back. The barge is 100 × 20 × 10; the tank runs
// from x 20 to 40, from 5 m off the centre line to the shell and from the shell up to
// z 6: 20 × 5 × 6 = 600 m³, at permeability 0.98 588 m³. The barge is either one closed
// layer or the port half of a symmetric one with the plates' layers symmetric too.
// The stringer through the shell and the longitudinal bulkhead each reach past the tank on
// every side, so cut it in two: a plate is structure the liquid passes through, and the
// tank still holds the whole space.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_layer.h"
#include "model/model_fixture.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

struct TPlates {
  const char* Name;
  std::vector<std::vector<T3DCoordinate>> Plates;
};

const TPlates kPlates[] = {
    {"no plate", {}},
    {"a web through the shell at x 30", {{{30, 3, 1}, {30, 12, 1}, {30, 12, 5}, {30, 3, 5}}}},
    {"a web ending inside the tank", {{{25, 6, 1}, {25, 9, 1}, {25, 9, 4}, {25, 6, 4}}}},
    {"a stringer at z 3 through the shell", {{{15, 3, 3}, {45, 3, 3}, {45, 12, 3}, {15, 12, 3}}}},
    {"stringers at z 3 and z 4.5 ending inside the tank",
     {{{22, 6, 3}, {38, 6, 3}, {38, 9, 3}, {22, 9, 3}}, {{22, 6, 4.5f}, {38, 6, 4.5f}, {38, 9, 4.5f}, {22, 9, 4.5f}}}},
    {"a longitudinal bulkhead at y 7 crossing the tank's top and bottom",
     {{{15, 7, -1}, {45, 7, -1}, {45, 7, 8}, {15, 7, 8}}}},
};

void BuildBarge(TNavoShip& Ship, bool Closed, TNavoPrecisionType Precision, const TPlates& Plates) {
  if (Closed) test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  else test::BuildBoxHull(Ship, 100, 20, 10);
  Ship.SetPrecision(Precision);
  for (const auto& plate : Plates.Plates) test::AddPlateLayer(Ship, "Plate", true, plate);
  TNavoTank* tank = Ship.TankList().AddNewTank();
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*box, "20", "40", "5", "Shell", "Shell", "6");
  box->SetCompartmentSide(csPort);
  box->SetPermeability(0.98f);
}

void Reopen(TNavoShip& From, TNavoShip& Into) {
  TNavoFileBuffer buffer;
  From.SaveBinary(buffer);
  buffer.Reset();
  ASSERT_TRUE(Into.LoadBinary(buffer));
}

void RebuildTank(TNavoShip& Ship) { Ship.TankList().Tank(0)->SetBuild(false); }
void RebuildHull(TNavoShip& Ship) { Ship.SetBuild(false); }
void RaisePrecisionAndBack(TNavoShip& Ship) {
  const TNavoPrecisionType was = Ship.Precision();
  Ship.SetPrecision(fpHigh);
  Ship.TankList().Tank(0)->GetMaxVolume();
  Ship.SetPrecision(was);
}

struct TOrder {
  const char* Name;
  std::vector<std::function<void(TNavoShip&)>> Steps;
};

const TOrder kOrders[] = {
    {"opened", {}},
    {"opened, tank rebuilt", {RebuildTank}},
    {"opened, hull rebuilt", {RebuildHull}},
    {"opened, precision raised and put back", {RaisePrecisionAndBack}},
};

std::string TankState(TNavoShip& Ship) {
  TNavoTank* tank = Ship.TankList().Tank(0);
  if (tank->GetError()) return "in error: " + tank->Compartment(0)->ErrorReason();
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(tank->GetMaxVolume()));
  return text;
}

TEST(PlateCrossedTank, AWingTankCrossedByPlatesHoldsItsSpaceInEveryOrder) {
  ScopedHeadlessUi ui;
  for (bool closed : {true, false}) {
    for (TNavoPrecisionType precision : {fpLow, fpMedium}) {
      for (const TPlates& plates : kPlates) {
        SCOPED_TRACE(std::string(closed ? "closed barge, " : "symmetric half barge, ") + plates.Name +
                     (precision == fpLow ? ", low" : ", medium") + " precision");
        TNavoShip designed;
        BuildBarge(designed, closed, precision, plates);
        EXPECT_EQ(TankState(designed), "588.000") << "as designed";
        for (const TOrder& order : kOrders) {
          TNavoShip ship;
          Reopen(designed, ship);
          for (const auto& step : order.Steps) step(ship);
          EXPECT_EQ(TankState(ship), "588.000") << order.Name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace navo
