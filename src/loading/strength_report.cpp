/*
 * Writes the longitudinal strength of a load case as HTML strings with a picture, and draws the
 * same kinds of curves as a stand-alone graph. CreateReport_BendingMoment adds the headings, a
 * warning about the weight records and the report graph, then a small report object appends the
 * tables to the same string list in the order of its calls. Both graphs share the helpers that add
 * an axis, a line or a stepped distribution, and both put the silhouette in before the curves. The
 * computed data comes in by pointer: the report checks it once at its entry, while the stand-alone
 * graph also copes without it.
 */
#include "loading/strength_report.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "loading/solver/report_text.h"
#include "loading/strength_solve.h"
#include "model/wind_silhouette.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "report/report_picture.h"

namespace navo {

namespace strength_report_detail {

using report_text::Number;
using report_text::Text;
using report_text::Unit;

constexpr TColor kComplies = RGBColor(0, 128, 0);
constexpr TColor kWeightColour = RGBColor(128, 0, 128);
constexpr TColor kBuoyancyColour = RGBColor(0, 180, 192);
constexpr TColor kShearColour = RGBColor(0, 192, 0);
constexpr TColor kMomentColour = RGBColor(0, 35, 235);

// The static empty list gives the reference something to refer to when there is no data, so that
// callers can loop without testing the pointer.
const std::vector<TNavoReadoutData>& CurvePoints(const TNavoStrengthReportInput& Input) {
  static const std::vector<TNavoReadoutData> none;
  return Input.Data != nullptr ? Input.Data->Data : none;
}

// Envelopes are drawn and judged when the project gives maximum moments or the case's
// type gives both moment curves.
bool ShowEnvelopes(const TNavoStrengthReportInput& Input) {
  // A pair has to be complete: a hogging maximum of 5000 with a sagging maximum of 0 does not
  // count, and neither does a hogging curve without a sagging one.
  return (std::fabs(Input.MaxHoggingMoment) > 0.001f && std::fabs(Input.MaxSaggingMoment) > 0.001f) ||
         (!Input.Allowed.Hogging.empty() && !Input.Allowed.Sagging.empty());
}

// Curves of different units get vertical axes of their own, and Opposite moves an axis to the far
// end so that the scales do not all stand on one side.
TNavoGraphAxis* AddValueAxis(TNavoGraph& Graph, const std::string& Title, bool Grid, bool Opposite) {
  TNavoGraphAxis* axis = Graph.AddAxis(adVertical);
  axis->SetTitle(Title);
  axis->SetShowGrid(Grid);
  axis->SetDrawZeroAxis(true);
  if (Opposite) axis->SetPosition(apMax);
  return axis;
}

TNavoGraphSeries* AddLine(TNavoGraph& Graph, TNavoGraphAxis* Axis, const std::string& Name, TColor Colour,
                          uint8_t Width) {
  TNavoGraphSeries* series = Graph.AddNewSeries();
  series->SetName(Name);
  // An envelope curve is passed an empty name, which keeps it from being labelled.
  series->SetShowName(!Name.empty());
  series->SetColor(Colour);
  series->SetWidth(Width);
  series->SetSeriesType(stLine);
  series->SetShowPoints(false);
  series->SetYAxis(Axis);
  return series;
}

// A stepped distribution: from 0 at the first end through both ends of every segment
// back to 0.
void AddStepped(TNavoGraphSeries& Series, const TNavoBoundaryArray& Segments) {
  if (Segments.empty()) return;
  // Segments from 0 to 10 at weight 2 and from 10 to 20 at weight 5 give the points (0,0), (0,2),
  // (10,2), (10,5), (20,5) and (20,0); the repeated position at 10 makes the upright step. Points
  // are added in the order given, so the segments have to run from aft to forward.
  Series.Add(Segments.front().Aft, 0.0f);
  for (const TNavoBoundary& b : Segments) {
    Series.Add(b.Aft, b.WeightAft);
    Series.Add(b.Front, b.WeightFront);
  }
  Series.Add(Segments.back().Front, 0.0f);
}

void AddCurve(TNavoGraphSeries& Series, const std::vector<T2DCoordinate>& Points) {
  for (const T2DCoordinate& p : Points) Series.Add(p.X, p.Y);
}

// The graph's frame: horizontal axis titled with the length unit, first vertical axis
// hidden.
void PrepareGraph(TNavoGraph& Graph, const TNavoStrengthReportInput& Input) {
  std::string length;
  LengthUnitLabel(Input.Units, length);
  Graph.XAxis(0)->SetTitle(Text(492) + " " + length);
  // The curves hang on the axes that AddValueAxis adds later, so the graph's own first axis would
  // show a scale that belongs to none of them.
  Graph.YAxis(0)->SetShow(false);
}

// The silhouette behind the curves, drawn before their axes.
void DrawSilhouette(TNavoGraph& Graph, const TNavoStrengthReportInput& Input) {
  if (Input.WindSilhouette != nullptr) Input.WindSilhouette->DrawToBendingMomentGraph(Graph, Input.WaterlinePlane);
}

TBitmap ReportGraph(const TNavoStrengthReportInput& Input) {
  // Follows the pointer without a test; CreateReport_BendingMoment has returned by now if it is
  // null.
  const TNavoLongitudinalStrengthData& data = *Input.Data;
  TNavoGraph graph;
  constexpr int32_t width = 1300;
  // With a silhouette the height follows its proportions: one 150 long with its top at 30 gives
  // 0.2 * 2.5 * 1300 = 650 in place of 712.
  const int32_t height =
      Input.WindSilhouette != nullptr ? StrengthGraphHeight(*Input.WindSilhouette, width, 712) : 712;
  graph.SetBounds(width, height);
  // Shown at half its size, its texts no smaller than the tables'.
  graph.SetSmallestTextHeight(ReportPictureTextHeight(width, width / 2, height / 2, Input.FontSize));
  graph.Options().SetTitle(Text(493));
  PrepareGraph(graph, Input);
  DrawSilhouette(graph, Input);
  TNavoGraphAxis* weightAxis =
      AddValueAxis(graph, Text(36) + " " + UnitText(WeightPerLengthUnitLabel, Input.Units), false, false);
  TNavoGraphAxis* momentAxis =
      AddValueAxis(graph, Text(490) + " " + UnitText(MomentUnitLabel, Input.Units), true, true);
  TNavoGraphAxis* shearAxis =
      AddValueAxis(graph, Text(489) + " " + UnitText(WeightUnitLabel, Input.Units), false, true);
  AddStepped(*AddLine(graph, weightAxis, Text(36), kWeightColour, 1), data.WeightData);
  AddStepped(*AddLine(graph, weightAxis, Text(38), kBuoyancyColour, 1), data.SacData);
  TNavoGraphSeries* shear = AddLine(graph, shearAxis, Text(489), kShearColour, 1);
  for (const TNavoReadoutData& r : data.Data) shear->Add(r.Location, r.ShearForce);
  // This can hold on the project's maximum moments alone. The allowed curves may then be empty,
  // and their lines get no points.
  const bool envelopes = ShowEnvelopes(Input);
  if (envelopes) {
    AddCurve(*AddLine(graph, momentAxis, "", clRed, 2), Input.Allowed.Hogging);
    AddCurve(*AddLine(graph, momentAxis, "", clRed, 2), Input.Allowed.Sagging);
  }
  TNavoGraphSeries* moment = AddLine(graph, momentAxis, Text(490), kMomentColour, envelopes ? 2 : 1);
  for (const TNavoReadoutData& r : data.Data) moment->Add(r.Location, r.Moment);
  AddStepped(*AddLine(graph, weightAxis, Text(692), clBlack, 1), data.LoadData);
  return graph.DrawToBitmap();
}

class TStrengthReport {
 public:
  // Keeps references to the input, its data and the output list, so they must outlive the object,
  // and the data pointer must not be null.
  TStrengthReport(const TNavoStrengthReportInput& Input, THTMLStringArray& Out)
      : FInput(Input), FData(*Input.Data), FOut(Out) {
    // One number of decimals serves both extremes and the shear column, chosen for the larger in
    // size: with 120 and -350 it is 350 that decides.
    FForceDecimals = DecimalsForValue(std::max(FData.MaxShearForce, std::fabs(FData.MinShearForce)));
    FMomentDecimals = DecimalsForValue(std::max(FData.MaxMoment, std::fabs(FData.MinMoment)));
  }

