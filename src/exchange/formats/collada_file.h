// Reads a Collada (*.dae) file into one polygon mesh: every triangle of every visual
// scene, placed by the node matrices and scaled to metres. The subset read is the
// asset's unit, geometries with meshes of triangles, library nodes, visual scenes, nodes
// with a matrix, and instances of geometries and nodes; other transforms, polygons,
// materials, normals and texture coordinates are not read.
//
// Files come from outside: the XML reader refuses declarations; every count is checked
// against what its array holds and every index against its list; coordinates must be
// finite numbers; instances may not refer to themselves nor nest without end; and the
// faces and objects a file's instances make are counted before anything is placed, and
// bounded. What is refused raises TNavoColladaError with a text for the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/notices.h"
#include "platform/value_types.h"

namespace navo {

class TNavoPolyMesh;
class TNavoProgressReport;
class TNavoXMLDocument;
class TNavoXMLNode;

class TNavoColladaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TNavoColladaFile {
 public:
  // Instances nested deeper than this are refused.
  static constexpr int32_t kMaxInstanceDepth = 64;
  // A file that would place more faces than this is refused.
  static constexpr int64_t kMaxFaces = 4'000'000;
  // A file whose scenes would visit more objects than this is refused (empty nodes
  // instanced many times over place no face but take time).
  static constexpr int64_t kMaxVisits = 10'000'000;

  TNavoColladaFile();
  ~TNavoColladaFile();
  TNavoColladaFile(const TNavoColladaFile&) = delete;
  TNavoColladaFile& operator=(const TNavoColladaFile&) = delete;

  void Clear();
  // Throws TNavoColladaError (also for what the XML reader refuses).
  void LoadFromFile(const std::filesystem::path& Filename);
  void LoadFromText(const std::string& Text);
  // A new mesh holding every placed triangle; empty when the file had no single
  // "collada" element. Throws TNavoColladaError for a non-finite placed point, a node
  // that instances itself, or too many faces, objects or levels of nesting; the last
  // three are found before anything is placed. Placing takes time in proportion to
  // what is placed.
  std::unique_ptr<TNavoPolyMesh> GetPolymesh() const;

  TNavoProgressReport* ProgressBar() const { return FProgressBar; }
  void SetProgressBar(TNavoProgressReport* Value) { FProgressBar = Value; }
  float ScaleFactor() const { return FScaleFactor; }
  float CreaseAngleTolerance() const { return FCreaseAngleTol; }
  int32_t NumberOfNodes() const;
  int32_t NumberOfScenes() const;
  // What the load set right and the caller may show ("Invalid scale factor").
  const TNavoNotices& Notices() const { return FNotices; }

  // The scene-graph objects (collada_objects.cpp).
  class TObject;

 private:
  struct TCount;
  void Read(TNavoXMLDocument& Document);
  void ReportIDsDifferingInCase(TNavoXMLNode& Collada);
  TObject* FindGeometry(const std::string& ID) const;
  TObject* FindNode(const std::string& ID) const;
  TObject* LoadGeometry(const std::string& ID);
  friend class TObject;

  TNavoProgressReport* FProgressBar = nullptr;
  TNavoXMLNode* FGeometryNode = nullptr;
  std::vector<std::unique_ptr<TObject>> FNodes;
  std::vector<std::unique_ptr<TObject>> FGeometry;
  std::vector<std::unique_ptr<TObject>> FScenes;
  float FCreaseAngleTol = 45.0f;
  float FScaleFactor = 1.0f;
  // The asset's up axis in upper case ("Y_UP"); empty when the file gives none.
  std::string FUpAxis;
  TNavoNotices FNotices;
};

}  // namespace navo
