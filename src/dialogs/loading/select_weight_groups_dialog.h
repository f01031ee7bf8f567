// "Select weightgroups": a check list of weight groups that its callers fill and read
// back (the light-ship filters, the tank export, the tank arrangement's default views).
#pragma once

#include <vector>

#include "controls/standard_dialog.h"

namespace navo {

class TNavoCheckListBox;
class TNavoShip;
class TNavoWeightGroup;

class TNavoSelectWeightGroupsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoSelectWeightGroupsDialog(QWidget* Parent = nullptr);

  // Lists Groups by description, each ticked as Checked says.
  void UpdateGroups(const std::vector<TNavoWeightGroup*>& Groups, bool Checked);
  bool Execute();
  // The groups of the ticked items, in the list's order.
  std::vector<TNavoWeightGroup*> TickedGroups() const;

  TNavoCheckListBox* CheckList = nullptr;
};

// The dialog over the groups of Ship at the positions Offered, all ticked; on OK Ticked
// holds the positions of the ticked ones in the list's order.
bool SelectWeightGroups(TNavoSelectWeightGroupsDialog& Dialog, TNavoShip& Ship, const std::vector<int32_t>& Offered,
                        std::vector<int32_t>& Ticked);

}  // namespace navo
