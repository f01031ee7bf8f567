// The IGES commands on a real model: the surface export leaves the model alone and
// counts mirrored copies; the lines export; the import of B-spline surfaces with its
// questions, layers, units and undo step, and files that change nothing.
#include <cmath>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/iges_list.h"
#include "foundation/file_buffer.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "support/iges_files.h"

namespace navo::test {
namespace {

class IgesCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    ship.SetFileChanged(false);
    ship.MarkSaved();
    steps = ship.UndoCount();
  }
  int32_t steps = 0;
  std::string LastMessage() { return ui->Shown.empty() ? std::string() : ui->Shown.back().text; }
  int32_t SurfacesIn(const std::string& File) {
    TNavoIGESList list;
    TNavoNotices notices;
    EXPECT_EQ(list.LoadFromFile(File, notices), TNavoIGESLoadStatus::Loaded);
    int32_t n = 0;
    for (int32_t i = 0; i < list.Count(); ++i) n += list.Entity(i)->EntityNumber() == 128;
    return n;
  }
  std::string file = folder.File("hull.igs");
};

TEST_F(IgesCommandsTest, SurfaceExportLeavesTheModelAloneAndCountsMirroredCopies) {
  ship.Surface().SetDesiredSubdivisionLevel(2);
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  dialogs.FileNameAnswers = {folder.File("hull")};
  ASSERT_TRUE(edit.Exchange().File_ExportIGES());
  const int32_t oneSide = SurfacesIn(file);
  EXPECT_GT(oneSide, 0);
  EXPECT_EQ(LastMessage(), "Exported " + std::to_string(oneSide) + " surfaces.");
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ship.Surface().DesiredSubdivisionLevel(), 2);
  EXPECT_EQ(ship.Surface().SubdivisionMode(), fmQuadTriangle);
  EXPECT_TRUE(ship.Surface().ProjectToLimitSurface);
  EXPECT_EQ(ship.Preferences().ExportDirectory(), folder.Path().string());

  ship.Display().SetModelView(mvBoth);
  ship.SetFileChanged(false);
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportIGES());
  EXPECT_EQ(SurfacesIn(file), 2 * oneSide);
  EXPECT_EQ(LastMessage(), "Exported " + std::to_string(2 * oneSide) + " surfaces.");
  EXPECT_FALSE(ship.FileChanged());

  // Cancel writes nothing.
  std::filesystem::remove(file);
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Exchange().File_ExportIGES());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IgesCommandsTest, LinesExportWritesTheShownStations) {
  ASSERT_NE(Intersection_Add(edit, fiStation, 4.0f), nullptr);
  ASSERT_NE(Intersection_Add(edit, fiStation, 8.0f), nullptr);
  ship.Display().SetShowStations(true);
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportIGES_Lines());
  TNavoIGESList list;
  TNavoNotices notices;
  ASSERT_EQ(list.LoadFromFile(file, notices), TNavoIGESLoadStatus::Loaded);
  ASSERT_GE(list.Count(), 2);
  // The section points are control points: how far each curve strays from the
  // polygons of the lines shown.
  std::vector<const TNavoSpline*> lines;
  const TNavoDisplay& display = ship.Display();
  for (auto [family, shown] : {std::pair{&ship.Stations(), display.ShowStations()},
                               std::pair{&ship.Buttocks(), display.ShowButtocks()},
                               std::pair{&ship.Waterlines(), display.ShowWaterlines()},
                               std::pair{&ship.Diagonals(), display.ShowDiagonals()}})
    for (int32_t i = 0; shown && i < family->Count(); ++i)
      for (int32_t c = 0; c < (*family)[i]->Count(); ++c) lines.push_back((*family)[i]->Items(c));
  double stray = 0.0;
  for (int32_t curve = 0; curve < list.Count(); ++curve) {
    auto* written = static_cast<TNavoIgesEntity_126*>(list.Entity(curve));
    EXPECT_EQ(written->ColorRef(), 1);
    for (int32_t k = 0; k <= 100; ++k) {
      const T3DCoordinate p = written->Value(k / 100.0f);
      double nearest = 1e30;
      for (const TNavoSpline* spline : lines)
        for (int32_t i = 0; i + 1 < spline->NumberOfPoints(); ++i) {
          const T3DCoordinate a = spline->Points(i), ab = VectorDifference(spline->Points(i + 1), a);
          const double len = DotProduct(ab, ab);
          const double t = len > 0 ? std::clamp(DotProduct(VectorDifference(p, a), ab) / len, 0.0, 1.0) : 0.0;
          const T3DCoordinate q = {static_cast<float>(a.X + t * ab.X), static_cast<float>(a.Y + t * ab.Y),
                                   static_cast<float>(a.Z + t * ab.Z)};
          nearest = std::min(nearest, static_cast<double>(PointDistance(p, q)));
        }
      stray = std::max(stray, nearest);
    }
  }
  EXPECT_LT(stray, 0.05);
  std::printf("[ figures  ] %d line curves stray at most %.4g (model units) from the section polygons\n",
              list.Count(), stray);
}

