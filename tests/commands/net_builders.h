// Small control nets for the geometry commands' tests.
#pragma once

#include <functional>
#include <vector>

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo::test {

using TPointGrid = std::vector<std::vector<TNavoSubdivisionControlPoint*>>;

// Rows × Cols control points at Position(row, column), joined by quadrilaterals in
// Layer (the active layer when null), with the vertex types a finished net has.
inline TPointGrid BuildGridNet(TNavoSubdivisionSurface& Surface, int32_t Rows, int32_t Cols,
                               const std::function<T3DCoordinate(int32_t, int32_t)>& Position,
                               TNavoSubdivisionLayer* Layer = nullptr) {
  TPointGrid grid(Rows);
  for (int32_t i = 0; i < Rows; ++i)
    for (int32_t j = 0; j < Cols; ++j) grid[i].push_back(Surface.AddControlPoint(Position(i, j)));
  for (int32_t i = 1; i < Rows; ++i)
    for (int32_t j = 1; j < Cols; ++j)
      Surface.AddControlFace({grid[i - 1][j - 1], grid[i - 1][j], grid[i][j], grid[i][j - 1]}, true,
                             Layer != nullptr ? Layer : Surface.ActiveLayer());
  Surface.Initialize(1, 1, 1);
  return grid;
}

// An open box from (0, 0, 0) to Size without its side at Y = 0, faces outward, its edges
// creased: half of a closed body standing on the centre plane.
inline void BuildHalfBox(TNavoSubdivisionSurface& Surface, const T3DCoordinate& Size) {
  const auto at = [&](float X, float Y, float Z) { return Surface.AddControlPoint(T3DCoordinate{X, Y, Z}); };
  TNavoSubdivisionControlPoint* k[8] = {at(0, 0, 0),      at(Size.X, 0, 0),      at(Size.X, Size.Y, 0),
                                        at(0, Size.Y, 0), at(0, 0, Size.Z),      at(Size.X, 0, Size.Z),
                                        at(Size.X, Size.Y, Size.Z), at(0, Size.Y, Size.Z)};
  TNavoSubdivisionLayer* layer = Surface.ActiveLayer();
  Surface.AddControlFace({k[1], k[2], k[6], k[5]}, true, layer);
  Surface.AddControlFace({k[2], k[3], k[7], k[6]}, true, layer);
  Surface.AddControlFace({k[3], k[0], k[4], k[7]}, true, layer);
  Surface.AddControlFace({k[4], k[5], k[6], k[7]}, true, layer);
  Surface.AddControlFace({k[0], k[3], k[2], k[1]}, true, layer);
  Surface.Initialize(1, 1, 1);
  for (int32_t i = 0; i < Surface.NumberOfControlEdges(); ++i) Surface.GetControlEdge(i)->SetCrease(true);
}

}  // namespace navo::test
