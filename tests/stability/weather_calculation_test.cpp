// The weather criterion from plain numbers: the Code's intermediate quantities by hand,
// box hulls with a wall-sided GZ judged by scipy, and the edge cases each with its
// verdict and reason.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/user_string_format.h"
#include "stability/weather_calculation.h"
#include "support/hostile_translation.h"
#include "support/python_judge.h"

namespace navo::test {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A box of Length × Beam × Depth floating at Draft with its centre of gravity at KG: the
// wall-sided GZ, the wind area above the water and its lever over the underwater centre.
TNavoWeatherInputs WeatherBox(double Length, double Beam, double Depth, double Draft, double KG) {
  TNavoWeatherInputs in;
  in.Length = in.WaterlineLength = Length;
  in.Beam = Beam;
  in.Draft = Draft;
  in.KG = KG;
  in.Displacement = in.WaterDensity * Length * Beam * Draft;
  const double bm = Beam * Beam / (12.0 * Draft);
  in.GM = Draft / 2.0 + bm - KG;
  const double gm = in.GM;
  in.GZ = [gm, bm](double phi) {
    const double t = std::tan(phi * kDeg);
    return std::sin(phi * kDeg) * (gm + 0.5 * bm * t * t);
  };
  in.WindArea = Length * (Depth - Draft);
  in.WindLever = (Depth + Draft) / 2.0 - Draft / 2.0;
  in.DeckImmersionAngle = std::atan((Depth - Draft) / (Beam / 2.0)) / kDeg;
  return in;
}

// The Code's worked ship: L 120, B 20, d 7, KG 8.5, GM 1.6, Cb 0.55, A 1200 m² at Z 8 m,
// bilge keels of 30 m². Its righting levers are GM·sin φ, the curve of that GM alone.
TNavoWeatherInputs CodeWorkedShip() {
  TNavoWeatherInputs in;
  in.Length = in.WaterlineLength = 120;
  in.Beam = 20;
  in.Draft = 7;
  in.KG = 8.5;
  in.GM = 1.6;
  in.Displacement = 0.55 * in.WaterDensity * 120 * 20 * 7;  // Cb 0.55
  in.WindArea = 1200;
  in.WindLever = 8;
  in.BilgeKeelArea = 30;
  in.DeckImmersionAngle = 30;
  in.GZ = [](double phi) { return 1.6 * std::sin(phi * kDeg); };
  return in;
}

TEST(WeatherCalculation, TheCodesQuantitiesByHand) {
  const TNavoWeatherInputs in = CodeWorkedShip();
  const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
  EXPECT_NEAR(r.P, 51.366, 5e-4);
  EXPECT_NEAR(r.Lw1, 51.366 * 1200 * 8 / (1000 * in.Displacement), 1e-5);
  EXPECT_NEAR(r.Lw2, 1.5 * r.Lw1, 1e-9);
  EXPECT_NEAR(r.BOverD, 20.0 / 7.0, 1e-12);
  EXPECT_NEAR(r.X1, 0.9186, 5e-5);
  EXPECT_NEAR(r.Cb, 0.55, 1e-9);
  EXPECT_NEAR(r.X2, 0.89, 1e-6);
  EXPECT_NEAR(r.K, 0.965, 1e-6);
  EXPECT_NEAR(r.R, 0.8586, 5e-5);
  EXPECT_NEAR(r.T, 12.24, 5e-3);
  EXPECT_NEAR(r.S, 0.06355, 5e-6);
  EXPECT_NEAR(r.Phi1, 20.086, 1e-3);
  EXPECT_NEAR(r.RollBackAngle, r.Phi0 - r.Phi1, 1e-12);
}

// The worked ship's area ratio, integrated exactly by scipy from the Code's own numbers
// (P from V, ρ and Cd; lw1 = P·A·Z/(1000·Δ); lw2 = 1.5·lw1; φ1 from the rounded table
// values above; a from φ0 − φ1 to the gust angle, b from there to φ2), comes within
// 0.3 % of the Code's 0.3016 when φ2 is a downflooding angle of 42° (GM·sin φ alone would
// run area b on to 50° and give 0.212).
TEST(WeatherCalculation, TheCodesWorkedRatioAgainstScipy) {
  TNavoWeatherInputs in = CodeWorkedShip();
  in.DownfloodingAngle = 42;
  const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
  ASSERT_TRUE(r.Calculated) << r.Reason;
  EXPECT_DOUBLE_EQ(r.Phi2, 42.0);
  const std::string script = R"(
import numpy as np
from scipy.optimize import brentq
from scipy.integrate import quad
delta = 0.55 * 1.025 * 120 * 20 * 7
p = 26.0 ** 2 * 1.222 * 1.22 / 2 / 9.81
lw1 = p * 1200 * 8 / (1000 * delta)
lw2 = 1.5 * lw1
phi1 = 109 * 0.965 * 0.9186 * 0.89 * np.sqrt(0.8586 * 0.06355)
gz = lambda d: 1.6 * np.sin(np.radians(d))
phi0 = brentq(lambda d: gz(d) - lw1, 0.0, 40.0)
gust = brentq(lambda d: gz(d) - lw2, 0.0, 40.0)
a = quad(lambda d: lw2 - gz(d), phi0 - phi1, gust)[0]
b = quad(lambda d: gz(d) - lw2, gust, 42.0)[0]
print(repr(phi0), repr(a), repr(b), repr(a / b))
)";
  std::string output;
  ASSERT_TRUE(navo::test::RunPython(script, "", output));
  std::istringstream values(output);
  double phi0 = 0, a = 0, b = 0, ratio = 0;
  ASSERT_TRUE(values >> phi0 >> a >> b >> ratio) << output;
  EXPECT_NEAR(ratio, 0.3016, 0.005 * 0.3016);  // the Code's figure from its own numbers
  EXPECT_NEAR(r.Phi0, phi0, 0.01);
  EXPECT_NEAR(r.AreaA, a, 0.001 * a);
  EXPECT_NEAR(r.AreaB, b, 0.001 * b);
  EXPECT_NEAR(r.Ratio, 0.3016, 0.005 * 0.3016);
  EXPECT_NEAR(r.Ratio, ratio, 0.001 * ratio);
  EXPECT_TRUE(r.Complies) << r.Reason;
}