class IgesImportTest : public IgesCommandsTest {
 protected:
  bool Import(const std::string& Text, std::deque<int32_t> Answers = {}, std::array<bool, 2> Settings = {true, true}) {
    WriteText(file, Text);
    dialogs.FileNameAnswers = {file};
    dialogs.IGESSettingsAnswers = {Settings};
    ui->Answers = std::move(Answers);
    return edit.Exchange().File_ImportIGES();
  }
  // Two 3 × 2 surfaces sharing one colour definition and one with colour 5, in mm.
  static std::string ThreeSurfaces(const std::string& Global) {
    std::vector<float> a, b, c;
    for (int32_t r = 0; r < 2; ++r)
      for (int32_t col = 0; col < 3; ++col) {
        a.insert(a.end(), {1000.0f * col, 1000.0f * r, 0});
        b.insert(b.end(), {1000.0f * col, 1000.0f * r + 5000, 0});
        c.insert(c.end(), {1000.0f * col, 1000.0f * r + 9000, 500});
      }
    return IgesEntitiesFile({{314, "0", "314,100,0,0;"},
                             {128, "-1", IgesBilinearSurface(3, 2, a)},
                             {128, "-1", IgesBilinearSurface(3, 2, b)},
                             {128, "5", IgesBilinearSurface(3, 2, c)}},
                            Global);
  }
};

const std::string kMillimetreGlobal = "1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,,1.0,2,2HMM,1,1.0,"
                                      "15H20260101.120000,0.01,10.0,,,11,0;";

