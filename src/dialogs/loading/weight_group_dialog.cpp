/*
 * Puts a ship's weight groups in a grid and edits them in place. The constructor wires the grid's
 * callbacks once, before there is a ship; Prepare then supplies the ship and sizes the grid, and
 * Execute enters the modal loop after it. No cell text is kept here: GroupCell builds each cell
 * from the model on request, and the edit, button, list and row callbacks write straight into the
 * groups. Both directions go through GroupOfRow, which turns a grid row into a group or null, so
 * grid rows and the ship's group list must stay in the same order.
 */
#include "dialogs/loading/weight_group_dialog.h"

#include <QAction>
#include <QVBoxLayout>

#include <cmath>

#include "commands/edit.h"
#include "commands/shared_commands.h"
#include "controls/rule_checked_input.h"
#include "controls/color_picker.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "damage/probabilistic/default_permeability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "dialogs/loading/weight_group_rows.h"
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

using GroupCol = TWeightGroupCol;

}  // namespace

TNavoWeightGroupDialog::TNavoWeightGroupDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoWeightGroupDialog") {
  SetCaption(GetUserString(6600));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  // Image 0: the picture on the colour buttons.
  FImages.Images.push_back(ColorButtonPicture());
  Grid->SetImages(&FImages);
  // Step -1 is bound to Up and 1 to Down. The focus follows the moved row, so repeated presses
  // carry the same group along. On row 1, Up asks for row 0, the header, which has no group, and
  // nothing happens.
  for (const int step : {-1, 1}) {
    auto* move = new QAction(Grid);
    move->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | (step < 0 ? Qt::Key_Up : Qt::Key_Down)));
    // The shortcut fires only while the grid itself has the focus.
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

// The extra row is the header. The repaint is asked for separately because another ship may have
// the same number of groups.
void TNavoWeightGroupDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  SetGridColumns(*Grid, kWeightGroupColumns);
  Grid->SetRowCount(Ship.NumberOfWeightGroups() + 1);
  Grid->viewport()->update();
}

// Rows count from 1 and groups from 0: with three groups, row 3 gives group 2 and row 4 gives
// null. Without a ship every row gives null, so callbacks that start here can run before Prepare.
TNavoWeightGroup* TNavoWeightGroupDialog::GroupOfRow(int32_t Row) const {
  if (FNavoship == nullptr || Row < 1 || Row > FNavoship->NumberOfWeightGroups()) return nullptr;
  return FNavoship->GetWeightGroup(Row - 1);
}

void TNavoWeightGroupDialog::MoveRow(int32_t From, int32_t To) {
  TNavoWeightGroup* group = GroupOfRow(From);
  if (group == nullptr || GroupOfRow(To) == nullptr || From == To) return;
  // To is a grid row, so one is taken off for the header to get the list position.
  MoveWeightGroup(*FNavoship, group, To - 1);
  Grid->viewport()->update();
}

// A user-defined group shows its own value. The others are worked out for the light service,
// partial and summer draughts, which needs the ship from Prepare. Values of 0.95 at all three show
// as that one number; 0.7, 0.8 and 0.95 cannot be one number, so string 727 stands in for them.
std::string TNavoWeightGroupDialog::PermeabilityText(const TNavoWeightGroup& Group) const {
  if (Group.WeightGroupType() == pdUser) return report_text::Number(Group.UserDefinedPermeability(), 3);
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const float light = DamagePermeability(prob, fdLightService, &Group);
  const float partial = DamagePermeability(prob, fdPartial, &Group);
  const float summer = DamagePermeability(prob, fdSummer, &Group);
  // Comparing both ends with the partial value is enough: light and summer can then differ by 2e-5
  // at most, too little to matter at three decimals.
  if (std::fabs(light - partial) > 1e-5f || std::fabs(summer - partial) > 1e-5f) return GetUserString(727);
  return report_text::Number(light, 3);
}

TNavoGridCell TNavoWeightGroupDialog::GroupCell(int32_t Col, int32_t Row) const {
  TNavoGridCell cell;
  const auto col = ColumnAt<GroupCol>(Col);
  const TNavoWeightGroup* group = GroupOfRow(Row);
  if (Row == 0) {
    cell.Text = ColumnHeaderText(kWeightGroupColumns, Col);
  } else if (group != nullptr) {
    // The tank count and the permeability text are worked out only for the column that shows them,
    // since this runs for each cell.
    const int32_t tanks = col == GroupCol::Tanks ? TanksInWeightGroup(*FNavoship, group) : 0;
    const bool permeability = col == GroupCol::Permeability && ShowsType(*group);
    cell.Text = WeightGroupText(*group, col, Row, tanks, permeability ? PermeabilityText(*group) : std::string());
  }
  const bool current = Grid->Col() == Col && Grid->Row() == Row;
  WeightGroupLook(group, col, Row, current, cell);
  cell.Editable = group != nullptr && WeightGroupEditable(*group, col);
  return cell;
}

