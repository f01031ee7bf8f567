/*
 * Writes the hull's lines as a grid of polylines whose vertices lie where the cuts cross each
 * other, as DXF entities or as plain coordinate text. The cuts of all four kinds are gathered
 * first; each curve then takes its ends, its knuckles and its crossings with the other cuts'
 * planes, sorted along the curve. A crossing is replaced by a point found on the hull's triangles
 * and cached per pair of cuts, so that two crossing lines share the same vertex. Crease-edge runs
 * follow, divided by the same planes, and both go through one output routine.
 */
#include "exchange/model_files/dxf_grid.h"

#include <cmath>
#include <map>
#include <memory>

#include "foundation/faster_list.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/curves/polyline.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf_writer.h"
#include "geometry/formatting.h"
#include "geometry/intersections.h"
#include "geometry/sorting.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "platform/colors.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Signed: the sign tells the side of the plane, and the value is a true distance when the normal
// has unit length. Doubles limit the cancellation between large float terms.
double GridPlaneDistance(const T3DPlane& Plane, const T3DCoordinate& P) {
  return double(Plane.a) * P.X + double(Plane.b) * P.Y + double(Plane.c) * P.Z + double(Plane.d);
}

// Interpolates to where the signed distance becomes zero: -1 at A and 3 at B give f = 0.25, a
// quarter of the way to B. Equal distances would divide by zero; for an edge lying in the plane, A
// stands for the whole edge.
T3DCoordinate GridMeetingPoint(const T3DCoordinate& A, const T3DCoordinate& B, double DA, double DB) {
  if (DA == DB) return A;
  const double f = -DA / (DB - DA);
  return {static_cast<float>(A.X + (double(B.X) - A.X) * f), static_cast<float>(A.Y + (double(B.Y) - A.Y) * f),
          static_cast<float>(A.Z + (double(B.Z) - A.Z) * f)};
}

// Zero counts as meeting, so a corner exactly on the plane is met by both edges that share it.
bool GridEdgeMeets(double DA, double DB) { return (DA <= 0 && 0 <= DB) || (DA >= 0 && 0 >= DB); }

// T is the parameter on the curve and serves only for sorting; P is the vertex written, which for
// a crossing comes from the hull's triangles rather than from the curve.
struct TGridPoint {
  float T;
  T3DCoordinate P;
};

class TGrid {
 public:
  // The cuts are borrowed from the ship, and their positions in FCuts identify them from here on,
  // also as cache keys, so the list must not change afterwards.
  TGrid(TNavoShip& Ship, bool Text) : FShip(Ship), FText(Text), FWriter(FLines) {
    for (auto* list : {&Ship.Stations(), &Ship.Buttocks(), &Ship.Waterlines(), &Ship.Diagonals()})
      for (int32_t i = 0; i < list->Count(); ++i) FCuts.push_back((*list)[i]);
  }

  // Meant to be called once per object, since the collected lines are moved out at the end. Text
  // output has no section around it.
  std::vector<std::string> Lines() {
    if (!FText) FLines.insert(FLines.end(), {"0\r\nSECTION", "2\r\nENTITIES"});
    for (size_t i = 0; i < FCuts.size(); ++i) WriteCut(i);
    WriteKnuckleLines();
    if (!FText) FLines.insert(FLines.end(), {"0\r\nENDSEC", "0\r\nEOF"});
    return std::move(FLines);
  }

 private:
  // The buttock in the centre plane: neither written nor a crossing plane.
  bool Centreline(size_t I) const {
    return FCuts[I]->FIntersectionType == fiButtock && std::fabs(FCuts[I]->FPlane.d) < 1e-4f;
  }

  // The hull's points on the planes of cuts I and J, worked out once for the pair so that
  // both cuts' lines take the very same points.
  const std::vector<T3DCoordinate>& SurfacePoints(size_t I, size_t J) {
    // Ordering the pair makes (5, 2) and (2, 5) the same key, and also fixes which plane is
    // applied first, so the result doesn't depend on which cut asks.
    const auto key = std::make_pair(std::min(I, J), std::max(I, J));
    auto found = FPairs.find(key);
    if (found != FPairs.end()) return found->second;
    const T3DPlane& p = FCuts[key.first]->FPlane;
    const T3DPlane& q = FCuts[key.second]->FPlane;
    std::vector<T3DCoordinate> points;
    TNavoSubdivisionSurface& surface = FShip.Surface();
    for (int32_t l = 0; l < surface.NumberOfLayers(); ++l) {
      const TNavoSubdivisionLayer* layer = surface.GetLayer(l);
      // Boxes of layers and then of control faces are tested against both planes, so the triangles
      // are visited only where both planes can pass.
      if (!layer->UseForIntersections() || !PlaneIntersectsBox(layer->Min(), layer->Max(), p) ||
          !PlaneIntersectsBox(layer->Min(), layer->Max(), q))
        continue;
      for (const TNavoSubdivisionControlFace* face : layer->Faces()) {
        if (!PlaneIntersectsBox(face->Min(), face->Max(), p) || !PlaneIntersectsBox(face->Min(), face->Max(), q))
          continue;
        for (int32_t c = 0; c < face->ChildCount(); ++c) AddChildPoints(*face->GetChild(c), p, q, points);
      }
    }
    // An empty result is cached too. The returned reference stays valid while other pairs are
    // added, because a map doesn't move its elements.
    return FPairs.emplace(key, std::move(points)).first->second;
  }

