// The shading operations of the viewport: every overload projects its corners, picks or
// lights the colours and ends in the rasteriser.
#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "render/lines.h"
#include "render/rasteriser.h"
#include "render/viewport.h"

namespace navo {

namespace {

// Out-of-range colours stop at the ends instead of wrapping: 300 gives 255 and -5 gives 0, where a
// bare cast would give 44 and 251.
uint8_t ByteOf(int32_t Value) { return static_cast<uint8_t>(std::clamp(Value, 0, 255)); }

T3DCoordinate Centroid(const T3DCoordinate& A, const T3DCoordinate& B, const T3DCoordinate& C) {
  return {(A.X + B.X + C.X) / 3.0f, (A.Y + B.Y + C.Y) / 3.0f, (A.Z + B.Z + C.Z) / 3.0f};
}

// The unit face normal of three turned corners; false for a triangle without area (or
// with corners that are not numbers), which has no side to light.
bool FaceNormal(const TShadePoint& A, const TShadePoint& B, const TShadePoint& C, T3DCoordinate& Normal) {
  Normal = TriangleNormal(A.P3D, B.P3D, C.P3D);
  // This is the squared length, about 1 for a unit normal. The wide range allows for rounding, a
  // zero vector falls below it, and NaN fails both comparisons, so those cases return false
  // without a test of their own.
  const float length = Normal.X * Normal.X + Normal.Y * Normal.Y + Normal.Z * Normal.Z;
  return length > 0.5f && length < 1.5f;
}

// Corner colours are held at 256 times their byte value, so 255 is stored as 65280. The coloured
// and zebra rasteriser calls get their colours in this form, while the plain RasteriseTriangle
// takes bytes.
void SetColour(TShadePoint& P, uint8_t R, uint8_t G, uint8_t B) {
  P.R = R << 8;
  P.G = G << 8;
  P.B = B << 8;
}

}  // namespace

// Without an offset both ends go through the scaled projection with the same factor, 1.002. The
// last argument to DrawDepthLine is false here and true in the overload that takes an offset.
void TNavoViewport::DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                      int32_t R, int32_t G, int32_t B) {
  DrawDepthLine(RasterTarget(), ProjectToZBufferScaled(1.002f, Point1), ProjectToZBufferScaled(1.002f, Point2), Width,
                ByteOf(R), ByteOf(G), ByteOf(B), false);
}

void TNavoViewport::DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                      int32_t R, int32_t G, int32_t B, int8_t Offset) {
  // Widening the offset selects the 32-bit overload. Passing the int8_t on as it is would choose
  // this overload again and recurse without end.
  DrawLineToZBuffer(Width, Point1, Point2, R, G, B, int32_t{Offset});
}

void TNavoViewport::DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                      int32_t R, int32_t G, int32_t B, int32_t Offset) {
  // Both ends get the same offset, so the line is shifted as a whole and not tilted against the
  // surface it lies on.
  DrawDepthLine(RasterTarget(), ProjectToZBufferWithOffset(Offset, Point1), ProjectToZBufferWithOffset(Offset, Point2),
                Width, ByteOf(R), ByteOf(G), ByteOf(B), true);
}

