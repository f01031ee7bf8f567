// The hull's exchange files of the suite's own encoding on a real model: the exchange
// model file (.nef) round trip byte for byte, its import as one undo step into another
// model, the control-curve file (.sef) with the curves it builds, the triangle-mesh
// import, and damaged files that change nothing.
#include <cstring>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/exchange/exchange_commands.h"
#include "foundation/file_buffer.h"
#include "foundation/versioned_file.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_free_curves.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/critical_point.h"
#include "model/project_settings.h"
#include "support/box_hull.h"

namespace navo::test {
namespace {

// The bytes of a versioned file after unpacking, the version byte first.
std::vector<uint8_t> UnpackedBytes(const std::string& FileName) {
  TNavoFileBuffer buffer;
  OpenVersionedFile(FileName, buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

class ExchangeFilesTest : public CommandsTest {
 protected:
  void SetUp() override {
    BuildBoxHull(ship, 8.0f, 2.0f, 1.0f, 2);
    TNavoSubdivisionSurface& s = ship.Surface();
    s.GetLayer(0)->SetName("Hull");
    TNavoSubdivisionLayer* blank = s.AddNewLayer();
    blank->SetName("");
    blank->MaterialDensity = 7.85f;
    TNavoSubdivisionLayer* deck = s.AddNewLayer();
    deck->SetName("Deck");
    s.GetControlFace(0)->SetLayer(blank);
    s.GetControlFace(2)->SetLayer(deck);
    s.GetControlPoint(1)->SetSelected(true);
    s.GetControlPoint(4)->SetSelected(true);
    TNavoCriticalPoint* a = ship.AddCriticalPoint();
    a->SetDescription("Vent");
    a->SetPointType(ctDownFlooding);
    a->SetSymmetric(true);
    a->SetPoint({3.0f, 0.5f, 1.5f});
    ship.AddCriticalPoint()->SetDescription("Mark");
    ship.ProjectSettings().SetProjectName("Box");
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  bool Export(const std::string& File) {
    dialogs.FileNameAnswers = {File};
    return edit.Exchange().File_ExportNEF();
  }
};

TEST_F(ExchangeFilesTest, NEFRoundTripIsByteIdenticalAndChangesNothing) {
  const std::string first = folder.File("box.nef"), second = folder.File("again.nef");
  const std::vector<uint8_t> before = ModelRecord();
  const TNavoFileVersion version = ship.FileVersion();
  ASSERT_TRUE(Export(first));
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.FileVersion(), version);
  EXPECT_TRUE(ModelRecord() == before);
  const std::vector<char> packed = FileBytes(first);
  ASSERT_GT(packed.size(), 5u);
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 5), "/#$&/");
  EXPECT_EQ(UnpackedBytes(first).front(), static_cast<uint8_t>(fv438));

  TNavoShip other;
  TNavoEdit& otherEdit = TNavoEdit::OfShip(other);
  otherEdit.SetDialogs(&dialogs);
  dialogs.FileNameAnswers = {first};
  ASSERT_TRUE(otherEdit.Exchange().File_ImportNEF()) << (ui->Shown.empty() ? "" : ui->Shown.back().text);
  const TNavoSubdivisionSurface& s = other.Surface();
  ASSERT_EQ(s.NumberOfLayers(), 3);
  EXPECT_EQ(s.GetLayer(1)->Description(), "Layer " + std::to_string(s.GetLayer(1)->LayerID()));
  EXPECT_FLOAT_EQ(s.GetLayer(1)->MaterialDensity, 7.85f);
  EXPECT_EQ(s.NumberOfControlPoints(), ship.Surface().NumberOfControlPoints());
  EXPECT_EQ(s.NumberOfSelectedControlPoints(), 2);
  const auto creases = [](const TNavoSubdivisionSurface& Surface) {
    int32_t n = 0;
    for (const auto& e : Surface.ControlEdges()) n += e->Crease() ? 1 : 0;
    return n;
  };
  EXPECT_GE(creases(s), 14);
  EXPECT_EQ(creases(s), creases(ship.Surface()));
  ASSERT_EQ(other.NumberOfCriticalPoints(), 2);
  EXPECT_EQ(other.GetCriticalPoint(0)->Description(), "Vent");
  EXPECT_EQ(other.GetCriticalPoint(0)->PointType(), ctDownFlooding);
  EXPECT_TRUE(other.GetCriticalPoint(0)->Symmetric());
  EXPECT_EQ(other.ProjectSettings().ProjectName(), "Box");
  EXPECT_TRUE(other.FileChanged());
  EXPECT_FALSE(other.FilenameSet());
  EXPECT_EQ(std::filesystem::path(other.GetFilename()).filename(), "box.nbm");
  EXPECT_EQ(other.UndoCount(), 1);

  dialogs.FileNameAnswers = {second};
  ASSERT_TRUE(otherEdit.Exchange().File_ExportNEF());
  EXPECT_TRUE(UnpackedBytes(first) == UnpackedBytes(second));
  EXPECT_TRUE(FileBytes(first) == FileBytes(second));
}

TEST_F(ExchangeFilesTest, NEFImportIsOneUndoStep) {
  const std::string file = folder.File("box.nef");
  ASSERT_TRUE(Export(file));
  const std::vector<uint8_t> before = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ImportNEF());
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 4);  // appended to those there
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

// Damaged files are refused whole with a message naming the file.
TEST_F(ExchangeFilesTest, DamagedNEFFilesChangeNothing) {
  const std::string good = folder.File("box.nef");
  ASSERT_TRUE(Export(good));
  const std::vector<uint8_t> body = UnpackedBytes(good);
  const auto write = [&](const std::string& Name, std::vector<uint8_t> Bytes) {
    const std::string file = folder.File(Name);
    WriteText(file, std::string(Bytes.begin(), Bytes.end()));
    return file;
  };
  const auto with = [&](size_t At, int32_t Value) {
    std::vector<uint8_t> b = body;
    std::memcpy(&b[At], &Value, 4);
    return b;
  };
  // The offset of the critical-point count: version, four strings, six fields.
  size_t at = 1;
  for (int i = 0; i < 4; ++i) {
    int32_t n = 0;
    std::memcpy(&n, &body[at], 4);
    at += 4 + static_cast<size_t>(n);
  }
  const size_t criticalCount = at + 5 * 4 + 4 + 1 + 4;
  std::vector<std::string> files = {
      write("v129.nef", [&] { auto b = body; b[0] = 129; return b; }()),
      write("v255.nef", [&] { auto b = body; b[0] = 255; return b; }()),
      write("count.nef", with(criticalCount, 0x7FFFFFFF)),
      write("negative.nef", with(criticalCount, -2)),
      write("packed.nef", [&] {
        std::vector<char> p = FileBytes(good);
        for (size_t i = 12; i < p.size(); i += 7) p[i] = static_cast<char>(p[i] ^ 0x5A);
        return std::vector<uint8_t>(p.begin(), p.end());
      }()),
      write("empty.nef", {}),
  };
  // Cut at every field boundary of the head and at points through the net.
  for (size_t cut = 1; cut < body.size(); cut += cut < criticalCount + 8 ? 1 : 37)
    files.push_back(write("cut" + std::to_string(cut) + ".nef", std::vector<uint8_t>(body.begin(), body.begin() + cut)));
  const std::vector<uint8_t> before = ModelRecord();
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ui->Shown.clear();
    dialogs.FileNameAnswers = {file};
    EXPECT_FALSE(edit.Exchange().File_ImportNEF());
    ASSERT_FALSE(ui->Shown.empty());
    EXPECT_NE(ui->Shown.back().text.find(file), std::string::npos);
    EXPECT_TRUE(ModelRecord() == before);
    EXPECT_FALSE(ship.FileChanged());
  }
  EXPECT_NE(ui->Shown.size(), 0u);
}

