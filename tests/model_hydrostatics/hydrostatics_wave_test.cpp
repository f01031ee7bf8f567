// The wave settings, and hulls in a wave: a box in a cosine wave judged by scipy, and the
// centroids of its sections, waterplane and lateral area in ship coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>

#include "foundation/file_buffer.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

TEST(WaveSettings, DefaultsFileVersionsAndTransformations) {
  TNavoWaveSettings wave;
  EXPECT_FALSE(wave.FEnabled);
  EXPECT_EQ(wave.FWaveLength, 5.0f);
  EXPECT_EQ(wave.FWaveHeight, 1.0f);
  EXPECT_EQ(wave.FWaveTopLocation, 0.0f);
  EXPECT_EQ(wave.FWaveProfile, fwCosinus);
  EXPECT_FALSE(wave.UseWave());
  wave.FEnabled = true;
  EXPECT_TRUE(wave.UseWave());
  EXPECT_NEAR(wave.Elevation(0), 0.5, 1e-12);
  EXPECT_NEAR(wave.Elevation(2.5), -0.5, 1e-12);
  // How the wave follows Move and Scale is its field list's (tests/commands, RecordWalk).
  wave.FWaveLength = 0.0f;
  EXPECT_FALSE(wave.UseWave());
  EXPECT_EQ(wave.Elevation(3), 0.0);

  TNavoWaveSettings written;
  written.FWaveHeight = 1.0f;
  written.FWaveProfile = fwTrochoidal;
  for (auto version : {fv426, fv427}) {
    TNavoFileBuffer buffer;
    written.SaveBinary(buffer, version);
    EXPECT_EQ(buffer.Count(), 17);
    buffer.Reset();
    TNavoWaveSettings read;
    read.LoadBinary(buffer, version);
    EXPECT_EQ(read.FWaveHeight, 1.0f);
    EXPECT_EQ(read.FWaveProfile, fwTrochoidal);
  }
}

TEST(WaveSettings, ElevationRangeWidensBoxes) {
  TNavoHydrostaticHull hull;
  TNavoHydrostaticSettings settings;
  TNavoHydrostaticCalc calc(hull, settings);
  calc.Wavesettings().FEnabled = true;
  calc.Wavesettings().FWaveLength = 100.0f;
  calc.Wavesettings().FWaveHeight = 4.0f;
  // From the crest to short of the next zero crossing: the range 0..2.
  TVector3d min{0, 0, 0}, max{20, 0, 0};
  calc.TransformWaveExtents({0, 0, 1}, min, max);
  EXPECT_NEAR(min.Z, -2.0, 1e-9);
  EXPECT_NEAR(max.Z, 2.0, 1e-9);
  EXPECT_EQ(min.X, 0.0);
  // Through a trough: 2 as well (the larger magnitude), moved on every axis by |n|.
  min = {30, 0, 0};
  max = {70, 1, 0};
  calc.TransformWaveExtents({0.6, 0, 0.8}, min, max);
  EXPECT_NEAR(max.X, 70 + 1.2, 1e-9);
  EXPECT_NEAR(min.Z, -1.6, 1e-9);
}

