#include "dialogs/loading/moveable_object_list_dialog.h"

#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/string_grid.h"
#include "dialogs/tanks/cell_values.h"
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

enum TObjectColumn : int32_t {
  ocNumber, ocDescription, ocType, ocPosition, ocSource, ocDestination, ocTank, ocWeight, ocVCG, ocLCG, ocTCG,
  ocAft, ocForward, ocDischarge, ocCount
};
enum TPositionColumn : int32_t {
  pcNumber, pcDescription, pcVCG, pcLCG, pcTCG, pcRotX, pcRotY, pcRotZ, pcMultiple, pcUpdateHolds, pcDischarged,
  pcCount
};
constexpr int32_t kObjectHeaders[ocCount] = {0, 298, 299, 852, 262, 260, 345, 36, 303, 301, 302, 438, 439, 719};
constexpr int32_t kPositionHeaders[pcCount] = {0, 298, 303, 301, 302, 0, 0, 0, 827, 826, 719};

std::string MoveableNumber(float Value) { return report_text::Number(Value, 3); }

// The list's layers, tanks and locations offered in a drop-down, each as item object.
void AddMoveableChoice(QComboBox* Combo, const std::string& Text, void* Item, bool Current) {
  Combo->addItem(QString::fromStdString(Text), QVariant::fromValue(Item));
  if (Current) Combo->setCurrentIndex(Combo->count() - 1);
}

void SetUpMoveableGrid(TNavoStringGrid* Grid, int32_t Columns, const float* Widths) {
  Grid->SetColCount(Columns);
  Grid->SetRowCount(1);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(1);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  Grid->SetOptions(Grid->Options() | goEditing);
  for (int32_t c = 0; c < Columns; ++c) Grid->SetColWidthFraction(c, Widths[c]);
}

}  // namespace

TNavoMoveableObjectListDialog::TNavoMoveableObjectListDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoMoveableObjectListDialog") {
  SetCaption("Moveable objects");
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl);
  ObjectGrid = Add<TNavoStringGrid>("ObjectGrid", PageControl);
  PositionGrid = Add<TNavoStringGrid>("PositionGrid", PageControl);
  PageControl->addTab(ObjectGrid, "Objects");
  PageControl->addTab(PositionGrid, "Locations");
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
  FClipboardObject = nullptr;
  FClipboardPosition = nullptr;
  PageControl->setCurrentIndex(0);
  UpdateObjects();
  UpdatePositions();
}

void TNavoMoveableObjectListDialog::UpdateObjects() {
  ObjectGrid->SetRowCount(FObjectList != nullptr ? FObjectList->Count() + 1 : 1);
  ObjectGrid->viewport()->update();
}

void TNavoMoveableObjectListDialog::UpdatePositions() {
  PositionGrid->SetRowCount(FObjectList != nullptr ? FObjectList->NumberofPositions() + 1 : 1);
  PositionGrid->viewport()->update();
}

TNavoMoveableObject* TNavoMoveableObjectListDialog::ObjectOfRow(int32_t Row) const {
  return FObjectList != nullptr && Row >= 1 ? FObjectList->GetObject(Row - 1) : nullptr;
}

TNavoMoveableObjectPosition* TNavoMoveableObjectListDialog::PositionOfRow(int32_t Row) const {
  return FObjectList != nullptr && Row >= 1 ? FObjectList->GetPosition(Row - 1) : nullptr;
}

void TNavoMoveableObjectListDialog::ObjectEdited(TNavoMoveableObject& Object, int32_t Row) {
  // The load cases carry the object's weight, extent and description: they follow at once.
  Object.UpdateLoadCases();
  FObjectList->Changed();
  ObjectGrid->UpdateRow(Row);
}

void TNavoMoveableObjectListDialog::PositionEdited(TNavoMoveableObjectPosition& Position, int32_t Row) {
  // Placing again at the same point brings rotation and holds into the load cases.
  Position.SetPosition(Position.Position());
  FObjectList->Changed();
  PositionGrid->UpdateRow(Row);
}

