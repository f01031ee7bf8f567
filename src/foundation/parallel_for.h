// Independent computations spread over threads: each index runs once, on one of a fixed
// number of workers, and every worker can keep objects of its own, so nothing is shared
// that a computation writes.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace navo {

// The number of workers ParallelFor runs for Count indexes when asked for Threads: every
// processor for 0, never more than Count, at least 1.
unsigned ParallelWorkers(size_t Count, unsigned Threads);

// A request to stop, set by one thread and seen by others: work in progress looks at it
// between its own steps, ParallelFor before each index.
class TNavoStopToken {
 public:
  void RequestStop() { FStop.store(true, std::memory_order_relaxed); }
  bool StopRequested() const { return FStop.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> FStop{false};
};

// Body(Index, Worker) for every Index in 0 .. Count - 1, Worker in 0 .. ParallelWorkers - 1
// naming the thread it runs on. One worker runs everything on the calling thread in index
// order. The first exception a body throws stops the indexes not yet begun and is thrown
// again on the calling thread once every worker has stopped. Once Stop is requested no
// index begins; the calling thread runs worker 0, so a thread that must stay responsive
// calls ParallelFor from a thread of its own.
void ParallelFor(size_t Count, unsigned Threads, const std::function<void(size_t Index, unsigned Worker)>& Body,
                 const TNavoStopToken* Stop = nullptr);

}  // namespace navo
