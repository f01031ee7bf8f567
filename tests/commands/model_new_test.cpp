#include <cmath>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_point.h"

namespace navo::test {
namespace {

class ModelNewTest : public CommandsTest {
 protected:
  T3DCoordinate Point(int32_t Row, int32_t Col, int32_t NCols) {
    return ship.Surface().GetControlPoint(Row * NCols + Col)->Coordinate();
  }
};

// Corners of the default net, from the parent table scaled by 12 x 3.7 x 0.5: the keel
// row runs through the first point of every section, the top row through the last, the
// first column is the transom (section 1), the last the stem profile (section 7).
TEST_F(ModelNewTest, DefaultHullMatchesTheParentFormScaledByHand) {
  NewDefaultModel();
  TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_EQ(surface.NumberOfControlPoints(), 30);
  EXPECT_EQ(surface.NumberOfControlFaces(), 20);
  struct Corner {
    int32_t row, col;
    float x, y, z;
  };
  const Corner corners[] = {
      {0, 0, 0.0f, 0.0f, 0.78377f},               // transom at the keel: 1.56754 x 0.5
      {0, 5, 10.9896f, 0.0f, 0.428215f},          // forefoot: 0.9158 x 12, 0.85643 x 0.5
      {4, 0, 0.0f, 1.077995f, 1.74466f},          // transom top: 0.29135 x 3.7, 3.48932 x 0.5
      {4, 5, 12.0f, 0.0f, 1.95683f},              // stem top: 1 x 12, 3.91366 x 0.5
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.col);
    const T3DCoordinate p = Point(c.row, c.col, 6);
    EXPECT_NEAR(p.X, c.x, 1e-4);
    EXPECT_NEAR(p.Y, c.y, 1e-4);
    EXPECT_NEAR(p.Z, c.z, 1e-4);
  }
  // Every section point 1 and every stem point lies on the centre line; the transom is
  // at x = 0.
  for (int32_t k = 0; k < 6; ++k) EXPECT_NEAR(Point(0, k, 6).Y, 0.0f, 1e-5) << k;
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(Point(i, 5, 6).Y, 0.0f, 1e-5) << i;
    EXPECT_NEAR(Point(i, 0, 6).X, 0.0f, 1e-5) << i;
  }
  const TNavoProjectSettings& settings = ship.ProjectSettings();
  EXPECT_FLOAT_EQ(settings.ProjectLength(), 12.0f);
  EXPECT_FLOAT_EQ(settings.ProjectBeam(), 3.7f);
  EXPECT_FLOAT_EQ(settings.ProjectDraft(), 0.5f);
  EXPECT_EQ(ship.Precision(), fpMedium);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_GT(ship.NumberofStations(), 0);
  EXPECT_LE(ship.NumberofStations(), 21);
  EXPECT_GT(ship.NumberofButtocks(), 0);
  EXPECT_LE(ship.NumberofButtocks(), 6);
  EXPECT_GT(ship.NumberofWaterlines(), 0);
  EXPECT_LE(ship.NumberofWaterlines(), 11);
  for (int32_t i = 1; i < ship.NumberofStations(); ++i)
    EXPECT_LT(-ship.GetStation(i - 1)->FPlane.d, -ship.GetStation(i)->FPlane.d);
}

TEST_F(ModelNewTest, ThreeByThreeNetHasFourFacesAndACreasedForefoot) {
  ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{3, 3, 12.0f, 3.7f, 0.5f, fuMetric_M}));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 9);
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 4);
  EXPECT_NE(ship.Surface().GetControlPoint(2)->VertexType(), svCorner);
}

TEST_F(ModelNewTest, RefusedInputLeavesTheModelAndTheUndoListAlone) {
  NewDefaultModel();
  const int32_t steps = ship.UndoCount();
  const TNavoNewModelInput bad[] = {
      {1, 5, 12, 3.7f, 0.5f, fuMetric_M},       {6, 0, 12, 3.7f, 0.5f, fuMetric_M},
      {6, 1000000, 12, 3.7f, 0.5f, fuMetric_M}, {6, 5, 0, 3.7f, 0.5f, fuMetric_M},
      {6, 5, 12, -1, 0.5f, fuMetric_M},         {6, 5, 12, 3.7f, NAN, fuMetric_M},
      {6, 5, 12, 3.7f, INFINITY, fuMetric_M},
  };
  for (const TNavoNewModelInput& input : bad) {
    EXPECT_FALSE(TNavoModellingCommands::ValidateNewModel(input).empty());
    EXPECT_FALSE(edit.Modelling().Model_New(input));
  }
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(TNavoModellingCommands::ValidateNewModel({2, 2, 1, 1, 1, fuImperial_FT}), "");
}

TEST_F(ModelNewTest, DialogIsAskedAgainAfterARefusalAndUndoBringsTheOldModelBack) {
  NewDefaultModel();
  ship.SetFileChanged(false);
  dialogs.NewModelAnswers = {TNavoNewModelInput{1, 5, 12, 3.7f, 0.5f, fuMetric_M},
                             TNavoNewModelInput{3, 3, 10, 3, 1, fuMetric_M}};
  ASSERT_TRUE(edit.Modelling().Model_New());
  ASSERT_EQ(dialogs.NewModelShown.size(), 2u);
  EXPECT_EQ(dialogs.NewModelShown[1].NCols, 1);  // asked again with what was typed
  ASSERT_EQ(ui->Shown.size(), 1u);                // the refusal
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 9);
  edit.Undo();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
}

TEST_F(ModelNewTest, CancelledDialogChangesNothing) {
  EXPECT_FALSE(edit.Modelling().Model_New());
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 0);
  EXPECT_EQ(ship.UndoCount(), 0);
}

TEST_F(ModelNewTest, PutAtBaselineMovesTheHullOntoZeroOnceOnly) {
  NewDefaultModel();
  edit.Modelling().Model_Move(T3DCoordinate{0, 0, 1.5f}, true, true);
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Model_PutAtBaseline();
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  T3DCoordinate min, max;
  ship.Surface().Rebuild();
  ship.HydrostaticsExtents(min, max);
  EXPECT_NEAR(min.Z, 0.0f, 1e-4);
  edit.Modelling().Model_PutAtBaseline();
  EXPECT_EQ(ship.UndoCount(), steps + 1);
}

TEST_F(ModelNewTest, MoveLeavesLockedPointsUnlessOverridden) {
  NewDefaultModel();
  TNavoSubdivisionControlPoint* locked = ship.Surface().GetControlPoint(7);
  locked->SetLocked(true);
  const T3DCoordinate before = locked->Coordinate();
  const T3DCoordinate other = ship.Surface().GetControlPoint(8)->Coordinate();
  edit.Modelling().Model_Move(T3DCoordinate{1, 0, 0}, false, false);
  EXPECT_FLOAT_EQ(locked->Coordinate().X, before.X);
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(8)->Coordinate().X, other.X + 1);
  edit.Modelling().Model_Scale(T3DCoordinate{2, 1, 1}, true, false);
  EXPECT_FLOAT_EQ(locked->Coordinate().X, before.X * 2);
  EXPECT_TRUE(locked->Locked());
}

}  // namespace
}  // namespace navo::test
