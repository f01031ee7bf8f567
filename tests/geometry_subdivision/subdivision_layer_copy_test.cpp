// Moved copies of a layer: the copy's refined mesh is the source's, turned and shifted,
// with its own sound topology; it draws without a new subdivision, agrees with a
// rebuild, and goes again without leaving references behind. Also the surface's
// clearing and destruction with copies and bound layer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/transformation_matrix.h"
#include "geometry_subdivision/mesh_consistency.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using testnets::TNet;

// One parameter set for the layer copy tests. Rotation holds angles in degrees about X, Y and Z,
// applied about Center, with Translation added afterwards. Name becomes part of the test's name,
// so it must be unique and hold just letters, digits or underscores.
struct TCopyCase {
  std::string Name;
  TNet Net;
  int32_t Level;
  T3DCoordinate Center;
  T3DCoordinate Translation;
  T3DCoordinate Rotation;
};

// The three side lengths differ, so a copy that mixes up axes gives other coordinates. The single
// crease gives the copy both creased and smooth edges to carry over.
TNet CreasedBox() {
  TNet net = testnets::Cube(2, 3, 4);
  net.Creases = {{0, 1}};
  return net;
}

// A grid of 3 by 3 faces on 16 points, numbered four to a row and bent along X so that it is not
// flat. The creases 5-6 and 9-10 join interior points, away from the boundary edges.
TNet CreasedGrid() {
  TNet net = testnets::Grid(3, 3, 1.0f, [](float x) { return 0.2f * x * x; });
  net.Creases = {{5, 6}, {9, 10}};
  return net;
}

// The cases separate shift from turn: the first has no rotation, the second has no translation,
// and the others combine both with a centre that is not the origin. Levels 1 to 3 vary how deep
// the copied mesh is.
std::vector<TCopyCase> Cases() {
  return {
      {"CubeLevel1Shift", CreasedBox(), 1, {}, {10, -2, 1}, {}},
      {"CubeLevel2TurnAboutZ", CreasedBox(), 2, {1, 1, 0}, {0, 0, 0}, {0, 0, 90}},
      {"GridLevel1TurnAndShift", CreasedGrid(), 1, {0.5f, -0.5f, 0.0f}, {3, 4, 5}, {15, -30, 45}},
      {"GridLevel2TurnAboutX", CreasedGrid(), 2, {0, 0, 1}, {-1, 0, 2}, {90, 0, 0}},
      {"GridLevel3TurnAboutY", CreasedGrid(), 3, {1, 0, 0}, {0, 2, 0}, {0, 60, 0}},
  };
}

// Gives the position a copied point must have: turn about the centre first, then shift. Callers
// compare with exact equality, so this has to go through the same float operations as the copy; a
// formula that is merely equal in mathematics could differ in the last bit. The sines and cosines
// are passed in the order Z, Y, X.
T3DCoordinate Mapped(const T3DCoordinate& P, const TCopyCase& C) {
  float cx, sx, cy, sy, cz, sz;
  CosSin(C.Rotation.X, cx, sx);
  CosSin(C.Rotation.Y, cy, sy);
  CosSin(C.Rotation.Z, cz, sz);
  return VectorSum(RotateCoordinateAbout(P, C.Center, cz, sz, cy, sy, cx, sx), C.Translation);
}

// A snapshot of the surface's list sizes, compared as a whole through the defaulted equality.
// ControlFaces leaves out faces made by a layer copy, while Faces does include their children.
struct TCounts {
  int32_t ControlPoints, ControlEdges, ControlFaces, Points, Edges, Faces;
  bool operator==(const TCounts&) const = default;
};

// The values are matched to the fields by position, so this order must follow the declaration in
// TCounts. All six are int32_t, and a swap would compile unnoticed.
TCounts CountsOf(const TNavoSubdivisionSurface& S) {
  return {S.NumberOfControlPoints(), S.NumberOfControlEdges(), S.NumberOfControlFaces(),
          S.NumberOfPoints(),        S.NumberOfEdges(),        S.NumberOfFaces()};
}

