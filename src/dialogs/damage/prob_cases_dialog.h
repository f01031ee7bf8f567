// The options of generating the probabilistic zones and damage cases: how the zones are
// formed, how many adjacent zones one damage may span, transverse and vertical
// subdivision, minor damages, and the user's zone boundaries. Preset loads them from the
// model's settings and WriteBack stores them, as the generation does before and after.
// OK refuses a span outside 1 to 99 zones.
#pragma once

#include <cstdint>

#include "controls/standard_dialog.h"
#include "model/ship_units.h"
#include "platform/value_types.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace navo {

class TNavoNumInput;
class TNavoShip;
class TNavoStringGrid;

class TNavoProbDamageCasesDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProbDamageCasesDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  // What Execute does before it shows the window.
  void Prepare(TNavoShip& Ship);
  void Preset(TNavoShip& Ship);
  void WriteBack();
  TNavoProbDamZoneGeneration ZoneType() const;
  // The enabled states, run whenever the zone type is chosen.
  void UpdateData();

  TFloatArray UserZones;
  int32_t NoZones = 0;
  TNavoShip* FNavoship = nullptr;

  QComboBox* ComboBox1 = nullptr;
  QLabel* Label3 = nullptr;
  TNavoNumInput* Input2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  TNavoStringGrid* ZoneGrid = nullptr;

 protected:
  void done(int Result) override;

 private:
  void BuildZoneGrid();
};

// The largest number of adjacent zones one damage may span, as entered.
inline constexpr int32_t kMaxAdjacentDamagedZones = 99;

}  // namespace navo
