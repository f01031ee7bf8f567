// The section faces that close a hull-cut compartment, made plane by plane on small hulls
// as the mesh builder makes them: the port shell cut between the planes, each plane's
// section from both sides of the hull. A hold within a closed hull is closed by them
// alone, on the shell's own points; a narrow hold reaching an open transom and deck has
// breadth faces along the hull's rims, not cut off by the straight line between their
// ends; a warped hull face crossed at a grazing angle meets the section at the shell's
// corner; a plane whose section lies beyond the compartment adds nothing. The CGAL judge
// says whether the result is closed and what it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "judged_poly_mesh.h"
#include "support/cgal_judge.h"
#include "tanks/hull_openings.h"
#include "tanks/section_closing.h"

namespace navo {
namespace {

using TFaceRing = std::vector<T3DCoordinate>;

// A hull of port faces (each ring turned outward) and their mirror images, held as the
// builder holds it: the port faces are the shell it cuts, both sides give the sections.
struct TSectionHull {
  std::vector<TFaceRing> Port;

  // Both sides of the hull, for the sections.
  void AddBothSides(TNavoPolyMesh& Mesh) const {
    for (const TFaceRing& ring : Port) {
      Mesh.AddFace(ring);
      TFaceRing mirror;
      for (auto p = ring.rbegin(); p != ring.rend(); ++p) mirror.push_back(Mirrored(*p));
      Mesh.AddFace(mirror);
    }
  }
};

// A box hull 0..L, half-breadth B, depth D, its deck open; its transom (the end at x 0)
// open or closed.
TSectionHull OpenBoxHull(float L, float B, float D, bool OpenTransom) {
  TSectionHull hull;
  hull.Port.push_back({{0, 0, 0}, {0, B, 0}, {L, B, 0}, {L, 0, 0}});  // bottom
  hull.Port.push_back({{0, B, 0}, {0, B, D}, {L, B, D}, {L, B, 0}});  // side
  hull.Port.push_back({{L, 0, 0}, {L, B, 0}, {L, B, D}, {L, 0, D}});  // forward end
  if (!OpenTransom) hull.Port.push_back({{0, 0, D}, {0, B, D}, {0, B, 0}, {0, 0, 0}});
  return hull;
}

// A compartment's six planes, normals out of it: aft, forward, inner, outer, bottom, top.
TNavoPlaneArray BoxPlanes(float X0, float X1, float Y0, float Y1, float Z0, float Z1) {
  return {MakePlane(-1, 0, 0, X0), MakePlane(1, 0, 0, -X1), MakePlane(0, -1, 0, Y0),
          MakePlane(0, 1, 0, -Y1), MakePlane(0, 0, -1, Z0), MakePlane(0, 0, 1, -Z1)};
}

// The compartment's mesh after the section closing, and what the closing added.
struct TClosed {
  std::unique_ptr<TNavoPolyMesh> Mesh;
  int32_t ShellPoints = 0, ShellFaces = 0;
  TNavoMeshPointList Created;

