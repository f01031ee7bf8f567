/*
 * Keeps an interpolating spline's control points, knuckle flags and end slopes, and derives from
 * them a parameter table and a second-derivative table. The tables are built lazily: changing a
 * knuckle or an end slope empties them through SetBuild(false), and the next evaluation or table
 * query runs Rebuild. Drawing and window picking both take their sample parameters from
 * BuildParameterTable and turn them into points through Value. The knuckle array runs parallel to
 * the point array, so code that moves points has to move the flags with them. Saving and loading
 * share one field walk, Transfer.
 */
#include "geometry/curves/spline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/selection_window.h"
#include "geometry/sorting.h"

namespace navo {

namespace {

using Ext = long double;

// Bytes a stored point takes: three Singles and its knuckle flag.
constexpr int32_t kStoredSplinePointSize = 13;

}  // namespace

std::unique_ptr<TNavoEntity> TNavoSpline::NewInstance() const { return std::make_unique<TNavoSpline>(); }

// ---- Tables and build state ----

void TNavoSpline::ClearTables() {
  FDerivatives.clear();
  FParameters.clear();
  FTotalLength = 0.0f;
}

// Unbuilding also empties the tables, so stale parameters or derivatives can't outlive the points
// they came from.
void TNavoSpline::SetBuild(bool Value) {
  if (!Value) ClearTables();
  TNavoCurve::SetBuild(Value);
}

// The order matters: the length scales the parameters, and the parameters feed the solve for the
// second derivatives. With fewer than 2 points the tables stay empty although the spline counts as
// built, which is why the accessors compare an index with the table size.
void TNavoSpline::Rebuild() {
  SetBuild(false);
  const int32_t n = NumberOfPoints();
  FTotalLength = CentripetalLength(FPoints, n);
  if (n >= 2) {
    CentripetalParameters(FPoints, n, FTotalLength, FParameters);
    SolveSecondDerivatives(FPoints, FKnuckles, FParameters, n, FStartTangent, FEndTangent, FDerivatives);
  }
  TNavoCurve::SetBuild(true);
  TNavoCurve::Rebuild();
}

T3DCoordinate TNavoSpline::Value(long double Parameter) {
  if (FNoPoints == 0) return ZeroPoint;
  if (FNoPoints == 1) return FPoints[0];
  if (!Build()) Rebuild();
  return EvaluateSpline(FPoints, FParameters, FDerivatives, FNoPoints, Parameter);
}

// Spreads the samples left over after the control points across the spans in proportion to their
// width. With parameters 0, 0.25 and 1 and 11 fragments, extra is 8: the span of 0.75 gets 6
// values and the span of 0.25 gets 2, at about 0.083 and 0.167, making 11 in all.
void TNavoSpline::BuildParameterTable(TFloatArray& Params, int32_t& NParam) {
  NParam = 0;
  if (!Build()) Rebuild();
  const int32_t n = NumberOfPoints();
  if (n < 2) return;
  Params.assign(FParameters.begin(), FParameters.begin() + n);
  NParam = n;
  const int32_t extra = Fragments() - n;
  if (extra > 1) {
    Params.reserve(static_cast<size_t>(n) + extra);
    for (int32_t i = n - 1; i >= 1; --i) {
      const Ext t0 = FParameters[i - 1];
      const Ext span = static_cast<Ext>(FParameters[i]) - t0;
      const auto m = static_cast<int32_t>(std::trunc(span * extra));
      for (int32_t j = 1; j <= m; ++j) Params.push_back(static_cast<float>(t0 + span * j / (m + 1)));
    }
    NParam = static_cast<int32_t>(Params.size());
  }
  // The in-between values were appended behind the control points' parameters, last span first, so
  // the table is out of order until here.
  SortValues(Params, NParam, true);
}

// ---- Point list ----

void TNavoSpline::FSetCapacity(int32_t Value) {
  if (Value == Capacity()) return;
  TNavoCurve::FSetCapacity(Value);
  // Flags keep the size of the point array; the methods below index them by point number without a
  // further check.
  FKnuckles.resize(FCapacity, false);
}

void TNavoSpline::Add(const T3DCoordinate& P) {
  TNavoCurve::Add(P);
  // The slot may still hold the flag of a point deleted earlier, since DeletePoint doesn't reset
  // the entry it frees.
  FKnuckles[FNoPoints - 1] = false;
}

void TNavoSpline::InsertPoint(int32_t Index, const T3DCoordinate& P) {
  if (Index < 0 || Index >= FNoPoints)
    throw TNavoGeometryError(FormatUserString(5957, {std::to_string(Index), std::to_string(FNoPoints)}));
  // Room comes first, because shifting the flags writes to entry FNoPoints. The shift then works
  // with the count from before the insertion.
  GrowWhenFull();
  std::copy_backward(FKnuckles.begin() + Index, FKnuckles.begin() + FNoPoints, FKnuckles.begin() + FNoPoints + 1);
  InsertPointAt(Index, P);
  FKnuckles[Index] = false;
}

void TNavoSpline::DeletePoint(int32_t Index) {
  if (FNoPoints == 0 || Index < 0 || Index >= FNoPoints) return;
  // Flags close the gap while FNoPoints is still the old count: deleting point 1 of 4 moves flags
  // 2 and 3 to places 1 and 2.
  std::copy(FKnuckles.begin() + Index + 1, FKnuckles.begin() + FNoPoints, FKnuckles.begin() + Index);
  Delete(Index);
}

void TNavoSpline::InvertDirection() {
  // Only the used entries are reversed; including spare capacity would bring unused flags to the
  // front.
  std::reverse(FKnuckles.begin(), FKnuckles.begin() + FNoPoints);
  TNavoCurve::InvertDirection();
}

void TNavoSpline::CheckIndex(const std::string& Method, int32_t Index) const {
  if (Index < 0 || Index >= FNoPoints) RaiseIndexError(Method, Index);
}

bool TNavoSpline::FGetKnuckle(int32_t Index) const {
  CheckIndex("FGetKnuckle", Index);
  return FKnuckles[Index];
}

void TNavoSpline::FSetKnuckle(int32_t Index, bool Value) {
  CheckIndex("FSetKnuckle", Index);
  FKnuckles[Index] = Value;
  // A knuckle splits the solve for the second derivatives, so the tables no longer fit.
  SetBuild(false);
}

float TNavoSpline::FGetParameter(int32_t Index) {
  CheckIndex("FGetParameter", Index);
  if (!Build()) Rebuild();
  // A single point has no parameter range; it sits at the start.
  return Index < static_cast<int32_t>(FParameters.size()) ? FParameters[Index] : 0.0f;
}

T3DCoordinate TNavoSpline::FGetDerivative(int32_t Index) {
  CheckIndex("FGetDerivative", Index);
  if (!Build()) Rebuild();
  return Index < static_cast<int32_t>(FDerivatives.size()) ? FDerivatives[Index] : ZeroPoint;
}

void TNavoSpline::FSetFStartTangent(const TNavoTangentPoint& Value) {
  FStartTangent = Value;
  SetBuild(false);
}

void TNavoSpline::FSetFEndTangent(const TNavoTangentPoint& Value) {
  FEndTangent = Value;
  SetBuild(false);
}

// ---- Entity ----

void TNavoSpline::Assign(const TNavoEntity& Entity) {
  const auto* source = dynamic_cast<const TNavoSpline*>(&Entity);
  if (source == nullptr) throw TNavoGeometryError(GetUserString(5935));
  // Going on with itself as source would wipe the flags below before they were copied.
  if (source == this) return;
  TNavoCurve::Assign(Entity);
  // Sized after the base class has taken over the points, so that FCapacity and FNoPoints are the
  // new ones.
  FKnuckles.assign(FCapacity, false);
  std::copy(source->FKnuckles.begin(), source->FKnuckles.begin() + FNoPoints, FKnuckles.begin());
  FStartTangent = source->FStartTangent;
  FEndTangent = source->FEndTangent;
  SetBuild(false);
}

void TNavoSpline::Clear() {
  ClearTables();
  FStartTangent = {};
  FEndTangent = {};
  TNavoCurve::Clear();
  SetBuild(false);
}

void TNavoSpline::Draw(TNavoViewportInterface& Viewport) {
  TFloatArray params;
  int32_t count = 0;
  BuildParameterTable(params, count);
  TNavoCurve::Draw(params, count, Viewport);
}

bool TNavoSpline::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial) {
  if (TNavoEntity::InsideSelectionWindow(Viewport, Rect, AllowPartial)) return true;
  // Without AllowPartial the base class's answer is final; otherwise one sampled segment that
  // passes the test is enough.
  if (!AllowPartial) return false;
  TFloatArray params;
  int32_t count = 0;
  BuildParameterTable(params, count);
  for (int32_t i = 1; i < count; ++i)
    if (SegmentInSelectionWindow(Value(params[i - 1]), Value(params[i]), Viewport, Rect, AllowPartial)) return true;
  return false;
}

