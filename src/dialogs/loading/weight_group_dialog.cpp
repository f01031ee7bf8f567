#include "dialogs/loading/weight_group_dialog.h"

#include <QAction>
#include <QVBoxLayout>

#include <cmath>

#include "commands/edit.h"
#include "controls/color_picker.h"
#include "damage/probabilistic/default_permeability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/weight_group_tanks.h"

namespace navo {

namespace {

enum TWeightGroupColumn : int32_t {
  wcNumber, wcContents, wcLoadcase, wcLightship, wcColor, wcTanks, wcWeights, wcItems, wcType, wcPermeability,
  wcCount
};
constexpr float kWeightGroupWidths[wcCount] = {0.05f, 0.25f, 0.08f, 0.08f, 0.05f, 0.07f, 0.07f, 0.07f, 0.175f, 0.08f};
constexpr int32_t kWeightGroupHeaders[wcCount] = {0, 340, 356, 440, 342, 337, 533, 704, 299, 690};

// Type and permeability belong to groups that take load-case items of their own.
bool ShowsType(const TNavoWeightGroup& Group) { return !Group.PartOfLightShip() && !Group.ReadOnly(); }

}  // namespace

TNavoWeightGroupDialog::TNavoWeightGroupDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoWeightGroupDialog") {
  SetCaption("Weightgroups.");
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  // Image 0: the picture on the colour buttons.
  FImages.Images.push_back(ColorButtonPicture());
  Grid->SetImages(&FImages);
  for (const int step : {-1, 1}) {
    auto* move = new QAction(Grid);
    move->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | (step < 0 ? Qt::Key_Up : Qt::Key_Down)));
    move->setShortcutContext(Qt::WidgetShortcut);
    Grid->addAction(move);
    connect(move, &QAction::triggered, this, GuardedHandler([this, step] {
              const int32_t row = Grid->Row();
              if (GroupOfRow(row) == nullptr || GroupOfRow(row + step) == nullptr) return;
              MoveRow(row, row + step);
              Grid->FocusCell(Grid->Col(), row + step);
            }));
  }
  BindGrid();
  resize(760, 380);
}

bool TNavoWeightGroupDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoWeightGroupDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  Grid->SetColCount(wcCount);
  for (int32_t c = 0; c < wcCount; ++c) Grid->SetColWidthFraction(c, kWeightGroupWidths[c]);
  Grid->SetRowCount(Ship.NumberOfWeightGroups() + 1);
  Grid->viewport()->update();
}

TNavoWeightGroup* TNavoWeightGroupDialog::GroupOfRow(int32_t Row) const {
  if (FNavoship == nullptr || Row < 1 || Row > FNavoship->NumberOfWeightGroups()) return nullptr;
  return FNavoship->GetWeightGroup(Row - 1);
}

void TNavoWeightGroupDialog::MoveRow(int32_t From, int32_t To) {
  TNavoWeightGroup* group = GroupOfRow(From);
  if (group == nullptr || GroupOfRow(To) == nullptr || From == To) return;
  MoveWeightGroup(*FNavoship, group, To - 1);
  Grid->viewport()->update();
}

std::string TNavoWeightGroupDialog::PermeabilityText(const TNavoWeightGroup& Group) const {
  if (Group.WeightGroupType() == pdUser) return report_text::Number(Group.UserDefinedPermeability(), 3);
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const float light = DamagePermeability(prob, fdLightService, &Group);
  const float partial = DamagePermeability(prob, fdPartial, &Group);
  const float summer = DamagePermeability(prob, fdSummer, &Group);
  if (std::fabs(light - partial) > 1e-5f || std::fabs(summer - partial) > 1e-5f) return GetUserString(727);
  return report_text::Number(light, 3);
}

