/*
 * Builds HTML tables of hydrostatic figures and appends them to the caller's Lines. The volume and
 * midship tables turn their figures into six-cell rows through ValueRow and pass them to
 * TwoColumnTable, which adds the headings and the break after the table. The wave and
 * sectional-area tables have other column layouts and call HTMLTable directly. Labels come from
 * numbered user strings, units from the project settings, and borders and font size from the
 * ship's preferences.
 */
#include "ship/hydrostatics/hydrostatics_tables.h"

#include "geometry/units.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "loading/solver/report_text.h"
#include "model/hydrostatic_options.h"
#include "model/wave_settings.h"
#include "ship/ship.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

// One half of a value row; a default one, with its strings empty, stands for a half that has
// nothing to show.
struct TValueCell {
  std::string Label, Value, Unit;
};

std::string Auto(double Value) { return Number(Value, -1); }

std::string UnitOf(const TNavoShip& Ship, void (*Label)(TNavoUnitType, std::string&)) {
  return report_text::Unit(Label, Ship.ProjectSettings().ProjectUnits());
}

// Label, value (right-aligned) and unit, twice; the row writer gives empty cells "&nbsp".
// Figures that were not computed are dashes.
std::string ValueRow(const TValueCell& Left, const TValueCell& Right, bool Computed = true) {
  // A half without a label keeps its empty value even when nothing was computed; otherwise the
  // blank right half beside the LCBPerc row would show a stray dash.
  const auto value = [Computed](const TValueCell& C) { return Computed || C.Label.empty() ? C.Value : "-"; };
  return HTMLTableRow(-1, {Left.Label, value(Left), Left.Unit, Right.Label, value(Right), Right.Unit}, {},
                      {"", "right", "", "", "right", ""});
}

// Each heading spans three columns, matching the label, value and unit of one ValueRow half, so
// Body rows must have six cells or the headings no longer sit over their own halves.
void TwoColumnTable(const TNavoShip& Ship, const std::string& Left, const std::string& Right,
                    const THTMLStringArray& Body, std::vector<std::string>& Lines) {
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(Left), report_text::Title(Right)}, {3, 3}, {"center", "center"})};
  HTMLTable(Lines, "100%", Ship.Preferences().FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            Ship.Preferences().FHTMLReportFontSize, header, Body, {}, "");
  Lines.push_back("<br>");
}

}  // namespace

// A disabled wave leaves Lines untouched, so the caller need not test for it first.
void AppendWaveInput(const TNavoShip& Ship, const TNavoWaveSettings& Wave, std::vector<std::string>& Lines) {
  if (!Wave.FEnabled) return;
  const std::string title = Text(961), length = UnitOf(Ship, LengthUnitLabelHTML);
  const THTMLStringArray header{HTMLTableRow(-1, {report_text::Title(HTMLUserString(961))}, {3}, {})};
  const std::vector<std::string> aligns{"left", "right", "right"};
  const THTMLStringArray body{
      HTMLTableRow(-1, {HTMLUserString(962), Number(Wave.FWaveLength, 3), length}, {}, aligns),
      HTMLTableRow(-1, {HTMLUserString(963), Number(Wave.FWaveTopLocation, 3), length}, {}, aligns),
      HTMLTableRow(-1, {HTMLUserString(964), Number(Wave.FWaveHeight, 3), length}, {}, aligns)};
  HTMLTable(Lines, "", Ship.Preferences().FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            Ship.Preferences().FHTMLReportFontSize, header, body, {}, title);
}

void AppendVolumeTable(const TNavoShip& Ship, const TNavoHydrostaticsData& D, std::vector<std::string>& Lines,
                       bool Computed) {
  const std::string volume = UnitOf(Ship, VolumeUnitLabelHTML), length = UnitOf(Ship, LengthUnitLabelHTML),
                    area = UnitOf(Ship, AreaUnitLabelHTML), inertia = UnitOf(Ship, InertiaUnitLabelHTML);
  // The left column has ten figures and the right one eight, so the last two rows pass an empty
  // right half. User string 11 labels two rows: first CenterOfBuoyancy.X as a length, then LCBPerc
  // as a percentage.
  THTMLStringArray body{
      ValueRow({HTMLUserString(777), Auto(D.MouldedVolume), volume},
               {HTMLUserString(17), Auto(D.LengthWaterline), length}, Computed),
      ValueRow({HTMLUserString(3), Auto(D.TotVolume), volume},
               {HTMLUserString(18), Auto(D.BeamWaterline), length}, Computed),
      ValueRow({HTMLUserString(4), Auto(D.Displacement), UnitOf(Ship, WeightUnitLabelHTML)},
               {HTMLUserString(22), Auto(D.WaterplaneEntranceAngle), UnitOf(Ship, AngleUnitLabelHTML)}, Computed),
      ValueRow({HTMLUserString(7), Number(D.BlockCoefficient, 4), ""},
               {HTMLUserString(19), Auto(D.Waterplanearea), area}, Computed),
      ValueRow({HTMLUserString(8), Number(D.PrismCoefficient, 4), ""},
               {HTMLUserString(20), Number(D.WaterplaneCoeff, 4), ""}, Computed),
      ValueRow({HTMLUserString(9), Number(D.VertPrismCoefficient, 4), ""},
               {HTMLUserString(21), Auto(D.WaterplaneCOG.X), length}, Computed),
      ValueRow({HTMLUserString(10), Auto(D.WettedSurface), area},
               {HTMLUserString(23), Auto(D.WaterplaneMomInertia.X), inertia}, Computed),
      ValueRow({HTMLUserString(11), Auto(D.CenterOfBuoyancy.X), length},
               {HTMLUserString(24), Auto(D.WaterplaneMomInertia.Y), inertia}, Computed),
      ValueRow({HTMLUserString(11), Number(D.LCBPerc, 3), HTMLItalic("%")}, {}, Computed),
      ValueRow({HTMLUserString(12), Auto(D.CenterOfBuoyancy.Z), length}, {}, Computed)};
  // With fcActualData the submerged body's own length and breadth are listed too, each the
  // difference of its extremes: X from -1 to 19 gives 20.
  if (Ship.ProjectSettings().ProjectCoefficients() == fcActualData) {
    body.push_back(ValueRow({HTMLUserString(5), Auto(D.SubMax.X - D.SubMin.X), length}, {}, Computed));
    body.push_back(ValueRow({HTMLUserString(6), Auto(D.SubMax.Y - D.SubMin.Y), length}, {}, Computed));
  }
  TwoColumnTable(Ship, HTMLUserString(2), HTMLUserString(16), body, Lines);
}

