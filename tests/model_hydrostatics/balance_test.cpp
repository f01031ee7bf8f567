// Floating equilibrium: wall-sided GZ of a box, the V-prism judged by Boost.Geometry,
// free trim, determinism and bad input.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <cstring>
#include <numbers>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;

constexpr double kRadians = std::numbers::pi / 180;

using hulls::Settings;

TEST(HydrostaticsBalance, WallSidedBoxFollowsTheWallSidedFormulaUntilTheDeckEdge) {
  const double L = 20, B = 10, D = 6, T = 3, KG = 4;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  const float displacement = static_cast<float>(1.025 * L * B * T);
  const double bm = B * B / (12 * T), gm = T / 2 + bm - KG;
  const T3DCoordinate cg{static_cast<float>(L / 2), 0.0f, static_cast<float>(KG)};
  double previous = 0.0;
  for (int angle = 0; angle <= 60; angle += 5) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(static_cast<float>(angle));
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(displacement, cg, true, true, heelTo, out)) << angle;
    EXPECT_EQ(heelTo, hhPort);
    EXPECT_NEAR(out.Displacement, displacement, 0.0005 * displacement);
    const double phi = angle * kRadians;
    if (angle <= 30) {
      EXPECT_NEAR(out.GZ, std::sin(phi) * (gm + 0.5 * bm * std::tan(phi) * std::tan(phi)), 0.003) << angle;
      EXPECT_NEAR(out.Trim, 0.0, 1e-3);
    }
    // KN sin φ = y_B cos φ + z_B sin φ, and GZ = KN sin φ - KG sin φ.
    const double kn = out.CenterOfBuoyancy.Y * std::cos(phi) + out.CenterOfBuoyancy.Z * std::sin(phi);
    EXPECT_NEAR(out.KNSinPhi, kn, 1e-4);
    EXPECT_NEAR(out.GZ, kn - KG * std::sin(phi), 1e-4);
    // Smooth beyond the deck edge: no jumps between 5° steps.
    if (angle > 0) {
      EXPECT_LT(std::fabs(out.GZ - previous), 0.25) << angle;
    }
    previous = out.GZ;

    // Heeled the other way: the same lever, signed towards starboard.
    TNavoHydrostaticCalc mirror(hull, settings);
    mirror.SetHeelingAngle(static_cast<float>(-angle));
    TNavoHydrostaticsHeel other = hhAuto;
    TNavoCrosscurvesData back;
    ASSERT_TRUE(mirror.Balance(displacement, cg, true, true, other, back));
    if (angle > 0) {
      EXPECT_EQ(other, hhStarboard);
    }
    EXPECT_NEAR(back.GZ, out.GZ, 1e-4);
    EXPECT_NEAR(back.KNSinPhi, out.KNSinPhi, 1e-4);
  }
}

// The submerged area and its centroid of the V section below the line through the
// waterline plane, by Boost.Geometry.
void JudgeSection(double Bt, double T, double D, const T3DPlane& Plane, double& Area, double& Y, double& Z) {
  const double y = Bt / 2 * D / T;
  BPolygon section, water;
  bg::append(section.outer(), BPoint(0, 0));
  bg::append(section.outer(), BPoint(-y, D));
  bg::append(section.outer(), BPoint(y, D));
  bg::append(section.outer(), BPoint(0, 0));
  bg::correct(section);
  // b y + c z + d < 0, with the plane independent of x (no trim): a big half-plane polygon.
  const double b = Plane.b, c = Plane.c, d = Plane.d;
  const double ny = b, nz = c, n = std::hypot(ny, nz);
  const double py = -d * ny / (n * n), pz = -d * nz / (n * n);  // on the line
  const double ty = -nz / n, tz = ny / n;                        // along it
  const double R = 1000;
  bg::append(water.outer(), BPoint(py + R * ty, pz + R * tz));
  bg::append(water.outer(), BPoint(py + R * ty - R * ny / n, pz + R * tz - R * nz / n));
  bg::append(water.outer(), BPoint(py - R * ty - R * ny / n, pz - R * tz - R * nz / n));
  bg::append(water.outer(), BPoint(py - R * ty, pz - R * tz));
  bg::append(water.outer(), BPoint(py + R * ty, pz + R * tz));
  bg::correct(water);
  std::vector<BPolygon> wet;
  bg::intersection(section, water, wet);
  ASSERT_EQ(wet.size(), 1u);
  Area = bg::area(wet[0]);
  BPoint centre;
  bg::centroid(wet[0], centre);
  Y = centre.x();
  Z = centre.y();
}

