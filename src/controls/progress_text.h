// The progress bar's texts, kept apart from the widget.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// Seconds as [[[d:]hh:]mm:]ss with leading parts only where needed:
// 5 -> "5", 65 -> "1:05", 3605 -> "1:00:05", 90061 -> "1:01:01:01".
std::string ProgressTimeText(uint32_t seconds);

// The fraction done, in single precision; 0 for an empty range.
float ProgressFraction(uint32_t position, uint32_t min, uint32_t max);

// "45.0%", or "Loading 45.0%" with a progress message.
std::string ProgressLabel(const std::string& message, float fraction);

// "elapsed   / remaining", or empty when nothing can be estimated yet.
std::string ProgressTimeLabel(uint32_t elapsedMs, float fraction);

// The x of the split between done and to do in a bar from left to right.
int32_t ProgressSplitX(int32_t left, int32_t right, uint32_t position, uint32_t min, uint32_t max);

}  // namespace navo
