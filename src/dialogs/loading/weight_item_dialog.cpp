#include "dialogs/loading/weight_item_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "commands/edit.h"
#include "controls/dialog_tool_bar.h"
#include "controls/form_translation_qt.h"
#include "controls/string_grid.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoWeightItemDialog::TNavoWeightItemDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoWeightItemDialog") {
  SetCaption("List of weight items.");
  auto* layout = new QVBoxLayout(Panel2);
  auto* bar = Add<QToolBar>("ToolBar1", Panel2);
  ComboBox2 = Add<QComboBox>("ComboBox2", bar);
  ComboBox2->setMinimumWidth(180);
  bar->addWidget(ComboBox2);
  const auto action = [this, bar](const char* Name, const char* Caption, const char* Hint) {
    return Register(AddToolBarAction(bar, this, Name, Caption, Hint), Name);
  };
  ImportWeightItems = action("ImportWeightItems", "Import", "Import weightitems from a file.");
  ExportWeightItems = action("ExportWeightItems", "Export", "Export the weightitems to a file.");
  PrintWeightItems = action("PrintWeightItems", "Print", "Print weights to a report.");
  layout->addWidget(bar);
  auto* totals = Add<QFrame>("Panel4", Panel2);
  auto* grid = new QGridLayout(totals);
  const char* captions[4] = {"Weight", "LCG", "TCG", "VCG"};
  for (int32_t i = 0; i < 4; ++i) {
    TotalCaptions[static_cast<size_t>(i)] = Add<QLabel>("Label" + std::to_string(i + 1), totals);
    TotalCaptions[static_cast<size_t>(i)]->setText(captions[i]);
    TotalValues[static_cast<size_t>(i)] = Add<QLabel>("Label" + std::to_string(i + 5), totals);
    TotalValues[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(TotalCaptions[static_cast<size_t>(i)], 0, 2 * i);
    grid->addWidget(TotalValues[static_cast<size_t>(i)], 0, 2 * i + 1);
  }
  layout->addWidget(totals);
  WeightGrid = Add<TNavoStringGrid>("WeightGrid", Panel2);
  layout->addWidget(WeightGrid, 1);
  BindGrid();
  connect(ComboBox2, &QComboBox::activated, this, GuardedHandler([this] {
            UpdateMenu();
            FillWeightList();
          }));
  connect(ImportWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoEdit::Install(*FNavoship).ImportWeightItems();
            FillWeightGroupList(ComboBox2);
            FillWeightList();
            UpdateMenu();
          }));
  connect(ExportWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoEdit::Install(*FNavoship).ExportWeightItems();
            UpdateMenu();
          }));
  connect(PrintWeightItems, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr) TNavoEdit::Install(*FNavoship).WeightGroup_ReportWeights();
          }));
  resize(900, 480);
}

bool TNavoWeightItemDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoWeightItemDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  FCopyItem = nullptr;
  Ship.LoadCases().SortWeightItems();
  TranslateComponent(this);
  const float widths[10] = {0.05f, 0.27f, 0.05f, 0.12f, 0.12f, 0.12f, 0.12f, 0.12f, 0.10f, 0.10f};
  for (int32_t c = 0; c < 10; ++c) WeightGrid->SetColWidthFraction(c, widths[c]);
  FillWeightGroupList(ComboBox2);
  FillWeightList();
  UpdateMenu();
  for (int32_t c = 0; c < 3; ++c)
    TotalCaptions[static_cast<size_t>(c + 1)]->setText(
        QString::fromStdString(GetCoordinateColumnCaption(c, Ship.Preferences().FCoordinateOrder)));
}

void TNavoWeightItemDialog::FillWeightGroupList(QComboBox* Box) {
  const int32_t index = Box->currentIndex();
  {
    const QSignalBlocker block(Box);
    Box->clear();
    for (int32_t g = 0; FNavoship != nullptr && g < FNavoship->NumberOfWeightGroups(); ++g) {
      TNavoWeightGroup* group = FNavoship->GetWeightGroup(g);
      Box->addItem(QString::fromStdString(group->Description()), QVariant::fromValue(static_cast<void*>(group)));
    }
    if (index >= 0 && index < Box->count()) Box->setCurrentIndex(index);
    else if (Box->count() > 0) Box->setCurrentIndex(0);
  }
}

TNavoWeightGroup* TNavoWeightItemDialog::SelectedGroup() const {
  return ComboBox2->currentIndex() < 0 ? nullptr
                                       : static_cast<TNavoWeightGroup*>(ComboBox2->currentData().value<void*>());
}

