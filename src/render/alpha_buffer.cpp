#include "render/alpha_buffer.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "render/z_buffer.h"

namespace navo {

namespace {

// Far to near; fragments at equal depth are ordered by their colour, so the result
// never depends on the order in which they were drawn.
bool Farther(const TAlphaBlendData& A, const TAlphaBlendData& B) {
  return std::tie(A.zvalue, A.R, A.G, A.B, A.Alpha) < std::tie(B.zvalue, B.R, B.G, B.B, B.Alpha);
}

uint32_t BlendChannel(uint32_t Old, uint32_t Fragment, uint32_t Alpha) {
  const int32_t old = static_cast<int32_t>(Old);
  // Arithmetic shift: the fraction is rounded down also when the channel darkens.
  return static_cast<uint32_t>(old + ((static_cast<int32_t>(Fragment) - old) * static_cast<int32_t>(Alpha) >> 8));
}

}  // namespace

void TNavoAlphaBuffer::Initialize(int32_t Width, int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) {
    Clear();
    return;
  }
  FWidth = Width;
  FHeight = Height;
  const size_t pixels = static_cast<size_t>(Width) * Height;
  FNumber.assign(pixels, 0);
  FNewest.assign(pixels, -1);
  FRows.assign(static_cast<size_t>(Height), {});
  FFirst.assign(static_cast<size_t>(Height), 0);
  FLast.assign(static_cast<size_t>(Height), -1);
  FFirstRow = 0;
  FLastRow = -1;
}

void TNavoAlphaBuffer::Clear() {
  for (int32_t y = FFirstRow; y <= FLastRow; ++y) {
    if (FLast[y] < FFirst[y]) continue;
    std::fill_n(FNumber.begin() + static_cast<ptrdiff_t>(y) * FWidth + FFirst[y], FLast[y] - FFirst[y] + 1, 0);
    FRows[y].clear();
    FFirst[y] = 0;
    FLast[y] = -1;
  }
  FFirstRow = 0;
  FLastRow = -1;
}

void TNavoAlphaBuffer::AddPixelData(int32_t X, int32_t Y, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha,
                                    float Z) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  const size_t index = static_cast<size_t>(Y) * FWidth + X;
  const TAlphaBlendData data{R, G, B, Alpha, Z};
  std::vector<TEntry>& row = FRows[Y];
  if (FNumber[index] >= kMaxFragments) {
    row[FNewest[index]].Data = data;
    return;
  }
  if (row.empty()) {
    FFirst[Y] = FLast[Y] = X;
    if (FLastRow < FFirstRow) {
      FFirstRow = FLastRow = Y;
    } else {
      FFirstRow = std::min(FFirstRow, Y);
      FLastRow = std::max(FLastRow, Y);
    }
  } else {
    FFirst[Y] = std::min(FFirst[Y], X);
    FLast[Y] = std::max(FLast[Y], X);
  }
  ++FNumber[index];
  FNewest[index] = static_cast<int32_t>(row.size());
  row.push_back({X, data});
}

void TNavoAlphaBuffer::AddSpan(int32_t X, int32_t Y, int32_t Count, float Z, float DZ, const float* DepthRow,
                               uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha) {
  if (Y < 0 || Y >= FHeight) return;
  const int32_t first = std::max(X, 0), last = std::min(X + Count, FWidth);
  if (first >= last) return;
  std::vector<TEntry>& row = FRows[Y];
  uint8_t* number = FNumber.data() + static_cast<size_t>(Y) * FWidth;
  int32_t* newest = FNewest.data() + static_cast<size_t>(Y) * FWidth;
  int32_t low = INT32_MAX, high = -1;
  for (int32_t x = first; x < last; ++x) {
    const float z = Z + static_cast<float>(x - X) * DZ;
    if (!(z > DepthRow[x] + kDepthTolerance)) continue;
    const TAlphaBlendData data{R, G, B, Alpha, z};
    if (number[x] >= kMaxFragments) {
      row[newest[x]].Data = data;
      continue;
    }
    ++number[x];
    newest[x] = static_cast<int32_t>(row.size());
    row.push_back({x, data});
    low = std::min(low, x);
    high = x;
  }
  if (high < 0) return;
  if (FLast[Y] < FFirst[Y]) {
    FFirst[Y] = low;
    FLast[Y] = high;
  } else {
    FFirst[Y] = std::min(FFirst[Y], low);
    FLast[Y] = std::max(FLast[Y], high);
  }
  if (FLastRow < FFirstRow) {
    FFirstRow = FLastRow = Y;
  } else {
    FFirstRow = std::min(FFirstRow, Y);
    FLastRow = std::max(FLastRow, Y);
  }
}