TEST(WeatherCalculation, BoxHullsAgainstScipy) {
  const std::vector<std::array<double, 5>> boxes = {
      {100, 20, 10, 5, 7.0}, {120, 20, 12, 7, 7.5}, {60, 12, 6, 3, 4.5}, {150, 25, 16, 9, 10.0}};
  std::ostringstream input;
  std::vector<TNavoWeatherResult> results;
  for (const auto& b : boxes) {
    const TNavoWeatherInputs in = WeatherBox(b[0], b[1], b[2], b[3], b[4]);
    results.push_back(EvaluateWeatherCriterion(in));
    const double bm = b[1] * b[1] / (12.0 * b[3]);
    input << in.GM << ' ' << bm << ' ' << results.back().Lw1 << ' ' << results.back().Lw2 << ' '
          << results.back().Phi1 << ' ' << results.back().Phi2 << '\n';
  }
  const std::string script = R"(
import sys, numpy as np
from scipy.optimize import brentq
from scipy.integrate import quad
for line in open(sys.argv[1]):
    gm, bm, lw1, lw2, phi1, phi2 = map(float, line.split())
    gz = lambda p: np.sin(np.radians(p)) * (gm + 0.5 * bm * np.tan(np.radians(p)) ** 2)
    phi0 = brentq(lambda p: gz(p) - lw1, 0.0, 60.0)
    phig = brentq(lambda p: gz(p) - lw2, 0.0, 60.0)
    a = quad(lambda p: lw2 - gz(p), phi0 - phi1, phig)[0]
    b = quad(lambda p: gz(p) - lw2, phig, phi2)[0]
    print(repr(phi0), repr(a / b))
)";
  std::string output;
  ASSERT_TRUE(navo::test::RunPython(script, input.str(), output));
  std::istringstream lines(output);
  for (const TNavoWeatherResult& r : results) {
    double phi0 = 0, ratio = 0;
    ASSERT_TRUE(lines >> phi0 >> ratio) << output;
    ASSERT_TRUE(r.Calculated) << r.Reason;
    EXPECT_NEAR(r.Phi0, phi0, 0.01);
    EXPECT_NEAR(r.Ratio, ratio, 0.005 * ratio);
    EXPECT_DOUBLE_EQ(r.Phi2, 50.0);  // the wall-sided curve keeps rising
  }
}

