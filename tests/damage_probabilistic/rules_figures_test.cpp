// The figures of the rule formulas on a ship of Ls 100 and B 20: p, r, R, v, s and the
// moment factor, the extents of damage, and an imperial twin that must give the same
// factors from its own units.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "damage/probabilistic/subdivision_rules.h"
#include "geometry/units.h"

namespace navo {
namespace {

// Checks the rule object's factors against figures worked out beforehand and, where a relation
// matters more than a value, against each other: equal units, continuity, one terminal test.
// Ship() supplies the metric ship that each test copies and alters. It leaves AftTerminal and the
// person counts at their defaults, and the spans counted from 0 rely on that terminal being 0.
// Each test builds its own objects, so no state passes between them.
TNavoSubdivisionRules Ship(TNavoProbDamCalculationType Rules, TNavoVesselType Vessel = fvCargo, double Ls = 100,
                           double B = 20) {
  TNavoSubdivisionRules r;
  r.Calculation = Rules;
  r.Vessel = Vessel;
  r.ForwardTerminal = Ls;
  r.Breadth = B;
  r.LightDraft = 2;
  r.PartialDraft = 3;
  r.SummerDraft = 4;
  r.ProjectLength = Ls;
  return r;
}

// Extents that make no ship (a terminal at -1.7e38, a span of zero length far out) drive
// the formulas far outside 0 .. 1; p, r and v are probabilities whatever they are given.
TEST(SubdivisionRules, FactorsStayProbabilitiesForExtentsOfNoShip) {
  struct {
    TNavoProbDamCalculationType Calculation;
    double Aft, Forward, X1, X2, B;
  } const cases[]{{fcSOLAS2009, -1.7e38, 100, 0, 10, 5},  {fcSOLAS2009, 0, 100, 40, 40.000001, 9.9},
                  {fcSOLAS2009, -1e30, 1e30, -1e29, 0, 1}, {fcOldRules, -1.7e38, 100, 0, 10, 5},
                  {fcOldRules, 0, 100, 40, 40.000001, 9.9}, {fcOldRules, -1e30, 1e30, -1e29, 0, 1}};
  for (const auto& c : cases) {
    TNavoSubdivisionRules rules = Ship(c.Calculation);
    rules.AftTerminal = c.Aft;
    rules.ForwardTerminal = c.Forward;
    const double p = rules.PFactor(c.X1, c.X2), r = rules.RFactor(c.X1, c.X2, c.B), v = rules.VFactor(4, 1e30, 1e30);
    // A NaN fails here too, since both comparisons with it are false.
    for (double factor : {p, r, v}) {
      EXPECT_GE(factor, 0.0) << c.Calculation << ' ' << c.Aft << ' ' << c.X1 << ' ' << c.X2;
      EXPECT_LE(factor, 1.0) << c.Calculation << ' ' << c.Aft << ' ' << c.X1 << ' ' << c.X2;
    }
  }
}

TEST(SubdivisionRules, PAndRFiguresOfTheHundredMetreShip) {
  const TNavoSubdivisionRules now = Ship(fcSOLAS2009), old = Ship(fcOldRules);
  // Under SOLAS 2009 a terminal span averages the interior p with its relative length J: for 0 to
  // 20, J = 0.2 and the interior p is 0.133983, as at 40 to 60, so (0.133983 + 0.2)/2 = 0.166992.
  // The whole length gives 1, an empty or reversed span 0.
  struct {
    const TNavoSubdivisionRules& Rules;
    double X1, X2, Expected;
  } const cases[]{{now, 0, 20, 0.166992}, {now, 40, 60, 0.133983}, {now, 0, 100, 1},
                  {old, 0, 20, 0.085222}, {old, 40, 60, 0.140926}, {old, 0, 100, 1},
                  {now, 100, 100, 0},     {now, 30, 20, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(c.Rules.PFactor(c.X1, c.X2), c.Expected, 1e-6) << c.Rules.Calculation << ' ' << c.X1 << ' ' << c.X2;
  // Jb = 4/(15 · 20) = 0.01333 and C = 12 · Jb · (4 − 45 · Jb) = 0.544; with G = 0.027246 and p =
  // 0.133983, r = 1 − (1 − C)(1 − G/p) = 0.636728.
  EXPECT_NEAR(now.RFactor(40, 60, 4), 0.636728, 1e-6);
  EXPECT_NEAR(now.RFactor(0, 20, 4), 0.619663, 1e-6);
  for (const TNavoSubdivisionRules* r : {&now, &old}) {
    EXPECT_EQ(r->RFactor(40, 60, 0), 0.0);
    EXPECT_EQ(r->RFactor(40, 60, 10), 1.0);
  }
}

// One terminal test for p and r: a span starting at the tolerance is a terminal span
// for both, one just clear of it an interior span for both.
TEST(SubdivisionRules, PAndRShareOneTerminalTest) {
  const TNavoSubdivisionRules now = Ship(fcSOLAS2009);
  const double atTerminal = now.PFactor(0, 20);
  // Shifting both ends keeps J at 0.2, so only the terminal test can change p: a start at 0.0005
  // still gives the terminal 0.166992, one at 0.001 the interior 0.133983.
  EXPECT_NEAR(now.PFactor(0.0005, 20.0005), atTerminal, 1e-6);
  EXPECT_NEAR(now.PFactor(0.001, 20.001), now.PFactor(40, 60), 1e-6);
  EXPECT_NEAR(now.RFactor(0.0005, 20.0005, 4), now.RFactor(0, 20, 4), 1e-6);
  EXPECT_NEAR(now.RFactor(0.001, 20.001, 4), now.RFactor(40, 60, 4), 1e-6);
  const TNavoSubdivisionRules old = Ship(fcOldRules);
  EXPECT_GT(old.PFactor(0.0005, 20), 0.05);
  EXPECT_LT(old.PFactor(0.0005, 20), 0.2);
}

TEST(SubdivisionRules, RequiredIndexFigures) {
  // Cargo lengths below 80 count as 80: R0 = 1 − 128/232 = 0.448276 and 1 − 1/(1 + 0.8 · R0/(1 −
  // R0)) = 0.393939. At 100 this form reduces to R0 itself, so it meets the long-ship formula
  // without a step. The passenger index has no such floor and counts N2 twice: 150 + 2.5 · (400 +
  // 2 · 600) + 15225 = 19375, and 1 − 5000/19375 = 0.741935.
  struct {
    TNavoProbDamCalculationType Rules;
    TNavoVesselType Vessel;
    double Ls;
    int N1, N2;
    double Expected;
  } const cases[]{{fcSOLAS2009, fvCargo, 60, 0, 0, 0.393939},      {fcSOLAS2009, fvCargo, 80, 0, 0, 0.393939},
                  {fcSOLAS2009, fvCargo, 90, 0, 0, 0.444926},      {fcSOLAS2009, fvCargo, 100, 0, 0, 0.492063},
                  {fcSOLAS2009, fvCargo, 100.5, 0, 0, 0.493069},   {fcSOLAS2009, fvCargo, 150, 0, 0, 0.576159},
                  {fcSOLAS2009, fvCargo, 300, 0, 0, 0.716814},     {fcSOLAS2009, fvPassenger, 150, 400, 600, 0.741935},
                  {fcSOLAS2009, fvPassenger, 40, 100, 0, 0.677731}};
  for (const auto& c : cases) {
    TNavoSubdivisionRules r = Ship(c.Rules, c.Vessel, c.Ls);
    r.N1 = c.N1;
    r.N2 = c.N2;
    EXPECT_NEAR(r.RequiredIndex(), c.Expected, 1e-6) << c.Vessel << " Ls " << c.Ls;
  }
  TNavoSubdivisionRules cargo = Ship(fcOldRules, fvCargo);
  EXPECT_EQ(cargo.RequiredPartialIndex(), 0.0);
  cargo.Vessel = fvDredger;
  EXPECT_NEAR(cargo.RequiredPartialIndex(), 0.7 * cargo.RequiredIndex(), 1e-9);
}

// The special-purpose factor on the persons on board: 0.8 up to 60, 1 from 240, and
// no jump on either side of those counts however the persons split.
TEST(SubdivisionRules, SpecialPurposeIndexIsContinuousInThePersons) {
  const auto R = [](int n1, int n2, TNavoVesselType vessel) {
    TNavoSubdivisionRules r = Ship(fcSOLAS2009, vessel, 120);
    r.N1 = n1;
    r.N2 = n2;
    return r.RequiredIndex();
  };
  EXPECT_NEAR(R(40, 20, fvSPS), 0.8 * R(40, 20, fvPassenger), 1e-9);
  EXPECT_NEAR(R(140, 100, fvSPS), R(140, 100, fvPassenger), 1e-9);
  for (int split : {0, 10, 30})
    for (int total : {60, 240}) {
      const int n2 = split, n1 = total - split;
      // One person more moves the factor by 0.2/180 = 0.0011 and, with R near 0.68, the index by
      // less than 0.001, so 2e-3 lets the slope pass but not a larger step.
      EXPECT_NEAR(R(n1, n2, fvSPS), R(n1 + 1, n2, fvSPS), 2e-3) << total;
      EXPECT_NEAR(R(n1 - 1, n2, fvSPS), R(n1, n2, fvSPS), 2e-3) << total;
    }
}

TEST(SubdivisionRules, VFactorFiguresAndIntervalsSumToOne) {
  const TNavoSubdivisionRules now = Ship(fcSOLAS2009);  // ds 4: the damage reaches 16.5 at most
  // v reaches 0.8 at 7.8 m above the draft and 1 at 12.5 m: height 6 gives 0.8 · 2/7.8 = 0.205128,
  // height 14 gives 0.8 + 0.2 · (10 − 7.8)/4.7 = 0.893617.
  EXPECT_NEAR(now.VFactor(4, 6, 20), 0.205128, 1e-6);
  EXPECT_NEAR(now.VFactor(4, 14, 20), 0.893617, 1e-6);
  EXPECT_EQ(now.VFactor(4, 16.5, 20), 1.0);
  EXPECT_EQ(now.VFactor(4, 18, 20), 1.0);
  EXPECT_EQ(now.VFactor(4, 3, 20), 0.0);
  const double h[] = {0, 3, 6, 9.5, 14, 20};
  double sum = 0;
  // The differences telescope to v at 20 less v at 0, so the sum is 1 only if the first height
  // gives 0 and the last lies beyond the reach of the damage.
  for (int m = 1; m < 6; ++m) sum += now.VFactor(4, h[m], 20) - now.VFactor(4, h[m - 1], 20);
  EXPECT_NEAR(sum, 1.0, 1e-12);
  const TNavoSubdivisionRules old = Ship(fcOldRules);
  EXPECT_NEAR(old.MaxDamageHeight(), 4 + 0.056 * 100 * 0.8, 1e-9);
  EXPECT_NEAR(old.VFactor(4, 6, 20), 2 / (0.056 * 100 * 0.8), 1e-9);
}

TEST(SubdivisionRules, SurvivalFactorTable) {
  const TNavoSubdivisionRules cargo = Ship(fcSOLAS2009), passenger = Ship(fcSOLAS2009, fvPassenger),
                              old = Ship(fcOldRules);
  // The heel part falls from 1 to 0 between 25° and 30° for cargo and between 7° and 15° for
  // passengers: at 11° it is √((15 − 11)/8) = √0.5, whichever side the ship heels to. With little
  // lever and range, (0.06/0.12 · 8/16)^¼ is √0.5 as well. A negative lever or a NaN heel gives 0.
  struct {
    const TNavoSubdivisionRules& Rules;
    double Heel, GZ, Range, Expected;
  } const cases[]{{cargo, 25, 0.12, 16, 1},           {cargo, 10, 0.06, 8, std::sqrt(0.5)},
                  {cargo, 0, 0.5, 40, 1},             {cargo, 30.5, 0.5, 40, 0},
                  {passenger, 11, 0.12, 16, std::sqrt(0.5)}, {passenger, -11, 0.12, 16, std::sqrt(0.5)},
                  {cargo, -16.16, 0.12, 16, 1},       {passenger, 16.16, 0.12, 16, 0},
                  {old, 25, 0.3, 40, 1},              {old, 27.5, 0.1, 20, std::sqrt(0.5)},
                  {old, 30.1, 0.1, 20, 0},            {cargo, 5, -0.1, 10, 0},
                  {cargo, std::numeric_limits<double>::quiet_NaN(), 0.1, 10, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(c.Rules.SFinal(c.Heel, c.GZ, c.Range), c.Expected, 1e-6)
        << c.Rules.Calculation << '/' << c.Rules.Vessel << " heel " << c.Heel;
  // The factor is (GZ − 0.04) · displacement/moment held to 0 .. 1: 0.01 · 1000/20 = 0.5, and a
  // lever of 0.03 gives 0. Without a moment it is 1 and nothing is divided by zero.
  EXPECT_EQ(passenger.SMom(0.1, 1000, 0), 1.0);
  EXPECT_EQ(passenger.SMom(1.0, 1000, 10), 1.0);
  EXPECT_EQ(passenger.SMom(0.03, 1000, 10), 0.0);
  EXPECT_NEAR(passenger.SMom(0.05, 1000, 20), 0.5, 1e-9);
  EXPECT_EQ(cargo.SMom(0.0, 1000, 10), 1.0);
  EXPECT_FALSE(Ship(fcOldRules, fvPassenger).RuleSetFitsVessel());
  EXPECT_TRUE(Ship(fcOldRules, fvDredger).RuleSetFitsVessel());
}

TEST(SubdivisionRules, MinorDamageExtents) {
  double l = 0, t = 0, v = 0;
  MinorDamageExtents(100, 20, 50, 1, l, t, v);
  EXPECT_NEAR(l, std::cbrt(100.0 * 100.0) / 3, 1e-9);
  EXPECT_NEAR(l, 7.18, 5e-3);
  EXPECT_NEAR(t, 10.0 / 3, 1e-9);  // B/6 below 5
  EXPECT_NEAR(v, 1, 1e-9);
  MinorDamageExtents(300, 48, 240, 1, l, t, v);
  // 300^⅔/3 = 14.94 is cut to 14.5 and 48/20 = 2.4 to 2, while 48/6 = 8 stays below its cap.
  EXPECT_EQ(l, 14.5);
  EXPECT_EQ(t, 8);
  EXPECT_EQ(v, 2);
  MinorDamageExtents(300, 72, 240, 1, l, t, v);
  EXPECT_EQ(t, 10);  // within 0.3 L of the bow
  MinorDamageExtents(300, 72, 150, 1, l, t, v);
  // 72/6 = 12 exceeds both caps; 10 holds only from x = 210 forward, and amidships it is 5.
  EXPECT_EQ(t, 5);
}

// The same ship in feet and long tons: every factor equals the metric one.
TEST(SubdivisionRules, ImperialTwinGivesTheMetricFactors) {
  const double ft = static_cast<double>(kFootInMetres);
  for (TNavoProbDamCalculationType rules : {fcOldRules, fcSOLAS2009}) {
    const TNavoSubdivisionRules metric = Ship(rules, fvPassenger);
    TNavoSubdivisionRules imperial = Ship(rules, fvPassenger, 100 / ft, 20 / ft);
    imperial.SetUnits(fuImperial_FT);
    // Ship() filled in the drafts as metric figures, so they must be set again in feet.
    imperial.LightDraft = 2 / ft;
    imperial.PartialDraft = 3 / ft;
    imperial.SummerDraft = 4 / ft;
    EXPECT_NEAR(imperial.PFactor(40 / ft, 60 / ft), metric.PFactor(40, 60), 1e-9);
    EXPECT_NEAR(imperial.PFactor(0, 20 / ft), metric.PFactor(0, 20), 1e-9);
    EXPECT_NEAR(imperial.RFactor(40 / ft, 60 / ft, 4 / ft), metric.RFactor(40, 60, 4), 1e-9);
    EXPECT_NEAR(imperial.VFactor(4 / ft, 9 / ft, 15 / ft), metric.VFactor(4, 9, 15), 1e-9);
    EXPECT_NEAR(imperial.SFinal(10, 0.06 / ft, 8), metric.SFinal(10, 0.06, 8), 1e-9);
    EXPECT_NEAR(imperial.RequiredIndex(), metric.RequiredIndex(), 1e-9);
    EXPECT_NEAR(imperial.MaxDamageHeight() * ft, metric.MaxDamageHeight(), 1e-9);
    const double tonnes = static_cast<double>(kLongTonInTonnes);
    // The metric value is 0.02 · 1000/40 = 0.5, clear of both limits, so a unit error cannot hide
    // behind them. The moment 40 is passed unconverted because it stays metric in both systems, as
    // the equal PassengerMoment figures also require.
    EXPECT_NEAR(imperial.SMom(0.06 / ft, 1000 / tonnes, 40), metric.SMom(0.06, 1000, 40), 1e-9);
    EXPECT_NEAR(imperial.PassengerMoment(), metric.PassengerMoment(), 1e-9);
  }
}

TEST(SubdivisionRules, ShipWithoutLengthOrBreadthIsRefused) {
  std::string why;
  EXPECT_FALSE(Ship(fcSOLAS2009, fvCargo, 0, 20).Usable(&why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(Ship(fcSOLAS2009, fvCargo, 100, 0).Usable());
  EXPECT_FALSE(Ship(fcSOLAS2009, fvCargo, std::numeric_limits<double>::quiet_NaN(), 20).Usable());
  // The factors must hold even when Usable was not asked first: a zero length, a zero breadth or a
  // NaN position gives 0.
  EXPECT_EQ(Ship(fcSOLAS2009, fvCargo, 0, 20).PFactor(0, 10), 0.0);
  EXPECT_EQ(Ship(fcSOLAS2009, fvCargo, 100, 0).RFactor(0, 10, 1), 0.0);
  EXPECT_EQ(Ship(fcSOLAS2009).PFactor(std::numeric_limits<double>::quiet_NaN(), 10), 0.0);
}

}  // namespace
}  // namespace navo