void TNavoViewport::ShadeTriangle(const TShadePoint& Pt1, const TShadePoint& Pt2, const TShadePoint& Pt3, uint8_t R,
                                  uint8_t G, uint8_t B, uint8_t Alpha) {
  RasteriseTriangle(RasterTarget(), Pt1, Pt2, Pt3, R, G, B, Alpha);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  uint8_t R, uint8_t G, uint8_t B, int8_t Offset, uint8_t Alpha, bool SkipLighting) {
  // As with the lines, the widened offset is what leads to the 32-bit overload and not back into
  // this one.
  ShadeTriangle(P_1, P_2, P_3, R, G, B, int32_t{Offset}, Alpha, SkipLighting);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  uint8_t R, uint8_t G, uint8_t B, int32_t Offset, uint8_t Alpha, bool SkipLighting) {
  const TShadePoint a = ProjectToZBufferWithOffset(Offset, P_1), b = ProjectToZBufferWithOffset(Offset, P_2),
                    c = ProjectToZBufferWithOffset(Offset, P_3);
  // Lighting needs a face normal, so a triangle without area is dropped here. With SkipLighting no
  // normal is computed, and such a triangle still reaches the rasteriser.
  if (!SkipLighting) {
    T3DCoordinate normal;
    if (!FaceNormal(a, b, c, normal)) return;
    // The lit colour overwrites the parameters, so one rasteriser call below serves both the lit
    // and the unlit case.
    ShadedColor(Centroid(a.P3D, b.P3D, c.P3D), normal, R, G, B, R, G, B);
  }
  RasteriseTriangle(RasterTarget(), a, b, c, R, G, B, Alpha);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  uint8_t Rf, uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb,
                                  uint8_t Alpha) {
  const TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  T3DCoordinate normal;
  if (!FaceNormal(a, b, c, normal)) return;
  const T3DCoordinate centre = Centroid(a.P3D, b.P3D, c.P3D);
  const T3DCoordinate camera = CameraLocation();
  // The sign of the dot product tells which side of the face the camera sees, and a face seen
  // exactly edge-on (0) counts as back. The back colour is used only at Alpha 254 or 255; at 253
  // and below both sides take the front colour.
  const bool back = DotProduct(normal, VectorDifference(centre, camera)) >= 0.0f && Alpha > 253;
  uint8_t r, g, bl;
  ShadedColor(centre, normal, back ? Rb : Rf, back ? Gb : Gf, back ? Bb : Bf, r, g, bl);
  RasteriseTriangle(RasterTarget(), a, b, c, r, g, bl, Alpha);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  uint8_t R1, uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3,
                                  uint8_t G3, uint8_t B3, uint8_t Alpha) {
  // These corners are not const because SetColour writes each one's own colour into it. No
  // lighting is applied, so no face normal is needed and the triangle is not tested for area.
  TShadePoint a = ProjectToZBuffer(P_1), b = ProjectToZBuffer(P_2), c = ProjectToZBuffer(P_3);
  SetColour(a, R1, G1, B1);
  SetColour(b, R2, G2, B2);
  SetColour(c, R3, G3, B3);
  RasteriseColouredTriangle(RasterTarget(), a, b, c, Alpha);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  long double C1, long double C2, long double C3) {
  // Colours each corner by its value: green where the value is practically zero, red elsewhere,
  // with the rasteriser given all three corner colours.
  TShadePoint corners[3] = {ProjectToZBuffer(P_1), ProjectToZBuffer(P_2), ProjectToZBuffer(P_3)};
  T3DCoordinate normal;
  if (!FaceNormal(corners[0], corners[1], corners[2], normal)) return;
  const T3DCoordinate centre = Centroid(corners[0].P3D, corners[1].P3D, corners[2].P3D);
  uint8_t green[3], red[3];
  // Both colours are lit once, at the centre with the face normal, so the corners differ only in
  // being green or red and not in brightness from their own positions.
  ShadedColor(centre, normal, 0, 255, 0, green[0], green[1], green[2]);
  ShadedColor(centre, normal, 255, 0, 0, red[0], red[1], red[2]);
  const long double values[3] = {C1, C2, C3};
  for (int i = 0; i < 3; ++i) {
    // The sign does not matter. Values 0, -0.00005 and 0.2 give green, green and red; a NaN fails
    // the comparison and gives red.
    const uint8_t* colour = std::fabs(values[i]) < 1e-4L ? green : red;
    SetColour(corners[i], colour[0], colour[1], colour[2]);
  }
  RasteriseColouredTriangle(RasterTarget(), corners[0], corners[1], corners[2], 255);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3,
                                  uint8_t Rf, uint8_t Gf, uint8_t Bf, uint8_t, uint8_t, uint8_t, uint8_t) {
  // Repeats the front colour for all three corners and leaves the lighting to the overload below,
  // which draws at alpha 255.
  ShadeTriangle(P_1, P_2, P_3, N1, N2, N3, Rf, Gf, Bf, Rf, Gf, Bf, Rf, Gf, Bf, 255);
}

void TNavoViewport::ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                  const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3,
                                  uint8_t R1, uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3,
                                  uint8_t G3, uint8_t B3, uint8_t) {
  TShadePoint corners[3] = {ProjectToZBuffer(P_1), ProjectToZBuffer(P_2), ProjectToZBuffer(P_3)};
  // The normals must be turned like the corners, because ShadedColor is given both together.
  const T3DCoordinate normals[3] = {RotatedNormal(N1), RotatedNormal(N2), RotatedNormal(N3)};
  const uint8_t colours[3][3] = {{R1, G1, B1}, {R2, G2, B2}, {R3, G3, B3}};
  for (int i = 0; i < 3; ++i) {
    uint8_t r, g, b;
    // Each corner is lit at its own position with its own normal, so neighbouring triangles that
    // share a corner, its normal and its colour get the same value there and show no edge between
    // them.
    ShadedColor(corners[i].P3D, normals[i], colours[i][0], colours[i][1], colours[i][2], r, g, b);
    SetColour(corners[i], r, g, b);
  }
  RasteriseColouredTriangle(RasterTarget(), corners[0], corners[1], corners[2], 255);
}

