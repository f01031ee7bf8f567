// Drawing of the surface through the test viewport: the calls made in wireframe and in
// the shaded modes, in their order, and a PNG of a shaded hull in the build folder.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/wave_services.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/colors.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// The cube at level 1, one crease along the edge from point 0 to point 1.
void CreasedCube(TNavoSubdivisionSurface& S) {
  testnets::TNet cube = testnets::Cube(20, 20, 20);
  cube.Creases = {{0, 1}};
  testnets::Build(S, cube);
  S.GetLayer(0)->SetColor(RGBColor(200, 100, 50));
  S.Rebuild();
}

std::vector<const TCanvasRecord*> Lines(const TRecordingCanvas& C) {
  std::vector<const TCanvasRecord*> result;
  for (const auto& r : C.Records) {
    if (r.Call == TCanvasCall::LineTo) result.push_back(&r);
  }
  return result;
}

TEST(SubdivisionDrawing, WireframeDrawsInteriorEdgesBordersCreasesControlNetAndPointsInOrder) {
  TNavoSubdivisionSurface s;
  CreasedCube(s);
  s.ShowInteriorEdges = true;
  TNavoTestViewport viewport;
  s.Draw(viewport);
  const auto lines = Lines(viewport.Canvas());
  // Per face: 4 interior edges in the layer colour, then its 8 border pieces dimmed to
  // 60 %; after all faces the crease pieces (2 faces × 2 halves) in the crease colour
  // and pen width; then the 12 control edges, the crease one 2 pixels wide in its colour.
  ASSERT_EQ(lines.size(), 6u * 12u + 4u + 12u);
  const TColor dimmed = RGBColor(120, 60, 30);
  for (size_t f = 0; f < 6; ++f) {
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lines[f * 12 + k]->Pen.Color, RGBColor(200, 100, 50));
    for (size_t k = 4; k < 12; ++k) EXPECT_EQ(lines[f * 12 + k]->Pen.Color, dimmed);
  }
  for (size_t k = 72; k < 76; ++k) {
    EXPECT_EQ(lines[k]->Pen.Color, s.CreaseColor);
    EXPECT_EQ(lines[k]->Pen.Width, s.CreaseEdgePenWidth);
  }
  int32_t creaseEdges = 0;
  for (size_t k = 76; k < lines.size(); ++k) {
    const bool crease = lines[k]->Pen.Color == s.CreaseEdgeColor;
    creaseEdges += crease;
    EXPECT_EQ(lines[k]->Pen.Width, crease ? 2 : 1);
    if (!crease) {
      EXPECT_EQ(lines[k]->Pen.Color, s.EdgeColor);
    }
  }
  EXPECT_EQ(creaseEdges, 1);
  // Then the 8 control points: black pen, filled in their state colours, after every
  // line.
  int32_t rectangles = 0;
  size_t lastLine = 0;
  for (size_t i = 0; i < viewport.Canvas().Records.size(); ++i) {
    const TCanvasRecord& r = viewport.Canvas().Records[i];
    if (r.Call == TCanvasCall::LineTo) lastLine = i;
    if (r.Call != TCanvasCall::Rectangle) continue;
    ++rectangles;
    EXPECT_GT(i, lastLine);
    EXPECT_EQ(r.Pen.Color, clBlack);
    EXPECT_EQ(r.Points[1].X - r.Points[0].X, 2 * s.ControlPointSize);
  }
  EXPECT_EQ(rectangles, 8);
}

TEST(SubdivisionDrawing, SelectedFaceShowsItsNormals) {
  TNavoSubdivisionSurface s;
  CreasedCube(s);
  s.ShowInteriorEdges = true;
  s.ShowControlNet = false;
  s.GetControlFace(0)->SetSelected(true);
  TNavoTestViewport viewport;
  viewport.Scale = 4;  // unit normals several pixels long on screen
  s.GetControlFace(0)->Draw(viewport);
  int32_t normals = 0;
  for (const TCanvasRecord* r : Lines(viewport.Canvas())) normals += r->Pen.Color == s.NormalColor;
  EXPECT_EQ(normals, 9);  // every distinct point of the four children
  for (const TCanvasRecord* r : Lines(viewport.Canvas())) {
    if (r->Pen.Color != s.NormalColor) {
      EXPECT_EQ(r->Pen.Color, s.Selectedcolor);
    }
  }
}

