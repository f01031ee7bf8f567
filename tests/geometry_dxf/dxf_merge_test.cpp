// Merging a layer's lines and open polylines: the joins at the two distances, and the
// same chains as a plain rescan of the work list after every join gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <random>

#include "geometry/dxf/dxf_object.h"

namespace navo {
namespace {

// Copies the points of the layer's polylines in entity order and passes over other entity kinds,
// so a caller's size check says nothing about leftover lines. The colour is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::vector<std::vector<T3DCoordinate>> Polylines(const TNavoDXFLayer& Layer) {
  std::vector<std::vector<T3DCoordinate>> result;
  for (const auto& entity : Layer.FEntities)
    if (const auto* polyline = dynamic_cast<const TNavoDXFPolyline*>(entity.get())) {
      result.push_back(polyline->FPoints);
      EXPECT_EQ(polyline->ColorIndex(), kDXFNoColor);
    }
  return result;
}

TEST(DXFMerge, LinesJoinWithinTheirDistanceAndPolylinesWithinTheirs) {
  // The gaps straddle the two distances, 0.0005 for lines and 0.05 for polylines. 0.0004 joins as
  // lines; 0.04 is too wide for that, but the two resulting polylines join afterwards; 0.06
  // exceeds both and leaves two.
  const struct {
    float Gap;
    size_t Polylines;
  } cases[] = {{0.0004f, 1}, {0.04f, 1}, {0.06f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Gap);
    TNavoDXFLayer layer("L");
    layer.AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{0, 0, 0}, T3DCoordinate{1, 0, 0}));
    layer.AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{1 + c.Gap, 0, 0}, T3DCoordinate{2, 0, 0}));
    layer.MergeLines();
    const auto result = Polylines(layer);
    ASSERT_EQ(result.size(), c.Polylines);
    if (c.Polylines == 1) {
      ASSERT_EQ(result[0].size(), 3u);  // the joint once
      // The merged chain may run either way, so the smaller and larger X of its ends are compared
      // instead of front and back.
      EXPECT_EQ(std::min(result[0].front().X, result[0].back().X), 0.0f);
      EXPECT_EQ(std::max(result[0].front().X, result[0].back().X), 2.0f);
    }
  }
  // Three lines round a triangle: one closed polyline of three vertices.
  TNavoDXFLayer triangle("T");
  triangle.AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{0, 0, 0}, T3DCoordinate{1, 0, 0}));
  triangle.AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{1, 0, 0}, T3DCoordinate{1, 1, 0}));
  triangle.AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{1, 1, 0}, T3DCoordinate{0, 0, 0}));
  triangle.MergeLines();
  // The three lines are replaced, not kept beside the result. The chain comes back to its first
  // point, and that repeated fourth point is expressed by the closed flag instead of a vertex.
  ASSERT_EQ(triangle.Count(), 1);
  const auto& closed = dynamic_cast<const TNavoDXFPolyline&>(*triangle.GetEntity(0));
  EXPECT_TRUE(closed.Closed());
  EXPECT_EQ(closed.NumberOfVertices(), 3);
  // A ending where B starts: A's points, then B's without its first.
  TNavoDXFLayer chain("C");
  chain.AddEntity(std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 1, false));
  chain.AddEntity(std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>{{2, 1, 0}, {3, 1, 0}, {4, 0, 0}}, 1, false));
  // An entity that cannot be merged has to survive. It was added last but is expected at index 0,
  // since the merged polyline goes behind what stays in the layer.
  chain.AddEntity(std::make_unique<TNavoDXFText>());
  chain.MergeLines();
  ASSERT_EQ(chain.Count(), 2);
  EXPECT_EQ(chain.GetEntity(0)->GetTypeName(), "TEXT");
  const auto& merged = dynamic_cast<const TNavoDXFPolyline&>(*chain.GetEntity(1));
  std::vector<T3DCoordinate> points = merged.FPoints;
  if (points.front().X != 0) std::reverse(points.begin(), points.end());
  EXPECT_EQ(points, (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}}));
}

// Both phases as a rescan of the work list after every join: the first piece of the list
// within the distance joins, by the first of the pairings at the least distance.
using TChain = std::deque<T3DCoordinate>;

