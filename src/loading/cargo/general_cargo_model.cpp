/*
 * Holds one cargo shape and its mesh, reads and writes its block, and finds an equal model in the
 * owning list. A built-in mesh comes in two steps: BuildDefaultShape marks it pending and Surface
 * builds it on first use, so code that needs the points must go through Surface and not FSurface.
 * Imported meshes arrive through TakeImport. Edits and imports are reported to the owner through
 * Changed, while clearing and loading report nothing.
 */
#include "loading/cargo/general_cargo_model.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/compression.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/unit_shapes.h"
#include "model/model_reading.h"

namespace navo {

int32_t GeneralCargoModelTypeName(TNavoGeneralCargoModelType Type) {
  switch (Type) {
    case gc3DModel: return 915;
    case gcBox: return 913;
    case gcCylinder: return 914;
    case gcSphere: return 919;
    case gcCone: return 922;
    case gcPyramid: return 921;
    case gcCableReel: return 920;
    case gcHemiSphere: return 923;
  }
  // A value outside the enumeration gets the same name as an imported model.
  return 915;
}

// The mesh starts empty and nothing is pending, so a built-in model has no geometry until
// BuildDefaultShape is called. Owner may be null, as for the scratch models of the importers.
TNavoGeneralCargoModel::TNavoGeneralCargoModel(TNavoGeneralCargoModelList* Owner,
                                               TNavoGeneralCargoModelType ShapeType)
    : FOwner(Owner), FSurface(std::make_unique<TNavoPolyMesh>()), FShapeType(ShapeType) {}

// Defined here because the header only declares TNavoPolyMesh, and the unique_ptr needs the
// complete type to delete it.
TNavoGeneralCargoModel::~TNavoGeneralCargoModel() = default;

void TNavoGeneralCargoModel::Clear() {
  FDescription.clear();
  FFilename.clear();
  FShapePending = false;
  FSurface->Clear();
}

TNavoPolyMesh& TNavoGeneralCargoModel::Surface() const {
  // The first test spares readers the lock once the mesh exists. The second is needed because
  // another thread may have built the mesh while this one waited.
  if (FShapePending) {
    const std::lock_guard<std::mutex> lock(FShapeLock);
    if (FShapePending) {
      BuildShapeMesh();
      // Cleared only after the build, so a reader that skips the lock finds a finished mesh. If
      // the build throws, the flag stays set and the next call starts again.
      FShapePending = false;
    }
  }
  return *FSurface;
}

void TNavoGeneralCargoModel::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

std::string TNavoGeneralCargoModel::Description() const {
  return FDescription.empty() ? GetUserString(GeneralCargoModelTypeName(FShapeType)) : FDescription;
}

void TNavoGeneralCargoModel::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
}

int32_t TNavoGeneralCargoModel::ReferenceCount() const {
  // Zero also comes back when there is no owner or no handler to ask.
  return FOwner != nullptr && FOwner->OnReferenceCount ? FOwner->OnReferenceCount(this) : 0;
}

void TNavoGeneralCargoModel::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  TNavoPolyMesh& mesh = Surface();
  // The box must be that of the bare mesh, so the hook goes before Min and Max are read. It is not
  // put back: whoever needs it sets it again.
  mesh.OnRequestTransformation = nullptr;
  Min = mesh.Min();
  Max = mesh.Max();
}

// Only empties the mesh and sets the flag. On an imported model this discards the mesh, and
// nothing brings it back.
void TNavoGeneralCargoModel::BuildDefaultShape() {
  FSurface->Clear();
  FShapePending = FShapeType != gc3DModel;
}

