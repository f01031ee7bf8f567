// The upright hydrostatics window: start, end and step of the draughts and the trim as
// typed text; "Calculate" computes the hydrostatics report under the calculation runner
// and shows it, as often as asked. "Close" hands the four values back to be stored;
// nothing else in the model changes.
#pragma once

#include <QLineEdit>

#include <memory>

#include "controls/form_kit.h"

class QAction;
class QLabel;
class QToolButton;

namespace navo {

class TNavoCalculationRunner;
class TNavoProgressBar;
class TNavoShip;
struct TNavoAnalysisSettings;

class TNavoHydrostaticsForm : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoHydrostaticsForm(QWidget* Parent = nullptr);
  ~TNavoHydrostaticsForm() override;

  // Shows the form modally with Settings' start, end, step and trim; true, with them
  // written back, when closed with "Close".
  bool Execute(TNavoShip& Ship, TNavoAnalysisSettings& Settings);
  // What Execute does before it shows the form.
  void Prepare(TNavoShip& Ship, const TNavoAnalysisSettings& Settings);
  void Store(TNavoAnalysisSettings& Settings) const;

  // The inputs' values: an empty text is 0; text that is no number shows user string
  // 222 and puts back the value the input had.
  float StartDraft();
  float EndDraft();
  float DraftStep();
  float Trim();
  void SetStartDraft(float Value) { WriteValue(*Edit1, Value); }
  void SetEndDraft(float Value) { WriteValue(*Edit2, Value); }
  void SetDraftStep(float Value) { WriteValue(*Edit3, Value); }
  void SetTrim(float Value) { WriteValue(*Edit4, Value); }

  // Builds and shows the report; only a message when the values cannot give one.
  void CalculateExecute();

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QAction* Calculate = nullptr;
  QToolButton* CloseButton = nullptr;
  TNavoProgressBar* ProgressBar = nullptr;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  float ReadValue(QLineEdit& Edit);
  void WriteValue(QLineEdit& Edit, float Value);
  TNavoShip* FNavoShip = nullptr;
  QLabel* FUnitLabels[4] = {};
  float FValues[4] = {0.5f, 1.0f, 1.0f, 0.0f};  // the last good value of each input
  std::unique_ptr<TNavoCalculationRunner> FRunner;
};

}  // namespace navo
