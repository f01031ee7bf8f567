// The reports of one probabilistic case (extended, minor damage, its rows in a table of
// cases) and of a minor damage set (its damages' reports and the summary of its
// s-factors). An identical case is reported from its parent's solutions, read in place.
#include <algorithm>
#include <cmath>

#include "damage/probabilistic/arrangement_prob_case.h"
#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_reports.h"
#include "geometry/sorting.h"
#include "model/critical_point.h"
#include "report/report_picture.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// "2.1.3" becomes "2_1_3"; other characters stay as they are.
std::string PictureName(std::string Text) {
  std::replace(Text.begin(), Text.end(), '.', '_');
  return Text;
}

// The case whose solutions a report shows.
const TNavoProbDamageCase& Source(const TNavoProbDamageCase& Case) {
  // Follows one step only: a parent's own parent is not looked up.
  return Case.ParentCase() != nullptr ? *Case.ParentCase() : Case;
}

}  // namespace

float TNavoProbDamageReports::CaseB(const TNavoProbDamageCase& Case) const {
  TFloatArray b;
  FProb.AssembleBValues(Case.DamageSide(), Case.FirstZone(), Case.NoZones(), b);
  // The penetration index counts from 1 and the array from 0: with b values 1.2, 3.5 and 8.0,
  // index 2 gives 3.5. An index of 0, or one past the list, gives 0.
  const int32_t i = Case.TrvPenetrationIndex() - 1;
  return i >= 0 && i < static_cast<int32_t>(b.size()) ? b[static_cast<size_t>(i)] : 0.0f;
}

float TNavoProbDamageReports::CaseH(const TNavoProbDamageCase& Case) const {
  TFloatArray h;
  float top = 0.0f;
  // The heights are gathered over the same side and zones as the case itself, then picked by an
  // index counted from 1, as in CaseB.
  FProb.AssembleHValues(Case.DamageSide(), Case.FirstZone(), Case.NoZones(), h, top);
  const int32_t i = Case.VertPenetrationIndex() - 1;
  return i >= 0 && i < static_cast<int32_t>(h.size()) ? h[static_cast<size_t>(i)] : 0.0f;
}

void TNavoProbDamageReports::CasePicture(const TNavoProbDamageCase& Case, bool Widen, TNavoDamageReport& Report) {
  if (FArrangement == nullptr) return;
  TNavoProbArrangementCase drawn(FProb, const_cast<TNavoProbDamageCase&>(Case));
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  constexpr int32_t scale = TNavoDamageReport::kPictureScale;
  constexpr int32_t full = TNavoDamageReport::kPictureWidth, fullHeight = TNavoDamageReport::kPictureHeight;
  // Its labels print no smaller than the case's results beside it.
  TBitmap picture = FArrangement->DrawToBitmap(
      full, fullHeight, drawn, ReportPictureTextHeight(full, full / scale, fullHeight / scale, w.SmallestType()));
  // An empty bitmap adds neither a line nor an image, so the report goes on without a picture.
  if (picture.Width() <= 0) return;
  constexpr int32_t shown = full / scale;
  int32_t width = picture.Width() / scale;
  int32_t height = picture.Height() / scale;
  // Only the shown size grows; the bitmap keeps its pixels. Were the full shown width 400, a
  // picture of 200 by 150 would be shown as 400 by 300. The division above can round a tiny
  // picture down to 0, so the width is tested before it divides.
  if (Widen && width > 0 && width < shown) {
    height = static_cast<int32_t>(std::lround(double{shown} * height / width));
    width = shown;
  }
  Report.Lines.push_back(HTMLImage(width, height, PictureName(Case.GetDescription()), ""));
  Report.Images.push_back(std::move(picture));
}

