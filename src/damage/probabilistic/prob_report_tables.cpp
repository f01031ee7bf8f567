// The fixed tables of the probabilistic reports: definitions, permeabilities, input
// data, openings, required index and the subdivision matrix of a side.
#include <algorithm>
#include <utility>

#include "damage/damage_report_text.h"
#include "damage/probabilistic/default_permeability.h"
#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_reports.h"
#include "loading/loading_host.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"

namespace navo {

using prob_report::TableBy;

// Builds the HTML tables that surround the results in a probabilistic report and appends them to
// the caller's Destination, so tables follow each other in the order the methods are called.
// Except for the openings, which go to CreateCriticalPointsTable, each method reads its figures
// from FProb, gathers header and body rows and hands them to TableBy for the common layout. Texts
// are fetched by number through a TWriter made for the call. The input table is the one method
// that is not const, because it has FProb derive draft settings anew and then restores the stored
// ones.
void TNavoProbDamageReports::CreateDefinitionsTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const struct {
    int32_t Term;
    int32_t Definition;
  } terms[]{
      {615, 800},
      {616, 801},
      {617, 802},
      {649, 803},
      {647, 804},
      {648, 805},
      {654, 806},
      {690, 807},
      {815, 808},
      {816, 811},
      {814, 809},
      {813, 810},
      {812, 817}};
  const std::string title = w.RawText(799);
  THTMLStringArray body;
  for (const auto& t : terms) {
    // Broken into lines as the reader reads it, each line then escaped.
    const std::vector<std::string> lines = prob_report::SplitAtSpaces(w.RawText(t.Definition), 80);
    // The maximum with 1 gives a term whose definition text is empty a row of its own. The term
    // stands beside the first line only: a definition split into three lines gives three rows, the
    // last two with an empty first cell.
    for (size_t i = 0; i < std::max<size_t>(1, lines.size()); ++i)
      body.push_back(HTMLTableRow(-1, {i == 0 ? HTMLItalic(w.Text(t.Term)) : "",
                                       i < lines.size() ? w.Escape(lines[i]) : ""},
                                  {}, {"left"}));
  }
  // The header cell takes the title escaped, but TableBy gets it raw because the table escapes it;
  // handing over the escaped form would escape it twice.
  TableBy(w, Destination, "100%", {HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {2}, {"left"})}, body, {},
          title);
}

// The figures come from DefaultPermeability for the calculation rules in force, so the table shows
// the defaults per draft and not the permeability of particular tanks.
void TNavoProbDamageReports::CreatePermeabilityTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const std::string title = w.RawText(818);
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {4}, {"left"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(w.Text(615)), HTMLBold(w.Text(616)),
                    HTMLBold(w.Text(617))},
                   {}, {"left", "right", "right", "right"})};
  THTMLStringArray body;
  const TNavoProbDamCalculationType rules = FProb.Preferences().CalculationType;
  // Walks the enumerators as integers and so relies on their order in the enum. A weight group
  // type placed outside pdStores to pdCargoLiquids gets no row, while one inserted between them
  // appears here by itself.
  for (int32_t type = pdStores; type <= pdCargoLiquids; ++type) {
    std::vector<std::string> cells{w.Escape(GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(type)))};
    // The order must match the header texts 615, 616 and 617, or the figures land under the wrong
    // draft.
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
      cells.push_back(w.Number(DefaultPermeability(rules, d, type), 3));
    body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right", "right", "right"}));
  }
  TableBy(w, Destination, "100%", header, body, {}, title);
}

