// Import of a model's mesh from a Collada or a general cargo model file, and export to
// the latter. Each import reads into a scratch model and takes the result over only when
// the whole file was read and checked.
#include <exception>
#include <string>
#include <vector>

#include "exchange/formats/collada_file.h"
#include "foundation/compression.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/cargo/general_cargo_model.h"

namespace navo {

namespace cargo_file_detail {

// The version general cargo model files are written in.
constexpr TNavoFileVersion kModelFileVersion = fv438;

std::string NameOf(const std::filesystem::path& Filename) { return Filename.filename().string(); }

}  // namespace cargo_file_detail

void TNavoGeneralCargoModel::ImportCollada(const std::filesystem::path& Filename, TNavoProgressReport* ProgressBar,
                                           TNavoNotices& Notices) {
  const std::string name = cargo_file_detail::NameOf(Filename);
  std::unique_ptr<TNavoPolyMesh> mesh;
  try {
    TNavoColladaFile file;
    file.SetProgressBar(ProgressBar);
    file.LoadFromFile(Filename);
    mesh = file.GetPolymesh();
    for (const TNavoNotice& n : file.Notices().Items()) Notices.Add(n);
  } catch (const TNavoColladaError& e) {
    throw TNavoCargoModelError(FormatUserString(2594, {name, e.what()}));
  }
  CheckImportedMesh(*mesh, name);
  if (mesh->NumberOfFaces() > 2) mesh->MergeTriangles(ProgressBar);
  // The box of the mesh is centred on the origin.
  const T3DCoordinate min = mesh->Min();
  const T3DCoordinate max = mesh->Max();
  const T3DCoordinate mid{0.5f * (min.X + max.X), 0.5f * (min.Y + max.Y), 0.5f * (min.Z + max.Z)};
  for (TNavoPolyMeshPoint* p : mesh->PointList()) {
    const T3DCoordinate c = p->Coordinate();
    p->SetCoordinate({c.X - mid.X, c.Y - mid.Y, c.Z - mid.Z});
  }
  mesh->Rebuild();
  TNavoGeneralCargoModel scratch(nullptr, gc3DModel);
  scratch.FSurface = std::move(mesh);
  scratch.FDescription = Filename.stem().string();
  scratch.FFilename = Filename.string();
  TakeImport(scratch);
}

void TNavoGeneralCargoModel::ImportKlm(const std::filesystem::path& Filename) {
  TNavoFileBuffer buffer;
  try {
    buffer.LoadFromFile(Filename);
  } catch (const TNavoInOutError& e) {
    throw TNavoCargoModelError(e.what());
  }
  // LoadFromFile dropped the compression marker; it is given back for the byte reader.
  std::vector<uint8_t> bytes;
  if (buffer.Compressed()) bytes.assign(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  bytes.insert(bytes.end(), buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  ImportModelFile(bytes, cargo_file_detail::NameOf(Filename));
}

void TNavoGeneralCargoModel::ImportModelFile(std::span<const uint8_t> Bytes, const std::string& Name) {
  TNavoFileBuffer buffer;
  TNavoGeneralCargoModel scratch(nullptr, gc3DModel);
  try {
    buffer.LoadFromStream(Bytes);
    // The decoder bounds the decoded size by what the coded bytes can hold.
    if (buffer.Compressed()) buffer.Decompress();
    buffer.Reset();
    uint8_t stored = 0;
    buffer.Load(stored);
    if (buffer.Error()) throw TNavoCargoModelError(FormatUserString(2595, {Name}));
    const auto version = static_cast<TNavoFileVersion>(stored);
    if (!IsKnownVersion(version))
      throw TNavoCargoModelError(GetUserString(113) + "\n" + GetUserString(188) + ".");
    buffer.SetVersion(version);
    int32_t type = -1;
    buffer.Load(type);
    if (type != gc3DModel)
      throw TNavoCargoModelError(FormatUserString(2596, {Name, std::to_string(type)}));
    buffer.Load(scratch.FDescription);
    buffer.Load(scratch.FFilename);
    scratch.FSurface->LoadBinary(buffer);
    if (buffer.Error()) throw TNavoCargoModelError(FormatUserString(2597, {Name}));
  } catch (const TNavoCompressionError& e) {
    throw TNavoCargoModelError(FormatUserString(2598, {Name, e.what()}));
  } catch (const TNavoGeometryError& e) {
    throw TNavoCargoModelError(FormatUserString(2598, {Name, e.what()}));
  }
  CheckImportedMesh(*scratch.FSurface, Name);
  scratch.FSurface->Rebuild();
  TakeImport(scratch);
}

bool TNavoGeneralCargoModel::ExportToFile(const std::filesystem::path& Filename) const {
  if (DefaultShape()) return true;
  std::filesystem::path target = Filename;
  target.replace_extension(".klm");
  TNavoFileBuffer buffer;
  buffer.SetVersion(cargo_file_detail::kModelFileVersion);
  buffer.Add(cargo_file_detail::kModelFileVersion);
  SaveBinary(buffer);
  buffer.Compress();
  return buffer.SaveToFile(target);
}

}  // namespace navo