  void Summary();
  void Weights();
  void Distribution();

 private:
  std::string Length() const { return Unit(LengthUnitLabel, FInput.Units); }
  std::string Weight() const { return Unit(WeightUnitLabel, FInput.Units); }
  std::string PerLength() const { return Unit(WeightPerLengthUnitLabel, FInput.Units); }
  std::string Moment() const { return Unit(MomentUnitLabel, FInput.Units); }
  // Units needs one entry for each title, as both become header rows over the same columns, and
  // the caption spans them all. The rows of Body arrive ready made and have to follow the same
  // column order.
  void Table(const std::string& Caption, const std::vector<std::string>& Titles,
             const std::vector<std::string>& Units, const THTMLStringArray& Body) {
    const auto columns = static_cast<int32_t>(Titles.size());
    std::vector<std::string> bold;
    for (const std::string& t : Titles) bold.push_back(HTMLBold(t));
    THTMLStringArray header{HTMLTableRow(-1, {report_text::Title(EscapeHTML(Caption))}, {columns}, {"left"}),
                            HTMLTableRow(-1, bold, {}, {"right"}), HTMLTableRow(-1, Units, {}, {"right"})};
    HTMLTable(FOut, "100%", FInput.Border, ftBox, "groups", FInput.FontSize, header, Body, {}, Caption);
    FOut.push_back("<br>");
  }
  // Name goes into the cell as it stands, so the callers escape it first. The centre is written as
  // Z, X, Y, and the titles set in Weights have to keep to that order.
  std::string WeightRow(const std::string& Name, float W, const T3DCoordinate& C, float Aft, float Forward) const {
    return HTMLTableRow(-1,
                        {Name, Number(W, FInput.WeightDecimals), Number(C.Z, 3), Number(C.X, 3),
                         report_text::WithSide(C.Y, 3), Number(Aft, 3), Number(Forward, 3)},
                        {}, {"left", "right", "right", "right", "right", "right", "right"});
  }

