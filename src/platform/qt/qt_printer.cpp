#include "platform/qt/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include "platform/qt/qt_canvas.h"

namespace navo {

namespace {

constexpr int kResolution = 300;

class TQtPrintJob : public TPrintJob {
 public:
  explicit TQtPrintJob(QPrinter& Printer) : FPrinter(Printer), FCanvas(std::make_unique<TQtCanvas>(Printer)) {}
  bool Started() const { return FCanvas->Active(); }
  TCanvas& Canvas() override { return *FCanvas; }
  bool NewPage() override { return FCanvas->Active() && FPrinter.newPage(); }
  bool Finish() override {
    const bool ok = FCanvas->Active();
    FCanvas.reset();  // ends the painter, which ends the job
    return ok;
  }

 private:
  QPrinter& FPrinter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

}  // namespace

TQtPrinter::TQtPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  FPrinter->setResolution(kResolution);
}

std::unique_ptr<TQtPrinter> TQtPrinter::PdfFile(const std::string& FileName) {
  auto printer = std::make_unique<TQtPrinter>();
  printer->FPdf = true;
  printer->FPrinter->setOutputFormat(QPrinter::PdfFormat);
  printer->FPrinter->setOutputFileName(QString::fromStdString(FileName));
  printer->FPrinter->setPageSize(QPageSize(QPageSize::A4));
  printer->FPrinter->setResolution(kResolution);
  return printer;
}

bool TQtPrinter::Installed() const { return FPdf || !QPrinterInfo::availablePrinterNames().isEmpty(); }

TPrinterPage TQtPrinter::Page() const {
  const QRect page = FPrinter->pageLayout().paintRectPixels(FPrinter->resolution());
  return {page.width(), page.height(), FPrinter->resolution(), FPrinter->resolution()};
}

std::unique_ptr<TPrintJob> TQtPrinter::BeginJob(const std::string& Title) {
  FPrinter->setDocName(QString::fromStdString(Title));
  auto job = std::make_unique<TQtPrintJob>(*FPrinter);
  if (!job->Started()) return nullptr;
  return job;
}

}  // namespace navo
