// Small control nets for the subdivision tests, given as points and faces by index, and
// built into a surface through its control points so that point i of the net is
// control point i and face f is control face f.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo::testnets {

struct TNet {
  std::vector<T3DCoordinate> Points;
  std::vector<std::vector<int32_t>> Faces;
  std::vector<std::pair<int32_t, int32_t>> Creases;  // extra crease edges
  std::vector<int32_t> Corners;                      // points made corners
};

inline void Build(TNavoSubdivisionSurface& S, const TNet& Net) {
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const T3DCoordinate& p : Net.Points) {
    TNavoSubdivisionControlPoint* cp = S.AddControlPoint();
    cp->SetCoordinateDirect(p);
    points.push_back(cp);
  }
  for (const auto& f : Net.Faces) {
    std::vector<TNavoSubdivisionControlPoint*> corners;
    for (int32_t i : f) corners.push_back(points[i]);
    S.AddControlFace(corners, true, nullptr);
  }
  S.Initialize(1, 1, 1);
  for (auto [a, b] : Net.Creases) S.EdgeExists(points[a], points[b])->SetCrease(true);
  for (int32_t c : Net.Corners) points[c]->SetVertexType(svCorner);
}

inline TNet Cube(float Sx = 1.0f, float Sy = 1.0f, float Sz = 1.0f) {
  TNet net;
  for (int32_t i = 0; i < 8; ++i) {
    net.Points.push_back(T3DCoordinate{(i & 1) ? Sx : 0.0f, (i & 2) ? Sy : 0.0f, (i & 4) ? Sz : 0.0f});
  }
  // Outward orientation.
  net.Faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  return net;
}

// An N × M grid of quadrilaterals in the plane z = F(x), spacing H, centred on the origin.
template <class Fn>
TNet Grid(int32_t N, int32_t M, float H, Fn F) {
  TNet net;
  for (int32_t j = 0; j <= M; ++j) {
    for (int32_t i = 0; i <= N; ++i) {
      const float x = (i - N / 2.0f) * H;
      const float y = (j - M / 2.0f) * H;
      net.Points.push_back(T3DCoordinate{x, y, F(x)});
    }
  }
  for (int32_t j = 0; j < M; ++j) {
    for (int32_t i = 0; i < N; ++i) {
      const int32_t a = j * (N + 1) + i;
      net.Faces.push_back({a, a + 1, a + N + 2, a + N + 1});
    }
  }
  return net;
}

inline TNet FlatGrid(int32_t N, int32_t M, float H = 1.0f) {
  return Grid(N, M, H, [](float) { return 0.0f; });
}

// The grid with every quadrilateral cut into two triangles.
inline TNet Triangulated(const TNet& Quads) {
  TNet net = Quads;
  net.Faces.clear();
  for (const auto& f : Quads.Faces) {
    net.Faces.push_back({f[0], f[1], f[2]});
    net.Faces.push_back({f[0], f[2], f[3]});
  }
  return net;
}

inline TNet Octahedron() {
  TNet net;
  net.Points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  net.Faces = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  return net;
}

inline TNet Tetrahedron() {
  TNet net;
  net.Points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  net.Faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
  return net;
}

// A grid of unit squares over a wavy ground.
inline TNet WavyGrid(int32_t N, int32_t M) {
  return testnets::Grid(N, M, 1.0f, [](float x) { return 0.3f * std::sin(1.3f * x) + 0.05f * x * x; });
}

// A ring of quadrilaterals around one face of Corners corners.
inline TNet Ring(int32_t Corners) {
  TNet net;
  for (int32_t ring = 1; ring <= 2; ++ring) {
    for (int32_t i = 0; i < Corners; ++i) {
      const double a = 2.0 * std::numbers::pi * i / Corners;
      net.Points.push_back(T3DCoordinate{static_cast<float>(ring * std::cos(a)), static_cast<float>(ring * std::sin(a)),
                                         static_cast<float>(0.3 * (ring - 1) * ((i % 2) - 0.5))});
    }
  }
  std::vector<int32_t> middle;
  for (int32_t i = 0; i < Corners; ++i) middle.push_back(i);
  net.Faces.push_back(middle);
  for (int32_t i = 0; i < Corners; ++i) {
    const int32_t j = (i + 1) % Corners;
    net.Faces.push_back({i, Corners + i, Corners + j, j});
  }
  return net;
}

