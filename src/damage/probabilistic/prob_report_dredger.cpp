// The final results of a dredger: one row per hopper density calculated, judged per
// density, with the graph of the indices over the density.
#include <algorithm>

#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_reports.h"
#include "damage/probabilistic/subdivision_index.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "stability/criterion_base.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"
#include "report/report_picture.h"

namespace navo {

using prob_report::TableBy;

namespace {

// The series is added empty and the caller fills it per density through the returned pointer,
// which is good only as long as the graph exists. Points are switched on for the two curves whose
// values differ per density, the summer and the attained index.
TNavoGraphSeries* AddIndexSeries(TNavoGraph& Graph, const std::string& Name, TColor Colour, bool Points) {
  TNavoGraphSeries* s = Graph.AddNewSeries();
  s->SetName(Name);
  s->SetShowName(true);
  s->SetColor(Colour);
  s->SetSeriesType(stLine);
  s->SetShowPoints(Points);
  return s;
}

}  // namespace

// The light-service indices are calculated once and shared by every row; the summer ones are
// calculated again for each density marked. The same input structure then gives the verdict of a
// row, with one density in it, and that of the ship, with all of them.
void TNavoProbDamageReports::DredgerResults(TNavoDamageReport& Report) {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  const double r = FProb.Rules().RequiredIndex();
  const std::string title = w.RawText(653);
  // The spans of the second row, 1 + 4 + 4 + 1 + 1 + 1, add up to the twelve columns of the title
  // and of each body row. A new column has to be counted in all of them and in the spans of the
  // foot.
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(w.Escape(title))}, {12}, {"center"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(w.Text(615)), HTMLBold(w.Text(617)),
                    "", "", ""},
                   {1, 4, 4, 1, 1, 1}, {"center"}),
      HTMLTableRow(-1,
                   {HTMLBold("&#961;"), HTMLBold(w.Text(607)), HTMLBold(w.Text(606)),
                    HTMLBold(w.Text(812)), HTMLBold("0.7*R"), HTMLBold(w.Text(607)),
                    HTMLBold(w.Text(606)), HTMLBold(w.Text(812)), HTMLBold("0.7*R"),
                    HTMLBold(w.Text(730)), HTMLBold("R"), HTMLBold(w.Text(376))},
                   {}, {"right"})};
  TNavoDredgerInput all;
  all.Required = r;
  all.AnyCases = !FProb.Cases(hhPort).empty() || !FProb.Cases(hhStarboard).empty();
  all.LightPort = FProb.CalculateAttainedIndex(hhPort, fdLightService, 0);
  all.LightStarboard = FProb.CalculateAttainedIndex(hhStarboard, fdLightService, 0);
  all.DensitiesDefined = static_cast<int32_t>(FProb.Preferences().HopperDensities.size());
  bool judged = false;
  // The call sets judged, so it must come before the line that reads it. Minor damages count only
  // if they were judged and the preference asks for them.
  all.MinorDamagesComply = FProb.MinorDamagesComply(judged);
  all.MinorDamagesJudged = judged && FProb.Preferences().CalculateMinorDamages;

  // Drawn at three times the size it is shown at, its texts no smaller than the table's.
  constexpr int32_t width = 1300, height = 950, shown = 3;
  TNavoGraph graph;
  graph.SetBounds(width, height);
  // The shown size is a whole-number division, 433 by 316, and the smallest text is chosen for
  // that size rather than for the drawn one.
  graph.SetSmallestTextHeight(ReportPictureTextHeight(width, width / shown, height / shown, w.FontSize()));
  graph.Options().SetShowTitle(false);
  // The graph is drawn: its texts as they read.
  graph.XAxis(0)->SetTitle(w.RawText(604) + " " + "&#961;");
  graph.YAxis(0)->SetTitle(w.RawText(879));
  // The density axis covers at least 1.0 to 2.2 and is only ever widened: densities of 1.3 and 2.4
  // give 1.0 to 2.4.
  float low = 1.0f, high = 2.2f;
  TNavoGraphSeries* seventy = AddIndexSeries(graph, "0.7*R", clRed, false);
  TNavoGraphSeries* required = AddIndexSeries(graph, w.RawText(644), RGBColor(0, 128, 0), false);
  TNavoGraphSeries* light = AddIndexSeries(graph, w.RawText(615), clGray, false);
  TNavoGraphSeries* summer = AddIndexSeries(graph, w.RawText(617), clBlack, true);
  TNavoGraphSeries* attained = AddIndexSeries(graph, w.RawText(645), clBlue, true);

  THTMLStringArray body;
  const double lightMean = (all.LightPort + all.LightStarboard) / 2.0;
  const auto& densities = FProb.Preferences().HopperDensities;
  for (size_t k = 0; k < densities.size(); ++k) {
    if (!densities[k].Calculate) continue;
    // The position counts in the whole list of densities, also those passed over. With the first
    // and third marked, the indices asked for are 0 and 2.
    const int32_t index = static_cast<int32_t>(k);
    const TNavoDensityIndices s{FProb.CalculateAttainedIndex(hhPort, fdSummer, index),
                                FProb.CalculateAttainedIndex(hhStarboard, fdSummer, index)};
    all.Evaluated.push_back(s);
    // The copy carries the light-service indices and the required index, but only this density.
    // Minor damages are taken out because they have a row of their own in the foot and would
    // otherwise fail every density at once.
    TNavoDredgerInput one = all;
    one.Evaluated = {s};
    one.MinorDamagesJudged = false;
    // Sides are averaged first, then draughts, with equal weight. Light-service indices of 0.60
    // and 0.64 give 0.62, summer ones of 0.70 and 0.74 give 0.72, and the mean is 0.67.
    const double summerMean = (s.SummerPort + s.SummerStarboard) / 2.0, mean = (lightMean + summerMean) / 2.0;
    body.push_back(HTMLTableRow(-1,
                                {w.Number(densities[k].HopperDensity, 4), w.Number(all.LightPort, d),
                                 w.Number(all.LightStarboard, d), w.Number(lightMean, d), w.Number(0.7 * r, d),
                                 w.Number(s.SummerPort, d), w.Number(s.SummerStarboard, d), w.Number(summerMean, d),
                                 w.Number(0.7 * r, d), w.Number(mean, d), w.Number(r, d),
                                 ComplianceToHTML(DredgerCompliance(one) == vdComplies)},
                                {}, {"right"}));
    const float x = densities[k].HopperDensity;
    if (x < low - 0.001f) low = x;
    if (x > high + 0.001f) high = x;
    // The first three series get the same value at each density and so run level across the graph;
    // they are added per density to span the same range as the curves.
    seventy->Add(x, static_cast<float>(0.7 * r));
    required->Add(x, static_cast<float>(r));
    light->Add(x, static_cast<float>(lightMean));
    summer->Add(x, static_cast<float>(summerMean));
    attained->Add(x, static_cast<float>(mean));
  }
  THTMLStringArray foot;
  if (all.MinorDamagesJudged)
    foot.push_back(HTMLTableRow(-1,
                                {HTMLBold(w.Text(1021)), ComplianceToHTML(all.MinorDamagesComply)},
                                {11, 1}, {"left", "right"}));
  // Cases without any marked density leave the table empty, and this row tells the reader so.
  if (all.AnyCases && all.Evaluated.empty())
    foot.push_back(HTMLTableRow(-1, {HTMLBold(EscapeHTML(GetUserString(1161)))}, {12}, {"center"}));
  // This verdict is taken over all densities together, and over the minor damages if they are
  // judged, so it can fail although each row complies.
  const TNavoVerdict verdict = DredgerCompliance(all);
  foot.push_back(HTMLTableRow(
      -1,
      {verdict == vdNotCalculated ? HTMLBold(EscapeHTML(GetUserString(1162)))
       : verdict == vdComplies    ? HTMLBold(w.Text(886))
                                  : HTMLBold(HTMLFont("", 255, w.Text(887)))},
      {12}, {"center"}));
  // Without a calculated density there is nothing to plot and only the table is written.
  if (!body.empty()) {
    graph.XAxis(0)->SetAutoScale(false);
    graph.XAxis(0)->SetMin(low);
    graph.XAxis(0)->SetMax(high);
    graph.XAxis(0)->SetStep(0.2f);
    graph.YAxis(0)->SetAutoScale(false);
    graph.YAxis(0)->SetMin(0.0f);
    graph.YAxis(0)->SetMax(1.0f);
    TBitmap picture = graph.DrawToBitmap();
    if (picture.Width() > 0) {
      Report.Lines.push_back("<Center>");
      Report.Lines.push_back(HTMLImage(picture.Width() / shown, picture.Height() / shown, w.RawText(879), ""));
      Report.Lines.push_back("</Center>");
      // The picture is moved away last, since its width and height are still needed for the line
      // that shows it.
      Report.Images.push_back(std::move(picture));
    }
  }
  // Kept even when no graph was drawn; the range is then the initial 1.0 to 2.2.
  FDredgerAxis = {low, high};
  Report.Lines.push_back("<Center>");
  TableBy(w, Report.Lines, "100%", header, body, foot, title);
  Report.Lines.push_back("</Center>");
}

}  // namespace navo
