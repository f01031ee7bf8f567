#include <limits>

#include "commands/edit/modelling_commands.h"
#include "commands/shared_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class PointCommandsTest : public CommandsTest {
 protected:
  // A transverse bulkhead at x = 6 in a layer of its own, larger than the hull's section,
  // its four corner points of type Corners.
  TNavoSubdivisionLayer* AddBulkhead(TNavoVertexType Corners) {
    TNavoSubdivisionSurface& surface = ship.Surface();
    TNavoSubdivisionLayer* bulkhead = surface.AddNewLayer();
    std::vector<TNavoSubdivisionControlPoint*> corners;
    for (const T3DCoordinate& c : {T3DCoordinate{6.0f, -1.0f, -1.0f}, T3DCoordinate{6.0f, 5.0f, -1.0f},
                                   T3DCoordinate{6.0f, 5.0f, 10.0f}, T3DCoordinate{6.0f, -1.0f, 10.0f}})
      corners.push_back(surface.AddControlPoint(c));
    EXPECT_NE(surface.AddControlFace(corners, true, bulkhead), nullptr);
    for (TNavoSubdivisionControlPoint* corner : corners) corner->SetVertexType(Corners);
    return bulkhead;
  }
  // The control edges that cross the plane x = 6 with both ends clear of it.
  std::vector<const TNavoSubdivisionControlEdge*> EdgesCrossingBulkhead() {
    std::vector<const TNavoSubdivisionControlEdge*> crossing;
    for (int32_t i = 0; i < ship.Surface().NumberOfControlEdges(); ++i) {
      const TNavoSubdivisionControlEdge* edge = ship.Surface().GetControlEdge(i);
      const float x1 = edge->StartPoint()->Coordinate().X - 6.0f, x2 = edge->EndPoint()->Coordinate().X - 6.0f;
      if ((x1 < -1e-4f && x2 > 1e-4f) || (x1 > 1e-4f && x2 < -1e-4f)) crossing.push_back(edge);
    }
    return crossing;
  }

  void SetUp() override {
    NewDefaultModel();
    a = ship.Surface().GetControlPoint(7);
    b = ship.Surface().GetControlPoint(8);
    a->SetSelected(true);
    b->SetSelected(true);
    ship.SetActiveControlPoint(a);
  }
  TNavoSubdivisionControlPoint* a = nullptr;
  TNavoSubdivisionControlPoint* b = nullptr;
};

TEST_F(PointCommandsTest, RelativeEntryMovesEachPointFromItsOwnCoordinate) {
  const T3DCoordinate pa = a->Coordinate(), pb = b->Coordinate();
  const int32_t steps = ship.UndoCount();
  ASSERT_TRUE(edit.Modelling().Point_SetCoordinate(0, "@0.5"));
  EXPECT_FLOAT_EQ(a->Coordinate().X, pa.X + 0.5f);
  EXPECT_FLOAT_EQ(b->Coordinate().X, pb.X + 0.5f);
  EXPECT_FLOAT_EQ(a->Coordinate().Y, pa.Y);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo X coordinate");
  ASSERT_TRUE(edit.Modelling().Point_SetCoordinate(2, "1,25"));
  EXPECT_FLOAT_EQ(a->Coordinate().Z, 1.25f);
  EXPECT_FLOAT_EQ(b->Coordinate().Z, 1.25f);
  edit.Undo();
  edit.Undo();
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(7)->Coordinate().X, pa.X);
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(8)->Coordinate().Z, pb.Z);
}

TEST_F(PointCommandsTest, EntriesThatAreNoFiniteNumberOrChangeNothingLeaveNoStep) {
  const T3DCoordinate pa = a->Coordinate();
  const int32_t steps = ship.UndoCount();
  ship.SetFileChanged(false);
  for (const std::string text : {"nan", "inf", "-inf", "1e39", "abc", "@", "@nan", "", "1-2"})
    EXPECT_FALSE(edit.Modelling().Point_SetCoordinate(1, text)) << text;
  EXPECT_FALSE(edit.Modelling().Point_SetCoordinate(3, "1"));
  b->SetCoordinate(pa);
  EXPECT_FALSE(edit.Modelling().Point_SetCoordinate(0, std::to_string(pa.X)));
  EXPECT_FALSE(edit.Modelling().Point_SetCoordinate(0, "@0"));
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_FLOAT_EQ(a->Coordinate().Y, pa.Y);
}

