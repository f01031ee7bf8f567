// The weather criterion of a set: box hulls with their silhouettes judged by scipy, the
// edge cases with their verdicts, the fishing gear's lever and the old records.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <filesystem>
#include <limits>
#include <sstream>

#include "criteria_makers.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "weather_box.h"
#include "graph/graph.h"
#include "platform/qt/qt_canvas.h"
#include "report/html_entities.h"
#include "stability/criterion_section.h"
#include "stability/criterion_support.h"
#include "support/hostile_translation.h"
#include "support/python_judge.h"
#include "support/qt_canvas_scope.h"

namespace navo::test {
namespace {

// The weather criterion as the built-in sets have it.
std::unique_ptr<TNavoWindMoment> CodeWeather() {
  auto c = std::make_unique<TNavoWindMoment>(nullptr);
  c->SetDescription("Weather");
  c->Area1ToUseHeel = true;
  c->Area1MaxHeelAngle = 50;
  c->LimitedByVanishingStabilityAngle = true;
  c->UseMaxAllowedStaticAngle = true;
  c->MaxAllowedStaticAngle = 16;
  c->UseDeckImmersionRatio = true;
  c->MaxAllowedAngleRatioDeckImmersion = 0.8f;
  return c;
}

TEST(WeatherCriterion, BoxHullsAgainstScipy) {
  const std::vector<std::array<double, 5>> boxes = {
      {100, 20, 12, 6, 8}, {60, 14, 7, 3.5, 5.2}, {150, 28, 16, 8, 10.5}};
  std::ostringstream input;
  input.precision(17);
  std::vector<TNavoWeatherResult> results;
  for (const auto& b : boxes) {
    TWeatherBox box(b[0], b[1], b[2], b[3], b[4]);
    auto weather = CodeWeather();
    weather->Silhouette = &box.Silhouette;
    weather->Calculate(box.Input, nullptr);
    const TNavoWeatherResult& r = weather->Result();
    ASSERT_TRUE(r.Calculated) << r.Reason;
    // The silhouette gives A = L (D − T) and Z = D / 2.
    EXPECT_NEAR(weather->WindArea(), b[0] * (b[2] - b[3]), 1e-2);
    EXPECT_NEAR(r.Lw1, r.P * b[0] * (b[2] - b[3]) * (b[2] / 2) / (1000 * box.Input.Displacement), 1e-6);
    results.push_back(r);
    input << box.Input.GMt << ' ' << box.BM << ' ' << r.Lw1 << ' ' << r.Lw2 << ' ' << r.Phi1 << '\n';
  }
  const std::string script = R"(
import sys, numpy as np
from scipy.optimize import brentq
from scipy.integrate import quad
for line in open(sys.argv[1]):
    gm, bm, lw1, lw2, phi1 = map(float, line.split())
    gz = lambda p: np.sin(np.radians(p)) * (gm + 0.5 * bm * np.tan(np.radians(p)) ** 2)
    phi0 = brentq(lambda p: gz(p) - lw1, 0.0, 60.0)
    phig = brentq(lambda p: gz(p) - lw2, 0.0, 60.0)
    a = quad(lambda p: lw2 - gz(p), phi0 - phi1, phig)[0]
    b = quad(lambda p: gz(p) - lw2, phig, 50.0)[0]
    print(repr(phi0), repr(a / b))
)";
  std::string output;
  ASSERT_TRUE(navo::test::RunPython(script, input.str(), output));
  std::istringstream lines(output);
  for (const TNavoWeatherResult& r : results) {
    double phi0 = 0, ratio = 0;
    ASSERT_TRUE(lines >> phi0 >> ratio) << output;
    EXPECT_NEAR(r.Phi0, phi0, 0.01);
    EXPECT_NEAR(r.Ratio, ratio, 0.005 * ratio);
    EXPECT_NEAR(r.Phi2, 50.0, 1e-9);
  }
}

struct TWeatherCase {
  const char* Name;
  std::function<void(TWeatherBox&, TNavoWindMoment&)> Change;
  bool Calculated;
  bool Complies;
  bool Capsizes;
  const char* ReasonPart;
};

TEST(WeatherCriterion, EdgeCasesAndTheirVerdicts) {
  const std::vector<TWeatherCase> cases = {
      {"ordinary box", [](TWeatherBox&, TNavoWindMoment&) {}, true, true, false, ""},
      {"no silhouette", [](TWeatherBox&, TNavoWindMoment& c) { c.Silhouette = nullptr; }, false, false, false,
       "silhouette"},
      {"GM 0", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.GMt = 0; }, false, false, false, "GM"},
      {"no deck line", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.DecklinePresent = false; }, true, false, false,
       "deck line"},
      {"no deck line, deck check off",
       [](TWeatherBox& b, TNavoWindMoment& c) {
         b.Input.DecklinePresent = false;
         c.UseDeckImmersionRatio = false;
       },
       true, true, false, ""},
      {"displacement 0: no lever", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.Displacement = 0; }, false, false,
       false, "displacement"},
      {"capsizing: a silhouette 60 m high",
       [](TWeatherBox& b, TNavoWindMoment&) {
         b.Silhouette.Items(0)->Curve().SetPoints(2, MakePoint(100, 0, 400));
         b.Silhouette.Items(0)->Curve().SetPoints(3, MakePoint(0, 0, 400));
       },
       true, false, true, "capsizes"},
      {"sharp bilge",
       [](TWeatherBox& b, TNavoWindMoment&) { b.Silhouette.SetSilhouetteHullType(htSharpBilge); }, true, true, false,
       ""},
      // No roll angle without a draught, a waterline length or a beam.
      {"draught 0", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.Draft = 0; }, false, false, false, "roll angle"},
      {"waterline length 0", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.Lwl = 0; }, false, false, false,
       "roll angle"},
      {"beam 0", [](TWeatherBox& b, TNavoWindMoment&) { b.ship.ProjectSettings().FProjectBeam = 0; }, false, false,
       false, "roll angle"},
      // Numbers that are not finite are named, never judged.
      {"KG not a number", [](TWeatherBox& b, TNavoWindMoment&) { b.Input.COG.Z = std::nanf(""); }, false, false,
       false, "KG"},
      {"wind speed not a number", [](TWeatherBox&, TNavoWindMoment& c) { c.WindSpeed = std::nanf(""); }, false,
       false, false, "wind speed"},
      {"gust factor not a number", [](TWeatherBox&, TNavoWindMoment& c) { c.WindGustMultiplier = std::nanf(""); },
       false, false, false, "gust factor"},
      {"deck immersion angle not a number",
       [](TWeatherBox& b, TNavoWindMoment&) { b.Input.DeckImmersionAngle = std::nanf(""); }, false, false, false,
       "deck immersion angle"},
      {"downflooding angle not a number",
       [](TWeatherBox& b, TNavoWindMoment&) { b.Input.DownfloodingAngle = std::nanf(""); }, false, false, false,
       "downflooding angle"},
      {"required ratio not a number", [](TWeatherBox&, TNavoWindMoment& c) { c.RequiredAreaRatio = std::nanf(""); },
       false, false, false, "required ratio"},
      {"drag coefficient not a number", [](TWeatherBox&, TNavoWindMoment& c) { c.DragCoefficient = std::nanf(""); },
       false, false, false, "drag coefficient"},
      {"wind speed infinite",
       [](TWeatherBox&, TNavoWindMoment& c) { c.WindSpeed = std::numeric_limits<float>::infinity(); }, false, false,
       false, "wind speed"},
      {"air density infinite",
       [](TWeatherBox&, TNavoWindMoment& c) { c.FAirDensity = std::numeric_limits<float>::infinity(); }, false, false,
       false, "air density"},
      {"wind table not a number",
       [](TWeatherBox&, TNavoWindMoment& c) {
         c.UseVariableWindSpeed = true;
         c.FUserSpeeds = {{1.0f, std::nanf("")}, {10.0f, std::nanf("")}};
       },
       false, false, false, "wind speed"},
      // The Code's roll period is worked out and shown whatever the roll-back: a length
      // that is no number refuses it, not C and T of -inf beside a verdict.
      {"waterline length infinite, rolled back by a given angle",
       [](TWeatherBox& b, TNavoWindMoment& c) {
         b.Input.Lwl = std::numeric_limits<float>::infinity();
         c.RollbackAngleType = raUserDefinedRollbackAngle;
         c.RollbackAngle = 5;
       },
       false, false, false, "waterline length"},
  };
  for (const TWeatherCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWeatherBox box(100, 20, 12, 6, 8);
    auto weather = CodeWeather();
    weather->Silhouette = &box.Silhouette;
    c.Change(box, *weather);
    weather->Calculate(box.Input, nullptr);
    const TNavoWeatherResult& r = weather->Result();
    EXPECT_EQ(r.Calculated, c.Calculated) << r.Reason;
    EXPECT_EQ(weather->Complies(), c.Complies) << r.Reason;
    EXPECT_EQ(r.Capsizes, c.Capsizes);
    EXPECT_NE(r.Reason.find(c.ReasonPart), std::string::npos) << r.Reason;
    // A refused result carries no NaN: neither the wind pressure nor the levers.
    for (const double x : {r.P, r.Lw1, r.Lw2, r.C, r.T, r.Phi1, r.Phi0, r.GustAngle, r.Phi2, r.RollBackAngle, r.AreaA,
                           r.AreaB, r.Ratio, static_cast<double>(weather->Lw1()), static_cast<double>(weather->Lw2()),
                           static_cast<double>(weather->StaticHeelingAngle()),
                           static_cast<double>(weather->GustHeelingAngle()), static_cast<double>(weather->AreaRatio()),
                           static_cast<double>(weather->WindPressure()), static_cast<double>(weather->WindArea()),
                           static_cast<double>(weather->VariableWindSpeed()),
                           static_cast<double>(weather->VariableWindHeight())})
      EXPECT_TRUE(std::isfinite(x));
    // Its report says why, shows no number that is none and passes no check.
    THTMLStringArray header, body, footer;
    weather->HTMLOutput(false, header, body, footer);
    std::string report;
    for (const std::string& line : body) report += line + "\n";
    for (const char* word : {"NAN", "INF"}) EXPECT_EQ(report.find(word), std::string::npos) << report;
    if (!c.Calculated) {
      EXPECT_NE(report.find(EscapeHTML(r.Reason)), std::string::npos) << report;
      EXPECT_EQ(report.find(YesNoText(true)), std::string::npos) << report;
    }
  }
}

