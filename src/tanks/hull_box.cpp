/*
 * Grows one box, point by point, over the hull's subdivided faces.
 */
#include "tanks/hull_box.h"

namespace navo {

bool HullBox(const TNavoHydrostaticHull& Hull, T3DCoordinate& Min, T3DCoordinate& Max) {
  TExtents box;
  for (const TNavoHydrostaticLayer& layer : Hull.Layers)
    for (const TNavoHydrostaticFace& face : layer.Faces)
      for (const auto& child : face.Children)
        for (const TVector3d& p : child) {
          box.Grow(p);
          // Without the image the box would miss the half that the layer does not store.
          if (layer.FSymmetric) box.Grow(Mirrored(p));
        }
  Min = ToCoordinate(box.Min);
  Max = ToCoordinate(box.Max);
  // Also false when faces exist but their children hold no points.
  return !box.Empty;
}

}  // namespace navo
