// Hoppers: water flowing in through openings under water or through damage, on top of the
// cargo only, and the equilibrium of a barge whose hopper floods.
#include <gtest/gtest.h>

#include <cmath>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/box_tank.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

using hulls::Settings;

TNavoHopperRecord Hopper(TNavoModelTank* Tank, TNavoCoordinateArray Openings) {
  TNavoHopperRecord hopper;
  hopper.Tank = Tank;
  hopper.NOpenings = static_cast<int32_t>(Openings.size());
  hopper.Openings = std::move(Openings);
  return hopper;
}

// Barge 40 × 8 × 5 at draft 2 (buoyant volume 640, centre (20, 0, 1)) with a hopper
// 5..15 × -1..3 × 0.5..4.5 of permeability 0.9 (centre of its plan (10, 1)).
TEST(HydrostaticsHoppers, InflowIsTheFloodedPartOfTheHopperAboveTheCargo) {
  const double L = 40, B = 8, T = 2, mu = 0.9;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TBoxTank tank(5, 15, -1, 3, 0.5, 4.5, static_cast<float>(mu));
  const T3DCoordinate dry{10, 1, 3}, wet{6, 2, 1.5f}, drier{14, 0, 3.5f};
  const double plan = 10 * 4 * mu;  // inflow per metre of water depth in the hopper
  struct TCase {
    const char* Name;
    TNavoCoordinateArray Openings;
    int32_t NOpenings;
    bool Damaged, Loaded;
    float CargoLevel;
    double Inflow, InflowZ;  // expected volume and the z of its centroid
    T3DCoordinate Lowest;
  };
  const TCase cases[] = {
      {"opening above water", {dry, drier}, 2, false, false, 0, 0, 0, dry},
      {"opening under water", {dry, wet}, 2, false, false, 0, plan * 1.5, 1.25, wet},
      {"the submerged opening is not counted", {dry, wet}, 1, false, false, 0, 0, 0, dry},
      {"damaged, openings dry", {dry, drier}, 2, true, false, 0, plan * 1.5, 1.25, {}},
      {"damaged without openings", {}, 0, true, false, 0, plan * 1.5, 1.25, {}},
      {"loaded, cargo above the waterline", {dry, wet}, 2, false, true, 2.5f, 0, 0, wet},
      {"loaded, cargo below the waterline", {dry, wet}, 2, false, true, 1.0f, plan * 1.0, 1.5, wet},
      {"loaded and damaged", {dry}, 1, true, true, 1.0f, plan * 1.0, 1.5, {}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TNavoHopperData hoppers = {Hopper(&tank, k.Openings)};
    hoppers[0].NOpenings = k.NOpenings;
    hoppers[0].Damaged = k.Damaged;
    hoppers[0].Loaded = k.Loaded;
    hoppers[0].CargoLevel = {0, 0, 1, -k.CargoLevel};
    TNavoHydrostaticCalc calc(hull, settings);
    const TNavoModelTanks none;
    calc.CalculateVolume({0, 0, 1, static_cast<float>(-T)}, &none, nullptr, nullptr, nullptr, &hoppers);
    const double v = L * B * T - k.Inflow;
    EXPECT_NEAR(calc.Data().WaterInflow, k.Inflow, 1e-3);
    EXPECT_NEAR(calc.Data().MouldedVolume, v, 1e-3);
    EXPECT_NEAR(calc.Data().Displacement, 1.025 * v, 2e-3);
    EXPECT_NEAR(calc.Data().CenterOfBuoyancy.X, (L * B * T * 20 - k.Inflow * 10) / v, 1e-4);
    EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Y, -k.Inflow * 1 / v, 1e-4);
    EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Z, (L * B * T * 1 - k.Inflow * k.InflowZ) / v, 1e-4);
    // The lowest opening is written for hoppers that are not damaged.
    EXPECT_EQ(hoppers[0].LowestOpening, k.Lowest);
  }
}

