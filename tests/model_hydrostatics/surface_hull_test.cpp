// Hydrostatics of hulls modelled as subdivision surfaces: a creased box net keeps flat
// faces flat, so the closed forms hold at every subdivision level.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {
namespace {

// Box 0..L × -B/2..B/2 × 0..D, or its starboard half open on the centre plane; every
// edge of the net creased.
testnets::TNet BoxNet(float L, float B, float D, bool Half, bool Deck = true) {
  testnets::TNet net = testnets::Cube(L, Half ? B / 2 : B, D);
  for (auto& p : net.Points)
    if (!Half) p.Y -= B / 2;
  if (Half) net.Faces.erase(net.Faces.begin() + 2);  // the face at y = 0
  if (!Deck) net.Faces.erase(net.Faces.begin() + 1);
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  return net;
}

TEST(HydrostaticsSurface, CreasedBoxNetGivesTheBoxAtEveryLevel) {
  const float L = 24, B = 6, D = 4, T = 1.5f;
  for (bool half : {false, true}) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "half " << half << " level " << level);
      TNavoSubdivisionSurface surface;
      testnets::Build(surface, BoxNet(L, B, D, half));
      surface.GetLayer(0)->SetSymmetric(half);
      surface.SetDesiredSubdivisionLevel(level);
      surface.Rebuild();
      const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(surface);
      ASSERT_EQ(hull.Layers.size(), 1u);
      size_t facets = 0;
      for (const auto& face : hull.Layers[0].Faces) {
        EXPECT_TRUE(face.LeakPoints.empty());
        facets += face.Children.size();
      }
      // Each level splits every quadrilateral into four.
      EXPECT_EQ(facets, (half ? 5u : 6u) << (2 * level));

      TNavoMeshProperties props;
      LayerVolumeAndCentroid(*surface.GetLayer(0), props);
      EXPECT_NEAR(props.Volume, L * B * D, 1e-3);
      EXPECT_NEAR(props.VolCOG.X, L / 2, 1e-4);
      EXPECT_NEAR(props.VolCOG.Y, 0, 1e-4);
      EXPECT_NEAR(props.VolCOG.Z, D / 2, 1e-4);

      TNavoHydrostaticSettings settings;
      settings.ProjectLength = L;
      settings.ProjectBeam = B;
      settings.ProjectMainframeLocation = L / 2;
      TNavoHydrostaticCalc calc(hull, settings);
      calc.SetDraft(T);
      calc.Calculate();
      const auto& d = calc.Data();
      EXPECT_NEAR(d.MouldedVolume, L * B * T, 1e-4 * L * B * T);
      EXPECT_NEAR(d.CenterOfBuoyancy.Z, T / 2, 1e-5);
      EXPECT_NEAR(d.BMtransverse, B * B / (12 * T), 1e-4);
      EXPECT_NEAR(d.Waterplanearea, L * B, 1e-4 * L * B);
      EXPECT_NEAR(d.WettedSurface, L * B + 2 * (L + B) * T, 1e-4 * L * B);
      EXPECT_NEAR(d.BlockCoefficient, 1.0, 1e-4);
    }
  }
}

TEST(HydrostaticsSurface, OpenEdgesOffTheCentrePlaneLetWaterIn) {
  // The half box without its deck: the deck edge off the centre plane is a leak.
  const testnets::TNet net = BoxNet(24, 6, 4, true, false);
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, net);
  surface.GetLayer(0)->SetSymmetric(true);
  surface.Rebuild();
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(surface);
  size_t leaks = 0;
  for (const auto& face : hull.Layers[0].Faces) leaks += face.LeakPoints.size();
  EXPECT_GT(leaks, 0u);
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 24;
  settings.ProjectBeam = 6;
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(2.0f);
  calc.Calculate();
  EXPECT_FALSE(calc.Errors().Contains(feMakingWater));
  EXPECT_NEAR(calc.Data().MouldedVolume, 24 * 6 * 2, 1e-2);
  calc.SetHeelingAngle(60.0f);
  calc.Calculate();
  EXPECT_TRUE(calc.Errors().Contains(feMakingWater));
  EXPECT_EQ(calc.Data().TotVolume, 0.0f);
}

}  // namespace
}  // namespace navo
