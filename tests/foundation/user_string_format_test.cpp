#include <gtest/gtest.h>

#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {
namespace {

struct PlaceholderCase {
  std::string Text;
  std::string Filled;
};

// Parts are "A", "B" and "C".
class FillPlaceholdersTest : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(FillPlaceholdersTest, PutsThePartsWhereTheTextPlacesThem) {
  EXPECT_EQ(FillPlaceholders(GetParam().Text, {"A", "B", "C"}), GetParam().Filled);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillPlaceholdersTest,
    ::testing::Values(PlaceholderCase{"The %1 %2 lies outside its range, %3.", "The A B lies outside its range, C."},
                      // A translation may move the parts.
                      PlaceholderCase{"%3: %2 (%1)", "C: B (A)"}, PlaceholderCase{"%1%1", "AA"},
                      PlaceholderCase{"100%% of %1", "100% of A"},
                      // A "%" before anything but a digit or "%" stays as it is.
                      PlaceholderCase{"50% %x %0 %", "50% %x %0 %"},
                      // A placeholder without its part is left out.
                      PlaceholderCase{"%1-%4-%9", "A--"}, PlaceholderCase{"", ""}));

TEST(FormatUserString, FillsTheTranslationElseTheEnglish) {
  // A part that holds a placeholder of its own is not filled again.
  EXPECT_EQ(FillPlaceholders("%1 and %2", {"%2", "x"}), "%2 and x");
  SetUserStringTranslator([](int32_t number) { return number == 1 ? std::string("%2 zu %1") : std::string(); });
  EXPECT_EQ(FormatUserString(1, {"eins", "zwei"}), "zwei zu eins");
  SetUserStringTranslator({});
  EXPECT_EQ(FormatUserString(1, {"eins"}), "Downflooding angle");
}

TEST(PlaceholderUses, CountsThePlacesAFillWouldFill) {
  // "%%1" is a "%" and a "1"; "%0" and "%x" place nothing.
  const TPlaceholderUses uses = PlaceholderUses("%1 %%1 %2%1 %0 %x %9%");
  EXPECT_EQ(uses, (TPlaceholderUses{2, 1, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(PlaceholderUses(""), TPlaceholderUses{});
}

}  // namespace
}  // namespace navo
