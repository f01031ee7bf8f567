// The editor's item grid and totals: the active case's items under their weight groups,
// with typed values, drop-downs, insertion, deletion, collapsing and copy and paste.
#include <QComboBox>

#include <algorithm>

#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/unused_items.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "tanks/tank.h"

namespace navo {

namespace {

constexpr TNavoLoadCaseItemType kOfferedTypes[] = {ltFixed,      ltTank,         ltFixedTank, ltWeightList,
                                                   ltGrain,      ltHopperOpen,   ltSolidSpoil};
constexpr float kItemColumnWidths[12] = {0.03f, 0.17f, 0.09f, 0.05f, 0.05f, 0.07f,
                                         0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
constexpr TColor kGroupRowColor = RGBColor(150, 150, 150);

bool IsGridTankKind(TNavoLoadCaseItemType Kind) {
  return Kind == ltTank || Kind == ltFixedTank || Kind == ltGrain || Kind == ltSolidSpoil;
}

bool GroupTakesEdits(TNavoWeightGroup* Group) { return Group != nullptr && Group->FWeightGroupCargoType == wtNormal; }

}  // namespace

const TNavoLoadCasesDialog::TGridRow* TNavoLoadCasesDialog::GridRow(int32_t Row) const {
  if (Row < 1 || Row > static_cast<int32_t>(FRows.size())) return nullptr;
  return &FRows[static_cast<size_t>(Row - 1)];
}

TNavoLoadCaseItem* TNavoLoadCasesDialog::ActiveLoadItem() const {
  const TGridRow* row = GridRow(Grid->Row());
  return row != nullptr ? row->Item : nullptr;
}

int32_t TNavoLoadCasesDialog::RowOf(const void* Object) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].Item == Object || (FRows[i].Item == nullptr && FRows[i].Group == Object))
      return static_cast<int32_t>(i) + 1;
  return -1;
}

bool TNavoLoadCasesDialog::Collapsed(TNavoWeightGroup* Group) const {
  const int32_t index = Group != nullptr ? Group->WeightGroupindex() : -1;
  return index >= 0 && index < static_cast<int32_t>(FCollapsed.size()) && FCollapsed[static_cast<size_t>(index)];
}

void TNavoLoadCasesDialog::ToggleCollapsed(TNavoWeightGroup* Group) {
  const int32_t index = Group != nullptr ? Group->WeightGroupindex() : -1;
  if (index < 0 || NumberOfItems(Group) == 0) return;
  // A group added while the editor is open starts expanded.
  if (index >= static_cast<int32_t>(FCollapsed.size())) FCollapsed.resize(static_cast<size_t>(index) + 1, false);
  FCollapsed[static_cast<size_t>(index)] = !FCollapsed[static_cast<size_t>(index)];
  FillRows();
}

int32_t TNavoLoadCasesDialog::NumberOfItems(TNavoWeightGroup* Group) const {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < lc->Count(); ++i) {
    TNavoLoadCaseItem* item = lc->GetItem(i);
    if (!IsCraneKind(item->LoadItemType()) && item->WeightGroup() == Group) ++count;
  }
  return count;
}

void TNavoLoadCasesDialog::FillRows() {
  FRows.clear();
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc != nullptr) {
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->LoadItemType() == ltLightShip) {
        FRows.push_back({lc->GetItem(i), nullptr});
        break;
      }
    // One pass over the items sorts them under their groups, in the case's order.
    std::vector<std::vector<TNavoLoadCaseItem*>> byGroup(static_cast<size_t>(FNavoship->NumberOfWeightGroups()));
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      if (item->LoadItemType() == ltLightShip || IsCraneKind(item->LoadItemType())) continue;
      TNavoWeightGroup* itemGroup = item->WeightGroup();
      const int32_t g = itemGroup != nullptr ? itemGroup->WeightGroupindex() : -1;
      if (g >= 0 && g < static_cast<int32_t>(byGroup.size())) byGroup[static_cast<size_t>(g)].push_back(item);
    }
    for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g) {
      TNavoWeightGroup* group = FNavoship->GetWeightGroup(g);
      if (group->PartOfLightShip() || !group->IncludeInLoadcases()) continue;
      FRows.push_back({nullptr, group});
      if (Collapsed(group)) continue;
      for (TNavoLoadCaseItem* item : byGroup[static_cast<size_t>(g)]) FRows.push_back({item, group});
    }
  }
  Grid->SetRowCount(static_cast<int32_t>(FRows.size()) + 1);
  Grid->SetFixedRows(1);
  Grid->viewport()->update();
  RepaintTotals();
}

