// Independent computations over threads.
#include "foundation/parallel_for.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace navo {
namespace {

TEST(ParallelFor, EveryIndexOnceOnTheWorkersAndTheFirstFailureComesBack) {
  EXPECT_EQ(ParallelWorkers(3, 8), 3u);
  EXPECT_EQ(ParallelWorkers(0, 8), 1u);
  EXPECT_GE(ParallelWorkers(100, 0), 1u);
  for (unsigned threads : {1u, 4u}) {
    std::vector<int> seen(1000, 0);
    std::vector<int> byWorker(threads, 0);
    ParallelFor(seen.size(), threads, [&](size_t Index, unsigned Worker) {
      ++seen[Index];
      ASSERT_LT(Worker, threads);
      ++byWorker[Worker];  // each worker writes its own slot only
    });
    for (int n : seen) EXPECT_EQ(n, 1);
    int total = 0;
    for (int n : byWorker) total += n;
    EXPECT_EQ(total, 1000);
    EXPECT_THROW(ParallelFor(100, threads,
                             [](size_t Index, unsigned) {
                               if (Index == 17) throw std::runtime_error("entry 17");
                             }),
                 std::runtime_error);
  }
}

}  // namespace
}  // namespace navo
