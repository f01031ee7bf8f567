// How quickly, and in how little memory, hostile files are refused: a good language file
// whose size field claims 2 GiB, a 2 GiB size before an invalid first code table, and a
// 503-byte decompression bomb of 82 million items. Each is loaded from disk as the editor
// loads it. Counters: peak_MB, by how much the process's peak resident memory rose over
// the whole run (VmHWM, reset through /proc/self/clear_refs; -1 where that is not
// possible), and refused (1 when every load was refused with an error). The real time per
// iteration is the time to refuse one file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/compression.h"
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

}  // namespace