// Writes the drafts, then the ship's particulars, and for a dredger also the hopper settings and
// the loading per density. For a dredger the summer draft is derived again just before its row is
// written.
void TNavoProbDamageReports::CreateInputTable(THTMLStringArray& Destination) {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const TNavoProbDamagePreferences& p = FProb.Preferences();
  const bool dredger = FProb.VesselType() == fvDredger;
  // The rows below derive the deepest draft again; the stored one is put back however
  // this ends, so a report leaves the saved record as it found it.
  struct TRestoreDraft {
    // A reference into FProb, so the assignment in the destructor reaches the stored record. Saved
    // is a separate copy, taken before anything below calls Initialize.
    TNavoProbDamageDraftSettings& Stored;
    TNavoProbDamageDraftSettings Saved;
    ~TRestoreDraft() { Stored = std::move(Saved); }
  } const restore{FProb.DraftSettings(fdSummer), FProb.DraftSettings(fdSummer)};
  Destination.push_back("<Center>");
  // Drafts.
  const std::string input = w.RawText(655);
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(w.Escape(input))}, {6}, {"center"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(w.Text(326)), HTMLBold(w.Text(327)),
                    HTMLBold(w.Text(4)), HTMLBold(w.Text(303)), HTMLBold(w.Text(368))},
                   {}, {"left", "right"}),
      HTMLTableRow(-1, {"", w.Length(), w.Length(), w.Weight(), w.Length(), w.Length()}, {}, {"left", "right"})};
  THTMLStringArray body;
  // Looks the settings up when it is called, so any Initialize must come before the row it feeds.
  // With Centre false, text 856 replaces VCG and GM while draft, trim and displacement are still
  // printed.
  const auto row = [&](int32_t Name, TNavoProbDamDraftType Draft, bool Centre) {
    const TNavoProbDamageDraftSettings& s = FProb.DraftSettings(Draft);
    const std::string na = w.Text(856);
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(w.Text(Name)), w.Number(s.Draft, 3), w.Number(s.Trim, 3),
                                 w.Number(s.InitialDisplacement, 2), Centre ? w.Number(s.VCG, 3) : na,
                                 Centre ? w.Number(s.GM, 3) : na},
                                {}, {"left", "right"}));
  };
  // A dredger gets this row under any rules, another ship only under fcSOLAS2009. Under fcOldRules
  // a dredger therefore shows light service and summer, and another ship partial and summer.
  if (p.CalculationType == fcSOLAS2009 || dredger) row(615, fdLightService, true);
  if (!dredger) {
    row(616, fdPartial, true);
    row(617, fdSummer, true);
  } else if (p.HopperDensities.size() == 1) {
    const int32_t current = FProb.CurrentDensity;
    FProb.CurrentDensity = 0;
    FProb.Initialize(fdSummer, true);
    FProb.CurrentDensity = current;
    row(617, fdSummer, true);
  } else {
    // Reached with two or more densities and also with none. Centre is false, so the row leaves
    // out VCG and GM; the loading table further down gives GM for each calculated density instead.
    FProb.Initialize(fdSummer, false);
    row(617, fdSummer, false);
  }
  TableBy(w, Destination, "75%", header, body, {}, input);

  // The ship.
  const auto line = [&w](const std::string& Caption, const std::string& Value, const std::string& Unit) {
    return HTMLTableRow(-1, {HTMLBold(Caption), Value, Unit}, {}, {"left", "right", "left"});
  };
  THTMLStringArray general{line(w.Text(876), w.Escape(GetVesselTypeName(FProb.VesselType())), "")};
  if (FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS) {
    general.push_back(line(w.Text(269), std::to_string(p.N1), ""));
    general.push_back(line(w.Text(270), std::to_string(p.N2), ""));
    general.push_back(line(w.Text(271), std::to_string(p.NumberOfPersons(FProb.VesselType())), ""));
    // A negative index means no silhouette is chosen, and the lookup itself can give null. Both
    // cases print text 447 in place of a description.
    const TNavoWindSilhouette* wind =
        p.WindSilhouette >= 0 ? FProb.Owner()->LoadingHost().WindSilhouette(p.WindSilhouette) : nullptr;
    general.push_back(line(w.Text(416),
                           wind != nullptr ? w.Escape(wind->Description()) : w.Text(447),
                           ""));
    std::string moment;
    MomentUnitLabel(w.Units(), moment);
    general.push_back(line(w.Text(911), w.Number(p.MomentSurvivalCraft, 2),
                           HTMLItalic(moment)));
  }
  const TNavoSubdivisionRules rules = FProb.Rules();
  // The braced list compiles only if all its pairs have the same type, so a value added here must
  // have the type of the others or be converted to it.
  for (const auto& [n, v] : {std::pair{647, rules.AftTerminal},
                             {648, rules.ForwardTerminal},
                             {649, rules.SubdivisionLength()},
                             {654, rules.Breadth}, {663, rules.MaxDamageHeight()}})
    general.push_back(line(w.Text(n), w.Number(v, 3), w.Length()));
  // TableBy writes a break of its own too, so two of them separate this table from the one before.
  Destination.push_back("<br>");
  TableBy(w, Destination, "75%", {}, general, {}, input);

  if (dredger) {
    const int32_t method = p.HopperStability == 0 ? 783 : 785;
    // Only 0 and 1 are tested: any other overflow method shows text 552, just as any hopper method
    // other than 0 shows 785.
    const int32_t overflow = p.OverflowMethod == 0 ? 524 : p.OverflowMethod == 1 ? 551 : 552;
    const THTMLStringArray settings{
        line(w.Text(700), HTMLBold(w.Text(method)),
             ""),
        line(w.Text(553), HTMLBold(w.Text(overflow)), "")};
    Destination.push_back("<br>");
    TableBy(w, Destination, "75%", {HTMLTableRow(-1, {HTMLBold(w.Text(557))}, {3}, {"left"})},
            settings, {}, input);
    // Loading per density, derived again each time.
    THTMLStringArray loadingHeader{
        HTMLTableRow(-1, {HTMLBold(w.Text(249))}, {10}, {"center"}),
        HTMLTableRow(-1,
                     {HTMLBold(w.Text(680)), HTMLBold(w.Text(780)), HTMLBold(w.Text(301)),
                      HTMLBold(w.Text(303)), HTMLBold(w.Text(4)), HTMLBold(w.Text(301)),
                      HTMLBold(w.Text(303)), HTMLBold(w.Text(368)), HTMLBold(w.Text(504)),
                      HTMLBold(w.Text(308))},
                     {}, {"right"}),
        HTMLTableRow(-1,
                     {"", w.Weight(), w.Length(), w.Length(), w.Weight(), w.Length(), w.Length(), w.Length(),
                      w.Length(), w.Length()},
                     {}, {"right"})};
    THTMLStringArray rows;
    for (size_t k = 0; k < FProb.Preferences().HopperDensities.size(); ++k) {
      // Derived into a copy: the stored loading of the density stays as the solve left it.
      TNavoDamStabHopperRecord h = FProb.Preferences().HopperDensities[k];
      // A density that is switched off gets no row, but k still counts it, since
      // InitializeHopperLoading takes the position in the full list. Of three densities with the
      // second off, the rows come from positions 0 and 2.
      if (!h.Calculate) continue;
      FProb.InitializeHopperLoading(static_cast<int32_t>(k), h);
      rows.push_back(HTMLTableRow(-1,
                                  {w.Number(h.HopperDensity, 4), w.Number(h.HopperWeight, 2),
                                   w.Number(h.HopperCOG.X, 3), w.Number(h.HopperCOG.Z, 3), w.Number(h.TotalDispl, 2),
                                   w.Number(h.TotalCOG.X, 3), w.Number(h.TotalCOG.Z, 3), w.Number(h.GM, 3),
                                   w.Number(h.HopperFSM, 3), w.Number(h.GM_acc, 3)},
                                  {}, {"right"}));
    }
    Destination.push_back("<br>");
    // With no density to calculate, the table still appears with its headings and units but
    // without rows.
    TableBy(w, Destination, "75%", loadingHeader, rows, {}, input);
  }
  Destination.push_back("</Center>");
}

