/*
 * Turns the boxes of the hull's faces into one envelope and compares a compartment's box with it,
 * axis by axis in the order x, y, z. The first axis on which the two lie apart picks the sentence
 * and supplies the envelope's two ends as text. Without a hull, a usable face or such an axis, the
 * plain reason is returned.
 */
#include "tanks/compartment_errors.h"

#include <algorithm>
#include <cmath>

#include "geometry/formatting.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

std::string OutsideHullReason(const TNavoHydrostaticHull* Hull, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  if (Hull == nullptr) return OutsideHullReason();
  // The hull's envelope: the layers that bound its volume; a symmetric one both sides.
  bool any = false;
  TVector3d low, high;
  for (const TNavoHydrostaticLayer& layer : Hull->Layers) {
    if (!layer.FUseInHydrostatics) continue;
    for (const TNavoHydrostaticFace& face : layer.Faces) {
      TVector3d a = face.Min, b = face.Max;
      if (layer.FSymmetric) {
        const double y = std::max(std::fabs(a.Y), std::fabs(b.Y));
        a.Y = std::min(a.Y, -y);
        b.Y = std::max(b.Y, y);
      }
      low = any ? TVector3d{std::min(low.X, a.X), std::min(low.Y, a.Y), std::min(low.Z, a.Z)} : a;
      high = any ? TVector3d{std::max(high.X, b.X), std::max(high.Y, b.Y), std::max(high.Z, b.Z)} : b;
      any = true;
    }
  }
  if (!any) return OutsideHullReason();
  const double boxLow[3] = {Min.X, Min.Y, Min.Z}, boxHigh[3] = {Max.X, Max.Y, Max.Z};
  const double hullLow[3] = {low.X, low.Y, low.Z}, hullHigh[3] = {high.X, high.Y, high.Z};
  for (int32_t axis = 0; axis < 3; ++axis) {
    // Touching counts as apart: a box from 24 to 30 beside a hull from 0 to 24 fails boxLow <
    // hullHigh.
    if (boxHigh[axis] > hullLow[axis] && boxLow[axis] < hullHigh[axis]) continue;
    std::string from, to;
    FormatValue(3, from, static_cast<long double>(hullLow[axis]));
    FormatValue(3, to, static_cast<long double>(hullHigh[axis]));
    return FormatUserString(1560 + axis, {from, to});
  }
  return OutsideHullReason();
}

}  // namespace navo
