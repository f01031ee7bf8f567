/*
 * Edits a list of moveable objects and their positions in two grids on separate tabs. The grids
 * hold no data of their own: callbacks bound once in the constructor look up the object or
 * position behind a row when a cell is drawn or changed, and write edits straight to the model.
 * Grid row r stands for list index r - 1, with row 0 as the header. Prepare must supply the list
 * before the grids are shown, because the cell callbacks use it without a null check. An accepted
 * edit is followed by a change notice to the list and a repaint of the row.
 */
#include "dialogs/loading/moveable_object_list_dialog.h"

#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>

#include "controls/rule_checked_input.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/moveable_object_rows.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The list's layers, tanks and locations offered in a drop-down, each as item object.
void AddMoveableChoice(QComboBox* Combo, const std::string& Text, void* Item, bool Current) {
  // The item data is an untyped pointer that ObjectChosen casts back, so it must be stored as
  // exactly the type expected there. Type entries carry null because their index is the value.
  Combo->addItem(QString::fromStdString(Text), QVariant::fromValue(Item));
  if (Current) Combo->setCurrentIndex(Combo->count() - 1);
}

void SetUpMoveableGrid(TNavoStringGrid* Grid, std::span<const TGridColumnRule> Columns) {
  SetGridColumns(*Grid, Columns);
  // Only the header row exists until UpdateObjects or UpdatePositions sizes the grid from the
  // list.
  Grid->SetRowCount(1);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(1);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  // Fourteen columns share the width: one too narrow for its head ("Discharge") widens,
  // or the grid scrolls sideways, rather than cutting it short.
  Grid->SetFitTexts(true);
  // Editing is added to the options already set, so those stay in force.
  Grid->SetOptions(Grid->Options() | goEditing);
}

}  // namespace

TNavoMoveableObjectListDialog::TNavoMoveableObjectListDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoMoveableObjectListDialog") {
  SetCaption(GetUserString(4844));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl);
  ObjectGrid = Add<TNavoStringGrid>("ObjectGrid", PageControl);
  PositionGrid = Add<TNavoStringGrid>("PositionGrid", PageControl);
  PageControl->addTab(ObjectGrid, UserText(4845));
  PageControl->addTab(PositionGrid, UserText(4846));
  // Binding works before any list is known because the callbacks read FObjectList when they run,
  // so a later Prepare with another list needs no rebinding.
  BindObjectGrid();
  BindPositionGrid();
  resize(900, 400);
}

bool TNavoMoveableObjectListDialog::Execute(TNavoMoveableObjectList& List) {
  Prepare(List);
  return ShowModal() == mrOk;
}

void TNavoMoveableObjectListDialog::Prepare(TNavoMoveableObjectList& List) {
  FObjectList = &List;
  // Both clipboards are plain pointers into the list edited before, so they must not outlive the
  // switch to a new one.
  FClipboardObject = nullptr;
  FClipboardPosition = nullptr;
  PageControl->setCurrentIndex(0);
  UpdateObjects();
  UpdatePositions();
}

void TNavoMoveableObjectListDialog::UpdateObjects() {
  // One row is added for the header: three objects give four rows, and an empty list or none
  // leaves the header alone.
  ObjectGrid->SetRowCount(FObjectList != nullptr ? FObjectList->Count() + 1 : 1);
  ObjectGrid->viewport()->update();
}

void TNavoMoveableObjectListDialog::UpdatePositions() {
  PositionGrid->SetRowCount(FObjectList != nullptr ? FObjectList->NumberofPositions() + 1 : 1);
  PositionGrid->viewport()->update();
}

TNavoMoveableObject* TNavoMoveableObjectListDialog::ObjectOfRow(int32_t Row) const {
  // The header row yields null, which callers rely on to ignore it; row 3 yields the object at
  // index 2.
  return FObjectList != nullptr && Row >= 1 ? FObjectList->GetObject(Row - 1) : nullptr;
}

TNavoMoveableObjectPosition* TNavoMoveableObjectListDialog::PositionOfRow(int32_t Row) const {
  return FObjectList != nullptr && Row >= 1 ? FObjectList->GetPosition(Row - 1) : nullptr;
}

