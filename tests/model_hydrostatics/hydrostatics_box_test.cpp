// The engine on prisms whose hydrostatics are closed forms: the box barge upright and
// trimmed, the V-prism, and the half hull of a symmetric layer.
#include <gtest/gtest.h>

#include <cmath>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

using hulls::Box;
using hulls::VPrism;

// Tonnes per cubic metre: the expected displacements are this times a volume in m³.
constexpr double kRho = 1.025;

// Sets the density explicitly, so that the expected weights here use the same figure as the engine
// whatever the settings' default is.
TNavoHydrostaticSettings BoxSettings(double L, double B) {
  TNavoHydrostaticSettings s = hulls::Settings(L, B);
  s.ProjectWaterRelativeDensity = static_cast<float>(kRho);
  return s;
}

// The tolerance is relative for expected values above 1 in magnitude and absolute below: 1e-4
// allows 0.064 on a volume of 640, but still 1e-4 on a coefficient of 0.5. An expected value near
// zero therefore never shrinks the tolerance to nothing.
void ExpectRelative(double Value, double Expected, double Tolerance, const char* What) {
  EXPECT_NEAR(Value, Expected, Tolerance * std::max(1.0, std::fabs(Expected))) << What;
}

// Runs three drafts with the full and the half hull and with both sources of the form
// coefficients. The box's waterline is as long and as wide as the project dimensions, so every
// combination must give the same numbers. At T = 2 the volume is 640, the displacement 656 and BMt
// 64 / 24 = 2.667.
TEST(HydrostaticsBox, UprightParticularsEqualTheClosedForms) {
  const double L = 40, B = 8, D = 5;
  for (bool half : {false, true}) {
    for (auto coefficients : {fcProjectSettings, fcActualData}) {
      for (double T : {0.5, 2.0, 3.7}) {
        const TNavoHydrostaticHull hull = Box(L, B, D, 8, half);
        TNavoHydrostaticSettings settings = BoxSettings(L, B);
        settings.ProjectCoefficients = coefficients;
        TNavoHydrostaticCalc calc(hull, settings);
        calc.SetDraft(static_cast<float>(T));
        calc.Calculate();
        SCOPED_TRACE(testing::Message() << "half " << half << " T " << T << " coefficients " << coefficients);
        const auto& d = calc.Data();
        ASSERT_TRUE(calc.Errors().Empty());
        const double volume = L * B * T;
        const double displacement = kRho * volume;
        // BMl is I_L / volume = (B L³ / 12) / (L B T), from which B cancels: 1600 / 24 = 66.67 at
        // T = 2.
        const double bml = L * L / (12 * T);
        ExpectRelative(d.MouldedVolume, volume, 1e-4, "volume");
        ExpectRelative(d.TotVolume, volume, 1e-4, "total volume");
        ExpectRelative(d.Displacement, displacement, 1e-4, "displacement");
        ExpectRelative(d.CenterOfBuoyancy.X, L / 2, 1e-4, "LCB");
        EXPECT_NEAR(d.CenterOfBuoyancy.Y, 0.0, 1e-5);
        ExpectRelative(d.CenterOfBuoyancy.Z, T / 2, 1e-4, "KB");
        ExpectRelative(d.BMtransverse, B * B / (12 * T), 1e-4, "BMt");
        ExpectRelative(d.KMtransverse, T / 2 + B * B / (12 * T), 1e-4, "KMt");
        ExpectRelative(d.BMLongitudinal, bml, 1e-4, "BMl");
        ExpectRelative(d.Waterplanearea, L * B, 1e-4, "Awp");
        ExpectRelative(d.WaterplaneCOG.X, L / 2, 1e-4, "LCF");
        ExpectRelative(d.WaterplaneCOG.Z, T, 1e-4, "LCF height");
        ExpectRelative(d.WaterplaneMomInertia.X, L * B * B * B / 12, 1e-4, "I_T");
        ExpectRelative(d.WaterplaneMomInertia.Y, B * L * L * L / 12, 1e-4, "I_L");
        // Bottom plus four walls up to the waterline; the deck is dry and does not count. At T = 2
        // this is 320 + 192 = 512.
        ExpectRelative(d.WettedSurface, L * B + 2 * (L + B) * T, 1e-4, "WS");
        ExpectRelative(d.TonImmersionUnit, kRho * L * B / 100, 1e-4, "TPC");
        // The moment that trims the barge by one centimetre over its length: 656 × 66.67 × 0.00025
        // = 10.9 at T = 2.
        ExpectRelative(d.MomentToChangeTrimUnit, displacement * bml * std::sin(std::atan(0.01 / L)), 1e-4, "MCT");
        ExpectRelative(d.Mainframearea, B * T, 1e-4, "Am");
        ExpectRelative(d.MainFrameCOG.Z, T / 2, 1e-4, "Am centroid");
        ExpectRelative(d.LengthWaterline, L, 1e-4, "Lwl");
        ExpectRelative(d.BeamWaterline, B, 1e-4, "Bwl");
        EXPECT_NEAR(d.LCBPerc, 0.0, 1e-3);
        for (float c : {d.BlockCoefficient, d.MainframeCoeff, d.WaterplaneCoeff, d.PrismCoefficient,
                        d.VertPrismCoefficient})
          ExpectRelative(c, 1.0, 1e-4, "coefficient");
        // The bow is a flat plate across the ship, so the waterline meets the centre plane at a
        // right angle.
        EXPECT_NEAR(d.WaterplaneEntranceAngle, 90.0, 1e-3);
        // The sectional area curve and the lateral area are extras that have to be asked for in
        // FCalculations, which this test leaves as constructed.
        EXPECT_TRUE(d.SAC.empty());
        EXPECT_EQ(d.LateralArea, 0.0f);
      }
    }
  }
}

