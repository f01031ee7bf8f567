/*
 * Carries out canvas operations with a QPainter on a bitmap, an image or another paint device. The
 * drawing methods copy the pen, brush or font they need into the painter just before painting, so
 * a changed setting counts from the next call, and without an active painter they paint nothing.
 * The pen's composition mode stays on the painter afterwards, so fills, text and images set
 * source-over themselves. Single pixels bypass the painter and need an image behind the canvas.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_color.h"

namespace navo {

// The image shares the bitmap's memory and owns none of it, so it must not outlive those pixels.
// An empty bitmap gives a null image, which the canvas constructor tests for.
QImage BitmapImage(TBitmap& Bitmap) {
  if (Bitmap.Empty()) return {};
  return QImage(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImage::Format_RGB32);
}

QImage ConstBitmapImage(const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return {};
  return QImage(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImage::Format_RGB32);
}

namespace {

QRect CornersToRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The corners may come in either order, and the right and bottom edges are left out: (10, 5) and
  // (2, 1) give left 2, top 1, width 8, height 4.
  return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The outline rectangle whose stroked pixels run from the first corner to one short of
// the second (a stroked QRect covers its size plus one pixel).
QRect OutlineRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  QRect r = CornersToRect(x1, y1, x2, y2);
  // Columns 0 and 10 give width 9, whose one-pixel outline covers columns 0 to 9; max keeps
  // coinciding corners at 0 instead of -1.
  return QRect(r.left(), r.top(), std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

// The angle of the ray from the centre of r through (x, y), in sixteenths of a degree
// counter-clockwise from three o'clock as seen on the screen.
double RayAngle(const QRect& r, int32_t x, int32_t y) {
  const double cx = r.left() + r.width() / 2.0;
  const double cy = r.top() + r.height() / 2.0;
  // Screen y grows downward, hence the minus: a point straight above the centre is at 90 degrees,
  // returned as 1440.
  const double degrees = std::atan2(-(y - cy), x - cx) * 180.0 / M_PI;
  return degrees * 16.0;
}

// Start and counter-clockwise span of the arc between the two rays; equal rays give the
// whole ellipse.
std::pair<int, int> ArcAngles(const QRect& r, int32_t x3, int32_t y3, int32_t x4, int32_t y4) {
  const double start = RayAngle(r, x3, y3);
  // From a ray straight up (1440) to one pointing right (0) the difference is -1440; one full turn
  // of 5760 is added, which leaves 4320, three quarters of the ellipse.
  double span = RayAngle(r, x4, y4) - start;
  while (span <= 0) span += 360.0 * 16.0;
  while (span > 360.0 * 16.0) span -= 360.0 * 16.0;
  return {static_cast<int>(std::lrint(start)), static_cast<int>(std::lrint(span))};
}

QPolygon ToPolygon(std::span<const TPoint> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const TPoint& p : points) polygon << QPoint(p.X, p.Y);
  return polygon;
}

}  // namespace

// The wrapping image is a member because the painter and FImage refer to it as long as the canvas
// lives. A null image leaves the painter inactive.
TQtCanvas::TQtCanvas(TBitmap& Bitmap) : FOwnImage(BitmapImage(Bitmap)), FImage(&FOwnImage) {
  if (!FImage->isNull()) FPainter.begin(FImage);
}

TQtCanvas::TQtCanvas(QImage& Image) : FImage(&Image) {
  if (!FImage->isNull()) FPainter.begin(FImage);
}

TQtCanvas::TQtCanvas(QPaintDevice& Device) : FDevice(&Device) { FPainter.begin(FDevice); }

// Runs before the members are destroyed, so the painter lets go of FOwnImage while it still
// exists.
TQtCanvas::~TQtCanvas() {
  if (FPainter.isActive()) FPainter.end();
}

QPainter& TQtCanvas::Painter() { return FPainter; }

void TQtCanvas::ApplyPen() {
  if (Pen.Style == psClear) {
    FPainter.setPen(Qt::NoPen);
  } else {
    QPen pen(ToQColor(Pen.Color));
    // One pixel: the cosmetic stroker, which with flat caps leaves out a line's last
    // pixel as the platform's LineTo does.
    const bool thin = Pen.Width <= 1;
    pen.setWidth(thin ? 0 : Pen.Width);
    if (thin) {
      pen.setCapStyle(Qt::FlatCap);
    } else {
      switch (Pen.EndCap) {
        case pecRound: pen.setCapStyle(Qt::RoundCap); break;
        case pecSquare: pen.setCapStyle(Qt::SquareCap); break;
        case pecFlat: pen.setCapStyle(Qt::FlatCap); break;
      }
    }
    pen.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    switch (Pen.Style) {
      case psDash: pen.setStyle(Qt::DashLine); break;
      case psDot: pen.setStyle(Qt::DotLine); break;
      case psDashDot: pen.setStyle(Qt::DashDotLine); break;
      case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
      case psAlternate: pen.setDashPattern({1.0, 1.0}); break;
      case psUserStyle: {
        // Qt measures dashes in pen widths; a pattern without gaps is a solid line.
        const double unit = std::max(1, Pen.Width);
        QList<qreal> pattern;
        bool gaps = false;
        // Even entries are dashes, odd ones gaps, and negative lengths count as 0: {6, 3} with a
        // pen 3 wide becomes {2, 1}.
        for (size_t i = 0; i < Pen.DashPattern.size(); ++i) {
          const double length = std::max(0, Pen.DashPattern[i]);
          if (i % 2 == 1 && length > 0) gaps = true;
          pattern << length / unit;
        }
        // Qt wants an even number of entries, so the last one is repeated as the closing gap: {4,
        // 2, 6} becomes {4, 2, 6, 6}. The repeat does not count towards gaps, so a lone {5} stays
        // solid.
        if (pattern.size() % 2 == 1) pattern << pattern.back();
        if (gaps) {
          pen.setDashPattern(pattern);
          // Qt caps every dash; the dashes keep the pattern's lengths instead, so that
          // wide dashes do not run into each other.
          pen.setCapStyle(Qt::FlatCap);
        }
        break;
      }
      default: pen.setStyle(Qt::SolidLine); break;
    }
    FPainter.setPen(pen);
  }
  // Set for a clear pen as well, since the mode also governs the brush fill of the shapes drawn
  // after this call.
  switch (Pen.Mode) {
    case pmCopy: FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case pmNot: FPainter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case pmXor: FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case pmNotXor: FPainter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
  }
}

void TQtCanvas::ApplyBrush() {
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (Brush.Style()) {
    case bsSolid: style = Qt::SolidPattern; break;
    case bsClear: style = Qt::NoBrush; break;
    case bsHorizontal: style = Qt::HorPattern; break;
    case bsVertical: style = Qt::VerPattern; break;
    case bsFDiagonal: style = Qt::FDiagPattern; break;
    case bsBDiagonal: style = Qt::BDiagPattern; break;
    case bsCross: style = Qt::CrossPattern; break;
    case bsDiagCross: style = Qt::DiagCrossPattern; break;
  }
  FPainter.setBrush(QBrush(ToQColor(Brush.Color()), style));
}

void TQtCanvas::ApplyFont() {
  QFont font(QString::fromStdString(SubstituteFontFamily(Font.Name)));
  font.setPixelSize(Font.Height());
  font.setBold((Font.Style & fsBold) != 0);
  font.setItalic((Font.Style & fsItalic) != 0);
  font.setUnderline((Font.Style & fsUnderline) != 0);
  font.setStrikeOut((Font.Style & fsStrikeOut) != 0);
  FPainter.setFont(font);
}

void TQtCanvas::LineTo(int32_t X, int32_t Y) {
  if (FPainter.isActive()) {
    ApplyPen();
    FPainter.drawLine(FPenPos.X, FPenPos.Y, X, Y);
  }
  // Moved even when nothing could be drawn, so the next LineTo starts from the right point.
  FPenPos = {X, Y};
}

void TQtCanvas::Polyline(std::span<const TPoint> Points) {
  if (!FPainter.isActive() || Points.empty()) return;
  ApplyPen();
  // FPenPos is not touched: a LineTo after this still starts from the earlier position.
  FPainter.drawPolyline(ToPolygon(Points));
}

void TQtCanvas::Polygon(std::span<const TPoint> Points) {
  if (!FPainter.isActive() || Points.empty()) return;
  ApplyPen();
  ApplyBrush();
  // With the odd-even rule, areas that a self-crossing outline encloses twice stay unfilled.
  FPainter.drawPolygon(ToPolygon(Points), Qt::OddEvenFill);
}

void TQtCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (!FPainter.isActive()) return;
  ApplyPen();
  ApplyBrush();
  FPainter.drawRect(OutlineRect(X1, Y1, X2, Y2));
}

void TQtCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (!FPainter.isActive()) return;
  ApplyPen();
  ApplyBrush();
  FPainter.drawEllipse(OutlineRect(X1, Y1, X2, Y2));
}

void TQtCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  if (!FPainter.isActive()) return;
  ApplyPen();
  ApplyBrush();
  const QRect r = OutlineRect(X1, Y1, X2, Y2);
  // The two points only give directions from the centre and need not lie on the ellipse; the slice
  // runs counter-clockwise from the first to the second.
  const auto [start, span] = ArcAngles(r, X3, Y3, X4, Y4);
  FPainter.drawPie(r, start, span);
}

void TQtCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  if (!FPainter.isActive()) return;
  // No brush is applied, as drawArc strokes an open curve and fills nothing.
  ApplyPen();
  const QRect r = OutlineRect(X1, Y1, X2, Y2);
  const auto [start, span] = ArcAngles(r, X3, Y3, X4, Y4);
  FPainter.drawArc(r, start, span);
}

void TQtCanvas::FillRect(const TRect& R) {
  if (!FPainter.isActive() || Brush.Style() == bsClear) return;
  ApplyBrush();
  FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Takes the full rectangle, not OutlineRect, because no outline is stroked: 0 to 10 fills
  // columns 0 to 9.
  FPainter.fillRect(CornersToRect(R.Left, R.Top, R.Right, R.Bottom), FPainter.brush());
}

void TQtCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) { ScaledTextOut(X, Y, Text, 1.0); }

void TQtCanvas::ScaledTextOut(int32_t X, int32_t Y, const std::string& Text, double Scale) {
  // NaN, infinite, zero and negative scales draw nothing and leave the pen position alone.
  if (!std::isfinite(Scale) || Scale <= 0) return;
  const TSize extent = TextExtent(Text);
  // The position advances before the checks below, so an inactive painter does not stop it: a text
  // 40 wide at scale 1.5 moves it to X + 60.
  FPenPos = {X + static_cast<int32_t>(std::lrint(extent.cx * Scale)), Y};
  if (!FPainter.isActive() || Text.empty()) return;
  ApplyFont();
  // Brackets the transform, composition mode and text pen, so that later calls paint with the
  // painter as it was.
  FPainter.save();
  FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The origin moves first, so scaling and rotation work around the text's top left corner. Qt
  // turns clockwise in degrees, hence the minus and the tenth: an Orientation of 900 becomes -90,
  // text running upwards. The background below uses the unscaled extent, as the painter scales it
  // too.
  FPainter.translate(X, Y);
  if (Scale != 1.0) FPainter.scale(Scale, Scale);
  if (Font.Orientation != 0) FPainter.rotate(-Font.Orientation / 10.0);
  if (Brush.Style() != bsClear) FPainter.fillRect(QRect(0, 0, extent.cx, extent.cy), ToQColor(Brush.Color()));
  FPainter.setPen(ToQColor(Font.Color));
  const QFontMetrics metrics(FPainter.font());
  // drawText places the baseline while Y is the top of the text; the ascent makes up the
  // difference.
  FPainter.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(Text));
  FPainter.restore();
}

// Builds its own font, so it also works without an active painter. Family, size, bold and italic
// must match ApplyFont, or the background and the pen's advance no longer fit the drawn text;
// underline and strike-out do not change the advance.
TSize TQtCanvas::TextExtent(const std::string& Text) {
  QFont font(QString::fromStdString(SubstituteFontFamily(Font.Name)));
  font.setPixelSize(Font.Height());
  font.setBold((Font.Style & fsBold) != 0);
  font.setItalic((Font.Style & fsItalic) != 0);
  const QFontMetrics metrics(font, FImage && !FImage->isNull() ? FImage : nullptr);
  return {metrics.horizontalAdvance(QString::fromStdString(Text)), metrics.height()};
}

TColor TQtCanvas::Pixel(int32_t X, int32_t Y) {
  // Without an image there is nothing to read back, so such a canvas reports black, as does a
  // point outside the image.
  if (!FImage || !FImage->valid(X, Y)) return clBlack;
  const QRgb p = FImage->pixel(X, Y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

void TQtCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  if (!FImage || !FImage->valid(X, Y)) return;
  // Writing straight into the image passes by the painter's clipping, so the clip is tested by
  // hand, with its right and bottom edges excluded.
  const TRect clip = ClipRect();
  if (X < clip.Left || Y < clip.Top || X >= clip.Right || Y >= clip.Bottom) return;
  const TColor rgb = ColorToRGB(Color);
  FImage->setPixel(X, Y, qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
}

TRect TQtCanvas::ClipRect() const {
  if (FClipped) return FClipRect;
  if (FDevice) return {0, 0, FDevice->width(), FDevice->height()};
  if (!FImage) return {};
  return {0, 0, FImage->width(), FImage->height()};
}

void TQtCanvas::SetClipRect(const TRect& R) {
  FClipped = true;
  // Kept here as given, even without an active painter, because ClipRect and SetPixel read this
  // copy and not the painter's.
  FClipRect = R;
  if (FPainter.isActive()) FPainter.setClipRect(CornersToRect(R.Left, R.Top, R.Right, R.Bottom));
}

void TQtCanvas::ResetClipRect() {
  FClipped = false;
  if (FPainter.isActive()) FPainter.setClipping(false);
}

void TQtCanvas::GradientFill(const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  if (!FPainter.isActive()) return;
  const QRect r = CornersToRect(R.Left, R.Top, R.Right, R.Bottom);
  if (r.isEmpty()) return;
  FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const int n = Vertical ? r.height() : r.width();
  // Paints one strip per pixel along the gradient: a rectangle 100 by 20 takes 20 rows when
  // vertical and 100 columns otherwise.
  for (int i = 0; i < n; ++i) {
    const QColor color = ToQColor(GradientColor(StartColor, EndColor, i, n));
    if (Vertical) {
      FPainter.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), color);
    } else {
      FPainter.fillRect(QRect(r.left() + i, r.top(), 1, r.height()), color);
    }
  }
}

void TQtCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) {
  if (!FPainter.isActive() || Bitmap.Empty()) return;
  FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  FPainter.drawImage(QPoint(X, Y), ConstBitmapImage(Bitmap));
}

void TQtCanvas::StretchDraw(const TRect& R, const TBitmap& Bitmap) {
  if (!FPainter.isActive() || Bitmap.Empty()) return;
  FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  FPainter.drawImage(CornersToRect(R.Left, R.Top, R.Right, R.Bottom), ConstBitmapImage(Bitmap));
}

TBitmap BitmapFromImage(const QImage& Image) {
  TBitmap bitmap(Image.width(), Image.height());
  if (bitmap.Empty()) return bitmap;
  // Converted first so that both sides hold four bytes per pixel and whole rows can be copied;
  // each row is found through its own side's scan line call.
  const QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    std::copy_n(rgb.constScanLine(y), bitmap.BytesPerLine(), bitmap.ScanLine(y));
  }
  return bitmap;
}

void InstallQtBitmapCanvas() {
  // The canvas paints directly into the bitmap it is given, so the bitmap must outlive it.
  InstallBitmapCanvasFactory([](TBitmap& bitmap) -> std::unique_ptr<TCanvas> {
    return std::make_unique<TQtCanvas>(bitmap);
  });
}

}  // namespace navo
