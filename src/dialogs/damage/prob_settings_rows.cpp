/*
 * Builds the cells of the four settings grids, one at a time, from the column, the record and a
 * few flags. Each grid has a header function going through BoldHeadCell and a body function that
 * starts from AlignedCell, fills in the text and decides whether the cell takes typing. A null
 * record is allowed throughout and yields a cell without the record's values. Nothing here changes
 * the model; edits are handled by the dialog that shows the cells.
 */
#include "dialogs/damage/prob_settings_rows.h"

#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_settings.h"
#include "foundation/user_strings.h"
#include "model/ship_units.h"
#include "stability/criterion_support.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The header rows of the settings' grids: bold text, the draughts' on the face colour,
// the dredger's centred.
TNavoGridCell BoldHeadCell(std::string Text, TColor Color, TAlignment Align) {
  TNavoGridCell cell;
  cell.Text = std::move(Text);
  cell.Style = fsBold;
  cell.Color = Color;
  cell.Align = Align;
  return cell;
}

TNavoGridCell AlignedCell(TAlignment Align) {
  TNavoGridCell cell;
  cell.Align = Align;
  return cell;
}

}  // namespace

// ---- the subdivision draughts ----

std::optional<TNavoProbDamDraftType> DraughtAtRow(int32_t Row) {
  // The array order is the row order, so row 2 is the partial draught; the range check below keeps
  // Row - 1 within 0 to 2.
  constexpr TNavoProbDamDraftType kRows[] = {fdLightService, fdPartial, fdSummer};
  if (Row < 1 || Row > 3) return std::nullopt;
  return kRows[Row - 1];
}

std::string DraughtName(TNavoProbDamDraftType Draft) {
  return GetUserString(Draft == fdLightService ? 615 : Draft == fdPartial ? 616 : 617);
}

TNavoGridCell DraughtHeaderCell(TNavoDraughtColumn Column) {
  // One string number per column, in the order of TNavoDraughtColumn. Count has no entry, so it is
  // tested before the array is read; a new column needs its heading at the same position.
  constexpr int32_t kHeads[] = {298, 326, 327, 4, 368, 303};
  const int32_t col = ColumnIndex(Column);
  return BoldHeadCell(Column == TNavoDraughtColumn::Count ? std::string() : GetUserString(kHeads[col]), clBtnFace,
                      taLeftJustify);
}

TNavoGridCell DraughtCell(TNavoDraughtColumn Column, TNavoProbDamDraftType Draft,
                          const TNavoProbDamageDraftSettings* Settings, int32_t WeightDecimals, bool Dredger) {
  using enum TNavoDraughtColumn;
  TNavoGridCell cell = AlignedCell(Column == Name ? taLeftJustify : taRightJustify);
  if (Column == Name) cell.Text = DraughtName(Draft);
  // Without settings only the name is filled in, but Editable below is still set, as it depends on
  // the column, draught and vessel type alone.
  if (Settings != nullptr) {
    if (Column == Draught) cell.Text = DecimalText(Settings->Draft, 3);
    if (Column == Trim) cell.Text = DecimalText(Settings->Trim, 3);
    if (Column == Displacement) cell.Text = DecimalText(Settings->TotalDisplacement, WeightDecimals);
    if (Column == GM) cell.Text = DecimalText(Settings->GM, 3);
    if (Column == VCG) cell.Text = DecimalText(Settings->VCG, 3);
  }
  // For a dredger this leaves draught, trim and GM open at light service, nothing at partial and
  // the draught alone at deepest. Other vessels can also type the GM at partial and deepest.
  cell.Editable = (Column == Draught && Draft != fdPartial) || (Column == Trim && Draft == fdLightService) ||
                  (Column == GM && (Draft == fdLightService || !Dredger));
  return cell;
}

// ---- the minor damage sets ----

TNavoGridCell MinorDamageHeaderCell(TNavoMinorDamageColumn Column) {
  // The leading 0 only keeps the positions in line with the enum: Number has no heading and is
  // excluded by named, as is Count, which would read past the end.
  constexpr int32_t kHeads[] = {0, 298, 299, 438, 439, 1049, 1050, 1051, 1017};
  const int32_t col = ColumnIndex(Column);
  const bool named = Column != TNavoMinorDamageColumn::Number && Column != TNavoMinorDamageColumn::Count;
  return BoldHeadCell(named ? GetUserString(kHeads[col]) : std::string(), -1, taLeftJustify);
}

