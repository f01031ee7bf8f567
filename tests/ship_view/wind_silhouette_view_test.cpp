// The wind-silhouette window's profile view: a box silhouette 30 m long and 8 m high cut
// at the project draught, filled below in the under-water colour and above in its own
// colour, at the place its corners project to; its points numbered when it is edited.
// The picture goes to the build folder as wind_silhouette_profile.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/wind_silhouette.h"
#include "render/viewport.h"
#include "ship/view/wind_silhouette_view.h"
#include "ship_view/picture_files.h"
#include "support/test_hull.h"

namespace navo {
namespace {

constexpr TColor kSilhouetteAbove = RGBColor(240, 200, 40);
constexpr TColor kSilhouetteBelow = RGBColor(40, 90, 200);

struct TRowSpan {
  int32_t Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

TRowSpan SpanOf(const TBitmap& Picture, TColor Color) {
  TRowSpan s;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x)
      if (Picture.Pixel(x, y) == Color) {
        s.Left = std::min(s.Left, x);
        s.Right = std::max(s.Right, x);
        s.Top = std::min(s.Top, y);
        s.Bottom = std::max(s.Bottom, y);
      }
  return s;
}

TEST(WindSilhouetteView, BoxSilhouetteSplitAtTheDraughtInTheProfile) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  ship.ProjectSettings().SetProjectUnderWaterColor(kSilhouetteBelow);
  TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
  TNavoWindSilhouetteItem* item = silhouette->AddItem();
  item->SetColor(kSilhouetteAbove);
  const float corners[4][2] = {{5, 0}, {35, 0}, {35, 8}, {5, 8}};
  for (int32_t i = 0; i < 4; ++i) {
    item->Curve().Add(T3DCoordinate{corners[i][0], 0.0f, corners[i][1]});
    item->Curve().SetKnuckle(i, true);
  }

  for (const int32_t active : {-1, 0}) {
    SCOPED_TRACE(active);
    TNavoViewport view;
    view.SetWallpaperMode(wmSolid);
    view.SetColor(RGBColor(235, 235, 235));
    view.SetViewType(fvProfile);
    view.SetViewportMode(vmWireFrame);
    view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
      WindSilhouetteViewExtents(ship, *silhouette, active, Min, Max);
    };
    view.OnRedraw = [&](TNavoViewport& V) { DrawWindSilhouetteView(ship, V, *silhouette, active, false); };
    view.SetClientSize(800, 400);
    view.ZoomExtents();
    const TBitmap picture = view.RenderToBitmap(800, 400);
    EXPECT_TRUE(test::SavePicture(picture, active < 0 ? "wind_silhouette_profile" : "wind_silhouette_profile_edited"));

    const TPoint aftKeel = view.Project({5, 0, 0}), foreTop = view.Project({35, 0, 8});
    const TPoint waterline = view.Project({20, 0, test::kTestHullDraft});
    const TRowSpan above = SpanOf(picture, kSilhouetteAbove), below = SpanOf(picture, kSilhouetteBelow);
    ASSERT_GE(above.Right, 0);
    ASSERT_GE(below.Right, 0);
    // The fills meet at the waterline and together span the box (the outline and the
    // centre symbols cover a pixel or two at the edges).
    EXPECT_NEAR(above.Left, aftKeel.X, 3);
    EXPECT_NEAR(above.Right, foreTop.X, 3);
    EXPECT_NEAR(above.Top, foreTop.Y, 3);
    EXPECT_NEAR(above.Bottom, waterline.Y, 3);
    EXPECT_NEAR(below.Top, waterline.Y, 3);
    EXPECT_NEAR(below.Bottom, aftKeel.Y, 3);
    EXPECT_NEAR(below.Left, aftKeel.X, 3);
  }
}

}  // namespace
}  // namespace navo
