// The chine import driven through the main window's action with the modeller's own
// dialogs answered by the headless host: the hull built in the open windows as one undo
// step, and a bad file reported with the model left as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <fstream>
#include <string>

#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A punt: a flat bottom edge in the centre plane, a chine and a sheer.
constexpr const char* kPuntChineFile =
    "0\n"
    "0 0 0.3\n4 0 0\n8 0 0\n12 0 0.5\n"
    "\n"
    "0 1.4 0.3\n4 1.6 0\n8 1.5 0\n12 0.8 0.5\n"
    "\n"
    "0 1.6 1.2\n4 1.9 1.1\n8 1.8 1.1\n12 1.0 1.6\n";

class ImportActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    QApplication::processEvents();
  }
  std::string ChineFile(const std::string& Text) {
    const std::string name = folder.File("punt.txt");
    std::ofstream(name, std::ios::binary | std::ios::trunc) << Text;
    return name;
  }

  test::ScratchFolder folder{"navo_import_actions"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(ImportActionsTest, ChinesBuildTheHullInTheOpenWindowsAsOneStep) {
  QAction* action = form.Action("ImportChines");
  EXPECT_TRUE(action->isEnabled());
  EXPECT_EQ(action->statusTip().toStdString(), "Build a hull from chines read from a file.");
  const int32_t steps = form.NavoShip().UndoCount();
  ui->FileAnswers = {ChineFile(kPuntChineFile)};
  ui->InputAnswers = {std::string("4")};
  action->trigger();
  ASSERT_GE(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::OpenFileDialog);
  EXPECT_EQ(ui->Shown[0].text, "Text files (*.txt)|*.txt");
  const TNavoSubdivisionSurface& surface = form.NavoShip().Surface();
  ASSERT_EQ(surface.NumberOfLayers(), 3);  // two strakes and the closing layer
  EXPECT_EQ(surface.GetLayer(2)->Name(), "Close hull");
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_EQ(form.Action("Undo")->text().toStdString(), "Undo import chines");
  EXPECT_TRUE(form.windowTitle().endsWith(" *"));
  EXPECT_EQ(form.HullWindows().size(), 4u);
  // The views frame the new hull: its bow end is in the profile window.
  for (TNavoHullWindow* window : form.HullWindows()) {
    if (window->Viewport()->ViewType() != fvProfile) continue;
    window->Viewport()->PanelPaint();
    const TPoint bow = window->Viewport()->Project(T3DCoordinate{12.0f, 0.0f, 1.6f});
    EXPECT_GE(bow.X, 0);
    EXPECT_LE(bow.X, window->Viewport()->Width());
  }
  form.Action("Undo")->trigger();
  EXPECT_EQ(form.NavoShip().Surface().NumberOfControlPoints(), 30);  // the default hull again
}

TEST_F(ImportActionsTest, ABadFileIsReportedAndTheModelStays) {
  const int32_t points = form.NavoShip().Surface().NumberOfControlPoints();
  const int32_t steps = form.NavoShip().UndoCount();
  ui->FileAnswers = {ChineFile("0\n0 0 0\n4 0 zero\n")};
  form.Action("ImportChines")->trigger();
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[1].dialog.Msg.rfind("Error on line 3 in file ", 0), 0u) << ui->Shown[1].dialog.Msg;
  EXPECT_EQ(form.NavoShip().Surface().NumberOfControlPoints(), points);
  EXPECT_EQ(form.NavoShip().UndoCount(), steps);
  EXPECT_FALSE(form.windowTitle().endsWith(" *"));
}

}  // namespace
}  // namespace navo
