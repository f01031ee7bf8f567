// The wave-field import as a layer at the design waterline, one undo step, in the model's
// units; refused files that change nothing; and the imperial export that leaves the
// units and both undo lists as they were.
#include <cmath>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/colors.h"
#include "support/model_bytes.h"

namespace navo::test {
namespace {

// A rectangular patch of 3 positions (10, 20, 30) and 4 rows read of 8: y 6, 4, 2, then
// the centre line; the first row flat, elevations of the others 0.1 · row.
constexpr const char* kWaves =
    "RECTANGULAR PATCH\n\n 3.5 \n\n0.0, 40.0, 3\n\n0.0, 8.0, 8\n\n\n\n\n\n"
    "x, 10.0, 20.0, 30.0,\n"
    "6.0, 0.0, 0.0, 0.0,\n"
    "4.0, 0.1, 0.1, 0.1,\n"
    "2.0, 0.2, 0.2, 0.2,\n"
    "1.0, 0.3, 0.3, 0.3\n";

class MichletCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  bool Import(const std::string& Text) {
    const std::string file = folder.File("waves.mlt");
    WriteText(file, Text);
    dialogs.FileNameAnswers = {file};
    return edit.Exchange().File_ImportMichletWaves();
  }
};

TEST_F(MichletCommandsTest, TheWaveFieldIsALayerAtTheWaterlineAsOneStep) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  const int32_t points = surface.NumberOfControlPoints(), faces = surface.NumberOfControlFaces();
  const int32_t layers = surface.NumberOfLayers(), steps = ship.UndoCount();
  const std::vector<uint8_t> before = ModelBytes(ship);
  T3DCoordinate min, max;
  ship.Extents(min, max);
  ASSERT_TRUE(Import(kWaves));
  ASSERT_EQ(surface.NumberOfControlPoints(), points + 12);
  ASSERT_EQ(surface.NumberOfLayers(), layers + 1);
  const TNavoSubdivisionLayer& layer = *surface.GetLayer(layers);
  EXPECT_EQ(layer.Name(), "Michlet waves, speed=3.5 m/s");
  EXPECT_EQ(layer.Color(), RGBColor(0, 255, 255));
  EXPECT_FALSE(layer.UseInHydrostatics());
  EXPECT_FALSE(layer.ShowInLinesplan());
  EXPECT_FALSE(layer.UseForIntersections());
  EXPECT_EQ(layer.Count(), 6);  // 3 row gaps × 2 position gaps
  EXPECT_EQ(surface.NumberOfControlFaces(), faces + 6);
  const float l = ship.ProjectSettings().ProjectLength(), t = ship.ProjectSettings().ProjectDraft();
  // Row 0, position 30: aft of the midship by the file's x, at the waterline.
  const TNavoSubdivisionControlPoint& first = *surface.GetControlPoint(points + 2);
  EXPECT_NEAR(first.Coordinate().X, l / 2 - 30, 1e-4);
  EXPECT_NEAR(first.Coordinate().Y, 6, 1e-6);
  EXPECT_NEAR(first.Coordinate().Z, min.Z + t, 1e-4);
  // The last row on the centre line, raised by its elevation.
  const TNavoSubdivisionControlPoint& last = *surface.GetControlPoint(points + 9);
  EXPECT_EQ(last.Coordinate().Y, 0.0f);
  EXPECT_NEAR(last.Coordinate().Z, min.Z + t + 0.3, 1e-4);
  // The patch's four corners keep their place; the edge points between them do not.
  EXPECT_EQ(first.VertexType(), svCorner);
  EXPECT_EQ(last.VertexType(), svCorner);
  EXPECT_NE(surface.GetControlPoint(points + 1)->VertexType(), svCorner);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ModelBytes(ship) == before);
}

TEST_F(MichletCommandsTest, AFeetModelTakesTheMetresOfTheFileInFeet) {
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  const int32_t points = ship.Surface().NumberOfControlPoints();
  std::string text = kWaves;
  text.replace(text.find("x, 10.0, 20.0, 30.0,"), 20, "x, 10.0, 10.0, 10.0,");
  ASSERT_TRUE(Import(text));
  const float l = ship.ProjectSettings().ProjectLength();
  const T3DCoordinate p = ship.Surface().GetControlPoint(points + 3)->Coordinate();
  EXPECT_NEAR(p.X, l / 2 - 32.8083, 1e-3);
  EXPECT_NEAR(p.Y, 4 / 0.304801, 1e-4);
}

TEST_F(MichletCommandsTest, ARefusedFileIsShownWithItsLineAndChangesNothing) {
  const std::vector<uint8_t> before = ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  std::string text = kWaves;
  text.replace(text.find("0.2, 0.2, 0.2"), 3, "nan");
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Shown;
  };
  for (const TCase& c : {TCase{"NaN", text, "Error on line 16 in file "},
                         TCase{"unknown first line", "WAVES\n", "Error on line 1 in file "},
                         TCase{"empty", "", "waves.mlt"}}) {
    SCOPED_TRACE(c.Name);
    ui->Shown.clear();
    EXPECT_FALSE(Import(c.Text));
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_NE(ui->Shown[0].text.find(c.Shown), std::string::npos) << ui->Shown[0].text;
    EXPECT_NE(ui->Shown[0].text.find(folder.File("waves.mlt")), std::string::npos);
    EXPECT_TRUE(ModelBytes(ship) == before);
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
  }
}

TEST_F(MichletCommandsTest, TheImperialExportKeepsTheUnitsAndBothUndoLists) {
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  // One step to undo and one to redo.
  edit.CreateUndoObject("first");
  ship.ProjectSettings().SetProjectDraft(3);
  edit.CreateUndoObject("second");
  ship.ProjectSettings().SetProjectDraft(4);
  edit.Undo();
  ASSERT_TRUE(edit.CanRedo());
  const int32_t steps = ship.UndoCount(), position = ship.UndoPosition();
  const std::vector<uint8_t> before = ModelBytes(ship);
  dialogs.MichletAnswers = {[](TNavoShip&, TNavoMichletInput&) { return true; }};
  dialogs.FileNameAnswers = {folder.File("out.mlt")};
  ASSERT_TRUE(edit.Exchange().File_ExportMichlet());
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuImperial_FT);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ship.UndoPosition(), position);
  EXPECT_TRUE(edit.CanRedo());
  EXPECT_TRUE(ModelBytes(ship) == before);
  edit.Redo();
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectDraft(), 4);
}

}  // namespace
}  // namespace navo::test