// Common end of a text edit, a discharge toggle and a paste. The load cases are updated before the
// list reports its change, so whoever reacts to that finds them current.
void TNavoMoveableObjectListDialog::ObjectEdited(TNavoMoveableObject& Object, int32_t Row) {
  // The load cases carry the object's weight, extent and description: they follow at once.
  Object.UpdateLoadCases();
  FObjectList->Changed();
  ObjectGrid->UpdateRow(Row);
}

// Called after the position's own values are set, since placing it again is what passes them on.
void TNavoMoveableObjectListDialog::PositionEdited(TNavoMoveableObjectPosition& Position, int32_t Row) {
  // Placing again at the same point brings rotation and holds into the load cases.
  Position.SetPosition(Position.Position());
  FObjectList->Changed();
  PositionGrid->UpdateRow(Row);
}

void TNavoMoveableObjectListDialog::BindObjectGrid() {
  SetUpMoveableGrid(ObjectGrid, kMoveableObjectColumns);
  BindGridCells(*ObjectGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TMoveableObjectCol>(Col);
    const TNavoMoveableObject* object = ObjectOfRow(Row);
    if (Row == 0) cell.Text = ColumnHeaderText(kMoveableObjectColumns, Col);
    else if (object != nullptr) cell.Text = MoveableObjectText(*object, col, Row);
    // Runs for the header too, with a null object, and is told whether the list has positions at
    // all.
    MoveableObjectLook(object, col, Row, FObjectList->NumberofPositions() > 0, cell);
    cell.Editable = object != nullptr && MoveableObjectEditable(*object, col);
    return cell;
  });
  ObjectGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    if (TNavoMoveableObject* object = ObjectOfRow(Row)) {
      // A refused entry returns false and ends here, so neither the load cases nor the list hear
      // of it.
      if (SetObjectText(*object, ColumnAt<TMoveableObjectCol>(Col), Value)) ObjectEdited(*object, Row);
    }
  };
  ObjectGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    // A button press in another column or on the header changes nothing.
    if (object == nullptr || ColumnAt<TMoveableObjectCol>(Col) != TMoveableObjectCol::Discharge) return;
    object->SetAllowDischarge(!object->AllowDischarge());
    ObjectEdited(*object, Row);
  };
  ObjectGrid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    OfferObjectChoices(ColumnAt<TMoveableObjectCol>(Col), Row, Combo);
  };
  ObjectGrid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    ObjectChosen(ColumnAt<TMoveableObjectCol>(Col), Row, Combo);
  };
  BindObjectGridRows();
}

void TNavoMoveableObjectListDialog::OfferObjectChoices(TMoveableObjectCol Col, int32_t Row, QComboBox* Combo) {
  using C = TMoveableObjectCol;
  // The choices are rebuilt each time the drop-down opens, so they follow the current layers,
  // tanks and positions. For the header or a column that does not apply to the object's type, the
  // list stays empty.
  Combo->clear();
  const TNavoMoveableObject* object = ObjectOfRow(Row);
  if (object == nullptr) return;
  const TNavoLoadingHost& host = FObjectList->Owner()->Host();
  const bool layer = object->ObjectType() == moLayer;
  if (Col == C::Type) {
    // Types are added in enum order because ObjectChosen takes the entry's index as the type; this
    // relies on moPointLoad being zero. A new type must keep the values consecutive, with moLayer
    // last, or both places need changing.
    for (int32_t t = moPointLoad; t <= moLayer; ++t)
      AddMoveableChoice(Combo, GetMoveableObjectTypeName(static_cast<TNavoMoveableObjectType>(t)), nullptr,
                        t == object->ObjectType());
  } else if (Col == C::Position) {
    for (int32_t i = 0; i < FObjectList->NumberofPositions(); ++i) {
      TNavoMoveableObjectPosition* position = FObjectList->GetPosition(i);
      AddMoveableChoice(Combo, position->Description(), position, position == object->DefaultPosition());
    }
  } else if ((Col == C::Source || Col == C::Destination) && layer) {
    // A layer moves from an isolated layer, and to one or to an empty layer.
    for (int32_t i = 0; i < host.NumberOfLayers(); ++i) {
      TNavoSubdivisionLayer* l = host.GetLayer(i);
      // An empty layer that is not isolated is therefore offered as destination but not as source,
      // while an isolated one appears in both lists.
      const bool offered = l->IsolatedLayer() || (Col == C::Destination && l->Count() == 0);
      const TNavoSubdivisionLayer* current = Col == C::Source ? object->SourceLayer() : object->DestinationLayer();
      if (offered) AddMoveableChoice(Combo, l->Name(), l, l == current);
    }
  } else if (Col == C::Tank && object->ObjectType() != moPointLoad && FObjectList->WeightGroup() != nullptr) {
    // Tanks refer to their weight group by index, so the list's group is converted to one before
    // comparing. Only tanks of that group are offered.
    const int32_t group = host.IndexOfWeightGroup(FObjectList->WeightGroup());
    for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
      TNavoTank* tank = host.GetTank(i);
      if (tank->WeightGroupIndex() == group)
        AddMoveableChoice(Combo, tank->GetPreferredDescription(), tank, tank == object->Tank());
    }
  }
}

