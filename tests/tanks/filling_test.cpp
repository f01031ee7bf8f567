// The filling search: fills of a box at 10/50/90 % upright, heeled and trimmed against
// scipy's brentq on the box's closed-form volume; the stop rule, the first pass at an
// empty tank, small targets, over capacity, openings that cap the fill, bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "support/python_judge.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// The box is 10 long, 3 wide and 2 high, so at permeability 0.9 it holds 0.9 × 60 = 54 m³.
// PlainBoxTank repeats these extents as text in SetBox, so both must change together.
constexpr double kX0 = 0, kX1 = 10, kY0 = 1, kY1 = 4, kZ0 = 1, kH = 2, kMu = 0.9;

// Each caller gets its own tank, built on null pointers and with shell clipping off, so the box's
// volume depends on its bounds alone and can be matched by a closed form.
std::unique_ptr<TNavoTank> PlainBoxTank() {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  SetBox(*box, "0", "10", "1", "4", "1", "3");
  // The port side keeps the box at y from 1 to 4 without a mirrored half; with one, the capacity
  // of 54 expected below would not hold.
  box->SetCompartmentSide(csPort);
  box->SetPermeability(static_cast<float>(kMu));
  return tank;
}

// The level s above the bottom at the box's centre of the plane z = z0 + s + gx (x − xc)
// + gy (y − yc) holding V: scipy's brentq on μ ∬ clamp(z − z0, 0, H).
const char* kBrentqJudge = R"(
import sys
from scipy.integrate import dblquad
from scipy.optimize import brentq
for line in open(sys.argv[1]):
    v, mu, x0, x1, y0, y1, h, gx, gy = map(float, line.split())
    xc, yc = (x0 + x1) / 2, (y0 + y1) / 2
    def volume(s):
        f = lambda y, x: min(max(s + gx * (x - xc) + gy * (y - yc), 0.0), h)
        return mu * dblquad(f, x0, x1, y0, y1, epsabs=1e-11, epsrel=1e-11)[0]
    span = abs(gx) * (x1 - x0) + abs(gy) * (y1 - y0) + h
    s = brentq(lambda s: volume(s) - v, -span, span, xtol=1e-12)
    # dV/ds: μ times the free surface's plan area, over which a volume error spreads.
    print(repr(s), repr((volume(s + 1e-4) - volume(s - 1e-4)) / 2e-4))
)";

// Normal is the upward unit normal of the fluid plane, so the surface rises away from the side it
// leans to.
struct Attitude {
  const char* Name;
  T3DCoordinate Normal;
};