  static void AddChildPoints(const TNavoSubdivisionFace& Child, const T3DPlane& P, const T3DPlane& Q,
                             std::vector<T3DCoordinate>& Points) {
    const int32_t n = Child.NumberOfpoints();
    if (n < 3) return;
    const T3DCoordinate p0 = Child.GetPoint(0)->Coordinate();
    // The face is split into a fan around corner 0: a quad gives the triangles 0-1-2 and 0-2-3.
    for (int32_t k = 2; k < n; ++k) {
      T3DCoordinate point;
      if (!TrianglePointOnPlanes(P, Q, p0, Child.GetPoint(k - 1)->Coordinate(), Child.GetPoint(k)->Coordinate(), point))
        continue;
      bool known = false;
      // Neighbouring triangles that share an edge can yield the same point, so one closer than
      // 1e-4 to a point already found, on whichever face, is dropped.
      for (const T3DCoordinate& other : Points) known = known || PointDistance(other, point) < 1e-4f;
      if (!known) Points.push_back(point);
    }
  }

  void WriteCut(size_t I) {
    TNavoIntersection& cut = *FCuts[I];
    // The curves must be up to date before they are walked, and Count and Items are read only
    // after this.
    if (!cut.Build()) cut.Rebuild();
    if (Centreline(I)) return;
    const std::string layer = "Layer_" + std::to_string(static_cast<int>(cut.FIntersectionType));
    for (int32_t c = 0; c < cut.Count(); ++c) WriteCurve(I, *cut.Items(c), layer);
  }

  void WriteCurve(size_t I, TNavoSpline& S, const std::string& Layer) {
    // The ends are always included, so a curve that no other cut crosses is still written. A
    // knuckle at an end repeats a point, which the filter below removes.
    std::vector<TGridPoint> grid{{0.0f, S.Value(0.0L)}, {1.0f, S.Value(1.0L)}};
    for (int32_t k = 0; k < S.NumberOfPoints(); ++k)
      if (S.Knuckle(k)) grid.push_back({S.Parameter(k), S.Points(k)});
    for (size_t j = 0; j < FCuts.size(); ++j) {
      if (j == I || Centreline(j)) continue;
      TNavoIntersectionData crossings;
      if (!S.IntersectPlane(FCuts[j]->FPlane, crossings)) continue;
      for (int32_t m = 0; m < crossings.NumberOfIntersections; ++m) {
        // The curve supplies the parameter and the rough position, the hull the exact point. Where
        // the hull has no point on both planes, the crossing is left out.
        const std::vector<T3DCoordinate>& points = SurfacePoints(I, j);
        if (points.empty()) continue;
        const T3DCoordinate& c = crossings.Points[static_cast<size_t>(m)];
        size_t best = 0;
        for (size_t k = 1; k < points.size(); ++k)
          if (PointDistance(points[k], c) < PointDistance(points[best], c)) best = k;
        // A lone candidate is taken at whatever distance. Among several, the nearest must lie
        // within 10 model units of the curve's crossing, otherwise the crossing is skipped.
        if (points.size() > 1 && !(PointDistance(points[best], c) < 10.0f)) continue;
        grid.push_back({crossings.Parameters[static_cast<size_t>(m)], points[best]});
      }
    }
    // Each position takes in turn any later point of a smaller parameter.
    for (size_t i = 0; i < grid.size(); ++i)
      for (size_t j = i + 1; j < grid.size(); ++j)
        if (grid[j].T < grid[i].T) std::swap(grid[i], grid[j]);
    // Compares each point with the last one kept, so of several coinciding neighbours the first in
    // curve order survives. A curve reduced to one point isn't written.
    std::vector<T3DCoordinate> kept;
    for (const TGridPoint& g : grid)
      if (kept.empty() || !(PointDistance(g.P, kept.back()) < 1e-4f)) kept.push_back(g.P);
    if (kept.size() > 1) Write(kept, Layer, FindDXFColorIndex(FCuts[I]->GetColor()), FCuts[I]->Description());
  }