void TNavoLoadCasesDialog::UpdateWeightGroup(TNavoWeightGroup* Group) {
  const int32_t row = RowOf(Group);
  if (row > 0) Grid->UpdateRow(row);
}

void TNavoLoadCasesDialog::RepaintTotals() { Totals->viewport()->update(); }

bool TNavoLoadCasesDialog::ItemEditable(TNavoLoadCaseItem* Item) {
  if (Item == nullptr || Item->Locked()) return false;
  return Item->LoadItemType() == ltLightShip || GroupTakesEdits(Item->WeightGroup());
}

void TNavoLoadCasesDialog::ItemGridText(int32_t Col, int32_t Row, std::string& Value) {
  const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
  if (Row == 0) {
    static const int32_t headers[12] = {0, 298, 299, 680, 300, 36, 0, 0, 0, 930, 438, 439};
    if (Col >= 6 && Col <= 8) Value = GetCoordinateColumnCaption(Col - 6, order);
    else if (Col > 0) Value = GetUserString(headers[Col]);
    return;
  }
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  if (row == nullptr || lc == nullptr) return;
  if (row->Item == nullptr) {
    TNavoWeightGroup* group = row->Group;
    if (Col == 1) {
      Value = NumberOfItems(group) > 0 ? (Collapsed(group) ? "[+] " : "[-] ") : "";
      Value += group->Description();
      return;
    }
    if (Col < 5 || Col > 9) return;
    float weight = 0, fsm = 0;
    bool showFSM = false;
    T3DCoordinate cog{};
    lc->WeightGroupTotals(group, weight, showFSM, cog, fsm);
    if (Col == 5) Value = report_text::Number(weight, 3);
    else if (Col == 9) Value = report_text::Number(fsm, 3);
    else Value = GetCoordinateColumnText(Col - 6, cog, order, false);
    return;
  }
  TNavoLoadCaseItem& item = *row->Item;
  const TNavoLoadCaseItemType kind = item.LoadItemType();
  const bool tank = IsGridTankKind(kind);
  if (tank && !item.TankCalculated()) item.CalculateTankProperties();
  const bool spilling = item.IsSpilling();
  switch (Col) {
    case 0: Value = std::to_string(lc->IndexOfItem(&item)); break;
    case 1: Value = item.Description(); break;
    case 2: Value = GetLoadCaseItemTypeName(kind); break;
    case 3:
      if (tank) Value = report_text::Number(item.TankDensity(), 4);
      break;
    case 4:
      if (tank)
        Value = spilling ? report_text::Number(item.HopperProperties().FillPercentage, 2)
                : item.Weight() == 0.0f ? "0.00"
                                        : report_text::Number(item.TankProperties().FillPercentage, 2);
      break;
    case 5:
      if (kind != ltHopperOpen) Value = report_text::Number(spilling ? item.HopperProperties().Weight : item.Weight(), 3);
      break;
    case 6:
    case 7:
    case 8:
      if (kind != ltHopperOpen) {
        T3DCoordinate cog = item.UprightCOG();
        if (spilling) cog = item.HopperProperties().COG;
        else if (tank && std::fabs(item.Weight()) < 1e-5f && item.NumberOfTanks() > 0)
          cog = item.GetTank(0)->GetCentreOfGravity();
        Value = GetCoordinateColumnText(Col - 6, cog, order, false);
      }
      break;
    case 9:
      if (kind == ltFixed || kind == ltWeightList) Value = report_text::Number(item.FSM_Fixed(), 3);
      else if (tank) Value = report_text::Number(item.UprightTankproperties().FSM_GM, 3);
      break;
    case 10:
      if (kind != ltHopperOpen) Value = report_text::Number(item.AftBoundary(), 3);
      break;
    case 11:
      if (kind != ltHopperOpen) Value = report_text::Number(item.ForwardBoundary(), 3);
      break;
    default: break;
  }
}

