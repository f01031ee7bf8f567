// The pool behind the refined mesh's elements: allocated in creation order, each once, and
// the memory of emptied blocks handed out again. Every build uses it for every point,
// edge and face; every build checks what the tests can see, and the sanitizer builds see
// besides a released element's use while its slot waits, and any memory left behind.
#include "geometry/subdivision/element_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <memory>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define NAVO_HEAP_IN_USE 1
#endif

#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"

namespace navo {
namespace {

struct TSlotSize {
  size_t Size, Alignment;
};

uintptr_t BlockOfSlot(const void* P) { return reinterpret_cast<uintptr_t>(P) & ~(TElementPool::kBlockBytes - 1); }

// A point that counts its destruction.
class TCountedPoint : public TNavosubdivisionPoint {
 public:
  explicit TCountedPoint(int& Destroyed) : TNavosubdivisionPoint(nullptr), FDestroyed(Destroyed) {}
  ~TCountedPoint() override { ++FDestroyed; }

 private:
  int& FDestroyed;
};

#ifdef NAVO_HEAP_IN_USE
size_t HeapInUse() { return mallinfo2().uordblks; }
#endif

class ElementPoolTest : public ::testing::TestWithParam<TSlotSize> {};

TEST_P(ElementPoolTest, SlotsAreDistinctAlignedAndInCreationOrderWithinABlock) {
  TElementPool pool(GetParam().Size, GetParam().Alignment);
  // Several blocks.
  const size_t count = 3 * TElementPool::kBlockBytes / GetParam().Size;
  std::vector<std::byte*> allocated;
  for (size_t i = 0; i < count; ++i) {
    allocated.push_back(static_cast<std::byte*>(pool.Allocate()));
    std::memset(allocated.back(), static_cast<int>(i & 0xFF), GetParam().Size);
  }
  EXPECT_EQ(std::set<std::byte*>(allocated.begin(), allocated.end()).size(), count);
  size_t ascending = 0;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(allocated[i]) % GetParam().Alignment, 0u);
    // No slot was overwritten by a later one.
    EXPECT_EQ(allocated[i][GetParam().Size - 1], static_cast<std::byte>(i & 0xFF));
    if (i > 0 && allocated[i] == allocated[i - 1] + GetParam().Size) ++ascending;
  }
  // Only the steps to a new block break the order.
  EXPECT_GE(ascending, count - count / 100);
  for (std::byte* p : allocated) TElementPool::Release(p);
}

TEST_P(ElementPoolTest, EmptiedBlocksAreUsedAgainAndPartlyUsedOnesAreKept) {
  TElementPool pool(GetParam().Size, GetParam().Alignment);
  // Several blocks, so that the one the kept element holds is a small part of them.
  const size_t count = 4 * TElementPool::kBlockBytes / GetParam().Size;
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

// Releasing a whole list of refined elements: elements whose reference lists moved to
// the heap (a point meeting six faces) give that memory back, subclasses in the list are
// destroyed as themselves, and the allocated serve again. Where the heap's use can be
// read, the lists' memory is seen to come back; the leak checker of the sanitizer builds
// sees any left behind.
TEST(ReleaseMeshElementsTest, ReleasesHeapListsSubclassesAndSlots) {
  std::vector<std::unique_ptr<TNavoSubdivisionFace>> faces;
  for (int i = 0; i < 6; ++i) faces.push_back(std::make_unique<TNavoSubdivisionFace>(nullptr));
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> points;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> edges;
  const size_t count = 2 * TElementPool::kBlockBytes / sizeof(TNavosubdivisionPoint);  // more than one block
  std::set<void*> before;
  int destroyed = 0;
  size_t heapLists = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i == count / 2)
      points.push_back(std::make_unique<TNavoSubdivisionControlPoint>(nullptr));
    else if (i == count / 3 || i == count / 3 + 1)
      points.push_back(std::make_unique<TCountedPoint>(destroyed));
    else
      points.push_back(std::make_unique<TNavosubdivisionPoint>(nullptr));
    before.insert(points.back().get());
    if (i % 97 == 0) {
      for (const auto& face : faces) points.back()->AppendFace(face.get());
      ++heapLists;
    }
    edges.push_back(std::make_unique<TNavoSubdivisionEdge>(nullptr));
    if (i % 89 == 0) {
      for (const auto& face : faces) edges.back()->AppendFace(face.get());
      ++heapLists;
    }
  }
  // Six corners: the corner list of one face moves to the heap as well.
  for (const auto& point : points) {
    if (faces[0]->NumberOfpoints() < 6) faces[0]->AppendPoint(point.get());
  }
  ++heapLists;
