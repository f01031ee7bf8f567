// The layer picker on a model of two layers meeting at a seam (and an empty third one):
// what it lists, what ticking selects live in either mode, what Cancel leaves, and how a
// kept picker follows changed layers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "controls/check_list_box.h"
#include "dialogs/modelling/select_layers_dialog.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "model/display.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

class SelectLayersDialogTest : public ::testing::Test {
 protected:
  // Two patches of 2 × 2 faces, one per layer, sharing the three points of the seam at
  // X = 2; a third layer stays empty.
  void SetUp() override {
    TNavoSubdivisionSurface& surface = ship.Surface();
    first = surface.ActiveLayer();
    second = surface.AddNewLayer();
    surface.AddNewLayer();
    TNavoSubdivisionControlPoint* p[3][5];
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t j = 0; j < 5; ++j)
        p[i][j] = surface.AddControlPoint(T3DCoordinate{static_cast<float>(j), static_cast<float>(i), 0});
    for (int32_t i = 1; i < 3; ++i)
      for (int32_t j = 1; j < 5; ++j)
        surface.AddControlFace({p[i - 1][j - 1], p[i - 1][j], p[i][j], p[i][j - 1]}, true, j <= 2 ? first : second);
    surface.Initialize(1, 1, 1);
    seam = p[1][2];
    inner = p[1][1];
    ship.Display().SetShowNormals(true);
    ship.Display().SetShowInteriorEdges(false);
    ship.Display().SetShowControlNet(false);
    ship.SetFileChanged(false);
  }
  bool Run(TNavoSelectMode Mode, const std::function<void()>& Drive) {
    QTimer::singleShot(0, &dialog, Drive);
    return dialog.Execute(ship, Mode);
  }
  int32_t SelectedFacesOf(const TNavoSubdivisionLayer* Layer) const {
    int32_t n = 0;
    for (const TNavoSubdivisionControlFace* face : Layer->Faces()) n += face->Selected();
    return n;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoSelectLayersDialog dialog;
  TNavoSubdivisionLayer* first = nullptr;
  TNavoSubdivisionLayer* second = nullptr;
  TNavoSubdivisionControlPoint* seam = nullptr;
  TNavoSubdivisionControlPoint* inner = nullptr;
};

TEST_F(SelectLayersDialogTest, FacesModeSelectsLiveAndCancelKeepsTheSelectionButNotTheDisplay) {
  bool interiorWhileOpen = true, normalsWhileOpen = true, boxShown = true;
  int32_t listed = 0, selectedWhileOpen = 0;
  const bool ok = Run(TNavoSelectMode::fsFaces, [&] {
    listed = dialog.LayerBox()->Count();
    interiorWhileOpen = ship.Display().ShowInteriorEdges();
    normalsWhileOpen = ship.Display().ShowNormals();
    boxShown = dialog.SharedPointsBox()->isVisible();
    dialog.LayerBox()->SetChecked(0, false);
    selectedWhileOpen = SelectedFacesOf(second);
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(listed, 2);  // the empty layer is not listed
  EXPECT_TRUE(interiorWhileOpen);
  EXPECT_FALSE(normalsWhileOpen);
  EXPECT_FALSE(boxShown);
  EXPECT_EQ(selectedWhileOpen, 4);  // every visible layer starts ticked
  EXPECT_EQ(SelectedFacesOf(first), 0);
  EXPECT_EQ(SelectedFacesOf(second), 4);
  EXPECT_FALSE(ship.Display().ShowInteriorEdges());
  EXPECT_TRUE(ship.Display().ShowNormals());
  EXPECT_FALSE(ship.FileChanged());
  std::vector<void*> faces;
  dialog.ExtractSelectedFaces(faces);
  EXPECT_EQ(faces.size(), 4u);
}

TEST_F(SelectLayersDialogTest, PointsOnTheSeamCountOnlyWithTheSharedPointsBox) {
  bool seamAlone = true, seamShared = false, boxShown = false;
  EXPECT_TRUE(Run(TNavoSelectMode::fsPoints, [&] {
    boxShown = dialog.SharedPointsBox()->isVisible();
    dialog.LayerBox()->SetChecked(1, false);
    seamAlone = seam->Selected();
    dialog.SharedPointsBox()->setChecked(true);
    seamShared = seam->Selected();
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(boxShown);
  EXPECT_FALSE(seamAlone);
  EXPECT_TRUE(seamShared);
  EXPECT_TRUE(inner->Selected());
  std::vector<void*> points;
  dialog.ExtractSelectedPoints(points);
  EXPECT_EQ(points.size(), 9u);  // the first strip's six and the seam's three
  EXPECT_FALSE(ship.Display().ShowControlNet());
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(SelectLayersDialogTest, AKeptPickerKeepsItsTicksAndDropsADeletedLayer) {
  Run(TNavoSelectMode::fsNone, [&] {
    dialog.LayerBox()->SetChecked(0, false);
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  });
  EXPECT_FALSE(dialog.LayerChecked(0));
  EXPECT_EQ(SelectedFacesOf(first), 0);  // fsNone selects nothing
  Run(TNavoSelectMode::fsNone, [&] { QTest::mouseClick(dialog.OKButton, Qt::LeftButton); });
  ASSERT_EQ(dialog.NumberOfLayers(), 2);
  EXPECT_FALSE(dialog.LayerChecked(0));
  EXPECT_TRUE(dialog.LayerChecked(1));
  // The first layer's faces go and the layer with them.
  for (int32_t i = first->Count() - 1; i >= 0; --i) first->Items(i)->Delete();
  first->Delete();
  int32_t listed = -1;
  Run(TNavoSelectMode::fsFaces, [&] {
    listed = dialog.LayerBox()->Count();
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(listed, 1);
  ASSERT_EQ(dialog.NumberOfLayers(), 1);
  EXPECT_EQ(dialog.Layer(0), second);
  EXPECT_TRUE(dialog.LayerChecked(0));
}

TEST_F(SelectLayersDialogTest, NoLayerWithFacesListsNothing) {
  ship.Surface().Clear();
  int32_t listed = -1;
  EXPECT_TRUE(Run(TNavoSelectMode::fsFaces, [&] {
    listed = dialog.LayerBox()->Count();
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  }));
  EXPECT_EQ(listed, 0);
  std::vector<void*> faces;
  dialog.ExtractSelectedFaces(faces);
  EXPECT_TRUE(faces.empty());
}

}  // namespace
}  // namespace navo
