// The sounding-tables window: the tanks ticked for the tables (a tick is kept with the
// tank), the report type, the interval and the ranges of trims and heeling angles; each
// Calculate writes one report of volume or sounding tables, run with progress and Abort.
// OK keeps the values typed; Cancel or Esc closes without them.
#pragma once

#include <memory>
#include <vector>

#include "commands/edit_dialogs.h"
#include "controls/form_kit.h"

class QAction;
class QComboBox;
class QFrame;
class QToolButton;

namespace navo {

class TNavoCalculationRunner;
class TNavoCheckListBox;
class TNavoNumInput;
class TNavoProgressBar;
class TNavoShip;
class TNavoTank;

class TNavoTankCalibrationDialog : public TNavoForm {
  Q_OBJECT

 public:
  // The most trims and heeling angles a report takes, and the most rows of one table.
  static constexpr int32_t kMaxAngles = 100;
  static constexpr int64_t kMaxTableRows = 20000;

  explicit TNavoTankCalibrationDialog(QWidget* Parent = nullptr);
  ~TNavoTankCalibrationDialog() override;

  // Preset with Input; on OK the values typed and the report type chosen.
  bool Execute(TNavoShip& Ship, TNavoSoundingTableInput& Input);
  void Prepare(TNavoShip& Ship, const TNavoSoundingTableInput& Input);
  TNavoSoundingTableInput Values() const;
  // OK's check: every number within the range the model file keeps it to; otherwise the
  // refusal names the field and its range and the focus goes to the number.
  bool ValuesAccepted();
  void Filltanks();
  void UpdateMenu();
  void CalculateExecute();
  // The ticked tanks, in the tank list's order.
  const std::vector<TNavoTank*>& SelectedTanks() const { return FSelectedTanks; }

  TNavoCheckListBox* Tanklist = nullptr;
  QComboBox* GroupBox = nullptr;
  QComboBox* ComboBox2 = nullptr;
  TNavoNumInput* Interval = nullptr;
  TNavoNumInput* HeelingStart = nullptr;
  TNavoNumInput* HeelingEnd = nullptr;
  TNavoNumInput* HeelingStep = nullptr;
  TNavoNumInput* TrimStart = nullptr;
  TNavoNumInput* TrimEnd = nullptr;
  TNavoNumInput* TrimStep = nullptr;
  QAction* Calculate = nullptr;
  QAction* Abort = nullptr;
  TNavoProgressBar* ProgressBar = nullptr;
  QToolButton* CalcButton = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

  // Cancel, Esc and the title bar close the window without keeping the values typed;
  // not while a calculation runs.
  void reject() override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Build();
  void Tick(int32_t Line, bool Ticked);
  // The tanks of the report in its order: by weight group, then those without one.
  std::vector<TNavoTank*> ReportTanks() const;
  bool AskForMissingPipes(const std::vector<float>& Trims, const std::vector<float>& Heels);
  bool TablesTooLong();
  TNavoShip* FNavoship = nullptr;
  std::vector<TNavoTank*> FSelectedTanks;
  std::vector<TNavoTank*> FListed;  // the check list's tanks by line
  std::unique_ptr<TNavoCalculationRunner> FRunner;
  bool FFilling = false;
};

}  // namespace navo
