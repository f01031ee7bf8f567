// Section areas of cut curves: holes and separate hulls, the missing side completed,
// chords across the dry part, and the surface's own cuts against the face integration.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/intersection.h"

namespace navo {
namespace {

// A closed loop of straight pieces (every point a knuckle).
std::unique_ptr<TNavoSpline> SplineLoop(const std::vector<T3DCoordinate>& Points) {
  auto spline = std::make_unique<TNavoSpline>();
  for (const auto& p : Points) spline->Add(p);
  spline->Add(Points.front());
  for (int32_t i = 0; i < spline->NumberOfPoints(); ++i) spline->SetKnuckle(i, true);
  spline->Rebuild();
  return spline;
}

TEST(Intersection, MoonPoolIsAHoleAndTwinHullsAreTwoOutlines) {
  TNavoIntersection wl;
  wl.FIntersectionType = fiWaterline;
  wl.FPlane = {0, 0, 1, -2};
  wl.FCalcBothSidesofHull = true;
  wl.Add(SplineLoop({{0, -4, 2}, {0, 4, 2}, {20, 4, 2}, {20, -4, 2}}));  // clockwise: turned around
  wl.Add(SplineLoop({{8, -1, 2}, {12, -1, 2}, {12, 1, 2}, {8, 1, 2}}));  // the moon pool
  float area;
  T3DCoordinate cog;
  T2DCoordinate inertia;
  ASSERT_TRUE(wl.CalculateArea({0, 0, 1, -2}, area, cog, inertia));
  EXPECT_NEAR(area, 160 - 8, 1e-3);
  EXPECT_NEAR(cog.X, 10, 1e-4);
  EXPECT_NEAR(cog.Y, 0, 1e-4);
  EXPECT_NEAR(cog.Z, 2, 1e-6);
  EXPECT_NEAR(inertia.X, 20 * 512.0 / 12 - 4 * 8.0 / 12, 1e-2);
  EXPECT_NEAR(inertia.Y, 8 * 8000.0 / 12 - 2 * 64.0 / 12, 1e-1);

  // Two hulls in one station, cut by the waterline z = 1.5 (chords across the tops).
  TNavoIntersection st;
  st.FIntersectionType = fiStation;
  st.FPlane = {1, 0, 0, -5};
  st.FCalcBothSidesofHull = true;
  st.Add(SplineLoop({{5, 2, 0}, {5, 4, 0}, {5, 4, 3}, {5, 2, 3}}));
  st.Add(SplineLoop({{5, -4, 0}, {5, -2, 0}, {5, -2, 3}, {5, -4, 3}}));
  ASSERT_TRUE(st.CalculateArea({0, 0, 1, -1.5f}, area, cog, inertia));
  EXPECT_NEAR(area, 2 * (2 * 1.5), 1e-4);
  EXPECT_NEAR(cog.X, 5, 1e-6);
  EXPECT_NEAR(cog.Y, 0, 1e-4);
  EXPECT_NEAR(cog.Z, 0.75, 1e-4);

  // Wholly dry: the centroid on the cut plane.
  ASSERT_TRUE(st.CalculateArea({0, 0, 1, 1}, area, cog, inertia));
  EXPECT_EQ(area, 0.0f);
  EXPECT_EQ(cog.X, 5.0f);

  TNavoIntersection diagonal;
  diagonal.FIntersectionType = fiDiagonal;
  diagonal.Add(SplineLoop({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}));
  EXPECT_FALSE(diagonal.CalculateArea({0, 0, 1, -1}, area, cog, inertia));
}

TEST(Intersection, SurfaceCutsAgreeWithTheFaceIntegration) {
  // Half of a creased box, symmetric; the station cuts one side and the area of both
  // comes back; the waterline of the heeled ship is integrated level beyond 45°.
  const float L = 24, B = 6, D = 4;
  testnets::TNet net = testnets::Cube(L, B / 2, D);
  net.Faces.erase(net.Faces.begin() + 2);
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, net);
  surface.GetLayer(0)->SetSymmetric(true);
  surface.SetDesiredSubdivisionLevel(2);
  surface.Rebuild();
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(surface);
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = L;
  settings.ProjectBeam = B;
  settings.ProjectMainframeLocation = 10;

