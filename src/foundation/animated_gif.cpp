/*
 * Encodes bitmaps into one growing GIF stream in memory through giflib. The first frame that is
 * not empty opens the encoder and writes the header; each frame is then fitted to the picture's
 * size, reduced to a palette and appended. Bytes and SaveToFile work on a finished copy, so adding
 * can go on after a save.
 */
#include "foundation/animated_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "platform/bitmap.h"

namespace navo {

// The encoder writes into a string; the trailer is added only when the bytes are asked
// for, so frames can follow.
struct TAnimatedGif::TEncoder {
  std::string Stream;
  GifFileType* File = nullptr;
  ~TEncoder() {
    if (File == nullptr) return;
    // Closing writes the trailer into Stream, which is dropped with the encoder.
    int error = 0;
    EGifCloseFile(File, &error);
  }
  // giflib hands back the encoder in UserData, as given to EGifOpen; returning the full length
  // reports success.
  static int Write(GifFileType* File, const GifByteType* Data, int Length) {
    static_cast<TEncoder*>(File->UserData)->Stream.append(reinterpret_cast<const char*>(Data), Length);
    return Length;
  }
};

namespace {

// The loop extension: application "NETSCAPE2.0" with a repeat count of 0 (for ever).
bool PutLoopExtension(GifFileType* File) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kRepeat[] = {1, 0, 0};
  return EGifPutExtensionLeader(File, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(File, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(File, sizeof kRepeat, kRepeat) == GIF_OK &&
         EGifPutExtensionTrailer(File) == GIF_OK;
}

}  // namespace

TAnimatedGif::TAnimatedGif() = default;
TAnimatedGif::~TAnimatedGif() = default;

// The next frame starts a new stream and may set another size; the delay and looping settings
// stay.
void TAnimatedGif::Clear() {
  FEncoder.reset();
  FFrames = FWidth = FHeight = 0;
}

bool TAnimatedGif::AddFrame(const TBitmap& Frame) {
  if (Frame.Empty()) return true;
  if (FEncoder == nullptr) {
    // Held locally until the header is complete, so a failed start leaves FEncoder null and the
    // next call begins afresh.
    auto encoder = std::make_unique<TEncoder>();
    int error = 0;
    encoder->File = EGifOpen(encoder.get(), &TEncoder::Write, &error);
    if (encoder->File == nullptr) return false;
    // Extensions belong to GIF89a, and the version must be chosen before the screen descriptor,
    // which writes it.
    EGifSetGifVersion(encoder->File, true);
    // No global palette is given, as each frame brings its own.
    if (EGifPutScreenDesc(encoder->File, Frame.Width(), Frame.Height(), 8, 0, nullptr) != GIF_OK) return false;
    if (Looping && !PutLoopExtension(encoder->File)) return false;
    FWidth = Frame.Width();
    FHeight = Frame.Height();
    FEncoder = std::move(encoder);
  }
  // The frame's channels cut or padded (white) to the picture's size.
  const size_t pixels = static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight);
  std::vector<GifByteType> red(pixels, 255), green(pixels, 255), blue(pixels, 255), indices(pixels, 0);
  for (int32_t y = 0; y < std::min(FHeight, Frame.Height()); ++y) {
    const uint8_t* row = Frame.ScanLine(y);
    for (int32_t x = 0; x < std::min(FWidth, Frame.Width()); ++x) {
      // In a picture 100 wide, the pixel at x 3, y 2 has index 203.
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x);
      // A bitmap pixel is four bytes in the order blue, green, red; the fourth is not used.
      blue[i] = row[4 * x];
      green[i] = row[4 * x + 1];
      red[i] = row[4 * x + 2];
    }
  }
  int colors = 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(static_cast<unsigned>(FWidth), static_cast<unsigned>(FHeight), &colors, red.data(),
                        green.data(), blue.data(), indices.data(), palette.data()) != GIF_OK)
    return false;
  // giflib takes only powers of two as a map size, so all 256 entries go in; those the quantizer
  // left unused stay zero.
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  if (map == nullptr) return false;
  GraphicsControlBlock control{};
  // Each frame covers the whole picture, so nothing of the one before has to be removed.
  control.DisposalMode = DISPOSE_DO_NOT;
  // Read anew for each frame; a negative delay counts as 0.
  control.DelayTime = std::max(0, DelayCentiseconds);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  GifFileType* file = FEncoder->File;
  // The control block applies to the image that follows it, so it goes first.
  bool ok = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
            EGifPutImageDesc(file, 0, 0, FWidth, FHeight, false, map) == GIF_OK;
  for (int32_t y = 0; ok && y < FHeight; ++y)
    ok = EGifPutLine(file, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth), FWidth) == GIF_OK;
  // giflib keeps its own copy of the map, so this one is freed whether or not the writing worked.
  GifFreeMapObject(map);
  if (!ok) return false;
  ++FFrames;
  return true;
}

std::string TAnimatedGif::Bytes() const {
  if (FEncoder == nullptr || FFrames == 0) return "";
  return FEncoder->Stream + ";";  // the trailer
}

bool TAnimatedGif::SaveToFile(const std::string& FileName, std::string& Error) const {
  // Returns before a writer exists, so the target is not touched.
  if (FFrames == 0) {
    Error = FormatUserString(5900, {FileName});
    return false;
  }
  TAtomicFileWriter writer(FileName);
  if (writer.Write(Bytes()) && writer.Commit()) return true;
  Error = writer.ErrorMessage();
  return false;
}

}  // namespace navo
