/*
 * Turns the chosen layers of the model's hull into a grid of quadrilateral panels. FSurface plays
 * two parts during a build: it first holds the clipped hull that the family of planes cuts, and
 * once the cuts are sampled into a grid of plain coordinates it is emptied and refilled with the
 * panels. FBuild tells whether FSurface matches the settings; the setters that affect the panels
 * drop it, and Surface() rebuilds on the next use, so drawing and Extents need no explicit build.
 * Transfer lists the stored fields once for both loading and saving.
 */
#include "model/cfd_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <numbers>

#include "foundation/faster_list.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/file_versions.h"
#include "geometry/color_rules.h"
#include "geometry/curves/polyline.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/polygon_tests.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/transformation_matrix.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/model_viewport.h"
#include "model/store_value.h"
#include "platform/colors.h"
#include "platform/ui.h"

namespace navo {

namespace {

// Planes of a family keep this distance from the ends of the clipped hull, so the first
// and last cut meet faces rather than graze an edge.
constexpr float kEndInset = 1e-4f;
// In model length units: neighbouring boundary points nearer than this count as one point in
// Separate.
constexpr float kCoincident = 0.001f;

// Holds a count to 1..500, so 0 becomes 1 and 900 becomes 500. Rebuild divides by these counts, so
// none of them may be 0.
int32_t ClampCount(int32_t Value) { return std::clamp(Value, TNavoCFDMesh::kMinCount, TNavoCFDMesh::kMaxCount); }

using TGrid = std::vector<std::vector<T3DCoordinate>>;  // [row][column]

// The cut curves of Mesh with Plane, owned here.
class TCutCurves {
 public:
  // IntersectPlane fills the list with curves that this object then has to delete; a plane that
  // misses the mesh leaves Count() at 0.
  TCutCurves(TNavoPolyMesh& Mesh, const T3DPlane& Plane) { Mesh.IntersectPlane(Plane, FList); }
  ~TCutCurves() {
    for (int32_t i = 0; i < FList.Count(); ++i) delete static_cast<TNavoPolyLine*>(FList.GetItem(i));
  }
  // A copy would delete the same curves a second time.
  TCutCurves(const TCutCurves&) = delete;
  TCutCurves& operator=(const TCutCurves&) = delete;
  int32_t Count() const { return FList.Count(); }
  TNavoPolyLine& operator[](int32_t Index) const { return *static_cast<TNavoPolyLine*>(FList.GetItem(Index)); }

