// A model whose file holds a tank mesh that the hull no longer gives (written before the
// hull was cut as it is now) has that tank built again as it is opened, and says so with
// the volume as stored and as built; the first unrelated rebuild then changes nothing. A
// model written today opens without a word and keeps its tanks as stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "model/model_fixture.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// The barge 100 × 20 × 10 with a centre tank x 20 to 40 from the shell up to 6 m, and the
// stored bytes; Widened moves the sides out to ±12 m while the tanks are held back, so
// the file keeps the mesh of the narrower hull: 20 × 20 × 6 = 2400 m³ where the hull now
// gives 20 × 24 × 6 = 2880 m³.
std::vector<uint8_t> SavedBarge(bool Widened) {
  TNavoShip ship;
  test::BuildBoxHull(ship, 100, 20, 10);
  TNavoTank* tank = ship.TankList().AddNewTank();
  tank->SetDescription("Centre tank");
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*box, "20", "40", "0", "Shell", "Shell", "6");
  box->SetCompartmentSide(csCenter);
  box->SetPermeability(1.0f);
  EXPECT_FLOAT_EQ(tank->GetMaxVolume(), 2400.0f);
  // Typed full: 2400 m³ of fresh water.
  TNavoLoadCaseItem* item = ship.LoadCases().NewLoadCase()->NewItem(ltTank);
  item->AddItem(tank);
  item->SetTankDensity(1.0f);
  item->SetWeight(item->MaxTankWeight());
  if (Widened) {
    ship.TankList().BeginUpdate();
    TNavoSubdivisionSurface& s = ship.Surface();
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
      TNavoSubdivisionControlPoint* p = s.GetControlPoint(i);
      if (p->Coordinate().Y == 10) p->SetCoordinateDirect({p->Coordinate().X, 12, p->Coordinate().Z});
    }
    ship.SetBuild(false);
    ship.Surface().Rebuild();
    ship.TankList().EndUpdate();
  }
  return test::ModelBytes(ship);
}

TEST(TankStoredCuts, AStoredMeshTheHullNoLongerGivesIsBuiltAgainOnOpeningAndSaid) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ASSERT_TRUE(test::OpenFromBytes(ship, SavedBarge(true)));
  const std::vector<std::string> notices = test::TakeNotices(ship);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Centre tank: 2400.000 as stored, 2880.000 as built now"), std::string::npos) << notices[0];
  TNavoTank* tank = ship.TankList().Tank(0);
  EXPECT_FLOAT_EQ(tank->GetMaxVolume(), 2880.0f);
  ship.SetBuild(false);
  EXPECT_FLOAT_EQ(tank->GetMaxVolume(), 2880.0f);
  // The tank the load case filled full from the stored mesh is still full of the new one.
  const TNavoLoadCaseItem* item = ship.LoadCases().GetLoadCase(0)->GetItem(1);
  EXPECT_TRUE(item->FilledFull());
  EXPECT_NEAR(item->MaxTankWeight(), 2880.0, 0.01);
}

TEST(TankStoredCuts, AModelWrittenTodayOpensWithoutAWordAndAsStored) {
  ScopedHeadlessUi ui;
  const std::vector<uint8_t> bytes = SavedBarge(false);
  TNavoShip ship;
  ASSERT_TRUE(test::OpenFromBytes(ship, bytes));
  EXPECT_TRUE(test::TakeNotices(ship).empty());
  EXPECT_FLOAT_EQ(ship.TankList().Tank(0)->GetMaxVolume(), 2400.0f);
  const std::vector<uint8_t> again = test::ModelBytes(ship);
  TNavoShip reread;
  ASSERT_TRUE(test::OpenFromBytes(reread, again));
  EXPECT_TRUE(again == test::ModelBytes(reread));
}

}  // namespace
}  // namespace navo
