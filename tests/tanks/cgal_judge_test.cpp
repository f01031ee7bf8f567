// CGAL judges the hull cut of box compartments: the chine hull as a closed convex solid,
// clipped by the compartment's own planes with CGAL's clip, has the compartment's
// volume; and CGAL measures the built mesh itself. (Kept in one file: CGAL compiles
// slowly.)
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <map>
#include <tuple>
#include <vector>

#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;
namespace PMP = CGAL::Polygon_mesh_processing;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPoint = Kernel::Point_3;
using CgalMesh = CGAL::Surface_mesh<CgalPoint>;

// The chine hull of the fixture closed by its deck, both sides: a convex solid.
CgalMesh ChineSolid(double L, double D) {
  std::vector<CgalPoint> points;
  for (double x : {0.0, L})
    for (double s : {-1.0, 1.0}) {
      points.emplace_back(x, s * 6, 0);
      points.emplace_back(x, s * (6 + D), D);
    }
  CgalMesh solid;
  CGAL::convex_hull_3(points.begin(), points.end(), solid);
  return solid;
}

double ClippedVolume(CgalMesh Solid, const TNavoPlaneArray& Planes, bool Mirror) {
  for (T3DPlane p : Planes) {
    if (Mirror) p.b = -p.b;
    PMP::clip(Solid, Kernel::Plane_3(p.a, p.b, p.c, p.d), CGAL::parameters::clip_volume(true));
  }
  return PMP::volume(Solid);
}

CgalMesh ToCgal(TNavoPolyMesh& Mesh) {
  CgalMesh result;
  std::map<const TNavoPolyMeshPoint*, CgalMesh::Vertex_index> vertices;
  for (TNavoPolyMeshPoint* p : Mesh.PointList())
    vertices[p] = result.add_vertex(CgalPoint(p->Coordinate().X, p->Coordinate().Y, p->Coordinate().Z));
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) {
    // Fans of each face ring (the section faces are triangulated already).
    const auto& ring = f->Points();
    for (size_t k = 2; k < ring.size(); ++k)
      result.add_face(vertices[ring[0]], vertices[ring[k - 1]], vertices[ring[k]]);
  }
  return result;
}

struct JudgedBox {
  const char* Name;
  const char *Aft, *Forward, *Inside, *Outside, *Bottom, *Top;
  TNavoCompartmentSide Side;
};

TEST(CompartmentAgainstCgal, HullCutBoxesHaveTheClippedSolidsVolume) {
  const double L = 20, D = 4;
  TNavoHydrostaticHull hull = ChineHull(L, D);
  TRecordingHost host(&hull);
  const CgalMesh solid = ChineSolid(L, D);
  const JudgedBox cases[] = {
      {"double bottom", "4", "9.7", "0", "Shell", "Shell", "1.2", csCenter},
      {"wing tank", "2", "7.5", "4", "Shell", "0.5", "Shell", csPort},
      {"wing tank starboard", "2", "7.5", "4", "Shell", "0.5", "Shell", csStarboard},
      {"centre tank full depth", "Shell", "3", "0", "2", "Shell", "Shell", csCenter},
      {"whole hull", "Shell", "Shell", "0", "Shell", "Shell", "Shell", csCenter},
  };
  for (const JudgedBox& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoTank tank(nullptr, &host);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    box->SetPermeability(1.0f);
    SetBox(*box, c.Aft, c.Forward, c.Inside, c.Outside, c.Bottom, c.Top);
    box->SetCompartmentSide(c.Side);
    ASSERT_FALSE(tank.GetError());
    TNavoPlaneArray planes;
    box->GetClippingPlanes(planes);
    // A centre box is its port half and the mirror image of it.
    double judged = ClippedVolume(solid, planes, c.Side == csStarboard);
    if (c.Side == csCenter) judged += ClippedVolume(solid, planes, true);
    EXPECT_NEAR(tank.GetMaxVolume(), judged, 1e-6 * judged);
    CgalMesh own = ToCgal(box->Surface());
    ASSERT_TRUE(CGAL::is_closed(own));
    EXPECT_NEAR(PMP::volume(own), judged, 1e-6 * judged);
  }
}

}  // namespace
}  // namespace navo
