// The bay grid and the row grid of the container arrangement window.
#include <QComboBox>

#include <algorithm>
#include <optional>

#include "controls/color_picker.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "dialogs/loading/container_bay_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "loading/containers_arrangement.h"
#include "loading/solver/report_text.h"
#include "render/viewport.h"

namespace navo {

namespace {

// A whole number in 0 .. Max, else the message and nothing.
std::optional<int32_t> ReadCount(const std::string& Text, int32_t Max) {
  // Both limits are allowed. Text that is no whole number and a number out of range get the same
  // message, and the caller leaves the old count in place.
  int32_t value = 0;
  if (!ValidInteger(Text, value) || value < 0 || value > Max) {
    MessageDialog(GetUserString(222) + " (0 - " + std::to_string(Max) + ")", mtError, ButtonSet({mbOK}), 0);
    return std::nullopt;
  }
  return value;
}

}  // namespace

TNavo2DContainerArrangementBay* TNavoContainerArrangementDialog::GetActiveBay() const {
  // Row 0 is the header, so grid row 1 is bay 0. The header asks for bay -1, for which the callers
  // count on null.
  return FArrangement != nullptr ? FArrangement->GetBay(BayGrid->Row() - 1) : nullptr;
}

void TNavoContainerArrangementDialog::UpdateBays() {
  if (FArrangement == nullptr) return;
  // One row more than there are bays, for the header; without bays only the header remains.
  BayGrid->SetRowCount(FArrangement->NumberOfBays() + 1);
  for (int32_t r = 1; r < BayGrid->RowCount(); ++r)
    BayGrid->SetObjects(ColumnIndex(TContainerBayCol::Bay), r, FArrangement->GetBay(r - 1));
  BayGrid->viewport()->update();
  // Comes last because the bay of the current row can be a different one once the rows are filled
  // again.
  UpdateRows();
}

void TNavoContainerArrangementDialog::UpdateRows() { ShowRowsOf(GetActiveBay()); }

void TNavoContainerArrangementDialog::ShowRowsOf(TNavo2DContainerArrangementBay* Bay) {
  // Set before the grid changes size, because the cell callback reads FRowsBay whenever the grid
  // paints.
  FRowsBay = Bay;
  if (Bay == nullptr) {
    // The fixed columns and rows are cleared before the counts shrink to one, so there are never
    // more fixed ones than the grid has.
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
  } else {
    // Hold and deck share the columns, so the longer of the two decides: 7 rows in the hold and 9
    // on deck give 9 columns after the labels.
    const int32_t n = std::max(Bay->NumberOfRowsHold(), Bay->NumberOfRowsDeck());
    constexpr int32_t first = ColumnIndex(TContainerRowsCol::FirstRow);
    Grid->SetRowCount(kContainerRowFields);
    // Columns are rebuilt only when their number changes, so going between bays of equal size
    // keeps the widths.
    if (Grid->ColCount() != first + n) {
      Grid->SetFixedCols(0);
      Grid->SetColCount(first + n);
      if (n > 0) {
        Grid->SetFixedCols(first);
        // Shares the width left beside the label column. With a viewport of 500, a default column
        // of 100 and 5 rows it is (500 - 100 - 5) / 5 = 79; 2 rows would give 197 and are held to
        // 80, 20 rows would give 19 and are widened to 40.
        const int32_t width = (Grid->viewport()->width() - Grid->DefaultColWidth() - 5) / n;
        for (int32_t c = first; c < first + n; ++c) Grid->SetColWidths(c, std::clamp(width, 40, 80));
      }
    }
  }
  Grid->viewport()->update();
}

void TNavoContainerArrangementDialog::BindBayGrid() {
  SetGridColumns(*BayGrid, kContainerBayColumns);
  BayGrid->SetRowCount(1);
  BayGrid->SetFixedRows(1);
  BayGrid->SetFixedCols(1);
  BayGrid->SetAllowInsert(true);
  BayGrid->SetFitCols(true);
  BayGrid->SetOptions(BayGrid->Options() | goEditing);
  BindGridCells(*BayGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TContainerBayCol>(Col);
    // The header row has no bay, and a null bay also makes the cell read-only below.
    const TNavo2DContainerArrangementBay* bay = Row > 0 ? BayOfRow(Row) : nullptr;
    if (Row == 0) cell.Text = ColumnHeaderText(kContainerBayColumns, Col);
    else if (bay != nullptr) cell.Text = ContainerBayText(*bay, col);
    ContainerBayLook(bay, col, cell);
    cell.Editable = bay != nullptr && ContainerBayEditable(col);
    return cell;
  });
  BayGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    if (TNavo2DContainerArrangementBay* bay = BayOfRow(Row)) SetBayValue(*bay, ColumnAt<TContainerBayCol>(Col), Text);
  };
  BayGrid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavo2DContainerArrangementBay* bay = BayOfRow(Row);
    if (bay == nullptr || ColumnAt<TContainerBayCol>(Col) != TContainerBayCol::Colour) return;
    const std::optional<TColor> color = TNavoColorDialog::ColorChooser()(this, bay->FColor);
    // No colour comes back when the choice is cancelled. Choosing the same colour again must not
    // mark the file as changed.
    if (!color || *color == bay->FColor) return;
    bay->FColor = *color;
    FArrangement->MarkFileChanged();
    Sender->UpdateRow(Row);
    // A colour does not alter the geometry, so a redraw is enough and GeometryChanged is not
    // called.
    FViewport->Invalidate();
  };
  BindBayGridRows();
}

