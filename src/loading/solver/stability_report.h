// The stability report of one solved load case: HTML lines through the report writer and
// its pictures (the GZ curve of each criteria section) as bitmaps for the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "loading/solver/solver_load_case.h"
#include "model/model_types.h"
#include "model/preferences.h"
#include "model/ship_units.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"

namespace navo {

class TNavoWaveSettings;

// The report preferences of the model (Preferences' load-case report list, font size,
// table borders and coordinate order; the model's weight and FSM decimals), and the
// sections the model above the load cases writes for it.
struct TNavoStabilityReportSettings {
  TNavoLoadCaseReport Items{{lrHydrostatics, true}, {lrNumData, true},  {lrHopperDetails, true},
                            {lrGZCurve, true},      {lrSummary, true},  {lrCriticalPoints, true},
                            {lrTanks, true},        {lrFixedWeights, true}, {lrStabCriteria, true}};
  bool IncludeProjectSettings = true;
  bool IncludeCalculationSettings = true;
  // The precision the model's hull and tanks are calculated at, named among the
  // calculation settings when given.
  std::optional<TNavoPrecisionType> Precision;
  // The model's sections; one not given is left out. The project settings (name,
  // designer, main dimensions), a wave's input, the non-buoyant spaces.
  std::function<void(THTMLStringArray&)> ProjectSettings;
  std::function<void(const TNavoWaveSettings&, THTMLStringArray&)> WaveInput;
  std::function<void(THTMLStringArray&)> NonBuoyantTanks;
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

// A hopper open to the sea: the sea water its space holds below the waterline.
struct TNavoReportHopper {
  std::string Description;
  float Volume = 0.0f;
  T3DCoordinate COG;
  float FSM = 0.0f;
};

// A marker or downflooding point: its distance to the equilibrium waterline and the heel
// at which it goes under along the stability curve, each when there is one.
struct TNavoReportCriticalPoint {
  std::string Description, Type;
  bool HasDistance = false, HasAngle = false;
  float Distance = 0.0f, Angle = 0.0f;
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
  // The light ship worked out from its parts: the bare light ship of the first light-ship
  // item's filter, then each light-ship extra (a crane's own weight) at its centre. Empty
  // without extras or without such an item.
  virtual std::vector<TNavoReportRow> LightShipCalculation() { return {}; }
  // Whether an item holds cargo in an open tank (a hopper with openings).
  virtual bool ContainsOpenTanks() { return false; }
  // Each hopper open to the sea that has a tank, with the water below Plane (the solved
  // waterline) in it.
  virtual std::vector<TNavoReportHopper> OpenToSeaHoppers(const T3DPlane& Plane) { return {}; }
  // The model's marker and downflooding points, then those of the case's criteria sets;
  // nothing when the model has no critical point. Points with neither a distance nor an
  // angle are left out.
  virtual std::vector<TNavoReportCriticalPoint> CriticalPoints() { return {}; }
  // The model's tank arrangement drawn with the case's tanks filled, within Width ×
  // Height, its texts no lower than TextHeight pixels; nothing (a picture of no size)
  // when the arrangement has no view or the model no tank.
  virtual bool HasTankArrangement() { return false; }
  virtual TBitmap TankArrangementPicture(int32_t Width, int32_t Height, int32_t TextHeight) { return {}; }
};

// Nothing unless the case is solved. The bitmaps appended to Images belong to the caller.
// With Summary the pictures and the long tables are left out.
void CreateReport_Stability(TNavoReportLoadCase& Case, const TNavoStabilityReportSettings& Settings,
                            THTMLStringArray& Strings, std::vector<TBitmap>& Images, bool Summary);

}  // namespace navo
