/*
 * Turns limiting-VCG results into one HTML page plus one bitmap per result record.
 * WriteLimitingVCGReport writes the page head and the legend, then for each record draws the
 * graph, writes its image tag and adds its table. Pictures and image tags are paired by order
 * alone, so both must be added in the same loop pass. In a record, Drafts, MaxVCGData and Notes
 * run in parallel; a filled MaxVCGData row holds the criteria's values first and the overall limit
 * at index NoCriteria. An empty row means the draft has no values.
 */
#include "stability/limiting_vcg_report.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "model/wind_silhouette.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "report/report_picture.h"

namespace navo {

namespace {

// A figure that was not computed (not a number) is a dash.
std::string Fixed3(float Value) {
  // Infinity becomes a dash as well, not only a value that is not a number.
  if (!std::isfinite(Value)) return "-";
  std::string text;
  FormatValue(3, text, static_cast<long double>(Value));
  return text;
}

// Names the graph or the table (Kind) in the report's bookmarks, each its own entry:
// "Graph, Loaded, Initial trim: 0.000".
std::string Caption(const std::string& Kind, const TMaxVCGData& R) {
  std::string caption = Kind + ", ";
  // Without a silhouette its part drops out with its comma: "Graph, Initial trim: 0.000".
  if (R.Silhouette != nullptr) caption += R.Silhouette->ShownName() + ", ";
  return caption + GetUserString(613) + ": " + Fixed3(R.Trim);
}

// Reads the criteria from the first record only, so all records must share the same list. The
// caller must not pass empty Results, because front() needs an element.
void Legend(const TVCGCalculation& Results, const TNavoLimitingVCGReportOptions& O, THTMLStringArray& Lines) {
  Lines.push_back("<br>");
  const TMaxVCGData& first = Results.front();
  if (first.NoCriteria == 0) return;
  THTMLStringArray header, body;
  header.push_back(HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(O.SectionDescription)))}, {2}, {}));
  header.push_back(HTMLTableRow(-1, {HTMLUserString(507), HTMLUserString(7004)}, {}, {"left"}));
  // The number i + 1 goes through CriterionColumn just as in Table, which keeps the legend's
  // labels equal to the column heads.
  for (int32_t i = 0; i < first.NoCriteria; ++i)
    body.push_back(HTMLTableRow(
        -1, {EscapeHTML(CriterionColumn(i + 1)), EscapeHTML(first.Criteria[static_cast<size_t>(i)])}, {}, {"left"}));
  HTMLTable(Lines, "", O.TableBorders ? 1 : 0, ftBox, "", O.FontSize - 1, header, body, {}, "");
}

TBitmap Graph(const TMaxVCGData& R, const TNavoLimitingVCGReportOptions& O) {
  std::string unit;
  LengthUnitLabel(O.Units, unit);
  TNavoGraph graph;
  graph.SetBounds(1300, 950);
  // Shown at half its size, its texts no smaller than its table's.
  graph.SetSmallestTextHeight(ReportPictureTextHeight(1300, 650, 475, O.FontSize - 1));
  graph.Options().SetTitle(GetUserString(381));
  graph.XAxis(0)->SetTitle(GetUserString(326) + " " + unit);
  graph.YAxis(0)->SetTitle(GetUserString(550) + " " + unit);
  // Only drafts with values draw; a draft the hull cannot float at leaves a gap.
  std::vector<size_t> drawn;
  // Later loops index these rows without a check, so empty ones have to be left out here.
  for (size_t d = 0; d < R.MaxVCGData.size(); ++d)
    if (!R.MaxVCGData[d].empty()) drawn.push_back(d);
  float highest = 0.0f;
  for (int32_t c = 0; c < R.NoCriteria; ++c) {
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(R.Criteria[static_cast<size_t>(c)]);
    s->SetShowName(true);
    s->SetShowPoints(O.PlotDataPoints);
    s->SetSeriesType(stLine);
    // A criterion without a limit at a draft draws nothing there.
    for (size_t d : drawn) {
      const float v = R.MaxVCGData[d][static_cast<size_t>(c)];
      if (!std::isfinite(v)) continue;
      s->Add(R.Drafts[d], v);
      highest = std::max(highest, v);
    }
  }
  const size_t limit = static_cast<size_t>(R.NoCriteria);
  // The overall limit can be missing at a draft that has criterion values. Such drafts are left
  // out, and the region's edge runs straight between the neighbours that have a limit.
  std::vector<size_t> limited;
  for (size_t d : drawn)
    if (std::isfinite(R.MaxVCGData[d][limit])) limited.push_back(d);
  // Outlines the area between the limit curve and a level Edge. With limits 5, 6 and 5.5 at drafts
  // 2, 3 and 4 and Edge 0 the points are (2,0), (2,5), (3,6), (4,5.5), (4,0).
  const auto region = [&](TColor Colour, float Edge) {
    if (limited.empty()) return;
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetSeriesType(stPolygon);
    s->SetColor(Colour);
    s->SetPolygonAlpha(100);
    s->SetPolygonBrushStyle(bsDiagCross);
    s->Add(R.Drafts[limited.front()], Edge);
    for (size_t d : limited) s->Add(R.Drafts[d], R.MaxVCGData[d][limit]);
    s->Add(R.Drafts[limited.back()], Edge);
  };
  region(clLime, 0.0f);
  // The upper edge lies 2% above the highest criterion value, e.g. 10.2 for 10. It needs highest
  // complete, so the criterion series must be added first.
  region(clRed, 1.02f * highest);
  return graph.DrawToBitmap();
}

