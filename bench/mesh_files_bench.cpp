// The mesh files: writing and reading a binary STL file of 100,000 triangles, beside
// assimp reading the same file (its whole run); and the VRML import of a grid of 300,000
// points read by our own reader from text (skipped parts when assimp is missing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/formats/stl_file.h"
#include "exchange/formats/stl_reader.h"
#include "exchange/formats/vrml_reader.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/scratch_folder.h"

namespace {

using namespace navo;

// Name in a folder of this run's own, removed at the end of the run: runs side by side
// never share or delete each other's files.
std::filesystem::path BenchFile(const char* Name) {
  static const test::ScratchFolder folder("navo_mesh_files_bench");
  return folder.Path() / Name;
}

// 100,000 triangles of a strip of a wavy sheet.
TNavoSTLTriangles Sheet() {
  TNavoSTLTriangles triangles;
  for (int32_t i = 0; i < 50000; ++i) {
    const float x = static_cast<float>(i % 250), y = static_cast<float>(i / 250);
    const T3DCoordinate a{x, y, 0.1f * (i % 7)}, b{x + 1, y, 0.2f}, c{x + 1, y + 1, 0.3f}, d{x, y + 1, 0.0f};
    triangles.push_back({{0, 0, 1}, {a, b, c}, 0x8000});
    triangles.push_back({{0, 0, 1}, {a, c, d}, 0x8000});
  }
  return triangles;
}

void BM_STLWriteAndRead_100kTriangles(benchmark::State& state) {
  const TNavoSTLTriangles triangles = Sheet();
  const std::filesystem::path file = BenchFile("navo_bench_sheet.stl");
  for (auto _ : state) {
    std::string error;
    WriteBinarySTL(file, "sheet", triangles, error);
    benchmark::DoNotOptimize(LoadSTLFile(file).Facets.size());
  }
  state.counters["triangles"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_STLWriteAndRead_100kTriangles)->Unit(benchmark::kMillisecond);

void BM_AssimpReadsTheSame_100kTriangles(benchmark::State& state) {
  const std::filesystem::path file = BenchFile("navo_bench_sheet.stl");
  std::string error;
  WriteBinarySTL(file, "sheet", Sheet(), error);
  const std::string command = "assimp info '" + file.string() + "' > /dev/null 2>&1";
  if (std::system("command -v assimp > /dev/null") != 0) {
    state.SkipWithError("assimp is not installed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_AssimpReadsTheSame_100kTriangles)->Unit(benchmark::kMillisecond);

// A grid of 600 × 500 points in one Coordinate3 and its quads in one face set.
void BM_VRMLImport_300kPoints(benchmark::State& state) {
  const std::filesystem::path file = BenchFile("navo_bench_grid.wrl");
  {
    std::ofstream out(file);
    out << "#VRML V1.0 ascii\nSeparator {\nCoordinate3 { point [\n";
    for (int32_t j = 0; j < 500; ++j)
      for (int32_t i = 0; i < 600; ++i) out << i * 0.1 << ' ' << j * 0.1 << ' ' << ((i * j) % 13) * 0.01 << ",\n";
    out << "] }\nIndexedFaceSet { coordIndex [\n";
    for (int32_t j = 0; j + 1 < 500; ++j)
      for (int32_t i = 0; i + 1 < 600; ++i)
        out << j * 600 + i << ", " << j * 600 + i + 1 << ", " << (j + 1) * 600 + i + 1 << ", " << (j + 1) * 600 + i
            << ", -1,\n";
    out << "] }\n}\n";
  }
  InstallVRMLReader();
  for (auto _ : state) {
    TNavoSubdivisionSurface surface;
    surface.LoadVRMLFile(file.string());
    benchmark::DoNotOptimize(surface.NumberOfControlFaces());
  }
  SetVRMLReaderFactory({});
}
BENCHMARK(BM_VRMLImport_300kPoints)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
