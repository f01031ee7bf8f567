/*
 * Turns the per-side damage counts and the required index into the text and look of one grid cell
 * at a time. Cell asks InfoCellText for the text, which picks a heading, a row name, a count or a
 * sum, and then sets weight and alignment from the position alone. Nothing is stored, so each call
 * reflects the current counts.
 */
#include "dialogs/damage/prob_information_rows.h"

#include "foundation/user_strings.h"

namespace navo {

namespace {

int32_t SideCount(const TNavoProbInfoCounts& Counts, TNavoProbInfoRow Row) {
  switch (Row) {
    case TNavoProbInfoRow::Zones: return Counts.Zones;
    case TNavoProbInfoRow::Cases: return Counts.Cases;
    case TNavoProbInfoRow::UniqueCases: return Counts.UniqueCases;
    case TNavoProbInfoRow::MinorDamages: return Counts.MinorDamages;
    default: return 0;
  }
}

std::string InfoRowName(TNavoProbInfoRow Row) {
  switch (Row) {
    case TNavoProbInfoRow::Zones: return GetUserString(758);
    case TNavoProbInfoRow::Cases: return GetUserString(628);
    case TNavoProbInfoRow::UniqueCases: return GetUserString(759);
    case TNavoProbInfoRow::MinorDamages: return GetUserString(1021);
    case TNavoProbInfoRow::RequiredIndex: return GetUserString(644);
    default: return std::string();
  }
}

std::string InfoColumnName(TNavoProbInfoColumn Column) {
  switch (Column) {
    case TNavoProbInfoColumn::Port: return GetUserString(486);
    case TNavoProbInfoColumn::Starboard: return GetUserString(487);
    case TNavoProbInfoColumn::Total: return GetUserString(37);
    default: return std::string();
  }
}

// The order of the tests matters: the header row goes first, so its Name cell comes out empty, and
// the Name column goes before RequiredIndex, so that row still gets its name.
std::string InfoCellText(const TNavoProbInfoRows& Rows, TNavoProbInfoColumn Column, TNavoProbInfoRow Row) {
  if (Row == TNavoProbInfoRow::Count || Column == TNavoProbInfoColumn::Count) return std::string();
  if (Row == TNavoProbInfoRow::Header) return InfoColumnName(Column);
  if (Column == TNavoProbInfoColumn::Name) return InfoRowName(Row);
  if (Row == TNavoProbInfoRow::RequiredIndex) return Column == TNavoProbInfoColumn::Total ? Rows.RequiredIndex : "";
  switch (Column) {
    case TNavoProbInfoColumn::Port: return std::to_string(SideCount(Rows.Port, Row));
    case TNavoProbInfoColumn::Starboard: return std::to_string(SideCount(Rows.Starboard, Row));
    case TNavoProbInfoColumn::Total:
      // With 12 port and 11 starboard cases the total reads "23"; Zones stays blank here.
      return Row == TNavoProbInfoRow::Zones ? "" : std::to_string(SideCount(Rows.Port, Row) + SideCount(Rows.Starboard, Row));
    default: return std::string();
  }
}

}  // namespace

TNavoGridCell TNavoProbInfoRows::Cell(TNavoProbInfoColumn Column, TNavoProbInfoRow Row) const {
  TNavoGridCell cell;
  cell.Text = InfoCellText(*this, Column, Row);
  const bool header = Row == TNavoProbInfoRow::Header, name = Column == TNavoProbInfoColumn::Name;
  if (header || name) cell.Style = fsBold;
  // The header test comes first, so the top left cell is centred, not left aligned.
  cell.Align = header ? taCenter : name ? taLeftJustify : taRightJustify;
  return cell;
}

}  // namespace navo