// Works in two stages: all the fills are run first, each leaving its level and one input line,
// then a single Python run judges them together.
TEST(FillingLevel, BoxFillsAgreeWithBrentq) {
  const double heel15 = 15 * std::numbers::pi / 180, heel20 = 20 * std::numbers::pi / 180;
  const double trim = 2.0 / 10.0;  // ±2 m over the tank's 10 m
  // A surface with normal (a, b, c) has slopes −a/c and −b/c. Heel 15 therefore rises towards +y
  // at 0.268, heel 20 falls at 0.364, and trim +2 rises 0.2 per metre of x.
  const Attitude attitudes[] = {
      {"upright", {0, 0, 1}},
      {"heel 15", {0, static_cast<float>(-std::sin(heel15)), static_cast<float>(std::cos(heel15))}},
      {"heel 20", {0, static_cast<float>(std::sin(heel20)), static_cast<float>(std::cos(heel20))}},
      {"trim +2", NormalizeVector({static_cast<float>(-trim), 0, 1})},
      {"trim -2", NormalizeVector({static_cast<float>(trim), 0, 1})},
  };
  auto tank = PlainBoxTank();
  const double capacity = kMu * (kX1 - kX0) * (kY1 - kY0) * kH;
  // Checks that the tank and the judge's formula describe the same box before any levels are
  // compared.
  ASSERT_NEAR(tank->GetMaxVolume(), capacity, 1e-5);
  std::ostringstream input;
  // Seventeen significant digits carry a double through text unchanged, so the judge solves for
  // the same target and slopes.
  input.precision(17);
  std::vector<double> levels, targets;
  std::vector<std::string> names;
  for (const Attitude& a : attitudes)
    for (double fraction : {0.1, 0.5, 0.9}) {
      SCOPED_TRACE(std::string(a.Name) + " " + std::to_string(fraction));
      const double target = fraction * capacity;
      T3DPlane plane{};
      TNavoMeshProperties props;
      TNavoFillingReport report;
      ASSERT_TRUE(tank->CalculateFillingLevel(static_cast<float>(target), tank->Permeability(), a.Normal, false,
                                              plane, props, &report));
      EXPECT_FALSE(report.Capped);
      // The stop rule allows a relative volume error of 5e-5, for example 0.00135 m³ at the half
      // fill of 27 m³. The level tolerance at the end of the test is derived from it.
      EXPECT_LE(10 * std::fabs(props.Volume - target) / target, 5e-4);
      // The slopes come from the plane returned, not the normal asked for, so the judge solves for
      // the attitude actually reached. Dividing by plane.c needs a surface that is not vertical,
      // which holds for these attitudes.
      const double gx = -plane.a / plane.c, gy = -plane.b / plane.c;
      const double xc = (kX0 + kX1) / 2, yc = (kY0 + kY1) / 2;
      // Solves the plane for z at the box's centre (5, 2.5) and measures it from the bottom.
      // Upright at half fill, z is 2 and the level is 1.
      levels.push_back(-(plane.a * xc + plane.b * yc + plane.d) / plane.c - kZ0);
      targets.push_back(target);
      names.push_back(std::string(a.Name) + " " + std::to_string(fraction));
      input << target << ' ' << kMu << ' ' << kX0 << ' ' << kX1 << ' ' << kY0 << ' ' << kY1 << ' ' << kH << ' '
            << gx << ' ' << gy << '\n';
    }
  std::string output;
  ASSERT_TRUE(test::RunPython(kBrentqJudge, input.str(), output));
  std::istringstream judged(output);
  // The judge prints one line per fill in input order, so index k ties its answer to the stored
  // level, target and name. Upright at half fill the slope is 27 m³ per metre, which allows a
  // level error of about 5.2e-5 m.
  for (size_t k = 0; k < levels.size(); ++k) {
    double s = 0, slope = 0;
    ASSERT_TRUE(judged >> s >> slope) << output;
    // Within the volume tolerance spread over the surface, plus float rounding.
    EXPECT_NEAR(levels[k], s, 5e-5 * targets[k] / slope + 2e-6) << names[k];
  }
}

TEST(FillingLevel, EmptyTargetEndsOnTheFirstPassAtTheLowestPoint) {
  auto tank = PlainBoxTank();
  // With the tilted normal the lowest point is no longer the whole bottom but its edge at y = 4,
  // where −0.3y + z is smallest.
  for (T3DCoordinate n : {T3DCoordinate{0, 0, 1}, NormalizeVector({0, -0.3f, 1})}) {
    T3DPlane plane{};
    TNavoMeshProperties props;
    TNavoFillingReport report;
    ASSERT_TRUE(tank->CalculateFillingLevel(0.0f, tank->Permeability(), n, false, plane, props, &report));
    EXPECT_EQ(report.Passes, 1);
    TNavoTankProperties extremes;
    // The extremes are taken relative to the plane just found, so a zero distance shows that it
    // touches the tank at its lowest point.
    tank->CalcMinMaxValues(plane, false, extremes);
    EXPECT_NEAR(PlaneDistance(extremes.LowestPoint, plane), 0.0f, 1e-6f);
    EXPECT_NEAR(props.Volume, 0.0f, 1e-6f);
  }
}

// A relative rule would allow only 2.5e-6 m³ at this target of 0.05; the absolute one allows 5e-5.
TEST(FillingLevel, SmallTargetsAreJudgedAbsolutely) {
  auto tank = PlainBoxTank();
  T3DPlane plane{};
  TNavoMeshProperties props;
  ASSERT_TRUE(tank->CalculateFillingLevel(0.05f, tank->Permeability(), {0, 0, 1}, false, plane, props));
  EXPECT_LE(10 * std::fabs(props.Volume - 0.05), 5e-4);
}

