// The report of a limiting-VCG calculation: a title with the heel side, the legend of
// the criteria once, then for each trim and silhouette a graph (each criterion's limit
// over the draft, the allowed region and the region above the limit) and a table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"
#include "stability/limiting_vcg.h"

namespace navo {

struct TNavoLimitingVCGReportOptions {
  std::string FontName = "Times New Roman";
  int32_t FontSize = 8;
  bool TableBorders = false;
  TNavoUnitType Units = fuMetric_M;
  bool Starboard = false;
  bool PlotDataPoints = false;
  std::string SectionDescription;
};

// The whole report, "<html>" to "</html>"; one picture per result record joins Images.
void WriteLimitingVCGReport(const TVCGCalculation& Results, const TNavoLimitingVCGReportOptions& Options,
                            THTMLStringArray& Lines, std::vector<TBitmap>& Images);

}  // namespace navo
