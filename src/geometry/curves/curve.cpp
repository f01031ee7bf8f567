/*
 * Gives every curve its shared behaviour on top of two sources: the control points kept in FPoints
 * and the descendant's Value(t). FPoints holds FCapacity entries, of which the first FNoPoints are
 * the curve; the rest is spare room. Calls that edit points mark the curve unbuilt, and
 * CoordLength and DrawShaded rebuild it when they find it so, which trims the spare room and
 * renews the bounding box. Derivatives, lengths, plane crossings, picking and drawing all sample
 * Value, mostly at Fragments steps, so that one number sets both their accuracy and their cost.
 */
#include "geometry/curves/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "geometry/geometry_error.h"
#include "geometry/sorting.h"
#include "platform/colors.h"
#include "platform/ui.h"

namespace navo {

namespace {

using Ext = long double;

constexpr int32_t kMaxFragments = 10000;
constexpr int32_t kPointGrowth = 25;
constexpr int32_t kIntersectionGrowth = 10;
// A sample this close to the plane counts as lying on it.
constexpr Ext kOnPlane = 1e-6L;
// Regula falsi stops when the estimate lies this close to the plane.
constexpr Ext kCrossingTolerance = 1e-4L;
constexpr int32_t kRegulaFalsiSteps = 21;
constexpr int32_t kFallbackIntervals = 50;
constexpr Ext kDerivativeStep = 0.005L;

// The difference quotient of F over Parameter ± kDerivativeStep, the interval cut to 0..1.
template <typename TFunction>
T3DCoordinate CentralDifference(Ext Parameter, TFunction F) {
  // The quotient is divided by the width left after the cut, not by a fixed 0.01. At Parameter 0
  // the interval is 0..0.005 and h is 0.005; at 0.5 it is 0.495..0.505 and h is 0.01.
  Ext t1 = Parameter - kDerivativeStep;
  Ext t2 = Parameter + kDerivativeStep;
  if (t1 < 0.0L) t1 = 0.0L;
  if (t2 > 1.0L) t2 = 1.0L;
  const T3DCoordinate P1 = F(t1);
  const T3DCoordinate P2 = F(t2);
  const Ext h = t2 - t1;
  return {static_cast<float>((static_cast<Ext>(P2.X) - P1.X) / h),
          static_cast<float>((static_cast<Ext>(P2.Y) - P1.Y) / h),
          static_cast<float>((static_cast<Ext>(P2.Z) - P1.Z) / h)};
}

// Collects crossings, growing both arrays of the result in steps of 10.
class TCrossingRecorder {
 public:
  // Output is emptied first, so a result object can be used again; FCapacity starts at 0 to match
  // the empty arrays.
  explicit TCrossingRecorder(TNavoIntersectionData& Output) : FOutput(Output) {
    FOutput.NumberOfIntersections = 0;
    FOutput.Points.clear();
    FOutput.Parameters.clear();
  }
  void Record(const T3DCoordinate& P, Ext T) {
    int32_t& count = FOutput.NumberOfIntersections;
    // The eleventh crossing grows both arrays from 10 to 20 entries while the count becomes 11.
    // Readers must stop at NumberOfIntersections, as the entries behind it are filler.
    if (count == FCapacity) {
      FCapacity += kIntersectionGrowth;
      FOutput.Points.resize(FCapacity);
      FOutput.Parameters.resize(FCapacity);
    }
    FOutput.Points[count] = P;
    FOutput.Parameters[count] = static_cast<float>(T);
    ++count;
  }
  bool Any() const { return FOutput.NumberOfIntersections > 0; }

