/*
 * Calculates cross curves of stability, the KN sin(phi) levers over displacement and heeling angle
 * for each initial trim, and writes them as an HTML report with graphs. The request's lists are
 * first cleaned by the Checked functions and vetted by CrossCurvesProblem; CalculateCrossCurves
 * then fills one result per trim, and WriteCrossCurvesReport turns the results into tables and
 * bitmaps. Each trim's records lie angle by angle, the record of angle a and displacement d at a *
 * nd + d, and readers and writers must share that order. An equilibrium that was not found keeps
 * its record, marked by BalanceFound.
 */
#include "ship/hydrostatics/cross_curves.h"

#include <algorithm>
#include <cmath>

#include "ship/hydrostatics/hydrostatics_tables.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/sorting.h"
#include "geometry/value_ranges.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "loading/solver/report_text.h"
#include "model/critical_point.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_series.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/ship_units.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "stability/engine_stability_hydrostatics.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

// The graph of a trim's curves, drawn at twice the size it is shown at.
constexpr int32_t kGraphWidth = 1300, kGraphHeight = 950, kGraphShown = 2;

// 0 is port and 1 starboard; other values leave the side to the calculation.
TNavoHydrostaticsHeel SideOf(int32_t HeelSide) {
  return HeelSide == 0 ? hhPort : HeelSide == 1 ? hhStarboard : hhAuto;
}

// The angle a listed angle is calculated at: signed for starboard, 89.9 for 90 in waves.
float CalculatedAngle(float Angle, bool Waves, int32_t HeelSide) {
  // In waves to starboard 90 becomes -89.9, while 100 lies outside the band and becomes -100. Port
  // and automatic heel keep the sign as listed.
  float a = Angle;
  if (Waves && std::fabs(a) > 89.9f && std::fabs(a) <= 90.1f) a = std::copysign(89.9f, a);
  return HeelSide == 1 ? -std::fabs(a) : a;
}

// The sign only tells the side, so it is dropped. The tables pass calculated angles: 90 in waves
// is headed 89.9.
std::string AngleHead(float Angle) { return Number(std::fabs(Angle), 1) + "º"; }

int32_t Border(const TNavoShip& Ship) { return Ship.Preferences().FHTMLShowTableBorders ? 1 : 0; }

// An empty row that splits a table into groups; callers take its single element.
THTMLStringArray Spacer(size_t Columns) { return {HTMLTableRow(-1, std::vector<std::string>(Columns), {}, {})}; }

// The mark of a cell without a figure, and the footer that says what it stands for.
constexpr const char* kNotFound = "&lt;-&gt;";
// One cell spanning the whole table, so Columns must equal the width of the table's head.
THTMLStringArray NotFoundNote(size_t Columns, int32_t Meaning) {
  return {HTMLTableRow(-1, {HTMLItalic(std::string(kNotFound) + " " + HTMLUserString(Meaning))},
                       {static_cast<int32_t>(Columns)}, {"left"})};
}

