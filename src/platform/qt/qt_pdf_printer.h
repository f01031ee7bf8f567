// The printer that writes a PDF file: A4 landscape at a given resolution; the file is
// written beside its name and renamed into place when the document ends.
#pragma once

#include <QPdfWriter>
#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"

namespace navo {

class TQtPdfPrinter : public TPrinter {
 public:
  explicit TQtPdfPrinter(std::string FileName, int32_t Resolution = 600);
  ~TQtPdfPrinter() override;

  int32_t PageWidth() const override;
  int32_t PageHeight() const override;
  int32_t ResolutionX() const override { return FResolution; }
  bool BeginDoc(const std::string& Title, std::string& Message) override;
  TCanvas& Canvas() override { return *FCanvas; }
  void PrintBitmap(const TRect& Target, const TBitmap& Bitmap) override;
  bool EndDoc(std::string& Message) override;

 private:
  std::string FFileName;
  std::string FTemporary;
  int32_t FResolution;
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

}  // namespace navo
