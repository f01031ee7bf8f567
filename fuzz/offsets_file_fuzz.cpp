// Feeds arbitrary bytes to the table-of-offsets reader, as a damaged or hostile file
// would. A file is refused with a reason and an empty table, or read into a table whose
// rows all hold one half-breadth per waterline, no more values than the file has numbers,
// every number of it a coordinate within the model space and no station given twice.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "exchange/formats/offsets_file.h"
#include "foundation/model_space.h"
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
  const auto placed = [](const std::vector<float>& Values) {
    return std::all_of(Values.begin(), Values.end(), [](float V) { return InModelSpace(V); });
  };
  Check(placed(t.Heights) && placed(t.AftEnds) && placed(t.ForwardEnds));
  Check(InModelSpace(t.Length) && InModelSpace(t.Beam) && InModelSpace(t.Draft));
  std::vector<float> xs;
  for (const TNavoOffsetsStation& s : t.Stations) {
    Check(placed(s.HalfBreadths) && placed({s.X, s.DeckZ, s.DeckHalfBreadth, s.KeelZ, s.FlatZ, s.FlatHalfBreadth}));
    xs.push_back(s.X);
  }
  std::sort(xs.begin(), xs.end());
  for (size_t i = 1; i < xs.size(); ++i) Check(xs[i] - xs[i - 1] > 1e-4f);
  return 0;
}
