#include "support/test_viewport.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"

namespace navo {

namespace {

constexpr double kDegree = 0.017453292519943295769;

int32_t Rnd(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}

uint8_t ClampByte(double v) { return static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

// Turns v about the vertical (y) axis by angle a, then about the horizontal (x) axis by
// elevation e.
T3DCoordinate Turn(const T3DCoordinate& v, double a, double e) {
  const double ca = std::cos(a), sa = std::sin(a), ce = std::cos(e), se = std::sin(e);
  const double x = v.X * ca + v.Z * sa;
  const double z1 = -v.X * sa + v.Z * ca;
  const double y = v.Y * ce - z1 * se;
  const double z = v.Y * se + z1 * ce;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

T3DCoordinate TurnBack(const T3DCoordinate& v, double a, double e) {
  const double ca = std::cos(a), sa = std::sin(a), ce = std::cos(e), se = std::sin(e);
  const double y = v.Y * ce + v.Z * se;
  const double z1 = -v.Y * se + v.Z * ce;
  const double x = v.X * ca - z1 * sa;
  const double z = v.X * sa + z1 * ca;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

bool TNavoTestZBuffer::PointVisible(const T3DCoordinate& P) const {
  const TShadePoint p = FViewport.ProjectToZBuffer(P);
  if (!Contains(p.X, p.Y)) return false;
  // The point is pulled a little towards the eye, so that it wins against the surface
  // it lies on.
  const float depth = static_cast<float>(p.Z * 1.004004);
  return depth >= (*this)[p.Y][p.X];
}

TNavoTestViewport::TNavoTestViewport(int32_t Width, int32_t Height)
    : Origin{Width / 2, Height / 2}, FImage(Width, Height), FCanvas(FImage), FZBuffer(*this) {
  FZBuffer.SetSize(FImage.Width(), FImage.Height());
}

void TNavoTestViewport::ClearImage() {
  FImage.Fill(clWhite);
  FZBuffer.Fill(0.0f);
}

int32_t TNavoTestViewport::PaintedPixels() const {
  int32_t count = 0;
  for (int32_t y = 0; y < FImage.Height(); ++y) {
    for (int32_t x = 0; x < FImage.Width(); ++x) count += FImage.Pixel(x, y) != clWhite ? 1 : 0;
  }
  return count;
}

void TNavoTestViewport::SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) {
  TFont& font = FCanvas.Font;
  font.SetHeight(Rnd(static_cast<double>(Height) * Scale * ZoomFactor));
  if (MinSize != 0 && font.Size() < MinSize) font.SetSize(MinSize);
  if (MaxSize != 0 && font.Size() > MaxSize) font.SetSize(MaxSize);
}

T3DCoordinate TNavoTestViewport::RotatedNormal(const T3DCoordinate& P) {
  switch (View) {
    case fvProfile: return {P.X, P.Z, -P.Y};
    case fvPlan: return P;
    case fvBodyplan: return {P.Y, P.Z, P.X};
    case fvPerspective: return Turn({P.X, P.Z, -P.Y}, Angle * kDegree, Elevation * kDegree);
  }
  return P;
}

T3DCoordinate TNavoTestViewport::RotatedPoint(const T3DCoordinate& P) {
  const T3DCoordinate mid{(ModelMin.X + ModelMax.X) / 2, (ModelMin.Y + ModelMax.Y) / 2,
                          (ModelMin.Z + ModelMax.Z) / 2};
  return RotatedNormal({P.X - mid.X, P.Y - mid.Y, P.Z - mid.Z});
}

T3DCoordinate TNavoTestViewport::RotatedPointBack(const T3DCoordinate& P) {
  T3DCoordinate m;
  switch (View) {
    case fvProfile: m = {P.X, -P.Z, P.Y}; break;
    case fvPlan: m = P; break;
    case fvBodyplan: m = {P.Z, P.X, P.Y}; break;
    case fvPerspective: {
      const T3DCoordinate v = TurnBack(P, Angle * kDegree, Elevation * kDegree);
      m = {v.X, -v.Z, v.Y};
      break;
    }
  }
  return {m.X + (ModelMin.X + ModelMax.X) / 2, m.Y + (ModelMin.Y + ModelMax.Y) / 2,
          m.Z + (ModelMin.Z + ModelMax.Z) / 2};
}

TPoint TNavoTestViewport::Project(const T3DCoordinate& P) {
  const T3DCoordinate v = RotatedPoint(P);
  const double factor = static_cast<double>(Scale) * ZoomFactor;
  return {Origin.X + Rnd(factor * v.X), Origin.Y - Rnd(factor * v.Y)};
}

TShadePoint TNavoTestViewport::ProjectToZBuffer(const T3DCoordinate& P) {
  TShadePoint result;
  const TPoint pixel = Project(P);
  result.X = pixel.X;
  result.Y = pixel.Y;
  result.P3D = RotatedPoint(P);
  result.Z = static_cast<float>(0.5 + result.P3D.Z / (2.0 * DepthRange));
  return result;
}

void TNavoTestViewport::ShadedColor(const T3DCoordinate& Center, const T3DCoordinate& Normal, uint8_t R, uint8_t G,
                                    uint8_t B, uint8_t& ROut, uint8_t& GOut, uint8_t& BOut) {
  const T3DCoordinate n = NormalizeVector(Normal);
  const double light = 0.3 + 0.7 * std::fabs(static_cast<double>(n.Z));
  ROut = ClampByte(R * light);
  GOut = ClampByte(G * light);
  BOut = ClampByte(B * light);
}

namespace {

// Writes a pixel of the shaded image where it is not behind what is there.
struct TRaster {
  TBitmap& Image;
  TNavoZBuffer& Depth;
  void Put(int32_t x, int32_t y, float z, TColor color, uint8_t alpha) {
    if (!Depth.Contains(x, y) || z < Depth[y][x]) return;
    if (alpha < 255) {
      const TColor old = Image.Pixel(x, y);
      auto mix = [alpha](int32_t a, int32_t b) { return (a * alpha + b * (255 - alpha)) / 255; };
      color = RGBColor(mix(RedOf(color), RedOf(old)), mix(GreenOf(color), GreenOf(old)),
                       mix(BlueOf(color), BlueOf(old)));
    } else {
      Depth[y][x] = z;
    }
    Image.SetPixel(x, y, color);
  }
};

float OffsetDepth(float z, int8_t offset) { return z + static_cast<float>(offset) * 1e-5f; }

}  // namespace

void TNavoTestViewport::DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                          int32_t R, int32_t G, int32_t B) {
  DrawLineToZBuffer(Width, Point1, Point2, R, G, B, 0);
  ZBufferCalls.back().Offset = 0;
}

void TNavoTestViewport::DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                          int32_t R, int32_t G, int32_t B, int8_t Offset) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::DrawLine;
  record.Points = {Point1, Point2};
  record.Colors = {R, G, B};
  record.Width = Width;
  record.Offset = Offset;

