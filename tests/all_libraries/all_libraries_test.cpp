// Every library of the suite linked whole into one program, as the suite's dialogs link
// them: a function that two libraries define under one name fails this program's link.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/num_input_rules.h"
#include "geometry/number_text.h"
#include "platform/system_services.h"

namespace navo {
namespace {

TEST(AllLibraries, EachNumberReaderKeepsItsOwnRule) {
  EXPECT_EQ(TextToFloat("1.5"), std::optional<long double>(1.5L));
  EXPECT_EQ(TextToFloat("1.5 x"), std::nullopt);
  EXPECT_EQ(NumInputTextToFloat(" 1.5 "), 1.5L);
  EXPECT_THROW(NumInputTextToFloat("1.5 x"), ENavoConvertError);
}

TEST(AllLibraries, OneProgramFolder) {
  EXPECT_EQ(std::filesystem::path(ProgramFolder()).parent_path(),
            std::filesystem::canonical("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace navo