void TNavoProbDamageReports::SpacesTable(const TNavoProbDamageCase& Case, bool GreyHeader,
                                         THTMLStringArray& Lines) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  // A copy, so that sorting by name leaves the order of the case's own tanks alone.
  TNavoTanks damaged = Case.Tanks(), connected;
  Case.AssembleConnectedTanks(connected, true);
  TNavoDamageCase::SortTanksByName(damaged);
  TNavoDamageCase::SortTanksByName(connected);
  const int32_t columns = connected.empty() ? 1 : 2;
  std::vector<std::string> names{HTMLBold(w.Text(875))};
  if (columns == 2) names.push_back(HTMLBold(w.Text(662)));
  THTMLStringArray body{HTMLTableRow(GreyHeader ? damage_report::kGrey : -1, names, {}, {"left"})};
  // Runs to the longer of the two lists and fills the shorter with blank cells: 3 damaged and 5
  // connected spaces give 5 rows, the last two blank on the left. Without connected spaces the
  // second column is left out and the table takes 25% of the width in place of 50%.
  for (size_t i = 0; i < std::max(damaged.size(), connected.size()); ++i) {
    std::vector<std::string> cells{i < damaged.size() ? HTMLBold(w.Escape(damaged[i]->GetPreferredDescription())) : ""};
    if (columns == 2)
      cells.push_back(i < connected.size() ? HTMLItalic(w.Escape(connected[i]->GetPreferredDescription())) : "");
    body.push_back(HTMLTableRow(-1, cells, {}, {"left"}));
  }
  HTMLTable(Lines, std::to_string(25 * columns) + "%", w.Border(), ftBox, "groups", w.FontSize() - 1, {}, body, {}, "");
}