// The table has C + 3 columns: the draft, C criteria, the overall limit and one more value. The
// column spans of every row must add up to that, as {2, C + 1} and {1, C + 2} do.
void Table(const TMaxVCGData& R, const TNavoLimitingVCGReportOptions& O, THTMLStringArray& Lines) {
  const int32_t C = R.NoCriteria;
  std::string unit;
  LengthUnitLabelHTML(O.Units, unit);
  std::string plainUnit;
  LengthUnitLabel(O.Units, plainUnit);
  THTMLStringArray header, body;
  if (R.Silhouette != nullptr)
    header.push_back(HTMLTableRow(-1,
                                  {HTMLBold(HTMLFont("+1", -1, HTMLUserString(416) + ":")),
                                   HTMLBold(HTMLFont("+1", -1, EscapeHTML(R.Silhouette->ShownName())))},
                                  {2, C + 1}, {}));
  // A trim within 0.00001 of zero, of either sign, shows a text instead of a figure. The plain
  // unit label is used here because the whole string is escaped afterwards.
  const std::string trim = std::fabs(R.Trim) < 0.00001f ? HTMLUserString(1027) : EscapeHTML(Fixed3(R.Trim) + plainUnit);
  header.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(613) + ":"), HTMLBold(trim)}, {2, C + 1}, {}));
  std::vector<std::string> heads{HTMLBold(HTMLUserString(326))};
  for (int32_t c = 1; c <= C; ++c) heads.push_back(HTMLBold(EscapeHTML(CriterionColumn(c))));
  heads.push_back(HTMLBold(HTMLUserString(550)));
  heads.push_back(HTMLBold(HTMLUserString(612)));
  header.push_back(HTMLTableRow(-1, heads, {}, {"right"}));
  const std::vector<std::string> units(static_cast<size_t>(C + 3), unit);
  header.push_back(HTMLTableRow(-1, units, {}, {"right"}));
  for (size_t d = 0; d < R.Drafts.size(); ++d) {
    std::vector<std::string> cells{HTMLBold(Fixed3(R.Drafts[d]))};
    // A filled row must bring C + 2 values, or the cells no longer stand under their heads.
    for (float v : R.MaxVCGData[d]) cells.push_back(Fixed3(v));
    // A draft without values shows its note in place of the figures; a draft with values gets its
    // note in a row of its own below.
    if (R.MaxVCGData[d].empty()) {
      body.push_back(HTMLTableRow(-1, {cells[0], HTMLItalic(EscapeHTML(R.Notes[d]))}, {1, C + 2}, {"right", "left"}));
    } else {
      body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
      if (!R.Notes[d].empty())
        body.push_back(HTMLTableRow(-1, {"", HTMLItalic(EscapeHTML(R.Notes[d]))}, {1, C + 2}, {"right", "left"}));
    }
    // A spacer follows every fifth draft but never the last: 12 drafts get one after the 5th and
    // the 10th, 5 drafts get none.
    if ((d + 1) % 5 == 0 && d + 1 < R.Drafts.size()) body.push_back(HTMLTableRow(-1, {"&nbsp"}, {C + 3}, {}));
  }
  // Why a column has dashes, under the table.
  THTMLStringArray footer;
  // Entries below C belong to the criteria, a later one to the overall limit. With C = 3, entry 0
  // is named as column 1 and entry 3 carries the overall limit's heading.
  for (size_t c = 0; c < R.MissingLimits.size(); ++c) {
    if (R.MissingLimits[c].empty()) continue;
    const std::string name =
        c < static_cast<size_t>(C) ? CriterionColumn(static_cast<int32_t>(c) + 1) : GetUserString(550);
    footer.push_back(HTMLTableRow(-1, {HTMLBold(EscapeHTML(name)), HTMLItalic(EscapeHTML(R.MissingLimits[c]))},
                                  {1, C + 2}, {"left", "left"}));
  }
  Lines.push_back("<br>");
  HTMLTable(Lines, "100%", O.TableBorders ? 1 : 0, ftBox, "groups", O.FontSize - 1, header, body, footer,
            Caption(GetUserString(7006), R));
}

}  // namespace

void WriteLimitingVCGReport(const TVCGCalculation& Results, const TNavoLimitingVCGReportOptions& Options,
                            THTMLStringArray& Lines, std::vector<TBitmap>& Images) {
  Lines.insert(Lines.end(), {"<html>", "<body>", HTMLFontFace(Options.FontName)});
  Lines.push_back("<H2>" + HTMLUserString(381) + ". </H2>");
  Lines.insert(Lines.end(), {"<H4>", HTMLUserString(485), HTMLUserString(Options.Starboard ? 487 : 486), "</H4>"});
  Lines.insert(Lines.end(), {"<H5>", HTMLUserString(419), "</H5>"});
  if (!Results.empty()) Legend(Results, Options, Lines);
  for (const TMaxVCGData& r : Results) {
    // The 1300 by 950 picture is shown at 650 by 475. Graph sizes its smallest text for that
    // display size, so the numbers there and in the image tag must change together.
    Images.push_back(Graph(r, Options));
    Lines.push_back("<br>");
    Lines.push_back(HTMLImage(650, 475, Caption(GetUserString(790), r), ""));
    Table(r, Options, Lines);
  }
  // The closing font tag belongs to the one HTMLFontFace opened at the top, so that the font
  // covers the whole page.
  Lines.insert(Lines.end(), {"</font>", "</body>", "</html>"});
}

}  // namespace navo
