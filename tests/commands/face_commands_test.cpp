#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/marker.h"
#include "net_builders.h"
#include "ship/tank_list.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class FaceCommandsTest : public CommandsTest {
 protected:
  // A flat strip of 2 × 3 faces in the hydrostatic layer at Z = 0.
  void SetUp() override {
    layer = ship.Surface().ActiveLayer();
    ASSERT_NE(layer, nullptr);
    layer->SetUseInHydrostatics(true);
    grid = BuildGridNet(ship.Surface(), 3, 4, [](int32_t I, int32_t J) {
      return T3DCoordinate{static_cast<float>(J), static_cast<float>(I), 0.0f};
    });
  }
  // A fresh strip and an empty undo list.
  void ResetModel() {
    ship.Clear();
    ship.ClearUndo();
    ui->Answers.clear();
    SetUp();
    ship.SetFileChanged(false);
  }
  TNavoSubdivisionControlEdge* Edge(TNavoSubdivisionControlPoint* A, TNavoSubdivisionControlPoint* B) {
    return static_cast<TNavoSubdivisionControlEdge*>(ship.Surface().EdgeExists(A, B));
  }
  // The model file without the selection, which the file carries too: commands that
  // find nothing to do still deselect, as a user sees it.
  std::vector<char> Saved(const std::string& Name) {
    TNavoSubdivisionSurface& surface = ship.Surface();
    std::array<std::vector<void*>, 3> selected;
    for (int32_t kind = 0; kind < 3; ++kind) selected[kind] = surface.SelectionList(kind);
    surface.Clearselection();
    EXPECT_TRUE(edit.File_Save(folder.File(Name)));
    for (int32_t kind = 0; kind < 3; ++kind)
      for (void* item : selected[kind]) surface.SelectItem(kind, item, true);
    return FileBytes(folder.File(Name));
  }
  TNavoSubdivisionLayer* layer = nullptr;
  TPointGrid grid;
};

TEST_F(FaceCommandsTest, ExtrusionContinuesFromTheNewOuterEdges) {
  Edge(grid[2][0], grid[2][1])->SetSelected(true);
  Edge(grid[2][1], grid[2][2])->SetSelected(true);
  dialogs.VectorAnswers = {T3DCoordinate{0, 1, 0}, T3DCoordinate{0, 1, 0}};
  const int32_t faces = ship.Surface().NumberOfControlFaces();
  edit.Modelling().Edge_Extrude();
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), faces + 2);
  ASSERT_EQ(ship.Surface().NumberOfSelectedControlEdges(), 2);
  edit.Modelling().Edge_Extrude();
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), faces + 4);
  for (void* item : ship.Surface().SelectionList(TNavoSubdivisionSurface::kSelEdges)) {
    const auto* edge = static_cast<TNavoSubdivisionControlEdge*>(item);
    EXPECT_FLOAT_EQ(edge->StartPoint()->Coordinate().Y, 4.0f);
    EXPECT_FLOAT_EQ(edge->EndPoint()->Coordinate().Y, 4.0f);
  }
  // The second strip hangs on the first: its inner points are the first's outer ones.
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 12 + 3 + 3);
  EXPECT_EQ(edit.UndoCaption(), "Undo edge extrusion");
}

