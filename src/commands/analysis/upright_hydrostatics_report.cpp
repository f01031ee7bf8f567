#include "commands/analysis/upright_hydrostatics_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

#include "commands/command_guards.h"
#include "foundation/user_string_format.h"
#include "ship/hydrostatics/hydrostatics_tables.h"
#include "ship/hydrostatics/not_computed_text.h"
#include "foundation/parallel_for.h"
#include "geometry/units.h"
#include "loading/solver/report_text.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/settings_from_project.h"
#include "report/html_entities.h"
#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

using report_text::Text;

using TFormat = TNavoColumnFormat;
using TData = TNavoHydrostaticsData;

float FreshWaterDisplacement(const TData& D, TNavoUnitType Units) { return WeightOfVolume(Units, D.TotVolume, 1.0f); }

const std::vector<TNavoHydrostaticsColumn> kColumns = {
    {hrDraft, 326, LengthUnitLabelHTML, nullptr, TFormat::Fixed3, 0, false},
    {hrLwl, 456, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.LengthWaterline; },
     TFormat::Fixed3, 17, false},
    {hrBwl, 457, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.BeamWaterline; },
     TFormat::Fixed3, 18, false},
    {hrMouldedVol, 778, VolumeUnitLabelHTML,
     [](const TData& D, TNavoUnitType) { return D.MouldedVolume; }, TFormat::Weight, 777, false},
    {hrTotVol, 350, VolumeUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.TotVolume; },
     TFormat::Weight, 3, false},
    {hrDisplFW, 928, WeightUnitLabelHTML, FreshWaterDisplacement, TFormat::Weight, 929, false},
    {hrDisplSW, 458, WeightUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.Displacement; },
     TFormat::Weight, 4, false},
    {hrLcb, 459, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.CenterOfBuoyancy.X; },
     TFormat::Fixed3, 11, true},
    {hrVcb, 461, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.CenterOfBuoyancy.Z; },
     TFormat::Fixed3, 12, false},
    {hrTCB, 460, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.CenterOfBuoyancy.Y; },
     TFormat::Fixed3, 474, false},
    {hrCb, 462, nullptr, [](const TData& D, TNavoUnitType) { return D.BlockCoefficient; },
     TFormat::Coefficient, 7, false},
    {hrAm, 463, AreaUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.Mainframearea; },
     TFormat::Area, 14, false},
    {hrCm, 464, nullptr, [](const TData& D, TNavoUnitType) { return D.MainframeCoeff; },
     TFormat::Coefficient, 15, false},
    {hrAw, 465, AreaUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.Waterplanearea; },
     TFormat::Area, 19, false},
    {hrCw, 466, nullptr, [](const TData& D, TNavoUnitType) { return D.WaterplaneCoeff; }, TFormat::Coefficient,
     20, false},
    {hrLcf, 467, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.WaterplaneCOG.X; },
     TFormat::Fixed3, 21, true},
    {hrCp, 468, nullptr, [](const TData& D, TNavoUnitType) { return D.PrismCoefficient; },
     TFormat::Coefficient, 8, false},
    {hrS, 469, AreaUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.WettedSurface; }, TFormat::Area,
     10, false},
    {hrKmt, 470, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.KMtransverse; },
     TFormat::Fixed3, 26, false},
    {hrKml, 471, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.KMlongitudinal; },
     TFormat::Fixed2, 27, false},
    {hrMCT, 475, MCTUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.MomentToChangeTrimUnit; },
     TFormat::Automatic, 476, false},
    {hrIt, 472, InertiaUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.WaterplaneMomInertia.X; },
     TFormat::Inertia, 23, false},
    {hrIl, 473, InertiaUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.WaterplaneMomInertia.Y; },
     TFormat::Inertia, 24, false},
    {hrBMt, 883, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.BMtransverse; },
     TFormat::Fixed3, 316, false},
    {hrBMl, 884, LengthUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.BMLongitudinal; },
     TFormat::Fixed3, 317, false},
    {hrTpcm, 885, TPCUnitLabelHTML, [](const TData& D, TNavoUnitType) { return D.TonImmersionUnit; },
     TFormat::Fixed3, 946, false},
};