int32_t TNavoAlphaBuffer::FragmentCount(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  return FNumber[static_cast<size_t>(Y) * FWidth + X];
}

std::vector<TAlphaBlendData> TNavoAlphaBuffer::Fragments(int32_t X, int32_t Y) const {
  std::vector<TAlphaBlendData> result;
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return result;
  const std::vector<TEntry>& row = FRows[Y];
  for (auto entry = row.rbegin(); entry != row.rend(); ++entry)
    if (entry->X == X) result.push_back(entry->Data);
  return result;
}

void TNavoAlphaBuffer::Draw(const TNavoPixelRows& Pixels, const TNavoViewportZBuffer& ZBuffer) {
  const int32_t width = std::min({FWidth, Pixels.Width, ZBuffer.Width()});
  const int32_t lastRow = std::min({FLastRow, Pixels.Height - 1, ZBuffer.Height() - 1});
  for (int32_t y = FFirstRow; y <= lastRow; ++y) {
    const std::vector<TEntry>& entries = FRows[y];
    if (entries.empty()) continue;
    // Gather each column's fragments side by side (a counting sort by column).
    const int32_t first = FFirst[y], columns = FLast[y] - FFirst[y] + 1;
    const uint8_t* number = FNumber.data() + static_cast<size_t>(y) * FWidth + first;
    FOffsets.resize(static_cast<size_t>(columns) + 1);
    FOffsets[0] = 0;
    for (int32_t c = 0; c < columns; ++c) FOffsets[c + 1] = FOffsets[c] + number[c];
    FSorted.resize(entries.size());
    for (const TEntry& entry : entries) FSorted[FOffsets[entry.X - first]++] = entry.Data;
    const float* depthRow = ZBuffer.Row(y);
    uint32_t* pixelRow = Pixels.Row(y);
    int32_t begin = 0;
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t end = FOffsets[c], x = first + c;
      if (end == begin || x >= width) {
        begin = end;
        continue;
      }
      TAlphaBlendData* group = FSorted.data() + begin;
      const float depth = depthRow[x];
      // Only fragments in front of the opaque picture blend (the same test the rasteriser
      // applies when it admits one); dropping the rest first also keeps NaN depths out of
      // the sort. The full key makes equal fragments identical, so the sort needs no
      // stability, and a pixel drawn near to far costs no more than one drawn far to near.
      TAlphaBlendData* groupEnd = std::remove_if(group, FSorted.data() + end, [depth](const TAlphaBlendData& f) {
        return !(f.zvalue > depth + kDepthTolerance);
      });
      // Drawn far to near the fragments are in order already, drawn near to far (a model
      // seen from its other side) in reverse order; anything else is sorted.
      const auto nearer = [](const TAlphaBlendData& A, const TAlphaBlendData& B) { return Farther(B, A); };
      if (!std::is_sorted(group, groupEnd, Farther)) {
        if (std::is_sorted(group, groupEnd, nearer))
          std::reverse(group, groupEnd);
        else
          std::sort(group, groupEnd, Farther);
      }
      uint32_t& pixel = pixelRow[x];
      uint32_t r = PixelRed(pixel), g = PixelGreen(pixel), b = PixelBlue(pixel);
      for (const TAlphaBlendData* fragment = group; fragment != groupEnd; ++fragment) {
        const TAlphaBlendData& f = *fragment;
        r = BlendChannel(r, f.R, f.Alpha);
        g = BlendChannel(g, f.G, f.Alpha);
        b = BlendChannel(b, f.B, f.Alpha);
      }
      pixel = PackPixel(r, g, b);
      begin = end;
    }
  }
  Clear();
}

}  // namespace navo