void TNavoProbDamageReports::CreateOpeningsTable(THTMLStringArray& Destination) const {
  CreateCriticalPointsTable(FProb.Owner()->ModelOwner(), {ctDownFlooding, ctWeatherTight, ctTankConnection},
                            Destination);
}

// Prints the formula as text beside the value. The value comes from RequiredIndex, so a change of
// formula there must be repeated in the strings here. Passenger and SPS vessels get the value line
// alone.
void TNavoProbDamageReports::CreateRequiredIndexTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const TNavoSubdivisionRules rules = FProb.Rules();
  const std::string title = w.RawText(644);
  const std::string indent = "&nbsp &nbsp &nbsp &nbsp &nbsp &nbsp ";
  const double ls = rules.SubdivisionLength();
  const bool passenger = FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS;
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  // For Ls = 120 the old expression gives 0.110^0.3333, about 0.479, and the other one 1-128/272,
  // about 0.529.
  const std::string r0 = old ? "(0.002+0.0009*Ls)^0.3333" : "1-(128/(Ls+152))";
  const std::string length = indent + w.Text(649) + "=" + w.Number(ls, 3);
  THTMLStringArray body;
  const auto add = [&body](const std::string& Text) { body.push_back(HTMLTableRow(-1, {Text}, {}, {"left"})); };
  if (!passenger) {
    // Above 100 the index is R0 itself. From 80 up to and including 100 it is printed as derived
    // from R0, so R0 gets a line of its own. Below 80 no formula is printed, only the value.
    if (ls > 100) {
      add("R=" + r0);
      add(w.Text(819) + ":");
      add(length);
    } else if (ls >= 80) {
      add("R=1-(1/(1+0.01*Ls*(R0/(1-R0)))");
      add(w.Text(819) + ":");
      add(indent + (old ? "R0=" : " R0=") + r0);
      add(length);
    }
  }
  add(HTMLBold(w.Escape(title) + "=" + w.Number(rules.RequiredIndex(), Decimals())));
  TableBy(w, Destination, "100%", {HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {}, {"left"})}, body, {},
          title);
}

