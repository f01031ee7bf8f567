// The summary per damage zone: per draught the attained and the attainable part of the
// index of every span of k adjacent zones, their totals, and the probability triangle
// with each span's polygon coloured by how much of it is attained, above the profile of
// the tanks and the hull.
#include <algorithm>
#include <cmath>
#include <optional>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_criteria_scope.h"
#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_reports.h"
#include "geometry/mesh/poly_mesh.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "report/report_picture.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

// Both the frame and the span polygons are drawn into this one graph; Ls, the length between the
// terminals, bounds how wide a span TriangleApex accepts.
struct TNavoProbDamageReports::TTriangle {
  TNavoGraph Graph;
  float Ls = 0.0f;
};

namespace {

// The order here is the order of the pictures and tables in the report; Report_SummaryZones skips
// the draughts that do not apply to the vessel or the calculation.
constexpr TNavoProbDamDraftType kZoneDrafts[] = {fdLightService, fdPartial, fdSummer};

// As the reader reads it: the graph draws it, the tables and the picture escape it.
std::string ZoneDraftName(const damage_report::TWriter& W, TNavoProbDamDraftType Draft) {
  return Draft == fdLightService ? W.RawText(615)
         : Draft == fdPartial    ? W.RawText(616)
                                 : W.RawText(617);
}

// The points are joined in the order given and the line is not closed, so a closed outline must
// repeat its first point, as the frame's triangle does.
void AddLine(TNavoGraph& Graph, const std::vector<T2DCoordinate>& Points, TColor Colour, bool SameScale) {
  TNavoGraphSeries* s = Graph.AddNewSeries();
  s->SetSeriesType(stLine);
  s->SetColor(Colour);
  s->SetShowPoints(false);
  s->SetShowName(false);
  s->SetSameXYScale(SameScale);
  for (const T2DCoordinate& p : Points) s->Add(p.X, p.Y);
}

std::string Percent(const damage_report::TWriter& W, double Attained, double Max) {
  return Max > 0.000001 ? W.Number(Attained * 100.0 / Max, 1) + "%" : "";
}

}  // namespace

// Maps the span U .. V to a point above its middle, at three quarters of its length: 20 .. 60
// gives (40, 30). Rounding is tolerated: a span down to -1e-5 counts as zero length, and one may
// exceed Ls by a relative plus an absolute 1e-5. Beyond that there is no apex.
std::optional<T2DCoordinate> TriangleApex(float U, float V, float Ls) {
  const float span = V - U;
  if (span < -1e-5f || span > Ls * (1.0f + 1e-5f) + 1e-5f) return std::nullopt;
  return T2DCoordinate{0.5f * (U + V), 0.75f * std::max(0.0f, span)};
}

// Percentage is a fraction of 1, not a number up to 100. Exactly 0.5 is still orange, and green
// starts at 0.9999 so that a sum of rounded floats need not reach 1.
TColor ZoneColour(float Percentage) {
  if (Percentage < 0.00001f) return RGBColor(220, 43, 25);
  if (Percentage <= 0.5f) return RGBColor(255, 140, 0);
  if (Percentage < 0.9999f) return RGBColor(255, 255, 0);
  return RGBColor(0, 130, 0);
}

// X holds the ascending zone boundaries and First counts from 0, so the span runs from X[First] to
// X[First + K]. One zone gives a triangle on the base line, two a quadrilateral standing on their
// common boundary, more a quadrilateral whose lowest corner is the apex of the inner zones. With X
// = 0, 10, 30, 60, First 0 and K 3 the corners are (30, 45), (15, 22.5), (20, 15) and (35, 37.5).
std::vector<T2DCoordinate> ZonePolygon(const std::vector<float>& X, size_t First, int32_t K, float Ls) {
  const size_t last = First + static_cast<size_t>(K);
  if (K < 1 || last >= X.size()) return {};
  const float u = X[First], w = X[last];
  std::vector<std::optional<T2DCoordinate>> corners;
  if (K == 1)
    corners = {T2DCoordinate{u, 0}, T2DCoordinate{w, 0}, TriangleApex(u, w, Ls)};
  else if (K == 2)
    corners = {TriangleApex(u, w, Ls), TriangleApex(u, X[First + 1], Ls), T2DCoordinate{X[First + 1], 0},
               TriangleApex(X[First + 1], w, Ls)};
  else
    corners = {TriangleApex(u, w, Ls), TriangleApex(u, X[last - 1], Ls), TriangleApex(X[First + 1], X[last - 1], Ls),
               TriangleApex(X[First + 1], w, Ls)};
  std::vector<T2DCoordinate> polygon;
  for (const auto& c : corners) {
    // One corner without an apex drops the whole polygon, since the remaining corners would draw a
    // wrong shape.
    if (!c) return {};
    polygon.push_back(*c);
  }
  return polygon;
}

