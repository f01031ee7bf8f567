// The wind-moment window: a wind pressure, a draught range and the wind silhouettes to
// use; "Calculate" shows the wind heeling moments of each ticked silhouette over the
// draughts as one report, as often as asked while the window is open. The window edits
// only its own fields: the command stores them after "Close".
#pragma once

#include "controls/form_kit.h"

class QLabel;
class QToolButton;

namespace navo {

class TNavoCheckListBox;
class TNavoNumInput;
class TNavoShip;
struct TNavoWindMomentInput;

// The most draughts one silhouette's table may have.
inline constexpr int32_t kMaxWindMomentDrafts = 1000;

class TNavoWindmomentForm : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoWindmomentForm(QWidget* Parent = nullptr);

  // Fills the fields from Input and the list from Navoship's silhouettes (ticked as
  // Input.Selected says), as Execute does before showing the window.
  void Prepare(TNavoShip& Navoship, const TNavoWindMomentInput& Input);
  // The fields and ticks as they stand now.
  void Collect(TNavoWindMomentInput& Input) const;
  // Shows the window modally; true, with Input updated, when it ends with "Close".
  bool Execute(TNavoShip& Navoship, TNavoWindMomentInput& Input);
  // Builds and shows the report; a message instead when the draughts cannot be run, and
  // nothing without a ticked silhouette.
  void CalculateExecute();

  TNavoNumInput* Pressure = nullptr;
  TNavoNumInput* Edit1 = nullptr;  // start draught
  TNavoNumInput* Edit2 = nullptr;  // end draught
  TNavoNumInput* Edit3 = nullptr;  // draught step
  TNavoCheckListBox* CheckListBox = nullptr;
  QToolButton* CloseButton = nullptr;
  QToolButton* CalculateButton = nullptr;

 private:
  TNavoShip* FNavoShip = nullptr;
  QLabel* FUnitLabels[4] = {};
};

}  // namespace navo
