// The bay grid and the row grid of the container arrangement window.
#include <QComboBox>

#include <algorithm>
#include <optional>

#include "controls/color_picker.h"
#include "controls/string_grid.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "loading/containers_arrangement.h"
#include "loading/solver/report_text.h"
#include "render/viewport.h"

namespace navo {

namespace {

enum TBayColumn : int32_t {
  bcBay, bcAftHold, bcAftDeck, bcLength, bcRowsHold, bcTankTop, bcRowsDeck, bcDeckHeight, bcColor, bcCount
};
constexpr float kBayWidths[bcCount] = {0.12f, 0.20f, 0.20f, 0.20f, 0.15f, 0.20f, 0.15f, 0.20f, 0.15f};
constexpr int32_t kBayHeaders[bcCount] = {693, 791, 792, 698, 695, 697, 694, 697, 342};
// Row grid: deck rows above, hold rows below, each a header, its height and its tiers.
constexpr int32_t kRowLabels[6] = {699, 697, 696, 699, 697, 696};
constexpr TColor kRowHeaderColor = 9868950;

// A whole number in 0 .. Max, else the message and nothing.
std::optional<int32_t> ReadCount(const std::string& Text, int32_t Max) {
  int32_t value = 0;
  if (!ValidInteger(Text, value) || value < 0 || value > Max) {
    MessageDialog(GetUserString(222) + " (0 - " + std::to_string(Max) + ")", mtError, ButtonSet({mbOK}), 0);
    return std::nullopt;
  }
  return value;
}

// The deck (Row 0 .. 2) or hold (3 .. 5) row of Bay that column Col shows; null past them.
TNavo2DContainerArrangementRow* RowAt(const TNavo2DContainerArrangementBay* Bay, int32_t Col, int32_t Row) {
  if (Bay == nullptr || Col < 1) return nullptr;
  return Row < 3 ? Bay->GetRowDeck(Col - 1) : Bay->GetRowHold(Col - 1);
}

}  // namespace

TNavo2DContainerArrangementBay* TNavoContainerArrangementDialog::GetActiveBay() const {
  return FArrangement != nullptr ? FArrangement->GetBay(BayGrid->Row() - 1) : nullptr;
}

void TNavoContainerArrangementDialog::UpdateBays() {
  if (FArrangement == nullptr) return;
  BayGrid->SetRowCount(FArrangement->NumberOfBays() + 1);
  for (int32_t r = 1; r < BayGrid->RowCount(); ++r) BayGrid->SetObjects(0, r, FArrangement->GetBay(r - 1));
  BayGrid->viewport()->update();
  UpdateRows();
}

void TNavoContainerArrangementDialog::UpdateRows() { ShowRowsOf(GetActiveBay()); }

void TNavoContainerArrangementDialog::ShowRowsOf(TNavo2DContainerArrangementBay* Bay) {
  FRowsBay = Bay;
  if (Bay == nullptr) {
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
  } else {
    const int32_t n = std::max(Bay->NumberOfRowsHold(), Bay->NumberOfRowsDeck());
    Grid->SetRowCount(6);
    if (Grid->ColCount() != n + 1) {
      Grid->SetFixedCols(0);
      Grid->SetColCount(n + 1);
      if (n > 0) {
        Grid->SetFixedCols(1);
        const int32_t width = (Grid->viewport()->width() - Grid->DefaultColWidth() - 5) / n;
        for (int32_t c = 1; c <= n; ++c) Grid->SetColWidths(c, std::clamp(width, 40, 80));
      }
    }
  }
  Grid->viewport()->update();
}

void TNavoContainerArrangementDialog::BindBayGrid() {
  BayGrid->SetColCount(bcCount);
  BayGrid->SetRowCount(1);
  BayGrid->SetFixedRows(1);
  BayGrid->SetFixedCols(1);
  BayGrid->SetAllowInsert(true);
  BayGrid->SetFitCols(true);
  BayGrid->SetOptions(BayGrid->Options() | goEditing);
  for (int32_t c = 0; c < bcCount; ++c) BayGrid->SetColWidthFraction(c, kBayWidths[c]);
  const auto bayOf = [this](int32_t Row) { return FArrangement != nullptr ? FArrangement->GetBay(Row - 1) : nullptr; };
  BayGrid->OnGetCellText = [bayOf](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      Value = GetUserString(kBayHeaders[Col]);
      return;
    }
    const TNavo2DContainerArrangementBay* bay = bayOf(Row);
    if (bay == nullptr) return;
    switch (Col) {
      case bcBay: Value = std::to_string(bay->BayIndex()); break;
      case bcAftHold: Value = report_text::Number(bay->FAftLocationHold, 3); break;
      case bcAftDeck: Value = report_text::Number(bay->FAftLocationDeck, 3); break;
      case bcLength: Value = report_text::Number(bay->FLength, 3); break;
      case bcRowsHold: Value = std::to_string(bay->NumberOfRowsHold()); break;
      case bcTankTop: Value = report_text::Number(bay->TankTopHeight(), 3); break;
      case bcRowsDeck: Value = std::to_string(bay->NumberOfRowsDeck()); break;
      case bcDeckHeight: Value = report_text::Number(bay->DeckHeight(), 3); break;
      default: Value.clear();
    }
  };
  BayGrid->OnGetCellType = [bayOf](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Type, TAlignment& Align,
                                   bool&, std::string&, TColor& Color, TFontStyles&) {
    Align = taRightJustify;
    const TNavo2DContainerArrangementBay* bay = Row > 0 ? bayOf(Row) : nullptr;
    if (bay != nullptr && Col == bcColor) {
      Type = ctButtonEnabled;
      Align = taCenter;
      Color = bay->FColor;
    }
  };
  BayGrid->OnAllowEditEvent = [bayOf](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = bayOf(Row) != nullptr && Col >= bcAftHold && Col <= bcDeckHeight;
  };
  BayGrid->OnSetEditText = [this, bayOf](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    if (TNavo2DContainerArrangementBay* bay = bayOf(Row)) SetBayValue(*bay, Col, Text);
  };
  BayGrid->OnButtonPressed = [this, bayOf](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavo2DContainerArrangementBay* bay = bayOf(Row);
    if (bay == nullptr || Col != bcColor) return;
    const std::optional<TColor> color = TNavoColorDialog::ColorChooser()(this, bay->FColor);
    if (!color || *color == bay->FColor) return;
    bay->FColor = *color;
    FArrangement->MarkFileChanged();
    Sender->UpdateRow(Row);
    FViewport->Invalidate();
  };
  BayGrid->OnSelectCell = [this, bayOf](TNavoStringGrid*, int32_t, int32_t Row, bool&) { ShowRowsOf(bayOf(Row)); };
  BayGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FArrangement != nullptr; };
  BayGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t) {
    FArrangement->NewBay();
    FArrangement->MarkFileChanged();
    FViewport->ZoomExtents();
    UpdateBays();
  };
  BayGrid->OnAllowDeleteEvent = [this, bayOf](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TNavo2DContainerArrangementBay* bay = bayOf(Row);
    Allow = bay != nullptr && ReleaseSlots(TNavo2DContainerArrangement::SlotsOf(*bay));
  };
  BayGrid->OnDeleteRow = [this, bayOf](TNavoStringGrid*, int32_t Row) {
    TNavo2DContainerArrangementBay* bay = bayOf(Row);
    if (bay == nullptr) return;
    if (FRowsBay == bay) ShowRowsOf(nullptr);
    FArrangement->DeleteBay(bay);
    GeometryChanged(true);
  };
  BayGrid->OnAfterDeleteEvent = [this](TNavoStringGrid*) {
    UpdateBays();
    UpdateGeneralInfo();
  };
}