// The aft end of the first zone and the forward end of each zone, sorted. ZoneTables looks up zone
// i + 1 as x[i] .. x[i + 1], which relies on zones that adjoin and are listed from aft to forward.
std::vector<float> TNavoProbDamageReports::ZoneBoundaries(TNavoHydrostaticsHeel Side) const {
  std::vector<float> x;
  if (Side != hhPort && Side != hhStarboard) return x;
  const TNavoProbDamageZoneList& zones = FProb.Zones(Side);
  if (zones.empty()) return x;
  x.push_back(zones.front()->X1);
  for (const auto& z : zones) x.push_back(z->X2);
  std::sort(x.begin(), x.end());
  std::vector<float> kept;
  // Each value is compared with the last one kept, not with its predecessor, so a chain of tiny
  // steps cannot merge into one boundary.
  for (float v : x)
    if (kept.empty() || std::fabs(v - kept.back()) >= 0.00001f) kept.push_back(v);
  return kept;
}

// Sums the cases that damage exactly K adjacent zones; element i belongs to the span that starts
// at zone i + 1. The result is empty for a side other than port or starboard.
std::vector<TZoneData> TNavoProbDamageReports::CollectZoneData(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft,
                                                               int32_t K) const {
  std::vector<TZoneData> data;
  if (Side != hhPort && Side != hhStarboard) return data;
  std::vector<int32_t> marked;
  const auto& densities = FProb.Preferences().HopperDensities;
  for (size_t k = 0; k < densities.size(); ++k)
    if (densities[k].Calculate) marked.push_back(static_cast<int32_t>(k));
  // Only a dredger at the summer draught has its s-factor averaged over the hopper densities
  // marked for calculation: 0.8 and 0.6 give 0.7. With none marked s stays 0, so nothing is
  // attained.
  const bool dredgerSummer = FProb.VesselType() == fvDredger && Draft == fdSummer;
  for (const auto& c : FProb.Cases(Side)) {
    if (c->NoZones() != K || c->FirstZone() < 1) continue;
    const size_t f = static_cast<size_t>(c->FirstZone());
    // Cases may come in any order, so the array grows to the highest first zone met; the elements
    // between keep a case count of zero and are skipped by the tables.
    if (data.size() < f) data.resize(f);
    TZoneData& e = data[f - 1];
    ++e.Cases;
    e.X1 = c->X1();
    e.X2 = c->X2();
    const double p = c->P_Factor(), v = c->V_Factor(Draft);
    double s = 0.0;
    if (dredgerSummer) {
      for (int32_t k : marked) s += c->S_Factor(fdSummer, k);
      if (!marked.empty()) s /= static_cast<double>(marked.size());
    } else {
      s = c->S_Factor(Draft, 0);
    }
    // Max is what the case would add with an s-factor of 1: p 0.05, v 0.8 and s 0.5 add 0.04 here
    // and 0.02 to the attained part.
    e.Max += static_cast<float>(p * v);
    e.Attained += static_cast<float>(p * v * s);
    // Zero doubles as the mark for not yet computed, so normally one case per span does this work.
    if (e.TheoreticalMax == 0.0f) {
      bool valid = false;
      // A single penetration interval from 0 to half the subdivision breadth, without a v-factor,
      // gives the span's share undivided by tanks or decks.
      e.TheoreticalMax = static_cast<float>(
          FProb.PiFactor(Side, c->FirstZone(), c->NoZones(), 1, {0.0f, FProb.SubdivisionBreadth / 2.0f}, valid));
    }
  }
  return data;
}

