// "Visualize b factor": the zones of the chosen side, the tanks of the active zone in
// order of their b, and a plan view drawing how the active tank's b is found. It changes
// nothing in the model; "Print" prints the view in the project's units.
#pragma once

#include <memory>

#include "controls/standard_dialog.h"
#include "model/hydrostatic_options.h"

class QComboBox;
class QListWidget;
class QToolButton;

namespace navo {

class TNavoProbDamageZone;
class TNavoShip;
class TNavoTank;
class TNavoViewport;
class TPrinter;
class TQtPanel;

class TNavoProbDamBFactorDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamBFactorDialog(QWidget* Parent = nullptr);
  ~TNavoProbDamBFactorDialog() override;

  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship);
  // True on OK (which changes nothing).
  bool Execute(TNavoShip& Ship);

  TNavoHydrostaticsHeel DamageSide() const;
  TNavoProbDamageZone* ActiveZone() const { return FActiveZone; }
  void SetActiveZone(TNavoProbDamageZone* Value);
  TNavoTank* ActiveTank() const { return FActiveTank; }
  void SetActiveTank(TNavoTank* Value);
  void UpdateZones();
  void UpdateTanks();
  TNavoViewport& Viewport() { return *FViewport; }
  // "Print": the view on the printer set here (else the system's), at a scale in the project's units.
  void SetPrinter(TPrinter* Printer) { FPrinter = Printer; }
  bool PrintView();
  // Metres per model unit of the project: kFootInMetres for feet, else 1.
  double MetresPerUnit() const;

  QListWidget* ListBox1 = nullptr;  // the zones
  QComboBox* ComboBox1 = nullptr;   // the side
  QListWidget* ListBox = nullptr;   // the tanks of the active zone
  QToolButton* Button3 = nullptr;   // "Print"

 private:
  void ViewportRedraw();
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
  TNavoShip* FNavoship = nullptr;
  TNavoProbDamageZone* FActiveZone = nullptr;
  TNavoTank* FActiveTank = nullptr;
  TPrinter* FPrinter = nullptr;
  std::unique_ptr<TPrinter> FSystemPrinter;  // the system's, when none was set
  bool FFilling = false;
};

}  // namespace navo
