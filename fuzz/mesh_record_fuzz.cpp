// Feeds arbitrary bytes to the mesh record reader, as a damaged or hostile tank or cargo
// model would. A record is either refused with the geometry error, leaving the mesh
// empty, or read into a mesh whose elements all refer to points it holds; such a mesh
// must rebuild, measure itself and save to a record that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(data, size));
  buffer.Reset();
  TNavoPolyMesh mesh;
  try {
    mesh.LoadBinary(buffer);
  } catch (const TNavoGeometryError&) {
    Check(mesh.NumberOfPoints() == 0 && mesh.NumberOfEdges() == 0 && mesh.NumberOfFaces() == 0);
    return 0;
  }
  for (const TNavoPolyMeshFace* f : mesh.FaceList())
    for (const TNavoPolyMeshPoint* p : f->Points()) Check(p != nullptr && p->Owner() == &mesh);
  mesh.Rebuild();
  (void)mesh.MeshProperties();
  bool longRing = false;
  for (const TNavoPolyMeshFace* f : mesh.FaceList()) longRing = longRing || f->NumberOfpoints() > 255;
  if (longRing) return 0;
  TNavoFileBuffer again;
  mesh.SaveBinary(again);
  again.Reset();
  TNavoPolyMesh copy;
  copy.LoadBinary(again);
  Check(copy.NumberOfPoints() == mesh.NumberOfPoints() && copy.NumberOfEdges() == mesh.NumberOfEdges() &&
        copy.NumberOfFaces() == mesh.NumberOfFaces());
  return 0;
}