TNavoWeightItem* TNavoWeightItemDialog::ItemAt(int32_t Row) const {
  return Row >= 1 && Row <= static_cast<int32_t>(FItems.size()) ? FItems[static_cast<size_t>(Row - 1)] : nullptr;
}

void TNavoWeightItemDialog::FillWeightList() {
  FItems.clear();
  if (TNavoWeightGroup* group = SelectedGroup()) {
    const TNavoLoadCaseList& list = FNavoship->LoadCases();
    for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i)
      if (list.GetWeightItem(i)->WeightGroup() == group) FItems.push_back(list.GetWeightItem(i));
  }
  WeightGrid->SetRowCount(static_cast<int32_t>(FItems.size()) + 1);
  WeightGrid->viewport()->update();
  UpdateWeight();
}

void TNavoWeightItemDialog::UpdateWeight() {
  double w = 0;
  T3DCoordinate cog{};
  double moment[3] = {0, 0, 0};
  for (TNavoWeightItem* item : FItems) {
    const double weight = item->Weight();
    w += weight;
    moment[0] += weight * item->Coordinate().X;
    moment[1] += weight * item->Coordinate().Y;
    moment[2] += weight * item->Coordinate().Z;
  }
  if (w != 0) cog = {static_cast<float>(moment[0] / w), static_cast<float>(moment[1] / w), static_cast<float>(moment[2] / w)};
  const int32_t decimals = FNavoship != nullptr ? FNavoship->WeightDecimals() : 3;
  const TNavoCoordinateOrder order = FNavoship != nullptr ? FNavoship->Preferences().FCoordinateOrder : TNavoCoordinateOrder{};
  TotalValues[0]->setText(QString::fromStdString(report_text::Number(static_cast<float>(w), decimals)));
  for (int32_t c = 0; c < 3; ++c)
    TotalValues[static_cast<size_t>(c + 1)]->setText(QString::fromStdString(GetCoordinateColumnText(c, cog, order, true)));
}

void TNavoWeightItemDialog::UpdateMenu() {
  const bool any = FNavoship != nullptr && FNavoship->LoadCases().NumberOfWeightItems() > 0;
  ExportWeightItems->setEnabled(any);
  PrintWeightItems->setEnabled(any);
}

void TNavoWeightItemDialog::CellText(int32_t Col, int32_t Row, std::string& Value) const {
  if (FNavoship == nullptr) return;
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  if (Row == 0) {
    static const int32_t headers[10] = {0, 298, 927, 36, 0, 0, 0, 930, 438, 439};
    if (Col >= 4 && Col <= 6) Value = GetCoordinateColumnCaption(Col - 4, order);
    else if (Col > 0) Value = GetUserString(headers[Col]);
    return;
  }
  TNavoWeightItem* item = ItemAt(Row);
  if (item == nullptr) return;
  switch (Col) {
    case 0: Value = std::to_string(Row); break;
    case 1: Value = item->Description(); break;
    case 3: Value = report_text::Number(item->Weight(), 3); break;
    case 4:
    case 5:
    case 6: Value = GetCoordinateColumnText(Col - 4, item->Coordinate(), order, false); break;
    case 7:
      if (!item->LightShip()) Value = report_text::Number(item->FSM(), FNavoship->FSMDecimals());
      break;
    case 8: Value = report_text::Number(item->AftLocation(), 3); break;
    case 9: Value = report_text::Number(item->ForwLocation(), 3); break;
    default: break;
  }
}