// Prints one draft of a case as one table: captions and values on the left, the records of the
// solution beside them and the curve at the right. The solution may come from the parent, while p,
// v, b and H are taken from Case itself.
void TNavoProbDamageReports::ResultsTable(const TNavoProbDamageCase& Case, const std::string& Title,
                                          TNavoProbDamDraftType Draft, int32_t Index, bool Minor,
                                          TNavoDamageReport& Report) {
  const TNavoProbDamageCase& source = Source(Case);
  const TNavoProbDamageCaseSolution* solution = source.GetSolution(Draft, Index);
  // A draft that is not solved adds nothing, so callers may ask for each draft without testing it
  // first.
  if (solution == nullptr || !solution->Solved()) return;
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  // A dredger's deepest draught is titled with its hopper density.
  const auto& densities = FProb.Preferences().HopperDensities;
  const std::string density =
      FProb.VesselType() == fvDredger && Draft == fdSummer && Index >= 0 && static_cast<size_t>(Index) < densities.size()
          ? " &#961; = " + w.Number(densities[static_cast<size_t>(Index)].HopperDensity, 4)
          : "";
  // Filled by FillCriteriaInput. The same points are then handed to the evaluation and to the
  // curve, and an extended report lists them above the results.
  TNavoCriticalPoints skip;
  TNavoCriteriaInput input;
  source.FillCriteriaInput(solution, &skip, input);
  const std::vector<const TNavoCriticalPoint*> skipped(skip.begin(), skip.end());
  std::string picture;
  // A curve needs at least two records; with fewer, or without criteria, the picture cell stays
  // empty.
  if (input.Data.size() > 1 && FCriteria != nullptr) {
    // A table the criteria cannot judge shows its records without maximum and range, and
    // why in the curve's place.
    int32_t step = damage_report::kCriteriaFailed;
    try {
      FCriteria->EvaluateStability(input, false, &skipped, nullptr);
      step = damage_report::kCurveFailed;
      // Drawn at twice the size it is shown at, its texts no smaller than the table around it.
      constexpr int32_t width = 500, height = 350, shown = 2;
      TBitmap gz =
          FCriteria->DrawGZCurve(input, width, height, &skipped, false,
                                 ReportPictureTextHeight(width, width / shown, height / shown, w.SmallestType()));
      if (gz.Width() > 0) {
        picture =
            HTMLImage(width / shown, height / shown, w.RawText(367) + " " + Title + density, "");
        // Stored only when the cell has been given its image tag, so the two stay paired.
        Report.Images.push_back(std::move(gz));
      }
    } catch (const std::exception& error) {
      picture = w.FailureNote(step, error);
    }
  }
  float heel = 0.0f, trim = 0.0f, draft = 0.0f;
  // Uses the input filled above. When no equilibrium is found, draft, trim and heel show the text
  // for a missing value and not their starting zeros.
  const bool found = TNavoProbDamageCase::EquilibriumFromCriteriaInput(input, heel, trim, draft);
  const bool dredger = FProb.VesselType() == fvDredger;
  const bool passenger = FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS;
  // Three label cells, the cells of a record and one for the picture; a dredger's record takes two
  // cells more.
  const int32_t columns = dredger ? 11 : 9;
  const std::string na = w.Text(856);
  // The label rows: caption, value, unit.
  std::vector<std::vector<std::string>> labels{
      {w.Text(326), found ? w.Number(draft, 3) : na, w.Length()},
      {w.Text(327), found ? w.Number(trim, 3) : na, w.Length()},
      {w.Text(545), found ? w.WithSide(heel, 1) : na, w.Angle()},
      {w.Text(639), w.Number(input.MaxGZ, 3), w.Length()},
      {w.Text(640), w.Number(input.Range, 1), w.Angle()}};
  const double p = Case.P_Factor(), v = Case.V_Factor(Draft), s = solution->SFactor();
  const std::string si = w.Text(814), ai = w.Text(812);
  std::vector<std::string> smom;
  if (passenger) {
    const TNavoSubdivisionRules rules = FProb.Rules();
    // Uses the displacement at fdSummer whichever draft the table shows, with the moment taken at
    // this draft's waterline.
    smom = {w.Text(277),
            w.Number(rules.SMom(input.MaxGZ, FProb.DraftSettings(fdSummer).InitialDisplacement,
                                Case.MaxHeelingMoment(input.WaterlinePlane)),
                     d),
            ""};
  }
  // A minor damage is judged on s alone, as in the set's Complies, so the probability rows are
  // left out.
  if (Minor) {
    if (passenger) labels.push_back(smom);
    labels.push_back({HTMLBold(si), HTMLBold(w.Number(s, d)), ""});
  } else {
    labels.push_back({"b", w.Number(CaseB(Case), 3), w.Length()});
    labels.push_back({"H", w.Number(CaseH(Case), 3), w.Length()});
    labels.push_back({w.Text(815) + "*" + w.Text(816), w.Number(p, d), ""});
    labels.push_back({w.Text(813), w.Number(v, d), ""});
    if (passenger) labels.push_back(smom);
    labels.push_back({si, w.Number(s, d), ""});
    // The case's share at this draft: p = 0.02, s = 0.9 and v = 0.5 give 0.009.
    labels.push_back({ai, w.Number(p * s * v, d), ""});
  }
  // The extra row is the one that carries the record titles. A minor damage of a cargo ship has 6
  // label rows: with 20 records the table gets 21 rows, with 3 records it keeps 6.
  const int32_t rows = std::max(static_cast<int32_t>(labels.size()), solution->NGZData() + 1);
  THTMLStringArray body{HTMLTableRow(damage_report::kGrey, {HTMLBold(w.Escape(Title) + density)}, {columns}, {"left"})};
  if (!Minor && !skip.empty()) {
    body.push_back(HTMLTableRow(-1, {HTMLBold(w.Text(878) + ":")}, {columns}, {"left"}));
    for (const TNavoCriticalPoint* point : skip) {
      std::vector<std::string> cells;
      for (const std::string& t : point->ReportData()) cells.push_back(w.Escape(t));
      body.push_back(HTMLTableRow(-1, cells, {}, {"left"}));
    }
    body.push_back(HTMLTableRow(-1, {""}, {columns}, {"left"}));
  }
  for (int32_t r = 1; r <= rows; ++r) {
    // When the records outnumber the labels, three blank cells keep the later columns in place.
    std::vector<std::string> cells = r <= static_cast<int32_t>(labels.size()) ? labels[static_cast<size_t>(r - 1)]
                                                                               : std::vector<std::string>(3);
    std::vector<int32_t> rowSpans;
    if (r == 1) {
      w.AddRecordTitles(cells, dredger);
      cells.push_back(picture);
      rowSpans.assign(cells.size(), 1);
      // The picture spans all rows from the first one on, so the later rows must not supply a cell
      // for it.
      rowSpans.back() = rows;
    } else if (r - 2 < solution->NGZData()) {
      w.AddRecord(cells, solution->Stabilitydata()[static_cast<size_t>(r - 2)], dredger);
    } else {
      // Past the last record the row is filled with blanks up to the column before the picture.
      cells.resize(static_cast<size_t>(columns - 1));
    }
    body.push_back(HTMLTableRowStyled(-1, cells, {}, rowSpans, {"left", "right", "left", "left", "right"}, ""));
  }
  Report.Lines.push_back("<br>");
  HTMLTable(Report.Lines, "100%", w.Border(), ftBox, "groups", w.FontSize() - 2, {}, body, {}, "");
}

void TNavoProbDamageReports::CaseReport_Extended(const TNavoProbDamageCase& Case, TNavoDamageReport& Report) {
  CaseReport(Case, false, Report);
}