struct WeatherEdge {
  const char* Name;
  std::function<void(TNavoWeatherInputs&)> Change;
  bool Calculated;
  bool Complies;
  bool Capsizes;
  const char* ReasonPart;
};

TEST(WeatherCalculation, EdgeCases) {
  const std::vector<WeatherEdge> cases = {
      {"ordinary box", [](TNavoWeatherInputs&) {}, true, true, false, ""},
      {"GM 0", [](TNavoWeatherInputs& in) { in.GM = 0; }, false, false, false, "GM"},
      {"GM negative", [](TNavoWeatherInputs& in) { in.GM = -0.2; }, false, false, false, "GM"},
      {"static heel above 16 degrees",
       [](TNavoWeatherInputs& in) {
         in.GZ = [](double phi) { return std::sin(2 * phi * kDeg); };
         in.WindArea *= 48;  // lw1 0.6: φ0 18.4°
       },
       true, false, false, "static heel"},
      {"static heel above 0.8 of deck immersion", [](TNavoWeatherInputs& in) { in.DeckImmersionAngle = 0.3; }, true,
       false, false, "deck immersion"},
      {"no deck line", [](TNavoWeatherInputs& in) { in.DeckLine = false; }, true, false, false, "deck line"},
      {"capsizing",
       [](TNavoWeatherInputs& in) {
         in.GZ = [](double phi) { return 0.3 * std::sin(2 * phi * kDeg); };
         in.WindArea *= 20;  // lw2 0.375 above the largest GZ
       },
       true, false, true, "capsizes"},
      {"no wind silhouette", [](TNavoWeatherInputs& in) { in.WindArea = 0; }, false, false, false, "silhouette"},
      {"displacement 0", [](TNavoWeatherInputs& in) { in.Displacement = 0; }, false, false, false, "displacement"},
      {"downflooding shortens area b", [](TNavoWeatherInputs& in) { in.DownfloodingAngle = 8; }, true, false, false,
       "ratio"},
      // Without a draught, a waterline length or a beam there is no roll angle to roll back by.
      {"draught 0", [](TNavoWeatherInputs& in) { in.Draft = 0; }, false, false, false, "roll angle"},
      {"waterline length 0", [](TNavoWeatherInputs& in) { in.WaterlineLength = 0; }, false, false, false,
       "roll angle"},
      {"beam 0", [](TNavoWeatherInputs& in) { in.Beam = 0; }, false, false, false, "roll angle"},
      {"draught 0, rolled back by a given angle",
       [](TNavoWeatherInputs& in) {
         in.Draft = 0;
         in.RollBack = TNavoWeatherInputs::rbUserAngle;
         in.RollBackAngle = 5;  // less than the Code's 22.5 for this box
       },
       true, true, false, ""},
      // A number that is not finite is named, not judged.
      {"KG not a number", [](TNavoWeatherInputs& in) { in.KG = std::nan(""); }, false, false, false, "KG"},
      {"wind lever not a number", [](TNavoWeatherInputs& in) { in.WindLever = std::nan(""); }, false, false, false,
       "wind lever"},
      {"wind speed not a number", [](TNavoWeatherInputs& in) { in.WindSpeed = std::nan(""); }, false, false, false,
       "wind speed"},
      {"gust factor not a number", [](TNavoWeatherInputs& in) { in.GustMultiplier = std::nan(""); }, false, false,
       false, "gust factor"},
      {"infinite wind area", [](TNavoWeatherInputs& in) { in.WindArea = INFINITY; }, false, false, false,
       "wind area"},
      {"deck immersion angle not a number",
       [](TNavoWeatherInputs& in) { in.DeckImmersionAngle = std::nan(""); }, false, false, false,
       "deck immersion angle"},
      // The roll period's figures are worked out whichever roll-back is used.
      {"waterline length infinite, rolled back by a given angle",
       [](TNavoWeatherInputs& in) {
         in.WaterlineLength = INFINITY;
         in.RollBack = TNavoWeatherInputs::rbUserAngle;
         in.RollBackAngle = 5;
       },
       false, false, false, "waterline length"},
      // Levers that are no number past 20 degrees leave area b nothing to be.
      {"righting levers not numbers past 20 degrees",
       [](TNavoWeatherInputs& in) {
         const auto gz = in.GZ;
         in.GZ = [gz](double phi) { return phi > 20.0 ? std::nan("") : gz(phi); };
       },
       false, false, false, "not a finite number"},
      {"deck immersion angle not a number, deck check off",
       [](TNavoWeatherInputs& in) {
         in.DeckImmersionAngle = std::nan("");
         in.UseDeckImmersionRatio = false;
       },
       true, true, false, ""},
  };
  for (const WeatherEdge& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoWeatherInputs in = WeatherBox(100, 20, 10, 5, 7.0);
    c.Change(in);
    const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
    EXPECT_EQ(r.Calculated, c.Calculated);
    EXPECT_EQ(r.Complies, c.Complies);
    EXPECT_EQ(r.Capsizes, c.Capsizes);
    EXPECT_NE(r.Reason.find(c.ReasonPart), std::string::npos) << r.Reason;
    // Judged or refused, a result never carries a NaN (the wind pressure included).
    for (const double x : {r.P, r.Lw1, r.Lw2, r.BOverD, r.C, r.T, r.X1, r.Cb, r.X2, r.K, r.R, r.S, r.Phi1, r.Phi0,
                           r.GustAngle, r.PhiC, r.PhiV, r.Phi2, r.RollBackAngle, r.MaxGZ, r.AreaA, r.AreaB, r.Ratio})
      EXPECT_TRUE(std::isfinite(x));
  }
}