void AppendMidshipTable(const TNavoShip& Ship, const TNavoHydrostaticsData& D, std::vector<std::string>& Lines,
                        bool Computed) {
  const std::string length = UnitOf(Ship, LengthUnitLabelHTML);
  const THTMLStringArray body{
      ValueRow({HTMLUserString(14), Auto(D.Mainframearea), UnitOf(Ship, AreaUnitLabelHTML)},
               {HTMLUserString(26), Auto(D.KMtransverse), length}, Computed),
      ValueRow({HTMLUserString(15), Number(D.MainframeCoeff, 4), ""},
               {HTMLUserString(27), Auto(D.KMlongitudinal), length}, Computed)};
  TwoColumnTable(Ship, HTMLUserString(13), HTMLUserString(25), body, Lines);
}

void AppendSectionalAreas(const TNavoShip& Ship, const std::vector<T2DCoordinate>& SAC, std::vector<std::string>& Lines,
                          std::vector<TBitmap>& Images) {
  if (SAC.empty()) return;
  // Rounds up so that five column pairs hold all the points: 41 points give (41 + 4) / 5 = 9 rows,
  // which is 45 places with four left blank.
  const size_t n = SAC.size(), rows = (n + 4) / 5;
  const std::string length = UnitOf(Ship, LengthUnitLabelHTML), area = UnitOf(Ship, AreaUnitLabelHTML);
  THTMLStringArray header{HTMLTableRow(-1, {report_text::Title(HTMLUserString(38))}, {10}, {"center"})};
  std::vector<std::string> titles, units;
  for (int32_t j = 0; j < 5; ++j) {
    titles.push_back(HTMLBold(HTMLUserString(57)));
    titles.push_back(HTMLBold(HTMLUserString(34)));
    units.push_back(length);
    units.push_back(area);
  }
  header.push_back(HTMLTableRow(-1, titles, {}, {"center"}));
  header.push_back(HTMLTableRow(-1, units, {}, {"center"}));
  THTMLStringArray body;
  for (size_t i = 0; i < rows; ++i) {
    std::vector<std::string> cells;
    for (size_t j = 0; j < 5; ++j) {
      // Points run down one column pair before moving to the next. With 41 points in 9 rows, row 0
      // shows points 0, 9, 18, 27 and 36, while row 5 ends at k = 41, past the last point, and
      // gets two empty cells. These blanks keep the row at ten cells, as the heading's span
      // expects.
      const size_t k = i + j * rows;
      cells.push_back(k < n ? Number(SAC[k].X, 3) : "");
      cells.push_back(k < n ? Number(SAC[k].Y, 3) : "");
    }
    body.push_back(HTMLTableRow(i % 2 == 0 ? 0xFFFFFF : 0xF0F0F0, cells, {}, {"center"}));
  }
  HTMLTable(Lines, "100%", (Ship.Preferences().FHTMLShowTableBorders ? 1 : 0), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, header, body,
            {}, "");
  Lines.push_back("<br>");

  TNavoGraph graph;
  // Drawn at twice the size it is shown at, its texts no smaller than the table's.
  constexpr int32_t width = 1300, height = 650, shown = 2;
  graph.SetBounds(width, height);
  // The picture is drawn at 1300 by 650 and shown at 650 by 325, which halves its texts on the
  // page, so the smallest height is worked out from both sizes and the report's font size.
  graph.SetSmallestTextHeight(
      ReportPictureTextHeight(width, width / shown, height / shown, Ship.Preferences().FHTMLReportFontSize));
  graph.Options().SetTitle(Text(38));
  // The axis titles are drawn into the bitmap and not read as HTML, hence the plain unit labels.
  // The string is reused, so each title is set before the next label is fetched.
  std::string unit;
  LengthUnitLabel(Ship.ProjectSettings().ProjectUnits(), unit);
  graph.XAxis(0)->SetTitle(Text(492) + " " + unit);
  AreaUnitLabel(Ship.ProjectSettings().ProjectUnits(), unit);
  graph.YAxis(0)->SetTitle(Text(34) + " " + unit);
  TNavoGraphSeries* series = graph.AddNewSeries();
  series->SetColor(clRed);
  series->SetPointType(ptCross);
  for (const T2DCoordinate& p : SAC) series->Add(p.X, p.Y);
  // The series must be filled before this draws it. One picture and one image tag are added
  // together, which keeps Images in the order of the tags in Lines.
  Images.push_back(graph.DrawToBitmap());
  Lines.push_back("<center>" + HTMLImage(width / shown, height / shown, Text(740), "") +
                  "</center>");
  Lines.push_back("<br><br>");
}

}  // namespace navo
