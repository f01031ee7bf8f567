/*
 * Runs one batch at a time on a fixed set of threads. Start fills in the batch under the lock and
 * raises its number; each worker wakes once for a new number, draws indexes from the shared
 * counter and signs off. The last to sign off runs FDone and clears FActive, which releases
 * whoever sits in WaitIdle.
 */
#include "foundation/worker_pool.h"

#include <system_error>
#include <utility>

namespace navo {

TNavoWorkerPool::TNavoWorkerPool(unsigned Workers) {
  const unsigned wanted = Workers == 0 ? 1 : Workers;
  FThreads.reserve(wanted);
  for (unsigned w = 0; w < wanted; ++w) {
    try {
      FThreads.emplace_back([this, w] { Work(w); });
    } catch (const std::system_error&) {
      if (FThreads.empty()) throw;
      break;  // no more threads to be had: the ones started do the work
    }
  }
}

TNavoWorkerPool::~TNavoWorkerPool() {
  WaitIdle();
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FQuit = true;
  }
  FWake.notify_all();
  for (std::thread& t : FThreads) t.join();
}

void TNavoWorkerPool::Start(size_t Count, TBody Body, std::function<void()> Done, const TNavoStopToken* Stop) {
  WaitIdle();
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FCount = Count;
    FBody = std::move(Body);
    FDone = std::move(Done);
    FStop = Stop;
    FNext = 0;
    FFailed = false;
    FFailure = nullptr;
    // Each worker signs off once per batch, even one that draws no index, so a batch with Count 0
    // still ends and runs Done.
    FRunning = Workers();
    FActive = true;
    ++FBatch;
  }
  FWake.notify_all();
}

void TNavoWorkerPool::WaitIdle() {
  std::unique_lock<std::mutex> lock(FLock);
  FIdle.wait(lock, [this] { return !FActive; });
}

void TNavoWorkerPool::Wait() {
  WaitIdle();
  std::exception_ptr failure;
  {
    const std::lock_guard<std::mutex> lock(FLock);
    // Swapped out, so a second Wait does not throw the same failure again.
    std::swap(failure, FFailure);
  }
  if (failure) std::rethrow_exception(failure);
}

void TNavoWorkerPool::Work(unsigned Worker) {
  unsigned long long seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(FLock);
      FWake.wait(lock, [&] { return FQuit || FBatch != seen; });
      if (FQuit) return;
      seen = FBatch;
    }
    const auto stopped = [this] { return FFailed || (FStop != nullptr && FStop->StopRequested()); };
    for (size_t i = FNext++; i < FCount && !stopped(); i = FNext++) {
      try {
        FBody(i, Worker);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(FLock);
        if (!FFailure) FFailure = std::current_exception();
        FFailed = true;
      }
    }
    bool last = false;
    {
      const std::lock_guard<std::mutex> lock(FLock);
      last = --FRunning == 0;
    }
    if (!last) continue;
    // FActive is still true here, so no Start can replace FDone while it runs. For the same reason
    // Done must not call Start or Wait: this thread would wait for itself.
    if (FDone) {
      try {
        FDone();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(FLock);
        if (!FFailure) FFailure = std::current_exception();
      }
    }
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FActive = false;
    }
    FIdle.notify_all();
  }
}

}  // namespace navo
