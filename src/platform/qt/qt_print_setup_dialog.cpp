#include "platform/qt/qt_print_setup_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace navo {

TQtPrintSetupDialog::TQtPrintSetupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TQtPrintSetupDialog");
  setWindowTitle("Print setup");
  auto* layout = new QVBoxLayout(this);
  PrinterBox = new QComboBox(this);
  PrinterBox->setObjectName("PrinterBox");
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  PrinterBox->addItems(printers);
  if (printers.isEmpty()) PrinterBox->addItem("(no printer)");
  PrinterBox->setEnabled(!printers.isEmpty());
  layout->addWidget(PrinterBox);

  auto* paper = new QGroupBox("Orientation", this);
  auto* paperLayout = new QHBoxLayout(paper);
  Portrait = new QRadioButton("Portrait", paper);
  Landscape = new QRadioButton("Landscape", paper);
  paperLayout->addWidget(Portrait);
  paperLayout->addWidget(Landscape);
  layout->addWidget(paper);

  auto* range = new QGroupBox("Pages", this);
  range->setObjectName("PageRange");
  auto* rangeLayout = new QFormLayout(range);
  AllPages = new QRadioButton("All", range);
  SomePages = new QRadioButton("Pages", range);
  FromPage = new QSpinBox(range);
  ToPage = new QSpinBox(range);
  rangeLayout->addRow(AllPages);
  rangeLayout->addRow(SomePages);
  rangeLayout->addRow("From", FromPage);
  rangeLayout->addRow("To", ToPage);
  layout->addWidget(range);
  // The ends of the range hold each other in order.
  connect(FromPage, &QSpinBox::valueChanged, this, [this](int value) { ToPage->setMinimum(value); });
  connect(SomePages, &QRadioButton::toggled, this, [this](bool on) {
    FromPage->setEnabled(on);
    ToPage->setEnabled(on);
  });

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
}

TPrintSetup TQtPrintSetupDialog::Chosen() const {
  TPrintSetup setup;
  setup.Landscape = Landscape->isChecked();
  if (FPageCount < 1) return setup;
  setup.FromPage = SomePages->isChecked() ? FromPage->value() : 1;
  setup.ToPage = SomePages->isChecked() ? std::max(ToPage->value(), setup.FromPage) : FPageCount;
  return setup;
}

bool TQtPrintSetupDialog::Execute(TPrintSetup& Setup, int32_t PageCount) {
  FPageCount = std::max(PageCount, 0);
  (Setup.Landscape ? Landscape : Portrait)->setChecked(true);
  findChild<QGroupBox*>("PageRange")->setVisible(FPageCount > 0);
  const int32_t last = std::max(FPageCount, 1);
  FromPage->setRange(1, last);
  ToPage->setRange(1, last);
  const int32_t from = std::clamp(Setup.FromPage, 1, last);
  FromPage->setValue(from);
  ToPage->setValue(std::clamp(Setup.ToPage, from, last));
  const bool whole = from == 1 && ToPage->value() == last;
  (whole ? AllPages : SomePages)->setChecked(true);
  FromPage->setEnabled(!whole);
  ToPage->setEnabled(!whole);
  if (exec() != QDialog::Accepted) return false;
  Setup = Chosen();
  return true;
}

}  // namespace navo