// A row per displacement and a column per angle. With a single displacement the first column's
// head and unit stay blank and the row is labelled as the lever instead.
void KNTable(TNavoShip& Ship, const TNavoCrossCurvesRequest& R, const TNavoCrossCurvesTrim& T,
             std::vector<std::string>& Lines) {
  const size_t nd = R.Displacements.size();
  const bool one = nd == 1;
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  std::vector<std::string> head{one ? "" : HTMLBold(HTMLUserString(458))};
  for (const float a : T.Angles) head.push_back(HTMLBold(AngleHead(a)));
  // The displacements' unit over the first column, the levers' over the angles.
  std::vector<std::string> unitRow{one ? "" : report_text::Unit(WeightUnitLabel, units)};
  // Fills the columns after the first with the length unit, one for each angle.
  unitRow.resize(head.size(), report_text::Unit(LengthUnitLabel, units));
  THTMLStringArray body;
  bool gap = false;
  for (size_t d = 0; d < nd; ++d) {
    std::vector<std::string> row{HTMLBold(one ? HTMLUserString(377) : Number(R.Displacements[d], Ship.WeightDecimals()))};
    for (size_t a = 0; a < T.Angles.size(); ++a) {
      // With 3 displacements, the record of the third angle and second displacement is 2 * 3 + 1 =
      // 7.
      const TCrossCurveRecord& rec = T.Records[a * nd + d];
      row.push_back(rec.BalanceFound ? Number(rec.KNSinPhi, 3) : kNotFound);
      gap = gap || !rec.BalanceFound;
    }
    body.push_back(HTMLTableRow(-1, row, {}, {"right"}));
    // A gap after every fifth row but not after the last: 10 displacements get one, after the
    // fifth.
    if ((d + 1) % 5 == 0 && d + 1 < nd) body.push_back(Spacer(row.size())[0]);
  }
  HTMLTable(Lines, "100%", Border(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize,
            {HTMLTableRow(-1, head, {}, {"center"}), HTMLTableRow(-1, unitRow, {}, {"center"})}, body,
            gap ? NotFoundNote(head.size(), 7660) : THTMLStringArray{}, "");
}

// The units under a detailed table's heads: the displacement's or the angle's, then
// lengths.
std::string UnitRow(const TNavoShip& Ship, bool PerAngle) {
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  // PerAngle means one angle for the whole table, so the first column holds displacements;
  // otherwise it holds angles. The seven cells match the heads in DetailTable.
  std::vector<std::string> cells{report_text::Unit(PerAngle ? WeightUnitLabel : AngleUnitLabel, units)};
  cells.resize(7, report_text::Unit(LengthUnitLabel, units));
  return HTMLTableRow(-1, cells, {}, {"center"});
}

// One detailed table of the records given (every found one a row).
void DetailTable(TNavoShip& Ship, const std::string& Title, bool PerAngle,
                 const std::vector<const TCrossCurveRecord*>& Records, std::vector<std::string>& Lines) {
  const THTMLStringArray head{
      HTMLTableRow(-1, {report_text::Title(Title)}, {7}, {}),
      HTMLTableRow(-1,
                   {HTMLBold(PerAngle ? HTMLUserString(458) : HTMLUserString(295)), HTMLBold(HTMLUserString(326)),
                    HTMLBold(HTMLUserString(327)), HTMLBold(HTMLUserString(459)), HTMLBold(HTMLUserString(460)),
                    HTMLBold(HTMLUserString(461)), HTMLBold(HTMLUserString(377))},
                   {}, {"center"}),
      UnitRow(Ship, PerAngle)};
  THTMLStringArray body;
  // Failures are filtered out beforehand so that the groups of five count printed rows. If none
  // was found, the table keeps its heads and an empty body.
  std::vector<const TCrossCurveRecord*> found;
  for (const TCrossCurveRecord* r : Records)
    if (r->BalanceFound) found.push_back(r);
  for (size_t i = 0; i < found.size(); ++i) {
    const TCrossCurveRecord& r = *found[i];
    // The trim is shown as a dash within 0.1° of 90, which takes in the 89.9 that replaces 90 in
    // waves. A heel to starboard is negative, hence the inner absolute value.
    body.push_back(HTMLTableRow(
        -1,
        {PerAngle ? Number(r.Displacement, Ship.WeightDecimals()) : Number(r.Angle, 1), Number(r.Draft, 3),
         std::fabs(std::fabs(r.Angle) - 90.0f) <= 0.1f ? "-" : Number(r.Trim, 3), Number(r.LCB, 3),
         EscapeHTML(FormatWithSide(3, r.TCB)), Number(r.VCB, 3), Number(r.KNSinPhi, 3)},
        {}, {"right"}));
    if ((i + 1) % 5 == 0 && i + 1 < found.size()) body.push_back(Spacer(7)[0]);
  }
  HTMLTable(Lines, "100%", Border(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, head, body, {}, "");
  Lines.push_back("<br>");
}

// Draws the levers over the angle when there is one displacement, otherwise one curve per angle
// over the displacements. Equilibria not found add no point.
TBitmap CrossCurveGraph(TNavoShip& Ship, const TNavoCrossCurvesRequest& R, const TNavoCrossCurvesTrim& T) {
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  std::string length, weight;
  LengthUnitLabel(units, length);
  WeightUnitLabel(units, weight);
  TNavoGraph graph;
  graph.SetBounds(kGraphWidth, kGraphHeight);
  // Its texts print no smaller than the tables beside it.
  graph.SetSmallestTextHeight(ReportPictureTextHeight(kGraphWidth, kGraphWidth / kGraphShown, kGraphHeight / kGraphShown,
                                                      Ship.Preferences().FHTMLReportFontSize));
  graph.Options().SetTitle(Text(293));
  graph.YAxis(0)->SetTitle(Text(377) + " " + length);
  const size_t nd = R.Displacements.size();
  if (nd == 1) {
    graph.XAxis(0)->SetTitle(Text(295) + " (º)");
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(Text(377));
    s->SetShowName(true);
    s->SetColor(clBlack);
    // With one displacement the records are simply the angles in order, so no index is needed.
    for (const TCrossCurveRecord& r : T.Records)
      if (r.BalanceFound) s->Add(std::fabs(r.Angle), r.KNSinPhi);
  } else {
    graph.XAxis(0)->SetTitle(Text(4) + " " + weight);
    for (size_t a = 0; a < T.Angles.size(); ++a) {
      TNavoGraphSeries* s = graph.AddNewSeries();
      s->SetName(AngleHead(T.Angles[a]));
      s->SetShowName(true);
      s->SetColor(clBlack);
      for (size_t d = 0; d < nd; ++d)
        if (const TCrossCurveRecord& r = T.Records[a * nd + d]; r.BalanceFound) s->Add(r.Displacement, r.KNSinPhi);
    }
  }
  return graph.DrawToBitmap();
}

// Per angle, the displacement at which the first downflooding point goes under, found
// along the waterlines of the equilibria that were found (failures have no plane).
void CriticalPointTable(TNavoShip& Ship, const TNavoCrossCurvesRequest& R, const TNavoCrossCurvesTrim& T,
                        std::vector<std::string>& Lines) {
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  // The waves and the non-buoyant tanks must match those of CalculateCrossCurves, or the
  // displacement found at a waterline would not fit the curves.
  calc.Wavesettings().Assign(Ship.ProjectSettings().FWavesettings);
  TNavoModelTanks nonBuoyant;
  Ship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  calc.SetNonBuoyantTanks(nonBuoyant);
  TNavoEngineStabilityHydrostatics engine(Ship);
  const size_t nd = R.Displacements.size();
  THTMLStringArray body;
  bool gap = false;
  for (size_t a = 0; a < T.Angles.size(); ++a) {
    // The planes follow the order of the request's displacements, so the search runs along the
    // curve from its first displacement to its last.
    std::vector<T3DPlane> planes;
    for (size_t d = 0; d < nd; ++d)
      if (T.Records[a * nd + d].BalanceFound) planes.push_back(T.Records[a * nd + d].Plane);
    // Starts as not found, which then stands both for an angle without any equilibrium and for one
    // where no downflooding point goes under.
    std::vector<std::string> row{Number(std::fabs(T.Angles[a]), 2), kNotFound, ""};
    if (!planes.empty()) {
      for (const TNavoCriticalpointData& entry : engine.ProcessCriticalpoints(planes, false, {})) {
        // Entries without a point and points of other types are passed over; the first
        // downflooding point decides and ends the search.
        if (entry.Object == nullptr || entry.Object->PointType() != ctDownFlooding) continue;
        // The entry brings its own waterline, and its displacement is not one of those listed: the
        // volume under that plane has to be calculated before Data is read.
        calc.CalculateVolume(entry.WLPlane, nullptr, nullptr);
        row[1] = Number(calc.Data().Displacement, -1);
        row[2] = EscapeHTML(entry.Object->Description());
        break;
      }
    }
    gap = gap || row[1] == kNotFound;
    body.push_back(HTMLTableRow(-1, row, {}, {"right"}));
  }
  const THTMLStringArray head{
      HTMLTableRow(-1, {report_text::Title(HTMLUserString(373))}, {3}, {"center"}),
      HTMLTableRow(-1,
                   {HTMLBold(HTMLUserString(295)), HTMLBold(HTMLUserString(4)),
                    HTMLBold(HTMLUserString(389))},
                   {}, {"center"})};
  HTMLTable(Lines, "50%", Border(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, head, body,
            gap ? NotFoundNote(3, 7661) : THTMLStringArray{}, "");
}

// Lets the report leave out the critical point table when the ship has nothing that could fill it.
bool HasDownfloodingPoint(const TNavoShip& Ship) {
  for (int32_t i = 0; i < Ship.NumberOfCriticalPoints(); ++i)
    if (Ship.GetCriticalPoint(i)->PointType() == ctDownFlooding) return true;
  return false;
}

}  // namespace

std::vector<float> CheckedCrossCurveValues(std::vector<float> Values) {
  // Must come before the sort: a NaN compares false with everything and would break the order.
  std::erase_if(Values, [](float V) { return !std::isfinite(V); });
  int32_t count = static_cast<int32_t>(Values.size());
  TFloatArray values(Values.begin(), Values.end());
  SortValues(values, count, true);
  // SortValues may lower count, and what lies beyond it is no longer part of the list.
  values.resize(static_cast<size_t>(count));
  // The list is never returned empty. For displacements this lone zero is still refused by
  // CrossCurvesProblem, which wants values above zero.
  if (values.empty()) values.push_back(0.0f);
  return std::vector<float>(values.begin(), values.end());
}

// Makes zero the first angle, which CalculateCrossCurves relies on. {10, 20, -5} is sorted, loses
// -5 and becomes {0, 10, 20}; an empty list becomes {0}.
std::vector<float> CheckedHeelingAngles(std::vector<float> Values) {
  std::vector<float> v = CheckedCrossCurveValues(std::move(Values));
  std::erase_if(v, [](float A) { return A < 0; });
  // A first angle up to 0.00001 already passes for upright, so no second zero is put before it.
  if (v.empty() || v.front() > 1e-5f) v.insert(v.begin(), 0.0f);
  return v;
}

// Returns the text of the first problem met, or an empty string when the request can be
// calculated. Single values are checked before the lengths of the lists, so a bad displacement is
// named even in a list that is too long.
std::string CrossCurvesProblem(const TNavoCrossCurvesRequest& Request) {
  for (const float d : Request.Displacements)
    if (!std::isfinite(d) || d <= 0)
      return FormatUserString(2401, {Number(d, -1)});
  for (const auto* list : {&Request.Angles, &Request.Trims})
    for (const float v : *list)
      if (!std::isfinite(v)) return GetUserString(222);
  if (Request.Displacements.size() > static_cast<size_t>(kMaxCrossCurveValues))
    return TooManyValuesText(GetUserString(2402), static_cast<int64_t>(Request.Displacements.size()), kMaxCrossCurveValues);
  if (Request.Angles.size() > static_cast<size_t>(kMaxCrossCurveValues) ||
      Request.Trims.size() > static_cast<size_t>(kMaxCrossCurveValues))
    return TooManyValuesText(GetUserString(2403), static_cast<int64_t>(std::max(Request.Angles.size(), Request.Trims.size())),
                             kMaxCrossCurveValues);
  // The loops and limits above let empty lists through. They are refused here because the
  // calculation writes a record for the first angle without asking whether there is one.
  if (Request.Displacements.empty() || Request.Angles.empty() || Request.Trims.empty()) return GetUserString(222);
  return "";
}

// The total of what CalculateCrossCurves reports to Step: 5 displacements, 8 angles and 2 trims
// give 80, reached in 10 calls of 8.
uint32_t CrossCurvesSteps(const TNavoCrossCurvesRequest& Request) {
  return static_cast<uint32_t>(Request.Displacements.size() * Request.Angles.size() * Request.Trims.size());
}

// Expects a request that CrossCurvesProblem accepts, with zero as its first angle. Returns false
// only when Step asks to stop; the trims finished by then stay in Result and the one in progress
// is dropped. An equilibrium that is not found does not end the run.
bool CalculateCrossCurves(TNavoShip& Ship, const TNavoCrossCurvesRequest& Request,
                          std::vector<TNavoCrossCurvesTrim>& Result, const std::function<bool(uint32_t)>& Step) {
  Result.clear();
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  TNavoModelTanks nonBuoyant;
  Ship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  const bool waves = project.FWavesettings.FEnabled;
  const TNavoHydrostaticsHeel side = SideOf(Request.HeelSide);
  const size_t nd = Request.Displacements.size(), na = Request.Angles.size();
  std::vector<float> angles;
  for (const float a : Request.Angles) angles.push_back(CalculatedAngle(a, waves, Request.HeelSide));
  TNavoHydrostaticPosition heeled;
  heeled.Wave.Assign(project.FWavesettings);
  // Only the address is kept, so nonBuoyant has to outlive every curve calculated below.
  heeled.NonBuoyantTanks = &nonBuoyant;
  for (const float trim : Request.Trims) {
    TNavoCrossCurvesTrim t;
    t.Trim = trim;
    t.Angles = angles;
    // Reserves a place for every combination beforehand, so fill can write by index and a failure
    // leaves no hole.
    t.Records.assign(na * nd, TCrossCurveRecord());
    for (size_t d = 0; d < nd; ++d) {
      const float displacement = Request.Displacements[d];
      // Stores one equilibrium. The displacement and angle are set even when it failed, so the
      // record can still be told apart; the other figures are copied only from a found one.
      const auto fill = [&](size_t A, bool Found, const TNavoCrosscurvesData& O) {
        TCrossCurveRecord& r = t.Records[A * nd + d];
        r.Displacement = displacement;
        r.Angle = angles[A];
        if (!Found) return;
        r = {true, O.Angle, displacement, O.Draft, O.Trim, O.CenterOfBuoyancy.X, O.CenterOfBuoyancy.Y,
             O.CenterOfBuoyancy.Z, O.KNSinPhi, O.WaterlinePlane};
      };
      // Upright at the initial trim: its centre of buoyancy is the trial centre of gravity.
      TNavoHydrostaticCalc upright(hull, settings);
      // The waves are handed over separately from the settings, here and for the heeled positions,
      // so both must take them from the same project.
      upright.Wavesettings().Assign(project.FWavesettings);
      upright.SetNonBuoyantTanks(nonBuoyant);
      upright.SetHeelingAngle(0);
      upright.SetTrim(trim);
      TNavoHydrostaticsHeel heelTo = side;
      TNavoCrosscurvesData first;
      const bool found = upright.Balance(displacement, heelTo, first);
      // The trim reaches the heeled angles only through this point: the curve is given the
      // displacement, the centre and the side, but no trim. The simplified method takes the centre
      // of buoyancy as it is, the others take it rotated by the upright calculation.
      T3DCoordinate cg{0, 0, 0};
      if (found)
        cg = project.FStabilityCalculations == tsSimplified ? first.CenterOfBuoyancy
                                                            : upright.RotatePoint(first.CenterOfBuoyancy);
      fill(0, found, first);
      // The first angle was solved upright above, so with a single angle nothing is left for the
      // curve.
      if (na > 1) {
        TNavoStabilityCurveShip ship;
        ship.Displacement = displacement;
        ship.CG = cg;
        ship.HeelTo = side;
        const std::vector<float> rest(angles.begin() + 1, angles.end());
        const std::vector<TNavoStabilityCurvePoint> points =
            CalculateStabilityCurve(hull, settings, rest, ship, heeled, Request.Threads);
        // The curve was asked for the angles after the first, so its point 0 belongs to angle 1.
        for (size_t a = 0; a < points.size(); ++a) fill(a + 1, points[a].Balanced, points[a].Output);
      }
      // Reported once per displacement, for all its angles together, so a stop takes effect only
      // between displacements.
      if (Step && !Step(static_cast<uint32_t>(na))) return false;
    }
    Result.push_back(std::move(t));
  }
  return true;
}

// Result must come from this same Request: the number of displacements is taken from the request
// and used to index the records. Lines and Images are appended to, not cleared.
void WriteCrossCurvesReport(TNavoShip& Ship, const TNavoCrossCurvesRequest& Request,
                            const std::vector<TNavoCrossCurvesTrim>& Result, std::vector<std::string>& Lines,
                            std::vector<TBitmap>& Images) {
  Lines.push_back("<html>");
  Lines.push_back("<body>");
  Lines.push_back("<h2>" + HTMLUserString(658) + ".</h2>");
  SaveProjectSettingsToHTML(Ship, Lines);
  Lines.push_back(HTMLFontFace(Ship.Preferences().FHTMLReportFontName));
  AppendWaveInput(Ship, Ship.ProjectSettings().FWavesettings, Lines);
  Lines.push_back("<h4>");
  Lines.push_back(HTMLUserString(485));
  Lines.push_back(Request.HeelSide == 0 ? HTMLUserString(486) : HTMLUserString(487));
  Lines.push_back("</h4>");
  const size_t nd = Request.Displacements.size();
  const bool critical = HasDownfloodingPoint(Ship);
  for (size_t i = 0; i < Result.size(); ++i) {
    const TNavoCrossCurvesTrim& t = Result[i];
    // Each trim after the first starts on a new page.
    if (i > 0) Lines.push_back(HTMLPageBreak());
    Lines.push_back("<center>");
    Lines.push_back(HTMLBold(HTMLUserString(613) + ": " + Number(t.Trim, 3)));
    Lines.push_back("<br>");
    Lines.push_back("<br>");
    if (!Request.ExtendedReport) {
      KNTable(Ship, Request, t, Lines);
    } else if (nd > 1) {
      // With several displacements the detailed report has a table per angle with the
      // displacements as rows; with one displacement, a single table with the angles as rows.
      for (size_t a = 0; a < t.Angles.size(); ++a) {
        std::vector<const TCrossCurveRecord*> records;
        // The tables receive pointers into Result, which stays unchanged while the report is
        // written.
        for (size_t d = 0; d < nd; ++d) records.push_back(&t.Records[a * nd + d]);
        DetailTable(Ship, HTMLUserString(295) + " " + Number(std::fabs(t.Angles[a]), 2), true, records, Lines);
      }
    } else {
      std::vector<const TCrossCurveRecord*> records;
      for (const TCrossCurveRecord& r : t.Records) records.push_back(&r);
      DetailTable(Ship, HTMLUserString(4) + " " + Number(Request.Displacements[0], -1), false, records, Lines);
    }
    // One bitmap per trim, added along with its image line, so pictures and lines keep the same
    // order. The picture is drawn at 1300 by 950 and shown at 650 by 475.
    Images.push_back(CrossCurveGraph(Ship, Request, t));
    Lines.push_back(HTMLImage(kGraphWidth / kGraphShown, kGraphHeight / kGraphShown, GetUserString(658), ""));
    Lines.push_back("<br><br>");
    if (critical) CriticalPointTable(Ship, Request, t, Lines);
    Lines.push_back("</center>");
  }
  Lines.push_back("</body>");
  Lines.push_back("</html>");
}

}  // namespace navo
