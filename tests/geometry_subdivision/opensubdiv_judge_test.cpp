// The refinement judged by OpenSubdiv: Catmull-Clark against its Catmark scheme and the
// quad-triangle mode on triangles against its Loop scheme, with creases, darts and
// corners, with and without projection to the limit surface.
#include <gtest/gtest.h>

#include <cmath>
#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

using namespace OpenSubdiv;
using testnets::TNet;

struct TOsdVertex {
  double X = 0.0, Y = 0.0, Z = 0.0;
  void Clear(void* = nullptr) { X = Y = Z = 0.0; }
  void AddWithWeight(const TOsdVertex& V, float W) {
    X += W * V.X;
    Y += W * V.Y;
    Z += W * V.Z;
  }
};

// OpenSubdiv's points of the given level (or their limit positions) for a net whose
// crease edges and corner points are those our surface ended up with.
std::vector<TOsdVertex> Judge(const TNet& Net, const TNavoSubdivisionSurface& Ours, Sdc::SchemeType Scheme,
                              int32_t Level, bool Limit) {
  std::vector<int32_t> counts, indices;
  for (const auto& f : Net.Faces) {
    counts.push_back(static_cast<int32_t>(f.size()));
    indices.insert(indices.end(), f.begin(), f.end());
  }
  std::vector<int32_t> creasePairs;
  std::vector<float> creaseWeights;
  for (const auto& e : Ours.ControlEdges()) {
    if (!e->Crease() || e->NumberOfFaces() != 2) continue;
    creasePairs.push_back(e->StartPoint()->VertexIndex());
    creasePairs.push_back(e->EndPoint()->VertexIndex());
    creaseWeights.push_back(Sdc::Crease::SHARPNESS_INFINITE);
  }
  std::vector<int32_t> corners;
  std::vector<float> cornerWeights;
  for (int32_t i = 0; i < Ours.NumberOfControlPoints(); ++i) {
    if (Ours.GetControlPoint(i)->VertexType() != svCorner) continue;
    corners.push_back(i);
    cornerWeights.push_back(Sdc::Crease::SHARPNESS_INFINITE);
  }
  Far::TopologyDescriptor desc;
  desc.numVertices = static_cast<int>(Net.Points.size());
  desc.numFaces = static_cast<int>(Net.Faces.size());
  desc.numVertsPerFace = counts.data();
  desc.vertIndicesPerFace = indices.data();
  desc.numCreases = static_cast<int>(creaseWeights.size());
  desc.creaseVertexIndexPairs = creasePairs.data();
  desc.creaseWeights = creaseWeights.data();
  desc.numCorners = static_cast<int>(corners.size());
  desc.cornerVertexIndices = corners.data();
  desc.cornerWeights = cornerWeights.data();
  Sdc::Options options;
  options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
  std::unique_ptr<Far::TopologyRefiner> refiner(Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Create(
      desc, Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Options(Scheme, options)));
  Far::TopologyRefiner::UniformOptions uniform(Level);
  uniform.fullTopologyInLastLevel = true;
  refiner->RefineUniform(uniform);
  std::vector<TOsdVertex> current;
  for (const T3DCoordinate& p : Net.Points) current.push_back(TOsdVertex{p.X, p.Y, p.Z});
  Far::PrimvarRefiner primvar(*refiner);
  for (int32_t level = 1; level <= Level; ++level) {
    std::vector<TOsdVertex> next(refiner->GetLevel(level).GetNumVertices());
    TOsdVertex* src = current.data();
    TOsdVertex* dst = next.data();
    primvar.Interpolate(level, src, dst);
    current = std::move(next);
  }
  if (!Limit) return current;
  std::vector<TOsdVertex> limit(current.size());
  TOsdVertex* src = current.data();
  TOsdVertex* dst = limit.data();
  primvar.Limit(src, dst);
  return limit;
}

double BoxSize(const TNet& Net) {
  T3DCoordinate lo = Net.Points[0], hi = Net.Points[0];
  for (const T3DCoordinate& p : Net.Points) {
    lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
    hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
  }
  return std::hypot(double(hi.X - lo.X), double(hi.Y - lo.Y), double(hi.Z - lo.Z));
}

double Distance(const T3DCoordinate& P, const TOsdVertex& V) {
  return std::hypot(P.X - V.X, P.Y - V.Y, P.Z - V.Z);
}

// Every judged point has one of ours within the tolerance, and the counts agree; the
// largest such distance is returned.
double Matches(const std::vector<T3DCoordinate>& Ours, const std::vector<TOsdVertex>& Judged, double Tolerance,
               int32_t& Unmatched) {
  Unmatched = 0;
  double worst = 0.0;
  for (const TOsdVertex& v : Judged) {
    double best = 1e300;
    for (const T3DCoordinate& p : Ours) best = std::min(best, Distance(p, v));
    if (best > Tolerance) ++Unmatched;
    worst = std::max(worst, best);
  }
  return worst;
}

