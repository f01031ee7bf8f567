// Plane sections of the subdivided mesh: exact rectangles from a fully creased box,
// the centre-plane guard, waves through the bound wave services, and which curves of
// the caller's list a section may touch; crease-edge runs of the mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/wave_services.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

using testnets::TNet;

// Releases the caller-owned splines of a section list.
struct TSplineList {
  TFasterList List;
  ~TSplineList() {
    for (int32_t i = 0; i < List.Count(); ++i) delete List.ItemAs<TNavoSpline>(i);
  }
  TNavoSpline& operator[](int32_t I) const { return *List.ItemAs<TNavoSpline>(I); }
};

TNet CreasedBox(float Sx, float Sy, float Sz) {
  TNet net = testnets::Cube(Sx, Sy, Sz);
  for (const auto& f : net.Faces) {
    for (size_t k = 0; k < f.size(); ++k) net.Creases.push_back({f[k], f[(k + 1) % f.size()]});
  }
  return net;
}

// Shoelace area of the closed polygon through the spline's points, projected by
// dropping coordinate Drop (0 X, 1 Y, 2 Z).
double ProjectedArea(const TNavoSpline& S, int32_t Drop) {
  auto uv = [Drop](const T3DCoordinate& P) {
    const double c[3] = {P.X, P.Y, P.Z};
    return std::pair<double, double>{c[(Drop + 1) % 3], c[(Drop + 2) % 3]};
  };
  double a = 0.0;
  const int32_t n = S.NumberOfPoints();
  for (int32_t i = 0; i < n; ++i) {
    const auto [u1, v1] = uv(S.Points(i));
    const auto [u2, v2] = uv(S.Points((i + 1) % n));
    a += u1 * v2 - u2 * v1;
  }
  return std::fabs(a) / 2.0;
}

TEST(SubdivisionSections, FullyCreasedBoxGivesExactRectangles) {
  // Box 0..1 × 0..2 × 0..3, every edge a crease: the refined mesh keeps the box's faces.
  struct TCase {
    const char* Name;
    T3DPlane Plane;
    int32_t Drop;
    double Area;
    float Fixed;  // the cut coordinate every point must have
  };
  const TCase cases[] = {
      {"station x=0.4", {1, 0, 0, -0.4f}, 0, 2.0 * 3.0, 0.4f},
      {"waterline z=1.25", {0, 0, 1, -1.25f}, 2, 1.0 * 2.0, 1.25f},
      {"buttock y=0.5", {0, 1, 0, -0.5f}, 1, 1.0 * 3.0, 0.5f},
      // The centre plane holds a whole side of the box: cut a hair inside, put on Y = 0.
      {"buttock y=0", {0, 1, 0, 0}, 1, 1.0 * 3.0, 0.0f},
      {"buttock y=0 facing back", {0, -1, 0, 0}, 1, 1.0 * 3.0, 0.0f},
  };
  for (int32_t level : {1, 2, 3}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, CreasedBox(1, 2, 3));
    s.SetDesiredSubdivisionLevel(level);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " level " + std::to_string(level));
      TSplineList list;
      ASSERT_TRUE(s.IntersectPlane(c.Plane, false, false, list.List));
      ASSERT_EQ(list.List.Count(), 1);
      const TNavoSpline& spline = list[0];
      EXPECT_NEAR(ProjectedArea(spline, c.Drop), c.Area, 1e-5);
      const float size[3] = {1, 2, 3};
      int32_t knuckles = 0;
      for (int32_t i = 0; i < spline.NumberOfPoints(); ++i) {
        const T3DCoordinate p = spline.Points(i);
        const float q[3] = {p.X, p.Y, p.Z};
        EXPECT_EQ(q[c.Drop], c.Fixed);
        // Every point on the rectangle's border.
        const int32_t u = (c.Drop + 1) % 3, v = (c.Drop + 2) % 3;
        const bool onBorder = q[u] == 0.0f || q[u] == size[u] || q[v] == 0.0f || q[v] == size[v];
        EXPECT_TRUE(onBorder) << p.X << " " << p.Y << " " << p.Z;
        knuckles += spline.Knuckle(i);
      }
      // The four corners of the rectangle lie on crease edges.
      EXPECT_GE(knuckles, 4);
    }
  }
}

