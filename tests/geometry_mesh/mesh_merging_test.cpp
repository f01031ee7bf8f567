// The indexed merging search of AddPoint gives what the plain search gives: the end of
// the first open edge in edge order within 0.0001, else the first isolated point.
#include <gtest/gtest.h>

#include <random>

#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

// The merging rule walked the plain way, over every edge and point.
class TPlainMergingMesh : public TNavoPolyMesh {
 public:
  TNavoPolyMeshPoint* AddPoint(const T3DCoordinate& P) override {
    for (const TNavoPolyMeshEdge* e : EdgeList()) {
      if (e->NumberOfFaces() > 1) continue;
      if (PointDistance(P, e->StartPoint()->Coordinate()) < 0.0001f) return e->StartPoint();
      if (PointDistance(P, e->EndPoint()->Coordinate()) < 0.0001f) return e->EndPoint();
    }
    for (TNavoPolyMeshPoint* p : PointList())
      if (p->NumberOfEdges() == 0 && PointDistance(P, p->Coordinate()) < 0.0001f) return p;
    return TNavoPolyMesh::AddPoint(T3DCoordinate{P.X + 1e6f, P.Y, P.Z}) == nullptr ? nullptr : Fresh(P);
  }

 private:
  // A new point at P (the base makes new points only when nothing is near, which the
  // shifted coordinate above guarantees).
  TNavoPolyMeshPoint* Fresh(const T3DCoordinate& P) {
    TNavoPolyMeshPoint* p = Point(NumberOfPoints() - 1);
    p->SetCoordinate(P);
    return p;
  }
};

std::vector<std::vector<int32_t>> Rings(const TNavoPolyMesh& Mesh) {
  std::vector<std::vector<int32_t>> rings;
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) {
    std::vector<int32_t> ring;
    for (const TNavoPolyMeshPoint* p : f->Points())
      ring.push_back(static_cast<int32_t>(std::find(Mesh.PointList().begin(), Mesh.PointList().end(), p) -
                                          Mesh.PointList().begin()));
    rings.push_back(ring);
  }
  return rings;
}

TEST(MeshMerging, IndexedSearchMatchesThePlainSearch) {
  std::mt19937 rng(5);
  // Corners on a coarse lattice, jittered by up to 0.00012 so that some lie within the
  // merging distance of several others and some just outside.
  std::uniform_int_distribution<int32_t> cell(0, 5);
  std::uniform_real_distribution<float> jitter(-0.00006f, 0.00006f);
  for (int32_t trial = 0; trial < 10; ++trial) {
    TNavoPolyMesh indexed;
    TPlainMergingMesh plain;
    for (int32_t f = 0; f < 150; ++f) {
      std::vector<T3DCoordinate> ring;
      for (int32_t k = 0; k < 3 + f % 2; ++k)
        ring.push_back({0.01f * cell(rng) + jitter(rng), 0.01f * cell(rng) + jitter(rng), 0.001f * (f % 3)});
      indexed.AddFace(ring);
      plain.AddFace(ring);
      if (f % 17 == 0) {
        // Loose points too, and a moved point now and then.
        const T3DCoordinate loose{0.01f * cell(rng) + jitter(rng), 0.01f * cell(rng), 0.002f};
        indexed.AddPoint(loose);
        plain.AddPoint(loose);
      }
      if (f % 29 == 0 && indexed.NumberOfPoints() > 0) {
        indexed.Point(0)->SetCoordinate({0.02f, 0.02f, 0});
        plain.Point(0)->SetCoordinate({0.02f, 0.02f, 0});
      }
    }
    ASSERT_EQ(indexed.NumberOfPoints(), plain.NumberOfPoints()) << trial;
    EXPECT_LT(indexed.NumberOfPoints(), 525 / 2) << "corners were merged";  // of 525 corners
    ASSERT_EQ(indexed.NumberOfEdges(), plain.NumberOfEdges()) << trial;
    EXPECT_EQ(Rings(indexed), Rings(plain)) << trial;
    for (int32_t i = 0; i < indexed.NumberOfPoints(); ++i)
      EXPECT_EQ(indexed.Point(i)->Coordinate(), plain.Point(i)->Coordinate());
  }
}

}  // namespace
}  // namespace navo