// Every face lists points that list the face, every side joins two consecutive corners
// through an edge that lists the face and is listed by both its ends; the same for the
// child faces and the refined edges of each control face.
void ExpectConsistent(const std::vector<TNavoSubdivisionControlFace*>& Faces) {
  // The fatal assertion returns from this lambda alone: a face with too few points skips its own
  // detailed check, and the loop goes on with the next one.
  auto checkFace = [](const TNavoSubdivisionFace* f) {
    ASSERT_GE(f->NumberOfpoints(), 3);
    testnets::ExpectFaceConsistent(f);
  };
  auto checkEdge = [](const TNavoSubdivisionEdge* e) { testnets::ExpectEdgeConsistent(e); };
  for (const TNavoSubdivisionControlFace* face : Faces) {
    checkFace(face);
    for (const auto& child : face->Children()) {
      checkFace(child.get());
      for (const TNavosubdivisionPoint* p : child->Points()) {
        // Goes from the point back to its faces and edges. This finds references that a walk from
        // the faces cannot see, such as a copied point that still lists a face of the source.
        for (const TNavoSubdivisionFace* f : p->Faces()) EXPECT_GE(f->IndexOfPoint(p), 0);
        for (const TNavoSubdivisionEdge* e : p->Edges()) EXPECT_TRUE(e->StartPoint() == p || e->EndPoint() == p);
      }
    }
    for (const auto& e : face->InteriorEdges()) checkEdge(e.get());
    for (const TNavoSubdivisionEdge* e : face->ControlEdges()) checkEdge(e);
  }
}

// The corners of every child of every face, in order.
std::vector<T3DCoordinate> ChildCorners(const std::vector<TNavoSubdivisionControlFace*>& Faces) {
  // A point shared by several children appears once for each of them. The order follows the faces,
  // their children and their corners, so two results can be compared index by index. A box at
  // level 1 gives 6 faces x 4 children x 4 corners = 96 entries.
  std::vector<T3DCoordinate> result;
  for (const TNavoSubdivisionControlFace* face : Faces) {
    for (const auto& child : face->Children()) {
      for (const TNavosubdivisionPoint* p : child->Points()) result.push_back(p->Coordinate());
    }
  }
  return result;
}

float Distance(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::sqrt(SquaredDistance(A, B));
}

// The level is set before Rebuild, so that one call refines the net down to the wanted level.
void BuildCase(TNavoSubdivisionSurface& S, const TCopyCase& C) {
  testnets::Build(S, C.Net);
  S.SetDesiredSubdivisionLevel(C.Level);
  S.Rebuild();
}

// The case's surface built at its level, with a new empty layer to copy into.
class SubdivisionLayerCopy : public ::testing::TestWithParam<TCopyCase> {
 protected:
  // The destination layer is added after the rebuild, so the copy starts from a surface that is
  // already refined. Tests that expect no new subdivision rely on this.
  void SetUp() override {
    BuildCase(s, GetParam());
    source = s.GetLayer(0);
    destination = s.AddNewLayer();
  }

  TNavoSubdivisionSurface s;
  // Both pointers refer to layers held by s and are not to be deleted here.
  TNavoSubdivisionLayer* source = nullptr;
  TNavoSubdivisionLayer* destination = nullptr;
};

