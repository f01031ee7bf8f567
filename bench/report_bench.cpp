// What a user waits for whenever a report opens: a long report, tables of 5,000 rows,
// parsed, laid out and cut into pages, on the recording canvas's fixed text metric; a
// wide table whose gaps the cell placement must pass over; a wide table of wide cells
// whose every cell finds its place on the page; and a document of nothing but line
// breaks, measured with the printer's fonts. The page count is reported beside the time.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_canvas.h"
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

// Lays the document out on pages; their number.
size_t LayOut(TNavoHTMLDocument& document) {
  TRecordingCanvas measure;
  THTMLLayout layout(document, measure);
  std::vector<std::unique_ptr<TReportPage>> laidOut;
  layout.CreatePreview(laidOut);
  benchmark::DoNotOptimize(laidOut.data());
  return laidOut.size();
}

void ParseLayOutAndPaginate(benchmark::State& state) {
  const THTMLStringArray report = LongReport(static_cast<int>(state.range(0)), 5000);
  size_t pages = 0;
  for (auto _ : state) {
    TNavoHTMLDocument document;
    document.ParseLines(report);
    pages = LayOut(document);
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

// A table whose every grid row but the first ends in a one-column gap that the cells
// after it, all two columns wide, never fit: each of its 20 rows of 999 cells (440 kB)
// makes a placement search pass over the gaps of the rows before it.
std::string GappedTable(int rows) {
  std::string html = "<html><body><table><tr><td colspan=3>x</td>";
  for (int c = 1; c < 999; ++c) html += "<td colspan=2>x</td>";
  html += "</tr>";
  for (int r = 1; r < rows; ++r) {
    html += "<tr>";
    for (int c = 0; c < 999; ++c) html += "<td colspan=2>x</td>";
    html += "</tr>";
  }
  return html + "</table></body></html>";
}

// Lays the parsed html out as often as the state asks; its pages and size as counters.
void LayOutParsed(benchmark::State& state, const std::string& html) {
  TNavoHTMLDocument document;
  document.ParseText(html);
  size_t pages = 0;
  for (auto _ : state) pages = LayOut(document);
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["kB"] = static_cast<double>(html.size()) / 1000.0;
}

void LayOutGappedTable(benchmark::State& state) { LayOutParsed(state, GappedTable(static_cast<int>(state.range(0)))); }
BENCHMARK(LayOutGappedTable)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// A table of Rows rows of 999 cells, each 100 columns wide (Rows 40: 880 kB, close to
// the grid's limit): every cell's rectangle is found from the widths of up to 99,900
// columns before it.
std::string WideTable(int rows) {
  std::string html = "<html><body><table>";
  for (int r = 0; r < rows; ++r) {
    html += "<tr>";
    for (int c = 0; c < 999; ++c) html += "<td colspan=100>x</td>";
    html += "</tr>";
  }
  return html + "</table></body></html>";
}

void LayOutWideTable(benchmark::State& state) { LayOutParsed(state, WideTable(static_cast<int>(state.range(0)))); }
BENCHMARK(LayOutWideTable)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// A body of nothing but line breaks, measured with the printer's fonts as the modeller
// measures (every line end asks for the font's height): the time should grow with their
// number alone.
void LayOutLineBreaks(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "report_bench";
  static char* argv[] = {name, nullptr};
  static const auto application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  std::string html = "<html><body>";
  for (int64_t i = 0; i < state.range(0); ++i) html += "<br>";
  TNavoHTMLDocument document;
  document.ParseText(html + "</body></html>");
  QImage scratch(4, 4, QImage::Format_RGB32);
  TQtCanvas measure(scratch);
  size_t pages = 0;
  for (auto _ : state) {
    THTMLLayout layout(document, measure);
    std::vector<std::unique_ptr<TReportPage>> laidOut;
    layout.CreatePreview(laidOut);
    pages = laidOut.size();
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(LayOutLineBreaks)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace navo
