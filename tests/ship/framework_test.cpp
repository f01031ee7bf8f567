// The framework of reference planes: derived from the compartments' clipping planes,
// typed by orientation, cut to the compartments' box and written in the model file.
#include <gtest/gtest.h>

#include "model/model_fixture.h"
#include "ship/framework.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// Two tanks of plain boxes meeting at the bulkhead X = 10 with the same breadth and height.
TNavoTankBoxCompartment* AddFrameworkBox(TNavoShip& Ship, const char* Aft, const char* Forward) {
  TNavoTank* tank = Ship.TankList().AddNewTank();
  return tanktest::AddPlainBox(*tank, Aft, Forward, "0", "4", "0", "3", csCenter, 1.0f);
}

TEST(FrameworkTest, PlaneTypesFollowTheNormal) {
  struct Case {
    T3DPlane Plane;
    TNavoPlaneType Type;
  };
  const Case cases[] = {
      {{0.6f, 0.8f, 0, -3}, ptFree},        {{0.99995f, 0.01f, 0, -5}, ptYZ}, {{-1, 0, 0, 10}, ptYZ},
      {{0, 1, 0, -2}, ptXZ},                {{0, 0, -1, 3}, ptXY},            {{0, 0.9999f, 0.01f, 0}, ptFree},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaneTypeOf(c.Plane), c.Type) << c.Plane.a << " " << c.Plane.b;
  TNavoShip ship;
  TNavoPlaneReference* reference = ship.Framework().AddReference({0.6f, 0.8f, 0, -3});
  EXPECT_EQ(reference->PlaneType(), ptFree);
  EXPECT_EQ(reference->GetColor(), 0x00FFFF00);
  reference->SetPlane({0.99995f, 0.01f, 0, -5});
  EXPECT_EQ(reference->PlaneType(), ptYZ);
  EXPECT_EQ(reference->GetColor(), 0x00FF0000);
}

TEST(FrameworkTest, SharedBulkheadGivesOneReferenceWithBothCompartments) {
  TNavoShip ship;
  TNavoTankBoxCompartment* aft = AddFrameworkBox(ship, "0", "10");
  TNavoTankBoxCompartment* fwd = AddFrameworkBox(ship, "10", "20");
  TNavoShipFramework& framework = ship.Framework();
  // An inclined plane used once stays; the transverse ends used once (X 0 and 20) go.
  framework.AddReference({0.6f, 0.8f, 0, -3})->AddCompartment(aft);
  framework.BuildFramework();
  ASSERT_EQ(framework.Count(), 6);
  EXPECT_EQ(framework.GetPlane(0)->PlaneType(), ptFree);
  int32_t bulkheads = 0;
  for (int32_t i = 0; i < framework.Count(); ++i) {
    const TNavoPlaneReference& r = *framework.GetPlane(i);
    if (r.PlaneType() != ptYZ) continue;
    ++bulkheads;
    EXPECT_NEAR(std::fabs(r.Plane().d), 10.0f, 1e-5f);
    ASSERT_EQ(r.RefCount(), 2);
    EXPECT_EQ(r.Compartment(0), aft);
    EXPECT_EQ(r.Compartment(1), fwd);
  }
  EXPECT_EQ(bulkheads, 1);
  // Deriving again reuses every plane and adds no compartment twice.
  framework.BuildFramework();
  EXPECT_EQ(framework.Count(), 6);
  for (int32_t i = 1; i < framework.Count(); ++i) EXPECT_EQ(framework.GetPlane(i)->RefCount(), 2);
}

TEST(FrameworkTest, OutlineStaysInsideTheCompartmentsBox) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  TNavoTank* tank = ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "14", "18", "-2", "2", "0.5", "3", csCenter, 1.0f);
  TNavoPlaneReference* station = ship.Framework().AddReference({1, 0, 0, -16});
  station->AddCompartment(tank->Compartment(0));
  station->Rebuild();
  ASSERT_TRUE(station->Build());
  ASSERT_GT(station->Section().Count(), 0);
  // The hull section reaches the keel and the deck edge, outside the box.
  T3DCoordinate lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  station->Section().Extents(lo, hi);
  EXPECT_LT(lo.Z, 0.1f);
  EXPECT_GT(hi.Y, 4.0f);
  ASSERT_GT(station->NumberOfOutlines(), 0);
  int32_t points = 0;
  for (int32_t i = 0; i < station->NumberOfOutlines(); ++i) {
    const TNavoPolygon& outline = station->Outline(i);
    for (int32_t k = 0; k < outline.NumberOfPoints(); ++k, ++points) {
      const T3DCoordinate p = outline.Points(k);
      EXPECT_NEAR(p.X, 16.0f, 1e-3f);
      EXPECT_GE(p.Y, -2.0f - 1e-3f);
      EXPECT_LE(p.Y, 2.0f + 1e-3f);
      EXPECT_GE(p.Z, 0.5f - 1e-3f);
      EXPECT_LE(p.Z, 3.0f + 1e-3f);
    }
  }
  EXPECT_GT(points, 0);
  // Without referring compartments there is no outline.
  TNavoPlaneReference* free = ship.Framework().AddReference({1, 0, 0, -20});
  free->Rebuild();
  EXPECT_EQ(free->NumberOfOutlines(), 0);
}

TEST(FrameworkTest, BlockRoundTripsAndRefusesBadTypes) {
  TNavoShip ship;
  TNavoShipFramework& framework = ship.Framework();
  framework.AddReference({1, 0, 0, -10})->SetDescription("Bulkhead 10");
  framework.AddReference({0, 0, 1, -2})->SetDescription("Tank top");
  framework.AddReference({0.6f, 0.8f, 0, -3})->SetDescription("Hopper");
  TNavoFileBuffer buffer;
  framework.SaveBinary(buffer);
  // Count, then per plane 16 bytes, the description and the type.
  EXPECT_EQ(buffer.Count(), 4 + 3 * (16 + 4 + 4) + 11 + 8 + 6);
  TNavoShip other;
  buffer.Reset();
  other.Framework().LoadBinary(buffer);
  ASSERT_EQ(other.Framework().Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const TNavoPlaneReference& a = *framework.GetPlane(i);
    const TNavoPlaneReference& b = *other.Framework().GetPlane(i);
    EXPECT_EQ(a.Description(), b.Description());
    EXPECT_EQ(a.PlaneType(), b.PlaneType());
    EXPECT_TRUE(SamePlane(a.Plane(), b.Plane()));
    EXPECT_EQ(b.RefCount(), 0);
  }
  // A type byte beyond the four kinds refuses the record; a huge count too.
  std::vector<uint8_t> bytes = test::Bytes(buffer);
  bytes[4 + 16 + 4 + 11] = 7;
  TNavoFileBuffer bad;
  bad.Add(std::span<const uint8_t>(bytes));
  bad.Reset();
  EXPECT_THROW(other.Framework().LoadBinary(bad), TNavoModelReadError);
  TNavoFileBuffer huge;
  huge.Add(int32_t{1 << 30});
  huge.Reset();
  EXPECT_THROW(other.Framework().LoadBinary(huge), TNavoModelReadError);
  EXPECT_EQ(other.Framework().Count(), 0);
}

}  // namespace
}  // namespace navo
