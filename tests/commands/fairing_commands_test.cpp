#include <cmath>
#include <random>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "model/marker.h"
#include "net_builders.h"

namespace navo::test {
namespace {

class FairingTest : public CommandsTest {
 protected:
  TNavoSubdivisionSurface& Surface() { return ship.Surface(); }

  // Σ|L|² over the interior points of the grid, L the step from a point to the mean of
  // its four neighbours: the net's roughness.
  static double Umbrella(const TPointGrid& Grid) {
    double sum = 0;
    for (size_t i = 1; i + 1 < Grid.size(); ++i)
      for (size_t j = 1; j + 1 < Grid[i].size(); ++j) {
        const T3DCoordinate p = Grid[i][j]->Coordinate();
        double l[3] = {0, 0, 0};
        for (const auto* q : {Grid[i - 1][j], Grid[i + 1][j], Grid[i][j - 1], Grid[i][j + 1]}) {
          l[0] += q->Coordinate().X / 4.0;
          l[1] += q->Coordinate().Y / 4.0;
          l[2] += q->Coordinate().Z / 4.0;
        }
        l[0] -= p.X;
        l[1] -= p.Y;
        l[2] -= p.Z;
        sum += l[0] * l[0] + l[1] * l[1] + l[2] * l[2];
      }
    return sum;
  }
  // A quarter cylinder of radius 3 along X: 13 stations of 9 points from the keel
  // (Y = 0) to the side (Z = 0), a half model.
  static T3DCoordinate QuarterCylinder(int32_t I, int32_t J) {
    const double angle = M_PI / 2 * J / 8.0;
    return T3DCoordinate{static_cast<float>(I), static_cast<float>(3 * std::sin(angle)),
                         static_cast<float>(-3 * std::cos(angle))};
  }
};

TEST_F(FairingTest, AFlatRegularGridDoesNotMove) {
  const TPointGrid grid = BuildGridNet(Surface(), 6, 7, [](int32_t I, int32_t J) {
    return T3DCoordinate{static_cast<float>(J), static_cast<float>(I), 0.0f};
  });
  edit.Modelling().Point_Fair();
  for (size_t i = 0; i < grid.size(); ++i)
    for (size_t j = 0; j < grid[i].size(); ++j) {
      EXPECT_NEAR(grid[i][j]->Coordinate().X, j, 1e-6);
      EXPECT_NEAR(grid[i][j]->Coordinate().Y, i, 1e-6);
      EXPECT_NEAR(grid[i][j]->Coordinate().Z, 0, 1e-6);
    }
  EXPECT_EQ(edit.UndoCaption(), "Undo Auto fairing");
}

TEST_F(FairingTest, RunsRemoveTheRoughnessOfAPerturbedCylinder) {
  const TPointGrid grid = BuildGridNet(Surface(), 13, 9, QuarterCylinder);
  const double smooth = Umbrella(grid);
  std::mt19937 random(54);
  std::normal_distribution<double> noise(0.0, 0.03);
  for (size_t i = 1; i + 1 < grid.size(); ++i)
    for (size_t j = 1; j + 1 < grid[i].size(); ++j) {
      const T3DCoordinate p = grid[i][j]->Coordinate();
      grid[i][j]->SetCoordinate(T3DCoordinate{static_cast<float>(p.X + noise(random)),
                                              static_cast<float>(p.Y + noise(random)),
                                              static_cast<float>(p.Z + noise(random))});
    }
  const double rough = Umbrella(grid);
  ASSERT_GT(rough, smooth);
  edit.Modelling().Point_Fair();
  const double once = (rough - Umbrella(grid)) / (rough - smooth);
  for (int32_t run = 1; run < 5; ++run) edit.Modelling().Point_Fair();
  const double fiveTimes = (rough - Umbrella(grid)) / (rough - smooth);
  RecordProperty("removed_once", std::to_string(once));
  RecordProperty("removed_five_times", std::to_string(fiveTimes));
  std::printf("excess removed: once %.3f, five runs %.3f\n", once, fiveTimes);
  EXPECT_GE(once, 0.5);
  EXPECT_GE(fiveTimes, 0.9);
  EXPECT_EQ(ship.UndoCount(), 5);
}

TEST_F(FairingTest, WholeNetKeepsCreasesCornersLockedPointsAndTheHalfModelInItsBox) {
  NewDefaultModel();
  TNavoSubdivisionSurface& surface = Surface();
  TNavoSubdivisionControlPoint* locked = nullptr;
  for (int32_t i = 0; i < surface.NumberOfControlPoints() && locked == nullptr; ++i)
    if (surface.GetControlPoint(i)->VertexType() == svRegular) locked = surface.GetControlPoint(i);
  ASSERT_NE(locked, nullptr);
  locked->SetLocked(true);
  std::vector<T3DCoordinate> before;
  T3DCoordinate min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) {
    const T3DCoordinate p = surface.GetControlPoint(i)->Coordinate();
    before.push_back(p);
    min = T3DCoordinate{std::min(min.X, p.X), std::min(min.Y, p.Y), std::min(min.Z, p.Z)};
    max = T3DCoordinate{std::max(max.X, p.X), std::max(max.Y, p.Y), std::max(max.Z, p.Z)};
  }
  for (int32_t run = 0; run < 3; ++run) edit.Modelling().Point_Fair();
  int32_t moved = 0;
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) {
    const TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
    const T3DCoordinate p = point->Coordinate();
    if (point == locked || point->VertexType() == svCrease || point->VertexType() == svCorner) {
      EXPECT_EQ(p, before[i]) << i;
      continue;
    }
    moved += p != before[i];
    EXPECT_GE(p.Y, 0.0f) << i;
    EXPECT_GE(p.X, min.X);
    EXPECT_LE(p.X, max.X);
    EXPECT_GE(p.Z, min.Z);
    EXPECT_LE(p.Z, max.Z);
  }
  EXPECT_GT(moved, 0);
}

