// Buoyancy with non-buoyant tanks, damaged compartments and tank connections.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/box_tank.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

using hulls::Settings;

TEST(HydrostaticsTanks, NonBuoyantTankAndShellSumTheirMomentsAlike) {
  const double L = 40, B = 8, D = 5, T = 2, t = 0.01;
  TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  hull.Layers[0].FThickness = static_cast<float>(t * 1000);  // kept in mm
  TNavoHydrostaticSettings settings = Settings(L, B);
  settings.ShellThicknesCompensation = fhActualThickness;
  TBoxTank tank(10, 20, -2, 2, 0, 1, 0.98f);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetNonBuoyantTanks({&tank});
  calc.SetDraft(static_cast<float>(T));
  calc.Calculate();
  const double vh = L * B * T, ws = L * B + 2 * (L + B) * T, vs = ws * t, vt = 10 * 4 * 1 * 0.98;
  const double mz = vh * T / 2 + t * 2 * (L + B) * T * T / 2 - vt * 0.5;  // the bottom's shell sits at z = 0
  const double mx = (vh + vs) * L / 2 - vt * 15;
  EXPECT_NEAR(calc.Data().MouldedVolume, vh - vt, 1e-3);
  EXPECT_NEAR(calc.Data().TotVolume, vh + vs - vt, 1e-3);
  EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Z, mz / (vh + vs - vt), 1e-5);
  EXPECT_NEAR(calc.Data().CenterOfBuoyancy.X, mx / (vh + vs - vt), 1e-4);
}

TEST(HydrostaticsTanks, NonBuoyantTanksComeOffTheMainFrameTheSectionsAndTheWaterplane) {
  // Box 40 × 8 at draft 2; tank A 15..25 × −2..2 × 0..1 on the bottom, tank B
  // 15..25 × −2..2 × 1..3 through the waterline.
  const double L = 40, B = 8, T = 2;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  TNavoHydrostaticSettings settings = Settings(L, B);
  settings.Stations = {5, 20};
  TBoxTank bottom(15, 25, -2, 2, 0, 1), through(15, 25, -2, 2, 1, 3);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetNonBuoyantTanks({&bottom, &through});
  calc.FCalculations.Include(hcSAC);
  calc.SetDraft(static_cast<float>(T));
  calc.Calculate();
  const TNavoHydrostaticsData& d = calc.Data();
  EXPECT_NEAR(d.Mainframearea, B * T - 4 * 1 - 4 * 1, 1e-4);
  EXPECT_NEAR(d.MainFrameCOG.Z, (16 * 1.0 - 4 * 0.5 - 4 * 1.5) / 8, 1e-4);
  EXPECT_NEAR(d.Waterplanearea, L * B - 10 * 4, 1e-3);
  EXPECT_NEAR(d.WaterplaneMomInertia.X, (L * B * B * B - 10 * 4 * 4 * 4) / 12, 1e-2);
  ASSERT_EQ(d.SAC.size(), 2u);
  EXPECT_NEAR(d.SAC[0].Y, 16, 1e-4);
  EXPECT_NEAR(d.SAC[1].Y, 8, 1e-4);
  RecordProperty("MainframeWithTanks", std::to_string(d.Mainframearea));
}

TEST(HydrostaticsTanks, GMOfAPermeableWellIsTheSlopeOfItsGZCurve) {
  // Box barge 100 × 20 × 10 at draught 5, KG 6, a non-buoyant well 10 × 16 amidships
  // through the depth. The well's permeable part comes off the volume, and so off the
  // waterplane: GM = KB + (I − μ i) / (V − μ v) − KG, the slope of GZ at 0°.
  const double L = 100, B = 20, D = 10, T = 5, KG = 6;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  std::string table;
  for (const float mu : {1.0f, 0.85f, 0.5f, 0.0f}) {
    SCOPED_TRACE(mu);
    TBoxTank well(45, 55, -8, 8, 0, D, mu);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetNonBuoyantTanks({&well});
    calc.SetDraft(static_cast<float>(T));
    calc.Calculate();
    const double gm = calc.Data().KMtransverse - KG;
    const float displacement = calc.Data().Displacement;
    // GZ / sin φ = GM + BM tan²φ / 2 on a wall-sided hull: two heels take the tan² out.
    auto leverOverSine = [&](double Heel) {
      TNavoHydrostaticCalc heeled(hull, settings);
      heeled.SetNonBuoyantTanks({&well});
      heeled.SetHeelingAngle(static_cast<float>(Heel));
      TNavoHydrostaticsHeel side = hhAuto;
      TNavoCrosscurvesData out;
      EXPECT_TRUE(heeled.Balance(displacement, {50, 0, static_cast<float>(KG)}, true, true, side, out));
      return std::fabs(out.GZ) / std::sin(Heel * std::numbers::pi / 180);
    };
    const double slope = (4 * leverOverSine(1) - leverOverSine(2)) / 3;
    const double v = L * B * T - mu * 10 * 16 * T, i = L * B * B * B / 12 - mu * 10 * 16 * 16 * 16 / 12.0;
    EXPECT_NEAR(gm, T / 2 + i / v - KG, 1e-3);
    EXPECT_NEAR(gm, slope, 1e-3);
    EXPECT_NEAR(calc.Data().Waterplanearea, L * B - mu * 10 * 16, 1e-2);
    const double tpc = (L * B - mu * 10 * 16) * 0.01 * settings.ProjectWaterRelativeDensity;
    EXPECT_NEAR(calc.Data().TonImmersionUnit, tpc, 1e-4);
    table += std::to_string(mu) + ": " + std::to_string(gm) + " / " + std::to_string(slope) + "; ";
  }
  RecordProperty("GMAgainstGZSlope", table);
}