 private:
  TFasterList FList;
};

std::vector<T3DCoordinate> PointsOf(const TNavoPolyLine& Curve) {
  std::vector<T3DCoordinate> points;
  for (int32_t k = 0; k < Curve.NumberOfPoints(); ++k) points.push_back(Curve.Points(k));
  return points;
}

// The plane rule: the curve, closed to the axis of the projection plane that the normal
// faces most, runs counter-clockwise seen from the side the normal points to.
void OrientByPlane(std::vector<T3DCoordinate>& Points, const T3DCoordinate& Normal) {
  // Takes the signed area of the ring made by the curve and its two end points moved to X = 0.
  // Projected points (1,0), (1,2) give the ring (0,0), (1,0), (1,2), (0,2) and a sum of 4, twice
  // the area and positive for counter-clockwise: the order stays for a positive normal component
  // and is reversed for a negative one. A sum of 0 leaves the order alone.
  if (Points.size() < 2) return;
  const TNavoPlaneType type = PlaneTypeForNormal(Normal);
  const float axis = type == ptXY ? Normal.Z : type == ptXZ ? Normal.Y : Normal.X;
  std::vector<T2DCoordinate> ring;
  T2DCoordinate q;
  ProjectTo2D(Points.front(), type, q);
  ring.push_back({0.0f, q.Y});
  for (const T3DCoordinate& p : Points) {
    ProjectTo2D(p, type, q);
    ring.push_back(q);
  }
  // q still holds the last projected point, so this closes the far end of the ring.
  ring.push_back({0.0f, q.Y});
  double area = 0.0;
  for (size_t k = 0; k < ring.size(); ++k) {
    const T2DCoordinate& previous = ring[(k + ring.size() - 1) % ring.size()];
    area += static_cast<double>(previous.X) * ring[k].Y - static_cast<double>(ring[k].X) * previous.Y;
  }
  if ((axis > 0 && area < 0) || (axis < 0 && area > 0)) std::reverse(Points.begin(), Points.end());
}

// Looks at the two end points only. Equal ends count as not growing, so they are reversed when
// Growing is true and kept when it is false.
void OrientGrowing(std::vector<T3DCoordinate>& Points, float T3DCoordinate::*Axis, bool Growing) {
  if (Points.size() >= 2 && ((Points.back().*Axis > Points.front().*Axis) != Growing))
    std::reverse(Points.begin(), Points.end());
}

// The points at Count + 1 equal steps of length along the chain, both ends included.
std::vector<T3DCoordinate> EqualSteps(const std::vector<T3DCoordinate>& Points, int32_t Count) {
  // Running length up to each point, so that a target length can be looked up segment by segment.
  // Points must not be empty and Count must be at least 1. Segments of length 1 and 3 with Count 2
  // give targets 0, 2 and 4; the middle one falls in the second segment at f = (2 - 1) / 3.
  std::vector<double> length(Points.size(), 0.0);
  for (size_t k = 1; k < Points.size(); ++k) length[k] = length[k - 1] + PointDistanceExt(Points[k - 1], Points[k]);
  std::vector<T3DCoordinate> result;
  size_t segment = 1;
  for (int32_t j = 0; j <= Count; ++j) {
    // A single point has no segment to interpolate in, so it is repeated to fill all Count + 1
    // places.
    if (Points.size() == 1) {
      result.push_back(Points.front());
      continue;
    }
    const double target = length.back() * j / Count;
    while (segment + 1 < Points.size() && length[segment] < target) ++segment;
    const double span = length[segment] - length[segment - 1];
    // Coincident points make a segment of length 0; f = 0 then avoids the division.
    const double f = span > 0 ? std::clamp((target - length[segment - 1]) / span, 0.0, 1.0) : 0.0;
    const T3DCoordinate& a = Points[segment - 1];
    const T3DCoordinate& b = Points[segment];
    result.push_back(MakePoint(static_cast<float>(a.X + f * (b.X - a.X)), static_cast<float>(a.Y + f * (b.Y - a.Y)),
                               static_cast<float>(a.Z + f * (b.Z - a.Z))));
  }
  return result;
}

// The plane stands upright through (X, 0, 0). At 0 degrees its normal lies along X, which makes it
// a station plane; towards 90 degrees either way it turns parallel to the centre plane.
T3DPlane RadiatingPlane(float X, float Degrees) {
  const double a = Degrees * std::numbers::pi / 180.0;
  const T3DCoordinate normal = NormalizeVector(
      RotateZ(MakePoint(1.0f, 0.0f, 0.0f), static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))));
  return PlaneFromPointNormal(MakePoint(X, 0.0f, 0.0f), normal);
}

// Moves a boundary point that coincides with its neighbour along the boundary a little
// towards the next row or column inside.
void Separate(T3DCoordinate& P, T3DCoordinate& Q, const T3DCoordinate& PInside, const T3DCoordinate& QInside) {
  // Coincident neighbours would give a panel an edge of no length. Each point moves 2% of the way
  // to its own inner neighbour, so one that lies 1.0 away from it shifts by 0.02.
  if (PointDistance(P, Q) >= kCoincident) return;
  const auto towards = [](const T3DCoordinate& A, const T3DCoordinate& B) {
    return MakePoint(0.98f * A.X + 0.02f * B.X, 0.98f * A.Y + 0.02f * B.Y, 0.98f * A.Z + 0.02f * B.Z);
  };
  P = towards(P, PInside);
  Q = towards(Q, QInside);
}