void TNavoProbDamageReports::CaseReport_MinorDamage(const TNavoProbDamageCase& Case, TNavoDamageReport& Report) {
  CaseReport(Case, true, Report);
}

// A minor damage's picture is widened, its spaces' head grey, its tables shorter, and a
// dredger's densities not calculated are left out.
void TNavoProbDamageReports::CaseReport(const TNavoProbDamageCase& Case, bool Minor, TNavoDamageReport& Report) {
  // The heading and the spaces are written even when no draft is solved; the results tables then
  // drop out one by one.
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  Report.Lines.push_back("<h3>" + w.Text(626) + " : " + HTMLBold(w.Escape(Case.GetDescription())) +
                         "</h3>");
  Report.Lines.push_back("<center>");
  CasePicture(Case, Minor, Report);
  SpacesTable(Case, Minor, Report.Lines);
  const std::string light = w.RawText(615);
  const std::string deepest = w.RawText(617);
  if (FProb.VesselType() == fvDredger) {
    ResultsTable(Case, light, fdLightService, 0, Minor, Report);
    const auto& densities = FProb.Preferences().HopperDensities;
    for (size_t k = 0; k < densities.size(); ++k)
      if (!Minor || densities[k].Calculate) ResultsTable(Case, deepest, fdSummer, static_cast<int32_t>(k), Minor, Report);
  } else {
    // The light draft belongs to the SOLAS 2009 calculation, so under another calculation type two
    // drafts remain.
    if (FProb.Preferences().CalculationType == fcSOLAS2009) ResultsTable(Case, light, fdLightService, 0, Minor, Report);
    ResultsTable(Case, w.RawText(616), fdPartial, 0, Minor, Report);
    ResultsTable(Case, deepest, fdSummer, 0, Minor, Report);
  }
  Report.Lines.push_back("</center>");
}

// Gives rows for a table that the caller builds and throws away what Rows held before. Two cells
// of values and five of names make the seven columns that the heading spans.
void TNavoProbDamageReports::CaseReport_DamageCase(const TNavoProbDamageCase& Case, THTMLStringArray& Rows) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  Rows.clear();
  Rows.push_back(HTMLTableRow(damage_report::kGrey,
                              {HTMLBold(w.Text(626) + ":" + w.Escape(Case.GetDescription()))}, {7},
                              {"left"}));
  TNavoStringArray names;
  for (const TNavoTank* t : Case.Tanks()) names.push_back(t->GetPreferredDescription());
  if (names.size() > 1) {
    // The sort lowers the count when spaces share a description, and the resize then cuts off the
    // surplus, so a repeated name is printed once.
    int32_t count = static_cast<int32_t>(names.size());
    SortStringsUnique(names, count);
    names.resize(static_cast<size_t>(count));
  }
  // At least four rows, because there are four values to show. From twelve names on, a third of
  // their number is used, rounded down; the five name columns still hold them all: 20 names give 6
  // rows with room for 30.
  const size_t m = std::max<size_t>(4, names.size() / 3);
  const std::vector<std::pair<std::string, std::string>> values{
      {"X1=", w.Number(Case.X1(), 3)},
      {"X2=", w.Number(Case.X2(), 3)},
      {"b=", w.Number(CaseB(Case), 3)},
      {w.Text(815) + "*" + w.Text(816), w.Number(Case.P_Factor(), 5)}};
  for (size_t k = 0; k < m; ++k) {
    std::vector<std::string> cells{k < values.size() ? values[k].first : "", k < values.size() ? values[k].second : ""};
    for (size_t c = 0; c < 5; ++c) {
      // Names run down the columns, not across: with 20 names in 6 rows, the first row shows names
      // 0, 6, 12 and 18 and a blank.
      const size_t at = k + c * m;
      cells.push_back(at < names.size() ? HTMLBold(w.Escape(names[at])) : "");
    }
    Rows.push_back(HTMLTableRow(-1, cells, {}, {"left", "right", "left", "left", "left", "left", "left"}));
  }
}

