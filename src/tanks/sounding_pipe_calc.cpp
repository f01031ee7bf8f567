// Soundings along a tank's pipe: the automatic pipe, sounding and ullage of a fluid
// plane, the plane at a sounding, the table points; and an overflow's height under a
// fluid plane.
#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Bounds the table points of one pipe: a finer interval is refused rather than looped.
constexpr int64_t kMaxSoundingPoints = 100000;

double SegmentLength(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::sqrt(static_cast<double>(SquaredDistance(A, B)));
}

// The tank's lowest and highest points along Normal (rebuilding compartments first).
bool TankDepth(TNavoTank& Tank, const T3DCoordinate& Normal, T3DCoordinate& Low, T3DCoordinate& High) {
  // The plane through the origin serves only to rank points along Normal; its offset does not
  // affect which point is lowest or highest. Among equal distances the first point met is kept.
  // Low and High stay untouched when the result is false.
  const T3DPlane plane = PlaneFromPointNormal({}, Normal);
  bool any = false;
  float min = 0, max = 0;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment* c = Tank.Compartment(i);
    c->BuildIfNeeded();
    if (c->Error()) continue;
    for (const TNavoPolyMeshPoint* p : c->Surface().PointList()) {
      const float d = PlaneDistance(p->Coordinate(), plane);
      if (!any) {
        min = max = d;
        Low = High = p->Coordinate();
      } else if (d < min) {
        min = d;
        Low = p->Coordinate();
      } else if (d > max) {
        max = d;
        High = p->Coordinate();
      }
      any = true;
    }
  }
  return any;
}

}  // namespace

float TNavoSoundingPipe::TotalLength() const {
  double length = 0.0;
  for (size_t k = 1; k < Points.size(); ++k) length += SegmentLength(Points[k - 1].Point, Points[k].Point);
  return static_cast<float>(length);
}

// Scans the mesh points of the usable compartments once, tracking the bottom point and the top
// level together. The old points go first, so an automatic pipe of a tank with no usable positive
// compartment ends up empty.
void TNavoSoundingPipe::Rebuild(TNavoTank& Tank) {
  if (Mode != smAuto) return;
  Points.clear();
  bool chosen = false, any = false;
  T3DCoordinate low{};
  float top = 0.0f;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    const TNavoTankCompartment* c = Tank.Compartment(i);
    if (!c->Build() || c->Error()) continue;
    for (const TNavoPolyMeshPoint* point : const_cast<TNavoTankCompartment*>(c)->Surface().PointList()) {
      const T3DCoordinate& p = point->Coordinate();
      // The top is taken before the sign test, so compartments of any sign can raise it, while
      // only positive ones can supply the bottom point.
      top = any ? std::max(top, p.Z) : p.Z;
      any = true;
      if (c->Sign() != csPositive) continue;
      bool replace = !chosen || p.Z <= low.Z - 0.0001f;
      // Heights within 0.0001 count as level: of two such points at Y = 2 and Y = -0.5 the second
      // wins, and with equal distances from the centre line the smaller X wins.
      if (!replace && std::fabs(p.Z - low.Z) < 0.0001f)
        replace = std::fabs(p.Y) < std::fabs(low.Y) || (std::fabs(p.Y) == std::fabs(low.Y) && p.X < low.X);
      if (replace) {
        low = p;
        chosen = true;
      }
    }
  }
  if (!chosen) return;
  Points.push_back({low, true});
  Points.push_back({{low.X, low.Y, top}, true});
}