// Treats the first and last row, then the first and last column, in place, so the column pass sees
// corners the row pass may already have moved. With only two rows or columns, each edge is the
// other's inside.
void SeparateBoundaries(TGrid& Grid) {
  const size_t rows = Grid.size(), cols = Grid.front().size();
  if (rows < 2 || cols < 2) return;
  for (const auto& [edge, inside] : {std::pair{size_t{0}, size_t{1}}, std::pair{rows - 1, rows - 2}})
    for (size_t c = 0; c + 1 < cols; ++c)
      Separate(Grid[edge][c], Grid[edge][c + 1], Grid[inside][c], Grid[inside][c + 1]);
  for (const auto& [edge, inside] : {std::pair{size_t{0}, size_t{1}}, std::pair{cols - 1, cols - 2}})
    for (size_t r = 0; r + 1 < rows; ++r)
      Separate(Grid[r][edge], Grid[r + 1][edge], Grid[r][inside], Grid[r + 1][inside]);
}

}  // namespace

// FSurface must exist before Clear runs, because Clear ends in SetBuild(false), which empties it.
TNavoCFDMesh::TNavoCFDMesh(TNavoModelOwner* Owner, TNavoShipObjectList* Storage)
    : TNavoShipBase(Owner), FSurface(std::make_unique<TNavoPolyMesh>()), FStorage(Storage) {
  Clear();
}

// Defined here because the header only declares TNavoPolyMesh, and the unique_ptr needs the
// complete type to delete it.
TNavoCFDMesh::~TNavoCFDMesh() = default;

void TNavoCFDMesh::Invalidate() {
  SetBuild(false);
  Changed();
}

void TNavoCFDMesh::SetDescription(const std::string& Value) {
  // The description does not shape the panels, so the model is told of the change but the built
  // mesh stays.
  if (StoreDifferent(FDescription, Value)) Changed();
}

void TNavoCFDMesh::SetAftLocation(float Value) {
  if (StoreDifferent(FAft, Value)) Invalidate();
}
void TNavoCFDMesh::SetForwardLocation(float Value) {
  if (StoreDifferent(FForward, Value)) Invalidate();
}
void TNavoCFDMesh::SetTop(float Value) {
  if (StoreDifferent(FTop, Value)) Invalidate();
}
void TNavoCFDMesh::SetBottom(float Value) {
  if (StoreDifferent(FBottom, Value)) Invalidate();
}
void TNavoCFDMesh::SetColCount(int32_t Value) {
  // The value is clamped before it is compared, so asking for 900 when 500 is stored changes
  // nothing and keeps the panels.
  if (StoreDifferent(FColCount, ClampCount(Value))) Invalidate();
}
void TNavoCFDMesh::SetRowCount(int32_t Value) {
  if (StoreDifferent(FRowCount, ClampCount(Value))) Invalidate();
}
void TNavoCFDMesh::SetTopPanels(int32_t Value) {
  if (StoreDifferent(FTopPanels, ClampCount(Value))) Invalidate();
}

void TNavoCFDMesh::SetMethod(TNavoCFDMeshMethod Value) {
  if (StoreDifferent(FMethod, Value)) Invalidate();
}

void TNavoCFDMesh::SetCloseAtTop(bool Value) {
  if (StoreDifferent(FCloseAtTop, Value)) SetBuild(false);
}

void TNavoCFDMesh::SetBuild(bool Value) {
  // Passing true only sets the flag and builds nothing; passing false also empties the panels, so
  // stale ones cannot be drawn.
  FBuild = Value;
  if (!Value) FSurface->Clear();
}