void TNavoWeightItemDialog::BindGrid() {
  WeightGrid->SetColCount(10);
  WeightGrid->SetRowCount(1);
  WeightGrid->SetAllowInsert(true);
  WeightGrid->SetOptions(WeightGrid->Options() | goRowMoving);
  WeightGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    CellText(Col, Row, Value);
  };
  WeightGrid->OnGetCellType = [this](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                     TAlignment& Align, bool& Checked, std::string&, TColor& Color, TFontStyles&) {
    Align = Col == 0 || Col >= 3 ? taRightJustify : taLeftJustify;
    TNavoWeightItem* item = ItemAt(Row);
    if (item == nullptr) return;
    if (Col == 2) {
      Kind = item->LightShip() ? ctCheckBoxGrayed : ctCheckBox;
      Checked = item->VariableWeight();
      Align = taCenter;
    } else if ((Col == 8 || Col == 9) && std::fabs(item->Weight()) > 1e-5f &&
               !IsInMiddleThird(item->AftLocation(), item->Coordinate().X, item->ForwLocation())) {
      Color = kOutsideMiddleThird;
    }
  };
  WeightGrid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    TNavoWeightItem* item = ItemAt(Row);
    Allow = item != nullptr && (Col == 1 || (Col >= 3 && Col <= 9 && (Col != 7 || !item->LightShip())));
  };
  WeightGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    SetEditText(Col, Row, Text);
  };
  WeightGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoWeightItem* item = ItemAt(Row);
    if (item == nullptr || Col != 2 || item->LightShip()) return;
    item->SetVariableWeight(!item->VariableWeight());
    FNavoship->SetFileChanged(true);
    WeightGrid->UpdateRow(Row);
  };
  WeightGrid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) {
    Allow = SelectedGroup() != nullptr;
  };
  WeightGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { InsertRow(Row); };
  WeightGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = ItemAt(Row) != nullptr;
  };
  WeightGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeleteRow(Row); };
  WeightGrid->OnRowMoved = [this](TNavoStringGrid*, int32_t FromIndex, int32_t ToIndex) { RowMoved(FromIndex, ToIndex); };
  WeightGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoWeightItem* item = ItemAt(Row)) FCopyItem = item;
  };
  WeightGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) { Paste(Row); };
}

void TNavoWeightItemDialog::SetEditText(int32_t Col, int32_t Row, const std::string& Text) {
  TNavoWeightItem* item = ItemAt(Row);
  if (item == nullptr) return;
  if (Col == 1) {
    if (Text == item->Description()) return;
    item->SetDescription(Text);
    FNavoship->SetFileChanged(true);
  } else {
    float v = 0;
    if (!ReadLoadingValue(Text, v)) return;
    if (Col == 3) {
      item->SetWeight(v);
    } else if (Col == 7) {
      item->SetFSM(v);
    } else if (Col == 8) {
      item->SetAftLocation(v);
    } else if (Col == 9) {
      item->SetForwLocation(v);
    } else if (Col >= 4 && Col <= 6) {
      T3DCoordinate p = item->Coordinate();
      SetCoordinateColumnValue(Col - 4, p, FNavoship->Preferences().FCoordinateOrder, v);
      item->SetCoordinate(p);
    }
    WeightGrid->UpdateRow(Row);
  }
  UpdateWeight();
}

void TNavoWeightItemDialog::InsertRow(int32_t Row) {
  TNavoWeightGroup* group = SelectedGroup();
  if (group == nullptr) return;
  TNavoLoadCaseList& list = FNavoship->LoadCases();
  TNavoWeightItem* item = list.NewWeightItem();
  item->SetWeightGroup(group);
  const auto at = static_cast<size_t>(std::clamp<int32_t>(Row - 1, 0, static_cast<int32_t>(FItems.size())));
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), item);
  if (FItems.size() == 1 || at + 1 == FItems.size()) list.SortWeightItems();
  else list.MoveWeightItem(item, FItems[at + 1]->Index());
  WeightGrid->viewport()->update();
  UpdateMenu();
  UpdateWeight();
}

void TNavoWeightItemDialog::DeleteRow(int32_t Row) {
  TNavoWeightItem* item = ItemAt(Row);
  if (item == nullptr) return;
  if (FCopyItem == item) FCopyItem = nullptr;
  FItems.erase(FItems.begin() + (Row - 1));
  FNavoship->LoadCases().DeleteWeightItem(item);
  FNavoship->SetFileChanged(true);
  UpdateMenu();
  UpdateWeight();
}

void TNavoWeightItemDialog::RowMoved(int32_t FromIndex, int32_t ToIndex) {
  TNavoWeightItem* item = ItemAt(FromIndex);
  if (item == nullptr || ItemAt(ToIndex) == nullptr) return;
  FItems.erase(FItems.begin() + (FromIndex - 1));
  FItems.insert(FItems.begin() + (ToIndex - 1), item);
  FNavoship->LoadCases().MoveWeightItem(item, item->Index() + ToIndex - FromIndex);
  WeightGrid->viewport()->update();
}

void TNavoWeightItemDialog::Paste(int32_t Row) {
  TNavoWeightItem* item = ItemAt(Row);
  if (FCopyItem == nullptr || item == nullptr || item == FCopyItem) return;
  item->Assign(*FCopyItem);
  FNavoship->SetFileChanged(true);
  if (TNavoWeightGroup* group = SelectedGroup(); group != nullptr && item->WeightGroup() != group)
    item->SetWeightGroup(group);
  WeightGrid->UpdateRow(Row);
  UpdateMenu();
  UpdateWeight();
}

}  // namespace navo
