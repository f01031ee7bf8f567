// Reading a geometry part file (*.part, written by TNavoShip::SavePart): the header
// text, the version byte, the writer's units, then layers, control points, edges, faces
// and control curves, indices into the part's own lists. The whole file is read and
// checked into a scratch part first; only a complete part is added to a surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"

namespace navo {

class TNavoFileBuffer;
class TNavoPlacementCheck;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
class TNavoSubdivisionSurface;

// The header a part file begins with; any letter case is taken, and the older name.
inline constexpr const char* kPartFileHeader = "Vantrelia partfile";

struct TNavoPartFile {
  TNavoPartFile();
  ~TNavoPartFile();
  TNavoPartFile(TNavoPartFile&&) noexcept;
  TNavoPartFile& operator=(TNavoPartFile&&) noexcept;

  TNavoUnitType Units = fuMetric_M;
  // The layers and points as read, in file order, held in a surface of their own.
  std::unique_ptr<TNavoSubdivisionSurface> Scratch;
  std::vector<TNavoSubdivisionLayer*> Layers;
  std::vector<TNavoSubdivisionControlPoint*> Points;
  struct TEdge {
    int32_t Start = -1, End = -1;  // −1 at either end: no edge
    bool Crease = false;
  };
  struct TFace {
    std::vector<int32_t> Points;
    int32_t Layer = 0;
  };
  std::vector<TEdge> Edges;
  std::vector<TFace> Faces;
  std::vector<std::vector<int32_t>> Curves;
  // Nothing to add: no layer, point or edge.
  bool Empty() const;
};

// Reads the part in Source, unpacked, from its start. Throws TNavoVersionedFileError
// for another header (user string 114), a later version (113) or damage, naming the
// place; Source's version becomes the file's.
TNavoPartFile ReadPartFile(TNavoFileBuffer& Source);
// Walks where every control point of Part lands in a model of Units, so that a part
// whose conversion would put a point beyond the model space is refused before anything
// of it is added.
void CheckPartPlacement(const TNavoPartFile& Part, TNavoUnitType Units, TNavoPlacementCheck& Check);
// Adds Part to Surface as new layers (with new IDs), points, edges, faces and curves,
// lengths and densities converted to Units; edges of the part that do not join two of
// its faces become creases.
void AddPart(TNavoSubdivisionSurface& Surface, const TNavoPartFile& Part, TNavoUnitType Units);

}  // namespace navo