 private:
  TNavoIntersectionData& FOutput;
  int32_t FCapacity = 0;
};

}  // namespace

// ---- Points ----

int32_t TNavoCurve::FGetFragments() const {
  // At least 2 is returned because Rebuild and DistanceToCursor divide by Fragments − 1.
  if (FFragments <= 1) return 2;
  return std::min(FFragments, kMaxFragments);
}

// Only the upper end is cut on writing. A stored 0 or negative number stays in the field and is
// raised to 2 on each read.
void TNavoCurve::FSetFragments(int32_t Value) { FFragments = std::min(Value, kMaxFragments); }

// Keeps FPoints.size() equal to FCapacity and FNoPoints within it; a negative Value counts as 0.
// New entries are zero points, and the build state is left alone, so Rebuild can trim through
// here.
void TNavoCurve::FSetCapacity(int32_t Value) {
  if (Value == FCapacity) return;
  Value = std::max(Value, 0);
  FCapacity = Value;
  FPoints.resize(Value, ZeroPoint);
  FNoPoints = std::min(FNoPoints, FCapacity);
}

int32_t TNavoCurve::FGetNumberOfPoints() const { return FNoPoints; }

T3DCoordinate TNavoCurve::FGetPoint(int32_t Index) const {
  if (Index < 0 || Index >= FNoPoints) return ZeroPoint;
  return FPoints[Index];
}

void TNavoCurve::RaiseIndexError(const std::string& Method, int32_t Index) const {
  throw TNavoGeometryError(FormatUserString(5952, {ClassName(), Method, std::to_string(Index)}));
}

// With no holder text set, every point passes. Callers run this before they change a point, so a
// refusal leaves the control points as they were.
void TNavoCurve::RefuseUnplaced(int32_t Index, const T3DCoordinate& P) const {
  if (FModelSpaceHolderText == 0 || InModelSpace(P)) return;
  RefuseUnplacedPoint<TNavoGeometryError>(P, FormatUserString(5527, {std::to_string(Index), GetUserString(FModelSpaceHolderText)}));
}

void TNavoCurve::FSetPoint(int32_t Index, const T3DCoordinate& P) {
  if (Index < 0 || Index >= FNoPoints) RaiseIndexError("FSetPoint", Index);
  RefuseUnplaced(Index, P);
  FPoints[Index] = P;
  SetBuild(false);
}

// Room is added in fixed steps: a curve of 7 points that Rebuild trimmed to capacity 7 goes to 32
// on the next Add.
void TNavoCurve::GrowWhenFull() {
  if (FNoPoints == FCapacity) FSetCapacity(FCapacity + kPointGrowth);
}

void TNavoCurve::Add(const T3DCoordinate& P) {
  // P may be one of this curve's own points, which growing moves: copy it first.
  const T3DCoordinate point = P;
  // The new point will get index FNoPoints, so that is the number the message quotes.
  RefuseUnplaced(FNoPoints, point);
  GrowWhenFull();
  FPoints[FNoPoints] = point;
  ++FNoPoints;
  SetBuild(false);
}

void TNavoCurve::InsertPointAt(int32_t Index, const T3DCoordinate& Vertex) {
  const T3DCoordinate P = Vertex;  // may be one of this curve's own points
  // An index out of range is pulled to the nearest end: with 4 points, −3 inserts in front and 99
  // appends. This comes before the check so that the message names the index the point would
  // really take.
  Index = std::clamp(Index, 0, FNoPoints);
  RefuseUnplaced(Index, P);
  GrowWhenFull();
  // The ranges overlap and move up, so copying must start at the last point. With 4 points and
  // Index 1, entries 1..3 go to 2..4; GrowWhenFull has made sure that entry 4 exists.
  std::copy_backward(FPoints.begin() + Index, FPoints.begin() + FNoPoints, FPoints.begin() + FNoPoints + 1);
  FPoints[Index] = P;
  ++FNoPoints;
  SetBuild(false);
}

// Unlike FSetPoint, an index out of range is ignored without an error. The capacity stays, and the
// old last entry remains behind the used part, where it is no longer read as a point.
void TNavoCurve::Delete(int32_t Index) {
  if (FNoPoints == 0 || Index < 0 || Index >= FNoPoints) return;
  std::copy(FPoints.begin() + Index + 1, FPoints.begin() + FNoPoints, FPoints.begin() + Index);
  --FNoPoints;
  SetBuild(false);
}

void TNavoCurve::InvertDirection() {
  // Only the used part is reversed; reversing the whole array would bring spare entries to the
  // front.
  std::reverse(FPoints.begin(), FPoints.begin() + FNoPoints);
  SetBuild(false);
}

// ---- Derived quantities ----

T3DCoordinate TNavoCurve::FirstDerive(long double Parameter) {
  return CentralDifference(Parameter, [this](Ext t) { return Value(t); });
}

// Differences of differences: at 0.5 this takes FirstDerive at 0.495 and 0.505, which read Value
// at 0.49, 0.5 and 0.51. Each call costs four evaluations of Value.
T3DCoordinate TNavoCurve::SecondDerive(long double Parameter) {
  return CentralDifference(Parameter, [this](Ext t) { return FirstDerive(t); });
}

// Curvature is |D2 × D1| / |D1|³, with o as |D1|³. The normal is D2 freed of its part along D1,
// scaled by r. For D1 = (2,0,0) and D2 = (1,4,0), r is 4, q is 2 and o is 8, so kappa is 8/8 = 1
// and the vector (0,16,0) becomes (0,1,0). Where D1 vanishes, kappa is 0.
long double TNavoCurve::Curvature(long double Parameter, T3DCoordinate& Position, T3DCoordinate& NormalVector) {
  Position = Value(Parameter);
  const T3DCoordinate D1 = FirstDerive(Parameter);
  const T3DCoordinate D2 = SecondDerive(Parameter);
  const T3DCoordinate C = CrossProduct(D2, D1);
  const Ext r = ExtendedDotProduct(D1, D1);
  const Ext q = ExtendedDotProduct(D1, D2);
  const Ext o = std::pow(r, 1.5L);
  const Ext kappa = o > 0.0L ? std::sqrt(ExtendedDotProduct(C, C)) / o : 0.0L;
  const Ext nx = r * D2.X - q * D1.X;
  const Ext ny = r * D2.Y - q * D1.Y;
  const Ext nz = r * D2.Z - q * D1.Z;
  const Ext length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // On a straight stretch the two terms cancel and leave only rounding noise, which has no
  // direction worth scaling up. The second test catches lengths that are not numbers, which
  // compare false with the limit.
  if (length < 1e-5L || !std::isfinite(length))
    NormalVector = ZeroPoint;
  else
    NormalVector = {static_cast<float>(nx / length), static_cast<float>(ny / length),
                    static_cast<float>(nz / length)};
  return kappa;
}

// The same direction as in Curvature, but the length is left to NormalizeVector, without a limit
// of its own for straight stretches.
T3DCoordinate TNavoCurve::Normal(long double Parameter) {
  const T3DCoordinate D1 = FirstDerive(Parameter);
  const T3DCoordinate D2 = SecondDerive(Parameter);
  const Ext r = ExtendedDotProduct(D1, D1);
  const Ext q = ExtendedDotProduct(D1, D2);
  return NormalizeVector({static_cast<float>(r * D2.X - q * D1.X), static_cast<float>(r * D2.Y - q * D1.Y),
                          static_cast<float>(r * D2.Z - q * D1.Z)});
}

float TNavoCurve::CoordLength(float T1, float T2) {
  if (!Build()) Rebuild();
  if (!Build()) return 0.0f;
  const int32_t n = Fragments();
  Ext length = 0.0L;
  T3DCoordinate previous = Value(T1);
  for (int32_t i = 1; i <= n; ++i) {
    // The number of chords is the same for any interval, so a short stretch is measured in finer
    // steps: with 100 fragments, 0..0.5 advances by 0.005. Chords count as positive, so T2 below
    // T1 gives a positive length too.
    const T3DCoordinate P = Value(T1 + static_cast<Ext>(i) / n * (static_cast<Ext>(T2) - T1));
    length += PointDistance(previous, P);
    previous = P;
  }
  return static_cast<float>(length);
}

long double TNavoCurve::ChordlengthApproximation(float Percentage) {
  if (Percentage < 0.0f) return 0.0L;
  if (Percentage > 1.0f) return 1.0L;
  Ext t = 1.0L;
  Ext tLow = 0.0L, lengthLow = 0.0L;
  Ext tHigh = 1.0L, lengthHigh = 0.0L;
  Ext target = 0.0L;
  // Step 0 measures the whole curve, fixes the target and tries Percentage itself; later steps
  // narrow the bracket. With whole length 10 and Percentage 0.5 the target is 5; if the length up
  // to 0.5 is 8, that becomes the high end and the next t is 5/8 · 0.5 = 0.3125.
  for (int32_t step = 0;; ++step) {
    const Ext length = CoordLength(0.0f, static_cast<float>(t));
    if (step == 0) {
      target = Percentage * length;
      lengthHigh = length;
      t = Percentage;
    } else {
      if (length > target) {
        tHigh = t;
        lengthHigh = length;
      } else {
        tLow = t;
        lengthLow = length;
      }
      // A stretch without length (coincident points) gives no slope to follow: halve it.
      const Ext span = lengthHigh - lengthLow;
      t = span != 0.0L ? tLow + (target - lengthLow) / span * (tHigh - tLow) : (tLow + tHigh) / 2.0L;
      t = std::clamp(t, 0.0L, 1.0L);
    }
    // The negated comparison also ends the loop when the length is not a number. By now t has
    // moved on, so the result is one interpolation past the parameter last measured.
    if (step + 1 > 75 || !(std::fabs(length - target) >= 0.001L)) break;
  }
  return t;
}

bool TNavoCurve::IntersectPlane(const T3DPlane& Plane, TNavoIntersectionData& Output) {
  // Made before the test for an empty curve, so that Output is reset even when there is nothing to
  // intersect.
  TCrossingRecorder crossings(Output);
  if (NumberOfPoints() == 0) return false;
  const T3DCoordinate start = Value(0.0L);
  Ext tPrevious = 0.0L;
  Ext dPrevious = SignedDistance(start, Plane);
  if (std::fabs(dPrevious) < kOnPlane) crossings.Record(start, 0.0L);
  // A single point is its own curve: on the plane or not, once.
  if (NumberOfPoints() < 2) return crossings.Any();

  // The crossing inside a sample interval whose ends lie strictly on opposite sides.
  auto findCrossing = [&](Ext t0, Ext d0, Ext t1, Ext d1) {
    // The ends are ordered by side of the plane, not by parameter, so dHigh − dLow is positive and
    // tLow may exceed tHigh. Distances 3 at 0.2 and −1 at 0.3 give tLow 0.3, tHigh 0.2 and f =
    // 1/4, hence t = 0.275.
    Ext tLow = d0 < 0.0L ? t0 : t1, dLow = d0 < 0.0L ? d0 : d1;
    Ext tHigh = d0 < 0.0L ? t1 : t0, dHigh = d0 < 0.0L ? d1 : d0;
    for (int32_t step = 0; step < kRegulaFalsiSteps; ++step) {
      const Ext f = -dLow / (dHigh - dLow);
      const Ext t = tLow + (tHigh - tLow) * f;
      const T3DCoordinate P = Value(t);
      const Ext d = SignedDistance(P, Plane);
      if (std::fabs(d) < kCrossingTolerance) {
        crossings.Record(P, t);
        return;
      }
      if (d < 0.0L) {
        tLow = t;
        dLow = d;
      } else {
        tHigh = t;
        dHigh = d;
      }
    }
    // When the steps above run out before coming close enough, the interval is cut into 50 parts
    // and the first one that changes sign is interpolated once, its result taken without a further
    // distance test.
    Ext ta = t0, da = d0;
    for (int32_t k = 1; k <= kFallbackIntervals; ++k) {
      const Ext tb = t0 + (t1 - t0) * k / kFallbackIntervals;
      const Ext db = SignedDistance(Value(tb), Plane);
      if (StrictSignChange(da, db)) {
        const Ext t = ta + (tb - ta) * (-da / (db - da));
        crossings.Record(Value(t), t);
        return;
      }
      ta = tb;
      da = db;
    }
  };

  // Between two samples at most one crossing is searched for, so Fragments decides how close two
  // crossings may lie and still be told apart.
  const int32_t n = Fragments();
  for (int32_t i = 1; i <= n; ++i) {
    const Ext t = static_cast<Ext>(i) / n;
    const T3DCoordinate P = Value(t);
    const Ext d = SignedDistance(P, Plane);
    const bool onPlane = std::fabs(d) < kOnPlane;
    // A sample on the plane is itself the crossing of the interval it ends or starts;
    // searching that interval as well would record the same crossing twice.
    if (!onPlane && !(std::fabs(dPrevious) < kOnPlane) && StrictSignChange(dPrevious, d))
      findCrossing(tPrevious, dPrevious, t, d);
    // A curve lying wholly in the plane records every sample: 101 crossings for 100 fragments.
    if (onPlane) crossings.Record(P, t);
    tPrevious = t;
    dPrevious = d;
  }
  return crossings.Any();
}

// ---- Entity ----

void TNavoCurve::Assign(const TNavoEntity& Entity) {
  // The entity's part is copied from any entity; the rest needs a curve as source.
  TNavoEntity::Assign(Entity);
  const auto* source = dynamic_cast<const TNavoCurve*>(&Entity);
  if (source == nullptr || source == this) return;
  // All points are checked against this curve's own model-space rule before the first curve field
  // changes, so a refusal does not leave a half-copied list of points. The rule itself is not
  // copied.
  for (int32_t i = 0; i < source->FNoPoints; ++i) RefuseUnplaced(i, source->FPoints[i]);
  FShowCurvature = source->FShowCurvature;
  FCurvatureColor = source->FCurvatureColor;
  FCurvatureScale = source->FCurvatureScale;
  FFragments = source->Fragments();
  FShowPoints = source->FShowPoints;
  FCapacity = source->FCapacity;
  FNoPoints = source->FNoPoints;
  FPoints.assign(FCapacity, ZeroPoint);
  std::copy(source->FPoints.begin(), source->FPoints.begin() + FNoPoints, FPoints.begin());
}

// The rule set by KeepInModelSpace survives clearing, as FModelSpaceHolderText is not reset.
void TNavoCurve::Clear() {
  TNavoEntity::Clear();
  FNoPoints = 0;
  FSetCapacity(0);
  FFragments = 100;
  FShowCurvature = false;
  FCurvatureColor = kDefaultCurvatureColor;
  FCurvatureScale = 0.1f;
  FShowPoints = false;
  FPenWidth = 1;
}

void TNavoCurve::Rebuild() {
  SetBuild(true);
  if (NumberOfPoints() < Capacity()) FSetCapacity(NumberOfPoints());
  const int32_t n = Fragments();
  for (int32_t i = 0; i < n; ++i) {
    // Dividing by n − 1 makes the samples include both 0 and 1. The box encloses these samples of
    // the curve, not its control points, which may lie outside it.
    const T3DCoordinate P = Value(static_cast<Ext>(i) / (n - 1));
    if (i == 0) {
      FMin = P;
      FMax = P;
    } else {
      GrowExtents(P, FMin, FMax);
    }
  }
}

void TNavoCurve::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  // An empty curve has no box and leaves the caller's Min and Max as they were.
  if (NumberOfPoints() >= 1) TNavoEntity::Extents(Min, Max);
}

