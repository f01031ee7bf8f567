/*
 * Computes the enclosed area and centroid of section curves and, for waterlines, the second
 * moments. A curve is closed, sampled into chords and summed through TPolygonMoments, and the
 * results are added up over the curves. Stations and buttocks count only their parts below the
 * plane, a waterline counts whole. The curves are used up: they may gain a closing point, and the
 * vector is empty on return.
 */
#include "model/hydrostatics/curve_section_integrals.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "model/polygon_moments.h"
#include "model/section_plane.h"

namespace navo {

namespace {

constexpr int kSteps = 1000;

}  // namespace

float CurveSectionIntegrals(std::vector<std::unique_ptr<TNavoCurve>>& Curves, const T3DPlane& Plane,
                            TNavoIntersectionType IntersectionType, T2DCoordinate& MomentOfInertia,
                            T3DCoordinate& COG) {
  const bool waterline = IntersectionType == fiWaterline;
  // Diagonals and free cuts have no coordinate plane of their own: they enclose nothing here.
  const bool sectionPlane = IntersectionType == fiStation || IntersectionType == fiButtock || waterline;
  double total = 0.0, iqq = 0.0, ipp = 0.0;
  double sx = 0.0, sy = 0.0, sz = 0.0;
  for (auto& curve : Curves) {
    if (curve == nullptr || curve->NumberOfPoints() < 2 || !sectionPlane) continue;
    const T3DCoordinate first = curve->Points(0);
    const T3DCoordinate last = curve->Points(curve->NumberOfPoints() - 1);
    const double gap = std::sqrt(static_cast<double>(first.X - last.X) * (first.X - last.X) +
                                 static_cast<double>(first.Y - last.Y) * (first.Y - last.Y) +
                                 static_cast<double>(first.Z - last.Z) * (first.Z - last.Z));
    // Ends closer than this count as closed; otherwise the first point is repeated at the end and
    // the curve rebuilt before it is evaluated.
    if (gap >= 1e-4) {
      curve->Add(first);
      curve->Rebuild();
    }
    curve->SetFragments(500);
    const std::vector<double> distinct =
        waterline ? std::vector<double>{0.0, 1.0} : PlaneCrossingBreaks(*curve, Plane);

    // The submerged pieces in order; consecutive pieces are joined by chords along the
    // plane and the last is joined to the first.
    TPolygonMoments m;
    bool started = false;
    double u0 = 0, v0 = 0, uPrev = 0, vPrev = 0;
    auto add = [&](double U, double V) {
      if (!started) {
        u0 = U, v0 = V;
        started = true;
      } else {
        m.AddSegment(uPrev, vPrev, U, V);
      }
      uPrev = U, vPrev = V;
    };
    for (size_t i = 0; i + 1 < distinct.size(); ++i) {
      const double t0 = distinct[i], t1 = distinct[i + 1];
      // Between two neighbouring breaks the curve stays on one side of the plane, so the midpoint
      // decides for the whole span.
      if (!waterline && SignedDistanceDouble(curve->Value(0.5L * (t0 + t1)), Plane) >= 0.0) continue;
      for (int k = 0; k <= kSteps; ++k) {
        const T2DCoordinate q = SectionCoordinates(IntersectionType, curve->Value(t0 + (t1 - t0) * k / kSteps));
        add(q.X, q.Y);
      }
    }
    if (started) add(u0, v0);
    if (m.A == 0.0) continue;
    // The sign of m.A follows the direction the curve runs in. It cancels in the centroid
    // quotients, and the absolute values let curves of either direction add up.
    const double cp = m.Su / m.A, cq = m.Sv / m.A, area = std::fabs(m.A);
    T3DCoordinate centre;
    switch (IntersectionType) {
      case fiStation: centre = {first.X, static_cast<float>(cp), static_cast<float>(cq)}; break;
      case fiButtock: centre = {static_cast<float>(cp), first.Y, static_cast<float>(cq)}; break;
      case fiWaterline: centre = {static_cast<float>(cp), static_cast<float>(cq), first.Z}; break;
      default: break;
    }
    total += area;
    sx += area * centre.X;
    sy += area * centre.Y;
    sz += area * centre.Z;
    iqq += std::fabs(m.Ivv);
    ipp += std::fabs(m.Iuu);
  }
  Curves.clear();
  MomentOfInertia = {};
  COG = {};
  if (total == 0.0) return 0.0f;
  const double cx = sx / total, cy = sy / total;
  COG = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(sz / total)};
  // The sums are about the coordinate axes; subtracting area times centroid distance squared moves
  // them to the common centroid. For a rectangle with X from 0 to 4 and Y from 0 to 2, the area is
  // 8, cy is 1 and iqq is 32/3, which leaves 8/3.
  if (waterline)
    MomentOfInertia = {static_cast<float>(iqq - cy * cy * total), static_cast<float>(ipp - cx * cx * total)};
  return static_cast<float>(total);
}

}  // namespace navo