std::vector<T3DCoordinate> OurPoints(const TNavoSubdivisionSurface& S) {
  std::vector<T3DCoordinate> result;
  for (const auto& p : S.Points()) result.push_back(p->Coordinate());
  return result;
}

struct TJudgedCase {
  std::string Name;
  TNet Net;
  TNavoSubdivisionMode Mode;
  Sdc::SchemeType Scheme;
};

TNet CreasedCube() {
  TNet net = testnets::Cube();
  net.Creases = {{4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 1}};
  return net;
}

TNet DartGrid() {
  TNet net = testnets::Grid(4, 4, 1.0f, [](float x) { return 0.1f * x * x; });
  net.Creases = {{11, 12}, {12, 13}};  // darts at 11 and 13, a crease point at 12
  return net;
}

TNet CorneredCube() {
  TNet net = testnets::Cube(2.0f, 1.0f, 1.5f);
  net.Corners = {0, 7};
  return net;
}

std::vector<TJudgedCase> JudgedCases() {
  return {
      {"cube", testnets::Cube(), fmCatmullClark, Sdc::SCHEME_CATMARK},
      {"open grid", testnets::Grid(4, 4, 1.0f, [](float x) { return 0.2f * x * x; }), fmCatmullClark,
       Sdc::SCHEME_CATMARK},
      {"creased cube", CreasedCube(), fmCatmullClark, Sdc::SCHEME_CATMARK},
      {"dart", DartGrid(), fmCatmullClark, Sdc::SCHEME_CATMARK},
      {"corners", CorneredCube(), fmCatmullClark, Sdc::SCHEME_CATMARK},
      {"quads in quad-triangle mode", CreasedCube(), fmQuadTriangle, Sdc::SCHEME_CATMARK},
      {"octahedron", testnets::Octahedron(), fmQuadTriangle, Sdc::SCHEME_LOOP},
      {"triangulated grid", testnets::Triangulated(testnets::Grid(3, 3, 1.0f, [](float x) { return 0.3f * x * x; })),
       fmQuadTriangle, Sdc::SCHEME_LOOP},
  };
}

TEST(SubdivisionJudgedByOpenSubdiv, RefinedPointsEqualTheJudgesAtLevelsOneToThree) {
  for (const TJudgedCase& c : JudgedCases()) {
    for (int32_t level = 1; level <= 3; ++level) {
      // No test expects the Loop limit at triangles: only interpolated points there.
      for (bool limit : {false, true}) {
        if (limit && c.Scheme == Sdc::SCHEME_LOOP) continue;
        TNavoSubdivisionSurface surface;
        testnets::Build(surface, c.Net);
        surface.SetSubdivisionMode(c.Mode);
        surface.SetDesiredSubdivisionLevel(level);
        surface.ProjectToLimitSurface = limit;
        surface.Rebuild();
        const std::vector<TOsdVertex> judged = Judge(c.Net, surface, c.Scheme, level, limit);
        const std::vector<T3DCoordinate> ours = OurPoints(surface);
        SCOPED_TRACE(c.Name + " level " + std::to_string(level) + (limit ? " limit" : " interpolated"));
        ASSERT_EQ(ours.size(), judged.size());
        int32_t unmatched = 0;
        const double tolerance = 1e-5 * BoxSize(c.Net);
        const double worst = Matches(ours, judged, tolerance, unmatched);
        EXPECT_EQ(unmatched, 0) << "worst distance " << worst;
      }
    }
  }
}

// Beside triangles and pentagons the edge points follow our averaging, not the judge's
// rule; the face and vertex points still agree with it.
TEST(SubdivisionJudgedByOpenSubdiv, NextToTrianglesFaceAndVertexPointsAgreeEdgePointsFollowTheAveraging) {
  const TNet tetra = testnets::Tetrahedron();
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, tetra);
  surface.SetSubdivisionMode(fmCatmullClark);
  surface.ProjectToLimitSurface = false;
  surface.Rebuild();
  // Vertex points come first (in control-point order), then the edge points, then the
  // face points (in control-face order).
  const auto& pts = surface.Points();
  ASSERT_EQ(pts.size(), 4u + 6u + 4u);
  const std::vector<TOsdVertex> judged = Judge(tetra, surface, Sdc::SCHEME_CATMARK, 1, false);
  const double tolerance = 1e-5 * BoxSize(tetra);
  std::vector<T3DCoordinate> faceAndVertex;
  for (int32_t i = 0; i < 4; ++i) faceAndVertex.push_back(pts[i]->Coordinate());
  for (int32_t i = 10; i < 14; ++i) faceAndVertex.push_back(pts[i]->Coordinate());
  for (const T3DCoordinate& p : faceAndVertex) {
    double best = 1e300;
    for (const TOsdVertex& v : judged) best = std::min(best, Distance(p, v));
    EXPECT_LT(best, tolerance);
  }
  // The edge point between the first two corners.
  const TNavoSubdivisionEdge* edge = surface.EdgeExists(surface.GetControlPoint(0), surface.GetControlPoint(1));
  ASSERT_NE(edge, nullptr);
  const int32_t k = surface.IndexOfControlEdge(static_cast<const TNavoSubdivisionControlEdge*>(edge));
  const T3DCoordinate m = pts[4 + k]->Coordinate();
  EXPECT_NEAR(m.X, 19.0 / 48.0, 1e-6);
  EXPECT_NEAR(m.Y, 5.0 / 48.0, 1e-6);
  EXPECT_NEAR(m.Z, 5.0 / 48.0, 1e-6);
  // The judge's rule would give (5/12, 1/12, 1/12): no point of ours lies there.
  for (const auto& p : pts) EXPECT_GT(Distance(p->Coordinate(), TOsdVertex{5.0 / 12, 1.0 / 12, 1.0 / 12}), 1e-3);
}

