#include "dialogs/modelling/iges_import_settings_dialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace navo {

TNavoIGESImportSettingsDialog::TNavoIGESImportSettingsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoIGESImportSettingsDialog") {
  SetCaption("IGES surface import settings.");
  auto* layout = new QVBoxLayout(Panel2);
  FCheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  FCheckBox1->setText("Import interior points");
  FCheckBox2 = Add<QCheckBox>("CheckBox2", Panel2);
  FCheckBox2->setText("Set crease edges");
  for (QCheckBox* box : {FCheckBox1, FCheckBox2}) {
    box->setChecked(true);
    layout->addWidget(box);
  }
}

bool TNavoIGESImportSettingsDialog::Execute() { return ShowModal() == mrOk; }

}  // namespace navo
