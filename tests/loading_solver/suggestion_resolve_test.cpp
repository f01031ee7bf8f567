// The proposals that bring a listing case upright, applied to the real load case and
// solved again: on the box barge, a box tank 6 m to one side and a fixed weight 4 m to
// the other; the suggested tank weight W + M/r or the weight's new place y + M/w puts the
// centre of gravity above the centre of buoyancy, and the new solve finds no heel.
#include <gtest/gtest.h>

#include <cmath>

#include "loading/suggestions.h"
#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

constexpr float kWeightArm = 4.0f, kTankArm = 6.0f, kOffWeight = 300.0f;

struct TListingBarge {
  // Side +1: the tank to starboard and the weight to port; -1 the mirror.
  TListingBarge(float Side, float TankContent) {
    Barge.AddWeight(7700, 6);
    const float inner = kTankArm - 2, outer = kTankArm + 2;
    TNavoTank& tank = Side > 0 ? Barge.AddTank(40, 60, -outer, -inner, 0, 6) : Barge.AddTank(40, 60, inner, outer, 0, 6);
    TankItem = &Barge.AddContent(tank, TankContent);
    Weight = &Barge.AddWeight(kOffWeight, 3, -20, kWeightArm * Side);
  }
  TRealBarge Barge;
  TNavoLoadCaseItem* TankItem = nullptr;
  TNavoLoadCaseItem* Weight = nullptr;
};

struct TListRow {
  const char* Name;
  float Side;
  float TankContent;
};

// The tank's moment is content × 6 one way, the weight's 300 × 4 = 1200 the other: 200 t
// in the tank balances it.
const TListRow kListRows[] = {
    {"too little in the tank, listing to port", +1, 150},
    {"too much in the tank, listing to starboard", +1, 250},
    {"mirror: too little in the tank, listing to starboard", -1, 150},
    {"mirror: too much in the tank, listing to port", -1, 250},
};

TEST(SuggestionResolve, TheSuggestedTankWeightSolvesUpright) {
  for (const TListRow& row : kListRows) {
    SCOPED_TRACE(row.Name);
    TListingBarge c(row.Side, row.TankContent);
    c.Barge.Solve();
    ASSERT_TRUE(c.Barge.Solution().EquilibriumFound);
    // Listing to the side that has more moment.
    const float moment = kOffWeight * kWeightArm - row.TankContent * kTankArm;
    EXPECT_GT(std::fabs(c.Barge.Solution().AngleOfHeel), 0.3f);
    EXPECT_GT(c.Barge.Solution().AngleOfHeel * moment * row.Side, 0.0f);

    const TNavoSuggestionBasis basis = SuggestionBasisOf(*c.Barge.Case);
    EXPECT_NEAR(basis.BuoyancyY, 0, 1e-4);
    // M = Δ (B − G), r = the tank's lever: W + M/r.
    const double m = SuggestionHeelingMoment(basis);
    EXPECT_NEAR(m, -moment * row.Side, 0.05);
    float weight = 0;
    ASSERT_TRUE(SuggestedWeight(*c.TankItem, basis, weight));
    EXPECT_NEAR(weight, row.TankContent + m / (-kTankArm * row.Side), 0.01);
    EXPECT_NEAR(weight, 200, 0.01);

    c.TankItem->SetWeight(weight);
    c.Barge.Solve();
    ASSERT_TRUE(c.Barge.Solution().EquilibriumFound);
    EXPECT_NEAR(c.Barge.Solution().AngleOfHeel, 0, 0.01);
  }
}

TEST(SuggestionResolve, TheSuggestedPlaceOfTheWeightSolvesUpright) {
  for (const TListRow& row : kListRows) {
    SCOPED_TRACE(row.Name);
    TListingBarge c(row.Side, row.TankContent);
    c.Barge.Solve();
    ASSERT_TRUE(c.Barge.Solution().EquilibriumFound);
    const TNavoSuggestionBasis basis = SuggestionBasisOf(*c.Barge.Case);
    T3DCoordinate place;
    ASSERT_TRUE(SuggestedLocation(*c.Weight, basis, place));
    // y + M/w: the weight takes the tank's moment.
    const float y = row.Side * row.TankContent * kTankArm / kOffWeight;
    EXPECT_NEAR(place.Y, y, 0.001);
    EXPECT_FLOAT_EQ(place.X, c.Weight->UprightCOG().X);
    EXPECT_FLOAT_EQ(place.Z, c.Weight->UprightCOG().Z);

    c.Weight->SetCentreOfGravity(place);
    c.Barge.Solve();
    ASSERT_TRUE(c.Barge.Solution().EquilibriumFound);
    EXPECT_NEAR(c.Barge.Solution().AngleOfHeel, 0, 0.01);
  }
}

TEST(SuggestionResolve, AnUnsolvedOrUprightCaseHasNothingToCompensate) {
  TListingBarge unsolved(+1, 150);
  EXPECT_EQ(SuggestionHeelingMoment(SuggestionBasisOf(*unsolved.Barge.Case)), 0.0);
  TListingBarge upright(+1, 200);
  upright.Barge.Solve();
  float weight = 0;
  EXPECT_FALSE(SuggestedWeight(*upright.TankItem, SuggestionBasisOf(*upright.Barge.Case), weight));
  EXPECT_NEAR(upright.Barge.Solution().AngleOfHeel, 0, 0.01);
}

}  // namespace
}  // namespace navo::test
