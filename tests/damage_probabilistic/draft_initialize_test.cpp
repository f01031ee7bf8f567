// The intact condition of a subdivision draft on the box barge L 100 × B 20 × D 10 in
// water of 1.025: at ds 4 and GM 13/3 the barge displaces 100·20·4·1.025 = 8200 t with
// KM = 2 + 20²/(12·4) and so KG 6.
#include <gtest/gtest.h>

#include <limits>

#include "damage_probabilistic/prob_fixture.h"
#include "ship/ship_loading.h"
#include "support/box_hull.h"

namespace navo {
namespace {

class BargeDrafts : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildCreasedBoxBarge(M.Ship, 100, 20, 10);
    M.Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
    M.Ship.Loading().HydrostaticsChanged();
  }
  probtest::TProbModel M;
};

TEST_F(BargeDrafts, UprightConditionAtTheDeepestDraft) {
  TNavoProbDamageDraftSettings& ds = M.Prob.DraftSettings(fdSummer);
  ds.Draft = 4;
  ds.GM = 13.0f / 3.0f;
  std::string error;
  ASSERT_TRUE(M.Prob.Initialize(fdSummer, false, &error)) << error;
  EXPECT_TRUE(ds.Initialized);
  EXPECT_NEAR(ds.InitialDisplacement, 8200, 8200 * 1e-4);
  EXPECT_NEAR(ds.VCG, 6, 1e-4);
  EXPECT_NEAR(ds.InitialCOG.Z, 6, 1e-4);
  EXPECT_NEAR(ds.InitialCOG.X, 50, 1e-3);
  EXPECT_NEAR(ds.InitialCOG.Y, 0, 1e-4);
  EXPECT_EQ(ds.TotalDisplacement, ds.InitialDisplacement);
}

TEST_F(BargeDrafts, DraftWithoutConditionIsReported) {
  TNavoProbDamageDraftSettings& dp = M.Prob.DraftSettings(fdPartial);
  for (float draft : {std::numeric_limits<float>::quiet_NaN(), 0.0f}) {
    dp.Draft = draft;
    std::string error;
    EXPECT_FALSE(M.Prob.Initialize(fdPartial, false, &error)) << draft;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(dp.Initialized);
  }
}

TEST_F(BargeDrafts, DredgerHoppersArePutBack) {
  ASSERT_TRUE(M.Prob.SetVesselType(fvDredger));
  TNavoTank* hopper = M.Tanks[0];
  M.Prob.Preferences().HopperContents.push_back({hopper, 100});
  M.Prob.DraftSettings(fdLightService).Draft = 2;
  EXPECT_TRUE(M.Prob.Initialize(fdLightService, true));
  EXPECT_FALSE(hopper->NonBuoyant());
  M.Prob.DraftSettings(fdSummer).Draft = 4;
  std::string error;
  EXPECT_FALSE(M.Prob.Initialize(fdSummer, true, &error));  // hopper loading: reported
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(hopper->NonBuoyant());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(BargeDrafts, CriteriaPairsOfBothRuleSets) {
  M.Prob.DraftSettings(fdLightService).GM = 3;
  M.Prob.DraftSettings(fdPartial).GM = 2.5f;
  M.Prob.DraftSettings(fdSummer).GM = 2;
  const auto now = M.Prob.CriteriaPairs();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0], (std::pair<float, float>{2, 3}));
  EXPECT_EQ(now[2], (std::pair<float, float>{4, 2}));
  ASSERT_TRUE(M.Prob.SetCalculationType(fcOldRules));
  EXPECT_EQ(M.Prob.CriteriaPairs().size(), 2u);
  // a draft the hull cannot float at gives no pair
  M.Prob.DraftSettings(fdPartial).Draft = 0;
  M.Prob.DraftSettings(fdPartial).Initialized = false;
  EXPECT_EQ(M.Prob.CriteriaPairs().size(), 1u);
}

}  // namespace
}  // namespace navo