TEST_P(SubdivisionLayerCopy, CopyIsTheTurnedAndShiftedMeshWithItsOwnSoundTopology) {
  const TCopyCase& c = GetParam();
  const TCounts before = CountsOf(s);
  // Kept to compare addresses after the copy: a rebuild would replace the refined points, so the
  // same pointer speaks for an untouched mesh.
  const TNavosubdivisionPoint* firstPoint = s.GetPoint(0);
  source->CopyGeometryWithoutSurfaceUpdate(destination, c.Center, c.Translation, c.Rotation);
  destination->RecalculateExtents();

  // No subdivision happened: the surface is built, at its level, on the same points.
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(s.CurrentSubdivisionLevel(), c.Level);
  EXPECT_EQ(s.GetPoint(0), firstPoint);
  // Faces only in the layer; the rest doubled in the surface's lists.
  const TCounts after = CountsOf(s);
  RecordProperty("points_edges_faces_before", testing::PrintToString(std::vector<int32_t>{
                                                  before.Points, before.Edges, before.Faces}));
  RecordProperty("points_edges_faces_after", testing::PrintToString(std::vector<int32_t>{
                                                 after.Points, after.Edges, after.Faces}));
  // For the 3 by 3 grid, control points go from 16 to 32 and control edges from 24 to 48, while
  // control faces stay at 9. The nine copied faces are found through CopiedControlFaces and their
  // layer instead.
  EXPECT_EQ(after.ControlFaces, before.ControlFaces);
  EXPECT_EQ(after.ControlPoints, 2 * before.ControlPoints);
  EXPECT_EQ(after.ControlEdges, 2 * before.ControlEdges);
  EXPECT_EQ(after.Points, 2 * before.Points);
  EXPECT_EQ(after.Edges, 2 * before.Edges);
  EXPECT_EQ(after.Faces, 2 * before.Faces);
  // Fatal, because the loop below uses the source's index to fetch the face in the destination.
  ASSERT_EQ(destination->Count(), source->Count());
  EXPECT_EQ(static_cast<int32_t>(s.CopiedControlFaces().size()), source->Count());

  // Collects the control corners and child corners of the source as the loop runs, for the later
  // check that the copy uses none of them.
  std::unordered_set<const TNavosubdivisionPoint*> sourcePoints;
  for (int32_t i = 0; i < source->Count(); ++i) {
    const TNavoSubdivisionControlFace* from = source->Items(i);
    const TNavoSubdivisionControlFace* to = destination->Items(i);
    EXPECT_EQ(to->Layer(), destination);
    ASSERT_EQ(to->NumberOfpoints(), from->NumberOfpoints());
    for (int32_t k = 0; k < from->NumberOfpoints(); ++k) {
      sourcePoints.insert(from->GetPoint(k));
      EXPECT_EQ(to->GetPoint(k)->Coordinate(), Mapped(from->GetPoint(k)->Coordinate(), c));
      EXPECT_EQ(to->GetPoint(k)->VertexType(), from->GetPoint(k)->VertexType());
      // The cast holds because the corners of a control face are control points. The check shows
      // that the surface has taken the copied point into its own list.
      EXPECT_TRUE(s.PointExists(static_cast<TNavoSubdivisionControlPoint*>(to->GetPoint(k))));
    }
    // Child counts must agree before the inner loop pairs children by index; the same index has to
    // mean the same part of the mesh in both layers.
    ASSERT_EQ(to->ChildCount(), from->ChildCount());
    EXPECT_EQ(to->EdgeCount(), from->EdgeCount());
    EXPECT_EQ(to->ControlEdgeCount(), from->ControlEdgeCount());
    EXPECT_EQ(to->InteriorPoints().size(), from->InteriorPoints().size());
    for (int32_t j = 0; j < from->ChildCount(); ++j) {
      const TNavoSubdivisionFace* a = from->GetChild(j);
      const TNavoSubdivisionFace* b = to->GetChild(j);
      ASSERT_EQ(b->NumberOfpoints(), a->NumberOfpoints());
      for (int32_t k = 0; k < a->NumberOfpoints(); ++k) {
        sourcePoints.insert(a->GetPoint(k));
        EXPECT_EQ(b->GetPoint(k)->Coordinate(), Mapped(a->GetPoint(k)->Coordinate(), c));
        EXPECT_GE(s.IndexOfPoint(b->GetPoint(k)), 0);
      }
    }
    for (int32_t j = 0; j < from->ControlEdgeCount(); ++j) {
      EXPECT_EQ(to->GetControlEdge(j)->Crease(), from->GetControlEdge(j)->Crease());
      EXPECT_GE(s.IndexOfEdge(to->GetControlEdge(j)), 0);
    }
  }
  // The copy shares no point with its source.
  for (const TNavoSubdivisionControlFace* to : destination->Faces()) {
    for (const auto& child : to->Children()) {
      // A shared point would tie the two layers together: moving or deleting one would then change
      // the other.
      for (const TNavosubdivisionPoint* p : child->Points()) EXPECT_EQ(sourcePoints.count(p), 0u);
    }
  }
  ExpectConsistent(destination->Faces());
  ExpectConsistent(source->Faces());

  // A rigid motion: distances kept; the layer's box moved with it.
  const std::vector<T3DCoordinate> from = ChildCorners(source->Faces());
  const std::vector<T3DCoordinate> to = ChildCorners(destination->Faces());
  ASSERT_EQ(from.size(), to.size());
  // A sample is enough here, since every corner was compared exactly above. For 96 corners the
  // indices are 1, 8, 15 and so on up to 92, each measured against corner 0.
  for (size_t i = 1; i < from.size(); i += 7) {
    EXPECT_NEAR(Distance(to[i], to[0]), Distance(from[i], from[0]), 1e-4f);
  }
  // The box starts from a real corner and not from zero, since a shifted copy need not contain the
  // origin. Exact equality is fair because taking minima and maxima picks existing values and does
  // no rounding.
  T3DCoordinate min = to[0], max = to[0];
  for (const T3DCoordinate& p : to) GrowExtents(p, min, max);
  EXPECT_EQ(destination->Min(), min);
  EXPECT_EQ(destination->Max(), max);
}