// With AllowPartial the first segment inside decides for true, without it the first one outside
// decides for false. A loop that runs to its end therefore means no hit in the first case and no
// miss in the second.
bool TNavoSpline::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial,
                                        const T3DPlane& Plane) {
  if (NumberOfPoints() < 2) return true;
  TFloatArray params;
  int32_t count = 0;
  BuildParameterTable(params, count);
  for (int32_t i = 1; i < count; ++i) {
    const bool inside =
        SegmentInSelectionWindowPlane(Value(params[i - 1]), Value(params[i]), Viewport, Rect, Plane, AllowPartial);
    if (AllowPartial && inside) return true;
    if (!AllowPartial && !inside) return false;
  }
  return !AllowPartial;
}

// ---- Persistence ----

// Loading appends the points read to those the spline holds.
void TNavoSpline::Transfer(TNavoFieldTransfer& t) {
  t.Field(FShowCurvature);
  // The length of the curvature comb: a view setting.
  t.Number(FCurvatureScale, fkFixed);
  int32_t n = FNoPoints;
  t.Field(n);
  const int32_t first = t.Loading() ? FNoPoints : 0;
  // A count of 1000000 with 130 bytes left reserves room for 10 more points.
  if (t.Loading()) {
    if (n < 0) throw TNavoGeometryError(FormatUserString(5958, {std::to_string(n)}));
    // A damaged count must not reserve more than the buffer can hold; reading on then
    // runs past the end, which the buffer reports.
    SetCapacity(FNoPoints + std::min(n, t.Buffer().BytesLeft() / kStoredSplinePointSize));
  }
  for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) {
    T3DCoordinate p = t.Loading() ? ZeroPoint : FPoints[i];
    bool knuckle = !t.Loading() && FKnuckles[i] != 0;
    t.Point(p, pkPlace);
    t.Field(knuckle);
    // Only a walk that really changed the point goes through the setter, so an unchanged point is
    // not stored again.
    if (t.Walking() && !(p == FPoints[i])) SetPoints(i, p);
    if (!t.Loading()) continue;
    // A point cut off by the end of the buffer is not added.
    if (t.Buffer().Error()) break;
    if (!InModelSpace(p)) RefuseUnplacedPoint<TNavoGeometryError>(p, FormatUserString(5959, {std::to_string(i)}));
    Add(p);
    FKnuckles[first + i] = knuckle;
  }
  // Each end's slope of each coordinate, the derivative of the coordinate along the
  // curve parameter: a step along that axis.
  const TNavoTangentPoint start = FStartTangent, end = FEndTangent;
  // Files from before fv311 hold no end slopes; the values present before loading then stay.
  t.Since(fv311, [&] {
    for (TNavoTangentPoint* tangent : {&FStartTangent, &FEndTangent})
      for (int32_t axis = 0; axis < 3; ++axis) {
        TNavoTangencyData& slope = axis == 0 ? tangent->XTangent : (axis == 1 ? tangent->YTangent : tangent->ZTangent);
        // An ordinal that is no tangency type leaves the end natural.
        t.As<int32_t>(slope.TangentyType, [](int32_t Type) { return Type == ttPrescribed ? ttPrescribed : ttAuto; });
        // Relies on the field kinds for the X, Y and Z offsets being consecutive.
        t.Number(slope.TangentValue, static_cast<TNavoFieldKind>(fkOffsetX + axis));
        if (t.Loading() && !std::isfinite(slope.TangentValue)) throw TNavoGeometryError(GetUserString(5936));
      }
  });
  // A walk that left both end slopes alone keeps the tables.
  if (!t.Saving() && !(start == FStartTangent && end == FEndTangent)) SetBuild(false);
  if (t.Loading()) SetBuild(false);
}

void TNavoSpline::SaveBinary(TNavoFileBuffer& Destination) {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  Transfer(t);
}

void TNavoSpline::LoadBinary(TNavoFileBuffer& Source) {
  // Everything is read before the spline changes, so a refused record leaves it as it was.
  TNavoSpline read;
  // Seeds the temporary with the current settings, so that a field the file's version lacks comes
  // back unchanged.
  read.FShowCurvature = FShowCurvature;
  read.FCurvatureScale = FCurvatureScale;
  read.FStartTangent = FStartTangent;
  read.FEndTangent = FEndTangent;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  read.Transfer(t);
  FShowCurvature = read.FShowCurvature;
  FCurvatureScale = read.FCurvatureScale;
  SetCapacity(FNoPoints + read.FNoPoints);
  for (int32_t i = 0; i < read.FNoPoints; ++i) {
    Add(read.FPoints[i]);
    // Set after Add, which clears the flag of the new point.
    FKnuckles[FNoPoints - 1] = read.FKnuckles[i];
  }
  FStartTangent = read.FStartTangent;
  FEndTangent = read.FEndTangent;
  SetBuild(false);
}

}  // namespace navo
