// The subdivided faces of the hull surface taken over as shell faces.
#include <gtest/gtest.h>

#include <set>

#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

std::vector<TNavoSubdivisionControlFace*> AllFaces(const TNavoSubdivisionSurface& S) {
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (int32_t i = 0; i < S.NumberOfControlFaces(); ++i) faces.push_back(S.GetControlFace(i));
  return faces;
}

// Each child becomes one mesh face when the subdivision is copied, so this sum is the expected
// face count for an unmirrored copy.
size_t ChildCount(const std::vector<TNavoSubdivisionControlFace*>& Faces) {
  size_t n = 0;
  for (const TNavoSubdivisionControlFace* f : Faces) n += f->Children().size();
  return n;
}

TEST(MeshFromSubdivision, EmptyListGivesAnEmptyMesh) {
  TNavoPolyMesh mesh;
  // Filled beforehand, so the zero counts prove that copying replaces the old contents even when
  // there is nothing to copy.
  mesh.SetBox({0, 0, 0}, {1, 1, 1});
  mesh.CopySubdivisionMesh(true, {});
  EXPECT_EQ(mesh.NumberOfPoints(), 0);
  EXPECT_EQ(mesh.NumberOfFaces(), 0);
}

TEST(MeshFromSubdivision, ClosedNetGivesAClosedShell) {
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, testnets::Cube(2, 3, 1));
  // The finer faces are the children of the control faces, so the level has to be set before they
  // are counted or copied.
  surface.SetDesiredSubdivisionLevel(2);
  const std::vector<TNavoSubdivisionControlFace*> faces = AllFaces(surface);
  TNavoPolyMesh mesh;
  mesh.CopySubdivisionMesh(false, faces);
  // Copying leaves the mesh unbuilt; the closedness and volume queries further down bring it up to
  // date.
  EXPECT_FALSE(mesh.Build());
  EXPECT_EQ(static_cast<size_t>(mesh.NumberOfFaces()), ChildCount(faces));
  // The box has six control faces, so a larger count shows that the children were copied and not
  // the control faces themselves.
  EXPECT_GT(mesh.NumberOfFaces(), 6);
  // Neighbouring children refer to the same point objects. Collecting the pointers in a set counts
  // each once, and the mesh must have exactly as many points; more would mean split seams, fewer
  // would mean wrongly merged corners.
  std::set<const TNavosubdivisionPoint*> distinct;
  for (const TNavoSubdivisionControlFace* f : faces)
    for (const auto& child : f->Children())
      for (const TNavosubdivisionPoint* p : child->Points()) distinct.insert(p);
  EXPECT_EQ(static_cast<size_t>(mesh.NumberOfPoints()), distinct.size());
  for (const TNavoPolyMeshFace* f : mesh.FaceList()) EXPECT_TRUE(f->ShellElement());
  EXPECT_TRUE(test::Consistent(mesh));
  EXPECT_TRUE(mesh.Closed());
  EXPECT_TRUE(test::ClosedAndOriented(mesh));
  // The smoothed box lies inside its control net.
  EXPECT_GT(mesh.MaxVolume(), 0.5f);
  // The control box measures 2 × 3 × 1 = 6, which the smoothed shell has to stay below.
  EXPECT_LT(mesh.MaxVolume(), 6.0f);
}

TEST(MeshFromSubdivision, MirroredHalfHullSharesItsCentrePlanePoints) {
  // The half of a box on Y ≥ 0, open along the centre plane, with its border edges as
  // creases: mirrored, the two halves close up through the shared border points.
  testnets::TNet half = testnets::Cube(2, 1, 1);
  half.Faces.erase(half.Faces.begin() + 2);  // the face on y = 0
  // The four edges form a closed loop around the opening left by the erased face.
  half.Creases = {{0, 1}, {1, 5}, {5, 4}, {4, 0}};
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, half);
  surface.SetDesiredSubdivisionLevel(1);
  const std::vector<TNavoSubdivisionControlFace*> faces = AllFaces(surface);
  ASSERT_NE(faces.front()->Layer(), nullptr);
  // Mirroring is only meaningful here for a symmetric layer, so the test stops if the net doesn't
  // provide one.
  ASSERT_TRUE(faces.front()->Layer()->Symmetric());

  TNavoPolyMesh single;
  single.CopySubdivisionMesh(false, faces);
  EXPECT_FALSE(single.Closed());
  TNavoPolyMesh both;
  both.CopySubdivisionMesh(true, faces);
  EXPECT_TRUE(test::Consistent(both));
  {
    EXPECT_EQ(both.NumberOfFaces(), 2 * single.NumberOfFaces());
    // Counted on the unmirrored half, with a small tolerance for rounding in the subdivided Y
    // values.
    int32_t onCentrePlane = 0;
    for (const TNavoPolyMeshPoint* p : single.PointList())
      if (std::fabs(p->Coordinate().Y) < 0.001f) ++onCentrePlane;
    EXPECT_GT(onCentrePlane, 0);
    // Points off the centre plane appear twice, those on it once. A half with 25 points, 8 of them
    // on the plane, would give 2 × 25 - 8 = 42. Duplicated border points would raise the count and
    // leave the seam open.
    EXPECT_EQ(both.NumberOfPoints(), 2 * single.NumberOfPoints() - onCentrePlane);
    EXPECT_TRUE(both.Closed());
    EXPECT_TRUE(test::ClosedAndOriented(both));
  }
  // The crease control edges carry over to both halves.
  int32_t creases = 0;
  for (const TNavoPolyMeshEdge* e : both.EdgeList()) creases += e->Crease() ? 1 : 0;
  EXPECT_GT(creases, 0);
}

}  // namespace
}  // namespace navo