TEST_F(ExchangeFilesTest, UnknownEnumerationsTakeTheirDefaultWithANotice) {
  const std::string good = folder.File("box.nef");
  ASSERT_TRUE(Export(good));
  std::vector<uint8_t> body = UnpackedBytes(good);
  size_t at = 1;
  for (int i = 0; i < 4; ++i) {
    int32_t n = 0;
    std::memcpy(&n, &body[at], 4);
    at += 4 + static_cast<size_t>(n);
  }
  const int32_t bad = 9;
  std::memcpy(&body[at + 20], &bad, 4);      // units
  std::memcpy(&body[at + 20 + 5], &bad, 4);  // precision
  // The first critical point's type follows the count and its description "Vent".
  std::memcpy(&body[at + 20 + 5 + 4 + 4 + 4 + 4], &bad, 4);
  const std::string file = folder.File("odd.nef");
  WriteText(file, std::string(body.begin(), body.end()));
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ImportNEF());
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuMetric_M);
  EXPECT_EQ(ship.Precision(), fpLow);
  EXPECT_EQ(ship.GetCriticalPoint(2)->PointType(), ctMarker);
  ASSERT_FALSE(ui->Shown.empty());
  EXPECT_NE(ui->Shown.back().text.find("unknown critical point type (9)"), std::string::npos);
}

