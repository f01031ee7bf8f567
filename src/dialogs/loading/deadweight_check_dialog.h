// The deadweight check: the draft-readings page of one load case with, below it, the
// case's weights beside the actual deadweight the readings give and the dead load (weight
// on board the case does not hold), which "Add deadload" adds to the case as an item.
// Edits act live on the case; the command around it keeps or restores the undo step.
#pragma once

#include <optional>

#include "dialogs/loading/dead_load.h"
#include "dialogs/loading/draft_readings_dialog.h"

namespace navo {

class TNavoLoadCase;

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

  TNavoStringGrid* WeightTotalsGrid = nullptr;
  QAction* AddDeadload = nullptr;
  QAction* DraftInput = nullptr;

 protected:
  void PlaneChanged() override;
  void UpdateMenu() override;

 private:
  void BindTotalsGrid();
  TNavoLoadCase* FActiveLoadcase = nullptr;
  std::optional<TNavoDeadLoad> FDeadLoad;
};

}  // namespace navo