// Needs at least one boundary in X because it reads the first and last; ZoneTables calls it only
// with two or more.
void TNavoProbDamageReports::DrawTriangleFrame(TTriangle& Triangle, const std::vector<float>& X) const {
  TNavoGraph& g = Triangle.Graph;
  const float ls = Triangle.Ls, x0 = X.front(), xn = X.back();
  // The apex uses the same 0.5 and 0.75 proportions as TriangleApex, which is what makes the span
  // polygons fit inside this outline.
  AddLine(g, {{x0, 0}, {xn, 0}, {0.5f * (x0 + xn), 0.75f * (xn - x0)}, {x0, 0}}, clBlack, true);
  for (size_t i = 1; i + 1 < X.size(); ++i) {
    // Lines from an inner boundary run parallel to the triangle's sides and end on them: with x0 =
    // 0 a boundary at 40 goes to (20, 30), on the left side.
    if (const auto left = TriangleApex(x0, X[i], ls)) AddLine(g, {{X[i], 0}, *left}, clBlack, true);
    if (const auto right = TriangleApex(X[i], xn, ls)) AddLine(g, {{X[i], 0}, *right}, clBlack, true);
  }
  // The profile below: terminals, the tanks and the hull cut just off the centre line.
  T3DCoordinate min{}, max{};
  FProb.Owner()->HydrostaticsExtents(min, max);
  // Places the profile's base line below the triangle with room between: a highest Z of 10 puts
  // the base at -15 and the top at -5.
  const float y0 = -1.5f * max.Z;
  AddLine(g, {{FProb.AftTerminal, y0}, {FProb.ForwardTerminal, y0}}, clGray, true);
  std::vector<TNavoTank*> tanks;
  FProb.AssembleTanks(tanks);
  constexpr float cut = 0.001f;
  for (TNavoTank* t : tanks)
    for (int32_t i = 0; i < t->NumberOfCompartments(); ++i) {
      TNavoTankCompartment& c = *t->Compartment(i);
      if (!c.Build()) c.BuildIfNeeded();
      TNavoPolyMesh& mesh = c.Surface();
      for (int32_t f = 0; f < mesh.NumberOfFaces(); ++f) {
        const TNavoMeshPointList& ring = mesh.Face(f)->Points();
        std::vector<T2DCoordinate> crossing;
        for (size_t k = 0; k < ring.size(); ++k) {
          // The index wraps around so that the edge from the last point back to the first is
          // tested too.
          const T3DCoordinate a = ring[k]->Coordinate(), b = ring[(k + 1) % ring.size()]->Coordinate();
          // A positive product means both ends lie on the same side of the cut. Edges of constant
          // Y are skipped as well, because the next line divides by the difference.
          if ((a.Y - cut) * (b.Y - cut) > 0.0f || a.Y == b.Y) continue;
          const float u = (cut - a.Y) / (b.Y - a.Y);
          crossing.push_back({a.X + u * (b.X - a.X), a.Z + u * (b.Z - a.Z) + y0});
        }
        // One segment per face, from the first two crossings along its ring; a face that the plane
        // misses has none.
        if (crossing.size() >= 2) AddLine(g, {crossing[0], crossing[1]}, clSilver, true);
      }
    }
  TNavoModelOwner& model = FProb.Owner()->ModelOwner();
  TNavoIntersection buttock(&model);
  buttock.FIntersectionType = fiButtock;
  buttock.FUseHydrostaticsSurfacesOnly = true;
  // The same offset as for the tanks, so that hull and tanks are shown in one plane.
  buttock.FPlane = MakePlane(0.0f, 1.0f, 0.0f, -cut);
  buttock.Rebuild(model.Surface());
  for (int32_t i = 0; i < buttock.Count(); ++i) {
    TNavoSpline& curve = *buttock.Items(i);
    // Two samples per curve point, and never fewer than two, which keeps the n - 1 below from
    // being zero; four points give parameters 0, 1/7 .. 1.
    const int32_t n = std::max(2, 2 * curve.NumberOfPoints());
    std::vector<T2DCoordinate> points;
    for (int32_t k = 0; k < n; ++k) {
      const T3DCoordinate p = curve.Value(static_cast<long double>(k) / (n - 1));
      points.push_back({p.X, p.Z + y0});
    }
    AddLine(g, points, clBlack, true);
  }
  // Red ticks one unit long under the profile mark the zone boundaries.
  for (float x : X) AddLine(g, {{x, y0}, {x, y0 - 1.0f}}, clRed, true);
}