// Compares numbers, not members, so it relies on the choice holding distinct layers of this model.
bool TNavoCFDMesh::UseAllLayers() const {
  return FLayers.empty() || (Owner() != nullptr && static_cast<int32_t>(FLayers.size()) == Owner()->Surface().NumberOfLayers());
}

void TNavoCFDMesh::SetUseAllLayers(bool Value) {
  if (Value == UseAllLayers()) return;
  FLayers.clear();
  // After false is written the choice lists every layer, so UseAllLayers still answers true until
  // one is taken out.
  if (!Value && Owner() != nullptr)
    for (const auto& layer : Owner()->Surface().Layers()) FLayers.push_back(layer.get());
  Invalidate();
}

void TNavoCFDMesh::SetLayers(const std::vector<TNavoSubdivisionLayer*>& Layers) {
  if (Layers == FLayers) return;
  FLayers = Layers;
  Invalidate();
}

// The choice holds bare pointers, so a layer has to leave it before it is destroyed. When the last
// chosen layer goes, the empty choice means all layers again.
void TNavoCFDMesh::RemoveLayer(const TNavoSubdivisionLayer* Layer) {
  const auto end = std::remove(FLayers.begin(), FLayers.end(), Layer);
  if (end == FLayers.end()) return;
  FLayers.erase(end, FLayers.end());
  Invalidate();
}

void TNavoCFDMesh::AddLayer(TNavoSubdivisionLayer* Layer) {
  if (Layer == nullptr || std::find(FLayers.begin(), FLayers.end(), Layer) != FLayers.end()) return;
  FLayers.push_back(Layer);
  Invalidate();
}

TNavoPolyMesh& TNavoCFDMesh::Surface() {
  // Rebuild sets FBuild even when it fails, so a failed build is not repeated on each call; it
  // waits for the next invalidation, with the reason kept in FBuildMessage.
  if (!FBuild) Rebuild();
  return *FSurface;
}

void TNavoCFDMesh::SetColor(TColor Value) {
  if (StoreDifferent(FColor, Value)) Changed();
}

// An object of another type, or this mesh itself, is ignored. The layer choice and the storage
// list are not taken over: this mesh keeps its own.
void TNavoCFDMesh::Assign(const TNavoShipBase& Org) {
  const auto* mesh = dynamic_cast<const TNavoCFDMesh*>(&Org);
  if (mesh == nullptr || mesh == this) return;
  FDescription = mesh->FDescription;
  FAft = mesh->FAft;
  FForward = mesh->FForward;
  FTop = mesh->FTop;
  FBottom = mesh->FBottom;
  FColCount = mesh->FColCount;
  FRowCount = mesh->FRowCount;
  FColor = mesh->FColor;
  FMethod = mesh->FMethod;
  FShowNormals = mesh->FShowNormals;
  FCloseAtTop = mesh->FCloseAtTop;
  FTopPanels = mesh->FTopPanels;
  SetBuild(false);
}

void TNavoCFDMesh::Clear() {
  FDescription.clear();
  FAft = 0.0f;
  FForward = 1.0f;
  FTop = 1000.0f;
  FBottom = -1000.0f;
  FColCount = 20;
  FRowCount = 10;
  FTopPanels = 1;
  FMethod = mmStations;
  FShowNormals = false;
  FCloseAtTop = false;
  FColor = Owner() != nullptr ? Owner()->RandomColor() : RandomColor();
  FLayers.clear();
  FBuildMessage.clear();
  SetBuild(false);
}