// Port damages come before starboard ones, each in the short form for minor damages. The page
// breaks keep every damage on pages of its own.
void TNavoProbDamageReports::SetReport_Extended(const TNavoProbDamageMinorDamageSet& Set, TNavoDamageReport& Report) {
  Report.Lines.push_back(HTMLPageBreak());
  Report.Lines.push_back("<H3>" + HTMLBold(EscapeHTML(Set.Title())) + "</H3>");
  for (const auto& c : Set.Damages(hhPort)) {
    CaseReport_MinorDamage(*c, Report);
    Report.Lines.push_back(HTMLPageBreak());
  }
  for (const auto& c : Set.Damages(hhStarboard)) {
    Report.Lines.push_back(HTMLPageBreak());
    CaseReport_MinorDamage(*c, Report);
    Report.Lines.push_back(HTMLPageBreak());
  }
}

void TNavoProbDamageReports::SetReport_Summary(const TNavoProbDamageMinorDamageSet& Set,
                                               THTMLStringArray& Lines) const {
  const TNavoVesselType vessel = FProb.VesselType();
  if (vessel != fvCargo && vessel != fvPassenger && vessel != fvSPS && vessel != fvDredger) return;
  // A set without damages gets no table at all, although Complies would answer false for it.
  if (Set.NumberOfPortDamages() + Set.NumberOfStarboardDamages() == 0) return;
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  const auto complies = [&w](bool Yes) {
    return Yes ? HTMLBold(w.Escape(YesNoText(true))) : HTMLBold(HTMLFont("", 255, w.Escape(YesNoText(false))));
  };
  // Runs in step with drafts: column i of the table shows the s-factor at drafts[i] with index
  // marked[i], so an entry must be added to both together. The first pair is the light draft.
  std::vector<int32_t> marked{0};
  std::vector<TNavoProbDamDraftType> drafts{fdLightService};
  THTMLStringArray header;
  int32_t columns = 5;
  if (vessel == fvDredger) {
    // The two blanks stand under the name and the light draft; the one added after the loop stands
    // under the verdict.
    std::vector<std::string> densities{"", ""};
    const auto& records = FProb.Preferences().HopperDensities;
    for (size_t k = 0; k < records.size(); ++k)
      if (records[k].Calculate) {
        marked.push_back(static_cast<int32_t>(k));
        drafts.push_back(fdSummer);
        densities.push_back(HTMLBold("&#961;=" + w.Number(records[k].HopperDensity, 4)));
      }
    densities.push_back("");
    // The light draft's entry is not a density, hence the 1 taken off. With the first and third of
    // three densities calculated, marked is 0, 0, 2, so n is 2 and the table has 5 columns.
    const int32_t n = static_cast<int32_t>(marked.size()) - 1;
    columns = n + 3;
    header = {HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(Set.Title())))}, {columns}, {"left"}),
              HTMLTableRow(-1,
                           {HTMLBold(w.Text(626)), HTMLBold(w.Text(615)),
                            HTMLBold(w.Text(617)), HTMLBold(w.Text(376))},
                           {1, 1, n, 1}, {"left", "right", "center", "right"}),
              HTMLTableRow(-1, densities, {}, {"right"})};
  } else {
    marked = {0, 0, 0};
    drafts = {fdLightService, fdPartial, fdSummer};
    header = {HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(Set.Title())))}, {5}, {"left"}),
              HTMLTableRow(-1,
                           {HTMLBold(w.Text(626)), HTMLBold(w.Text(615)),
                            HTMLBold(w.Text(616)), HTMLBold(w.Text(617)),
                            HTMLBold(w.Text(376))},
                           {}, {"left", "right", "right", "right", "right"})};
  }
  THTMLStringArray body;
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
    for (const auto& c : Set.Damages(side)) {
      std::vector<std::string> cells{HTMLBold(w.Escape(c->GetDescription()))};
      bool all = true;
      for (size_t i = 0; i < drafts.size(); ++i) {
        const float s = c->S_Factor(drafts[i], marked[i]);
        // Uses the same limit as Complies, so the rows and the footer agree. The test takes s
        // before rounding: 0.99997 would print as 1.0000 with four decimals and still fail.
        all = all && s > 0.99999f;
        cells.push_back(w.Number(s, d));
      }
      cells.push_back(complies(all));
      body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right"}));
    }
  THTMLStringArray footer;
  // A dredger's table ends without an overall verdict; its damages are judged row by row.
  if (vessel != fvDredger)
    footer.push_back(HTMLTableRow(-1,
                                  {Set.Complies() ? HTMLBold(HTMLFont("", 0, w.Text(886)))
                                                  : HTMLBold(HTMLFont("", 255, w.Text(887)))},
                                  {5}, {"left"}));
  HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize(), header, body, footer, Set.Description());
}

}  // namespace navo