TEST_F(PointCommandsTest, LockedPointsStayPutAndLockingIsUndone) {
  edit.Modelling().Point_Lock();
  EXPECT_TRUE(a->Locked());
  EXPECT_TRUE(b->Locked());
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Point_Lock();  // all locked already
  EXPECT_EQ(ship.UndoCount(), steps);
  const T3DCoordinate pa = a->Coordinate();
  EXPECT_FALSE(edit.Modelling().Point_SetCoordinate(0, "@1"));
  edit.Modelling().Point_MoveSelected(T3DCoordinate{1, 0, 0});
  EXPECT_FLOAT_EQ(a->Coordinate().X, pa.X);
  ui->Answers = {mrOk};
  edit.Modelling().Point_UnlockAll();
  EXPECT_FALSE(a->Locked());
  EXPECT_EQ(ui->ShownTexts().back(), "2 points unlocked.");
}

TEST_F(PointCommandsTest, NudgeMovesTheSelectionAsOneStep) {
  const T3DCoordinate pa = a->Coordinate();
  edit.Modelling().Point_MoveSelected(T3DCoordinate{0, 0, 0.1f});
  EXPECT_FLOAT_EQ(a->Coordinate().Z, pa.Z + 0.1f);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(7)->Coordinate().Z, pa.Z);
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Point_MoveSelected(T3DCoordinate{NAN, 0, 0});
  EXPECT_EQ(ship.UndoCount(), steps);
}

TEST_F(PointCommandsTest, SelectAllAndClear) {
  ship.Display().SetShowInteriorEdges(true);
  Selection_Clear(edit);
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlPoints(), 0);
  EXPECT_EQ(ship.ActiveControlPoint(), nullptr);
  edit.Modelling().Selection_SelectAll();
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlPoints(), 30);
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlFaces(), 20);
}

TEST_F(PointCommandsTest, DeletingOneItemDoesNotAskAndIsUndone) {
  Selection_Clear(edit);
  ship.Surface().GetControlFace(0)->SetSelected(true);
  edit.Modelling().Selection_Delete();
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 19);
  edit.Undo();
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 20);
  edit.Modelling().Selection_SelectAll();
  ui->Answers = {mrNo};
  edit.Modelling().Selection_Delete();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 20);
}

TEST_F(PointCommandsTest, DeletingASelectedTankFreesItAndItsLoadCaseItemLetsGo) {
  Selection_Clear(edit);
  TNavoTank* tank = ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "5", "7", "0", "1", "0.1", "1", csCenter, 1.0f);
  TNavoLoadCaseItem* item = ship.LoadCases().NewLoadCase()->NewItem(ltTank);
  item->AddTank(tank);
  tank->SetSelected(true);
  edit.Modelling().Selection_Delete();
  EXPECT_EQ(ship.TankList().NumberOfTanks(), 0);
  EXPECT_EQ(ship.NumberOfSelectedTanks(), 0);
  EXPECT_EQ(item->NumberOfTanks(), 0);
  EXPECT_FLOAT_EQ(item->MaxTankWeight(), 0.0f);
  edit.Undo();
  ASSERT_EQ(ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(ship.LoadCases().GetLoadCase(0)->GetItem(1)->GetTank(0), ship.TankList().Tank(0));
}

TEST_F(PointCommandsTest, CollapseAndRemoveUnusedLeaveNoStepWhenNothingHappens) {
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Point_Collapse();  // inner points have 4 edges
  edit.Modelling().Point_RemoveUnused();
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_TRUE(ui->Shown.empty());
  edit.Modelling().Point_New();
  edit.Modelling().Point_RemoveUnused();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_EQ(ui->ShownTexts().back(), "1 points removed.");
}

TEST_F(PointCommandsTest, CopyValuesKeepsTheDialogsTicks) {
  const T3DCoordinate pa = a->Coordinate();
  dialogs.AxisAnswers = {std::array<bool, 3>{false, false, true}};
  edit.Modelling().Point_CopyValues();
  EXPECT_FLOAT_EQ(b->Coordinate().Z, pa.Z);
  EXPECT_NE(b->Coordinate().X, pa.X);
}

// The default hull's columns stand 2.4 apart, so x = 3 cuts one edge of each of its five
// rows and nothing of the hull lies at x = 100.
TEST_F(PointCommandsTest, InsertPlaneAddsPointsOnThePlaneAsOneStepOrNothing) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  const int32_t points = surface.NumberOfControlPoints(), curves = surface.NumberOfControlCurves();
  const int32_t steps = ship.UndoCount();
  ship.SetFileChanged(false);
  using TAnswer = TNavoScriptedEditDialogs::TPlaneAnswer;
  dialogs.PlaneAnswers = {std::nullopt, TAnswer{{1.0f, 0.0f, 0.0f, -100.0f}, true}};
  edit.Modelling().Point_InsertPlane();  // cancelled
  edit.Modelling().Point_InsertPlane();  // misses the hull
  EXPECT_EQ(surface.NumberOfControlPoints(), points);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_EQ(dialogs.PlaneRangesShown.size(), 2u);
  EXPECT_FLOAT_EQ(dialogs.PlaneRangesShown[0][0].X, 0.0f);
  EXPECT_FLOAT_EQ(dialogs.PlaneRangesShown[0][1].X, 12.0f);

  dialogs.PlaneAnswers = {TAnswer{{1.0f, 0.0f, 0.0f, -3.0f}, true}};
  edit.Modelling().Point_InsertPlane();
  ASSERT_EQ(surface.NumberOfControlPoints(), points + 5);
  for (int32_t i = points; i < surface.NumberOfControlPoints(); ++i)
    EXPECT_NEAR(surface.GetControlPoint(i)->Coordinate().X, 3.0f, 1e-4f);
  EXPECT_EQ(surface.NumberOfControlCurves(), curves + 1);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo insert plane intersections");
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), points);
}

