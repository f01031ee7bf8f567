// What a user waits for whenever a report opens: a long report, tables of 5,000 rows,
// parsed, laid out and cut into pages, on the recording canvas's fixed text metric. The
// page count is reported beside the time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "report/html_document.h"
#include "report/html_layout.h"
#include "report/html_writer.h"
#include "report/report_font.h"

namespace navo {
namespace {

THTMLStringArray LongReport(int tables, int rows) {
  THTMLStringArray report;
  AddHTML("<html>", report);
  AddHTML("<body>", report);
  AddHTML(HTMLFontFace(ReportFontName()), report);
  AddHTML("<H2>Loading conditions</H2>", report);
  for (int t = 0; t < tables; ++t) {
    THTMLStringArray header, body;
    AddHTML(HTMLTableRow(14540253, {"Item", "Weight", "LCG", "VCG", "TCG"}, {}, {"left", "center"}), header);
    for (int r = 0; r < rows; ++r)
      AddHTML(HTMLTableRow(-1,
                           {"Item " + std::to_string(r), std::to_string(r * 1.5), "12.345", "3.210", "0.000"}, {},
                           {"left", "right", "right", "right", "right"}),
              body);
    AddHTML("<center>", report);
    HTMLTable(report, "90%", 1, ftBox, "all", 8, header, body, {}, "Table " + std::to_string(t));
    AddHTML("</center>", report);
    AddHTML("<br>", report);
  }
  AddHTML("</font>", report);
  AddHTML("</body>", report);
  AddHTML("</html>", report);
  return report;
}

void ParseLayOutAndPaginate(benchmark::State& state) {
  const THTMLStringArray report = LongReport(static_cast<int>(state.range(0)), 5000);
  size_t pages = 0;
  for (auto _ : state) {
    TNavoHTMLDocument document;
    document.ParseLines(report);
    TRecordingCanvas measure;
    THTMLLayout layout(document, measure);
    std::vector<std::unique_ptr<TReportPage>> laidOut;
    layout.CreatePreview(laidOut);
    pages = laidOut.size();
    benchmark::DoNotOptimize(laidOut.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(ParseLayOutAndPaginate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ParseOnly(benchmark::State& state) {
  const THTMLStringArray report = LongReport(2, 5000);
  for (auto _ : state) {
    TNavoHTMLDocument document;
    document.ParseLines(report);
    benchmark::DoNotOptimize(document.Body());
  }
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace navo
