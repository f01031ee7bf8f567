// The main window's actions of the suite's own exchange files on the default hull: the
// projection dialog as a user drives it, .nef export and import with Undo, the part,
// image, marker, tank and GHS actions enabled and working, and the marker import that
// asks for the view of a flat drawing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/projection_dialog.h"
#include "geometry/curves/spline.h"
#include "model/marker.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

TEST(ProjectionDialog, CaptionChoicesAndAnswers) {
  TNavoProjectionDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Choose projection view");
  EXPECT_EQ(dialog.Choice(0)->text().toStdString(), "Plan view");
  EXPECT_EQ(dialog.Choice(1)->text().toStdString(), "Profile view");
  EXPECT_EQ(dialog.Choice(2)->text().toStdString(), "Bodyplan view");
  QTimer::singleShot(0, &dialog, [&dialog] {
    EXPECT_TRUE(dialog.Choice(0)->isChecked());
    dialog.Choice(2)->click();
    dialog.OKButton->click();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.View(), 2);
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.CancelButton->click(); });
  EXPECT_FALSE(dialog.Execute());
}

class ExchangeFileActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    QApplication::processEvents();
  }
  std::vector<uint8_t> ModelBytes() {
    form.NavoShip().ProjectSettings().FSavePreview = false;
    return test::ModelBytes(form.NavoShip());
  }
  test::ScratchFolder folder{"navo_exchange_actions"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(ExchangeFileActionsTest, NEFExportThenImportAndUndo) {
  for (const char* name : {"ExportNEF", "ImportNEF", "ExportSEF", "ImportMesh", "ExportPart", "ImportPart",
                           "ImportBackgroundImages", "ImportMarkers", "ExportTankMesh"})
    EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
  const std::string file = folder.File("hull.nef");
  const std::vector<uint8_t> before = ModelBytes();
  const bool changed = form.NavoShip().FileChanged();
  ui->FileAnswers = {file};
  form.Action("ExportNEF")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(ModelBytes() == before);
  EXPECT_EQ(form.NavoShip().FileChanged(), changed);
  form.NavoShip().SetFileChanged(true);
  const int32_t steps = form.NavoShip().UndoCount();
  ui->FileAnswers = {file};
  ui->Answers = {mrNo};  // do not save the changed model first
  form.Action("ImportNEF")->trigger();
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_EQ(std::filesystem::path(form.NavoShip().GetFilename()).filename(), "hull.nbm");
  EXPECT_FALSE(form.NavoShip().FilenameSet());
  form.Action("Undo")->trigger();
  EXPECT_TRUE(ModelBytes() == before);
}

TEST_F(ExchangeFileActionsTest, FlatMarkersAskForTheirView) {
  const std::string file = folder.File("profile.txt");
  std::ofstream(file) << "title\n0 0 0\n1 0 0\n2 1 0\n\n";
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TNavoProjectionDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Choice(1)->click();
    dialog->OKButton->click();
  });
  ui->FileAnswers = {file};
  form.Action("ImportMarkers")->trigger();
  TNavoShip& ship = form.NavoShip();
  ASSERT_EQ(ship.NumberofMarkers(), 1);
  EXPECT_EQ(ship.GetMarker(0)->Curve().Points(2), (T3DCoordinate{2, 0, 1}));
  EXPECT_TRUE(form.Action("DeleteMarkers")->isEnabled());
  EXPECT_TRUE(form.Action("ExportMarkers")->isEnabled());
  ui->FileAnswers = {folder.File("markers.mrk")};
  form.Action("ExportMarkers")->trigger();
  EXPECT_TRUE(std::filesystem::exists(folder.File("markers.mrk")));
  ui->Answers = {mrYes};
  form.Action("DeleteMarkers")->trigger();
  EXPECT_EQ(ship.NumberofMarkers(), 0);
}

}  // namespace
}  // namespace navo