bool TNavoLoadCasesDialog::AllowItemEdit(int32_t Col, int32_t Row) {
  const TGridRow* row = GridRow(Row);
  if (row == nullptr || row->Item == nullptr || !ItemEditable(row->Item)) return false;
  TNavoLoadCaseItem& item = *row->Item;
  const TNavoLoadCaseItemType kind = item.LoadItemType();
  const bool tank = IsGridTankKind(kind);
  const bool singleVariable =
      kind == ltWeightList && item.NumberOfWeights() == 1 && item.GetWeightItem(0)->VariableWeight();
  switch (Col) {
    case 1: return true;
    case 2: return kind != ltLightShip && kind != ltGeneralCargo;
    case 3: return tank && item.WeightGroup() != nullptr && AllowDensityModification(item.WeightGroup()->WeightGroupType());
    case 4: return tank && item.NumberOfTanks() > 0;
    case 5: return kind == ltFixed || tank || singleVariable;
    case 6:
    case 7:
    case 8:
    case 10:
    case 11: return kind == ltFixed;
    case 9: return kind == ltFixed || singleVariable || kind == ltTank;
    default: return false;
  }
}

void TNavoLoadCasesDialog::ItemGridSetText(int32_t Col, int32_t Row, const std::string& Value) {
  const TGridRow* row = GridRow(Row);
  if (row == nullptr || row->Item == nullptr || Value.empty()) return;
  TNavoLoadCaseItem& item = *row->Item;
  if (Col == 1) {
    item.SetDescription(Value);
  } else {
    float v = 0;
    if (!ReadLoadingValue(Value, v)) return;
    switch (Col) {
      case 3: item.SetTankDensity(v); break;
      case 4: item.SetWeight(item.MaxTankWeight() * std::clamp(v, 0.0f, 100.0f) / 100.0f); break;
      case 5:
        // Every tank kind holds at most what its tanks take.
        if (IsGridTankKind(item.LoadItemType()) && item.NumberOfTanks() > 0)
          v = std::clamp(v, 0.0f, item.MaxTankWeight());
        item.SetWeight(v);
        break;
      case 9: item.SetFSM_Fixed(v); break;
      case 10: item.SetAftBoundary(v); break;
      case 11: item.SetForwardBoundary(v); break;
      case 6:
      case 7:
      case 8: {
        T3DCoordinate cog = item.UprightCOG();
        SetCoordinateColumnValue(Col - 6, cog, FNavoship->Preferences().FCoordinateOrder, v);
        item.SetCentreOfGravity(cog);
        break;
      }
      default: return;
    }
  }
  Grid->UpdateRow(Row);
  UpdateWeightGroup(item.WeightGroup());
  RepaintTotals();
  UpdateMenu();
  Refresh();
}

void TNavoLoadCasesDialog::ItemInsertRow(int32_t Row) {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr || lc->Locked()) return;
  // The new item joins the group of the nearest group row above; without one, the first
  // listed group, so that it is never counted without being shown.
  TNavoWeightGroup* group = nullptr;
  for (int32_t r = std::min(Row, static_cast<int32_t>(FRows.size())); r >= 1 && group == nullptr; --r)
    if (GridRow(r)->Item == nullptr) group = GridRow(r)->Group;
  for (size_t r = 0; r < FRows.size() && group == nullptr; ++r)
    if (FRows[r].Item == nullptr && GroupTakesEdits(FRows[r].Group)) group = FRows[r].Group;
  if (group == nullptr) return;
  lc->NewItem(group);
  FillRows();
}

