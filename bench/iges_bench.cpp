// The IGES exchange: exporting a hull of 5,000 control faces with both sides (counter
// "surfaces"), and importing a file of 200 B-spline surfaces of 12 × 10 control points,
// read and built into control faces, beside OpenCASCADE's read of the same file (its
// batch interpreter's own timer around the read; skipped when occt-draw is missing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "exchange/formats/iges_list.h"
#include "exchange/formats/iges_surface_export.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "support/command_output.h"
#include "support/paraboloid_net.h"

namespace {

using namespace navo;

void BM_ExportSurfaces_5000Faces_BothSides(benchmark::State& state) {
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 101, 51, 40);
  int32_t written = 0;
  for (auto _ : state) {
    TNavoIGESList list;
    list.TimeStamp = "20260101.120000";
    TNavoNotices notices;
    written = WriteIGESSurfaces(surface, true, list, notices);
    benchmark::DoNotOptimize(list.FileText());
  }
  state.counters["surfaces"] = written;
}
BENCHMARK(BM_ExportSurfaces_5000Faces_BothSides)->Unit(benchmark::kMillisecond);

// 200 surfaces of 12 × 10 points side by side.
std::string TwoHundredSurfaces() {
  TNavoIGESList list;
  list.TimeStamp = "20260101.120000";
  const int32_t color = list.Add_Entity_314(0x3366CC);
  for (int32_t k = 0; k < 200; ++k) {
    TNavoNURBSurface s;
    s.SetCapacity(12, 10);
    s.SetColCount(12);
    s.SetRowCount(10);
    for (int32_t r = 0; r < 10; ++r)
      for (int32_t c = 0; c < 12; ++c) s.SetPoint(r, c, test::ParaboloidPoint(11 * (k % 20) + c, 9 * (k / 20) + r));
    s.Rebuild();
    list.Add_Entity_128(s, color);
  }
  return list.FileText();
}

const std::string& BenchFile() {
  static const std::string path = [] {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("navo_iges_bench_" + std::to_string(getpid()) + ".igs")).string();
    std::ofstream(name, std::ios::binary) << TwoHundredSurfaces();
    return name;
  }();
  return path;
}

void BM_Import_200Surfaces(benchmark::State& state) {
  const std::string& file = BenchFile();
  int32_t faces = 0;
  for (auto _ : state) {
    TNavoIGESList list;
    TNavoNotices notices;
    list.LoadFromFile(file, notices);
    TNavoSubdivisionSurface surface;
    for (int32_t i = 0; i < list.Count(); ++i)
      if (const auto* s = dynamic_cast<const TNavoIgesEntity_128*>(list.Entity(i)))
        surface.ImportGrid(s->ControlPoints, s->ColCount, s->RowCount, nullptr, true, false, true);
    faces = surface.NumberOfControlFaces();
  }
  state.counters["faces"] = faces;
}
BENCHMARK(BM_Import_200Surfaces)->Unit(benchmark::kMillisecond);

// OpenCASCADE's read of the same file, timed inside its interpreter.
void BM_OpenCascade_Read200Surfaces(benchmark::State& state) {
  const std::string script = BenchFile() + ".tcl";
  std::ofstream(script) << "pload MODELING XSDRAW\ndchrono t reset\ndchrono t start\nigesread " << BenchFile()
                        << " a *\ndchrono t stop\nputs [dchrono t show]\nexit\n";
  for (auto _ : state) {
    std::string output;
    const auto status = test::CommandOutput("occt-draw -b -f '" + script + "' 2>&1", output);
    std::smatch elapsed;
    if (!status || *status != 0 ||
        !std::regex_search(output, elapsed, std::regex("Elapsed time: ([0-9.]+) Hours ([0-9.]+) Minutes ([0-9.]+) Seconds"))) {
      state.SkipWithError("occt-draw is not available");
      break;
    }
    state.SetIterationTime(std::stod(elapsed[1]) * 3600 + std::stod(elapsed[2]) * 60 + std::stod(elapsed[3]));
  }
  std::filesystem::remove(script);
}
BENCHMARK(BM_OpenCascade_Read200Surfaces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
