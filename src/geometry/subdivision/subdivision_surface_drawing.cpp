/*
 * Draws the surface's layers, control net and control curves, and works out a normal and a Gauss
 * curvature for each refined point. Both arrays follow the order of the surface's point list, and
 * their length is compared with the point count to tell whether they are filled, so emptying them
 * discards the values. A curvature shading mode fills the curvature on demand, before the layers
 * are drawn.
 */
#include "geometry/subdivision/subdivision_surface_drawing.h"

#include <algorithm>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"

namespace navo {

bool TNavoSubdivisionDrawing::NormalsCalculated() const { return FNormals.size() == FSurface.RefinedPointCount(); }

bool TNavoSubdivisionDrawing::GaussCurvatureCalculated() const {
  return FSurface.Build() && FGausCurvature.size() == FSurface.RefinedPointCount();
}

void TNavoSubdivisionDrawing::Clear() {
  PointListChanged();
  FMinGaussCurvature = 0.0f;
  FMaxGaussCurvature = 0.0f;
}

void TNavoSubdivisionDrawing::PointListChanged() {
  FNormals.clear();
  FGausCurvature.clear();
}

void TNavoSubdivisionDrawing::CalculateNormals() {
  const auto& points = FSurface.Points();
  FNormals.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    points[i]->SetListIndex(static_cast<int32_t>(i));
    FNormals[i] = points[i]->Normal();
  }
}

void TNavoSubdivisionDrawing::CalculateGaussCurvature() {
  // Rebuilt before the list is read, because refining replaces the points.
  if (!FSurface.Build()) FSurface.Rebuild();
  const auto& points = FSurface.Points();
  FGausCurvature.resize(points.size());
  float minimum = 0.0f, maximum = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    points[i]->SetListIndex(static_cast<int32_t>(i));
    FGausCurvature[i] = static_cast<float>(points[i]->Curvature());
    // The first point seeds both extremes, so a mesh curved one way only does not get a false zero
    // as its limit.
    if (i == 0 || FGausCurvature[i] < minimum) minimum = FGausCurvature[i];
    if (i == 0 || FGausCurvature[i] > maximum) maximum = FGausCurvature[i];
  }
  // Each sign is stretched separately until its extreme reaches 1 in size: with a minimum of
  // -0.25, -0.1 becomes -0.4. Extremes within 1e-5 of zero stay unscaled, so near-flat meshes are
  // not exaggerated.
  const bool scaleNegative = minimum > -1.0f && minimum < -1e-5f;
  const bool scalePositive = maximum > 1e-5f && maximum < 1.0f;
  for (float& k : FGausCurvature) {
    if (scaleNegative && k < 0.0f) k = k / -minimum;
    if (scalePositive && k > 0.0f) k = k / maximum;
  }
  // Taken after scaling, so the range matches the stored values; an empty mesh has no element to
  // dereference.
  FMinGaussCurvature = FGausCurvature.empty() ? 0.0f : *std::min_element(FGausCurvature.begin(), FGausCurvature.end());
  FMaxGaussCurvature = FGausCurvature.empty() ? 0.0f : *std::max_element(FGausCurvature.begin(), FGausCurvature.end());
}

void TNavoSubdivisionDrawing::Draw(TNavoViewportInterface& Viewport) {
  const TNavoViewportMode mode = Viewport.ViewportMode();
  if ((mode == vmShadeGauss || mode == vmShadeDevelopable) && !GaussCurvatureCalculated()) CalculateGaussCurvature();
  for (const auto& layer : FSurface.Layers()) layer->Draw(Viewport);
  if (FSurface.ShowControlNet) {
    for (const auto& edge : FSurface.ControlEdges()) edge->Draw(false, Viewport);
    for (const auto& point : FSurface.ControlPoints()) {
      if (point->Visible()) point->Draw(Viewport);
    }
  }
  for (const auto& curve : FSurface.ControlCurves()) {
    if (curve->Visible()) curve->Draw(Viewport);
  }
}

}  // namespace navo
