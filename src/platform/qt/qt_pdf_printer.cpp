/*
 * Prints one document to a PDF through a writer and a canvas on top of it. BeginDoc opens both on
 * the temporary file, drawing goes through the canvas, and EndDoc closes them and renames the
 * file.
 */
#include "platform/qt/qt_pdf_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace navo {

namespace {

QPageLayout Landscape() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
}

}  // namespace

TQtPdfPrinter::TQtPdfPrinter(std::string FileName, int32_t Resolution)
    : FFileName(std::move(FileName)), FTemporary(FFileName + ".part"), FResolution(Resolution) {}

TQtPdfPrinter::~TQtPdfPrinter() {
  // The canvas paints on the writer, so it has to go first.
  FCanvas.reset();
  FWriter.reset();
  std::error_code ignored;
  // Clears up an abandoned or failed document; after a successful EndDoc the file has been renamed
  // and nothing is left to remove.
  std::filesystem::remove(FTemporary, ignored);
}

int32_t TQtPdfPrinter::PageWidth() const {
  return Landscape().fullRectPixels(FResolution).width();
}

int32_t TQtPdfPrinter::PageHeight() const {
  return Landscape().fullRectPixels(FResolution).height();
}

bool TQtPdfPrinter::BeginDoc(const std::string& Title, std::string& Message) {
  // An earlier canvas must end before the next line destroys its writer.
  FCanvas.reset();
  FWriter = std::make_unique<QPdfWriter>(QString::fromStdString(FTemporary));
  FWriter->setResolution(FResolution);
  FWriter->setPageLayout(Landscape());
  FWriter->setTitle(QString::fromStdString(Title));
  FCanvas = std::make_unique<TQtCanvas>(*FWriter);
  // An empty clip area is taken to mean that painting could not start.
  if (FCanvas->ClipRect().Right <= 0) {
    Message = "The file \"" + FFileName + "\" cannot be written.";
    return false;
  }
  return true;
}

void TQtPdfPrinter::PrintBitmap(const TRect& Target, const TBitmap& Bitmap) {
  if (FCanvas) FCanvas->StretchDraw(Target, Bitmap);
}

bool TQtPdfPrinter::EndDoc(std::string& Message) {
  FCanvas.reset();  // ends the painter, which writes the file
  FWriter.reset();
  std::error_code error;
  // Renaming comes after both resets, when the file is complete and closed.
  std::filesystem::rename(FTemporary, FFileName, error);
  if (error) {
    Message = "The file \"" + FFileName + "\" cannot be written: " + error.message();
    return false;
  }
  return true;
}

}  // namespace navo