void TNavoMoveableObjectListDialog::ObjectChosen(TMoveableObjectCol Col, int32_t Row, QComboBox* Combo) {
  using C = TMoveableObjectCol;
  TNavoMoveableObject* object = ObjectOfRow(Row);
  const int index = Combo->currentIndex();
  // An index of -1 means that nothing is selected, and no item data could be read for it.
  if (object == nullptr || index < 0) return;
  void* chosen = Combo->itemData(index).value<void*>();
  const bool layer = object->ObjectType() == moLayer;
  // The index itself is the new type here and the null item data goes unused. The conditions in
  // this chain mirror those of OfferObjectChoices, so each cast meets the kind of pointer stored
  // for that column.
  if (Col == C::Type && index <= moLayer) {
    object->SetObjectType(static_cast<TNavoMoveableObjectType>(index));
  } else if (Col == C::Position) {
    object->SetDefaultPosition(static_cast<TNavoMoveableObjectPosition*>(chosen));
  } else if (Col == C::Source && layer) {
    object->SetSourceLayer(static_cast<TNavoSubdivisionLayer*>(chosen));
  } else if (Col == C::Destination && layer) {
    object->SetDestinationLayer(static_cast<TNavoSubdivisionLayer*>(chosen));
  } else if (Col == C::Tank && object->ObjectType() != moPointLoad) {
    object->SetTank(static_cast<TNavoTank*>(chosen));
  } else {
    // Leaving early keeps the list from reporting a change when nothing was set.
    return;
  }
  FObjectList->Changed();
  ObjectGrid->UpdateRow(Row);
}

void TNavoMoveableObjectListDialog::BindObjectGridRows() {
  ObjectGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    // The new object takes the list index that belongs to the grid row: inserting at row 1 puts it
    // at index 0.
    FObjectList->NewObject(Row - 1);
    FObjectList->Changed();
  };
  ObjectGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // This check guards the delete handler below, which uses the object without testing it for
    // null.
    Allow = ObjectOfRow(Row) != nullptr;
  };
  ObjectGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    // The clipboard is cleared before the object goes, or a later paste would read a deleted
    // object.
    if (object == FClipboardObject) FClipboardObject = nullptr;
    object->Delete();
    FObjectList->Changed();
  };
  ObjectGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoMoveableObject* object = ObjectOfRow(Row)) {
      // The clipboard keeps a reference, not a copy: a paste takes the values the object has at
      // that moment, including edits made after Ctrl+C. Copying an object also drops a copied
      // position, so at most one of the two is held.
      FClipboardObject = object;
      FClipboardPosition = nullptr;
    }
  };
  ObjectGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    // Pasting needs a target row and a different source; an object is never assigned to itself.
    if (object == nullptr || FClipboardObject == nullptr || FClipboardObject == object) return;
    object->Assign(*FClipboardObject);
    ObjectEdited(*object, Row);
    ObjectGrid->viewport()->update();
  };
}

