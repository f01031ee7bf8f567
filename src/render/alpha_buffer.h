// Translucent fragments of a shaded paint, kept per pixel and blended far to near into
// the picture after all opaque drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "render/pixel_rows.h"

namespace navo {

class TNavoViewport;
class TNavoViewportZBuffer;

struct TAlphaBlendData {
  uint8_t R = 0, G = 0, B = 0, Alpha = 0;
  float zvalue = 0.0f;
};

class TNavoAlphaBuffer {
 public:
  // A pixel keeps at most this many fragments; further ones replace the last kept.
  static constexpr int32_t kMaxFragments = 200;

  explicit TNavoAlphaBuffer(const TNavoViewport* Viewport = nullptr) : FViewport(Viewport) {}

  // Takes the picture size; fragments of an unfinished paint are dropped.
  void Initialize(int32_t Width, int32_t Height);
  // Pixels outside the buffer are ignored.
  void AddPixelData(int32_t X, int32_t Y, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha, float Z);
  // The fragments of one span of row Y from column X on, Count pixels, depth Z + i DZ at
  // pixel i, each only where it lies in front of DepthRow (the depth buffer's row).
  void AddSpan(int32_t X, int32_t Y, int32_t Count, float Z, float DZ, const float* DepthRow, uint8_t R, uint8_t G,
               uint8_t B, uint8_t Alpha);
  // Blends every pixel's fragments that lie in front of the depth buffer, far to near,
  // into Pixels, and empties the buffer.
  void Draw(const TNavoPixelRows& Pixels, const TNavoViewportZBuffer& ZBuffer);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t FragmentCount(int32_t X, int32_t Y) const;
  // The fragments of one pixel, newest first.
  std::vector<TAlphaBlendData> Fragments(int32_t X, int32_t Y) const;

 private:
  // A fragment with its column, kept in the list of its row in drawing order.
  struct TEntry {
    int32_t X;
    TAlphaBlendData Data;
  };
  void Clear();

  const TNavoViewport* FViewport;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<uint8_t> FNumber;  // fragments held per pixel
  std::vector<int32_t> FNewest;  // per pixel: its newest fragment's place in its row's list
  std::vector<std::vector<TEntry>> FRows;
  // The rows that hold fragments, and in each row the columns that do.
  int32_t FFirstRow = 0;
  int32_t FLastRow = -1;
  std::vector<int32_t> FFirst, FLast;
  std::vector<int32_t> FOffsets;  // scratch of Draw: where each column's fragments go
  std::vector<TAlphaBlendData> FSorted;
};

}  // namespace navo