  for (float heel : {0.0f, 20.0f, 60.0f}) {
    SCOPED_TRACE(heel);
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(2.0f);
    calc.SetHeelingAngle(heel);
    calc.Calculate();

    TNavoIntersection station;
    station.FIntersectionType = fiStation;
    station.FPlane = {1, 0, 0, -10};
    station.FUseHydrostaticsSurfacesOnly = true;
    station.Rebuild(surface);
    ASSERT_GT(station.Count(), 0);
    float area;
    T3DCoordinate cog;
    T2DCoordinate inertia;
    ASSERT_TRUE(station.CalculateArea(calc.WaterlinePlane(), area, cog, inertia));
    EXPECT_NEAR(area, calc.Data().Mainframearea, 1e-3);
    EXPECT_NEAR(cog.Y, calc.Data().MainFrameCOG.Y, 1e-3);
    EXPECT_NEAR(cog.Z, calc.Data().MainFrameCOG.Z, 1e-3);

    TNavoIntersection waterline;
    waterline.FIntersectionType = fiWaterline;
    waterline.FPlane = calc.WaterlinePlane();
    waterline.FUseHydrostaticsSurfacesOnly = true;
    waterline.FCalcBothSidesofHull = true;
    waterline.Rebuild(surface);
    ASSERT_TRUE(waterline.CalculateArea(calc.WaterlinePlane(), area, cog, inertia, nullptr, &calc));
    EXPECT_NEAR(area, calc.Data().Waterplanearea, 1e-3 * area);
    EXPECT_NEAR(inertia.X, calc.Data().WaterplaneMomInertia.X, 1e-3 * inertia.X);
    EXPECT_NEAR(inertia.Y, calc.Data().WaterplaneMomInertia.Y, 1e-3 * inertia.Y);
  }
}

TEST(Intersection, ALayerModelledOnBothSidesIsNotMirrored) {
  // A full box 40 × 8 × 4 in a layer that is not symmetric, and the same box as the
  // starboard half in a symmetric one: cut on one side only, both give the whole section.
  for (bool symmetric : {false, true}) {
    SCOPED_TRACE(symmetric);
    testnets::TNet net = testnets::Cube(40, symmetric ? 4 : 8, 4);
    if (symmetric) {
      net.Faces.erase(net.Faces.begin() + 2);  // open on the centre plane
    } else {
      for (T3DCoordinate& p : net.Points) p.Y -= 4;
    }
    for (const auto& f : net.Faces)
      for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
    TNavoSubdivisionSurface surface;
    testnets::Build(surface, net);
    surface.GetLayer(0)->SetSymmetric(symmetric);
    surface.Rebuild();

    // Below: the plane the cut is taken under. The bottom lying on it leaves no area, and
    // then no centroid off the cut's own line either.
    struct TCase {
      TNavoIntersectionType Type;
      T3DPlane Cut;
      T3DPlane Below;
      float Area;
      T3DCoordinate COG;
    };
    for (const TCase& c : {TCase{fiStation, {1, 0, 0, -10}, {0, 0, 1, -2}, 16, {10, 0, 1}},
                           TCase{fiWaterline, {0, 0, 1, -2}, {0, 0, 1, -2}, 320, {20, 0, 2}},
                           TCase{fiStation, {1, 0, 0, -37.5f}, {0, 0, 1, 0}, 0, {37.5f, 0, 0}}}) {
      TNavoIntersection cut;
      cut.FIntersectionType = c.Type;
      cut.FPlane = c.Cut;
      cut.FUseHydrostaticsSurfacesOnly = true;
      cut.Rebuild(surface);
      float area;
      T3DCoordinate cog;
      T2DCoordinate inertia;
      ASSERT_TRUE(cut.CalculateArea(c.Below, area, cog, inertia));
      EXPECT_NEAR(area, c.Area, 1e-3 * c.Area);
      EXPECT_NEAR(cog.X, c.COG.X, 1e-4);
      EXPECT_NEAR(cog.Y, c.COG.Y, 1e-4);
      EXPECT_NEAR(cog.Z, c.COG.Z, 1e-4);
    }
  }
}

TEST(Intersection, NoCentroidWithoutArea) {
  // An outline and the same outline begun at another corner, one a hole in the other: no
  // area, and the centroid stays on the cut plane instead of wherever the rounding of
  // nothing points.
  TNavoIntersection st;
  st.FIntersectionType = fiStation;
  st.FPlane = {1, 0, 0, -5};
  st.FCalcBothSidesofHull = true;
  const std::vector<T3DCoordinate> outline = {{5, 0.3f, 0}, {5, 4.1f, 0.2f}, {5, 3.7f, 3.1f}, {5, 0.9f, 2.9f}};
  st.Add(SplineLoop(outline));
  st.Add(SplineLoop({outline[2], outline[3], outline[0], outline[1]}));
  float area;
  T3DCoordinate cog;
  T2DCoordinate inertia;
  ASSERT_TRUE(st.CalculateArea({0, 0, 1, -1.7f}, area, cog, inertia));
  EXPECT_NEAR(area, 0.0f, 1e-5);
  EXPECT_EQ(cog.X, 5.0f);
  EXPECT_EQ(cog.Y, 0.0f);
  EXPECT_EQ(cog.Z, 0.0f);
}

}  // namespace
}  // namespace navo