TEST_F(ExchangeFilesTest, SEFBuildsCurvesOnceAsOneUndoStep) {
  const std::string file = folder.File("box.sef");
  TNavoSubdivisionSurface& s = ship.Surface();
  ASSERT_EQ(s.NumberOfControlCurves(), 0);
  const std::vector<uint8_t> before = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportSEF());
  const int32_t made = s.NumberOfControlCurves();
  EXPECT_GT(made, 0);
  for (const auto& e : s.ControlEdges()) EXPECT_NE(e->Curve(), nullptr);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), 1);
  const std::vector<uint8_t> unpacked = UnpackedBytes(file);
  EXPECT_EQ(unpacked.front(), static_cast<uint8_t>(fv438));

  // Every edge now runs along a curve: a second export adds none and changes nothing.
  ship.SetFileChanged(false);
  const std::vector<uint8_t> built = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportSEF());
  EXPECT_EQ(s.NumberOfControlCurves(), made);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_TRUE(ModelRecord() == built);
  EXPECT_TRUE(UnpackedBytes(file) == unpacked);
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

TEST(FreeEdgeCurves, AnIsolatedEdgeBecomesATwoPointCurve) {
  TNavoSubdivisionSurface s;
  TNavoSubdivisionControlPoint* a = s.AddControlPoint(T3DCoordinate{0, 0, 0});
  TNavoSubdivisionControlPoint* b = s.AddControlPoint(T3DCoordinate{1, 0, 0});
  ASSERT_NE(s.AddControlEdge(a, b), nullptr);
  EXPECT_EQ(AddCurvesAlongFreeEdges(s), 1);
  ASSERT_EQ(s.NumberOfControlCurves(), 1);
  EXPECT_EQ(s.GetControlCurve(0)->NumberOfControlPoints(), 2);
  EXPECT_EQ(AddCurvesAlongFreeEdges(s), 0);
}

TEST_F(ExchangeFilesTest, MeshFileReplacesTheNetAsOneStep) {
  // A .vtm is the version byte and the net of a .nef.
  const std::string vtm = folder.File("box.vtm");
  TNavoFileBuffer mesh;
  StartVersionedFile(mesh);
  ship.Surface().ExportNetExchangeFile(mesh);
  mesh.Compress();
  ASSERT_TRUE(mesh.SaveToFile(vtm));
  const int32_t points = ship.Surface().NumberOfControlPoints();
  ship.Surface().GetControlPoint(0)->SetCoordinateDirect({-5, -5, -5});
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  dialogs.FileNameAnswers = {vtm};
  ASSERT_TRUE(edit.Exchange().File_ImportMesh());
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), points);
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 2);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

}  // namespace
}  // namespace navo::test