void TNavoSoundingPipe::Calculate(TNavoTank& Tank, const T3DPlane& Plane, float& Sounding, float& Ullage) {
  // An automatic pipe is built here only while it has no points. Points already present are used
  // as they are, so a change of the tank's shape needs a call of Rebuild to reach the pipe.
  if (Mode == smAuto && Points.empty()) Rebuild(Tank);
  Sounding = Ullage = 0.0f;
  if (!IsFinite(Plane)) return;
  if (Points.size() >= 2) {
    const double total = TotalLength();
    double walked = 0.0, crossing = -1.0;
    for (size_t k = 1; k < Points.size(); ++k) {
      const T3DCoordinate &a = Points[k - 1].Point, &b = Points[k].Point;
      const double da = SignedDistanceDouble(a, Plane), db = SignedDistanceDouble(b, Plane);
      const double length = SegmentLength(a, b);
      // A point on the plane counts as wet, so a crossing at a point shared by two segments is
      // counted once. With da = -1 and db = 3 the crossing lies at 1/4 of the segment. A later
      // crossing replaces an earlier one, so a pipe that dips reports the one farthest along.
      if ((da <= 0 && db > 0) || (da > 0 && db <= 0)) crossing = walked + length * (da / (da - db));
      walked += length;
    }
    if (crossing >= 0.0) {
      Sounding = static_cast<float>(crossing);
      Ullage = static_cast<float>(total - crossing);
      return;
    }
    // Without a crossing every point lies on the same side of the plane, and so does the middle of
    // the two ends. In front of the plane the pipe is dry and all ullage; otherwise it is all
    // sounding.
    const T3DCoordinate& a = Points.front().Point;
    const T3DCoordinate& b = Points.back().Point;
    const T3DCoordinate middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
    if (PlaneSide(middle, Plane) == scFront)
      Ullage = static_cast<float>(total);
    else
      Sounding = static_cast<float>(total);
    return;
  }
  // Without a pipe the two corners of the tank's box stand in for its ends: for a box from Z = 0
  // to 4 and a level plane at 3, sounding is 3 and ullage 1. A plane clear of both corners gives
  // their whole difference to one of the two values.
  const T3DCoordinate min = Tank.GetMin(), max = Tank.GetMax();
  const float dMin = PlaneDistance(min, Plane), dMax = PlaneDistance(max, Plane);
  if (dMin <= 0 && dMax >= 0) {
    Ullage = dMax;
    Sounding = -dMin;
  } else if (dMin > 0 && dMax > 0) {
    Ullage = std::fabs(dMax - dMin);
  } else {
    Sounding = std::fabs(dMax - dMin);
  }
}

bool TNavoSoundingPipe::CalculatePlaneFromSoundingLevel(TNavoTank& Tank, float Sounding, const T3DCoordinate& Normal,
                                                        T3DPlane& Plane) {
  if (Mode == smAuto && Points.empty()) Rebuild(Tank);
  if (Points.size() < 2) {
    // Without a pipe the plane is level whatever Normal says, and stops at the tank's top: bottom
    // 1, top 5 and sounding 6 give Z = 5.
    const float z = std::min(Tank.GetMin().Z + Sounding, Tank.GetMax().Z);
    Plane = {0.0f, 0.0f, 1.0f, -z};
    return true;
  }
  const double total = TotalLength();
  // A sounding beyond the pipe is cut to its end; one of 0 or less leaves the plane at the first
  // point.
  const double s = std::min(static_cast<double>(Sounding), total);
  T3DCoordinate at = Points.front().Point;
  if (s > 0 && total > 0) {
    double walked = 0.0;
    for (size_t k = 1; k < Points.size(); ++k) {
      const T3DCoordinate &a = Points[k - 1].Point, &b = Points[k].Point;
      const double length = SegmentLength(a, b);
      // The last segment is accepted even if the walked sum falls just short of s, which can
      // happen because TotalLength rounds to float.
      if (walked + length >= s || k + 1 == Points.size()) {
        // Two coinciding points make a segment of zero length, which must not be divided by.
        const double t = length > 0 ? std::clamp((s - walked) / length, 0.0, 1.0) : 0.0;
        at = {static_cast<float>(a.X + t * (b.X - a.X)), static_cast<float>(a.Y + t * (b.Y - a.Y)),
              static_cast<float>(a.Z + t * (b.Z - a.Z))};
        break;
      }
      walked += length;
    }
  }
  Plane = PlaneFromPointNormal(at, Normal);
  return true;
}