// Appends one draught's picture and tables to Report. The tables are gathered apart first, because
// the picture stands above them but gets its polygons from the same loop that fills their rows.
void TNavoProbDamageReports::ZoneTables(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft,
                                        TNavoDamageReport& Report) {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  const std::vector<float> x = ZoneBoundaries(Side);
  int32_t kmax = 0;
  for (const auto& c : FProb.Cases(Side)) kmax = std::max(kmax, c->NoZones());
  const std::string draft = ZoneDraftName(w, Draft);
  TTriangle triangle;
  triangle.Ls = FProb.ForwardTerminal - FProb.AftTerminal;
  TNavoGraph& g = triangle.Graph;
  // Drawn at three times the size it is shown at, its texts no smaller than the tables'.
  constexpr int32_t side = 1950, shown = 3;
  g.SetBounds(side, side);
  g.SetSmallestTextHeight(ReportPictureTextHeight(side, side / shown, side / shown, w.FontSize()));
  g.Border().SetShow(false);
  g.SetOptimizeText(false);
  g.YAxis(0)->SetShow(false);
  g.YAxis(0)->SetShowGrid(false);
  g.XAxis(0)->SetShowGrid(false);
  g.XAxis(0)->SetTitle(w.RawText(492) + " " + prob_report::UnitLabel(w));
  g.Options().SetTitle(draft);
  g.Options().SetShowTitle(true);
  if (x.size() >= 2) DrawTriangleFrame(triangle, x);
  // Kept unescaped, since it becomes part of titles that are escaped as a whole; the summary rows
  // escape it themselves.
  const std::string damaged = w.RawText(625);
  const std::vector<std::string> heads{HTMLBold(w.Text(728)), HTMLBold(w.Text(729)),
                                       HTMLBold(w.Text(730)), HTMLBold(w.Text(707))};
  THTMLStringArray tables;
  std::vector<TZoneSummary> summaries;
  for (int32_t k = 1; k <= kmax; ++k) {
    std::vector<TZoneData> data = CollectZoneData(Side, Draft, k);
    const std::string title = draft + " - " + std::to_string(k) + " " + damaged;
    THTMLStringArray body;
    double max = 0.0, attained = 0.0;
    for (size_t i = 0; i < data.size(); ++i) {
      TZoneData& e = data[i];
      if (e.Cases == 0) continue;
      // The cases may add up to less than the undivided share of the span. With 0.03 summed and
      // attained but 0.04 theoretical, the maximum becomes 0.04 and the span shows 75% in yellow,
      // not green.
      e.Max = std::max(e.Max, e.TheoreticalMax);
      e.Percentage = e.Max > 0.000001f ? e.Attained / e.Max : 0.0f;
      max += e.Max;
      attained += e.Attained;
      std::string name = w.Text(620) + " " + std::to_string(i + 1);
      // i counts from 0, so i + k is the number of the last zone: i = 1 and k = 3 name the span
      // 2-4.
      if (k > 1) name += "-" + std::to_string(i + static_cast<size_t>(k));
      body.push_back(HTMLTableRow(-1,
                                  {name, w.Number(e.Max, d), w.Number(e.Attained, d),
                                   w.Number(e.Percentage * 100.0, 1) + "%"},
                                  {}, {"left", "right"}));
      // The span's polygon in the triangle.
      const std::vector<T2DCoordinate> corners = ZonePolygon(x, i, k, triangle.Ls);
      // The row is already in the table, so a span without a polygon is still listed and counted
      // in the totals.
      if (corners.empty()) continue;
      TNavoGraphSeries* s = g.AddNewSeries();
      s->SetSeriesType(stPolygon);
      s->SetWidth(1);
      // Partly transparent, so that the frame's lines can show through the fill.
      s->SetPolygonAlpha(150);
      s->SetPolygonBrushStyle(bsSolid);
      s->SetColor(ZoneColour(e.Percentage));
      s->SetShowPoints(false);
      s->SetSameXYScale(true);
      for (const T2DCoordinate& c : corners) s->Add(c.X, c.Y);
    }
    // A span size without cases gets neither a table nor a row in the summary.
    if (body.empty()) continue;
    tables.push_back("<br>");
    const THTMLStringArray header{HTMLTableRow(-1, {HTMLBold(w.Escape(title))}, {4}, {"left"}),
                                  HTMLTableRow(-1, heads, {}, {"left", "right"})};
    const THTMLStringArray foot{HTMLTableRow(damage_report::kGrey,
                                             {HTMLBold(w.Text(37)), HTMLBold(w.Number(max, d)),
                                              HTMLBold(w.Number(attained, d)), HTMLBold(Percent(w, attained, max))},
                                             {}, {"left", "right"})};
    HTMLTable(tables, "50%", w.Border(), ftBox, "groups", w.FontSize(), header, body, foot, title);
    summaries.push_back({k, static_cast<float>(max), static_cast<float>(attained)});
  }
  if (!summaries.empty()) {
    const std::string title = w.RawText(360);
    THTMLStringArray body;
    double max = 0.0, attained = 0.0;
    for (const TZoneSummary& s : summaries) {
      max += s.Max;
      attained += s.Attained;
      body.push_back(HTMLTableRow(-1,
                                  {std::to_string(s.NoZones) + " " + w.Escape(damaged), w.Number(s.Max, d),
                                   w.Number(s.Attained, d), Percent(w, s.Attained, s.Max)},
                                  {}, {"left", "right"}));
    }
    tables.push_back("<br>");
    HTMLTable(tables, "100%", w.Border(), ftBox, "groups", w.FontSize(),
              {HTMLTableRow(-1, {HTMLBold(w.Escape(title))}, {4}, {"center"}),
               HTMLTableRow(-1, heads, {}, {"left", "right"})},
              body,
              {HTMLTableRow(-1,
                            {HTMLBold(w.Text(37)), HTMLBold(w.Number(max, d)), HTMLBold(w.Number(attained, d)),
                             HTMLBold(Percent(w, attained, max))},
                            {}, {"left", "right"})},
              title);
  }
  Report.Lines.push_back("<center>");
  // Must follow the loop above, which adds the polygons. An empty bitmap leaves out the image but
  // not the tables.
  TBitmap picture = g.DrawToBitmap();
  if (picture.Width() > 0) {
    // The image's line and its bitmap are added together so that the two lists stay in step, and
    // the size is read before the bitmap is moved away.
    Report.Lines.push_back(HTMLImage(picture.Width() / shown, picture.Height() / shown,
                                     w.RawText(741) + " " + draft, ""));
    Report.Images.push_back(std::move(picture));
  }
  Report.Lines.push_back("<br>");
  Report.Lines.insert(Report.Lines.end(), tables.begin(), tables.end());
  Report.Lines.push_back("</center>");
}

