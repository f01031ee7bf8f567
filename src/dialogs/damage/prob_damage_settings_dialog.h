// The settings of the probabilistic damage stability: the rule set, vessel type and
// processor use, the three subdivision draughts, a dredger's hopper settings, the
// persons, wind and survival craft of a passenger ship and the minor (bottom) damage sets. Every entry is written into the model at once through the setters, which
// ask before results go; the controls are reloaded after each, so a refused change
// shows the old value again.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/standard_dialog.h"
#include "damage/probabilistic/prob_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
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
  QCheckBox* CheckBox1 = nullptr;  // hyper threading
  QLabel* Label14 = nullptr;
  QComboBox* ComboBox5 = nullptr;  // processor load
  TNavoStringGrid* Grid = nullptr;  // the draughts
  // A dredger's displacement, LCG and VCG without the hoppers, overflows and the
  // stability method, spoil densities and hopper contents.
  TNavoNumInput* NavoNumInput2 = nullptr;
  TNavoNumInput* NavoNumInput3 = nullptr;
  TNavoNumInput* NavoNumInput4 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox6 = nullptr;
  TNavoStringGrid* DensGrid = nullptr;
  TNavoStringGrid* HopperGrid = nullptr;
  TNavoNumInput* NavoNumInput1 = nullptr;  // N1
  TNavoNumInput* NavoNumInput5 = nullptr;  // N2
  TNavoNumInput* NavoNumInput6 = nullptr;  // N1 + 2·N2, shown only
  QComboBox* ComboBox4 = nullptr;          // wind silhouette
  TNavoNumInput* NavoNumInput7 = nullptr;  // heeling moment of launching survival craft
  QLabel* Label12 = nullptr;               // its unit
  TNavoStringGrid* MinorDamGrid = nullptr;

 private:
  void BuildGeneralExtras(QWidget* Page);
  void BuildDredgerPage(QWidget* Page);
  void BuildDensityGrid();
  void BuildHopperGrid();
  void BuildPassengerExtras(QWidget* Page);
  void UpdateDredgerAndPassengers();
  void BuildDraughtGrid();
  void BuildMinorDamageGrid();
  void SetDraughtText(int32_t Col, int32_t Row, const std::string& Text);
  void SetSubdivisionDraught(TNavoProbDamDraftType Draft, float Value);
  void SetMinorDamageText(int32_t Col, int32_t Row, const std::string& Text);
  void SetDensityText(int32_t Col, int32_t Row, const std::string& Text);
  TNavoShip* FNavoship = nullptr;
  // The calculation asks the user while the dialog is prepared.
  std::unique_ptr<TNavoProbQuestionsScope> FQuestions;
  bool FLoading = false;
};

}  // namespace navo