TNavo2DContainerArrangementBay* TNavoContainerArrangementDialog::BayOfRow(int32_t Row) const {
  return FArrangement != nullptr ? FArrangement->GetBay(Row - 1) : nullptr;
}

void TNavoContainerArrangementDialog::BindBayGridRows() {
  BayGrid->OnSelectCell = [this](TNavoStringGrid*, int32_t, int32_t Row, bool&) { ShowRowsOf(BayOfRow(Row)); };
  BayGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FArrangement != nullptr; };
  BayGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t) {
    // Fetched before NewBay, since afterwards the last bay could be the new one itself. It is null
    // for the first bay, which then keeps the position NewBay gave it.
    const TNavo2DContainerArrangementBay* last = FArrangement->GetBay(FArrangement->NumberOfBays() - 1);
    TNavo2DContainerArrangementBay* bay = FArrangement->NewBay();
    if (last != nullptr) PlaceAfter(*bay, *last);
    FArrangement->MarkFileChanged();
    FViewport->ZoomExtents();
    UpdateBays();
  };
  BayGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TNavo2DContainerArrangementBay* bay = BayOfRow(Row);
    // The question is asked while deletion can still be refused, and on Yes the containers are
    // unloaded here, before OnDeleteRow removes the bay.
    Allow = bay != nullptr && ReleaseSlots(TNavo2DContainerArrangement::SlotsOf(*bay));
  };
  BayGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavo2DContainerArrangementBay* bay = BayOfRow(Row);
    if (bay == nullptr) return;
    // The row grid lets go of the bay before it is deleted; otherwise its cells would read through
    // a dangling FRowsBay on the next paint.
    if (FRowsBay == bay) ShowRowsOf(nullptr);
    FArrangement->DeleteBay(bay);
    GeometryChanged(true);
  };
  BayGrid->OnAfterDeleteEvent = [this](TNavoStringGrid*) {
    // The bays behind the deleted one have moved up, so each row gets its bay again, and the total
    // number of slots is read afresh.
    UpdateBays();
    UpdateGeneralInfo();
  };
}

