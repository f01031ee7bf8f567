// The platform layer words its texts through the reader the user-string table installs;
// a program without the table still gets every part of a text, and no English.
#include "platform/platform_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navo {
namespace {

TEST(PlatformTexts, WithoutTheTableATextIsItsNumberAndItsParts) {
  EXPECT_EQ(PlatformText(6308, {"\"scan\"", "8192"}), "#6308 \"scan\" 8192");
  SetPlatformTextReader([](int32_t Number, const std::vector<std::string>& Parts) {
    return std::to_string(Number) + ":" + (Parts.empty() ? "" : Parts[0]);
  });
  EXPECT_EQ(PlatformText(6305, {"x"}), "6305:x");
  SetPlatformTextReader(nullptr);
  EXPECT_EQ(PlatformText(6310), "#6310");
}

}  // namespace
}  // namespace navo
