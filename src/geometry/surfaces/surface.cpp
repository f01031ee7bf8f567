/*
 * Keeps a grid of control points, and samples, differentiates and draws whatever surface a derived
 * class's Value defines over it. The grid is sized by capacities, while the counts say how much of
 * it is in use and never exceed them. Derivatives are plain differences between samples one fixed
 * step apart, and the curvatures are built from these. Changes to points clear the build flag, and
 * Draw rebuilds an unbuilt surface before sampling it.
 */
#include "geometry/surfaces/surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "platform/colors.h"

namespace navo {

namespace {

using Ext = long double;

// The last parameter from which one step forward still ends within 1.
constexpr float kLastBase = 1.0f - kSurfaceDifferenceStep;
// A second difference reads first differences at its base and one step on; from this
// base the further one still starts inside 0 .. kLastBase, so it is not lowered again.
constexpr float kLastSecondBase = kLastBase - kSurfaceDifferenceStep;
// Checked at compile time because rounding in float could push the sum just past kLastBase.
static_assert(kLastSecondBase + kSurfaceDifferenceStep <= kLastBase);

}  // namespace

// Storage grows only when the count passes the capacity. Lowering the count from 6 to 4 leaves
// columns 4 and 5 stored, and raising it again brings them back.
void TNavoSurface::SetColCount(int32_t Value) {
  FColCount = std::max(Value, 0);
  if (FColCount > FColCapacity) SetCapacity(FColCount, FRowCapacity);
}

void TNavoSurface::SetRowCount(int32_t Value) {
  FRowCount = std::max(Value, 0);
  if (FRowCount > FRowCapacity) SetCapacity(FColCapacity, FRowCount);
}

T3DCoordinate TNavoSurface::Point(int32_t Row, int32_t Col) const {
  // The bounds are the capacities, not the counts, so spare cells can be read here and filled by
  // SetPoint before a count is raised.
  if (Row < 0 || Row >= FRowCapacity || Col < 0 || Col >= FColCapacity) return ZeroPoint;
  return FControlPoints[Row][Col];
}

void TNavoSurface::SetPoint(int32_t Row, int32_t Col, const T3DCoordinate& P) {
  if (Row < 0 || Row >= FRowCapacity || Col < 0 || Col >= FColCapacity) throw TNavoGeometryError(GetUserString(5932));
  FControlPoints[Row][Col] = P;
  SetBuild(false);
}

void TNavoSurface::FSetColCapacity(int32_t Value) {
  if (Value != FColCapacity) SetCapacity(Value, FRowCapacity);
}

void TNavoSurface::FSetRowCapacity(int32_t Value) {
  if (Value != FRowCapacity) SetCapacity(FColCapacity, Value);
}

// Resizes in place: points inside both the old and the new size stay, and new cells are zero
// points. Rows just added start empty and get their full width in the loop. Negative sizes count
// as 0.
void TNavoSurface::SetCapacity(int32_t Col, int32_t Row) {
  Col = std::max(Col, 0);
  Row = std::max(Row, 0);
  FControlPoints.resize(static_cast<size_t>(Row));
  for (TNavoCoordinateArray& row : FControlPoints) row.resize(static_cast<size_t>(Col), ZeroPoint);
  FColCapacity = Col;
  FRowCapacity = Row;
  // The counts never exceed the grid, so nothing reads past it.
  FColCount = std::min(FColCount, FColCapacity);
  FRowCount = std::min(FRowCount, FRowCapacity);
}

std::unique_ptr<TNavoNURBSurface> TNavoSurface::ConvertToNURBS() { return nullptr; }

void TNavoSurface::DeleteColumn(int32_t Col) {
  if (Col < 0 || Col >= FColCount) throw TNavoGeometryError(GetUserString(5932));
  for (TNavoCoordinateArray& row : FControlPoints) {
    // Later columns move one place left in every stored row. Deleting column 1 of 5 moves columns
    // 2, 3 and 4 to 1, 2 and 3; the old column 4 stays as a spare cell, since the capacity is not
    // reduced.
    std::copy(row.begin() + Col + 1, row.begin() + FColCount, row.begin() + Col);
  }
  --FColCount;
  SetBuild(false);
}

void TNavoSurface::DeleteRow(int32_t Row) {
  if (Row < 0 || Row >= FRowCount) throw TNavoGeometryError(GetUserString(5932));
  // Rows are copied upwards in ascending order, so each is read before it is overwritten.
  for (int32_t r = Row; r + 1 < FRowCount; ++r) {
    std::copy(FControlPoints[r + 1].begin(), FControlPoints[r + 1].begin() + FColCount, FControlPoints[r].begin());
  }
  --FRowCount;
  SetBuild(false);
}

T3DCoordinate TNavoSurface::FirstDeriveU(float U, float V) {
  // Near the end the base is pulled back so that the further sample lies within 1. A NURBS surface
  // clamps its parameters, so a difference starting at 1 would compare a point with itself.
  U = std::min(U, kLastBase);
  return VectorDifference(Value(U + kSurfaceDifferenceStep, V), Value(U, V));
}

// The difference along the diagonal, with both parameters stepped at once. It still contains both
// first differences, which Curvature takes out to get the mixed one.
T3DCoordinate TNavoSurface::FirstDeriveUV(float U, float V) {
  U = std::min(U, kLastBase);
  V = std::min(V, kLastBase);
  return VectorDifference(Value(U + kSurfaceDifferenceStep, V + kSurfaceDifferenceStep), Value(U, V));
}

T3DCoordinate TNavoSurface::FirstDeriveV(float U, float V) {
  V = std::min(V, kLastBase);
  return VectorDifference(Value(U, V + kSurfaceDifferenceStep), Value(U, V));
}

T3DCoordinate TNavoSurface::Normal(float U, float V) {
  // V is crossed with U here, the opposite order to the normal in Curvature, so the two point
  // opposite ways.
  return NormalizeVector(CrossProduct(FirstDeriveV(U, V), FirstDeriveU(U, V)));
}

T3DCoordinate TNavoSurface::SecondDeriveU(float U, float V) {
  // Three samples matter here: at U, one step on and two steps on. With the higher limit
  // kLastBase, the further first difference would be pulled back and no longer start one step on.
  U = std::min(U, kLastSecondBase);
  return VectorDifference(FirstDeriveU(U + kSurfaceDifferenceStep, V), FirstDeriveU(U, V));
}

T3DCoordinate TNavoSurface::SecondDeriveV(float U, float V) {
  V = std::min(V, kLastSecondBase);
  return VectorDifference(FirstDeriveV(U, V + kSurfaceDifferenceStep), FirstDeriveV(U, V));
}

TNavoSurfaceCurvature TNavoSurface::Curvature(float U, float V) {
  TNavoSurfaceCurvature result;
  U = std::clamp(U, 0.0f, 1.0f);
  V = std::clamp(V, 0.0f, 1.0f);
  // The point is taken before the base is lowered, so it belongs to the parameters asked for, even
  // at 1.
  result.Value = Value(U, V);
  // All differences start from one base point, so that they combine.
  U = std::min(U, kLastSecondBase);
  V = std::min(V, kLastSecondBase);
  const T3DCoordinate Su = FirstDeriveU(U, V);
  const T3DCoordinate Sv = FirstDeriveV(U, V);
  const T3DCoordinate Suu = SecondDeriveU(U, V);
  const T3DCoordinate Svv = SecondDeriveV(U, V);
  // The diagonal difference less both first differences is the mixed second difference.
  const T3DCoordinate Suv = VectorDifference(VectorDifference(FirstDeriveUV(U, V), Su), Sv);
  result.Normal = NormalizeVector(CrossProduct(Su, Sv));

  // The differences are not divided by the step; both fundamental forms scale with its
  // square, so the curvatures come out unscaled.
  const Ext E = ExtendedDotProduct(Su, Su);
  const Ext F = ExtendedDotProduct(Su, Sv);
  const Ext G = ExtendedDotProduct(Sv, Sv);
  const Ext L = ExtendedDotProduct(Suu, result.Normal);
  const Ext M = ExtendedDotProduct(Suv, result.Normal);
  const Ext N = ExtendedDotProduct(Svv, result.Normal);
  // D is the squared length of Su × Sv and vanishes where the two directions are parallel or one
  // has no length. The test below is negated so that a NaN also returns early; Value and Normal
  // are set by then, but the curvatures are not.
  const Ext D = E * G - F * F;
  // D is of the order of the step to the fourth power; compare it relative to E·G.
  if (!(D > 1e-10L * E * G) || D <= 0) return result;
  // With E = G = 1, F = M = 0, L = 2 and N = 1, D is 1, the Gaussian curvature 2 and the mean 1.5;
  // the spread is then 0.5, giving a minimum of 1 and a maximum of 2.
  const Ext gaussian = (L * N - M * M) / D;
  const Ext mean = (E * N - 2 * F * M + G * L) / (2 * D);
  // Where both principal curvatures are equal, rounding can make the difference slightly negative,
  // and its root would be NaN.
  const Ext spread = std::sqrt(std::max(mean * mean - gaussian, 0.0L));
  result.Gaussian = static_cast<float>(gaussian);
  result.Mean = static_cast<float>(mean);
  result.Min = static_cast<float>(mean - spread);
  result.Max = static_cast<float>(mean + spread);
  return result;
}

void TNavoSurface::Curvature(float U, float V, T3DCoordinate& Value, T3DCoordinate& Normal, float& Min, float& Max,
                             float& Mean, float& Gaussian) {
  const TNavoSurfaceCurvature result = Curvature(U, V);
  Value = result.Value;
  Normal = result.Normal;
  Min = result.Min;
  Max = result.Max;
  Mean = result.Mean;
  Gaussian = result.Gaussian;
}

void TNavoSurface::Assign(const TNavoEntity& Entity) {
  TNavoEntity::Assign(Entity);
  const auto* source = dynamic_cast<const TNavoSurface*>(&Entity);
  if (source == nullptr || source == this) return;
  // The capacity comes first, because SetCapacity cuts the counts to the grid and the copy below
  // needs the room. Only points within the counts are copied, so spare cells do not follow the
  // source.
  SetCapacity(source->FColCapacity, source->FRowCapacity);
  FColCount = source->FColCount;
  FRowCount = source->FRowCount;
  FFragments = source->FFragments;
  for (int32_t r = 0; r < FRowCount; ++r) {
    std::copy(source->FControlPoints[r].begin(), source->FControlPoints[r].begin() + FColCount,
              FControlPoints[r].begin());
  }
  FShowVertices = source->FShowVertices;
  SetBuild(false);
}

void TNavoSurface::Clear() {
  TNavoEntity::Clear();
  FColCount = 0;
  FRowCount = 0;
  SetCapacity(0, 0);
  FFragments = 20;
  FShowVertices = false;
}

// The box is that of the sampled points, not of the control points. F pieces per direction give F
// + 1 samples, so 20 fragments take 441 points, and the first one starts the box.
void TNavoSurface::Rebuild() {
  TNavoEntity::Rebuild();
  const int32_t F = std::clamp(FFragments, 1, kMaxSurfaceFragments);
  for (int32_t a = 0; a <= F; ++a) {
    for (int32_t b = 0; b <= F; ++b) {
      const T3DCoordinate P =
          Value(static_cast<float>(static_cast<Ext>(a) / F), static_cast<float>(static_cast<Ext>(b) / F));
      if (a == 0 && b == 0) {
        FMin = P;
        FMax = P;
      } else {
        GrowExtents(P, FMin, FMax);
      }
    }
  }
}

void TNavoSurface::Draw(TNavoViewportInterface& Viewport) {
  FShowVertices = true;
  if (!Build()) Rebuild();
  // At least 2, because the parameters are divided by F - 1. Here F is the number of samples per
  // direction, not of pieces as in Rebuild.
  const int32_t F = std::clamp(FFragments, 2, kMaxSurfaceFragments);
  std::vector<TNavoCoordinateArray> S(static_cast<size_t>(F), TNavoCoordinateArray(static_cast<size_t>(F)));
  for (int32_t a = 0; a < F; ++a) {
    for (int32_t b = 0; b < F; ++b) {
      S[a][b] =
          Value(static_cast<float>(static_cast<Ext>(a) / (F - 1)), static_cast<float>(static_cast<Ext>(b) / (F - 1)));
    }
  }
  if (Viewport.ViewportMode() != vmWireFrame) {
    // The colour holds red in its lowest byte, then green, then blue.
    const auto R = static_cast<uint8_t>(Color() & 0xFF);
    const auto G = static_cast<uint8_t>((Color() >> 8) & 0xFF);
    const auto B = static_cast<uint8_t>((Color() >> 16) & 0xFF);
    for (int32_t a = 1; a < F; ++a) {
      for (int32_t b = 1; b < F; ++b) {
        // Each cell is split along the diagonal from its first corner to the opposite one, and
        // both triangles run round it in the same sense.
        Viewport.ShadeTriangle(S[a - 1][b - 1], S[a - 1][b], S[a][b], R, G, B, 0, 255, false);
        Viewport.ShadeTriangle(S[a - 1][b - 1], S[a][b], S[a][b - 1], R, G, B, 0, 255, false);
      }
    }
  } else {
    TCanvas& canvas = Viewport.DrawingCanvas();
    Viewport.SetPenColor(Color());
    Viewport.SetPenStyle(psSolid);
    std::vector<TPoint> line(static_cast<size_t>(F));
    for (int32_t a = 0; a < F; ++a) {
      // The sample grid is square, so one loop and one buffer serve for the lines of both
      // directions.
      for (int32_t b = 0; b < F; ++b) line[b] = Viewport.Project(S[a][b]);
      canvas.Polyline(line);
      for (int32_t b = 0; b < F; ++b) line[b] = Viewport.Project(S[b][a]);
      canvas.Polyline(line);
    }
  }
  DrawControlNet(Viewport);
}

void TNavoSurface::DrawControlNet(TNavoViewportInterface& Viewport) {
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(clGray);
  Viewport.SetBrushColor(clLime);
  Viewport.SetBrushStyle(bsClear);
  std::vector<TPoint> line;
  for (int32_t r = 0; r < FRowCount; ++r) {
    line.resize(static_cast<size_t>(FColCount));
    for (int32_t c = 0; c < FColCount; ++c) line[c] = Viewport.Project(FControlPoints[r][c]);
    canvas.Polyline(line);
    // The corner marks are drawn with the rows only, so each control point gets one.
    for (const TPoint& p : line) canvas.Rectangle(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
  }
  for (int32_t c = 0; c < FColCount; ++c) {
    line.resize(static_cast<size_t>(FRowCount));
    for (int32_t r = 0; r < FRowCount; ++r) line[r] = Viewport.Project(FControlPoints[r][c]);
    canvas.Polyline(line);
  }
}

}  // namespace navo
