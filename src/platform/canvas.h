// The canvas the suite draws on: a pen for lines and outlines, a brush for fills and a
// font for text, with the drawing primitives of a classic raster device. Coordinates
// are pixels, x to the right and y downwards. Shapes given by two corners include the
// first corner and exclude the second (Rectangle (0, 0, 3, 2) covers 3 × 2 pixels).
//
// Implementations: the Qt canvas (platform/qt/qt_canvas.h) paints on a TBitmap or an
// image; the recording canvas (platform/recording_canvas.h) keeps every call for tests.
// Pen, brush and font are plain state read when something is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/screen_types.h"

namespace navo {

class TBitmap;

enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,
  psUserStyle,  // the dashes of TPen::DashPattern
  psAlternate
};

// How the pen combines with what is on the canvas.
enum TPenMode : uint8_t { pmCopy, pmNot, pmXor, pmNotXor };

// The end of a wide line: round (the default), square (reaching half the width beyond
// the end point) or flat.
enum TPenEndCap : uint8_t { pecRound, pecSquare, pecFlat };

enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // a set of TFontStyle bits

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;  // pixels; 0 and 1 both draw one pixel wide
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
  TPenEndCap EndCap = pecRound;
  // psUserStyle: lengths in pixels, on, off, on, off, ... An off length of 0 makes the
  // line continuous. Caps do not lengthen the dashes: each is as long as the pattern
  // says.
  std::vector<int32_t> DashPattern;
  friend bool operator==(const TPen&, const TPen&) = default;
};

class TBrush {
 public:
  TColor Color() const { return FColor; }
  // Setting a colour makes a clear brush solid, so a caller that wants hollow shapes
  // sets the clear style afterwards.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value) { FStyle = Value; }
  friend bool operator==(const TBrush&, const TBrush&) = default;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

class TFont {
 public:
  static constexpr int32_t kDefaultPixelsPerInch = 96;

  std::string Name = "MS Sans Serif";
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  // Escapement of the text line, in tenths of a degree counter-clockwise.
  int32_t Orientation = 0;

  // The character height in pixels (without internal leading), always at least 1.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Pixels);
  // The size in points at PixelsPerInch, rounded to the nearest, halves to even.
  int32_t Size() const;
  void SetSize(int32_t Points);
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  // Changes the resolution (a printer's), keeping the size in points.
  void SetPixelsPerInch(int32_t Value);
  friend bool operator==(const TFont&, const TFont&) = default;

 private:
  int32_t FHeight = 11;  // 8 points at 96 pixels per inch
  int32_t FPixelsPerInch = kDefaultPixelsPerInch;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Current position of the pen, moved by MoveTo and LineTo.
  TPoint PenPos() const { return FPenPos; }
  virtual void MoveTo(int32_t X, int32_t Y);
  // A line from the pen position to (X, Y), the end pixel excluded; the pen moves there.
  virtual void LineTo(int32_t X, int32_t Y) = 0;
  // Lines through the points in order (all pixels included); the pen position stays.
  virtual void Polyline(std::span<const TPoint> Points) = 0;
  // A closed outline with the pen, filled with the brush (alternate fill).
  virtual void Polygon(std::span<const TPoint> Points) = 0;
  // Outline with the pen, inside filled with the brush; the corner (X2, Y2) excluded.
  virtual void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // The ellipse within the bounding rectangle, outlined and filled.
  virtual void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  // A pie slice of the ellipse in (X1, Y1)-(X2, Y2), from the ray through (X3, Y3)
  // counter-clockwise to the ray through (X4, Y4), outlined and filled.
  virtual void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                   int32_t Y4) = 0;
  // The arc of the same ellipse between the same rays, outlined only.
  virtual void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                   int32_t Y4) = 0;
  // Fills the rectangle with the brush, no outline.
  virtual void FillRect(const TRect& R) = 0;
  // Text with its top-left corner at (X, Y) (turned about that corner by the font's
  // orientation); with a brush that is not clear, the text's box is first filled with
  // the brush colour. The pen moves to (X + TextWidth, Y).
  virtual void TextOut(int32_t X, int32_t Y, const std::string& Text) = 0;
  // The size of Text in the current font: width of the advance, height of a line.
  virtual TSize TextExtent(const std::string& Text) = 0;
  int32_t TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
  int32_t TextHeight(const std::string& Text) { return TextExtent(Text).cy; }

  // A pixel's colour; outside the canvas or on a canvas that holds no pixels: black.
  virtual TColor Pixel(int32_t X, int32_t Y) = 0;
  virtual void SetPixel(int32_t X, int32_t Y, TColor Color) = 0;

  // Drawing is limited to the clip rectangle; without one, to the whole canvas.
  virtual TRect ClipRect() const = 0;
  virtual void SetClipRect(const TRect& R) = 0;
  virtual void ResetClipRect() = 0;

  // Fills R with a gradient from StartColor to EndColor, top to bottom when Vertical,
  // else left to right. The first row (column) has StartColor; each further one is
  // interpolated with the last one at EndColor·(n−1)/n of the way, as the system's
  // two-vertex fill does. System colours are resolved first.
  virtual void GradientFill(const TRect& R, TColor StartColor, TColor EndColor, bool Vertical = true) = 0;

  // The bitmap with its top-left corner at (X, Y), unscaled.
  virtual void Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) = 0;
  // The whole bitmap stretched into R.
  virtual void StretchDraw(const TRect& R, const TBitmap& Bitmap) = 0;

 protected:
  TPoint FPenPos;
};

// Row (or column) i of n of a two-colour gradient: Start + (End − Start)·i / n per
// channel, truncated, so row 0 is Start and the last row is one step short of End. Both
// colours are resolved to RGB first.
TColor GradientColor(TColor Start, TColor End, int32_t i, int32_t n);

// A canvas that paints on Bitmap (which must outlive it). The Qt programs install a
// painting one at start-up; without it, a recording canvas that reads and writes the
// bitmap's pixels but paints no shapes.
std::unique_ptr<TCanvas> CreateBitmapCanvas(TBitmap& Bitmap);
using TBitmapCanvasFactory = std::function<std::unique_ptr<TCanvas>(TBitmap& Bitmap)>;
// Installs the factory and returns the previous one (empty: the default).
TBitmapCanvasFactory InstallBitmapCanvasFactory(TBitmapCanvasFactory Factory);

}  // namespace navo
