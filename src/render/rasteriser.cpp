#include "render/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/alpha_buffer.h"
#include "render/camera.h"
#include "render/environment_map.h"
#include "render/z_buffer.h"

namespace navo {

namespace {

// A corner as the walk takes it: column in fixed point (8 fraction bits, so x 256), row,
// and NA values interpolated across the triangle (depth first, then colour channels with
// 8 fraction bits or the zebra parameter). The colours keep their fractions so that a
// smooth shade changes by less than a level from pixel to pixel instead of in steps.
template <int NA>
struct TCorner {
  int64_t X = 0;
  int32_t Y = 0;
  float A[NA] = {};
};

int64_t FloorDiv(int64_t A, int64_t B, int64_t& Remainder) {
  int64_t q = A / B;
  Remainder = A - q * B;
  if (Remainder < 0) {
    --q;
    Remainder += B;
  }
  return q;
}

// The column of one edge, from its upper corner down, row by row: the exact edge
// position rounded down, quotient and remainder carried separately. Two edges leaving
// one corner therefore keep their order on every row, and neighbouring triangles never
// overlap or leave a gap, however thin they are.
struct TEdge {
  int64_t X, Quotient, Remainder, Error, Rows;

  template <int NA>
  void Start(const TCorner<NA>& A, const TCorner<NA>& B, int32_t Row) {
    Rows = B.Y - A.Y;  // callers only walk edges that have rows
    const int64_t k = Row - A.Y;
    Quotient = FloorDiv(B.X - A.X, Rows, Remainder);
    X = A.X + k * Quotient;
    Error = 0;
    if (k != 0) X += FloorDiv(k * Remainder, Rows, Error);  // k x Remainder < 2^54
  }
  void Step() {
    X += Quotient;
    Error += Remainder;
    if (Error >= Rows) {
      ++X;
      Error -= Rows;
    }
  }
};

// The values at pixel (X, Y) of a triangle: Base + (X - X0) DX + (Y - Y0) DY, linear
// across the whole triangle, so each span needs no division.
template <int NA>
struct TGradient {
  float X0 = 0, Y0 = 0;
  float Base[NA] = {}, DX[NA] = {}, DY[NA] = {};