bool TNavoSoundingPipe::SoundingPoints(TNavoTank& Tank, const T3DCoordinate& Normal, float Interval,
                                       int32_t& NPoints, TNavoCoordinateArray& Points_, bool IgnoreSoundingpipe) {
  NPoints = 0;
  Points_.clear();
  if (!std::isfinite(Interval) || !IsFinite(Normal)) return false;
  if (Mode == smAuto && Points.empty()) Rebuild(Tank);
  T3DCoordinate low{}, high{};
  // A tank without usable mesh points is no failure: the result is true with no points.
  if (!TankDepth(Tank, Normal, low, high)) return true;
  const T3DPlane highPlane = PlaneFromPointNormal(high, Normal);
  // Raises zero and negative intervals too, so it must stand before the divisions below.
  Interval = std::max(Interval, 0.001f);
  if (Points.size() < 2 || IgnoreSoundingpipe) {
    const double depth = std::fabs(SignedDistanceDouble(low, highPlane));
    // One step past the depth is tried and then filtered: depth 2.5 at interval 1 gives last = 3,
    // and the point at 3 is dropped, leaving 0, 1 and 2. The step is multiplied out, not summed,
    // so rounding does not build up.
    const int64_t last = static_cast<int64_t>(depth / Interval) + 1;
    if (last > kMaxSoundingPoints) return false;
    for (int64_t c = 0; c <= last; ++c) {
      const double step = static_cast<double>(c) * Interval;
      const T3DCoordinate p{static_cast<float>(low.X + step * Normal.X), static_cast<float>(low.Y + step * Normal.Y),
                            static_cast<float>(low.Z + step * Normal.Z)};
      // The small tolerance keeps a point that rounding puts just above the highest level.
      if (SignedDistanceDouble(p, highPlane) <= 1e-6) Points_.push_back(p);
    }
  } else {
    const double total = TotalLength();
    if (total <= 0.0) return true;
    const int64_t steps = static_cast<int64_t>(total / Interval);
    if (steps > kMaxSoundingPoints) return false;
    // The extra step is cut to the pipe's end, so the end gets a point: length 2.5 at interval 1
    // gives 0, 1, 2 and 2.5. At length 2 the end comes up twice, and the distance test below drops
    // the repeat.
    for (int64_t k = 0; k <= steps + 1; ++k) {
      const double s = std::min(static_cast<double>(k) * Interval, total);
      double walked = 0.0;
      for (size_t i = 1; i < Points.size(); ++i) {
        const T3DCoordinate &a = Points[i - 1].Point, &b = Points[i].Point;
        const double length = SegmentLength(a, b);
        if (walked + length >= s || i + 1 == Points.size()) {
          const double t = length > 0 ? std::clamp((s - walked) / length, 0.0, 1.0) : 0.0;
          const T3DCoordinate p{static_cast<float>(a.X + t * (b.X - a.X)), static_cast<float>(a.Y + t * (b.Y - a.Y)),
                                static_cast<float>(a.Z + t * (b.Z - a.Z))};
          if (Points_.empty() || PointDistance(Points_.back(), p) > 0.00001f) Points_.push_back(p);
          break;
        }
        walked += length;
      }
    }
  }
  NPoints = static_cast<int32_t>(Points_.size());
  return true;
}

// Treats each outline point as a vertical edge from lo to hi and keeps the highest level found,
// starting from lo, which also is the result for an outline without points.
void TNavoTankOverflow::SetHeight(const T3DPlane& Plane) {
  const float lo = std::min(FMinHeight, FMaxHeight), hi = std::max(FMinHeight, FMaxHeight);
  float h = lo;
  for (const T2DCoordinate& p : FCoordinates) {
    const double d1 = SignedDistanceDouble({p.X, p.Y, lo}, Plane), d2 = SignedDistanceDouble({p.X, p.Y, hi}, Plane);
    if (d1 < 0 && d2 < 0) {
      // Both ends lie below the plane, so the edge is wholly under fluid.
      h = std::max(h, hi);
    } else if ((d1 < 0 && d2 > 0) || (d1 > 0 && d2 < 0)) {
      // Interpolates between the signed distances: lo = 2, hi = 4, d1 = -1 and d2 = 1 give 2 + 2 ·
      // 1/2 = 3.
      h = std::max(h, static_cast<float>(lo + (hi - lo) * (-d1 / (d2 - d1))));
    }
  }
  SetCurrentHeight(h);
}

}  // namespace navo
