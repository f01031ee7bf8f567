// The stability report of one solved load case: HTML lines through the report writer and
// its pictures (the GZ curve of each criteria section) as bitmaps for the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/solver/solver_load_case.h"
#include "model/preferences.h"
#include "model/ship_units.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"

namespace navo {

// The report preferences of the model (Preferences' load-case report list, font size,
// table borders and coordinate order; the model's weight and FSM decimals).
struct TNavoStabilityReportSettings {
  TNavoLoadCaseReport Items{{lrHydrostatics, true}, {lrNumData, true},  {lrHopperDetails, true},
                            {lrGZCurve, true},      {lrSummary, true},  {lrCriticalPoints, true},
                            {lrTanks, true},        {lrFixedWeights, true}, {lrStabCriteria, true}};
  bool IncludeCalculationSettings = true;
  int32_t FontSize = 8;
  int32_t Border = 0;
  TNavoCoordinateOrder CoordinateOrder = coZXY;
  int32_t WeightDecimals = 3;
  int32_t FSMDecimals = 3;
};

// One line of the report's table of tanks and weights.
struct TNavoReportRow {
  std::string Description;
  bool Tank = false;  // density and filling shown
  float Density = 0.0f, FillPercentage = 0.0f, Weight = 0.0f;
  T3DCoordinate COG;
  float FSM = 0.0f;
};

// A dead-weight group of the model with its totals in the case and the case's items in it.
struct TNavoReportGroup {
  std::string Description;
  bool InSummary = false;  // included in load cases
  float Weight = 0.0f;
  T3DCoordinate COG;
  bool ShowFSM = false;
  float FSM = 0.0f;
  std::vector<TNavoReportRow> Rows;
};

// What the report reads of a load case besides what the solver does.
class TNavoReportLoadCase : public TNavoSolverLoadCase {
 public:
  // The model's weight groups that are not part of the light ship, in the model's order.
  virtual std::vector<TNavoReportGroup> ReportGroups() { return {}; }
  virtual std::string Description() const = 0;
  virtual float LightShipWeight() = 0;
  virtual T3DCoordinate LightShipCOG() = 0;
  virtual float DeadWeight() = 0;
  virtual T3DCoordinate DeadWeightCOG() = 0;
  // The summed free-surface moment of the groups shown in the summary (those of
  // ReportGroups that are InSummary and show one).
  virtual float FreeSurfaceMoment() = 0;
};

// Nothing unless the case is solved. The bitmaps appended to Images belong to the caller.
// With Summary the pictures and the long tables are left out.
void CreateReport_Stability(TNavoReportLoadCase& Case, const TNavoStabilityReportSettings& Settings,
                            THTMLStringArray& Strings, std::vector<TBitmap>& Images, bool Summary);

}  // namespace navo
