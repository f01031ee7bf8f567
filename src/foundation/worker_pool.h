// Threads kept for a whole calculation that runs as a series of batches: each batch hands
// its indexes to the workers from one counter, and the threads wait between batches
// instead of being started anew, which costs a short batch a good part of its time.
// The thread that starts a batch never works on it, so a window stays responsive.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/parallel_for.h"

namespace navo {

class TNavoWorkerPool {
 public:
  using TBody = std::function<void(size_t Index, unsigned Worker)>;

  // Starts Workers threads (at least one); throws std::system_error when none can start.
  explicit TNavoWorkerPool(unsigned Workers);
  // Waits for a batch in work, then ends the threads.
  ~TNavoWorkerPool();
  TNavoWorkerPool(const TNavoWorkerPool&) = delete;
  TNavoWorkerPool& operator=(const TNavoWorkerPool&) = delete;

  unsigned Workers() const { return static_cast<unsigned>(FThreads.size()); }
  // Body(Index, Worker) for Index 0 .. Count - 1, Worker naming the thread it runs on, and
  // returns at once. Once Stop is requested or a body throws, no index begins. Done runs
  // on the worker that ends the batch, after every body. One batch at a time: a batch
  // still in work is waited for first.
  void Start(size_t Count, TBody Body, std::function<void()> Done = {}, const TNavoStopToken* Stop = nullptr);
  // Until the batch has ended; the first exception a body threw is thrown here.
  void Wait();

 private:
  void Work(unsigned Worker);
  void WaitIdle();

  std::vector<std::thread> FThreads;
  std::mutex FLock;
  std::condition_variable FWake, FIdle;
  // ---- under FLock ----
  unsigned long long FBatch = 0;
  unsigned FRunning = 0;
  bool FActive = false, FQuit = false;
  std::exception_ptr FFailure;
  // ---- set by Start before the workers wake, read by them ----
  size_t FCount = 0;
  TBody FBody;
  std::function<void()> FDone;
  const TNavoStopToken* FStop = nullptr;
  std::atomic<size_t> FNext{0};
  std::atomic<bool> FFailed{false};
};

}  // namespace navo