// Works in two passes, because zones differ in their number of b and H values: the first collects
// the values and finds the widest row, the second writes rows padded to that width.
void TNavoProbDamageReports::CreateSubdivisionMatrix(THTMLStringArray& Destination,
                                                     TNavoHydrostaticsHeel Side) const {
  if (Side != hhPort && Side != hhStarboard) return;
  const TNavoProbDamageZoneList& zones = FProb.Zones(Side);
  // Report_Total and Report_SubdivisionMatrix call this for both sides without checking each one,
  // so a side without zones adds nothing, not even a title.
  if (zones.empty()) return;
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  std::vector<TFloatArray> b(zones.size()), h(zones.size());
  size_t m = 0, k = 0;
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  for (size_t i = 0; i < zones.size(); ++i) {
    zones[i]->ExtractBValues(b[i], FProb.SubdivisionBreadth / 2.0, [](const TNavoTank*) { return true; });
    float top = 0.0f;
    // Zones are passed by number, counted from 1, the same number the row shows in its first cell.
    FProb.AssembleHValues(Side, static_cast<int32_t>(i + 1), 1, h[i], top);
    // One more than the b values, for the closing cell that each row gets after them.
    m = std::max(m, b[i].size() + 1);
    k = std::max(k, h[i].size());
  }
  const std::string sideName = Side == hhPort ? w.RawText(486) : w.RawText(487);
  const std::string title = w.RawText(621) + " " + LowerCase(sideName);
  std::vector<std::string> names{HTMLBold(w.Text(620)), HTMLBold("X1"), HTMLBold("X2")};
  for (size_t i = 1; i <= m; ++i) names.push_back(HTMLBold("b" + std::to_string(i)));
  for (size_t i = 1; i <= k; ++i) names.push_back(HTMLBold("H" + std::to_string(i)));
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {static_cast<int32_t>(m + k + 3)}, {"left"}),
      HTMLTableRow(-1, names, {}, {"right"})};
  THTMLStringArray body;
  for (size_t i = 0; i < zones.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i + 1), w.Number(zones[i]->X1, 3), w.Number(zones[i]->X2, 3)};
    for (float v : b[i]) cells.push_back(w.Number(v, 3));
    cells.push_back(old ? w.Text(605) : "0.5*B");
    // Fills short rows with empty cells so that H1 starts in the same column everywhere. With two
    // b values at most, m is 3: a zone with one b value has five cells here and is padded to six,
    // and its H values start in the seventh column.
    cells.resize(m + 3);
    for (float v : h[i]) cells.push_back(w.Number(v, 3));
    cells.resize(m + k + 3);
    body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
  }
  TableBy(w, Destination, "100%", header, body, {}, title);
}

}  // namespace navo
