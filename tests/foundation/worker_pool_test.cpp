// Threads kept over a series of batches.
#include "foundation/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace navo {
namespace {

// Batch after batch on the same threads: every index once, each worker writing its own
// slot, Done after the last body, and never on the thread that started the batch.
TEST(WorkerPool, BatchesRunEveryIndexOnceOnTheSameThreads) {
  TNavoWorkerPool pool(4);
  ASSERT_EQ(pool.Workers(), 4u);
  std::set<std::thread::id> threads;
  for (size_t count : {size_t{1000}, size_t{0}, size_t{3}, size_t{1000}}) {
    std::vector<int> seen(count, 0);
    std::vector<std::thread::id> byWorker(pool.Workers());
    std::atomic<int> bodies{0};
    int atDone = -1;
    std::thread::id doneOn;
    pool.Start(
        count,
        [&](size_t Index, unsigned Worker) {
          ++seen[Index];
          byWorker[Worker] = std::this_thread::get_id();
          ++bodies;
        },
        [&] {
          atDone = bodies;
          doneOn = std::this_thread::get_id();
        });
    pool.Wait();
    for (int n : seen) EXPECT_EQ(n, 1);
    EXPECT_EQ(atDone, static_cast<int>(count));
    EXPECT_NE(doneOn, std::this_thread::get_id());
    for (const std::thread::id& id : byWorker)
      if (id != std::thread::id()) threads.insert(id);
  }
  EXPECT_LE(threads.size(), 4u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// A failing body stops the batch and comes back from Wait; the next batch runs whole. A
// stop request begins no further index.
TEST(WorkerPool, AFailureOrAStopEndsTheBatchAndTheNextRunsWhole) {
  TNavoWorkerPool pool(3);
  pool.Start(100, [](size_t Index, unsigned) {
    if (Index == 17) throw std::runtime_error("entry 17");
  });
  EXPECT_THROW(pool.Wait(), std::runtime_error);

  TNavoStopToken stop;
  std::atomic<int> begun{0};
  pool.Start(
      100000,
      [&](size_t, unsigned) {
        if (++begun == 10) stop.RequestStop();
      },
      {}, &stop);
  pool.Wait();
  EXPECT_GE(begun.load(), 10);
  EXPECT_LT(begun.load(), 100000);

  std::atomic<int> all{0};
  pool.Start(500, [&](size_t, unsigned) { ++all; });
  EXPECT_NO_THROW(pool.Wait());
  EXPECT_EQ(all.load(), 500);
}

// A pool going out of scope with a batch in work waits for it.
TEST(WorkerPool, ThePoolWaitsForItsBatchBeforeItGoes) {
  std::atomic<int> done{0};
  {
    TNavoWorkerPool pool(2);
    pool.Start(200, [&](size_t, unsigned) { ++done; });
  }
  EXPECT_EQ(done.load(), 200);
}

}  // namespace
}  // namespace navo
