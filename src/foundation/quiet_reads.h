// Readers that report a damaged file through their own exceptions or statuses keep the
// buffer's message per failing read off while they read, and put the setting back
// however the read ends.
#pragma once

#include "foundation/file_buffer.h"

namespace navo {

class TNavoQuietReads {
 public:
  explicit TNavoQuietReads(TNavoFileBuffer& Buffer) : FBuffer(Buffer), FShowErrors(Buffer.ShowErrors()) {
    Buffer.SetShowErrors(false);
  }
  ~TNavoQuietReads() { FBuffer.SetShowErrors(FShowErrors); }
  TNavoQuietReads(const TNavoQuietReads&) = delete;
  TNavoQuietReads& operator=(const TNavoQuietReads&) = delete;

 private:
  TNavoFileBuffer& FBuffer;
  bool FShowErrors;
};

}  // namespace navo
