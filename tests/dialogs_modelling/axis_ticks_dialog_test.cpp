// The axis-ticks dialogs of the point commands: their captions and boxes, all ticked at
// first, and the ticks set and read back.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "dialogs/modelling/axis_ticks_dialog.h"

namespace navo {
namespace {

TEST(AxisTicksDialog, CaptionsBoxesAndTicks) {
  const struct {
    TNavoAxisTicksKind Kind;
    const char* Caption;
    const char* Boxes[3];
  } cases[] = {
      {TNavoAxisTicksKind::CopyValues, "Copy values.", {"Copy X - coordinate", "Copy Y - coordinate", "Copy Z - coordinate"}},
      {TNavoAxisTicksKind::ProjectPoints,
       "Project points on a line.",
       {"Adjust X-coordinate", "Adjust Y-coordinate", "Adjust Z-coordinate"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    TNavoAxisTicksDialog dialog(c.Kind);
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.Caption);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(dialog.CheckBox(i)->objectName().toStdString(), "CheckBox" + std::to_string(i + 1));
      EXPECT_EQ(dialog.CheckBox(i)->text().toStdString(), c.Boxes[i]);
      EXPECT_TRUE(dialog.CheckBox(i)->isChecked());
    }
    dialog.SetTicks(false, true, false);
    dialog.CheckBox(2)->click();
    bool x = true, y = false, z = false;
    dialog.Ticks(x, y, z);
    EXPECT_FALSE(x);
    EXPECT_TRUE(y);
    EXPECT_TRUE(z);
  }
}

}  // namespace
}  // namespace navo