// The target is 81 m³ in a tank of 54, so no level can satisfy the search and it runs to its pass
// limit. The exact count pins that limit: changing it means changing this test.
TEST(FillingLevel, OverCapacityFailsAfterExactly76PassesWithZeroedProperties) {
  auto tank = PlainBoxTank();
  T3DPlane plane{};
  TNavoMeshProperties props;
  TNavoFillingReport report;
  EXPECT_FALSE(tank->CalculateFillingLevel(tank->GetMaxVolume() * 1.5f, tank->Permeability(), {0, 0, 1}, false,
                                           plane, props, &report));
  EXPECT_EQ(report.Passes, 76);
  EXPECT_EQ(props.Volume, 0.0f);
  EXPECT_EQ(props.VolCOG.Z, 0.0f);
}

TEST(FillingLevel, BadInputGivesNoPlane) {
  auto tank = PlainBoxTank();
  const float nan = std::nanf("");
  // Each case spoils one argument and keeps the other valid, so a failure points to the check
  // concerned.
  struct Case {
    const char* Name;
    float Volume;
    T3DCoordinate Normal;
  } cases[] = {{"negative target", -1, {0, 0, 1}},   {"zero normal", 5, {0, 0, 0}},
               {"nan normal", 5, {nan, 0, 1}},       {"nan target", nan, {0, 0, 1}},
               {"infinite target", INFINITY, {0, 0, 1}}};
  for (const Case& c : cases) {
    T3DPlane plane{};
    TNavoMeshProperties props;
    EXPECT_FALSE(tank->CalculateFillingLevel(c.Volume, 1.0f, c.Normal, false, plane, props)) << c.Name;
    EXPECT_EQ(props.Volume, 0.0f) << c.Name;
  }
  // Here the volume and normal are valid, but the tank has no compartment to fill.
  TNavoTank empty(nullptr, nullptr);
  T3DPlane plane{};
  TNavoMeshProperties props;
  EXPECT_FALSE(empty.CalculateFillingLevel(1.0f, 1.0f, {0, 0, 1}, false, plane, props));
}

// An open-top centre box 2 m wide up to z = 4: the rim caps the fill at its lowest point.
TEST(FillingLevel, OpenTopCapsTheFillAtTheLowestRimPoint) {
  TNavoTank tank(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  box->SetOpenTop(true);
  box->SetPermeability(1.0f);
  SetBox(*box, "0", "5", "0", "2", "0", "4");
  // Heeled, the surface is highest at y = −2 and meets the rim there first, so at 10° it stands at
  // about 3.647 on the centre line instead of 4.
  for (double heel : {0.0, 10.0}) {
    SCOPED_TRACE(heel);
    const double phi = heel * std::numbers::pi / 180;
    const T3DCoordinate n{0, static_cast<float>(std::sin(phi)), static_cast<float>(std::cos(phi))};
    T3DPlane plane{};
    TNavoMeshProperties props;
    TNavoFillingReport report;
    // The box holds only 5 × 4 × 4 = 80 m³, yet the call succeeds: an opening turns an excessive
    // target into a capped fill, whereas the closed box above reports failure.
    ASSERT_TRUE(tank.CalculateFillingLevel(100.0f, 1.0f, n, false, plane, props, &report));
    EXPECT_TRUE(report.Capped);
    // On the centre line the level stands at 4 − 2 tan φ.
    EXPECT_NEAR(-plane.d / plane.c, 4 - 2 * std::tan(phi), 1e-5);
    // Below the cap the fill is an ordinary search.
    ASSERT_TRUE(tank.CalculateFillingLevel(10.0f, 1.0f, n, false, plane, props, &report));
    // The report is reused from the capped fill, so this also shows that a new search clears the
    // flag. Upright, 10 m³ over 20 m² stands only 0.5 m deep, far below the rim.
    EXPECT_FALSE(report.Capped);
  }
}

}  // namespace
}  // namespace navo
