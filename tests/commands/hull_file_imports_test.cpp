// The hull imports from other programs' files: the Carene curves after their "LINE"
// lines, the Carlsson hull in feet with its eight stations (quietly or with the
// bulkheads), the PolyCad nets and contours, the surface lofted through curves on a
// plane and through the stations of a Wigley hull, which floats with its volume, and the
// files each refuses, which leave the model as it was.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands/model_check.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "stability/resistance_extraction.h"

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

// Curves whose loft has no cell of three distinct corners would replace the hull with
// loose points, and stations at one place or curves in the centre plane with faces that
// enclose nothing: each is refused naming the file and why, the model, its undo list and
// its changed flag as they were.
TEST_F(HullFileImportsTest, CurvesThatLoftNoHullAreRefused) {
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  const std::string noFace = "Its points make no face of a hull, so the model is left as it was.";
  const std::string noVolume = "Its faces enclose no volume";
  const struct {
    const char* Text;
    const std::string& Reason;
  } cases[] = {{"0\n1 1 1\n1 1 1\n\n1 1 1\n1 1 1\n", noFace},
               {"0\n0 0 0\n0 1 1\n\n0 0 0\n0 1 1\nEOF\n", noFace},
               // Two stations at one place, and curves in the centre plane.
               {"0\n0 0 0\n0 1 1\n\n0 0 0.5\n0 2 1.5\nEOF\n", noVolume},
               {"0\n0 0 0\n0 0 1\n\n5 0 0\n5 0 1.5\n\n10 0 0\n10 0 1\nEOF\n", noVolume}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string file = File("points.txt", c.Text);
    ui->Shown.clear();
    ui->InputAnswers = {"3", "3"};
    EXPECT_FALSE(Run(File_ImportSurface, file));
    ASSERT_FALSE(ui->Shown.empty());
    EXPECT_EQ(ui->Shown.back().text.rfind(file + ":\n" + c.Reason, 0), 0u) << ui->Shown.back().text;
    EXPECT_TRUE(ModelRecord() == before);
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
  }
}

std::string FixedText(double Value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 6).ptr);
}

// The Wigley hull y = (B/2)(1 − ξ²)(1 − ζ²), ξ = 2x/L − 1, ζ = z/T − 1, as Stations
// curves of Points points from the keel to the draught, wall-sided above it to D.
std::string WigleyStations(float L, float B, float T, float D, int Stations, int Points) {
  std::string text = "0\n";
  for (int i = 0; i < Stations; ++i) {
    const double x = L * i / (Stations - 1), xi = 2 * x / L - 1;
    for (int k = 0; k <= Points; ++k) {
      const double z = k < Points ? T * k / (Points - 1) : D;
      const double zeta = std::min(0.0, z / T - 1);
      const double y = B / 2 * (1 - xi * xi) * (1 - zeta * zeta);
      text += FixedText(x) + " " + FixedText(y) + " " + FixedText(z) + "\n";
    }
    text += "\n";
  }
  return text + "EOF\n";
}

class WigleyImportTest : public HullFileImportsTest {
 protected:
  static constexpr float L = 100, B = 10, T = 6.25f;
  static constexpr double kExact = 4.0 / 9.0 * L * B * T;
  // 41 stations of 21 points below the draught (and one at the deck) through the surface
  // import, a column per station; then the main particulars, as a user sets them.
  void ImportWigley() {
    const std::string file = File("wigley.txt", WigleyStations(L, B, T, 7.5f, 41, 21));
    ui->InputAnswers = {"41", "22"};
    ASSERT_TRUE(Run(File_ImportSurface, file));
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectLength(L);
    p.SetProjectBeam(B);
    p.SetProjectDraft(T);
    p.FMainparticularsHasBeenset = true;
  }
  // The upright hydrostatics at the draught, as the hydrostatics window computes them.
  TNavoHydrostaticsData Upright() {
    TNavoUprightHydrostatics upright;
    EXPECT_TRUE(CalculateUprightHydrostatics(ship, {T}, 0, upright));
    EXPECT_EQ(upright.Rows.size(), 1u);
    return upright.Rows.empty() ? TNavoHydrostaticsData{} : upright.Rows[0].Data;
  }
  // The particulars the resistance window takes from the hull at the draught.
  TNavoSharedInputData Resistance() {
    TNavoSharedInputData taken;
    dialogs.ResistanceAnswers.push_back([&](TNavoShip& Ship) {
      TNavoSharedInputData& d = Ship.ResistanceComponent().InputData();
      d.FExtractFromHull = true;
      d.FDraft = T;
      ExtractVariablesFromHull(Ship.ResistanceComponent(), Ship);
      taken = d;
      return true;
    });
    edit.Analysis().Resistance_Calculate();
    return taken;
  }
};

// The faces of a lofted net look outward: the hull floats with its volume, no model
// check run, in the hydrostatics and in the resistance window.
TEST_F(WigleyImportTest, TheLoftedHullFloatsWithItsVolumeWithoutAModelCheck) {
  ImportWigley();
  const TNavoHydrostaticsData upright = Upright();
  EXPECT_NEAR(upright.MouldedVolume, kExact, kExact * 5e-4) << upright.MouldedVolume / kExact - 1;
  RecordProperty("HydrostaticsVolumeError", std::to_string(upright.MouldedVolume / kExact - 1));
  EXPECT_NEAR(upright.LengthWaterline, L, 0.05);
  EXPECT_NEAR(upright.BlockCoefficient, 4.0 / 9.0, 5e-4);
  const TNavoSharedInputData taken = Resistance();
  EXPECT_NEAR(taken.Volume(), kExact, kExact * 5e-4);
  RecordProperty("ResistanceVolumeError", std::to_string(taken.Volume() / kExact - 1));
  EXPECT_NEAR(taken.FLwl, L, 0.05);
  // Nothing for a check to turn.
  EXPECT_EQ(Model_Check(edit, false).FlippedOutward, 0);
}

// The resistance window runs the model check the other analyses run: a net turned
// inward is turned back before the window takes its volume.
TEST_F(WigleyImportTest, TheResistanceWindowTurnsAnInwardHullOutFirst) {
  ImportWigley();
  for (const auto& face : ship.Surface().ControlFaces()) face->FlipNormal();
  ship.SetBuild(false);
  EXPECT_LT(Upright().MouldedVolume, 1.0f);
  const TNavoSharedInputData taken = Resistance();
  EXPECT_NEAR(taken.Volume(), kExact, kExact * 5e-4);
  EXPECT_NEAR(Upright().MouldedVolume, kExact, kExact * 5e-4);
  // Disabled in the project, the check is not run.
  for (const auto& face : ship.Surface().ControlFaces()) face->FlipNormal();
  ship.SetBuild(false);
  ship.ProjectSettings().SetDisableModelCheck(true);
  EXPECT_LT(Resistance().FDisplacement, 1.0f);
}

}  // namespace
}  // namespace navo::test
