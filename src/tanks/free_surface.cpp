// The free-surface moment of a tank's fluid surface: the transverse second moment of the
// surface's sections, negative compartments taken out, times density and permeability.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/coordinates.h"
#include "geometry/curves/polyline.h"
#include "geometry/sorting.h"
#include "model/hydrostatics/polyline_area_moments.h"
#include "model/section_services.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The polylines of a list (owned by the list's caller) as point loops, released after.
std::vector<std::vector<T3DCoordinate>> TakeLoops(TFasterList& List, const TNavoHeeledPosition* Position) {
  std::vector<std::vector<T3DCoordinate>> loops;
  for (int32_t k = 0; k < List.Count(); ++k) {
    std::unique_ptr<TNavoPolyLine> line(static_cast<TNavoPolyLine*>(List.Items(k)));
    std::vector<T3DCoordinate> loop;
    for (int32_t i = 0; i < line->NumberOfPoints(); ++i)
      loop.push_back(Position != nullptr ? Position->RotatePoint(line->Points(i)) : line->Points(i));
    loops.push_back(std::move(loop));
  }
  List.Clear();
  return loops;
}

}  // namespace

float TNavoTank::CalculateFreeSurfaceMoment(const T3DPlane& Plane, const TNavoHeeledPosition* Position) {
  if (!ValidPlane(Plane) || !IsFinite(Plane)) return 0.0f;
  TFasterList pos, neg;
  for (const auto& c : FCompartments) {
    c->BuildIfNeeded();
    if (c->Error()) continue;
    c->Surface().IntersectPlane(Plane, c->Sign() == csNegative ? neg : pos);
  }
  T2DCoordinate c1, i1, c2, i2;
  const double a1 = PolylineAreaMoments(TakeLoops(pos, Position), c1, i1);
  const double a2 = PolylineAreaMoments(TakeLoops(neg, Position), c2, i2);
  // COG.X holds the centroid's y, MomentOfInertia.Y the moment from y².
  double ix = i1.Y;
  if (a2 > 0.0) {
    if (a1 - a2 <= 0.00001) return 0.0f;
    const double origin1 = i1.Y + a1 * c1.X * c1.X, origin2 = i2.Y + a2 * c2.X * c2.X;
    const double y = (a1 * c1.X - a2 * c2.X) / (a1 - a2);
    ix = origin1 - origin2 - (a1 - a2) * y * y;
  }
  return static_cast<float>(RelativeDensity() * GetPermeability() * ix);
}

double TNavoTank::SectionArea(const T3DPlane& Plane) {
  if (!ValidPlane(Plane) || !IsFinite(Plane)) return 0.0;
  TFasterList pos, neg;
  IntersectPlane(Plane, pos, &neg);
  // The loops are measured in the x-y plane: a plane that is not horizontal is laid
  // into it first, its largest normal component's axis becoming z, and the projected
  // area scaled back by that component.
  const double a = std::fabs(Plane.a), b = std::fabs(Plane.b), c = std::fabs(Plane.c);
  const double length = std::sqrt(a * a + b * b + c * c);
  const auto laid = [&](std::vector<std::vector<T3DCoordinate>> Loops) {
    if (c >= a && c >= b) return Loops;  // horizontal already
    for (auto& loop : Loops)
      for (T3DCoordinate& p : loop) p = a >= b ? T3DCoordinate{p.Y, p.Z, p.X} : T3DCoordinate{p.X, p.Z, p.Y};
    return Loops;
  };
  const bool horizontal = c >= a && c >= b;
  const double scale = length / std::max({a, b, c});
  const auto measure = [&](TFasterList& List) {
    T2DCoordinate centre, inertia;
    const double area = PolylineAreaMoments(laid(TakeLoops(List, nullptr)), centre, inertia);
    // Laying a plane down may turn the loops' sense: the size is what counts there.
    return horizontal ? area : std::fabs(area) * scale;
  };
  const double a1 = measure(pos);
  const double a2 = measure(neg);
  return a2 > 0.0 && a1 - a2 > 0.00001 ? a1 - a2 : a1;
}

float TNavoTank::GetMaxFreeSurfaceMoment() {
  if (FCompartments.empty()) return 0.0f;
  TFloatArray levels;
  for (const auto& c : FCompartments) {
    levels.push_back(c->GetMin().Z + 0.01f);
    levels.push_back(c->GetMax().Z - 0.01f);
  }
  const float bottom = GetMin().Z + 0.01f, top = GetMax().Z - 0.01f;
  for (int k = 0; k <= 40; ++k) levels.push_back(bottom + (top - bottom) * static_cast<float>(k) / 40.0f);
  int32_t count = static_cast<int32_t>(levels.size());
  SortValues(levels, count, true);
  float largest = 0.0f;
  for (int32_t k = 0; k < count; ++k)
    largest = std::max(largest, CalculateFreeSurfaceMoment({0.0f, 0.0f, 1.0f, -levels[static_cast<size_t>(k)]}));
  return largest;
}

}  // namespace navo
