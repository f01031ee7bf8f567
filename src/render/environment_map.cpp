/*
 * Keeps one reflection picture and turns a surface point's normal and viewing direction into a
 * colour from it. EnvironmentLookupVector gives the direction, EnvironmentMapCoordinates turns
 * that into a fixed-point row and column, and Sample blends the four texels around them. Pictures
 * from files and built-in ones enter through Assign, whose size check gives Sample the second row
 * and column it reads.
 */
#include "render/environment_map.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "geometry/formatting.h"
#include "platform/picture_reader.h"
#include "render/environment_map_pictures.h"
#include "render/viewport.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

// std::clamp would hand NaN through, and converting that to an integer later is undefined.
double Clamped(double Value) { return std::isnan(Value) ? 0.0 : std::clamp(Value, -1.0, 1.0); }

// One lookup coordinate: -1 .. 1 onto 0 .. (Side - 2) texels in fixed point, in 64 bits.
int64_t MapCoordinate(double Component, int32_t Side) {
  // Example: component 0 on a side of 256 gives 127 texels, stored as 127 * 65535 = 8322945.
  // Ending at Side - 2 leaves a neighbour to blend with.
  const double texels = (Clamped(Component) * 0.5 + 0.5) * std::max(Side - 2, 0);
  return static_cast<int64_t>(texels * static_cast<double>(kEnvironmentMapSteps));
}

// The added half step rounds to nearest: A 0, B 255 and F 32768 give 128, where plain division
// would give 127.
uint32_t Lerp(uint32_t A, uint32_t B, int64_t F) {
  // Weights F and 65535 - F sum to the steps of one texel, so a flat map stays flat.
  return static_cast<uint32_t>(
      ((kEnvironmentMapSteps - F) * A + F * B + kEnvironmentMapSteps / 2) / kEnvironmentMapSteps);
}

uint32_t LerpPixel(uint32_t A, uint32_t B, int64_t F) {
  // A pixel exactly on a texel passes through with its own top byte; a blended one is made opaque.
  if (F == 0) return A;
  return 0xFF000000u | (Lerp((A >> 16) & 0xFF, (B >> 16) & 0xFF, F) << 16) |
         (Lerp((A >> 8) & 0xFF, (B >> 8) & 0xFF, F) << 8) | Lerp(A & 0xFF, B & 0xFF, F);
}

}  // namespace

T3DCoordinate EnvironmentLookupVector(const T3DCoordinate& Point, const T3DCoordinate& Normal,
                                      const T3DCoordinate& Camera) {
  double v[3] = {double{Camera.X} - Point.X, double{Camera.Y} - Point.Y, double{Camera.Z} - Point.Z};
  const double vLength = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A point at the camera has no direction; its tiny vector stays as it is instead of being
  // divided by nearly zero.
  if (vLength > 1e-6)
    for (double& c : v) c /= vLength;
  double n[3] = {Normal.X, Normal.Y, Normal.Z};
  const double nLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(nLength > 1e-12) || !std::isfinite(nLength)) return {float(v[0]), float(v[1]), float(v[2])};
  for (double& c : n) c /= nLength;
  // The result is the mirrored ray reversed. With V (1,0,0) and N (0.6,0,0.8), d is 1.2 and the
  // result (0.28,0,-0.96), so a normal tilted up reads near row 0.
  const double d = 2.0 * (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]);
  return {static_cast<float>(v[0] - d * n[0]), static_cast<float>(v[1] - d * n[1]),
          static_cast<float>(v[2] - d * n[2])};
}

TNavoEnvironmentCoordinates EnvironmentMapCoordinates(const T3DCoordinate& Lookup, int32_t Width, int32_t Height) {
  return {MapCoordinate(Lookup.Z, Height), MapCoordinate(Lookup.Y, Width)};
}

void TNavoEnvironmentMap::Clear() {
  FBitmap = TBitmap();
  FFilename.clear();
  FAlpha = 255;
}

bool TNavoEnvironmentMap::Assign(const TBitmap& Picture, const std::string& Name, std::string& Message) {
  const auto fits = [](int32_t side) { return side >= kMinEnvironmentMapSide && side <= kMaxPictureSide; };
  if (!fits(Picture.Width()) || !fits(Picture.Height())) {
    Message = FormatUserString(1254, {Name, std::to_string(kMinEnvironmentMapSide), std::to_string(kMaxPictureSide),
                                      std::to_string(Picture.Width()), std::to_string(Picture.Height())});
    return false;
  }
  // Runs only after the size check, so a refused picture leaves the old one in place. It also puts
  // the alpha back to 255.
  Clear();
  FBitmap = Picture;
  FFilename = Name;
  return true;
}

bool TNavoEnvironmentMap::LoadResource(const std::string& ResName) {
  // The lookup compares upper-case names exactly, while FFilename keeps the caller's spelling. An
  // unknown name yields an empty picture, and the refusal text is dropped.
  const TBitmap picture = BuiltInEnvironmentMap(UpperCase(ResName));
  std::string message;
  return !picture.Empty() && Assign(picture, ResName, message);
}

bool TNavoEnvironmentMap::LoadFromFile(const std::string& FileName, std::string& Message) {
  std::error_code error;
  // The error_code overload reports trouble without throwing. A directory counts as missing too,
  // so true does not prove that a picture was loaded.
  if (!std::filesystem::is_regular_file(FileName, error)) return true;
  TBitmap picture;
  if (!ReadPictureFile(FileName, picture, Message)) return false;
  return Assign(picture, FileName, Message);
}

bool TNavoEnvironmentMap::Select(const std::string& FileName, std::string& Message) {
  if (!LoadFromFile(FileName, Message)) return false;
  // A map may have no owner. In the other viewport modes the new picture does not show, so no
  // repaint is asked for.
  if (FOwner != nullptr && FOwner->ViewportMode() == vmEnvironmentMap) FOwner->Invalidate();
  return true;
}

uint32_t TNavoEnvironmentMap::Sample(const TNavoEnvironmentCoordinates& At) const {
  if (Empty()) return 0xFF000000u;
  const int64_t maxRow = Height() - 2, maxColumn = Width() - 2;
  int64_t row = At.U / kEnvironmentMapSteps, fu = At.U % kEnvironmentMapSteps;
  int64_t column = At.W / kEnvironmentMapSteps, fw = At.W % kEnvironmentMapSteps;
  // Division truncates toward zero, so U -1 gives row 0 with the fraction -1; the fraction has to
  // be reset along with the row.
  if (At.U < 0) row = 0, fu = 0;
  // Past the end, the last row pair is used with the fraction 65534, almost wholly the last row,
  // so that row + 1 stays inside the picture.
  if (row > maxRow) row = maxRow, fu = kEnvironmentMapSteps - 1;
  if (At.W < 0) column = 0, fw = 0;
  if (column > maxColumn) column = maxColumn, fw = kEnvironmentMapSteps - 1;
  const auto* upper = reinterpret_cast<const uint32_t*>(FBitmap.ScanLine(static_cast<int32_t>(row))) + column;
  const auto* lower = reinterpret_cast<const uint32_t*>(FBitmap.ScanLine(static_cast<int32_t>(row + 1))) + column;
  const uint32_t top = LerpPixel(upper[0], upper[1], fw);
  // With no fraction the lower row would have no weight, so its blend is skipped.
  if (fu == 0) return top;
  return LerpPixel(top, LerpPixel(lower[0], lower[1], fw), fu);
}

}  // namespace navo