TEST(HydrostaticsHoppers, WaterInflowIsTheHopperInflowOnlyAndZeroWithoutHoppers) {
  const TNavoHydrostaticHull hull = hulls::Box(40, 8, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(40, 8);
  TBoxTank hopper(5, 15, -1, 3, 0.5, 4.5), damaged(30, 35, -4, 4, 0, 5), missing(0, 1, 0, 1, 0, 1);
  const TNavoModelTanks none, damage = {&damaged};
  TNavoHopperData hoppers = {Hopper(&hopper, {{10, 0, 1}}), Hopper(nullptr, {{20, 0, 0.2f}})};
  TNavoHydrostaticCalc calc(hull, settings);
  const T3DPlane plane{0, 0, 1, -2};
  calc.CalculateVolume(plane, &none, &damage, nullptr, nullptr, &hoppers);
  // The damaged compartment takes 5 × 8 × 2 = 80 off the buoyancy, but is no inflow; the
  // hopper without a tank takes in nothing yet has its lowest opening found.
  EXPECT_NEAR(calc.Data().WaterInflow, 40 * 1.5, 1e-3);
  EXPECT_NEAR(calc.Data().MouldedVolume, 640 - 80 - 60, 1e-3);
  EXPECT_EQ(hoppers[1].LowestOpening, (T3DCoordinate{20, 0, 0.2f}));

  TNavoHopperData empty;
  for (TNavoHopperData* given : {&empty, static_cast<TNavoHopperData*>(nullptr)}) {
    calc.CalculateVolume(plane, &none, &damage, nullptr, nullptr, given);
    EXPECT_EQ(calc.Data().WaterInflow, 0.0f);
    EXPECT_NEAR(calc.Data().MouldedVolume, 640 - 80, 1e-3);
  }
}

// A barge with a hopper 15..25 × -3..3 × 0.5..4.5 (permeability 0.9) whose opening is at
// height 1: a load that floats the intact barge at 2 floods it, and the barge settles where
// 320 T - 54 (T - 0.5) = 640, at T = 613 / 266.
TEST(HydrostaticsHoppers, BalanceFindsTheEquilibriumWithTheHopperFlooded) {
  const double L = 40, B = 8;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  struct TCase {
    const char* Name;
    double X0, OpeningZ, IntactDraft;
    bool FreeToTrim;
    double Draft, Inflow;  // expected; an aft hopper trims the barge and is checked otherwise
  };
  const double flooded = 613.0 / 266.0;
  const TCase cases[] = {
      {"hopper amidships floods", 15, 1.0, 2.0, true, flooded, 54 * (flooded - 0.5)},
      {"the same at fixed trim", 15, 1.0, 2.0, false, flooded, 54 * (flooded - 0.5)},
      {"draft below the opening", 15, 1.0, 0.8, true, 0.8, 0},
      {"opening above the waterline", 15, 3.0, 2.0, true, 2.0, 0},
      {"hopper aft floods and trims by the stern", 5, 1.0, 2.0, true, -1, -1},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TBoxTank tank(k.X0, k.X0 + 10, -3, 3, 0.5, 4.5, 0.9f);
    TNavoHopperData hoppers = {Hopper(&tank, {{static_cast<float>(k.X0 + 5), 0, static_cast<float>(k.OpeningZ)}})};
    const float displacement = static_cast<float>(1.025 * L * B * k.IntactDraft);
    TNavoHydrostaticCalc calc(hull, settings);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(displacement, {20, 0, 2}, true, k.FreeToTrim, heelTo, out, &hoppers));
    EXPECT_LE(calc.LastDisplacementError(), 0.0005);
    EXPECT_LE(calc.LastLeverResidual(), 0.001);
    EXPECT_NEAR(out.Displacement, displacement, 0.0005 * displacement);
    EXPECT_NEAR(out.Volume, L * B * k.IntactDraft, 0.0005 * L * B * k.IntactDraft);
    EXPECT_EQ(out.WaterInflow, calc.Data().WaterInflow);
    if (k.Draft > 0) {
      EXPECT_NEAR(out.Draft, k.Draft, 1e-3);
      EXPECT_NEAR(out.Trim, 0.0, 1e-3);
      EXPECT_NEAR(out.WaterInflow, k.Inflow, 0.05);
      EXPECT_NEAR(out.CenterOfBuoyancy.X, 20.0, 1e-3);
      continue;
    }
    // Aft hopper: the stern sinks; the inflow is the hopper's water below the final
    // waterline, whose depth at the hopper's middle (x = 10) is Draft + Trim (10/L - 1/2).
    EXPECT_LT(out.Trim, -0.1);
    const double depth = out.Draft + out.Trim * (10 / L - 0.5);
    EXPECT_NEAR(out.WaterInflow, 0.9 * 60 * (depth - 0.5), 0.05);
    EXPECT_NEAR(out.Volume + out.WaterInflow, L * B * out.Draft, 0.5);
  }
}

}  // namespace
}  // namespace navo
