// The external-tank list and its point editor, and the extrusion-curve grid, driven as a
// user drives them on the barge: a closed 2 × 3 × 4 mesh's volume and size, rows inserted
// in place and deleted with their users let go, coordinates typed on a copy, and a curve's
// axes, rows and confirmation through its compartment.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "controls/string_grid.h"
#include "dialogs/tanks/external_tanks_dialog.h"
#include "dialogs/tanks/extrusion_curve_dialog.h"
#include "dialogs/tanks/tank_windows.h"
#include "dialogs_loading/barge_fixture.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/solver/report_text.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;
using test::WhenShown;

// The closed box 0..2 × 0..3 × 0..4, every edge a crease.
void BuildBoxMesh(TNavoPolyMesh& Mesh) {
  // The bits of the index choose the corner: bit 0 is X, bit 1 is Y, bit 2 is Z, so point 5 is (2,
  // 0, 4). The tests below rely on this order.
  std::vector<TNavoPolyMeshPoint*> p;
  for (int32_t i = 0; i < 8; ++i)
    p.push_back(Mesh.AddPoint({i & 1 ? 2.0f : 0.0f, i & 2 ? 3.0f : 0.0f, i & 4 ? 4.0f : 0.0f}));
  // Each face lists its corners counter-clockwise seen from outside, so all six normals point
  // outward; {0, 2, 3, 1} is the bottom, facing down. Keep that winding when changing a face.
  for (const std::array<int32_t, 4>& f : std::vector<std::array<int32_t, 4>>{
           {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}})
    Mesh.AddFace(TNavoMeshPointList{p[f[0]], p[f[1]], p[f[2]], p[f[3]]});
  // The point editor lists no points for a mesh without crease edges, so its tests need these.
  for (TNavoPolyMeshEdge* e : Mesh.EdgeList()) e->SetCrease(true);
  Mesh.SetBuild(false);
}

// Members are destroyed in reverse order, so the dialog goes before the ship it was prepared with,
// and the headless UI outlives both.
class ExternalTanksWindow : public ::testing::Test {
 protected:
  // The tank list takes ownership; the returned pointer is only borrowed and dangles once the tank
  // is deleted from the list.
  TNavoTankExternal* AddExternal(const std::string& Name) {
    TNavoTankExternal* tank = B.Ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>());
    tank->SetDescription(Name);
    return tank;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < B.Ship.TankList().NumberOfExternalTanks(); ++i)
      names.push_back(B.Ship.TankList().GetExternalTank(i)->Description());
    return names;
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoExternalTanksDialog D;
};

TEST_F(ExternalTanksWindow, AClosedBoxMeshShowsItsVolumeAndDimensions) {
  BuildBoxMesh(AddExternal("Box")->Surface());
  AddExternal("Empty");
  D.Prepare(B.Ship);
  // One heading row and a row for each tank, so the tank at index i stands in row i + 1.
  ASSERT_EQ(D.Grid->RowCount(), 3);
  EXPECT_EQ(Cell(*D.Grid, 1, 1), "Box");
  // In the model's weight decimals.
  EXPECT_EQ(Cell(*D.Grid, 5, 1), report_text::Number(24.0, B.Ship.WeightDecimals()));
  EXPECT_EQ(Cell(*D.Grid, 6, 1), "2.000");
  EXPECT_EQ(Cell(*D.Grid, 7, 1), "3.000");
  EXPECT_EQ(Cell(*D.Grid, 8, 1), "4.000");
  // Column 4 counts the compartments that use the tank; none does yet.
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "0");
  EXPECT_EQ(Cell(*D.Grid, 5, 2), report_text::Number(0.0, B.Ship.WeightDecimals())) << "no mesh, no volume";
  EXPECT_EQ(Cell(*D.Grid, 6, 2), "0.000");
  TypeInto(*D.Grid, 1, 2, "Hopper");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Box", "Hopper"}));
}

