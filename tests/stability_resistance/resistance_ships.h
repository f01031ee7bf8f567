// Hulls for the resistance tests: the published Holtrop and Mennen example and ships of
// our own of every kind the methods meet, as the shared inputs hold them (metric), with
// their imperial twins.
#pragma once

#include <string>
#include <vector>

#include "stability/resistance/resistance_inputs.h"

namespace navo::test {

struct TResistanceShip {
  std::string Name;
  TNavoSharedInputData Input;
  std::vector<double> Speeds;  // knots
};

// L 205 m, Lpp 200, B 32, T 10, volume 37,500 m³, CM 0.98, CWP 0.75, lcb -0.75 %,
// S 7381.45 m², bulb 20 m² at 4 m, transom 16 m², appendages 50 m² at (1 + k2) 1.5,
// Cstern 10, sea water of 1.025 at 15 °C.
TNavoSharedInputData HoltropMennenExample();

// Tanker, container ship, ferry, trawler, tug, 10 m sailing yacht, patrol boat, 80 m
// barge.
std::vector<TResistanceShip> ResistanceShips();

// The same hull in imperial units (ft, ft², long tons).
TNavoSharedInputData ImperialTwin(const TNavoSharedInputData& Metric);

}  // namespace navo::test