void TNavoCFDMesh::CopyClippedHull(TNavoPolyMesh& Mesh) const {
  if (Owner() == nullptr) return;
  std::vector<TNavoSubdivisionControlFace*> faces;
  const bool all = UseAllLayers();
  for (const auto& layer : Owner()->Surface().Layers()) {
    // A layer left out of the hydrostatics gives no faces, even when it was chosen by name.
    if (!layer->UseInHydrostatics()) continue;
    if (!all && std::find(FLayers.begin(), FLayers.end(), layer.get()) == FLayers.end()) continue;
    faces.insert(faces.end(), layer->Faces().begin(), layer->Faces().end());
  }
  if (faces.empty()) return;
  // The faces' subdivided mesh is copied next, so the surface has to be built first.
  if (!Owner()->Surface().Build()) Owner()->Surface().Rebuild();
  Mesh.CopySubdivisionMesh(false, faces);
  // The part kept is where the plane's value is not positive. With FAft = 2 the first plane gives
  // -x + 2: a point at x = 5 yields -3 and stays, one at x = 1 yields 1 and goes.
  for (const T3DPlane& plane : {MakePlane(-1, 0, 0, FAft), MakePlane(1, 0, 0, -FForward), MakePlane(0, 0, -1, FBottom),
                                MakePlane(0, 0, 1, -FTop)}) {
    std::unique_ptr<TNavoPolyMesh> kept = Mesh.ClipPlane(plane, false);
    // Once one plane leaves nothing the others cannot bring anything back, so Mesh is left empty
    // for Rebuild to notice.
    if (kept == nullptr || kept->NumberOfFaces() == 0) {
      Mesh.Clear();
      return;
    }
    Mesh.Assign(*kept);
  }
}