// A box in a cosine wave against scipy's quadrature of B∫(T + ζ)dx and ∫(T + ζ)²dx.
// On a fine net and on one of four faces 25 m long: the waterline follows the wave
// between the net's points.
TEST(HydrostaticsWave, BoxInACosineWaveAgreesWithScipy) {
  const double L = 100, B = 10, D = 10, T = 4;
  TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  struct TCase {
    double Crest, Length, Height;
  };
  const TCase cases[] = {{50, 100, 2}, {30, 70, 3}, {0, 100, 1.5}};
  std::string script = "from scipy.integrate import quad\nimport math\n";
  for (const TCase& c : cases) {
    std::ostringstream s;
    s.precision(17);
    s << "z=lambda x: " << c.Height / 2 << "*math.cos(2*math.pi*(x-" << c.Crest << ")/" << c.Length << ")\n"
      << "v=quad(lambda x: " << T << "+z(x),0," << L << ",limit=200)[0]\n"
      << "m=quad(lambda x: (" << T << "+z(x))**2/2,0," << L << ",limit=200)[0]\n"
      << "x=quad(lambda x: x*(" << T << "+z(x)),0," << L << ",limit=200)[0]\n"
      << "print(repr(" << B << "*v), repr(m/v), repr(x/v))\n";
    script += s.str();
  }
  ::setenv("NAVO_SCRIPT", script.c_str(), 1);
  FILE* pipe = ::popen("/usr/bin/python3 -c \"$NAVO_SCRIPT\"", "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[1024];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  ASSERT_EQ(::pclose(pipe), 0) << "/usr/bin/python3 with scipy is needed";
  std::istringstream lines(output);
  for (const TCase& c : cases) {
    double volume, kb, lcb;
    ASSERT_TRUE(lines >> volume >> kb >> lcb);
    for (int faces : {400, 4}) {
      const TNavoHydrostaticHull hull = hulls::Box(L, B, D, faces, true);
      TNavoHydrostaticCalc calc(hull, settings);
      calc.Wavesettings().FEnabled = true;
      calc.Wavesettings().FWaveTopLocation = static_cast<float>(c.Crest);
      calc.Wavesettings().FWaveLength = static_cast<float>(c.Length);
      calc.Wavesettings().FWaveHeight = static_cast<float>(c.Height);
      calc.SetDraft(static_cast<float>(T));
      calc.Calculate();
      SCOPED_TRACE(testing::Message() << "crest " << c.Crest << " length " << c.Length << " faces " << faces);
      EXPECT_NEAR(calc.Data().MouldedVolume, volume, 2e-4 * volume);
      EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Z, kb, 2e-4 * kb);
      EXPECT_NEAR(calc.Data().CenterOfBuoyancy.X, lcb, 2e-3);
      if (c.Crest == 50 && c.Length == L) {
        EXPECT_NEAR(volume, L * B * T, 1e-6 * volume);  // the crest keeps the volume
        EXPECT_NEAR(calc.Data().CenterOfBuoyancy.Z, T / 2 + c.Height * c.Height / (16 * T), 2e-4);
      }
    }
  }
}

