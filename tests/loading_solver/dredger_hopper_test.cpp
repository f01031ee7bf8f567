// A dredger's hopper on the box barge (L 100 × B 20 × D 10 in water of 1.025): an open box
// l 20 × b 10 from the floor z 0 to the rim z 8, permeability μ, with an overflow ring.
// Spoil of density ρ up to a level d holds ρμlbd with its centre at d/2 while it lies level
// in the ship; where it lies level with the earth on a ship trimmed by tanθ its centre
// moves l²tanθ/(12d) along and (d² + (l tanθ)²/12)/(2d) up. The box floats at T = Δ/(ρw L B)
// with its centre of buoyancy L²tanθ/(12T) along and (T² + (L tanθ)²/12)/(2T) up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/user_strings.h"
#include "foundation/value_rules.h"
#include "loading/load_case_solving.h"
#include "loading_solver/real_case.h"
#include "model/weight_group.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_compartment.h"

// A namespace of its own: the folder's tests are compiled together.
namespace navo::test::dredger_hopper {

constexpr float kMu = 0.98f, kHopperL = 20, kHopperB = 10, kRim = 8, kLightShip = 6000, kLightShipKG = 5;
constexpr float kNoOverflow = std::numeric_limits<float>::quiet_NaN();

// An open hopper X0..X0 + l across the centre line, with an overflow ring around its middle
// at z Overflow (none when not a number).
TNavoTank& AddHopper(TRealBarge& B, float X0, float Overflow) {
  TNavoTank& hopper = B.AddTank(X0, X0 + kHopperL, -kHopperB / 2, kHopperB / 2, 0, kRim, kMu);
  hopper.Compartment(0)->SetOpenTop(true);
  hopper.SetDescription("Hopper");
  TNavoWeightGroup* spoil = B.Ship.AddWeightGroup();
  spoil->MakeDefault("Spoil", false);
  hopper.SetWeightGroupIndex(B.Ship.WeightGroups().IndexOf(spoil));
  if (std::isfinite(Overflow)) {
    TNavoTankOverflow& ring = *hopper.AddNewOverflow();
    const float x = X0 + kHopperL / 2;
    ring.SetCoordinates({{x - 1, -1}, {x + 1, -1}, {x + 1, 1}, {x - 1, 1}});
    ring.SetMinHeight(Overflow);
    ring.SetMaxHeight(Overflow);
    ring.SetCurrentHeight(Overflow);
  }
  return hopper;
}

TNavoLoadCaseItem& AddSpoil(TRealBarge& B, TNavoTank& Hopper, TNavoLoadCaseItemType Kind, float Density,
                            float Weight) {
  TNavoLoadCaseItem& item = *B.Case->NewItem(Kind);
  item.AddItem(&Hopper);
  item.SetTankDensity(Density);
  item.SetWeight(Weight);
  return item;
}

// Spoil of Density up to the level Depth in the hopper.
double SpoilAt(double Density, double Depth) { return Density * kMu * kHopperL * kHopperB * Depth; }

struct TDrafts {
  double Aft = 0, Forward = 0;
};

// The hand solve of the barge with the light ship at midships and Spoil t in the hopper
// whose middle is at HopperX, the spoil's surface level with the earth: the trim at which
// G lies on the normal of the waterline through B, by bisection on tanθ.
TDrafts HandSolve(double Spoil, double Density, double HopperX) {
  const double weight = kLightShip + Spoil, T = weight / (kRho * kL * kB);
  const double d = Spoil / (Density * kMu * kHopperL * kHopperB);
  const auto offNormal = [&](double tn) {
    const double t = kL * tn, s = kHopperL * tn;
    const double xB = kL / 2 + kL * t / (12 * T), zB = (T * T + t * t / 12) / (2 * T);
    const double xs = HopperX + kHopperL * s / (12 * d), zs = (d * d + s * s / 12) / (2 * d);
    const double xG = (kLightShip * kL / 2 + Spoil * xs) / weight;
    const double zG = (kLightShip * kLightShipKG + Spoil * zs) / weight;
    return xG - xB + tn * (zG - zB);
  };
  double lo = -0.1, hi = 0.1;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (offNormal(lo) * offNormal(mid) <= 0 ? hi : lo) = mid;
  }
  const double tn = 0.5 * (lo + hi);
  return {T - kL / 2 * tn, T + kL / 2 * tn};
}

