// The computed tables of the probabilistic reports: the summary of a side's cases, the
// tank overview and the final results with their verdict.
#include <algorithm>
#include <cmath>

#include "damage/probabilistic/prob_criteria_scope.h"
#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_reports.h"
#include "damage/probabilistic/subdivision_index.h"
#include "loading/loading_host.h"
#include "model/weight_group.h"
#include "stability/criteria_list.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"
#include "report/report_picture.h"

namespace navo {

using prob_report::TableBy;

namespace {

// The order matters: the tables use the position as a column or row number, take position 0 for
// the light-service draught, and find the name of a draught at text 615 plus the position.
const TNavoProbDamDraftType kReportDrafts[] = {fdLightService, fdPartial, fdSummer};

// The heading of a product column, with the third factor added only where the column is multiplied
// by v as well.
std::string ProductLabel(const damage_report::TWriter& W, bool WithV) {
  std::string text = W.Text(815) + "*" + W.Text(816);
  if (WithV) text += "*" + W.Text(813);
  return HTMLBold(text);
}

std::string VerdictText(const damage_report::TWriter& W, bool Complies) {
  return Complies ? HTMLBold(W.Text(886))
                  : HTMLBold(HTMLFont("", 255, W.Text(887)));
}

}  // namespace

// Writes one table for most ships. A dredger gets two, one for the light-service draught and one
// for the summer draught with a pair of columns per density. Each draught's total is the sum of p
// * v * s over the cases of the side.
void TNavoProbDamageReports::CreateSummaryTable(THTMLStringArray& Destination, TNavoHydrostaticsHeel Side) {
  if (Side != hhPort && Side != hhStarboard) return;
  // The preference itself is changed here and stays false after the call.
  FProb.Preferences().ShowUniqueCasesOnly = false;
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  const std::vector<TNavoProbDamageCase*> cases = SideCases(Side, false);
  if (FProgress != nullptr) FProgress->SetMaximum(static_cast<int32_t>(cases.size()));
  // Under the old rules the light-service draught is neither shown nor summed. Its cells are left
  // blank rather than dropped, so all rows keep their fourteen columns.
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  const std::string title = w.RawText(627);
  if (FProb.VesselType() != fvDredger) {
    std::vector<std::string> first{HTMLBold(w.Text(626))}, second{"", ProductLabel(w, false)};
    for (const int32_t n : {615, 616, 617}) {
      first.push_back(n == 615 && old ? "" : HTMLBold(w.Text(n)));
      for (const std::string& c : {HTMLBold(w.Text(813)), ProductLabel(w, true), HTMLBold(w.Text(814)),
                                   HTMLBold(w.Text(812))})
        second.push_back(n == 615 && old ? "" : c);
    }
    const THTMLStringArray header{HTMLTableRow(-1, first, {2, 4, 4, 4}, {"center"}),
                                  HTMLTableRow(-1, second, {}, {"left", "right"})};
    THTMLStringArray body;
    double pv[3]{}, pvs[3]{};
    for (const TNavoProbDamageCase* c : cases) {
      const double p = c->P_Factor();
      std::vector<std::string> cells{w.Escape(c->GetDescription()), w.Number(p, d)};
      double sum = 0.0;
      for (int32_t k = 0; k < 3; ++k) {
        // Ships other than dredgers have a single density pass, hence index 0.
        const double v = c->V_Factor(kReportDrafts[k]), s = c->S_Factor(kReportDrafts[k], 0);
        const bool shown = !(k == 0 && old);
        if (shown) {
          sum += s;
          // A case with p = 0.05, v = 0.8 and s = 0.9 adds 0.04 to the first total and 0.036 to
          // the second.
          pv[k] += p * v;
          pvs[k] += p * v * s;
        }
        for (double x : {v, p * v, s, p * v * s}) cells.push_back(shown ? w.Number(x, d) : "");
      }
      // A case that survives at no shown draught gets no row, but its p * v has already been
      // added. The total of that column can therefore be larger than the sum of the visible rows.
      if (sum > 1e-6) body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right"}));
      if (FProgress != nullptr) FProgress->Step();
    }
    // The progress is ended before the return below, so a side without rows does not leave it
    // standing.
    if (FProgress != nullptr) FProgress->SetMaximum(0);
    if (body.empty()) return;
    std::vector<std::string> foot{"", ""};
    for (int32_t k = 0; k < 3; ++k) {
      const bool shown = !(k == 0 && old);
      // Four cells per draught, two of them blank, put the totals under the p * v and p * v * s
      // columns.
      for (const std::string& c :
           {std::string(), shown ? HTMLBold(w.Number(pv[k], d)) : "", std::string(), shown ? HTMLBold(w.Number(pvs[k], d)) : ""})
        foot.push_back(c);
    }
    TableBy(w, Destination, "100%", header, body, {HTMLTableRow(-1, foot, {}, {"left", "right"})}, title);
    return;
  }
  // A dredger: the light-service draught, then the deepest at each density calculated.
  std::vector<std::string> columns{"", ProductLabel(w, false), HTMLBold(w.Text(813)), ProductLabel(w, true),
                                   HTMLBold(w.Text(814)), HTMLBold(w.Text(812))};
  THTMLStringArray body;
  double pv = 0.0, pvs = 0.0;
  for (const TNavoProbDamageCase* c : cases) {
    const double p = c->P_Factor(), v = c->V_Factor(fdLightService), s = c->S_Factor(fdLightService, 0);
    pv += p * v;
    pvs += p * v * s;
    // As above, a case without survival is left out of the rows but not out of the totals. The
    // progress is not stepped here; its maximum counts each case once and the summer table does
    // the stepping.
    if (s > 1e-6)
      body.push_back(HTMLTableRow(-1,
                                  {w.Escape(c->GetDescription()), w.Number(p, d), w.Number(v, d), w.Number(p * v, d),
                                   w.Number(s, d), w.Number(p * v * s, d)},
                                  {}, {"left", "right"}));
  }
  TableBy(w, Destination, "100%",
          {HTMLTableRow(-1, {HTMLBold(w.Text(615))}, {6}, {"center"}),
           HTMLTableRow(-1, columns, {}, {"left", "right"})},
          body, {HTMLTableRow(-1, {"", "", "", HTMLBold(w.Number(pv, d)), "", HTMLBold(w.Number(pvs, d))}, {}, {"right"})},
          title);
  // Positions in the full list of densities, as S_Factor is asked by position and not by density
  // value.
  std::vector<int32_t> marked;
  const auto& densities = FProb.Preferences().HopperDensities;
  for (size_t k = 0; k < densities.size(); ++k)
    if (densities[k].Calculate) marked.push_back(static_cast<int32_t>(k));
  std::vector<std::string> names{"", "", "", ""}, heads{"", ProductLabel(w, false), HTMLBold(w.Text(813)),
                                                       ProductLabel(w, true)};
  std::vector<int32_t> spans{1, 1, 1, 1};
  // Each density adds one name spanning two columns and two headings below it, so names, spans and
  // heads must grow together.
  for (int32_t k : marked) {
    names.push_back(HTMLBold("&#961; = " + w.Number(densities[static_cast<size_t>(k)].HopperDensity, 4)));
    spans.push_back(2);
    heads.push_back(HTMLBold(w.Text(814)));
    heads.push_back(HTMLBold(w.Text(812)));
  }
  // The four fixed columns and two per density: three densities make a table ten columns wide.
  const int32_t width = 4 + 2 * static_cast<int32_t>(marked.size());
  THTMLStringArray summer;
  double spv = 0.0;
  std::vector<double> totals(marked.size(), 0.0);
  for (const TNavoProbDamageCase* c : cases) {
    // p and v are taken once per case because only s depends on the density.
    const double p = c->P_Factor(), v = c->V_Factor(fdSummer);
    spv += p * v;
    std::vector<std::string> cells{w.Escape(c->GetDescription()), w.Number(p, d), w.Number(v, d), w.Number(p * v, d)};
    double sum = 0.0;
    for (size_t i = 0; i < marked.size(); ++i) {
      const double s = c->S_Factor(fdSummer, marked[i]);
      sum += s;
      totals[i] += p * v * s;
      cells.push_back(w.Number(s, d));
      cells.push_back(w.Number(p * v * s, d));
    }
    // One density at which the ship survives is enough to show the row, with zeros for the others.
    if (sum > 1e-6) summer.push_back(HTMLTableRow(-1, cells, {}, {"left", "right"}));
    if (FProgress != nullptr) FProgress->Step();
  }
  if (FProgress != nullptr) FProgress->SetMaximum(0);
  std::vector<std::string> foot{"", "", "", HTMLBold(w.Number(spv, d))};
  double mean = 0.0;
  for (double t : totals) {
    foot.push_back("");
    foot.push_back(HTMLBold(w.Number(t, d)));
    mean += t;
  }
  // Totals of 0.60 and 0.70 give a mean of 0.65. With no density marked the division is skipped
  // and the mean is printed as 0.
  if (!totals.empty()) mean /= static_cast<double>(totals.size());
  TableBy(w, Destination, "100%",
          {HTMLTableRow(-1, {HTMLBold(w.Text(617))}, {width}, {"center"}),
           HTMLTableRow(-1, names, spans, {"center"}), HTMLTableRow(-1, heads, {}, {"left", "right"})},
          summer,
          {HTMLTableRow(-1, foot, {}, {"right"}),
           HTMLTableRow(0xDDDDDD, {HTMLBold(w.Text(874) + " = " + w.Number(mean, d))}, {width},
                        {"left"})},
          title);
}

// Lists the tanks that AssembleTanks offers for damage, so tanks that are inactive, not buoyant or
// too high are missing here too. There is one table per weight group, each with its total volume
// and combined centre.
void TNavoProbDamageReports::CreateTankOverview(TNavoDamageReport& Report) {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const TNavoLoadingHost& loading = FProb.Owner()->LoadingHost();
  std::vector<TNavoTank*> tanks;
  FProb.AssembleTanks(tanks);
  if (tanks.empty()) return;
  if (FArrangement != nullptr && FArrangement->NumberOfViews() > 0) {
    // Drawn at twice the size it is shown at, its labels no smaller than the tables'.
    constexpr int32_t width = 1300, height = 950, shown = 2;
    // Drawn without any tank fillings. The text height is worked out for the size shown, 650 by
    // 475.
    TBitmap picture = FArrangement->DrawToBitmap(
        width, height, std::vector<TNavoFilledTank>{},
        ReportPictureTextHeight(width, width / shown, height / shown, w.FontSize()));
    if (picture.Width() > 0) {
      Report.Lines.push_back(
          HTMLImage(picture.Width() / shown, picture.Height() / shown, w.RawText(664), ""));
      Report.Images.push_back(std::move(picture));
    }
  }
  const std::vector<std::string> aligns{"left", "left", "right"};
  // The tanks without a group are listed last, under a head of their own, so none is lost.
  std::vector<const TNavoWeightGroup*> groups;
  for (int32_t g = 0; g < loading.NumberOfWeightGroups(); ++g) groups.push_back(loading.GetWeightGroup(g));
  groups.push_back(nullptr);
  for (const TNavoWeightGroup* group : groups) {
    std::vector<TNavoTank*> members;
    // The null entry at the end of groups matches the tanks for which no group is returned.
    for (TNavoTank* t : tanks)
      if (loading.TankWeightGroup(t) == group) members.push_back(t);
    if (members.empty()) continue;
    const std::string head = group != nullptr ? group->Description() : GetUserString(2405);
    std::vector<std::string> names{HTMLBold(w.Text(309)), HTMLBold(w.Text(310)),
                                   HTMLBold(w.Text(638)), HTMLBold(w.Text(350))};
    const std::vector<std::string> xyz{HTMLBold(w.Text(301)), HTMLBold(w.Text(302)),
                                       HTMLBold(w.Text(303))};
    std::vector<int32_t> spans{1, 1, 3, 1};
    for (size_t i = 0; i < 3; ++i) {
      // Without the XYZ order, (i + 2) % 3 gives 2, 0, 1, so the third axis comes first. The
      // headings, the units and the cells from Centre have to follow the same order.
      const size_t at = w.XYZ() ? i : (i + 2) % 3;
      names.push_back(xyz[at]);
      // The second axis takes two columns, which is why its unit is followed by a blank cell
      // below. With it the spans add up to the twelve columns of the title.
      spans.push_back(at == 1 ? 2 : 1);
    }
    names.push_back(HTMLBold(w.Text(820)));
    names.push_back(HTMLBold(w.Text(821)));
    spans.push_back(1);
    spans.push_back(1);
    std::vector<std::string> units{"", "", "", "", "", w.Volume()};
    for (size_t i = 0; i < 3; ++i) {
      units.push_back(w.Length());
      if ((w.XYZ() ? i : (i + 2) % 3) == 1) units.push_back("");
    }
    units.push_back(w.Length());
    units.push_back(w.Length());
    const THTMLStringArray header{HTMLTableRow(-1, {report_text::Title(w.Escape(head))}, {12}, {"left"}),
                                  HTMLTableRow(-1, names, spans, {"left", "left", "center", "right"}),
                                  HTMLTableRow(-1, units, {}, {"right"})};
    THTMLStringArray body;
    double total = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    for (TNavoTank* t : members) {
      const double volume = t->GetMaxVolume();
      const T3DCoordinate cog = t->GetCentreOfGravity();
      total += volume;
      // Moments about the origin, weighted by maximum volume: 100 at X = 20 and 300 at X = 40 give
      // 14000, and divided by 400 a centre at 35.
      mx += volume * cog.X;
      my += volume * cog.Y;
      mz += volume * cog.Z;
      std::vector<std::string> cells{w.Escape(t->GetDescription()), w.Escape(t->Abbreviation())};
      // Three cells, one per draught, fill the heading that spans three columns. A permeability
      // belongs to a weight group, so tanks without one get a dash.
      for (TNavoProbDamDraftType d : kReportDrafts)
        cells.push_back(group != nullptr ? w.Number(FProb.DamagePermeability(d, group), 3) : "-");
      cells.push_back(w.Number(volume, 2));
      const auto coordinates = prob_report::Centre(w, cog);
      cells.insert(cells.end(), coordinates.begin(), coordinates.end());
      cells.push_back(w.Number(t->GetMin().X, 3));
      cells.push_back(w.Number(t->GetMax().X, 3));
      body.push_back(HTMLTableRow(-1, cells, {}, aligns));
    }
    // The combined centre is that of the tanks' maximum volumes.
    const double c = total > 0.0 ? 1.0 / total : 0.0;
    std::vector<std::string> foot{HTMLBold(w.Text(37)), "", "", "", "", HTMLBold(w.Number(total, 2))};
    for (const std::string& s : prob_report::Centre(w, T3DCoordinate{static_cast<float>(mx * c),
                                                                     static_cast<float>(my * c),
                                                                     static_cast<float>(mz * c)}))
      foot.push_back(HTMLBold(s));
    foot.push_back("");
    foot.push_back("");
    TableBy(w, Report.Lines, "100%", header, body, {HTMLTableRow(-1, foot, {}, aligns)}, head);
  }
}

// Shows the attained indices per side and draught, the weighted index of each side, and the
// verdict against the required index. Dredgers are passed on to DredgerResults.
void TNavoProbDamageReports::CreateResultsTable(TNavoDamageReport& Report) {
  // The scope object has to be named so that it lasts until the end of the function; it also
  // covers the call for a dredger.
  const TCriteriaScope criteria(*this, false);
  if (FProb.VesselType() == fvDredger) {
    DredgerResults(Report);
    return;
  }
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const int32_t d = Decimals();
  const bool solas = FProb.Preferences().CalculationType == fcSOLAS2009;
  const TNavoSubdivisionRules rules = FProb.Rules();
  const bool port = !FProb.Cases(hhPort).empty(), starboard = !FProb.Cases(hhStarboard).empty();
  // A side without cases shows the text for not available instead of an index, and the overall
  // index does so only if both sides are without cases.
  const bool any = port || starboard;
  const std::string na = w.Text(856);
  const std::string title = w.RawText(653);
  THTMLStringArray header{HTMLTableRow(-1, {HTMLBold(w.Escape(title))}, {4}, {"center"})};
  std::vector<std::string> names{"", HTMLBold(w.Text(486)), HTMLBold(w.Text(487))};
  if (solas) names.push_back(HTMLBold(w.Text(644)));
  header.push_back(HTMLTableRow(-1, names, {}, {"right"}));
  THTMLStringArray body;
  TNavoSideIndices sides[2];
  for (int32_t k = 0; k < 3; ++k) {
    const TNavoProbDamDraftType draft = kReportDrafts[k];
    const double a[2]{FProb.CalculateAttainedIndex(hhPort, draft, 0), FProb.CalculateAttainedIndex(hhStarboard, draft, 0)};
    // The conditional picks the member to write to, so both sides are filled for WeightedIndex
    // draught by draught.
    for (int32_t s = 0; s < 2; ++s) (k == 0 ? sides[s].Light : k == 1 ? sides[s].Partial : sides[s].Summer) = a[s];
    // The row is left out after the index has been stored, because the weighting below is still
    // given the light-service value.
    if (k == 0 && !solas) continue;
    std::vector<std::string> cells{HTMLBold(w.Text(615 + k)),
                                   port ? w.Number(a[0], d) : na, starboard ? w.Number(a[1], d) : na};
    if (solas) cells.push_back(any ? w.Number(rules.RequiredPartialIndex(), d) : "");
    body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right"}));
  }
  const double weighted[2]{WeightedIndex(FProb.Preferences().CalculationType, sides[0]),
                           WeightedIndex(FProb.Preferences().CalculationType, sides[1])};
  std::vector<std::string> attained{HTMLBold(w.Text(645)), port ? w.Number(weighted[0], d) : na,
                                    starboard ? w.Number(weighted[1], d) : na};
  // The fourth column holds the required partial index and exists only under SOLAS; the blank
  // keeps this row as wide as the others.
  if (solas) attained.push_back("");
  body.push_back(HTMLTableRow(-1, attained, {}, {"left", "right"}));
  double total = 0.0;
  // The call gives the verdict and fills total, so it must come before the foot that prints total.
  const TNavoVerdict verdict = FProb.Verdict(&total);
  THTMLStringArray foot{
      HTMLTableRow(-1, {HTMLBold(w.Text(644)), HTMLBold(w.Number(rules.RequiredIndex(), d))}, {2, 2},
                   {"center"}),
      HTMLTableRow(-1, {HTMLBold(w.Text(646)), any ? HTMLBold(w.Number(total, d)) : na}, {2, 2},
                   {"center"})};
  bool judged = false;
  const bool minorComply = FProb.MinorDamagesComply(judged);
  // The row needs all three: the SOLAS calculation, the preference, and minor damages that were
  // actually judged.
  if (solas && FProb.Preferences().CalculateMinorDamages && judged)
    foot.push_back(HTMLTableRow(-1,
                                {HTMLBold(w.Text(1021)),
                                 minorComply ? HTMLBold(w.Escape(YesNoText(true)))
                                             : HTMLBold(HTMLFont("", 255, w.Escape(YesNoText(false))))},
                                {2, 2}, {"center"}));
  // For these two ship types a note is added; it does not alter the verdict, which is already
  // taken.
  if (FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS)
    foot.push_back(HTMLTableRow(-1, {EscapeHTML(GetUserString(2406))}, {4}, {"center"}));
  // A result that was not calculated has its own text, so that it is not read as a failure to
  // comply.
  foot.push_back(HTMLTableRow(-1, {verdict == vdNotCalculated ? HTMLBold(EscapeHTML(GetUserString(1162))) : VerdictText(w, verdict == vdComplies)},
                              {4}, {"center"}));
  Report.Lines.push_back("<Center>");
  TableBy(w, Report.Lines, "100%", header, body, foot, title);
  Report.Lines.push_back("</Center>");
}

}  // namespace navo
