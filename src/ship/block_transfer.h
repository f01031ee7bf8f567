// Moves one block of the model file in either direction through the one field list of
// the block (the field transfer), with what blocks of parts this build does not hold
// need besides: lists of items whose parts are missing are written empty, and a stored
// list that holds items is refused, since skipping it would lose the user's data on the
// next save.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "model/model_reading.h"

namespace navo {

class TNavoBlockTransfer : public TNavoFieldTransfer {
 public:
  TNavoBlockTransfer(TNavoFileBuffer& Buffer, TNavoTransferDirection Direction)
      : TNavoFieldTransfer(Buffer, Direction, Buffer.Version()) {}

  using TNavoFieldTransfer::Since;
  // The model's version holds what came with First, or holds nothing after Last.
  bool Since(TNavoFileVersion First) const { return Holds(First); }
  bool Until(TNavoFileVersion Last) const { return Version() <= Last; }

  // An enumeration stored as Int32 of which the reader keeps the low byte.
  void LowByte(int32_t& Value) {
    Field(Value);
    if (Loading()) Value &= 0xFF;
  }

  // Int32 count, then that many Int32 references the reader drops: references into a
  // list that this build keeps empty resolve to nothing.
  void DroppedReferences() {
    int32_t n = 0;
    if (Saving()) {
      Buffer().Add(n);
      return;
    }
    n = LoadCount(Buffer(), 4);
    for (int32_t i = 0; i < n && !Buffer().Error(); ++i) {
      int32_t ignored = 0;
      Buffer().Load(ignored);
    }
  }

  // Int32 count of items of a part this build does not hold: written as 0; a stored
  // count other than 0 refuses the file.
  void NoItems(const char* What) {
    int32_t n = 0;
    Field(n);
    if (Loading() && !Buffer().Error() && n != 0) Refuse(What);
  }

  // A Boolean that says whether an object of a part this build does not hold follows:
  // written as False; a stored object refuses the file.
  void NoObject(const char* What) {
    bool present = false;
    Field(present);
    if (Loading() && !Buffer().Error() && present) Refuse(What);
  }

  // A reference into a list (an index, -1 for none) that this build keeps empty:
  // written as -1; a stored reference to an item refuses the file.
  void NoReference(const char* What) {
    int32_t index = -1;
    Field(index);
    if (Loading() && !Buffer().Error() && index >= 0) Refuse(What);
  }

  [[noreturn]] static void Refuse(const char* What) {
    throw TNavoModelReadError(std::string("The model file holds ") + What + ", which this version cannot read");
  }
};

// The one field list of a block serves both directions: writing only reads the fields,
// so a block's const SaveBinary may run its list.
template <class Block>
void WriteBlock(const Block& Item, TNavoFileBuffer& Destination) {
  TNavoBlockTransfer transfer(Destination, trSave);
  const_cast<Block&>(Item).Transfer(transfer);
}

template <class Block>
void ReadBlock(Block& Item, TNavoFileBuffer& Source) {
  TNavoBlockTransfer transfer(Source, trLoad);
  Item.Transfer(transfer);
}

}  // namespace navo
