#include "render/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/alpha_buffer.h"
#include "render/camera.h"
#include "render/z_buffer.h"

namespace navo {

namespace {

// A corner as the walk takes it: column in fixed point, depth, and NC further values
// (colour channels with 8 fraction bits, the zebra parameter).
template <int NC>
struct TCorner {
  int64_t X = 0;
  int32_t Y = 0;
  float Z = 0.0f;
  int64_t C[NC > 0 ? NC : 1] = {};
};

template <int NC>
struct TEdgeValue {
  int64_t X;
  float Z;
  int64_t C[NC > 0 ? NC : 1];
};

int64_t FloorDiv(int64_t A, int64_t B) { return A / B - ((A % B != 0) && ((A < 0) != (B < 0))); }

// One edge, from its upper corner down, evaluated row by row. The column is the exact
// edge position rounded down (quotient and remainder carried separately): two edges
// leaving one corner keep their order on every row, so neighbouring triangles never
// overlap or leave a gap, however thin they are.
template <int NC>
struct TEdge {
  int64_t X, Quotient, Remainder, Error, Rows;
  float Z0, DZ;
  int32_t Y0;
  int64_t C[NC > 0 ? NC : 1], DC[NC > 0 ? NC : 1];

  void Start(const TCorner<NC>& A, const TCorner<NC>& B, int32_t Row) {
    Rows = B.Y - A.Y;  // callers only walk edges that have rows
    const int64_t run = B.X - A.X, k = Row - A.Y;
    Quotient = FloorDiv(run, Rows);
    Remainder = run - Quotient * Rows;
    const int64_t offset = k * Remainder;  // below 2^27 x 2^27
    X = A.X + k * Quotient + FloorDiv(offset, Rows);
    Error = offset - FloorDiv(offset, Rows) * Rows;
    Z0 = A.Z;
    DZ = (B.Z - A.Z) / static_cast<float>(Rows);
    Y0 = A.Y;
    for (int i = 0; i < NC; ++i) {
      DC[i] = (B.C[i] - A.C[i]) / Rows;
      C[i] = A.C[i] + k * DC[i];
    }
  }
  TEdgeValue<NC> At(int32_t Row) const {
    TEdgeValue<NC> v{X, Z0 + static_cast<float>(Row - Y0) * DZ, {}};
    for (int i = 0; i < NC; ++i) v.C[i] = C[i];
    return v;
  }
  void Step() {
    X += Quotient;
    Error += Remainder;
    if (Error >= Rows) {
      ++X;
      Error -= Rows;
    }
    for (int i = 0; i < NC; ++i) C[i] += DC[i];
  }
};

// The visible part of one row's span, with per-column steps.
template <int NC>
struct TSpan {
  int32_t Start, End;
  float Z, DZ;
  int64_t C[NC > 0 ? NC : 1], DC[NC > 0 ? NC : 1];
};

template <int NC>
bool ClipSpan(TEdgeValue<NC> Left, TEdgeValue<NC> Right, int32_t Width, TSpan<NC>& Span) {
  if (Right.X < Left.X) std::swap(Left, Right);
  const int64_t c1 = Left.X >> 8, c2 = Right.X >> 8;
  if (c2 <= c1 || c2 <= 0 || c1 >= Width) return false;
  const int64_t start = std::max<int64_t>(c1, 0);
  Span.Start = static_cast<int32_t>(start);
  Span.End = static_cast<int32_t>(std::min<int64_t>(c2, Width));
  const int64_t columns = c2 - c1, skipped = start - c1;
  // Depth per column from the exact edge positions, taken at the first column itself
  // rather than at the edge, so lines lifted slightly off a face stay in front of it.
  const float width = static_cast<float>(Right.X - Left.X) * (1.0f / 256.0f);
  Span.DZ = (Right.Z - Left.Z) / width;
  Span.Z = Left.Z + (static_cast<float>(start * 256 - Left.X) * (1.0f / 256.0f)) * Span.DZ;
  for (int i = 0; i < NC; ++i) {
    Span.DC[i] = (Right.C[i] - Left.C[i]) / columns;
    Span.C[i] = Left.C[i] + skipped * Span.DC[i];
  }
  return true;
}

// Walks the rows of a triangle inside 0 .. Height - 1 and hands each row's clipped span
// to DrawSpan(row, span). Only rows that can be seen are visited.
template <int NC, class DrawSpan>
void WalkTriangle(TCorner<NC> Top, TCorner<NC> Middle, TCorner<NC> Bottom, int32_t Width, int32_t Height,
                  DrawSpan&& Draw) {
  if (Middle.Y < Top.Y) std::swap(Middle, Top);
  if (Bottom.Y < Middle.Y) std::swap(Bottom, Middle);
  if (Middle.Y < Top.Y) std::swap(Middle, Top);
  if (Top.Y >= Height || Bottom.Y <= 0) return;
  const int64_t right = int64_t{Width} << 8;
  if (Top.X < 0 && Middle.X < 0 && Bottom.X < 0) return;
  if (Top.X > right && Middle.X > right && Bottom.X > right) return;
  TSpan<NC> span;
  const auto value = [](const TCorner<NC>& c) {
    TEdgeValue<NC> v{c.X, c.Z, {}};
    for (int i = 0; i < NC; ++i) v.C[i] = c.C[i];
    return v;
  };
  if (Top.Y == Bottom.Y) {
    // All corners on one row: a single span from the leftmost to the rightmost corner.
    const TCorner<NC>* low = &Top;
    const TCorner<NC>* high = &Top;
    for (const TCorner<NC>* c : {&Middle, &Bottom}) {
      if (c->X < low->X) low = c;
      if (c->X > high->X) high = c;
    }
    if (ClipSpan<NC>(value(*low), value(*high), Width, span)) Draw(Top.Y, span);
    return;
  }
  const int32_t first = std::max(Top.Y, 0), last = std::min(Bottom.Y, Height);
  TEdge<NC> longEdge, shortEdge;
  longEdge.Start(Top, Bottom, first);
  int32_t row = first;
  if (row < Middle.Y) {
    shortEdge.Start(Top, Middle, row);
    for (const int32_t end = std::min(Middle.Y, last); row < end; ++row) {
      if (ClipSpan<NC>(longEdge.At(row), shortEdge.At(row), Width, span)) Draw(row, span);
      longEdge.Step();
      shortEdge.Step();
    }
  }
  if (row < last && Bottom.Y > Middle.Y) {
    shortEdge.Start(Middle, Bottom, row);
    for (; row < last; ++row) {
      if (ClipSpan<NC>(longEdge.At(row), shortEdge.At(row), Width, span)) Draw(row, span);
      longEdge.Step();
      shortEdge.Step();
    }
  }
}

int64_t FixedColumn(int32_t X) { return int64_t{std::clamp(X, -kPixelLimit, kPixelLimit)} * 256; }
int32_t SafeRow(int32_t Y) { return std::clamp(Y, -kPixelLimit, kPixelLimit); }

template <int NC>
TCorner<NC> CornerOf(const TShadePoint& P) {
  TCorner<NC> c;
  c.X = FixedColumn(P.X);
  c.Y = SafeRow(P.Y);
  c.Z = P.Z;
  return c;
}

TCorner<0> CornerOf(const TPoint& P) {
  TCorner<0> c;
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

uint8_t ChannelOf(int64_t Fixed) { return static_cast<uint8_t>(std::clamp<int64_t>(Fixed >> 8, 0, 255)); }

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
  const TFragmentSink sink{Target, Alpha};
  WalkTriangle<0>(CornerOf<0>(Pt1), CornerOf<0>(Pt2), CornerOf<0>(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, const TSpan<0>& s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    float z = s.Z;
                    if (Alpha == 255) {
                      for (int32_t x = s.Start; x < s.End; ++x, z += s.DZ) {
                        if (z > depthRow[x] + kDepthTolerance) {
                          depthRow[x] = z;
                          pixelRow[x] = colour;
                        }
                      }
                      return;
                    }
                    for (int32_t x = s.Start; x < s.End; ++x, z += s.DZ) {
                      if (z > depthRow[x] + kDepthTolerance) sink.Put(x, row, z, depthRow, pixelRow, R, G, B);
                    }
                  });
}

void RasteriseColouredTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                               const TShadePoint& Pt3, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const auto corner = [](const TShadePoint& p) {
    TCorner<3> c = CornerOf<3>(p);
    c.C[0] = p.R;
    c.C[1] = p.G;
    c.C[2] = p.B;
    return c;
  };
  const TFragmentSink sink{Target, Alpha};
  WalkTriangle<3>(corner(Pt1), corner(Pt2), corner(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, TSpan<3> s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    for (int32_t x = s.Start; x < s.End; ++x) {
                      if (s.Z > depthRow[x] + kDepthTolerance) {
                        sink.Put(x, row, s.Z, depthRow, pixelRow, ChannelOf(s.C[0]), ChannelOf(s.C[1]),
                                 ChannelOf(s.C[2]));
                      }
                      s.Z += s.DZ;
                      for (int i = 0; i < 3; ++i) s.C[i] += s.DC[i];
                    }
                  });
}

void RasteriseZebraTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                            const TShadePoint& Pt3, uint8_t Alpha) {
  if (!Drawable(Target, Pt1, Pt2, Pt3)) return;
  TNavoViewportZBuffer& depth = *Target.ZBuffer;
  const auto corner = [](const TShadePoint& p) {
    TCorner<4> c = CornerOf<4>(p);
    c.C[0] = p.R;
    c.C[1] = p.G;
    c.C[2] = p.B;
    c.C[3] = static_cast<uint32_t>(p.U);
    return c;
  };
  const TFragmentSink sink{Target, Alpha};
  WalkTriangle<4>(corner(Pt1), corner(Pt2), corner(Pt3), Target.Pixels.Width, Target.Pixels.Height,
                  [&](int32_t row, TSpan<4> s) {
                    float* depthRow = depth.Row(row);
                    uint32_t* pixelRow = Target.Pixels.Row(row);
                    for (int32_t x = s.Start; x < s.End; ++x) {
                      if (s.Z > depthRow[x] + kDepthTolerance) {
                        const bool lit = (s.C[3] / 81920000) % 2 != 0;
                        sink.Put(x, row, s.Z, depthRow, pixelRow, lit ? ChannelOf(s.C[0]) : 0,
                                 lit ? ChannelOf(s.C[1]) : 0, lit ? ChannelOf(s.C[2]) : 0);
                      }
                      s.Z += s.DZ;
                      for (int i = 0; i < 4; ++i) s.C[i] += s.DC[i];
                    }
                  });
}

void FillTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                  uint8_t R, uint8_t G, uint8_t B) {
  if (Pixels.Bits == nullptr) return;
  const uint32_t colour = PackPixel(R, G, B);
  WalkTriangle<0>(CornerOf(Pt1), CornerOf(Pt2), CornerOf(Pt3), Pixels.Width, Pixels.Height,
                  [&](int32_t row, const TSpan<0>& s) { std::fill(Pixels.Row(row) + s.Start, Pixels.Row(row) + s.End, colour); });
}

void BlendTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                   uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha) {
  if (Pixels.Bits == nullptr) return;
  const uint32_t a = Alpha, rest = 255u - Alpha;
  WalkTriangle<0>(CornerOf(Pt1), CornerOf(Pt2), CornerOf(Pt3), Pixels.Width, Pixels.Height,
                  [&](int32_t row, const TSpan<0>& s) {
                    uint32_t* pixelRow = Pixels.Row(row);
                    for (int32_t x = s.Start; x < s.End; ++x) {
                      const uint32_t old = pixelRow[x];
                      pixelRow[x] = PackPixel((a * R + rest * PixelRed(old)) >> 8, (a * G + rest * PixelGreen(old)) >> 8,
                                              (a * B + rest * PixelBlue(old)) >> 8);
                    }
                  });
}

}  // namespace navo
