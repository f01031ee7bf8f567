// Free-surface moments against the closed forms of boxes: upright, heeled and trimmed
// (with the floating position turning the sections level), a negative half, and the
// largest moment of a double bottom whose breadth grows with height.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/section_services.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// Turns points into a position heeled by Heel about x, then trimmed by Trim about y, so
// that a fluid plane of that attitude becomes level.
class TTurnedPosition : public TNavoHeeledPosition {
 public:
  TTurnedPosition(double Heel, double Trim) : FHeel(Heel), FTrim(Trim) {}
  T3DCoordinate RotatePoint(const T3DCoordinate& P) const override {
    const double y = P.Y * std::cos(FHeel) + P.Z * std::sin(FHeel);
    const double z = -P.Y * std::sin(FHeel) + P.Z * std::cos(FHeel);
    const double x = P.X * std::cos(FTrim) + z * std::sin(FTrim);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(-P.X * std::sin(FTrim) + z * std::cos(FTrim))};
  }

 private:
  double FHeel, FTrim;
};

std::unique_ptr<TNavoTank> Box(double L, double B, float Density, float Mu) {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  tank->SetRelativeDensity(Density);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  const std::string l = std::to_string(L), b = std::to_string(B);
  SetBox(*box, "0", l.c_str(), "0", b.c_str(), "0", "3");
  box->SetCompartmentSide(csPort);
  box->SetPermeability(Mu);
  return tank;
}

TEST(FreeSurfaceMoment, BoxClosedForms) {
  const double L = 8, B = 3, rho = 1.025, mu = 0.95;
  auto tank = Box(L, B, static_cast<float>(rho), static_cast<float>(mu));
  const double upright = rho * mu * L * B * B * B / 12;
  EXPECT_NEAR(tank->CalculateFreeSurfaceMoment(Level(1.2)), upright, 1e-6 * upright);
  for (double degrees : {5.0, 15.0}) {
    const double phi = degrees * std::numbers::pi / 180;
    // The heeled surface z = 1.5 + (y − 1.5) tan φ, within the walls.
    const T3DPlane heeled{0, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi)),
                          static_cast<float>(-(1.5 * std::cos(phi) - 1.5 * std::sin(phi)))};
    const TTurnedPosition heel(phi, 0);
    const double expected = rho * mu * L * std::pow(B / std::cos(phi), 3) / 12;
    EXPECT_NEAR(tank->CalculateFreeSurfaceMoment(heeled, &heel), expected, 1e-6 * expected) << degrees;
    // Without the position the sections are measured as projected on the x-y plane.
    EXPECT_NEAR(tank->CalculateFreeSurfaceMoment(heeled), upright, 1e-6 * upright) << degrees;
    const T3DPlane trimmed{static_cast<float>(-std::sin(phi)), 0, static_cast<float>(std::cos(phi)),
                           static_cast<float>(-(1.5 * std::cos(phi) - 4 * std::sin(phi)))};
    const TTurnedPosition trim(0, phi);
    const double expectedTrim = rho * mu * (L / std::cos(phi)) * B * B * B / 12;
    EXPECT_NEAR(tank->CalculateFreeSurfaceMoment(trimmed, &trim), expectedTrim, 1e-6 * expectedTrim) << degrees;
  }
}

TEST(FreeSurfaceMoment, NegativeHalfLeavesTheOtherHalf) {
  const double L = 6, B = 4, rho = 1.0, mu = 1.0;
  auto tank = Box(L, B, static_cast<float>(rho), static_cast<float>(mu));
  auto* hole = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  hole->SetClipShell(false);
  SetBox(*hole, "0", "6", "0", "2", "0", "3");
  hole->SetCompartmentSide(csPort);
  hole->SetPermeability(1.0f);
  hole->SetSign(csNegative);
  const double expected = rho * mu * L * std::pow(B / 2, 3) / 12;
  EXPECT_NEAR(tank->CalculateFreeSurfaceMoment(Level(1)), expected, 1e-6 * expected);
  // A negative compartment covering the whole surface leaves nothing.
  hole->SetBound(bbBreadthBottomAftOutside, "4");
  EXPECT_EQ(tank->CalculateFreeSurfaceMoment(Level(1)), 0.0f);
}

TEST(FreeSurfaceMoment, BadPlanesAndEmptyTanks) {
  auto tank = Box(4, 2, 1.0f, 1.0f);
  EXPECT_EQ(tank->CalculateFreeSurfaceMoment({0, 0, 0, 1}), 0.0f);
  EXPECT_EQ(tank->CalculateFreeSurfaceMoment({0, 0, std::nanf(""), 1}), 0.0f);
  EXPECT_EQ(tank->CalculateFreeSurfaceMoment(Level(10)), 0.0f);
  TNavoTank empty(nullptr, nullptr);
  EXPECT_EQ(empty.CalculateFreeSurfaceMoment(Level(1)), 0.0f);
  EXPECT_EQ(empty.GetMaxFreeSurfaceMoment(), 0.0f);
}

// In the chine hull the double bottom's surface widens with height: 2 (6 + z).
TEST(FreeSurfaceMoment, WidestLevelOfAChineDoubleBottom) {
  TNavoHydrostaticHull hull = ChineHull(20, 4);
  TRecordingHost host(&hull);
  TNavoTank tank(nullptr, &host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, "4", "10", "0", "Shell", "Shell", "1.5");
  ASSERT_FALSE(tank.GetError());
  for (double z : {0.3, 0.9, 1.4}) {
    const double b = 2 * (6 + z);
    EXPECT_NEAR(tank.CalculateFreeSurfaceMoment(Level(z)), 6 * b * b * b / 12, 1e-5 * 6 * b * b * b / 12) << z;
  }
  const double top = 1.5 - 0.01, b = 2 * (6 + top);
  EXPECT_NEAR(tank.GetMaxFreeSurfaceMoment(), 6 * b * b * b / 12, 1e-5 * 6 * b * b * b / 12);
}

}  // namespace
}  // namespace navo
