// The grain particulars of a tank: per level of a horizontal grain surface the volume,
// its centre and the volumetric heeling moment of the grain shifting, as a table and a
// graph for the report.
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/value_ranges.h"
#include "graph/graph.h"
#include "model/ship_units.h"
#include "platform/colors.h"
#include "platform/number_format.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "tanks/tank.h"
#include "tanks/tank_tables.h"

namespace navo {

namespace {

// Grain is never trimmed right up to the top: the last level lies this far below it.
constexpr float kGrainTopClearance = 0.15f;
constexpr float kGrainLevelStep = 0.05f;
// The graph is drawn at three times the size the report shows it, so it prints sharply.
constexpr int32_t kGrainGraphWidth = 650, kGrainGraphHeight = 475, kGrainGraphScale = 3;

std::string Fixed(double Value, int32_t Decimals) { return FormatFixed(Value, 7, Decimals); }

}  // namespace

TNavoGrainParticulars GrainParticulars(TNavoTank& Tank, const TNavoTankTableSettings& Settings) {
  TNavoGrainParticulars result;
  if (Tank.GetError()) return result;
  result.Lowest = Tank.GetMin().Z;
  result.Highest = Tank.GetMax().Z;
  // A tank no taller than the clearance holds no grain level.
  if (result.Highest - kGrainTopClearance <= result.Lowest) return result;
  int32_t count = 0;
  TFloatArray levels;
  BuildValueRange(0, count, levels, result.Lowest, result.Highest - kGrainTopClearance, kGrainLevelStep);
  const float permeability = Tank.GetPermeability();
  // A level whose heeled filling cannot be found keeps the moment of the level below.
  float moment = 0.0f;
  for (size_t i = 1; i < levels.size(); ++i) {
    TNavoGrainLevel level;
    level.Z = levels[i];
    level.Properties = Tank.CalculateVolume(PlaneFromPointNormal({0, 0, level.Z}, {0, 0, 1}), permeability);
    T3DCoordinate heeledCentre;
    CalculateGrainHeelingMoment(Tank, Settings, level.Properties.Volume, gmPartiallyFilled, moment, heeledCentre);
    level.Moment = moment;
    result.Levels.push_back(level);
  }
  return result;
}

void CalculateGrainParticulars(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                               std::vector<TBitmap>& Images) {
  if (Tank.GetError()) return;
  const TNavoGrainParticulars particulars = GrainParticulars(Tank, Settings);
  const std::string description = EscapeHTML(Tank.GetDescription());
  THTMLStringArray header, body;
  header.push_back(HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, description))}, {8}, {"left"}));
  std::vector<std::string> titles = {"D",
                                     "H",
                                     HTMLUserString(436),
                                     HTMLUserString(350),
                                     HTMLUserString(301),
                                     HTMLUserString(302),
                                     HTMLUserString(303),
                                     "GRM"};
  for (std::string& t : titles) t = HTMLBold(t);
  header.push_back(HTMLTableRow(-1, titles, {}, {"right"}));

  TNavoGraph graph;
  graph.SetBounds(kGrainGraphWidth * kGrainGraphScale, kGrainGraphHeight * kGrainGraphScale);
  // Its texts print no smaller than the table's.
  graph.SetSmallestTextHeight(ReportPictureTextHeight(kGrainGraphWidth * kGrainGraphScale, kGrainGraphWidth,
                                                      kGrainGraphHeight, Settings.FontSize));
  graph.Options().SetTitle(Tank.GetDescription());
  graph.XAxis(0)->SetTitle(GetUserString(5544));
  graph.YAxis(0)->SetTitle("D");
  TNavoGraphAxis* volumeAxis = graph.AddAxis(adHorizontal);
  volumeAxis->SetTitle(GetUserString(350));
  volumeAxis->SetShowGrid(false);
  volumeAxis->SetPosition(apMax);
  TNavoGraphSeries* moments = graph.AddNewSeries();
  moments->SetName(GetUserString(7008));
  moments->SetColor(clRed);
  TNavoGraphSeries* volumes = graph.AddNewSeries();
  volumes->SetName(GetUserString(350));
  volumes->SetColor(clBlack);
  volumes->SetXAxis(volumeAxis);
  for (TNavoGraphSeries* series : {moments, volumes}) {
    series->SetShowPoints(false);
    series->SetShowName(true);
  }

  for (const TNavoGrainLevel& level : particulars.Levels) {
    moments->Add(level.Moment, level.Z);
    volumes->Add(level.Properties.Volume, level.Z);
    const T3DCoordinate& centre = level.Properties.VolCOG;
    body.push_back(HTMLTableRow(-1,
                                {Fixed(level.Z, 3), Fixed(level.Z - particulars.Lowest, 3),
                                 Fixed(particulars.Highest - level.Z, 3), Fixed(level.Properties.Volume, 1),
                                 Fixed(centre.X, 3), EscapeHTML(FormatWithSide(3, centre.Y)), Fixed(centre.Z, 3),
                                 Fixed(level.Moment, 1)},
                                {}, {"right"}));
  }
  HTMLTable(Dest, "100%", Settings.Border, ftBox, "groups", Settings.FontSize, header, body, {},
            Tank.GetDescription());
  Dest.push_back("<br>");
  Images.push_back(graph.DrawToBitmap());
  Dest.push_back("<center>");
  Dest.push_back(HTMLImage(kGrainGraphWidth, kGrainGraphHeight,
                           Tank.GetDescription() + " " + LowerCase(GetUserString(790)), ""));
  Dest.push_back("</center>");
  Dest.push_back("<br><br>");
}

}  // namespace navo