// Compares the number of drawing calls, not their coordinates, since the copy lies elsewhere.
// Equal numbers in both modes mean that the copied mesh is as complete for drawing as the source.
TEST_P(SubdivisionLayerCopy, CopyDrawsWithoutARebuildAsTheSourceDoes) {
  const TCopyCase& c = GetParam();
  s.ShowControlNet = false;
  s.ShowInteriorEdges = true;
  source->CopyGeometryWithoutSurfaceUpdate(destination, c.Center, c.Translation, c.Rotation);
  destination->RecalculateExtents();
  const TNavosubdivisionPoint* firstPoint = s.GetPoint(0);

  // Shows one of the two layers and hides the other, then draws into a fresh viewport so that the
  // counts start from zero. The result pairs the canvas records with the z-buffer calls.
  auto drawOnly = [&](TNavoSubdivisionLayer* Shown, TNavoViewportMode Mode) {
    source->SetVisible(Shown == source);
    destination->SetVisible(Shown == destination);
    TNavoTestViewport viewport;
    viewport.Mode = Mode;
    s.Draw(viewport);
    return std::make_pair(viewport.Canvas().Records.size(), viewport.ZBufferCalls.size());
  };
  for (TNavoViewportMode mode : {vmWireFrame, vmShade}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto own = drawOnly(source, mode);
    const auto copied = drawOnly(destination, mode);
    // Guards the comparison that follows: two layers that both drew nothing would also be equal.
    EXPECT_GT(own.first + own.second, 10u);
    EXPECT_EQ(copied, own);
    RecordProperty(mode == vmWireFrame ? "wireframe_canvas_calls" : "shaded_zbuffer_calls",
                   static_cast<int>(mode == vmWireFrame ? copied.first : copied.second));
  }
  // Drawing must not have set off a rebuild either; flag, level and first point are still those
  // from before.
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(s.CurrentSubdivisionLevel(), c.Level);
  EXPECT_EQ(s.GetPoint(0), firstPoint);
}

TEST_P(SubdivisionLayerCopy, DeleteAfterCopyRestoresTheSurface) {
  const TCopyCase& c = GetParam();
  const TCounts before = CountsOf(s);
  const std::vector<T3DCoordinate> corners = ChildCorners(source->Faces());
  // Twice, as a moved part is placed again and again.
  for (int32_t round = 0; round < 2; ++round) {
    source->CopyGeometryWithoutSurfaceUpdate(destination, c.Center, c.Translation, c.Rotation);
    // The last control point is one that the copy added. Selecting it checks that the delete also
    // takes it off the selection, which would otherwise keep a pointer to a released point.
    s.GetControlPoint(s.NumberOfControlPoints() - 1)->SetSelected(true);
    destination->DeleteGeometryWithoutSurfaceUpdate();
    EXPECT_EQ(destination->Count(), 0);
    EXPECT_TRUE(s.CopiedControlFaces().empty());
    // Compared inside the loop, so leftovers from the first round are noticed before the second
    // copy could hide them.
    EXPECT_EQ(CountsOf(s), before);
    EXPECT_EQ(s.NumberOfSelectedControlPoints(), 0);
  }
  EXPECT_TRUE(s.Build());
  EXPECT_EQ(ChildCorners(source->Faces()), corners);
  ExpectConsistent(source->Faces());
  // A control point of the source that still listed a deleted copy would hold a dangling pointer,
  // so each listed face must still be known to the surface.
  for (const auto& p : s.ControlPoints()) {
    for (const TNavoSubdivisionFace* f : p->Faces()) {
      EXPECT_TRUE(s.HasControlFace(static_cast<const TNavoSubdivisionControlFace*>(f)));
    }
  }
  // The surface still rebuilds and draws.
  s.SetBuild(false);
  s.Rebuild();
  EXPECT_EQ(CountsOf(s), before);
  TNavoTestViewport viewport;
  s.Draw(viewport);
}