TEST(HydrostaticsTanks, TanksThatFillTheHullLeaveNoBuoyancyAndNoMetacentre) {
  // A non-buoyant tank exactly the hull's size leaves only the rounding of its volume.
  const TNavoHydrostaticHull hull = hulls::Box(40.3, 7.7, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(40.3, 7.7);
  TBoxTank all(0, 40.3, -3.85, 3.85, 0, 5);
  for (const float draft : {0.37f, 1.13f, 2.0f, 2.71f, 3.3f}) {
    SCOPED_TRACE(draft);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetNonBuoyantTanks({&all});
    calc.SetDraft(draft);
    calc.Calculate();
    const TNavoHydrostaticsData& d = calc.Data();
    EXPECT_EQ(d.MouldedVolume, 0.0f);
    EXPECT_EQ(d.TotVolume, 0.0f);
    for (float v : {d.Waterplanearea, d.KMtransverse, d.BMtransverse, d.KMlongitudinal, d.BMLongitudinal,
                    d.TonImmersionUnit, d.MomentToChangeTrimUnit})
      EXPECT_EQ(v, 0.0f);
  }
}

TEST(HydrostaticsTanks, DamagedCompartmentSinksTheBoxByLostBuoyancy) {
  const double L = 40, B = 8, D = 5, T = 2, l = 8;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TBoxTank compartment(L / 2 - l / 2, L / 2 + l / 2, -B / 2, B / 2, 0, D);
  const TNavoModelTanks damaged = {&compartment};
  TNavoHydrostaticCalc calc(hull, settings);
  TNavoHydrostaticsHeel heelTo = hhAuto;
  TNavoCrosscurvesData out;
  const float displacement = static_cast<float>(1.025 * L * B * T);
  ASSERT_TRUE(calc.Balance(displacement, {20, 0, 2}, true, true, heelTo, out, nullptr, &damaged, nullptr, nullptr));
  EXPECT_NEAR(out.Draft, T * L / (L - l), 2e-4);
  EXPECT_NEAR(out.Trim, 0.0, 1e-3);
  EXPECT_NEAR(out.Displacement, displacement, 0.0005 * displacement);
}

TEST(HydrostaticsTanks, ConnectionsFloodOnlyDryTanksOnlyTheirWayAndOnlyWhenUnderWater) {
  const TNavoHydrostaticHull hull = hulls::Box(40, 8, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(40, 8);
  TBoxTank a(0, 5, -4, 4, 0, 5), b(35, 40, -4, 4, 0, 5), c(10, 15, -4, 4, 0, 5);
  a.Connect(&b, {5, 0, 2.5f}, false);
  a.Connect(&c, {5, 0, 2.2f}, false);  // second in a's list: not flooded from a when b floods first
  const TNavoModelTanks onlyA = {&a}, onlyB = {&b};
  const TNavoModelTanks none;
  struct TCase {
    const TNavoModelTanks* Damaged;
    float Level;
    double LostLength;
    size_t Reported;
  };
  for (const TCase& k : {TCase{&onlyA, 2.0f, 5, 0}, TCase{&onlyA, 2.3f, 10, 1}, TCase{&onlyA, 3.0f, 10, 1},
                         TCase{&onlyB, 3.0f, 5, 0}}) {
    TNavoHydrostaticCalc calc(hull, settings);
    TNavoConnectionList reported;
    calc.CalculateVolume({0, 0, 1, -k.Level}, &none, k.Damaged, nullptr, &reported);
    SCOPED_TRACE(k.Level);
    EXPECT_NEAR(calc.Data().MouldedVolume, (40 - k.LostLength) * 8 * k.Level, 1e-3);
    EXPECT_EQ(reported.size(), k.Reported);
  }
  // At 3.0 both connections are under water, a floods through its first one only: b.
  TNavoHydrostaticCalc calc(hull, settings);
  TNavoConnectionList reported;
  calc.CalculateVolume({0, 0, 1, -3.0f}, &none, &onlyA, nullptr, &reported);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]->ConnectedTo, &b);

  // Two-way: damage in b reaches a back through the connection, and from a the dry c.
  a.Connections[0]->TwoWayConnection = true;
  calc.CalculateVolume({0, 0, 1, -3.0f}, &none, &onlyB, nullptr, &reported);
  EXPECT_NEAR(calc.Data().MouldedVolume, 25 * 8 * 3.0, 1e-3);
  EXPECT_EQ(reported.size(), 2u);
}