void TNavoLoadCasesDialog::ItemPaste(int32_t Row) {
  const TGridRow* row = GridRow(Row);
  TNavoLoadCase* lc = ActiveLoadcase();
  if (row == nullptr || row->Item == nullptr || FClipboardObject == nullptr || lc == nullptr || lc->Locked()) return;
  if (FClipboardObject == row->Item || FClipboardObject->LoadItemType() != ltFixed) return;
  if (FClipboardObject->WeightGroup() != row->Item->WeightGroup()) return;
  row->Item->Assign(*FClipboardObject);
  row->Item->Owner()->SetSolved(false);
  Grid->UpdateRow(Row);
  UpdateWeightGroup(row->Item->WeightGroup());
  RepaintTotals();
}

void TNavoLoadCasesDialog::BindItemGrid() {
  Grid->SetColCount(12);
  Grid->SetRowCount(1);
  for (int32_t c = 0; c < 12; ++c) Grid->SetColWidthFraction(c, kItemColumnWidths[c]);
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship != nullptr) ItemGridText(Col, Row, Value);
  };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = FNavoship != nullptr && AllowItemEdit(Col, Row);
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    ItemGridSetText(Col, Row, Value);
  };
  Grid->OnGetCellType = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                               TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = Col == 1 ? taLeftJustify : taRightJustify;
    if (Row == 0) {
      Style = {fsBold};
      return;
    }
    const TGridRow* row = GridRow(Row);
    if (row == nullptr) return;
    if (row->Item == nullptr) {
      Kind = ctHeader;
      Style = {fsBold};
      Color = kGroupRowColor;
      return;
    }
    TNavoLoadCaseItem& item = *row->Item;
    const TNavoLoadCaseItemType kind = item.LoadItemType();
    const bool current = Sender->Col() == Col && Sender->Row() == Row;
    if (Col == 1 || Col == 2) {
      Color = current ? Sender->HighlightColor() : Sender->Color();
      if (kind == ltGeneralCargo && !current) Color = Sender->ReadOnlyColor();
      const bool dropDown = Col == 2 ? kind != ltLightShip
                                     : kind != ltFixed && kind != ltCrane && kind != ltAFrame &&
                                           kind != ltGeneralCargo;
      if (dropDown) Kind = item.Locked() || kind == ltGeneralCargo ? ctDropDownGrayed : ctDropDown;
    } else if (Col == 9 && kind == ltTank) {
      Kind = item.Locked() ? ctDropDownGrayed : ctDropDown;
      if (item.FreeSurfaceMode() != fmNormal) {
        Style = {fsBold};
        Sender->Canvas().FontColor = clRed;
      }
    }
    if ((Col == 10 || Col == 11) && kind == ltFixed && std::fabs(item.Weight()) > 1e-5f &&
        !IsInMiddleThird(item.AftBoundary(), item.UprightCOG().X, item.ForwardBoundary()))
      Color = kOutsideMiddleThird;
    if (Col >= 4 && Col <= 8 && item.IsHopper() && item.Owner()->Solved() && item.IsSpilling())
      Sender->Canvas().FontColor = clRed;
    if (Col >= 4 && item.Error()) {
      Color = clRed;
      Sender->Canvas().FontColor = clGray;
    }
  };
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    const TGridRow* row = GridRow(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    const QSignalBlocker block(Combo);
    Combo->clear();
    if (row == nullptr || row->Item == nullptr || lc == nullptr) return;
    TNavoLoadCaseItem& item = *row->Item;
    const TNavoLoadCaseItemType kind = item.LoadItemType();
    if (Col == 1 && (IsTankKind(kind))) {
      if (item.NumberOfTanks() > 0)
        Combo->addItem(QString::fromStdString(item.GetTank(0)->GetPreferredDescription()),
                       QVariant::fromValue(static_cast<void*>(item.GetTank(0))));
      for (void* t : AssembleUnusedItems(*lc, item.WeightGroup(), ltTank))
        Combo->addItem(QString::fromStdString(static_cast<TNavoTank*>(t)->GetPreferredDescription()),
                       QVariant::fromValue(t));
    } else if (Col == 1 && kind == ltWeightList) {
      if (item.NumberOfWeights() > 0)
        Combo->addItem(QString::fromStdString(item.GetWeightItem(0)->Description()),
                       QVariant::fromValue(static_cast<void*>(item.GetWeightItem(0))));
      for (void* w : AssembleUnusedItems(*lc, item.WeightGroup(), ltWeightList))
        Combo->addItem(QString::fromStdString(static_cast<TNavoWeightItem*>(w)->Description()),
                       QVariant::fromValue(w));
    } else if (Col == 1 && kind == ltLightShip) {
      const TNavoLoadCaseList& list = *lc->Owner();
      for (int32_t i = 0; i < list.NumberOfLightshipFilters(); ++i) {
        TNavoLightshipFilter* f = list.GetLightshipFilter(i);
        Combo->addItem(QString::fromStdString(f->Description()), QVariant::fromValue(static_cast<void*>(f)));
        if (f == item.LightshipFilter()) Combo->setCurrentIndex(i);
      }
      return;
    } else if (Col == 2) {
      for (TNavoLoadCaseItemType t : kOfferedTypes) {
        Combo->addItem(QString::fromStdString(GetLoadCaseItemTypeName(t)), static_cast<int>(t));
        if (t == kind) Combo->setCurrentIndex(Combo->count() - 1);
      }
      return;
    } else if (Col == 9) {
      for (TNavoLoadCaseFSCMode m : {fmNormal, fmMax, fmMaxAlways}) {
        Combo->addItem(QString::fromStdString(GetFSCModeName(m)), static_cast<int>(m));
        if (m == item.FreeSurfaceMode()) Combo->setCurrentIndex(Combo->count() - 1);
      }
      return;
    }
    if (Combo->count() > 0) Combo->setCurrentIndex(0);
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    const TGridRow* row = GridRow(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    const int index = Combo->currentIndex();
    if (row == nullptr || row->Item == nullptr || lc == nullptr || index < 0 || !ItemEditable(row->Item)) return;
    TNavoLoadCaseItem& item = *row->Item;
    const QVariant data = Combo->itemData(index);
    if (Col == 1) {
      void* chosen = data.value<void*>();
      if (item.LoadItemType() == ltLightShip) item.SetLightshipFilter(static_cast<TNavoLightshipFilter*>(chosen));
      else if (item.LoadItemType() == ltWeightList) item.AddItem(static_cast<TNavoWeightItem*>(chosen));
      else item.AddItem(static_cast<TNavoTank*>(chosen));
    } else if (Col == 2) {
      const auto kind = static_cast<TNavoLoadCaseItemType>(data.toInt());
      TNavoWeightGroup* group = item.WeightGroup();
      item.SetLoadItemType(kind);
      item.SetWeightGroup(group);
      if ((IsTankKind(kind) && item.NumberOfTanks() == 0) || (kind == ltWeightList && item.NumberOfWeights() == 0)) {
        const std::vector<void*> unused = AssembleUnusedItems(*lc, group, kind == ltWeightList ? ltWeightList : ltTank);
        if (!unused.empty()) {
          if (kind == ltWeightList) item.AddItem(static_cast<TNavoWeightItem*>(unused.front()));
          else item.AddItem(static_cast<TNavoTank*>(unused.front()));
          item.SetLoadItemType(kind);
        }
      }
      item.SetTankCalculated(false);
    } else if (Col == 9) {
      item.SetFreeSurfaceMode(static_cast<TNavoLoadCaseFSCMode>(data.toInt()));
    }
    Grid->UpdateRow(Row);
    UpdateWeightGroup(item.WeightGroup());
    RepaintTotals();
    Refresh();
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = false;
    const TGridRow* row = GridRow(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr || lc->Locked() || row == nullptr || row->Item != nullptr) return;
    if (Collapsed(row->Group) || !GroupTakesEdits(row->Group)) return;
    lc->NewItem(row->Group);
    UpdateActiveLoadcase();
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { ItemInsertRow(Row); };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TGridRow* row = GridRow(Row);
    Allow = false;
    if (row == nullptr || row->Item == nullptr) return;
    if (row->Item->LoadItemType() == ltLightShip) {
      MessageDialog(GetUserString(449), mtWarning, ButtonSet({mbOK}), 0);
      return;
    }
    TNavoLoadCase* lc = ActiveLoadcase();
    Allow = lc != nullptr && !lc->Locked() && !row->Item->Locked() && row->Item->LoadItemType() != ltGeneralCargo;
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    const TGridRow* row = GridRow(Row);
    TNavoLoadCase* lc = ActiveLoadcase();
    if (row == nullptr || row->Item == nullptr || lc == nullptr) return;
    TNavoLoadCaseItem* item = row->Item;
    if (FClipboardObject == item) FClipboardObject = nullptr;
    FRows.erase(FRows.begin() + (Row - 1));
    lc->Delete(item);
    RepaintTotals();
    Refresh();
  };
  Grid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (const TGridRow* row = GridRow(Row); row != nullptr && row->Item != nullptr) FClipboardObject = row->Item;
  };
  Grid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) { ItemPaste(Row); };
  Grid->OnMouseUp = [this](TNavoStringGrid* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    int32_t col = 0, row = 0;
    if (Sender->MouseToCell(X, Y, col, row) && col == 1) {
      const TGridRow* r = GridRow(row);
      const TRect rect = Sender->CellRect(col, row);
      if (r != nullptr && r->Item == nullptr && X > rect.Left && X <= rect.Left + 16) ToggleCollapsed(r->Group);
    }
    ShowSuggestion();
  };
  Grid->OnKeyUp = [this](TNavoStringGrid* Sender, int, Qt::KeyboardModifiers) {
    if (!Sender->EditorMode()) ShowSuggestion();
  };

  Totals->SetColCount(5);
  Totals->SetRowCount(4);
  Totals->SetFixedRows(1);
  Totals->SetOptions(Totals->Options() & ~goEditing);
  for (int32_t c = 0; c < 5; ++c) Totals->SetColWidthFraction(c, 0.2f);
  Totals->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship == nullptr) return;
    const TNavoCoordinateOrder order = FNavoship->Preferences().FCoordinateOrder;
    static const int32_t labels[4] = {0, 347, 454, 4};
    if (Col == 0) {
      if (Row > 0) Value = GetUserString(labels[Row]);
      return;
    }
    if (Row == 0) {
      Value = Col == 1 ? GetUserString(36) : GetCoordinateColumnCaption(Col - 2, order);
      return;
    }
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    const float weight = Row == 1 ? lc->LightShipWeight() : Row == 2 ? lc->DeadWeight() : lc->Weight();
    if (Col == 1) {
      Value = report_text::Number(weight, FNavoship->WeightDecimals());
      return;
    }
    const T3DCoordinate cog =
        Row == 1 ? lc->LightShipCOG() : Row == 2 ? lc->DeadWeightCOG() : lc->UprightCentreOfGravity();
    Value = GetCoordinateColumnText(Col - 2, cog, order, true);
  };
  Totals->OnGetCellType = [](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType&, TAlignment& Align, bool&,
                             std::string&, TColor&, TFontStyles&) {
    Align = Row == 0 ? taCenter : Col == 0 ? taLeftJustify : taRightJustify;
  };
}

}  // namespace navo