TEST(SubdivisionDrawing, ShadedModesCallTheViewportInOrder) {
  TNavoSubdivisionSurface s;
  CreasedCube(s);
  {
    TNavoTestViewport viewport;
    viewport.Mode = vmShade;
    s.Draw(viewport);
    // 6 faces × 4 children × 2 fan triangles in the layer colour, then the 12 control
    // edges as depth-tested lines.
    ASSERT_EQ(viewport.ZBufferCalls.size(), 48u + 12u);
    for (size_t i = 0; i < 48; ++i) {
      EXPECT_EQ(viewport.ZBufferCalls[i].Call, TZBufferCall::ShadeTriangle);
      EXPECT_EQ(viewport.ZBufferCalls[i].Colors, (std::vector<int32_t>{200, 100, 50}));
    }
    for (size_t i = 48; i < 60; ++i) EXPECT_EQ(viewport.ZBufferCalls[i].Call, TZBufferCall::DrawLine);
    EXPECT_GT(viewport.PaintedPixels(), 100);
  }
  {
    // Under water: the waterline z = 10 cuts every side face.
    s.ShadeUnderWater = true;
    s.UnderWaterColor = RGBColor(0, 0, 255);
    s.WaterlinePlane = T3DPlane{0, 0, 1, -10};
    s.ShowControlNet = false;
    TNavoTestViewport viewport;
    viewport.Mode = vmShade;
    s.Draw(viewport);
    int32_t below = 0, above = 0;
    for (const auto& call : viewport.ZBufferCalls) {
      if (call.Call == TZBufferCall::ShadeTriangleFrontBack) {
        ++below;
        EXPECT_EQ(call.Colors, (std::vector<int32_t>{0, 0, 255, 0, 0, 255}));  // wet seen from either side
        for (const auto& p : call.Points) EXPECT_LE(p.Z, 10.0f + 1e-4f);
      } else if (call.Call == TZBufferCall::ShadeTriangle) {
        ++above;
        for (const auto& p : call.Points) EXPECT_GE(p.Z, 10.0f - 1e-4f);
      }
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    s.ShadeUnderWater = false;
  }
  {
    TNavoTestViewport viewport;
    viewport.Mode = vmShadeGauss;
    s.Draw(viewport);
    EXPECT_TRUE(s.GaussCurvatureCalculated());
    ASSERT_EQ(viewport.ZBufferCalls.size(), 48u);
    for (const auto& call : viewport.ZBufferCalls) EXPECT_EQ(call.Call, TZBufferCall::ShadeTriangleCorners);
  }
  {
    TNavoTestViewport viewport;
    viewport.Mode = vmMeanCurvature;
    s.Draw(viewport);
    ASSERT_EQ(viewport.ZBufferCalls.size(), 48u);
    for (const auto& call : viewport.ZBufferCalls) EXPECT_EQ(call.Call, TZBufferCall::ShadeTriangleCurvature);
  }
  {
    // A symmetric layer drawn with its mirror: every triangle twice.
    s.DrawMirror = true;
    TNavoTestViewport viewport;
    viewport.Mode = vmEnvironmentMap;
    s.Draw(viewport);
    ASSERT_EQ(viewport.ZBufferCalls.size(), 96u);
    EXPECT_EQ(viewport.ZBufferCalls[1].Points[0].Y, -viewport.ZBufferCalls[0].Points[0].Y);
  }
}

// A water surface sloping along X, h(x) = 0.25·(x − 10): linear, so the split of a
// triangle lies exactly on it.
class TSlopingWater : public TNavoWaveServices {
 public:
  long double WaveHeight(long double X) const override { return 0.25L * (X - 10.0L); }
  void WaveHeightExtremes(long double X1, long double X2, long double& Low, long double& High) const override {
    Low = std::min(WaveHeight(X1), WaveHeight(X2));
    High = std::max(WaveHeight(X1), WaveHeight(X2));
  }
};

TEST(SubdivisionDrawing, UnderWaterShadingFollowsTheWaveAndKeepsTheHullInPlace) {
  // The cube 0..20 with the waterline z = 10 and the water rising by 5 from aft to
  // forward: the wet part ends at z = 10 + h(x), on both sides, while every drawn corner
  // stays where the hull is (no point leaves the cube's box).
  TNavoSubdivisionSurface s;
  CreasedCube(s);
  s.GetLayer(0)->SetSymmetric(true);
  s.DrawMirror = true;
  s.ShowControlNet = false;
  s.ShadeUnderWater = true;
  s.UnderWaterColor = RGBColor(0, 0, 255);
  s.WaterlinePlane = T3DPlane{0, 0, 1, -10};
  TSlopingWater water;
  struct TRow {
    const char* Name;
    bool Wave;
  };
  for (const TRow& row : {TRow{"still water", false}, TRow{"sloping water", true}}) {
    SCOPED_TRACE(row.Name);
    if (row.Wave) BindWave(s, water);
    TNavoTestViewport viewport;
    viewport.Mode = vmShade;
    s.Draw(viewport);
    s.ClearWaveData();
    int32_t below = 0, above = 0, mirrored = 0;
    float highestWet = -1e9f;
    for (const auto& call : viewport.ZBufferCalls) {
      const bool wet = call.Call == TZBufferCall::ShadeTriangleFrontBack;
      if (!wet && call.Call != TZBufferCall::ShadeTriangle) continue;
      (wet ? below : above) += 1;
      for (const auto& p : call.Points) {
        const float level = 10.0f + (row.Wave ? static_cast<float>(water.WaveHeight(p.X)) : 0.0f);
        if (wet) {
          EXPECT_LE(p.Z, level + 1e-4f) << p.X;
          highestWet = std::max(highestWet, p.Z);
        } else {
          EXPECT_GE(p.Z, level - 1e-4f) << p.X;
        }
        EXPECT_GE(p.Z, s.Min().Z - 1e-4f);
        EXPECT_LE(p.Z, s.Max().Z + 1e-4f);
        mirrored += p.Y < -1e-3f;
      }
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    EXPECT_GT(mirrored, 0);
    // Forward the wet part rises well above the still waterline.
    if (row.Wave) {
      EXPECT_GT(highestWet, 11.5f);
    } else {
      EXPECT_NEAR(highestWet, 10.0f, 1e-4f);
    }
  }
  EXPECT_FALSE(s.UseWave());
}

// A hull-like box: narrowed bow, creased sheer and keel, both sides drawn. Written to
// subdivision_hull.png in the build folder.
TEST(SubdivisionDrawing, ShadedHullPicture) {
  testnets::TNet hull;
  const float xs[] = {0, 20, 40, 60};
  const float beam[] = {7, 8, 8, 0.5f};
  for (int32_t i = 0; i < 4; ++i) {
    hull.Points.push_back({xs[i], 0, i == 3 ? 4.0f : 0.0f});              // keel
    hull.Points.push_back({xs[i], beam[i], i == 3 ? 5.0f : 2.0f});       // bilge
    hull.Points.push_back({xs[i], beam[i] * 1.05f, 9.0f});                // sheer
  }
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t a = 3 * i, b = 3 * (i + 1);
    hull.Faces.push_back({a, b, b + 1, a + 1});
    hull.Faces.push_back({a + 1, b + 1, b + 2, a + 2});
  }
  hull.Faces.push_back({0, 1, 2});  // transom (one side)
  TNavoSubdivisionSurface s;
  testnets::Build(s, hull);
  s.SetSubdivisionMode(fmCatmullClark);
  s.SetDesiredSubdivisionLevel(3);
  s.DrawMirror = true;
  s.ShowControlNet = false;
  s.ShadeUnderWater = true;
  s.UnderWaterColor = RGBColor(40, 90, 200);
  s.WaterlinePlane = T3DPlane{0, 0, 1, -4};
  s.GetLayer(0)->SetColor(RGBColor(230, 230, 215));
  TNavoTestViewport viewport(480, 320);
  viewport.Mode = vmShade;
  viewport.View = fvPerspective;
  viewport.Angle = 35;
  viewport.Elevation = 20;
  viewport.Scale = 6;
  viewport.Origin = TPoint{240, 170};
  viewport.ModelMin = T3DCoordinate{0, -9, 0};
  viewport.ModelMax = T3DCoordinate{60, 9, 9};
  viewport.ClearImage();
  s.Draw(viewport);
  EXPECT_GT(viewport.PaintedPixels(), 10000);
  const TBitmap& image = viewport.Image();
  QImage picture(image.Width(), image.Height(), QImage::Format_RGB32);
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      const TColor c = image.Pixel(x, y);
      picture.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  }
  const std::string path = std::string(NAVO_BINARY_DIR) + "/subdivision_hull.png";
  EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(SubdivisionDrawing, ZebraStripes) {
  // A flat plate facing the eye: every corner in the same stripe just below |cos| = 1
  // (stripe 39, odd), so each triangle is drawn whole in the zebra colour.
  TNavoSubdivisionSurface s;
  s.AddControlFace({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, 4)->SetLayer(s.GetLayer(0));
  s.GetLayer(0)->SetColor(RGBColor(200, 100, 50));
  s.ZebraColor = RGBColor(10, 20, 30);
  s.ShowControlNet = false;
  s.Rebuild();
  {
    // The eye a little off the plate's axis, so that no corner sees it at |cos| = 1.
    TNavoTestViewport viewport;
    viewport.ModelMin = viewport.ModelMax = T3DCoordinate{5, 0, 5};
    viewport.Mode = vmShadeZebra;
    s.Draw(viewport);
    ASSERT_EQ(viewport.ZBufferCalls.size(), 8u);
    for (const auto& call : viewport.ZBufferCalls) EXPECT_EQ(call.Colors, (std::vector<int32_t>{10, 20, 30}));
  }
  {
    // Bent away from the eye: the stripes cut the triangles, and both colours show.
    s.GetControlPoint(2)->SetCoordinate(T3DCoordinate{1, 1.5f, 1});
    s.GetControlPoint(3)->SetCoordinate(T3DCoordinate{-1, 1.5f, 1});
    s.Rebuild();
    TNavoTestViewport viewport;
    viewport.Mode = vmShadeZebra;
    s.Draw(viewport);
    EXPECT_GT(viewport.ZBufferCalls.size(), 8u);
    int32_t zebra = 0, layer = 0;
    for (const auto& call : viewport.ZBufferCalls) {
      zebra += call.Colors == std::vector<int32_t>{10, 20, 30};
      layer += call.Colors == std::vector<int32_t>{200, 100, 50};
    }
    EXPECT_GT(zebra, 0);
    EXPECT_GT(layer, 0);
    EXPECT_EQ(zebra + layer, static_cast<int32_t>(viewport.ZBufferCalls.size()));
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// Environment mapping: smooth points carry their own normals; across a crease the two
// sides keep their own face normals.
TEST(SubdivisionDrawing, EnvironmentMapNormalsStaySharpAtCreases) {
  testnets::TNet cube = testnets::Cube(20, 20, 20);
  for (const auto& f : cube.Faces) {
    for (size_t k = 0; k < f.size(); ++k) cube.Creases.emplace_back(f[k], f[(k + 1) % f.size()]);
  }
  TNavoSubdivisionSurface s;
  testnets::Build(s, cube);
  s.ShowControlNet = false;
  s.Rebuild();
  TNavoTestViewport viewport;
  viewport.Mode = vmEnvironmentMap;
  s.Draw(viewport);
  ASSERT_EQ(viewport.ZBufferCalls.size(), 48u);
  for (const auto& call : viewport.ZBufferCalls) {
    ASSERT_EQ(call.Call, TZBufferCall::ShadeTriangleEnvMap);
    // All corners of a flat side of the creased box have the side's normal.
    for (int32_t k = 3; k < 6; ++k) {
      const T3DCoordinate n = call.Points[k];
      EXPECT_NEAR(std::fabs(n.X) + std::fabs(n.Y) + std::fabs(n.Z), 1.0, 1e-5);
    }
  }
}

}  // namespace
}  // namespace navo