// Takes either a row count, which can remove slots and so may ask first, or a number that the
// bay's own setter accepts or refuses. An early return leaves the bay as it was, and the geometry
// is marked as changed only at the end.
void TNavoContainerArrangementDialog::SetBayValue(TNavo2DContainerArrangementBay& Bay, TContainerBayCol Col,
                                                  const std::string& Text) {
  if (IsRowCountColumn(Col)) {
    const std::optional<int32_t> count = ReadCount(Text, TNavo2DContainerArrangement::kMaxRowsPerSide);
    const bool hold = Col == TContainerBayCol::RowsHold;
    if (!count || *count == (hold ? Bay.NumberOfRowsHold() : Bay.NumberOfRowsDeck())) return;
    if (!ReleaseSlots(TNavo2DContainerArrangement::SlotsFrom(hold ? Bay.RowsHold() : Bay.RowsDeck(), *count, 0)))
      return;
    if (hold) Bay.SetNumberOfRowsHold(*count);
    else Bay.SetNumberOfRowsDeck(*count);
    // The number of columns may have changed with the count, so the row grid is laid out again and
    // not merely repainted.
    ShowRowsOf(&Bay);
    UpdateGeneralInfo();
  } else {
    double typed = 0;
    if (!EnteredNumber(Text, typed)) return;
    // The bay's setter keeps the number's rule and says why it refuses one.
    const float value = static_cast<float>(typed);
    const auto store = [&] {
      switch (Col) {
        case TContainerBayCol::AftHold: Bay.SetAftLocationHold(value); break;
        case TContainerBayCol::AftDeck: Bay.SetAftLocationDeck(value); break;
        case TContainerBayCol::Length: Bay.SetLength(value); break;
        case TContainerBayCol::TankTop: Bay.SetTankTopHeight(value); break;
        case TContainerBayCol::DeckHeight: Bay.SetDeckHeight(value); break;
        default: break;
      }
    };
    // The column is tested first: for one that is not editable, store would do nothing and could
    // still pass as a successful change.
    if (!ContainerBayEditable(Col) || !StoredOrRefusalShown(store, typed)) return;
    Grid->viewport()->update();
  }
  BayGrid->viewport()->update();
  GeometryChanged(false);
}

// Starts as a single empty cell, the same state ShowRowsOf returns to when no bay is shown.
void TNavoContainerArrangementDialog::BindRowGrid() {
  Grid->SetColCount(1);
  Grid->SetRowCount(1);
  Grid->SetOptions(Grid->Options() | goEditing);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    // A single column means no rows are laid out, and then the cell gets neither label nor look.
    const bool rows = FRowsBay != nullptr && Grid->ColCount() > 1;
    const TNavo2DContainerArrangementRow* row = ContainerRowAt(FRowsBay, Col, Row);
    if (Row < kContainerRowFields && rows && Col == ColumnIndex(TContainerRowsCol::Labels))
      cell.Text = ContainerRowLabel(Row);
    else if (Row < kContainerRowFields && row != nullptr)
      cell.Text = ContainerRowText(*row, Row);
    if (rows) ContainerRowLook(Col, Row, cell);
    cell.Editable = ContainerRowEditable(Row) && row != nullptr;
    return cell;
  });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    // The field is tested before the row is looked up, so text for a read-only field is dropped.
    if (TNavo2DContainerArrangementRow* row = ContainerRowEditable(Row) ? ContainerRowAt(FRowsBay, Col, Row) : nullptr)
      SetRowValue(*row, IsTiersRow(Row), Text);
  };
}

void TNavoContainerArrangementDialog::SetRowValue(TNavo2DContainerArrangementRow& Row, bool Tiers,
                                                  const std::string& Text) {
  if (Tiers) {
    const std::optional<int32_t> count = ReadCount(Text, TNavo2DContainerArrangement::kMaxTiers);
    if (!count || *count == Row.Count()) return;
    std::vector<TNavo2DContainerArrangementSlot*> going;
    // Tiers count from 0, so going from 5 to 3 collects slots 3 and 4. A higher count collects
    // none, and ReleaseSlots then agrees without asking.
    for (int32_t t = *count; t < Row.Count(); ++t) going.push_back(Row.GetSlot(t));
    if (!ReleaseSlots(going)) return;
    Row.SetCount(*count);
    UpdateGeneralInfo();
  } else {
    double typed = 0;
    // Compared after conversion to float, as the setter receives it: 2.6 as a double differs from
    // 2.6 as a float, and retyping the shown height would otherwise count as a change.
    if (!EnteredNumber(Text, typed) || static_cast<float>(typed) == Row.FStartHeight) return;
    if (!StoredOrRefusalShown([&] { Row.SetStartHeight(static_cast<float>(typed)); }, typed)) return;
  }
  Grid->viewport()->update();
  GeometryChanged(false);
}

}  // namespace navo
