// The point and section exports on the default hull (every subdivided point listed, the
// multi-body file sampled twice as densely as the sections, the seakeeping file below
// the draft, the same bytes under a decimal-comma locale, nothing without the main
// particulars) and the point list read back as loose control points.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/exchange/point_file_commands.h"
#include "commands_fixture.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/cfd_mesh.h"
#include "model/intersection.h"
#include "support/scoped_locale.h"

namespace navo::test {
namespace {

std::vector<std::string> FileLines(const std::string& Name) {
  std::ifstream in(Name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class PointFileCommandsTest : public CommandsTest {
 protected:
  void SetUp() override { NewDefaultModel(); }
  // Runs Export with the file name (and filter entry) answered; the written file's name.
  std::string Export(bool (*Command)(TNavoEdit&), const std::string& Name, int32_t FilterIndex = 0) {
    dialogs.FileNameAnswers = {folder.File(Name)};
    if (FilterIndex > 0) dialogs.FilterIndexAnswers = {FilterIndex};
    EXPECT_TRUE(Command(edit)) << Name;
    return folder.File(Name);
  }
};

TEST_F(PointFileCommandsTest, EverySubdividedPointIsListedAndReadsBackAsControlPoints) {
  const std::string file = Export(File_ExportCoordinates, "points.txt");
  const TNavoSubdivisionSurface& surface = ship.Surface();
  const std::vector<std::string> lines = FileLines(file);
  ASSERT_GT(surface.NumberOfPoints(), surface.NumberOfControlPoints());
  ASSERT_EQ(lines.size(), static_cast<size_t>(surface.NumberOfPoints()));
  for (int32_t i = 0; i < surface.NumberOfPoints(); i += 97) {
    const T3DCoordinate p = surface.GetPoint(i)->Coordinate();
    std::string x, y, z;
    FormatValuePadded(6, 12, x, p.X);
    FormatValuePadded(6, 12, y, p.Y);
    FormatValuePadded(6, 12, z, p.Z);
    EXPECT_EQ(lines[static_cast<size_t>(i)], x + " " + y + " " + z);
  }
  {
    const TScopedLocale german("de_DE.UTF-8");
    EXPECT_EQ(FileBytes(Export(File_ExportCoordinates, "points_de.txt")), FileBytes(file));
  }

  // Read back into the same model: points on existing ones merge, the others are new.
  const std::string list = folder.File("list.txt");
  WriteText(list, "X Y Z header\r\n100 0 0\r\n101\t0.5\t1\r\nnot a point\r\n1,5 2 3\r\n");
  const int32_t before = surface.NumberOfControlPoints();
  const int32_t steps = ship.UndoCount();
  dialogs.FileNameAnswers = {list};
  ASSERT_TRUE(File_ImportCoordinates(edit));
  EXPECT_EQ(surface.NumberOfControlPoints(), before + 2);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  edit.Undo();
  EXPECT_EQ(surface.NumberOfControlPoints(), before);
}

TEST_F(PointFileCommandsTest, AListWithoutPointsIsRefusedNamingTheFile) {
  const std::vector<uint8_t> before = ModelRecord();
  for (const char* text : {"", "1,5 2,5 3,5\n", "a b c\n"}) {
    const std::string list = folder.File("empty.txt");
    WriteText(list, text);
    dialogs.FileNameAnswers = {list};
    EXPECT_FALSE(File_ImportCoordinates(edit));
    ASSERT_FALSE(ui->Shown.empty());
    EXPECT_NE(ui->Shown.back().text.find(list), std::string::npos);
  }
  EXPECT_TRUE(ModelRecord() == before);
}

TEST_F(PointFileCommandsTest, TheMultiBodyFileSamplesEachSectionTwiceAsDenselyAsItsPoints) {
  std::vector<std::unique_ptr<TNavoSpline>> curves;
  ship.CollectStationSplines(curves, true);
  ASSERT_FALSE(curves.empty());
  const std::string file = Export(File_ExportArchimedes, "hull.hll", 1);
  const std::vector<std::string> lines = FileLines(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
  size_t section = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("<OFFSET_COUNT> ", 0) != 0) continue;
    ASSERT_LT(section, curves.size());
    const int32_t r = 2 * curves[section]->NumberOfPoints() + 1;
    EXPECT_EQ(lines[i], "<OFFSET_COUNT> " + std::to_string(2 * r - 1) + " </OFFSET_COUNT>");
    ++section;
  }
  EXPECT_EQ(section, curves.size());
  const TScopedLocale german("de_DE.UTF-8");
  EXPECT_EQ(FileBytes(Export(File_ExportArchimedes, "hull_de.hll", 1)), FileBytes(file));
  const std::string app = Export(File_ExportArchimedes, "hull.app", 2);
  EXPECT_EQ(FileLines(app)[0], std::string(63, '*'));
}

TEST_F(PointFileCommandsTest, TheSeakeepingFileHoldsTheSectionsBelowTheDraftOddAndAtMost23) {
  const std::string file = Export(File_ExportSeaway, "hull.hul");
  const std::vector<std::string> lines = FileLines(file);
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0], "5.1");
  EXPECT_EQ(lines.back(), "*** End of file ***");
  // Every station line: its number, its points less one (even: an odd count) and "0.0";
  // its points follow four to a line, each number 8 wide.
  const float draft = ship.ProjectSettings().ProjectDraft();
  int32_t stations = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    int number = 0, count = 0;
    std::string rest;
    if (lines[i].size() != 14 || lines[i].substr(8) != "   0.0" || !(in >> number >> count)) continue;
    ++stations;
    EXPECT_EQ((count + 1) % 2, 1) << lines[i];
    EXPECT_LE(count + 1, 23);
    for (int k = 0; k <= count; ++k) {
      const std::string& row = lines[i + 1 + static_cast<size_t>(k / 4)];
      const float z = std::stof(row.substr(static_cast<size_t>(k % 4) * 16 + 8, 8));
      EXPECT_LE(z, draft + 0.001f);
    }
  }
  EXPECT_EQ(stations, std::stoi(lines[3]) + 1);
  const TScopedLocale german("de_DE.UTF-8");
  EXPECT_EQ(FileBytes(Export(File_ExportSeaway, "hull_de.hul")), FileBytes(file));
}

