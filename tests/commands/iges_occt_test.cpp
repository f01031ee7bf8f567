// The IGES files we write and read, judged by OpenCASCADE (the occt-draw batch): it
// reads the test hull's surfaces as valid faces, as many as we wrote, with our bounding
// box; and a surface it writes (in millimetres) comes in with its control points.
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/iges_list.h"
#include "exchange/formats/iges_surface_export.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "support/command_output.h"
#include "support/test_hull.h"

namespace navo::test {
namespace {

// Runs a DRAW script in batch mode; what it printed.
std::string RunDraw(const ScratchFolder& Folder, const std::string& Script) {
  const std::string path = Folder.File("script.tcl");
  std::ofstream(path) << "pload MODELING XSDRAW\n" << Script << "\nexit\n";
  std::string output;
  const std::optional<int> status = CommandOutput("occt-draw -b -f '" + path + "' 2>&1", output);
  EXPECT_TRUE(status && *status == 0) << output;
  return output;
}

// The six numbers after Label in Text.
std::vector<double> Numbers(const std::string& Text, const std::string& Label) {
  std::vector<double> values;
  const size_t at = Text.find(Label);
  if (at == std::string::npos) return values;
  std::istringstream in(Text.substr(at + Label.size()));
  double v;
  while (values.size() < 6 && in >> v) values.push_back(v);
  return values;
}

class IgesOcctTest : public CommandsTest {};

TEST_F(IgesOcctTest, OpenCascadeReadsTheTestHull) {
  BuildTestHull(ship);
  ship.Display().SetModelView(mvBoth);
  TNavoIGESList list;
  list.SetFileName("hull.igs");
  TNavoNotices notices;
  const int32_t written = WriteIGESSurfaces(ship.Surface(), true, list, notices);
  ASSERT_GT(written, 0);
  const std::string file = folder.File("hull.igs");
  std::string message;
  ASSERT_TRUE(list.SaveToFile(file, message)) << message;
  // Our box: every written surface sampled densely.
  TNavoIGESList read;
  ASSERT_EQ(read.LoadFromFile(file, notices), TNavoIGESLoadStatus::Loaded);
  double box[6] = {1e30, 1e30, 1e30, -1e30, -1e30, -1e30};
  for (int32_t i = 0; i < read.Count(); ++i) {
    const auto* entity = dynamic_cast<const TNavoIgesEntity_128*>(read.Entity(i));
    if (entity == nullptr) continue;
    TNavoNURBSurface s;
    s.SetCapacity(entity->ColCount, entity->RowCount);
    s.SetColCount(entity->ColCount);
    s.SetRowCount(entity->RowCount);
    for (int32_t r = 0; r < entity->RowCount; ++r)
      for (int32_t c = 0; c < entity->ColCount; ++c) s.SetPoint(r, c, entity->ControlPoints[r][c]);
    s.Rebuild();
    for (int32_t a = 0; a <= 200; ++a)
      for (int32_t b = 0; b <= 200; ++b) {
        const T3DCoordinate p = s.Value(a / 200.0f, b / 200.0f);
        const double xyz[3] = {p.X, p.Y, p.Z};
        for (int k = 0; k < 3; ++k) {
          box[k] = std::min(box[k], xyz[k]);
          box[k + 3] = std::max(box[k + 3], xyz[k]);
        }
      }
  }
  const std::string output = RunDraw(folder, "param xstep.cascade.unit M\nigesread " + file +
                                                 " a *\nputs \"CHECK [checkshape a]\"\nputs \"NB [nbshapes a]\"\n"
                                                 "puts \"BOX [bounding -optimal a]\"");
  EXPECT_NE(output.find("CHECK This shape seems to be valid"), std::string::npos) << output;
  std::smatch faces;
  ASSERT_TRUE(std::regex_search(output, faces, std::regex("FACE\\s*:\\s*(\\d+)"))) << output;
  EXPECT_EQ(std::stoi(faces[1]), written);
  const std::vector<double> occt = Numbers(output, "BOX ");
  ASSERT_EQ(occt.size(), 6u) << output;
  double worst = 0;
  for (int k = 0; k < 6; ++k) worst = std::max(worst, std::fabs(occt[k] - box[k]));
  EXPECT_LE(worst, 1e-4 * kTestHullLength);
  std::printf("[ figures  ] OpenCASCADE: %d faces of %d surfaces, valid, box within %.3g of ours (hull %g)\n",
              std::stoi(faces[1]), written, worst, static_cast<double>(kTestHullLength));
}

TEST_F(IgesOcctTest, ASurfaceWrittenByOpenCascadeKeepsItsControlPoints) {
  NewDefaultModel();
  const double poles[3][2][3] = {{{0, 0, 0}, {0, 2, 0.5}}, {{1.5, 0, 0.25}, {1.5, 2, 1}}, {{3, 0, 0}, {3, 2.5, 0.5}}};
  std::string script = "beziersurf s 3 2";
  for (const auto& u : poles)
    for (const auto& p : u) 
      script += " " + std::to_string(1000 * p[0]) + " " + std::to_string(1000 * p[1]) + " " + std::to_string(1000 * p[2]);
  const std::string file = folder.File("occt.igs");
  // A DRAW session models in millimetres: the file says so, and the import scales back.
  RunDraw(folder, script + "\nmkface f s\nbrepiges f " + file);
  ASSERT_TRUE(std::filesystem::exists(file));
  dialogs.FileNameAnswers = {file};
  dialogs.IGESSettingsAnswers = {std::array<bool, 2>{true, true}};
  ui->Answers = {mrYes, mrNo};
  ASSERT_TRUE(edit.Exchange().File_ImportIGES());
  const TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_EQ(surface.NumberOfControlPoints(), 6);
  double worst = 0;
  for (const auto& u : poles)
    for (const auto& p : u) {
      double nearest = 1e30;
      for (const auto& point : surface.ControlPoints())
        nearest = std::min(nearest, static_cast<double>(PointDistance(
                                        point->Coordinate(), T3DCoordinate{static_cast<float>(p[0]),
                                                                           static_cast<float>(p[1]),
                                                                           static_cast<float>(p[2])})));
      worst = std::max(worst, nearest);
    }
  EXPECT_LE(worst, 1e-5);
  EXPECT_EQ(surface.NumberOfControlFaces(), 2);
}

}  // namespace
}  // namespace navo::test
