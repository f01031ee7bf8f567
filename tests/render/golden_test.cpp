// Pictures with text, painted with the Qt canvas and Liberation fonts offscreen, against
// stored golden images: the curvature legend, and a profile with labelled grids and axis
// arrows. A picture that differs is written to the build folder for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"
#include "render/viewport.h"

namespace navo {
namespace {

// Paints with Qt while it lives.
using TQtPainting = test::QtCanvasScope;

// Share of pixels that differ by more than a little in any channel.
double DifferentShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  int64_t different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 || std::abs(qBlue(p) - qBlue(q)) > 8)
        ++different;
    }
  return static_cast<double>(different) / (a.width() * a.height());
}

void ExpectGolden(TBitmap& picture, const std::string& name) {
  const QImage image = BitmapImage(picture).convertToFormat(QImage::Format_RGB32);
  const std::string golden = std::string(NAVO_TEST_DATA_DIR) + "/render/" + name + ".png";
  const std::string actual = std::string(NAVO_BINARY_DIR) + "/" + name + ".png";
  image.save(QString::fromStdString(actual), "PNG");
  QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "missing " << golden << " (this run's picture: " << actual << ")";
  // Glyph edges may shift a little between font rasterisers; anything placed wrongly
  // changes far more.
  EXPECT_LT(DifferentShare(image, expected.convertToFormat(QImage::Format_RGB32)), 0.005)
      << "compare " << actual << " with " << golden;
}

TEST(Golden, CurvatureLegend) {
  TQtPainting qt;
  TNavoViewport viewport;
  viewport.SetWallpaperMode(wmSolid);
  viewport.SetColor(clWhite);
  viewport.SetViewportMode(vmShadeGauss);
  viewport.OnRedraw = [](TNavoViewport& v) { v.DrawCurvatureLegend(-0.25f, 1.5f, clBlack); };
  TBitmap picture = viewport.RenderToBitmap(160, 300);
  ExpectGolden(picture, "curvature_legend");
}

TEST(Golden, ProfileWithLabelledAxes) {
  TQtPainting qt;
  TNavoViewport viewport;
  viewport.SetWallpaperMode(wmSolid);
  viewport.SetColor(RGBColor(230, 230, 230));
  viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
    min = {-1, -1, -0.5f};
    max = {5, 1, 2.5f};
  };
  viewport.SetClientSize(320, 200);
  viewport.SetMargin(10);
  viewport.SetViewType(fvProfile);
  viewport.ZoomExtents();
  viewport.SetShowAxis(true);
  viewport.SetShowAxisText(true);
  TBitmap picture = viewport.RenderToBitmap(320, 200);
  ExpectGolden(picture, "profile_axes");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(QtPainted, TransparentPolygonBlendsOnlyWhatThePolygonCovers) {
  TQtPainting qt;
  TNavoViewport viewport;
  viewport.SetWallpaperMode(wmSolid);
  viewport.SetColor(RGBColor(100, 150, 200));
  const auto paint = [&](TColor colour, uint8_t alpha) {
    viewport.OnRedraw = [=](TNavoViewport& v) {
      v.DrawingCanvas().Pen.Color = colour;
      v.DrawingCanvas().Pen.Style = psSolid;
      v.DrawingCanvas().Brush.SetColor(colour);
      v.DrawingCanvas().Brush.SetStyle(bsSolid);
      v.DrawTransparentPolygon(TRect{10, 10, 30, 25}, alpha);
    };
    return viewport.RenderToBitmap(40, 30);
  };
  const auto at = [](const TBitmap& b, int x, int y) { return reinterpret_cast<const uint32_t*>(b.ScanLine(y))[x]; };
  const TBitmap white = paint(clWhite, 128);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(at(white, x, y), PackPixel(100, 150, 200)) << x << "," << y;
  const TBitmap black = paint(clBlack, 255);
  EXPECT_EQ(at(black, 20, 17), PackPixel(0, 0, 0));
  EXPECT_EQ(at(black, 5, 5), PackPixel(100, 150, 200));
  const TBitmap red = paint(clRed, 128);
  // (255 x 128 + 100 x 127) div 256 = 177; (0 + 150 x 127) div 256 = 74; 200 -> 99.
  EXPECT_EQ(at(red, 20, 17), PackPixel(177, 74, 99));
}

}  // namespace
}  // namespace navo
