// Throughput of the -lh5- coder on 10 MB of text-like and of random data. Decoding is
// also measured against Debian's lhasa decoding the same stream (wrapped in an LHA
// archive and extracted to /dev/null); the counter "vs_lhasa" is lhasa's time divided
// by ours, so above 1 means our decoder is faster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "foundation/lha_archive.h"
#include "foundation/sample_data.h"

namespace {

using navo::test_support::RandomBytes;
using navo::test_support::TextLikeBytes;

constexpr size_t kInputSize = 10 * 1000 * 1000;

struct TSample {
  std::vector<uint8_t> input;
  std::vector<uint8_t> stream;
};

const TSample& Sample(bool text) {
  static std::map<bool, TSample> samples;
  auto found = samples.find(text);
  if (found != samples.end()) return found->second;
  TSample sample;
  sample.input = text ? TextLikeBytes(kInputSize, 1) : RandomBytes(kInputSize, 2);
  navo::CompressStream(sample.input, sample.stream);
  return samples.emplace(text, std::move(sample)).first->second;
}

void SetThroughput(benchmark::State& state, const TSample& sample) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.input.size()));
  state.counters["ratio"] = static_cast<double>(sample.stream.size()) / sample.input.size();
}

void BM_Compress(benchmark::State& state) {
  const TSample& sample = Sample(state.range(0) != 0);
  for (auto _ : state) {
    std::vector<uint8_t> stream;
    navo::CompressStream(sample.input, stream);
    benchmark::DoNotOptimize(stream.data());
  }
  SetThroughput(state, sample);
}

void BM_Decompress(benchmark::State& state) {
  const TSample& sample = Sample(state.range(0) != 0);
  for (auto _ : state) {
    const std::vector<uint8_t> out = navo::DecompressStream(sample.stream);
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, sample);
}

// Manual time is lhasa's; each iteration also times our decoder on the same stream.
void BM_DecompressVsLhasa(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const TSample& sample = Sample(state.range(0) != 0);
  const std::span<const uint8_t> coded(sample.stream.data() + 4, sample.stream.size() - 4);
  const navo::test_support::TTempFile archive(navo::test_support::MakeLh5Archive(coded, sample.input));
  const std::string command = navo::test_support::LhasaPrintCommand(archive.Path()) + " >/dev/null";
  double lhasaSeconds = 0;
  double ourSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("lhasa failed");
      break;
    }
    const double lhasa = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(lhasa);
    lhasaSeconds += lhasa;

    const auto ourStart = Clock::now();
    const std::vector<uint8_t> out = navo::DecompressStream(sample.stream);
    benchmark::DoNotOptimize(out.data());
    ourSeconds += std::chrono::duration<double>(Clock::now() - ourStart).count();
  }
  SetThroughput(state, sample);
  if (ourSeconds <= 0) return;
  const double megabytes = static_cast<double>(state.iterations() * sample.input.size()) / 1e6;
  state.counters["lhasa_MB/s"] = megabytes / lhasaSeconds;
  state.counters["ours_MB/s"] = megabytes / ourSeconds;
  state.counters["vs_lhasa"] = lhasaSeconds / ourSeconds;
}

// Argument 1: text-like data; 0: random data.
BENCHMARK(BM_Compress)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressVsLhasa)
    ->ArgName("text")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