TEST(HydrostaticsBalance, VPrismHeeledAndBalancedAgreesWithBoostGeometry) {
  const double L = 20, Bt = 6, T = 3, D = 6;
  const TNavoHydrostaticHull hull = hulls::VPrism(L, Bt, T, D, 4);
  const TNavoHydrostaticSettings settings = Settings(L, Bt);
  const float displacement = static_cast<float>(1.025 * L * Bt * T / 2);
  for (float angle : {10.0f, 30.0f, 50.0f}) {
    SCOPED_TRACE(angle);
    // Heeled at a given draft.
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(2.5f);
    calc.SetHeelingAngle(angle);
    calc.Calculate();
    double area, y, z;
    JudgeSection(Bt, T, D, calc.Data().WaterlinePlane, area, y, z);
    EXPECT_NEAR(calc.Data().MouldedVolume, area * L, 1e-4 * area * L);
    EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Y, y, 1e-4);
    EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Z, z, 1e-4);
    EXPECT_NEAR(calc.Data().Mainframearea, area, 1e-4 * area);

    // In equilibrium for the displacement, KG 2.5 on the centre line.
    TNavoHydrostaticCalc balance(hull, settings);
    balance.SetHeelingAngle(angle);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(balance.Balance(displacement, {10, 0, 2.5f}, true, true, heelTo, out));
    JudgeSection(Bt, T, D, out.WaterlinePlane, area, y, z);
    EXPECT_NEAR(area * L * 1.025, displacement, 0.0005 * displacement);
    const double phi = angle * kRadians;
    EXPECT_NEAR(out.KNSinPhi, y * std::cos(phi) + z * std::sin(phi), 1e-3);
    EXPECT_NEAR(out.GZ, y * std::cos(phi) + z * std::sin(phi) - 2.5 * std::sin(phi), 1e-3);
  }
}

TEST(HydrostaticsBalance, FreeTrimPutsBuoyancyUnderGravityAndIsDeterministic) {
  const double L = 40, B = 8, D = 5;
  const TNavoHydrostaticHull hull = hulls::Wigley(L, B, 3, D, 32, 8);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  const T3DCoordinate cg{22.0f, 0.3f, 3.0f};
  TNavoCrosscurvesData first;
  for (int run = 0; run < 2; ++run) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(15.0f);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(300.0f, cg, true, true, heelTo, out));
    EXPECT_EQ(heelTo, hhPort);
    EXPECT_NEAR(out.Displacement, 300.0, 0.15);
    EXPECT_LE(calc.LastLeverResidual(), 0.001);
    const TVector3d b = calc.RotatePoint(ToVector3d(out.CenterOfBuoyancy));
    EXPECT_NEAR(b.X, out.COG.X, 0.001);
    EXPECT_GT(out.Trim, 0.0f);  // CG forward of the middle: down by the bow
    EXPECT_LT(calc.VolumeEvaluations(), 200);
    if (run == 0)
      first = out;
    else
      EXPECT_EQ(std::memcmp(&first, &out, sizeof out), 0);
  }
}