// A gust lever below the steady one (a trawl warp's: 0.42 of the gust wind's plus the
// gear's) meets the righting levers below phi0, so none at or above it: the ship does not
// capsize. The gust angle and the second intercept are then phi2 (50 degrees on the
// wall-sided box), area b between them is nought and area a is lw2 less GZ from the roll-back
// angle on, below nought where GZ stands above the gust lever.
TEST(WeatherCalculation, AGustLeverBelowTheSteadyOneTakesPhi2AsTheGustAngle) {
  TNavoWeatherInputs in = WeatherBox(100, 20, 10, 5, 7.0);
  in.GustMultiplier = 0.0172 / 0.0220;
  const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
  ASSERT_TRUE(r.Calculated) << r.Reason;
  EXPECT_LT(r.Lw2, r.Lw1);
  EXPECT_FALSE(r.Capsizes);
  EXPECT_GT(r.Phi0, 0.0);
  EXPECT_DOUBLE_EQ(r.Phi2, 50.0);
  EXPECT_DOUBLE_EQ(r.GustAngle, r.Phi2);
  EXPECT_DOUBLE_EQ(r.PhiC, r.Phi2);
  EXPECT_EQ(r.AreaB, 0.0);
  EXPECT_LT(r.AreaA, 0.0);
  EXPECT_FALSE(r.Complies);
  EXPECT_EQ(r.Reason, "Area b is 0: nothing is left to absorb the roll.");
}

// A language that writes each text as its number and the place of its first part: a refusal that
// kept an English piece, or put a name in as English, shows it beside the numbers.
std::string NumberedTranslation(int32_t Number) { return "<" + std::to_string(Number) + ":%1>"; }

TEST(WeatherCalculation, RefusalsInTheUsersLanguage) {
  const TScopedTranslation language(NumberedTranslation);
  const std::vector<std::pair<std::function<void(TNavoWeatherInputs&)>, std::string>> cases = {
      {[](TNavoWeatherInputs& in) { in.GZ = nullptr; }, "<2448:%1>"},
      {[](TNavoWeatherInputs& in) { in.GM = 0; }, "<2451:%1>"},
      {[](TNavoWeatherInputs& in) { in.WindArea = 0; }, "<2449:%1>"},
      {[](TNavoWeatherInputs& in) { in.Beam = 0; }, "<2452:%1>"},
      // The name of the number is the language's too.
      {[](TNavoWeatherInputs& in) { in.WindLever = std::nan(""); }, "<2434:<2411:%1>>"},
      {[](TNavoWeatherInputs& in) { in.KG = std::nan(""); }, "<2434:<2427:%1>>"},
  };
  for (const auto& [change, reason] : cases) {
    TNavoWeatherInputs in = WeatherBox(100, 20, 10, 5, 7.0);
    change(in);
    EXPECT_EQ(EvaluateWeatherCriterion(in).Reason, reason);
  }
}

