// Feeds arbitrary bytes to the criteria list as the body of a criteria file, as a damaged
// or hostile file would (the first byte chooses whether they are read as a compressed
// stream). The list either refuses them with a criteria-file error and stays exactly as
// it was, or reads them into sets that write a body which reads back to the same bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "stability/criteria_list.h"

using namespace navo;

namespace {

std::vector<uint8_t> Written(TNavoCriteriaList& List) {
  TNavoFileBuffer buffer;
  List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TNavoCriteriaList list;
  list.NewSection(nullptr)->SetIdentifier("KEPT");
  const std::vector<uint8_t> before = Written(list);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(data + 1, size - 1));
  buffer.Reset();
  buffer.SetCompressed((data[0] & 1) != 0);
  try {
    list.LoadBinary(buffer);
  } catch (const TNavoCriteriaFileError&) {
    Check(Written(list) == before);
    return 0;
  }
  const std::vector<uint8_t> first = Written(list);
  TNavoFileBuffer again;
  again.Add(std::span<const uint8_t>(first));
  again.Reset();
  again.SetCompressed(true);
  TNavoCriteriaList copy;
  copy.LoadBinary(again);
  Check(Written(copy) == first);
  return 0;
}
