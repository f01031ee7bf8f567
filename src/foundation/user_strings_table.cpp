// The built-in English user strings: the original list and the texts numbered after it,
// joined into one table in ascending order of number when the program is compiled.
#include "foundation/user_strings_table.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "foundation/user_strings_added_rows.h"
#include "foundation/user_strings_original_rows.h"

namespace navo {

namespace {

using user_string_rows::kAdded;
using user_string_rows::kOriginal;

constexpr auto kRows = [] {
  std::array<TUserstring, std::size(kOriginal) + std::size(kAdded)> rows{};
  std::copy(std::begin(kAdded), std::end(kAdded), std::copy(std::begin(kOriginal), std::end(kOriginal), rows.begin()));
  return rows;
}();
static_assert(std::is_sorted(kRows.begin(), kRows.end(),
                             [](const TUserstring& L, const TUserstring& R) { return L.ID < R.ID; }),
              "user strings are kept in ascending order of number");

}  // namespace

std::span<const TUserstring> UserStringTable() { return kRows; }

}  // namespace navo