  void At(int32_t Column, int32_t Row, float* Values) const {
    const float dx = static_cast<float>(Column) - X0, dy = static_cast<float>(Row) - Y0;
    for (int i = 0; i < NA; ++i) Values[i] = Base[i] + dx * DX[i] + dy * DY[i];
  }
};

template <int NA>
TGradient<NA> GradientOf(const TCorner<NA>& P0, const TCorner<NA>& P1, const TCorner<NA>& P2) {
  TGradient<NA> g;
  g.X0 = static_cast<float>(P0.X) * (1.0f / 256.0f);
  g.Y0 = static_cast<float>(P0.Y);
  for (int i = 0; i < NA; ++i) g.Base[i] = P0.A[i];
  const double x1 = (P1.X - P0.X) / 256.0, y1 = P1.Y - P0.Y, x2 = (P2.X - P0.X) / 256.0, y2 = P2.Y - P0.Y;
  const double area = x1 * y2 - x2 * y1;
  if (area == 0.0) {
    // Corners on one line: along the row from the leftmost to the rightmost corner.
    const TCorner<NA>* low = &P0;
    const TCorner<NA>* high = &P0;
    for (const TCorner<NA>* c : {&P1, &P2}) {
      if (c->X < low->X) low = c;
      if (c->X > high->X) high = c;
    }
    if (high->X == low->X) return g;
    g.X0 = static_cast<float>(low->X) * (1.0f / 256.0f);
    const double run = (high->X - low->X) / 256.0;
    for (int i = 0; i < NA; ++i) {
      g.Base[i] = low->A[i];
      g.DX[i] = static_cast<float>((high->A[i] - low->A[i]) / run);
    }
    return g;
  }
  for (int i = 0; i < NA; ++i) {
    const double a1 = double{P1.A[i]} - P0.A[i], a2 = double{P2.A[i]} - P0.A[i];
    g.DX[i] = static_cast<float>((a1 * y2 - a2 * y1) / area);
    g.DY[i] = static_cast<float>((a2 * x1 - a1 * x2) / area);
  }
  return g;
}

// The visible part of one row's span, with the values at its first pixel and their
// steps per column.
template <int NA>
struct TSpan {
  int32_t Start, End;
  float A[NA], D[NA];
};

template <int NA>
bool ClipSpan(int64_t Left, int64_t Right, int32_t Row, int32_t Width, const TGradient<NA>& G, TSpan<NA>& Span) {
  if (Right < Left) std::swap(Left, Right);
  // Down to whole pixels; the arithmetic shift rounds down left of the bitmap too.
  const int64_t c1 = Left >> 8, c2 = Right >> 8;
  if (c2 <= c1 || c2 <= 0 || c1 >= Width) return false;
  Span.Start = static_cast<int32_t>(std::max<int64_t>(c1, 0));
  Span.End = static_cast<int32_t>(std::min<int64_t>(c2, Width));
  G.At(Span.Start, Row, Span.A);
  for (int i = 0; i < NA; ++i) Span.D[i] = G.DX[i];
  return true;
}

// Walks the rows of a triangle inside 0 .. Height - 1 and hands each row's clipped span
// to Draw(row, span). Only rows that can be seen are visited.
template <int NA, class DrawSpan>
void WalkTriangle(TCorner<NA> Top, TCorner<NA> Middle, TCorner<NA> Bottom, int32_t Width, int32_t Height,
                  DrawSpan&& Draw) {
  if (Middle.Y < Top.Y) std::swap(Middle, Top);
  if (Bottom.Y < Middle.Y) std::swap(Bottom, Middle);
  if (Middle.Y < Top.Y) std::swap(Middle, Top);
  if (Top.Y >= Height || Bottom.Y <= 0) return;
  const int64_t right = int64_t{Width} << 8;
  if (Top.X < 0 && Middle.X < 0 && Bottom.X < 0) return;
  if (Top.X > right && Middle.X > right && Bottom.X > right) return;
  const TGradient<NA> gradient = GradientOf(Top, Middle, Bottom);
  TSpan<NA> span;
  if (Top.Y == Bottom.Y) {
    // All corners on one row: a single span from the leftmost to the rightmost corner.
    const int64_t low = std::min({Top.X, Middle.X, Bottom.X}), high = std::max({Top.X, Middle.X, Bottom.X});
    if (ClipSpan(low, high, Top.Y, Width, gradient, span)) Draw(Top.Y, span);
    return;
  }
  const int32_t first = std::max(Top.Y, 0), last = std::min(Bottom.Y, Height);
  TEdge longEdge, shortEdge;
  longEdge.Start(Top, Bottom, first);
  int32_t row = first;
  if (row < Middle.Y) {
    shortEdge.Start(Top, Middle, row);
    for (const int32_t end = std::min(Middle.Y, last); row < end; ++row) {
      if (ClipSpan(longEdge.X, shortEdge.X, row, Width, gradient, span)) Draw(row, span);
      longEdge.Step();
      shortEdge.Step();
    }
  }
  if (row < last && Bottom.Y > Middle.Y) {
    shortEdge.Start(Middle, Bottom, row);
    for (; row < last; ++row) {
      if (ClipSpan(longEdge.X, shortEdge.X, row, Width, gradient, span)) Draw(row, span);
      longEdge.Step();
      shortEdge.Step();
    }
  }
}

int64_t FixedColumn(int32_t X) { return int64_t{std::clamp(X, -kPixelLimit, kPixelLimit)} * 256; }
int32_t SafeRow(int32_t Y) { return std::clamp(Y, -kPixelLimit, kPixelLimit); }

template <int NA>
TCorner<NA> CornerOf(const TShadePoint& P) {
  TCorner<NA> c;
  c.X = FixedColumn(P.X);
  c.Y = SafeRow(P.Y);
  c.A[0] = P.Z;
  if constexpr (NA >= 4) {
    c.A[1] = static_cast<float>(P.R);
    c.A[2] = static_cast<float>(P.G);
    c.A[3] = static_cast<float>(P.B);
  }
  if constexpr (NA >= 5) c.A[4] = static_cast<float>(static_cast<uint32_t>(P.U));
  return c;
}

TCorner<1> CornerOf(const TPoint& P) {
  TCorner<1> c;
  c.X = FixedColumn(P.X);
  c.Y = SafeRow(P.Y);
  return c;
}

bool Drawable(const TNavoRasterTarget& Target, const TShadePoint& P1, const TShadePoint& P2,
              const TShadePoint& P3) {
  if (Target.ZBuffer == nullptr || Target.Pixels.Bits == nullptr) return false;
  if (Target.ZBuffer->Width() < Target.Pixels.Width || Target.ZBuffer->Height() < Target.Pixels.Height)
    return false;
  return std::isfinite(P1.Z) && std::isfinite(P2.Z) && std::isfinite(P3.Z);
}

// A fixed-point channel as a level; interpolation may step a little past the corners'
// values, never past 0 .. 255.
uint8_t ChannelOf(float Fixed) {
  const int32_t c = static_cast<int32_t>(Fixed) >> 8;
  return static_cast<uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
}

// Writes an opaque pixel or hands a translucent fragment to the alpha buffer.
struct TFragmentSink {
  const TNavoRasterTarget& Target;
  uint8_t Alpha;
  void Put(int32_t X, int32_t Y, float Z, float* DepthRow, uint32_t* PixelRow, uint8_t R, uint8_t G,
           uint8_t B) const {
    if (Alpha == 255) {
      DepthRow[X] = Z;
      PixelRow[X] = PackPixel(R, G, B);
    } else if (Target.AlphaBuffer != nullptr) {
      Target.AlphaBuffer->AddPixelData(X, Y, R, G, B, Alpha, Z);
    }
  }
};

}  // namespace

void RasteriseTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                       const TShadePoint& Pt3, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const uint32_t colour = PackPixel(R, G, B);
  WalkTriangle<1>(CornerOf<1>(Pt1), CornerOf<1>(Pt2), CornerOf<1>(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, const TSpan<1>& s) {
                    float* depthRow = depth.Row(row) + s.Start;
                    uint32_t* pixelRow = Target.Pixels.Row(row) + s.Start;
                    const int32_t n = s.End - s.Start;
                    const float z0 = s.A[0], dz = s.D[0];
                    if (Alpha == 255) {
                      // Branch-free, so that the compiler can do several pixels at once.
                      for (int32_t i = 0; i < n; ++i) {
                        const float z = z0 + static_cast<float>(i) * dz;
                        const float stored = depthRow[i];
                        const uint32_t old = pixelRow[i];
                        const uint32_t mask = 0u - static_cast<uint32_t>(z > stored + kDepthTolerance);
                        depthRow[i] = mask != 0 ? z : stored;
                        pixelRow[i] = (colour & mask) | (old & ~mask);
                      }
                      return;
                    }
                    if (Target.AlphaBuffer != nullptr)
                      Target.AlphaBuffer->AddSpan(s.Start, row, n, z0, dz, depth.Row(row), R, G, B, Alpha);
                  });
}

void RasteriseColouredTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                               const TShadePoint& Pt3, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const TFragmentSink sink{Target, Alpha};
  WalkTriangle<4>(CornerOf<4>(Pt1), CornerOf<4>(Pt2), CornerOf<4>(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, const TSpan<4>& s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    for (int32_t x = s.Start, i = 0; x < s.End; ++x, ++i) {
                      const float t = static_cast<float>(i);
                      const float z = s.A[0] + t * s.D[0];
                      if (!(z > depthRow[x] + kDepthTolerance)) continue;
                      sink.Put(x, row, z, depthRow, pixelRow, ChannelOf(s.A[1] + t * s.D[1]),
                               ChannelOf(s.A[2] + t * s.D[2]), ChannelOf(s.A[3] + t * s.D[3]));
                    }
                  });
}

void RasteriseZebraTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                            const TShadePoint& Pt3, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const TFragmentSink sink{Target, Alpha};
  WalkTriangle<5>(CornerOf<5>(Pt1), CornerOf<5>(Pt2), CornerOf<5>(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, const TSpan<5>& s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    for (int32_t x = s.Start, i = 0; x < s.End; ++x, ++i) {
                      const float t = static_cast<float>(i);
                      const float z = s.A[0] + t * s.D[0];
                      if (!(z > depthRow[x] + kDepthTolerance)) continue;
                      const double u = std::max(0.0, static_cast<double>(s.A[4]) + t * s.D[4]);
                      // U is |N . V| x 65535²: bands of 81920000 are 0.019 of |N . V| wide,
                      // some 52 stripes from edge-on to head-on, narrow enough that their
                      // bends show a fairing fault.
                      const bool lit = static_cast<int64_t>(u / 81920000.0) % 2 != 0;
                      sink.Put(x, row, z, depthRow, pixelRow, lit ? ChannelOf(s.A[1] + t * s.D[1]) : 0,
                               lit ? ChannelOf(s.A[2] + t * s.D[2]) : 0, lit ? ChannelOf(s.A[3] + t * s.D[3]) : 0);
                    }
                  });
}

void RasteriseEnvironmentTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                                  const TShadePoint& Pt3, const TNavoEnvironmentMap& Map, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const TFragmentSink sink{Target, Alpha};
  const auto corner = [](const TShadePoint& P) {
    TCorner<3> c;
    c.X = FixedColumn(P.X);
    c.Y = SafeRow(P.Y);
    c.A[0] = P.Z;
    c.A[1] = static_cast<float>(P.U);
    c.A[2] = static_cast<float>(P.V);
    return c;
  };
  WalkTriangle<3>(corner(Pt1), corner(Pt2), corner(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, const TSpan<3>& s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    for (int32_t x = s.Start, i = 0; x < s.End; ++x, ++i) {
                      const float t = static_cast<float>(i);
                      const float z = s.A[0] + t * s.D[0];
                      if (!(z > depthRow[x] + kDepthTolerance)) continue;
                      const TNavoEnvironmentCoordinates at{
                          static_cast<int64_t>(static_cast<double>(s.A[1]) + t * static_cast<double>(s.D[1])),
                          static_cast<int64_t>(static_cast<double>(s.A[2]) + t * static_cast<double>(s.D[2]))};
                      const uint32_t colour = Map.Sample(at);
                      sink.Put(x, row, z, depthRow, pixelRow, PixelRed(colour), PixelGreen(colour),
                               PixelBlue(colour));
                    }
                  });
}

void FillTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                  uint8_t R, uint8_t G, uint8_t B) {
  if (Pixels.Bits == nullptr) return;
  const uint32_t colour = PackPixel(R, G, B);
  WalkTriangle<1>(CornerOf(Pt1), CornerOf(Pt2), CornerOf(Pt3), Pixels.Width, Pixels.Height,
                  [&](int32_t row, const TSpan<1>& s) { std::fill(Pixels.Row(row) + s.Start, Pixels.Row(row) + s.End, colour); });
}

void BlendTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                   uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha) {
  if (Pixels.Bits == nullptr) return;
  // Blends divide by 256 (a shift), as every blend of the suite, so the same picture
  // comes out of every path: a full Alpha leaves a channel one level darker.
  const uint32_t a = Alpha, rest = 255u - Alpha;
  WalkTriangle<1>(CornerOf(Pt1), CornerOf(Pt2), CornerOf(Pt3), Pixels.Width, Pixels.Height,
                  [&](int32_t row, const TSpan<1>& s) {
                    uint32_t* pixelRow = Pixels.Row(row);
                    for (int32_t x = s.Start; x < s.End; ++x) {
                      const uint32_t old = pixelRow[x];
                      pixelRow[x] = PackPixel((a * R + rest * PixelRed(old)) >> 8, (a * G + rest * PixelGreen(old)) >> 8,
                                              (a * B + rest * PixelBlue(old)) >> 8);
                    }
                  });
}

}  // namespace navo
