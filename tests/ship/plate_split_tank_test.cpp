// A wing tank of a box barge cut in two by a plate of a layer counted in the hydrostatics
// is in error and says which plate does it, as designed and opened again: no one liquid
// level fills both parts. The barge and the tank are those of plate_crossed_tank_test.cpp
// (100 × 20 × 10; the tank x 20–40, from 5 m off the centre line to the shell, from the
// shell up to z 6). Each plate reaches beyond the tank on every side, so that the
// corners the subdivision rounds off stay outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_error_text.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

struct TSplit {
  const char* Name;
  std::vector<T3DCoordinate> Plate;
};

const TSplit kSplits[] = {
    {"a stringer at z 3 across the tank", {{15, 3, 3}, {45, 3, 3}, {45, 12, 3}, {15, 12, 3}}},
    {"a transverse bulkhead at x 30 across the tank", {{30, 2, -2}, {30, 13, -2}, {30, 13, 9}, {30, 2, 9}}},
    {"a longitudinal bulkhead at y 7 across the tank", {{10, 7, -3}, {50, 7, -3}, {50, 7, 9}, {10, 7, 9}}},
};

void BuildSplitBarge(TNavoShip& Ship, bool Closed, TNavoPrecisionType Precision, const TSplit& Split) {
  if (Closed) test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  else test::BuildBoxHull(Ship, 100, 20, 10);
  Ship.SetPrecision(Precision);
  test::AddPlateLayer(Ship, "Plate A", true, Split.Plate);
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tank->SetDescription("Wing 3 port");
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*box, "20", "40", "5", "Shell", "Shell", "6");
  box->SetCompartmentSide(csPort);
  box->SetPermeability(0.98f);
}

void ExpectSplitSaysWhy(TNavoShip& Ship) {
  TNavoTank* tank = Ship.TankList().Tank(0);
  ASSERT_TRUE(tank->GetError());
  EXPECT_EQ(tank->GetMaxVolume(), 0.0f);
  const T3DCoordinate g = tank->Compartment(0)->GetCentreOfGravity();
  EXPECT_TRUE(std::isfinite(g.X) && std::isfinite(g.Y) && std::isfinite(g.Z));
  const std::string reason = NamedTankErrorReason(*tank);
  EXPECT_NE(reason.find("Wing 3 port"), std::string::npos) << reason;
  EXPECT_NE(reason.find("Plate A"), std::string::npos) << reason;
  EXPECT_NE(reason.find("in two"), std::string::npos) << reason;
}

TEST(PlateSplitTank, ATankCutInTwoByAPlateIsInErrorAndNamesThePlate) {
  ScopedHeadlessUi ui;
  for (bool closed : {true, false})
    for (TNavoPrecisionType precision : {fpLow, fpMedium})
      for (const TSplit& split : kSplits) {
        SCOPED_TRACE(std::string(closed ? "closed barge, " : "symmetric half barge, ") + split.Name +
                     (precision == fpLow ? ", low" : ", medium") + " precision");
        TNavoShip designed;
        BuildSplitBarge(designed, closed, precision, split);
        ExpectSplitSaysWhy(designed);
        TNavoFileBuffer buffer;
        designed.SaveBinary(buffer);
        buffer.Reset();
        TNavoShip opened;
        ASSERT_TRUE(opened.LoadBinary(buffer));
        opened.TankList().Tank(0)->SetBuild(false);
        ExpectSplitSaysWhy(opened);
      }
}

}  // namespace
}  // namespace navo