std::string ColumnValue(const TNavoShip& Ship, TFormat Format, float Value) {
  if (!std::isfinite(Value)) return "-";
  switch (Format) {
    case TFormat::Fixed3: return report_text::Number(Value, 3);
    case TFormat::Fixed2: return report_text::Number(Value, 2);
    case TFormat::Weight: return report_text::Number(Value, Ship.WeightDecimals());
    case TFormat::Area: return report_text::Number(Value, Ship.AreaDecimals());
    case TFormat::Inertia: return report_text::Number(Value, Ship.MomentInertiaDecimals());
    case TFormat::Automatic: return report_text::Number(Value, -1);
    case TFormat::Coefficient: return FormatCoefficient(Value);
  }
  return "-";
}

std::vector<const TNavoHydrostaticsColumn*> VisibleColumns(const TNavoShip& Ship) {
  std::vector<const TNavoHydrostaticsColumn*> columns;
  for (const TNavoHydrostaticsReportRecord& r : Ship.Preferences().FHydrostaticsReport)
    if (r.Visible && r.Item >= 0 && r.Item < kHydrostaticsReportItemCount)
      columns.push_back(&kColumns[static_cast<size_t>(r.Item)]);
  return columns;
}

// About how wide Text sets in the report's sans-serif type at Points, in points (tags
// left out): the report is written before it is laid out, yet a table of many columns
// has to be split before they run past the paper's edge. Widths of the metric-compatible
// sans, per em.
double SetWidth(const std::string& Text, double Points, bool Bold) {
  double em = 0;
  bool tag = false;
  for (const char c : Text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '<') tag = true;
    if (tag) {
      tag = c != '>';
      continue;
    }
    if (std::isdigit(u) != 0) em += 0.556;
    else if (std::strchr(".,:;'!|il ", c) != nullptr) em += 0.278;
    else if (std::strchr("-()/*^", c) != nullptr) em += 0.333;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') em += 0.833;
    else if (std::isupper(u) != 0) em += 0.722;
    else em += 0.556;
  }
  return em * Points * (Bold ? 1.1 : 1.0);
}

// The width of a column: its widest value, unit or head (a head wraps at its blanks), and
// the cell's padding.
double ColumnWidth(const std::string& Head, const std::string& Unit, const std::vector<std::string>& Values,
                   bool BoldValues, int32_t FontSize) {
  double width = SetWidth(Unit, FontSize + 1, false);
  std::istringstream words(Head);
  for (std::string word; words >> word;) width = std::max(width, SetWidth(word, FontSize + 1, true));
  for (const std::string& v : Values) width = std::max(width, SetWidth(v, FontSize, BoldValues));
  constexpr double padding = 4;
  return width + padding;
}

// The report's page is 8 inches wide, its text 82 % of that; the estimate of the widths
// is kept a tenth short of it.
constexpr double kTableRoomPoints = 0.9 * 0.82 * 8 * 72;

// The columns in tables that fit the page: each table holds the draught (when shown) and
// as many of the other columns, in order, as the room takes; at least one.
std::vector<std::vector<size_t>> TableColumns(const std::vector<const TNavoHydrostaticsColumn*>& Columns,
                                              const std::vector<double>& Widths) {
  std::vector<size_t> draught, others;
  for (size_t c = 0; c < Columns.size(); ++c) (Columns[c]->Item == hrDraft ? draught : others).push_back(c);
  double fixed = 0;
  for (size_t c : draught) fixed += Widths[c];
  std::vector<std::vector<size_t>> tables;
  double used = 0;
  for (size_t c : others) {
    if (tables.empty() || (tables.back().size() > draught.size() && used + Widths[c] > kTableRoomPoints)) {
      tables.push_back(draught);
      used = fixed;
    }
    tables.back().push_back(c);
    used += Widths[c];
  }
  if (tables.empty()) tables.push_back(draught);
  return tables;
}

