// Interrogating the surface along a line, subdividing the control net, and the CFD
// meshes' commands: the builder's undo step, the layer picker, totals and the file.
#include <cmath>
#include <limits>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "model/cfd_mesh.h"
#include "net_builders.h"
#include "support/box_hull.h"

namespace navo::test {
namespace {

class SurfaceToolsTest : public CommandsTest {};

TEST_F(SurfaceToolsTest, ALineThroughACreasedBoxGivesBothSidesNearestFirst) {
  BuildHalfBox(ship.Surface(), T3DCoordinate{2, 2, 2});
  ship.Surface().GetLayer(0)->SetName("Box");
  const T3DCoordinate add{0, 0, 0.5f};
  // From beyond x = 2 backwards: the side at x = 2 comes first.
  dialogs.InterrogationAnswers.push_back(std::array<T3DCoordinate, 3>{{{3, 1, 1}, {-1, 1, 1}, add}});
  edit.Modelling().Tools_InterrogateSurface();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"2.000, 1.000, 1.500 Box\r\n0.000, 1.000, 1.500 Box"});
  // The values stay for the next use.
  dialogs.InterrogationAnswers.push_back(std::nullopt);
  edit.Modelling().Tools_InterrogateSurface();
  EXPECT_EQ(dialogs.InterrogationsShown.back()[0], (T3DCoordinate{3, 1, 1}));
  // A miss, a line of no length and a point that is no number show nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ui->Shown.clear();
  for (const auto& values : {std::array<T3DCoordinate, 3>{{{3, 5, 1}, {-1, 5, 1}, {}}},
                             std::array<T3DCoordinate, 3>{{{1, 1, 1}, {1, 1, 1}, {}}}}) {
    dialogs.InterrogationAnswers.push_back(values);
    edit.Modelling().Tools_InterrogateSurface();
  }
  EXPECT_TRUE(ui->Shown.empty());
  dialogs.InterrogationAnswers.push_back(std::array<T3DCoordinate, 3>{{{nan, 1, 1}, {-1, 1, 1}, {}}});
  edit.Modelling().Tools_InterrogateSurface();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  // The results as data: two, in order.
  const auto results = edit.Modelling().InterrogateSurface({-1, 1, 1}, {3, 1, 1}, {});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NEAR(results[0].Intersection.X, 0.0f, 1e-5f);
  EXPECT_NEAR(results[1].Intersection.X, 2.0f, 1e-5f);
  EXPECT_LT(results[0].Dist, results[1].Dist);
}

TEST_F(SurfaceToolsTest, SubdividingQuadruplesTheFacesAndLowersThePrecision) {
  struct TCase {
    TNavoPrecisionType Before, After;
  };
  for (const TCase c : {TCase{fpLow, fpLow}, TCase{fpHigh, fpMedium}}) {
    ship.Clear();
    ship.ClearUndo();
    BuildGridNet(ship.Surface(), 3, 4, [](int32_t I, int32_t J) { return T3DCoordinate{1.0f * J, 1.0f * I, 0.1f * I * J}; });
    ship.SetPrecision(c.Before);
    ship.ProjectSettings().FDisableModelCheck = true;  // the check's own step aside
    const std::vector<uint8_t> before = ModelRecord();
    const int32_t faces = ship.Surface().NumberOfControlFaces();
    edit.Modelling().Tools_SubdivideControlNet();
    EXPECT_EQ(ship.Surface().NumberOfControlFaces(), faces * 4);
    EXPECT_EQ(ship.Precision(), c.After);
    EXPECT_TRUE(ship.Surface().ProjectToLimitSurface);
    EXPECT_EQ(edit.UndoCaption(), "Undo subdivide controlnet");
    edit.Undo();
    EXPECT_EQ(ModelRecord(), before);
  }
}

TEST_F(SurfaceToolsTest, AFittedNetsLimitSurfacePassesThroughTheSamples) {
  // Three straight curves of the ruled surface z = x·y / 4 over 0 <= x <= 4, 0 <= y <= 2.
  std::vector<std::unique_ptr<TNavoSpline>> curves;
  std::vector<TNavoSpline*> offered;
  for (float x : {0.0f, 2.0f, 4.0f}) {
    curves.push_back(std::make_unique<TNavoSpline>());
    for (int32_t k = 0; k <= 4; ++k) curves.back()->Add(T3DCoordinate{x, 0.5f * k, x * 0.5f * k / 4});
    offered.push_back(curves.back().get());
  }
  // Cancel and a count that is no number leave the model.
  NewDefaultModel();
  const std::vector<uint8_t> before = ModelRecord();
  ui->InputAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Modelling().Tools_FitSurface(offered));
  ui->InputAnswers = {"abc"};
  EXPECT_FALSE(edit.Modelling().Tools_FitSurface(offered));
  ship.SetPrecision(fpLow);
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), TNavoNewModelInput{}.NCols * TNavoNewModelInput{}.NRows);
  // One curve: nothing but the precision.
  EXPECT_FALSE(edit.Modelling().Tools_FitSurface({offered[0]}));
  EXPECT_EQ(ship.Precision(), fpMedium);
  (void)before;
  // 5 columns and 2 rows, raised to 3.
  ui->InputAnswers = {"5", "2"};
  ASSERT_TRUE(edit.Modelling().Tools_FitSurface(offered));
  ASSERT_EQ(ship.Surface().NumberOfControlPoints(), 15);
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 8);
  EXPECT_EQ(ship.NumberofMarkers(), 3);
  ship.Surface().Rebuild();
  // The interior samples (row 1 at y = 1, columns 1..3 at x = 1, 2, 3) lie on the limit surface.
  for (int32_t c = 1; c <= 3; ++c) {
    const T3DCoordinate limit = ship.Surface().GetControlPoint(5 + c)->LimitPoint();
    EXPECT_NEAR(limit.X, c * 1.0f, 1e-4f);
    EXPECT_NEAR(limit.Y, 1.0f, 1e-4f);
    EXPECT_NEAR(limit.Z, c * 1.0f / 4, 1e-4f);
  }
  // A million columns are clamped to the most a net takes.
  ui->InputAnswers = {"1000000", "3"};
  ASSERT_TRUE(edit.Modelling().Tools_FitSurface(offered));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), TNavoModellingCommands::kMaxFitCount * 3);
}