TEST(WeatherCalculation, TablesAndTheirFallbacks) {
  struct Row {
    double (*Table)(double);
    double Argument, Expected;
  };
  const std::vector<Row> rows = {
      {WeatherX1, 2.0, 1.0},   {WeatherX1, 3.45, 0.81}, {WeatherX1, 150, 1.0},  {WeatherX2, 0.3, 0.75},
      {WeatherX2, -0.1, 1.0},  {WeatherX2, 120, 1.0},   {WeatherK, 1.25, 0.965}, {WeatherK, 5, 0.70},
      {WeatherK, 1500, 1.0},   {WeatherS, 5, 0.100},    {WeatherS, 25, 0.035},  {WeatherS, -1, 0.05},
      {WeatherS, 12.24, 0.063}};
  for (const Row& row : rows) EXPECT_NEAR(row.Table(row.Argument), row.Expected, 6e-4) << row.Argument;
  // A sharp bilge is k = 0.7 whatever its keels; bilge keels lower k; T outside 6..20 s.
  TNavoWeatherInputs in = WeatherBox(100, 20, 10, 5, 7.0);
  in.BilgeKeelArea = 30;
  const double withKeels = EvaluateWeatherCriterion(in).K;
  EXPECT_NEAR(withKeels, WeatherK(30.0 * 100 / (100 * 20)), 1e-12);
  EXPECT_LT(withKeels, 1.0);
  in.SharpBilge = true;
  EXPECT_DOUBLE_EQ(EvaluateWeatherCriterion(in).K, 0.7);
  in.GM = 400;  // a very stiff ship rolls quickly
  TNavoWeatherResult quick = EvaluateWeatherCriterion(in);
  EXPECT_LT(quick.T, 6);
  EXPECT_NEAR(quick.S, 0.1, 1e-6);
  in.GM = 0.05;
  TNavoWeatherResult slow = EvaluateWeatherCriterion(in);
  EXPECT_GT(slow.T, 20);
  EXPECT_NEAR(slow.S, 0.035, 1e-6);
}