bool TNavoCFDMesh::Rebuild() {
  THourglass hourglass;
  SetBuild(false);
  FBuildMessage.clear();
  // Counts from an old or damaged file are held to the range the setters allow.
  FColCount = ClampCount(FColCount);
  FRowCount = ClampCount(FRowCount);
  FTopPanels = ClampCount(FTopPanels);
  TNavoPolyMesh& mesh = *FSurface;
  // An empty box clips everything away: said so, rather than an empty mesh without a word.
  if (!(FAft < FForward) || !(FBottom < FTop)) {
    mesh.Clear();
    FBuild = true;
    // The comparisons are negated so that an end that is not a number counts as an empty box too,
    // as do equal ends. When both directions are empty, the message about the length wins.
    FBuildMessage = GetUserString(!(FAft < FForward) ? 5517 : 5518);
    return false;
  }
  CopyClippedHull(mesh);
  // Set before the outcome is known, so that the failing returns below also count as built.
  FBuild = true;
  // No hull inside the box is not a failure: the result is true, with no panels and no message.
  if (mesh.NumberOfFaces() == 0) return true;

  const T3DCoordinate min = mesh.Min(), max = mesh.Max();
  // n columns and m rows of panels need one more point each way: 20 by 10 panels use 21 by 11
  // points.
  const int32_t n = FColCount, m = FRowCount;
  TGrid grid(static_cast<size_t>(m) + 1, std::vector<T3DCoordinate>(static_cast<size_t>(n) + 1));
  // A clipped piece with almost no length along X cannot be ordered by the area rule in the same
  // way, so its cuts are ordered by Y instead.
  const bool thin = max.X - min.X < 0.001f;
  // Family: the user string that says which station, waterline or plane missed.
  const auto missed = [&](int32_t Family, int32_t Index) {
    FBuildMessage = FormatUserString(Family, {std::to_string(Index)});
    mesh.Clear();
    return false;
  };
  // Samples every cut curve of Plane (the last one wins) into Store.
  const auto cut = [&](const T3DPlane& Plane, int32_t Count, auto Orient, auto Store) {
    // The curves are freed on leaving the lambda; what remains is the coordinates Store copied
    // into the grid. The result is false only when the plane meets nothing.
    TCutCurves curves(mesh, Plane);
    for (int32_t c = 0; c < curves.Count(); ++c) {
      std::vector<T3DCoordinate> points = PointsOf(curves[c]);
      if (points.empty()) continue;
      Orient(points);
      const std::vector<T3DCoordinate> steps = EqualSteps(points, Count);
      for (int32_t k = 0; k <= Count; ++k) Store(k, steps[static_cast<size_t>(k)]);
    }
    return curves.Count() > 0;
  };
  const auto zGrows = [](std::vector<T3DCoordinate>& Points) { OrientGrowing(Points, &T3DCoordinate::Z, true); };

  switch (FMethod) {
    case mmStations:
      for (int32_t i = 0; i <= n; ++i) {
        // Spreads the planes evenly between the inset ends: for a hull from 0 to 10 with n = 2
        // they stand at 0.0001, 5 and 9.9999. Each cut fills one column.
        const float x = min.X + kEndInset + static_cast<float>(i) / n * (max.X - min.X - 2 * kEndInset);
        const T3DPlane plane = MakePlane(1, 0, 0, -x);
        const auto orient = [&](std::vector<T3DCoordinate>& Points) {
          if (thin)
            OrientGrowing(Points, &T3DCoordinate::Y, true);
          else
            OrientByPlane(Points, PlaneNormal(plane));
        };
        if (!cut(plane, m, orient, [&](int32_t J, const T3DCoordinate& P) { grid[static_cast<size_t>(J)][static_cast<size_t>(i)] = P; }))
          return missed(5519, i);
      }
      break;
    case mmWaterlines: {
      T3DCoordinate normalSum{};
      if (thin)
        for (int32_t k = 0; k < mesh.NumberOfPoints(); ++k) {
          const T3DCoordinate q = mesh.Point(k)->Normal();
          normalSum = MakePoint(normalSum.X + q.X, normalSum.Y + q.Y, normalSum.Z + q.Z);
        }
      // Matters only for a thin piece: Y grows along the cut unless the summed normals clearly
      // face positive X, in which case the order is turned so that the panels face the same way as
      // the hull.
      const bool yGrows = NormalizeVector(normalSum).X <= 0.01f;
      for (int32_t i = 0; i <= m; ++i) {
        const float z = min.Z + kEndInset + static_cast<float>(i) / m * (max.Z - min.Z - 2 * kEndInset);
        const T3DPlane plane = MakePlane(0, 0, 1, -z);
        const auto orient = [&](std::vector<T3DCoordinate>& Points) {
          if (thin) {
            OrientGrowing(Points, &T3DCoordinate::Y, yGrows);
          } else {
            OrientByPlane(Points, PlaneNormal(plane));
            // A waterline fills a row where a station fills a column. That swaps the two grid
            // directions and would turn the panels inside out; reversing the curve keeps them
            // facing outward.
            std::reverse(Points.begin(), Points.end());
          }
        };
        if (!cut(plane, n, orient, [&](int32_t J, const T3DCoordinate& P) { grid[static_cast<size_t>(i)][static_cast<size_t>(J)] = P; }))
          return missed(5520, i);
      }
      break;
    }
    case mmRadiatingForw:
    case mmRadiatingAft: {
      const bool forward = FMethod == mmRadiatingForw;
      // The fan planes first, the centre plane last: its curve is trimmed against the
      // first point of the neighbouring column.
      for (int32_t i = 0; i < n; ++i) {
        // Each plane starts 0.02 further in from the fan's end while turning towards the centre
        // plane. For n = 4 the angles are 0, 22.5, 45 and 67.5 degrees, negative for
        // mmRadiatingForw, which fans out from the low X end; column 4 is left to the centre
        // plane.
        const float x = forward ? min.X + kEndInset + 0.02f * i : max.X - kEndInset - 0.02f * i;
        const float angle = (forward ? -90.0f : 90.0f) * static_cast<float>(i) / n;
        if (!cut(RadiatingPlane(x, angle), m, zGrows,
                 [&](int32_t J, const T3DCoordinate& P) { grid[static_cast<size_t>(J)][static_cast<size_t>(i)] = P; }))
          return missed(5521, i);
      }
      TCutCurves curves(mesh, MakePlane(0, 1, 0, 0));
      if (curves.Count() == 0) return missed(5521, n);
      const float limit = n > 0 ? grid[0][static_cast<size_t>(n) - 1].X : min.X;
      for (int32_t c = 0; c < curves.Count(); ++c) {
        std::vector<T3DCoordinate> points = PointsOf(curves[c]);
        if (points.empty()) continue;
        // The profile runs from the fan's own end, where the fan planes' cuts begin at the
        // keel, towards the far end and up it; both of its ends may stand equally high.
        if (forward ? points.front().X > points.back().X : points.front().X < points.back().X)
          std::reverse(points.begin(), points.end());
        // Drops the profile points at or before the neighbouring column's first point, so the two
        // columns do not cross, but leaves at least two points. For mmRadiatingForw, X values 0,
        // 1, 2, 5 with a limit of 1.5 leave 2 and 5.
        while (points.size() >= 3 && (forward ? points.front().X <= limit : points.front().X >= limit))
          points.erase(points.begin());
        const std::vector<T3DCoordinate> steps = EqualSteps(points, m);
        for (int32_t j = 0; j <= m; ++j) grid[static_cast<size_t>(j)][static_cast<size_t>(n)] = steps[static_cast<size_t>(j)];
      }
      break;
    }
  }

  if (FCloseAtTop) {
    // Remains the index of the last hull row while closing rows are appended, so each new row is
    // worked out from the hull's edge and not from the row before it.
    const size_t top = static_cast<size_t>(m);
    for (int32_t k = 1; k <= FTopPanels; ++k) {
      std::vector<T3DCoordinate> row = grid[top];
      // Falls evenly to 0. With two panels, a top Y of 4 and a first-row Y of 0, the added rows
      // lie at Y = 2 and Y = 0. X and Z stay those of the top row.
      const float f = static_cast<float>(FTopPanels - k) / FTopPanels;
      for (size_t c = 0; c < row.size(); ++c)
        row[c].Y = FMethod == mmWaterlines ? grid[top][c].Y * f : grid[0][c].Y + (grid[top][c].Y - grid[0][c].Y) * f;
      grid.push_back(std::move(row));
    }
  }
  // Runs after the closing rows are added, so that the outermost row is the real boundary of the
  // grid.
  SeparateBoundaries(grid);

  // The clipped hull could not go earlier, as every cut is taken from it.
  mesh.Clear();
  std::vector<std::vector<TNavoPolyMeshPoint*>> points(grid.size());
  for (size_t r = 0; r < grid.size(); ++r)
    for (const T3DCoordinate& p : grid[r]) points[r].push_back(mesh.AddPoint(p));
  for (size_t r = 1; r < grid.size(); ++r)
    for (size_t c = 1; c < grid[r].size(); ++c) {
      // The same corner order for every panel gives neighbours a consistent facing. Changing it
      // would flip the normals, and the ordering of the cuts above depends on it.
      TNavoPolyMeshPoint* const quad[4] = {points[r][c], points[r - 1][c], points[r - 1][c - 1], points[r][c - 1]};
      if (TNavoPolyMeshFace* face = mesh.AddFace(quad, 4)) face->SetShellElement(true);
    }
  // An edge with a single face lies on the rim of the panel mesh.
  for (int32_t e = 0; e < mesh.NumberOfEdges(); ++e)
    if (mesh.Edge(e)->NumberOfFaces() == 1) mesh.Edge(e)->SetCrease(true);
  return true;
}

