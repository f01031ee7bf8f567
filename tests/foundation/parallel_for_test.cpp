// Independent computations over threads.
#include "foundation/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace navo {
namespace {

TEST(ParallelFor, EveryIndexOnceOnTheWorkersAndTheFirstFailureComesBack) {
  // Three items need no more than three of eight threads, no items still give one worker, and a
  // thread count of 0 must yield at least one.
  EXPECT_EQ(ParallelWorkers(3, 8), 3u);
  EXPECT_EQ(ParallelWorkers(0, 8), 1u);
  EXPECT_GE(ParallelWorkers(100, 0), 1u);
  for (unsigned threads : {1u, 4u}) {
    std::vector<int> seen(1000, 0);
    std::vector<int> byWorker(threads, 0);
    ParallelFor(seen.size(), threads, [&](size_t Index, unsigned Worker) {
      // A plain int suffices as long as an index goes to one body; an index handed out twice would
      // show as 2 below.
      ++seen[Index];
      // Inside the lambda a failed ASSERT leaves this body alone, before the write that would run
      // past byWorker.
      ASSERT_LT(Worker, threads);
      ++byWorker[Worker];  // each worker writes its own slot only
    });
    for (int n : seen) EXPECT_EQ(n, 1);
    int total = 0;
    for (int n : byWorker) total += n;
    EXPECT_EQ(total, 1000);
    // The exception is thrown inside a body, possibly on another thread, and must surface from the
    // call itself.
    EXPECT_THROW(ParallelFor(100, threads,
                             [](size_t Index, unsigned) {
                               if (Index == 17) throw std::runtime_error("entry 17");
                             }),
                 std::runtime_error);
  }
}

// A stop requested from inside a body: the indexes already begun finish, no other begins.
TEST(ParallelFor, AStopRequestBeginsNoFurtherIndex) {
  for (unsigned threads : {1u, 4u}) {
    TNavoStopToken stop;
    std::vector<std::atomic<int>> seen(1000);
    std::atomic<int> begun{0};
    ParallelFor(
        seen.size(), threads,
        [&](size_t Index, unsigned) {
          ++seen[Index];
          // The atomic increment gives the value 5 to exactly one body, so the stop is requested
          // once.
          if (++begun == 5) stop.RequestStop();
        },
        &stop);
    EXPECT_TRUE(stop.StopRequested());
    EXPECT_GE(begun.load(), 5);
    EXPECT_LE(begun.load(), 5 + static_cast<int>(threads));  // one more per worker at most
    int total = 0;
    for (const std::atomic<int>& n : seen) total += n.load();
    EXPECT_EQ(total, begun.load());
  }
  TNavoStopToken already;
  // With the stop set beforehand, not even the first index begins.
  already.RequestStop();
  int ran = 0;
  ParallelFor(10, 1, [&](size_t, unsigned) { ++ran; }, &already);
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace navo