// Spoil above the overflow is not allowed: the upright solve keeps what lies below the
// overflow and the heeled angles carry that. What the user typed is what the item holds
// after every solve, the case stays solved and the model unchanged.
TEST(DredgerHopper, SpoilAboveTheOverflowIsKeptAtItAndTheTypedWeightStays) {
  constexpr double rho = 1.5, overflow = 7;
  const double capacity = SpoilAt(rho, kRim), atOverflow = SpoilAt(rho, overflow);
  struct TRow {
    const char* Name;
    float Typed, Overflow;
    double Stored, Kept, Draft;
  };
  // Upright and even: the light ship and the spoil kept; with its overflow below the floor
  // the hopper keeps nothing and takes in the sea up to the waterline.
  const auto even = [](double Kept) { return (kLightShip + Kept) / (kRho * kL * kB); };
  const double flooded = kLightShip / (kRho * (kL * kB - kMu * kHopperL * kHopperB));
  const TRow rows[] = {
      {"below the overflow", 1500, overflow, 1500, 1500, even(1500)},
      {"above the overflow", 2300, overflow, 2300, atOverflow, even(atOverflow)},
      {"far above what the hopper holds", 1e6f, overflow, capacity, atOverflow, even(atOverflow)},
      {"an overflow above the rim", 2300, kRim + 1, 2300, 2300, even(2300)},
      {"an overflow below the floor", 2300, -1, 2300, 0, flooded},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    TNavoTank& hopper = AddHopper(b, kL / 2 - kHopperL / 2, row.Overflow);
    b.AddWeight(kLightShip, kLightShipKG);
    TNavoLoadCaseItem& spoil = AddSpoil(b, hopper, ltTank, rho, row.Typed);
    b.Case->SetOverflowMethod(foMaxLevel);
    b.Case->SetAllowSpoilAboveOverflow(false);
    const float typed = spoil.OwnWeight();
    EXPECT_NEAR(typed, row.Stored, 0.01 * row.Stored);
    const double depth = row.Kept / (rho * kMu * kHopperL * kHopperB);
    const double draft = row.Draft;
    b.Ship.SetFileChanged(false);
    for (int32_t solve = 1; solve <= 3; ++solve) {
      SCOPED_TRACE("solve " + std::to_string(solve));
      b.Solve();
      const TNavoLoadCaseSolution& s = b.Solution();
      // Solved once: the event of the solve's start and of its end, no unsolve after.
      EXPECT_TRUE(b.Case->Solved());
      EXPECT_EQ(b.DoneEvents, 2);
      ASSERT_TRUE(s.EquilibriumFound);
      EXPECT_FALSE(s.Error);
      EXPECT_TRUE(s.Unsolved.empty());
      EXPECT_TRUE(b.Messages.Shown.empty());
      EXPECT_GT(s.NGZData(), 1);
      EXPECT_EQ(spoil.OwnWeight(), typed);
      EXPECT_FALSE(b.Ship.FileChanged());
      EXPECT_FALSE(b.Case->AllowSpoilAboveOverflow());
      // The spoil kept, by hand, and what went over the overflow from what was typed.
      const TNavoTankProperties& kept = spoil.HopperProperties();
      EXPECT_NEAR(kept.Weight, row.Kept, 0.001 * capacity);
      if (row.Kept > 0) {
        EXPECT_NEAR(kept.COG.X, kL / 2, 0.005);
        EXPECT_NEAR(kept.COG.Z, depth / 2, 0.005);
      }
      EXPECT_NEAR(kept.SpillOutWeight, typed - row.Kept, 0.001 * capacity);
      EXPECT_NEAR(b.Case->Weight(), kLightShip + row.Kept, 0.001 * capacity);
      EXPECT_NEAR(s.Draft, draft, 0.002);
      EXPECT_NEAR(s.TAft, draft, 0.002);
      EXPECT_NEAR(s.TForward, draft, 0.002);
    }
  }
}


// What stays below the overflow is the same however much above it was typed: a content at
// the capacity, which fills the hopper full, spills from the top as any other does.
TEST(DredgerHopper, SpoilKeptAtTheOverflowDoesNotHangOnHowMuchAboveItWasTyped) {
  constexpr double rho = 1.5, overflow = 7;
  const double capacity = SpoilAt(rho, kRim), atOverflow = SpoilAt(rho, overflow);
  const double draft = (kLightShip + atOverflow) / (kRho * kL * kB);
  for (const double typed : {atOverflow + 42, capacity - 1, capacity, capacity + 648, 1e6}) {
    SCOPED_TRACE("typed " + std::to_string(typed));
    TRealBarge b;
    TNavoTank& hopper = AddHopper(b, kL / 2 - kHopperL / 2, overflow);
    b.AddWeight(kLightShip, kLightShipKG);
    TNavoLoadCaseItem& spoil = AddSpoil(b, hopper, ltTank, rho, static_cast<float>(typed));
    b.Case->SetOverflowMethod(foMaxLevel);
    b.Case->SetAllowSpoilAboveOverflow(false);
    b.Solve();
    ASSERT_TRUE(b.Solution().EquilibriumFound);
    // 2058 t stays whatever was typed (it was 2059.176 t, the top 0.05 % of the hopper, for
    // a hopper typed full).
    const TNavoTankProperties& kept = spoil.HopperProperties();
    EXPECT_NEAR(kept.Weight, atOverflow, 0.01);
    EXPECT_NEAR(kept.SpillOutWeight, spoil.OwnWeight() - atOverflow, 0.01);
    EXPECT_NEAR(b.Case->Weight(), kLightShip + atOverflow, 0.01);
    EXPECT_NEAR(b.Solution().Draft, draft, 2e-5);
  }
}

