// The intact condition of a subdivision draft on the box barge L 100 × B 20 × D 10 in
// water of 1.025: at ds 4 and GM 13/3 the barge displaces 100·20·4·1.025 = 8200 t with
// KM = 2 + 20²/(12·4) and so KG 6.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "damage_probabilistic/prob_fixture.h"
#include "ship/ship_loading.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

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

// A dredger of 5000 t without cargo (G at 50, 0, 5) carries 1600 t in a hopper of 20 × 8
// (x 40-60, y ±4): at 1.6 the cargo stands 6.25 high, floats the barge at
// 6600 / (100 · 20 · 1.025) = 3.219512 with KM = T/2 + 20²/(12 T) = 11.963291, and its
// free surface 1.6 · 20 · 8³/12 counts two thirds. G is put where GM 2 plus the free-surface
// rise leaves it.
TEST_F(BargeDrafts, DredgerLoadedAtTheHopperDensity) {
  ASSERT_TRUE(M.Prob.SetVesselType(fvDredger));
  TNavoTank& hopper = *M.Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(hopper, "40", "60", "0", "4", "0", "10", csCenter, 1.0f);
  hopper.SetRelativeDensity(1.0f);
  M.Ship.Loading().HydrostaticsChanged();
  M.Ship.SetFileChanged(false);
  TNavoProbDamagePreferences& p = M.Prob.Preferences();
  p.DisplExlHopper = 5000;
  p.COGExclHopper = {50, 0, 5};
  p.HopperContents.push_back({&hopper, 1600});
  const double ix = 20.0 * 8 * 8 * 8 / 12;
  struct TCase {
    float Density;
    double FreeSurfaceMoment;
  } cases[] = {{1.0f, ix}, {1.6f, 1.6 * ix * 2 / 3}, {1.7f, 1.7 * ix / 2}, {2.0f, 0.0}, {2.4f, 0.0}};
  for (const TCase& c : cases) {
    p.HopperDensities = {{}, {}};
    p.HopperDensities[1].HopperDensity = c.Density;
    p.HopperDensities[1].CalculationGM = 2;
    M.Prob.CurrentDensity = 1;
    TNavoProbDamageDraftSettings& ds = M.Prob.DraftSettings(fdSummer);
    ds.Draft = 4;
    std::string error;
    ASSERT_TRUE(M.Prob.Initialize(fdSummer, true, &error)) << error;
    const double t = 6600 / (100 * 20 * 1.025), km = t / 2 + 400 / (12 * t), gg = c.FreeSurfaceMoment / 6600;
    EXPECT_NEAR(ds.HopperFSM, c.FreeSurfaceMoment, 1e-3 * ix) << c.Density;
    EXPECT_NEAR(ds.HopperWeight, 1600, 0.1);
    EXPECT_NEAR(ds.HopperCOG.Z, 1600 / c.Density / 160 / 2, 1e-3);
    EXPECT_NEAR(ds.TotalDisplacement, 6600, 0.1);
    EXPECT_NEAR(ds.HopperGG_acc, gg, 1e-4);
    EXPECT_NEAR(ds.Draft, t, 1e-3);
    EXPECT_NEAR(ds.TotalCOG.Z, km - 2 - gg, 2e-3);
    EXPECT_NEAR(ds.GM, 2 + gg, 2e-3);
    EXPECT_NEAR(ds.InitialCOG.Z, (6600 * (km - 2 - gg) - 1600 * ds.HopperCOG.Z) / 5000, 3e-3);
    EXPECT_EQ(ds.InitialDisplacement, 5000.0f);
    ASSERT_EQ(ds.Hoppers.size(), 1u);
    EXPECT_TRUE(ds.Hoppers[0].Loaded);
    // the hopper as it was: its density, buoyant, the model unchanged
    EXPECT_EQ(hopper.StoredRelativeDensity(), 1.0f);
    EXPECT_FALSE(hopper.NonBuoyant());
    EXPECT_FALSE(M.Ship.FileChanged());
  }
  // No density to load at: reported, not initialised.
  M.Prob.CurrentDensity = 5;
  std::string error;
  EXPECT_FALSE(M.Prob.Initialize(fdPartial, true, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(M.Prob.DraftSettings(fdPartial).Initialized);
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

// The drafts and GMs go into the project's first criteria set as one trim entry of a
// damaged-GM criterion, made once and refilled; a transfer of fewer than two pairs
// changes nothing.
TEST_F(BargeDrafts, ResultsSentToTheCriteria) {
  for (auto [d, draft, gm] : {std::tuple{fdLightService, 2.0f, 3.0f}, {fdPartial, 3.0f, 2.5f}, {fdSummer, 4.0f, 2.0f}}) {
    M.Prob.DraftSettings(d).Draft = draft;
    M.Prob.DraftSettings(d).GM = gm;
  }
  EXPECT_EQ(M.Prob.SendResultsToCriteria(), TNavoProbDamageStability::ctNoTarget);
  auto stored = std::make_unique<TNavoModelCriterionSection>(std::make_unique<TNavoCriterionSection>(nullptr));
  TNavoCriterionSection& section = *stored->Section();
  section.SetEditable(false);
  M.Ship.ProjectSettings().AddCriteria(std::move(stored));

  // Old rules with a partial draft the hull cannot float at: one pair, nothing touched.
  ASSERT_TRUE(M.Prob.SetCalculationType(fcOldRules));
  M.Prob.DraftSettings(fdPartial).Draft = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(M.Prob.SendResultsToCriteria(), TNavoProbDamageStability::ctTooFewPairs);
  EXPECT_EQ(section.Count(), 0);
  EXPECT_FALSE(section.Editable());

  ASSERT_TRUE(M.Prob.SetCalculationType(fcSOLAS2009));
  M.Prob.DraftSettings(fdPartial).Draft = 3;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(M.Prob.SendResultsToCriteria(), TNavoProbDamageStability::ctUpdated);
    ASSERT_EQ(section.Count(), 1);
    EXPECT_TRUE(section.Editable());
    auto* gm = dynamic_cast<TNavoValueOfGMDamaged*>(section.Items(0));
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Description(), "GM from damage stability");
    ASSERT_EQ(gm->Count(), 1);
    const TNavoDamagedTrimArray entry = gm->Entry(0);
    EXPECT_EQ(entry.Trim, 0.0f);
    ASSERT_EQ(entry.NDrafts(), 3);
    EXPECT_EQ(entry.Data[0].Draft, 2.0f);
    EXPECT_EQ(entry.Data[0].RequiredGM, 3.0f);
    EXPECT_EQ(entry.Data[2].Draft, 4.0f);
    EXPECT_EQ(entry.Data[2].RequiredGM, 2.0f);
  }
}

}  // namespace
}  // namespace navo