// Compares two routes to the same mesh: refining first and moving the result, as the copy does,
// against refining the moved control net. They agree in topology and order, but in position just
// to rounding.
TEST_P(SubdivisionLayerCopy, RebuildAfterCopyGivesTheCopiedGeometry) {
  const TCopyCase& c = GetParam();
  source->CopyGeometryWithoutSurfaceUpdate(destination, c.Center, c.Translation, c.Rotation);
  const TCounts copied = CountsOf(s);
  // Corner positions are stored by value and per face, because SetBuild(false) below discards the
  // child faces they come from.
  std::vector<std::vector<T3DCoordinate>> perFace;
  for (TNavoSubdivisionControlFace* face : destination->Faces()) perFace.push_back(ChildCorners({face}));

  s.SetBuild(false);
  EXPECT_EQ(destination->Items(0)->ChildCount(), 0);
  s.Rebuild();
  EXPECT_EQ(CountsOf(s), copied);
  EXPECT_EQ(s.NumberOfControlFaces(), source->Count());
  ExpectConsistent(destination->Faces());
  // Float rounding grows with the size of the coordinates, so the tolerance does too, with 1 as
  // the lower bound. A largest coordinate of 10 allows a distance of 2e-4.
  float scale = 1.0f;
  for (const auto& corners : perFace) {
    for (const T3DCoordinate& p : corners) scale = std::max({scale, std::fabs(p.X), std::fabs(p.Y), std::fabs(p.Z)});
  }
  // Child faces come out in the same order; their corners agree to rounding.
  float worst = 0.0f;
  for (size_t i = 0; i < perFace.size(); ++i) {
    const std::vector<T3DCoordinate> rebuilt = ChildCorners({destination->Items(static_cast<int32_t>(i))});
    ASSERT_EQ(rebuilt.size(), perFace[i].size());
    for (size_t k = 0; k < rebuilt.size(); ++k) {
      EXPECT_LE(Distance(rebuilt[k], perFace[i][k]), 2e-5f * scale);
      worst = std::max(worst, Distance(rebuilt[k], perFace[i][k]));
    }
  }
  RecordProperty("largest_point_distance", testing::PrintToString(worst));
}

// Runs each of the four parameterised tests on each of the five cases, 20 tests in all, labelled
// with the case's name.
INSTANTIATE_TEST_SUITE_P(Cases, SubdivisionLayerCopy, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return Info.param.Name; });

// A copy made while a moved control point waits to be followed copies the surface as
// the moved net builds it.
TEST(SubdivisionLayerCopyAfterMove, CopiesTheMovedNetsMesh) {
  for (int32_t level : {1, 3}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, CreasedGrid());
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    // Point 6 is an interior point and one end of the crease 5-6, so moving it affects both smooth
    // and creased parts of the mesh.
    TNavoSubdivisionControlPoint* p = s.GetControlPoint(6);
    const T3DCoordinate at = p->Coordinate();
    // No Rebuild follows on purpose: the move is still pending when the copy starts, and the copy
    // has to bring the source mesh up to date first.
    p->SetCoordinate(T3DCoordinate{at.X + 0.2f, at.Y - 0.1f, at.Z + 0.4f});
    TNavoSubdivisionLayer* source = s.GetLayer(0);
    TNavoSubdivisionLayer* destination = s.AddNewLayer();
    const T3DCoordinate shift{0, 0, 5};
    source->CopyGeometryWithoutSurfaceUpdate(destination, {}, shift, {});
    const std::vector<T3DCoordinate> copied = ChildCorners(destination->Faces());

    TNavoSubdivisionSurface moved;
    testnets::Build(moved, CreasedGrid());
    // Takes the coordinate from the moved point instead of adding the offsets again, so both nets
    // hold identical floats. It is set before the first Rebuild, so this surface never has the old
    // shape.
    moved.GetControlPoint(6)->SetCoordinateDirect(p->Coordinate());
    moved.SetDesiredSubdivisionLevel(level);
    moved.Rebuild();
    const std::vector<T3DCoordinate> expected = ChildCorners(moved.GetLayer(0)->Faces());
    ASSERT_EQ(copied.size(), expected.size()) << "level " << level;
    for (size_t i = 0; i < copied.size(); ++i) {
      // Exact equality asks that following a move gives the same bits as building the moved net
      // from scratch. The shift is a plain sum here because rotation and centre are zero.
      ASSERT_EQ(copied[i], VectorSum(expected[i], shift)) << "level " << level << " corner " << i;
    }
    // The move has been followed on the way: nothing waits any more.
    EXPECT_TRUE(s.Build()) << "level " << level;
    EXPECT_EQ(ChildCorners(source->Faces()), expected) << "level " << level;
    ExpectConsistent(destination->Faces());
  }
}

