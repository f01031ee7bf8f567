// Containers drawn in a 3D viewport: each box shaded in its colour with black edges where
// its slots put it, outlined in wireframe, turned into the case's floating position, and
// only the containers of the case being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "containers_fixture.h"
#include "crane_picture.h"
#include "geometry/point_sets.h"
#include "loading/load_case.h"
#include "loading_pictures.h"
#include "platform/colors.h"

namespace navo {
namespace {

using namespace loadtest;

constexpr TColor kBoxBlue = RGBColor(40, 90, 200), kBoxOrange = RGBColor(230, 120, 20);

// Two 20 ft bays on deck, one row of two tiers each: a 20 ft box in bay 01 and a 40 ft
// box over both bays on the tier above.
struct TDrawnContainers {
  TContainerModel Model;
  TNavoLoadCase* Case = nullptr;
  TNavoContainer* Short = nullptr;
  TNavoContainer* Long = nullptr;

  TDrawnContainers() {
    Model.AddBay(0.0f, 6.058f, 0, 1, 2);
    Model.AddBay(6.134f, 6.058f, 0, 1, 2);
    Case = Model.List.NewLoadCase();
    Short = StowContainer(*Case, cs20x8x86, kBoxBlue, {Slot(0, 0)});
    Long = StowContainer(*Case, cs40x8x86, kBoxOrange, {Slot(0, 1), Slot(1, 1)});
    Model.Arrangement().UpdateSlots(Case);
  }
  TNavo2DContainerArrangementSlot* Slot(int32_t Bay, int32_t Tier) {
    return Model.Arrangement().GetBay(Bay)->GetRowDeck(0)->GetSlot(Tier);
  }
};

// A profile view of the two bays, 20 pixels per metre.
void SetProfileView(TNavoTestViewport& Viewport) {
  Viewport.Mode = vmShade;
  Viewport.View = fvProfile;
  Viewport.Scale = 20.0f;
  Viewport.ModelMin = {0.0f, -2.0f, 10.0f};
  Viewport.ModelMax = {12.2f, 2.0f, 16.0f};
  Viewport.ClearImage();
}

// The first and last pixel that is not white along row At (Across) or column At.
std::pair<int32_t, int32_t> PaintedSpan(const TBitmap& Image, int32_t At, bool Across) {
  int32_t first = -1, last = -1;
  const int32_t n = Across ? Image.Width() : Image.Height();
  for (int32_t i = 0; i < n; ++i)
    if ((Across ? Image.Pixel(i, At) : Image.Pixel(At, i)) != clWhite) {
      if (first < 0) first = i;
      last = i;
    }
  return {first, last};
}

TEST(ContainerDrawing, ShadedBoxesCoverTheirProjectedBoxesInTheirColours) {
  TDrawnContainers scene;
  TNavoTestViewport viewport(300, 160);
  SetProfileView(viewport);

  scene.Model.Arrangement().Draw3D(viewport, scene.Case);
  ASSERT_TRUE(SavePicture(viewport.Image(), "containers_profile.png"));

  // Each box: 12 lit triangles and 24 black edges.
  EXPECT_EQ(std::count_if(viewport.ZBufferCalls.begin(), viewport.ZBufferCalls.end(),
                          [](const TZBufferRecord& r) { return r.Call == TZBufferCall::ShadeTriangle; }),
            24);
  for (const TNavoContainer* box : {scene.Short, scene.Long}) {
    T3DCoordinate min, max;
    box->Extents(min, max);
    const TPoint lo = viewport.Project(min), hi = viewport.Project(max);
    const TPoint centre = viewport.Project({(min.X + max.X) / 2, min.Y, (min.Z + max.Z) / 2});
    // The side facing the eye shows the full colour of the box.
    uint8_t r = 0, g = 0, b = 0;
    const TColor color = box->Color();
    viewport.ShadedColor({}, {0.0f, 0.0f, 1.0f}, static_cast<uint8_t>(RedOf(color)),
                         static_cast<uint8_t>(GreenOf(color)), static_cast<uint8_t>(BlueOf(color)), r, g, b);
    EXPECT_EQ(viewport.Image().Pixel(centre.X, centre.Y), RGBColor(r, g, b)) << box->Description();
    // Its painted span in the row and column through its centre is its projected box.
    const auto [left, right] = PaintedSpan(viewport.Image(), centre.Y, true);
    EXPECT_NEAR(left, lo.X, 2) << box->Description();
    EXPECT_NEAR(right, hi.X, 2) << box->Description();
    const auto [top, bottom] = PaintedSpan(viewport.Image(), centre.X, false);
    // The column of the short box runs through the long one standing on it.
    if (box == scene.Long) {
      EXPECT_NEAR(top, hi.Y, 2);
    } else {
      EXPECT_NEAR(bottom, lo.Y, 2);
    }
    // The edges are black.
    EXPECT_EQ(viewport.Image().Pixel(lo.X, centre.Y), clBlack) << box->Description();
  }
  // Between the stacked boxes lies the vertical gap of the arrangement, left white.
  T3DCoordinate lowMin, lowMax, highMin, highMax;
  scene.Short->Extents(lowMin, lowMax);
  scene.Long->Extents(highMin, highMax);
  EXPECT_NEAR(highMin.Z - lowMax.Z, scene.Model.Arrangement().VertContainerSpacing(), 1e-5);
}

TEST(ContainerDrawing, WireframeOutlinesEveryFaceInTheBoxColour) {
  TDrawnContainers scene;
  TNavoTestViewport viewport(300, 160);
  SetProfileView(viewport);
  viewport.Mode = vmWireFrame;

  scene.Short->Draw(viewport);

  const std::vector<TCanvasRecord> faces = viewport.Canvas().RecordsOf(TCanvasCall::Polygon);
  ASSERT_EQ(faces.size(), 6u);
  T3DCoordinate min, max;
  scene.Short->Extents(min, max);
  TNavoCoordinateArray corners;
  BoxCorners(min, max, corners);
  for (size_t f = 0; f < faces.size(); ++f) {
    EXPECT_EQ(faces[f].Pen.Color, kBoxBlue);
    EXPECT_EQ(faces[f].Brush.Style(), bsClear);
    ASSERT_EQ(faces[f].Points.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(faces[f].Points[k], viewport.Project(corners[static_cast<size_t>(kBoxFaceCorners[f][k])]));
  }
  EXPECT_TRUE(viewport.ZBufferCalls.empty());
}

TEST(ContainerDrawing, BoxesTurnWithTheCaseAndOnlyTheCasesOwnAreDrawn) {
  TDrawnContainers scene;
  scene.Case->SetPosition(8.0f, 0.5f);
  TNavoTestViewport viewport(300, 160);
  SetProfileView(viewport);

  scene.Short->Draw(viewport);

  T3DCoordinate min, max;
  scene.Short->Extents(min, max);
  TNavoCoordinateArray corners;
  BoxCorners(min, max, corners);
  ASSERT_FALSE(viewport.ZBufferCalls.empty());
  const TZBufferRecord& first = viewport.ZBufferCalls.front();
  ASSERT_EQ(first.Call, TZBufferCall::ShadeTriangle);
  for (size_t k = 0; k < 3; ++k) {
    const T3DCoordinate expected = scene.Case->RotatePoint(corners[static_cast<size_t>(kBoxFaceCorners[0][k])]);
    EXPECT_NEAR(first.Points[k].X, expected.X, 1e-5);
    EXPECT_NEAR(first.Points[k].Y, expected.Y, 1e-5);
    EXPECT_NEAR(first.Points[k].Z, expected.Z, 1e-5);
  }
  // Heeled by 8°, the box's side is no longer where the upright box stands.
  EXPECT_GT(std::fabs(scene.Case->RotatePoint(max).Y - max.Y), 0.1f);

  // Slots filled for this case draw nothing for another one.
  TNavoLoadCase* other = scene.Model.List.NewLoadCase();
  viewport.ClearImage();
  viewport.ZBufferCalls.clear();
  scene.Model.Arrangement().Draw3D(viewport, other);
  EXPECT_TRUE(viewport.ZBufferCalls.empty());
  EXPECT_EQ(viewport.PaintedPixels(), 0);
}

}  // namespace
}  // namespace navo