void TNavoCFDMesh::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoCFDMesh::Draw(TNavoViewportInterface& Viewport) {
  TNavoPolyMesh& mesh = Surface();
  mesh.SetColor(FColor);
  mesh.Draw(Viewport);
  if (FShowNormals) DrawNormals(Viewport);
}

// Reads FSurface directly, so the caller must have had it built; Draw does so through Surface().
void TNavoCFDMesh::DrawNormals(TNavoViewportInterface& Viewport) {
  const bool wireframe = Viewport.ViewportMode() == vmWireFrame;
  if (wireframe) {
    Viewport.SetPenColor(clBlack);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    Viewport.SetBrushStyle(bsClear);
  }
  for (int32_t f = 0; f < FSurface->NumberOfFaces(); ++f) {
    const TNavoPolyMeshFace* face = FSurface->Face(f);
    const T3DCoordinate c = face->Centre(), n = face->AverageNormal();
    const T3DCoordinate tip = MakePoint(c.X + n.X, c.Y + n.Y, c.Z + n.Z);
    if (!wireframe) {
      // In the shaded modes the line goes through the depth buffer, so nearer panels can hide it;
      // in wireframe it is drawn flat on the canvas with a dot at the panel's centre.
      Viewport.DrawLineToZBuffer(1, c, tip, 0, 0, 0);
      continue;
    }
    const TPoint p = Viewport.Project(c), q = Viewport.Project(tip);
    TCanvas& canvas = Viewport.DrawingCanvas();
    canvas.Ellipse(p.X - 1, p.Y - 1, p.X + 1, p.Y + 1);
    canvas.MoveTo(p.X, p.Y);
    canvas.LineTo(q.X, q.Y);
  }
}