TEST(HydrostaticsWave, MainFrameCentroidIsInShipCoordinatesLikeTheCentreOfBuoyancy) {
  // Box 40 × 8, draft 2, crest amidships (λ 40, H 1): the water stands 2.5 at the main
  // frame, and 1.5 at the ends.
  const double L = 40, B = 8, T = 2;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 8, true);
  TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  struct TCase {
    double MainFrame, Water;
  };
  for (const TCase& c : {TCase{20, 2.5}, TCase{10, 2.0}, TCase{35, T + 0.5 * std::cos(2 * std::numbers::pi * 15 / 40)}}) {
    SCOPED_TRACE(c.MainFrame);
    settings.ProjectMainframeLocation = static_cast<float>(c.MainFrame);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.Wavesettings().FEnabled = true;
    calc.Wavesettings().FWaveTopLocation = 20;
    calc.Wavesettings().FWaveLength = 40;
    calc.Wavesettings().FWaveHeight = 1;
    calc.SetDraft(static_cast<float>(T));
    calc.Calculate();
    ASSERT_TRUE(calc.Errors().Empty());
    EXPECT_NEAR(calc.Data().Mainframearea, B * c.Water, 1e-3);
    EXPECT_EQ(calc.Data().MainFrameCOG.X, static_cast<float>(c.MainFrame));
    EXPECT_NEAR(calc.Data().MainFrameCOG.Y, 0.0, 1e-5);
    EXPECT_NEAR(calc.Data().MainFrameCOG.Z, c.Water / 2, 1e-4);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(HydrostaticsWave, WaterplaneAndLateralCentroidsAreInShipCoordinates) {
  // Box 40 × 8, draft 2: in ship coordinates the water stands at h(x) = T + ζ(x), so the
  // lateral area is ∫h, its centroid (∫x h, ∫h²/2) / ∫h, and the waterplane, the surface
  // z = h(x), lies at T plus the mean elevation. Still water and two waves, one whose
  // crest is off the middle and whose length does not fit the ship. The hull follows the
  // wave at its facets' corners: fine ones keep the chords' error below the tolerances.
  const double L = 40, B = 8, T = 2;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 160, true);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  struct TCase {
    bool Wave;
    double Top, Length;
  };
  for (const TCase& c : {TCase{false, 0, 40}, TCase{true, 20, 40}, TCase{true, 10, 60}}) {
    SCOPED_TRACE(testing::Message() << c.Wave << " " << c.Top << " " << c.Length);
    auto zeta = [&](double X) { return c.Wave ? 0.5 * std::cos(2 * std::numbers::pi * (X - c.Top) / c.Length) : 0.0; };
    // Simpson's rule over the length.
    const int n = 2000;
    double area = 0, xMoment = 0, zMoment = 0, rise = 0;
    for (int i = 0; i <= n; ++i) {
      const double x = L * i / n, w = (i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * L / n / 3;
      const double h = T + zeta(x);
      area += w * h;
      xMoment += w * x * h;
      zMoment += w * h * h / 2;
      rise += w * zeta(x);
    }
    TNavoHydrostaticCalc calc(hull, settings);
    calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcLateralArea});
    calc.Wavesettings().FEnabled = c.Wave;
    calc.Wavesettings().FWaveTopLocation = static_cast<float>(c.Top);
    calc.Wavesettings().FWaveLength = static_cast<float>(c.Length);
    calc.Wavesettings().FWaveHeight = 1;
    calc.SetDraft(static_cast<float>(T));
    calc.Calculate();
    ASSERT_TRUE(calc.Errors().Empty());
    const TNavoHydrostaticsData& d = calc.Data();
    EXPECT_NEAR(d.LateralArea, area, 1e-3);
    EXPECT_NEAR(d.LateralCOG.X, xMoment / area, 5e-4);
    EXPECT_NEAR(d.LateralCOG.Z, zMoment / area, 1e-4);
    EXPECT_NEAR(d.WaterplaneCOG.X, L / 2, 1e-4);
    EXPECT_NEAR(d.WaterplaneCOG.Y, 0.0, 1e-5);
    EXPECT_NEAR(d.WaterplaneCOG.Z, T + rise / L, 1e-4);
  }
}

TEST(HydrostaticsWave, StationsNearTheEndsOfATrimmedHullHoldTheirWater) {
  // Box 40 × 8 trimmed 1 by the stern in a wave (crest amidships, λ 40, H 1): the water at
  // each station stands where the wave stands above the trimmed plane, at the very ends too.
  const double L = 40, B = 8;
  // Faces 0.1 long, so that the wave's chords over them stay within 1e-5 of it.
  const TNavoHydrostaticHull hull = hulls::Box(L, B, 5, 400, true);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.Wavesettings().FEnabled = true;
  calc.Wavesettings().FWaveTopLocation = 20;
  calc.Wavesettings().FWaveLength = 40;
  calc.Wavesettings().FWaveHeight = 1;
  calc.SetDraft(2);
  calc.SetTrim(-1);
  calc.Calculate();
  ASSERT_TRUE(calc.Errors().Empty());
  const T3DPlane& p = calc.Data().WaterlinePlane;
  ASSERT_GT(std::fabs(p.a), 0.01f);
  for (double x : {0.001, 0.01, 0.05, 10.0, 20.0, 39.95, 39.999}) {
    const double water = (calc.Wavesettings().Elevation(x) - p.d - p.a * x) / p.c;
    EXPECT_NEAR(calc.StationArea(x), B * water, 1e-3) << x;
  }
}

}  // namespace
}  // namespace navo