void TNavoGeneralCargoModel::BuildShapeMesh() const {
  // Uses FSurface directly: Surface calls this method with FShapeLock held, and asking it for the
  // mesh would lock the same mutex twice.
  TNavoPolyMesh& mesh = *FSurface;
  mesh.Clear();
  const T3DCoordinate origin;
  switch (FShapeType) {
    case gc3DModel:
      return;
    case gcBox:
      AddUnitBox(mesh, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
      break;
    case gcCylinder:
      AddUnitCylinder(mesh, origin, true, 0.5f, 1.0f);
      break;
    case gcSphere:
      AddUnitSphere(mesh, origin, 0.5f);
      break;
    case gcCone:
      AddUnitCone(mesh, origin, 1.0f, 0.5f);
      break;
    case gcPyramid:
      // 0.5 / cos(45°) is about 0.7071, half the diagonal of a square with side 1.
      AddUnitPyramid(mesh, origin, 1.0f, static_cast<float>(0.5 / std::cos(std::numbers::pi / 4)));
      break;
    case gcCableReel:
      // The flange centres follow from the drum: half its length plus half a flange, 0.325 +
      // 0.0325 = 0.3575. A change to either length must move them, or the parts overlap or come
      // apart.
      AddUnitCylinder(mesh, origin, false, 0.215f, 0.65f);
      AddUnitCylinder(mesh, {-0.3575f, 0.0f, 0.0f}, true, 0.5f, 0.065f);
      AddUnitCylinder(mesh, {0.3575f, 0.0f, 0.0f}, true, 0.5f, 0.065f);
      break;
    case gcHemiSphere:
      AddUnitHemisphere(mesh, origin, 0.5f);
      break;
  }
  for (TNavoPolyMeshEdge* edge : mesh.EdgeList()) edge->SetCrease(true);
  if (!mesh.Build()) mesh.Rebuild();
  // A closed shape turns about its volume centroid; the open pyramid keeps its place.
  if (mesh.Closed()) {
    // Copied before the loop, since every point moves by the same vector. A solid half sphere of
    // radius 0.5, for instance, has its centroid 0.1875 from its flat face.
    const T3DCoordinate cog = mesh.COG();
    for (TNavoPolyMeshPoint* p : mesh.PointList()) {
      const T3DCoordinate c = p->Coordinate();
      p->SetCoordinate({c.X - cog.X, c.Y - cog.Y, c.Z - cog.Z});
    }
    mesh.Rebuild();
  }
}

// ImportCollada calls this before it centres the mesh, because one non-finite coordinate would
// spread through the midpoint to every other point.
void CheckImportedMesh(TNavoPolyMesh& Mesh, const std::string& What) {
  if (Mesh.NumberOfFaces() == 0) throw TNavoCargoModelError(FormatUserString(2592, {What}));
  for (const TNavoPolyMeshPoint* p : Mesh.PointList()) {
    const T3DCoordinate& c = p->Coordinate();
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z))
      throw TNavoCargoModelError(FormatUserString(2593, {What}));
  }
}

void TNavoGeneralCargoModel::TakeImport(TNavoGeneralCargoModel& Source) {
  FDescription = std::move(Source.FDescription);
  FFilename = std::move(Source.FFilename);
  // The old mesh goes to Source and is freed with it, so references obtained from Surface before
  // the import must not be used afterwards.
  std::swap(FSurface, Source.FSurface);
  // A built-in shape still waiting would otherwise be built over the mesh just taken.
  FShapePending = false;
}

bool TNavoGeneralCargoModel::ImportFromFile(const std::filesystem::path& Filename, TNavoProgressReport* ProgressBar,
                                            TNavoNotices& Notices) {
  std::string extension = Filename.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (extension == ".DAE") {
    ImportCollada(Filename, ProgressBar, Notices);
  } else if (extension == ".KLM") {
    ImportKlm(Filename);
  } else {
    return false;
  }
  // A refused file leaves by exception before this line, so it does not mark the owner changed.
  Changed();
  return true;
}

void TNavoGeneralCargoModel::LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  Clear();
  int32_t type = 0;
  Source.Load(type);
  type = CheckedOrdinal(type, kLastGeneralCargoModelType, gcBox, Notices, 1107);
  FShapeType = static_cast<TNavoGeneralCargoModelType>(type);
  Source.Load(FDescription);
  if (FShapeType != gc3DModel) {
    // Built-in shapes store no mesh, so their block ends at the description and the type is enough
    // to make the geometry again.
    BuildDefaultShape();
    return;
  }
  Source.Load(FFilename);
  FSurface->LoadBinary(Source);
}

// The order of fields must match LoadBinary and also ImportModelFile, which reads the same block
// after a version byte.
void TNavoGeneralCargoModel::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(static_cast<int32_t>(FShapeType));
  Destination.Add(FDescription);
  if (FShapeType != gc3DModel) return;
  Destination.Add(FFilename);
  FSurface->SaveBinary(Destination);
}

TNavoGeneralCargoModel* TNavoGeneralCargoModel::ModelExists() const {
  if (FOwner == nullptr) return nullptr;
  T3DCoordinate min, max;
  Extents(min, max);
  const bool closed = Surface().Closed();
  const std::string name = std::filesystem::path(FFilename).filename().string();
  for (int32_t i = 0; i < FOwner->Count(); ++i) {
    TNavoGeneralCargoModel* other = FOwner->Get(i);
    if (other == this || other->FShapeType != FShapeType) continue;
    // The types are equal at this point, so a built-in shape needs no comparison of geometry.
    if (other->DefaultShape()) return other;
    if (other->Surface().Closed() != closed) continue;
    if (std::filesystem::path(other->FFilename).filename().string() != name) continue;
    T3DCoordinate otherMin, otherMax;
    other->Extents(otherMin, otherMax);
    const auto near = [](float A, float B) { return std::fabs(A - B) < 1e-4f; };
    // Sizes are compared, not positions: lengths of 2.0 and 2.00005 differ by 0.00005 and count as
    // equal.
    if (near(max.X - min.X, otherMax.X - otherMin.X) && near(max.Y - min.Y, otherMax.Y - otherMin.Y) &&
        near(max.Z - min.Z, otherMax.Z - otherMin.Z))
      return other;
  }
  return nullptr;
}

}  // namespace navo
