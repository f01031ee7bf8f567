// The calculation settings of one load case on four pages: the wave, the additional
// criteria, the bending-moment condition and the dredging overflow. The load case fills
// the form before and reads it after; TNavoLoadCaseSettingsWindows gives it the dialog.
#pragma once

#include "controls/standard_dialog.h"
#include "loading/load_case_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace navo {

class TNavoNumInput;

class TNavoLoadcaseSettingsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLoadcaseSettingsDialog(QWidget* Parent = nullptr);

  // Shows Form for Case; true on OK with Form as the user left it.
  bool Execute(TNavoLoadCase& Case, TNavoLoadCaseSettingsForm& Form);
  // Execute's steps around the modal loop.
  void Prepare(TNavoLoadCase& Case, const TNavoLoadCaseSettingsForm& Form);
  void Read(TNavoLoadCaseSettingsForm& Form);
  void Updatemenu();

  QTabWidget* PageControl = nullptr;
  QCheckBox* UseWave = nullptr;
  TNavoNumInput* WaveTop = nullptr;
  TNavoNumInput* WaveLength = nullptr;
  TNavoNumInput* WaveHeight = nullptr;
  QCheckBox* UseAdditionalCriteria = nullptr;
  QComboBox* BendingMomentCondition = nullptr;
  QCheckBox* HideLightshipDetails = nullptr;
  QComboBox* Overflows = nullptr;
  QCheckBox* AllowSpoilAboveOverflow = nullptr;

 private:
  QWidget* Page(const char* Name, int32_t Caption);
  std::vector<QWidget*> FWaveControls;
  bool FHasAdditionalCriteria = false;
};

// The settings dialog as the load cases ask for it, over Parent.
class TNavoLoadCaseSettingsWindows : public TNavoLoadCaseSettingsDialog {
 public:
  explicit TNavoLoadCaseSettingsWindows(QWidget* Parent) : FParent(Parent) {}
  bool Execute(TNavoLoadCase& Case, TNavoLoadCaseSettingsForm& Form) override;
  void Warning(const std::string& Text) override;

 private:
  QWidget* FParent;
};

}  // namespace navo