// The commands' edge cases, each from the same strip: what is selected and answered,
// and whether the command leaves a step.
TEST_F(FaceCommandsTest, EdgeAndFaceCasesTakeAStepOnlyWhenTheyChangeTheModel) {
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
    std::function<void()> Run;
    bool Step;
    const char* Message;  // the last message shown, or null
  };
  const TCase cases[] = {
      {"interior hydrostatic edge", [&] { Edge(grid[1][1], grid[1][2])->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 1}}; edit.Modelling().Edge_Extrude(); }, false,
       "Only boundary edges can be extruded!"},
      {"a deck extrudes from it",
       [&] {
         Edge(grid[1][1], grid[1][2])->SetSelected(true);
         TNavoSubdivisionLayer* deck = ship.Surface().AddNewLayer();
         deck->SetUseInHydrostatics(false);
         ship.Surface().SetActiveLayer(deck);
       },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 1}}; edit.Modelling().Edge_Extrude(); }, true, nullptr},
      {"zero extrusion vector", [&] { Edge(grid[0][0], grid[0][1])->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 1e-7f}}; edit.Modelling().Edge_Extrude(); }, false, "Invalid value."},
      {"extrusion cancelled", [&] { Edge(grid[0][0], grid[0][1])->SetSelected(true); }, [&] { edit.Modelling().Edge_Extrude(); },
       false, nullptr},
      {"curved deck extrusion of an interior edge",
       [&] { Edge(grid[1][1], grid[1][2])->SetSelected(true); },
       [&] { dialogs.DeckAnswers = {TNavoExtrudeDeckInput{2, 5}}; edit.Modelling().Edge_ExtrudeCurved(); }, false,
       "Only boundary edges can be extruded!"},
      {"new face through points of no valid face",
       [&] {
         for (auto* p : {grid[0][0], grid[0][1], grid[1][1], grid[1][0]}) p->SetSelected(true);
       },
       [&] { edit.Modelling().Face_New(); }, false, nullptr},
      {"new face of two points", [&] { grid[0][0]->SetSelected(true); grid[2][3]->SetSelected(true); },
       [&] { edit.Modelling().Face_New(); }, false,
       "You need to select at least 3 controlpoints to create a new controlface"},
      {"new face over the strip's corner",
       [&] {
         for (auto* p : {grid[0][3], grid[0][2], grid[1][3]}) p->SetSelected(true);
       },
       [&] { edit.Modelling().Face_New(); }, true, nullptr},
      {"locked points answered No",
       [&] {
         grid[1][1]->SetSelected(true);
         grid[1][2]->SetSelected(true);
         grid[1][2]->SetLocked(true);
         ui->Answers = {mrNo};
       },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 30}}; edit.Modelling().Face_Rotate(); }, false,
       "The selection contains locked points that will not be affected by this operation\r\nAre you sure you want "
       "to continue?"},
      {"scale factor 0", [&] { grid[1][1]->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{1, 0, 1}}; edit.Modelling().Face_Scale(); }, false, "Invalid value."},
      {"move by a value that is no number", [&] { grid[1][1]->SetSelected(true); },
       [&] {
         dialogs.VectorAnswers = {T3DCoordinate{std::numeric_limits<float>::quiet_NaN(), 0, 0}};
         edit.Modelling().Face_Move();
       },
       false, "Invalid value."},
      {"move by 1e39 (infinite in single precision)", [&] { grid[1][1]->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, std::numeric_limits<float>::infinity(), 0}}; edit.Modelling().Face_Move(); },
       false, "Invalid value."},
      {"flip the selected faces", [&] { ship.Surface().GetControlFace(0)->SetSelected(true); },
       [&] { edit.Modelling().Face_Flip(); }, true, nullptr},
      {"nothing negative to remove", [] {}, [&] { edit.Modelling().Face_DeleteNegative(); }, false, "No faces could be removed."},
      {"connect two points", [&] { grid[0][0]->SetSelected(true); grid[1][1]->SetSelected(true); },
       [&] { edit.Modelling().Edge_Connect(); }, true, nullptr},
      {"connect two points already joined", [&] { grid[0][0]->SetSelected(true); grid[0][1]->SetSelected(true); },
       [&] { edit.Modelling().Edge_Connect(); }, false,
       "Edge already exists!\r\nAn edge is inserted between the last two selected points when they lie on one face "
       "and no edge joins them."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetModel();
    c.Prepare();
    const std::vector<char> before = Saved("before.nbm");
    const int32_t steps = ship.UndoCount();
    const size_t shown = ui->Shown.size();
    c.Run();
    EXPECT_EQ(ship.UndoCount(), steps + (c.Step ? 1 : 0));
    if (c.Message != nullptr) {
      ASSERT_GT(ui->Shown.size(), shown);
      EXPECT_EQ(ui->ShownTexts().back(), c.Message);
    }
    if (!c.Step) {
      EXPECT_EQ(Saved("after.nbm"), before);
    } else {
      edit.Undo();
      EXPECT_EQ(Saved("undone.nbm"), before);
    }
  }
}