TEST(SubdivisionLayerCopyMapping, QuarterTurnAboutZAboutACentreThenShift) {
  // 90 degrees about Z takes (x, y) relative to the centre to (y, -x).
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(1, 1, 2.0f));  // corners at (+-1, +-1, 0)
  TNavoSubdivisionLayer* destination = s.AddNewLayer();
  const T3DCoordinate centre{1, 0, 0}, shift{0, 0, 5};
  s.GetLayer(0)->CopyGeometryWithoutSurfaceUpdate(destination, centre, shift, T3DCoordinate{0, 0, 90});
  ASSERT_EQ(destination->Count(), 1);
  for (int32_t k = 0; k < 4; ++k) {
    const T3DCoordinate p = s.GetLayer(0)->Items(0)->GetPoint(k)->Coordinate();
    const T3DCoordinate q = destination->Items(0)->GetPoint(k)->Coordinate();
    // For the corner (1, 1, 0) and the centre (1, 0, 0), the relative position (0, 1) turns into
    // (1, 0), which gives (2, 0, 5) after the shift. The small tolerance covers a float cosine of
    // 90 degrees that is not exactly zero.
    EXPECT_NEAR(q.X, centre.X + (p.Y - centre.Y), 1e-6f);
    EXPECT_NEAR(q.Y, centre.Y - (p.X - centre.X), 1e-6f);
    EXPECT_NEAR(q.Z, p.Z + 5.0f, 1e-6f);
  }
  // Not built: only the control net was there to copy; a rebuild refines both.
  EXPECT_FALSE(s.Build());
  s.Rebuild();
  EXPECT_EQ(destination->Items(0)->ChildCount(), s.GetLayer(0)->Items(0)->ChildCount());
  EXPECT_EQ(destination->Items(0)->ChildCount(), 4);
}

TEST(SubdivisionLayerCopyOwnership, CopiedFacesGoWithTheirFaceDeleteLayerDeleteClearAndDestruction) {
  // Builds the grid surface with a tilted copy in a second layer and returns that layer, which
  // belongs to S. The pointer must not be used after the surface or the layer is gone.
  auto copiedSurface = [](TNavoSubdivisionSurface& S) {
    testnets::Build(S, CreasedGrid());
    S.Rebuild();
    TNavoSubdivisionLayer* destination = S.AddNewLayer();
    S.GetLayer(0)->CopyGeometryWithoutSurfaceUpdate(destination, {}, {0, 0, 3}, {0, 10, 0});
    return destination;
  };
  {
    // A copied face deleted through the selection leaves the surface and is released.
    TNavoSubdivisionSurface s;
    TNavoSubdivisionLayer* destination = copiedSurface(s);
    const int32_t copies = destination->Count();
    destination->Items(4)->SetSelected(true);
    s.Selection_Delete();
    EXPECT_EQ(destination->Count(), copies - 1);
    EXPECT_EQ(static_cast<int32_t>(s.CopiedControlFaces().size()), copies - 1);
    // The source has as many faces as the copy had, nine, so this stays at 9 while the copies drop
    // to 8. Deleting a copied face must not take one from the surface's own list.
    EXPECT_EQ(s.NumberOfControlFaces(), copies);
    s.Rebuild();
    ExpectConsistent(destination->Faces());
  }
  {
    // Deleting the layer deletes its copied faces.
    TNavoSubdivisionSurface s;
    // The returned pointer is not kept, as the layer does not outlive this call.
    copiedSurface(s)->Delete();
    EXPECT_TRUE(s.CopiedControlFaces().empty());
    EXPECT_EQ(s.NumberOfLayers(), 1);
    s.Rebuild();
    ExpectConsistent(s.GetLayer(0)->Faces());
  }
  {
    TNavoSubdivisionSurface s;
    copiedSurface(s);
    s.Clear();
    EXPECT_TRUE(s.CopiedControlFaces().empty());
    EXPECT_EQ(s.NumberOfControlPoints(), 0);
    EXPECT_EQ(s.NumberOfPoints(), 0);
  }
  {
    // Into a layer of another surface, which owns the copy; destroyed in either order.
    auto s = std::make_unique<TNavoSubdivisionSurface>();
    auto t = std::make_unique<TNavoSubdivisionSurface>();
    testnets::Build(*s, CreasedBox());
    s->Rebuild();
    const TCounts before = CountsOf(*s);
    s->GetLayer(0)->CopyGeometryWithoutSurfaceUpdate(t->GetLayer(0), {}, {5, 0, 0}, {});
    // Copying into another surface must leave the source's lists alone; all new points, edges and
    // faces are counted in the target.
    EXPECT_EQ(CountsOf(*s), before);
    EXPECT_EQ(t->NumberOfControlPoints(), before.ControlPoints);
    EXPECT_EQ(t->NumberOfPoints(), before.Points);
    EXPECT_EQ(t->NumberOfFaces(), before.Faces);
    ExpectConsistent(t->GetLayer(0)->Faces());
    // The source goes first and the target is drawn afterwards, so a copy that still referred to
    // the source's points or layer would now read released memory.
    s.reset();
    TNavoTestViewport viewport;
    t->Draw(viewport);
    t.reset();
  }
}