// Compares the two hulls heeled first, where a half hull cannot simply be doubled because its two
// sides are immersed differently, and then goes on with the half hull upright to check the results
// that need flags.
TEST(HydrostaticsBox, SymmetricHalfHullEqualsTheFullHullAndNeedsFlagsForSacAndLateralArea) {
  const double L = 30, B = 6, D = 4, T = 1.5;
  const TNavoHydrostaticHull full = Box(L, B, D, 6, false), half = Box(L, B, D, 6, true);
  TNavoHydrostaticSettings settings = BoxSettings(L, B);
  // Eleven stations 4.2 apart, running past both ends of the 30 m hull so that the curve has dry
  // stations to drop.
  for (int i = 0; i <= 10; ++i) settings.Stations.push_back(static_cast<float>(-6 + 4.2 * i));
  TNavoHydrostaticCalc a(full, settings), b(half, settings);
  for (auto* c : {&a, &b}) {
    c->SetDraft(static_cast<float>(T));
    c->SetHeelingAngle(7.0f);
    c->Calculate();
  }
  EXPECT_NEAR(a.Data().TotVolume, b.Data().TotVolume, 1e-3);
  EXPECT_NEAR(a.Data().WettedSurface, b.Data().WettedSurface, 1e-3);
  EXPECT_NEAR(a.Data().WaterplaneMomInertia.X, b.Data().WaterplaneMomInertia.X, 1e-2);
  EXPECT_NEAR(a.Data().CenterOfBuoyancy.Y, b.Data().CenterOfBuoyancy.Y, 1e-4);
  // A wall-sided box shifts its centre by B² / (12 T) tan φ = 2 × 0.123 = 0.25 here, so the bound
  // of 0.01 tests the direction and leaves the size to the comparison above.
  EXPECT_GT(a.Data().CenterOfBuoyancy.Y, 0.01f);  // heeled to +y: buoyancy moves to +y
  // Stations alone are not enough: they were set before the calculation, yet without hcSAC the
  // curve stays empty.
  EXPECT_TRUE(b.Data().SAC.empty());
  EXPECT_EQ(b.Data().LateralArea, 0.0f);

  // Upright again before the second calculation, since the centre of buoyancy is next expected on
  // the centre plane and the areas as plain B T and L T.
  b.SetHeelingAngle(0.0f);
  b.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC, hcLateralArea});
  b.Calculate();
  EXPECT_NEAR(b.Data().CenterOfBuoyancy.Y, 0.0, 1e-6);
  // Stations at -6, -1.8 (dry), 2.4 ... 27.6 (wet), 31.8, 36 (dry): one dry neighbour each side.
  const auto& sac = b.Data().SAC;
  ASSERT_EQ(sac.size(), 9u);
  EXPECT_NEAR(sac.front().X, -1.8, 1e-5);
  EXPECT_EQ(sac.front().Y, 0.0f);
  EXPECT_NEAR(sac.back().X, 31.8, 1e-5);
  EXPECT_EQ(sac.back().Y, 0.0f);
  for (size_t i = 1; i + 1 < sac.size(); ++i) EXPECT_NEAR(sac[i].Y, B * T, 1e-4);
  EXPECT_NEAR(b.Data().LateralArea, L * T, 1e-3);
  EXPECT_NEAR(b.Data().LateralCOG.X, L / 2, 1e-4);
  EXPECT_NEAR(b.Data().LateralCOG.Z, T / 2, 1e-4);
}

