// The righting levers of a case solved by the dredger method that blends a liquid and a
// solid treatment of the spoil: a table per treatment with the spoil, the spill and the
// water on the cargo per heel, then the levers of both beside the blended one, so that a
// reader can follow each interpolated GZ.
#pragma once

#include <cstdint>

#include "loading/solver/load_case_solution.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "report/html_writer.h"

namespace navo {

struct TNavoDR28ReportSettings {
  TNavoUnitType Units = fuMetric_M;
  float WaterDensity = 1.025f;  // relative, for the weight of the water on the cargo
  float AverageSpoilDensity = 0.0f;
  int32_t WeightDecimals = 3;
  int32_t FontSize = 8;
  int32_t Border = 0;
};

// The lever of a record in the report's colours: green, red below -0.001.
std::string ColouredLever(float GZ);

// The liquid-spoil table, the solid-spoil table when the spoil is denser than 1.4, and
// the table of the three levers.
void WriteDR28Tables(const TNavoLoadCaseSolution& Solution, const TNavoDR28ReportSettings& Settings,
                     THTMLStringArray& Out);

}  // namespace navo
