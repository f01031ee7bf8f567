// The model's boxes: what is shown, the hull, the hydrostatic hull and its submerged part.
#include <algorithm>

#include "geometry/coordinates.h"
#include "ship/ship.h"

namespace navo {

// Starts with a box around the hull surface, or around its control points while there are no
// faces, and widens it by the critical points, markers and intersections whose display is switched
// on. The tank list is asked whatever those switches say.
void TNavoShip::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  TNavoSubdivisionSurface& surface = *FSurface;
  if (surface.NumberOfControlFaces() > 0) {
    surface.DrawMirror = FVisibility->ModelView() == mvBoth;
    // The box starts inside out, so that the first point met replaces both corners.
    Min = MakePoint(1e6f, 1e6f, 1e6f);
    Max = MakePoint(-1e6f, -1e6f, -1e6f);
    surface.Extents(Min, Max);
  } else if (surface.NumberOfControlPoints() < 2) {
    // With fewer than two points there is nothing to measure, and this box still has a size.
    Min = MakePoint(-1.0f, -1.0f, -1.0f);
    Max = MakePoint(1.0f, 1.0f, 1.0f);
  } else {
    Min = Max = surface.ControlPoints().front()->Coordinate();
    for (const auto& point : surface.ControlPoints()) GrowExtents(point->Coordinate(), Min, Max);
  }
  const TNavoDisplay& d = *FVisibility;
  if (d.ShowCriticalPoints())
    for (int32_t i = 0; i < FCriticalPoints.Count(); ++i) FCriticalPoints[i]->Extents(Min, Max);
  if (d.ShowMarkers())
    for (int32_t i = 0; i < FMarkers.Count(); ++i) FMarkers[i]->Extents(Min, Max);
  const auto widen = [&Min, &Max](TNavoOwnedList<TNavoIntersection>& List, bool Shown) {
    if (!Shown) return;
    for (int32_t i = 0; i < List.Count(); ++i) List[i]->Extents(Min, Max);
  };
  widen(FStations, d.ShowStations());
  widen(FButtocks, d.ShowButtocks());
  widen(FWaterlines, d.ShowWaterlines());
  widen(FDiagonals, d.ShowDiagonals());
  FTankList->Extents(Min, Max);
}

void TNavoShip::HullExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  Min = FSurface->Min();
  Max = FSurface->Max();
}

void TNavoShip::HydrostaticsExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool found = false;
  for (const auto& layer : FSurface->Layers()) {
    // An empty layer's box stands at the origin: it bounds no hull.
    if (!layer->UseInHydrostatics() || layer->Faces().empty()) continue;
    if (!found) {
      // The first layer sets the box instead of widening it, because the caller's Min and Max may
      // hold anything.
      Min = layer->Min();
      Max = layer->Max();
      found = true;
    } else {
      GrowExtents(layer->Min(), Min, Max);
      GrowExtents(layer->Max(), Min, Max);
    }
  }
  if (!found) HullExtents(Min, Max);
}

// Walks round the child faces of the hydrostatic layers and collects the points on or below the
// plane (signed distance zero or less) and those where an edge crosses it. Symmetric layers add
// the mirror image of each point as well.
void TNavoShip::SubmergedHullExtents(const T3DPlane& Wlplane, T3DCoordinate& Min, T3DCoordinate& Max) {
  bool found = false;
  const auto add = [&](const T3DCoordinate& P, bool Symmetric) {
    if (!found) {
      Min = Max = P;
      found = true;
    }
    GrowExtents(P, Min, Max);
    if (Symmetric) GrowExtents(Mirrored(P), Min, Max);
  };
  const auto side = [&Wlplane](const T3DCoordinate& P) { return SignedDistanceDouble(P, Wlplane); };
  if (!FSurface->Build()) FSurface->Rebuild();
  for (const auto& layer : FSurface->Layers()) {
    if (!layer->UseInHydrostatics()) continue;
    const bool symmetric = layer->Symmetric();
    for (const TNavoSubdivisionControlFace* face : layer->Faces()) {
      for (const auto& child : face->Children()) {
        const int32_t n = child->NumberOfpoints();
        if (n == 0) continue;
        // Starting from the last point includes the closing edge: with 4 points the edges are 3-0,
        // 0-1, 1-2 and 2-3.
        T3DCoordinate p1 = child->GetPoint(n - 1)->Coordinate();
        double s1 = side(p1);
        for (int32_t k = 0; k < n; ++k) {
          const T3DCoordinate p2 = child->GetPoint(k)->Coordinate();
          const double s2 = side(p2);
          // A point exactly on the plane is no crossing; the test on s2 below adds it.
          if ((s1 < 0.0 && s2 > 0.0) || (s1 > 0.0 && s2 < 0.0)) {
            // With distances -1 and 3, t is 1 / 4, so the crossing lies a quarter of the way from
            // p1 to p2.
            const double t = s1 == s2 ? 0.5 : -s1 / (s2 - s1);
            add(MakePoint(static_cast<float>(p1.X + t * (p2.X - p1.X)), static_cast<float>(p1.Y + t * (p2.Y - p1.Y)),
                          static_cast<float>(p1.Z + t * (p2.Z - p1.Z))),
                symmetric);
          }
          if (s2 <= 0.0) add(p2, symmetric);
          p1 = p2;
          s1 = s2;
        }
      }
    }
  }
  // Nothing reaches the plane or lies below it: the caller gets a unit box, which says nothing
  // about the hull.
  if (!found) {
    Min = MakePoint(0.0f, 0.0f, 0.0f);
    Max = MakePoint(1.0f, 1.0f, 1.0f);
  }
}

}  // namespace navo
