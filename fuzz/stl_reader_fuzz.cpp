// Feeds arbitrary bytes to the STL reader, as a damaged or hostile file would. A file is
// refused with a reason and no facets, or read into facets whose points are all finite;
// a binary file holds exactly as many facets as its size allows.
#include <cstdint>
#include <string_view>

#include "exchange/formats/stl_reader.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNavoSTLReadResult result = ReadSTL(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.Ok) {
    Check(!result.Error.empty() && result.Facets.empty());
    return 0;
  }
  if (result.Form == TNavoSTLForm::Binary) Check(84 + 50 * result.Facets.size() == size);
  for (const TNavoSTLFacet& facet : result.Facets)
    for (const T3DCoordinate& p : facet) Check(IsFinite(p));
  return 0;
}