// A closed cylinder-like hull along X: square rings rounded by the subdivision.
TNet Hull() {
  TNet net;
  const int32_t rings = 5;
  const float ring[4][2] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 2.0f}, {-1.0f, 2.0f}};
  for (int32_t r = 0; r < rings; ++r) {
    for (const auto& yz : ring) net.Points.push_back(T3DCoordinate{static_cast<float>(r), yz[0], yz[1]});
  }
  for (int32_t r = 0; r + 1 < rings; ++r) {
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t a = r * 4 + k, b = r * 4 + (k + 1) % 4;
      net.Faces.push_back({a, b, b + 4, a + 4});
    }
  }
  net.Faces.push_back({3, 2, 1, 0});
  const int32_t l = (rings - 1) * 4;
  net.Faces.push_back({l, l + 1, l + 2, l + 3});
  return net;
}

TEST(SubdivisionSections, ClosedHullGivesOneClosedSectionPerPlane) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, Hull());
  s.SetDesiredSubdivisionLevel(2);
  for (T3DPlane plane : {T3DPlane{1, 0, 0, -1.37f}, T3DPlane{0, 0, 1, -0.81f}, T3DPlane{0, 1, 0, -0.29f}}) {
    TSplineList list;
    ASSERT_TRUE(s.IntersectPlane(plane, false, false, list.List));
    ASSERT_EQ(list.List.Count(), 1);
    const TNavoSpline& spline = list[0];
    EXPECT_LT(PointDistance(spline.Points(0), spline.Points(spline.NumberOfPoints() - 1)), 1e-4f);
  }
  // A plane beside the hull touches nothing.
  TSplineList list;
  EXPECT_FALSE(s.IntersectPlane(T3DPlane{1, 0, 0, -10.0f}, false, false, list.List));
  EXPECT_EQ(list.List.Count(), 0);
}

TEST(SubdivisionSections, MirroredSideOfSymmetricLayers) {
  // Half a box on the positive side, open at Y = 0, in a symmetric layer.
  TNet net;
  net.Points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  net.Faces = {{0, 1, 2, 3}, {4, 7, 6, 5}, {1, 5, 6, 2}, {0, 3, 7, 4}, {3, 2, 6, 7}};
  for (const auto& f : net.Faces) {
    for (size_t k = 0; k < f.size(); ++k) net.Creases.push_back({f[k], f[(k + 1) % f.size()]});
  }
  TNavoSubdivisionSurface s;
  testnets::Build(s, net);
  s.SetDesiredSubdivisionLevel(1);
  const T3DPlane waterline{0, 0, 1, -0.5f};
  TSplineList one, both;
  ASSERT_TRUE(s.IntersectPlane(waterline, false, false, one.List));
  ASSERT_TRUE(s.IntersectPlane(waterline, false, true, both.List));
  float minY = 1e9f, maxY = -1e9f;
  for (int32_t i = 0; i < one.List.Count(); ++i) {
    for (int32_t k = 0; k < one[i].NumberOfPoints(); ++k) minY = std::min(minY, one[i].Points(k).Y);
  }
  EXPECT_GE(minY, 0.0f);
  minY = 1e9f;
  for (int32_t i = 0; i < both.List.Count(); ++i) {
    for (int32_t k = 0; k < both[i].NumberOfPoints(); ++k) {
      minY = std::min(minY, both[i].Points(k).Y);
      maxY = std::max(maxY, both[i].Points(k).Y);
    }
  }
  EXPECT_EQ(minY, -1.0f);
  EXPECT_EQ(maxY, 1.0f);
  // The two halves join at Y = 0 into one waterline of the full width.
  ASSERT_EQ(both.List.Count(), 1);
  EXPECT_NEAR(ProjectedArea(both[0], 2), 2.0, 1e-5);
}

TEST(SubdivisionSections, OnlyTheCurvesOfThisCallAreJoinedAndReported) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, CreasedBox(1, 2, 3));
  s.SetDesiredSubdivisionLevel(1);
  const T3DPlane station{1, 0, 0, -0.4f};

  // A curve of the caller's that ends where the section passes, and a tiny one that
  // the pruning would throw away: both stay as they are.
  TSplineList list;
  auto* mine = new TNavoSpline();
  mine->Add(T3DCoordinate{0.4f, 0.0f, 0.0f});
  mine->Add(T3DCoordinate{5.0f, 0.0f, 0.0f});
  list.List.Add(mine);
  auto* tiny = new TNavoSpline();
  tiny->Add(T3DCoordinate{0.4f, 0.0f, 0.0f});
  tiny->Add(T3DCoordinate{0.4f, 0.001f, 0.0f});
  list.List.Add(tiny);

  // A plane that misses: false, although the list is not empty, and nothing changes.
  EXPECT_FALSE(s.IntersectPlane(T3DPlane{1, 0, 0, -10.0f}, false, false, list.List));
  EXPECT_EQ(list.List.Count(), 2);

  ASSERT_TRUE(s.IntersectPlane(station, false, false, list.List));
  ASSERT_EQ(list.List.Count(), 3);
  EXPECT_EQ(list.List.GetItem(0), mine);
  EXPECT_EQ(list.List.GetItem(1), tiny);
  EXPECT_EQ(mine->NumberOfPoints(), 2);
  EXPECT_EQ(tiny->NumberOfPoints(), 2);
  EXPECT_NEAR(ProjectedArea(list[2], 0), 6.0, 1e-5);

  // CalculateIntersections reports the same way for a candidate list without faces.
  TFasterList noFaces;
  EXPECT_FALSE(s.CalculateIntersections(station, false, noFaces, list.List));
  EXPECT_EQ(list.List.Count(), 3);
}