TEST(WeatherCriterion, SharpBilgesAndBilgeKeelsSetK) {
  struct TCase {
    TNavoWindSilhouetteHullType Hull;
    float Keels;
    double K;
  };
  // Ak·100 / (L·B) = 2 for 40 m² on 100 × 20: k 0.88.
  for (const TCase c : {TCase{htRoundBilge, 0, 1.0}, TCase{htRoundBilge, 40, 0.88}, TCase{htSharpBilge, 40, 0.7}}) {
    TWeatherBox box(100, 20, 12, 6, 8);
    box.Silhouette.SetSilhouetteHullType(c.Hull);
    box.Silhouette.SetBilgeKeelArea(c.Keels);
    auto weather = CodeWeather();
    weather->Silhouette = &box.Silhouette;
    weather->Calculate(box.Input, nullptr);
    EXPECT_NEAR(weather->Result().K, c.K, 1e-6);
  }
}

// A trawler's weather criterion on the box, its warp pulling Force 4 m out, at a
// constant wind speed.
void RigWarp(TNavoWindMomentFishing& Fishing, TWeatherBox& Box, float Force) {
  Fishing.Silhouette = &Box.Silhouette;
  Fishing.UseVariableWindSpeed = false;
  Fishing.NominalDrumForce = Force;
  Fishing.HorizontalCableDeparture = 4;
}