TEST(SubdivisionLayerCopyDelete, ALayerSharingItsBorderKeepsTheNeighbourWhole) {
  // Used on a layer whose border points and edges other faces share, the delete keeps
  // what those faces use and only detaches it.
  TNavoSubdivisionSurface s;
  testnets::Build(s, CreasedGrid());
  TNavoSubdivisionLayer* part = s.AddNewLayer();
  // The first row of the grid, on points 0 to 7. Points 0 to 3 are used by this row alone, while 4
  // to 7 form the border with the faces that stay.
  for (int32_t f : {0, 1, 2}) s.GetControlFace(f)->SetLayer(part);
  s.Rebuild();
  TNavoSubdivisionLayer* rest = s.GetLayer(0);
  const std::vector<T3DCoordinate> corners = ChildCorners(rest->Faces());
  // A loose edge from a corner of the part keeps that corner.
  TNavoSubdivisionControlPoint* corner = s.GetControlPoint(0);
  // Added after the rebuild, so the loose point and edge have no part in the refined mesh; they
  // exist to give point 0 a user other than the deleted faces.
  TNavoSubdivisionControlPoint* loose = s.AddControlPoint();
  TNavoSubdivisionControlEdge* looseEdge = s.AddControlEdge(corner, loose);
  TNavoSubdivisionControlPoint* p4 = s.GetControlPoint(4);
  TNavoSubdivisionControlPoint* p5 = s.GetControlPoint(5);
  part->DeleteGeometryWithoutSurfaceUpdate();
  EXPECT_EQ(part->Count(), 0);
  // These are ordinary faces from the surface's own list, not copies, so here the count does drop:
  // 9 - 3 = 6.
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
  // Traced: 16 + 1 = 17 points, less points 1, 2 and 3. Point 0 stays because of the loose edge,
  // and 4 to 7 because the second row uses them.
  EXPECT_EQ(s.NumberOfControlPoints(), 14);  // 16 and the loose one, less three corners
  EXPECT_TRUE(s.PointExists(corner));
  EXPECT_EQ(corner->NumberOfFaces(), 0);
  ASSERT_EQ(corner->NumberOfEdges(), 1);
  EXPECT_EQ(corner->GetEdge(0), looseEdge);
  EXPECT_TRUE(s.HasControlEdge(looseEdge));
  EXPECT_EQ(ChildCorners(rest->Faces()), corners);
  ExpectConsistent(rest->Faces());
  for (const auto& p : s.ControlPoints()) {
    for (const TNavoSubdivisionFace* f : p->Faces()) {
      EXPECT_TRUE(s.HasControlFace(static_cast<const TNavoSubdivisionControlFace*>(f)));
    }
  }
  // The border is a boundary now; nothing was rebuilt.
  const TNavoSubdivisionEdge* border = s.EdgeExists(p4, p5);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->NumberOfFaces(), 1);
  EXPECT_TRUE(s.Build());
  TNavoTestViewport viewport;
  s.Draw(viewport);
  // A rebuild refines the remaining net with the new boundary, which can change its shape, so
  // topology is checked here and not the earlier corner positions.
  s.SetBuild(false);
  s.Rebuild();
  ExpectConsistent(rest->Faces());
}

