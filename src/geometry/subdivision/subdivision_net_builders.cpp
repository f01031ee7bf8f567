// Operations that build new parts of the control net in one go: extruding control edges
// (by a vector, or in steps towards the centre plane), building a net from a grid of
// coordinates, and replacing the control net by the mesh of one Catmull-Clark step.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/user_string_format.h"
#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

// The distinct points among Candidates, in their order.
std::vector<TNavoSubdivisionControlPoint*> Distinct(std::initializer_list<TNavoSubdivisionControlPoint*> Candidates) {
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (TNavoSubdivisionControlPoint* p : Candidates) {
    // Dropping nulls and later repeats keeps the winding of a face: {a, b, b, c} becomes {a, b,
    // c}, so a quadrilateral with a collapsed side turns into a triangle. The callers below count
    // what is left before they ask for a face.
    if (p != nullptr && std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
  }
  return points;
}

// Does nothing when the two points have no edge between them, so callers may pass neighbours whose
// face was never made.
void MakeCrease(TNavoSubdivisionSurface& S, const TNavosubdivisionPoint* A, const TNavosubdivisionPoint* B) {
  if (TNavoSubdivisionEdge* e = S.EdgeExists(A, B)) e->SetCrease(true);
}

}  // namespace

// Works in two passes: first one moved copy for each distinct end point, then one quadrilateral
// for each edge. Making the points first lets edges that meet at a point share its copy, so their
// new faces join up. On return Edges holds the new outer edges in place of the old ones.
void TNavoSubdivisionSurface::ExtrudeEdges(TFasterList& Edges, const T3DCoordinate& Direction) {
  const int32_t pointsBefore = NumberOfControlPoints();
  const int32_t edgesBefore = NumberOfControlEdges();
  const int32_t facesBefore = NumberOfControlFaces();
  std::vector<TNavoSubdivisionControlPoint*> ends;
  std::unordered_map<const TNavosubdivisionPoint*, TNavoSubdivisionControlPoint*> moved;
  for (int32_t i = 0; i < Edges.Count(); ++i) {
    auto* edge = Edges.ItemAs<TNavoSubdivisionControlEdge>(i);
    for (TNavosubdivisionPoint* p : {edge->StartPoint(), edge->EndPoint()}) {
      // The null entry only marks the point as seen; the real copy is filled in below. The vector
      // keeps the order of first sight, so new points are not added in the order of the hash map.
      if (!moved.count(p)) {
        moved[p] = nullptr;
        ends.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
      }
    }
  }
  for (TNavoSubdivisionControlPoint* p : ends) {
    TNavoSubdivisionControlPoint* q = AddControlPoint();
    q->SetCoordinate(VectorSum(p->Coordinate(), Direction));
    moved[p] = q;
  }
  std::vector<TNavoSubdivisionControlEdge*> made;
  for (int32_t i = 0; i < Edges.Count(); ++i) {
    auto* edge = Edges.ItemAs<TNavoSubdivisionControlEdge>(i);
    auto* s = static_cast<TNavoSubdivisionControlPoint*>(edge->StartPoint());
    auto* e = static_cast<TNavoSubdivisionControlPoint*>(edge->EndPoint());
    TNavoSubdivisionControlPoint* s2 = moved[s];
    TNavoSubdivisionControlPoint* e2 = moved[e];
    // The face runs along the old edge from end to start, which agrees in orientation with a
    // neighbour that runs it from start to end.
    if (TNavoSubdivisionControlFace* face = AddControlFace({e, s, s2, e2}, true, nullptr)) {
      face->SetLayer(FActiveLayer);
    }
    if (auto* side = static_cast<TNavoSubdivisionControlEdge*>(EdgeExists(s2, e2))) made.push_back(side);
    // A corner point passes its sharpness on: the side edge that leaves it becomes a crease. Both
    // edges that meet at such a point ask for the same side edge, which does no harm.
    if (s->VertexType() == svCorner) MakeCrease(*this, s, s2);
    if (e->VertexType() == svCorner) MakeCrease(*this, e, e2);
    edge->SetCrease(true);
  }
  // The caller's list is emptied only now, because both loops above read the old edges from it.
  Edges.Clear();
  for (TNavoSubdivisionControlEdge* e : made) Edges.Add(e);
  // The counts from before the call, plus one: with 8 points at the start, the first argument is
  // 9, the number of the first new point when counting from one.
  Initialize(pointsBefore + 1, edgesBefore + 1, facesBefore + 1);
  SetBuild(false);
}

