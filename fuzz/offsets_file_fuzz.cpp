// Feeds arbitrary bytes to the table-of-offsets reader, as a damaged or hostile file
// would. A file is refused with a reason and an empty table, or read into a table whose
// rows all hold one half-breadth per waterline, no more values than the file has numbers.
#include <cstdint>
#include <string_view>

#include "exchange/formats/offsets_file.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNavoOffsetsRead read = ReadOffsetsTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.Ok) {
    Check(!read.Error.empty() && read.Table.Stations.empty() && read.Table.Heights.empty());
    return 0;
  }
  const TNavoOffsetsTable& t = read.Table;
  Check(!t.Heights.empty() && !t.Stations.empty());
  Check(t.Stations.size() * (t.Heights.size() + 1) <= size);
  for (const TNavoOffsetsStation& s : t.Stations) Check(s.HalfBreadths.size() == t.Heights.size());
  if (t.AftContour) Check(t.AftEnds.size() == t.Heights.size());
  if (t.ForwardContour) Check(t.ForwardEnds.size() == t.Heights.size());
  return 0;
}