void TNavoWeightGroupDialog::BindGrid() {
  Grid->SetColCount(ColumnCount<GroupCol>());
  Grid->SetRowCount(1);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(1);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  Grid->SetOptions(Grid->Options() | goEditing);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) { return GroupCell(Col, Row); });
  // Index 0 is the one picture the constructor put into FImages.
  Grid->OnRequestImage = [](TNavoStringGrid*, int32_t, int32_t, int32_t& Index) { Index = 0; };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    TNavoWeightGroup* group = GroupOfRow(Row);
    const auto col = ColumnAt<GroupCol>(Col);
    // The write is checked again here, apart from the cell's Editable flag: a read-only group
    // takes no text, and a permeability is taken only by a user-defined group.
    if (group == nullptr || group->ReadOnly()) return;
    if (col == GroupCol::Contents) group->SetDescription(Value);
    else if (col == GroupCol::Permeability && group->WeightGroupType() == pdUser) SetPermeability(*group, Value);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    if (TNavoWeightGroup* group = GroupOfRow(Row); group != nullptr && !group->ReadOnly())
      PressButton(ColumnAt<GroupCol>(Col), *group);
  };
  BindGridLists();
  BindGridRows();
}

// The list position doubles as the type's enum value, both when the current type is selected and
// when the choice is read back. That holds only while pdStores is 0 and the loop adds the types
// without gaps.
void TNavoWeightGroupDialog::BindGridLists() {
  Grid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    Combo->clear();
    const TNavoWeightGroup* group = GroupOfRow(Row);
    if (ColumnAt<GroupCol>(Col) != GroupCol::Type || group == nullptr || !ShowsType(*group)) return;
    for (int32_t t = pdStores; t <= pdWaterBallast; ++t)
      Combo->addItem(QString::fromStdString(GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(t))));
    Combo->setCurrentIndex(group->WeightGroupType());
  };
  Grid->OnClickComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoWeightGroup* group = GroupOfRow(Row);
    const int index = Combo->currentIndex();
    if (ColumnAt<GroupCol>(Col) != GroupCol::Type || group == nullptr || !ShowsType(*group) || index < pdStores ||
        index > pdWaterBallast)
      return;
    ChangeWeightGroupType(*group, static_cast<TNavoWeightGroupType>(index));
    // The whole grid is repainted because the type also decides the text of the permeability cell
    // and whether it can be edited.
    Grid->viewport()->update();
  };
}

void TNavoWeightGroupDialog::BindGridRows() {
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FNavoship != nullptr; };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoWeightGroup* group = LoadCase_NewWeightGroup(TNavoEdit::OfShip(*FNavoship));
    // The new group is moved to the inserted row: an insert at row 2 puts it at list position 1. A
    // group that is alone needs no move.
    if (FNavoship->NumberOfWeightGroups() > 1) MoveWeightGroup(*FNavoship, group, Row - 1);
  };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    const TNavoWeightGroup* group = GroupOfRow(Row);
    // The cargo, container and crane parts hold on to their own groups.
    Allow = group != nullptr && !group->ReadOnly();
    // One tank, or one thing counted by the group itself, is enough to refuse the deletion.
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

// The two flags exclude each other: each can be switched only while the other is off. To turn a
// load case group into light ship, its load case flag has to be cleared first. A press in another
// column leaves without a repaint.
void TNavoWeightGroupDialog::PressButton(TWeightGroupCol Col, TNavoWeightGroup& Group) {
  if (Col == GroupCol::LoadCase && !Group.PartOfLightShip()) {
    Group.SetIncludeInLoadcases(!Group.IncludeInLoadcases());
  } else if (Col == GroupCol::LightShip && !Group.IncludeInLoadcases()) {
    // A group of tanks refuses, and says why.
    Group.SetPartOfLightShip(!Group.PartOfLightShip());
  } else if (Col == GroupCol::Colour) {
    const std::optional<TColor> color = TNavoColorDialog::ColorChooser()(this, Group.GetColor());
    // No colour chosen leaves the group as it was.
    if (!color) return;
    Group.SetColor(*color);
  } else {
    return;
  }
  Grid->viewport()->update();
}

// Text that does not read as a number leaves the group unchanged. The value is parsed as a double
// and narrowed to float only when stored.
void TNavoWeightGroupDialog::SetPermeability(TNavoWeightGroup& Group, const std::string& Text) {
  double typed = 0;
  if (!EnteredNumber(Text, typed)) return;
  // The group refuses a share beyond none or all, naming the field and its range.
  if (!StoredOrRefusalShown([&] { Group.SetUserDefinedPermeability(static_cast<float>(typed)); }, typed)) return;
  Grid->viewport()->update();
}

}  // namespace navo