// Takes the work list by value because it is used up piece by piece. Results are appended to
// Chains, so a caller reusing that vector must clear it first. Pieces must hold at least one
// point, and exactly two when Lines is set.
void JoinByRescan(std::vector<std::vector<T3DCoordinate>> Work, float Distance, bool Lines,
                  std::vector<TChain>& Chains) {
  while (!Work.empty()) {
    TChain chain(Work.front().begin(), Work.front().end());
    Work.erase(Work.begin());
    for (size_t i = 0; i < Work.size() && !chain.empty();) {
      const std::vector<T3DCoordinate>& q = Work[i];
      // The order of these four pairings settles ties: the branches below test d[0] first, so a
      // piece equally near at both ends joins the chain's front.
      const float d[4] = {PointDistance(chain.front(), q.front()), PointDistance(chain.front(), q.back()),
                          PointDistance(chain.back(), q.front()), PointDistance(chain.back(), q.back())};
      const float m = *std::min_element(d, d + 4);
      // The comparison is strict, so a piece exactly at Distance stays apart.
      if (!(m < Distance)) {
        ++i;
        continue;
      }
      const size_t n = q.size();
      if (Lines) {
        if (d[0] == m) chain.push_front(q.back());
        else if (d[1] == m) chain.push_front(q.front());
        else if (d[2] == m) chain.push_back(q.back());
        else chain.push_back(q.front());
      } else if (d[0] == m) {
        // Pushing from q[1] onwards puts the piece in front reversed: chain C, D and piece C, B, A
        // give A, B, C, D.
        for (size_t k = 1; k < n; ++k) chain.push_front(q[k]);
      } else if (d[1] == m) {
        // The decrement inside the condition makes k start at n - 2, skipping the shared last
        // point, and stops at 0 without wrapping the unsigned index. Chain C, D and piece A, B, C
        // give A, B, C, D.
        for (size_t k = n - 1; k-- > 0;) chain.push_front(q[k]);
      } else if (d[2] == m) {
        for (size_t k = 1; k < n; ++k) chain.push_back(q[k]);
      } else {
        for (size_t k = n - 1; k-- > 0;) chain.push_back(q[k]);
      }
      // The reference q points into Work and is invalid after this erase, so its points must be
      // copied before. The scan then restarts at 0, because the chain has a new end that may reach
      // pieces passed over earlier.
      Work.erase(Work.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    }
    Chains.push_back(chain);
  }
}

// Equality is exact: same coordinates without tolerance, same starting point and direction, same
// closed flag.
struct TResult {
  std::vector<T3DCoordinate> Points;
  bool Closed;
  friend bool operator==(const TResult&, const TResult&) = default;
};

// Gives the expected entities in their expected order: chains closed by the line phase first, then
// those from the polyline phase.
std::vector<TResult> MergeByRescan(const std::vector<std::vector<T3DCoordinate>>& Segments) {
  std::vector<TChain> chains;
  // The list is reversed, so the segment added last starts the first chain.
  JoinByRescan({Segments.rbegin(), Segments.rend()}, 0.0005f, true, chains);
  std::vector<TResult> entities;
  for (const TChain& chain : chains) {
    const TNavoDXFPolyline polyline({chain.begin(), chain.end()}, kDXFNoColor, false);
    // Vertices are counted after construction, since the constructor can drop a repeated end point
    // and leave fewer than the chain had.
    if (polyline.NumberOfVertices() >= 2) entities.push_back({polyline.FPoints, polyline.Closed()});
  }
  std::vector<TResult> result;
  std::vector<std::vector<T3DCoordinate>> open;
  // Open chains enter the second phase in reverse order too; this order decides which of several
  // near pieces joins first.
  for (size_t i = entities.size(); i-- > 0;)
    if (!entities[i].Closed) open.push_back(entities[i].Points);
  for (const TResult& entity : entities)
    if (entity.Closed) result.push_back(entity);
  // Without this the first phase's chains would be counted again, as JoinByRescan appends.
  chains.clear();
  JoinByRescan(open, 0.05f, false, chains);
  for (const TChain& chain : chains) {
    if (chain.size() <= 1) continue;
    const TNavoDXFPolyline polyline({chain.begin(), chain.end()}, kDXFNoColor, false);
    result.push_back({polyline.FPoints, polyline.Closed()});
  }
  return result;
}

TEST(DXFMerge, TheEndGridJoinsAsARescanOfTheListWould) {
  // Shuffled sides of polygons that share corners, some only nearly, crossing where
  // several ends meet (so the list order decides), and strays near other chains' ends.
  std::mt19937 random(7);
  // The jitter stays below 0.0005, so those corners still join as lines. A stray can be as large
  // as 0.03, which is often too far for lines but within the 0.05 of the polyline phase.
  std::uniform_real_distribution<float> jitter(-0.0002f, 0.0002f), stray(-0.03f, 0.03f);
  std::vector<std::vector<T3DCoordinate>> segments;
  for (int32_t p = 0; p < 60; ++p) {
    // Sides run from three to seven around six distinct centres, and the pattern repeats after 30
    // polygons. Polygons 1 and 31 are both squares at (1, 0.5), so identical sides occur and the
    // list order has to break the ties.
    const int32_t n = 3 + p % 5;
    const float x = float(p % 6), y = float(p % 3) * 0.5f;
    for (int32_t k = 0; k < n; ++k) {
      const float a0 = float(k) / float(n) * 6.2831853f, a1 = float(k + 1) / float(n) * 6.2831853f;
      T3DCoordinate s{x + std::cos(a0), y + std::sin(a0), 0}, e{x + std::cos(a1), y + std::sin(a1), 0};
      if (p % 7 == 0) e.X += jitter(random);
      if (p % 11 == 0 && k == 0) e.Y += stray(random);
      segments.push_back({s, e});
    }
  }
  // Shuffling comes before both uses, so the layer and the rescan see the same order.
  std::shuffle(segments.begin(), segments.end(), random);
  TNavoDXFLayer layer("L");
  for (const auto& s : segments) layer.AddEntity(std::make_unique<TNavoDXFLine>(s[0], s[1]));
  layer.MergeLines();
  std::vector<TResult> merged;
  for (const auto& entity : layer.FEntities) {
    // The cast to a reference throws if an entity is not a polyline, so a line left unmerged fails
    // the test.
    const auto& polyline = dynamic_cast<const TNavoDXFPolyline&>(*entity);
    merged.push_back({polyline.FPoints, polyline.Closed()});
  }
  const std::vector<TResult> expected = MergeByRescan(segments);
  // Guards against a trivial pass in which both sides hold next to nothing.
  EXPECT_GT(expected.size(), 10u);
  EXPECT_TRUE(merged == expected);
}

}  // namespace
}  // namespace navo