// Trapezoidal prism: drafts Ta at x = 0 and Tf at x = ProjectLength, hull from 0 to Lh.
struct TTrimCase {
  // T is the draft at half the project length, t the draft at x = Lp less that at x = 0, Lh the
  // length of the hull and Lp the project length over which the trim is measured.
  double T, t, Lh, Lp;
};

// The hull length and the project length differ in the last two cases, which shows whether the
// trim's slope and the LCB percentage are taken over Lp and not over the hull. The deepest end is
// 3.25 (T 2.5, t 1, Lp 32, at x = 40), below the deck at 6, so the immersed side stays a
// trapezoid.
TEST(HydrostaticsBox, TrimmedBoxGivesTheTrapezoidalPrism) {
  const double B = 8, D = 6;
  for (const TTrimCase& c : {TTrimCase{2.0, 0.8, 40, 40}, TTrimCase{2.0, -1.5, 40, 40}, TTrimCase{1.0, 3.0, 40, 40},
                             TTrimCase{2.5, 1.0, 40, 32}, TTrimCase{2.0, 0.6, 40, 50}}) {
    SCOPED_TRACE(testing::Message() << "T " << c.T << " t " << c.t << " hull " << c.Lh << " project " << c.Lp);
    const TNavoHydrostaticHull hull = Box(c.Lh, B, D, 10);
    TNavoHydrostaticSettings settings = BoxSettings(c.Lp, B);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(static_cast<float>(c.T));
    calc.SetTrim(static_cast<float>(c.t));
    calc.Calculate();
    // Draft h(x) = Ta + t x / Lp over the hull, cut off where it is negative (keel emerging).
    const double ta = c.T - c.t / 2, slope = c.t / c.Lp;
    double x0 = 0, x1 = c.Lh;
    // For T 1 and t 3 the draft at x = 0 is -0.5 and the slope 0.075, so the keel leaves the water
    // at x0 = 6.67 and the trapezoid becomes a triangle.
    if (ta < 0) x0 = -ta / slope;
    if (ta + slope * c.Lh < 0) x1 = -ta / slope;
    auto h = [&](double x) { return ta + slope * x; };
    const double area = (h(x0) + h(x1)) / 2 * (x1 - x0);
    // Centroid of a trapezoid with parallel sides h(x0) and h(x1), measured from x0. In the
    // triangular case h(x0) is 0, which puts it two thirds along: 6.67 + 22.22 = 28.89.
    const double xb = x0 + (x1 - x0) * (h(x0) + 2 * h(x1)) / (3 * (h(x0) + h(x1)));
    const double zb = (h(x0) * h(x0) + h(x0) * h(x1) + h(x1) * h(x1)) / (3 * (h(x0) + h(x1)));
    const auto& d = calc.Data();
    ExpectRelative(d.MouldedVolume, B * area, 1e-4, "volume");
    ExpectRelative(d.CenterOfBuoyancy.X, xb, 1e-4, "LCB");
    ExpectRelative(d.CenterOfBuoyancy.Z, zb, 1e-4, "VCB");
    // Length along the inclined waterline, not its projection on the keel: 33.33 becomes 33.43 at
    // a slope of 0.075.
    const double lwl = (x1 - x0) * std::sqrt(1 + slope * slope);
    ExpectRelative(d.LengthWaterline, lwl, 1e-4, "Lwl");
    // Measured from half the project length but in percent of the actual waterline. For T 2 and t
    // 0.8 the centre lies at 21.33, or 1.33 / 40.01 = 3.33 %.
    ExpectRelative(d.LCBPerc, (xb - c.Lp / 2) / lwl * 100, 1e-3, "LCB %");
    // The waterplane is the inclined rectangle; its longitudinal moment about its centroid.
    const double wl = lwl;
    ExpectRelative(d.Waterplanearea, B * wl, 1e-4, "Awp");
    ExpectRelative(d.WaterplaneMomInertia.Y, B * wl * wl * wl / 12, 1e-4, "I_L");
  }
}

