// The built-in English user strings: the original list and the texts added to it, merged
// into one table in ascending order of number when the program is compiled.
#include "foundation/user_strings_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "foundation/user_strings_added_rows.h"
#include "foundation/user_strings_original_rows.h"

namespace navo {

namespace {

using user_string_rows::kAdded;
using user_string_rows::kOriginal;

constexpr auto kRows = [] {
  std::array<TUserstring, std::size(kOriginal) + std::size(kAdded)> rows{};
  std::merge(std::begin(kOriginal), std::end(kOriginal), std::begin(kAdded), std::end(kAdded), rows.begin(),
             [](const TUserstring& L, const TUserstring& R) { return L.ID < R.ID; });
  return rows;
}();
constexpr bool Ascending(std::span<const TUserstring> Rows) {
  return std::adjacent_find(Rows.begin(), Rows.end(),
                            [](const TUserstring& L, const TUserstring& R) { return L.ID >= R.ID; }) == Rows.end();
}
static_assert(Ascending(kOriginal) && Ascending(kAdded), "user strings are kept in ascending order of number");
static_assert(Ascending(kRows), "a number stands once in the user strings");

}  // namespace

std::span<const TUserstring> UserStringTable() { return kRows; }

}  // namespace navo
