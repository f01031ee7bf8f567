// A plain random driver for the fuzz targets, for builds without libFuzzer: it runs every
// seed, then mutated copies of them until a time or run budget is spent. It takes the
// libFuzzer options the scripts pass (-max_total_time, -runs, -timeout, -seed; others are
// ignored) and the corpus folders, so one script drives either engine. With no coverage
// feedback it finds less than libFuzzer, but it shares the sanitizer build of the tests,
// and a crash leaves its input in crash-<target> in the working folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

using TInput = std::vector<uint8_t>;
using TClock = std::chrono::steady_clock;

constexpr size_t kMaxSeedSize = 1 << 20;
constexpr size_t kMaxMutantSize = 1 << 16;

struct TDriverOptions {
  long long Runs = -1;
  long long Seconds = 0;
  long long Timeout = 10;
  unsigned Seed = 1;
  std::vector<std::filesystem::path> Folders;
};

// The input being run, kept for the crash report.
std::atomic<const TInput*> gCurrent{nullptr};
std::string gCrashName = "crash";

void WriteCurrentInput() {
  const TInput* input = gCurrent.load();
  if (input == nullptr) return;
  if (FILE* f = std::fopen(gCrashName.c_str(), "wb")) {
    std::fwrite(input->data(), 1, input->size(), f);
    std::fclose(f);
    std::fprintf(stderr, "fuzz: input written to %s (%zu bytes)\n", gCrashName.c_str(), input->size());
  }
}

long long OptionValue(const std::string& Arg, const std::string& Name, long long Default) {
  const std::string prefix = "-" + Name + "=";
  if (Arg.rfind(prefix, 0) != 0) return Default;
  return std::strtoll(Arg.c_str() + prefix.size(), nullptr, 10);
}

TDriverOptions ReadOptions(int Argc, char** Argv) {
  TDriverOptions options;
  for (int i = 1; i < Argc; ++i) {
    const std::string arg = Argv[i];
    if (arg.empty()) continue;
    if (arg[0] == '-') {
      options.Runs = OptionValue(arg, "runs", options.Runs);
      options.Seconds = OptionValue(arg, "max_total_time", options.Seconds);
      options.Timeout = OptionValue(arg, "timeout", options.Timeout);
      options.Seed = static_cast<unsigned>(OptionValue(arg, "seed", options.Seed));
    } else {
      options.Folders.emplace_back(arg);
    }
  }
  return options;
}

void ReadSeed(const std::filesystem::path& File, std::vector<TInput>& Corpus) {
  std::error_code error;
  if (std::filesystem::file_size(File, error) > kMaxSeedSize || error) return;
  std::ifstream in(File, std::ios::binary);
  Corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<TInput> ReadCorpus(const std::vector<std::filesystem::path>& Folders) {
  std::vector<TInput> corpus;
  for (const auto& folder : Folders) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder, error)) {
      ReadSeed(folder, corpus);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // The same seeds in the same order on every machine, so a run can be repeated.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) ReadSeed(file, corpus);
  }
  if (corpus.empty()) corpus.emplace_back();
  return corpus;
}

// One to four random edits of the kinds that break readers: bits and bytes changed,
// boundary numbers written over counts, pieces dropped, repeated or taken from another seed.
TInput Mutate(const std::vector<TInput>& Corpus, std::mt19937& Random) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(Random); };
  TInput data = Corpus[pick(Corpus.size())];
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    switch (pick(7)) {
      case 0:
        if (!data.empty()) data[pick(data.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!data.empty()) data[pick(data.size())] = static_cast<uint8_t>(Random());
        break;
      case 2: {
        static const uint32_t kBoundaries[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000u,
                                               0xFFFFFFFFu};
        if (data.size() < 4) break;
        const uint32_t v = kBoundaries[pick(std::size(kBoundaries))];
        const size_t at = pick(data.size() - 3);
        for (int b = 0; b < 4; ++b) data[at + static_cast<size_t>(b)] = static_cast<uint8_t>(v >> (8 * b));
        break;
      }
      case 3:
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)), static_cast<uint8_t>(Random()));
        break;
      case 4: {
        if (data.empty()) break;
        const size_t at = pick(data.size());
        const size_t n = 1 + pick(std::min<size_t>(data.size() - at, 64));
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 5: {
        if (data.empty()) break;
        const size_t at = pick(data.size());
        const size_t n = 1 + pick(std::min<size_t>(data.size() - at, 64));
        const TInput piece(data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + n));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)), piece.begin(), piece.end());
        break;
      }
      default: {
        const TInput& other = Corpus[pick(Corpus.size())];
        if (other.empty()) break;
        const size_t from = pick(other.size());
        const size_t n = 1 + pick(std::min<size_t>(other.size() - from, 256));
        const size_t at = pick(data.size() + 1);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                    other.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
    }
  }
  if (data.size() > kMaxMutantSize) data.resize(kMaxMutantSize);
  return data;
}

// Ends the process with the input kept when one input runs longer than the timeout.
class TWatchdog {
 public:
  explicit TWatchdog(long long Seconds) : FLimit(std::chrono::seconds(std::max(1LL, Seconds))) {
    FThread = std::thread([this] { Watch(); });
  }
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FDone = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  void Started() { FStart.store(TClock::now().time_since_epoch().count()); }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(FMutex);
    while (!FDone) {
      FWake.wait_for(lock, std::chrono::milliseconds(250));
      const TClock::time_point start{TClock::duration(FStart.load())};
      if (!FDone && TClock::now() - start > FLimit) {
        std::fprintf(stderr, "fuzz: one input ran longer than %lld s\n", static_cast<long long>(FLimit.count()));
        WriteCurrentInput();
        std::_Exit(1);
      }
    }
  }
  std::chrono::seconds FLimit;
  std::atomic<TClock::rep> FStart{TClock::now().time_since_epoch().count()};
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FDone = false;
  std::thread FThread;
};

void RunOne(const TInput& Input, TWatchdog& Watchdog) {
  gCurrent = &Input;
  Watchdog.Started();
  LLVMFuzzerTestOneInput(Input.data(), Input.size());
  gCurrent = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const TDriverOptions options = ReadOptions(argc, argv);
  gCrashName = "crash-" + std::filesystem::path(argv[0]).filename().string();
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(WriteCurrentInput);
#endif
  // A broken check (abort) or an exception escaping the target ends the run as libFuzzer's
  // would, input kept.
  std::signal(SIGABRT, [](int) {
    std::signal(SIGABRT, SIG_DFL);
    WriteCurrentInput();
    std::abort();
  });
  std::set_terminate([] {
    std::fprintf(stderr, "fuzz: an exception escaped the target\n");
    std::abort();
  });
  const std::vector<TInput> corpus = ReadCorpus(options.Folders);
  TWatchdog watchdog(options.Timeout);
  const TClock::time_point start = TClock::now();
  long long runs = 0;
  for (const TInput& seed : corpus) {
    RunOne(seed, watchdog);
    ++runs;
  }
  std::mt19937 random(options.Seed);
  const auto spent = [&] {
    if (options.Runs >= 0) return runs >= options.Runs;
    return TClock::now() - start >= std::chrono::seconds(options.Seconds);
  };
  while (!spent()) {
    const TInput mutant = Mutate(corpus, random);
    RunOne(mutant, watchdog);
    ++runs;
  }
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
  std::printf("fuzz: %lld inputs (%zu seeds) in %.1f s, no failure\n", runs, corpus.size(), seconds);
  return 0;
}