TEST(HydrostaticsTanks, BalanceBracketsTheHeightWhereAConnectionGoesUnder) {
  const double L = 40, B = 8;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TBoxTank a(18, 22, -4, 4, 0, 5), b(10, 14, -4, 4, 0, 5);
  a.Connect(&b, {20, 0, 2.5f}, false);
  const TNavoModelTanks damaged = {&a};
  // With a alone flooded the draft is 2.2 (below the connection); a heavier ship would
  // float at 2.6 with a alone, above it, so b floods as well.
  for (double draft : {2.2, 2.6}) {
    const float displacement = static_cast<float>(1.025 * (L - 4) * B * draft);
    TNavoHydrostaticCalc calc(hull, settings);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    TNavoConnectionList reported;
    ASSERT_TRUE(calc.Balance(displacement, {19, 0, 2}, true, false, heelTo, out, nullptr, &damaged, nullptr, &reported));
    if (draft < 2.5) {
      EXPECT_NEAR(out.Draft, draft, 1e-3);
      EXPECT_TRUE(reported.empty());
    } else {
      EXPECT_NEAR(out.Draft, draft * (L - 4) / (L - 8), 1e-3);
      EXPECT_EQ(reported.size(), 1u);
    }
  }
}

TEST(HydrostaticsTanks, BalanceFindsAFloatingDamagedBargeWhoseCompartmentsWouldFloodAtTheTop) {
  // Box 40 × 8 × 4, tank A amidships open to the sea; the end compartments B and C
  // flood through openings 0.1 m above the waterline of the equilibrium (draft 2.5).
  // With the waterline at the top of the hull all three are flooded and the hull cannot
  // carry the ship, yet it floats below the openings.
  const double L = 40, B = 8, D = 4;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TBoxTank a(16, 24, -4, 4, 0, D), b(0, 8, -4, 4, 0, D), c(32, 40, -4, 4, 0, D);
  TNavoTankConnection openB, openC;
  for (auto [opening, tank, x] : {std::tuple{&openB, &b, 4.0f}, std::tuple{&openC, &c, 36.0f}}) {
    opening->Location.FPoint = {x, 0.0f, 2.6f};
    opening->Location.FPointType = ctDownFlooding;
    opening->ConnectsTank = tank;
  }
  const TNavoModelTanks damaged = {&a};
  const TNavoConnectionList openings = {&openB, &openC};
  for (bool freeToTrim : {false, true}) {
    SCOPED_TRACE(freeToTrim);
    TNavoHydrostaticCalc calc(hull, settings);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(656.0f, {20, 0, 1.5f}, true, freeToTrim, heelTo, out, nullptr, &damaged, &openings,
                             nullptr));
    EXPECT_NEAR(out.Draft, 2.5, 1e-3);
    EXPECT_NEAR(out.Trim, 0.0, 1e-3);
    EXPECT_NEAR(out.Displacement, 656.0, 0.0005 * 656.0);
  }
  // Heavier than the hull can carry below the openings and above them: still refused.
  TNavoHydrostaticCalc calc(hull, settings);
  TNavoHydrostaticsHeel heelTo = hhAuto;
  TNavoCrosscurvesData out;
  EXPECT_FALSE(calc.Balance(700.0f, {20, 0, 1.5f}, true, false, heelTo, out, nullptr, &damaged, &openings, nullptr));
  EXPECT_TRUE(calc.Errors().Contains(feNotEnoughBuoyancy));
}

// A tank whose volume is not a number.
class TNaNTank : public TBoxTank {
 public:
  TNaNTank() : TBoxTank(10, 20, -2, 2, 0, 1) {}
  TNavoMeshProperties CalculateVolume(const T3DPlane&, float) override {
    TNavoMeshProperties props;
    props.Volume = std::nanf("");
    return props;
  }
};