// The draft equals the height at which the builder gives the beam b, so the waterline is exactly b
// wide and the section is a triangle of half the area b T: volume 180, centroid at two thirds of
// the draft.
TEST(HydrostaticsBox, VPrismUprightAndHeeled) {
  const double L = 20, b = 6, T = 3, D = 6;
  const TNavoHydrostaticHull hull = VPrism(L, b, T, D, 4);
  TNavoHydrostaticSettings settings = BoxSettings(L, b);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(static_cast<float>(T));
  calc.Calculate();
  const auto& d = calc.Data();
  ExpectRelative(d.MouldedVolume, L * b * T / 2, 1e-4, "volume");
  ExpectRelative(d.CenterOfBuoyancy.Z, 2 * T / 3, 1e-4, "KB");
  ExpectRelative(d.BlockCoefficient, 0.5, 1e-4, "Cb");
  ExpectRelative(d.MainframeCoeff, 0.5, 1e-4, "Cm");
  ExpectRelative(d.Mainframearea, b * T / 2, 1e-4, "Am");
  ExpectRelative(d.WaterplaneMomInertia.X, L * b * b * b / 12, 1e-4, "I_T");
}

// No draft is set, only a trim of 2 over 20 m, so the water runs from 1 below the keel at x = 0 to
// 1 above it at the other end. That wets a wedge of 4 × 10 × 1 / 2 = 20 m³, while the
// coefficients, which would divide by the draft, must stay at 0 and not turn infinite.
TEST(HydrostaticsBox, ZeroDraftLeavesTheFormCoefficientsAtZero) {
  const TNavoHydrostaticHull hull = Box(20, 4, 3);
  TNavoHydrostaticSettings settings = BoxSettings(20, 4);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetTrim(2.0f);
  calc.Calculate();
  EXPECT_GT(calc.Data().MouldedVolume, 0.0f);
  EXPECT_EQ(calc.Data().BlockCoefficient, 0.0f);
  EXPECT_EQ(calc.Data().PrismCoefficient, 0.0f);
  EXPECT_EQ(calc.Data().VertPrismCoefficient, 0.0f);
}