void TNavoContainerArrangementDialog::SetBayValue(TNavo2DContainerArrangementBay& Bay, int32_t Col,
                                                  const std::string& Text) {
  if (Col == bcRowsHold || Col == bcRowsDeck) {
    const std::optional<int32_t> count = ReadCount(Text, TNavo2DContainerArrangement::kMaxRowsPerSide);
    const bool hold = Col == bcRowsHold;
    if (!count || *count == (hold ? Bay.NumberOfRowsHold() : Bay.NumberOfRowsDeck())) return;
    if (!ReleaseSlots(TNavo2DContainerArrangement::SlotsFrom(hold ? Bay.RowsHold() : Bay.RowsDeck(), *count, 0)))
      return;
    if (hold) Bay.SetNumberOfRowsHold(*count);
    else Bay.SetNumberOfRowsDeck(*count);
    ShowRowsOf(&Bay);
    UpdateGeneralInfo();
  } else {
    float value = 0;
    if (!ReadLoadingValue(Text, value)) return;
    switch (Col) {
      case bcAftHold: Bay.FAftLocationHold = value; break;
      case bcAftDeck: Bay.FAftLocationDeck = value; break;
      case bcLength:
        // A bay without length holds nothing and cannot be drawn.
        if (!(value > 0.0f)) {
          MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
          return;
        }
        Bay.FLength = value;
        break;
      case bcTankTop: Bay.SetTankTopHeight(value); break;
      case bcDeckHeight: Bay.SetDeckHeight(value); break;
      default: return;
    }
    Grid->viewport()->update();
  }
  BayGrid->viewport()->update();
  GeometryChanged(false);
}

