// Positions of a box the hydrostatics engine balanced itself, as plain numbers: the model's
// stand-in tank list and the engine's tank list share a name, so no file can see both the
// engine and the model root yet.
#pragma once

#include <vector>

#include "platform/value_types.h"

namespace navo::test {

struct TBalancedPosition {
  float Angle = 0.0f;
  float GZ = 0.0f;
  float KNSinPhi = 0.0f;
  T3DPlane Plane{};
};

// The box 0..L × -B/2..B/2 × 0..D floating at draft T with its centre of gravity at
// (L/2, 0, KG), free to trim, heeled 0, Step, .. Last degrees; empty when a position
// cannot be balanced.
std::vector<TBalancedPosition> BalancedBox(double L, double B, double D, double T, double KG, int Step, int Last);

}  // namespace navo::test
