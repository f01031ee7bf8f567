// The printer through Qt: a system printer, or a PDF file written as if it were one.
#pragma once

#include <QPrinter>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/printing.h"

namespace navo {

class TQtPrinter : public TPrinter {
 public:
  // The system's default printer at 300 dots per inch.
  TQtPrinter();
  // A PDF file of A4 pages, always "installed". The file is written beside its name and
  // takes it only when the job finishes, so a failed job leaves an older file whole.
  static std::unique_ptr<TQtPrinter> PdfFile(const std::string& FileName, int32_t Resolution = 300,
                                             bool Landscape = false);

  bool Installed() const override;
  TPrinterPage Page() const override;
  std::unique_ptr<TPrintJob> BeginJob(const std::string& Title) override;
  QPrinter& Printer() { return *FPrinter; }

 private:
  std::unique_ptr<QPrinter> FPrinter;
  bool FPdf = false;
  std::string FPdfName;  // the file a finished PDF job takes
};

}  // namespace navo
