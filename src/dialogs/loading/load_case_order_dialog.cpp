#include "dialogs/loading/load_case_order_dialog.h"

#include <QVBoxLayout>

#include "controls/string_grid.h"
#include "foundation/user_strings.h"
#include "controls/form_translation_qt.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "ship/ship.h"

namespace navo {

TNavoLoadCaseOrderDialog::TNavoLoadCaseOrderDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLoadCaseOrderDialog") {
  SetCaption("Load case ordering.");
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  Grid->SetColCount(2);
  Grid->SetRowCount(1);
  Grid->SetOptions((Grid->Options() & ~goEditing) | goRowMoving);
  Grid->SetColWidthFraction(0, 0.10f);
  Grid->SetColWidthFraction(1, 0.90f);
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship == nullptr) return;
    if (Row == 0) {
      Value = Col == 1 ? GetUserString(298) : "";
      return;
    }
    TNavoLoadCase* lc = FNavoship->LoadCases().GetLoadCase(Row - 1);
    if (lc == nullptr) return;
    Value = Col == 0 ? std::to_string(Row) : lc->Description();
  };
  Grid->OnGetCellType = [](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType&, TAlignment& Align, bool&,
                           std::string&, TColor&, TFontStyles&) {
    Align = Col == 0 && Row > 0 ? taRightJustify : taLeftJustify;
  };
  Grid->OnAllowEditEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  // The grid has moved its rows; the case that came from FromIndex now stands at ToIndex.
  Grid->OnRowMoved = [this](TNavoStringGrid*, int32_t FromIndex, int32_t ToIndex) {
    if (FNavoship == nullptr) return;
    TNavoLoadCaseList& list = FNavoship->LoadCases();
    if (TNavoLoadCase* lc = list.GetLoadCase(FromIndex - 1)) lc->MoveTo(ToIndex - 1);
    Grid->viewport()->update();
  };
  resize(420, 360);
}

void TNavoLoadCaseOrderDialog::Prepare(TNavoShip& Ship) {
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