// A wrong side returns before Report is touched; from there on any outcome other than success
// leaves it empty, never half filled.
TNavoProbReportOutcome TNavoProbDamageReports::Report_SummaryZones(TNavoHydrostaticsHeel Side,
                                                                   TNavoDamageReport& Report) {
  if (Side != hhPort && Side != hhStarboard)
    return {TNavoProbReportStatus::BadSide, GetUserString(1186)};
  Report = {};
  if (FProb.Zones(Side).empty())
    return {TNavoProbReportStatus::Nothing,
            GetUserString(Side == hhPort ? 1230 : 1231)};
  if (FProb.Cases(Side).empty())
    return {TNavoProbReportStatus::Nothing,
            GetUserString(Side == hhPort ? 1232 : 1233)};
  try {
    // Lives until the try block is left, so its destructor runs after the last draught and equally
    // on a cancel or an exception.
    const TCriteriaScope criteria(*this, true);
    Begin(Report.Lines, true);
    const bool dredger = FProb.VesselType() == fvDredger;
    for (TNavoProbDamDraftType draft : kZoneDrafts) {
      // A dredger thus gets light service and summer, another vessel under SOLAS 2009 all three
      // draughts, and any other calculation partial and summer.
      if (draft == fdLightService && !(FProb.Preferences().CalculationType == fcSOLAS2009 || dredger)) continue;
      if (draft == fdPartial && dredger) continue;
      // Asked once before each draught, so a draught already begun is finished first.
      if (Cancelled()) {
        Report = {};
        return {TNavoProbReportStatus::Cancelled, GetUserString(1234)};
      }
      ZoneTables(Side, draft, Report);
    }
    End(Report.Lines);
  } catch (const std::exception& e) {
    Report = {};
    return {TNavoProbReportStatus::Failed, FormatUserString(1235, {e.what()})};
  }
  return {};
}

}  // namespace navo