void TNavoContainerArrangementDialog::BindRowGrid() {
  Grid->SetColCount(1);
  Grid->SetRowCount(1);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->OnGetCellText = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, std::string& Value) {
    if (FRowsBay == nullptr || Row > 5) return;
    if (Col == 0) {
      if (Sender->ColCount() > 1) Value = GetUserString(kRowLabels[Row]);
      return;
    }
    const TNavo2DContainerArrangementRow* row = RowAt(FRowsBay, Col, Row);
    if (row == nullptr) return;
    switch (Row % 3) {
      case 0: Value = std::to_string(row->RowIndex()); break;
      case 1: Value = report_text::Number(row->FStartHeight, 3); break;
      default: Value = std::to_string(row->Count());
    }
  };
  Grid->OnGetCellType = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType&, TAlignment& Align,
                               bool&, std::string&, TColor& Color, TFontStyles& Style) {
    if (FRowsBay == nullptr || Sender->ColCount() < 2) return;
    if (Col > 0) Align = taRightJustify;
    if (Row == 0 || Row == 3) {
      Color = kRowHeaderColor;
      Style = {fsBold};
    }
  };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Row % 3 != 0 && RowAt(FRowsBay, Col, Row) != nullptr;
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    if (TNavo2DContainerArrangementRow* row = Row % 3 != 0 ? RowAt(FRowsBay, Col, Row) : nullptr)
      SetRowValue(*row, Row % 3 == 2, Text);
  };
}

void TNavoContainerArrangementDialog::SetRowValue(TNavo2DContainerArrangementRow& Row, bool Tiers,
                                                  const std::string& Text) {
  if (Tiers) {
    const std::optional<int32_t> count = ReadCount(Text, TNavo2DContainerArrangement::kMaxTiers);
    if (!count || *count == Row.Count()) return;
    std::vector<TNavo2DContainerArrangementSlot*> going;
    for (int32_t t = *count; t < Row.Count(); ++t) going.push_back(Row.GetSlot(t));
    if (!ReleaseSlots(going)) return;
    Row.SetCount(*count);
    UpdateGeneralInfo();
  } else {
    float value = 0;
    if (!ReadLoadingValue(Text, value) || value == Row.FStartHeight) return;
    Row.FStartHeight = value;
  }
  Grid->viewport()->update();
  GeometryChanged(false);
}

}  // namespace navo
