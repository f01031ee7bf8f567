// The test hull rendered through the ship viewport in the four views, wireframe and
// shaded, written as PNGs to the build folder (ship_<view>_<mode>.png) for looking at.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "ship/view/ship_viewport.h"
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

}  // namespace
}  // namespace navo
