// The two dialogs of the deterministic damage cases. The case dialog chooses the damaged
// tanks of one case from a check list (filtered by weight group) or by double-clicking
// tanks in the damage tank arrangement; the case shows the new set at once, Cancel puts
// the old one back, and a confirmed change clears the case's results, which belong to
// the old tanks. The generation dialog sets the extent of the damages to generate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/standard_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace navo {

class TNavoCheckListBox;
class TNavoDetDamageCase;
class TNavoNumInput;
class TNavoShip;
class TNavoTank;
class TNavoViewport;
class TQtPanel;

class TNavoEditDamageCaseDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoEditDamageCaseDialog(QWidget* Parent = nullptr);
  ~TNavoEditDamageCaseDialog() override;

  // True when confirmed with a tank set other than the case had.
  bool Execute(TNavoShip& Ship, TNavoDetDamageCase& Case);
  // What Execute does before it shows the window, and what it does after.
  void Prepare(TNavoShip& Ship, TNavoDetDamageCase& Case);
  bool Finish(bool Ok);

  void Filltanks();
  // The tank's membership of the set toggled, as a double click on it in the view does.
  void ToggleTank(TNavoTank* Tank);
  // The list brought to Tank's group and its item selected, as a press on it does.
  void ShowTank(TNavoTank* Tank);
  const std::vector<TNavoTank*>& SelectedTanks() const { return FSelectedTanks; }
  TNavoViewport& Viewport() { return *FViewport; }

  QLineEdit* NavoEdit1 = nullptr;
  QComboBox* GroupBox = nullptr;
  TNavoCheckListBox* Tanklist = nullptr;

 private:
  void TankTicked(int32_t Row);
  void SetSelected(TNavoTank* Tank, bool Selected);
  void ViewportRedraw();
  // The tank under the screen point (X, Y) of the arrangement, null for none.
  TNavoTank* TankAt(int32_t X, int32_t Y);
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  TNavoShip* FNavoship = nullptr;
  TNavoDetDamageCase* FDamageCase = nullptr;
  // In the order of the model's tank list, so the case's record repeats.
  std::vector<TNavoTank*> FSelectedTanks;
  std::vector<TNavoTank*> FInitialTanks;
  bool FFilling = false;
};

class TNavoDamStabGenerationDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoDamStabGenerationDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  void Prepare(TNavoShip& Ship);
  // OK's check: each extent within the range the settings keep it to; otherwise the
  // refusal names the field and its range and the focus goes to the number.
  bool ValuesAccepted();
  // Writes the values into the settings, as OK does.
  void Store();
  void Updatemenu();

  TNavoNumInput* NavoNumInput1 = nullptr;  // damage length
  TNavoNumInput* NavoNumInput2 = nullptr;  // damage penetration
  TNavoNumInput* NavoNumInput3 = nullptr;  // damage height
  TNavoNumInput* NavoNumInput4 = nullptr;  // number of damaged zones
  QLabel* Label4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // allow bulkhead penetration
  QCheckBox* CheckBox2 = nullptr;  // use bulkheads as damage length
  QCheckBox* CheckBox3 = nullptr;  // symmetric damages

 private:
  TNavoShip* FNavoship = nullptr;
  // The user's length and height, shown again when bulkheads stop giving the length.
  long double FUserLength = 0, FUserHeight = 0;
  bool FForced = false;
};

}  // namespace navo