TEST(WeatherCriterion, TheFishingGearAddsToTheGustLever) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TNavoWindMomentFishing fishing(nullptr);
  RigWarp(fishing, box, 20);
  struct TCase {
    float Vertical;
    double E;  // the cable's height above KG, 0 below it
  };
  for (const TCase c : {TCase{10, 2}, TCase{5, 0}}) {
    fishing.VerticalCableDeparture = c.Vertical;
    const double lw1 = fishing.SteadyWindHeelingArm(box.Input);
    EXPECT_NEAR(fishing.GustWindHeelingArm(box.Input),
                0.42 * lw1 * 1.5 + (0.15 * c.E + 4) * 20 / box.Input.Displacement, 1e-6);
  }
}

// A 5 t warp 4 m out, leaving below KG: the gust lever, 0.42 of the gust wind's plus the
// gear's, is below the steady one; the ship does not capsize, the gust angle is phi2.
TEST(WeatherCriterion, AWarpWhoseGustLeverIsBelowTheSteadyOneCapsizesNothing) {
  TWeatherBox box(100, 20, 12, 6, 8);
  TNavoWindMomentFishing fishing(nullptr);
  RigWarp(fishing, box, 5);
  fishing.VerticalCableDeparture = 5;
  fishing.Calculate(box.Input, nullptr);
  const TNavoWeatherResult& r = fishing.Result();
  ASSERT_TRUE(r.Calculated) << r.Reason;
  EXPECT_LT(fishing.Lw2(), fishing.Lw1());
  EXPECT_FALSE(r.Capsizes);
  EXPECT_GT(fishing.StaticHeelingAngle(), 0.0f);
  EXPECT_FLOAT_EQ(fishing.GustHeelingAngle(), static_cast<float>(r.Phi2));
  THTMLStringArray header, body, footer;
  fishing.HTMLOutput(false, header, body, footer);
  std::string report;
  for (const std::string& line : body) report += line;
  EXPECT_EQ(report.find("capsizes"), std::string::npos) << report;
}