// Each chain of edges becomes a grid of points, with the chain as its first line and the last line
// on the centre plane Y = 0; the cells of that grid become faces. A curve percentage near zero
// gives straight steps, other values follow a circular arc in the YZ plane.
void TNavoSubdivisionSurface::ExtrudeEdges(TFasterList& Edges, int32_t NoSteps, float CurvPercentage) {
  const int32_t pointsBefore = NumberOfControlPoints();
  const int32_t edgesBefore = NumberOfControlEdges();
  const int32_t facesBefore = NumberOfControlFaces();
  std::vector<TNavoSubdivisionControlEdge*> copy;
  // IsolateEdges is handed the caller's list itself, so the edges that must become creases at the
  // end are remembered here first.
  for (int32_t i = 0; i < Edges.Count(); ++i) copy.push_back(Edges.ItemAs<TNavoSubdivisionControlEdge>(i));
  TFasterList chains;
  IsolateEdges(Edges, chains);
  // The arc formula below divides by the rise b, which is zero when the percentage is, so flat
  // cases take the linear path.
  const bool straight = std::fabs(CurvPercentage) <= 1e-5f;
  for (int32_t c = 0; c < chains.Count(); ++c) {
    // Takes ownership before the test of NoSteps, so the list of this chain is freed on every way
    // out of the loop body.
    std::unique_ptr<TFasterList> chain(chains.ItemAs<TFasterList>(c));
    if (NoSteps < 1) continue;
    const int32_t n = chain->Count();
    std::vector<std::vector<TNavoSubdivisionControlPoint*>> grid(n);
    for (int32_t j = 0; j < n; ++j) {
      auto* p = chain->ItemAs<TNavoSubdivisionControlPoint>(j);
      const T3DCoordinate c0 = p->Coordinate();
      grid[j].push_back(p);
      for (int32_t k = 1; k <= NoSteps; ++k) {
        // A point already on the centre plane has nowhere to go and stands in for all its own
        // steps. Cells beside it then have repeated corners: one such point gives triangles, two
        // neighbouring ones leave fewer than three corners and no face.
        if (std::fabs(c0.Y) <= 1e-4f) {
          grid[j].push_back(p);
          continue;
        }
        // The last step has f = 1 and lands on the plane. With 4 steps and Y = 2, the straight
        // path gives 1.5, 1, 0.5 and 0.
        const long double f = static_cast<long double>(k) / NoSteps;
        T3DCoordinate q;
        if (straight) {
          q = T3DCoordinate{c0.X, static_cast<float>((1.0L - f) * c0.Y), c0.Z};
        } else {
          const long double a = std::fabs(static_cast<long double>(c0.Y));
          const long double b = CurvPercentage * 0.01L * a;
          // Radius of the circle through a chord of half width a with rise b. For Y = 4 and 50
          // percent, a = 4, b = 2 and r = 20 / 4 = 5. The start angle is atan(3 / 4), about 36.87
          // degrees, which gives back Y = 4 and the old Z; at 90 degrees Y is 0 and Z is higher by
          // 2.
          const long double r = (a * a + b * b) / (2.0L * b);
          constexpr long double kDegrees = 57.295779513082320876798L;
          const long double phi0 = std::atan((r - b) / a) * kDegrees;
          const long double phi = (phi0 + (90.0L - phi0) * f) / kDegrees;
          q = T3DCoordinate{c0.X, static_cast<float>(r * std::cos(phi)),
                            static_cast<float>(r * std::sin(phi) + (b + c0.Z - r))};
        }
        TNavoSubdivisionControlPoint* made = AddControlPoint();
        made->SetCoordinate(q);
        grid[j].push_back(made);
      }
    }
    for (int32_t j = 1; j < n; ++j) {
      for (int32_t k = 0; k < NoSteps; ++k) {
        std::vector<TNavoSubdivisionControlPoint*> corners =
            Distinct({grid[j][k], grid[j - 1][k], grid[j - 1][k + 1], grid[j][k + 1]});
        if (corners.size() < 3) continue;
        if (TNavoSubdivisionControlFace* face = AddControlFace(corners, true, nullptr)) face->SetLayer(FActiveLayer);
      }
    }
  }
  // The original edges become creases after the faces are in place, which keeps the fold between
  // old and new faces sharp.
  for (TNavoSubdivisionControlEdge* e : copy) e->SetCrease(true);
  Initialize(pointsBefore + 1, edgesBefore + 1, facesBefore + 1);
  SetBuild(false);
}