// A command that refuses leaves the user's selection as it found it, in its order, and
// says why: the kernel's own notice on the way (a point of no face) never stands alone.
TEST_F(FaceCommandsTest, RefusedEdgeAndFaceCommandsLeaveTheSelectionAndSayWhy) {
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
    std::function<void()> Run;
    std::vector<const char*> Said;  // parts of the one message shown; none: no message
  };
  const auto selectAll = [&] {
    for (int32_t i = 0; i < ship.Surface().NumberOfControlPoints(); ++i)
      ship.Surface().GetControlPoint(i)->SetSelected(true);
  };
  const TCase cases[] = {
      {"insert an edge, everything selected with a loose point last",
       [&] {
         selectAll();
         ship.Surface().AddControlPoint(T3DCoordinate{9, 9, 9})->SetSelected(true);
       },
       [&] { edit.Modelling().Edge_Connect(); }, {"Operation not allowed!", "lie on one face"}},
      {"insert an edge, a loose point between two of one face",
       [&] {
         grid[0][0]->SetSelected(true);
         ship.Surface().AddControlPoint(T3DCoordinate{9, 9, 9})->SetSelected(true);
         grid[1][1]->SetSelected(true);
       },
       [&] { edit.Modelling().Edge_Connect(); }, {"Operation not allowed!", "lie on one face"}},
      {"insert an edge, two points of no common face",
       [&] { grid[0][0]->SetSelected(true); grid[2][3]->SetSelected(true); }, [&] { edit.Modelling().Edge_Connect(); },
       {"Operation not allowed!", "lie on one face"}},
      {"extrude interior edges", [&] { Edge(grid[1][1], grid[1][2])->SetSelected(true); Edge(grid[1][1], grid[0][1])->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 1}}; edit.Modelling().Edge_Extrude(); },
       {"Only boundary edges can be extruded!"}},
      {"curved extrusion of an interior edge", [&] { Edge(grid[1][1], grid[1][2])->SetSelected(true); },
       [&] { dialogs.DeckAnswers = {TNavoExtrudeDeckInput{2, 5}}; edit.Modelling().Edge_ExtrudeCurved(); },
       {"Only boundary edges can be extruded!"}},
      {"a new face where one is",
       [&] {
         for (auto* p : {grid[0][0], grid[0][1], grid[1][1], grid[1][0]}) p->SetSelected(true);
       },
       [&] { edit.Modelling().Face_New(); }, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetModel();
    c.Prepare();
    TNavoSubdivisionSurface& surface = ship.Surface();
    std::array<std::vector<void*>, 3> selected;
    for (int32_t kind = 0; kind < 3; ++kind) selected[kind] = surface.SelectionList(kind);
    const std::vector<uint8_t> before = ModelRecord();
    const int32_t steps = ship.UndoCount();
    const size_t shown = ui->Shown.size();
    c.Run();
    for (int32_t kind = 0; kind < 3; ++kind) EXPECT_EQ(surface.SelectionList(kind), selected[kind]) << kind;
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
    EXPECT_TRUE(ModelRecord() == before);
    if (c.Said.empty()) {
      EXPECT_EQ(ui->Shown.size(), shown);
      continue;
    }
    ASSERT_EQ(ui->Shown.size(), shown + 1) << "one message";
    for (const char* part : c.Said) EXPECT_NE(ui->ShownTexts().back().find(part), std::string::npos) << part;
  }
}

// A stored calculation that keeps its draught, as the design hydrostatics do.
class TStoredDraft : public TNavoHydrostaticsLink {
 public:
  void SetCalculated(bool Value) override { Calculated = Value; }
  void TransferDraught(TNavoFieldTransfer& t) override { t.Number(Draft, fkLengthZ); }
  float Draft = 0.75f;
  bool Calculated = true;
};

TEST_F(FaceCommandsTest, TransformingEveryPointTransformsTheWholeModel) {
  ship.ProjectSettings().SetProjectLength(3.0f);
  TNavoTank* tank = ship.TankList().AddNewTank();
  TNavoTankBoxCompartment* box = tanktest::AddPlainBox(*tank, "1", "2", "0", "1", "0", "1", csStarboard, 1.0f);
  TNavoLoadCaseItem* item = ship.LoadCases().NewLoadCase()->NewItem(ltFixed);
  item->SetData(T3DCoordinate{1, 2, 3}, 0.5f, 1.5f);
  TStoredDraft stored;
  ship.RegisterHydrostatics(&stored);
  for (const auto& row : grid)
    for (TNavoSubdivisionControlPoint* point : row) point->SetSelected(true);
  dialogs.VectorAnswers = {T3DCoordinate{1, 0, 0.5f}, T3DCoordinate{1, 1, 2}};
  edit.Modelling().Face_Move();
  EXPECT_EQ(box->Bound(bbAft), "2.000");
  EXPECT_EQ(box->Bound(bbHeightTopAftInside), "1.500");
  EXPECT_EQ(item->OwnCentreOfGravity(), (T3DCoordinate{2, 2, 3.5f}));
  EXPECT_EQ(grid[0][0]->Coordinate(), (T3DCoordinate{1, 0, 0.5f}));
  EXPECT_EQ(edit.UndoCaption(), "Undo move");
  edit.Modelling().Face_Scale();
  EXPECT_FLOAT_EQ(stored.Draft, 1.5f);
  EXPECT_FALSE(stored.Calculated);
  EXPECT_EQ(item->OwnCentreOfGravity(), (T3DCoordinate{2, 2, 7}));
  ship.UnregisterHydrostatics(&stored);
}

