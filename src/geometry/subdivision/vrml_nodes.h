// What the surface's VRML import uses of the VRML reader: the reader itself, which the
// exchange-format code implements (its grammar is its own business), and the two node
// kinds the import reads, a coordinate node and an indexed face set. Programs install
// their reader through SetVRMLReaderFactory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "platform/value_types.h"

namespace navo {

class TNavoSubdivisionSurface;

class TVRMLCoordinate3 {
 public:
  std::vector<T3DCoordinate> Points;

  int32_t Count() const { return static_cast<int32_t>(Points.size()); }
  // Throws TNavoGeometryError for an index outside 0 .. Count − 1.
  T3DCoordinate Point(int32_t Index) const;
};

class TVRMLIndexedFaceSet {
 public:
  // The coordinate node the face indexes refer to; the reader owns it.
  TVRMLCoordinate3* Coordinates = nullptr;
  std::vector<std::vector<int32_t>> Faces;

  int32_t Count() const { return static_cast<int32_t>(Faces.size()); }
  // The face's point indexes; throws TNavoGeometryError for an index outside 0 .. Count − 1.
  std::vector<int32_t> Face(int32_t Index) const;
};

class TVRMLList {
 public:
  virtual ~TVRMLList() = default;
  virtual void LoadFromFile(const std::string& Filename) = 0;
  // A new list of the indexed face sets that hold data (owned by the reader), or null
  // when there are none; the caller owns the list.
  virtual std::unique_ptr<TFasterList> ExtractFaceSetData() = 0;
};

using TVRMLReaderFactory = std::function<std::unique_ptr<TVRMLList>()>;

// Installs the factory that makes VRML readers (an empty one uninstalls it) and returns
// the one installed before.
TVRMLReaderFactory SetVRMLReaderFactory(TVRMLReaderFactory Factory);
// A new reader from the installed factory; null when none is installed.
std::unique_ptr<TVRMLList> NewVRMLReader();
// A new reader that has read Filename and whose face sets were checked whole: throws
// TNavoGeometryError when the reader refuses the file, when it holds no face set with
// coordinates ("No meshdata could be imported."), or for a point that is not a finite
// number or a face index outside its coordinate list.
std::unique_ptr<TVRMLList> ReadVRMLFile(const std::string& Filename);
// Replaces Surface by the face sets of a reader that has read its file, as
// TNavoSubdivisionSurface::LoadVRMLFile does, so a command can check the file (above)
// before it asks or changes anything.
void LoadVRMLFaceSets(TNavoSubdivisionSurface& Surface, TVRMLList& Reader);

}  // namespace navo
