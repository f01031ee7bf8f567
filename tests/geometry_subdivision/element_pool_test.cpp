// The pool behind the refined mesh's elements: slots in creation order, each once, and
// the memory of emptied blocks handed out again. Release builds use it for every point,
// edge and face; the sanitizer builds that run the other tests use the ordinary heap, so
// the pool is checked here on its own.
#include "geometry/subdivision/element_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace navo {
namespace {

struct TSlotSize {
  size_t Size, Alignment;
};

class ElementPoolTest : public ::testing::TestWithParam<TSlotSize> {};

TEST_P(ElementPoolTest, SlotsAreDistinctAlignedAndInCreationOrderWithinABlock) {
  TElementPool pool(GetParam().Size, GetParam().Alignment);
  // A few megabytes: several blocks.
  const size_t count = (size_t{3} << 20) / GetParam().Size;
  std::vector<std::byte*> slots;
  for (size_t i = 0; i < count; ++i) {
    slots.push_back(static_cast<std::byte*>(pool.Allocate()));
    std::memset(slots.back(), static_cast<int>(i & 0xFF), GetParam().Size);
  }
  EXPECT_EQ(std::set<std::byte*>(slots.begin(), slots.end()).size(), count);
  size_t ascending = 0;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[i]) % GetParam().Alignment, 0u);
    // No slot was overwritten by a later one.
    EXPECT_EQ(slots[i][GetParam().Size - 1], static_cast<std::byte>(i & 0xFF));
    if (i > 0 && slots[i] == slots[i - 1] + GetParam().Size) ++ascending;
  }
  // Only the steps to a new block break the order.
  EXPECT_GE(ascending, count - count / 100);
  for (std::byte* p : slots) TElementPool::Release(p);
}

TEST_P(ElementPoolTest, EmptiedBlocksAreUsedAgainAndPartlyUsedOnesAreKept) {
  TElementPool pool(GetParam().Size, GetParam().Alignment);
  const size_t count = (size_t{3} << 20) / GetParam().Size;
  std::vector<void*> first;
  for (size_t i = 0; i < count; ++i) first.push_back(pool.Allocate());
  const std::set<void*> firstSet(first.begin(), first.end());
  // One element kept alive: its block must not be handed out again under it.
  void* kept = first[count / 2];
  for (void* p : first) {
    if (p != kept) TElementPool::Release(p);
  }
  std::vector<void*> second;
  for (size_t i = 0; i < count; ++i) second.push_back(pool.Allocate());
  EXPECT_EQ(std::count(second.begin(), second.end(), kept), 0);
  // The same memory serves again, apart from the block that still holds the kept one.
  const size_t reused = std::count_if(second.begin(), second.end(), [&](void* p) { return firstSet.count(p) > 0; });
  EXPECT_GE(reused, count / 2);
  for (void* p : second) TElementPool::Release(p);
  TElementPool::Release(kept);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ElementPoolTest,
                         ::testing::Values(TSlotSize{24, 8}, TSlotSize{96, 8}, TSlotSize{104, 8}, TSlotSize{128, 16}));

}  // namespace
}  // namespace navo