void ExpectFiniteRecord(const TNavoHydrostaticsData& D) {
  for (float v : {D.MouldedVolume, D.TotVolume, D.Displacement, D.CenterOfBuoyancy.X, D.CenterOfBuoyancy.Y,
                  D.CenterOfBuoyancy.Z, D.LCBPerc, D.KNSinPhi, D.Mainframearea, D.MainFrameCOG.X, D.MainframeCoeff,
                  D.Waterplanearea, D.KMtransverse, D.BlockCoefficient, D.PrismCoefficient, D.TonImmersionUnit})
    EXPECT_TRUE(std::isfinite(v));
}

TEST(HydrostaticsTanks, UnusableInputIsFlaggedAndNeverGivesNaN) {
  const TNavoHydrostaticHull hull = hulls::Box(40, 8, 5, 8);
  const TNavoHydrostaticHull flat = hulls::Box(40, 0, 5, 8);  // no width: no volume
  const float nan = std::nanf("");
  const TNavoHydrostaticSettings good = Settings(40, 8);
  TNavoHydrostaticSettings mainFrame = good, beam = good, density = good, station = good;
  mainFrame.ProjectMainframeLocation = nan;
  beam.ProjectBeam = nan;
  density.ProjectWaterRelativeDensity = nan;
  station.Stations = {10, nan};
  TNaNTank nanTank;
  const TNavoModelTanks none, withNaN = {&nanTank};
  struct TCase {
    const char* What;
    const TNavoHydrostaticHull* Hull;
    const TNavoHydrostaticSettings* Settings;
    const TNavoModelTanks* Tanks;
  };
  for (const TCase& c : {TCase{"main frame", &hull, &mainFrame, &none}, TCase{"beam", &hull, &beam, &none},
                         TCase{"density", &hull, &density, &none}, TCase{"station", &hull, &station, &none},
                         TCase{"no volume", &flat, &good, &none}, TCase{"NaN tank", &hull, &good, &withNaN}}) {
    SCOPED_TRACE(c.What);
    TNavoHydrostaticCalc calc(*c.Hull, *c.Settings);
    calc.SetNonBuoyantTanks(*c.Tanks);
    calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC, hcLateralArea});
    calc.SetDraft(2.0f);
    calc.Calculate();
    EXPECT_TRUE(calc.Errors().Contains(feNothingSubmerged));
    ExpectFiniteRecord(calc.Data());
    for (const T2DCoordinate& p : calc.Data().SAC) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    EXPECT_FALSE(calc.Balance(600.0f, {20, 0, 2}, true, true, heelTo, out));
    EXPECT_FALSE(calc.Errors().Empty());
  }
  // Waterline planes that are no planes, and a tank without a volume.
  for (const T3DPlane& plane : {T3DPlane{0, 0, 1, -INFINITY}, T3DPlane{0, 0, 1, nan}, T3DPlane{0, 0, 0, -2}}) {
    TNavoHydrostaticCalc calc(hull, good);
    calc.CalculateVolume(plane, &none, nullptr);
    EXPECT_TRUE(calc.Errors().Contains(feNothingSubmerged));
    ExpectFiniteRecord(calc.Data());
  }
  TNavoHydrostaticCalc calc(hull, good);
  calc.CalculateVolume({0, 0, 1, -2}, &withNaN, nullptr);
  EXPECT_TRUE(calc.Errors().Contains(feNothingSubmerged));
  ExpectFiniteRecord(calc.Data());

  // Null entries in the lists are passed over.
  TBoxTank damaged(10, 20, -4, 4, 0, 5), other(30, 35, -4, 4, 0, 5);
  damaged.Connect(&other, {20, 0, 1}, false);
  const TNavoModelTanks nullIntact = {nullptr}, nullDamaged = {nullptr, &damaged};
  const TNavoConnectionList nullOpenings = {nullptr};
  calc.CalculateVolume({0, 0, 1, -2}, &nullIntact, &nullDamaged, &nullOpenings);
  EXPECT_TRUE(calc.Errors().Empty());
  EXPECT_NEAR(calc.Data().MouldedVolume, (40 - 15) * 8 * 2, 1e-3);
  TNavoHydrostaticsHeel heelTo = hhAuto;
  TNavoCrosscurvesData out;
  EXPECT_TRUE(calc.Balance(1.025f * 25 * 8 * 2, {22.5f, 0, 2}, true, false, heelTo, out, &nullIntact, &nullDamaged,
                           &nullOpenings, nullptr));
  EXPECT_NEAR(out.Draft, 2.0, 1e-3);
}

}  // namespace
}  // namespace navo