// A metric criterion in a model in feet: the warp 10 m up and 4 m out pulling 20 t, on
// 2,000 LT with KG 20 ft, heels by (0.15 e + 4 m) 20 t / D, a lever in feet.
TEST(WeatherCriterion, TheFishingGearOfAMetricCriterionInAModelInFeet) {
  TWeatherBox box(100, 20, 12, 6, 8);
  box.ship.ProjectSettings().FProjectUnits = fuImperial_FT;
  box.Input.Displacement = 2000;
  box.Input.COG.Z = 20;
  TNavoWindMomentFishing fishing(nullptr);
  fishing.NominalDrumForce = 20;
  fishing.HorizontalCableDeparture = 4;
  fishing.VerticalCableDeparture = 10;
  const double foot = 0.304801, longTon = 1.016046976;
  const double e = 10 / foot - 20;
  EXPECT_NEAR(fishing.GustWindHeelingArm(box.Input), (0.15 * e + 4 / foot) * (20 / longTon) / 2000, 1e-6);
}

TEST(WeatherCriterion, OldRecordsReadTheirPressureAndRollBackFlag) {
  struct TCase {
    float Pressure;
    double Knots;
  };
  for (const TCase c : {TCase{51.37f, 50.54}, TCase{51.4f, 50.56}}) {
    TNavoWindMoment old(nullptr);
    old.SetFileVersion(fv321);
    old.RollbackAngleType = raUserDefinedRollbackAngle;
    TNavoFileBuffer buffer;
    old.SaveBinary(buffer);
    // The pressure written is the class's first field; put the old file's value there.
    const std::span<const uint8_t> written = buffer.ValidBytes();
    std::vector<uint8_t> bytes(written.begin(), written.end());
    const float pressure = old.WindPressure();
    const auto* p = reinterpret_cast<const uint8_t*>(&pressure);
    const auto at = std::search(bytes.begin(), bytes.end(), p, p + 4);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &c.Pressure, 4);
    TNavoFileBuffer patched;
    patched.Add(std::span<const uint8_t>(bytes));
    patched.Reset();
    TNavoWindMoment read(nullptr);
    read.SetFileVersion(fv321);
    read.LoadBinary(patched);
    EXPECT_FALSE(patched.Error());
    EXPECT_NEAR(read.WindSpeed, c.Knots, 0.01);
    EXPECT_EQ(read.RollbackAngleType, raUserDefinedRollbackAngle);
  }
}

// A box of 100 × 20 × 12 m at 6 m, KG 8 m, with the weather criterion drawn into its
// stability curve: areas a and b shaded.
TEST(WeatherCriterion, StabilityCurveWithTheAreasShaded) {
  test::QtCanvasScope qt;
  TWeatherBox box(100, 20, 12, 6, 8);
  TNavoCriterionSection set(nullptr);
  set.SetDescription("Weather criterion, box 100 x 20 x 12 m at 6 m, KG 8 m");
  TNavoCriterionbase* weather = set.Add(CodeWeather());
  const TBitmap picture = set.DrawGZCurve(box.Input, 1300, 950, nullptr, false);
  ASSERT_EQ(picture.Width(), 1300);
  TBitmap copy = picture;
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  ASSERT_TRUE(BitmapImage(copy).save(QString::fromStdString((folder / "weather_criterion.png").string()), "PNG"));
  EXPECT_TRUE(static_cast<TNavoWindMoment*>(weather)->Result().Calculated);
}

