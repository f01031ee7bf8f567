/*
 * Handles a chain of points as a curve on 0..1 in which each segment takes an equal share of the
 * parameter, whatever its length; point i of n + 1 lies at i / n, and the measuring and copying
 * code relies on this. FPoints may hold spare capacity, so loops end at FNoPoints and not at the
 * vector's size. ClipPlane and Trim both keep the side where the signed distance is zero or
 * negative, the first in a new line, the second in place.
 */
#include "geometry/curves/polyline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "geometry/curves/point_thinning.h"
#include "geometry/geometry_error.h"
#include "geometry/intersections.h"

namespace navo {

namespace {

using Ext = long double;

constexpr int32_t kStoredPolylinePointSize = 12;

// P1 + S·(P2 − P1), coordinate by coordinate.
T3DCoordinate Between(const T3DCoordinate& P1, const T3DCoordinate& P2, Ext S) {
  return {static_cast<float>(P1.X + S * (static_cast<Ext>(P2.X) - P1.X)),
          static_cast<float>(P1.Y + S * (static_cast<Ext>(P2.Y) - P1.Y)),
          static_cast<float>(P1.Z + S * (static_cast<Ext>(P2.Z) - P1.Z))};
}

// Where the segment from a point at signed distance d1 to one at d2 meets the plane.
T3DCoordinate Crossing(const T3DCoordinate& P1, Ext d1, const T3DCoordinate& P2, Ext d2) {
  // Distances 2 and −1 give t = 2/3. Equal distances have no single crossing, and the midpoint
  // avoids a division by zero.
  const Ext t = d2 == d1 ? 0.5L : -d1 / (d2 - d1);
  return Between(P1, P2, t);
}

}  // namespace

std::unique_ptr<TNavoEntity> TNavoPolyLine::NewInstance() const { return std::make_unique<TNavoPolyLine>(); }

int32_t TNavoPolyLine::FGetFragments() const { return std::clamp(NumberOfPoints(), 2, 10000); }

T3DCoordinate TNavoPolyLine::Value(long double Parameter) {
  if (FNoPoints == 0) return ZeroPoint;
  if (FNoPoints == 1) return FPoints[0];
  const int32_t n = FNoPoints - 1;
  int32_t i0, i1;
  if (Parameter >= 0.0L && Parameter <= 1.0L) {
    // With 5 points, n is 4 and parameter 0.6 gives 2.4: segment 2 to 3, which spans 0.5 to 0.75,
    // at fraction 0.4.
    const auto k = static_cast<int32_t>(std::trunc(Parameter * n));
    i0 = std::max(k, 0);
    i1 = std::min(k + 1, n);
    // At parameter 1 both indices are n, and the last point is returned exactly, without a
    // zero-length interval to divide by.
    if (i0 == i1) return FPoints[i0];
  } else {
    // Beyond the ends the first or last segment goes on straight.
    i0 = Parameter > 1.0L ? n - 1 : 0;
    i1 = i0 + 1;
  }
  const Ext u0 = static_cast<Ext>(i0) / n;
  const Ext u1 = static_cast<Ext>(i1) / n;
  return Between(FPoints[i0], FPoints[i1], (Parameter - u0) / (u1 - u0));
}

float TNavoPolyLine::CoordLength(float T1, float T2) {
  if (FNoPoints < 2) return 0.0f;
  T3DCoordinate previous = Value(T1);
  Ext length = 0.0L;
  for (int32_t i = 0; i < FNoPoints; ++i) {
    const Ext u = static_cast<Ext>(i) / (FNoPoints - 1);
    // The bounds are strict because Value(T1) and Value(T2) supply the ends. When T1 is not below
    // T2 no point qualifies, and the result is the straight distance between the two.
    if (!(T1 < u && u < T2)) continue;
    length += PointDistanceExt(previous, FPoints[i]);
    previous = FPoints[i];
  }
  length += PointDistanceExt(previous, Value(T2));
  return static_cast<float>(length);
}

void TNavoPolyLine::CopyPart(float T1, float T2, TNavoPolyLine& Destination) {
  if (FNoPoints == 0) return;
  auto append = [&Destination](const T3DCoordinate& P) {
    const int32_t count = Destination.NumberOfPoints();
    // Destination may already hold points, and the copy carries on from them. A point closer than
    // 1e-5 to the last one is dropped, so a vertex lying exactly at T1 or T2 is not doubled.
    if (count > 0 && PointDistanceExt(P, Destination.Points(count - 1)) < 1e-5L) return;
    Destination.Add(P);
  };
  append(Value(T1));
  const int32_t n = FNoPoints - 1;
  // NaN and infinity have no index to convert to; then only the two end values are appended.
  if (std::isfinite(T1) && std::isfinite(T2)) {
    // Indices beyond the chain are not points of it.
    auto index = [n](Ext value) { return static_cast<int32_t>(std::clamp<Ext>(value, -1.0L, n + 1.0L)); };
    if (T1 <= T2) {
      // Rounds inwards to the vertices between the parameters: with n = 4, the range 0.3 to 0.8
      // gives 1.2 and 3.2, hence points 2 and 3. The other branch does the same backwards when T1
      // is above T2.
      const int32_t first = std::max(index(std::ceil(static_cast<Ext>(T1) * n)), 0);
      const int32_t last = std::min(index(std::floor(static_cast<Ext>(T2) * n)), n);
      for (int32_t i = first; i <= last; ++i) append(FPoints[i]);
    } else {
      const int32_t first = std::min(index(std::floor(static_cast<Ext>(T1) * n)), n);
      const int32_t last = std::max(index(std::ceil(static_cast<Ext>(T2) * n)), 0);
      for (int32_t i = first; i >= last; --i) append(FPoints[i]);
    }
  }
  append(Value(T2));
}

void TNavoPolyLine::DeletePoint(int32_t Index) { Delete(Index); }

void TNavoPolyLine::InsertPoint(int32_t Index, const T3DCoordinate& Vertex) { InsertPointAt(Index, Vertex); }

void TNavoPolyLine::InsertPolyline(int32_t Index, bool Invert, const TNavoPolyLine& Source) {
  SetBuild(false);
  const int32_t M = Source.FNoPoints;
  if (M == 0) return;
  // Taken aside first, so a chain may be spliced into itself.
  const TNavoCoordinateArray source(Source.FPoints.begin(), Source.FPoints.begin() + M);
  const int32_t N = FNoPoints;
  if (N == 0) {
    if (Capacity() < M) FSetCapacity(M);
    for (int32_t i = 0; i < M; ++i) FPoints[i] = source[Invert ? M - 1 - i : i];
    FNoPoints = M;
    return;
  }
  // The chains share one point, which is stored once: 4 points and 3 make 6. The chain's own point
  // stays and Source's is dropped, without a test that the two coincide.
  FSetCapacity(N + M - 1);
  if (Index < N) {
    Index = std::max(Index, 0);
    // The tail moves up within the same array, so it is copied from its end; a forward copy could
    // overwrite points not yet moved.
    std::copy_backward(FPoints.begin() + Index, FPoints.begin() + N, FPoints.begin() + N + M - 1);
    // Without Invert Source's last point is point Index; with it, Source's first.
    for (int32_t k = 0; k < M - 1; ++k) FPoints[Index + k] = source[Invert ? M - 1 - k : k];
  } else {
    // Without Invert Source's first point is the current last point; with it, its last.
    for (int32_t k = 0; k < M - 1; ++k) FPoints[N + k] = source[Invert ? M - 2 - k : k + 1];
  }
  FNoPoints = N + M - 1;
}

std::unique_ptr<TNavoEntity> TNavoPolyLine::ClipPlane(const T3DPlane& Plane) {
  if (FNoPoints < 2) return nullptr;
  if (!Build()) Rebuild();
  TNavoSurfaceClassification side = scSpanning;
  ClassifyBox(FMin, FMax, Plane, side);
  // The bounding box settles the simple cases: wholly in front leaves nothing, wholly behind gives
  // a full copy.
  if (side == scFront) return nullptr;
  if (side == scBack) return Copy();

  auto result = std::make_unique<TNavoPolyLine>();
  result->SetCapacity(FNoPoints);
  // A closed ring: the segment from the last point back to the first is clipped too.
  T3DCoordinate previous = FPoints[FNoPoints - 1];
  Ext dPrevious = SignedDistance(previous, Plane);
  for (int32_t i = 0; i < FNoPoints; ++i) {
    const T3DCoordinate& P = FPoints[i];
    const Ext d = SignedDistance(P, Plane);
    // The crossing is added before the point itself, which keeps the ring in order. A square with
    // two corners on each side gives two kept corners and two crossings.
    if (StrictSignChange(dPrevious, d)) result->Add(Crossing(previous, dPrevious, P, d));
    if (d <= 0.0L) result->Add(P);
    previous = P;
    dPrevious = d;
  }
  result->SetCapacity(result->NumberOfPoints());
  return result;
}

void TNavoPolyLine::Trim(const T3DPlane& Plane) {
  if (FNoPoints == 0) return;
  if (!Build()) Rebuild();
  // Whether anything lies in front is read from the points themselves: two corners of
  // the box say nothing about a chain crossing an oblique plane.
  bool anyInFront = false, allInFront = true;
  for (int32_t i = 0; i < FNoPoints; ++i) {
    const bool inFront = PlaneSide(FPoints[i], Plane) == scFront;
    anyInFront = anyInFront || inFront;
    allInFront = allInFront && inFront;
  }
  if (allInFront) {
    Clear();
    return;
  }
  if (!anyInFront) return;

  // Clear and Add rewrite FPoints, so the walk needs its own copy.
  const TNavoCoordinateArray points(FPoints.begin(), FPoints.begin() + FNoPoints);
  Clear();
  Ext dPrevious = 0.0L;
  for (size_t i = 0; i < points.size(); ++i) {
    const Ext d = SignedDistance(points[i], Plane);
    // The chain is walked as open, so unlike in ClipPlane the segment from the last point to the
    // first is not clipped.
    if (i > 0 && StrictSignChange(dPrevious, d)) Add(Crossing(points[i - 1], dPrevious, points[i], d));
    if (d <= 0.0L) Add(points[i]);
    dPrevious = d;
  }
  // What remains is closed by repeating the first point, unless the ends already meet within 1e-6.
  if (FNoPoints > 0 && PointDistanceExt(FPoints[0], FPoints[FNoPoints - 1]) > 1e-6L) Add(FPoints[0]);
  // The extents are gathered here and the build flag is set directly, so no Rebuild follows; an
  // empty result stays unbuilt.
  for (int32_t i = 0; i < FNoPoints; ++i) {
    if (i == 0) {
      FMin = FPoints[0];
      FMax = FPoints[0];
    } else {
      GrowExtents(FPoints[i], FMin, FMax);
    }
  }
  FBuild = FNoPoints > 0;
}

bool TNavoPolyLine::Simplify(float Criterium) {
  if (FNoPoints <= 2) return true;
  // Measured once, before any removal, so that Criterium keeps the same scale while the line gets
  // shorter.
  const auto length = static_cast<Ext>(CoordLength(0.0f, 1.0f));
  const auto squaredLength = static_cast<float>(length * length);
  // The measure divides by this value, so a line without length cannot be thinned.
  if (squaredLength == 0.0f) return false;

  auto measure = [&](int32_t i) -> Ext {
    // End points get a large value in place of a measure. FNoPoints is read afresh on each call,
    // so the test follows the deletions.
    if (i <= 0 || i >= FNoPoints - 1) return 1e10L / squaredLength;
    const Ext f = PointDistanceExt(FPoints[i - 1], FPoints[i + 1]);
    // When the neighbours nearly coincide there is no line to measure from; 0 makes the point the
    // first candidate for removal.
    if (f < 1e-5L) return 0.0L;
    const Ext h = PointLineDistance(FPoints[i], FPoints[i - 1], FPoints[i + 1]);
    // Distance between the neighbours times squared height over their line, relative to the
    // squared length: 2 apart, height 0.1 and total length 10 give 1e8 · 0.02 / 100 = 20000.
    return 1e8L * std::min(f * h * h, 1e10L) / squaredLength;
  };

  const bool result = RemoveLeastImportantPoints(FNoPoints, Criterium, measure,
                                                 [this](int32_t i) { DeletePoint(i); });
  SetCapacity(FNoPoints);
  SetBuild(false);
  return result;
}

// Takes the normal from the first three consecutive points that form a real corner; without one it
// returns false and the zero point.
bool TNavoPolyLine::ValidNormal(T3DCoordinate& Normal) {
  for (int32_t i = 2; i < FNoPoints; ++i) {
    const T3DCoordinate& P0 = FPoints[i - 2];
    const T3DCoordinate& P1 = FPoints[i - 1];
    const T3DCoordinate& P2 = FPoints[i];
    const Ext d1x = static_cast<Ext>(P1.X) - P0.X, d1y = static_cast<Ext>(P1.Y) - P0.Y,
              d1z = static_cast<Ext>(P1.Z) - P0.Z;
    const Ext d2x = static_cast<Ext>(P2.X) - P1.X, d2y = static_cast<Ext>(P2.Y) - P1.Y,
              d2z = static_cast<Ext>(P2.Z) - P1.Z;
    const Ext m = std::sqrt(d1x * d1x + d1y * d1y + d1z * d1z) * std::sqrt(d2x * d2x + d2y * d2y + d2z * d2z);
    // Skips corners with a coincident or nearly coincident pair of points, and NaN as well, before
    // the division by m.
    if (!(m >= 1e-6L)) continue;
    // The absolute cosine rejects points that run straight on as well as those that double back.
    if (std::fabs(d1x * d2x + d1y * d2y + d1z * d2z) / m > 0.99999L) continue;
    Normal = TriangleNormal(P0, P1, P2);
    return true;
  }
  Normal = ZeroPoint;
  return false;
}

// Loading appends the points read to those the line holds.
void TNavoPolyLine::Transfer(TNavoFieldTransfer& t) {
  // Saving and walking start from the line's own count; loading replaces n with the stored one.
  int32_t n = FNoPoints;
  t.Field(n);
  if (t.Loading()) {
    if (n < 0) throw TNavoGeometryError(FormatUserString(5956, {std::to_string(n)}));
    // A damaged count must not reserve more than the buffer can hold.
    SetCapacity(FNoPoints + std::min(n, t.Buffer().BytesLeft() / kStoredPolylinePointSize));
  }
  for (int32_t i = 0; i < n; ++i) {
    T3DCoordinate p = t.Loading() ? ZeroPoint : FPoints[i];
    t.Point(p, pkPlace);
    // A walk may change the point; it is written back through SetPoints only when it did.
    if (t.Walking() && !(p == FPoints[i])) SetPoints(i, p);
    if (!t.Loading()) continue;
    // Stops before Add, so a point from a failed read does not enter the line.
    if (t.Buffer().Error()) break;
    Add(p);
  }
}

// Saving and loading run the same Transfer, which keeps the order of the stored fields identical
// in both directions.
void TNavoPolyLine::SaveBinary(TNavoFileBuffer& Destination) {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  Transfer(t);
}

void TNavoPolyLine::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

}  // namespace navo