// Three quadrilaterals on one edge, and a face that visits a point twice.
inline TNet Awkward() {
  TNet net;
  net.Points = {{0, 0, 0}, {1, 0, 0}};
  for (int32_t k = 0; k < 3; ++k) {
    const double a = 2.0 * std::numbers::pi * k / 3.0 + 0.3;
    net.Points.push_back(T3DCoordinate{0.0f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    net.Points.push_back(
        T3DCoordinate{1.1f, static_cast<float>(1.2 * std::cos(a)), static_cast<float>(std::sin(a))});
  }
  for (int32_t k = 0; k < 3; ++k) net.Faces.push_back({0, 1, 3 + 2 * k, 2 + 2 * k});
  return net;
}

// The wavy grid with every third quadrilateral cut into two triangles.
inline TNet Mixed() {
  TNet net = WavyGrid(4, 3);
  const auto quads = net.Faces;
  net.Faces.clear();
  for (size_t i = 0; i < quads.size(); ++i) {
    const auto& f = quads[i];
    if (i % 3 == 1) {
      net.Faces.push_back({f[0], f[1], f[2]});
      net.Faces.push_back({f[0], f[2], f[3]});
    } else {
      net.Faces.push_back(f);
    }
  }
  return net;
}

// Two crossing control curves on a wavy grid of N × M faces, one along the middle row and
// one down the middle column, and a crease line two columns beside that one.
inline void WavyGridWithCurves(TNavoSubdivisionSurface& S, int32_t N, int32_t M) {
  Build(S, WavyGrid(N, M));
  const int32_t row = N + 1, middle = M / 2, column = N / 2;
  auto addCurve = [&S](const std::vector<int32_t>& Points) {
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&S);
    for (int32_t i : Points) curve->AddPoint(S.GetControlPoint(i));
    for (size_t i = 1; i < Points.size(); ++i) {
      S.EdgeExists(S.GetControlPoint(Points[i - 1]), S.GetControlPoint(Points[i]))->SetCurve(curve.get());
    }
    S.AddControlCurve(std::move(curve));
  };
  std::vector<int32_t> along, down;
  for (int32_t i = 0; i <= N; ++i) along.push_back(middle * row + i);
  for (int32_t j = 0; j <= M; ++j) down.push_back(j * row + column);
  addCurve(along);
  addCurve(down);
  for (int32_t j = 0; j + 1 < M; ++j) {
    S.EdgeExists(S.GetControlPoint(j * row + column + 2), S.GetControlPoint((j + 1) * row + column + 2))->SetCrease(true);
  }
}

// Lets the refinements in tables of Surface make at most Faces faces while it lives.
class TTableFaceCap {
 public:
  TTableFaceCap(TNavoSubdivisionSurface& Surface, int64_t Faces)
      : FMost(Surface.RefinementOptions().MostFacesInTables), FWas(FMost) {
    FMost = Faces;
  }
  ~TTableFaceCap() { FMost = FWas; }
  TTableFaceCap(const TTableFaceCap&) = delete;
  TTableFaceCap& operator=(const TTableFaceCap&) = delete;

 private:
  int64_t& FMost;
  int64_t FWas;
};

// A quadrilateral added on the far side of the edge from control point 0 to 1, with two
// new points.
inline void AddFaceBesideFirstEdge(TNavoSubdivisionSurface& S) {
  TNavoSubdivisionControlPoint* p0 = S.GetControlPoint(0);
  TNavoSubdivisionControlPoint* p1 = S.GetControlPoint(1);
  TNavoSubdivisionControlPoint* n0 = S.AddControlPoint();
  TNavoSubdivisionControlPoint* n1 = S.AddControlPoint();
  n0->SetCoordinateDirect(T3DCoordinate{p0->Coordinate().X, -3.0f, 0.2f});
  n1->SetCoordinateDirect(T3DCoordinate{p1->Coordinate().X, -3.0f, 0.1f});
  S.AddControlFace({n0, n1, p1, p0}, true, nullptr);
}

}  // namespace navo::testnets
