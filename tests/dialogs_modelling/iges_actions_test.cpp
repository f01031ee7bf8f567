// The IGES actions of the main window with the modeller's own dialogs: the settings
// dialog as a user drives it, the surface export, and the import of that file with the
// question, the settings dialog's OK and Cancel, and Undo back to the same model.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/modelling/iges_import_settings_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "foundation/file_buffer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

TEST(IgesImportSettingsDialog, CaptionBoxesAndAnswers) {
  TNavoIGESImportSettingsDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "IGES surface import settings.");
  EXPECT_EQ(dialog.CheckBox1()->objectName().toStdString(), "CheckBox1");
  EXPECT_EQ(dialog.CheckBox1()->text().toStdString(), "Import interior points");
  EXPECT_EQ(dialog.CheckBox2()->text().toStdString(), "Set crease edges");
  EXPECT_TRUE(dialog.CheckBox1()->isChecked());
  EXPECT_TRUE(dialog.CheckBox2()->isChecked());
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.CheckBox1()->click();
    dialog.OKButton->click();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_FALSE(dialog.CheckBox1()->isChecked());
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.CancelButton->click(); });
  EXPECT_FALSE(dialog.Execute());
}

class IgesActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    QApplication::processEvents();
  }
  // The model's bytes without the preview picture, which shows the window as it is now.
  std::vector<uint8_t> ModelBytes() {
    form.NavoShip().ProjectSettings().FSavePreview = false;
    return test::ModelBytes(form.NavoShip());
  }
  // Presses a button of the settings dialog once it shows.
  void AnswerSettings(bool Ok, bool Interior = true) {
    QTimer::singleShot(0, [Ok, Interior] {
      auto* dialog = dynamic_cast<TNavoIGESImportSettingsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (!Interior) dialog->CheckBox1()->click();
      (Ok ? dialog->OKButton : dialog->CancelButton)->click();
    });
  }

  test::ScratchFolder folder{"navo_iges_actions"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(IgesActionsTest, ExportThenImportAndUndo) {
  for (const char* name : {"ImportIGES", "ExportIGES", "ExportIgesCurves"})
    EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
  const std::string file = folder.File("hull.igs");
  ui->FileAnswers = {file};
  form.Action("ExportIGES")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(ui->Shown.back().text.rfind("Exported ", 0), 0u);

  const std::vector<uint8_t> before = ModelBytes();
  const int32_t faces = form.NavoShip().Surface().NumberOfControlFaces();
  // Cancel in the settings dialog leaves the model as it was.
  ui->FileAnswers = {file};
  ui->Answers = {mrYes};
  AnswerSettings(false);
  form.Action("ImportIGES")->trigger();
  EXPECT_EQ(ModelBytes(), before);
  // Yes and OK without interior points: one quad per surface, as one undo step.
  ui->FileAnswers = {file};
  ui->Answers = {mrYes, mrNo};  // replace; do not save the changed model first
  AnswerSettings(true, false);
  form.Action("ImportIGES")->trigger();
  EXPECT_GT(form.NavoShip().Surface().NumberOfControlFaces(), 0);
  EXPECT_NE(form.NavoShip().Surface().NumberOfControlFaces(), faces);
  form.Action("Undo")->trigger();
  EXPECT_TRUE(ModelBytes() == before);
}

}  // namespace
}  // namespace navo
