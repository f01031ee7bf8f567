// A parsed report laid out for the paper of a PDF printer, printed through the system's
// printer object and read back by an independent tool (pdftotext), for tests that check
// the printed words.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "report/report_document.h"
#include "report/report_print.h"
#include "support/command_output.h"

namespace navo::test {

struct PrintedPdf {
  TPrinterPage Paper;
  std::vector<std::unique_ptr<TReportPage>> Pages;
  std::string Text;  // pdftotext's layout text
};

// Lays out Viewer's report on the printer's paper (one page unless AnyPages), prints it
// as Title into the file Pdf and reads its text back. Call through ASSERT_NO_FATAL_FAILURE.
inline void PrintToPdf(TNavoHTMLViewer& Viewer, const std::string& Title, const std::string& Pdf, PrintedPdf& Out,
                       bool AnyPages = false) {
  auto printer = TQtPrinter::PdfFile(Pdf);
  ASSERT_TRUE(printer->Installed());
  TBitmap scratch(4, 4);
  TQtCanvas measure(scratch);
  Out.Paper = printer->Page();
  Out.Pages.clear();
  const TPrinterPage& paper = Out.Paper;
  Viewer.CreatePreview(measure, {paper.Width, paper.Height, paper.HorResolution, paper.VertResolution, 96}, Out.Pages,
                       nullptr);
  if (AnyPages)
    ASSERT_FALSE(Out.Pages.empty());
  else
    ASSERT_EQ(Out.Pages.size(), 1u);
  const int32_t last = static_cast<int32_t>(Out.Pages.size());
  ASSERT_TRUE(PrintReport(Out.Pages, 1, last, *printer, Title));
  printer.reset();
  ASSERT_EQ(CommandOutput("pdftotext -layout '" + Pdf + "' -", Out.Text).value_or(-1), 0) << Out.Text;
}

// Each of Words stands in Text after the one before.
inline void ExpectWordsInOrder(const std::string& Text, const std::vector<std::string>& Words) {
  size_t at = 0;
  for (const std::string& word : Words) {
    const size_t found = Text.find(word, at);
    ASSERT_NE(found, std::string::npos) << word << " after " << at << " in\n" << Text;
    at = found + word.size();
  }
}

}  // namespace navo::test