TEST_F(PointCommandsTest, InsertPlaneRefusesAPlaneThatIsNotANumber) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  const int32_t points = surface.NumberOfControlPoints(), steps = ship.UndoCount();
  ship.SetFileChanged(false);
  using TAnswer = TNavoScriptedEditDialogs::TPlaneAnswer;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  dialogs.PlaneAnswers = {TAnswer{{1.0f, 0.0f, 0.0f, -inf}, true}, TAnswer{{0.0f, 0.0f, 1.0f, inf}, false},
                          TAnswer{{0.0f, 1.0f, 0.0f, nan}, true}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ui->Shown.clear();
    edit.Modelling().Point_InsertPlane();
    ASSERT_EQ(ui->ShownTexts().size(), 1u);
    EXPECT_EQ(ui->ShownTexts().back(), "Invalid value");
  }
  EXPECT_EQ(surface.NumberOfControlPoints(), points);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(PointCommandsTest, IntersectLayerNeedsTwoLayersWithFacesAndPutsPointsWhereTheyMeet) {
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Point_IntersectLayer();
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts().back(), "At least two layers are needed to perform this operation.");
  EXPECT_TRUE(dialogs.LayersOffered.empty());

  // A transverse bulkhead at x = 6 in a layer of its own, larger than the hull's section,
  // with corner points, so that its surface is the whole rectangle.
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoSubdivisionLayer* hull = surface.GetLayer(0);
  TNavoSubdivisionLayer* bulkhead = AddBulkhead(svCorner);
  const int32_t points = surface.NumberOfControlPoints();
  ship.SetFileChanged(false);
  dialogs.LayerPairAnswers = {std::nullopt, std::array<int32_t, 2>{1, 0}};
  edit.Modelling().Point_IntersectLayer();  // cancelled
  EXPECT_EQ(ship.UndoCount(), steps);
  // The bulkhead's own edges stay outside the hull: nothing found, said so, no step.
  edit.Modelling().Point_IntersectLayer();
  ASSERT_EQ(dialogs.LayersOffered.size(), 2u);
  EXPECT_EQ(dialogs.LayersOffered[1], (std::vector<TNavoSubdivisionLayer*>{hull, bulkhead}));
  EXPECT_EQ(ui->ShownTexts().back(), "No intersection points found.");
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());

  // Every hull edge that crosses x = 6 gets one point, the keel edge on the centre plane
  // too.
  const int32_t crossing = static_cast<int32_t>(EdgesCrossingBulkhead().size());
  ASSERT_EQ(crossing, 5);
  dialogs.LayerPairAnswers = {std::array<int32_t, 2>{0, 1}};
  edit.Modelling().Point_IntersectLayer();
  EXPECT_EQ(surface.NumberOfControlPoints(), points + crossing);
  EXPECT_TRUE(EdgesCrossingBulkhead().empty());
  for (int32_t i = points; i < surface.NumberOfControlPoints(); ++i)
    EXPECT_NEAR(surface.GetControlPoint(i)->Coordinate().X, 6.0f, 1e-4f);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(PointCommandsTest, ALayerIsMetWhereItsSurfaceIsNotWhereItsControlNetIs) {
  // A face added alone has crease edges all round and crease points at its corners: its
  // surface follows the boundary like a closed B-spline and rounds the corners off. At
  // the centre plane its lower boundary lies at z = 0.83, above the keel (z = 0.004 at
  // x = 6), so the keel edge meets nothing; the four edges beside it run where the
  // surface is.
  AddBulkhead(svCrease);
  const int32_t points = ship.Surface().NumberOfControlPoints();
  dialogs.LayerPairAnswers = {std::array<int32_t, 2>{0, 1}};
  edit.Modelling().Point_IntersectLayer();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), points + 4);
  const std::vector<const TNavoSubdivisionControlEdge*> left = EdgesCrossingBulkhead();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->StartPoint()->Coordinate().Y, 0.0f);
  EXPECT_EQ(left[0]->EndPoint()->Coordinate().Y, 0.0f);
}

}  // namespace
}  // namespace navo::test