void TNavoViewport::ShadeTriangle_Zebra(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                                        const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3,
                                        uint8_t R1, uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2,
                                        uint8_t R3, uint8_t G3, uint8_t B3, uint8_t Alpha) {
  // Unlike the lit overloads, this one leaves the corner colours as given and passes the angle
  // between surface and view to the rasteriser in U.
  TShadePoint corners[3] = {ProjectToZBuffer(P_1), ProjectToZBuffer(P_2), ProjectToZBuffer(P_3)};
  const T3DCoordinate normals[3] = {RotatedNormal(N1), RotatedNormal(N2), RotatedNormal(N3)};
  const uint8_t colours[3][3] = {{R1, G1, B1}, {R2, G2, B2}, {R3, G3, B3}};
  for (int i = 0; i < 3; ++i) {
    const T3DCoordinate view = NormalizeVector(VectorDifference(CameraLocation(), corners[i].P3D));
    // The absolute value makes a normal and its opposite give the same result, so the direction in
    // which a surface is wound does not change its stripes.
    float s = std::fabs(DotProduct(normals[i], view));
    // The negated test also catches NaN, which would pass a plain "greater than 1" check. A
    // rounded 1.00001 becomes 1 and NaN becomes 0, which keeps the conversion below in range.
    if (!(s <= 1.0f)) s = s > 1.0f ? 1.0f : 0.0f;
    // An s of 1 gives 4294836225, which fits 32 unsigned bits but not 31, hence the step through
    // uint32_t; the signed field then holds -131071, the same bits. An s of 0.5 gives 2147418112.
    // The product is formed in double because a float cannot hold that many digits.
    corners[i].U = static_cast<int32_t>(static_cast<uint32_t>(static_cast<double>(s) * 65535.0 * 65535.0));
    SetColour(corners[i], colours[i][0], colours[i][1], colours[i][2]);
  }
  RasteriseZebraTriangle(RasterTarget(), corners[0], corners[1], corners[2], Alpha);
}

void TNavoViewport::ShadeTriangle_EnvMap(const T3DCoordinate& P_1, const T3DCoordinate& P_2,
                                         const T3DCoordinate& P_3, const T3DCoordinate& N1, const T3DCoordinate& N2,
                                         const T3DCoordinate& N3, int8_t Offset, uint8_t Alpha) {
  TShadePoint corners[3] = {ProjectToZBufferWithOffset(Offset, P_1), ProjectToZBufferWithOffset(Offset, P_2),
                            ProjectToZBufferWithOffset(Offset, P_3)};
  const T3DCoordinate normals[3] = {RotatedNormal(N1), RotatedNormal(N2), RotatedNormal(N3)};
  // Without a map the triangle is still drawn, as a grey surface lit at each corner, with the same
  // offset and alpha.
  if (FEnvironmentMap.Empty()) {
    for (int i = 0; i < 3; ++i) {
      uint8_t r, g, b;
      ShadedColor(corners[i].P3D, normals[i], 192, 192, 192, r, g, b);
      SetColour(corners[i], r, g, b);
    }
    RasteriseColouredTriangle(RasterTarget(), corners[0], corners[1], corners[2], Alpha);
    return;
  }
  const T3DCoordinate camera = CameraLocation();
  for (int i = 0; i < 3; ++i) {
    // The lookup direction depends on the corner, its normal and the camera, so the reflection
    // moves when the view turns. The map's own width and height go in, so the coordinates suit
    // whatever picture is loaded.
    const TNavoEnvironmentCoordinates at = EnvironmentMapCoordinates(
        EnvironmentLookupVector(corners[i].P3D, normals[i], camera), FEnvironmentMap.Width(), FEnvironmentMap.Height());
    // At most 8190 x 65535 steps: inside 32 bits.
    corners[i].U = static_cast<int32_t>(at.U);
    corners[i].V = static_cast<int32_t>(at.W);
  }
  RasteriseEnvironmentTriangle(RasterTarget(), corners[0], corners[1], corners[2], FEnvironmentMap, Alpha);
}

}  // namespace navo