void TNavoWeightGroupDialog::BindGrid() {
  Grid->SetColCount(wcCount);
  Grid->SetRowCount(1);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(1);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      if (Col > 0) Value = GetUserString(kWeightGroupHeaders[Col]);
      return;
    }
    const TNavoWeightGroup* group = GroupOfRow(Row);
    if (group == nullptr) return;
    switch (Col) {
      case wcNumber: Value = std::to_string(Row); break;
      case wcContents: Value = group->Description(); break;
      case wcTanks: Value = std::to_string(TanksInWeightGroup(*FNavoship, group)); break;
      case wcWeights: Value = std::to_string(group->NumberOfWeights()); break;
      case wcItems: Value = std::to_string(group->NumberOfLoadItems()); break;
      case wcType:
        if (ShowsType(*group)) Value = GetWeightGroupTypeName(group->WeightGroupType());
        break;
      case wcPermeability:
        if (ShowsType(*group)) Value = PermeabilityText(*group);
        break;
      default: Value.clear();
    }
  };
  Grid->OnGetCellType = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Type,
                               TAlignment& Align, bool& Checked, std::string&, TColor& Color, TFontStyles&) {
    const bool right = Col == wcNumber || Col == wcTanks || Col == wcWeights || Col == wcItems || Col == wcPermeability;
    Align = Row == 0 ? taCenter : right ? taRightJustify : taLeftJustify;
    const TNavoWeightGroup* group = GroupOfRow(Row);
    if (Row == 0 || group == nullptr) return;
    const bool readOnly = group->ReadOnly();
    if (Col == wcLoadcase && !group->PartOfLightShip()) {
      Type = readOnly ? ctCheckBoxGrayed : ctCheckBox;
      Align = taCenter;
      Checked = group->IncludeInLoadcases();
    } else if (Col == wcLightship && !group->IncludeInLoadcases()) {
      Type = readOnly ? ctCheckBoxGrayed : ctCheckBox;
      Align = taCenter;
      Checked = group->PartOfLightShip();
    } else if (Col == wcColor && !readOnly) {
      Type = ctButtonEnabled;
      Align = taCenter;
      Color = group->GetColor();
    } else if (Col == wcType && ShowsType(*group)) {
      Type = ctDropDown;
      if (Sender->Col() != Col || Sender->Row() != Row) Color = clWindow;
    }
  };
  Grid->OnRequestImage = [](TNavoStringGrid*, int32_t, int32_t, int32_t& Index) { Index = 0; };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    const TNavoWeightGroup* group = GroupOfRow(Row);
    Allow = group != nullptr && !group->ReadOnly() &&
            (Col == wcContents || (Col == wcPermeability && ShowsType(*group) && group->WeightGroupType() == pdUser));
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    TNavoWeightGroup* group = GroupOfRow(Row);
    if (group == nullptr || group->ReadOnly()) return;
    if (Col == wcContents) group->SetDescription(Value);
    else if (Col == wcPermeability && group->WeightGroupType() == pdUser) SetPermeability(*group, Value);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    if (TNavoWeightGroup* group = GroupOfRow(Row); group != nullptr && !group->ReadOnly()) PressButton(Col, *group);
  };
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    const TNavoWeightGroup* group = GroupOfRow(Row);
    if (Col != wcType || group == nullptr || !ShowsType(*group)) return;
    for (int32_t t = pdStores; t <= pdWaterBallast; ++t)
      Combo->addItem(QString::fromStdString(GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(t))));
    Combo->setCurrentIndex(group->WeightGroupType());
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoWeightGroup* group = GroupOfRow(Row);
    const int index = Combo->currentIndex();
    if (Col != wcType || group == nullptr || !ShowsType(*group) || index < pdStores || index > pdWaterBallast) return;
    ChangeWeightGroupType(*group, static_cast<TNavoWeightGroupType>(index));
    Grid->viewport()->update();
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FNavoship != nullptr; };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoWeightGroup* group = TNavoEdit::Install(*FNavoship).LoadCase_NewWeightGroup();
    if (FNavoship->NumberOfWeightGroups() > 1) MoveWeightGroup(*FNavoship, group, Row - 1);
  };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TNavoWeightGroup* group = GroupOfRow(Row);
    // The cargo, container and crane parts hold on to their own groups.
    Allow = group != nullptr && !group->ReadOnly();
    if (Allow && TanksInWeightGroup(*FNavoship, group) + group->Count() > 0) {
      MessageDialog(GetUserString(534) + "!", mtError, ButtonSet({mbOK}), 0);
      Allow = false;
    }
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoWeightGroup* group = GroupOfRow(Row)) {
      group->Delete();
      FNavoship->SetFileChanged(true);
    }
  };
}

void TNavoWeightGroupDialog::PressButton(int32_t Col, TNavoWeightGroup& Group) {
  if (Col == wcLoadcase && !Group.PartOfLightShip()) {
    Group.SetIncludeInLoadcases(!Group.IncludeInLoadcases());
  } else if (Col == wcLightship && !Group.IncludeInLoadcases()) {
    // A group of tanks refuses, and says why.
    Group.SetPartOfLightShip(!Group.PartOfLightShip());
  } else if (Col == wcColor) {
    const std::optional<TColor> color = TNavoColorDialog::ColorChooser()(this, Group.GetColor());
    if (!color) return;
    Group.SetColor(*color);
  } else {
    return;
  }
  Grid->viewport()->update();
}

void TNavoWeightGroupDialog::SetPermeability(TNavoWeightGroup& Group, const std::string& Text) {
  float value = 0;
  if (!ReadLoadingValue(Text, value)) return;
  Group.SetUserDefinedPermeability(value);
  Grid->viewport()->update();
}

}  // namespace navo
