/*
 * Puts two check boxes on the standard dialog's panel and shows it modally; the choices stay in
 * the boxes, to be read through the accessors after Execute.
 */
#include "dialogs/modelling/iges_import_settings_dialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "controls/user_text.h"

namespace navo {

TNavoIGESImportSettingsDialog::TNavoIGESImportSettingsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoIGESImportSettingsDialog") {
  SetCaption(GetUserString(3850));
  auto* layout = new QVBoxLayout(Panel2);
  FCheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  FCheckBox1->setText(UserText(3851));
  FCheckBox2 = Add<QCheckBox>("CheckBox2", Panel2);
  FCheckBox2->setText(UserText(3852));
  // Both start ticked when the dialog is built; Execute does not tick them again.
  for (QCheckBox* box : {FCheckBox1, FCheckBox2}) {
    box->setChecked(true);
    layout->addWidget(box);
  }
}

bool TNavoIGESImportSettingsDialog::Execute() { return ShowModal() == mrOk; }

}  // namespace navo
