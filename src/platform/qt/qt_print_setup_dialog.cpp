/*
 * Asks for the paper's orientation and a page range and hands the answer back through the caller's
 * TPrintSetup. The constructor builds the controls and ties the range fields together; Execute
 * loads them from Setup, runs the dialog modally and, on OK, replaces Setup with what Chosen reads
 * back. FPageCount, set first in Execute, tells Chosen whether there is a range to read; while it
 * is 0, Chosen answers pages 1 to 1.
 */
#include "platform/qt/qt_print_setup_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/platform_texts.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialog_buttons.h"

namespace navo {

TQtPrintSetupDialog::TQtPrintSetupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TQtPrintSetupDialog");
  setWindowTitle(ToQt(PlatformText(6311)));
  auto* layout = new QVBoxLayout(this);
  PrinterBox = new QComboBox(this);
  PrinterBox->setObjectName("PrinterBox");
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  PrinterBox->addItems(printers);
  if (printers.isEmpty()) PrinterBox->addItem(ToQt(PlatformText(6312)));
  PrinterBox->setEnabled(!printers.isEmpty());
  layout->addWidget(PrinterBox);

  auto* paper = new QGroupBox(ToQt(PlatformText(6313)), this);
  auto* paperLayout = new QHBoxLayout(paper);
  // Radio buttons under one parent exclude each other, so the two group boxes keep orientation and
  // range as separate choices.
  Portrait = new QRadioButton(ToQt(PlatformText(6314)), paper);
  Landscape = new QRadioButton(ToQt(PlatformText(6315)), paper);
  paperLayout->addWidget(Portrait);
  paperLayout->addWidget(Landscape);
  layout->addWidget(paper);

  auto* range = new QGroupBox(ToQt(PlatformText(6316)), this);
  range->setObjectName("PageRange");
  auto* rangeLayout = new QFormLayout(range);
  AllPages = new QRadioButton(ToQt(PlatformText(3683)), range);
  SomePages = new QRadioButton(ToQt(PlatformText(6316)), range);
  FromPage = new QSpinBox(range);
  ToPage = new QSpinBox(range);
  rangeLayout->addRow(AllPages);
  rangeLayout->addRow(SomePages);
  rangeLayout->addRow(ToQt(PlatformText(6317)), FromPage);
  rangeLayout->addRow(ToQt(PlatformText(6318)), ToPage);
  layout->addWidget(range);
  // The ends of the range hold each other in order.
  connect(FromPage, &QSpinBox::valueChanged, this, [this](int value) { ToPage->setMinimum(value); });
  connect(SomePages, &QRadioButton::toggled, this, [this](bool on) {
    FromPage->setEnabled(on);
    ToPage->setEnabled(on);
  });

  Buttons = NewOkCancelButtons(*this);
  layout->addWidget(Buttons);
}

TPrintSetup TQtPrintSetupDialog::Chosen() const {
  TPrintSetup setup;
  setup.Landscape = Landscape->isChecked();
  if (FPageCount < 1) return setup;
  setup.FromPage = SomePages->isChecked() ? FromPage->value() : 1;
  // The signal that raises ToPage's minimum comes only when FromPage's value changes, so the order
  // is enforced again here.
  setup.ToPage = SomePages->isChecked() ? std::max(ToPage->value(), setup.FromPage) : FPageCount;
  return setup;
}

bool TQtPrintSetupDialog::Execute(TPrintSetup& Setup, int32_t PageCount) {
  FPageCount = std::max(PageCount, 0);
  (Setup.Landscape ? Landscape : Portrait)->setChecked(true);
  findChild<QGroupBox*>("PageRange")->setVisible(FPageCount > 0);
  // At least 1 even without pages, since std::clamp needs a low end that is not above the high
  // one.
  const int32_t last = std::max(FPageCount, 1);
  FromPage->setRange(1, last);
  ToPage->setRange(1, last);
  // With 10 pages, a Setup of 3 to 20 becomes 3 to 10, and 0 to 0 becomes 1 to 1.
  const int32_t from = std::clamp(Setup.FromPage, 1, last);
  FromPage->setValue(from);
  ToPage->setValue(std::clamp(Setup.ToPage, from, last));
  const bool whole = from == 1 && ToPage->value() == last;
  (whole ? AllPages : SomePages)->setChecked(true);
  // toggled stays silent when the button's state does not change, as on a first run with all
  // pages, so the fields are set here too.
  FromPage->setEnabled(!whole);
  ToPage->setEnabled(!whole);
  if (exec() != QDialog::Accepted) return false;
  Setup = Chosen();
  return true;
}

}  // namespace navo