// A pentagon beside quads and triangles: every interior edge point is the average of the
// centroids of its four child quadrilaterals, worked here from the net itself.
TEST(SubdivisionJudgedByOpenSubdiv, EdgePointsBesidePentagonsAreTheAverageOfTheirChildCentroids) {
  TNet net;
  net.Points = {{0, 0, 0}, {2, 0, 0.5f}, {3, 1.5f, 0}, {1, 3, 0.3f}, {-1, 1.5f, 0}, {1, 1.2f, 2}};
  net.Faces = {{0, 1, 2, 3, 4}, {1, 0, 5}, {2, 1, 5}, {3, 2, 5}, {4, 3, 5}, {0, 4, 5}};
  TNavoSubdivisionSurface surface;
  testnets::Build(surface, net);
  surface.SetSubdivisionMode(fmCatmullClark);
  surface.ProjectToLimitSurface = false;
  surface.Rebuild();
  auto mid = [](T3DCoordinate a, T3DCoordinate b) {
    return T3DCoordinate{(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
  };
  const int32_t nPoints = static_cast<int32_t>(net.Points.size());
  for (int32_t e = 0; e < surface.NumberOfControlEdges(); ++e) {
    const TNavoSubdivisionControlEdge* edge = surface.GetControlEdge(e);
    const int32_t a = edge->StartPoint()->VertexIndex();
    const int32_t b = edge->EndPoint()->VertexIndex();
    double x = 0, y = 0, z = 0;
    auto add = [&](T3DCoordinate p, double w) {
      x += w * p.X;
      y += w * p.Y;
      z += w * p.Z;
    };
    for (const auto& f : net.Faces) {
      const int32_t n = static_cast<int32_t>(f.size());
      int32_t ia = -1, ib = -1;
      for (int32_t i = 0; i < n; ++i) {
        if (f[i] == a) ia = i;
        if (f[i] == b) ib = i;
      }
      if (ia < 0 || ib < 0) continue;
      T3DCoordinate centre{};
      for (int32_t i : f) {
        centre = {centre.X + net.Points[i].X / n, centre.Y + net.Points[i].Y / n, centre.Z + net.Points[i].Z / n};
      }
      const int32_t otherA = ((ia + 1) % n == ib) ? f[(ia + n - 1) % n] : f[(ia + 1) % n];
      const int32_t otherB = ((ib + 1) % n == ia) ? f[(ib + n - 1) % n] : f[(ib + 1) % n];
      // Two child quads of this face: (a, M, F, M_a) and (b, M_b, F, M).
      add(net.Points[a], 1);
      add(net.Points[b], 1);
      add(mid(net.Points[a], net.Points[b]), 2);
      add(centre, 2);
      add(mid(net.Points[a], net.Points[otherA]), 1);
      add(mid(net.Points[b], net.Points[otherB]), 1);
    }
    const T3DCoordinate m = surface.Points()[nPoints + e]->Coordinate();
    EXPECT_NEAR(m.X, x / 16, 1e-5) << "edge " << a << "-" << b;
    EXPECT_NEAR(m.Y, y / 16, 1e-5);
    EXPECT_NEAR(m.Z, z / 16, 1e-5);
  }
  // The face and vertex points of this net agree with the judge.
  const std::vector<TOsdVertex> judged = Judge(net, surface, Sdc::SCHEME_CATMARK, 1, false);
  const auto& pts = surface.Points();
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i >= static_cast<size_t>(nPoints) && i < static_cast<size_t>(nPoints + surface.NumberOfControlEdges())) continue;
    double best = 1e300;
    for (const TOsdVertex& v : judged) best = std::min(best, Distance(pts[i]->Coordinate(), v));
    EXPECT_LT(best, 1e-5 * BoxSize(net)) << "point " << i;
  }
}

}  // namespace
}  // namespace navo
