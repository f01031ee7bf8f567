// The animated GIF writer: the stream's frame, an empty picture refused, later frames
// held to the first one's size, a folder that cannot be written said so. The window that
// records the wave animation has Pillow read a whole loop back.
#include "foundation/animated_gif.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/colors.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

TEST(AnimatedGif, FramesMakeOneLoopingStreamAndNothingIsRefused) {
  TAnimatedGif gif;
  std::string error;
  EXPECT_EQ(gif.Bytes(), "");
  EXPECT_FALSE(gif.SaveToFile("/nonexistent/none.gif", error));
  TBitmap red(4, 3), blue(9, 1);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) red.SetPixel(x, y, RGBColor(255, 0, 0));
  ASSERT_TRUE(gif.AddFrame(red));
  ASSERT_TRUE(gif.AddFrame(blue));  // cut and padded to 4 x 3
  ASSERT_TRUE(gif.AddFrame(TBitmap()));  // an empty frame is skipped
  EXPECT_EQ(gif.FrameCount(), 2);
  EXPECT_EQ(gif.Width(), 4);
  EXPECT_EQ(gif.Height(), 3);
  const std::string bytes = gif.Bytes();
  EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
  EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos);
  EXPECT_EQ(bytes.back(), ';');
  test::ScratchFolder folder{"navo_gif"};
  const std::filesystem::path file = folder.Path() / "two.gif";
  ASSERT_TRUE(gif.SaveToFile(file.string(), error)) << error;
  EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
  EXPECT_FALSE(gif.SaveToFile((folder.Path() / "missing" / "x.gif").string(), error));
  EXPECT_NE(error.find("x.gif"), std::string::npos) << error;
  gif.Clear();
  EXPECT_EQ(gif.FrameCount(), 0);
  EXPECT_EQ(gif.Bytes(), "");
}

}  // namespace
}  // namespace navo
