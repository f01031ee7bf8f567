// The pool behind the refined mesh's elements: allocated in creation order, each once, and
// the memory of emptied blocks handed out again. Every build uses it for every point,
// edge and face; the sanitizer builds see a released element's use while its slot waits.
#include "geometry/subdivision/element_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <memory>
#include <vector>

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
// the heap (a point meeting six faces) give that memory back, a subclass in the list is
// destroyed as itself, and the allocated serve again. The leak checker of the sanitizer
// builds sees any heap list left behind.
TEST(ReleaseMeshElementsTest, ReleasesHeapListsSubclassesAndSlots) {
  std::vector<std::unique_ptr<TNavoSubdivisionFace>> faces;
  for (int i = 0; i < 6; ++i) faces.push_back(std::make_unique<TNavoSubdivisionFace>(nullptr));
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> points;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> edges;
  const size_t count = 2 * TElementPool::kBlockBytes / sizeof(TNavosubdivisionPoint);  // more than one block
  std::set<void*> before;
  for (size_t i = 0; i < count; ++i) {
    points.push_back(i == count / 2 ? std::make_unique<TNavoSubdivisionControlPoint>(nullptr)
                                    : std::make_unique<TNavosubdivisionPoint>(nullptr));
    before.insert(points.back().get());
    if (i % 97 == 0) {
      for (const auto& face : faces) points.back()->AppendFace(face.get());
    }
    edges.push_back(std::make_unique<TNavoSubdivisionEdge>(nullptr));
    if (i % 89 == 0) {
      for (const auto& face : faces) edges.back()->AppendFace(face.get());
    }
  }
  // Six corners: the corner list of one face moves to the heap as well.
  for (const auto& point : points) {
    if (faces[0]->NumberOfpoints() < 6) faces[0]->AppendPoint(point.get());
  }
  ReleaseMeshElements(points);
  ReleaseMeshElements(edges);
  ReleaseMeshElements(faces);
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(edges.empty());
  EXPECT_TRUE(faces.empty());
  for (size_t i = 0; i < count; ++i) points.push_back(std::make_unique<TNavosubdivisionPoint>(nullptr));
  const size_t reused =
      std::count_if(points.begin(), points.end(), [&](const auto& p) { return before.count(p.get()) > 0; });
  EXPECT_GE(reused, count / 2);
  ReleaseMeshElements(points);
}

// A pool destroyed while some of its elements live leaves their blocks alone: releasing
// them afterwards touches no freed memory.
TEST(ElementPool, ElementsMayOutliveTheirPool) {
  auto pool = std::make_unique<TElementPool>(48, 8);
  std::vector<void*> live;
  const size_t perBlock = TElementPool::kBlockBytes / 48;
  for (size_t i = 0; i < 2 * perBlock; ++i) live.push_back(pool->Allocate());
  for (size_t i = 0; i < perBlock; ++i) TElementPool::Release(live[i]);
  live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(perBlock));
  pool.reset();
  for (void* p : live) TElementPool::Release(p);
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
