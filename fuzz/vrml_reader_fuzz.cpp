// Feeds arbitrary bytes to the VRML reader, as a damaged or hostile file would. A file is
// refused with an exception and keeps no nodes, or read into coordinate nodes and face
// sets whose faces have at least three indices; the extracted sets all have coordinates.
#include <cstdint>
#include <string>

#include "exchange/formats/vrml_reader.h"
#include "fuzz_check.h"
#include "geometry/geometry_error.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TVRMLReader reader;
  // Most inputs lack the header; give half of them one so the grammar is reached.
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] % 2 == 0) text = "#VRML V1.0 ascii\n" + text;
  try {
    reader.LoadFromText(text);
  } catch (const TNavoGeometryError&) {
    Check(reader.NumberOfFaceSets() == 0 && reader.NumberOfCoordinateNodes() == 0);
    return 0;
  }
  for (int32_t i = 0; i < reader.NumberOfFaceSets(); ++i)
    for (const auto& face : reader.FaceSet(i).Faces) Check(face.size() >= 3);
  if (const auto sets = reader.ExtractFaceSetData())
    for (int32_t i = 0; i < sets->Count(); ++i) Check(sets->ItemAs<TVRMLIndexedFaceSet>(i)->Coordinates != nullptr);
  return 0;
}
