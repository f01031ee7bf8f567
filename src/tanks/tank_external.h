// An external tank geometry: a closed triangle mesh kept by the tank list, which box
// compartments wrap with a scale and a translation. It comes from an external tank file
// (*.vet): the file version as one byte, then one mesh block.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "geometry/mesh/poly_mesh.h"

namespace navo {

class TNavoFileBuffer;

// Refuses a mesh read from a record when one of its points is not a finite number
// (TNavoModelReadError): its volumes and sections would all be NaN.
void RefuseNonFinitePoints(const TNavoPolyMesh& Mesh);

class TNavoTankExternal {
 public:
  TNavoTankExternal();
  ~TNavoTankExternal();
  TNavoTankExternal(const TNavoTankExternal&) = delete;
  TNavoTankExternal& operator=(const TNavoTankExternal&) = delete;

  // Empty description and mesh.
  void Clear();
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  TNavoPolyMesh& Surface() const { return *FSurface; }

  // The block in the model's tank list: description, then the mesh. A refused mesh
  // leaves the object empty and throws.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  // Reads the mesh of an external tank file into a new mesh and puts it in place only
  // when the whole file was read; a file without description names the tank after the
  // file when the mesh has faces. False, with the reason in Message, leaves the tank as
  // it was.
  bool ImportGeometry(const std::filesystem::path& FileName, std::string& Message);
  // The same from the file's bytes (compressed or not).
  bool ImportGeometry(TNavoFileBuffer& Source, std::string& Message);
  // The file's content for this mesh, compressed.
  void ExportGeometry(TNavoFileBuffer& Destination) const;

 private:
  std::string FDescription;
  std::unique_ptr<TNavoPolyMesh> FSurface;
};

}  // namespace navo