// Every mark the criterion draws into the stability curve is named before its angle or
// area: a mark reading only "=1.5\u00BA" says nothing.
TEST(WeatherCriterion, EveryMarkInTheCurveIsNamed) {
  TWeatherBox box(100, 20, 12, 6, 8);
  auto weather = CodeWeather();
  weather->Silhouette = &box.Silhouette;
  weather->SetDrawInStabilityCurve(true);
  TNavoGraph graph;
  weather->Calculate(box.Input, &graph);
  ASSERT_TRUE(weather->Result().Calculated);
  std::vector<std::string> marks;
  for (int32_t s = 0; s < graph.Count(); ++s)
    for (int32_t i = 0; i < graph.Series(s)->NumberOfPoints(); ++i)
      if (const std::string& label = graph.Series(s)->Point(i).PointLabel; !label.empty()) marks.push_back(label);
  ASSERT_EQ(marks.size(), 5u);  // areas a and b, the static, roll-back and gust angles
  for (const std::string& mark : marks) {
    const size_t equals = mark.find('=');
    ASSERT_NE(equals, std::string::npos) << mark;
    EXPECT_GE(equals, 4u) << mark;
  }
}

// Its report writes the translations of its labels as text.
TEST(WeatherCriterion, ItsReportWritesTranslationsAsText) {
  test::ExpectTranslationsStayText([] {
    TWeatherBox box(100, 20, 12, 6, 8);
    auto weather = CodeWeather();
    weather->Silhouette = &box.Silhouette;
    weather->UseVariableWindSpeed = true;
    weather->UseMaxAllowedStaticAngle = true;
    weather->UseDeckImmersionRatio = true;
    weather->Calculate(box.Input, nullptr);
    THTMLStringArray header, body, footer;
    weather->HTMLOutput(false, header, body, footer);
    std::vector<std::string> lines = {"<html>", "<body>", "<table>"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"</table>", "</body>", "</html>"});
    return lines;
  });
}

// The weather criterion refused for a wind speed, air density or drag coefficient that is
// no number shows its wind pressure as a dash with the reason.
TEST(WeatherCriterion, ARefusedPressureIsADashInTheReport) {
  TWeatherBox box(100, 20, 12, 6, 8);
  auto weather = CodeWeather();
  weather->Silhouette = &box.Silhouette;
  weather->DragCoefficient = std::numeric_limits<float>::infinity();
  weather->Calculate(box.Input, nullptr);
  EXPECT_FALSE(weather->WindPressureCalculated());
  EXPECT_EQ(weather->WindPressure(), 0.0f);
  THTMLStringArray header, body, footer;
  weather->HTMLOutput(false, header, body, footer);
  std::string pressureRow;
  for (const std::string& line : body)
    if (line.find(GetUserString(501)) != std::string::npos) pressureRow = line;
  EXPECT_NE(pressureRow.find(NotCalculatedHTML()), std::string::npos) << pressureRow;
}

// A barge of B/d 15 is beyond the roll angle's tables: the report says so under the
// ratio, its figures named; a box within them (B/d 3.33, KG/d - 1 = 0, T 10.2 s) gets no
// such row.
TEST(WeatherCriterion, ItsReportSaysWhereTheRollAngleIsBeyondItsTables) {
  struct TCase {
    double Beam, Depth, Draft, KG;
    std::vector<std::string> Notes;
  };
  for (const TCase& c : {TCase{30, 4, 2, 2, {FormatUserString(1601, {"15.00", "0.80"})}}, TCase{20, 10, 6, 6, {}}}) {
    SCOPED_TRACE(c.Beam / c.Draft);
    TWeatherBox box(100, c.Beam, c.Depth, c.Draft, c.KG);
    auto weather = CodeWeather();
    weather->Silhouette = &box.Silhouette;
    weather->Calculate(box.Input, nullptr);
    ASSERT_TRUE(weather->Result().Calculated) << weather->Result().Reason;
    THTMLStringArray header, body, footer;
    weather->HTMLOutput(false, header, body, footer);
    size_t ratio = body.size();
    for (size_t i = 0; i < body.size(); ++i)
      if (body[i].find(GetUserString(592)) != std::string::npos) ratio = i;
    ASSERT_LT(ratio, body.size());
    std::vector<std::string> notes;
    for (size_t i = ratio + 1; i < body.size() && body[i].find(GetUserString(1600)) != std::string::npos; ++i)
      notes.push_back(body[i]);
    ASSERT_EQ(notes.size(), c.Notes.size());
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_NE(notes[i].find(EscapeHTML(c.Notes[i])), std::string::npos) << notes[i];
  }
}

}  // namespace
}  // namespace navo::test
