// Thinning, fairing, splicing and copying parts of an interpolating spline.
#include <algorithm>
#include <cmath>
#include <exception>

#include "geometry/curves/point_thinning.h"
#include "geometry/curves/spline.h"
#include "geometry/interpolation.h"

namespace navo {

namespace {

using Ext = long double;

// Raw measure of a point to be kept. It is divided by the squared length like the others, so with
// a length of 100 it becomes 1e6.
constexpr Ext kNeverRemove = 1e10L;

}  // namespace

bool TNavoSpline::Simplify(float Criterium) {
  if (FNoPoints < 3) return true;
  Ext length = 0.0L;
  if (!Build()) {
    for (int32_t i = 1; i < FNoPoints; ++i) length += PointDistanceExt(FPoints[i - 1], FPoints[i]);
    FTotalLength = static_cast<float>(length);
  } else {
    length = FTotalLength;
  }
  // Stays fixed while points are removed, so measures taken before and after a removal remain
  // comparable.
  const Ext squaredLength = length * length;
  if (squaredLength == 0.0L) return false;

  // How much point i adds to the shape, relative to the whole length: near-collinear
  // points between their neighbours measure little.
  auto measure = [&](int32_t i) -> Ext {
    if (i <= 0 || i >= FNoPoints - 1 || FKnuckles[i]) return kNeverRemove / squaredLength;
    const T3DCoordinate& A = FPoints[i - 1];
    const T3DCoordinate& B = FPoints[i + 1];
    const T3DCoordinate& P = FPoints[i];
    const Ext chord = PointDistanceExt(A, B);
    // Neighbours that coincide give no line to measure the distance from, so a fixed value stands
    // in.
    if (chord < 1e-5L) return 1000.0L / squaredLength;
    const Ext d = PointLineDistance(P, A, B);
    Ext value;
    // Close to the line, a point at least as far from one neighbour as the neighbours are from
    // each other is kept, because the chain doubles back there. Otherwise a distance below 1e-6
    // measures 0, and a larger one is only measured when the chord is at most a tenth of the
    // length.
    if (d < 0.01L) {
      if (PointDistanceExt(P, A) >= chord || PointDistanceExt(B, P) >= chord)
        value = kNeverRemove;
      else if (d < 1e-6L)
        value = 0.0L;
      else if (chord * chord / squaredLength <= 0.01L)
        value = 1e8L * d * d * chord;
      else
        value = kNeverRemove;
    } else {
      // With d = 0.1, a chord of 2 and a length of 10 this gives 2e6, and 2e4 after the division.
      value = 1e8L * d * d * chord;
    }
    return value / squaredLength;
  };

  const bool result = RemoveLeastImportantPoints(FNoPoints, Criterium, measure,
                                                 [this](int32_t i) { DeletePoint(i); });
  SetBuild(false);
  SetCapacity(FNoPoints);
  return result;
}

// Fairs each run between knuckles separately and writes back only its interior points. With 7
// points and a knuckle at 3, the runs are 0..3 and 3..6, and points 1, 2, 4 and 5 may move.
void TNavoSpline::Fair() {
  int32_t start = 0;
  for (int32_t i = 1; i < FNoPoints; ++i) {
    if (i != FNoPoints - 1 && !FKnuckles[i]) continue;
    const int32_t length = i - start + 1;
    if (length >= 3) {
      TNavoCoordinateArray run(FPoints.begin() + start, FPoints.begin() + i + 1);
      FairPoints(run, length);
      for (int32_t k = 1; k < length - 1; ++k) FSetPoint(start + k, run[k]);
    }
    // The knuckle that ends one run also begins the next.
    start = i;
  }
  SetBuild(false);
}

void TNavoSpline::InsertSpline(int32_t Index, bool Invert, bool DuplicatePoint, const TNavoSpline& Source) {
  // Taken aside first, so a spline may be spliced into itself.
  const int32_t sourceCount = Source.FNoPoints;
  if (sourceCount == 0) return;
  const TNavoCoordinateArray sourcePoints(Source.FPoints.begin(), Source.FPoints.begin() + sourceCount);
  const TNavoKnuckleArray sourceKnuckles(Source.FKnuckles.begin(), Source.FKnuckles.begin() + sourceCount);

  // An empty spline has no end to share, so all of Source is taken, whatever DuplicatePoint says.
  if (FNoPoints == 0) {
    FSetCapacity(sourceCount);
    for (int32_t i = 0; i < sourceCount; ++i) {
      const int32_t from = Invert ? sourceCount - 1 - i : i;
      FPoints[i] = sourcePoints[from];
      FKnuckles[i] = sourceKnuckles[from];
    }
    FNoPoints = sourceCount;
    SetBuild(false);
    return;
  }

  const int32_t m = sourceCount - (DuplicatePoint ? 1 : 0);
  const int32_t count = FNoPoints;
  FSetCapacity(count + m);
  SetBuild(false);
  if (Index < count) {
    Index = std::max(Index, 0);
    // Copied from the back because the ranges may overlap. Splicing 3 points in at 2 of 5 with
    // DuplicatePoint gives m = 2 and moves points 2..4 to 4..6; the Source point taken last is the
    // one dropped.
    std::copy_backward(FPoints.begin() + Index, FPoints.begin() + count, FPoints.begin() + count + m);
    std::copy_backward(FKnuckles.begin() + Index, FKnuckles.begin() + count, FKnuckles.begin() + count + m);
    for (int32_t k = 0; k < m; ++k) {
      const int32_t from = Invert ? sourceCount - 1 - k : k;
      FPoints[Index + k] = sourcePoints[from];
      FKnuckles[Index + k] = sourceKnuckles[from];
    }
  } else {
    // When appending, the dropped point is the first one taken. Its flag is merged into the
    // present last point, so a corner on either side survives.
    FKnuckles[count - 1] = FKnuckles[count - 1] || (Invert ? sourceKnuckles[sourceCount - 1] : sourceKnuckles[0]);
    const int32_t skip = DuplicatePoint ? 1 : 0;
    for (int32_t k = 0; k < m; ++k) {
      const int32_t from = Invert ? sourceCount - 1 - skip - k : skip + k;
      FPoints[count + k] = sourcePoints[from];
      FKnuckles[count + k] = sourceKnuckles[from];
    }
  }
  FNoPoints = count + m;
  // Without a shared point the first spliced point becomes a corner; for Index equal to the old
  // count that is the first one appended.
  if (!DuplicatePoint && Index >= 0 && Index < FNoPoints) FKnuckles[Index] = true;
}

void TNavoSpline::CopyPart(float T1, float T2, TNavoSpline& Destination) {
  const int32_t n = FNoPoints;
  if (n == 0) return;  // nothing to copy, not even a start point
  auto append = [&Destination](const T3DCoordinate& P, bool Knuckle) {
    Destination.Add(P);
    Destination.SetKnuckle(Destination.NumberOfPoints() - 1, Knuckle);
  };
  // The full range copies the control points themselves, with their own flags, instead of
  // evaluating the ends.
  if (T1 == 0.0f && T2 == 1.0f) {
    for (int32_t i = 0; i < n; ++i) append(FPoints[i], FKnuckles[i]);
    return;
  }
  if (T1 == 1.0f && T2 == 0.0f) {
    // The whole spline from its end back to its start.
    for (int32_t i = n - 1; i >= 0; --i) append(FPoints[i], FKnuckles[i]);
    return;
  }
  const T3DCoordinate start = Value(T1);
  if (Destination.NumberOfPoints() == 0) {
    Destination.Add(start);
  } else {
    const int32_t last = Destination.NumberOfPoints() - 1;
    // A start within 1e-4 of Destination's last point is not added again; either way the junction
    // becomes a knuckle.
    if (PointDistance(start, Destination.Points(last)) > 1e-4f) Destination.Add(start);
    Destination.SetKnuckle(Destination.NumberOfPoints() - 1, true);
  }
  if (!Build()) Rebuild();
  if (n >= 2) {
    // Strict comparisons leave out control points lying exactly at T1 or T2, since Value supplies
    // both ends. With parameters 0, 0.25, 0.6 and 1, copying 0.25 to 1 adds Value(0.25), point 2
    // and Value(1). T1 above T2 walks backwards.
    if (T1 < T2) {
      for (int32_t i = 0; i <= n - 2; ++i)
        if (FParameters[i] > T1 && FParameters[i] < T2) append(FPoints[i], FKnuckles[i]);
    } else {
      for (int32_t i = n - 2; i >= 0; --i)
        if (FParameters[i] > T2 && FParameters[i] < T1) append(FPoints[i], FKnuckles[i]);
    }
  }
  append(Value(T2), true);
}

}  // namespace navo
