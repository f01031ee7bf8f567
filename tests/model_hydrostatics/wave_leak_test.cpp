// A hull with a leak point floating on a wave: the water meets the point where the wave
// moves the hull, so an opening far above the wave leaves the balance as on a closed hull,
// and one that a crest reaches is named while a trough keeps it dry.
#include <gtest/gtest.h>

#include <cmath>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

constexpr double L = 60, B = 10, D = 8, T = 3;

// The box with a leak point at P on the face that holds it.
TNavoHydrostaticHull BoxLeakingAt(const TVector3d& P) {
  TNavoHydrostaticHull hull = hulls::Box(L, B, D, 6);
  for (auto& face : hull.Layers[0].Faces)
    if (P.X >= face.Min.X - 1e-9 && P.X <= face.Max.X + 1e-9 && P.Y >= face.Max.Y - 1e-9 && P.Z <= face.Max.Z) {
      face.LeakPoints.push_back(P);
      return hull;
    }
  ADD_FAILURE() << "no side face holds the point";
  return hull;
}

struct TBalanced {
  bool Found = false;
  TNavoCrosscurvesData Out;
  TNavoHydrostaticErrors Errors;
  bool Named = false;
  T3DCoordinate Opening;
};

// The box of draft T in still water balanced, free to trim, on a wave of length L and
// height 1 with its crest at Crest.
TBalanced OnWave(const TNavoHydrostaticHull& Hull, float Crest) {
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  TNavoHydrostaticCalc calc(Hull, settings);
  calc.SetDraft(static_cast<float>(T));
  calc.Calculate();
  const float displacement = calc.Data().Displacement;
  calc.SetDraft(0.0f);
  TNavoWaveSettings& wave = calc.Wavesettings();
  wave.FEnabled = true;
  wave.FWaveLength = static_cast<float>(L);
  wave.FWaveHeight = 1.0f;
  wave.FWaveTopLocation = Crest;
  TBalanced b;
  TNavoHydrostaticsHeel side = hhAuto;
  b.Found = calc.Balance(displacement, T3DCoordinate{static_cast<float>(L / 2), 0.0f, 2.0f}, true, true, side, b.Out);
  b.Errors = calc.Errors();
  b.Named = calc.LowestLeakPoint(b.Opening);
  return b;
}

TEST(WaveLeak, AnOpeningAboveTheWaveFloatsTheHullAsAClosedOne) {
  // 3.5 m above the still waterline, at the stern, on the side.
  const TNavoHydrostaticHull open = BoxLeakingAt({0, B / 2, 6.5});
  const TNavoHydrostaticHull closed = hulls::Box(L, B, D, 6);
  for (const float crest : {30.0f, 0.0f}) {
    SCOPED_TRACE(crest);
    const TBalanced o = OnWave(open, crest), c = OnWave(closed, crest);
    ASSERT_TRUE(c.Found);
    ASSERT_TRUE(o.Found) << "an opening 3 m above a 1 m wave lets no water in";
    // A wave as long as the box takes as much volume under its crest as its trough gives
    // back: the box floats at its still-water draught, level.
    EXPECT_NEAR(o.Out.Draft, T, 1e-3);
    EXPECT_NEAR(o.Out.Trim, 0.0, 2e-3);
    EXPECT_NEAR(o.Out.Draft, c.Out.Draft, 1e-5);
    EXPECT_NEAR(o.Out.Trim, c.Out.Trim, 1e-5);
    EXPECT_NEAR(o.Out.Displacement, c.Out.Displacement, 1e-3);
  }
}

TEST(WaveLeak, ACrestOverALowOpeningFloodsItAndATroughKeepsItDry) {
  // 0.3 m above the still waterline: half the wave's height is 0.5 m.
  const TNavoHydrostaticHull hull = BoxLeakingAt({0, B / 2, T + 0.3});
  const TBalanced crest = OnWave(hull, 0.0f);
  EXPECT_FALSE(crest.Found);
  EXPECT_TRUE(crest.Errors.Contains(feNotEnoughBuoyancy));
  ASSERT_TRUE(crest.Named) << "the failure names the opening the crest reaches";
  EXPECT_FLOAT_EQ(crest.Opening.X, 0.0f);
  EXPECT_FLOAT_EQ(crest.Opening.Z, static_cast<float>(T + 0.3));
  // Under the trough the opening stands 0.8 m above the water.
  const TBalanced trough = OnWave(hull, static_cast<float>(L / 2));
  ASSERT_TRUE(trough.Found);
  EXPECT_NEAR(trough.Out.Draft, T, 1e-3);
}

}  // namespace
}  // namespace navo