void TNavoMoveableObjectListDialog::BindObjectGrid() {
  constexpr float widths[ocCount] = {0.05f, 0.25f, 0.20f, 0.20f, 0.25f, 0.25f, 0.25f,
                                     0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f};
  SetUpMoveableGrid(ObjectGrid, ocCount, widths);
  ObjectGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      if (Col > 0) Value = GetUserString(kObjectHeaders[Col]);
      return;
    }
    const TNavoMoveableObject* object = ObjectOfRow(Row);
    if (object == nullptr) return;
    const bool layer = object->ObjectType() == moLayer;
    switch (Col) {
      case ocNumber: Value = std::to_string(Row); break;
      case ocDescription: Value = object->Description(); break;
      case ocType: Value = GetMoveableObjectTypeName(object->ObjectType()); break;
      case ocPosition:
        if (object->DefaultPosition() != nullptr) Value = object->DefaultPosition()->Description();
        break;
      case ocSource:
        if (layer && object->SourceLayer() != nullptr) Value = object->SourceLayer()->Name();
        break;
      case ocDestination:
        if (layer && object->DestinationLayer() != nullptr) Value = object->DestinationLayer()->Name();
        break;
      case ocTank:
        if (object->Tank() != nullptr) Value = object->Tank()->GetPreferredDescription();
        break;
      case ocWeight: Value = MoveableNumber(object->Weight()); break;
      case ocVCG: Value = MoveableNumber(object->COG().Z); break;
      case ocLCG: Value = MoveableNumber(object->COG().X); break;
      case ocTCG: Value = MoveableNumber(object->COG().Y); break;
      case ocAft: Value = MoveableNumber(object->AftBoundary()); break;
      case ocForward: Value = MoveableNumber(object->ForwardBoundary()); break;
      default: Value.clear();
    }
  };
  ObjectGrid->OnGetCellType = [this](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Type,
                                     TAlignment& Align, bool& Checked, std::string&, TColor&, TFontStyles&) {
    Align = Row == 0 ? taCenter : Col == ocDescription ? taLeftJustify : taRightJustify;
    const TNavoMoveableObject* object = ObjectOfRow(Row);
    if (Row == 0 || object == nullptr) return;
    const TNavoMoveableObjectType type = object->ObjectType();
    switch (Col) {
      case ocType: Type = ctDropDown; break;
      case ocPosition: Type = FObjectList->NumberofPositions() > 0 ? ctDropDown : ctDropDownGrayed; break;
      case ocSource:
      case ocDestination: Type = type == moLayer ? ctDropDown : ctDropDownGrayed; break;
      case ocTank: Type = type != moPointLoad ? ctDropDown : ctDropDownGrayed; break;
      case ocDischarge:
        Type = ctCheckBox;
        Align = taCenter;
        Checked = object->AllowDischarge();
        break;
      default: break;
    }
  };
  ObjectGrid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    const TNavoMoveableObject* object = ObjectOfRow(Row);
    Allow = object != nullptr && (Col == ocDescription || (Col >= ocWeight && Col <= ocTCG) ||
                                  ((Col == ocAft || Col == ocForward) && object->Tank() == nullptr));
  };
  ObjectGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    if (TNavoMoveableObject* object = ObjectOfRow(Row)) {
      if (SetObjectText(*object, Col, Value)) ObjectEdited(*object, Row);
    }
  };
  ObjectGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    if (object == nullptr || Col != ocDischarge) return;
    object->SetAllowDischarge(!object->AllowDischarge());
    ObjectEdited(*object, Row);
  };
  ObjectGrid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    const TNavoMoveableObject* object = ObjectOfRow(Row);
    if (object == nullptr) return;
    const TNavoLoadingHost& host = FObjectList->Owner()->Host();
    const bool layer = object->ObjectType() == moLayer;
    if (Col == ocType) {
      for (int32_t t = moPointLoad; t <= moLayer; ++t)
        AddMoveableChoice(Combo, GetMoveableObjectTypeName(static_cast<TNavoMoveableObjectType>(t)), nullptr,
                  t == object->ObjectType());
    } else if (Col == ocPosition) {
      for (int32_t i = 0; i < FObjectList->NumberofPositions(); ++i) {
        TNavoMoveableObjectPosition* position = FObjectList->GetPosition(i);
        AddMoveableChoice(Combo, position->Description(), position, position == object->DefaultPosition());
      }
    } else if ((Col == ocSource || Col == ocDestination) && layer) {
      for (int32_t i = 0; i < host.NumberOfLayers(); ++i) {
        TNavoSubdivisionLayer* l = host.GetLayer(i);
        const bool offered = l->IsolatedLayer() || (Col == ocDestination && l->Count() == 0);
        if (offered)
          AddMoveableChoice(Combo, l->Name(), l, l == (Col == ocSource ? object->SourceLayer() : object->DestinationLayer()));
      }
    } else if (Col == ocTank && object->ObjectType() != moPointLoad && FObjectList->WeightGroup() != nullptr) {
      const int32_t group = host.IndexOfWeightGroup(FObjectList->WeightGroup());
      for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
        TNavoTank* tank = host.GetTank(i);
        if (tank->WeightGroupIndex() == group)
          AddMoveableChoice(Combo, tank->GetPreferredDescription(), tank, tank == object->Tank());
      }
    }
  };
  ObjectGrid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    const int index = Combo->currentIndex();
    if (object == nullptr || index < 0) return;
    void* chosen = Combo->itemData(index).value<void*>();
    const bool layer = object->ObjectType() == moLayer;
    if (Col == ocType && index <= moLayer) {
      object->SetObjectType(static_cast<TNavoMoveableObjectType>(index));
    } else if (Col == ocPosition) {
      object->SetDefaultPosition(static_cast<TNavoMoveableObjectPosition*>(chosen));
    } else if (Col == ocSource && layer) {
      object->SetSourceLayer(static_cast<TNavoSubdivisionLayer*>(chosen));
    } else if (Col == ocDestination && layer) {
      object->SetDestinationLayer(static_cast<TNavoSubdivisionLayer*>(chosen));
    } else if (Col == ocTank && object->ObjectType() != moPointLoad) {
      object->SetTank(static_cast<TNavoTank*>(chosen));
    } else {
      return;
    }
    FObjectList->Changed();
    ObjectGrid->UpdateRow(Row);
  };
  ObjectGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    FObjectList->NewObject(Row - 1);
    FObjectList->Changed();
  };
  ObjectGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = ObjectOfRow(Row) != nullptr;
  };
  ObjectGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    if (object == FClipboardObject) FClipboardObject = nullptr;
    object->Delete();
    FObjectList->Changed();
  };
  ObjectGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoMoveableObject* object = ObjectOfRow(Row)) {
      FClipboardObject = object;
      FClipboardPosition = nullptr;
    }
  };
  ObjectGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    TNavoMoveableObject* object = ObjectOfRow(Row);
    if (object == nullptr || FClipboardObject == nullptr || FClipboardObject == object) return;
    object->Assign(*FClipboardObject);
    ObjectEdited(*object, Row);
    ObjectGrid->viewport()->update();
  };
}