// A cosine wave along X for the tests, standing in for the hydrostatics' wave model.
class TCosineWave : public TNavoWaveServices {
 public:
  TCosineWave(long double Amplitude, long double Length) : FAmplitude(Amplitude), FLength(Length) {}
  long double WaveHeight(long double X) const override {
    return FAmplitude * std::cos(2.0L * 3.14159265358979323846L * X / FLength);
  }
  void WaveHeightExtremes(long double X1, long double X2, long double& Low, long double& High) const override {
    // Coarse but safe: the full range whenever the interval is not a single point.
    Low = X1 == X2 ? WaveHeight(X1) : -std::fabs(FAmplitude);
    High = X1 == X2 ? WaveHeight(X1) : std::fabs(FAmplitude);
  }

 private:
  long double FAmplitude, FLength;
};

TEST(SubdivisionSections, WavesMoveTheSectionPointsByTheirElevation) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, Hull());
  s.SetDesiredSubdivisionLevel(2);
  const T3DPlane waterline{0, 0, 1, -1.0f};
  const T3DPlane station{1, 0, 0, -1.6f};

  TSplineList still, still2;
  ASSERT_TRUE(s.IntersectPlane(waterline, false, false, still.List));
  ASSERT_TRUE(s.IntersectPlane(station, false, false, still2.List));

  // Amplitude 0: the still-water sections, point for point.
  TCosineWave flat(0.0L, 4.0L);
  BindWave(s, flat);
  for (auto [plane, expected] : {std::pair{waterline, &still}, std::pair{station, &still2}}) {
    TSplineList waved;
    ASSERT_TRUE(s.IntersectPlane(plane, false, false, waved.List));
    ASSERT_EQ(waved.List.Count(), expected->List.Count());
    ASSERT_EQ(waved[0].NumberOfPoints(), (*expected)[0].NumberOfPoints());
    for (int32_t i = 0; i < waved[0].NumberOfPoints(); ++i) {
      EXPECT_EQ(waved[0].Points(i), (*expected)[0].Points(i));
    }
  }

  // A cosine wave of amplitude 0.3: every waterline point lies at 1 + h(x).
  TCosineWave wave(0.3L, 4.0L);
  BindWave(s, wave);
  TSplineList waved;
  ASSERT_TRUE(s.IntersectPlane(waterline, false, false, waved.List));
  ASSERT_GE(waved.List.Count(), 1);
  double lowest = 1e9, highest = -1e9;
  for (int32_t c = 0; c < waved.List.Count(); ++c) {
    for (int32_t i = 0; i < waved[c].NumberOfPoints(); ++i) {
      const T3DCoordinate p = waved[c].Points(i);
      EXPECT_NEAR(p.Z, 1.0 + static_cast<double>(wave.WaveHeight(p.X)), 2e-4) << p.X;
      lowest = std::min(lowest, static_cast<double>(p.Z));
      highest = std::max(highest, static_cast<double>(p.Z));
    }
  }
  EXPECT_GT(highest - lowest, 0.3);
  s.ClearWaveData();
}

