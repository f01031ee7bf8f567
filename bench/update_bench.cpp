// Verifying and staging a 50 MiB update package, as an update does after the download:
// the signature over the packed bytes, unpacking, reading with every rule, and writing
// its files into a staged version beside the current one (then removed again).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "exchange/update/install_root.h"
#include "exchange/update/signature.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"
#include "support/minisign_signer.h"

namespace {

using namespace navo;
namespace fs = std::filesystem;

constexpr int kFiles = 50;
constexpr size_t kFileBytes = size_t{1} << 20;  // 50 files of 1 MiB

// Packed bytes of a package of kFiles files of half-random bytes, as program files pack.
std::vector<uint8_t> PackedPackage(const fs::path& Source) {
  std::mt19937 random(7);
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) {
    std::string bytes(kFileBytes, '\0');
    for (size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<char>(j % 2 == 0 ? random() & 0xFF : j & 0x0F);
    const fs::path file = Source / "lib" / ("part" + std::to_string(i) + ".so");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    names.push_back(file.string());
  }
  TNavoUpdatePackage package;
  package.Build("Bench", Source.string(), 200, 0, false, false, names);
  TNavoFileBuffer buffer;
  package.SaveBinary(buffer);
  buffer.Compress();
  std::vector<uint8_t> packed(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  packed.insert(packed.end(), buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  return packed;
}

void BM_VerifyAndStagePackage(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("navo_update_bench_" + std::to_string(getpid()));
  const std::vector<uint8_t> packed = PackedPackage(folder / "source");
  const test::MinisignSigner signer;
  const std::string signature = signer.Sign(packed);
  const fs::path root = folder / "program";
  for (auto _ : state) {
    if (!VerifySignature(packed, signature, signer.Key()).empty()) state.SkipWithError("signature");
    TNavoFileBuffer buffer;
    LoadUpdateBytes(packed, kMaxPackageBytes, buffer);
    TNavoUpdatePackage package;
    if (!package.LoadBinary(buffer)) state.SkipWithError("package");
    TNavoUpdateOwner owner;
    if (!TNavoInstallRoot(root).Install({&package}, 200, owner)) state.SkipWithError("install");
    state.PauseTiming();
    fs::remove_all(root);
    state.ResumeTiming();
  }
  state.counters["packed MiB"] = static_cast<double>(packed.size()) / (1 << 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
  fs::remove_all(folder);
}
BENCHMARK(BM_VerifyAndStagePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
