// The limiting-VCG window: drafts and trims as start, end and step, the heel side, the
// wind silhouettes to use and whether the graphs plot their points; "Start" computes,
// under the calculation runner, the highest VCG at which the project's first criteria
// set still passes and shows the report. The window changes nothing in the model. The
// grain heeling moment window is the same form without the silhouettes and the point
// box, and its "Start" computes nothing.
#pragma once

#include <memory>

#include "controls/form_kit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QToolBar;
class QToolButton;

namespace navo {

class TNavoCalculationRunner;
class TNavoCheckListBox;
struct TNavoAnalysisSettings;
class TNavoNumInput;
class TNavoProgressBar;
class TNavoShip;

class TNavoMaxVCGDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoMaxVCGDialog(QWidget* Parent = nullptr);
  ~TNavoMaxVCGDialog() override;

  // Shows the dialog modally on Navoship; true when it ends with OK.
  bool Execute(TNavoShip& Navoship);
  // The same, filled from Settings (the six ranges, the heel side, "Plot data points" and
  // the silhouettes' ticks in model order); on OK Settings takes what the dialog shows.
  bool Execute(TNavoShip& Navoship, TNavoAnalysisSettings& Settings);
  // Fills the unit labels and the silhouette list from the model (Execute does it).
  void Prepare(TNavoShip& Navoship);
  // Prepare, then the inputs from Settings; a stored value that is no number shows as 0.
  void Prepare(TNavoShip& Navoship, const TNavoAnalysisSettings& Settings);
  // OK's check: the six ranges within what the model file keeps them to; otherwise the
  // refusal names the field and its range and the focus goes to the number.
  bool ValuesAccepted();
  // What the dialog shows into Settings.
  void Store(TNavoAnalysisSettings& Settings) const;
  // "Start": computes and shows the report; nothing but a message when it cannot run.
  virtual void CalculateExecute();
  bool Calculating() const;

  TNavoNumInput* Edit1 = nullptr;  // start draft
  TNavoNumInput* Edit2 = nullptr;  // end draft
  TNavoNumInput* Edit3 = nullptr;  // draft step
  TNavoNumInput* Edit4 = nullptr;  // start trim
  TNavoNumInput* Edit5 = nullptr;  // end trim
  TNavoNumInput* Edit6 = nullptr;  // trim step
  QComboBox* ComboBox1 = nullptr;  // heel side: port, starboard
  QCheckBox* CheckBox1 = nullptr;  // plot data points
  TNavoCheckListBox* CheckListBox = nullptr;
  QAction* Calculate = nullptr;
  QAction* Abort = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;
  TNavoProgressBar* ProgressBar = nullptr;

 protected:
  TNavoMaxVCGDialog(QWidget* Parent, const std::string& ClassName, bool WithSilhouettes);
  void FormResize() override;
  TNavoShip* FNavoship = nullptr;

 private:
  void Build(bool WithSilhouettes);
  QLabel* FUnitLabels[6] = {};
  QLabel* FHeelLabel = nullptr;
  QFrame* FPanel1 = nullptr;
  std::unique_ptr<TNavoCalculationRunner> FRunner;
};

class TNavoMaxGrainHeelingDialog : public TNavoMaxVCGDialog {
  Q_OBJECT

 public:
  explicit TNavoMaxGrainHeelingDialog(QWidget* Parent = nullptr);
  // Computes nothing and changes nothing.
  void CalculateExecute() override {}
};

}  // namespace navo
