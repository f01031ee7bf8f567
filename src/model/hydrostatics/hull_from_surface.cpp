#include "model/hydrostatics/hull_from_surface.h"

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_point.h"

namespace navo {

namespace {

std::vector<TVector3d> FacePoints(const TNavoSubdivisionFace& Face) {
  std::vector<TVector3d> points;
  points.reserve(static_cast<size_t>(Face.NumberOfpoints()));
  for (int32_t i = 0; i < Face.NumberOfpoints(); ++i) points.push_back(ToVector3d(Face.GetPoint(i)->Coordinate()));
  return points;
}

// The faces a control face stands for: its children, or itself before any subdivision.
template <class Fn>
void ForEachFace(const TNavoSubdivisionControlFace& Control, Fn&& F) {
  if (Control.ChildCount() == 0) {
    F(static_cast<const TNavoSubdivisionFace&>(Control));
    return;
  }
  for (const auto& child : Control.Children()) F(*child);
}

}  // namespace

TNavoHydrostaticHull HydrostaticHullFromSurface(TNavoSubdivisionSurface& Surface) {
  if (!Surface.Build()) Surface.Rebuild();
  TNavoHydrostaticHull hull;
  for (const auto& layer : Surface.Layers()) {
    TNavoHydrostaticLayer target;
    target.FSymmetric = layer->Symmetric();
    target.FUseInHydrostatics = layer->UseInHydrostatics();
    target.FThickness = layer->Thickness;
    for (const TNavoSubdivisionControlFace* control : layer->Faces()) {
      TNavoHydrostaticFace face;
      ForEachFace(*control, [&](const TNavoSubdivisionFace& f) {
        if (f.NumberOfpoints() >= 3) face.Children.push_back(FacePoints(f));
      });
      for (int32_t i = 0; i < control->NumberOfpoints(); ++i) {
        const auto* point = static_cast<const TNavoSubdivisionControlPoint*>(control->GetPoint(i));
        if (point->IsLeak()) face.LeakPoints.push_back(ToVector3d(point->Coordinate()));
      }
      target.Faces.push_back(std::move(face));
    }
    hull.Layers.push_back(std::move(target));
  }
  hull.UpdateExtents();
  return hull;
}

void LayerVolumeAndCentroid(const TNavoSubdivisionLayer& Layer, TNavoMeshProperties& Props) {
  Props = {};
  double volume = 0.0;
  TVector3d moment;
  auto add = [&](const TVector3d& P0, const TVector3d& P1, const TVector3d& P2) {
    const double v = Dot(P0, Cross(P1, P2)) / 6.0;
    if (v == 0.0) return;
    volume += v;
    moment += (P0 + P1 + P2) * (v / 4.0);
  };
  for (const TNavoSubdivisionControlFace* control : Layer.Faces()) {
    ForEachFace(*control, [&](const TNavoSubdivisionFace& f) {
      const std::vector<TVector3d> p = FacePoints(f);
      for (size_t k = 2; k < p.size(); ++k) {
        add(p[0], p[k - 1], p[k]);
        if (Layer.Symmetric()) add(Mirrored(p[0]), Mirrored(p[k]), Mirrored(p[k - 1]));
      }
    });
  }
  Props.Volume = static_cast<float>(volume);
  Props.VolCOG = ToCoordinate(volume > 1e-5 ? moment * (1.0 / volume) : moment);
}

}  // namespace navo
