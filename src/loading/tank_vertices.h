// Every vertex of a tank's compartment meshes, built first when needed: what the boxes of
// tanks drawn in a load case are made of.
#pragma once

#include <cstdint>

#include "geometry/mesh/poly_mesh.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

template <class Visit>
void ForEachTankVertex(TNavoTank& Tank, Visit&& VisitPoint) {
  Tank.BuildAll();
  for (int32_t c = 0; c < Tank.NumberOfCompartments(); ++c) {
    TNavoPolyMesh& mesh = Tank.Compartment(c)->Surface();
    for (int32_t i = 0; i < mesh.NumberOfPoints(); ++i) VisitPoint(mesh.Point(i)->Coordinate());
  }
}

}  // namespace navo
