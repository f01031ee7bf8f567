#include "geometry/curves/spline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

void SaveTangent(TNavoFileBuffer& Destination, const TNavoTangencyData& Tangent) {
  Destination.Add(static_cast<int32_t>(Tangent.TangentyType));
  Destination.Add(Tangent.TangentValue);
}

void LoadTangent(TNavoFileBuffer& Source, TNavoTangencyData& Tangent) {
  int32_t type = ttAuto;
  Source.Load(type);
  // An ordinal that is no tangency type leaves the end natural.
  Tangent.TangentyType = type == ttPrescribed ? ttPrescribed : ttAuto;
  Source.Load(Tangent.TangentValue);
}

}  // namespace

std::unique_ptr<TNavoEntity> TNavoSpline::NewInstance() const { return std::make_unique<TNavoSpline>(); }

// ---- Tables and build state ----

void TNavoSpline::ClearTables() {
  FDerivatives.clear();
  FParameters.clear();
  FTotalLength = 0.0f;
}

void TNavoSpline::SetBuild(bool Value) {
  if (!Value) ClearTables();
  TNavoCurve::SetBuild(Value);
}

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
  SortValues(Params, NParam, true);
}

// ---- Point list ----

void TNavoSpline::FSetCapacity(int32_t Value) {
  if (Value == Capacity()) return;
  TNavoCurve::FSetCapacity(Value);
  FKnuckles.resize(FCapacity, false);
}

void TNavoSpline::Add(const T3DCoordinate& P) {
  TNavoCurve::Add(P);
  FKnuckles[FNoPoints - 1] = false;
}

void TNavoSpline::InsertPoint(int32_t Index, const T3DCoordinate& P) {
  if (Index < 0 || Index >= FNoPoints)
    throw TNavoGeometryError(FormatUserString(5957, {std::to_string(Index), std::to_string(FNoPoints)}));
  GrowWhenFull();
  std::copy_backward(FKnuckles.begin() + Index, FKnuckles.begin() + FNoPoints, FKnuckles.begin() + FNoPoints + 1);
  InsertPointAt(Index, P);
  FKnuckles[Index] = false;
}

void TNavoSpline::DeletePoint(int32_t Index) {
  if (FNoPoints == 0 || Index < 0 || Index >= FNoPoints) return;
  std::copy(FKnuckles.begin() + Index + 1, FKnuckles.begin() + FNoPoints, FKnuckles.begin() + Index);
  Delete(Index);
}

void TNavoSpline::InvertDirection() {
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
  if (source == this) return;
  TNavoCurve::Assign(Entity);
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
  if (!AllowPartial) return false;
  TFloatArray params;
  int32_t count = 0;
  BuildParameterTable(params, count);
  for (int32_t i = 1; i < count; ++i)
    if (SegmentInSelectionWindow(Value(params[i - 1]), Value(params[i]), Viewport, Rect, AllowPartial)) return true;
  return false;
}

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

void TNavoSpline::SaveBinary(TNavoFileBuffer& Destination) {
  Destination.Add(ShowCurvature());
  Destination.Add(CurvatureScale());
  Destination.Add(static_cast<int32_t>(FNoPoints));
  for (int32_t i = 0; i < FNoPoints; ++i) {
    Destination.Add(FPoints[i]);
    Destination.Add(static_cast<bool>(FKnuckles[i]));
  }
  if (Destination.Version() < fv311) return;
  for (const TNavoTangentPoint* tangent : {&FStartTangent, &FEndTangent}) {
    SaveTangent(Destination, tangent->XTangent);
    SaveTangent(Destination, tangent->YTangent);
    SaveTangent(Destination, tangent->ZTangent);
  }
}

void TNavoSpline::LoadBinary(TNavoFileBuffer& Source) {
  // Everything is read before the spline changes, so a refused record leaves it as it was.
  bool showCurvature = FShowCurvature;
  float curvatureScale = FCurvatureScale;
  Source.Load(showCurvature);
  Source.Load(curvatureScale);
  int32_t n = 0;
  Source.Load(n);
  if (n < 0) throw TNavoGeometryError(FormatUserString(5958, {std::to_string(n)}));
  // A damaged count must not reserve more than the buffer can hold; reading on then
  // runs past the end, which the buffer reports.
  const int32_t room = Source.BytesLeft() / kStoredSplinePointSize;
  std::vector<std::pair<T3DCoordinate, bool>> points;
  points.reserve(std::min(n, room));
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    T3DCoordinate P;
    bool knuckle = false;
    Source.Load(P);
    Source.Load(knuckle);
    if (Source.Error()) break;
    if (!InModelSpace(P)) RefuseUnplacedPoint<TNavoGeometryError>(P, FormatUserString(5959, {std::to_string(i)}));
    points.emplace_back(P, knuckle);
  }
  TNavoTangentPoint start = FStartTangent, end = FEndTangent;
  if (Source.Version() >= fv311) {
    for (TNavoTangentPoint* tangent : {&start, &end}) {
      LoadTangent(Source, tangent->XTangent);
      LoadTangent(Source, tangent->YTangent);
      LoadTangent(Source, tangent->ZTangent);
      for (const TNavoTangencyData* t : {&tangent->XTangent, &tangent->YTangent, &tangent->ZTangent})
        if (!std::isfinite(t->TangentValue))
          throw TNavoGeometryError(GetUserString(5936));
    }
  }

  FShowCurvature = showCurvature;
  FCurvatureScale = curvatureScale;
  SetCapacity(FNoPoints + static_cast<int32_t>(points.size()));
  for (const auto& [P, knuckle] : points) {
    Add(P);
    FKnuckles[FNoPoints - 1] = knuckle;
  }
  FStartTangent = start;
  FEndTangent = end;
  SetBuild(false);
}

}  // namespace navo
