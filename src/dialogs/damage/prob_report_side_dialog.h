// The side a probabilistic report is about: "Port side" or "Starboard side", preset
// from the side of the last such report. "Unique cases only" is kept but hidden: the
// reports list identical cases too.
#pragma once

#include "commands/damage/prob_damage_commands.h"
#include "controls/standard_dialog.h"
#include "model/hydrostatic_options.h"

class QCheckBox;
class QComboBox;

namespace navo {

class TNavoShip;

class TNavoProbDamReportDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamReportDialog(QWidget* Parent = nullptr);
  // Side preset, true on OK with the choice in Side; the report command keeps it.
  bool Execute(TNavoShip& Ship, TNavoHydrostaticsHeel& Side);
  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship, TNavoHydrostaticsHeel Side);
  TNavoHydrostaticsHeel ChosenSide() const;

  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // unique cases only, hidden
};

// The side choice of the probabilistic reports through this dialog, owned by Parent.
TNavoReportSideChoice ProbReportSideChoice(TNavoShip& Ship, QWidget* Parent);

}  // namespace navo
