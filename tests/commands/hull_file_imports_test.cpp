// The hull imports from other programs' files: the Carene curves after their "LINE"
// lines, the Carlsson hull in feet with its eight stations (quietly or with the
// bulkheads), the PolyCad nets and contours, the surface lofted through curves on a
// plane, and the files each refuses, which leave the model as it was.
#include <cmath>
#include <string>
#include <vector>

#include "commands/point_file_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"

namespace navo::test {
namespace {

std::string Repeated(const std::string& Text, int Count) {
  std::string out;
  for (int i = 0; i < Count; ++i) out += Text;
  return out;
}

class HullFileImportsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    ship.SetFileChanged(false);
  }
  std::string File(const std::string& Name, const std::string& Text) {
    const std::string name = folder.File(Name);
    WriteText(name, Text);
    return name;
  }
  bool Run(bool (*Command)(TNavoEdit&), const std::string& Name) {
    dialogs.FileNameAnswers = {Name};
    return Command(edit);
  }
  bool HasPoint(const T3DCoordinate& P, float Tolerance = 1e-4f) {
    for (int32_t i = 0; i < ship.Surface().NumberOfControlPoints(); ++i) {
      const T3DCoordinate q = ship.Surface().GetControlPoint(i)->Coordinate();
      if (std::fabs(q.X - P.X) <= Tolerance && std::fabs(q.Y - P.Y) <= Tolerance && std::fabs(q.Z - P.Z) <= Tolerance)
        return true;
    }
    return false;
  }
  // Every file is refused with a message naming it and the model stays byte for byte.
  void ExpectRefused(bool (*Command)(TNavoEdit&), const std::vector<std::string>& Texts, const std::string& Name) {
    const std::vector<uint8_t> before = ModelRecord();
    const int32_t steps = ship.UndoCount();
    for (const std::string& text : Texts) {
      SCOPED_TRACE(text.substr(0, 60));
      const std::string file = File(Name, text);
      ui->Shown.clear();
      EXPECT_FALSE(Run(Command, file));
      ASSERT_FALSE(ui->Shown.empty());
      EXPECT_NE(ui->Shown.back().text.find(file), std::string::npos) << ui->Shown.back().text;
      EXPECT_TRUE(ModelRecord() == before);
      EXPECT_EQ(ship.UndoCount(), steps);
    }
  }
};

TEST_F(HullFileImportsTest, CareneCurvesFollowTheirLineHeaders) {
  const std::string file = File("hull.xyz",
                                "Carene test hull  and more\n"
                                "0 0 0\n"  // not in a curve: passed over
                                "LINE 1\nheader\n0 0 0\n10 0 0\n\n"
                                "LINE 2\nheader\n0 1,5 1\n10 1.5 1\n\n"
                                "LINE 3\nheader\n0 2 2\n10 2 2\n");
  ASSERT_TRUE(Run(File_ImportCarene, file));
  EXPECT_EQ(ship.ProjectSettings().ProjectName(), "Carene test hull");
  EXPECT_TRUE(HasPoint({0, 2, 2}));
  EXPECT_TRUE(HasPoint({10, 1.5f, 1}));
  EXPECT_EQ(ship.GetFilename(), folder.File("hull.nbm"));
  ExpectRefused(File_ImportCarene, {"", "name\nLINE\nheader\n0 0 x\n", "name\nno curves\n"}, "bad.xyz");
}

// A Carlsson file of N = 3 points per section, in inches: section s at 120 s, point k at
// half-breadth and height 12 k (k + 1 for the bulkheads), stations 60, 120 .. 480.
std::string CarlssonText(int N) {
  std::string text = std::to_string(N) + " points\n";
  const auto sections = [&](int Count, int Extra) {
    for (int s = 0; s < Count; ++s)
      for (int k = 0; k < N; ++k)
        text += std::to_string(12 * (k + Extra)) + "\n" + std::to_string(12 * (k + Extra)) + "\n" +
                std::to_string(120 * s * 4 / (Count - 1)) + "\n";
  };
  sections(5, 0);
  text += "bulkheads\n";
  sections(13, 1);
  for (int v = 1; v <= 8; ++v) text += std::to_string(60 * v) + "\n";
  for (int i = 0; i < 9; ++i) text += "-\n";
  text += "A. Designer\nCarlsson hull\n";
  return text;
}

TEST_F(HullFileImportsTest, ACarlssonHullComesInFeetWithItsEightStations) {
  const std::string file = File("boat.hul", CarlssonText(3));
  ASSERT_TRUE(File_ImportHull(edit, file, true)) << ui->ShownTexts().back();
  EXPECT_TRUE(ui->Shown.empty());  // quiet: no question
  const TNavoProjectSettings& p = ship.ProjectSettings();
  EXPECT_EQ(p.ProjectUnits(), fuImperial_FT);
  EXPECT_EQ(p.ProjectName(), "Carlsson hull");
  EXPECT_EQ(p.FProjectDesigner, "A. Designer");
  // 480 inches are 40 feet: the hull runs from X = 0 to 40, 2 feet wide and high.
  EXPECT_TRUE(HasPoint({40, 2, 2}));
  EXPECT_TRUE(HasPoint({0, 0, 0}));
  ASSERT_EQ(ship.NumberofStations(), 8);
  // At 40 − 5 v feet, v = 1 .. 8, in the model's order from aft.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(-ship.GetStation(i)->FPlane.d, 5.0f * i, 1e-4f) << i;
  EXPECT_EQ(ship.GetFilename(), folder.File("boat.nbm"));

  // Asked and answered Yes: the thirteen bulkheads, one foot further out.
  ship.SetFileChanged(false);
  ui->Answers = {mrYes};
  ASSERT_TRUE(Run(File_ImportHull, file)) << ui->ShownTexts().back();
  EXPECT_TRUE(HasPoint({40, 3, 3}));
}

