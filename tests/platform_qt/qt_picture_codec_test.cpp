/*
 * Checks that pictures survive the trip to bytes and back, and that unusable bytes are refused
 * with a message. Small pictures are built in memory, turned into PNG by Qt or into JPEG by
 * EncodeJpeg, and then judged from two sides: PIL, run in Python, reads the JPEG files, while
 * DecodePicture and ReadPictureFile read the bytes back. The JPEG half compares the luminance
 * table PIL reports with one calculated here from the quality.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/colors.h"
#include "platform/picture_reader.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

std::vector<uint8_t> PngBytes(int Width, int Height) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return {data.begin(), data.end()};
}

// A picture with a colour per quadrant, so quality and decoding can be judged.
TBitmap Quadrants(int32_t Width, int32_t Height) {
  // With 64 x 48 each quadrant is 32 x 24: red top left, lime bottom left, blue top right and
  // white bottom right.
  TBitmap picture(Width, Height);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      picture.SetPixel(x, y, x < Width / 2 ? (y < Height / 2 ? clRed : clLime) : (y < Height / 2 ? clBlue : clWhite));
  return picture;
}

void WriteBytes(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes) {
  // The stream closes when the function returns, so the bytes are flushed before a reader opens
  // the file.
  std::ofstream out(Path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

// The luminance table of the JPEG standard scaled to Quality as the reference encoder
// scales it, sorted (the order a reader reports it in does not matter then).
std::vector<int> ScaledLuminanceTable(int Quality) {
  static const int kBase[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  // Quality 20 gives 250 percent, so the entry 16 becomes (16 * 250 + 50) / 100 = 40; quality 75
  // gives 50 percent and turns 16 into 8. Quality must be above 0, as it is a divisor here.
  const int scale = Quality < 50 ? 5000 / Quality : 200 - 2 * Quality;
  std::vector<int> table;
  // The clamp keeps entries within a byte and above zero: at quality 20 the entry 121 would become
  // 303 and is held at 255.
  for (int b : kBase) table.push_back(std::clamp((b * scale + 50) / 100, 1, 255));
  std::sort(table.begin(), table.end());
  return table;
}

TEST(PictureCodecs, JpegAtAQualityIsReadByPilWithThatQualitysTables) {
  test::ScratchFolder folder("picture_codecs");
  // 20 takes the branch below 50 of the scale formula, 75 and 95 the other one.
  for (const int quality : {20, 75, 95}) {
    std::vector<uint8_t> bytes;
    std::string message;
    ASSERT_TRUE(EncodeJpeg(Quadrants(64, 48), quality, bytes, message)) << message;
    const std::filesystem::path file = folder.Path() / ("q" + std::to_string(quality) + ".jpg");
    WriteBytes(file, bytes);
    std::string output;
    // The script's argument names a file that holds the picture's path, hence the read and strip
    // before the picture is opened. The two sampled points lie well inside the red and the white
    // quadrant, so blurring at the colour edges does not reach them.
    ASSERT_TRUE(test::RunPython(
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(open(sys.argv[1]).read().strip())\n"
        "print(im.format, im.mode, im.size[0], im.size[1])\n"
        "print(' '.join(str(v) for v in sorted(im.quantization[0])))\n"
        "print(*im.convert('RGB').getpixel((8, 8)), *im.convert('RGB').getpixel((56, 40)))\n",
        file.string(), output));
    std::istringstream lines(output);
    std::string head, table, pixels;
    std::getline(lines, head);
    std::getline(lines, table);
    std::getline(lines, pixels);
    EXPECT_EQ(head, "JPEG RGB 64 48") << quality;
    std::ostringstream expected;
    // The space goes in only once something has been written, which matches the join in the
    // script.
    for (int v : ScaledLuminanceTable(quality)) expected << (expected.tellp() > 0 ? " " : "") << v;
    EXPECT_EQ(table, expected.str()) << quality;
    // Red top left and white bottom right, within what the quality loses.
    int r1, g1, b1, r2, g2, b2;
    std::istringstream(pixels) >> r1 >> g1 >> b1 >> r2 >> g2 >> b2;
    EXPECT_GT(r1, 200) << quality;
    EXPECT_LT(std::max(g1, b1), 60) << quality;
    EXPECT_GT(std::min({r2, g2, b2}), 200) << quality;
  }
  std::vector<uint8_t> bytes;
  std::string message;
  // A bitmap without a size cannot be encoded; the fresh message shows that the failure itself
  // filled it.
  EXPECT_FALSE(EncodeJpeg(TBitmap(), 90, bytes, message));
  EXPECT_FALSE(message.empty());
}

TEST(PictureCodecs, BytesThatCannotServeGiveAMessageNamingThePicture) {
  std::vector<uint8_t> jpeg;
  std::string message;
  ASSERT_TRUE(EncodeJpeg(Quadrants(32, 32), 90, jpeg, message));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"100,000 x 10", PngBytes(100000, 10)},
      {"a PNG whose stated size breaks its checksum", [] {
         // A PNG header that states 9,000 a side with no pixels behind it.
         std::vector<uint8_t> png = PngBytes(1, 1);
         // A PNG has 8 signature bytes, then 4 of length and 4 of chunk name, so the width starts
         // at byte 16 and the height at 20, high byte first: 0x2328 is 9000. The header's checksum
         // is left as it was.
         png[16] = 0, png[17] = 0, png[18] = 0x23, png[19] = 0x28;  // width 9000
         png[20] = 0, png[21] = 0, png[22] = 0x23, png[23] = 0x28;  // height 9000
         return png;
       }()},
      {"a truncated JPEG", {jpeg.begin(), jpeg.begin() + 20}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    // The 3 x 3 size serves as a marker: a decoder that resized its target before failing would
    // show up below.
    TBitmap picture(3, 3);
    message.clear();
    EXPECT_FALSE(DecodePicture(c.bytes, "\"scan\"", picture, message)) << c.what;
    EXPECT_NE(message.find("\"scan\""), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(picture.Width(), 3) << c.what;  // untouched
  }
  // 1 x 1 is a picture; a PNG where a JPEG was expected decodes by its content.
  TBitmap picture;
  EXPECT_TRUE(DecodePicture(PngBytes(1, 1), "\"dot\"", picture, message)) << message;
  EXPECT_EQ(picture.Width(), 1);
  test::ScratchFolder folder("picture_codecs_file");
  WriteBytes(folder.File("renamed.jpg"), PngBytes(5, 4));
  ASSERT_TRUE(ReadPictureFile(folder.File("renamed.jpg"), picture, message)) << message;
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(picture.Height(), 4);
  // Decoding what was encoded gives the picture back within the quality's loss.
  ASSERT_TRUE(DecodePicture(jpeg, "\"quadrants\"", picture, message)) << message;
  EXPECT_EQ(picture.Width(), 32);
  // Pixel (4, 4) lies in the red quadrant, which is 16 x 16 in this picture.
  EXPECT_GT(RedOf(picture.Pixel(4, 4)), 200);
}

}  // namespace
}  // namespace navo