  const TShadePoint a = ProjectToZBuffer(Point1);
  const TShadePoint b = ProjectToZBuffer(Point2);
  TRaster raster{FImage, FZBuffer};
  const TColor color = RGBColor(std::clamp(R, 0, 255), std::clamp(G, 0, 255), std::clamp(B, 0, 255));
  const int32_t steps = std::min(100000, std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y)));
  const int32_t half = std::clamp(Width, 1, 64) / 2;
  for (int32_t i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    const int32_t x = Rnd(a.X + t * (b.X - a.X));
    const int32_t y = Rnd(a.Y + t * (b.Y - a.Y));
    const float z = OffsetDepth(static_cast<float>(a.Z + t * (b.Z - a.Z)), Offset);
    for (int32_t dy = -half; dy <= half; ++dy) {
      for (int32_t dx = -half; dx <= half; ++dx) raster.Put(x + dx, y + dy, z, color, 255);
    }
  }
}

namespace {

// Fills the projected triangle, with the colour of each pixel from Shade (barycentric
// weights of the three corners).
template <typename TShade>
void FillTriangle(TBitmap& image, TNavoZBuffer& depth, const TShadePoint& p1, const TShadePoint& p2,
                  const TShadePoint& p3, int8_t offset, uint8_t alpha, TShade shade) {
  const double area = static_cast<double>(p2.X - p1.X) * (p3.Y - p1.Y) - static_cast<double>(p3.X - p1.X) * (p2.Y - p1.Y);
  if (area == 0.0) return;
  const int32_t left = std::max(0, std::min({p1.X, p2.X, p3.X}));
  const int32_t right = std::min(image.Width() - 1, std::max({p1.X, p2.X, p3.X}));
  const int32_t top = std::max(0, std::min({p1.Y, p2.Y, p3.Y}));
  const int32_t bottom = std::min(image.Height() - 1, std::max({p1.Y, p2.Y, p3.Y}));
  TRaster raster{image, depth};
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x) {
      const double w1 = (static_cast<double>(p2.X - x) * (p3.Y - y) - static_cast<double>(p3.X - x) * (p2.Y - y)) / area;
      const double w2 = (static_cast<double>(p3.X - x) * (p1.Y - y) - static_cast<double>(p1.X - x) * (p3.Y - y)) / area;
      const double w3 = 1.0 - w1 - w2;
      if (w1 < 0 || w2 < 0 || w3 < 0) continue;
      const float z = OffsetDepth(static_cast<float>(w1 * p1.Z + w2 * p2.Z + w3 * p3.Z), offset);
      raster.Put(x, y, z, shade(w1, w2, w3), alpha);
    }
  }
}

}  // namespace

void TNavoTestViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                      uint8_t R, uint8_t G, uint8_t B, int8_t Offset, uint8_t Alpha,
                                      bool SkipLighting) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::ShadeTriangle;
  record.Points = {P_1, P_2, P_3};
  record.Colors = {R, G, B};
  record.Offset = Offset;
  record.Alpha = Alpha;
  record.SkipLighting = SkipLighting;
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  uint8_t r = R, g = G, bl = B;
  if (!SkipLighting) {
    const T3DCoordinate normal = TriangleNormal(a.P3D, b.P3D, c.P3D);
    const T3DCoordinate centre{(a.P3D.X + b.P3D.X + c.P3D.X) / 3, (a.P3D.Y + b.P3D.Y + c.P3D.Y) / 3,
                               (a.P3D.Z + b.P3D.Z + c.P3D.Z) / 3};
    ShadedColor(centre, normal, R, G, B, r, g, bl);
  }
  const TColor color = RGBColor(r, g, bl);
  FillTriangle(FImage, FZBuffer, a, b, c, Offset, Alpha, [color](double, double, double) { return color; });
}

void TNavoTestViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                      uint8_t Rf, uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb,
                                      uint8_t Alpha) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::ShadeTriangleFrontBack;
  record.Points = {P_1, P_2, P_3};
  record.Colors = {Rf, Gf, Bf, Rb, Gb, Bb};
  record.Alpha = Alpha;
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  const T3DCoordinate normal = TriangleNormal(a.P3D, b.P3D, c.P3D);
  // The eye looks along −Z in view space: a normal pointing away from it is a back face.
  const bool back = Alpha > 253 && normal.Z < 0;
  const T3DCoordinate centre{(a.P3D.X + b.P3D.X + c.P3D.X) / 3, (a.P3D.Y + b.P3D.Y + c.P3D.Y) / 3,
                             (a.P3D.Z + b.P3D.Z + c.P3D.Z) / 3};
  uint8_t r, g, bl;
  ShadedColor(centre, normal, back ? Rb : Rf, back ? Gb : Gf, back ? Bb : Bf, r, g, bl);
  const TColor color = RGBColor(r, g, bl);
  FillTriangle(FImage, FZBuffer, a, b, c, 0, Alpha, [color](double, double, double) { return color; });
}

void TNavoTestViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                      uint8_t R1, uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2,
                                      uint8_t R3, uint8_t G3, uint8_t B3, uint8_t Alpha) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::ShadeTriangleCorners;
  record.Points = {P_1, P_2, P_3};
  record.Colors = {R1, G1, B1, R2, G2, B2, R3, G3, B3};
  record.Alpha = Alpha;
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  FillTriangle(FImage, FZBuffer, a, b, c, 0, Alpha, [&](double w1, double w2, double w3) {
    return RGBColor(ClampByte(w1 * R1 + w2 * R2 + w3 * R3), ClampByte(w1 * G1 + w2 * G2 + w3 * G3),
                    ClampByte(w1 * B1 + w2 * B2 + w3 * B3));
  });
}

void TNavoTestViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                      long double C1, long double C2, long double C3) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::ShadeTriangleCurvature;
  record.Points = {P_1, P_2, P_3};
  record.Values = {C1, C2, C3};
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  // A plain scale for tests: negative values blue, zero green, positive red.
  FillTriangle(FImage, FZBuffer, a, b, c, 0, 255, [&](double w1, double w2, double w3) {
    const long double value = w1 * C1 + w2 * C2 + w3 * C3;
    if (!std::isfinite(static_cast<double>(value))) return clBlack;
    return value < 0 ? clBlue : value > 0 ? clRed : clLime;
  });
}

void TNavoTestViewport::ShadeTriangle_EnvMap(const T3DCoordinate& P_1, const T3DCoordinate& P_2,
                                             const T3DCoordinate& P_3, const T3DCoordinate& N1,
                                             const T3DCoordinate& N2, const T3DCoordinate& N3, int8_t Offset,
                                             uint8_t Alpha) {
  TZBufferRecord& record = ZBufferCalls.emplace_back();
  record.Call = TZBufferCall::ShadeTriangleEnvMap;
  record.Points = {P_1, P_2, P_3, N1, N2, N3};
  record.Offset = Offset;
  record.Alpha = Alpha;
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  const T3DCoordinate n1 = RotatedNormal(N1), n2 = RotatedNormal(N2), n3 = RotatedNormal(N3);
  // A grey "environment": brighter where the normal faces the eye.
  FillTriangle(FImage, FZBuffer, a, b, c, Offset, Alpha, [&](double w1, double w2, double w3) {
    const T3DCoordinate n = NormalizeVector({static_cast<float>(w1 * n1.X + w2 * n2.X + w3 * n3.X),
                                             static_cast<float>(w1 * n1.Y + w2 * n2.Y + w3 * n3.Y),
                                             static_cast<float>(w1 * n1.Z + w2 * n2.Z + w3 * n3.Z)});
    const uint8_t v = ClampByte(64 + 160 * std::fabs(static_cast<double>(n.Z)));
    return RGBColor(v, v, v);
  });
}

}  // namespace navo