void TNavoCFDMesh::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // Asking for the extents may trigger a build, hence the cast in a const method. An empty mesh
  // leaves Min and Max as the caller passed them.
  TNavoPolyMesh& mesh = const_cast<TNavoCFDMesh*>(this)->Surface();
  if (mesh.NumberOfFaces() > 0) mesh.Extents(Min, Max);
}

// The order of the calls is the order in the file, so a new field belongs at the end under its own
// version. The layer choice is not part of the record.
void TNavoCFDMesh::Transfer(TNavoFieldTransfer& t) {
  // Counts are held to the range the setters allow: 0 would divide the hull by zero.
  const auto clamp = [](int32_t& Count) { Count = ClampCount(Count); };
  t.Field(FDescription);
  // The box the panels cover: along the ship, and from its top down.
  t.Bounds(FAft, FForward, 0);
  t.Bounds(FTop, FBottom, 2);
  t.Field(FColCount, clamp);
  t.Field(FRowCount, clamp);
  t.Field(FColor);
  // A stored number outside 0..3, such as 7, becomes mmStations, so the switch in Rebuild always
  // finds a case.
  t.As<int32_t>(FMethod, [](int32_t Method) {
    return Method >= mmRadiatingAft && Method <= mmWaterlines ? static_cast<TNavoCFDMeshMethod>(Method) : mmStations;
  });
  t.Since(fv366, [&] {
    t.Field(FShowNormals);
    t.Field(FCloseAtTop);
  });
  t.Since(fv369, [&] { t.Field(FTopPanels, clamp); });
}

void TNavoCFDMesh::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  // Transfer serves both directions and so cannot be const.
  const_cast<TNavoCFDMesh*>(this)->Transfer(transfer);
}

void TNavoCFDMesh::LoadBinary(TNavoFileBuffer& Source) {
  // Older records lack these fields and Transfer then skips them, so they need their defaults
  // beforehand or the previous values would remain.
  FShowNormals = FCloseAtTop = false;
  FTopPanels = 1;
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer);
  // After a failed read the fields may be incomplete, so they are not checked and the buffer's
  // error is left to tell the caller.
  if (!Source.Error()) {
    const std::string name = FormatUserString(5522, {FDescription});
    RefuseUnplacedCoordinate<TNavoModelReadError>(FAft, 3060 /* aft end */, name);
    RefuseUnplacedCoordinate<TNavoModelReadError>(FForward, 3061 /* forward end */, name);
    RefuseUnplacedCoordinate<TNavoModelReadError>(FTop, 3062 /* top */, name);
    RefuseUnplacedCoordinate<TNavoModelReadError>(FBottom, 3063 /* bottom */, name);
  }
  SetBuild(false);
}

}  // namespace navo