TEST(SubdivisionSections, WaveServicesFollowTheirFormulas) {
  TCosineWave wave(0.5L, 8.0L);
  const T3DCoordinate n{0, 0, 1};
  const T3DCoordinate w = wave.TransformWaveVector(T3DCoordinate{2.0f, 0, 0}, n);
  EXPECT_NEAR(w.Z, -0.5 * std::cos(3.14159265358979 / 2.0), 1e-7);
  const T3DCoordinate w0 = wave.TransformWaveVector(T3DCoordinate{0.0f, 5, 5}, T3DCoordinate{0, 0.6f, 0.8f});
  EXPECT_FLOAT_EQ(w0.Y, -0.3f);
  EXPECT_FLOAT_EQ(w0.Z, -0.4f);
  T3DCoordinate min{0, -1, 0}, max{4, 1, 2};
  wave.TransformWaveExtents(T3DCoordinate{0, 0.6f, 0.8f}, min, max);
  EXPECT_FLOAT_EQ(min.X, 0.0f);
  EXPECT_FLOAT_EQ(min.Y, -1.3f);
  EXPECT_FLOAT_EQ(max.Z, 2.4f);
  T3DCoordinate p1{0, 0, 0}, p2{4, 0, 0}, p3{2, 0, 0}, n1, n2, n3;
  wave.TransformWaveTriangle(n, p1, p2, p3, n1, n2, n3);
  EXPECT_FLOAT_EQ(p1.Z, -0.5f);
  EXPECT_FLOAT_EQ(n2.Z, 0.5f);
  EXPECT_NEAR(p3.Z, 0.0f, 1e-7);
}

// The runs of crease edges as point lists.
std::vector<std::vector<TNavosubdivisionPoint*>> Loops(TNavoSubdivisionSurface& S) {
  TFasterList destination;
  S.ExtractAllEdgeLoops(destination);
  std::vector<std::vector<TNavosubdivisionPoint*>> loops;
  for (int32_t i = 0; i < destination.Count(); ++i) {
    std::unique_ptr<TFasterList> points(destination.ItemAs<TFasterList>(i));
    loops.emplace_back();
    for (int32_t k = 0; k < points->Count(); ++k) loops.back().push_back(points->ItemAs<TNavosubdivisionPoint>(k));
  }
  return loops;
}

TEST(SubdivisionEdgeLoops, BoxNetGivesItsCreaseRuns) {
  {
    // Every edge creased: all eight corners are corner points, so each of the twelve
    // box edges is its own run from corner to corner.
    TNavoSubdivisionSurface s;
    testnets::Build(s, CreasedBox(1, 2, 3));
    EXPECT_TRUE(Loops(s).empty());  // not built: level 0 has no mesh edges
    s.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    const auto loops = Loops(s);
    ASSERT_EQ(loops.size(), 12u);
    std::set<std::pair<TNavosubdivisionPoint*, TNavosubdivisionPoint*>> ends;
    for (const auto& loop : loops) {
      ASSERT_EQ(loop.size(), 5u);  // four mesh edges per control edge at level 2
      EXPECT_EQ(loop.front()->VertexType(), svCorner);
      EXPECT_EQ(loop.back()->VertexType(), svCorner);
      for (size_t k = 1; k + 1 < loop.size(); ++k) EXPECT_NE(loop[k]->VertexType(), svCorner);
      for (size_t k = 1; k < loop.size(); ++k) EXPECT_NE(s.EdgeExists(loop[k - 1], loop[k]), nullptr);
      ends.insert(std::minmax(loop.front(), loop.back()));
    }
    EXPECT_EQ(ends.size(), 12u);
  }
  {
    // Only the rim of the top face creased: its corners meet three faces, where an edge
    // line does not continue, so the rim comes out as four runs from corner to corner.
    TNet net = testnets::Cube();
    net.Creases = {{4, 5}, {5, 7}, {7, 6}, {6, 4}};
    TNavoSubdivisionSurface s;
    testnets::Build(s, net);
    s.SetDesiredSubdivisionLevel(1);
    s.Rebuild();
    const auto loops = Loops(s);
    ASSERT_EQ(loops.size(), 4u);
    for (const auto& loop : loops) {
      ASSERT_EQ(loop.size(), 3u);
      for (const TNavosubdivisionPoint* p : loop) EXPECT_FLOAT_EQ(p->Coordinate().Z, 1.0f);
    }
  }
  {
    // A creased ring round the middle of the hull, through points of four faces each:
    // one closed run of eight mesh edges at level 1, its first point again at the end.
    TNet net = Hull();
    net.Creases = {{8, 9}, {9, 10}, {10, 11}, {11, 8}};
    TNavoSubdivisionSurface s;
    testnets::Build(s, net);
    s.SetDesiredSubdivisionLevel(1);
    s.Rebuild();
    const auto loops = Loops(s);
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_EQ(loops[0].size(), 9u);
    EXPECT_EQ(loops[0].front(), loops[0].back());
    for (const TNavosubdivisionPoint* p : loops[0]) EXPECT_FLOAT_EQ(p->Coordinate().X, 2.0f);
  }
}

}  // namespace
}  // namespace navo
