// The wind silhouette drawn: into a viewport, into a line graph and a picture, and the
// report table of wind moments over a range of draughts.
#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "geometry/viewport_interface.h"
#include "graph/cog_label.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/wind_silhouette.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "report/report_picture.h"

namespace navo {

namespace {

constexpr TColor kBlack = 0;
constexpr TColor kOutlineColor = 128 | (0 << 8) | (64 << 16);
constexpr TColor kDefaultUnderwater = 0x00804000;
// No table runs on without end, whatever the range and step.
constexpr int32_t kMaxMomentRows = 100000;

// Gives one screen point per model point in the same order, so the result can go straight to a
// polyline or polygon call.
std::vector<TPoint> Projected(TNavoViewportInterface& Viewport, const std::vector<T3DCoordinate>& Points) {
  std::vector<TPoint> result;
  result.reserve(Points.size());
  for (const T3DCoordinate& p : Points) result.push_back(Viewport.Project(p));
  return result;
}

// Accepts null because items pass their FOwner as it is; without a silhouette or a model the
// default colour is used.
TColor UnderwaterColor(const TNavoWindSilhouette* Silhouette) {
  if (Silhouette == nullptr || Silhouette->Owner() == nullptr) return kDefaultUnderwater;
  return Silhouette->Owner()->ProjectSettings().FProjectUnderWaterColor;
}

TNavoUnitType UnitsOf(const TNavoWindSilhouette& Silhouette) {
  return Silhouette.Owner() != nullptr ? Silhouette.Owner()->ProjectSettings().ProjectUnits() : fuMetric_M;
}

std::string Formatted(int32_t Decimals, long double Value) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

// Turns the label functions, which write into a string argument, into a value that fits inside an
// expression; Label is any function of that shape, such as LengthUnitLabel.
std::string Unit(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  Label(Units, text);
  return text;
}

}  // namespace

// ---- Item ----

void TNavoWindSilhouetteItem::Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane, bool Transparent,
                                   bool Filled) {
  // The outline pass ignores the plane: the contour is drawn whole, across the waterline. Fewer
  // than two points make no line.
  if (!Filled) {
    const std::vector<T3DCoordinate> outline = Outline();
    if (outline.size() < 2) return;
    Viewport.SetPenColor(kOutlineColor);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    Viewport.SetBrushStyle(bsClear);
    const std::vector<TPoint> points = Projected(Viewport, outline);
    Viewport.DrawingCanvas().Polyline(points);
    return;
  }
  (void)Transparent;  // the viewport interface draws opaque polygons only
  std::vector<T3DCoordinate> below, above;
  // Splits the shape at the plane; either part may be empty, for example the lower one of an item
  // wholly above water, and fill then skips it.
  BuildPolygons(Plane, below, above);
  const auto fill = [&](const std::vector<T3DCoordinate>& Polygon, TColor Color) {
    if (Polygon.empty()) return;
    // The pen takes the fill's colour so that no border of another colour shows; the contour comes
    // from the unfilled pass.
    Viewport.SetPenColor(Color);
    Viewport.SetBrushColor(Color);
    Viewport.SetBrushStyle(bsSolid);
    const std::vector<TPoint> points = Projected(Viewport, Polygon);
    Viewport.DrawingCanvas().Polygon(points);
  };
  fill(below, UnderwaterColor(FOwner));
  fill(above, Color());
}

void TNavoWindSilhouetteItem::DrawToGraph(TNavoGraph& Graph, uint8_t Alpha, bool FillBelow, bool FillAbove,
                                          const T3DPlane& Plane) {
  // Adds up to two series, one for each side of the plane. With a fill flag off, that part becomes
  // a black outline instead of being left out, which is why callers run this twice per item: first
  // filled, then outlined.
  std::vector<T3DCoordinate> below, above;
  BuildPolygons(Plane, below, above);
  const auto series = [&](const std::vector<T3DCoordinate>& Polygon, bool Fill, TColor Color) {
    if (Polygon.empty()) return;
    TNavoGraphSeries* s = Graph.AddNewSeries();
    s->SetSeriesType(Fill ? stPolygon : stLine);
    s->SetColor(Fill ? Color : kBlack);
    s->SetPolygonAlpha(Alpha);
    s->SetWidth(1);
    s->SetShowPoints(false);
    // The graph is a side view: X runs across, Z up, and Y is dropped.
    for (const T3DCoordinate& p : Polygon) s->Add(p.X, p.Z);
    if (!Fill) s->Add(Polygon.front().X, Polygon.front().Z);  // an outline closes
  };
  series(below, FillBelow, UnderwaterColor(FOwner));
  series(above, FillAbove, Color());
}

// ---- Silhouette ----

