/*
 * Asks for several text values in one modal dialog and hands that function to the platform's
 * input-field hook.
 */
#include "platform/qt/qt_input_fields.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

#include "platform/input_fields.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialog_buttons.h"

namespace navo {

namespace {

// Values needs at least one entry per prompt, as it is indexed by prompt number. It supplies the
// initial texts and is written only after OK, so cancelling leaves it untouched.
bool AskFields(const std::string& Caption, const std::vector<std::string>& Prompts, std::vector<std::string>& Values) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ToQt(Caption));
  auto* layout = new QFormLayout(&dialog);
  std::vector<QLineEdit*> fields;
  for (size_t i = 0; i < Prompts.size(); ++i) {
    auto* field = new QLineEdit(ToQt(Values[i]), &dialog);
    field->setObjectName(QStringLiteral("Field%1").arg(i + 1));
    layout->addRow(ToQt(Prompts[i]), field);
    fields.push_back(field);
  }
  layout->addRow(NewOkCancelButtons(dialog));
  if (dialog.exec() != QDialog::Accepted) return false;
  for (size_t i = 0; i < fields.size(); ++i) Values[i] = fields[i]->text().toStdString();
  return true;
}

}  // namespace

void InstallQtInputFieldsDialog() { InstallInputFieldsDialog(AskFields); }

}  // namespace navo