TEST_F(HullFileImportsTest, CarlssonFilesThatCannotServeAreRefused) {
  std::string comma = CarlssonText(3);
  comma.replace(comma.find("\n12\n") + 1, 2, "1,2");
  ExpectRefused(File_ImportHull,
                {"", "2000000000\n", CarlssonText(3).substr(0, 200), comma, "x\n" + CarlssonText(3)}, "bad.hul");
}

TEST_F(HullFileImportsTest, PolyCadNetsAndContoursWithoutNegativeButtocks) {
  const std::string file = File("lines.geo",
                                "[TShipLines]\nx\nLength=20\nBeam=4\nx\nDraft=1.5\n" + Repeated("-\n", 22) +
                                    "a\nb\nColumns=0\nRows=0\n"  // the lines' own net: none
                                    "\n[TBSplineSurface]\na\nb\nColumns=2\nRows=3\n"
                                    "0 0 0 1\n0 1 1 1\n0 2 2 1\n10 0 0 1\n10 1 1 1\n10 2 2 1\n"
                                    "[TContours]\nCount=3\n1 5\n2 -1\n3 0.5\n");
  ASSERT_TRUE(Run(File_ImportPolycad, file)) << ui->ShownTexts().back();
  EXPECT_NEAR(ship.ProjectSettings().ProjectLength(), 20, 1e-6f);
  EXPECT_TRUE(ship.ProjectSettings().MainparticularsHasBeenset());
  EXPECT_TRUE(HasPoint({10, 2, 2}));
  EXPECT_EQ(ship.NumberofStations(), 1);
  EXPECT_EQ(ship.NumberofButtocks(), 0);  // type 2 at a negative distance adds nothing
  EXPECT_EQ(ship.NumberofWaterlines(), 1);
}

TEST_F(HullFileImportsTest, PolyCadFilesThatCannotServeAreRefusedWithOneMessage) {
  const std::string head = "[TBSplineSurface]\na\nb\n";
  ExpectRefused(File_ImportPolycad,
                {"", head + "Columns=1000000\nRows=1000000\n0 0 0 1\n0 0 0 1\n0 0 0 1\n",
                 head + "Columns=2000000000\nRows=2\n0 0 0 1\n",
                 head + "Columns=2\nRows=2\n0 0 0\n0 1 1\n1 0 0\n1 1 1\n",  // a point of three words
                 head + "Columns=2\nRows=2\n0 0 0 1\n0 1,5 1 1\n1 0 0 1\n1 1 1 1\n",
                 head + "Columns=two\nRows=2\n", head + "Columns=2\nRows=2\n0 0 0 1\n"},
                "bad.geo");
  EXPECT_EQ(ui->Shown.size(), 1u);
}

TEST_F(HullFileImportsTest, CurvesOnAPlaneGiveAPlanarNet) {
  const std::string file = File("curves.txt",
                                "0\n0 1 0\n0 1 1\n0 1 2\n\n"
                                "5 1 0\n5 1 1.5\n5 1 3\n\n"
                                "10 1 0\n10 1 1\n10 1 2\nEOF\n");
  ui->InputAnswers = {"4", "5"};
  ASSERT_TRUE(Run(File_ImportSurface, file));
  const TNavoSubdivisionSurface& surface = ship.Surface();
  EXPECT_EQ(surface.NumberOfControlPoints(), 20);
  EXPECT_EQ(surface.NumberOfControlFaces(), 12);
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i)
    EXPECT_NEAR(surface.GetControlPoint(i)->Coordinate().Y, 1.0f, 1e-6f);
  EXPECT_EQ(ship.NumberofMarkers(), 3);
  // The net's corners are the curves' ends.
  EXPECT_TRUE(HasPoint({0, 1, 0}, 1e-5f));
  EXPECT_TRUE(HasPoint({10, 1, 2}, 1e-5f));
}

TEST_F(HullFileImportsTest, OneCurveOrAnAnswerThatIsNoNumberChangesNothing) {
  ExpectRefused(File_ImportSurface, {"0\n0 0 0\n0 1 1\n", "", "0\n0 0 0\n0 1,5 x\n"}, "one.txt");
  const std::vector<uint8_t> before = ModelRecord();
  const std::string file = File("two.txt", "0\n0 0 0\n0 1 1\n\n5 0 0\n5 1 1\n");
  ui->InputAnswers = {"1000000000", "abc"};
  EXPECT_FALSE(Run(File_ImportSurface, file));
  EXPECT_TRUE(ModelRecord() == before);
}

}  // namespace
}  // namespace navo::test
