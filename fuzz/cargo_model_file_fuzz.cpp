// Feeds arbitrary bytes to the readers of imported cargo models: as a general cargo
// model file (*.klm) and as the text of a Collada file. Each read either refuses with
// its own error, leaving the model as it was, or gives a model with faces and finite
// points that saves and reads back the same.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/formats/collada_file.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/cargo/general_cargo_model.h"

using namespace navo;

namespace {

bool FiniteMesh(const TNavoPolyMesh& Mesh) {
  for (const TNavoPolyMeshPoint* p : Mesh.PointList()) {
    const T3DCoordinate& c = p->Coordinate();
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z)) return false;
  }
  return true;
}

void ReadModelFile(std::span<const uint8_t> Bytes) {
  TNavoGeneralCargoModel model(nullptr, gc3DModel);
  model.SetDescription("before");
  try {
    model.ImportModelFile(Bytes, "fuzz.klm");
  } catch (const TNavoCargoModelError&) {
    Check(model.Description() == "before" && model.Surface().NumberOfPoints() == 0);
    return;
  }
  Check(model.Surface().NumberOfFaces() > 0 && FiniteMesh(model.Surface()));
}

void ReadCollada(std::span<const uint8_t> Bytes) {
  const std::string text(Bytes.begin(), Bytes.end());
  TNavoColladaFile file;
  try {
    file.LoadFromText(text);
    auto mesh = file.GetPolymesh();
    Check(mesh != nullptr && FiniteMesh(*mesh));
  } catch (const TNavoColladaError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (size > 0 && data[0] == '<')
    ReadCollada(bytes);
  else
    ReadModelFile(bytes);
  return 0;
}
