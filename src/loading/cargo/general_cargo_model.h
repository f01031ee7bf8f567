// The 3D shape general cargo objects are drawn with: one of seven built-in unit shapes,
// or a mesh imported from a Collada file (*.dae) or from a general cargo model file
// (*.klm) that the program writes itself. Every model is built around the origin: the
// built-in shapes at unit size with a closed shape's volume centroid at the origin,
// imported meshes with their box centred on it. Objects scale, turn and place it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

#include "foundation/file_buffer.h"
#include "geometry/notices.h"
#include "platform/value_types.h"

namespace navo {

class TNavoGeneralCargoModel;
class TNavoGeneralCargoModelList;
class TNavoPolyMesh;
class TNavoProgressReport;

enum TNavoGeneralCargoModelType : int32_t {
  gc3DModel = 0,
  gcBox,
  gcCylinder,
  gcSphere,
  gcCone,
  gcPyramid,
  gcCableReel,
  gcHemiSphere,
};
inline constexpr int32_t kLastGeneralCargoModelType = gcHemiSphere;

// A model file that cannot be imported; the text says why, for the user.
class TNavoCargoModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What importing a chosen file came to.
struct TNavoCargoModelImport {
  // The file's mesh was taken over; false for an extension that is not read, or a
  // refused file.
  bool Imported = false;
  // Why the file was refused, for the user; empty when it was not.
  std::string Error;
  // What the reader set right.
  TNavoNotices Notices;
  // Another model of the list equal to the imported one, or null.
  TNavoGeneralCargoModel* EqualModel = nullptr;
};

class TNavoGeneralCargoModel {
 public:
  TNavoGeneralCargoModel(TNavoGeneralCargoModelList* Owner, TNavoGeneralCargoModelType ShapeType);
  ~TNavoGeneralCargoModel();
  TNavoGeneralCargoModel(const TNavoGeneralCargoModel&) = delete;
  TNavoGeneralCargoModel& operator=(const TNavoGeneralCargoModel&) = delete;

  TNavoGeneralCargoModelList* Owner() const { return FOwner; }
  // Description and file name empty, mesh emptied; the shape type stays.
  void Clear();

  // The type's name until a description is set.
  std::string Description() const;
  void SetDescription(const std::string& Value);
  const std::string& Filename() const { return FFilename; }
  // A built-in shape's mesh is built when first asked for: lists are cleared and read far
  // more often than their shapes are drawn or measured.
  TNavoPolyMesh& Surface() const;
  TNavoGeneralCargoModelType ShapeType() const { return FShapeType; }
  bool DefaultShape() const { return FShapeType != gc3DModel; }
  // The number of cargo objects over all load cases whose model this is.
  int32_t ReferenceCount() const;
  // The untransformed mesh's box.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;

  // Rebuilds the mesh of a built-in shape on its next use (an imported model builds
  // nothing).
  void BuildDefaultShape();

  // Loads the mesh of a *.dae or *.klm file (by its extension, in any case) into this
  // model. The file is read completely into a scratch model first, so a file that is
  // refused (TNavoCargoModelError, with the reason) leaves this model as it was. What
  // the reader set right is added to Notices. Returns false for another extension.
  bool ImportFromFile(const std::filesystem::path& Filename, TNavoProgressReport* ProgressBar, TNavoNotices& Notices);
  // Loads the file the user chose (ImportFromFile) and looks for an equal model in the
  // list (ModelExists), showing nothing: the command that chose the file shows the
  // refusal and the notices and asks whether to use the equal model instead.
  TNavoCargoModelImport ImportGeometry(const std::filesystem::path& Filename,
                                       TNavoProgressReport* ProgressBar = nullptr);
  // Reads the bytes of a *.klm file (Name names it in messages) as ImportFromFile does:
  // refused with TNavoCargoModelError, leaving the model as it was, or taken over whole.
  void ImportModelFile(std::span<const uint8_t> Bytes, const std::string& Name);
  // Another model of the list equal to this one, or null: a built-in one of the same
  // type, or an imported one with the same closed flag, the same file name without
  // folder and extents within 1e-4 on every axis.
  TNavoGeneralCargoModel* ModelExists() const;
  // Writes an imported model to Filename with its extension replaced by ".klm", at the
  // newest file version and compressed. Built-in shapes write nothing and return true.
  // False when the file cannot be written (the previous file stays).
  bool ExportToFile(const std::filesystem::path& Filename) const;

  // The model's block: shape type, description, and for an imported model its file name
  // and mesh. A stored shape type out of range reads as a box, with a warning.
  void LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices = nullptr);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  friend class TNavoGeneralCargoModelList;
  void Changed() const;
  void ImportCollada(const std::filesystem::path& Filename, TNavoProgressReport* ProgressBar, TNavoNotices& Notices);
  void ImportKlm(const std::filesystem::path& Filename);
  // Takes over Source's description, file name and mesh.
  void TakeImport(TNavoGeneralCargoModel& Source);
  void BuildShapeMesh() const;

  TNavoGeneralCargoModelList* FOwner;
  std::string FDescription;
  std::string FFilename;
  std::unique_ptr<TNavoPolyMesh> FSurface;
  TNavoGeneralCargoModelType FShapeType;
  // Set while the built-in shape's mesh waits to be built; the lock keeps two readers
  // (worker threads) from building it at once.
  mutable std::atomic<bool> FShapePending = false;
  mutable std::mutex FShapeLock;
};

// The user string of a type's name.
int32_t GeneralCargoModelTypeName(TNavoGeneralCargoModelType Type);

// Refuses (TNavoCargoModelError) a mesh without faces or with a coordinate that is not
// a finite number; What names the file for the message.
void CheckImportedMesh(TNavoPolyMesh& Mesh, const std::string& What);

}  // namespace navo