void TNavoSubdivisionSurface::ImportGrid(const TNavoCoordinateGrid& Points, int32_t Cols, int32_t Rows,
                                         TNavoSubdivisionLayer* Layer, bool InterpolateCornerpoints,
                                         bool SkipInteriorPoints, bool SetCreaseEdges) {
  // Both checks run before the first point is added, so a grid that is too small throws and leaves
  // the net as it was. Rows longer than Cols pass, and their surplus is ignored.
  if (Rows < 0 || Cols < 0 || Rows > static_cast<int32_t>(Points.size())) {
    throw TNavoGeometryError(
        FormatUserString(6003, {std::to_string(Points.size()), std::to_string(Rows), std::to_string(Cols)}));
  }
  for (int32_t i = 0; i < Rows; ++i) {
    if (static_cast<int32_t>(Points[i].size()) < Cols) {
      throw TNavoGeometryError(FormatUserString(6004, {std::to_string(i), std::to_string(Cols)}));
    }
  }
  if (Rows == 0 || Cols == 0) return;
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> grid;
  // Keeps the four extreme points alone and carries on as a 2 by 2 grid, so the code below makes
  // at most one face. A grid of 5 rows and 9 columns uses entries (0,0), (0,8), (4,0) and (4,8).
  if (SkipInteriorPoints) {
    grid = {{AddControlPoint(Points[0][0]), AddControlPoint(Points[0][Cols - 1])},
            {AddControlPoint(Points[Rows - 1][0]), AddControlPoint(Points[Rows - 1][Cols - 1])}};
    Rows = Cols = 2;
  } else {
    grid.resize(Rows);
    for (int32_t i = 0; i < Rows; ++i) {
      for (int32_t j = 0; j < Cols; ++j) grid[i].push_back(AddControlPoint(Points[i][j]));
    }
  }
  for (int32_t i = 1; i < Rows; ++i) {
    for (int32_t j = 1; j < Cols; ++j) {
      std::vector<TNavoSubdivisionControlPoint*> corners =
          Distinct({grid[i][j], grid[i][j - 1], grid[i - 1][j - 1], grid[i - 1][j]});
      if (corners.size() > 2) AddControlFace(corners, true, Layer);
    }
  }
  // The corner settings further down belong to the crease option too: without it no vertex type is
  // changed here.
  if (!SetCreaseEdges) return;
  // Only the outline is creased: first and last row here, first and last column in the next loop.
  for (int32_t j = 1; j < Cols; ++j) {
    MakeCrease(*this, grid[0][j - 1], grid[0][j]);
    MakeCrease(*this, grid[Rows - 1][j - 1], grid[Rows - 1][j]);
  }
  for (int32_t i = 1; i < Rows; ++i) {
    MakeCrease(*this, grid[i - 1][0], grid[i][0]);
    MakeCrease(*this, grid[i - 1][Cols - 1], grid[i][Cols - 1]);
  }
  for (const auto& row : grid) {
    for (TNavoSubdivisionControlPoint* p : row) {
      // In a regular grid only the four outer corners lie in a single face; points on a border
      // have two and interior points four.
      if (p->NumberOfFaces() < 2) p->SetVertexType(svCorner);
    }
  }
  // The loop above passes over a grid corner that lies in two or more faces; this sets it as well.
  if (InterpolateCornerpoints && Rows >= 2 && Cols >= 2) {
    for (TNavoSubdivisionControlPoint* p : {grid[0][0], grid[0][Cols - 1], grid[Rows - 1][0], grid[Rows - 1][Cols - 1]}) {
      p->SetVertexType(svCorner);
    }
  }
}

