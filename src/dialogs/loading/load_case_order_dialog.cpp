/*
 * Shows a ship's load cases in a grid and passes each dragged row on to the model. The grid holds
 * no text of its own: cells are read from the ship's list when asked for, so a repaint is enough
 * after a move. Prepare must set the ship first; until then the grid has just an empty header row.
 */
#include "dialogs/loading/load_case_order_dialog.h"

#include <QVBoxLayout>

#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_case_order_rows.h"
#include "foundation/user_strings.h"
#include "controls/form_translation_qt.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "ship/ship.h"

namespace navo {

TNavoLoadCaseOrderDialog::TNavoLoadCaseOrderDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLoadCaseOrderDialog") {
  SetCaption(GetUserString(4806));
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  SetGridColumns(*Grid, kLoadCaseOrderColumns);
  Grid->SetRowCount(1);
  Grid->SetOptions((Grid->Options() & ~goEditing) | goRowMoving);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TLoadCaseOrderCol>(Col);
    // Row 0 is the header, so grid row 1 shows load case 0.
    const TNavoLoadCase* lc =
        FNavoship != nullptr && Row > 0 ? FNavoship->LoadCases().GetLoadCase(Row - 1) : nullptr;
    if (FNavoship != nullptr && Row == 0) cell.Text = ColumnHeaderText(kLoadCaseOrderColumns, Col);
    else if (lc != nullptr) cell.Text = LoadCaseOrderText(*lc, col, Row);
    LoadCaseOrderLook(col, Row, cell);
    return cell;  // rows are dragged, never typed in
  });
  // The grid has moved its rows; the case that came from FromIndex now stands at ToIndex.
  Grid->OnRowMoved = [this](TNavoStringGrid*, int32_t FromIndex, int32_t ToIndex) {
    if (FNavoship == nullptr) return;
    TNavoLoadCaseList& list = FNavoship->LoadCases();
    // The model still has the old order here, so FromIndex finds the dragged case. Dragging row 3
    // to row 1 takes case 2 and moves it to 0.
    if (TNavoLoadCase* lc = list.GetLoadCase(FromIndex - 1)) lc->MoveTo(ToIndex - 1);
    Grid->viewport()->update();
  };
  resize(420, 360);
}

void TNavoLoadCaseOrderDialog::Prepare(TNavoShip& Ship) {
  // The ship is set before UpdateLoadcases, which counts its cases.
  FNavoship = &Ship;
  TranslateComponent(this);
  UpdateLoadcases();
}

bool TNavoLoadCaseOrderDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoLoadCaseOrderDialog::UpdateLoadcases() {
  Grid->SetRowCount(FNavoship != nullptr ? FNavoship->LoadCases().NumberOfLoadCases() + 1 : 1);
  Grid->viewport()->update();
}

}  // namespace navo
