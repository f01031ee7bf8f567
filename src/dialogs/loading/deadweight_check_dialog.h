// The deadweight check: the draft-readings page of one load case with, below it, the
// case's weights beside the actual deadweight the readings give and the dead load (weight
// on board the case does not hold), which "Add deadload" adds to the case as an item.
// Edits act live on the case; the command around it keeps or restores the undo step.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "dialogs/loading/dead_load.h"
#include "dialogs/tanks/deadweight_tanks.h"
#include "dialogs/loading/draft_readings_dialog.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoWeightGroup;

class TNavoDeadweightCheckDialog : public TNavoDraftReadingsDialog {
  Q_OBJECT

 public:
  explicit TNavoDeadweightCheckDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship, TNavoLoadCase* LoadCase);
  void Prepare(TNavoShip& Ship, TNavoLoadCase* LoadCase);
  TNavoLoadCase* ActiveLoadcase() const { return FActiveLoadcase; }
  // The dead load at the fitted waterline (computed once per plane); none without a plane
  // or a load case.
  std::optional<TNavoDeadLoad> DeadLoad();
  void AddDeadloadExecute();

  // ---- The tank page (deadweight_tank_page.cpp) ----
  // The tanks of one weight group on the tank page; null: of every tank group.
  TNavoWeightGroup* ActiveTankGroup() const { return FActiveTankGroup; }
  void SetActiveTankGroup(TNavoWeightGroup* Value);
  // One button per tank group (and "All tanks" for more than one) before the others.
  void UpdateTankToolbar();
  // Whether the tank page shows (else the draft page).
  bool TankPageShown() const;
  // The item of a tank-grid row; null for the two header rows or beyond.
  TNavoLoadCaseItem* TankItemAt(int32_t Row) const;
  // The contents of Item's tank at the fitted plane, worked out once per value and plane.
  const TNavoTankContents* Contents(TNavoLoadCaseItem* Item);

  TNavoStringGrid* WeightTotalsGrid = nullptr;
  TNavoStringGrid* TankGrid = nullptr;
  QWidget* TankPage = nullptr;
  // The group buttons in bar order; each holds its group's index, -1 for "All tanks".
  std::vector<QAction*> GroupButtons;
  QAction* AddDeadload = nullptr;
  QAction* DraftInput = nullptr;

 protected:
  void PlaneChanged() override;
  void UpdateMenu() override;

 private:
  void BindTotalsGrid();
  void BindTankGrid();
  void ShowTankPage(bool Tanks);
  void SetTankText(int32_t Col, int32_t Row, const std::string& Text);
  TNavoWeightGroup* FActiveTankGroup = nullptr;
  bool FTankPage = false;
  std::vector<TNavoLoadCaseItem*> FTankRows;
  std::map<TNavoLoadCaseItem*, std::optional<TNavoTankContents>> FContents;
  TNavoLoadCase* FActiveLoadcase = nullptr;
  std::optional<TNavoDeadLoad> FDeadLoad;
};

}  // namespace navo
