// Closed forms the fillings must meet: a box heeled within its walls moves its liquid's
// centre across by b² tan φ / (12 h) and up by b² tan² φ / (24 h); a tank of two
// permeabilities is full at its MaxVolume and keeps its weighted permeability when edited.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// A port box 8 long, 3 wide, 3 high of permeability 0.95.
std::unique_ptr<TNavoTank> WallBox() {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  AddPlainBox(*tank, "0", "8", "0", "3", "0", "3", csPort, 0.95f);
  return tank;
}

TEST(ClosedForms, WallSidedShiftAndRise) {
  auto tank = WallBox();
  const double l = 8, b = 3, mu = 0.95;
  for (double h : {1.0, 1.5, 2.0}) {
    const TNavoMeshProperties upright = tank->CalculateVolume(Level(h), 0.95f);
    const double yc = upright.VolCOG.Y;
    EXPECT_NEAR(upright.Volume, mu * l * b * h, 1e-6 * mu * l * b * h);
    for (double degrees : {10.0, 20.0}) {
      SCOPED_TRACE(::testing::Message() << "h " << h << " heel " << degrees);
      const double phi = degrees * std::numbers::pi / 180;
      // The heeled surface through the middle of the breadth at h holds the same volume.
      const T3DCoordinate normal{0, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi))};
      const T3DPlane plane = PlaneFromPointNormal({4, static_cast<float>(yc), static_cast<float>(h)}, normal);
      const TNavoMeshProperties heeled = tank->CalculateVolume(plane, 0.95f);
      EXPECT_NEAR(heeled.Volume, upright.Volume, 1e-6 * upright.Volume);
      const double shift = b * b * std::tan(phi) / (12 * h), rise = b * b * std::tan(phi) * std::tan(phi) / (24 * h);
      EXPECT_NEAR(std::fabs(heeled.VolCOG.Y - yc), shift, 1e-6 * b);
      EXPECT_NEAR(heeled.VolCOG.Z - upright.VolCOG.Z, rise, 1e-6 * b);
      // The filling finds the same surface from the volume alone, within its stop rule.
      T3DPlane found;
      TNavoMeshProperties filled;
      ASSERT_TRUE(tank->CalculateFillingLevel(upright.Volume, 0.95f, normal, false, found, filled));
      EXPECT_NEAR(std::fabs(filled.VolCOG.Y - yc), shift, 1e-4 * shift + 1e-6);
      EXPECT_NEAR(filled.VolCOG.Z - upright.VolCOG.Z, rise, 1e-4 * h);
    }
  }
}

TEST(ClosedForms, MixedPermeabilityIsConsistent) {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  AddPlainBox(*tank, "0", "8", "0", "3", "0", "1", csPort, 1.0f);
  TNavoTankBoxCompartment* upper = AddPlainBox(*tank, "0", "8", "0", "3", "1", "3", csPort, 0.5f);
  // 24 m³ at 1 and 48 m³ at 0.5: full holds 48, the weighted permeability is 48 / 72.
  EXPECT_NEAR(tank->GetMaxVolume(), 48.0f, 1e-5f);
  EXPECT_NEAR(tank->GetPermeability(), 48.0f / 72.0f, 1e-6f);
  const float own = tank->GetPermeability();
  EXPECT_NEAR(tank->CalculateVolume(Level(5), own).Volume, tank->GetMaxVolume(), 1e-6 * 48);
  EXPECT_NEAR(tank->CalculateVolume(Level(2), own).Volume, 24 + 0.5 * 24, 1e-6 * 48);
  // The damage permeability applies to every compartment alike.
  EXPECT_NEAR(tank->CalculateVolume(Level(5), 0.95f).Volume, 0.95 * 72, 1e-6 * 72);
  // The filling's bracket reaches the full tank; the lower box alone fills to 1 m.
  T3DPlane plane;
  TNavoMeshProperties props;
  EXPECT_TRUE(tank->CalculateFillingLevel(tank->GetMaxVolume(), own, {0, 0, 1}, false, plane, props));
  ASSERT_TRUE(tank->CalculateFillingLevel(24, own, {0, 0, 1}, false, plane, props));
  EXPECT_NEAR(-plane.d / plane.c, 1.0, 1e-3);
  // Edited, the upper box reaches 4 m: rebuilt before weighting, 0.625 (not the mean 0.75).
  upper->SetBound(bbHeightTopAftInside, "4");
  EXPECT_NEAR(tank->GetPermeability(), (24 + 0.5 * 72) / 96, 1e-6);
  tank->SetBuild(false);
  EXPECT_NEAR(tank->GetPermeability(), (24 + 0.5 * 72) / 96, 1e-6);
}

}  // namespace
}  // namespace navo