TEST_F(FairingTest, AWholeModelKeepsItsPortSide) {
  // The default hull's net mirrored to port: fairing must not pull the port side onto
  // the centre plane.
  const TPointGrid grid = BuildGridNet(Surface(), 5, 9, [](int32_t I, int32_t J) {
    const double angle = M_PI * J / 8.0;
    return T3DCoordinate{static_cast<float>(I), static_cast<float>(2 * std::cos(angle)),
                         static_cast<float>(-2 * std::sin(angle))};
  });
  grid[2][7]->SetCoordinate(VectorSum(grid[2][7]->Coordinate(), T3DCoordinate{0, -0.2f, 0}));
  edit.Modelling().Point_Fair();
  EXPECT_LT(grid[2][7]->Coordinate().Y, -1.0f);
  EXPECT_LT(grid[2][6]->Coordinate().Y, -0.5f);
}

TEST_F(FairingTest, SelectedCreasePointsSlideAlongTheirCreaseEdges) {
  const TPointGrid grid = BuildGridNet(Surface(), 3, 4, [](int32_t I, int32_t J) {
    const float x[] = {0.0f, 1.0f, 3.0f, 4.0f};
    return T3DCoordinate{x[J], static_cast<float>(I), 0.1f * I * I};
  });
  TNavoSubdivisionControlPoint* edgePoint = grid[0][1];
  ASSERT_EQ(edgePoint->VertexType(), svCrease);
  edgePoint->SetSelected(true);
  edit.Modelling().Point_Fair();
  const T3DCoordinate p = edgePoint->Coordinate();
  EXPECT_NEAR(p.Y, 0.0f, 1e-6);
  EXPECT_NEAR(p.Z, 0.0f, 1e-6);
  EXPECT_NEAR(p.X, 1.5f, 1e-5);  // the middle of its crease neighbours at 0 and 3
  EXPECT_EQ(grid[1][1]->Coordinate(), (T3DCoordinate{1.0f, 1.0f, 0.1f}));
}

TEST_F(FairingTest, CoincidentNeighboursGiveFiniteCoordinates) {
  const TPointGrid grid = BuildGridNet(Surface(), 4, 4, [](int32_t I, int32_t J) {
    return T3DCoordinate{static_cast<float>(J), static_cast<float>(I), 0.2f * J * I};
  });
  grid[1][2]->SetCoordinate(grid[1][1]->Coordinate());
  grid[2][1]->SetCoordinate(VectorSum(grid[1][1]->Coordinate(), T3DCoordinate{1e-9f, 0, 0}));
  for (int32_t run = 0; run < 3; ++run) edit.Modelling().Point_Fair();
  for (const auto& row : grid)
    for (const TNavoSubdivisionControlPoint* point : row) EXPECT_TRUE(IsFinite(point->Coordinate()));
}

class MarkerPointsTest : public CommandsTest {
 protected:
  TNavoMarker* AddMarker(std::initializer_list<T3DCoordinate> Points) {
    TNavoMarker* marker = ship.NewMarker();
    for (const T3DCoordinate& p : Points) marker->Curve().Add(p);
    marker->SetSelected(true);
    return marker;
  }
};

TEST_F(MarkerPointsTest, SharedEndsAndPointsNearControlPointsGiveNoSecondPoint) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  surface.AddControlPoint(T3DCoordinate{5, 5, 5});
  AddMarker({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  AddMarker({{2, 0, 0}, {2, 1, 0}, {5, 5, 5.00005f}, {2.00004f, 1, 0}});
  ship.SetFileChanged(false);
  edit.Modelling().Point_ExtractFromMarkers();
  ASSERT_EQ(surface.NumberOfControlPoints(), 1 + 4);
  EXPECT_EQ(surface.GetControlPoint(4)->Coordinate(), (T3DCoordinate{2, 1, 0}));
  EXPECT_FALSE(surface.GetControlPoint(4)->Selected());
  EXPECT_EQ(surface.GetControlPoint(4)->NumberOfFaces(), 0);
  EXPECT_EQ(edit.UndoCaption(), "Undo points from markers");
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(MarkerPointsTest, NothingNewLeavesNoStep) {
  ship.Surface().AddControlPoint(T3DCoordinate{1, 1, 1});
  AddMarker({{1, 1, 1}});  // a one-point marker on an existing point
  const int32_t steps = ship.UndoCount();
  ship.SetFileChanged(false);
  edit.Modelling().Point_ExtractFromMarkers();
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 1);
  EXPECT_FALSE(ship.FileChanged());
  ship.SelectedMarkers().Clear();
  edit.Modelling().Point_ExtractFromMarkers();
  EXPECT_EQ(ship.UndoCount(), steps);
}

}  // namespace
}  // namespace navo::test
