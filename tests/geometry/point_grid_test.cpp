#include "geometry/point_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace navo {
namespace {

std::set<int> VisitedNear(const TNavoPointGrid<int>& Grid, const T3DCoordinate& P) {
  std::set<int> visited;
  Grid.ForEachNear(P, [&](int Item) { EXPECT_TRUE(visited.insert(Item).second) << "visited twice: " << Item; });
  return visited;
}

double GridDistance(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::sqrt(double(A.X - B.X) * (A.X - B.X) + double(A.Y - B.Y) * (A.Y - B.Y) + double(A.Z - B.Z) * (A.Z - B.Z));
}

// Every item within reach of a query is visited, wherever the query lies against the
// cell borders (points are packed around borders, corners included, on both sides of
// zero), and the table stays whole as it grows.
TEST(PointGrid, VisitsEveryItemWithinReach) {
  constexpr double kCell = 0.016, kReach = 0.0035;
  TNavoPointGrid<int> grid(kCell, kReach);
  std::vector<T3DCoordinate> points;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> border(-3, 3);
  std::uniform_real_distribution<double> offset(-0.004, 0.004);
  for (int i = 0; i < 20000; ++i) {
    const T3DCoordinate p{static_cast<float>(border(random) * kCell + offset(random)),
                          static_cast<float>(border(random) * kCell + offset(random)),
                          static_cast<float>(border(random) * kCell + offset(random))};
    points.push_back(p);
    grid.Add(p, i);
  }
  ASSERT_EQ(grid.Count(), points.size());
  for (int q = 0; q < 300; ++q) {
    const T3DCoordinate query{static_cast<float>(border(random) * kCell + offset(random)),
                              static_cast<float>(border(random) * kCell + offset(random)),
                              static_cast<float>(border(random) * kCell + offset(random))};
    const std::set<int> visited = VisitedNear(grid, query);
    for (size_t i = 0; i < points.size(); ++i) {
      if (GridDistance(points[i], query) <= 0.0032) {
        EXPECT_TRUE(visited.count(static_cast<int>(i))) << "query " << q << " missed item " << i;
      }
    }
    // It looks into at most two cells along each axis: nothing far away comes back.
    for (int item : visited) EXPECT_LT(GridDistance(points[item], query), 2 * std::sqrt(3.0) * kCell);
  }
}

TEST(PointGrid, FarAndNonFiniteCoordinatesStayApart) {
  TNavoPointGrid<int> grid(0.016, 0.0035);
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  const std::vector<T3DCoordinate> points = {
      {0, 0, 0}, {big, big, big}, {-big, 0, 0}, {inf, 0, 0}, {1e30f, -1e30f, 5}, {std::nanf(""), 0, 0}};
  for (size_t i = 0; i < points.size(); ++i) grid.Add(points[i], static_cast<int>(i));
  EXPECT_EQ(VisitedNear(grid, {0, 0, 0}).count(0), 1u);
  EXPECT_EQ(VisitedNear(grid, {big, big, big}).count(1), 1u);
  EXPECT_EQ(VisitedNear(grid, {-big, 0, 0}).count(2), 1u);
  EXPECT_EQ(VisitedNear(grid, {1e30f, -1e30f, 5}).count(4), 1u);
  // A query that is no number ends, whatever it visits.
  VisitedNear(grid, {std::nanf(""), std::nanf(""), std::nanf("")});
  grid.Clear();
  EXPECT_EQ(grid.Count(), 0u);
  EXPECT_TRUE(VisitedNear(grid, {0, 0, 0}).empty());
}

}  // namespace
}  // namespace navo
