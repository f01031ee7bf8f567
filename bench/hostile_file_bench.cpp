// How quickly, and in how little memory, hostile files are refused: a good language file
// whose size field claims 2 GiB, a 2 GiB size before an invalid first code table, and a
// 503-byte decompression bomb of 82 million items. Each is loaded from disk as the editor
// loads it. Counters: peak_MB, by how much the process's peak resident memory rose over
// the whole run (VmHWM, reset through /proc/self/clear_refs; -1 where that is not
// possible), and refused (1 when every load was refused with an error). The real time per
// iteration is the time to refuse one file.
//
// Collada files whose library nodes instance each other: BM_Refuse_ColladaInstanceTree, a
// file of 4 kB whose ten levels of ten instances of a box would make 1.2e11 faces, is to
// be refused before anything is placed; BM_Collada_Place10kCubes places 10^4 boxes from
// four levels of ten instances, which takes time in proportion to the boxes (counter
// "us_per_cube").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/formats/collada_file.h"
#include "exchange_formats/collada_fixtures.h"
#include "foundation/compression.h"
#include "geometry/mesh/poly_mesh.h"
#include "language/hostile_language_files.h"
#include "language/language_file.h"
#include "support/peak_memory.h"

namespace {

struct TScratchFile {
  explicit TScratchFile(const std::vector<uint8_t>& bytes)
      : path((std::filesystem::temp_directory_path() / ("navo_hostile_" + std::to_string(getpid()) + ".lng"))
                 .string()) {
    navo::test::WriteBytes(path, bytes);
  }
  ~TScratchFile() { std::filesystem::remove(path); }
  std::string path;
};

void RefuseLanguageFile(benchmark::State& state, std::vector<uint8_t> (*make)()) {
  const std::vector<uint8_t> bytes = make();
  const TScratchFile file(bytes);
  bool allRefused = true;
  const int64_t growth = navo::test::PeakMemoryGrowth([&] {
    for (auto _ : state) {
      navo::TNavoLanguageFile language;
      try {
        language.LoadFromFile(file.path);
        allRefused = false;
      } catch (const navo::TNavoLanguageError& error) {
        benchmark::DoNotOptimize(error.what());
      }
    }
  });
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["peak_MB"] = growth < 0 ? -1.0 : static_cast<double>(growth) / (1 << 20);
  state.counters["refused"] = allRefused ? 1 : 0;
}

void BM_Refuse_GoodFileClaiming2GiB(benchmark::State& state) {
  RefuseLanguageFile(state, navo::test::GoodFileClaiming2GiB);
}
void BM_Refuse_HugeSizeBeforeABadTable(benchmark::State& state) {
  RefuseLanguageFile(state, navo::test::HugeSizeBeforeABadTable);
}
void BM_Refuse_DecompressionBomb(benchmark::State& state) {
  RefuseLanguageFile(state, navo::test::DecompressionBomb);
}
BENCHMARK(BM_Refuse_GoodFileClaiming2GiB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Refuse_HugeSizeBeforeABadTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Refuse_DecompressionBomb)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decoder alone on the first two streams (their size field and coded bytes), which it
// must refuse as soon as their data run out or turn bad.
void RefuseStream(benchmark::State& state, std::vector<uint8_t> (*make)()) {
  const std::vector<uint8_t> file = make();
  const std::vector<uint8_t> stream(file.begin() + 5, file.end());  // without the marker
  bool allRefused = true;
  const int64_t growth = navo::test::PeakMemoryGrowth([&] {
    for (auto _ : state) {
      try {
        benchmark::DoNotOptimize(navo::DecompressStream(stream).size());
        allRefused = false;
      } catch (const navo::TNavoCompressionError&) {
      }
    }
  });
  state.counters["peak_MB"] = growth < 0 ? -1.0 : static_cast<double>(growth) / (1 << 20);
  state.counters["refused"] = allRefused ? 1 : 0;
}

void BM_DecoderRefuses_GoodStreamClaiming2GiB(benchmark::State& state) {
  RefuseStream(state, navo::test::GoodFileClaiming2GiB);
}
void BM_DecoderRefuses_HugeSizeBeforeABadTable(benchmark::State& state) {
  RefuseStream(state, navo::test::HugeSizeBeforeABadTable);
}
BENCHMARK(BM_DecoderRefuses_GoodStreamClaiming2GiB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecoderRefuses_HugeSizeBeforeABadTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Refuse_ColladaInstanceTree(benchmark::State& state) {
  const std::string text = navo::test::InstanceTreeText(10, 10);
  bool allRefused = true;
  for (auto _ : state) {
    navo::TNavoColladaFile file;
    try {
      file.LoadFromText(text);
      benchmark::DoNotOptimize(file.GetPolymesh()->NumberOfFaces());
      allRefused = false;
    } catch (const navo::TNavoColladaError& error) {
      benchmark::DoNotOptimize(error.what());
    }
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
  state.counters["refused"] = allRefused ? 1 : 0;
}
BENCHMARK(BM_Refuse_ColladaInstanceTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Collada_Place10kCubes(benchmark::State& state) {
  constexpr double kCubes = 1e4;
  navo::TNavoColladaFile file;
  file.LoadFromText(navo::test::InstanceTreeText(4, 10, 3.0f));
  int32_t faces = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    faces = file.GetPolymesh()->NumberOfFaces();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["faces"] = faces;
  state.counters["us_per_cube"] = 1e6 * seconds / (kCubes * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Collada_Place10kCubes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
