// Section areas of a refined closed hull judged by OpenSubdiv: the same control net is
// refined by its Catmark scheme, the test cuts that mesh with the same planes, chains
// the cut through the mesh edges, and Boost.Geometry measures both sections.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

using namespace OpenSubdiv;
namespace bg = boost::geometry;
using TPoint2 = bg::model::d2::point_xy<double>;
using TPolygon = bg::model::polygon<TPoint2>;

struct TVertex {
  double P[3] = {0, 0, 0};
  void Clear(void* = nullptr) { P[0] = P[1] = P[2] = 0; }
  void AddWithWeight(const TVertex& V, float W) {
    for (int k = 0; k < 3; ++k) P[k] += W * V.P[k];
  }
};

struct TRefined {
  std::vector<TVertex> Vertices;
  std::vector<std::vector<int>> Faces;
};

TRefined RefineWithOpenSubdiv(const testnets::TNet& Net, int Level) {
  std::vector<int> counts, indices;
  for (const auto& f : Net.Faces) {
    counts.push_back(static_cast<int>(f.size()));
    indices.insert(indices.end(), f.begin(), f.end());
  }
  Far::TopologyDescriptor desc;
  desc.numVertices = static_cast<int>(Net.Points.size());
  desc.numFaces = static_cast<int>(Net.Faces.size());
  desc.numVertsPerFace = counts.data();
  desc.vertIndicesPerFace = indices.data();
  Sdc::Options options;
  options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
  using Factory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
  std::unique_ptr<Far::TopologyRefiner> refiner(
      Factory::Create(desc, Factory::Options(Sdc::SCHEME_CATMARK, options)));
  refiner->RefineUniform(Far::TopologyRefiner::UniformOptions(Level));
  std::vector<TVertex> current;
  for (const T3DCoordinate& p : Net.Points) current.push_back(TVertex{{p.X, p.Y, p.Z}});
  Far::PrimvarRefiner primvar(*refiner);
  for (int level = 1; level <= Level; ++level) {
    std::vector<TVertex> next(refiner->GetLevel(level).GetNumVertices());
    primvar.Interpolate(level, current, next);
    current.swap(next);
  }
  TRefined result;
  result.Vertices = current;
  const Far::TopologyLevel& last = refiner->GetLevel(Level);
  for (int f = 0; f < last.GetNumFaces(); ++f) {
    const Far::ConstIndexArray fv = last.GetFaceVertices(f);
    result.Faces.emplace_back(fv.begin(), fv.end());
  }
  return result;
}

// The plane section of the refined mesh as one ring, chained through the mesh edges
// the cut points lie on; coordinates (U, V) drop coordinate Drop.
TPolygon JudgeSection(const TRefined& Mesh, const T3DPlane& Plane, int Drop) {
  auto side = [&](int v) {
    const double* p = Mesh.Vertices[v].P;
    return Plane.a * p[0] + Plane.b * p[1] + Plane.c * p[2] + static_cast<double>(Plane.d);
  };
  using TEdgeKey = std::pair<int, int>;
  std::map<TEdgeKey, TPoint2> cutPoint;
  std::multimap<TEdgeKey, TEdgeKey> joins;
  for (const auto& f : Mesh.Faces) {
    std::vector<TEdgeKey> crossed;
    for (size_t k = 0; k < f.size(); ++k) {
      const int a = f[k], b = f[(k + 1) % f.size()];
      const double sa = side(a), sb = side(b);
      if ((sa < 0) == (sb < 0)) continue;
      const TEdgeKey key = std::minmax(a, b);
      const double t = sa / (sa - sb);
      double q[3];
      for (int c = 0; c < 3; ++c) q[c] = Mesh.Vertices[a].P[c] + t * (Mesh.Vertices[b].P[c] - Mesh.Vertices[a].P[c]);
      cutPoint[key] = TPoint2(q[(Drop + 1) % 3], q[(Drop + 2) % 3]);
      crossed.push_back(key);
    }
    EXPECT_TRUE(crossed.empty() || crossed.size() == 2);
    if (crossed.size() != 2) continue;
    joins.insert({crossed[0], crossed[1]});
    joins.insert({crossed[1], crossed[0]});
  }
  TPolygon polygon;
  if (cutPoint.empty()) return polygon;
  const TEdgeKey first = cutPoint.begin()->first;
  TEdgeKey previous{-1, -1}, current = first;
  do {
    bg::append(polygon.outer(), cutPoint[current]);
    auto [lo, hi] = joins.equal_range(current);
    TEdgeKey next = lo->second;
    if (next == previous) next = std::next(lo)->second;
    previous = current;
    current = next;
  } while (current != first && polygon.outer().size() <= cutPoint.size());
  EXPECT_EQ(polygon.outer().size(), cutPoint.size()) << "the judge's section is one ring";
  bg::append(polygon.outer(), cutPoint[first]);
  bg::correct(polygon);
  return polygon;
}

