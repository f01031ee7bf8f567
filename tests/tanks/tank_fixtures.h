// Small hulls and hosts for the tank tests: prisms of a convex port half-section (a box
// or a chine hull with a creased bilge), and a host that records the notices it gets.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_host.h"

namespace navo::tanktest {

// A prism from X0 to X1 whose port half-section runs from the keel (0, 0) through
// Section up to the deck edge, with flat ends; Nx strips along x. A symmetric layer.
inline TNavoHydrostaticHull HalfPrism(const std::vector<std::pair<double, double>>& Section, double X0, double X1,
                                      int Nx) {
  TNavoHydrostaticLayer layer;
  layer.FSymmetric = true;
  for (size_t k = 0; k + 1 < Section.size(); ++k) {
    const auto [ya, za] = Section[k];
    const auto [yb, zb] = Section[k + 1];
    TNavoHydrostaticFace face;
    for (int i = 0; i < Nx; ++i) {
      const double xa = X0 + (X1 - X0) * i / Nx, xb = X0 + (X1 - X0) * (i + 1) / Nx;
      face.Children.push_back({{xa, ya, za}, {xa, yb, zb}, {xb, yb, zb}, {xb, ya, za}});
    }
    layer.Faces.push_back(face);
  }
  TNavoHydrostaticFace stern, bow;
  std::vector<TVector3d> aft, fwd;
  for (const auto& [y, z] : Section) {
    aft.push_back({X0, y, z});
    fwd.push_back({X1, y, z});
  }
  // The ends reach up to the deck on the centre line.
  aft.push_back({X0, 0, Section.back().second});
  fwd.push_back({X1, 0, Section.back().second});
  std::reverse(aft.begin(), aft.end());
  stern.Children.push_back(aft);
  bow.Children.push_back(fwd);
  layer.Faces.push_back(stern);
  layer.Faces.push_back(bow);
  TNavoHydrostaticHull hull;
  hull.Layers.push_back(layer);
  hull.UpdateExtents();
  return hull;
}

// Box hull 0..L, half-breadth B2, depth D.
inline TNavoHydrostaticHull BoxHull(double L, double B2, double D, int Nx = 4) {
  return HalfPrism({{0, 0}, {B2, 0}, {B2, D}}, 0, L, Nx);
}

// Chine hull: flat bottom of half-breadth 6, sides flaring out 1:1 up to depth D
// (half-breadth 6 + z), 0..L.
inline TNavoHydrostaticHull ChineHull(double L, double D, int Nx = 4) {
  return HalfPrism({{0, 0}, {6, 0}, {6 + D, D}}, 0, L, Nx);
}

class TRecordingHost : public TNavoTankHost {
 public:
  explicit TRecordingHost(TNavoHydrostaticHull* Hull = nullptr) : FHull(Hull) {}
  const TNavoHydrostaticHull* Hull() override { return FHull; }
  bool RebuildSuppressed() const override { return Suppressed; }
  float MaxTankDeviation() const override { return Deviation; }
  void Notify(TNavoTankNotice Notice, TNavoTank*) override { Notices.push_back(Notice); }

  std::vector<TNavoTankNotice> Notices;
  bool Suppressed = false;
  float Deviation = 0.001f;

 private:
  TNavoHydrostaticHull* FHull;
};

// Sets the six groups of a simple box: aft, forward, inside, outside, bottom, top.
inline void SetBox(TNavoTankBoxCompartment& Box, const char* Aft, const char* Forward, const char* Inside,
                   const char* Outside, const char* Bottom, const char* Top) {
  Box.SetBound(bbAft, Aft);
  Box.SetBound(bbForward, Forward);
  Box.SetBound(bbBreadthBottomAftInside, Inside);
  Box.SetBound(bbBreadthBottomAftOutside, Outside);
  Box.SetBound(bbHeightBottomAftInside, Bottom);
  Box.SetBound(bbHeightTopAftInside, Top);
}

// A box compartment of Tank that the hull does not cut, on Side with Permeability.
inline TNavoTankBoxCompartment* AddPlainBox(TNavoTank& Tank, const char* Aft, const char* Forward, const char* Inside,
                                            const char* Outside, const char* Bottom, const char* Top,
                                            TNavoCompartmentSide Side, float Permeability) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  SetBox(*box, Aft, Forward, Inside, Outside, Bottom, Top);
  box->SetCompartmentSide(Side);
  box->SetPermeability(Permeability);
  return box;
}

// An extrusion compartment of Tank that the hull does not cut, on Side: the rectangle
// Inside..Outside by Bottom..Top drawn across the ship, extruded from Aft to Forward
// between straight profiles, full volume (permeability 1).
inline TNavoTankExtrusionCompartment& AddPlainExtrusion(TNavoTank& Tank, float Aft, float Forward, float Inside,
                                                        float Outside, float Bottom, float Top,
                                                        TNavoCompartmentSide Side) {
  auto& e = static_cast<TNavoTankExtrusionCompartment&>(*Tank.AddNewCompartment(ctExtruded));
  e.SetClipShell(false);
  e.SetPermeability(1.0f);
  e.SetCompartmentSide(Side);
  e.TrvCurve().Points.clear();
  for (const auto& [y, z] : {std::pair{Inside, Bottom}, {Outside, Bottom}, {Outside, Top}, {Inside, Top}})
    e.TrvCurve().Add(y, z);
  e.AftCurve().Points.clear();
  e.AftCurve().Add(Aft, Bottom);
  e.AftCurve().Add(Aft, Top);
  e.FrontCurve().Points.clear();
  e.FrontCurve().Add(Forward, Bottom);
  e.FrontCurve().Add(Forward, Top);
  e.SetBuild(false);
  return e;
}

