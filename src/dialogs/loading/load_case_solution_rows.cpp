/*
 * Turns a load case into the text, colour and alignment of single grid cells, without touching a
 * widget. The functions keep no state: each call reads the case afresh, so a repaint is enough to
 * show a new solution. Results of the equilibrium and criteria grids appear only after
 * SolvedToEquilibrium agrees, while the stability table shows whatever curve points the solution
 * holds. For the criteria, CriteriaRowsOf first flattens sections and criteria into rows, and
 * CriteriaText and CriteriaLook then work on one such row.
 */
#include "dialogs/loading/load_case_solution_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

constexpr TColor kSolutionHeader = RGBColor(150, 150, 150);
constexpr TColor kAngleColumn = RGBColor(192, 192, 192);
constexpr TColor kSuggestionValue = RGBColor(201, 186, 160);

// Both conditions count: a case that was solved without finding an equilibrium is treated like an
// unsolved one. A null case gives false, so callers may pass it unchecked.
bool SolvedToEquilibrium(const TNavoLoadCase* Case) {
  return Case != nullptr && Case->Solved() && Case->EquilibriumFound();
}

}  // namespace

std::string EquilibriumText(const TNavoLoadCase* Case, TEquilibriumCol Col, int32_t Row) {
  static const int32_t left[kEquilibriumRows] = {451, 452, 453, 327, 703};
  static const int32_t right[kEquilibriumRows] = {437, 364, 365, 366, 550};
  // Guards the caption and value arrays below, which are indexed directly by Row.
  if (Row < 0 || Row >= kEquilibriumRows) return {};
  switch (Col) {
    case TEquilibriumCol::PositionLabel: return GetUserString(left[Row]);
    case TEquilibriumCol::StabilityLabel: return GetUserString(right[Row]);
    case TEquilibriumCol::Gap: return {};
    // The two value columns leave the switch here, because they need a solved case while the
    // captions above do not.
    case TEquilibriumCol::Position:
    case TEquilibriumCol::Stability: break;
    case TEquilibriumCol::Count: break;
  }
  if (!SolvedToEquilibrium(Case)) return "-";
  const TNavoLoadCaseSolution& s = Case->Solution();
  if (Col == TEquilibriumCol::Position) {
    // The last row is the heel angle, which is written with its side and two decimals. Returning
    // here keeps Row within 0 to 3 for the array of four below.
    if (Row == 4) return FormatWithSide(2, s.AngleOfHeel);
    const float position[4] = {s.TAft, s.Draft, s.TForward, s.Trim};
    return report_text::Number(position[Row], 3);
  }
  // Max VCG can be absent even in a solved case, so it has a check of its own; MaxVCGMissingText
  // supplies the reason for this dash.
  if (Row == 4 && !MaxVCGFound(s)) return "-";
  const float stability[kEquilibriumRows] = {s.KM_0, s.GMSolid_Te, s.GG_Acc_Te, s.GM_Te, s.MaxVCG};
  return report_text::Number(stability[Row], 3);
}

std::string MaxVCGMissingText(const TNavoLoadCase* Case) {
  if (!SolvedToEquilibrium(Case) || MaxVCGFound(Case->Solution())) return {};
  const std::string& why = Case->Solution().MaxVCGMissing;
  return why.empty() ? std::string() : GetUserString(550) + ": " + why;
}

int32_t StabilityTableColumnCount(const TNavoLoadCase& Case) {
  // The column's index plus one is the count: GZ has index 4 and gives 5 columns, WaterOnCargo has
  // index 6 and gives 7. This works because the two cargo columns come last in the enum.
  return ColumnIndex(Case.ContainsOpenTanks() ? TStabilityTableCol::WaterOnCargo : TStabilityTableCol::GZ) + 1;
}

