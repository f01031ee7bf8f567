// The longitudinal-strength integration of a load case, apart from the load case: the
// weight records spread over their spans, the buoyancy per unit length at every position
// scaled to the distributed weight, shear force and bending moment by the trapezium rule
// with their closing corrections, the readout at the output positions and readout
// points, the envelope checks and the extremes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "loading/solver/strength_data.h"

namespace navo {

// Appends a record for a weight of more than 0.0001 in magnitude (else nothing). A span
// given backwards is swapped and flagged. A span with length, except a crane load's, is
// widened so that the centre lies in its middle third.
void AddWeight(TNavoLongitudinalStrengthData& Data, const std::string& Name, TNavoLongStrengthWeightType WeightType,
               const T3DCoordinate& COG, float CraneAttachpoint, float Front, float Aft, float Weight);

// A weight record whose spread is flagged (a point load, a centre outside the middle
// third, an extent given backwards): its name, what is wrong and where to type the extent.
std::string WeightRecordProblem(const TNavoWeightRecord& Record);
// Those texts of the flagged records, heaviest first, compartments left out.
std::vector<std::string> WeightRecordProblems(const std::vector<TNavoWeightRecord>& Weights);

struct TNavoStrengthInput {
  // The submerged extent of the hull along X.
  double SubMin = 0.0, SubMax = 0.0;
  // Buoyancy per unit length at an X inside the submerged extent (sectional area times
  // the water's density and the appendage coefficient).
  std::function<double(double)> Buoyancy;
  // The spacing of the output positions (at least 0.01 is used).
  double CalculationStep = 1.0;
  // Where the project reads the results out; empty for none.
  std::vector<float> ReadoutPoints;
  TNavoStrengthAllowed Allowed;
};

// What went wrong with the input, in the order met; the calculation goes on past each.
// Empty when everything was in order.
struct TNavoStrengthProblems {
  std::vector<std::string> Lines;
  bool Empty() const { return Lines.empty(); }
  // The lines joined by line breaks, for a single message.
  std::string Text() const;
};

// Distributes Data.Weights (made through AddWeight) and fills the rest of Data. Without a
// submerged extent or a buoyancy function nothing is computed and the problem says so.
TNavoStrengthProblems IntegrateLongitudinalStrength(const TNavoStrengthInput& Input,
                                                    TNavoLongitudinalStrengthData& Data);

}  // namespace navo