int32_t TNavoCurve::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  if (X < 0 || X > Viewport.Width() || Y < 0 || Y > Viewport.Height()) return kNotNearCursor;
  if (NumberOfPoints() == 0) return kNotNearCursor;
  if (NumberOfPoints() == 1) {
    const TPoint Q = Viewport.Project(FPoints[0]);
    const TScreenSize screen = Ui().ScreenSize();
    if (Q.X < 0 || Q.X > screen.Width || Q.Y < 0 || Q.Y > screen.Height) return kNotNearCursor;
    const Ext dx = static_cast<Ext>(Q.X) - X, dy = static_cast<Ext>(Q.Y) - Y;
    return static_cast<int32_t>(std::lrint(std::sqrt(dx * dx + dy * dy)));
  }
  const int32_t n = Fragments();
  int32_t result = kNotNearCursor;
  // The first pass of the loop projects parameter 0 again, so its segment has no length. A
  // distance that is not finite is skipped, as it cannot be rounded to a pixel count.
  TPoint previous = Viewport.Project(Value(0.0L));
  for (int32_t k = 0; k < n; ++k) {
    const TPoint Q = Viewport.Project(Value(static_cast<Ext>(k) / (n - 1)));
    float t = 0.0f;
    const float distance = CursorDistanceToSegment(previous, Q, X, Y, t);
    if (std::isfinite(distance)) result = std::min<int32_t>(result, static_cast<int32_t>(std::lrint(distance)));
    previous = Q;
  }
  return result;
}

