// The parametric surface base: differences, normal and curvatures on surfaces whose
// geometry is known exactly, the grid operations, and drawing into the test viewport.
#include "geometry/surfaces/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "geometry/geometry_error.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// A patch of the sphere of radius R: longitude 0..1 rad along U, latitude −0.5..0.5 rad
// along V.
class TSpherePatch : public TNavoSurface {
 public:
  explicit TSpherePatch(double Radius) : FRadius(Radius) {}
  T3DCoordinate Value(float U, float V) override {
    const double longitude = U;
    const double latitude = V - 0.5;
    return {static_cast<float>(FRadius * std::cos(latitude) * std::cos(longitude)),
            static_cast<float>(FRadius * std::cos(latitude) * std::sin(longitude)),
            static_cast<float>(FRadius * std::sin(latitude))};
  }

 private:
  double FRadius;
};

// The plane z = 0 with U along X and V along Y, scaled by Size.
class TFlatPatch : public TNavoSurface {
 public:
  explicit TFlatPatch(float Size = 1) : FSize(Size) {}
  T3DCoordinate Value(float U, float V) override { return {FSize * U, FSize * V, 0}; }

 private:
  float FSize;
};

// A cylinder of radius R about the Y axis: U around it (1 rad), V along it.
class TCylinderPatch : public TNavoSurface {
 public:
  explicit TCylinderPatch(double Radius) : FRadius(Radius) {}
  T3DCoordinate Value(float U, float V) override {
    return {static_cast<float>(FRadius * std::sin(U)), static_cast<float>(4 * V),
            static_cast<float>(FRadius * std::cos(U))};
  }

 private:
  double FRadius;
};

TEST(Surface, CurvaturesOnASphereWithinTheDifferenceStepsError) {
  for (double radius : {1.0, 10.0, 250.0}) {
    TSpherePatch sphere(radius);
    double worstGaussian = 0;
    double worstPrincipal = 0;
    for (int i = 0; i <= 8; ++i) {
      for (int j = 0; j <= 8; ++j) {
        const float u = 0.05f + 0.11f * i;
        const float v = 0.05f + 0.11f * j;
        const TNavoSurfaceCurvature c = sphere.Curvature(u, v);
        worstGaussian = std::max(worstGaussian, std::fabs(c.Gaussian * radius * radius - 1));
        // The normal points inwards, so both principal curvatures are +1/R.
        worstPrincipal = std::max({worstPrincipal, std::fabs(c.Min * radius - 1), std::fabs(c.Max * radius - 1),
                                   std::fabs(c.Mean * radius - 1)});
        EXPECT_LT(PointDistance(c.Normal, ScaleVector(c.Value, static_cast<float>(-1 / radius))), 0.02f);
      }
    }
    // Forward differences over 0.01 (here 0.01 rad) are first-order: the curvatures are
    // off by about half the step, 0.5 %, and by no more than the step, 1 %.
    // Single-precision points add little at these sizes.
    EXPECT_LT(worstGaussian, 0.01) << radius;
    EXPECT_LT(worstPrincipal, 0.01) << radius;
    std::printf("Sphere R = %g: Gaussian curvature within %.2f %% of 1/R^2, principal and mean within %.2f %%\n",
                radius, 100 * worstGaussian, 100 * worstPrincipal);
  }
}

TEST(Surface, CurvaturesHoldUpToTheFarEdges) {
  // Near U = 1 or V = 1 the differences step back from the edge; the second difference
  // must still span two steps, or it reads as flat (or as a saddle on a skewed patch).
  TSpherePatch sphere(1);
  TCylinderPatch cylinder(5);
  for (float edge : {0.98f, 0.985f, 0.99f, 0.995f, 1.0f}) {
    for (const auto& [u, v] : {std::pair{edge, 0.5f}, std::pair{0.5f, edge}, std::pair{edge, edge}}) {
      const TNavoSurfaceCurvature c = sphere.Curvature(u, v);
      EXPECT_NEAR(c.Gaussian, 1.0f, 0.02f) << u << " " << v;
      EXPECT_NEAR(c.Min, 1.0f, 0.02f) << u << " " << v;
      EXPECT_NEAR(c.Max, 1.0f, 0.02f) << u << " " << v;
    }
    const TNavoSurfaceCurvature k = cylinder.Curvature(edge, 0.5f);
    EXPECT_NEAR(std::max(std::fabs(k.Min), std::fabs(k.Max)), 0.2f, 4e-3f) << edge;
    EXPECT_NEAR(k.Gaussian, 0.0f, 1e-3f) << edge;
  }
  // The second differences on their own step back as well.
  const T3DCoordinate atEdge = sphere.SecondDeriveU(1.0f, 0.5f);
  EXPECT_GT(PointDistance(atEdge, ZeroPoint), 1e-5f);
  EXPECT_EQ(atEdge, sphere.SecondDeriveU(0.98f, 0.5f));
}