TEST_F(IgesImportTest, YesReplacesTheModelAsOneStepThatUndoes) {
  const std::vector<uint8_t> before = ModelRecord();
  ASSERT_TRUE(Import(ThreeSurfaces(kMillimetreGlobal), {mrYes}));
  TNavoSubdivisionSurface& s = ship.Surface();
  // Millimetres scaled by 0.001; the shared colour definition makes one red layer.
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
  T3DCoordinate low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (const auto& p : s.ControlPoints()) {
    low = {std::min(low.X, p->Coordinate().X), std::min(low.Y, p->Coordinate().Y), std::min(low.Z, p->Coordinate().Z)};
    high = {std::max(high.X, p->Coordinate().X), std::max(high.Y, p->Coordinate().Y),
            std::max(high.Z, p->Coordinate().Z)};
  }
  EXPECT_FLOAT_EQ(high.X, 2.0f);
  EXPECT_FLOAT_EQ(high.Y, 10.0f);
  EXPECT_FLOAT_EQ(high.Z, 0.5f);
  int32_t red = 0;
  for (int32_t i = 0; i < s.NumberOfLayers(); ++i) red += s.GetLayer(i)->Color() == 0x0000FF;
  EXPECT_EQ(red, 1);
  const TNavoSubdivisionLayer* redLayer = nullptr;
  for (int32_t i = 0; i < s.NumberOfLayers(); ++i)
    if (s.GetLayer(i)->Color() == 0x0000FF) redLayer = s.GetLayer(i);
  // The surface of colour 5 went to the active layer, which the new layer became.
  EXPECT_EQ(s.ActiveLayer(), redLayer);
  EXPECT_EQ(redLayer->Count(), 6);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_FALSE(ship.FilenameSet());
  EXPECT_EQ(std::filesystem::path(ship.GetFilename()).filename().string(), "hull.nbm");
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(IgesImportTest, NoAddsAndCancelChangesNothing) {
  const int32_t faces = ship.Surface().NumberOfControlFaces();
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_FALSE(Import(ThreeSurfaces(kIgesMetreGlobal), {mrCancel}));
  EXPECT_EQ(ModelRecord(), before);
  // Cancel in the settings dialog.
  WriteText(file, ThreeSurfaces(kIgesMetreGlobal));
  dialogs.FileNameAnswers = {file};
  dialogs.IGESSettingsAnswers = {std::nullopt};
  ui->Answers = {mrNo};
  EXPECT_FALSE(edit.Exchange().File_ImportIGES());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  // No: imported beside the hull; without interior points each surface is one quad.
  ASSERT_TRUE(Import(ThreeSurfaces(kIgesMetreGlobal), {mrNo}, {false, true}));
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), faces + 3);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
}

TEST_F(IgesImportTest, FilesThatCannotServeChangeNothing) {
  const std::vector<uint8_t> before = ModelRecord();
  const std::string noSurfaces = IgesEntitiesFile({{314, "0", "314,100,0,0;"}});
  const std::string damaged = IgesEntityFile(128, "128,2147483646,2147483646,3,3,0,0,1,0,0,0,0,0,0;");
  for (const std::string& text : {noSurfaces, damaged, std::string(), std::string("x\r\n")}) {
    ui->Shown.clear();
    EXPECT_FALSE(Import(text, {mrYes}));
    EXPECT_EQ(ModelRecord(), before);
    EXPECT_EQ(ship.UndoCount(), steps);
    ASSERT_FALSE(ui->Shown.empty());
    EXPECT_NE(LastMessage().find(file), std::string::npos);  // the message names the file
    EXPECT_EQ(dialogs.IGESSettingsShown, 0);
  }
}

// A B-spline surface whose control points all lie at one point, or on one line, or
// whose faces have no area, would replace the hull with loose points or faces of no area.
// A file of nothing else is refused naming the surface and why, before anything is asked;
// the model, its undo list and its changed flag stay as they were.
TEST_F(IgesImportTest, SurfacesThatMakeNoFaceAreRefusedBeforeAnythingIsAsked) {
  const std::vector<uint8_t> before = ModelRecord();
  std::vector<float> atOnePoint, onOneLine, columnsAtOnePoint;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      atOnePoint.insert(atOnePoint.end(), {2, 1, 0.5f});
      onOneLine.insert(onOneLine.end(), {1.0f * c + 3.0f * r, 0.5f * c + 1.5f * r, 0});
      columnsAtOnePoint.insert(columnsAtOnePoint.end(), {c == 2 ? 1.0f : 1.0f * c, c == 2 ? 1.0f : 0, 0});
    }
  const struct {
    const char* Name;
    std::vector<float> Points;
    const char* Reason;
  } cases[] = {
      {"at one point", atOnePoint, "Surface 1 makes no face: all its control points lie at one point."},
      {"on one line", onOneLine, "Surface 1 makes no face: its control points lie on one line."},
      {"columns at one point", columnsAtOnePoint, "Surface 1 makes no face: its faces have no area."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ui->Shown.clear();
    EXPECT_FALSE(Import(IgesEntitiesFile({{128, "0", IgesBilinearSurface(3, 3, c.Points)}}), {mrYes}));
    EXPECT_EQ(ModelRecord(), before);
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
    EXPECT_EQ(dialogs.IGESSettingsShown, 0);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(LastMessage(), file + ":\n" + c.Reason +
                                 " The file's surfaces make no face of a hull, so the model is left as it was.");
  }
}

