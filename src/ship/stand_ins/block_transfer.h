// Moves one block of the model file in either direction: a block lists its fields once,
// in file order, with their version gates, and the same list writes and reads it.
// Lists of items whose parts this build does not hold are written empty; a stored list
// that holds items is refused, since skipping it would lose the user's data on the next
// save.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/file_buffer.h"
#include "platform/value_types.h"
#include "model/model_reading.h"

namespace navo {

class TNavoBlockTransfer {
 public:
  TNavoBlockTransfer(TNavoFileBuffer& Buffer, bool Writing) : FBuffer(Buffer), FWriting(Writing) {}

  bool Writing() const { return FWriting; }
  // The file version of the model being written or read.
  TNavoFileVersion Version() const { return FBuffer.Version(); }
  bool Since(TNavoFileVersion First) const { return Version() >= First; }
  bool Until(TNavoFileVersion Last) const { return Version() <= Last; }

  // Boolean, Int32, Single, coordinates: as the file buffer stores them.
  template <class T>
  void Field(T& Value) {
    if (FWriting)
      FBuffer.Add(Value);
    else
      FBuffer.Load(Value);
  }

  // An enumeration stored as Int32 of which the reader keeps the low byte.
  void LowByte(int32_t& Value) {
    Field(Value);
    if (!FWriting) Value &= 0xFF;
  }

  // Int32 count, then that many Singles.
  void Floats(TFloatArray& Values) {
    if (FWriting) {
      FBuffer.Add(static_cast<int32_t>(Values.size()), Values);
      return;
    }
    int32_t n = 0;
    FBuffer.Load(n, Values);
  }

  // A value the writer stores as given and the reader skips.
  template <class T>
  void Unused(T Value) {
    Field(Value);
  }

  // Int32 count, then that many Int32 references the reader drops: references into a
  // list that this build keeps empty resolve to nothing.
  void DroppedReferences() {
    int32_t n = 0;
    if (FWriting) {
      FBuffer.Add(n);
      return;
    }
    n = LoadCount(FBuffer, 4);
    for (int32_t i = 0; i < n && !FBuffer.Error(); ++i) {
      int32_t ignored = 0;
      FBuffer.Load(ignored);
    }
  }

  // Int32 count of items of a part this build does not hold: written as 0; a stored
  // count other than 0 refuses the file.
  void NoItems(const char* What) {
    int32_t n = 0;
    Field(n);
    if (!FWriting && !FBuffer.Error() && n != 0) Refuse(What);
  }

  // A Boolean that says whether an object of a part this build does not hold follows:
  // written as False; a stored object refuses the file.
  void NoObject(const char* What) {
    bool present = false;
    Field(present);
    if (!FWriting && !FBuffer.Error() && present) Refuse(What);
  }

  // A reference into a list (an index, -1 for none) that this build keeps empty:
  // written as -1; a stored reference to an item refuses the file.
  void NoReference(const char* What) {
    int32_t index = -1;
    Field(index);
    if (!FWriting && !FBuffer.Error() && index >= 0) Refuse(What);
  }

  [[noreturn]] static void Refuse(const char* What) {
    throw TNavoModelReadError(std::string("The model file holds ") + What + ", which this version cannot read");
  }

  TNavoFileBuffer& Buffer() { return FBuffer; }

 private:
  TNavoFileBuffer& FBuffer;
  bool FWriting;
};

// The one field list of a block serves both directions: writing only reads the fields,
// so a block's const SaveBinary may run its list.
template <class Block>
void WriteBlock(const Block& Item, TNavoFileBuffer& Destination) {
  TNavoBlockTransfer transfer(Destination, true);
  const_cast<Block&>(Item).Transfer(transfer);
}

template <class Block>
void ReadBlock(Block& Item, TNavoFileBuffer& Source) {
  TNavoBlockTransfer transfer(Source, false);
  Item.Transfer(transfer);
}

}  // namespace navo
