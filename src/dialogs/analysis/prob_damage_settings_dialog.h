// The settings of the probabilistic damage stability: the rule set and vessel type, the
// three subdivision draughts, the persons of a passenger ship and the minor (bottom)
// damage sets. Every entry is written into the model at once through the setters, which
// ask before results go; the controls are reloaded after each, so a refused change
// shows the old value again.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/standard_dialog.h"

class QComboBox;
class QTabWidget;

namespace navo {

class TNavoNumInput;
class TNavoProbQuestionsScope;
class TNavoShip;
class TNavoStringGrid;

class TNavoProbDamSettingsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamSettingsDialog(QWidget* Parent = nullptr);
  ~TNavoProbDamSettingsDialog() override;

  bool Execute(TNavoShip& Ship, int32_t Page);
  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship, int32_t Page);
  // Reloads every control from the model.
  void UpdateMenu();
  void UpdateMinorDamages();

  QTabWidget* PageControl1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // rule set
  QComboBox* ComboBox2 = nullptr;  // vessel type
  TNavoStringGrid* Grid = nullptr;  // the draughts
  TNavoNumInput* NavoNumInput1 = nullptr;  // N1
  TNavoNumInput* NavoNumInput5 = nullptr;  // N2
  TNavoNumInput* NavoNumInput6 = nullptr;  // N1 + 2·N2, shown only
  TNavoStringGrid* MinorDamGrid = nullptr;

 private:
  void BuildDraughtGrid();
  void BuildMinorDamageGrid();
  void SetDraughtText(int32_t Col, int32_t Row, const std::string& Text);
  void SetMinorDamageText(int32_t Col, int32_t Row, const std::string& Text);
  TNavoShip* FNavoship = nullptr;
  // The calculation asks the user while the dialog is prepared.
  std::unique_ptr<TNavoProbQuestionsScope> FQuestions;
  bool FLoading = false;
};

}  // namespace navo