// A density that is no density is refused with its field and range, the density and the
// solved case kept.
TEST(DredgerHopper, SpoilDensityOutsideItsRangeIsRefused) {
  TRealBarge b;
  TNavoTank& hopper = AddHopper(b, kL / 2 - kHopperL / 2, 7);
  b.AddWeight(kLightShip, kLightShipKG);
  TNavoLoadCaseItem& spoil = AddSpoil(b, hopper, ltTank, 1.5f, 1500);
  b.Solve();
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  for (const float bad : {0.0f, 1e30f}) {
    SCOPED_TRACE(bad);
    try {
      spoil.SetTankDensity(bad);
      ADD_FAILURE() << "taken";
    } catch (const TNavoRefusedValueError& e) {
      EXPECT_NE(std::string(e.what()).find(e.Field()), std::string::npos);
    }
    EXPECT_FLOAT_EQ(spoil.TankDensity(), 1.5f);
    EXPECT_FLOAT_EQ(spoil.OwnWeight(), 1500);
    EXPECT_TRUE(b.Case->Solved());
  }
}

// Under Richtlijn 28 the result stands on the liquid pass: heel, trim, draft and the drafts
// at the perpendiculars all come from it, and the free surface it counts in GG' is the
// spoil's, shown with the hopper.
TEST(DredgerHopper, RichtlijnTwentyEightParticularsComeFromOneBalancedPosition) {
  constexpr double depth = 4;
  struct TRow {
    const char* Name;
    TNavoLoadCaseItemType Kind;
    float Density;
  };
  const TRow rows[] = {
      {"solid spoil 1.9", ltSolidSpoil, 1.9f},
      {"fixed spoil 1.9", ltFixedTank, 1.9f},
      {"spoil 1.7, the levers blended", ltTank, 1.7f},
      {"liquid spoil 1.3", ltTank, 1.3f},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    b.Options().SetHopperCalculations(fhDR28);
    TNavoTank& hopper = AddHopper(b, 60, kNoOverflow);
    b.AddWeight(kLightShip, kLightShipKG);
    TNavoLoadCaseItem& spoil =
        AddSpoil(b, hopper, row.Kind, row.Density, static_cast<float>(SpoilAt(row.Density, depth)));
    ASSERT_TRUE(b.Case->DR28Calculation());
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    ASSERT_GT(s.NGZData(), 1);
    EXPECT_GT(s.Trim, 0.5f) << "down by the head";
    EXPECT_NEAR(s.Trim, s.TForward - s.TAft, 1e-4);
    EXPECT_NEAR(s.Draft, 0.5 * (s.TAft + s.TForward), 1e-4);
    EXPECT_NEAR(std::fabs(std::tan(s.TrimAngle * 3.14159265358979323846 / 180)), s.Trim / kL, 1e-6);
    // The upright entry of the lever table floats where the particulars do.
    const TNavoLoadCaseData& upright = s.Stabilitydata.front();
    EXPECT_NEAR(upright.Trim, s.Trim, 1e-3);
    EXPECT_NEAR(upright.Draft, s.Draft, 1e-3);
    // The spoil's surface, ρμlb³/12, counted in GG' and shown with the hopper.
    const double surface = row.Density * kMu * kHopperL * kHopperB * kHopperB * kHopperB / 12;
    TNavoLoadCaseSolverView view(*b.Case);
    float counted = 0;
    EXPECT_TRUE(b.Case->CountedFreeSurface(spoil, counted));
    EXPECT_NEAR(counted, surface, 0.005 * surface);
    EXPECT_NEAR(view.FreeSurfaceMoment(), counted, 1e-3);
    EXPECT_NEAR(view.FreeSurfaceMoment() / b.Case->Weight(), s.GG_Acc_Te, 1e-4);
  }
}

// Solid spoil settles level with the earth at the loaded trim of the upright ship and keeps
// that slope as she heels: the drafts against the hand solve.
TEST(DredgerHopper, SolidSpoilSettlesLevelWithTheEarthAtTheLoadedTrim) {
  constexpr double depth = 4;
  struct TRow {
    const char* Name;
    float HopperX0;
  };
  for (const TRow& row : {TRow{"forward: down by the head", 60}, TRow{"aft: down by the stern", 20}}) {
    SCOPED_TRACE(row.Name);
    constexpr float rho = 1.9f;
    TRealBarge b;
    TNavoTank& hopper = AddHopper(b, row.HopperX0, kNoOverflow);
    b.AddWeight(kLightShip, kLightShipKG);
    const double spoil = SpoilAt(rho, depth);
    AddSpoil(b, hopper, ltSolidSpoil, rho, static_cast<float>(spoil));
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_NEAR(s.AngleOfHeel, 0, 0.01);
    const TDrafts hand = HandSolve(spoil, rho, row.HopperX0 + kHopperL / 2);
    EXPECT_GT(std::fabs(hand.Forward - hand.Aft), 0.5);
    EXPECT_NEAR(s.TAft, hand.Aft, 0.001);
    EXPECT_NEAR(s.TForward, hand.Forward, 0.001);
    EXPECT_NEAR(s.Trim, s.TForward - s.TAft, 1e-4);
  }
}

}  // namespace navo::test::dredger_hopper
