/*
 * Evaluates a B-spline surface over the base's control grid and refines it by knot insertion. The
 * build flag decides which knots count: Value rebuilds an unbuilt surface, and a rebuild replaces
 * both knot vectors by the default ones. Insertions therefore first make the vectors fit, then
 * change points, knots and counts together, and finally mark the surface built so that the new
 * knots survive. Columns follow U and rows follow V, while the grid is indexed by row first.
 */
#include "geometry/surfaces/nurbs_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/curves/bspline_knots.h"

namespace navo {

namespace {

using Ext = long double;

// A direction with 4 points and degree 3 needs 4 + 3 + 1 = 8 knots. The count is tested first, so
// an empty direction never fits.
bool DirectionFits(const TFloatArray& Knots, int32_t Count, int32_t Degree) {
  return Count >= 1 && Degree >= 0 && Degree <= Count - 1 && Knots.size() == static_cast<size_t>(Count + Degree + 1);
}

}  // namespace

std::unique_ptr<TNavoEntity> TNavoNURBSurface::NewInstance() const { return std::make_unique<TNavoNURBSurface>(); }

void TNavoNURBSurface::SetColDegree(int32_t Value) {
  Value = std::clamp(Value, 0, kMaxSurfaceDegree);
  // An unchanged degree returns before the surface is unbuilt, since unbuilding would make the
  // next Value discard user or inserted knots.
  if (Value == FColDegree) return;
  FColDegree = Value;
  SetBuild(false);
}

void TNavoNURBSurface::SetRowDegree(int32_t Value) {
  Value = std::clamp(Value, 0, kMaxSurfaceDegree);
  if (Value == FRowDegree) return;
  FRowDegree = Value;
  SetBuild(false);
}

// The degree is fitted to the count first, because the length of the knot vector depends on both.
// The build flag is left alone, so on an unbuilt surface the next Value sets the knots anew.
void TNavoNURBSurface::SetDefaultColKnotvector() {
  FColDegree = FittingDegree(FColDegree, FColCount);
  FColKnots = DefaultOrEmpty(FColCount, FColDegree);
}

void TNavoNURBSurface::SetDefaultRowKnotvector() {
  FRowDegree = FittingDegree(FRowDegree, FRowCount);
  FRowKnots = DefaultOrEmpty(FRowCount, FRowDegree);
}

void TNavoNURBSurface::SetUniformColKnotvector() {
  FColDegree = FittingDegree(FColDegree, FColCount);
  FColKnots = UniformOrEmpty(FColCount, FColDegree);
}

void TNavoNURBSurface::SetUniformRowKnotvector() {
  FRowDegree = FittingDegree(FRowDegree, FRowCount);
  FRowKnots = UniformOrEmpty(FRowCount, FRowDegree);
}

void TNavoNURBSurface::SetUserColKnotVector(const TFloatArray& Values) {
  AssignUserKnotVector(Values, FColCount, FColDegree, FColKnots);
}

void TNavoNURBSurface::SetUserRowKnotVector(const TFloatArray& Values) {
  AssignUserKnotVector(Values, FRowCount, FRowDegree, FRowKnots);
}

int32_t TNavoNURBSurface::KnotMultiplicityColKnots(float KnotValue) const {
  return CountKnotMultiplicity(FColKnots, KnotValue);
}

int32_t TNavoNURBSurface::KnotMultiplicityRowKnots(float KnotValue) const {
  return CountKnotMultiplicity(FRowKnots, KnotValue);
}

void TNavoNURBSurface::NormalizeKnotVectors() {
  NormalizeKnots(FRowKnots);
  NormalizeKnots(FColKnots);
}

bool TNavoNURBSurface::KnotsFit() const {
  return DirectionFits(FColKnots, FColCount, FColDegree) && DirectionFits(FRowKnots, FRowCount, FRowDegree);
}

void TNavoNURBSurface::FitKnotVectors() {
  FColDegree = FittingDegree(FColDegree, FColCount);
  FRowDegree = FittingDegree(FRowDegree, FRowCount);
  // Only a vector that does not fit is replaced, unlike in Rebuild, which resets both.
  if (!DirectionFits(FColKnots, FColCount, FColDegree)) FColKnots = DefaultOrEmpty(FColCount, FColDegree);
  if (!DirectionFits(FRowKnots, FRowCount, FRowDegree)) FRowKnots = DefaultOrEmpty(FRowCount, FRowDegree);
}

void TNavoNURBSurface::Rebuild() {
  if (Build()) SetBuild(false);
  FColDegree = FittingDegree(FColDegree, FColCount);
  FRowDegree = FittingDegree(FRowDegree, FRowCount);
  FColKnots = DefaultOrEmpty(FColCount, FColDegree);
  FRowKnots = DefaultOrEmpty(FRowCount, FRowDegree);
  // The flag is set before the base samples the surface, because sampling goes through Value,
  // which calls Rebuild on an unbuilt surface and could recurse without end.
  SetBuild(true);
  TNavoSurface::Rebuild();
}

T3DCoordinate TNavoNURBSurface::Value(float U, float V) {
  if (FColCount < 1 || FRowCount < 1) return ZeroPoint;
  if (!Build() || !KnotsFit()) Rebuild();
  // A NaN parameter is taken as 0 and others are held within 0 to 1, so the span search gets a
  // number in that range.
  const Ext u = std::isnan(U) ? 0.0L : std::clamp(static_cast<Ext>(U), 0.0L, 1.0L);
  const Ext v = std::isnan(V) ? 0.0L : std::clamp(static_cast<Ext>(V), 0.0L, 1.0L);
  // Only degree + 1 points per direction bear on the result, ending at the span index: with span 5
  // and degree 3 these are columns 2 to 5.
  const int32_t a = FindKnotSpan(FColKnots, FColCount, FColDegree, u);
  const int32_t b = FindKnotSpan(FRowKnots, FRowCount, FRowDegree, v);
  const std::vector<Ext> Nu = BasisFunctions(FColKnots, a, FColDegree, u, false);
  const std::vector<Ext> Nv = BasisFunctions(FRowKnots, b, FRowDegree, v, false);
  TExtPoint sum;
  Ext weights = 0.0L;
  for (int32_t i = 0; i <= FColDegree; ++i) {
    for (int32_t j = 0; j <= FRowDegree; ++j) {
      const Ext w = Nu[i] * Nv[j];
      sum = sum + w * Widen(FControlPoints[b - FRowDegree + j][a - FColDegree + i]);
      weights += w;
    }
  }
  // Dividing by the summed weights takes out their deviation from 1; a zero sum is left undivided.
  if (weights != 0) sum = sum / weights;
  return Narrow(sum);
}

// Remembers the build state for FinishInsertion. If the insertion is then refused, the flag is as
// before, but knot vectors that did not fit have already been replaced.
void TNavoNURBSurface::PrepareInsertion(bool& WasBuilt) {
  WasBuilt = Build();
  if (!WasBuilt || !KnotsFit()) FitKnotVectors();
}

void TNavoNURBSurface::FinishInsertion(bool WasBuilt) {
  // The flag goes up before the sampling, and the base's Rebuild is called by name; the override
  // would put default knots in place of the inserted one.
  SetBuild(true);
  // The shape is unchanged, but an unbuilt surface has no box yet.
  if (!WasBuilt) TNavoSurface::Rebuild();
}

bool TNavoNURBSurface::InsertColKnot(float U) {
  if (FColCount < 1 || FRowCount < 1) return false;
  bool wasBuilt = false;
  PrepareInsertion(wasBuilt);
  TKnotInsertion plan;
  if (!PlanKnotInsertion(FColKnots, FColCount, FColDegree, U, plan)) return false;
  TNavoCoordinateGrid grid(static_cast<size_t>(FRowCount));
  // The plan and the old count serve every row, so the count and the knot vector change only after
  // all rows are done. Each row comes out one point longer.
  for (int32_t r = 0; r < FRowCount; ++r) grid[r] = InsertKnotIntoPoints(FControlPoints[r], FColCount, plan);
  FControlPoints = std::move(grid);
  InsertPlannedKnot(FColKnots, plan);
  ++FColCount;
  // The new grid has no spare cells, so both capacities must be set to the counts.
  FColCapacity = FColCount;
  FRowCapacity = FRowCount;
  FinishInsertion(wasBuilt);
  return true;
}

bool TNavoNURBSurface::InsertRowKnot(float V) {
  if (FColCount < 1 || FRowCount < 1) return false;
  bool wasBuilt = false;
  PrepareInsertion(wasBuilt);
  TKnotInsertion plan;
  if (!PlanKnotInsertion(FRowKnots, FRowCount, FRowDegree, V, plan)) return false;
  // Rows are the outer index, so each column is gathered, lengthened and written back: 4 rows of 3
  // points become 5 rows of 3.
  TNavoCoordinateGrid grid(static_cast<size_t>(FRowCount + 1), TNavoCoordinateArray(static_cast<size_t>(FColCount)));
  TNavoCoordinateArray column(static_cast<size_t>(FRowCount));
  for (int32_t c = 0; c < FColCount; ++c) {
    for (int32_t r = 0; r < FRowCount; ++r) column[r] = FControlPoints[r][c];
    const TNavoCoordinateArray inserted = InsertKnotIntoPoints(column, FRowCount, plan);
    for (int32_t r = 0; r <= FRowCount; ++r) grid[r][c] = inserted[r];
  }
  FControlPoints = std::move(grid);
  InsertPlannedKnot(FRowKnots, plan);
  ++FRowCount;
  FRowCapacity = FRowCount;
  FColCapacity = FColCount;
  FinishInsertion(wasBuilt);
  return true;
}

void TNavoNURBSurface::ConvertToBezier() {
  if (FColCount < 1 || FRowCount < 1) return;
  bool wasBuilt = false;
  PrepareInsertion(wasBuilt);
  // Both directions are planned first, so a refused direction leaves the surface as it was.
  const std::vector<TKnotRaise> columns = KnotsBelowDegree(FColKnots, FColCount, FColDegree);
  // The row plan stays valid through the column insertions, as these leave the row knots and row
  // count unchanged. At degree 3, an inner knot present once is inserted twice more.
  const std::vector<TKnotRaise> rows = KnotsBelowDegree(FRowKnots, FRowCount, FRowDegree);
  for (const TKnotRaise& raise : columns) {
    for (int32_t i = 0; i < raise.Times; ++i) InsertColKnot(raise.Knot);
  }
  for (const TKnotRaise& raise : rows) {
    for (int32_t i = 0; i < raise.Times; ++i) InsertRowKnot(raise.Knot);
  }
}

void TNavoNURBSurface::Assign(const TNavoEntity& Entity) {
  TNavoSurface::Assign(Entity);
  const auto* source = dynamic_cast<const TNavoNURBSurface*>(&Entity);
  // A source of another kind gives only what the base copies; the degrees and knots here stay as
  // they were.
  if (source == nullptr || source == this) return;
  FColDegree = source->FColDegree;
  FRowDegree = source->FRowDegree;
  FColKnots = source->FColKnots;
  FRowKnots = source->FRowKnots;
  // The base leaves the copy unbuilt, and an unbuilt surface rebuilds with the default
  // knots: a built source's knots and box stay with the copy.
  if (source->Build() && KnotsFit()) {
    SetBuild(true);
    FMin = source->FMin;
    FMax = source->FMax;
  }
}

void TNavoNURBSurface::Clear() {
  SetBuild(false);
  TNavoSurface::Clear();
  FColDegree = 3;
  FRowDegree = 3;
  FColKnots.clear();
  FRowKnots.clear();
}

}  // namespace navo
