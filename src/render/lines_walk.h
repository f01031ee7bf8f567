// The line walk behind lines.h, kept inline so that each visitor is compiled into it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace navo {

template <class Visit>
void WalkLine(const TPoint& P1, const TPoint& P2, int32_t Width, int32_t Height, Visit&& Step) {
  const int64_t dx = int64_t{P2.X} - P1.X, dy = int64_t{P2.Y} - P1.Y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const int64_t major = alongX ? std::llabs(dx) : std::llabs(dy);
  const int64_t minor = alongX ? std::llabs(dy) : std::llabs(dx);
  if (major == 0 || Width <= 0 || Height <= 0) return;
  const int64_t majorStart = alongX ? P1.X : P1.Y, minorStart = alongX ? P1.Y : P1.X;
  const int64_t majorSign = (alongX ? dx : dy) < 0 ? -1 : 1, minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorSize = alongX ? Width : Height, minorSize = alongX ? Height : Width;

  // Steps whose major coordinate lies in the picture.
  int64_t first = majorSign > 0 ? -majorStart : majorStart - (majorSize - 1);
  int64_t last = majorSign > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, major - 1);
  // ... and, roughly, whose minor coordinate does; each step is still checked.
  if (minor == 0) {
    if (minorStart < 0 || minorStart >= minorSize) return;
  } else {
    const double slope = static_cast<double>(major) / static_cast<double>(minor);
    const double low = minorSign > 0 ? -minorStart : minorStart - (minorSize - 1);
    const double high = minorSign > 0 ? minorSize - 1 - minorStart : minorStart;
    first = std::max<int64_t>(first, static_cast<int64_t>(std::floor((low - 0.5) * slope)) - 2);
    last = std::min<int64_t>(last, static_cast<int64_t>(std::ceil((high + 0.5) * slope)) + 2);
  }
  if (first > last) return;
  // Minor offset after k steps: floor((2 k minor + major) / (2 major)).
  const int64_t twoMajor = 2 * major;
  const __int128 numerator = static_cast<__int128>(2 * first) * minor + major;
  int64_t offset = static_cast<int64_t>(numerator / twoMajor);
  int64_t remainder = static_cast<int64_t>(numerator % twoMajor);
  for (int64_t k = first; k <= last; ++k) {
    const int64_t a = majorStart + majorSign * k, b = minorStart + minorSign * offset;
    const int64_t x = alongX ? a : b, y = alongX ? b : a;
    if (x >= 0 && y >= 0 && x < Width && y < Height) Step(k, static_cast<int32_t>(x), static_cast<int32_t>(y));
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      ++offset;
    }
  }
}

}  // namespace navo
