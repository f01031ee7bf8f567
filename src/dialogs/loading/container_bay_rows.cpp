/*
 * Turns container bays and their rows into the texts, looks and edit permissions of two grids. The
 * bay grid picks a property of a bay by column; the row grid picks a container row by column and a
 * property of it by grid row. Nothing is kept between calls: a caller finds a row with
 * ContainerRowAt and hands it to ContainerRowText. The row functions rely on deck and hold listing
 * their three fields in the same order, so that Row % 3 names the field for both.
 */
#include "dialogs/loading/container_bay_rows.h"

#include "foundation/user_strings.h"
#include "loading/container_arrangement_rules.h"
#include "loading/containers_arrangement.h"
#include "loading/solver/report_text.h"

namespace navo {

namespace {

using BayCol = TContainerBayCol;
using RowField = TContainerRowField;

constexpr TColor kRowHeaderColor = 9868950;

// The field grid row Row shows, the deck's and the hold's alike.
RowField FieldOf(int32_t Row) { return ColumnAt<RowField>(Row % 3); }

}  // namespace

std::string ContainerBayText(const TNavo2DContainerArrangementBay& Bay, TContainerBayCol C) {
  switch (C) {
    case BayCol::Bay: return std::to_string(Bay.BayIndex());
    case BayCol::AftHold: return report_text::Number(Bay.FAftLocationHold, 3);
    case BayCol::AftDeck: return report_text::Number(Bay.FAftLocationDeck, 3);
    case BayCol::Length: return report_text::Number(Bay.FLength, 3);
    case BayCol::RowsHold: return std::to_string(Bay.NumberOfRowsHold());
    case BayCol::TankTop: return report_text::Number(Bay.TankTopHeight(), 3);
    case BayCol::RowsDeck: return std::to_string(Bay.NumberOfRowsDeck());
    case BayCol::DeckHeight: return report_text::Number(Bay.DeckHeight(), 3);
    case BayCol::Colour: return {};
    case BayCol::Count: break;
  }
  return {};
}

// Hold and deck are judged separately, so one position can move while the other stays. With Last
// at 10 in the hold, 12 on deck and 13 long, the sums are 23 and 25.
void PlaceAfter(TNavo2DContainerArrangementBay& Bay, const TNavo2DContainerArrangementBay& Last) {
  const float hold = Last.FAftLocationHold + Last.FLength, deck = Last.FAftLocationDeck + Last.FLength;
  if (kBayAftLocationHoldRule.Accepts(hold)) Bay.SetAftLocationHold(hold);
  if (kBayAftLocationDeckRule.Accepts(deck)) Bay.SetAftLocationDeck(deck);
}

// Tests a range of the enum: a column inserted between AftHold and DeckHeight becomes editable by
// its place alone.
bool ContainerBayEditable(TContainerBayCol C) { return C >= BayCol::AftHold && C <= BayCol::DeckHeight; }

bool IsRowCountColumn(TContainerBayCol C) { return C == BayCol::RowsHold || C == BayCol::RowsDeck; }

void ContainerBayLook(const TNavo2DContainerArrangementBay* Bay, TContainerBayCol C, TNavoGridCell& Look) {
  Look.Align = taRightJustify;
  if (Bay != nullptr && C == BayCol::Colour) {
    Look.Kind = ctButtonEnabled;
    Look.Align = taCenter;
    Look.Color = Bay->FColor;
  }
}

TNavo2DContainerArrangementRow* ContainerRowAt(const TNavo2DContainerArrangementBay* Bay, int32_t Col, int32_t Row) {
  // The labels column shifts the count: column 1 is container row 0, and column 0 gives -1, hence
  // null.
  const int32_t index = Col - ColumnIndex(TContainerRowsCol::FirstRow);
  if (Bay == nullptr || index < 0) return nullptr;
  return Row < ColumnIndex(RowField::HoldRow) ? Bay->GetRowDeck(index) : Bay->GetRowHold(index);
}

std::string ContainerRowLabel(int32_t Row) {
  static const int32_t labels[3] = {699, 697, 696};
  return Row >= 0 && Row < kContainerRowFields ? GetUserString(labels[Row % 3]) : std::string();
}

std::string ContainerRowText(const TNavo2DContainerArrangementRow& ContainerRow, int32_t Row) {
  switch (FieldOf(Row)) {
    case RowField::DeckRow: return std::to_string(ContainerRow.RowIndex());
    case RowField::DeckHeight: return report_text::Number(ContainerRow.FStartHeight, 3);
    default: return std::to_string(ContainerRow.Count());
  }
}

// Grid rows 0 and 3 both reduce to DeckRow, so the hold's row number is refused as well.
bool ContainerRowEditable(int32_t Row) { return FieldOf(Row) != RowField::DeckRow; }

bool IsTiersRow(int32_t Row) { return FieldOf(Row) == RowField::DeckTiers; }

void ContainerRowLook(int32_t Col, int32_t Row, TNavoGridCell& Look) {
  if (Col != ColumnIndex(TContainerRowsCol::Labels)) Look.Align = taRightJustify;
  if (FieldOf(Row) == RowField::DeckRow) {
    Look.Color = kRowHeaderColor;
    Look.Style = fsBold;
  }
}

}  // namespace navo
