// The test hull rendered through the ship viewport in the four views, wireframe and
// shaded, written as PNGs to the build folder (ship_<view>_<mode>.png) for looking at.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "ship/hydrostatics/ship_design_hydrostatics.h"
#include "ship/view/ship_viewport.h"
#include "picture_files.h"
#include "support/test_hull.h"

namespace navo {
namespace {

// Pixels that differ from the background at the picture's corner pixel, in the box.
int32_t PixelsUnlikeTheCorner(const TBitmap& Image, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  int32_t count = 0;
  const TColor corner = Image.Pixel(Image.Width() - 1, Image.Height() - 1);
  for (int32_t y = Y0; y < Y1; ++y)
    for (int32_t x = X0; x < X1; ++x) count += Image.Pixel(x, y) != corner;
  return count;
}

TEST(ShipPictures, TestHullInEveryViewWireframeAndShaded) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  test::AddTestHullIntersections(ship);
  ship.Display().SetShowControlNet(false);
  ship.Preferences().SetViewportColor(RGBColor(235, 235, 235));
  struct TRow {
    const char* Name;
    TNavoViewType View;
  };
  for (const TRow& row : {TRow{"bodyplan", fvBodyplan}, TRow{"profile", fvProfile}, TRow{"plan", fvPlan},
                          TRow{"perspective", fvPerspective}}) {
    for (const TNavoViewportMode mode : {vmWireFrame, vmShade}) {
      const std::string name = std::string(row.Name) + (mode == vmWireFrame ? "_wireframe" : "_shaded");
      SCOPED_TRACE(name);
      TNavoShipViewport viewport(ship);
      TNavoViewport& view = viewport.View();
      view.SetWallpaperMode(wmSolid);
      view.SetViewType(row.View);
      if (row.View == fvPerspective) {
        view.SetAngle(-30);
        view.SetElevation(20);
      }
      view.SetViewportMode(mode);
      view.SetClientSize(800, 600);
      view.ZoomExtents();
      TBitmap picture = view.RenderToBitmap(800, 600);
      // The hull fills a good part of the middle of every view.
      EXPECT_GT(PixelsUnlikeTheCorner(picture, 200, 150, 600, 450), 2000);
      const std::string path = std::string(NAVO_BINARY_DIR) + "/ship_" + name + ".png";
      EXPECT_TRUE(BitmapImage(picture).save(QString::fromStdString(path), "PNG"));
    }
  }
}

// The test hull shaded light grey above the draft and blue below it, without its net.
void BuildWetBlueTestHull(TNavoShip& Ship) {
  test::BuildTestHull(Ship);
  Ship.Display().SetShowControlNet(false);
  Ship.Preferences().SetViewportColor(RGBColor(235, 235, 235));
  Ship.Surface().GetLayer(0)->SetColor(RGBColor(230, 230, 215));
  Ship.ProjectSettings().SetProjectShadeUnderwaterShip(true);
  Ship.ProjectSettings().SetProjectUnderWaterColor(RGBColor(30, 80, 220));
}

// A pixel of the under-water blue, however lit (the side turned from the light is dark).
bool WetBlue(TColor C) {
  const int32_t r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
  return (b > r + 60 && b > g + 30) || (b >= 24 && b > 2 * std::max(r, g));
}

// The topmost row of column X whose pixel is the under-water blue, or -1.
int32_t TopmostWetRow(const TBitmap& Image, int32_t X) {
  for (int32_t y = 0; y < Image.Height(); ++y)
    if (WetBlue(Image.Pixel(X, y))) return y;
  return -1;
}

TEST(ShipPictures, TestHullShadedInTheProjectWave) {
  // A wave of the hull's length with its crest amidships, 1.5 m from crest to trough:
  // the wet blue reaches 0.75 m above the draft amidships and lies below it near the
  // ends, on a hull drawn where it is. Written to ship_<view>_wave.png.
  TNavoShip ship;
  BuildWetBlueTestHull(ship);
  TNavoWaveSettings& wave = ship.ProjectSettings().FWavesettings;
  wave.FEnabled = true;
  wave.FWaveLength = test::kTestHullLength;
  wave.FWaveHeight = 1.5f;
  wave.FWaveTopLocation = test::kTestHullLength / 2;
  TNavoShipDesignHydrostatics hydrostatics{ship};
  ship.SetDesignHydrostatics(&hydrostatics);
  for (const TNavoViewType viewType : {fvProfile, fvPerspective}) {
    const std::string name = viewType == fvProfile ? "profile" : "perspective";
    SCOPED_TRACE(name);
    TNavoShipViewport viewport(ship);
    TNavoViewport& view = viewport.View();
    view.SetWallpaperMode(wmSolid);
    view.SetViewType(viewType);
    if (viewType == fvPerspective) {
      view.SetAngle(-30);
      view.SetElevation(10);
    }
    view.SetViewportMode(vmShade);
    view.SetClientSize(800, 600);
    view.ZoomExtents();
    TBitmap picture = view.RenderToBitmap(800, 600);
    EXPECT_FALSE(ship.Surface().UseWave());
    const std::string path = std::string(NAVO_BINARY_DIR) + "/ship_" + name + "_wave.png";
    EXPECT_TRUE(BitmapImage(picture).save(QString::fromStdString(path), "PNG"));
    if (viewType != fvProfile) continue;
    // Columns of the hull from aft to forward; amidships the water stands about 1.2 m
    // (some 20 pixels) higher than at a sixth of the length from either end.
    int32_t left = picture.Width(), right = -1;
    for (int32_t x = 0; x < picture.Width(); ++x)
      if (TopmostWetRow(picture, x) >= 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    ASSERT_LT(left, right);
    const int32_t span = right - left;
    const int32_t middle = TopmostWetRow(picture, left + span / 2);
    const int32_t aft = TopmostWetRow(picture, left + span / 6), fore = TopmostWetRow(picture, right - span / 6);
    ASSERT_GE(middle, 0);
    EXPECT_LT(middle, aft - 8);
    EXPECT_LT(middle, fore - 8);
  }
  ship.SetDesignHydrostatics(nullptr);
}

TEST(ShipPictures, BothSidesShowTheirWetPartInTheUnderWaterColour) {
  // The test hull with both sides shown: in the body plan and in a view from ahead and
  // below, each side of the centre plane has about as many wet blue pixels as the other.
  // Written to ship_<view>_both_sides.png.
  TNavoShip ship;
  BuildWetBlueTestHull(ship);
  ship.Display().SetModelView(mvBoth);
  TNavoShipDesignHydrostatics hydrostatics{ship};
  ship.SetDesignHydrostatics(&hydrostatics);
  struct TRow {
    const char* Name;
    TNavoViewType View;
    float Angle, Elevation;
  };
  for (const TRow& row : {TRow{"bodyplan", fvBodyplan, 0, 0}, TRow{"perspective", fvPerspective, 0, -20}}) {
    SCOPED_TRACE(row.Name);
    TNavoShipViewport viewport(ship);
    TNavoViewport& view = viewport.View();
    view.SetWallpaperMode(wmSolid);
    view.SetViewType(row.View);
    if (row.View == fvPerspective) {
      view.SetAngle(row.Angle);
      view.SetElevation(row.Elevation);
    }
    view.SetViewportMode(vmShade);
    view.SetClientSize(800, 600);
    view.ZoomExtents();
    TBitmap picture = view.RenderToBitmap(800, 600);
    EXPECT_TRUE(test::SavePicture(picture, std::string("ship_") + row.Name + "_both_sides"));
    // The centre plane's column, from a point on it at the draft.
    const int32_t centre = view.Project(T3DCoordinate{test::kTestHullLength / 2, 0, 0}).X;
    int32_t wet[2] = {0, 0};
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x) {
        if (std::abs(x - centre) >= 3 && WetBlue(picture.Pixel(x, y))) ++wet[x < centre ? 0 : 1];
      }
    EXPECT_GT(wet[0], 1000);
    EXPECT_GT(wet[1], 1000);
    EXPECT_GT(std::min(wet[0], wet[1]), std::max(wet[0], wet[1]) / 2);
  }
}

}  // namespace
}  // namespace navo
