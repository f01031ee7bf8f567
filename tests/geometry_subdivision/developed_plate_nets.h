// Faceted nets for the plate tests. Every control point is a corner and every edge a
// crease, so the subdivided mesh is the bilinear split of the flat control faces and the
// analytic development of the facets is known exactly.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo::testnets {

// A strip of quadrilaterals between two rows of points, row 0 and row 1, each of
// Segments + 1 points made by Row(row, i).
template <class Fn>
TNet Strip(int32_t Segments, Fn Row) {
  TNet net;
  for (int32_t r = 0; r < 2; ++r) {
    for (int32_t i = 0; i <= Segments; ++i) net.Points.push_back(Row(r, i));
  }
  for (int32_t i = 0; i < Segments; ++i) net.Faces.push_back({i, i + 1, Segments + 2 + i, Segments + 1 + i});
  return net;
}

// All corners and all face edges creased.
inline TNet Faceted(TNet Net) {
  for (int32_t i = 0; i < static_cast<int32_t>(Net.Points.size()); ++i) Net.Corners.push_back(i);
  for (const auto& f : Net.Faces) {
    for (size_t k = 0; k < f.size(); ++k) Net.Creases.push_back({f[k], f[(k + 1) % f.size()]});
  }
  return Net;
}

// A surface built from Net with one layer holding every face, subdivided to level 1.
struct TPlateSurface {
  TNavoSubdivisionSurface S;
  TNavoSubdivisionLayer* Layer = nullptr;

  explicit TPlateSurface(const TNet& Net, bool Symmetric = false) {
    Build(S, Net);
    Layer = S.GetLayer(0);
    Layer->SetSymmetric(Symmetric);
    Layer->SetDevelopable(true);
    S.Rebuild();
  }

  std::unique_ptr<TNavoDevelopedPatch> Develop() {
    auto plate = std::make_unique<TNavoDevelopedPatch>(Layer);
    plate->Unroll(Layer->Faces());
    return plate;
  }

  long double Area3D() const {
    long double area = 0.0L;
    for (const TNavoSubdivisionControlFace* f : Layer->Faces()) {
      for (const auto& child : f->Children()) area += child->Area();
    }
    return area;
  }
};

// Signed area of the developed plate from its developed faces.
inline long double DevelopedArea(const TNavoDevelopedPatch& Plate) {
  long double area = 0.0L;
  for (const TNavoSubdivisionFace* face : Plate.DevelopedFaces()) {
    const int32_t n = face->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) {
      const T2DCoordinate a = Plate.Coordinates2D()[Plate.IndexOfPoint(face->GetPoint(k))].Coordinate;
      const T2DCoordinate b = Plate.Coordinates2D()[Plate.IndexOfPoint(face->GetPoint((k + 1) % n))].Coordinate;
      area += 0.5L * (static_cast<long double>(a.X) * b.Y - static_cast<long double>(b.X) * a.Y);
    }
  }
  return area;
}

}  // namespace navo::testnets
