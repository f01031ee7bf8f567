#include <stdexcept>

#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "model/display.h"
#include "model/marker.h"
#include "net_builders.h"

namespace navo::test {
namespace {

class CurveCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    grid = BuildGridNet(ship.Surface(), 3, 4, [](int32_t I, int32_t J) {
      return T3DCoordinate{static_cast<float>(J), static_cast<float>(I), 0.1f * J * J};
    });
  }
  TNavoSubdivisionEdge* Edge(int32_t I1, int32_t J1, int32_t I2, int32_t J2) {
    return ship.Surface().EdgeExists(grid[I1][J1], grid[I2][J2]);
  }
  TPointGrid grid;
};

TEST_F(CurveCommandsTest, ACurveFollowsTheSelectedChainOnce) {
  for (auto* edge : {Edge(1, 0, 1, 1), Edge(1, 2, 1, 3), Edge(1, 1, 1, 2)})
    static_cast<TNavoSubdivisionControlEdge*>(edge)->SetSelected(true);
  ship.Display().SetShowControlCurves(false);
  edit.Modelling().Curve_Add();
  TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_EQ(surface.NumberOfControlCurves(), 1);
  EXPECT_EQ(surface.GetControlCurve(0)->NumberOfControlPoints(), 4);
  EXPECT_EQ(Edge(1, 1, 1, 2)->Curve(), surface.GetControlCurve(0));
  EXPECT_EQ(surface.NumberOfSelectedControlEdges(), 0);
  EXPECT_TRUE(ship.Display().ShowControlCurves());
  EXPECT_EQ(edit.UndoCaption(), "Undo new controlcurve");
  // Edges that carry a curve already give none and no step.
  static_cast<TNavoSubdivisionControlEdge*>(Edge(1, 1, 1, 2))->SetSelected(true);
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Curve_Add();
  EXPECT_EQ(surface.NumberOfControlCurves(), 1);
  EXPECT_EQ(ship.UndoCount(), steps);
}

TEST_F(CurveCommandsTest, ConvertingToMarkersIsAStepThatMarksTheModelChanged) {
  for (auto* edge : {Edge(1, 0, 1, 1), Edge(1, 1, 1, 2)}) static_cast<TNavoSubdivisionControlEdge*>(edge)->SetSelected(true);
  edit.Modelling().Curve_Add();
  ship.Surface().GetControlCurve(0)->SetSelected(true);
  ship.SetFileChanged(false);
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Curve_ConvertToMarker();
  ASSERT_EQ(ship.NumberofMarkers(), 1);
  EXPECT_GE(ship.GetMarker(0)->Curve().NumberOfPoints(), 3);
  EXPECT_FALSE(ship.GetMarker(0)->Curve().ShowCurvature());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo Convert to markers");
  edit.Undo();
  EXPECT_EQ(ship.NumberofMarkers(), 0);
  edit.Redo();
  EXPECT_EQ(ship.NumberofMarkers(), 1);
}

TEST_F(CurveCommandsTest, AssemblingPatchesIsAStep) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Face_Assemble();
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo layer grouping");
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ui->ShownTexts().back(), "Assembled 1 patches");
  EXPECT_EQ(surface.NumberOfLayers(), 1);
}

TEST_F(CurveCommandsTest, AStepThatRaisesPutsTheModelBackAndLeavesNoStep) {
  const T3DCoordinate before = grid[1][1]->Coordinate();
  ship.SetFileChanged(false);
  const int32_t steps = ship.UndoCount();
  EXPECT_THROW(
      {
        TNavoCommandStep step(edit.CreatePendingUndoObject("half made"));
        grid[1][1]->SetCoordinate(T3DCoordinate{9, 9, 9});
        ship.SetFileChanged(true);
        throw std::runtime_error("failed half-way");
      },
      std::runtime_error);
  EXPECT_EQ(ship.Surface().GetControlPoint(5)->Coordinate(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
}

}  // namespace
}  // namespace navo::test