TEST(Surface, CylinderAndPlane) {
  TCylinderPatch cylinder(5);
  const TNavoSurfaceCurvature c = cylinder.Curvature(0.4f, 0.5f);
  EXPECT_NEAR(c.Gaussian, 0.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(c.Mean), 0.1f, 2e-3f);
  EXPECT_NEAR(std::max(std::fabs(c.Min), std::fabs(c.Max)), 0.2f, 4e-3f);
  EXPECT_NEAR(std::min(std::fabs(c.Min), std::fabs(c.Max)), 0.0f, 1e-3f);

  TFlatPatch flat;
  EXPECT_EQ(flat.Normal(0.3f, 0.6f), (T3DCoordinate{0, 0, 1}));
  T3DCoordinate value;
  T3DCoordinate normal;
  float curvatures[4] = {9, 9, 9, 9};
  flat.Curvature(0.3f, 0.6f, value, normal, curvatures[0], curvatures[1], curvatures[2], curvatures[3]);
  EXPECT_EQ(normal, (T3DCoordinate{0, 0, -1}));
  EXPECT_EQ(value, (T3DCoordinate{0.3f, 0.6f, 0}));
  for (float k : curvatures) EXPECT_EQ(k, 0.0f);
  // A small patch is not degenerate: the test is relative to the patch's size.
  TFlatPatch tiny(1e-3f);
  EXPECT_EQ(tiny.Curvature(0.5f, 0.5f).Normal, (T3DCoordinate{0, 0, -1}));
}

TEST(Surface, DifferencesAreNotDividedByTheStep) {
  TFlatPatch flat(2);
  const struct {
    float U, V;
    T3DCoordinate Expected;
  } cases[] = {
      {0.5f, 0.5f, {0.02f, 0, 0}}, {1.0f, 0.5f, {0.02f, 0, 0}},  // lowered to 0.99
  };
  for (const auto& c : cases) {
    const T3DCoordinate d = flat.FirstDeriveU(c.U, c.V);
    EXPECT_LT(PointDistance(d, c.Expected), 1e-6f);
    EXPECT_EQ(d, VectorDifference(flat.Value(1.0f, c.V), flat.Value(0.99f, c.V)));
  }
  EXPECT_LT(PointDistance(flat.FirstDeriveUV(1, 1), {0.02f, 0.02f, 0}), 1e-6f);
  EXPECT_LT(VectorLength(flat.SecondDeriveU(0.2f, 0.2f)), 1e-6f);
}

TEST(Surface, GridOperations) {
  TNavoNURBSurface surface;
  surface.SetCapacity(3, 2);
  surface.SetColCount(3);
  surface.SetRowCount(2);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) surface.SetPoint(r, c, {static_cast<float>(c), static_cast<float>(r), 0});
  }
  EXPECT_EQ(surface.Point(1, 2), (T3DCoordinate{2, 1, 0}));
  EXPECT_EQ(surface.Point(5, 5), ZeroPoint);
  EXPECT_THROW(surface.SetPoint(2, 0, {1, 1, 1}), TNavoGeometryError);
  EXPECT_THROW(surface.DeleteColumn(3), TNavoGeometryError);
  EXPECT_THROW(surface.DeleteRow(-1), TNavoGeometryError);
  EXPECT_EQ(surface.ConvertToNURBS(), nullptr);

  surface.Rebuild();
  surface.DeleteColumn(0);
  EXPECT_FALSE(surface.Build());
  EXPECT_EQ(surface.ColCount(), 2);
  EXPECT_EQ(surface.Point(1, 0), (T3DCoordinate{1, 1, 0}));
  surface.DeleteRow(1);  // the last row: only the count drops
  EXPECT_EQ(surface.RowCount(), 1);
  EXPECT_EQ(surface.Point(0, 1), (T3DCoordinate{2, 0, 0}));

  // Counts never outgrow the grid.
  surface.SetColCount(7);
  EXPECT_EQ(surface.ColCapacity(), 7);
  surface.SetCapacity(2, 1);
  EXPECT_EQ(surface.ColCount(), 2);
  EXPECT_TRUE(std::isfinite(surface.Value(0.5f, 0.5f).X));
}