// Two ways of adding the plating, by one mean thickness and by each layer's own. The wetted
// surface is 80 + 48 = 128 m², so 10 mm adds 1.28 m³ and 20 mm adds 2.56 m³.
TEST(HydrostaticsBox, ShellThicknessAndAppendages) {
  const double L = 20, B = 4, D = 3, T = 1;
  const TNavoHydrostaticHull hull = Box(L, B, D);
  TNavoHydrostaticSettings settings = BoxSettings(L, B);
  settings.ProjectMeanShellThickness = 0.01f;
  settings.ProjectAppendageCoefficient = 1.01f;
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(static_cast<float>(T));
  calc.Calculate();
  const double ws = L * B + 2 * (L + B) * T;
  ExpectRelative(calc.Data().MouldedVolume, L * B * T, 1e-5, "moulded");
  // The appendage factor multiplies the shell as well as the moulded volume: (80 + 1.28) × 1.01 =
  // 82.09.
  ExpectRelative(calc.Data().TotVolume, (L * B * T + ws * 0.01) * 1.01, 1e-5, "total");
  // The main frame grows by the girth below the water times the thickness.
  ExpectRelative(calc.Data().Mainframearea, B * T + (B + 2 * T) * 0.01, 1e-5, "section with shell");

  // With each layer's own thickness the mean one is ignored; the shell sits on the faces.
  settings.ShellThicknesCompensation = fhActualThickness;
  // Back to 1, so that the total below holds nothing but hull and shell. The mean thickness stays
  // at 0.01 on purpose: were it still used, the total and the section would both be too large.
  settings.ProjectAppendageCoefficient = 1.0f;
  TNavoHydrostaticHull thick = hull;
  // Layer thickness is in millimetres, the project's mean thickness in metres, hence the 0.02 in
  // the expected values.
  thick.Layers[0].FThickness = 20.0f;  // mm
  TNavoHydrostaticCalc actual(thick, settings);
  actual.SetDraft(static_cast<float>(T));
  actual.Calculate();
  ExpectRelative(actual.Data().TotVolume, L * B * T + ws * 0.02, 1e-5, "total with layer thickness");
  ExpectRelative(actual.Data().Mainframearea, B * T, 1e-5, "section without mean shell");
  // Moments and volumes summed together: the shell adds below the hull's own centre.
  const double zb = (L * B * T * T / 2 + 0.02 * (L * B * 0 + 2 * (L + B) * T * T / 2)) / (L * B * T + ws * 0.02);
  ExpectRelative(actual.Data().CenterOfBuoyancy.Z, zb, 1e-5, "KB with shell");
}

// Runs one calculator just below and then just above the leak point, so that the second result
// must also clear the volumes the first one left behind.
TEST(HydrostaticsBox, MakingWaterZeroesTheVolumes) {
  TNavoHydrostaticHull hull = Box(20, 4, 3);
  // Faces[0] is the box's bottom, wet at both drafts; the height of the point, 1.0, decides, not
  // the face that carries it.
  hull.Layers[0].Faces[0].LeakPoints.push_back({10, 2, 1.0});
  TNavoHydrostaticSettings settings = BoxSettings(20, 4);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(0.9f);
  calc.Calculate();
  EXPECT_TRUE(calc.Errors().Empty());
  calc.SetDraft(1.1f);
  calc.Calculate();
  EXPECT_TRUE(calc.Errors().Contains(feMakingWater));
  EXPECT_EQ(calc.Data().MouldedVolume, 0.0f);
  EXPECT_EQ(calc.Data().TotVolume, 0.0f);
  EXPECT_EQ(calc.Data().Displacement, 0.0f);
  EXPECT_EQ(calc.Data().Waterplanearea, 0.0f);
}