std::string StabilityTableText(const TNavoLoadCase& Case, TStabilityTableCol Col, int32_t Row, TNavoUnitType Units,
                               int32_t WeightDecimals) {
  using C = TStabilityTableCol;
  if (Row == 0) return ColumnHeaderText(kStabilityTableColumns, ColumnIndex(Col));
  if (Row == 1) {
    if (Col == C::Angle) return UnitText(AngleUnitLabel, Units);
    const bool weight = Col == C::Displacement || Col == C::Cargo || Col == C::WaterOnCargo;
    return UnitText(weight ? WeightUnitLabel : LengthUnitLabel, Units);
  }
  const TNavoLoadCaseSolution& s = Case.Solution();
  // Two heading rows precede the data, so grid row 2 is curve point 0. A row past the last point
  // gives empty text.
  const int32_t i = Row - 2;
  if (i >= s.NGZData()) return {};
  const TNavoLoadCaseData& d = s.Stabilitydata[static_cast<size_t>(i)];
  switch (Col) {
    case C::Angle: return FormatWithSide(2, d.Angle);
    case C::Draught: return report_text::Number(d.Draft, 3);
    case C::Trim: return report_text::Number(d.Trim, 3);
    case C::Displacement: return report_text::Number(d.Displacement, WeightDecimals);
    case C::GZ: return report_text::Number(d.GZ, 3);
    case C::Cargo: return report_text::Number(d.HopperWeight, WeightDecimals);
    case C::WaterOnCargo: return report_text::Number(d.WaterWeight, WeightDecimals);
    case C::Count: break;
  }
  return {};
}

void StabilityTableLook(TStabilityTableCol Col, int32_t Row, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = ColumnRule<TStabilityTableCol>(kStabilityTableColumns, Col).Align;
  if (Row <= 1) {
    cell.Kind = ctHeader;
    cell.Color = kSolutionHeader;
    cell.Style = Row == 0 ? TFontStyles{fsBold} : TFontStyles{fsItalic};
  } else if (Col == TStabilityTableCol::Angle) {
    cell.Kind = ctHeader;
    cell.Color = kAngleColumn;
  }
}

std::vector<TCriteriaRow> CriteriaRowsOf(const TNavoLoadCase* Case) {
  std::vector<TCriteriaRow> rows;
  if (Case == nullptr) return rows;
  for (TNavoCriterionSection* s : Case->Criteria()) {
    if (s == nullptr) continue;
    // Criterion -1 marks the section's heading row. A section with two criteria yields three rows:
    // -1, 0 and 1. The rows hold plain pointers to the sections, so they are valid only as long as
    // the case keeps those.
    rows.push_back({s, -1});
    for (int32_t i = 0; i < s->Count(); ++i) rows.push_back({s, i});
  }
  return rows;
}

std::string CriteriaText(const TNavoLoadCase& Case, const TCriteriaRow& Row, TCriteriaCol Col) {
  if (Row.Criterion < 0) return Col == TCriteriaCol::Criterion ? Row.Section->Description() : std::string();
  TNavoCriterionbase* c = Row.Section->Items(Row.Criterion);
  if (Col == TCriteriaCol::Criterion) return "   " + std::to_string(Row.Criterion + 1) + ". " + c->Description();
  // The descriptions above are shown for any case, but a verdict needs an equilibrium.
  if (!SolvedToEquilibrium(&Case)) return {};
  return c->NotAssessed() ? NotAssessedText() : YesNoText(c->Complies());
}

void CriteriaLook(const TNavoLoadCase& Case, const TCriteriaRow& Row, TCriteriaCol Col, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  if (Row.Criterion < 0) {
    cell.Kind = ctHeader;
    cell.Color = kSolutionHeader;
    cell.Style = fsBold;
  } else if (Col == TCriteriaCol::Verdict && SolvedToEquilibrium(&Case)) {
    cell.Style = fsBold;
    cell.Align = taCenter;
    const TNavoCriterionbase* c = Row.Section->Items(Row.Criterion);
    // NotAssessed is asked first, so a criterion that was not assessed turns silver and never
    // takes the green or red of a verdict.
    cell.Color = c->NotAssessed() ? clSilver : c->Complies() ? RGBColor(0, 255, 0) : clRed;
  }
}

void SuggestionLook(TSuggestionCol Col, int32_t Row, const std::string& Value, TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = ColumnRule<TSuggestionCol>(kSuggestionColumns, Col).Align;
  if (Row == ColumnIndex(TSuggestionRow::Header)) {
    cell.Kind = ctHeader;
    cell.Color = kSolutionHeader;
    cell.Style = fsBold;
    return;
  }
  if (Col == TSuggestionCol::Label || Col == TSuggestionCol::Value) cell.Style = fsBold;
  if (Col == TSuggestionCol::Unit) cell.Style = fsItalic;
  // The dash stands for no suggestion, so the highlight marks real values only. The test compares
  // the exact text that ShowSuggestion writes.
  if (Col == TSuggestionCol::Value && Value != "-") cell.Color = kSuggestionValue;
}

}  // namespace navo
