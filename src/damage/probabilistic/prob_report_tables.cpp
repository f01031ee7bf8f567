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

void TNavoProbDamageReports::CreateDefinitionsTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const struct {
    int32_t Term;
    const char* English;
    int32_t Definition;
    const char* Meaning;
  } terms[]{
      {615, "Light service draught", 800, "The service draught corresponding to the lightest anticipated loading and "
                                          "associated tankage."},
      {616, "Partial draught", 801, "The light service draught plus 60% of the difference between the light service "
                                    "draught and the deepest subdivision draught."},
      {617, "Deepest subdivision draught", 802, "The waterline which corresponds to the summer load line draught of the "
                                                "ship."},
      {649, "Subdivision length Ls", 803, "The greatest projected moulded length of that part of the ship at or below "
                                          "deck or decks limiting the vertical extent of flooding with the ship at the "
                                          "deepest subdivision draught."},
      {647, "Aft terminal", 804, "The aft limit of the subdivision length."},
      {648, "Forward terminal", 805, "The forward limit of the subdivision length."},
      {654, "Subdivision beam B", 806, "The greatest moulded breadth of the ship at or below the deepest subdivision "
                                       "draught."},
      {690, "Permeability", 807, "The proportion of the immersed volume of a space which can be occupied by water."},
      {815, "Pi", 808, "The probability that only the compartment or group of compartments under consideration may be "
                       "flooded."},
      {816, "Ri", 811, "The probability that the damage does not reach beyond the longitudinal boundary b."},
      {814, "Si", 809, "The probability of survival after flooding the compartment or group of compartments under "
                       "consideration."},
      {813, "Vi", 810, "The probability that the space above the horizontal subdivision will not be flooded."},
      {812, "Ai", 817, "The contribution of the damage case to the attained subdivision index."}};
  const std::string title = w.RawText(799, "Definitions");
  THTMLStringArray body;
  for (const auto& t : terms) {
    // Broken into lines as the reader reads it, each line then escaped.
    const std::vector<std::string> lines = prob_report::SplitAtSpaces(w.RawText(t.Definition, t.Meaning), 80);
    for (size_t i = 0; i < std::max<size_t>(1, lines.size()); ++i)
      body.push_back(HTMLTableRow(-1, {i == 0 ? HTMLItalic(w.Text(t.Term, t.English)) : "",
                                       i < lines.size() ? w.Escape(lines[i]) : ""},
                                  {}, {"left"}));
  }
  TableBy(w, Destination, "100%", {HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {2}, {"left"})}, body, {},
          title);
}

void TNavoProbDamageReports::CreatePermeabilityTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const std::string title = w.RawText(818, "Permeabilities.");
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {4}, {"left"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(w.Text(615, "Light service draught")), HTMLBold(w.Text(616, "Partial draught")),
                    HTMLBold(w.Text(617, "Deepest subdivision draught"))},
                   {}, {"left", "right", "right", "right"})};
  THTMLStringArray body;
  const TNavoProbDamCalculationType rules = FProb.Preferences().CalculationType;
  for (int32_t type = pdStores; type <= pdCargoLiquids; ++type) {
    std::vector<std::string> cells{w.Escape(GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(type)))};
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
      cells.push_back(w.Number(DefaultPermeability(rules, d, type), 3));
    body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right", "right", "right"}));
  }
  TableBy(w, Destination, "100%", header, body, {}, title);
}