// A closed tetrahedron with legs of Size along the axes from the origin: an external
// tank geometry of volume Size³/6.
inline void AddTetrahedron(TNavoPolyMesh& Mesh, float Size = 1.0f) {
  const T3DCoordinate o{0, 0, 0}, x{Size, 0, 0}, y{0, Size, 0}, z{0, 0, Size};
  Mesh.AddFace(std::vector<T3DCoordinate>{o, y, x});
  Mesh.AddFace(std::vector<T3DCoordinate>{o, x, z});
  Mesh.AddFace(std::vector<T3DCoordinate>{o, z, y});
  Mesh.AddFace(std::vector<T3DCoordinate>{x, y, z});
}

// The circular segment of height h of a circle of radius R: its area, the distance of its
// centroid from the circle's centre, and its chord.
inline double SegmentArea(double R, double h) {
  return R * R * std::acos((R - h) / R) - (R - h) * std::sqrt(2 * R * h - h * h);
}
inline double SegmentCentroid(double R, double h) {
  const double half = std::acos((R - h) / R);
  return 4 * R * std::pow(std::sin(half), 3) / (3 * (2 * half - std::sin(2 * half)));
}
inline double SegmentChord(double R, double h) { return 2 * std::sqrt(2 * R * h - h * h); }

// The port half of a regular N-gon of radius R about (0, Zc), vertices at the top and
// the bottom, running from the bottom up, extruded from x 0 to 10.
inline void SetPolygonSection(TNavoTankExtrusionCompartment& E, int N, double R, double Zc) {
  E.TrvCurve().Points.clear();
  for (int k = 0; k <= N / 2; ++k) {
    const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / N;
    const double y = k == 0 || k == N / 2 ? 0.0 : R * std::cos(a);
    E.TrvCurve().Add(static_cast<float>(y), static_cast<float>(Zc + R * std::sin(a)));
  }
  E.AftCurve().Points.clear();
  E.AftCurve().Add(0, static_cast<float>(Zc - R));
  E.AftCurve().Add(0, static_cast<float>(Zc + R));
  E.FrontCurve().Points.clear();
  E.FrontCurve().Add(10, static_cast<float>(Zc - R));
  E.FrontCurve().Add(10, static_cast<float>(Zc + R));
  E.SetBuild(false);
}

// The prism of the N-gon of radius R with a vertex at (R, 0), from Z 0 to H, its faces
// turned outward.
inline void AddPolygonPrism(TNavoPolyMesh& Mesh, int N, double R, double H) {
  std::vector<T3DCoordinate> bottom, top;
  for (int k = 0; k < N; ++k) {
    const double a = 2 * std::numbers::pi * k / N;
    const auto x = static_cast<float>(R * std::cos(a));
    const auto y = static_cast<float>(R * std::sin(a));
    bottom.push_back({x, y, 0.0f});
    top.push_back({x, y, static_cast<float>(H)});
  }
  Mesh.AddFace(top);
  Mesh.AddFace(std::vector<T3DCoordinate>(bottom.rbegin(), bottom.rend()));
  for (int k = 0; k < N; ++k) {
    const int next = (k + 1) % N;
    Mesh.AddFace(std::vector<T3DCoordinate>{bottom[k], bottom[next], top[next], top[k]});
  }
}

// A port advanced box 8 long and 3 high whose breadth from the centre line grows from 2
// aft to 4 forward: its plan is a trapezoid.
inline TNavoTankBoxCompartment* AddTrapezoidBox(TNavoTank& Tank, float Permeability) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxAdvanced));
  box->SetClipShell(false);
  box->SetCompartmentSide(csPort);
  box->SetPermeability(Permeability);
  box->SetBound(bbAft, "0");
  box->SetBound(bbForward, "8");
  for (int k = bbBreadthBottomAftInside; k < kBoxBoundCount; ++k) {
    const auto b = static_cast<TNavoBoxBound>(k);
    const bool breadth = (k - bbBreadthBottomAftInside) % 2 == 0;
    const int corner = (k - bbBreadthBottomAftInside) / 2;  // 0..7: aft 0..3, forward 4..7
    const bool outside = corner % 2 == 1, top = corner % 4 >= 2, forward = corner >= 4;
    box->SetBound(b, breadth ? (outside ? (forward ? "4" : "2") : "0") : (top ? "3" : "0"));
  }
  return box;
}

inline T3DPlane Level(double Z) { return {0.0f, 0.0f, 1.0f, static_cast<float>(-Z)}; }

}  // namespace navo::tanktest
