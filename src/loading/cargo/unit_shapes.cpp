#include "loading/cargo/unit_shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/mesh/poly_mesh.h"
#include "geometry/point_sets.h"

namespace navo {

namespace unit_shape_detail {

using TRing = std::vector<TNavoPolyMeshPoint*>;

// A new point of its own, never merged with a coincident one.
TNavoPolyMeshPoint* NewPointAt(TNavoPolyMesh& Mesh, const T3DCoordinate& P) {
  auto point = std::make_unique<TNavoPolyMeshPoint>(&Mesh);
  point->SetCoordinate(P);
  TNavoPolyMeshPoint* raw = point.release();
  Mesh.AddPoint(raw);
  return raw;
}

double Radians(double Degrees) { return Degrees * std::numbers::pi / 180.0; }

// A face through the points, each taken once in order.
void AddDistinctFace(TNavoPolyMesh& Mesh, std::initializer_list<TNavoPolyMeshPoint*> Points) {
  std::vector<TNavoPolyMeshPoint*> face;
  for (TNavoPolyMeshPoint* p : Points)
    if (std::find(face.begin(), face.end(), p) == face.end()) face.push_back(p);
  if (face.size() >= 3) Mesh.AddFace(face);
}

// The faces between two rings of equal length, closed around (index n stands for 0).
void AddBands(TNavoPolyMesh& Mesh, const TRing& Previous, const TRing& Current) {
  const size_t n = Current.size();
  for (size_t k = 1; k <= n; ++k)
    AddDistinctFace(Mesh, {Current[k % n], Current[k - 1], Previous[k - 1], Previous[k % n]});
}

}  // namespace unit_shape_detail

using unit_shape_detail::NewPointAt;
using unit_shape_detail::Radians;
using unit_shape_detail::TRing;

void AddUnitBox(TNavoPolyMesh& Mesh, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  TRing p;
  for (const float z : {Min.Z, Max.Z}) {
    p.push_back(NewPointAt(Mesh, {Min.X, Min.Y, z}));
    p.push_back(NewPointAt(Mesh, {Max.X, Min.Y, z}));
    p.push_back(NewPointAt(Mesh, {Max.X, Max.Y, z}));
    p.push_back(NewPointAt(Mesh, {Min.X, Max.Y, z}));
  }
  for (const auto& f : kBoxFaceCorners) Mesh.AddFace(TRing{p[f[0]], p[f[1]], p[f[2]], p[f[3]]});
}

void AddUnitCylinder(TNavoPolyMesh& Mesh, const T3DCoordinate& C, bool Caps, float Radius, float Length) {
  TRing a, b;
  for (int i = 0; i <= 30; ++i) {
    const double t = Radians(i * 12.0);
    const auto y = static_cast<float>(C.Y + Radius * std::cos(t));
    const auto z = static_cast<float>(C.Z + Radius * std::sin(t));
    a.push_back(NewPointAt(Mesh, {C.X - Length / 2, y, z}));
    b.push_back(NewPointAt(Mesh, {C.X + Length / 2, y, z}));
  }
  for (size_t k = 1; k <= 31; ++k) Mesh.AddFace(TRing{a[k % 31], a[k - 1], b[k - 1], b[k % 31]});
  if (!Caps) return;
  TRing capA(a.begin() + 1, a.end()), capB(b.begin() + 1, b.end());
  capA.push_back(a[0]);
  capB.push_back(b[0]);
  Mesh.AddFace(capA);
  Mesh.AddFace(capB);
}

void AddUnitSphere(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Radius) {
  constexpr int kRings = 100;
  constexpr int kPoints = 100;
  TRing previous;
  for (int i = 1; i <= kRings; ++i) {
    TRing current;
    if (i == 1 || i == kRings) {
      const float z = i == 1 ? C.Z + Radius : C.Z - Radius;
      current.assign(kPoints, NewPointAt(Mesh, {C.X, C.Y, z}));
    } else {
      const double phi = Radians((i - 1) / 99.0 * 180.0);
      for (int j = 1; j <= kPoints; ++j) {
        const double lambda = Radians((j - 1) / 100.0 * 360.0);
        current.push_back(NewPointAt(Mesh, {static_cast<float>(C.X + Radius * std::cos(lambda) * std::sin(phi)),
                                            static_cast<float>(C.Y + Radius * std::sin(lambda) * std::sin(phi)),
                                            static_cast<float>(C.Z + Radius * std::cos(phi))}));
      }
    }
    if (i > 1) unit_shape_detail::AddBands(Mesh, previous, current);
    previous = std::move(current);
  }
}

void AddUnitHemisphere(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Radius) {
  constexpr int kPoints = 30;
  TRing previous;
  for (int i = 1; i <= 15; ++i) {
    TRing current;
    if (i == 15) {
      current.assign(kPoints, NewPointAt(Mesh, {C.X, C.Y, C.Z + Radius}));
    } else {
      const double g = Radians(90.0 + (i - 1) / 14.0 * 90.0);
      for (int j = 1; j <= kPoints; ++j) {
        const double lambda = Radians((j - 1) / 30.0 * 360.0);
        current.push_back(NewPointAt(Mesh, {static_cast<float>(C.X + Radius * std::cos(lambda) * std::sin(g)),
                                            static_cast<float>(C.Y + Radius * std::sin(lambda) * std::sin(g)),
                                            static_cast<float>(C.Z - Radius * std::cos(g))}));
      }
    }
    if (i == 1) Mesh.AddFace(current);
    if (i > 1) unit_shape_detail::AddBands(Mesh, previous, current);
    previous = std::move(current);
  }
}

void AddUnitCone(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Height, float Radius) {
  TRing base;
  for (int j = 1; j <= 30; ++j) {
    const double a = Radians((j - 1) / 30.0 * 360.0);
    base.push_back(NewPointAt(Mesh, {static_cast<float>(C.X + Radius * std::cos(a)),
                                     static_cast<float>(C.Y + Radius * std::sin(a)), C.Z - Height / 3}));
  }
  Mesh.AddFace(base);
  TNavoPolyMeshPoint* apex = NewPointAt(Mesh, {C.X, C.Y, C.Z + 2 * Height / 3});
  for (size_t k = 1; k <= base.size(); ++k) Mesh.AddFace(TRing{apex, base[k - 1], base[k % base.size()]});
}

void AddUnitPyramid(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Height, float CornerRadius) {
  TRing base;
  for (const double angle : {45.0, 135.0, 225.0, 315.0})
    base.push_back(NewPointAt(Mesh, {static_cast<float>(C.X + CornerRadius * std::cos(Radians(angle))),
                                     static_cast<float>(C.Y + CornerRadius * std::sin(Radians(angle))),
                                     C.Z - Height / 3}));
  TNavoPolyMeshPoint* apex = NewPointAt(Mesh, {C.X, C.Y, C.Z + 2 * Height / 3});
  for (size_t k = 1; k <= base.size(); ++k) Mesh.AddFace(TRing{apex, base[k - 1], base[k % base.size()]});
}

}  // namespace navo
