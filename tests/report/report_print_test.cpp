// Printing report pages: the page range, the scale onto the paper, and a PDF written
// through the system's printer object read back by an independent tool (pdftotext).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "report/report_document.h"
#include "report/report_print.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A printer that keeps what each job did.
class RecordingPrinter : public TPrinter {
 public:
  class Job : public TPrintJob {
   public:
    // The first page is added here because Canvas() returns the last element of Pages, and back()
    // on an empty vector is undefined.
    explicit Job(RecordingPrinter& Owner) : FOwner(Owner) { FOwner.Pages.emplace_back(); }
    // NewPage grows the vector and may move its elements, so a reference obtained here must be
    // fetched again after each NewPage.
    TCanvas& Canvas() override { return FOwner.Pages.back(); }
    bool NewPage() override {
      FOwner.Pages.emplace_back();
      return true;
    }
    bool Finish() override {
      ++FOwner.Finished;
      return true;
    }

   private:
    // The job writes into the printer's own vectors and counters, so the printer must outlive it.
    RecordingPrinter& FOwner;
  };

  bool Installed() const override { return true; }
  TPrinterPage Page() const override { return Paper; }
  std::unique_ptr<TPrintJob> BeginJob(const std::string&) override {
    ++Jobs;
    return std::make_unique<Job>(*this);
  }

  // The same 2399 by 3349 as the pages from NumberedPages, so with this default paper they print
  // at scale 1.
  TPrinterPage Paper{2399, 3349, 300, 300};
  // Pages of successive jobs pile up here, as BeginJob doesn't clear them; a test that reads them
  // by index from 0 needs a fresh printer.
  std::vector<TRecordingCanvas> Pages;
  int Jobs = 0;
  int Finished = 0;
};

// Each page carries a single text, numbered from 1, so a printed page can be told by its words; a
// count of 0 gives an empty report.
std::vector<std::unique_ptr<TReportPage>> NumberedPages(int count) {
  std::vector<std::unique_ptr<TReportPage>> pages;
  for (int i = 1; i <= count; ++i) {
    pages.push_back(std::make_unique<TReportPage>(2399, 3349, nullptr));
    pages.back()->TextOut(100, 100, "page " + std::to_string(i));
  }
  return pages;
}

std::vector<std::string> PrintedTexts(const TRecordingCanvas& page) {
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : page.RecordsOf(TCanvasCall::TextOut)) texts.push_back(r.Text);
  return texts;
}

TEST(ReportPrint, PageRangesAndScale) {
  const auto pages = NumberedPages(3);
  RecordingPrinter printer;
  // To page beyond the count: from page 2 to the last, no blank page at the end.
  ASSERT_TRUE(PrintReport(pages, 2, 99, printer, "r"));
  ASSERT_EQ(printer.Pages.size(), 2u);
  EXPECT_EQ(PrintedTexts(printer.Pages[0]), std::vector<std::string>{"page 2"});
  EXPECT_EQ(PrintedTexts(printer.Pages[1]), std::vector<std::string>{"page 3"});
  EXPECT_EQ(printer.Finished, 1);
  // An empty range starts no job.
  EXPECT_FALSE(PrintReport(pages, 3, 2, printer, "r"));
  EXPECT_FALSE(PrintReport(NumberedPages(0), 1, 1, printer, "r"));
  // Still the one job from the first call: both refused calls returned before BeginJob.
  EXPECT_EQ(printer.Jobs, 1);
  // Another paper: the page is scaled uniformly to fit it.
  RecordingPrinter letter;
  // The width ratio is 1200 / 2399, about 0.5002, and the height ratio is 1, so the width decides;
  // the text at 100 lands at 50 on both axes.
  letter.Paper = {1200, 3349, 150, 150};
  ASSERT_TRUE(PrintReport(pages, 1, 1, letter, "r"));
  const std::vector<TCanvasRecord> texts = letter.Pages[0].RecordsOf(TCanvasCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  const double scale = 1200.0 / 2399.0;
  EXPECT_EQ(texts[0].Points[0].X, static_cast<int32_t>(std::lrint(100 * scale)));
  EXPECT_EQ(texts[0].Points[0].Y, static_cast<int32_t>(std::lrint(100 * scale)));
  EXPECT_DOUBLE_EQ(PrintScaleOnto(2399, 3349, {2399, 3349, 300, 300}), 1.0);
  // The smaller ratio wins: 1000 / 2000 = 0.5 across against 3000 / 1000 = 3 down.
  EXPECT_DOUBLE_EQ(PrintScaleOnto(2000, 1000, {1000, 3000, 300, 300}), 0.5);
}

TEST(ReportPrint, PdfThroughThePrinterReadsBackInOrder) {
  test::ScratchFolder folder("report_pdf");
  TNavoHTMLViewer viewer;
  viewer.Parse("Criteria", "Box barge", "Footer text", "13-12-2026", {
      "<html>", "<body>", "<font FACE=\"Times New Roman\" size=\"1\">", "<H2>Stability criteria</H2>",
      "<table border=\"1\" Title=\"Results\"><TR><td>Criterion</td><td>Required</td><td>Attained</td></TR>",
      "<TR><td>Area 0 to 30</td><td>0.055</td><td>0.121</td></TR>",
      "<TR><td>Maximum GZ</td><td>0.200</td><td>0.734</td></TR></table>", "</font>", "</body>", "</html>"}, nullptr);
  test::PrintedPdf printed;
  // A fatal assertion inside the helper only leaves the helper, so this wrapper ends the test
  // before the unfilled text is compared.
  ASSERT_NO_FATAL_FAILURE(test::PrintToPdf(viewer, "Criteria", (folder.Path() / "report.pdf").string(), printed));
  // The report's words, in reading order.
  test::ExpectWordsInOrder(printed.Text, {"Criteria", "Box barge", "Stability criteria", "Criterion", "Required",
                                          "Attained", "Area 0 to 30", "0.055", "0.121", "Maximum GZ", "0.200",
                                          "0.734", "Footer text", "13-12-2026", "Page 1"});
}

}  // namespace
}  // namespace navo