void AppendDraftTable(TNavoShip& Ship, const TNavoUprightHydrostatics& Result,
                      const std::vector<const TNavoHydrostaticsColumn*>& Columns, std::vector<std::string>& Lines) {
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  const TNavoPreferences& prefs = Ship.Preferences();
  const int32_t fontSize = prefs.FHTMLReportFontSize - 1;
  // Every cell's text first, column by column: the widths decide how the columns are
  // shared out over tables.
  std::vector<std::string> heads, unitRow;
  std::vector<std::vector<std::string>> values(Columns.size());
  for (const TNavoHydrostaticsColumn* c : Columns) {
    heads.push_back(HTMLUserString(c->Head));
    unitRow.push_back(UnitText(c->Unit, units));
  }
  for (const TNavoHydrostaticTableRow& row : Result.Rows) {
    // Nothing under water, or water taken in through an opening, leaves no values worth
    // showing, only the draught: the engine stops part way and what it leaves is no result.
    const bool empty = row.Errors.Contains(feNothingSubmerged) || row.Errors.Contains(feMakingWater);
    for (size_t k = 0; k < Columns.size(); ++k) {
      const TNavoHydrostaticsColumn* c = Columns[k];
      values[k].push_back(c->Value == nullptr ? report_text::Number(row.Draft, 3)
                          : empty             ? "-"
                                              : ColumnValue(Ship, c->Format, c->Value(row.Data, units)));
    }
  }
  std::vector<double> widths;
  for (size_t k = 0; k < Columns.size(); ++k)
    widths.push_back(ColumnWidth(heads[k], unitRow[k], values[k], Columns[k]->Value == nullptr, fontSize));
  const std::vector<std::vector<size_t>> tables = TableColumns(Columns, widths);
  for (size_t t = 0; t < tables.size(); ++t) {
    const std::vector<size_t>& columns = tables[t];
    std::vector<std::string> headCells, unitCells;
    for (size_t k : columns) {
      headCells.push_back(HTMLBold(heads[k]));
      unitCells.push_back(unitRow[k]);
    }
    const THTMLStringArray header{
        HTMLTableRow(-1,
                     {report_text::Title(HTMLUserString(327) + ": " + report_text::Number(Result.Trim, 3) + " " +
                                         UnitText(LengthUnitLabelHTML, units))},
                     {static_cast<int32_t>(columns.size())}, {"right"}),
        HTMLTableRow(-1, headCells, {}, {"right"}), HTMLTableRow(-1, unitCells, {}, {"right"})};
    THTMLStringArray body;
    for (size_t r = 0; r < Result.Rows.size(); ++r) {
      std::vector<std::string> cells;
      for (size_t k : columns) cells.push_back(Columns[k]->Value == nullptr ? HTMLBold(values[k][r]) : values[k][r]);
      body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
      if ((r + 1) % 5 == 0) body.push_back(HTMLTableRow(-1, std::vector<std::string>(columns.size()), {}, {}));
    }
    if (t > 0) Lines.push_back("<br>");
    // Each table has a bookmark of its own: the one trim's table split in two would give
    // two of the same name.
    std::string unit;
    LengthUnitLabel(units, unit);
    const std::string trim = report_text::Text(327) + ": " + report_text::Number(Result.Trim, 3) + " " + unit;
    HTMLTable(Lines, "100%", prefs.FHTMLShowTableBorders ? 1 : 0, ftBox, "groups", fontSize, header, body, {},
              t == 0 ? trim : FormatUserString(1557, {trim}));
  }
}

