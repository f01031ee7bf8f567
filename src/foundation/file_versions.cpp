/*
 * Turns file-version ordinals into text such as "3.20" and picks out those offered for saving. A
 * table filled at compile time maps each ordinal to its three-digit number, and one formatter
 * serves both public text functions. It indexes the table unchecked, so VersionToString tests
 * IsKnownVersion first.
 */
#include "foundation/file_versions.h"

#include <array>


namespace navo {

namespace {

// The three digits of each version's name, in ordinal order.
constexpr std::array<int16_t, kFileVersionCount> kVersionNumbers = [] {
  std::array<int16_t, kFileVersionCount> numbers{};
  constexpr int16_t kEarly[] = {100, 110, 120, 130, 140, 150, 160, 165, 170, 180, 190, 191,
                                195, 198, 200, 201, 210, 220, 230, 240, 250, 260, 299, 300};
  constexpr int16_t kRuns[][2] = {{310, 314}, {320, 325}, {330, 384}, {400, 440}};
  size_t i = 0;
  for (int16_t number : kEarly) numbers[i++] = number;
  // The 24 early numbers and runs of 5, 6, 55 and 41 fill all 131 slots; one more would write past
  // the array and stop the build.
  for (const auto& run : kRuns) {
    for (int16_t number = run[0]; number <= run[1]; ++number) numbers[i++] = number;
  }
  return numbers;
}();

// A number added to the enumeration or the table alone shifts later ordinals and fails here.
static_assert(kVersionNumbers[fv191] == 191 && kVersionNumbers[fv300] == 300 && kVersionNumbers[fv310] == 310);
static_assert(kVersionNumbers[fv384] == 384 && kVersionNumbers[fv400] == 400 && kVersionNumbers[fv440] == 440);

std::string KnownVersionText(TNavoFileVersion version) {
  const int number = kVersionNumbers[version];
  const int a = number / 100;
  const int b = number / 10 % 10;
  const int c = number % 10;
  std::string text = std::to_string(a) + ".";
  if (b == 0 && c == 0) return text + "0";
  // Before 3.20 a trailing zero is dropped: 310 gives "3.1", while 320 gives "3.20".
  if (c == 0 && version < fv320) return text + std::to_string(b);
  return text + std::to_string(b) + std::to_string(c);
}

}  // namespace

std::string VersionToString(TNavoFileVersion version) {
  return IsKnownVersion(version) ? KnownVersionText(version) : std::string();
}

std::string ProgramVersionString() { return KnownVersionText(CurrentFileVersion) + "." + std::to_string(BuildNumber); }

bool IsSaveAsVersion(TNavoFileVersion version) {
  switch (version) {
    case fv260:
    case fv320:
    case fv360:
    case fv410:
    case fv420:
    case fv430:
    case fv438:
    case fv439:
    case fv440:
      return true;
    default:
      return false;
  }
}

}  // namespace navo