// Each case spoils one thing: no faces, no project length, a NaN draft, an infinite trim, a NaN
// heel, and a waterline below the keel. All of them must end in the same error with zeros in the
// record, never in NaN or infinity.
TEST(HydrostaticsBox, BadInputGivesAnErrorAndAZeroRecord) {
  const TNavoHydrostaticHull hull = Box(20, 4, 3);
  const TNavoHydrostaticHull empty;
  TNavoHydrostaticSettings settings = BoxSettings(20, 4);
  TNavoHydrostaticSettings noLength = settings;
  noLength.ProjectLength = 0.0f;
  struct TCase {
    const TNavoHydrostaticHull* Hull;
    const TNavoHydrostaticSettings* Settings;
    float Draft, Trim, Heel;
  };
  const float nan = std::nanf("");
  for (const TCase& c : {TCase{&empty, &settings, 1, 0, 0}, TCase{&hull, &noLength, 1, 0, 0},
                         TCase{&hull, &settings, nan, 0, 0}, TCase{&hull, &settings, 1, INFINITY, 0},
                         TCase{&hull, &settings, 1, 0, nan}, TCase{&hull, &settings, -1, 0, 0}}) {
    TNavoHydrostaticCalc calc(*c.Hull, *c.Settings);
    calc.SetDraft(c.Draft);
    calc.SetTrim(c.Trim);
    calc.SetHeelingAngle(c.Heel);
    calc.Calculate();
    EXPECT_TRUE(calc.Errors().Contains(feNothingSubmerged));
    const auto& d = calc.Data();
    EXPECT_EQ(d.TotVolume, 0.0f);
    for (float v : {d.MouldedVolume, d.Displacement, d.CenterOfBuoyancy.X, d.CenterOfBuoyancy.Z, d.Waterplanearea,
                    d.KMtransverse, d.BlockCoefficient, d.LCBPerc})
      EXPECT_TRUE(std::isfinite(v) && v == 0.0f);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// Checks that the waterplane is measured in its own inclined plane and not as projected on the
// ship's base. At 60° the width is 4 / 0.5 = 8, the area 240 and the transverse moment 30 × 512 /
// 12 = 1280. The negative angle checks that the side of the heel makes no difference.
TEST(HydrostaticsBox, SteeplyHeeledWaterplaneIsIntegratedLevel) {
  // A tall narrow box: the waterline crosses both walls up to 70°, the waterplane is
  // L × B / cos φ and its transverse moment L (B / cos φ)³ / 12.
  const double L = 30, B = 4, D = 30, T = 15;
  // At 70° the waterline meets the walls 2 tan 70° = 5.5 above and below T, at 9.5 and 20.5, well
  // inside 0..30. Past about 82° it would reach the bottom and the deck, and these formulas would
  // no longer hold.
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 4);
  TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  for (double heel : {30.0, 50.0, 60.0, 70.0, -65.0}) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(static_cast<float>(T));
    calc.SetHeelingAngle(static_cast<float>(heel));
    calc.Calculate();
    const double w = B / std::cos(heel * 3.14159265358979323846 / 180);
    SCOPED_TRACE(heel);
    const auto& d = calc.Data();
    // The wedge gained on one side equals the one lost on the other, as the plane turns about the
    // centre line at height T, so the volume stays 1800.
    EXPECT_NEAR(d.MouldedVolume, L * B * T, 1e-4 * L * B * T);
    EXPECT_NEAR(d.Waterplanearea, L * w, 1e-4 * L * w);
    EXPECT_NEAR(d.WaterplaneMomInertia.X, L * w * w * w / 12, 1e-4 * L * w * w * w / 12);
    EXPECT_NEAR(d.WaterplaneMomInertia.Y, w * L * L * L / 12, 1e-4 * w * L * L * L / 12);
    EXPECT_NEAR(d.BMtransverse, L * w * w * w / 12 / (L * B * T), 1e-4);
    // hulls::Settings sets no density, so the 1.025 here is the settings' default.
    EXPECT_NEAR(d.TonImmersionUnit, 1.025 * L * w / 100, 1e-4);
    // The centre of the waterplane lies on the centre line, at the waterline.
    EXPECT_NEAR(d.WaterplaneCOG.Y, 0.0, 1e-4);
    EXPECT_NEAR(d.WaterplaneCOG.Z, T, 1e-4);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(HydrostaticsBox, SectionalAreaCurveTrimmingAndHeelLimitsInWaves) {
  const TNavoHydrostaticHull hull = hulls::Box(10, 10, 5);
  // No station immersed (all outside the hull): four or more give an empty curve, three
  // one zero entry, two two, one one.
  struct TCase {
    int Stations;
    size_t Entries;
  };
  // The hull ends at x = 10 and the first station is at 20, so every station is dry and only their
  // number changes.
  for (const TCase& c : {TCase{5, 0}, TCase{4, 0}, TCase{3, 1}, TCase{2, 2}, TCase{1, 1}}) {
    TNavoHydrostaticSettings settings;
    settings.ProjectLength = 10;
    settings.ProjectBeam = 10;
    for (int i = 0; i < c.Stations; ++i) settings.Stations.push_back(20.0f + i);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
    calc.SetDraft(1.0f);
    calc.Calculate();
    EXPECT_EQ(calc.Data().SAC.size(), c.Entries) << c.Stations;
  }
  // A first station already immersed starts the curve.
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 10;
  settings.ProjectBeam = 10;
  // Two immersed stations and a dry one behind them: the curve keeps all three, without a dry
  // neighbour ahead of the first.
  settings.Stations = {5, 7, 12};
  TNavoHydrostaticCalc calc(hull, settings);
  calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
  calc.SetDraft(1.0f);
  calc.Calculate();
  ASSERT_EQ(calc.Data().SAC.size(), 3u);
  EXPECT_EQ(calc.Data().SAC[0].X, 5.0f);
  EXPECT_NEAR(calc.Data().TonImmersionUnit, 1.025, 1e-5);  // 100 m² in sea water

  // With a wave the heel is held within ±89.9°; without one, 90° is accepted as given. The angle
  // is set anew after each change of the wave flag, because the value held before is already the
  // limited one.
  calc.Wavesettings().FEnabled = true;
  calc.SetHeelingAngle(90.0f);
  EXPECT_EQ(calc.HeelingAngle(), 89.9f);
  calc.SetHeelingAngle(-90.05f);
  EXPECT_EQ(calc.HeelingAngle(), -89.9f);
  calc.Wavesettings().FEnabled = false;
  calc.SetHeelingAngle(90.0f);
  EXPECT_EQ(calc.HeelingAngle(), 90.0f);
  // A heel of exactly 90° takes its trim angle at 89.99°.
  calc.SetTrim(1.0f);
  // The trim of 1 over 10 m is scaled by the cosine of the heel. At exactly 90° that would vanish;
  // at 89.99° it leaves about -0.001°, which the tolerance of 1e-6 can tell from zero.
  EXPECT_NEAR(calc.TrimAngle(), std::atan(-std::cos(89.99 * 3.14159265358979323846 / 180) / 10) * 180 /
                                    3.14159265358979323846, 1e-6);
}

// A cut exactly in the plane of an end face could find the whole section or nothing; the full
// section, B T = 120, is expected at both ends. The half hull must give the same after mirroring.
TEST(HydrostaticsBox, StationsOnTheEndPlanesCutTheFullSection) {
  // A transom on a station: the end faces lie in the station planes at both ends.
  const double L = 100, B = 20, T = 6;
  for (bool half : {false, true}) {
    SCOPED_TRACE(half);
    const TNavoHydrostaticHull hull = Box(L, B, 10, 4, half);
    TNavoHydrostaticSettings settings = BoxSettings(L, B);
    settings.Stations = {0, 50, 100};
    // Puts the main frame in the plane of the stern face too, so that its area and centroid meet
    // the same edge case as the stations.
    settings.ProjectMainframeLocation = 0;
    TNavoHydrostaticCalc calc(hull, settings);
    calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
    calc.SetDraft(static_cast<float>(T));
    calc.Calculate();
    const auto& d = calc.Data();
    ASSERT_EQ(d.SAC.size(), 3u);
    for (const T2DCoordinate& station : d.SAC) EXPECT_NEAR(station.Y, B * T, 1e-4) << station.X;
    EXPECT_NEAR(d.Mainframearea, B * T, 1e-4);
    EXPECT_NEAR(d.MainFrameCOG.Z, T / 2, 1e-5);
    // Beyond the ends nothing is cut.
    settings.Stations = {-0.001f, 100.001f};
    TNavoHydrostaticCalc outside(hull, settings);
    outside.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
    outside.SetDraft(static_cast<float>(T));
    outside.Calculate();
    // Both stations are dry, but a list of fewer than four is not emptied: two stations give two
    // zero entries.
    ASSERT_EQ(outside.Data().SAC.size(), 2u);
    for (const T2DCoordinate& station : outside.Data().SAC) EXPECT_EQ(station.Y, 0.0f) << station.X;
  }
}

}  // namespace
}  // namespace navo