TEST(HydrostaticsBalance, AtNinetyDegreesTheWaterlineIsVerticalAndHasNoDraft) {
  // The end of every 0-90° curve: the turned normal's vertical part is a rounding residue,
  // not a plane that meets the perpendiculars millions of metres down.
  const double L = 20, B = 10, D = 6, T = 3, KG = 4;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  const float displacement = static_cast<float>(1.025 * L * B * T);
  const T3DCoordinate cg{static_cast<float>(L / 2), 0.0f, static_cast<float>(KG)};
  TNavoCrosscurvesData near89;
  for (float angle : {89.5f, 90.0f}) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(angle);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    ASSERT_TRUE(calc.Balance(displacement, cg, true, true, heelTo, out)) << angle;
    if (angle < 90.0f) {
      near89 = out;
      continue;
    }
    EXPECT_EQ(out.Draft, 0.0f);
    EXPECT_NEAR(out.GZ, near89.GZ, 0.05);
    EXPECT_NEAR(out.KNSinPhi, near89.KNSinPhi, 0.05);
    float heel = 0, aft = 0, mid = 0, forward = 0, trim = 0;
    WaterlinePlaneToDrafts(out.WaterlinePlane, heel, aft, 0, 0, L / 2, 0, L, 0, mid, forward, trim);
    EXPECT_EQ(heel, 90.0f);
    EXPECT_EQ(aft, 0.0f);
    EXPECT_EQ(forward, 0.0f);
  }
}

TEST(HydrostaticsBalance, FixedTrimCrossCurveAndCentreLineSides) {
  const double L = 20, B = 10, D = 6;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  const TNavoHydrostaticSettings settings = Settings(L, B);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetHeelingAngle(20.0f);
  calc.SetTrim(0.5f);
  TNavoHydrostaticsHeel heelTo = hhAuto;
  TNavoCrosscurvesData out;
  const int64_t before = calc.VolumeEvaluations();
  ASSERT_TRUE(calc.Balance(600.0f, heelTo, out));
  EXPECT_EQ(out.GZ, 0.0f);
  EXPECT_EQ(out.Trim, 0.5f);
  EXPECT_GT(out.KNSinPhi, 0.0f);
  EXPECT_LE(calc.VolumeEvaluations() - before, 32);

  // Centre of gravity off to -y, upright: the lever is signed towards starboard.
  TNavoHydrostaticCalc upright(hull, settings);
  TNavoHydrostaticsHeel side = hhAuto;
  ASSERT_TRUE(upright.Balance(600.0f, {10, -1, 3}, true, true, side, out));
  EXPECT_EQ(side, hhStarboard);
  EXPECT_NEAR(out.GZ, -1.0, 1e-4);
}

TEST(HydrostaticsBalance, BadInputReturnsFalseWithAZeroRecord) {
  const TNavoHydrostaticHull hull = hulls::Box(20, 10, 6, 4);
  const TNavoHydrostaticHull empty;
  const TNavoHydrostaticSettings settings = Settings(20, 10);
  TNavoHydrostaticSettings noLength = settings;
  noLength.ProjectLength = -1.0f;
  const float nan = std::nanf("");
  struct TCase {
    const TNavoHydrostaticHull* Hull;
    const TNavoHydrostaticSettings* Settings;
    float Displacement, Heel;
    T3DCoordinate CG;
  };
  for (const TCase& c : {TCase{&hull, &settings, 0, 0, {}}, TCase{&hull, &settings, -5, 0, {}},
                         TCase{&hull, &settings, nan, 0, {}}, TCase{&hull, &settings, 100, nan, {}},
                         TCase{&hull, &settings, 100, 0, {nan, 0, 0}}, TCase{&hull, &noLength, 100, 0, {}},
                         TCase{&empty, &settings, 100, 0, {}}, TCase{&hull, &settings, 1e6f, 0, {}}}) {
    TNavoHydrostaticCalc calc(*c.Hull, *c.Settings);
    calc.SetHeelingAngle(c.Heel);
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    EXPECT_FALSE(calc.Balance(c.Displacement, c.CG, true, true, heelTo, out));
    EXPECT_FALSE(calc.Errors().Empty());
    for (float v : {out.GZ, out.KNSinPhi, out.Displacement, out.Draft, out.Trim, out.Volume})
      EXPECT_TRUE(v == 0.0f);
  }
}

}  // namespace
}  // namespace navo
