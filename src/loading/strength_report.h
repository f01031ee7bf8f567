// The longitudinal-strength report of a load case (HTML lines and one picture) and the
// picture of chosen strength curves at a chosen size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loading/solver/strength_data.h"
#include "model/ship_units.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"

namespace navo {

class TNavoWindSilhouette;

// One weight-table row written in place of the light ship's records.
struct TNavoStrengthLightShipRow {
  std::string Description;
  float Weight = 0.0f;
  T3DCoordinate COG;
  float Aft = 0.0f, Forward = 0.0f;
};

// What the report reads besides the strength data.
struct TNavoStrengthReportInput {
  std::string Description;  // the load case's
  TNavoUnitType Units = fuMetric_M;
  float Draft = 0.0f, Trim = 0.0f, Displacement = 0.0f, GM = 0.0f;
  const TNavoLongitudinalStrengthData* Data = nullptr;
  // The allowed curves of the case's envelope type, as the calculation used them.
  TNavoStrengthAllowed Allowed;
  // The project's maximum hogging and sagging moments.
  float MaxHoggingMoment = 0.0f, MaxSaggingMoment = 0.0f;
  // Set when the case hides the light ship's details: its records give way to this row.
  std::optional<TNavoStrengthLightShipRow> LightShip;
  // The case's wind silhouette, drawn behind the curves cut at WaterlinePlane (the
  // solution's); null for none. The report's graph takes the silhouette's proportions.
  TNavoWindSilhouette* WindSilhouette = nullptr;
  T3DPlane WaterlinePlane{};
  // The wave's input lines when the case's hydrostatics use a wave.
  std::vector<std::string> WaveInput;
  int32_t WeightDecimals = 3;
  int32_t Border = 0;
  int32_t FontSize = 8;
};

// Appends the report's lines to Strings and its picture to Images. KelvanoidSummary
// leaves out the heading, the weight table and the distribution table.
void CreateReport_BendingMoment(const TNavoStrengthReportInput& Input, THTMLStringArray& Strings,
                                std::vector<TBitmap>& Images, bool KelvanoidSummary);

// Curves of DrawBendingMomentGraph, bit values.
enum TNavoBendingMomentGraphItem : uint8_t { bgWeight = 1, bgLoad = 2, bgShearForce = 4, bgMoment = 8 };

// The height of a report graph Width wide with Silhouette drawn in it: Width × 2.5 ×
// the silhouette's highest Z over its length, that ratio held to 0.2 .. 0.5; Height for a
// silhouette shorter than 0.001 or without points.
int32_t StrengthGraphHeight(const TNavoWindSilhouette& Silhouette, int32_t Width, int32_t Height);

// A picture of Width × Height of the curves in Options (a set of the bits above), with
// the wind silhouette behind them.
TBitmap DrawBendingMomentGraph(const TNavoStrengthReportInput& Input, int32_t Width, int32_t Height,
                               TColor BackgroundColor, uint8_t Options);

}  // namespace navo