// ---- Drawing ----

T3DCoordinate TNavoCurve::TransformedForDrawing(const T3DCoordinate& P) const {
  T3DCoordinate result = P;
  if (OnRequestTransformation) OnRequestTransformation(P, result);
  return result;
}

void TNavoCurve::Draw(TNavoViewportInterface& Viewport) {
  // Three parameters at least, 0, 0.5 and 1, so that a curve set to few fragments still shows a
  // bend between its ends.
  const int32_t n = std::max(Fragments(), 3);
  TFloatArray params(n);
  for (int32_t k = 0; k < n; ++k) params[k] = static_cast<float>(static_cast<Ext>(k) / (n - 1));
  Draw(params, n, Viewport);
}

void TNavoCurve::Draw(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport) {
  TNavoEntity::Draw(Viewport);
  // A count beyond the array is cut to its size, since both drawing routines index Params up to
  // NParam.
  NParam = std::clamp<int32_t>(NParam, 0, static_cast<int32_t>(Params.size()));
  if (Viewport.ViewportMode() != vmWireFrame)
    DrawShaded(Params, NParam, Viewport);
  else
    DrawWireFrame(Params, NParam, Viewport);
}

void TNavoCurve::DrawShaded(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport) {
  if (!Build()) Rebuild();
  const int32_t R = RedOf(Color()), G = GreenOf(Color()), B = BlueOf(Color());
  T3DCoordinate previous = TransformedForDrawing(Value(0.0L));
  for (int32_t i = 0; i < NParam; ++i) {
    const T3DCoordinate P = TransformedForDrawing(Value(Params[i]));
    Viewport.DrawLineToZBuffer(PenWidth(), previous, P, R, G, B, ZBufferOffset8());
    previous = P;
  }
}