TEST_F(PointFileCommandsTest, WithoutMainParticularsTheSectionExportsWarnAndWriteNothing) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  for (bool (*command)(TNavoEdit&) : {File_ExportArchimedes, File_ExportSeaway}) {
    dialogs.FileNameAnswers = {folder.File("never.hul")};
    ui->Shown.clear();
    EXPECT_FALSE(command(edit));
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].text, "You have to set the mainparticulars first!");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("never.hul")));
  // Without a CFD mesh the panel export asks nothing.
  EXPECT_FALSE(File_ExportCFDMesh(edit));
  EXPECT_EQ(dialogs.FileNameAnswers.size(), 1u);
}

TEST_F(PointFileCommandsTest, TwoCFDMeshesGiveOneNodeListWithItsMirrorAndElementsFromZero) {
  int32_t points = 0, faces = 0;
  for (int i = 0; i < 2; ++i) {
    TNavoCFDMesh* mesh = edit.Modelling().CFDMesh_New();
    mesh->SetColCount(4 + i);
    mesh->SetRowCount(3);
    points += mesh->Surface().NumberOfPoints();
    faces += mesh->Surface().NumberOfFaces();
  }
  ASSERT_GT(faces, 0);
  const std::string file = Export(File_ExportCFDMesh, "panels.pat");
  const std::vector<std::string> lines = FileLines(file);
  ASSERT_EQ(lines.size(), 4u + 3 * 2 * static_cast<size_t>(points) + 3 * 2 * static_cast<size_t>(faces) + 1);
  std::istringstream counts(lines[2]);
  int type = 0, id = 0, iv = 0, kc = 0, nodes = 0, elements = 0;
  counts >> type >> id >> iv >> kc >> nodes >> elements;
  EXPECT_EQ(nodes, 2 * points);
  EXPECT_EQ(elements, 2 * faces);
  // Node headers count 1 .. 2P; element headers 0 .. 2F − 1; every node an element names exists.
  int expectedNode = 1, expectedElement = 0;
  for (size_t i = 4; i + 1 < lines.size(); i += 3) {
    std::istringstream card(lines[i]);
    card >> type >> id;
    if (type == 1) {
      EXPECT_EQ(id, expectedNode++);
    } else {
      ASSERT_EQ(type, 2);
      EXPECT_EQ(id, expectedElement++);
      std::istringstream corners(lines[i + 2]);
      for (int node = 0; corners >> node;) {
        EXPECT_GE(node, 1);
        EXPECT_LE(node, 2 * points);
        EXPECT_EQ(node > points, id >= faces);  // mirrors use mirror nodes
      }
    }
  }
  EXPECT_EQ(expectedNode, 2 * points + 1);
  EXPECT_EQ(expectedElement, 2 * faces);
  const TScopedLocale german("de_DE.UTF-8");
  EXPECT_EQ(FileBytes(Export(File_ExportCFDMesh, "panels_de.pat")), FileBytes(file));
}

}  // namespace
}  // namespace navo::test
