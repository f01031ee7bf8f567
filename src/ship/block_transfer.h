// Moves one block of the model file in either direction through the one field list of
// the block (the field transfer), with what blocks of parts this build does not hold
// need besides: lists of items whose parts are missing are written empty, and a stored
// list that holds items is refused, since skipping it would lose the user's data on the
// next save.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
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

  // Int32 count of items of a part this build does not hold: written as 0; a stored
  // count other than 0 refuses the file.
  // What: the user string that names the stored list.
  void NoItems(int32_t What, std::source_location Reader = std::source_location::current()) {
    int32_t n = 0;
    Field(n, Reader);
    if (Loading() && !Buffer().Error() && n != 0) Refuse(What);
  }

  [[noreturn]] static void Refuse(int32_t What) {
    throw TNavoModelReadError(FormatUserString(2625, {GetUserString(What)}));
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
