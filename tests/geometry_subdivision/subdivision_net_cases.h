// The nets the refinement tests hold the surface's paths against each other on: closed
// and open, quadrilaterals, triangles and larger faces, creases, darts, corners,
// control curves and the awkward ones (three faces on an edge, a face that visits a
// point twice).
#pragma once

#include <functional>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "subdivision_nets.h"

namespace navo::testnets {

struct TNetCase {
  const char* Name;
  std::function<void(TNavoSubdivisionSurface&)> Make;
  bool PositionsAlone = true;  // the refinement is kept in tables, so a move needs no new topology
};

inline std::function<void(TNavoSubdivisionSurface&)> MakeFrom(const TNet& Net) {
  return [Net](TNavoSubdivisionSurface& S) { Build(S, Net); };
}

// A box with a crease round its bottom and one up a side.
inline TNet CreasedBox() {
  TNet net = Cube(1.0f, 1.5f, 2.0f);
  net.Creases = {{0, 2}, {2, 3}, {3, 1}, {1, 0}, {4, 5}};
  return net;
}

// A grid with a crease line ending in darts, and two corners.
inline TNet DartAndCorners() {
  TNet net = WavyGrid(4, 4);
  net.Creases = {{10, 11}, {11, 12}};
  net.Corners = {0, 18};
  return net;
}

// A grid with three crease lines meeting in one point.
inline TNet ThreeCreasesInAPoint() {
  TNet net = WavyGrid(4, 4);
  net.Creases = {{10, 11}, {11, 12}, {12, 13}, {13, 14}, {12, 17}, {17, 22}};
  return net;
}

// A grid with a face that visits one point twice.
inline TNet RepeatedCorner() {
  TNet net = WavyGrid(2, 2);
  net.Points.push_back(T3DCoordinate{2.0f, -2.5f, 0.4f});
  net.Points.push_back(T3DCoordinate{3.0f, -1.0f, 0.1f});
  net.Faces.push_back({2, 9, 10, 2, 5});
  return net;
}

inline std::vector<TNetCase> NetCases() {
  // Wide enough that level 4 holds more than one block of the smoothing's face shares,
  // so that points whose faces lie in different blocks meet every rule: regular,
  // beside triangles, on a crease line and at its ends.
  TNet wide = WavyGrid(6, 5);
  const auto quads = wide.Faces;
  wide.Faces.clear();
  for (size_t i = 0; i < quads.size(); ++i) {
    const auto& f = quads[i];
    if (i % 7 == 3) {
      wide.Faces.push_back({f[0], f[1], f[2]});
      wide.Faces.push_back({f[0], f[2], f[3]});
    } else {
      wide.Faces.push_back(f);
    }
  }
  for (int32_t i = 1; i < 5; ++i) wide.Creases.push_back({2 * 7 + i, 2 * 7 + i + 1});
  return {
      {"box", MakeFrom(Cube(1.0f, 1.5f, 2.0f))},
      {"creased_box", MakeFrom(CreasedBox())},
      {"open_grid", MakeFrom(WavyGrid(3, 2))},
      {"dart_and_corners", MakeFrom(DartAndCorners())},
      {"three_creases_in_a_point", MakeFrom(ThreeCreasesInAPoint())},
      {"octahedron", MakeFrom(Octahedron())},
      {"tetrahedron", MakeFrom(Tetrahedron())},
      {"triangles", MakeFrom(Triangulated(WavyGrid(2, 2)))},
      {"quads_and_triangles", MakeFrom(Mixed())},
      {"pentagon", MakeFrom(Ring(5))},
      {"face_of_twenty_corners", MakeFrom(Ring(20)), false},
      {"three_faces_on_an_edge", MakeFrom(Awkward())},
      {"repeated_corner", MakeFrom(RepeatedCorner()), false},
      {"control_curves", [](TNavoSubdivisionSurface& S) { WavyGridWithCurves(S, 5, 4); }},
      {"wide_grid", MakeFrom(wide)},
      // A net of one face: every point a boundary point of its only face.
      {"one_quadrilateral", MakeFrom(WavyGrid(1, 1))},
      {"one_triangle",
       MakeFrom(TNet{{{0.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.1f}, {0.3f, 1.1f, -0.2f}}, {{0, 1, 2}}, {}, {}})},
  };
}

}  // namespace navo::testnets