bool TNavoMoveableObjectListDialog::SetObjectText(TNavoMoveableObject& Object, int32_t Col, const std::string& Text) {
  if (Col == ocDescription) {
    Object.SetDescription(Text);
    return true;
  }
  float value = 0;
  if (!ReadLoadingValue(Text, value)) return false;
  T3DCoordinate cog = Object.COG();
  switch (Col) {
    case ocWeight: Object.SetWeight(value); break;
    case ocVCG: cog.Z = value; Object.SetCOG(cog); break;
    case ocLCG: cog.X = value; Object.SetCOG(cog); break;
    case ocTCG: cog.Y = value; Object.SetCOG(cog); break;
    case ocAft:
      if (Object.Tank() != nullptr) return false;
      Object.SetAftBoundary(value);
      break;
    case ocForward:
      if (Object.Tank() != nullptr) return false;
      Object.SetForwardBoundary(value);
      break;
    default: return false;
  }
  return true;
}

void TNavoMoveableObjectListDialog::BindPositionGrid() {
  constexpr float widths[pcCount] = {0.05f, 0.25f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.05f, 0.05f, 0.05f};
  SetUpMoveableGrid(PositionGrid, pcCount, widths);
  PositionGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      static const char* const rotations[3] = {"Rot X", "Rot Y", "Rot Z"};
      if (Col >= pcRotX && Col <= pcRotZ) Value = rotations[Col - pcRotX];
      else if (Col > 0) Value = GetUserString(kPositionHeaders[Col]);
      return;
    }
    const TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == nullptr) return;
    switch (Col) {
      case pcNumber: Value = std::to_string(Row); break;
      case pcDescription: Value = position->Description(); break;
      case pcVCG: Value = MoveableNumber(position->Position().Z); break;
      case pcLCG: Value = MoveableNumber(position->Position().X); break;
      case pcTCG: Value = MoveableNumber(position->Position().Y); break;
      case pcRotX: Value = MoveableNumber(position->Rotation().X); break;
      case pcRotY: Value = MoveableNumber(position->Rotation().Y); break;
      case pcRotZ: Value = MoveableNumber(position->Rotation().Z); break;
      default: Value.clear();
    }
  };
  PositionGrid->OnGetCellType = [this](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Type,
                                       TAlignment& Align, bool& Checked, std::string&, TColor&, TFontStyles&) {
    Align = Row == 0 ? taCenter : Col == pcDescription ? taLeftJustify : taRightJustify;
    const TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (Row == 0 || position == nullptr || Col < pcMultiple) return;
    Align = taCenter;
    Type = ctCheckBox;
    if (Col == pcMultiple) {
      Checked = position->AllowMultiple();
    } else if (Col == pcUpdateHolds) {
      Checked = position->UpdateHolds();
      if (!FObjectList->UpdateHolds()) Type = ctCheckBoxGrayed;
    } else {
      Checked = position->Discharged();
    }
  };
  PositionGrid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = PositionOfRow(Row) != nullptr && Col >= pcDescription && Col <= pcRotZ;
  };
  PositionGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    if (TNavoMoveableObjectPosition* position = PositionOfRow(Row)) {
      if (SetPositionText(*position, Col, Value)) PositionEdited(*position, Row);
    }
  };
  PositionGrid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == nullptr) return;
    if (Col == pcMultiple) position->SetAllowMultiple(!position->AllowMultiple());
    else if (Col == pcUpdateHolds && FObjectList->UpdateHolds()) position->SetUpdateHolds(!position->UpdateHolds());
    else if (Col == pcDischarged) position->SetDischarged(!position->Discharged());
    else return;
    PositionEdited(*position, Row);
  };
  PositionGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    FObjectList->NewPosition(Row - 1);
    FObjectList->Changed();
    ObjectGrid->viewport()->update();
  };
  PositionGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = PositionOfRow(Row) != nullptr;
  };
  PositionGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == FClipboardPosition) FClipboardPosition = nullptr;
    // The objects lose it as their default; items standing there stay where they are.
    position->Delete();
    ObjectGrid->viewport()->update();
  };
  PositionGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoMoveableObjectPosition* position = PositionOfRow(Row)) {
      FClipboardPosition = position;
      FClipboardObject = nullptr;
    }
  };
  PositionGrid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    TNavoMoveableObjectPosition* position = PositionOfRow(Row);
    if (position == nullptr || FClipboardPosition == nullptr || FClipboardPosition == position) return;
    position->Assign(*FClipboardPosition);
    PositionEdited(*position, Row);
    PositionGrid->viewport()->update();
  };
}

bool TNavoMoveableObjectListDialog::SetPositionText(TNavoMoveableObjectPosition& Position, int32_t Col,
                                                    const std::string& Text) {
  if (Col == pcDescription) {
    Position.SetDescription(Text);
    return true;
  }
  float value = 0;
  if (!ReadLoadingValue(Text, value)) return false;
  T3DCoordinate point = Position.Position(), rotation = Position.Rotation();
  switch (Col) {
    case pcVCG: point.Z = value; break;
    case pcLCG: point.X = value; break;
    case pcTCG: point.Y = value; break;
    case pcRotX: rotation.X = value; break;
    case pcRotY: rotation.Y = value; break;
    case pcRotZ: rotation.Z = value; break;
    default: return false;
  }
  Position.SetRotation(rotation);
  Position.SetPosition(point);
  return true;
}

}  // namespace navo
