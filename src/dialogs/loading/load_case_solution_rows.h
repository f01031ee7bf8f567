// The load-case editor's solution grids, without widgets: the equilibrium summary, the
// table of the stability curve, the criteria verdicts and the weight suggestion for the
// current item. Per column the text and look of a cell, read from the active case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "geometry/units.h"  // TNavoUnitType

namespace navo {

class TNavoCriterionSection;
class TNavoLoadCase;

// The equilibrium summary: floating position on the left, stability on the right.
enum class TEquilibriumCol : int32_t { PositionLabel, Position, Gap, StabilityLabel, Stability, Count };
inline constexpr TGridColumnRule kEquilibriumColumns[] = {
    {0, 0.3f, taLeftJustify}, {0, 0.2f, taRightJustify},  {0, 0.02f, taLeftJustify},
    {0, 0.3f, taLeftJustify}, {0, 0.18f, taRightJustify},
};
inline constexpr int32_t kEquilibriumRows = 5;
// "-" for a value of a case not solved to an equilibrium (or no case).
std::string EquilibriumText(const TNavoLoadCase* Case, TEquilibriumCol Col, int32_t Row);
// Why Max VCG' is a dash in a case solved to an equilibrium: the criteria that give no
// limit; empty when it has a value or the case is not solved.
std::string MaxVCGMissingText(const TNavoLoadCase* Case);

// The table of the stability curve: a row of headers and one of units, then a row per angle.
enum class TStabilityTableCol : int32_t { Angle, Draught, Trim, Displacement, GZ, Cargo, WaterOnCargo, Count };
inline constexpr TGridColumnRule kStabilityTableColumns[] = {
    {295, 0.15f, taLeftJustify},  {326, 0.15f, taRightJustify}, {327, 0.15f, taRightJustify},
    {4, 0.18f, taRightJustify},   {328, 0.15f, taRightJustify}, {780, 0.18f, taRightJustify},
    {779, 0.17f, taRightJustify},
};
// The columns shown: the cargo columns only for a case with open tanks.
int32_t StabilityTableColumnCount(const TNavoLoadCase& Case);
std::string StabilityTableText(const TNavoLoadCase& Case, TStabilityTableCol Col, int32_t Row, TNavoUnitType Units,
                               int32_t WeightDecimals);
void StabilityTableLook(TStabilityTableCol Col, int32_t Row, TNavoGridCell& Look);

// The criteria of the case: a row per section, then one per criterion of it.
enum class TCriteriaCol : int32_t { Criterion, Verdict, Count };
inline constexpr TGridColumnRule kCriteriaColumns[] = {{0, 0.8f, taLeftJustify}, {0, 0.2f, taLeftJustify}};
struct TCriteriaRow {
  TNavoCriterionSection* Section = nullptr;
  int32_t Criterion = -1;  // -1: the section's own row
};
std::vector<TCriteriaRow> CriteriaRowsOf(const TNavoLoadCase* Case);
std::string CriteriaText(const TNavoLoadCase& Case, const TCriteriaRow& Row, TCriteriaCol Col);
void CriteriaLook(const TNavoLoadCase& Case, const TCriteriaRow& Row, TCriteriaCol Col, TNavoGridCell& Look);

// The weight suggested for the current item, and the tank filling it makes.
enum class TSuggestionCol : int32_t { Label, Value, Difference, Unit, Count };
enum class TSuggestionRow : int32_t { Header, Weight, Filling };
inline constexpr TGridColumnRule kSuggestionColumns[] = {
    {1015, 0.40f, taLeftJustify},
    {442, 0.20f, taRightJustify},
    {1014, 0.25f, taRightJustify},
    {0, 0.20f, taRightJustify},
};
inline constexpr int32_t kSuggestionRows = 3;
// Value: the text of the row's value cell ("-" without a suggestion).
void SuggestionLook(TSuggestionCol Col, int32_t Row, const std::string& Value, TNavoGridCell& Look);

}  // namespace navo