void TNavoCurve::DrawWireFrame(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport) {
  TCanvas& canvas = Viewport.DrawingCanvas();
  std::vector<TPoint> screen(NParam);
  if (ShowCurvature()) {
    std::vector<TPoint> comb(NParam);
    for (int32_t i = 0; i < NParam; ++i) {
      T3DCoordinate P, n;
      const Ext kappa = Curvature(Params[i], P, n);
      // The tooth grows with the curvature: at scale 0.1 and curvature 0.5 it is 0.1 model units
      // long. A straight stretch gives 0, so the comb touches the curve there.
      const Ext length = 2.0L * CurvatureScale() * kappa;
      screen[i] = Viewport.Project(P);
      // The comb points away from the centre of curvature.
      comb[i] = Viewport.Project({static_cast<float>(P.X - length * n.X), static_cast<float>(P.Y - length * n.Y),
                                  static_cast<float>(P.Z - length * n.Z)});
    }
    Viewport.SetPenWidth(1);
    Viewport.SetPenColor(CurvatureColor());
    for (int32_t i = 0; i < NParam; ++i) {
      // Teeth are drawn at the first and last sample and at every fourth: for 10 samples at 0, 3,
      // 7 and 9. The line along the tips still runs through all samples.
      if ((i + 1) % 4 != 0 && i != 0 && i != NParam - 1) continue;
      canvas.MoveTo(screen[i].X, screen[i].Y);
      canvas.LineTo(comb[i].X, comb[i].Y);
    }
    canvas.Polyline(comb);
  } else {
    for (int32_t i = 0; i < NParam; ++i) screen[i] = Viewport.Project(TransformedForDrawing(Value(Params[i])));
  }
  // The comb has changed the pen, so it is set anew here; drawn last, the curve lies over the
  // comb.
  Viewport.SetPenWidth(PenWidth());
  Viewport.SetPenColor(Color());
  Viewport.SetPenStyle(PenStyle());
  canvas.Polyline(screen);
  if (ShowPoints()) DrawControlPoints(Viewport);
}