  const TNavoStrengthReportInput& FInput;
  const TNavoLongitudinalStrengthData& FData;
  THTMLStringArray& FOut;
  int32_t FForceDecimals = 3;
  int32_t FMomentDecimals = 3;
};

void TStrengthReport::Summary() {
  THTMLStringArray footer;
  const std::vector<std::string> aligns{"left", "right", "left", "left", "left", "right", "left"};
  // A row holds two groups of label, value and unit with an empty cell between them. That makes
  // the seven columns which the alignments and the span of the verdict below are set for.
  const auto row = [&](const std::string& L1, const std::string& V1, const std::string& U1, const std::string& L2,
                       const std::string& V2, const std::string& U2) {
    footer.push_back(HTMLTableRow(-1, {L1, V1, U1, "", L2, V2, U2}, {}, aligns));
  };
  // One label serves the four extremes, each of which is followed in its row by the position where
  // it occurs.
  const std::string from = HTMLUserString(492);
  row(HTMLUserString(452), Number(FInput.Draft, 3), Length(), HTMLUserString(327), Number(FInput.Trim, 3),
      Length());
  row(HTMLUserString(4), Number(FInput.Displacement, FInput.WeightDecimals), Weight(), HTMLUserString(368),
      Number(FInput.GM, 3), Length());
  row(HTMLUserString(430), Number(FData.MinShearForce, FForceDecimals), Weight(), from,
      Number(FData.MinShearLocation, 3), Length());
  row(HTMLUserString(496), Number(FData.MaxShearForce, FForceDecimals), Weight(), from,
      Number(FData.MaxShearLocation, 3), Length());
  row(HTMLUserString(497), Number(FData.MinMoment, FForceDecimals), Moment(), from,
      Number(FData.MinMomentLocation, 3), Length());
  row(HTMLUserString(498), Number(FData.MaxMoment, FForceDecimals), Moment(), from,
      Number(FData.MaxMomentLocation, 3), Length());
  if (ShowEnvelopes(FInput)) {
    // The limit lies a hair above 1 so that rounding does not fail a case at its allowed value: a
    // check of 1 passes and 1.01 does not. A check that is not a number fails as well.
    const bool complies = FData.MaxBMAllowedCheck < 1.000001f && FData.MaxSFAllowedCheck < 1.000001f;
    const std::string text =
        complies ? HTMLUserString(953)
                 : HTMLUserString(954);
    footer.push_back(HTMLTableRow(-1, {HTMLBold(HTMLFont("", complies ? kComplies : clRed, text))}, {7}, {"left"}));
  }
  HTMLTable(FOut, "100%", FInput.Border, ftBox, "none", FInput.FontSize, {}, {}, footer, Text(360));
  FOut.push_back("<br>");
}

void TStrengthReport::Weights() {
  THTMLStringArray body;
  // When the input supplies this row it stands for the whole light ship, and the loop below passes
  // over the separate light ship records. Without it they are listed one by one.
  if (FInput.LightShip) {
    const TNavoStrengthLightShipRow& l = *FInput.LightShip;
    body.push_back(WeightRow(EscapeHTML(l.Description), l.Weight, l.COG, l.Aft, l.Forward));
  }
  for (const TNavoWeightRecord& w : FData.Weights) {
    // Compartment records split up a content that the tank's own record gives in full, so listing
    // both would show it twice.
    if (w.WeightType == wtCompartment || (FInput.LightShip && w.WeightType == wtLightShip)) continue;
    body.push_back(WeightRow(EscapeHTML(w.Name), w.Weight, w.Coordinate, w.Aft, w.Front));
  }
  Table(Text(346),
        {HTMLUserString(298), HTMLUserString(36), HTMLUserString(303), HTMLUserString(301), HTMLUserString(302),
         HTMLUserString(438), HTMLUserString(439)},
        {"", Weight(), Length(), Length(), Length(), Length(), Length()}, body);
}

void TStrengthReport::Distribution() {
  // Tested before the page break, so that an empty result does not leave a blank page. The full
  // list decides this even where readout points would be printed.
  if (FData.Data.empty()) return;
  FOut.push_back(HTMLPageBreak());
  // Readout points, where there are any, replace the full list of calculated points in the table;
  // the graph keeps drawing the full list.
  const std::vector<TNavoReadoutData>& points = FData.ReadoutPoints.empty() ? FData.Data : FData.ReadoutPoints;
  THTMLStringArray body;
  for (const TNavoReadoutData& p : points) {
    // The ratio is held as a fraction: 0.874 prints as 87.4, and 1.05 prints as 105.0 in bold red.
    std::string ratio = Number(p.Momentperc * 100.0, 1);
    if (p.Momentperc > 1.000001f) ratio = HTMLBold(HTMLFont("", clRed, ratio));
    // The fourth column is the weight less the Bonjean value, so 12.0 and 15.5 give -3.5. It is
    // negative where the ship is carried by more than it weighs there.
    body.push_back(HTMLTableRow(-1,
                                {Number(p.Location, 3), Number(p.Weight, FInput.WeightDecimals),
                                 Number(p.Bonjean, FInput.WeightDecimals),
                                 Number(static_cast<double>(p.Weight) - p.Bonjean, FInput.WeightDecimals),
                                 Number(p.ShearForce, FForceDecimals), Number(p.Moment, FMomentDecimals), ratio},
                                {}, {"right"}));
  }
  Table(Text(493),
        {HTMLUserString(492), HTMLUserString(36), HTMLUserString(691), HTMLUserString(692),
         HTMLUserString(489), HTMLUserString(490), HTMLUserString(499)},
        {Length(), PerLength(), PerLength(), PerLength(), Weight(), Moment(), HTMLItalic("[%]")}, body);
}

}  // namespace strength_report_detail

void CreateReport_BendingMoment(const TNavoStrengthReportInput& Input, THTMLStringArray& Strings,
                                std::vector<TBitmap>& Images, bool KelvanoidSummary) {
  using namespace strength_report_detail;
  // Neither list grows without data. The test also covers ReportGraph and TStrengthReport, which
  // follow the pointer unchecked.
  if (Input.Data == nullptr) return;
  const std::string title = Text(493);
  // The summary form drops the main heading here and ends after the summary table further down.
  if (!KelvanoidSummary) Strings.push_back("<H2 style=\"page-break-before:auto;\">" + EscapeHTML(title) + ".</h2>");
  Strings.push_back("<h3>" + HTMLUserString(356) + ": " + EscapeHTML(Input.Description) + "</h3>");
  // Weights spread other than typed (a point load for an extent of 0) make every figure
  // below theirs, not the ship's: said above them.
  if (const std::vector<std::string> problems = WeightRecordProblems(Input.Data->Weights); !problems.empty()) {
    std::string text = EscapeHTML(GetUserString(2400));
    for (const std::string& p : problems) text += "<br>" + EscapeHTML(p);
    Strings.push_back("<p>" + HTMLFont("", clRed, HTMLBold(text)) + "</p>");
  }
  Images.push_back(ReportGraph(Input));
  // The reference holds only until another bitmap is added to Images, which may move those already
  // in it.
  const TBitmap& picture = Images.back();
  // Shown at half its pixel size, so a picture 1300 wide takes up 650 and keeps its detail in
  // print.
  Strings.push_back(HTMLImage(picture.Width() / 2, picture.Height() / 2,
                              HTMLPictureName(Text(743), Input.Description), "center"));
  Strings.push_back("<br>");
  Strings.push_back("<br>");
  if (!Input.WaveInput.empty()) {
    // These strings go in unescaped, so they have to be finished HTML.
    Strings.insert(Strings.end(), Input.WaveInput.begin(), Input.WaveInput.end());
    Strings.push_back("<br>");
    Strings.push_back("<br>");
  }
  // Appends straight to Strings, so the order of the calls below is the order of the tables on the
  // page.
  TStrengthReport report(Input, Strings);
  report.Summary();
  if (KelvanoidSummary) return;
  report.Weights();
  report.Distribution();
}

int32_t StrengthGraphHeight(const TNavoWindSilhouette& Silhouette, int32_t Width, int32_t Height) {
  // The start values lie the wrong way round. A silhouette that leaves them untouched gives a hi.X
  // below lo.X, and the test below falls back to Height.
  T3DCoordinate lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  Silhouette.Extents(lo, hi);
  const double length = static_cast<double>(hi.X) - lo.X;
  // The negated comparison also catches a length that is not a number, which would otherwise reach
  // the division.
  if (!(std::fabs(length) > 0.001) || hi.X < lo.X || !std::isfinite(length) || !std::isfinite(hi.Z)) return Height;
  // The top is measured from zero, not from lo.Z. A top of 60 over a length of 100 is 0.6, held to
  // 0.5, and a width of 1300 then gives 0.5 * 2.5 * 1300 = 1625. The limits keep the height
  // between half the width and one and a quarter times it.
  const double ratio = std::clamp(hi.Z / length, 0.2, 0.5);
  return static_cast<int32_t>(std::lrint(ratio * 2.5 * Width));
}

// Draws the curves that the bits of Options ask for, in any combination, and gives each kind its
// own axis. With no bit set the result is the frame and the silhouette.
TBitmap DrawBendingMomentGraph(const TNavoStrengthReportInput& Input, int32_t Width, int32_t Height,
                               TColor BackgroundColor, uint8_t Options) {
  using namespace strength_report_detail;
  TNavoGraph graph;
  graph.SetBounds(Width, Height);
  graph.SetColor(BackgroundColor);
  const bool shear = (Options & bgShearForce) != 0, moment = (Options & bgMoment) != 0, load = (Options & bgLoad) != 0;
  std::string title;
  // Shear together with moment takes the joint title even when the load is drawn too. Otherwise
  // the load goes before a single shear or moment, and with none of the three the title stays
  // empty.
  if (shear && moment)
    title = Text(493);
  else if (load)
    title = Text(692);
  else if (shear)
    title = Text(706);
  else if (moment)
    title = Text(490);
  graph.Options().SetTitle(title);
  PrepareGraph(graph, Input);
  DrawSilhouette(graph, Input);
  // Without data this is empty, so the shear and moment lines are added with no points, while the
  // load part tests the pointer itself because it reads the data directly.
  const std::vector<TNavoReadoutData>& points = CurvePoints(Input);
  if (shear) {
    TNavoGraphAxis* axis =
        AddValueAxis(graph, Text(489) + " " + UnitText(WeightUnitLabel, Input.Units), true, true);
    TNavoGraphSeries* line = AddLine(graph, axis, Text(489), clBlack, 2);
    for (const TNavoReadoutData& r : points) line->Add(r.Location, r.ShearForce);
    // The allowed curves are taken one by one here, so a single one is still drawn. The report
    // graph differs: it asks ShowEnvelopes first.
    for (const auto* curve : {&Input.Allowed.ShearMin, &Input.Allowed.ShearMax})
      if (!curve->empty()) AddCurve(*AddLine(graph, axis, "", clRed, 2), *curve);
  }
  if (load && Input.Data != nullptr) {
    TNavoGraphAxis* axis =
        AddValueAxis(graph, Text(36) + " " + UnitText(WeightPerLengthUnitLabel, Input.Units), true, true);
    AddStepped(*AddLine(graph, axis, Text(692), clBlack, 2), Input.Data->LoadData);
  }
  if (moment) {
    TNavoGraphAxis* axis =
        AddValueAxis(graph, Text(490) + " " + UnitText(MomentUnitLabel, Input.Units), true, true);
    TNavoGraphSeries* line = AddLine(graph, axis, Text(490), clBlack, 2);
    for (const TNavoReadoutData& r : points) line->Add(r.Location, r.Moment);
    for (const auto* curve : {&Input.Allowed.Sagging, &Input.Allowed.Hogging})
      if (!curve->empty()) AddCurve(*AddLine(graph, axis, "", clRed, 2), *curve);
  }
  return graph.DrawToBitmap();
}

}  // namespace navo
