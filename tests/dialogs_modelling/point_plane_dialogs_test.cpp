// The dialogs of the plane and layer point commands: the plane read from the radio buttons
// and the typed distance, the range shown along the chosen axis, and the second layer list
// that leaves out the first choice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <string>

#include "controls/num_input.h"
#include "dialogs/modelling/insert_plane_dialog.h"
#include "geometry/coordinates.h"
#include "dialogs/modelling/intersect_layer_dialog.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

TEST(InsertPlaneDialog, PlaneAndRangeFollowTheChosenAxis) {
  TNavoInsertPlaneDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Insert multiple points");
  dialog.SetRange({1.0f, -2.0f, 0.5f}, {12.0f, 2.0f, 3.0f});
  EXPECT_TRUE(dialog.RadioButton(0)->isChecked());
  EXPECT_TRUE(dialog.GetCreateControlcurve());
  EXPECT_EQ(dialog.MinLabel()->text().toStdString(), "1.0001");
  EXPECT_EQ(dialog.MaxLabel()->text().toStdString(), "12.0001");
  EXPECT_EQ(dialog.GetPlane(), (T3DPlane{1.0f, 0.0f, 0.0f, 0.0f}));
  const struct {
    int32_t Radio;
    const char* Typed;
    T3DPlane Plane;
    const char* Min;
  } cases[] = {{2, "1.5", {0.0f, 1.0f, 0.0f, -1.5f}, "-1.9999"},
               {1, "-0.25", {0.0f, 0.0f, 1.0f, 0.25f}, "0.5001"},
               {1, "-", {0.0f, 0.0f, 1.0f, 0.25f}, "0.5001"}};  // a lone sign keeps the last number
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    dialog.RadioButton(c.Radio)->setChecked(true);
    dialog.Distance()->setText(c.Typed);
    EXPECT_EQ(dialog.GetPlane(), c.Plane);
    EXPECT_EQ(dialog.MinLabel()->text().toStdString(), c.Min);
  }
  dialog.ControlCurveBox()->setChecked(false);
  EXPECT_FALSE(dialog.GetCreateControlcurve());
}

TEST(InsertPlaneDialog, ADistanceBeyondTheFloatRangeIsPassedOnNotMadeZero) {
  // The command refuses a plane that is not a number with its own message; a plane at 0
  // would quietly cut the model somewhere else.
  TNavoInsertPlaneDialog dialog;
  dialog.RadioButton(0)->setChecked(true);
  const std::string huge = "1" + std::string(40, '0');
  for (const std::string& typed : {huge, "-" + huge}) {
    SCOPED_TRACE(typed);
    dialog.Distance()->setText(QString::fromStdString(typed));
    const T3DPlane plane = dialog.GetPlane();
    EXPECT_TRUE(std::isinf(plane.d));
    EXPECT_EQ(std::signbit(plane.d), typed[0] != '-');
    EXPECT_FALSE(IsFinite(plane));
  }
}

TEST(IntersectLayerDialog, TheSecondListLeavesOutTheFirstChoice) {
  TNavoSubdivisionSurface surface;
  std::vector<TNavoSubdivisionLayer*> layers = {surface.AddNewLayer(), surface.AddNewLayer(), surface.AddNewLayer()};
  TNavoIntersectLayerDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Intersect two layers.");
  dialog.SetLayers(layers);
  EXPECT_EQ(dialog.ComboBox1()->count(), 3);
  EXPECT_EQ(dialog.ComboBox2()->count(), 2);
  EXPECT_EQ(dialog.GetLayer1(), layers[0]);
  EXPECT_EQ(dialog.GetLayer2(), layers[1]);
  dialog.ComboBox2()->setCurrentIndex(1);
  EXPECT_EQ(dialog.GetLayer2(), layers[2]);
  // Choosing the third first keeps the second list's place, which now holds the second.
  dialog.ComboBox1()->setCurrentIndex(2);
  EXPECT_EQ(dialog.GetLayer1(), layers[2]);
  EXPECT_EQ(dialog.GetLayer2(), layers[1]);
  dialog.SetLayers({});
  EXPECT_EQ(dialog.GetLayer1(), nullptr);
  EXPECT_EQ(dialog.GetLayer2(), nullptr);
}

}  // namespace
}  // namespace navo
