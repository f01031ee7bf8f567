// The results of a load case's longitudinal-strength calculation: the weights as they
// were distributed, the weight, buoyancy and net load per segment, the shear force and
// bending moment at the output positions and readout points with their allowed values,
// and the extremes. Weights in the model's weight unit, lengths in its length unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

enum TNavoLongStrengthWeightType : uint8_t { wtTank, wtCompartment, wtLightShip, wtFixed, wtCraneLoad };

enum TNavoBendingmomentError : uint8_t {
  beInvalidWeightDistribution,
  beBoundariesCoincide,
  beCogOutsideBoundaries,
  // The aft end was given forward of the forward end; the two were swapped.
  beBoundariesReversed
};

// A set of TNavoBendingmomentError, one bit each.
struct TNavoBendingmomentErrors {
  uint8_t Bits = 0;
  bool Contains(TNavoBendingmomentError E) const { return (Bits >> E) & 1u; }
  void Include(TNavoBendingmomentError E) { Bits = static_cast<uint8_t>(Bits | (1u << E)); }
  bool Empty() const { return Bits == 0; }
};

struct TNavoWeightRecord {
  std::string Name;
  float Weight = 0.0f;
  TNavoLongStrengthWeightType WeightType = wtFixed;
  T3DCoordinate Coordinate;  // centre of gravity
  float Aft = 0.0f, Front = 0.0f;
  float CraneAttachpoint = 0.0f;  // X of the crane's attach point, crane loads only
  TNavoBendingmomentErrors Errors;
};

// One segment between neighbouring positions; the load varies linearly inside it.
struct TNavoBoundary {
  float Aft = 0.0f;
  float WeightAft = 0.0f;
  float Front = 0.0f;
  float WeightFront = 0.0f;
};
using TNavoBoundaryArray = std::vector<TNavoBoundary>;

struct TNavoReadoutData {
  float Location = 0.0f;
  float Weight = 0.0f, Bonjean = 0.0f, Load = 0.0f;
  float ShearForce = 0.0f, AllowedShear = 0.0f, ShearPerc = 0.0f;
  float Moment = 0.0f, AllowedMom = 0.0f, Momentperc = 0.0f;
};

struct TNavoLongitudinalStrengthData {
  float MinShearForce = 0.0f, MinShearLocation = 0.0f;
  float MaxShearForce = 0.0f, MaxShearLocation = 0.0f;
  float MinMoment = 0.0f, MinMomentLocation = 0.0f;
  float MaxMoment = 0.0f, MaxMomentLocation = 0.0f;
  float MaxBMAllowedCheck = 0.0f, MaxBMAllowedLocation = 0.0f;
  float MaxSFAllowedCheck = 0.0f, MaxSFAllowedLocation = 0.0f;
  std::vector<TNavoWeightRecord> Weights;
  std::vector<TNavoReadoutData> Data;
  int32_t NBoundaries = 0;
  TNavoBoundaryArray WeightData, SacData, LoadData;
  std::vector<TNavoReadoutData> ReadoutPoints;

  int32_t NWeights() const { return static_cast<int32_t>(Weights.size()); }
  int32_t NData() const { return static_cast<int32_t>(Data.size()); }
};

// Allowed values for the checks, already in the calculation's units (envelope values
// divided by 9.81): the hogging and the maximum shear curve positive, the sagging and
// the minimum shear curve negative. An empty curve checks nothing.
struct TNavoStrengthAllowed {
  std::vector<T2DCoordinate> Hogging, Sagging;
  std::vector<T2DCoordinate> ShearMin, ShearMax;
};

}  // namespace navo
