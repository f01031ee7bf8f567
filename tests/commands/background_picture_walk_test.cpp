// A background picture follows a mirror of the whole model as the hull it shows does: a
// dark block of a 40 × 20 picture, origin pixel (10, 15), half a metre a pixel, lies at
// 1 m aft of the origin and 5 m up (or out); mirrored along an axis of the picture's view
// it lies on the other side of the origin along that axis, the picture turned over, and
// stays where it was along the other. A mirror across the view leaves the picture's
// bytes as they were.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/background_image_data.h"
#include "platform/bitmap.h"
#include "platform/picture_reader.h"
#include "ship/model_transform.h"
#include "ship/ship.h"

namespace navo::test {
namespace {

constexpr float kPixel = 0.5f;
constexpr TPoint kOrigin{10, 15};

// White, with a black block over pixels x 6..9 and y 3..6: its centre at picture
// coordinate (8, 5), 1 m aft (or to port) of the origin and 5 m up (or out).
TBitmap BlockPicture() {
  TBitmap picture(40, 20);
  picture.Fill(clWhite);
  for (int32_t y = 3; y < 7; ++y)
    for (int32_t x = 6; x < 10; ++x) picture.SetPixel(x, y, clBlack);
  return picture;
}

// Where the dark pixels' centre lies along the view's two axes, in model metres.
struct TBlockPlace {
  double Across = 0, Up = 0;
};

TBlockPlace BlockPlace(const TNavoBackgroundImageData& Image) {
  TBitmap picture;
  std::string message;
  EXPECT_TRUE(Image.DecodePicture(picture, message)) << message;
  double x = 0, y = 0;
  int32_t dark = 0;
  for (int32_t row = 0; row < picture.Height(); ++row)
    for (int32_t column = 0; column < picture.Width(); ++column)
      if (picture.Pixel(column, row) == clBlack) {
        x += column + 0.5;
        y += row + 0.5;
        ++dark;
      }
  EXPECT_GT(dark, 0);
  if (dark == 0) return {};
  return {(x / dark - Image.FOrigin.X) * Image.FXScale, (Image.FOrigin.Y - y / dark) * Image.FYScale};
}

// A lossless stand-in for the platform's codec, so that a pixel turned over is found
// where it went: a JPEG start and frame header (which the model reads its size from),
// then one byte a pixel, 1 for a dark one.
class BlockCodec {
 public:
  BlockCodec() {
    FEncoder = InstallJpegEncoder([](const TBitmap& Picture, int32_t, std::vector<uint8_t>& Bytes, std::string&) {
      const auto high = [](int32_t v) { return static_cast<uint8_t>(v >> 8); };
      const auto low = [](int32_t v) { return static_cast<uint8_t>(v & 0xFF); };
      const int32_t w = Picture.Width(), h = Picture.Height();
      Bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, high(h), low(h), high(w), low(w), 1, 1, 0x11, 0};
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) Bytes.push_back(Picture.Pixel(x, y) == clBlack ? 1 : 0);
      return true;
    });
    FDecoder = InstallPictureDecoder([](std::span<const uint8_t> Bytes, const std::string&, TBitmap& Picture,
                                        std::string&) {
      const int32_t h = Bytes[7] << 8 | Bytes[8], w = Bytes[9] << 8 | Bytes[10];
      Picture.SetSize(w, h);
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          Picture.SetPixel(x, y, Bytes[15 + static_cast<size_t>(y * w + x)] != 0 ? clBlack : clWhite);
      return true;
    });
  }
  ~BlockCodec() {
    InstallJpegEncoder(std::move(FEncoder));
    InstallPictureDecoder(std::move(FDecoder));
  }

 private:
  TJpegEncoder FEncoder;
  TPictureDecoder FDecoder;
};

TEST(BackgroundPictureWalk, AMirroredModelShowsItsPictureTurnedOverOnTheMirroredHull) {
  const BlockCodec codec;
  struct TRow {
    const char* Name;
    TNavoViewType View;
    T3DCoordinate Factor;
    double Across, Up;  // the factors of the block's place along the view's axes
  };
  for (const TRow& row : {
           TRow{"profile, in x", fvProfile, {-1, 1, 1}, -1, 1},
           TRow{"profile, in x, twice the size", fvProfile, {-2, 2, 2}, -2, 2},
           TRow{"plan, in x and y", fvPlan, {-1, -1, 1}, -1, -1},
           TRow{"plan, in y", fvPlan, {1, -1, 1}, 1, -1},
           TRow{"body plan, in y", fvBodyplan, {1, -1, 1}, -1, 1},
           TRow{"profile, in y", fvProfile, {1, -1, 1}, 1, 1},
       }) {
    SCOPED_TRACE(row.Name);
    TNavoShip ship;
    auto image = std::make_unique<TNavoBackgroundImageData>(&ship);
    image->FAssignedView = row.View;
    image->FOrigin = kOrigin;
    image->FXScale = image->FYScale = kPixel;
    std::string message;
    ASSERT_TRUE(image->SetPicture(BlockPicture(), message)) << message;
    TNavoBackgroundImageData& picture = *ship.BackgroundImages().Add(std::move(image));
    const TBlockPlace before = BlockPlace(picture);
    ASSERT_NEAR(before.Across, -1.0, 1e-6);
    ASSERT_NEAR(before.Up, 5.0, 1e-6);
    const std::vector<uint8_t> bytes = picture.FImageData.Bytes();
    TransformModel(ship, "Scale", TNavoModelTransform::Scaling(row.Factor), true, true);
    const TBlockPlace after = BlockPlace(picture);
    EXPECT_NEAR(after.Across, before.Across * row.Across, 1e-5);
    EXPECT_NEAR(after.Up, before.Up * row.Up, 1e-5);
    EXPECT_EQ(picture.FImageData.Width(), 40);
    EXPECT_EQ(picture.FImageData.Height(), 20);
    EXPECT_GT(picture.FXScale, 0.0f);
    EXPECT_GT(picture.FYScale, 0.0f);
    if (row.Across > 0 && row.Up > 0) {
      EXPECT_EQ(picture.FImageData.Bytes(), bytes) << "encoded again";
    }
  }
}

}  // namespace
}  // namespace navo::test
