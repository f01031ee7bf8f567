// Proposals that bring a listing case upright: a new weight for a tank item and a new
// transverse place for a fixed weight, on the box barge with a box tank 6 m to one side
// and a weight 4 m to the other. Each proposal, applied, puts the upright centre of
// gravity above the centre of buoyancy (the barge's centreline), whichever way the case
// lists and in either unit system.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/units.h"
#include "loading/suggestions.h"
#include "loading_fixture.h"
#include "tanks/tank.h"

namespace navo {
namespace {

using namespace loadtest;

// A case on the barge: a centred Hull weight, a tank item of TankWeight whose box tank
// (20 × 4 × 6) lies 6 to Side (+1 port, -1 starboard), and a fixed Weight 4 to the other
// side.
struct TListingCase {
  TListingCase(TNavoUnitType Units, float Side, float TankWeight, float Weight, float Hull = 3000.0f)
      : model(Units) {
    lc = model.List.NewLoadCase();
    TNavoLoadCaseItem* hull = lc->NewItem(ltFixed);
    hull->SetWeight(Hull);
    hull->SetCentreOfGravity({50.0f, 0.0f, 5.0f});
    tankItem = lc->NewItem(ltTank);
    tank = model.Host.AddBoxTank(40, 60, 4, 8, 0, 6, 1.0f, 1.025f, -1, Side > 0 ? csPort : csStarboard);
    tankItem->AddItem(tank);
    tankItem->SetLoadItemType(ltTank);
    tankItem->SetTankDensity(1.025f);
    tankItem->SetWeight(TankWeight);
    weight = lc->NewItem(ltFixed);
    weight->SetWeight(Weight);
    weight->SetCentreOfGravity({30.0f, -4.0f * Side, 3.0f});
  }

  TNavoSuggestionBasis Basis() {
    TNavoSuggestionBasis basis;
    basis.ActualWeight = lc->ActualWeight();
    basis.BuoyancyY = 0.0f;
    basis.GravityY = lc->UprightCentreOfGravity().Y;
    return basis;
  }

  TLoadingModel model;
  TNavoLoadCase* lc;
  TNavoTank* tank;
  TNavoLoadCaseItem* tankItem;
  TNavoLoadCaseItem* weight;
};

// The imperial tank holds about 13.7 long tons: its case is lighter.
struct TSuggestionCase {
  const char* Name;
  TNavoUnitType Units;
  float Side;
  float Hull, Tank, Weight;
};
constexpr TSuggestionCase kSuggestionCases[] = {
    {"tank to starboard", fuMetric_M, -1.0f, 3000.0f, 200.0f, 500.0f},
    {"tank to port (mirror)", fuMetric_M, 1.0f, 3000.0f, 200.0f, 500.0f},
    {"imperial, tank to starboard", fuImperial_FT, -1.0f, 100.0f, 5.0f, 8.0f},
    {"imperial, tank to port", fuImperial_FT, 1.0f, 100.0f, 5.0f, 8.0f},
};

TEST(Suggestions, TankWeightIsWPlusMOverR) {
  for (const TSuggestionCase& c : kSuggestionCases) {
    TListingCase lc(c.Units, c.Side, c.Tank, c.Weight, c.Hull);
    ASSERT_NEAR(lc.tankItem->UprightCOG().Y, 6.0 * c.Side, 1e-3) << c.Name;
    const TNavoSuggestionBasis basis = lc.Basis();
    const double m = SuggestionHeelingMoment(basis);
    EXPECT_NEAR(m, basis.ActualWeight * (basis.BuoyancyY - basis.GravityY), std::fabs(m) * 1e-5) << c.Name;
    const double r = lc.tankItem->UprightCOG().Y - basis.BuoyancyY;
    float proposal = 0.0f;
    ASSERT_TRUE(SuggestedWeight(*lc.tankItem, basis, proposal)) << c.Name;
    EXPECT_LT(proposal, lc.tankItem->MaxTankWeight()) << c.Name;
    EXPECT_NEAR(proposal, c.Tank + m / r, 2e-3) << c.Name;
    // Applied, the centre of gravity stands above the centre of buoyancy: no list.
    lc.tankItem->SetWeight(proposal);
    EXPECT_NEAR(lc.lc->UprightCentreOfGravity().Y, 0.0, 1e-5 * 6.0) << c.Name;
  }
}

TEST(Suggestions, LocationIsYPlusMOverW) {
  for (const TSuggestionCase& c : kSuggestionCases) {
    TListingCase lc(c.Units, c.Side, c.Tank, c.Weight, c.Hull);
    const TNavoSuggestionBasis basis = lc.Basis();
    const double m = SuggestionHeelingMoment(basis);
    const T3DCoordinate before = lc.weight->UprightCOG();
    T3DCoordinate proposal;
    ASSERT_TRUE(SuggestedLocation(*lc.weight, basis, proposal)) << c.Name;
    EXPECT_NEAR(proposal.Y, before.Y + m / c.Weight, 1e-4) << c.Name;
    EXPECT_EQ(proposal.X, before.X);
    EXPECT_EQ(proposal.Z, before.Z);
    lc.weight->SetCentreOfGravity(proposal);
    EXPECT_NEAR(lc.lc->UprightCentreOfGravity().Y, 0.0, 1e-5 * 4.0) << c.Name;
    // Tanks are not moved.
    T3DCoordinate none;
    EXPECT_FALSE(SuggestedLocation(*lc.tankItem, basis, none)) << c.Name;
  }
}

TEST(Suggestions, LimitsAndItemsWithoutProposals) {
  // A moment the tank cannot hold gives its capacity.
  TListingCase big(fuMetric_M, -1.0f, 200.0f, 2000.0f);
  float proposal = 0.0f;
  EXPECT_TRUE(SuggestedWeight(*big.tankItem, big.Basis(), proposal));
  EXPECT_NEAR(proposal, big.tankItem->MaxTankWeight(), 1e-3);
  // One that would need less than nothing gives 0.
  TListingCase small(fuMetric_M, -1.0f, 100.0f, 0.0f);
  EXPECT_TRUE(SuggestedWeight(*small.tankItem, small.Basis(), proposal));
  EXPECT_EQ(proposal, 0.0f);
  // A fixed weight has no lever for a weight proposal.
  TListingCase plain(fuMetric_M, -1.0f, 200.0f, 500.0f);
  EXPECT_FALSE(SuggestedWeight(*plain.weight, plain.Basis(), proposal));
  // Upright within 1e-4: nothing to do.
  TNavoSuggestionBasis upright = plain.Basis();
  upright.GravityY = upright.BuoyancyY + 5e-5f;
  EXPECT_EQ(SuggestionHeelingMoment(upright), 0.0);
  EXPECT_FALSE(SuggestedWeight(*plain.tankItem, upright, proposal));
  T3DCoordinate location;
  EXPECT_FALSE(SuggestedLocation(*plain.weight, upright, location));
  // A change smaller than the shown decimals is no proposal: 0.08 off the upright weight
  // is one with two decimals, none with one.
  TListingCase near(fuMetric_M, -1.0f, 200.0f, 400.0f);
  ASSERT_TRUE(SuggestedWeight(*near.tankItem, near.Basis(), proposal));
  near.tankItem->SetWeight(proposal + 0.08f);
  TNavoSuggestionBasis basis = near.Basis();
  basis.WeightDecimals = 2;
  EXPECT_TRUE(SuggestedWeight(*near.tankItem, basis, proposal));
  basis.WeightDecimals = 1;
  EXPECT_FALSE(SuggestedWeight(*near.tankItem, basis, proposal));
}

}  // namespace
}  // namespace navo