void TNavoWindSilhouette::Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane, bool Transparent,
                               TNavoTextOptimizer* Labels) {
  // All fills come before all outlines, so where items overlap no fill covers the contour of
  // another item.
  for (const auto& item : FItems) item->Draw(Viewport, Plane, Transparent, true);
  for (const auto& item : FItems) item->Draw(Viewport, Plane, Transparent, false);
  const TNavoWindSilhouetteAreaData areas = CalculateWindArea(Plane);
  const TColor fontColor = Owner() != nullptr ? Owner()->Preferences().FHydrostaticsFontColor : kBlack;
  const int32_t size = Owner() != nullptr ? Owner()->Preferences().FPointSize : 2;
  // An area of practically zero gets no label, as it has no useful centre to put one at.
  if (areas.LateralArea > 1e-6f)
    DrawCOGLabel(Viewport, areas.LateralCE, Formatted(-1, areas.LateralArea), fontColor, size, Labels);
  if (areas.WindArea > 1e-6f)
    DrawCOGLabel(Viewport, areas.WindCE, Formatted(-1, areas.WindArea), fontColor, size, Labels);
  if (areas.SailArea > 1e-6f)
    DrawCOGLabel(Viewport, areas.SailCE, "SA " + Formatted(-1, areas.SailArea), fontColor, size, Labels);
}

void TNavoWindSilhouette::DrawToBendingMomentGraph(TNavoGraph& Graph, const T3DPlane& Plane) {
  for (const auto& item : FItems)
    if (item->FSilhouetteType == wtNormal) {
      // Each item's fill is followed by its own outline; the other order would lay the fill over
      // the line.
      item->DrawToGraph(Graph, 175, true, true, Plane);
      item->DrawToGraph(Graph, 175, false, false, Plane);
    }
}

bool TNavoWindSilhouette::Drawable() const {
  float zmin = 0.0f, zmax = 0.0f;
  // The limits start inside out so that the first point replaces them. If nothing does, hi - lo is
  // negative and the silhouette counts as not drawable.
  T3DCoordinate lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  Extents(lo, hi);
  return VerticalRange(zmin, zmax) && hi.X - lo.X > 1e-6f && hi.Z - lo.Z > 1e-6f;
}

TBitmap TNavoWindSilhouette::DrawToBitmap(int32_t Width, int32_t Height, const T3DPlane& Plane, uint8_t Alpha,
                                          int32_t SmallestTextHeight) {
  // Nothing to scale a picture to: a blank one of the size asked.
  if (!Drawable()) return TBitmap(Width, Height);
  T3DCoordinate lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  Extents(lo, hi);
  // Both are above 1e-6 here, because Drawable has passed, so the divisions below have no zero
  // divisor.
  const float dx = hi.X - lo.X, dz = hi.Z - lo.Z;
  TNavoGraph graph;
  if (dx > dz) {
    // A long silhouette takes the full width and 1.5 times its height to scale, cut off at Height.
    // For 1300 by 950, a shape 100 long and 20 high gives 20 * 1.5 * 1300 / 100 = 390; one 60 high
    // gives 1170 and is limited to 950.
    graph.SetBounds(Width, static_cast<int32_t>(std::nearbyint(dz * 1.5f * Width / dx)));
    if (graph.Height() > Height) graph.SetHeight(Height);
  } else {
    // A tall one takes the full height and a width to scale: 20 long and 40 high at Height 950
    // gives 475. The picture can thus be smaller than asked, and callers must read its size from
    // the result.
    graph.SetBounds(std::min(Width, static_cast<int32_t>(std::nearbyint(Height * dx / dz))), Height);
  }
  graph.SetSmallestTextHeight(SmallestTextHeight);
  graph.Options().SetTitle(FDescription);
  graph.YAxis(0)->SetShow(false);
  graph.XAxis(0)->SetShowGrid(false);
  graph.XAxis(0)->SetKeepInMiddle(true);
  graph.XAxis(0)->SetTitle(GetUserString(492) + " " + Unit(LengthUnitLabel, UnitsOf(*this)));
  graph.Border().SetShow(false);
  for (const auto& item : FItems)
    if (item->FSilhouetteType == wtNormal) {
      item->DrawToGraph(graph, Alpha, true, true, Plane);
      item->DrawToGraph(graph, Alpha, false, false, Plane);
    }
  return graph.DrawToBitmap();
}

