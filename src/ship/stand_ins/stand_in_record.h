// Base of the stand-ins for model parts whose subsystems have not landed yet: each
// writes one short tagged record where its row of the model file lies, and reads it
// back. The bytes are no format promise; the stand-ins go when their parts land.
#pragma once

#include <string>

#include "foundation/file_buffer.h"
#include "model/model_reading.h"

namespace navo {

class TNavoStandInRecord {
 public:
  explicit TNavoStandInRecord(const char* Tag) : FTag(Tag) {}
  virtual ~TNavoStandInRecord() = default;
  virtual void Clear() {}
  virtual void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(std::string(FTag)); }
  virtual void LoadBinary(TNavoFileBuffer& Source) {
    std::string tag;
    Source.Load(tag);
    if (!Source.Error() && tag != FTag) throw TNavoModelReadError("Unknown record in model file");
  }
  const char* Tag() const { return FTag; }

 private:
  const char* FTag;
};

}  // namespace navo
