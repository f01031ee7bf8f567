// An animated GIF picture built frame by frame: each frame is reduced to its own palette
// of at most 256 colours and compressed as it is added, so a long recording holds only
// the compressed stream. The file is saved atomically.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace navo {

class TBitmap;

class TAnimatedGif {
 public:
  TAnimatedGif();
  ~TAnimatedGif();
  TAnimatedGif(const TAnimatedGif&) = delete;
  TAnimatedGif& operator=(const TAnimatedGif&) = delete;

  // Every frame shows this long (hundredths of a second); the picture loops for ever
  // when Looping is on. Both are read when the first frame is added.
  int32_t DelayCentiseconds = 10;
  bool Looping = true;

  // Adds Frame; the first frame fixes the picture's size, later frames are cut or
  // padded to it. An empty frame is skipped. False when the encoder failed.
  bool AddFrame(const TBitmap& Frame);
  int32_t FrameCount() const { return FFrames; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void Clear();

  // The whole file (empty without frames).
  std::string Bytes() const;
  // False, with the reason naming the file in Error, when it cannot be written or there
  // are no frames; an existing file is then left as it was.
  bool SaveToFile(const std::string& FileName, std::string& Error) const;

 private:
  struct TEncoder;
  std::unique_ptr<TEncoder> FEncoder;
  int32_t FFrames = 0, FWidth = 0, FHeight = 0;
};

}  // namespace navo