void TNavoProbDamageReports::CreateInputTable(THTMLStringArray& Destination) {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const TNavoProbDamagePreferences& p = FProb.Preferences();
  const bool dredger = FProb.VesselType() == fvDredger;
  // The rows below derive the deepest draft again; the stored one is put back however
  // this ends, so a report leaves the saved record as it found it.
  struct TRestoreDraft {
    TNavoProbDamageDraftSettings& Stored;
    TNavoProbDamageDraftSettings Saved;
    ~TRestoreDraft() { Stored = std::move(Saved); }
  } const restore{FProb.DraftSettings(fdSummer), FProb.DraftSettings(fdSummer)};
  Destination.push_back("<Center>");
  // Drafts.
  const std::string input = w.RawText(655, "Input data");
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(w.Escape(input))}, {6}, {"center"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(w.Text(326, "Draught")), HTMLBold(w.Text(327, "Trim")),
                    HTMLBold(w.Text(4, "Displacement")), HTMLBold(w.Text(303, "VCG")), HTMLBold(w.Text(368, "GM"))},
                   {}, {"left", "right"}),
      HTMLTableRow(-1, {"", w.Length(), w.Length(), w.Weight(), w.Length(), w.Length()}, {}, {"left", "right"})};
  THTMLStringArray body;
  const auto row = [&](int32_t Name, const char* English, TNavoProbDamDraftType Draft, bool Centre) {
    const TNavoProbDamageDraftSettings& s = FProb.DraftSettings(Draft);
    const std::string na = w.Text(856, "N.A.");
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(w.Text(Name, English)), w.Number(s.Draft, 3), w.Number(s.Trim, 3),
                                 w.Number(s.InitialDisplacement, 2), Centre ? w.Number(s.VCG, 3) : na,
                                 Centre ? w.Number(s.GM, 3) : na},
                                {}, {"left", "right"}));
  };
  if (p.CalculationType == fcSOLAS2009 || dredger) row(615, "Light service draught", fdLightService, true);
  if (!dredger) {
    row(616, "Partial draught", fdPartial, true);
    row(617, "Deepest subdivision draught", fdSummer, true);
  } else if (p.HopperDensities.size() == 1) {
    const int32_t current = FProb.CurrentDensity;
    FProb.CurrentDensity = 0;
    FProb.Initialize(fdSummer, true);
    FProb.CurrentDensity = current;
    row(617, "Deepest subdivision draught", fdSummer, true);
  } else {
    FProb.Initialize(fdSummer, false);
    row(617, "Deepest subdivision draught", fdSummer, false);
  }
  TableBy(w, Destination, "75%", header, body, {}, input);

  // The ship.
  const auto line = [&w](const std::string& Caption, const std::string& Value, const std::string& Unit) {
    return HTMLTableRow(-1, {HTMLBold(Caption), Value, Unit}, {}, {"left", "right", "left"});
  };
  THTMLStringArray general{line(w.Text(876, "Type of ship"), w.Escape(GetVesselTypeName(FProb.VesselType())), "")};
  if (FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS) {
    general.push_back(line(w.Text(269, "N1"), std::to_string(p.N1), ""));
    general.push_back(line(w.Text(270, "N2"), std::to_string(p.N2), ""));
    general.push_back(line(w.Text(271, "N = N1 + 2*N2"), std::to_string(p.NumberOfPersons(FProb.VesselType())), ""));
    const TNavoWindSilhouette* wind =
        p.WindSilhouette >= 0 ? FProb.Owner()->LoadingHost().WindSilhouette(p.WindSilhouette) : nullptr;
    general.push_back(line(w.Text(416, "Wind silhouette"),
                           wind != nullptr ? w.Escape(wind->Description()) : w.Text(447, "No silhouette selected"),
                           ""));
    std::string moment;
    MomentUnitLabel(w.Units(), moment);
    general.push_back(line(w.Text(911, "Moment survival craft"), w.Number(p.MomentSurvivalCraft, 2),
                           HTMLItalic(moment)));
  }
  const TNavoSubdivisionRules rules = FProb.Rules();
  for (const auto& [n, e, v] : {std::tuple{647, "Aft terminal", rules.AftTerminal},
                                {648, "Forward terminal", rules.ForwardTerminal},
                                {649, "Subdivision length Ls", rules.SubdivisionLength()},
                                {654, "Subdivision beam B", rules.Breadth}, {663, "Hmax", rules.MaxDamageHeight()}})
    general.push_back(line(w.Text(n, e), w.Number(v, 3), w.Length()));
  Destination.push_back("<br>");
  TableBy(w, Destination, "75%", {}, general, {}, input);

  if (dredger) {
    const int32_t method = p.HopperStability == 0 ? 783 : 785;
    const int32_t overflow = p.OverflowMethod == 0 ? 524 : p.OverflowMethod == 1 ? 551 : 552;
    const THTMLStringArray settings{
        line(w.Text(700, "Hopper stability"), HTMLBold(w.Text(method, method == 783 ? "Lost buoyancy" : "Added weight")),
             ""),
        line(w.Text(553, "Overflow position"), HTMLBold(w.Text(overflow, "")), "")};
    Destination.push_back("<br>");
    TableBy(w, Destination, "75%", {HTMLTableRow(-1, {HTMLBold(w.Text(557, "Calculation settings"))}, {3}, {"left"})},
            settings, {}, input);
    // Loading per density, derived again each time.
    THTMLStringArray loadingHeader{
        HTMLTableRow(-1, {HTMLBold(w.Text(249, "Load case particulars"))}, {10}, {"center"}),
        HTMLTableRow(-1,
                     {HTMLBold(w.Text(680, "Density")), HTMLBold(w.Text(780, "Cargo")), HTMLBold(w.Text(301, "LCG")),
                      HTMLBold(w.Text(303, "VCG")), HTMLBold(w.Text(4, "Displacement")), HTMLBold(w.Text(301, "LCG")),
                      HTMLBold(w.Text(303, "VCG")), HTMLBold(w.Text(368, "GM")), HTMLBold(w.Text(504, "FSC")),
                      HTMLBold(w.Text(308, "GM'"))},
                     {}, {"right"}),
        HTMLTableRow(-1,
                     {"", w.Weight(), w.Length(), w.Length(), w.Weight(), w.Length(), w.Length(), w.Length(),
                      w.Length(), w.Length()},
                     {}, {"right"})};
    THTMLStringArray rows;
    for (size_t k = 0; k < FProb.Preferences().HopperDensities.size(); ++k) {
      // Derived into a copy: the stored loading of the density stays as the solve left it.
      TNavoDamStabHopperRecord h = FProb.Preferences().HopperDensities[k];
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
    TableBy(w, Destination, "75%", loadingHeader, rows, {}, input);
  }
  Destination.push_back("</Center>");
}

