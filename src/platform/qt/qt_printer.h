// The printer through Qt: a system printer, or a PDF file written as if it were one.
#pragma once

#include <QPrinter>

#include <memory>
#include <string>

#include "platform/printing.h"

namespace navo {

class TQtPrinter : public TPrinter {
 public:
  // The system's default printer at 300 dots per inch.
  TQtPrinter();
  // A PDF file of A4 pages at 300 dots per inch, always "installed".
  static std::unique_ptr<TQtPrinter> PdfFile(const std::string& FileName);

  bool Installed() const override;
  TPrinterPage Page() const override;
  std::unique_ptr<TPrintJob> BeginJob(const std::string& Title) override;
  QPrinter& Printer() { return *FPrinter; }

 private:
  std::unique_ptr<QPrinter> FPrinter;
  bool FPdf = false;
};

}  // namespace navo