TEST(SubdivisionSurfaceLifecycle, DestructionFiresTheEventsOfClearWhileTheSurfaceIsWhole) {
  // Declared outside the block that holds the surface, because the handlers write to these while
  // the surface is being destroyed at the block's end.
  int32_t layerEvents = 0, activeEvents = 0;
  std::vector<std::string> activeNames;
  {
    TNavoSubdivisionSurface s;
    testnets::Build(s, CreasedBox());
    s.Rebuild();
    s.GetLayer(0)->CopyGeometryWithoutSurfaceUpdate(s.AddNewLayer(), {}, {1, 1, 1}, {});
    // Attached after building and copying, so events from the setup are not counted. The handler
    // reads s during its destruction, which requires the events to fire before any member is torn
    // down.
    s.OnChangeLayerData = [&](void* Sender) {
      ++layerEvents;
      EXPECT_EQ(Sender, &s);
      // The surface had two layers; by the time this event fires, the clearing must have brought
      // it down to one.
      EXPECT_EQ(s.NumberOfLayers(), 1);
    };
    s.OnChangeActiveLayer = [&](TNavoSubdivisionSurface* Sender, TNavoSubdivisionLayer* Layer) {
      ++activeEvents;
      EXPECT_EQ(Sender, &s);
      // The fatal form leaves the handler before Layer is dereferenced for its name.
      ASSERT_NE(Layer, nullptr);
      activeNames.push_back(Layer->Name());
      EXPECT_EQ(Sender->NumberOfControlFaces(), 0);
    };
  }
  EXPECT_EQ(layerEvents, 1);
  EXPECT_EQ(activeEvents, 2);
  EXPECT_EQ(activeNames, (std::vector<std::string>{"Layer 0", "Layer 0"}));

  // Clear fires the same.
  layerEvents = activeEvents = 0;
  // This surface has no geometry at all, yet Clear must fire the same number of events as the
  // destruction above.
  TNavoSubdivisionSurface s;
  s.OnChangeLayerData = [&](void*) { ++layerEvents; };
  s.OnChangeActiveLayer = [&](TNavoSubdivisionSurface*, TNavoSubdivisionLayer*) { ++activeEvents; };
  s.Clear();
  EXPECT_EQ(layerEvents, 1);
  EXPECT_EQ(activeEvents, 2);
  s.OnChangeLayerData = nullptr;
  s.OnChangeActiveLayer = nullptr;
}

TEST(SubdivisionSurfaceLifecycle, DestructionSurvivesAThrowingHandler) {
  auto s = std::make_unique<TNavoSubdivisionSurface>();
  testnets::Build(*s, CreasedBox());
  s->Rebuild();
  // Destructors are noexcept by default, so an exception that escaped from one would end the whole
  // program. Reaching the line after the reset is therefore the actual check.
  s->OnChangeLayerData = [](void*) { throw std::runtime_error("handler"); };
  s.reset();
  SUCCEED();
}

// The copy is shifted along X alone, by more than the box's width. The surface's minimum then has
// to come from the first layer and its maximum from the copy, which fails if either layer is left
// out.
TEST(SubdivisionSurfaceLifecycle, RecalculateExtentsTakesEveryLayerWithoutARebuild) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, CreasedBox());
  s.Rebuild();
  TNavoSubdivisionLayer* destination = s.AddNewLayer();
  s.GetLayer(0)->CopyGeometryWithoutSurfaceUpdate(destination, {}, {10, 0, 0}, {});
  s.RecalculateExtents();
  EXPECT_TRUE(s.Build());
  EXPECT_FLOAT_EQ(destination->Min().X, s.GetLayer(0)->Min().X + 10.0f);
  EXPECT_FLOAT_EQ(destination->Max().X, s.GetLayer(0)->Max().X + 10.0f);
  EXPECT_EQ(s.Min(), s.GetLayer(0)->Min());
  EXPECT_EQ(s.Max(), destination->Max());
}

}  // namespace
}  // namespace navo