void AppendNotes(const TNavoShip& Ship, const TNavoUprightHydrostatics& Result, std::vector<std::string>& Lines) {
  Lines.push_back("<br>");
  Lines.push_back(HTMLUserString(52) + "<br>");
  Lines.push_back((Ship.ProjectSettings().ProjectCoefficients() == fcActualData
                       ? HTMLUserString(53)
                       : HTMLUserString(54)) +
                  "<br>");
  if (Result.MakingWater && !Result.Rows.empty()) {
    const std::string why = UprightNotComputedText(Result.Rows.back().Errors, Result.Rows.back().Draft,
                                                   Ship.ProjectSettings().ProjectUnits());
    Lines.push_back(EscapeHTML(FormatUserString(1558, {why})) + "<br>");
  }
  Lines.push_back("<br>");
}

void AppendNomenclature(const TNavoShip& Ship, const std::vector<const TNavoHydrostaticsColumn*>& Columns,
                        std::vector<std::string>& Lines) {
  const THTMLStringArray header{
      HTMLTableRow(-1, {report_text::Title(HTMLUserString(744))}, {2}, {})};
  THTMLStringArray body;
  for (const TNavoHydrostaticsColumn* c : Columns) {
    if (c->Item == hrDraft) continue;
    std::string text = HTMLUserString(c->Nomenclature);
    if (c->FromAftPerpendicular) text += ", " + HTMLUserString(55);
    body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(c->Head)), HTMLItalic(text)}, {}, {}));
  }
  HTMLTable(Lines, "100%", 0, ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, header, body, {},
            Text(744));
}

}  // namespace

std::string FormatCoefficient(float Value) {
  if (!std::isfinite(Value) || Value <= -0.001f || Value >= 1.001f) return "-";
  return report_text::Number(Value, 3);
}

bool CalculateUprightHydrostatics(TNavoShip& Ship, const std::vector<float>& Drafts, float Trim,
                                  TNavoUprightHydrostatics& Result, const std::function<bool(uint32_t)>& Step,
                                  unsigned Threads) {
  Result = TNavoUprightHydrostatics();
  Result.Trim = Trim;
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  TNavoModelTanks nonBuoyant;
  Ship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  TNavoHydrostaticPosition position;
  position.Trim = Trim;
  position.Wave.Assign(project.FWavesettings);
  position.NonBuoyantTanks = &nonBuoyant;
  // Blocks of a few draughts per worker: progress between them, and a stop at the first
  // draught that takes in water wastes at most one block.
  const size_t block = std::max<size_t>(1, 2 * static_cast<size_t>(ParallelWorkers(Drafts.size(), Threads)));
  for (size_t first = 0; first < Drafts.size(); first += block) {
    const std::vector<float> part(Drafts.begin() + static_cast<std::ptrdiff_t>(first),
                                  Drafts.begin() + static_cast<std::ptrdiff_t>(std::min(Drafts.size(), first + block)));
    for (TNavoHydrostaticTableRow& row : CalculateHydrostaticTable(hull, settings, part, position, Threads)) {
      Result.Rows.push_back(row);
      if (row.Errors.Contains(feMakingWater)) {
        Result.MakingWater = true;
        return true;
      }
    }
    if (Step && !Step(static_cast<uint32_t>(part.size()))) return false;
  }
  return true;
}

void WriteUprightHydrostaticsReport(TNavoShip& Ship, const TNavoUprightHydrostatics& Result,
                                    std::vector<std::string>& Lines) {
  BeginCommandReport(Ship, Lines, Text(353), "H2");
  SaveProjectSettingsToHTML(Ship, Lines);
  Ship.TankList().Report_NonBuoyantTanks(Lines);
  AppendWaveInput(Ship, Ship.ProjectSettings().FWavesettings, Lines);
  const std::vector<const TNavoHydrostaticsColumn*> columns = VisibleColumns(Ship);
  if (!columns.empty()) AppendDraftTable(Ship, Result, columns, Lines);
  AppendNotes(Ship, Result, Lines);
  AppendNomenclature(Ship, columns, Lines);
  EndCommandReport(Lines);
}

}  // namespace navo
