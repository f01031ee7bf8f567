#include "exchange/formats/grid_faces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/user_strings.h"

namespace navo {

namespace {

// Points closer than this are one control point of the surface.
constexpr double kSamePoint = 1e-5;
// A net whose faces, or whose points' distances from a line, are this small beside its
// extents is flat to the precision of its stored coordinates.
constexpr double kRelativeNothing = 1e-6;

struct TVector {
  double X = 0, Y = 0, Z = 0;
};

TVector Minus(const T3DCoordinate& A, const T3DCoordinate& B) {
  return {static_cast<double>(A.X) - B.X, static_cast<double>(A.Y) - B.Y, static_cast<double>(A.Z) - B.Z};
}

TVector Cross(const TVector& A, const TVector& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

double Length(const TVector& V) { return std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z); }

// The points the faces are made of: the whole grid, or its four corners.
std::vector<std::vector<T3DCoordinate>> FacePoints(const TNavoCoordinateGrid& Grid, int32_t Cols, int32_t Rows,
                                                   bool CornersOnly) {
  if (CornersOnly)
    return {{Grid[0][0], Grid[0][Cols - 1]}, {Grid[Rows - 1][0], Grid[Rows - 1][Cols - 1]}};
  std::vector<std::vector<T3DCoordinate>> points(static_cast<size_t>(Rows));
  for (int32_t r = 0; r < Rows; ++r) points[r].assign(Grid[r].begin(), Grid[r].begin() + Cols);
  return points;
}

}  // namespace

std::string FacelessGridReason(const TNavoCoordinateGrid& Grid, int32_t Cols, int32_t Rows, bool CornersOnly) {
  if (Rows < 1 || Cols < 1 || static_cast<int32_t>(Grid.size()) < Rows) return GetUserString(5130);
  const std::vector<std::vector<T3DCoordinate>> points = FacePoints(Grid, Cols, Rows, CornersOnly);
  const T3DCoordinate first = points[0][0];
  // The point farthest from the first: with it the line the points may all lie on.
  T3DCoordinate far = first;
  double extent = 0;
  for (const auto& row : points)
    for (const T3DCoordinate& p : row)
      if (const double d = Length(Minus(p, first)); d > extent) {
        extent = d;
        far = p;
      }
  if (!(extent > kSamePoint)) return GetUserString(5131);
  // Each cell's area: half the cross product of its diagonals (a corner shared by two
  // of its points leaves the triangle of the other three).
  double area = 0;
  for (size_t r = 1; r < points.size(); ++r)
    for (size_t c = 1; c < points[r].size(); ++c)
      area += Length(Cross(Minus(points[r][c], points[r - 1][c - 1]), Minus(points[r][c - 1], points[r - 1][c]))) / 2;
  if (area > kRelativeNothing * extent * extent) return {};
  const TVector along = Minus(far, first);
  double away = 0;
  for (const auto& row : points)
    for (const T3DCoordinate& p : row) away = std::max(away, Length(Cross(Minus(p, first), along)) / extent);
  return GetUserString(away > kRelativeNothing * extent ? 5132 : 5133);
}

}  // namespace navo
