/*
 * Reads and writes the layout part of the model file, one record per hull window. The caller asks
 * ReadHullWindowCount how many records to expect, then calls ReadHullWindowRecord for each, which
 * moves Source on and copies the viewport's share of the bytes into a buffer of its own without
 * interpreting it. The sizes at the top describe that share for each file version, and both the
 * count and the reading rest on them. A change to the viewport's record must therefore be made to
 * these sizes too, or the records that follow are read from the wrong place.
 */
#include "dialogs/modelling/hull_window_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace navo {

namespace {

// Window state and four fractions.
constexpr int32_t kPlacementSize = 20;
// Extents (24), view type, angle, elevation, mode, pan X, pan Y, zoom (28).
constexpr int32_t kViewportFixedSize = 52;
constexpr int32_t kLightSize = 27;
// Show-axis flag and axis type.
constexpr int32_t kAxisSize = 5;
// A window placed beyond a few client sizes is lost to the user anyway; the bound also
// keeps the pixel arithmetic in range.
constexpr float kFractionLimit = 8.0f;

// The size is held against the bytes left before the vector is made, so a damaged length can
// neither read past the end nor ask for a huge allocation. On false Destination has gained nothing
// from this call.
bool CopyBytes(TNavoFileBuffer& Source, int32_t Size, TNavoFileBuffer& Destination) {
  if (Size < 0 || Size > Source.BytesLeft()) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(Size));
  Source.Load(bytes.data(), Size);
  if (Source.Error()) return false;
  Destination.Add(std::span<const uint8_t>(bytes));
  return true;
}

}  // namespace

// Gives 72 bytes before fv323, 76 from there on with the light count, and 81 from fv381 with the
// axis part.
int32_t MinimalHullWindowRecordSize(TNavoFileVersion Version) {
  int32_t size = kPlacementSize + kViewportFixedSize;
  if (Version >= fv323) size += 4;
  if (Version >= fv381) size += kAxisSize;
  return size;
}

// The division keeps a damaged count from driving a long loop: with 200 bytes left in an fv381
// file at most 200 / 81 = 2 records are reported, whatever the count says.
int32_t ReadHullWindowCount(TNavoFileBuffer& Source) {
  int32_t count = 0;
  Source.Load(count);
  if (Source.Error() || count <= 0) return 0;
  return std::min(count, Source.BytesLeft() / MinimalHullWindowRecordSize(Source.Version()));
}

// The order of the fields is the file format and must stay that of ReadHullWindowRecord: top,
// left, height, width.
void WriteHullWindowPlacement(TNavoFileBuffer& Destination, const TNavoHullWindowPlacement& Placement) {
  Destination.Add(Placement.WindowState);
  Destination.Add(Placement.Top);
  Destination.Add(Placement.Left);
  Destination.Add(Placement.Height);
  Destination.Add(Placement.Width);
}

// On false Source stays wherever the reading stopped, so the next record cannot be found from
// there.
bool ReadHullWindowRecord(TNavoFileBuffer& Source, TNavoHullWindowPlacement& Placement,
                          TNavoFileBuffer& ViewportRecord) {
  // Read into a local first, so that a damaged record leaves the caller's Placement as it was.
  // ViewportRecord has no such protection and may hold a partial copy after a failure.
  TNavoHullWindowPlacement read;
  Source.Load(read.WindowState);
  for (float* fraction : {&read.Top, &read.Left, &read.Height, &read.Width}) {
    Source.Load(*fraction);
    // Tested before the clamp, because std::clamp hands a NaN back unchanged and would turn an
    // infinity into a plausible 8.
    if (!std::isfinite(*fraction)) return false;
    *fraction = std::clamp(*fraction, -kFractionLimit, kFractionLimit);
  }
  if (Source.Error()) return false;
  if (read.WindowState < 0 || read.WindowState > 2) read.WindowState = 0;

  ViewportRecord.Clear();
  ViewportRecord.SetVersion(Source.Version());
  if (!CopyBytes(Source, kViewportFixedSize, ViewportRecord)) return false;
  if (Source.Version() >= fv323) {
    int32_t lights = 0;
    Source.Load(lights);
    // Dividing the bytes left, rather than multiplying the count, keeps lights * kLightSize below
    // from overflowing: 100 bytes left admit 3 lights of 27 bytes.
    if (Source.Error() || lights < 0 || lights > Source.BytesLeft() / kLightSize) return false;
    ViewportRecord.Add(lights);
    if (!CopyBytes(Source, lights * kLightSize, ViewportRecord)) return false;
  }
  if (Source.Version() >= fv381 && !CopyBytes(Source, kAxisSize, ViewportRecord)) return false;
  ViewportRecord.Reset();
  Placement = read;
  return true;
}

}  // namespace navo