// Where the Code's roll angle is worked for a ship outside those its tables were drawn
// from (B/d above 3.5, T above 20 s, KG/d - 1 outside -0.3 .. 0.5), or area a starts
// beyond the end of the curve mirrored to windward, the result says so, one sentence
// each with the figure; the Code's worked ship gets none.
TEST(WeatherCalculation, FiguresBeyondTheRollAnglesTablesAreSaid) {
  struct TCase {
    const char* Name;
    std::function<void(TNavoWeatherInputs&)> Change;
    std::vector<std::string> Notes;
  };
  const auto code = [](TNavoWeatherInputs&) {};
  const TCase cases[] = {
      {"the Code's worked ship", code, {}},
      // L 100, B 30 at d 2: B/d 15, X1 held at the table's last row.
      {"a wide barge", [](TNavoWeatherInputs& In) { In = WeatherBox(100, 30, 4, 2, 2); },
       {FormatUserString(1601, {"15.00", "0.80"})}},
      // C = 0.373 + 0.023·20/7 − 0.043·1.2 = 0.38711; T = 2·C·20/√0.5 = 21.898 s.
      {"a tender ship",
       [](TNavoWeatherInputs& In) {
         In.GM = 0.5;
         In.GZ = [](double phi) { return 0.5 * std::sin(phi * kDeg); };
       },
       {FormatUserString(1602, {"21.90", "0.035"})}},
      // KG 11 at d 7: KG/d − 1 = 0.571; r = 0.73 + 0.6·4/7 = 1.07286, and with the worked
      // ship's k 0.965, X1 0.91857, X2 0.89 and s 0.06355: φ1 = 109·k·X1·X2·√(r·s) = 22.454°.
      {"a high centre of gravity", [](TNavoWeatherInputs& In) { In.KG = 11; },
       {FormatUserString(1603, {"0.571", "22.5"})}},
      // Rolled back to −40° where the curve ends at 30°, so its mirror at −30°.
      {"a roll-back beyond the mirrored curve",
       [](TNavoWeatherInputs& In) {
         In.LastAngle = 30;
         In.RollBack = TNavoWeatherInputs::rbFixedAngle;
         In.RollBackAngle = -40;
       },
       {FormatUserString(1604, {"-40.0", "-30.0"})}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoWeatherInputs in = CodeWorkedShip();
    c.Change(in);
    const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
    ASSERT_TRUE(r.Calculated) << r.Reason;
    EXPECT_EQ(r.RangeNotes, c.Notes);
  }
}

TEST(WeatherCalculation, TheHeelingLeverPastNinetyDegreesFollowsTheSignedPower) {
  // L·cos^n φ: an integer power of a negative cosine is the real power (positive for even
  // n); any other power keeps the cosine's sign.
  TNavoWeatherInputs in;
  const double lever = 0.4;
  for (const double n : {1.0, 2.0, 3.0, 4.0, 1.5})
    for (const double phi : {30.0, 100.0, 120.0, 150.0, -135.0}) {
      SCOPED_TRACE(::testing::Message() << "n " << n << ", heel " << phi);
      in.CosPower = n;
      const double c = std::cos(phi * kDeg);
      const double expected = n == std::trunc(n) ? lever * std::pow(c, n)
                                                 : lever * std::copysign(std::pow(std::fabs(c), n), c);
      EXPECT_NEAR(WeatherHeelingLever(in, lever, phi), expected, 1e-12);
    }
  in.CosPower = 0;
  EXPECT_DOUBLE_EQ(WeatherHeelingLever(in, lever, 120.0), lever);
}

TEST(WeatherCalculation, TheSettingsACriterionMayChange) {
  const TNavoWeatherResult code = EvaluateWeatherCriterion(WeatherBox(100, 20, 10, 5, 7.0));
  ASSERT_TRUE(code.Calculated) << code.Reason;
  struct TCase {
    const char* Name;
    std::function<void(TNavoWeatherInputs&)> Change;
    std::function<void(const TNavoWeatherResult&)> Check;
  };
  const std::vector<TCase> cases = {
      {"rolled back to a fixed angle", [](TNavoWeatherInputs& in) {
         in.RollBack = TNavoWeatherInputs::rbFixedAngle;
         in.RollBackAngle = -25;
       },
       [](const TNavoWeatherResult& r) { EXPECT_DOUBLE_EQ(r.RollBackAngle, -25); }},
      {"rolled back by a user angle", [](TNavoWeatherInputs& in) {
         in.RollBack = TNavoWeatherInputs::rbUserAngle;
         in.RollBackAngle = 10;
       },
       [](const TNavoWeatherResult& r) { EXPECT_NEAR(r.RollBackAngle, r.Phi0 - 10, 1e-9); }},
      {"ratio b/a", [](TNavoWeatherInputs& in) {
         in.InvertRatio = true;
         in.RatioCompare = ctGreaterOrEqual;
       },
       [&](const TNavoWeatherResult& r) {
         EXPECT_NEAR(r.Ratio, 1.0 / code.Ratio, 1e-9);
         EXPECT_TRUE(r.Complies);
       }},
      {"no deck check without a static heel check", [](TNavoWeatherInputs& in) {
         in.UseMaxStaticHeel = false;
         in.DeckLine = false;
       },
       [](const TNavoWeatherResult& r) { EXPECT_TRUE(r.Complies) << r.Reason; }},
      {"levers falling with cos² heel", [](TNavoWeatherInputs& in) { in.CosPower = 2; },
       [&](const TNavoWeatherResult& r) {
         EXPECT_GT(r.Phi0, 0.0);
         EXPECT_GT(r.AreaB, code.AreaB);  // the gust lever falls away from the curve
       }},
      {"end angle not held by the vanishing angle", [](TNavoWeatherInputs& in) {
         in.LimitByVanishing = false;
         in.MaxHeel = 40;
       },
       [](const TNavoWeatherResult& r) { EXPECT_DOUBLE_EQ(r.Phi2, 40); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoWeatherInputs in = WeatherBox(100, 20, 10, 5, 7.0);
    c.Change(in);
    const TNavoWeatherResult r = EvaluateWeatherCriterion(in);
    ASSERT_TRUE(r.Calculated) << r.Reason;
    c.Check(r);
  }
}

}  // namespace
}  // namespace navo::test
