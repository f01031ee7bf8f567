// Loading and saving a language file of 20,000 items, about the size of the suite's
// master file. The editor saves after every finished edit, so saving must stay quick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/file_buffer.h"
#include "language/language_file.h"

namespace {

constexpr int kSections = 400;
constexpr int kItemsPerSection = 50;

std::string BenchFile() {
  return (std::filesystem::temp_directory_path() / ("navo_language_bench_" + std::to_string(getpid()) + ".lng"))
      .string();
}

// Identifiers and texts shaped like a master file's: form, component, property.
// Items are written in their file's version; a saved file has version 2.
void FillMaster(navo::TNavoLanguageFile& file) {
  for (int s = 0; s < kSections; ++s) {
    const std::string form = "TFormDialog" + std::to_string(s);
    for (int i = 0; i < kItemsPerSection; ++i) {
      const std::string identifier = form + ".Component" + std::to_string(i) + ".Caption";
      const std::string text = "Text number " + std::to_string(s * kItemsPerSection + i) + " of a dialog";
      file.WriteValue(form, identifier, text, text, true);
    }
  }
  const std::string path = BenchFile();
  file.SaveToFile(path);
  std::filesystem::remove(path);
}

void BM_SaveLanguageFile(benchmark::State& state) {
  navo::TNavoLanguageFile file;
  FillMaster(file);
  const std::string path = BenchFile();
  for (auto _ : state) file.SaveToFile(path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["items"] = kSections * kItemsPerSection;
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveLanguageFile)->Unit(benchmark::kMillisecond);

// The parts of a save, to see where its time goes: the payload as SaveToFile writes it
// (version tag, section count, sections in version 2), then its compression.
void WritePayload(const navo::TNavoLanguageFile& file, navo::TNavoFileBuffer& buffer) {
  buffer.Add(int32_t{-2});
  buffer.Add(file.Count());
  for (int32_t i = 0; i < file.Count(); ++i) file.GetSection(i)->SaveBinary(buffer);
}

void BM_SavePart_Payload(benchmark::State& state) {
  navo::TNavoLanguageFile file;
  FillMaster(file);
  int32_t bytes = 0;
  for (auto _ : state) {
    navo::TNavoFileBuffer buffer;
    WritePayload(file, buffer);
    bytes = buffer.Count();
  }
  state.counters["payload_bytes"] = bytes;
}
BENCHMARK(BM_SavePart_Payload)->Unit(benchmark::kMillisecond);

void BM_SavePart_Compress(benchmark::State& state) {
  navo::TNavoLanguageFile file;
  FillMaster(file);
  navo::TNavoFileBuffer payload;
  WritePayload(file, payload);
  for (auto _ : state) {
    state.PauseTiming();
    navo::TNavoFileBuffer buffer;
    buffer.Add(payload.ValidBytes());
    state.ResumeTiming();
    buffer.Compress();
  }
}
BENCHMARK(BM_SavePart_Compress)->Unit(benchmark::kMillisecond);

void BM_LoadLanguageFile(benchmark::State& state) {
  const std::string path = BenchFile();
  {
    navo::TNavoLanguageFile master;
    FillMaster(master);
    master.SaveToFile(path);
  }
  navo::TNavoLanguageFile file;
  for (auto _ : state) file.LoadFromFile(path);
  state.counters["items"] = kSections * kItemsPerSection;
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadLanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace
