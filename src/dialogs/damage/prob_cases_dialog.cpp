/*
 * Edits the options for generating zones and damage cases on copies held in the controls and in
 * UserZones, so a cancelled window leaves the preferences alone. Calls must come in the order
 * Preset, Execute, WriteBack: the grid is sized from the boundaries Preset loaded, and WriteBack
 * uses the ship that Prepare remembered. The grid stores no boundaries itself but reads and
 * changes UserZones, whose length NoZones follows.
 */
#include "dialogs/damage/prob_cases_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/damage/prob_zone_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/typed_number.h"
#include "ship/ship.h"

namespace navo {

TNavoProbDamageCasesDialog::TNavoProbDamageCasesDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamageCasesDialog") {
  SetCaption(GetUserString(4602));
  auto* layout = new QVBoxLayout(Panel2);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  form->addRow(UserText(4630), ComboBox1);
  Label3 = Add<QLabel>("Label3", Panel2);
  Label3->setText(UserText(4631));
  Input2 = Add<TNavoNumInput>("Input2", Panel2);
  Input2->SetDecimals(0);
  form->addRow(Label3, Input2);
  CheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  CheckBox1->setText(UserText(4632));
  CheckBox2 = Add<QCheckBox>("CheckBox2", Panel2);
  CheckBox2->setText(UserText(4633));
  CheckBox3 = Add<QCheckBox>("CheckBox3", Panel2);
  CheckBox3->setText(UserText(4634));
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) form->addRow(box);
  ZoneGrid = Add<TNavoStringGrid>("ZoneGrid", Panel2);
  layout->addWidget(ZoneGrid, 1);
  BuildZoneGrid();
  // This signal comes only from the user's choice, not from Preset setting the index, which is why
  // Prepare calls UpdateData itself. The repaint is needed because the cells depend on the zone
  // type.
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this] {
            UpdateData();
            ZoneGrid->viewport()->update();
          }));
  resize(420, 420);
}

// Row 0 is the header and row r shows UserZones[r - 1]. Rows can be added and deleted only while
// the zone type is the user's own.
void TNavoProbDamageCasesDialog::BuildZoneGrid() {
  ZoneGrid->SetColCount(ColumnCount<TNavoZoneColumn>());
  ZoneGrid->SetRowCount(1);
  ZoneGrid->SetFixedCols(0);
  ZoneGrid->SetFixedRows(0);
  ZoneGrid->SetAllowInsert(true);
  ZoneGrid->SetColWidthFraction(ColumnIndex(TNavoZoneColumn::Number), 0.30f);
  ZoneGrid->SetColWidthFraction(ColumnIndex(TNavoZoneColumn::Location), 0.70f);
  // Asks for the type at every call, so a new choice in the box takes effect at once.
  const auto user = [this] { return ZoneType() == fzUser; };
  BindGridCells(*ZoneGrid, [this, user](int32_t Col, int32_t Row) {
    const TNavoZoneColumn column = ColumnAt<TNavoZoneColumn>(Col);
    if (Row == 0) return ZoneHeaderCell(column);
    const float* location = Row <= NoZones ? &UserZones[static_cast<size_t>(Row - 1)] : nullptr;
    return ZoneCell(column, Row, location, user());
  });
  ZoneGrid->OnAllowInsertEvent = [user](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = user(); };
  ZoneGrid->OnAllowDeleteEvent = [this, user](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = user() && Row >= 1 && Row <= NoZones;
  };
  ZoneGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    // Grid rows start at 1 below the header. With two boundaries, row 1 inserts at 0 and row 3 at
    // 2, the end; anything outside is brought into that range.
    const int32_t at = std::clamp(Row - 1, 0, NoZones);
    // Both members are public, so the vector is first brought to the length NoZones states, which
    // keeps the insert position within it.
    UserZones.resize(static_cast<size_t>(NoZones));
    UserZones.insert(UserZones.begin() + at, 0.0f);
    ++NoZones;
  };
  ZoneGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (Row < 1 || Row > NoZones) return;
    UserZones.erase(UserZones.begin() + (Row - 1));
    --NoZones;
    UserZones.resize(static_cast<size_t>(NoZones));
  };
  ZoneGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    if (ColumnAt<TNavoZoneColumn>(Col) != TNavoZoneColumn::Location || Row < 1 || Row > NoZones) return;
    // Only a finite boundary is taken: the reader refuses infinities and NaN.
    const std::optional<long double> value = ReadTypedNumber(Text);
    // Tested after narrowing to float, because 1e50 is finite as a long double but not as a float.
    // A refused text leaves the old boundary in place.
    if (!value || !std::isfinite(static_cast<float>(*value))) {
      MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
      return;
    }
    UserZones[Row - 1] = static_cast<float>(*value);
  };
}

