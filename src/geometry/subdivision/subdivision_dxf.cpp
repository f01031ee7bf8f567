// Layers and control faces as DXF entities: polygon meshes over the grids of subdivided
// points where the faces form rectangular patches, 3D faces for the rest.
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/color_rules.h"
#include "geometry/dxf_writer.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_patches.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// One polygon mesh over the grid, row by row. The mirror runs each row backwards so that
// the mesh keeps its orientation.
void AddMesh(TNavoDXFWriter& Writer, const std::string& Layername, int32_t ColorIndex,
             const TNavoSubdivisionGrid& Grid, int32_t Cols, int32_t Rows, bool Mirror) {
  std::vector<T3DCoordinate> vertices;
  vertices.reserve(static_cast<size_t>(Rows) * static_cast<size_t>(Cols));
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t k = 0; k < Cols; ++k) {
      const int32_t c = Mirror ? Cols - 1 - k : k;
      T3DCoordinate p = Grid[r][c]->Coordinate();
      if (Mirror) p.Y = -p.Y;
      vertices.push_back(p);
    }
  }
  Writer.PolygonMesh(Layername, ColorIndex, Rows, Cols, vertices);
}

bool WritesMirror(const TNavoSubdivisionLayer* Layer) {
  return Layer != nullptr && Layer->Symmetric() && Layer->Owner() != nullptr && Layer->Owner()->DrawMirror;
}

void AddMeshes(std::vector<std::string>& Strings, const TNavoSubdivisionLayer* Layer,
               const TNavoSubdivisionGrid& Grid, int32_t Cols, int32_t Rows) {
  const std::string name = Layer != nullptr ? Layer->DXFLayername() : std::string();
  const int32_t color = FindDXFColorIndex(Layer != nullptr ? Layer->Color() : 0);
  TNavoDXFWriter writer(Strings);
  AddMesh(writer, name, color, Grid, Cols, Rows, false);
  if (WritesMirror(Layer)) AddMesh(writer, name, color, Grid, Cols, Rows, true);
}

// The grid of subdivided points over a patch; false when the patch makes none.
bool PatchGrid(TNavoSubdivisionSurface& Surface, const TNavoFaceGrid& Patch, TNavoSubdivisionGrid& Grid,
               int32_t& Cols, int32_t& Rows) {
  Cols = 0;
  Rows = 0;
  Grid.clear();
  Surface.ConvertToGrid(Patch, Cols, Rows, Grid);
  if (Cols < 1 || Rows < 1) return false;
  // Never read past what the conversion filled.
  if (static_cast<int32_t>(Grid.size()) < Rows) return false;
  for (int32_t r = 0; r < Rows; ++r) {
    if (static_cast<int32_t>(Grid[r].size()) < Cols) return false;
    for (int32_t c = 0; c < Cols; ++c)
      if (Grid[r][c] == nullptr) return false;
  }
  return true;
}

// The original runs backwards; the mirror forwards, which keeps both facing outwards. A
// triangle repeats its first corner as the fourth.
void AddFace3D(TNavoDXFWriter& Writer, const std::string& Layername, int32_t ColorIndex,
               const TNavoSubdivisionFace& Face, bool Mirror) {
  const int32_t n = Face.NumberOfpoints();
  T3DCoordinate corners[4];
  for (int32_t c = 0; c < n; ++c) corners[c] = Face.GetPoint(Mirror ? c : n - 1 - c)->Coordinate();
  if (n == 3) corners[3] = Face.GetPoint(Mirror ? 2 : 0)->Coordinate();
  if (Mirror)
    for (T3DCoordinate& p : corners) p.Y = -p.Y;
  Writer.Face3D(Layername, ColorIndex, corners);
}

}  // namespace

void TNavoSubdivisionControlFace::SaveToDXF(std::vector<std::string>& Strings) const {
  MakePendingElements();
  TNavoSubdivisionSurface* surface = Owner();
  if (surface == nullptr) return;
  if (NumberOfpoints() == 4) {
    TNavoFaceGrid patch;
    patch.NRows = 1;
    patch.NCols = 1;
    patch.Faces = {{const_cast<TNavoSubdivisionControlFace*>(this)}};
    TNavoSubdivisionGrid grid;
    int32_t cols = 0, rows = 0;
    if (PatchGrid(*surface, patch, grid, cols, rows)) {
      AddMeshes(Strings, FLayer, grid, cols, rows);
      return;
    }
    // A quadrilateral whose children make no grid still reaches the file as 3D faces.
  }
  const std::string name = FLayer != nullptr ? FLayer->DXFLayername() : std::string();
  const int32_t color = FindDXFColorIndex(FLayer != nullptr ? FLayer->Color() : 0);
  const bool mirror = WritesMirror(FLayer);
  TNavoDXFWriter writer(Strings);
  for (const auto& child : FChildren) {
    // Subdivided faces are triangles and quadrilaterals; a 3D face holds no more.
    if (child->NumberOfpoints() < 3 || child->NumberOfpoints() > 4) continue;
    AddFace3D(writer, name, color, *child, false);
    if (mirror) AddFace3D(writer, name, color, *child, true);
  }
}

void TNavoSubdivisionLayer::SaveToDXF(std::vector<std::string>& Strings) const {
  if (!FVisible || FOwner == nullptr || FPatches.empty()) return;
  TFasterList layers;
  layers.Add(const_cast<TNavoSubdivisionLayer*>(this));
  TNavoFaceArray patches;
  int32_t assembled = 0;
  FOwner->AssembleFacesToPatches(layers, amRegular, patches, assembled);
  for (int32_t i = 0; i < assembled && i < static_cast<int32_t>(patches.size()); ++i) {
    const TNavoFaceGrid& patch = patches[i];
    const bool single = patch.NCols == 1 && patch.NRows == 1;
    const bool regular = (patch.NCols > 1 && patch.NRows >= 1) || (patch.NRows > 1 && patch.NCols >= 1) ||
                         (single && patch.Faces[0][0]->NumberOfpoints() == 4);
    if (regular) {
      TNavoSubdivisionGrid grid;
      int32_t cols = 0, rows = 0;
      if (PatchGrid(*FOwner, patch, grid, cols, rows)) {
        AddMeshes(Strings, this, grid, cols, rows);
        continue;
      }
    }
    for (const auto& row : patch.Faces)
      for (const TNavoSubdivisionControlFace* face : row) face->SaveToDXF(Strings);
  }
}

}  // namespace navo
