// The VRML 1.0 reader: the coordinate lists (Coordinate3) and the indexed face sets that
// use them, at any depth of Separator nodes; every other node is skipped. A face set uses
// the coordinate node read last before it in the file, whatever the nesting.
//
// The text is read as tokens (quoted strings, "#" comments, braces and brackets, words),
// so a brace or "#" inside a string counts for nothing; blocks are followed without
// recursion and nest at most kMaxNesting deep. A node's kind is its type word (a DEF
// name before it is skipped). What the reader refuses it throws as TNavoGeometryError
// with a text for the user, naming the line where there is one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/vrml_nodes.h"

namespace navo {

enum TVRMLFileType : int32_t { ftVRML1, ftVRML2 };

class TVRMLReader : public TVRMLList {
 public:
  static constexpr int32_t kMaxNesting = 256;
  // Files larger than this are refused before they are read.
  static constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

  // Clears the list and reads the file; nothing happens when the file does not exist.
  void LoadFromFile(const std::string& Filename) override;
  // The same for a file's whole text.
  void LoadFromText(const std::string& Text);
  std::unique_ptr<TFasterList> ExtractFaceSetData() override;
  void Clear();

  TVRMLFileType FileType() const { return FFileType; }
  int32_t NumberOfCoordinateNodes() const { return static_cast<int32_t>(FCoordinates.size()); }
  // Every face set at any depth, in file order.
  int32_t NumberOfFaceSets() const { return static_cast<int32_t>(FFaceSets.size()); }
  const TVRMLIndexedFaceSet& FaceSet(int32_t Index) const { return *FFaceSets.at(static_cast<size_t>(Index)); }
  const TVRMLCoordinate3& CoordinateNode(int32_t Index) const { return *FCoordinates.at(static_cast<size_t>(Index)); }

 private:
  std::vector<std::unique_ptr<TVRMLCoordinate3>> FCoordinates;
  std::vector<std::unique_ptr<TVRMLIndexedFaceSet>> FFaceSets;
  TVRMLFileType FFileType = ftVRML1;
};

// Makes TVRMLReader the reader the surface's VRML import uses.
void InstallVRMLReader();

}  // namespace navo
