// The edge and layer actions of the main window driven on the default hull: what each
// does to the net, that each change is one undo step taken back by Undo, and that an
// edge the command cannot use leaves no step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <string>

#include "commands/edit.h"
#include "controls/color_picker.h"
#include "model/display.h"
#include "dialogs/modelling/main_form.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

class EdgeLayerActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
  }
  TNavoSubdivisionSurface& Surface() { return form.NavoShip().Surface(); }
  // The first control edge with Faces faces, selected alone.
  TNavoSubdivisionControlEdge* SelectEdgeWithFaces(int32_t Faces) {
    Surface().Clearselection();
    for (int32_t i = 0; i < Surface().NumberOfControlEdges(); ++i)
      if (TNavoSubdivisionControlEdge* edge = Surface().GetControlEdge(i); edge->NumberOfFaces() == Faces) {
        edge->SetSelected(true);
        form.UpdateMenu();
        return edge;
      }
    return nullptr;
  }
  struct TNet {
    int32_t Points, Edges, Faces, Steps;
    bool operator==(const TNet&) const = default;
  };
  TNet Net() {
    return {Surface().NumberOfControlPoints(), Surface().NumberOfControlEdges(), Surface().NumberOfControlFaces(),
            form.NavoShip().UndoCount()};
  }
  void Trigger(const char* Name) {
    ASSERT_TRUE(form.Action(Name)->isEnabled()) << Name;
    form.Action(Name)->trigger();
  }

  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(EdgeLayerActionsTest, EachEdgeCommandChangesTheNetAsOneStepAndUndoTakesItBack) {
  struct TCase {
    const char* Action;
    int32_t EdgeFaces;  // the kind of edge selected
    TNet Change;        // points, edges, faces, undo steps
  };
  const TCase cases[] = {
      {"EdgeSplit", 2, {1, 1, 0, 1}},     // a point in the middle: the edge becomes two
      {"EdgeCollapse", 2, {0, -1, -1, 1}},  // the two faces become one
      {"EdgeCollapse", 1, {0, 0, 0, 0}},    // a boundary edge has nothing to join
      {"EdgeCrease", 2, {0, 0, 0, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Action) + " on an edge of " + std::to_string(c.EdgeFaces) + " faces");
    TNavoSubdivisionControlEdge* edge = SelectEdgeWithFaces(c.EdgeFaces);
    ASSERT_NE(edge, nullptr);
    const T3DCoordinate a = edge->StartPoint()->Coordinate(), b = edge->EndPoint()->Coordinate();
    const bool crease = edge->Crease();
    // Counted from an empty undo list, so that the redo step an earlier Undo left does not count.
    form.Edit().Undo_Clear();
    form.NavoShip().SetFileChanged(false);
    const TNet before = Net();
    Trigger(c.Action);
    const TNet after = Net();
    EXPECT_EQ((TNet{after.Points - before.Points, after.Edges - before.Edges, after.Faces - before.Faces,
                    after.Steps - before.Steps}),
              c.Change);
    EXPECT_EQ(form.NavoShip().FileChanged(), c.Change.Steps > 0);
    if (std::string(c.Action) == "EdgeSplit") {
      TNavoSubdivisionControlPoint* middle = form.NavoShip().ActiveControlPoint();
      ASSERT_NE(middle, nullptr);
      EXPECT_TRUE(middle->Selected());
      EXPECT_FLOAT_EQ(middle->Coordinate().X, 0.5f * (a.X + b.X));
      EXPECT_FLOAT_EQ(middle->Coordinate().Z, 0.5f * (a.Z + b.Z));
    }
    if (std::string(c.Action) == "EdgeCrease") {
      EXPECT_NE(edge->Crease(), crease);
    }
    if (c.Change.Steps == 0) continue;
    form.Action("Undo")->trigger();
    const TNet undone = Net();
    EXPECT_EQ((TNet{undone.Points, undone.Edges, undone.Faces, 0}), (TNet{before.Points, before.Edges, before.Faces, 0}));
  }
}

TEST_F(EdgeLayerActionsTest, NewLayerTakesThePreferencesColourAsOneStep) {
  form.NavoShip().Preferences().FLayerColor = 0x3366CC;
  const int32_t layers = Surface().NumberOfLayers();
  const int32_t steps = form.NavoShip().UndoCount();
  Trigger("NewLayer");
  ASSERT_EQ(Surface().NumberOfLayers(), layers + 1);
  EXPECT_EQ(Surface().GetLayer(layers)->Color(), 0x3366CC);
  EXPECT_EQ(Surface().GetLayer(layers)->Count(), 0);
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_TRUE(form.windowTitle().endsWith(" *"));
  form.Action("Undo")->trigger();
  EXPECT_EQ(form.NavoShip().Surface().NumberOfLayers(), layers);
}

TEST_F(EdgeLayerActionsTest, DeleteEmptyIsEnabledByAnEmptyLayerAndTakesThemAllAsOneStep) {
  form.UpdateMenu();
  EXPECT_FALSE(form.Action("DeleteEmptyLayers")->isEnabled());
  EXPECT_EQ(form.Action("DeleteEmptyLayers")->statusTip().toStdString(),
            "Delete all layers that hold no faces. (No layer is empty.)");
  Trigger("NewLayer");
  Trigger("NewLayer");
  const int32_t steps = form.NavoShip().UndoCount();
  Trigger("DeleteEmptyLayers");
  EXPECT_EQ(Surface().NumberOfLayers(), 1);
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_EQ(ui->ShownTexts().back(), "2 empty layers deleted.");
  EXPECT_EQ(form.Action("Undo")->text().toStdString(), "Undo delete empty layers");
  EXPECT_FALSE(form.Action("DeleteEmptyLayers")->isEnabled());
  // The layer box lists what is left.
  EXPECT_EQ(form.findChild<QComboBox*>("LayerBox")->count(), 1);
  form.Action("Undo")->trigger();
  EXPECT_EQ(form.NavoShip().Surface().NumberOfLayers(), 3);
  EXPECT_TRUE(form.Action("DeleteEmptyLayers")->isEnabled());
}

TEST_F(EdgeLayerActionsTest, LayerColourAutoGroupAndSubdivisionAreEnabledAndOneStepEach) {
  TNavoColorDialog::ColorChooser() = [](QWidget*, TColor) { return std::optional<TColor>(RGBColor(4, 5, 6)); };
  TNet before = Net();
  Trigger("ActiveLayerColor");
  EXPECT_EQ(Surface().ActiveLayer()->Color(), RGBColor(4, 5, 6));
  EXPECT_EQ(Net().Steps, before.Steps + 1);
  TNavoColorDialog::ColorChooser() = [](QWidget*, TColor) { return std::optional<TColor>(); };
  Trigger("ActiveLayerColor");
  EXPECT_EQ(Net().Steps, before.Steps + 1);
  for (const char* name : {"LayerDialog", "IntersectionDialog", "ExportCFDMesh", "InterrogateSurface", "ShowUndoHistory"})
    EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
  form.NavoShip().Display().SetShowInteriorEdges(true);
  form.UpdateMenu();
  before = Net();
  Trigger("LayerAutoGroup");
  EXPECT_EQ(Net().Steps, before.Steps + 1);
  Trigger("SubdivideControlNet");
  EXPECT_EQ(Net().Faces, before.Faces * 4);
  form.Action("Undo")->trigger();
  EXPECT_EQ(Net().Faces, before.Faces);
}

}  // namespace
}  // namespace navo
