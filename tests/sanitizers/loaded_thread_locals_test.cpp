// The leak check of a test program that has used a loaded library's thread-locals, as Qt's
// JPEG plugin makes libjpeg's used: it runs to its end wherever their block lies, and a
// block a thread-local points to is no leak. The block is steered to the place that
// crashed the check at exit (16 bytes past a page boundary), on a thread of its own that
// is still running while the check scans it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace navo {
namespace {

using TSlot = void** (*)();

constexpr uintptr_t kPage = 4096, kAwkwardOffset = 16;
// The step between two 8-byte allocations of one thread: 8 bytes and the allocator's
// 16-byte header, rounded up to its size class.
constexpr uintptr_t kSmallStep = 32;

// Starts a thread that takes small blocks until the next one would lie kAwkwardOffset
// past a page, then uses the library's thread-local (its block is that next one) and
// keeps a new block only there. The thread waits until Release.
class TSteeredThread {
 public:
  explicit TSteeredThread(TSlot Slot) : FThread([this, Slot] { Run(Slot); }) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [this] { return FReady; });
  }
  ~TSteeredThread() {
    {
      const std::lock_guard<std::mutex> lock(FMutex);
      FReleased = true;
    }
    FChanged.notify_all();
    FThread.join();
  }
  TSteeredThread(const TSteeredThread&) = delete;
  TSteeredThread& operator=(const TSteeredThread&) = delete;
  // Whether the thread-locals' block lies where it was steered.
  bool Landed() const { return FLanded; }

 private:
  void Run(TSlot Slot) {
    std::array<void*, 1024> taken{};
    size_t count = 0;
    while (count < taken.size()) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(taken[count++] = std::malloc(8));
      if ((at + kSmallStep) % kPage == kAwkwardOffset) break;
    }
    void** slot = Slot();
    const bool landed = reinterpret_cast<uintptr_t>(slot) % kPage == kAwkwardOffset;
    for (size_t i = 0; i < count; ++i) std::free(taken[i]);
    *slot = std::malloc(100);
    std::unique_lock<std::mutex> lock(FMutex);
    FLanded = landed;
    FReady = true;
    FChanged.notify_all();
    FChanged.wait(lock, [this] { return FReleased; });
    std::free(*slot);
    *slot = nullptr;
  }

  std::mutex FMutex;
  std::condition_variable FChanged;
  bool FReady = false, FReleased = false, FLanded = false;
  std::thread FThread;
};

TEST(LoadedThreadLocals, TheLeakCheckScansTheirBlockWhereverItLiesAndFindsNoLeak) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a build without AddressSanitizer has no leak check";
#else
  void* library = dlopen(NAVO_LOADED_THREAD_LOCAL, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto slot = reinterpret_cast<TSlot>(dlsym(library, "LoadedThreadLocal"));
  ASSERT_NE(slot, nullptr) << dlerror();
  bool landed = false;
  for (int attempt = 0; attempt < 16 && !landed; ++attempt) {
    const TSteeredThread thread(slot);
    landed = thread.Landed();
    if (landed) {
      EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    }
  }
  EXPECT_TRUE(landed) << "no thread's block of thread-locals lay " << kAwkwardOffset << " bytes past a page";
#endif
}

}  // namespace
}  // namespace navo
