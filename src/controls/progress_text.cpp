/*
 * Does the arithmetic and wording behind a progress bar, with no drawing and no state. A position
 * within its limits becomes a fraction, from which the percentage and time labels are made; the
 * pixel split is computed from the position itself, not from the rounded float.
 */
#include "controls/progress_text.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"

namespace navo {

namespace {

std::string TwoDigits(uint32_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// The leading unit is unpadded and those after it have two digits: 5 gives "5", 65 "1:05", 3725
// "1:02:05" and 90061 "1:01:01:01".
std::string ProgressTimeText(uint32_t seconds) {
  const uint32_t days = seconds / 86400;
  uint32_t rest = seconds % 86400;
  const uint32_t hours = rest / 3600;
  rest %= 3600;
  const uint32_t minutes = rest / 60;
  const uint32_t secs = rest % 60;
  const bool anyDays = days != 0;
  const bool anyHours = anyDays || hours != 0;
  const bool anyMinutes = anyHours || minutes != 0;
  std::string text = anyMinutes ? TwoDigits(secs) : std::to_string(secs);
  if (anyMinutes) text = (anyHours ? TwoDigits(minutes) : std::to_string(minutes)) + ":" + text;
  if (anyHours) text = (anyDays ? TwoDigits(hours) : std::to_string(hours)) + ":" + text;
  if (anyDays) text = std::to_string(days) + ":" + text;
  return text;
}

float ProgressFraction(uint32_t position, uint32_t min, uint32_t max) {
  // Covers an empty range, which would divide by zero. The position must not be below min, or the
  // unsigned difference wraps to a huge number.
  if (max <= min) return 0.0f;
  return static_cast<float>(static_cast<long double>(position - min) / static_cast<long double>(max - min));
}

std::string ProgressLabel(const std::string& message, float fraction) {
  std::string label = FormatFixed(100.0L * fraction, 7, 1) + "%";
  if (!message.empty()) label = message + " " + label;
  return label;
}

std::string ProgressTimeLabel(uint32_t elapsedMs, float fraction) {
  if (elapsedMs == 0 || !(fraction > 0)) return std::string();
  const long double elapsed = elapsedMs;
  const auto elapsedSeconds = static_cast<uint32_t>(std::nearbyint(elapsed * 0.001L));
  // Assumes the rest runs at the pace so far: 30000 ms at 0.25 leaves 90 s, shown as "30   /
  // 1:30".
  const long double remaining = std::max(0.0L, (elapsed / fraction - elapsed) * 0.001L);
  // The cap keeps a huge estimate from a tiny fraction within what uint32_t can hold.
  const auto remainingSeconds = static_cast<uint32_t>(std::nearbyint(std::min(remaining, 4.0e9L)));
  return ProgressTimeText(elapsedSeconds) + "   / " + ProgressTimeText(remainingSeconds);
}

int32_t ProgressSplitX(int32_t left, int32_t right, uint32_t position, uint32_t min, uint32_t max) {
  if (max <= min) return left;
  // Widened to 64 bits because 1000 pixels times 3000000 steps already exceeds 32.
  const int64_t product = static_cast<int64_t>(right - left) * static_cast<int64_t>(position - min);
  const long double share = static_cast<long double>(product) / static_cast<long double>(max - min);
  return left + static_cast<int32_t>(std::nearbyint(share));
}

}  // namespace navo
