// The platform's printer set-up dialog: the printer (or none, where the system has
// none), the paper's orientation and the range of pages to print.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>

namespace navo {

struct TPrintSetup {
  bool Landscape = false;
  // 1-based and inclusive; From <= To whenever the document has pages.
  int32_t FromPage = 1;
  int32_t ToPage = 1;
};

class TQtPrintSetupDialog : public QDialog {
 public:
  explicit TQtPrintSetupDialog(QWidget* parent = nullptr);

  QComboBox* PrinterBox = nullptr;
  QRadioButton* Portrait = nullptr;
  QRadioButton* Landscape = nullptr;
  QRadioButton* AllPages = nullptr;
  QRadioButton* SomePages = nullptr;
  QSpinBox* FromPage = nullptr;
  QSpinBox* ToPage = nullptr;
  QDialogButtonBox* Buttons = nullptr;

  // Shows Setup for a document of PageCount pages (0 hides the range) and returns true
  // with Setup changed for OK. The range always lies within 1 .. PageCount, From <= To.
  bool Execute(TPrintSetup& Setup, int32_t PageCount);
  // What the controls hold now.
  TPrintSetup Chosen() const;

 private:
  int32_t FPageCount = 0;
};

}  // namespace navo
