#include "model_hydrostatics/box_tank.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "geometry/curves/polyline.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {

namespace {

// Volume and centroid of the box X0..X1 × Y0..Y1 × Z0..Z1 below the plane.
TNavoMeshProperties BoxBelow(double X0, double X1, double Y0, double Y1, double Z0, double Z1, const T3DPlane& Plane) {
  const TNavoHydrostaticHull hull = hulls::Prism({{Y0, Z0}, {Y1, Z0}, {Y1, Z1}, {Y0, Z1}}, X0, X1, 1, false);
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = static_cast<float>(X1 - X0);
  TNavoHydrostaticCalc calc(hull, settings);
  const TNavoModelTanks none;
  calc.CalculateVolume(Plane, &none, nullptr);
  TNavoMeshProperties props;
  props.Volume = calc.Data().MouldedVolume;
  props.VolCOG = calc.Data().CenterOfBuoyancy;
  return props;
}

}  // namespace

TBoxTank::TBoxTank(double X0, double X1, double Y0, double Y1, double Z0, double Z1, float Permeability)
    : FX0(X0), FX1(X1), FY0(Y0), FY1(Y1), FZ0(Z0), FZ1(Z1), FPermeability(Permeability) {}

TNavoMeshProperties TBoxTank::Below(double Z0, double Z1, const T3DPlane& Plane, float Permeability) const {
  if (ThrowWhenComputing) throw std::runtime_error("tank in error");
  TNavoMeshProperties props;
  if (Z1 <= Z0) return props;
  if (FWave == nullptr) {
    props = BoxBelow(FX0, FX1, FY0, FY1, Z0, Z1, Plane);
  } else {
    // The wave shifts every point by a vector that depends on x alone: slabs thin along x,
    // each against the plane moved by the shift at its middle.
    constexpr int kSlabs = 200;
    double volume = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    for (int i = 0; i < kSlabs; ++i) {
      const double xa = FX0 + (FX1 - FX0) * i / kSlabs, xb = FX0 + (FX1 - FX0) * (i + 1) / kSlabs;
      const T3DCoordinate middle{static_cast<float>(0.5 * (xa + xb)), static_cast<float>(0.5 * (FY0 + FY1)),
                                 static_cast<float>(0.5 * (Z0 + Z1))};
      const T3DCoordinate s = FWave->TransformWaveVector(middle);
      const T3DPlane shifted{Plane.a, Plane.b, Plane.c, Plane.d + Plane.a * s.X + Plane.b * s.Y + Plane.c * s.Z};
      const TNavoMeshProperties slab = BoxBelow(xa, xb, FY0, FY1, Z0, Z1, shifted);
      volume += slab.Volume;
      mx += slab.Volume * static_cast<double>(slab.VolCOG.X);
      my += slab.Volume * static_cast<double>(slab.VolCOG.Y);
      mz += slab.Volume * static_cast<double>(slab.VolCOG.Z);
    }
    props.Volume = static_cast<float>(volume);
    if (volume > 0.0)
      props.VolCOG = {static_cast<float>(mx / volume), static_cast<float>(my / volume), static_cast<float>(mz / volume)};
  }
  props.Volume *= Permeability;
  return props;
}

TNavoMeshProperties TBoxTank::CalculateVolume(const T3DPlane& Plane, float Permeability) {
  return Below(FZ0, FZ1, Plane, Permeability);
}

TNavoMeshProperties TBoxTank::CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) {
  if (Plane1.a != 0.0f || Plane1.b != 0.0f || Plane1.c == 0.0f) throw std::invalid_argument("level planes only");
  const double level = -static_cast<double>(Plane1.d) / Plane1.c;
  // c z + d < 0: below the level for c > 0, above it for c < 0.
  const double z0 = Plane1.c > 0.0f ? FZ0 : std::max(FZ0, level);
  const double z1 = Plane1.c > 0.0f ? std::min(FZ1, level) : FZ1;
  return Below(z0, z1, Plane2, Permeability);
}

std::vector<const TNavoTankConnection*> TBoxTank::AssembleConnections() const {
  std::vector<const TNavoTankConnection*> list;
  for (const auto& c : Connections) list.push_back(c.get());
  list.insert(list.end(), Incoming.begin(), Incoming.end());
  return list;
}

TNavoTankConnection& TBoxTank::Connect(TBoxTank* To, T3DCoordinate At, bool TwoWay) {
  auto c = std::make_unique<TNavoTankConnection>();
  c->Location = {At, false, ctTankConnection};
  c->ConnectsTank = this;
  c->ConnectedTo = To;
  c->TwoWayConnection = TwoWay;
  To->Incoming.push_back(c.get());
  Connections.push_back(std::move(c));
  return *Connections.back();
}

bool TBoxTank::IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList*) {
  auto point = [](double X, double Y, double Z) {
    return T3DCoordinate{static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
  };
  std::vector<T3DCoordinate> corners;
  if (Plane.b == 0.0f && Plane.c == 0.0f && Plane.a != 0.0f) {
    const double x = -Plane.d / Plane.a;
    if (x < FX0 || x > FX1) return false;
    for (auto [y, z] : {std::pair{FY0, FZ0}, {FY1, FZ0}, {FY1, FZ1}, {FY0, FZ1}}) corners.push_back(point(x, y, z));
  } else if (Plane.a == 0.0f && Plane.b == 0.0f && Plane.c != 0.0f) {
    const double z = -Plane.d / Plane.c;
    if (z < FZ0 || z > FZ1) return false;
    for (auto [x, y] : {std::pair{FX0, FY0}, {FX1, FY0}, {FX1, FY1}, {FX0, FY1}}) corners.push_back(point(x, y, z));
  } else {
    return false;
  }
  auto line = std::make_unique<TNavoPolyLine>();
  for (const T3DCoordinate& p : corners) line->Add(p);
  Pos.Add(line.release());
  return true;
}

}  // namespace navo
