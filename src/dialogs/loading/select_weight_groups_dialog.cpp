/*
 * Shows weight groups as a check list and reads the ticked ones back, with SelectWeightGroups
 * translating between group indices and group pointers around the modal run.
 */
#include "dialogs/loading/select_weight_groups_dialog.h"

#include <QVBoxLayout>

#include "controls/check_list_box.h"
#include "foundation/user_strings.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoSelectWeightGroupsDialog::TNavoSelectWeightGroupsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoSelectWeightGroupsDialog") {
  SetCaption(GetUserString(4851));
  auto* layout = new QVBoxLayout(Panel2);
  CheckList = Add<TNavoCheckListBox>("CheckList", Panel2);
  layout->addWidget(CheckList);
  resize(300, 320);
}

void TNavoSelectWeightGroupsDialog::UpdateGroups(const std::vector<TNavoWeightGroup*>& Groups, bool Checked) {
  CheckList->clear();
  // Each item carries its group as a void pointer, which TickedGroups casts back to the same type.
  // The groups must therefore outlive the filled list.
  for (TNavoWeightGroup* group : Groups)
    if (group != nullptr) CheckList->AddItem(group->Description(), Checked, QVariant::fromValue<void*>(group));
}

bool TNavoSelectWeightGroupsDialog::Execute() { return ShowModal() == mrOk; }

std::vector<TNavoWeightGroup*> TNavoSelectWeightGroupsDialog::TickedGroups() const {
  std::vector<TNavoWeightGroup*> result;
  for (int32_t i = 0; i < CheckList->Count(); ++i)
    if (CheckList->Checked(i)) result.push_back(static_cast<TNavoWeightGroup*>(CheckList->ItemObject(i).value<void*>()));
  return result;
}

bool SelectWeightGroups(TNavoSelectWeightGroupsDialog& Dialog, TNavoShip& Ship, const std::vector<int32_t>& Offered,
                        std::vector<int32_t>& Ticked) {
  std::vector<TNavoWeightGroup*> groups;
  // Indices outside the ship's groups are dropped silently.
  for (const int32_t index : Offered)
    if (index >= 0 && index < Ship.NumberOfWeightGroups()) groups.push_back(Ship.GetWeightGroup(index));
  Dialog.UpdateGroups(groups, true);
  // Cancel returns before Ticked is cleared, so the caller's earlier choice survives. Offered has
  // been read completely by then.
  if (!Dialog.Execute()) return false;
  Ticked.clear();
  for (TNavoWeightGroup* group : Dialog.TickedGroups()) Ticked.push_back(group->WeightGroupindex());
  return true;
}

}  // namespace navo