TNavoGridCell MinorDamageCell(TNavoMinorDamageColumn Column, int32_t RowNumber, const TNavoProbDamageMinorDamageSet* Set,
                              bool Solas2009) {
  using enum TNavoMinorDamageColumn;
  TNavoGridCell cell = AlignedCell(Column == Description ? taLeftJustify : taRightJustify);
  // The kind is set before the null test, so a row without a set still looks like a drop-down in
  // these two columns.
  if (Column == Type) cell.Kind = ctDropDownGrayed;
  if (Column == Side) cell.Kind = ctDropDown;
  if (Set == nullptr) return cell;
  switch (Column) {
    case Number: cell.Text = std::to_string(RowNumber); break;
    case Description: cell.Text = Set->Description(); break;
    case Type: cell.Text = GetMinorDamageTypeName(Set->DamageType()); break;
    case Aft: cell.Text = DecimalText(Set->AftBoundary(), 3); break;
    case Forward: cell.Text = DecimalText(Set->ForwardBoundary(), 3); break;
    case Inside: cell.Text = DecimalText(Set->InnerBoundary(), 3); break;
    // The limit itself is not included: 9999.0 is shown as a number, 10000 as "SHELL".
    case Outside: cell.Text = Set->OuterBoundary() > 9999.0f ? "SHELL" : DecimalText(Set->OuterBoundary(), 3); break;
    case Side: cell.Text = GetCompartmentSideName(Set->Side()); break;
    // Both sides are added: 4 port and 3 starboard damages show "7".
    case Damages: cell.Text = std::to_string(Set->NumberOfPortDamages() + Set->NumberOfStarboardDamages()); break;
    case Count: break;
  }
  const bool typed = Column == Description || Column == Aft || Column == Forward || Column == Inside ||
                     Column == Outside || Column == Side;
  cell.Editable = Solas2009 && typed;
  return cell;
}

// ---- the spoil densities ----

TNavoGridCell DensityHeaderCell(TNavoDensityColumn Column) {
  std::string text;
  if (Column == TNavoDensityColumn::Density) text = GetUserString(680);
  if (Column == TNavoDensityColumn::GM) text = GetUserString(308);
  if (Column == TNavoDensityColumn::Use) text = GetUserString(832);
  return BoldHeadCell(std::move(text), -1, taCenter);
}

TNavoGridCell DensityCell(TNavoDensityColumn Column, int32_t RowNumber, const TNavoDamStabHopperRecord* Record,
                          bool Dredger) {
  using enum TNavoDensityColumn;
  TNavoGridCell cell = AlignedCell(taRightJustify);
  if (Column == Use) {
    // The check box is drawn even in a row without a record, then unticked; the grey kind marks
    // vessels that are no dredger.
    cell.Kind = Dredger ? ctCheckBox : ctCheckBoxGrayed;
    cell.Align = taCenter;
    cell.Checked = Record != nullptr && Record->Calculate;
  }
  if (Record == nullptr) return cell;
  if (Column == Number) cell.Text = std::to_string(RowNumber);
  if (Column == Density) cell.Text = DecimalText(Record->HopperDensity, 4);
  if (Column == GM) cell.Text = DecimalText(Record->CalculationGM, 3);
  // Use is left out because its box is toggled by a press and not by typing.
  cell.Editable = Dredger && (Column == Density || Column == GM);
  return cell;
}

// ---- the hopper contents ----

TNavoGridCell HopperHeaderCell(TNavoHopperColumn Column) {
  std::string text;
  if (Column == TNavoHopperColumn::Hopper) text = GetUserString(881);
  if (Column == TNavoHopperColumn::Spoil) text = GetUserString(880);
  return BoldHeadCell(std::move(text), -1, taCenter);
}

TNavoGridCell HopperCell(TNavoHopperColumn Column, int32_t RowNumber, const TNavoHopperContents* Entry,
                         int32_t WeightDecimals) {
  using enum TNavoHopperColumn;
  TNavoGridCell cell = AlignedCell(Column == Hopper ? taLeftJustify : taRightJustify);
  if (Entry == nullptr) return cell;
  if (Column == Number) cell.Text = std::to_string(RowNumber);
  // An entry can lack a tank; its name is then empty while the number and the weight still show.
  if (Column == Hopper) cell.Text = Entry->Tank != nullptr ? Entry->Tank->GetDescription() : std::string();
  if (Column == Spoil) cell.Text = DecimalText(Entry->Contents, WeightDecimals);
  // Depends on the column only, with no vessel type test as in DensityCell.
  cell.Editable = Column == Spoil;
  return cell;
}

}  // namespace navo