TNavoNURBSurface& Grid4x4(TNavoNURBSurface& Surface) {
  Surface.SetCapacity(4, 4);
  Surface.SetColCount(4);
  Surface.SetRowCount(4);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      Surface.SetPoint(r, c, {static_cast<float>(10 * c), static_cast<float>(10 * r), static_cast<float>((r * c) % 3)});
    }
  }
  return Surface;
}

TEST(Surface, WireframeDrawsParameterLinesAndTheControlNet) {
  TNavoNURBSurface surface;
  Grid4x4(surface);
  surface.SetFragments(5);
  surface.SetColor(0x00336699);
  TNavoTestViewport viewport(200, 200);
  viewport.View = fvPlan;
  viewport.ModelMin = {0, 0, 0};
  viewport.ModelMax = {30, 30, 2};
  EXPECT_FALSE(surface.ShowVertices());
  surface.Draw(viewport);
  EXPECT_TRUE(surface.ShowVertices());
  const auto lines = viewport.Canvas().RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(lines.size(), 2u * 5 + 4 + 4);
  // Parameter lines first: constant U, then constant V, for each sample.
  for (int b = 0; b < 5; ++b) EXPECT_EQ(lines[0].Points[b], viewport.Project(surface.Value(0, b / 4.0f)));
  for (int a = 0; a < 5; ++a) EXPECT_EQ(lines[1].Points[a], viewport.Project(surface.Value(a / 4.0f, 0)));
  EXPECT_EQ(lines[0].Pen.Color, 0x00336699);
  EXPECT_EQ(lines[10].Pen.Color, 0x00808080);
  EXPECT_EQ(lines[10].Points.size(), 4u);
  const auto squares = viewport.Canvas().RecordsOf(TCanvasCall::Rectangle);
  ASSERT_EQ(squares.size(), 16u);
  const TPoint corner = viewport.Project(surface.Point(0, 0));
  EXPECT_EQ(squares[0].Points[0], (TPoint{corner.X - 2, corner.Y - 2}));
  EXPECT_EQ(squares[0].Brush.Style(), bsClear);
}

TEST(Surface, ShadedModeShadesTwoTrianglesPerCell) {
  TNavoNURBSurface surface;
  Grid4x4(surface);
  surface.SetFragments(4);
  surface.SetColor(0x00010203);
  TNavoTestViewport viewport(200, 200);
  viewport.Mode = vmShade;
  viewport.ModelMin = {0, 0, 0};
  viewport.ModelMax = {30, 30, 2};
  surface.Draw(viewport);
  ASSERT_EQ(viewport.ZBufferCalls.size(), 2u * 3 * 3);
  const TZBufferRecord& first = viewport.ZBufferCalls[0];
  EXPECT_EQ(first.Call, TZBufferCall::ShadeTriangle);
  EXPECT_EQ(first.Points[0], surface.Value(0, 0));
  EXPECT_EQ(first.Points[1], surface.Value(0, 1 / 3.0f));
  EXPECT_EQ(first.Points[2], surface.Value(1 / 3.0f, 1 / 3.0f));
  EXPECT_EQ(first.Colors, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_GT(viewport.PaintedPixels(), 0);
  // The control net is drawn in the shaded modes too.
  EXPECT_EQ(viewport.Canvas().RecordsOf(TCanvasCall::Polyline).size(), 8u);
  // Fragments that leave no cells still draw without dividing by zero.
  surface.SetFragments(1);
  viewport.ZBufferCalls.clear();
  surface.Draw(viewport);
  EXPECT_EQ(viewport.ZBufferCalls.size(), 2u);
}

TEST(Surface, BoxFromTheSamples) {
  TNavoNURBSurface surface;
  Grid4x4(surface);
  EXPECT_EQ(surface.Min(), (T3DCoordinate{0, 0, 0}));
  EXPECT_EQ(surface.Max().X, 30.0f);
  EXPECT_EQ(surface.Max().Y, 30.0f);
  EXPECT_GT(surface.Max().Z, 0.0f);
  EXPECT_LT(surface.Max().Z, 2.0f);
}

}  // namespace
}  // namespace navo
