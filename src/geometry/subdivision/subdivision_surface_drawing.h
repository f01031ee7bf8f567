// The drawing of the hull surface: its layers, control net and control curves into a
// viewport, with the per-point normals and Gauss curvature that the shaded views colour
// the refined mesh by. The surface owns one; it holds nothing of the net's topology, only
// what drawing derives from the refined mesh, and drops that whenever the mesh changes.
#pragma once

#include <vector>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_surface_part.h"

namespace navo {

class TNavoViewportInterface;

class TNavoSubdivisionDrawing : public TNavoSubdivisionSurfacePart {
 public:
  using TNavoSubdivisionSurfacePart::TNavoSubdivisionSurfacePart;

  // Draws the layers, the control edges, the control points and the control curves.
  void Draw(TNavoViewportInterface& Viewport);

  // Per-point normals and Gauss curvature of the refined mesh, in its point order.
  void CalculateNormals();
  void CalculateGaussCurvature();
  bool NormalsCalculated() const;
  bool GaussCurvatureCalculated() const;
  const std::vector<float>& GausCurvature() const { return FGausCurvature; }
  const std::vector<T3DCoordinate>& Normals() const { return FNormals; }
  float MinGaussCurvature() const { return FMinGaussCurvature; }
  float MaxGaussCurvature() const { return FMaxGaussCurvature; }

  // The refined mesh is gone or moved: nothing worked out from it holds.
  void Clear();
  // Points joined or left the refined mesh: the per-point values no longer match its
  // list, while the curvature range stays for the next shading to replace.
  void PointListChanged();

 private:
  std::vector<float> FGausCurvature;
  float FMinGaussCurvature = 0.0f;
  float FMaxGaussCurvature = 0.0f;
  std::vector<T3DCoordinate> FNormals;
};

}  // namespace navo