void TNavoProbDamageReports::CreateOpeningsTable(THTMLStringArray& Destination) const {
  CreateCriticalPointsTable(FProb.Owner()->ModelOwner(), {ctDownFlooding, ctWeatherTight, ctTankConnection},
                            Destination);
}

void TNavoProbDamageReports::CreateRequiredIndexTable(THTMLStringArray& Destination) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  const TNavoSubdivisionRules rules = FProb.Rules();
  const std::string title = w.RawText(644, "Required index R");
  const std::string indent = "&nbsp &nbsp &nbsp &nbsp &nbsp &nbsp ";
  const double ls = rules.SubdivisionLength();
  const bool passenger = FProb.VesselType() == fvPassenger || FProb.VesselType() == fvSPS;
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  const std::string r0 = old ? "(0.002+0.0009*Ls)^0.3333" : "1-(128/(Ls+152))";
  const std::string length = indent + w.Text(649, "Subdivision length Ls") + "=" + w.Number(ls, 3);
  THTMLStringArray body;
  const auto add = [&body](const std::string& Text) { body.push_back(HTMLTableRow(-1, {Text}, {}, {"left"})); };
  if (!passenger) {
    if (ls > 100) {
      add("R=" + r0);
      add(w.Text(819, "Where") + ":");
      add(length);
    } else if (ls >= 80) {
      add("R=1-(1/(1+0.01*Ls*(R0/(1-R0)))");
      add(w.Text(819, "Where") + ":");
      add(indent + (old ? "R0=" : " R0=") + r0);
      add(length);
    }
  }
  add(HTMLBold(w.Escape(title) + "=" + w.Number(rules.RequiredIndex(), Decimals())));
  TableBy(w, Destination, "100%", {HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {}, {"left"})}, body, {},
          title);
}

void TNavoProbDamageReports::CreateSubdivisionMatrix(THTMLStringArray& Destination,
                                                     TNavoHydrostaticsHeel Side) const {
  if (Side != hhPort && Side != hhStarboard) return;
  const TNavoProbDamageZoneList& zones = FProb.Zones(Side);
  if (zones.empty()) return;
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  std::vector<TFloatArray> b(zones.size()), h(zones.size());
  size_t m = 0, k = 0;
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  for (size_t i = 0; i < zones.size(); ++i) {
    zones[i]->ExtractBValues(b[i], FProb.SubdivisionBreadth / 2.0, [](const TNavoTank*) { return true; });
    float top = 0.0f;
    FProb.AssembleHValues(Side, static_cast<int32_t>(i + 1), 1, h[i], top);
    m = std::max(m, b[i].size() + 1);
    k = std::max(k, h[i].size());
  }
  const std::string sideName = Side == hhPort ? w.RawText(486, "Port side") : w.RawText(487, "Starboard side");
  const std::string title = w.RawText(621, "Subdivision matrix") + " " + LowerCase(sideName);
  std::vector<std::string> names{HTMLBold(w.Text(620, "Zone")), HTMLBold("X1"), HTMLBold("X2")};
  for (size_t i = 1; i <= m; ++i) names.push_back(HTMLBold("b" + std::to_string(i)));
  for (size_t i = 1; i <= k; ++i) names.push_back(HTMLBold("H" + std::to_string(i)));
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(w.Escape(title))}, {static_cast<int32_t>(m + k + 3)}, {"left"}),
      HTMLTableRow(-1, names, {}, {"right"})};
  THTMLStringArray body;
  for (size_t i = 0; i < zones.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i + 1), w.Number(zones[i]->X1, 3), w.Number(zones[i]->X2, 3)};
    for (float v : b[i]) cells.push_back(w.Number(v, 3));
    cells.push_back(old ? w.Text(605, "CL") : "0.5*B");
    cells.resize(m + 3);
    for (float v : h[i]) cells.push_back(w.Number(v, 3));
    cells.resize(m + k + 3);
    body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
  }
  TableBy(w, Destination, "100%", header, body, {}, title);
}

}  // namespace navo