// The box index is the enum value, which holds because Preset adds the names in enum order. An
// empty box counts as index 0.
TNavoProbDamZoneGeneration TNavoProbDamageCasesDialog::ZoneType() const {
  return static_cast<TNavoProbDamZoneGeneration>(std::max(0, ComboBox1->currentIndex()));
}

void TNavoProbDamageCasesDialog::UpdateData() {
  if (ComboBox1->currentIndex() < 0) return;
  const bool zones = ZoneType() != fzMinorDamagesOnly;
  for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Input2), static_cast<QWidget*>(CheckBox1),
                     static_cast<QWidget*>(CheckBox2)})
    w->setEnabled(zones);
  const bool sets = FNavoship != nullptr && !FNavoship->ProbabilisticDamageStability().MinorDamages().empty();
  // Minor damages can be added only when zones are generated too and the ship has sets of them.
  // Before Prepare there is no ship, so the box stays disabled.
  CheckBox3->setEnabled(Label3->isEnabled() && sets);
}

// Loads the preferences into the window without remembering the ship; Prepare does that.
void TNavoProbDamageCasesDialog::Preset(TNavoShip& Ship) {
  const TNavoProbDamagePreferences& p = Ship.ProbabilisticDamageStability().Preferences();
  ComboBox1->clear();
  for (int32_t z = fzCompartment; z <= fzMinorDamagesOnly; ++z)
    ComboBox1->addItem(QString::fromStdString(GetZoneGenerationName(static_cast<TNavoProbDamZoneGeneration>(z))));
  ComboBox1->setCurrentIndex(static_cast<int>(p.ZoneGenerationType));
  // A stored "every zone" span shows as the largest one entered.
  Input2->SetValue(std::clamp(p.MaxDamagedZones, 1, kMaxAdjacentDamagedZones));
  CheckBox1->setChecked(p.UseTransverseSubdivision);
  CheckBox2->setChecked(p.UseVerticalSubdivision);
  CheckBox3->setChecked(p.IncludeMinorDamages);
  UserZones.clear();
  for (float z : p.UserZones)
    if (std::isfinite(z)) UserZones.push_back(z);
  NoZones = static_cast<int32_t>(UserZones.size());
}

void TNavoProbDamageCasesDialog::WriteBack() {
  TNavoProbDamagePreferences& p = FNavoship->ProbabilisticDamageStability().Preferences();
  p.ZoneGenerationType = ZoneType();
  // When only minor damages are generated, done does not check this number, so it is limited here:
  // 0 becomes 1 and 150 becomes 99.
  p.MaxDamagedZones = std::clamp(static_cast<int32_t>(Input2->Value()), 1, kMaxAdjacentDamagedZones);
  p.UseTransverseSubdivision = CheckBox1->isChecked();
  p.UseVerticalSubdivision = CheckBox2->isChecked();
  // For minor damages only, the check box is disabled and may be clear, yet they must be included.
  p.IncludeMinorDamages = CheckBox3->isChecked() || ZoneType() == fzMinorDamagesOnly;
  TFloatArray zones(UserZones.begin(), UserZones.begin() + NoZones);
  std::sort(zones.begin(), zones.end());
  p.UserZones.clear();
  // Each value is compared with the last one kept. Entries 12, 5 and 5.000001 are sorted and
  // stored as 5 and 12, as the two near 5 differ by less than 1e-5.
  for (float z : zones)
    if (p.UserZones.empty() || std::fabs(z - p.UserZones.back()) >= 1e-5f) p.UserZones.push_back(z);
}

void TNavoProbDamageCasesDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  UpdateData();
  ZoneGrid->SetRowCount(NoZones + 1);
  // Without boundaries the header is the only row, so it is not fixed.
  ZoneGrid->SetFixedRows(NoZones > 0 ? 1 : 0);
}

bool TNavoProbDamageCasesDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoProbDamageCasesDialog::done(int Result) {
  if (Result == mrOk && ZoneType() != fzMinorDamagesOnly) {
    const long double n = Input2->Value();
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well. Returning without the base call keeps the window open. Cancel is not checked.
    if (!(n >= 1 && n <= kMaxAdjacentDamagedZones)) {
      MessageDialog(GetUserString(205) + " 1 " + GetUserString(206) + " " + std::to_string(kMaxAdjacentDamagedZones) +
                        ".",
                    mtError, ButtonSet({mbOK}), 0);
      return;
    }
  }
  TNavoStandardDialog::done(Result);
}

}  // namespace navo