// Moving every point moves the whole model: with markers, the user is asked whether they
// follow, and only Yes moves them; without markers nothing is asked.
TEST_F(FaceCommandsTest, MovingTheWholeHullAsksWhetherTheMarkersFollow) {
  for (const auto& row : grid)
    for (TNavoSubdivisionControlPoint* point : row) point->SetSelected(true);
  dialogs.VectorAnswers = {T3DCoordinate{1, 0, 0}};
  ui->Shown.clear();
  edit.Modelling().Face_Move();
  EXPECT_TRUE(ui->Shown.empty());
  auto marker = std::make_unique<TNavoMarker>(&ship);
  marker->Curve().Add({0, 0, 0});
  marker->Curve().Add({1, 1, 1});
  ship.Marker_Add(std::move(marker));
  for (const int32_t answer : {mrNo, mrYes}) {
    ui->Shown.clear();
    ui->Answers = {answer};
    dialogs.VectorAnswers = {T3DCoordinate{1, 0, 0}};
    edit.Modelling().Face_Move();
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg, "Do you want to adjust the markers too?");
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtInformation);
    EXPECT_EQ(ui->Shown[0].dialog.Buttons, ButtonSet({mbYes, mbNo}));
    EXPECT_EQ(ship.GetMarker(0)->Curve().Points(0).X, answer == mrYes ? 1.0f : 0.0f);
  }
  EXPECT_EQ(grid[0][0]->Coordinate().X, 3.0f);
}

TEST_F(FaceCommandsTest, ScalingAllButOnePointLeavesTheProjectAlone) {
  ship.ProjectSettings().SetProjectLength(3.0f);
  for (const auto& row : grid)
    for (TNavoSubdivisionControlPoint* point : row) point->SetSelected(point != grid[2][3]);
  dialogs.VectorAnswers = {T3DCoordinate{2, 1, 1}, T3DCoordinate{2, 1, 1}};
  edit.Modelling().Face_Scale();
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), 3.0f);
  EXPECT_FLOAT_EQ(grid[2][2]->Coordinate().X, 4.0f);
  EXPECT_FLOAT_EQ(grid[2][3]->Coordinate().X, 3.0f);
  grid[2][3]->SetSelected(true);
  edit.Modelling().Face_Scale();
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), 6.0f);
  EXPECT_EQ(dialogs.VectorCaptionsShown, (std::vector<std::string>{"Scale vector", "Scale vector"}));
}

TEST_F(FaceCommandsTest, NothingSelectedAsksForLayersAndCancelLeavesTheModel) {
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Face_Rotate();  // the picker is cancelled
  dialogs.LayerAnswers = {std::vector<int32_t>{0}};
  dialogs.VectorAnswers = {T3DCoordinate{0, 0, 90}};
  edit.Modelling().Face_Rotate();
  EXPECT_EQ(dialogs.SelectModesShown, (std::vector<TNavoSelectMode>{TNavoSelectMode::fsPoints, TNavoSelectMode::fsPoints}));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_NEAR(grid[0][1]->Coordinate().X, 0.0f, 1e-6);
  EXPECT_NEAR(grid[0][1]->Coordinate().Y, -1.0f, 1e-6);  // the kernel turns clockwise seen from above
  EXPECT_EQ(edit.UndoCaption(), "Undo rotate");
}

// What Undo restores is the model file as it was, to the byte (the screen picture a
// modeller adds to its files aside: none here).
TEST_F(FaceCommandsTest, ABoxAndACylinderTakenBackByUndoLeaveTheModelFileAsItWas) {
  const std::vector<char> before = Saved("before.nbm");
  dialogs.BoxAnswers = {TNavoBoxInput{{0, 0, 5}, {1, 1, 6}, true}};
  dialogs.CylinderAnswers = {TNavoCylinderInput{{6, 0, 2}, {10, 0, 2}, 1.0f, 0.6f, 12, true}};
  edit.Modelling().Geometry_AddBox();
  edit.Modelling().Geometry_AddCylinder();
  ASSERT_EQ(ship.UndoCount(), 2);
  edit.Undo();
  edit.Undo();
  EXPECT_TRUE(Saved("after.nbm") == before);
}

}  // namespace
}  // namespace navo::test