// Copies the subdivided points, edges, child faces and curves into a scratch surface as control
// elements, then clears the own net and takes over the scratch one. The old net must live until
// the copying is done, since the mesh is read through it.
void TNavoSubdivisionSurface::SubdivideControlnet() {
  // The copy needs the Catmull-Clark mesh of level 1: the mode goes through its setter,
  // which drops a mesh of the other mode, and a surface that is not built is built
  // first, so that a net never built is not replaced by an empty copy.
  const TNavoSubdivisionMode savedMode = FSubdivisionMode;
  SetSubdivisionMode(fmCatmullClark);
  SetDesiredSubdivisionLevel(1);
  if (!FBuild) Rebuild();
  MakePendingElements();

  // The scratch surface needs at least as many layers as this one, because faces are filed below
  // by the layer index of their parent.
  TNavoSubdivisionSurface scratch;
  while (scratch.NumberOfLayers() < NumberOfLayers()) scratch.AddNewLayer();
  std::unordered_map<const TNavosubdivisionPoint*, TNavoSubdivisionControlPoint*> pointFor;
  for (const auto& p : FPoints) {
    TNavoSubdivisionControlPoint* q = scratch.AddControlPoint();
    q->SetCoordinateDirect(p->Coordinate());
    q->SetVertexType(p->VertexType());
    pointFor[p.get()] = q;
  }
  // Links the edge by hand: both ends learn of it before ownership moves to the scratch surface.
  // The raw pointers stay good, as only the owner changes. Both ends must already have a copy in
  // pointFor.
  auto copyEdge = [&](const TNavoSubdivisionEdge& E) {
    auto edge = std::make_unique<TNavoSubdivisionControlEdge>(&scratch);
    edge->SetControlEdge(true);
    TNavoSubdivisionControlPoint* a = pointFor[E.StartPoint()];
    TNavoSubdivisionControlPoint* b = pointFor[E.EndPoint()];
    edge->SetStartPoint(a);
    edge->SetEndPoint(b);
    a->AddEdge(edge.get());
    b->AddEdge(edge.get());
    edge->SetCreaseDirect(E.Crease());
    scratch.AdoptControlEdge(std::move(edge));
  };
  // All edges must exist before the faces are made, because the face loop only looks edges up.
  // They come from two places: the surface's own list and the interior edges of each control face.
  for (const auto& e : FEdges) copyEdge(*e);
  for (const auto& face : FControlFaces) {
    for (const auto& e : face->InteriorEdges()) copyEdge(*e);
  }
  for (const auto& face : FControlFaces) {
    // A face without a layer, or with a negative index, goes to layer 0.
    const int32_t layerIndex = std::max(face->Layer() != nullptr ? face->Layer()->LayerIndex() : 0, 0);
    for (const auto& child : face->Children()) {
      auto owned = std::make_unique<TNavoSubdivisionControlFace>(&scratch);
      TNavoSubdivisionControlFace* f = owned.get();
      scratch.AdoptControlFace(std::move(owned));
      for (const TNavosubdivisionPoint* p : child->Points()) f->AddPoint(pointFor[p]);
      const int32_t n = f->NumberOfpoints();
      // Pairs each corner with the one before it, wrapping at the start: for four corners 3-0,
      // 0-1, 1-2, 2-3. This tells the edges about their new face.
      for (int32_t k = 0; k < n; ++k) {
        if (TNavoSubdivisionEdge* e = EdgeBetween(f->GetPoint((k + n - 1) % n), f->GetPoint(k))) e->AddFace(f);
      }
      scratch.GetLayer(layerIndex)->AddControlFace(f);
    }
  }
  for (const auto& curve : FControlCurves) {
    auto copy = std::make_unique<TNavoSubdivisionControlCurve>(&scratch);
    const std::vector<TNavosubdivisionPoint*>& along = curve->SubdividedPoints();
    for (size_t k = 0; k < along.size(); ++k) {
      TNavoSubdivisionControlPoint* p = pointFor[along[k]];
      // The map lookup gives null for a point that has no copy; such a point is left out of the
      // new curve.
      if (p == nullptr) continue;
      copy->AddPoint(p);
      if (k > 0) {
        if (TNavoSubdivisionEdge* e = EdgeBetween(pointFor[along[k - 1]], p)) e->SetCurve(copy.get());
      }
    }
    copy->ResetToControlPoints();
    scratch.AddControlCurve(std::move(copy));
  }

  // The old net goes; the layers stay, emptied.
  SetBuild(false);
  for (auto& list : FSelections) list.clear();
  // The layers let go of their faces while the faces still exist; after the clearing below their
  // pointers would dangle.
  for (const auto& face : FControlFaces) {
    if (face->Layer() != nullptr) face->Layer()->DeleteControlFace(face.get());
  }
  FClearing = true;
  // Curves and faces go before the edges and points they refer to.
  FControlCurves.clear();
  FControlFaces.clear();
  FControlEdges.clear();
  FControlPoints.clear();
  FPointIndex.Clear();
  FDetachedEdges = 0;
  FClearing = false;
  TakeControlNet(scratch, false);

  SetSubdivisionMode(savedMode);
  SetBuild(false);
  FInitialized = true;
  // The listener is called last, when the new net and the caller's mode are both in place.
  if (OnChangeLayerData) OnChangeLayerData(this);
}

}  // namespace navo
