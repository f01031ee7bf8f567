// The mesh-file actions of the main window on the default hull: STL and OBJ exports
// through the file dialog, the STL and VRML imports with the unsaved-model question, and
// Undo back to the same model.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/modelling/main_form.h"
#include "exchange/formats/stl_reader.h"
#include "exchange/formats/vrml_reader.h"
#include "foundation/file_buffer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

class MeshFileActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = SetVRMLReaderFactory({});
    InstallVRMLReader();
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    QApplication::processEvents();
  }
  void TearDown() override { SetVRMLReaderFactory(previous); }
  std::vector<uint8_t> ModelBytes() {
    form.NavoShip().ProjectSettings().FSavePreview = false;
    return test::ModelBytes(form.NavoShip());
  }

  TVRMLReaderFactory previous;
  test::ScratchFolder folder{"navo_mesh_actions"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(MeshFileActionsTest, ExportsThenImportsAndUndo) {
  for (const char* name : {"ExportSTL", "ExportObj", "ImportSTL", "ImportVRML"})
    EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
  const std::string stl = folder.File("hull.stl"), obj = folder.File("hull.obj");
  ui->FileAnswers = {stl};
  form.Action("ExportSTL")->trigger();
  const TNavoSTLReadResult exported = LoadSTLFile(stl);
  ASSERT_TRUE(exported.Ok) << exported.Error;
  EXPECT_EQ(exported.Form, TNavoSTLForm::Binary);
  ui->FileAnswers = {obj};
  form.Action("ExportObj")->trigger();
  EXPECT_TRUE(std::filesystem::exists(obj));

  const std::vector<uint8_t> before = ModelBytes();
  form.NavoShip().SetFileChanged(true);
  ui->FileAnswers = {stl};
  ui->Answers = {mrNo};  // do not save the changed model first
  form.Action("ImportSTL")->trigger();
  EXPECT_EQ(form.NavoShip().Surface().NumberOfControlFaces(), static_cast<int32_t>(exported.Facets.size()));
  EXPECT_FALSE(form.NavoShip().FilenameSet());
  form.Action("Undo")->trigger();
  EXPECT_TRUE(ModelBytes() == before);

  // A refused VRML file is shown and changes nothing.
  const std::string wrl = folder.File("open.wrl");
  std::ofstream(wrl) << "#VRML V1.0 ascii\nSeparator {\n";
  ui->FileAnswers = {wrl};
  form.Action("ImportVRML")->trigger();
  EXPECT_EQ(ui->Shown.back().text, wrl + ":\nUnexpected end of file!");
  EXPECT_TRUE(ModelBytes() == before);
}

}  // namespace
}  // namespace navo