bool TNavoMoveableObjectListDialog::SetObjectText(TNavoMoveableObject& Object, TMoveableObjectCol Col,
                                                  const std::string& Text) {
  // A description is taken as typed, even when empty; the remaining columns go through the number
  // path below.
  if (Col == TMoveableObjectCol::Description) {
    Object.SetDescription(Text);
    return true;
  }
  // The object's setter keeps the number's rule and says why it refuses one.
  double typed = 0;
  bool set = false;
  // The tests run in order: text that is no number never reaches the setter, a refusal by the
  // setter is shown to the user, and finally the setter itself must report that it stored the
  // value. Only then does the caller pass the edit on.
  return EnteredNumber(Text, typed) &&
         StoredOrRefusalShown([&] { set = SetMoveableObjectValue(Object, Col, static_cast<float>(typed)); }, typed) &&
         set;
}

void TNavoMoveableObjectListDialog::BindPositionGrid() {
  SetUpMoveableGrid(PositionGrid, kMoveablePositionColumns);
  BindGridCells(*PositionGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TMoveablePositionCol>(Col);
    const TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (Row == 0) cell.Text = MoveablePositionHeader(col);
    else if (position != nullptr) cell.Text = MoveablePositionText(*position, col, Row);
    // The hold setting is read from the list on each draw, so the look follows it without
    // rebinding.
    MoveablePositionLook(position, col, Row, FObjectList->UpdateHolds(), cell);
    cell.Editable = position != nullptr && MoveablePositionEditable(col);
    return cell;
  });
  PositionGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    if (TNavoMoveableObjectPosition* position = PositionOfRow(Row)) {
      if (SetPositionText(*position, ColumnAt<TMoveablePositionCol>(Col), Value)) PositionEdited(*position, Row);
    }
  };
  PositionGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == nullptr) return;
    // The toggle reports whether it changed a flag; a press in a column without one leaves the
    // load cases alone.
    if (ToggleMoveablePositionFlag(*position, ColumnAt<TMoveablePositionCol>(Col), FObjectList->UpdateHolds()))
      PositionEdited(*position, Row);
  };
  PositionGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    FObjectList->NewPosition(Row - 1);
    FObjectList->Changed();
    // The object grid depends on the positions too: its look changes when the first one is added,
    // and its drop-down offers them.
    ObjectGrid->viewport()->update();
  };
  PositionGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = PositionOfRow(Row) != nullptr;
  };
  PositionGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    // As with objects, the remembered position must be forgotten before it is deleted.
    if (position == FClipboardPosition) FClipboardPosition = nullptr;
    // The objects lose it as their default; items standing there stay where they are.
    position->Delete();
    ObjectGrid->viewport()->update();
  };
  PositionGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoMoveableObjectPosition* position = PositionOfRow(Row)) {
      // Remembered by reference as well, and it replaces a copied object.
      FClipboardPosition = position;
      FClipboardObject = nullptr;
    }
  };
  PositionGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == nullptr || FClipboardPosition == nullptr || FClipboardPosition == position) return;
    position->Assign(*FClipboardPosition);
    // The assigned values reach the load cases only through this call, which places the position
    // again.
    PositionEdited(*position, Row);
    PositionGrid->viewport()->update();
  };
}

bool TNavoMoveableObjectListDialog::SetPositionText(TNavoMoveableObjectPosition& Position, TMoveablePositionCol Col,
                                                    const std::string& Text) {
  if (Col == TMoveablePositionCol::Description) {
    Position.SetDescription(Text);
    return true;
  }
  double typed = 0;
  bool set = false;
  // Follows the same order as SetObjectText: parse, store or show the refusal, then confirm that
  // the value was set.
  return EnteredNumber(Text, typed) &&
         StoredOrRefusalShown([&] { set = SetMoveablePositionValue(Position, Col, static_cast<float>(typed)); }, typed) &&
         set;
}

}  // namespace navo