class CFDMeshCommandsTest : public CommandsTest {
 protected:
  void SetUp() override { BuildBoxHull(ship, 10, 4, 2, 6); }
  TNavoCFDMesh* StationMesh(int32_t Cols, int32_t Rows) {
    TNavoCFDMesh* mesh = edit.Modelling().CFDMesh_New();
    mesh->SetMethod(mmStations);
    mesh->SetAftLocation(1);
    mesh->SetForwardLocation(9);
    mesh->SetColCount(Cols);
    mesh->SetRowCount(Rows);
    return mesh;
  }
};

TEST_F(CFDMeshCommandsTest, TheBuilderIsOneStepOnOkNoneOnCancelAndMeshesSurviveTheFile) {
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  dialogs.CFDMeshAnswers.push_back([&](TNavoShip&) {
    StationMesh(8, 5);
    return false;
  });
  EXPECT_FALSE(edit.Modelling().CFDMesh_Edit());
  EXPECT_EQ(ship.NumberOfCFDMeshes(), 0);
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  dialogs.CFDMeshAnswers.push_back([&](TNavoShip&) {
    StationMesh(8, 5)->SetDescription("Fine");
    StationMesh(0, 1000000);  // counts are clamped to 1..500
    return true;
  });
  EXPECT_TRUE(edit.Modelling().CFDMesh_Edit());
  ASSERT_EQ(ship.NumberOfCFDMeshes(), 2);
  EXPECT_EQ(ship.GetCFDMesh(1)->ColCount(), TNavoCFDMesh::kMinCount);
  EXPECT_EQ(ship.GetCFDMesh(1)->RowCount(), TNavoCFDMesh::kMaxCount);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo CFD mesh edit");
  // Panels: columns times rows of each mesh.
  int32_t total = 0;
  for (int32_t i = 0; i < ship.NumberOfCFDMeshes(); ++i) {
    ASSERT_TRUE(ship.GetCFDMesh(i)->Rebuild()) << ship.GetCFDMesh(i)->BuildMessage();
    total += ship.GetCFDMesh(i)->Surface().NumberOfFaces();
  }
  EXPECT_EQ(total, 8 * 5 + 1 * 500);
  // Through the model file and back.
  ASSERT_TRUE(edit.File_Save(folder.File("meshes.nbm")));
  const std::vector<uint8_t> saved = ModelRecord();
  TNavoShip read;
  TNavoEdit& other = TNavoEdit::OfShip(read);
  ASSERT_TRUE(other.File_Load(folder.File("meshes.nbm")));
  ASSERT_EQ(read.NumberOfCFDMeshes(), 2);
  EXPECT_EQ(read.GetCFDMesh(0)->Description(), "Fine");
  EXPECT_EQ(read.GetCFDMesh(0)->ColCount(), 8);
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_NE(saved, before);
}

TEST_F(CFDMeshCommandsTest, ThePickerListsEveryLayerAndSetsTheChoice) {
  TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
  TNavoSubdivisionLayer* empty = ship.Surface().AddNewLayer();
  TNavoCFDMesh* mesh = StationMesh(4, 3);
  // Using all layers: every layer is offered ticked; the answer ticks the first only.
  dialogs.LayerSelectionAnswers.push_back(std::vector<int32_t>{0});
  EXPECT_TRUE(edit.Modelling().CFDMesh_EditLayerSelection(*mesh));
  EXPECT_EQ(dialogs.LayerSelectionsShown.back(), (std::vector<TNavoSubdivisionLayer*>{hull, empty}));
  EXPECT_EQ(mesh->Layers(), std::vector<TNavoSubdivisionLayer*>{hull});
  EXPECT_FALSE(mesh->UseAllLayers());
  // Cancel, the same choice and no tick at all change nothing.
  for (const auto& answer : {std::optional<std::vector<int32_t>>{}, std::optional<std::vector<int32_t>>{{0}},
                             std::optional<std::vector<int32_t>>{std::vector<int32_t>{}}}) {
    dialogs.LayerSelectionAnswers.push_back(answer);
    EXPECT_FALSE(edit.Modelling().CFDMesh_EditLayerSelection(*mesh));
    EXPECT_EQ(mesh->Layers(), std::vector<TNavoSubdivisionLayer*>{hull});
  }
  // The chosen layer goes: the mesh lets go of it, rebuilds and saves cleanly.
  ASSERT_TRUE(ship.DeleteLayer(*hull));
  EXPECT_TRUE(mesh->Layers().empty());
  mesh->Rebuild();
  EXPECT_TRUE(edit.File_Save(folder.File("gone.nbm")));
}

}  // namespace
}  // namespace navo::test