  // The area of the faces the closing laid in Plane.
  double AreaIn(const T3DPlane& Plane) const {
    double area = 0;
    for (int32_t f = ShellFaces; f < Mesh->NumberOfFaces(); ++f) {
      const TNavoMeshPointList& ring = Mesh->Face(f)->Points();
      bool inPlane = true;
      for (const TNavoPolyMeshPoint* p : ring) inPlane = inPlane && PlaneSide(p->Coordinate(), Plane) == scOnPlane;
      if (!inPlane) continue;
      double n[3] = {0, 0, 0};  // twice the area vector of the ring
      for (size_t k = 0; k < ring.size(); ++k) {
        const T3DCoordinate& a = ring[k]->Coordinate();
        const T3DCoordinate& b = ring[(k + 1) % ring.size()]->Coordinate();
        n[0] += static_cast<double>(a.Y) * b.Z - static_cast<double>(a.Z) * b.Y;
        n[1] += static_cast<double>(a.Z) * b.X - static_cast<double>(a.X) * b.Z;
        n[2] += static_cast<double>(a.X) * b.Y - static_cast<double>(a.Y) * b.X;
      }
      area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return area;
  }
};

// The port shell cut between the planes, then closed in each plane in turn.
TClosed CloseSections(const TSectionHull& Hull, const TNavoPlaneArray& Planes) {
  TClosed result;
  result.Mesh = std::make_unique<TNavoPolyMesh>();
  for (const TFaceRing& ring : Hull.Port)
    if (TNavoPolyMeshFace* face = result.Mesh->AddFace(ring)) face->SetShellElement(true);
  for (const T3DPlane& plane : Planes)
    if (result.Mesh->NumberOfFaces() > 0) result.Mesh = result.Mesh->ClipPlane(plane, false);
  result.ShellPoints = result.Mesh->NumberOfPoints();
  result.ShellFaces = result.Mesh->NumberOfFaces();
  TNavoPolyMesh sections;
  Hull.AddBothSides(sections);
  for (size_t k = 0; k < Planes.size(); ++k)
    AddSectionFaces(*result.Mesh, sections, Planes, k, result.ShellPoints, result.Created);
  return result;
}

// Closed, faces turned outward, and its volume, as the judge finds them.
void ExpectClosedHolding(TNavoPolyMesh& Mesh, double Volume, double Tolerance) {
  ASSERT_TRUE(Mesh.Closed());
  const cgal::TMesh judged = tanktest::ToJudged(Mesh);
  EXPECT_TRUE(cgal::IsClosed(judged));
  EXPECT_TRUE(cgal::IsOutwardOriented(judged));
  EXPECT_NEAR(cgal::Volume(judged), Volume, Tolerance);
}

// A hold x 2..8 against the side and the bottom of a closed hull, its top under the deck:
// four section faces close the cut shell, on its points; only the two top corners at the
// inner breadth lie off the hull and are made.
TEST(SectionClosing, AHoldInAClosedHullClosesOnTheShellPoints) {
  const TNavoPlaneArray planes = BoxPlanes(2, 8, 1, 7, -1, 4);
  TClosed c = CloseSections(OpenBoxHull(10, 5, 6, false), planes);
  ASSERT_GT(c.ShellFaces, 0);
  EXPECT_NEAR(c.AreaIn(planes[0]), 4 * 4, 1e-4) << "aft: y 1..5, z 0..4";
  EXPECT_NEAR(c.AreaIn(planes[1]), 4 * 4, 1e-4) << "forward";
  EXPECT_NEAR(c.AreaIn(planes[2]), 6 * 4, 1e-4) << "inner breadth: x 2..8, z 0..4";
  EXPECT_NEAR(c.AreaIn(planes[5]), 6 * 4, 1e-4) << "top: x 2..8, y 1..5";
  EXPECT_EQ(c.AreaIn(planes[3]), 0) << "the outer breadth lies beyond the side";
  EXPECT_EQ(c.AreaIn(planes[4]), 0) << "the bottom plane lies below the hull";
  ASSERT_EQ(c.Created.size(), 2u);
  for (const TNavoPolyMeshPoint* p : c.Created) {
    EXPECT_NEAR(p->Coordinate().Y, 1, 1e-5);
    EXPECT_NEAR(p->Coordinate().Z, 4, 1e-5);
  }
  EXPECT_EQ(c.Mesh->NumberOfPoints(), c.ShellPoints + 2);
  ExpectClosedHolding(*c.Mesh, 6 * 4 * 4, 1e-3);
}

// A narrow hold from behind the open transom to x 3, y 1..2, up past the open deck. The
// hull's section in each breadth plane runs from the transom's rim along the bottom and
// up the forward end to the deck's: the straight line between those ends would leave a
// sliver under the diagonal of the hull; closed along the rims it is the whole side of
// the hold, x 0..3 by the depth 6. With the openings at the top closed the hold is the
// box inside the hull.
TEST(SectionClosing, ANarrowHoldsBreadthFacesCloseAlongTheOpenRims) {
  const TNavoPlaneArray planes = BoxPlanes(-1, 3, 1, 2, -1, 8);
  TClosed c = CloseSections(OpenBoxHull(10, 5, 6, true), planes);
  ASSERT_GT(c.ShellFaces, 0);
  EXPECT_NEAR(c.AreaIn(planes[2]), 3 * 6, 1e-4) << "inner breadth";
  EXPECT_NEAR(c.AreaIn(planes[3]), 3 * 6, 1e-4) << "outer breadth";
  EXPECT_NEAR(c.AreaIn(planes[1]), 1 * 6, 1e-4) << "forward";
  for (size_t k : {0u, 4u, 5u}) EXPECT_EQ(c.AreaIn(planes[k]), 0) << "plane " << k + 1 << " misses the hull";
  // The bottom's corners are the shell's; made are the top corners at the deck's height,
  // where the rims close the breadth faces, each shared with the forward face.
  EXPECT_EQ(c.Created.size(), 4u);
  EXPECT_EQ(c.Mesh->NumberOfPoints(), c.ShellPoints + 4);
  CloseOpeningsAtTheTop(*c.Mesh);
  ExpectClosedHolding(*c.Mesh, 3 * 1 * 6, 1e-3);
}

// The side is one warped face: at the stern it flares out to y 8 at the deck (z 6), at
// the bow it stands at y 5 up to z 3. The top plane z 4 crosses it at a grazing angle,
// and its straight section across the face meets the forward plane x 5 at y 6.25, eight
// centimetres from the shell's corner there (y 6.33, on the shell's own line across the
// face in x 5). The section takes the shell's corner, so the hold closes without a crack.
TEST(SectionClosing, ASectionMeetsAWarpedFaceAtTheShellsCorner) {
  TSectionHull hull;
  hull.Port.push_back({{0, 0, 0}, {0, 5, 0}, {10, 5, 0}, {10, 0, 0}});    // bottom
  hull.Port.push_back({{0, 5, 0}, {0, 8, 6}, {10, 5, 3}, {10, 5, 0}});    // warped side
  hull.Port.push_back({{10, 0, 0}, {10, 5, 0}, {10, 5, 3}, {10, 0, 3}});  // forward end
  hull.Port.push_back({{0, 0, 6}, {0, 8, 6}, {0, 5, 0}, {0, 0, 0}});      // transom
  const TNavoPlaneArray planes = BoxPlanes(1, 5, 1, 9, -1, 4);
  TClosed c = CloseSections(hull, planes);
  ASSERT_GT(c.ShellFaces, 0);
  bool corner = false;
  for (int32_t k = 0; k < c.ShellPoints; ++k) {
    const T3DCoordinate& p = c.Mesh->Point(k)->Coordinate();
    corner = corner || (std::fabs(p.X - 5) < 1e-4f && std::fabs(p.Z - 4) < 1e-4f && std::fabs(p.Y - 19 / 3.0f) < 1e-3f);
  }
  ASSERT_TRUE(corner) << "the shell's corner on the forward and top planes";
  // Only the top corners at the inner breadth lie off the hull.
  EXPECT_EQ(c.Created.size(), 2u);
  EXPECT_EQ(c.Mesh->NumberOfPoints(), c.ShellPoints + static_cast<int32_t>(c.Created.size()));
  ASSERT_TRUE(c.Mesh->Closed());
  const cgal::TMesh judged = tanktest::ToJudged(*c.Mesh);
  EXPECT_TRUE(cgal::IsClosed(judged));
  EXPECT_TRUE(cgal::IsOutwardOriented(judged));
  // Between the box to y 5 and the box to the side's widest point at the hold (6.9).
  EXPECT_GT(cgal::Volume(judged), 4 * 4 * 4);
  EXPECT_LT(cgal::Volume(judged), 4 * 4 * 5.9);
}

// A hull whose bottom has a channel along it, from y 2 to 3 and up to z 2: its sections
// across are not convex. A hold y 0.5..6, z up to 1, x 2..8 lies on both sides of the
// channel; clipped by the top plane each end's section leaves the plane's line twice and
// comes back as one polygon bridged along z 1 over the channel, which no shell edge
// matches. Each piece is closed on its own, and the hold holds its two parts.
TEST(SectionClosing, ASectionCutInTwoClosesEachPiece) {
  const std::vector<std::pair<float, float>> half = {{0, 0}, {2, 0}, {2, 2}, {3, 2}, {3, 0}, {5, 0}, {5, 4}};
  TSectionHull hull;
  for (size_t k = 0; k + 1 < half.size(); ++k) {
    const auto [ya, za] = half[k];
    const auto [yb, zb] = half[k + 1];
    hull.Port.push_back({{0, ya, za}, {0, yb, zb}, {10, yb, zb}, {10, ya, za}});
  }
  TFaceRing aft, forward;
  for (const auto& [y, z] : half) {
    aft.push_back({0, y, z});
    forward.push_back({10, y, z});
  }
  aft.push_back({0, 0, 4});
  forward.push_back({10, 0, 4});
  hull.Port.push_back(TFaceRing(aft.rbegin(), aft.rend()));
  hull.Port.push_back(forward);
  const TNavoPlaneArray planes = BoxPlanes(2, 8, 0.5f, 6, -1, 1);
  TClosed c = CloseSections(hull, planes);
  ASSERT_GT(c.ShellFaces, 0);
  EXPECT_NEAR(c.AreaIn(planes[0]), 1.5 + 2, 1e-4) << "aft: y 0.5..2 and 3..5, z 0..1";
  EXPECT_NEAR(c.AreaIn(planes[1]), 1.5 + 2, 1e-4) << "forward";
  ExpectClosedHolding(*c.Mesh, 6 * (1.5 + 2) * 1, 1e-3);
}

// A plane whose section the other planes cut away, or that meets no hull, adds no face
// and makes no point.
TEST(SectionClosing, APlaneWhoseSectionLiesBeyondTheCompartmentAddsNothing) {
  const TSectionHull hull = OpenBoxHull(10, 5, 6, false);
  struct TCase {
    std::string What;
    TNavoPlaneArray Planes;
    size_t Plane;
  };
  const std::vector<TCase> cases = {
      {"an end whose section lies beyond the outer breadth", BoxPlanes(2, 8, 6, 7, -1, 4), 0},
      {"a top plane above the open deck", BoxPlanes(2, 8, 1, 7, -1, 9), 5},
      {"a bottom plane below the hull", BoxPlanes(2, 8, 1, 7, -1, 4), 4},
      {"a breadth beyond the side", BoxPlanes(2, 8, 1, 7, -1, 4), 3},
  };
  for (const TCase& c : cases) {
    TNavoPolyMesh mesh;
    mesh.AddFace(TFaceRing{{2, 1, 0}, {2, 5, 0}, {8, 5, 0}});
    TNavoPolyMesh sections;
    hull.AddBothSides(sections);
    TNavoMeshPointList created;
    AddSectionFaces(mesh, sections, c.Planes, c.Plane, mesh.NumberOfPoints(), created);
    EXPECT_EQ(mesh.NumberOfFaces(), 1) << c.What;
    EXPECT_EQ(mesh.NumberOfPoints(), 3) << c.What;
    EXPECT_TRUE(created.empty()) << c.What;
  }
}

}  // namespace
}  // namespace navo
