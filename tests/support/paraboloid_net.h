// An open control net of Cols × Rows points on the paraboloid z = 0.05·x² + 0.08·y²,
// imported as one grid with creased borders and marked corners; optionally its faces
// from column SplitCol on moved to a second layer, so the seam between them is smooth.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo::test {

inline T3DCoordinate ParaboloidPoint(int32_t Col, int32_t Row) {
  const float x = 1.5f * Col - 2.0f, y = 1.25f * Row + 0.5f;
  return {x, y, 0.05f * x * x + 0.08f * y * y};
}

inline TNavoCoordinateGrid ParaboloidGrid(int32_t Cols, int32_t Rows) {
  TNavoCoordinateGrid grid(static_cast<size_t>(Rows));
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) grid[r].push_back(ParaboloidPoint(c, r));
  return grid;
}

inline void BuildParaboloidNet(TNavoSubdivisionSurface& Surface, int32_t Cols, int32_t Rows, int32_t SplitCol = -1) {
  TNavoSubdivisionLayer* first = Surface.NumberOfLayers() > 0 ? Surface.GetLayer(0) : Surface.AddNewLayer();
  Surface.ImportGrid(ParaboloidGrid(Cols, Rows), Cols, Rows, first, true, false, true);
  if (SplitCol < 0) return;
  TNavoSubdivisionLayer* second = Surface.AddNewLayer();
  second->SetColor(0x00A0FF);
  const float seam = ParaboloidPoint(SplitCol, 0).X;
  for (const auto& face : Surface.ControlFaces()) {
    bool beyond = true;
    for (int32_t i = 0; i < face->NumberOfpoints(); ++i) beyond = beyond && face->GetPoint(i)->Coordinate().X >= seam - 1e-4f;
    if (beyond) face->SetLayer(second);
  }
}

// The net as the judge reads it: "cols rows", then one point per line, row by row.
inline void WriteParaboloidNet(const std::string& Path, int32_t Cols, int32_t Rows) {
  std::ofstream out(Path);
  out.precision(9);
  out << Cols << " " << Rows << "\n";
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) {
      const T3DCoordinate p = ParaboloidPoint(c, r);
      out << p.X << " " << p.Y << " " << p.Z << "\n";
    }
}

}  // namespace navo::test

namespace navo::test {

// The paraboloid net without its faces of columns 3.. and rows 2..: an L of regular
// faces that no single rectangle covers, so it is written as patches with smooth seams.
// Open edges are creased and points of one face marked as corners.
inline void BuildLShapedParaboloidNet(TNavoSubdivisionSurface& Surface) {
  TNavoSubdivisionLayer* layer = Surface.NumberOfLayers() > 0 ? Surface.GetLayer(0) : Surface.AddNewLayer();
  const auto inL = [](int32_t C, int32_t R) { return C >= 0 && C < 6 && R >= 0 && R < 4 && !(C >= 3 && R >= 2); };
  TNavoSubdivisionControlPoint* points[7][5] = {};
  for (int32_t c = 0; c < 7; ++c)
    for (int32_t r = 0; r < 5; ++r)
      if (inL(c, r) || inL(c - 1, r) || inL(c, r - 1) || inL(c - 1, r - 1)) {
        points[c][r] = Surface.AddControlPoint();
        points[c][r]->SetCoordinateDirect(ParaboloidPoint(c, r));
      }
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 4; ++r)
      if (inL(c, r))
        Surface.AddControlFace({points[c + 1][r + 1], points[c][r + 1], points[c][r], points[c + 1][r]}, true, layer);
  Surface.Initialize(1, 1, 1);
  for (const auto& edge : Surface.ControlEdges())
    if (edge->NumberOfFaces() < 2) edge->SetCrease(true);
  for (const auto& point : Surface.ControlPoints())
    if (point->NumberOfFaces() < 2) point->SetVertexType(svCorner);
}

}  // namespace navo::test

namespace navo::test {

// A tube of 8 × 3 regular faces around the X axis (radius varying along it); its open
// ends are creased. No rectangle of faces closes around it, so its patches meet in a
// seam where every point is regular.
inline void BuildTubeNet(TNavoSubdivisionSurface& Surface) {
  TNavoSubdivisionLayer* layer = Surface.NumberOfLayers() > 0 ? Surface.GetLayer(0) : Surface.AddNewLayer();
  constexpr int32_t kAround = 8, kAlong = 4;
  TNavoSubdivisionControlPoint* points[kAround][kAlong] = {};
  for (int32_t a = 0; a < kAround; ++a)
    for (int32_t l = 0; l < kAlong; ++l) {
      const float angle = 6.2831853f * a / kAround, radius = 2.0f + 0.3f * l * l;
      points[a][l] = Surface.AddControlPoint();
      points[a][l]->SetCoordinateDirect(T3DCoordinate{1.5f * l, radius * std::cos(angle), radius * std::sin(angle)});
    }
  for (int32_t a = 0; a < kAround; ++a)
    for (int32_t l = 0; l + 1 < kAlong; ++l) {
      const int32_t b = (a + 1) % kAround;
      Surface.AddControlFace({points[a][l], points[b][l], points[b][l + 1], points[a][l + 1]}, true, layer);
    }
  Surface.Initialize(1, 1, 1);
  for (const auto& edge : Surface.ControlEdges())
    if (edge->NumberOfFaces() < 2) edge->SetCrease(true);
}

}  // namespace navo::test
