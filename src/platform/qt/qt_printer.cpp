/*
 * Prints through a QPrinter, either on a system printer or into a PDF file. BeginJob hands out a
 * job that paints on a canvas over the shared QPrinter; the caller draws, calls NewPage between
 * pages and ends with Finish. A PDF grows under a temporary name and is renamed by Finish; a job
 * destroyed without a successful Finish deletes that partial file.
 */
#include "platform/qt/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <filesystem>
#include <utility>

#include "platform/qt/qt_canvas.h"

namespace navo {

namespace {

constexpr int kResolution = 300;
// Added to a PDF's name while its job writes it.
constexpr const char* kUnfinishedSuffix = ".part";

// A PDF job paints into Temporary and renames it to Final when it finishes; an empty
// Final is a job on a printer.
class TQtPrintJob : public TPrintJob {
 public:
  TQtPrintJob(QPrinter& Printer, std::string Temporary, std::string Final)
      : FPrinter(Printer),
        FTemporary(std::move(Temporary)),
        FFinal(std::move(Final)),
        FCanvas(std::make_unique<TQtCanvas>(Printer)) {}
  ~TQtPrintJob() override {
    // The painter ends before the file is removed, so the job is no longer writing to it.
    FCanvas.reset();
    if (!FFinal.empty() && !FFinished) {
      std::error_code ignored;
      std::filesystem::remove(FTemporary, ignored);
    }
  }
  bool Started() const { return FCanvas->Active(); }
  TCanvas& Canvas() override { return *FCanvas; }
  bool NewPage() override { return FCanvas->Active() && FPrinter.newPage(); }
  bool Finish() override {
    // Read before the canvas is released, as it cannot be asked afterwards.
    bool ok = FCanvas->Active();
    FCanvas.reset();  // ends the painter, which ends the job
    if (ok && !FFinal.empty()) {
      std::error_code error;
      std::filesystem::rename(FTemporary, FFinal, error);
      ok = !error;
    }
    // Stays false after a failed rename, so the destructor still removes the temporary file.
    FFinished = ok;
    return ok;
  }

 private:
  // Owned by the TQtPrinter, which must outlive the job.
  QPrinter& FPrinter;
  std::string FTemporary;
  std::string FFinal;
  std::unique_ptr<TQtCanvas> FCanvas;
  bool FFinished = false;
};

}  // namespace

TQtPrinter::TQtPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  FPrinter->setResolution(kResolution);
}

std::unique_ptr<TQtPrinter> TQtPrinter::PdfFile(const std::string& FileName, int32_t Resolution, bool Landscape) {
  auto printer = std::make_unique<TQtPrinter>();
  printer->FPdf = true;
  printer->FPdfName = FileName;
  // Set outright, because the output name ends in ".part" and not in ".pdf", from which Qt would
  // pick the format itself.
  printer->FPrinter->setOutputFormat(QPrinter::PdfFormat);
  printer->FPrinter->setOutputFileName(QString::fromStdString(FileName + kUnfinishedSuffix));
  printer->FPrinter->setPageSize(QPageSize(QPageSize::A4));
  printer->FPrinter->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer->FPrinter->setResolution(Resolution > 0 ? Resolution : kResolution);
  return printer;
}

bool TQtPrinter::Installed() const { return FPdf || !QPrinterInfo::availablePrinterNames().isEmpty(); }

TPrinterPage TQtPrinter::Page() const {
  // The area inside the margins, in pixels at the current resolution, which serves for both axes.
  const QRect page = FPrinter->pageLayout().paintRectPixels(FPrinter->resolution());
  return {page.width(), page.height(), FPrinter->resolution(), FPrinter->resolution()};
}

std::unique_ptr<TPrintJob> TQtPrinter::BeginJob(const std::string& Title) {
  FPrinter->setDocName(QString::fromStdString(Title));
  // Must match the output name set in PdfFile: "a.pdf" is written as "a.pdf.part".
  auto job = std::make_unique<TQtPrintJob>(*FPrinter, FPdf ? FPdfName + kUnfinishedSuffix : std::string(),
                                           FPdf ? FPdfName : std::string());
  // Dropping the job here runs its destructor, which also clears away a partial PDF.
  if (!job->Started()) return nullptr;
  return job;
}

}  // namespace navo