#ifdef NAVO_HEAP_IN_USE
  const size_t inUse = HeapInUse();
#endif
  ReleaseMeshElements(points);
  ReleaseMeshElements(edges);
  ReleaseMeshElements(faces);
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(edges.empty());
  EXPECT_TRUE(faces.empty());
  EXPECT_EQ(destroyed, 2);
#ifdef NAVO_HEAP_IN_USE
  // Each list held six or more references on the heap; the heap keeps a few freed chunks
  // for reuse, so half of their bytes is what must surely come back.
  const size_t released = inUse - std::min(inUse, HeapInUse());
  EXPECT_GE(released, heapLists * 6 * sizeof(void*) / 2);
#endif
  for (size_t i = 0; i < count; ++i) points.push_back(std::make_unique<TNavosubdivisionPoint>(nullptr));
  const size_t reused =
      std::count_if(points.begin(), points.end(), [&](const auto& p) { return before.count(p.get()) > 0; });
  EXPECT_GE(reused, count / 2);
  ReleaseMeshElements(points);
}

// A pool destroyed while some of its elements live leaves their blocks alone: the
// elements keep what they hold while a new pool of their size hands out slots and those
// are written, none of its slots lies in their blocks, and releasing them afterwards
// touches no freed memory.
TEST(ElementPool, ElementsMayOutliveTheirPool) {
  constexpr size_t kSize = 48;
  auto pool = std::make_unique<TElementPool>(kSize, 8);
  std::vector<std::byte*> live;
  const size_t perBlock = TElementPool::kBlockBytes / kSize;
  for (size_t i = 0; i < 2 * perBlock; ++i) live.push_back(static_cast<std::byte*>(pool->Allocate()));
  for (size_t i = 0; i < perBlock; ++i) TElementPool::Release(live[i]);
  live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(perBlock));
  std::set<uintptr_t> liveBlocks;
  for (size_t i = 0; i < live.size(); ++i) {
    std::memset(live[i], static_cast<int>(i & 0xFF), kSize);
    liveBlocks.insert(BlockOfSlot(live[i]));
  }
  pool.reset();

  TElementPool next(kSize, 8);
  std::vector<void*> fresh;
  size_t inLiveBlocks = 0;
  for (size_t i = 0; i < 2 * perBlock; ++i) {
    fresh.push_back(next.Allocate());
    std::memset(fresh.back(), 0xEE, kSize);
    inLiveBlocks += liveBlocks.count(BlockOfSlot(fresh.back()));
  }
  EXPECT_EQ(inLiveBlocks, 0u);
  size_t spoilt = 0;
  for (size_t i = 0; i < live.size(); ++i)
    spoilt += live[i][0] != static_cast<std::byte>(i & 0xFF) || live[i][kSize - 1] != static_cast<std::byte>(i & 0xFF);
  EXPECT_EQ(spoilt, 0u);
  for (std::byte* p : live) TElementPool::Release(p);
  for (void* p : fresh) TElementPool::Release(p);
}

#if defined(__SANITIZE_ADDRESS__)
// A released slot is poisoned until it is handed out again: a read of it is reported.
TEST(ElementPoolDeathTest, AReadOfAReleasedSlotIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TElementPool pool(48, 8);
  void* kept = pool.Allocate();
  auto* released = static_cast<volatile std::byte*>(pool.Allocate());
  TElementPool::Release(const_cast<std::byte*>(released));
  EXPECT_DEATH(static_cast<void>(released[8]), "use-after-poison");
  TElementPool::Release(kept);
}
#endif

// A surface in static storage, made before any refined element, is destroyed at exit
// after the pools would have been.
TEST(ElementPoolDeathTest, StaticSurfaceEndsCleanlyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static TNavoSubdivisionSurface surface;
        testnets::Build(surface, testnets::Cube());
        surface.SetDesiredSubdivisionLevel(2);
        surface.Rebuild();
        std::exit(surface.NumberOfFaces() > 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace navo
