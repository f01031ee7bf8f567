// The cross curves window: lists of displacements (or a range of them), heeling angles
// and initial trims, the heel side and the extended report. "Calculate" computes the
// cross curves under the calculation runner and shows the report; "Abort" stops it with
// "Calculation aborted!" and no report. OK hands the lists back to be stored.
#pragma once

#include <memory>
#include <vector>

#include "controls/form_kit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace navo {

class TNavoCalculationRunner;
class TNavoNumInput;
class TNavoProgressBar;
class TNavoShip;
struct TNavoAnalysisSettings;

class TNavoCrosscurvesDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoCrosscurvesDialog(QWidget* Parent = nullptr);
  ~TNavoCrosscurvesDialog() override;

  bool Execute(TNavoShip& Ship, TNavoAnalysisSettings& Settings);
  void Prepare(TNavoShip& Ship, const TNavoAnalysisSettings& Settings);
  void Store(TNavoAnalysisSettings& Settings) const;

  // The lists as they stand, checked (sorted, thinned; empty is the single 0).
  std::vector<float> GetDisplacements() const;
  std::vector<float> GetHeelingAngles() const;
  std::vector<float> GetTrims() const;
  void SetDisplacements(const std::vector<float>& Values);
  void SetHeelingAngles(const std::vector<float>& Values);
  void SetTrims(const std::vector<float>& Values);

  void CalculateExecute();
  void UpdateMenu();

  QAction* Calculate = nullptr;
  QAction* Abort = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;
  QComboBox* HeelSide = nullptr;
  QListWidget* DisplBox = nullptr;
  QListWidget* HeelBox = nullptr;
  QListWidget* TrimBox = nullptr;
  TNavoNumInput* NavoNumInput1 = nullptr;  // displacement to add
  TNavoNumInput* NavoNumInput2 = nullptr;  // start displacement
  TNavoNumInput* NavoNumInput3 = nullptr;  // end displacement
  TNavoNumInput* NavoNumInput4 = nullptr;  // displacement step
  TNavoNumInput* NavoNumInput5 = nullptr;  // angle to add
  TNavoNumInput* NavoNumInput6 = nullptr;  // trim to add
  QPushButton* AddButtons[3] = {};         // displacement, angle, trim
  QPushButton* DeleteButtons[3] = {};
  QCheckBox* CheckBox1 = nullptr;  // incremental displacements
  QCheckBox* CheckBox2 = nullptr;  // extended report
  TNavoProgressBar* ProgressBar = nullptr;

 private:
  void Build();
  void AddValue(int Group);
  void DeleteValue(int Group);
  TNavoShip* FNavoship = nullptr;
  std::unique_ptr<TNavoCalculationRunner> FRunner;
};

}  // namespace navo
