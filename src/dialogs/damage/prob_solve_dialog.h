// The calculation dialog of the probabilistic damage stability: the drafts and the side
// to solve, minor damages and threads, "Put computer to sleep when done", and Start and
// Abort. The run goes on inside the dialog; the dialog cannot be closed while it runs.
// The model's solve event is hooked for the dialog's lifetime only and answers from an
// atomic flag, which Abort clears.
#pragma once

#include <atomic>

#include "controls/standard_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;

namespace navo {

class TNavoProbDamageCase;
class TNavoShip;

class TNavoProbDamSolveDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamSolveDialog(QWidget* Parent = nullptr);
  // Unhooks the model's solve event whatever way the dialog ends.
  ~TNavoProbDamSolveDialog() override;

  bool Execute(TNavoShip& Ship);
  // What Execute does before it shows the window (the solve event hooked).
  void Prepare(TNavoShip& Ship);
  // Sets the controls from the model's settings, as the "Solve all..." command does
  // before showing the dialog; WriteBack stores them, as it does on OK.
  void Preset(TNavoShip& Ship);
  void WriteBack();
  void UpdateMenu();
  bool Running() const { return FContinue.load(); }
  // The answer the model's solve event gets: go on while not aborted.
  void OnSolveDamage(const TNavoProbDamageCase* Case, bool& Continue) const;

  QCheckBox* CheckBox1 = nullptr;  // light service draught
  QCheckBox* CheckBox2 = nullptr;  // partial draught
  QCheckBox* CheckBox3 = nullptr;  // deepest subdivision draught
  QComboBox* ComboBox1 = nullptr;  // both sides, port, starboard
  QCheckBox* CheckBox4 = nullptr;  // put computer to sleep when done
  QCheckBox* CheckBox5 = nullptr;  // calculate minor damages
  QCheckBox* CheckBox6 = nullptr;  // enable hyper threading
  QAction* StartCalculation = nullptr;
  QAction* AbortCalculation = nullptr;

 protected:
  // OK, Cancel, Esc and the close box all end here: refused while a run goes on.
  void done(int Result) override;

 private:
  void Start();
  void Abort();
  void Unhook();
  bool LightServiceSolved() const;
  TNavoShip* FNavoship = nullptr;
  // Read by the run's event on whichever thread raises it.
  std::atomic<bool> FContinue{false};
};

// "Solve all...": the calculation dialog preset from the model, its choices written back
// on OK. True on OK.
bool ProbDamageSolveDialog(TNavoShip& Ship, QWidget* Parent);

}  // namespace navo
