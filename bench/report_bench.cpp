// What a user waits for whenever a report opens: a long report, tables of 5,000 rows,
// parsed, laid out and cut into pages, on the recording canvas's fixed text metric; a
// wide table whose gaps the cell placement must pass over; a wide table of wide cells
// whose every cell finds its place on the page; and a document of nothing but line
// breaks, measured with the printer's fonts. The page count is reported beside the time.
// The wide table and the line breaks are also laid out as the first layout of a fresh
// process, which meets memory the heap never had; the line breaks' first font query,
// which loads the font database once in any program, is timed apart from their layout.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

// Lays the document out on pages measured by Measure (the recording canvas's fixed text
// metric by default); their number.
size_t LayOut(TNavoHTMLDocument& document, TCanvas& Measure) {
  THTMLLayout layout(document, Measure);
  std::vector<std::unique_ptr<TReportPage>> laidOut;
  layout.CreatePreview(laidOut);
  benchmark::DoNotOptimize(laidOut.data());
  return laidOut.size();
}

size_t LayOut(TNavoHTMLDocument& document) {
  TRecordingCanvas measure;
  return LayOut(document, measure);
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
void StartApplication() {
  static int argc = 1;
  static char name[] = "report_bench";
  static char* argv[] = {name, nullptr};
  static const auto application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

std::string LineBreaks(int64_t Breaks) {
  std::string html = "<html><body>";
  for (int64_t i = 0; i < Breaks; ++i) html += "<br>";
  return html + "</body></html>";
}

void LayOutLineBreaks(benchmark::State& state) {
  StartApplication();
  TNavoHTMLDocument document;
  document.ParseText(LineBreaks(state.range(0)));
  QImage scratch(4, 4, QImage::Format_RGB32);
  TQtCanvas measure(scratch);
  size_t pages = 0;
  for (auto _ : state) pages = LayOut(document, measure);
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(LayOutLineBreaks)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// ---- the first layout of a process

constexpr const char* kFirstLayoutOption = "--first-layout=";

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct TFirstLayout {
  double FontSeconds = 0;  // the first font query of the process (line breaks only)
  double Seconds = 0;      // the layout
  double ProcessorSeconds = 0;
};

// In the fresh process: lays out the wide table ("wide") or the 200,000 line breaks
// ("breaks") once and prints the figures.
int RunFirstLayout(const std::string& Document) {
  TFirstLayout first;
  const auto timed = [&](auto&& Work) {
    const auto start = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    Work();
    first.ProcessorSeconds = ProcessorSeconds() - processor;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  TNavoHTMLDocument document;
  if (Document == "wide") {
    document.ParseText(WideTable(40));
    first.Seconds = timed([&] { LayOut(document); });
  } else if (Document == "breaks") {
    StartApplication();
    QImage scratch(4, 4, QImage::Format_RGB32);
    TQtCanvas measure(scratch);
    first.FontSeconds = timed([&] { benchmark::DoNotOptimize(measure.TextExtent("x")); });
    document.ParseText(LineBreaks(200'000));
    first.Seconds = timed([&] { LayOut(document, measure); });
  } else {
    return 2;
  }
  std::printf("%.6f %.6f %.6f\n", first.FontSeconds, first.Seconds, first.ProcessorSeconds);
  return 0;
}

// The fastest of a few fresh processes: the machine's other work only ever slows one down.
void FirstLayout(benchmark::State& state, const std::string& Document) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' " + kFirstLayoutOption + Document;
  TFirstLayout best{1e30, 1e30, 1e30};
  for (auto _ : state) {
    for (int run = 0; run < 3; ++run) {
      TFirstLayout first;
      FILE* pipe = ::popen(command.c_str(), "r");
      if (pipe == nullptr) break;
      const bool read = std::fscanf(pipe, "%lf %lf %lf", &first.FontSeconds, &first.Seconds, &first.ProcessorSeconds) == 3;
      if (::pclose(pipe) != 0 || !read) {
        state.SkipWithError("the child process gave no figures");
        return;
      }
      best.FontSeconds = std::min(best.FontSeconds, first.FontSeconds);
      best.Seconds = std::min(best.Seconds, first.Seconds);
      best.ProcessorSeconds = std::min(best.ProcessorSeconds, first.ProcessorSeconds);
    }
    state.SetIterationTime(best.Seconds);
  }
  state.counters["cpu_s"] = best.ProcessorSeconds;
  if (Document == "breaks") state.counters["first_font_query_s"] = best.FontSeconds;
}
BENCHMARK_CAPTURE(FirstLayout, WideTable40, std::string("wide"))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstLayout, LineBreaks200000, std::string("breaks"))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace navo

int main(int argc, char** argv) {
  const std::string option = navo::kFirstLayoutOption;
  if (argc == 2 && std::string(argv[1]).starts_with(option))
    return navo::RunFirstLayout(std::string(argv[1]).substr(option.size()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