void TNavoCurve::DrawControlPoints(TNavoViewportInterface& Viewport) {
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetFontName("small fonts");
  Viewport.SetFontSize(7);
  Viewport.SetFontColor(clBlack);
  // Without a fill the circles and numbers do not cover the curve beneath them.
  Viewport.SetBrushStyle(bsClear);
  std::vector<TPoint> polygon(FNoPoints);
  for (int32_t j = 0; j < FNoPoints; ++j) {
    const TPoint Q = Viewport.Project(FPoints[j]);
    polygon[j] = Q;
    canvas.Ellipse(Q.X - 3, Q.Y - 3, Q.X + 3, Q.Y + 3);
    canvas.TextOut(Q.X + 3, Q.Y + 3, std::to_string(j));
  }
  // Set only now, so the circles above still use the curve's own pen and just the control polygon
  // is red.
  Viewport.SetPenWidth(1);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenColor(clRed);
  canvas.Polyline(polygon);
}

void MirrorInCentrePlane(TNavoCurve& Curve) {
  for (int32_t i = 0; i < Curve.NumberOfPoints(); ++i) {
    T3DCoordinate p = Curve.Points(i);
    p.Y = -p.Y;
    // Going through SetPoints marks the curve unbuilt and applies its model-space rule; the order
    // of the points stays.
    Curve.SetPoints(i, p);
  }
}

std::vector<double> PlaneCrossingBreaks(TNavoCurve& Curve, const T3DPlane& Plane) {
  // Starting with both ends means a curve that misses the plane gives 0 and 1, one piece, and a
  // crossing at 0.25 gives 0, 0.25 and 1, two pieces. A crossing recorded at an end merges with it
  // in SortedDistinct.
  std::vector<double> parameters = {0.0, 1.0};
  TNavoIntersectionData crossings;
  if (Curve.IntersectPlane(Plane, crossings))
    for (int32_t k = 0; k < crossings.NumberOfIntersections; ++k)
      parameters.push_back(crossings.Parameters[static_cast<size_t>(k)]);
  return SortedDistinct(std::move(parameters));
}

}  // namespace navo
