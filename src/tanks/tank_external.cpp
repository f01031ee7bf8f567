/*
 * Moves a described triangle mesh between memory, the model's records and external tank files. A
 * record is read in place and a failure empties the object, while an import is read into a
 * separate mesh that is swapped in at the end. Both routes check the mesh's points before the
 * result counts as read.
 */
#include "tanks/tank_external.h"

#include <utility>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "model/model_reading.h"
#include "tanks/tank_files.h"

namespace navo {

// A point beyond any ship is refused as a point that is no number is: its volumes and
// moments would overflow to infinities all the same.
void RefuseNonFinitePoints(const TNavoPolyMesh& Mesh) {
  for (int32_t i = 0; i < Mesh.NumberOfPoints(); ++i)
    RefuseOutsideModelSpace<TNavoModelReadError>(Mesh.Point(i)->Coordinate(), 3162 /* compartment mesh point */);
}

TNavoTankExternal::TNavoTankExternal() : FSurface(std::make_unique<TNavoPolyMesh>()) {}

TNavoTankExternal::~TNavoTankExternal() = default;

void TNavoTankExternal::Clear() {
  FDescription.clear();
  FSurface->Clear();
}

void TNavoTankExternal::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  Source.Load(FDescription);
  try {
    FSurface->LoadBinary(Source);
    RefuseNonFinitePoints(*FSurface);
  } catch (const TNavoGeometryError& e) {
    // A geometry error leaves as TNavoModelReadError with its own text inside, so a caller catches
    // one type for either refusal.
    Clear();
    throw TNavoModelReadError(FormatUserString(5549, {e.what()}));
  } catch (const TNavoModelReadError&) {
    Clear();
    throw;
  }
  if (Source.Error()) {
    Clear();
    throw TNavoModelReadError(GetUserString(5550));
  }
}

void TNavoTankExternal::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FDescription);
  FSurface->SaveBinary(Destination);
}

bool TNavoTankExternal::ImportGeometry(const std::filesystem::path& FileName, std::string& Message) {
  TNavoFileBuffer source;
  if (!LoadTankFile(FileName, source, Message) || !ImportGeometry(source, Message)) {
    Message = FileName.filename().string() + ": " + Message;
    return false;
  }
  // A description already set wins; an empty one becomes "aft" for a file "aft.vet".
  if (FDescription.empty() && FSurface->NumberOfFaces() > 0) FDescription = FileName.stem().string();
  return true;
}

bool TNavoTankExternal::ImportGeometry(TNavoFileBuffer& Source, std::string& Message) {
  TNavoFileVersion version = fv100;
  if (!OpenTankFile(Source, version, Message)) return false;
  auto mesh = std::make_unique<TNavoPolyMesh>();
  try {
    mesh->LoadBinary(Source);
    RefuseNonFinitePoints(*mesh);
  } catch (const std::runtime_error& e) {
    Message = e.what();
    return false;
  }
  // The former mesh is freed on return, so a reference taken from Surface() before a successful
  // import no longer holds.
  std::swap(FSurface, mesh);
  return true;
}

void TNavoTankExternal::ExportGeometry(TNavoFileBuffer& Destination) const {
  // Whatever Destination held is dropped here. Compression comes last so that it packs the version
  // byte too.
  StartTankFile(Destination);
  FSurface->SaveBinary(Destination);
  Destination.Compress();
}

}  // namespace navo
