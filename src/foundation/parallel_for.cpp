/*
 * Workers draw indexes from one shared atomic counter, so a slow index holds up only the worker
 * running it. The calling thread works alongside the threads it starts, then joins them before
 * looking at the stored exception.
 */
#include "foundation/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system_services.h"

namespace navo {

unsigned ParallelWorkers(size_t Count, unsigned Threads) {
  const size_t wanted = Threads == 0 ? static_cast<size_t>(ProcessorCount()) : Threads;
  // Count 3 with Threads 8 gives 3; Count 0 gives 1, and the single-worker loop then runs nothing.
  return static_cast<unsigned>(std::max<size_t>(1, std::min(wanted, Count)));
}

void ParallelFor(size_t Count, unsigned Threads, const std::function<void(size_t Index, unsigned Worker)>& Body,
                 const TNavoStopToken* Stop) {
  const auto stopped = [Stop] { return Stop != nullptr && Stop->StopRequested(); };
  const unsigned workers = ParallelWorkers(Count, Threads);
  if (workers == 1) {
    for (size_t i = 0; i < Count && !stopped(); ++i) Body(i, 0);
    return;
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&](unsigned Worker) {
    for (size_t i = next++; i < Count && !stop && !stopped(); i = next++) {
      // An exception leaving a std::thread's function would terminate the process, so it is kept
      // for the calling thread.
      try {
        Body(i, Worker);
      } catch (...) {
        const std::lock_guard<std::mutex> guard(failureLock);
        if (!failure) failure = std::current_exception();
        stop = true;
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(workers - 1);
  for (unsigned w = 1; w < workers; ++w) {
    try {
      threads.emplace_back(work, w);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones started and this one do the rest
    }
  }
  work(0);
  // The threads use this frame's locals by reference, so all must end before it unwinds; after the
  // joins failure needs no lock.
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace navo
