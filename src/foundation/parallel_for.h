// Independent computations spread over threads: each index runs once, on one of a fixed
// number of workers, and every worker can keep objects of its own, so nothing is shared
// that a computation writes.
#pragma once

#include <cstddef>
#include <functional>

namespace navo {

// The number of workers ParallelFor runs for Count indexes when asked for Threads: every
// processor for 0, never more than Count, at least 1.
unsigned ParallelWorkers(size_t Count, unsigned Threads);

// Body(Index, Worker) for every Index in 0 .. Count - 1, Worker in 0 .. ParallelWorkers - 1
// naming the thread it runs on. One worker runs everything on the calling thread in index
// order. The first exception a body throws stops the indexes not yet begun and is thrown
// again on the calling thread once every worker has stopped.
void ParallelFor(size_t Count, unsigned Threads, const std::function<void(size_t Index, unsigned Worker)>& Body);

}  // namespace navo
