/*
 * Asks for port or starboard in a modal window and hands the answer back through a reference.
 * Execute fills the controls through Prepare, shows the window and reads ChosenSide only after OK.
 * Item order carries the meaning: index 0 is port and 1 is starboard, in both Prepare and
 * ChosenSide.
 */
#include "dialogs/damage/prob_report_side_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "ship/ship.h"

namespace navo {

TNavoProbDamReportDialog::TNavoProbDamReportDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamReportDialog") {
  SetCaption(GetUserString(627));
  auto* layout = new QVBoxLayout(Panel2);
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  layout->addWidget(ComboBox1);
  CheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  CheckBox1->setText(UserText(4665));
  CheckBox1->setVisible(false);
  layout->addWidget(CheckBox1);
  layout->addStretch(1);
  resize(340, 120);
}

void TNavoProbDamReportDialog::Prepare(TNavoShip& Ship, TNavoHydrostaticsHeel Side) {
  // Clearing first lets Prepare run again without doubling the two items.
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdString(GetUserString(486)));
  ComboBox1->addItem(QString::fromStdString(GetUserString(487)));
  // A side stored as neither (an old or damaged file) opens on port.
  ComboBox1->setCurrentIndex(Side == hhStarboard ? 1 : 0);
  CheckBox1->setChecked(Ship.ProbabilisticDamageStability().Preferences().ShowUniqueCasesOnly);
  CheckBox1->setVisible(false);
}

TNavoHydrostaticsHeel TNavoProbDamReportDialog::ChosenSide() const {
  return ComboBox1->currentIndex() == 1 ? hhStarboard : hhPort;
}

bool TNavoProbDamReportDialog::Execute(TNavoShip& Ship, TNavoHydrostaticsHeel& Side) {
  Prepare(Ship, Side);
  // Anything but OK leaves the caller's Side untouched.
  if (ShowModal() != mrOk) return false;
  Side = ChosenSide();
  return true;
}

TNavoReportSideChoice ProbReportSideChoice(TNavoShip& Ship, QWidget* Parent) {
  // Ship is captured by reference and must outlive the returned function; each call builds a fresh
  // dialog.
  return [&Ship, Parent](TNavoHydrostaticsHeel& Side) {
    TNavoProbDamReportDialog dialog(Parent);
    return dialog.Execute(Ship, Side);
  };
}

}  // namespace navo
