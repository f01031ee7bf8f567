// The lighting dialog on a viewport: it shows the lights, writes each change into the
// viewport at once, and Cancel restores every light.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/render/lighting_dialog.h"
#include "render/lighting_editor.h"
#include "render/viewport.h"

namespace navo {
namespace {

struct TDialogFixture {
  TNavoViewport Viewport;
  int Repaints = 0;
  TDialogFixture() {
    // The viewport starts with two lights of its own, so this one is index 2, "Light 3" in the
    // dialog, with intensity 40 and switched off.
    Viewport.Lights().push_back(TNavoLight{{1, 2, 3}, {}, 40, false, false});
    // The callback captures this, so the fixture must stay where it was built.
    Viewport.OnInvalidate = [this] { ++Repaints; };
  }
};

TEST(LightingDialog, ShowsTheLightsAndAppliesChangesAtOnce) {
  TDialogFixture f;
  TNavoLightingDialog dialog;
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.Caption(), "Lighting properties");
    ASSERT_EQ(dialog.ComboBox1->count(), 3);
    EXPECT_EQ(dialog.ComboBox1->itemText(2).toStdString(), "Light 3");
    EXPECT_EQ(dialog.NumInput1->text().toStdString(), "50.00");
    dialog.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(dialog.NumInput4->text().toStdString(), "40");
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    // Counted after the light is picked, so that a higher number below comes from the edits
    // themselves.
    const int before = f.Repaints;
    dialog.NumInput2->setText("7.5");
    dialog.CheckBox1->setChecked(true);
    EXPECT_FLOAT_EQ(f.Viewport.Lights()[2].UserPosition.Y, 7.5f);
    EXPECT_TRUE(f.Viewport.Lights()[2].Enabled);
    EXPECT_GT(f.Repaints, before);
    dialog.OKButtonClick();
  });
  EXPECT_TRUE(dialog.Execute(f.Viewport));
  EXPECT_FLOAT_EQ(f.Viewport.Lights()[2].UserPosition.Y, 7.5f);
  EXPECT_TRUE(f.Viewport.Lights()[2].Enabled);
}

TEST(LightingDialog, CancelRestoresEveryLight) {
  TDialogFixture f;
  const TNavoLightsArray before = f.Viewport.Lights();
  InstallLightingDialog();
  // EditLights brings up the dialog itself, so the steps find it as the active modal widget once
  // its loop runs.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TNavoLightingDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->NumInput4->setText("200");
    // A second light is edited too: Cancel has to restore more than the light last selected.
    dialog->ComboBox1->setCurrentIndex(1);
    dialog->NumInput4->setText("9");
    dialog->CheckBox2->setChecked(false);
    EXPECT_EQ(f.Viewport.Lights()[0].Intensity, 200);
    EXPECT_EQ(f.Viewport.Lights()[1].Intensity, 9);
    dialog->CancelButtonClick();
  });
  EXPECT_FALSE(f.Viewport.EditLights());
  EXPECT_EQ(f.Viewport.Lights(), before);
  // An empty editor takes the dialog out again, and EditLights then returns false. Left installed,
  // it would open a modal dialog here with nothing queued to close it.
  InstallLightingEditor({});
  EXPECT_FALSE(f.Viewport.EditLights());
}

}  // namespace
}  // namespace navo