  void WriteKnuckleLines() {
    TFasterList runs;
    FShip.Surface().ExtractAllEdgeLoops(runs);
    std::vector<std::unique_ptr<TFasterList>> owned;
    // The run lists are owned here and freed on return, while their points still belong to the
    // surface.
    for (int32_t i = 0; i < runs.Count(); ++i) owned.emplace_back(runs.ItemAs<TFasterList>(i));
    for (const auto& run : owned) {
      TNavoPolyLine line;
      for (int32_t k = 0; k < run->Count(); ++k) line.Add(run->ItemAs<TNavosubdivisionPoint>(k)->Coordinate());
      // Vertices come only from the ends and the plane crossings, evaluated on the run's own
      // polyline; the hull-point cache isn't used here.
      TFloatArray params{0.0f, 1.0f};
      for (size_t j = 0; j < FCuts.size(); ++j) {
        if (Centreline(j)) continue;
        TNavoIntersectionData crossings;
        if (!line.IntersectPlane(FCuts[j]->FPlane, crossings)) continue;
        for (int32_t m = 0; m < crossings.NumberOfIntersections; ++m)
          params.push_back(crossings.Parameters[static_cast<size_t>(m)]);
      }
      int32_t count = static_cast<int32_t>(params.size());
      // Crossings were gathered cut by cut and need sorting along the run; count is read back
      // afterwards and limits the loop below.
      SortValues(params, count, true);
      if (count <= 1) continue;
      std::vector<T3DCoordinate> points;
      for (int32_t k = 0; k < count; ++k) points.push_back(line.Value(params[static_cast<size_t>(k)]));
      Write(points, "edges", FindDXFColorIndex(clRed), GetUserString(5184));
    }
  }

  void Write(const std::vector<T3DCoordinate>& Points, const std::string& Layer, int32_t Color,
             const std::string& Description) {
    // In DXF mode the writer appends to FLines and Description is unused; in text mode Layer and
    // Color are. A text block is the description, one "x, y, z" line per point and an empty line
    // as separator.
    if (!FText) {
      FWriter.Polyline3D(Layer, Color, Points);
      return;
    }
    FLines.push_back(Description);
    for (const T3DCoordinate& p : Points) {
      std::string x, y, z;
      FormatValue(4, x, p.X);
      FormatValue(4, y, p.Y);
      FormatValue(4, z, p.Z);
      FLines.push_back(x + ", " + y + ", " + z);
    }
    FLines.emplace_back();
  }

  TNavoShip& FShip;
  bool FText;
  std::vector<std::string> FLines;
  // Has to stay declared after FLines, which it is constructed with, because members are
  // initialised in order of declaration.
  TNavoDXFWriter FWriter;
  std::vector<TNavoIntersection*> FCuts;
  std::map<std::pair<size_t, size_t>, std::vector<T3DCoordinate>> FPairs;
};

}  // namespace

// Cuts the triangle with P to get a segment, then the segment with Q. For (0,0,0), (4,0,0),
// (0,4,0) with P at x = 1 and Q at y = 1, the segment runs from (1,0,0) to (1,3,0); its distances
// to Q are -1 and 2, so the point is (1,1,0). Result is assigned only when true is returned.
bool TrianglePointOnPlanes(const T3DPlane& P, const T3DPlane& Q, const T3DCoordinate& A, const T3DCoordinate& B,
                           const T3DCoordinate& C, T3DCoordinate& Result) {
  const T3DCoordinate corners[3] = {A, B, C};
  std::vector<T3DCoordinate> meeting;
  // The edges third → first, first → second, second → third.
  for (int32_t e = 0; e < 3; ++e) {
    const T3DCoordinate& from = corners[(e + 2) % 3];
    const T3DCoordinate& to = corners[e];
    const double df = GridPlaneDistance(P, from), dt = GridPlaneDistance(P, to);
    if (GridEdgeMeets(df, dt)) meeting.push_back(GridMeetingPoint(from, to, df, dt));
  }
  if (meeting.size() == 1) {
    if (!(std::fabs(GridPlaneDistance(Q, meeting[0])) < 1e-4)) return false;
    Result = meeting[0];
    return true;
  }
  // Three meetings, as when the triangle or one of its edges lies in P, define no single segment
  // and give no point.
  if (meeting.size() != 2) return false;
  const double d0 = GridPlaneDistance(Q, meeting[0]), d1 = GridPlaneDistance(Q, meeting[1]);
  if (!GridEdgeMeets(d0, d1)) return false;
  Result = GridMeetingPoint(meeting[0], meeting[1], d0, d1);
  return true;
}

// Each call builds a new TGrid, so cached hull points never outlive one export and a changed hull
// is computed afresh.
std::vector<std::string> DXFGridLines(TNavoShip& Ship, bool Text) { return TGrid(Ship, Text).Lines(); }

}  // namespace navo