TEST_F(ExternalTanksWindow, ARowInsertedAtTheTopMakesTheFirstTank) {
  for (const char* name : {"A", "B", "C"}) AddExternal(name);
  D.Prepare(B.Ship);
  test::PressKeyAt(*D.Grid, 1, 1, Qt::Key_Insert);
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "A", "B", "C"}));
  EXPECT_EQ(D.Grid->RowCount(), 5);
  // The row's object in column 0 ties it to its tank, so it must follow the new order too.
  EXPECT_EQ(D.Grid->Objects(0, 1), B.Ship.TankList().GetExternalTank(0));
}

TEST_F(ExternalTanksWindow, DeletingAUsedTankGivesItsCompartmentsTheirOwnBoundariesBack) {
  TNavoTankExternal* used = AddExternal("Used");
  BuildBoxMesh(used->Surface());
  auto* box = static_cast<TNavoTankBoxCompartment*>(B.CentreTank->Compartment(0));
  box->SetExternalTank(used);
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  // Marked solved by hand, so that the deletion can be seen to undo it.
  lc->SetSolved(true);
  D.Prepare(B.Ship);
  EXPECT_EQ(Cell(*D.Grid, 4, 1), "1");
  test::PressKeyAt(*D.Grid, 1, 1, Qt::Key_Delete);
  EXPECT_EQ(B.Ship.TankList().NumberOfExternalTanks(), 0);
  // The compartment must drop its pointer, because the tank it refers to no longer exists.
  EXPECT_EQ(box->ExternalTank(), nullptr);
  EXPECT_FALSE(lc->Solved());
  EXPECT_EQ(D.Grid->RowCount(), 1);
}

TEST_F(ExternalTanksWindow, ThePointEditorWorksOnACopyTakenBackOnOkOnly) {
  TNavoTankExternal* tank = AddExternal("Box");
  BuildBoxMesh(tank->Surface());
  {
    TNavoExternalTankEditDialog editor;
    editor.Prepare(tank->Surface());
    ASSERT_EQ(editor.Grid->RowCount(), 9) << "the eight corners, each once";
    EXPECT_EQ(Cell(*editor.Grid, 1, 0), "X");
    // Row 2 is point 1, the corner (2, 0, 0).
    EXPECT_EQ(Cell(*editor.Grid, 1, 2), "2.000") << "in the mesh's point order";
  }
  D.Prepare(B.Ship);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  // The steps are queued before the key press, because Return opens the editor modally and comes
  // back only when it closes. The final false cancels it, and true confirms it.
  WhenShown<TNavoExternalTankEditDialog>([](TNavoExternalTankEditDialog& E) { TypeInto(*E.Grid, 3, 8, "6"); }, false);
  test::PressKeyAt(*D.Grid, 3, 1, Qt::Key_Return);
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  WhenShown<TNavoExternalTankEditDialog>([](TNavoExternalTankEditDialog& E) { TypeInto(*E.Grid, 3, 8, "6"); }, true);
  test::PressKeyAt(*D.Grid, 3, 1, Qt::Key_Return);
  // Row 8 is point 7, the corner (2, 3, 4). Raising that one corner to Z 6 is enough to change the
  // height from 4 to 6, since the column shows the full extent.
  EXPECT_EQ(Cell(*D.Grid, 8, 1), "6.000");
  EXPECT_TRUE(B.Ship.FileChanged());
  TNavoPolyMesh open;
  open.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  TNavoExternalTankEditDialog editor;
  editor.Prepare(open);
  EXPECT_EQ(editor.Grid->RowCount(), 1) << "no crease edges, no points";
}