// Builds the table head and one row per draught first and appends to Strings and Images only after
// that, so a false result leaves both as they were. The picture and the table go into one centred
// block.
bool TNavoWindSilhouette::CalculateWindMoments(std::vector<std::string>& Strings, std::vector<TBitmap>& Images,
                                               float Pressure, float TStart, float TEnd, float TStep,
                                               int32_t MomentDecimals) {
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (!(TStep > 0.0f) || !std::isfinite(TStep) || !std::isfinite(TStart) || !std::isfinite(TEnd)) return false;
  float zmin = 0.0f, zmax = 0.0f;
  if (!VerticalRange(zmin, zmax)) return false;
  zmax -= 1e-4f;
  if (std::fabs(zmax - zmin) <= 1e-6f) return false;
  const TNavoUnitType units = UnitsOf(*this);
  const bool metric = units == fuMetric_M;

  std::vector<std::string> head;
  const auto headerRow = [&](const std::string& Label, const std::string& Value) {
    // The spans 3 and 6 add up to the nine columns of the moment table underneath.
    head.push_back(HTMLTableRow(-1, {Label, Value}, {3, 6}, {"left", "left"}));
  };
  headerRow(HTMLFont("+1", -1, HTMLBold(HTMLUserString(416) + ":")), HTMLFont("+1", -1, HTMLBold(EscapeHTML(FDescription))));
  headerRow(HTMLUserString(501) + ":", Formatted(2, Pressure) + " " + EscapeHTML(Unit(PressureUnitLabel, units)));
  headerRow(HTMLUserString(425) + ":", HTMLUserString(FSilhouetteHullType == htRoundBilge ? 422 : 423));
  // The bilge keel area is listed for a round bilge hull only.
  if (FSilhouetteHullType == htRoundBilge)
    headerRow(HTMLUserString(426) + ":", Formatted(-1, FBilgeKeelArea) + " " + Unit(AreaUnitLabelHTML, units));
  std::vector<std::string> names;
  // Nine titles in the order of the cells that row writes; 417 and 418 appear twice, for the X and
  // Z of the lateral and of the wind centre. The unit line below must keep the same order.
  for (int32_t n : {326, 414, 417, 418, 415, 417, 418, 424, 420}) names.push_back(HTMLBold(HTMLUserString(n)));
  head.push_back(HTMLTableRow(-1, names, {}, {"right"}));
  const std::string length = Unit(LengthUnitLabelHTML, units), area = Unit(AreaUnitLabelHTML, units);
  head.push_back(HTMLTableRow(-1, {length, area, length, length, area, length, length, length,
                                   Unit(metric ? MomentUnitLabelHTML : MassMomentUnitLabelHTML, units)},
                              {}, {"right"}));

  std::vector<std::string> body;
  int32_t rows = 0;
  const auto row = [&](double T) {
    // A horizontal plane at height T, so the areas are those for a waterline at this draught.
    const TNavoWindSilhouetteAreaData a = CalculateWindArea(T3DPlane{0, 0, 1, static_cast<float>(-T)});
    double moment = static_cast<double>(a.WindArea) * a.WindArm * Pressure;
    // Goes with the choice of moment label in the unit line: an area of 500, an arm of 4 and a
    // pressure of 500 make 1,000,000, shown as 1000 in metric units and unscaled otherwise.
    if (metric) moment *= 0.001;
    body.push_back(HTMLTableRow(-1,
                                {Formatted(3, T), Formatted(-1, a.LateralArea), Formatted(3, a.LateralCE.X),
                                 Formatted(3, a.LateralCE.Z), Formatted(-1, a.WindArea), Formatted(3, a.WindCE.X),
                                 Formatted(3, a.WindCE.Z), Formatted(3, a.WindArm), Formatted(MomentDecimals, moment)},
                                {}, {"right"}));
    // An empty row of nine cells after every fifth draught splits the table into groups.
    if (++rows % 5 == 0) body.push_back(HTMLTableRow(-1, std::vector<std::string>(9, ""), {}, {"right"}));
  };
  // The two loops below move the ends by whole steps into the silhouette's range, which keeps each
  // on its own grid. With a range of 2 to 9, a start of 0, an end of 10 and a step of 0.75, the
  // first draught becomes 2.25 and the last 8.5.
  double z = TStart, end = TEnd;
  const double step = TStep;
  while (z < zmin && std::fabs(z - zmin) > 0.001) z += step;
  while (end > zmax && std::fabs(end - zmax) > 0.001) end -= step;
  while (z <= end && rows < kMaxMomentRows) {
    row(z);
    // When the next step would reach or pass the end, one closing row just under it finishes the
    // table. From 2.25 to 8.5 by 0.75 the regular rows run to 8.25, and the last is 8.4999. If z
    // already equals the end, its own row is enough.
    if (z < end && end <= z + step) {
      row(end - 1e-4);
      break;
    }
    z += step;
  }

  Strings.push_back("<center>");
  // The picture shows the waterline at the project's draught, not at one of the table's; without a
  // model it lies at 0.
  const float draft = Owner() != nullptr ? Owner()->ProjectSettings().FProjectDraft : 0.0f;
  const bool borders = Owner() != nullptr && Owner()->Preferences().FHTMLShowTableBorders;
  const int32_t fontSize = Owner() != nullptr ? Owner()->Preferences().FHTMLReportFontSize : 8;
  // Shown at half its size, its texts no smaller than the table's.
  Images.push_back(DrawToBitmap(1300, 950, T3DPlane{0, 0, 1, -draft}, 255, ReportPictureTextHeight(1300, 650, 475, fontSize)));
  // Reads the size from the picture just added, since DrawToBitmap may return less than 1300 by
  // 950.
  Strings.push_back(HTMLImage(Images.back().Width() / 2, Images.back().Height() / 2, FDescription, "") + "<br><br>");
  std::string lower = FDescription;
  // Each character goes in as unsigned char, because tolower is undefined for the negative values
  // a plain char can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  HTMLTable(Strings, "100%", borders ? 1 : 0, ftBox, "groups", fontSize, head, body, {},
            GetUserString(739) + " " + lower);
  Strings.push_back("</center>");
  Strings.push_back("<br>");
  return true;
}

}  // namespace navo