TPolygon OurSection(const TNavoSpline& S, int Drop) {
  TPolygon polygon;
  for (int32_t i = 0; i < S.NumberOfPoints(); ++i) {
    const T3DCoordinate p = S.Points(i);
    const double q[3] = {p.X, p.Y, p.Z};
    bg::append(polygon.outer(), TPoint2(q[(Drop + 1) % 3], q[(Drop + 2) % 3]));
  }
  bg::correct(polygon);
  return polygon;
}

// A closed hull along X: rings of six points, narrower at the ends.
testnets::TNet JudgedHull() {
  testnets::TNet net;
  const int rings = 6;
  const float halfBeam[rings] = {0.4f, 1.0f, 1.2f, 1.2f, 1.0f, 0.5f};
  for (int r = 0; r < rings; ++r) {
    const float b = halfBeam[r];
    const float ring[6][2] = {{0.0f, 0.0f}, {b, 0.2f}, {b, 1.6f}, {0.0f, 1.8f}, {-b, 1.6f}, {-b, 0.2f}};
    for (const auto& yz : ring) net.Points.push_back(T3DCoordinate{1.5f * r, yz[0], yz[1]});
  }
  for (int r = 0; r + 1 < rings; ++r) {
    for (int k = 0; k < 6; ++k) {
      const int a = r * 6 + k, b = r * 6 + (k + 1) % 6;
      net.Faces.push_back({a, b, b + 6, a + 6});
    }
  }
  // End caps of two quadrilaterals each.
  net.Faces.push_back({0, 3, 2, 1});
  net.Faces.push_back({0, 5, 4, 3});
  const int l = (rings - 1) * 6;
  net.Faces.push_back({l, l + 1, l + 2, l + 3});
  net.Faces.push_back({l, l + 3, l + 4, l + 5});
  return net;
}

TEST(SubdivisionSectionsJudgedByOpenSubdiv, SectionAreasOfARefinedHullAgree) {
  const testnets::TNet net = JudgedHull();
  const int level = 3;
  TNavoSubdivisionSurface s;
  testnets::Build(s, net);
  s.SetSubdivisionMode(fmCatmullClark);
  s.ProjectToLimitSurface = false;
  s.SetDesiredSubdivisionLevel(level);
  const TRefined judge = RefineWithOpenSubdiv(net, level);

  struct TCase {
    T3DPlane Plane;
    int Drop;
  };
  const TCase cases[] = {
      {{1, 0, 0, -0.63f}, 0}, {{1, 0, 0, -2.37f}, 0}, {{1, 0, 0, -4.11f}, 0}, {{1, 0, 0, -6.9f}, 0},
      {{0, 0, 1, -0.33f}, 2}, {{0, 0, 1, -1.0f}, 2},  {{0, 0, 1, -1.61f}, 2}, {{0, 1, 0, -0.29f}, 1},
      {{0, 1, 0, 0.55f}, 1},
  };
  double worst = 0.0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.Plane.a << " " << c.Plane.b << " " << c.Plane.c << " "
                                    << c.Plane.d);
    TFasterList list;
    ASSERT_TRUE(s.IntersectPlane(c.Plane, false, false, list));
    ASSERT_EQ(list.Count(), 1);
    std::unique_ptr<TNavoSpline> spline(list.ItemAs<TNavoSpline>(0));
    const double ours = bg::area(OurSection(*spline, c.Drop));
    const double theirs = bg::area(JudgeSection(judge, c.Plane, c.Drop));
    ASSERT_GT(theirs, 0.01);
    EXPECT_NEAR(ours / theirs, 1.0, 1e-4) << ours << " against " << theirs;
    worst = std::max(worst, std::fabs(ours / theirs - 1.0));
  }
  RecordProperty("largest_relative_area_difference", testing::PrintToString(worst));
}

}  // namespace
}  // namespace navo