// Offers a compartment of the barge's centre tank with a known transverse curve of two points. A
// curve point keeps its two in-plane coordinates in X and Y whatever the plane, so for a
// transverse curve the field X holds the ship's Y and the field Y holds its Z.
class ExtrusionCurveWindow : public ::testing::Test {
 protected:
  ExtrusionCurveWindow() {
    Compartment = static_cast<TNavoTankExtrusionCompartment*>(B.CentreTank->AddNewCompartment(ctExtruded));
    Compartment->SetCurvePlanes();
    // Set after the planes, so these points replace whatever the curve held.
    Compartment->TrvCurve().Points = {{1, 1, 0}, {2, 2, 0}};
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTankExtrusionCompartment* Compartment = nullptr;
};

TEST_F(ExtrusionCurveWindow, ATransverseCurveIsHeadedYAndZAndCountsFromZero) {
  // The dialog edits the curve it is given in place, so the test hands it a copy and reads the
  // results from there.
  TNavoTankExtrusionCurve curve = Compartment->TrvCurve();
  curve.Points = {{1, 2, 0}};
  TNavoExtrusionCurveDialog d;
  d.Prepare(curve);
  EXPECT_EQ(d.PlaneType(), ptYZ);
  EXPECT_EQ(Cell(*d.Grid, 1, 0), "Y coordinate");
  EXPECT_EQ(Cell(*d.Grid, 2, 0), "Z coordinate");
  EXPECT_EQ(Cell(*d.Grid, 0, 1), "0");
  test::PressKeyAt(*d.Grid, 1, 1, Qt::Key_Insert);
  ASSERT_EQ(curve.Points.size(), 2u);
  EXPECT_EQ(curve.Points[0], (T3DCoordinate{0, 0, 0})) << "one point: the zero point before it";
  test::PressKeyAt(*d.Grid, 1, 2, Qt::Key_Insert);
  // Between two points the new one is their midpoint: (0, 0) and (1, 2) give (0.5, 1).
  EXPECT_EQ(curve.Points[1], (T3DCoordinate{0.5f, 1, 0}));
  // A comma is accepted as the decimal separator.
  TypeInto(*d.Grid, 2, 1, "3,5");
  EXPECT_FLOAT_EQ(curve.Points[0].Y, 3.5f);
  TNavoTankExtrusionCurve aft = Compartment->AftCurve();
  d.Prepare(aft);
  EXPECT_EQ(Cell(*d.Grid, 1, 0), "X coordinate");
  EXPECT_EQ(Cell(*d.Grid, 2, 0), "Z coordinate");
  aft.Points.clear();
  // The points were cleared behind the dialog's back, so the grid must be refreshed before the
  // next key. With no point rows left, Insert on the heading row adds the first point at zero.
  d.UpdateGrid();
  test::PressKeyAt(*d.Grid, 1, 0, Qt::Key_Insert);
  EXPECT_EQ(aft.Points, (std::vector<T3DCoordinate>{{0, 0, 0}}));
}

TEST_F(ExtrusionCurveWindow, TheCompartmentTakesTheCopyOnOkAndLeavesTheCurveOnCancel) {
  QWidget parent;
  // EditCurve opens its dialog through these installed windows, so they must be in place before
  // the first call.
  InstallTankEditWindows(&parent);
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  lc->SetSolved(true);
  // A copy, not a reference, which would follow the edit it is compared with.
  const std::vector<T3DCoordinate> before = Compartment->TrvCurve().Points;
  ASSERT_FALSE(before.empty());
  WhenShown<TNavoExtrusionCurveDialog>([](TNavoExtrusionCurveDialog& d) { TypeInto(*d.Grid, 1, 1, "7"); }, false);
  EXPECT_FALSE(Compartment->EditCurve(Compartment->TrvCurve()));
  EXPECT_EQ(Compartment->TrvCurve().Points, before);
  EXPECT_TRUE(lc->Solved());
  // Cleared so that the flag found set below can only come from the confirmed edit.
  B.Ship.SetFileChanged(false);
  WhenShown<TNavoExtrusionCurveDialog>([](TNavoExtrusionCurveDialog& d) { TypeInto(*d.Grid, 1, 1, "7"); }, true);
  EXPECT_TRUE(Compartment->EditCurve(Compartment->TrvCurve()));
  EXPECT_FLOAT_EQ(Compartment->TrvCurve().Points[0].X, 7.0f);
  // A confirmed curve leaves the compartment to be built again and makes solved load cases out of
  // date.
  EXPECT_FALSE(Compartment->Build());
  EXPECT_FALSE(lc->Solved());
  EXPECT_TRUE(B.Ship.FileChanged());
  // The parent is a local widget, so the windows are uninstalled before it is destroyed.
  InstallTankEditWindows(nullptr);
}

}  // namespace
}  // namespace navo
