/*
 * Keeps one replaceable codec each for reading files, decoding bytes and encoding JPEG, and
 * forwards calls to it. When the codec needed is not installed, the call fails with a text in
 * Message and leaves the output alone.
 */
#include "platform/picture_reader.h"

#include <algorithm>
#include <utility>

#include "platform/platform_texts.h"

namespace navo {

namespace {

// Each codec type gets its own static, created empty on first use. The slots stay apart because
// the three function signatures differ.
template <class Codec>
Codec& Current() {
  static Codec codec;
  return codec;
}

}  // namespace

TPictureFileReader InstallPictureFileReader(TPictureFileReader Reader) {
  // Returning the old codec lets a caller put it back later; installing an empty one brings the
  // failure message back.
  return std::exchange(Current<TPictureFileReader>(), std::move(Reader));
}

TPictureDecoder InstallPictureDecoder(TPictureDecoder Decoder) {
  return std::exchange(Current<TPictureDecoder>(), std::move(Decoder));
}

TJpegEncoder InstallJpegEncoder(TJpegEncoder Encoder) {
  return std::exchange(Current<TJpegEncoder>(), std::move(Encoder));
}

bool ReadPictureFile(const std::string& FileName, TBitmap& Picture, std::string& Message) {
  if (!Current<TPictureFileReader>()) {
    Message = PlatformText(6302, {"\"" + FileName + "\""});
    return false;
  }
  return Current<TPictureFileReader>()(FileName, Picture, Message);
}

bool DecodePicture(std::span<const uint8_t> Bytes, const std::string& Name, TBitmap& Picture, std::string& Message) {
  if (!Current<TPictureDecoder>()) {
    Message = PlatformText(6302, {Name});
    return false;
  }
  return Current<TPictureDecoder>()(Bytes, Name, Picture, Message);
}

bool EncodeJpeg(const TBitmap& Picture, int32_t Quality, std::vector<uint8_t>& Bytes, std::string& Message) {
  // Checked before the encoder is looked up, so an empty picture gets its own message either way.
  if (Picture.Empty()) {
    Message = PlatformText(6303);
    return false;
  }
  if (!Current<TJpegEncoder>()) {
    Message = PlatformText(6304);
    return false;
  }
  return Current<TJpegEncoder>()(Picture, std::clamp(Quality, 1, 100), Bytes, Message);
}

}  // namespace navo
