// Tank contents in a heeled position: a liquid with the shift of liquids included
// levels with the heeled waterline, a maximum-mode item stays level in the ship, and
// solid spoil keeps the surface it settled with upright, the upright waterline when it
// never settled.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

TEST(LoadCaseHeeled, SurfacesFollowTheirRules) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  const auto item = [&](TNavoLoadCaseItemType Kind, TNavoLoadCaseFSCMode Mode, double X0) {
    TNavoLoadCaseItem* it = lc->NewItem(Kind);
    it->AddItem(model.Host.AddBoxTank(X0, X0 + 10, 0, 8, 0, 4, 1.0f, 1.0f));
    it->SetLoadItemType(Kind);
    it->SetFreeSurfaceMode(Mode);
    it->SetWeight(100.0f);
    return it;
  };
  TNavoLoadCaseItem* liquid = item(ltTank, fmNormal, 10);
  TNavoLoadCaseItem* levelled = item(ltTank, fmMax, 30);
  TNavoLoadCaseItem* spoil = item(ltSolidSpoil, fmNormal, 50);
  const double phi = 10.0 * std::numbers::pi / 180.0;
  // The liquid's upright state first, as a solve takes it; the spoil never settles.
  EXPECT_NEAR(liquid->UprightCOG().Y, 4.0, 1e-4);
  lc->SetPosition(10.0f, 0.0f);

  struct TCase {
    const char* Name;
    TNavoLoadCaseItem* Item;
    double Y, Z;  // the unit normal expected
  } cases[] = {
      {"liquid", liquid, -std::sin(phi), std::cos(phi)},
      {"maximum mode", levelled, 0.0, 1.0},
      {"spoil that never settled", spoil, 0.0, 1.0},
  };
  for (const TCase& c : cases) {
    const TNavoTankProperties p = c.Item->TankProperties();
    const double length = std::hypot(p.Fluidplane.a, p.Fluidplane.b, p.Fluidplane.c);
    ASSERT_GT(length, 0.5) << c.Name;
    EXPECT_NEAR(p.Fluidplane.b / length, c.Y, 1e-5) << c.Name;
    EXPECT_NEAR(p.Fluidplane.c / length, c.Z, 1e-5) << c.Name;
    EXPECT_NEAR(p.Weight, 100.0, 100.0 * 5e-5) << c.Name;
    EXPECT_FALSE(c.Item->Error()) << c.Name;
  }
  // Heeled, the liquid runs to the side where the surface stands higher in the ship
  // (+y for this normal); the upright state stays.
  EXPECT_GT(liquid->TankProperties().COG.Y, 4.0f + 0.01f);
  EXPECT_NEAR(liquid->UprightCOG().Y, 4.0, 1e-4);
}

}  // namespace
}  // namespace navo
