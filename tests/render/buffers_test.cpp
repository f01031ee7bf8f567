// Depth buffer order rules and the alpha buffer's blending of translucent layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "raster_fixture.h"
#include "render/camera.h"
#include "render/lines.h"
#include "render/shade_point.h"

namespace navo {
namespace {

// Draws flat-coloured triangles into small pictures and checks how depth and translucency decide
// each pixel. A larger Z is nearer the viewer. Opaque triangles compete as they are drawn, while
// translucent ones show only after Blend, which therefore has to follow the last draw. Results are
// compared between drawing orders, with a separately written compositor, or with fixed values. The
// last tests use the alpha buffer directly and run camera, depth buffer and line drawing together.
struct TLayer {
  std::array<TShadePoint, 3> Corners;
  uint8_t R, G, B, Alpha;
};

void DrawLayer(TRasterFixture& f, const TLayer& layer) {
  RasteriseTriangle(f.Target(), layer.Corners[0], layer.Corners[1], layer.Corners[2], layer.R, layer.G, layer.B,
                    layer.Alpha);
}

// All three corners share z, which lets Composite and its sort read a layer's depth from
// Corners[0] alone.
TLayer Sheet(float z, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha, int shift = 0) {
  return {{Corner(-5 + shift, -3, z), Corner(40 + shift, 2, z), Corner(6, 45 + shift, z)}, r, g, b, alpha};
}

TEST(ZBuffer, OpaqueTrianglesGiveTheSameBytesInEitherOrder) {
  // Two crossing triangles: each is in front over part of the other.
  const TLayer a{{Corner(0, 0, 0.2f), Corner(30, 5, 0.9f), Corner(3, 25, 0.2f)}, 200, 10, 10, 255};
  // Depth runs from 0.4 at the left corner to 0.6 on the right, against 0.2 to 0.9 in a, so b wins
  // on the left and a near its right tip.
  const TLayer b{{Corner(28, 0, 0.6f), Corner(2, 12, 0.4f), Corner(26, 24, 0.6f)}, 10, 200, 10, 255};
  TRasterFixture first(32, 26), second(32, 26);
  DrawLayer(first, a), DrawLayer(first, b);
  DrawLayer(second, b), DrawLayer(second, a);
  int differences = 0, red = 0, green = 0;
  for (size_t i = 0; i < first.Picture.size(); ++i) {
    differences += first.Picture[i] != second.Picture[i];
    red += first.Picture[i] == PackPixel(200, 10, 10);
    green += first.Picture[i] == PackPixel(10, 200, 10);
  }
  // Only pixels where the depths lie within the tolerance may differ.
  EXPECT_LE(differences, 2);
  // Both colours must show, or equal pictures could simply mean that one triangle covered the
  // other or that nothing was drawn.
  EXPECT_GT(red, 50);
  EXPECT_GT(green, 50);
}

TEST(ZBuffer, AtEqualDepthTheFirstTriangleStays) {
  TRasterFixture f(20, 20);
  DrawLayer(f, Sheet(0.5f, 255, 0, 0, 255));
  DrawLayer(f, Sheet(0.5f + 0.5f * kDepthTolerance, 0, 0, 255, 255));
  EXPECT_EQ(f.At(10, 10), PackPixel(255, 0, 0));
  // Twice the tolerance clears the stored depth whether that is still 0.5 or was raised by the
  // half step before.
  DrawLayer(f, Sheet(0.5f + 2 * kDepthTolerance, 0, 0, 255, 255));
  EXPECT_EQ(f.At(10, 10), PackPixel(0, 0, 255));
}

// A reference compositor: blends the layers in front of the opaque depth far to near,
// channel + floor((fragment - channel) x alpha / 256).
uint32_t Composite(uint32_t background, float opaqueDepth, std::vector<TLayer> layers) {
  // Ascending Z puts the farthest layer first. The vector is a copy, so the caller's order is
  // untouched.
  std::sort(layers.begin(), layers.end(), [](const TLayer& a, const TLayer& b) { return a.Corners[0].Z < b.Corners[0].Z; });
  int c[3] = {PixelRed(background), PixelGreen(background), PixelBlue(background)};
  for (const TLayer& l : layers) {
    if (l.Corners[0].Z <= opaqueDepth + kDepthTolerance) continue;
    const int f[3] = {l.R, l.G, l.B};
    for (int i = 0; i < 3; ++i) {
      const int delta = (f[i] - c[i]) * l.Alpha;
      // Integer division truncates towards zero, so negative steps are rounded down by hand. Going
      // from 90 to 0 at alpha 100, delta is -9000 and the step is -(9255 / 256) = -36, giving 54;
      // plain division would give -35.
      c[i] += delta >= 0 ? delta / 256 : -((-delta + 255) / 256);
    }
  }
  return PackPixel(c[0], c[1], c[2]);
}

TEST(AlphaBuffer, ThreeLayersBlendAlikeInAllSixOrders) {
  const std::vector<TLayer> layers = {Sheet(0.3f, 255, 0, 0, 100), Sheet(0.6f, 0, 255, 0, 170),
                                      Sheet(0.8f, 20, 40, 250, 60)};
  const TLayer floor{{Corner(-10, -10, 0.1f), Corner(60, -10, 0.1f), Corner(-10, 80, 0.1f)}, 90, 90, 90, 255};
  // next_permutation reaches all six orders only when it starts from the sorted one.
  std::array<int, 3> order = {0, 1, 2};
  std::vector<uint32_t> firstPicture;
  int orders = 0;
  do {
    TRasterFixture f(32, 32);
    DrawLayer(f, floor);
    for (int i : order) DrawLayer(f, layers[i]);
    f.Blend();
    if (firstPicture.empty()) firstPicture = f.Picture;
    EXPECT_EQ(f.Picture, firstPicture) << "order " << order[0] << order[1] << order[2];
    // Agreement between orders alone would also pass if all six were wrong in the same way.
    EXPECT_EQ(f.At(10, 10), Composite(PackPixel(90, 90, 90), 0.1f, layers));
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 6);
}

TEST(AlphaBuffer, HiddenLayerLeavesNoTrace) {
  const TLayer hidden = Sheet(0.3f, 255, 0, 0, 128), front = Sheet(0.7f, 0, 0, 255, 128);
  const TLayer wall{{Corner(-10, -10, 0.5f), Corner(60, -10, 0.5f), Corner(-10, 80, 0.5f)}, 90, 90, 90, 255};
  // Drawn first, the hidden layer meets no wall yet, so its fragment must still drop out once the
  // wall lies in front of it.
  for (bool hiddenFirst : {true, false}) {
    TRasterFixture with(32, 32), without(32, 32);
    if (hiddenFirst) DrawLayer(with, hidden);
    DrawLayer(with, wall);
    if (!hiddenFirst) DrawLayer(with, hidden);
    DrawLayer(with, front);
    DrawLayer(without, wall);
    DrawLayer(without, front);
    with.Blend();
    without.Blend();
    EXPECT_EQ(with.Picture, without.Picture);
    EXPECT_EQ(with.At(5, 5), Composite(PackPixel(90, 90, 90), 0.5f, {front}));
  }
  // A layer just in front of the wall, within the tolerance, is hidden in either order too.
  const TLayer touching = Sheet(0.5f + 0.5f * kDepthTolerance, 255, 0, 0, 128);
  TRasterFixture a(32, 32), b(32, 32);
  DrawLayer(a, touching), DrawLayer(a, wall);
  DrawLayer(b, wall), DrawLayer(b, touching);
  a.Blend(), b.Blend();
  EXPECT_EQ(a.Picture, b.Picture);
}

TEST(AlphaBuffer, FragmentLimitReplacesTheLastAndEachPaintStartsClean) {
  TNavoAlphaBuffer buffer;
  buffer.Initialize(4, 3);
  // Red records the order of arrival. Values 0 to 199 fill the pixel, then 200 to 204 each
  // overwrite the last slot, so 199 is lost and 204 remains.
  for (int i = 0; i < 205; ++i) buffer.AddPixelData(2, 1, static_cast<uint8_t>(i), 0, 0, 50, 0.5f);
  EXPECT_EQ(buffer.FragmentCount(2, 1), 200);
  const std::vector<TAlphaBlendData> kept = buffer.Fragments(2, 1);
  ASSERT_EQ(kept.size(), 200u);
  EXPECT_EQ(kept.front().R, 204);  // the newest replaced the 200th
  EXPECT_EQ(kept.back().R, 0);
  // Fragments lists the newest first, so 198 follows directly after the replaced slot.
  EXPECT_EQ(kept[1].R, 198);
  buffer.AddPixelData(-1, 0, 1, 1, 1, 1, 0.5f);
  buffer.AddPixelData(4, 0, 1, 1, 1, 1, 0.5f);
  // An x of 4 clamped to the width would have landed in this pixel.
  EXPECT_EQ(buffer.FragmentCount(3, 0), 0);

  // A new paint of the same size starts without fragments.
  buffer.Initialize(4, 3);
  EXPECT_EQ(buffer.FragmentCount(2, 1), 0);
  TRasterFixture f(4, 3, PackPixel(1, 2, 3));
  // Were this fragment to survive the next Initialize, Blend would brighten the pixel.
  f.AlphaBuffer.AddPixelData(1, 1, 255, 255, 255, 200, 0.5f);
  f.AlphaBuffer.Initialize(4, 3);
  f.Blend();
  EXPECT_EQ(f.At(1, 1), PackPixel(1, 2, 3));
}

TEST(DepthOffsets, LiftALineOffItsFaceWhereverTheFaceLies) {
  // A transverse face seen from ahead and a line lying on it, lifted by offset 1, with
  // the model anywhere along X, also far aft of the origin.
  for (float shift : {0.0f, -500.0f, -100000.0f, 3000.0f}) {
    TNavoCamera camera;
    camera.FAngle = 0;
    camera.FElevation = 0;
    const T3DCoordinate min{shift, -2, 0}, max{shift + 20, 2, 3};
    camera.Fit(min, max, 400, 300);
    TRasterFixture f(400, 300);
    float zNear, zFar;
    // The range depends on the fitted camera, and the depth buffer needs it before any point is
    // projected to a depth.
    DepthRange(camera, min, max, zNear, zFar);
    f.ZBuffer.Initialize(400, 300, zNear, zFar);
    const float x = shift + 10;
    const T3DCoordinate a{x, -2, 0}, b{x, 2, 0}, c{x, 2, 3}, d{x, -2, 3};
    for (auto [p, q, r] : {std::array{a, b, c}, std::array{a, c, d}}) {
      RasteriseTriangle(f.Target(), ProjectToDepth(camera, f.ZBuffer, p), ProjectToDepth(camera, f.ZBuffer, q),
                        ProjectToDepth(camera, f.ZBuffer, r), 100, 100, 100, 255);
    }
    // The line lies wholly inside the face, so every one of its pixels competes with the face's
    // depth.
    const T3DCoordinate from{x, -1.5f, 0.5f}, to{x, 1.5f, 2.5f};
    const TShadePoint p1 = ProjectToDepth(camera, f.ZBuffer, from, LiftOfOffset(1));
    const TShadePoint p2 = ProjectToDepth(camera, f.ZBuffer, to, LiftOfOffset(1));
    EXPECT_NEAR(p1.Z - ProjectToDepth(camera, f.ZBuffer, from).Z, 0.002f, 1e-5f) << shift;
    DrawDepthLine(f.Target(), p1, p2, 1, 255, 0, 0, true);
    int shown = 0;
    for (uint32_t pixel : f.Picture) shown += pixel == PackPixel(255, 0, 0);
    // The line has one pixel per step along its longer axis, without one of the end pixels. Any
    // pixel lost to the face lowers the count.
    EXPECT_EQ(shown, std::max(std::abs(p2.X - p1.X), std::abs(p2.Y - p1.Y))) << shift;
    EXPECT_GT(shown, 100);
  }
  // Offsets are clamped to -128 to 127.
  EXPECT_FLOAT_EQ(LiftOfOffset(200), LiftOfOffset(127));
  EXPECT_FLOAT_EQ(LiftOfOffset(-300), LiftOfOffset(-128));
  // Wrapped to eight signed bits, 200 would become -56 and push the line behind its face.
  EXPECT_GT(LiftOfOffset(200), 0.0f);
}

}  // namespace
}  // namespace navo