// Beside surfaces that make faces, one that makes none is left out with a word. Taken by
// their corners only, surfaces whose corners meet in pairs make no face: a file of those
// is refused after the questions, and the model comes back as it was.
TEST_F(IgesImportTest, ASurfaceThatMakesNoFaceIsLeftOutOrRefusesTheImport) {
  const std::vector<uint8_t> before = ModelRecord();
  const std::vector<float> good = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1, 1, 0.2f, 2, 1, 0};
  const std::vector<float> point = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  ASSERT_TRUE(Import(IgesEntitiesFile({{128, "0", IgesBilinearSurface(3, 2, good)},
                                       {128, "0", IgesBilinearSurface(2, 2, point)}}),
                     {mrYes}));
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 2);
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 6);
  EXPECT_EQ(LastMessage(), file + ":\nSurface 2 makes no face: all its control points lie at one point. It was left out.");
  edit.Undo();
  ASSERT_EQ(ModelRecord(), before);

  // Corners (0, 0, 0) and (0, 0, 1) twice each, with a fold between them.
  const std::vector<float> pinched = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0.5f, 2, 2, 0.5f,
                                      0, 1, 0.5f, 0, 0, 1, 1, 1, 1, 0, 0, 1};
  ship.SetFileChanged(true);
  const int32_t undoSteps = ship.UndoCount();
  ui->Shown.clear();
  EXPECT_FALSE(Import(IgesEntitiesFile({{128, "0", IgesBilinearSurface(3, 3, pinched)}}), {mrYes, mrNo},
                      {false, true}));
  EXPECT_EQ(dialogs.IGESSettingsShown, 2);
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), undoSteps);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(LastMessage(), file + ":\nSurface 1 makes no face: its control points lie on one line." +
                               " The file's surfaces make no face of a hull, so the model is left as it was.");
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// What the progress bar was last told.
class TRecordedProgress : public TNavoProgressReport {
 public:
  void SetProgressMessage(const std::string& Text) override { Message = Text; }
  void SetMax(int32_t Value) override { Max = Value; }
  int32_t Position() const override { return FPosition; }
  void SetPosition(int32_t Value) override {
    FPosition = Value;
    Highest = std::max(Highest, Value);
  }
  std::string Message;
  int32_t Max = 0, Highest = 0;

 private:
  int32_t FPosition = 0;
};

// Kilometres whose second surface does not fit single precision once in metres: the
// first surface was already built, and the model goes back to what it was.
TEST_F(IgesCommandsTest, AFailedImportRestoresTheModelAndResetsTheProgressBar) {
  const std::string kilometres = "1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,,1.0,7,2HKM,1,1.0,"
                                 "15H20260101.120000,0.01,10.0,,,11,0;";
  const std::string small = IgesBilinearSurface(2, 2, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
  const std::string huge = IgesBilinearSurface(2, 2, {0, 0, 0, 1e36f, 0, 0, 0, 1, 0, 1, 1, 0});
  WriteText(file, IgesEntitiesFile({{128, "0", small}, {128, "0", huge}}, kilometres));
  const std::vector<uint8_t> before = ModelRecord();
  TRecordedProgress progress;
  dialogs.FileNameAnswers = {file};
  dialogs.IGESSettingsAnswers = {std::array<bool, 2>{true, true}};
  ui->Answers = {mrYes, mrNo};
  EXPECT_FALSE(edit.Exchange().File_ImportIGES(&progress));
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(progress.Max, 2);
  EXPECT_EQ(progress.Highest, 1);
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_NE(LastMessage().find(file), std::string::npos);
}

}  // namespace
}  // namespace navo::test
