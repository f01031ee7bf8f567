// The table of offsets out of a hull and back in: the file read by a plain stream, the
// rebuilt control points and markers at the table's values, the rows a table without
// flags, with a keel below the waterlines, gives, and a table listed bow first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/offsets_file.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/wigley_offsets_table.h"

namespace navo::test {
namespace {

constexpr float kTableTolerance = 0.0005f;

// The file as a stream reads it: counts and flags, then the numbers of each row.
struct TStreamTable {
  int W = 0, S = 0, Flags[5] = {};
  double L = 0, B = 0, T = 0;
  std::vector<double> Heights, Aft, Forward;
  std::vector<std::vector<double>> Rows;  // X, W half-breadths, deck Z, deck HB, keel Z
};

TStreamTable ReadByStream(const std::string& File) {
  std::ifstream in(File);
  TStreamTable t;
  std::string rest;
  in >> t.W;
  std::getline(in, rest);
  in >> t.S;
  std::getline(in, rest);
  for (int& f : t.Flags) {
    in >> f;
    std::getline(in, rest);
  }
  for (double* v : {&t.L, &t.B, &t.T}) {
    in >> *v;
    std::getline(in, rest);
  }
  const auto row = [&](int N) {
    std::vector<double> values(N);
    for (double& v : values) in >> v;
    return values;
  };
  t.Heights = row(t.W);
  t.Aft = row(t.W);
  for (int s = 0; s < t.S; ++s) t.Rows.push_back(row(1 + t.W + 3));
  t.Forward = row(t.W);
  return t;
}

class OffsetsCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    while (ship.NumberofStations() > 0) ship.GetStation(0)->Delete();
    while (ship.NumberofWaterlines() > 0) ship.GetWaterline(0)->Delete();
    T3DCoordinate min, max;
    ship.Extents(min, max);
    for (int32_t i = 0; i < 10; ++i) Intersection_Add(edit, fiStation, min.X + (max.X - min.X) * (0.05f + 0.1f * i));
    for (int32_t i = 0; i < 6; ++i) Intersection_Add(edit, fiWaterline, min.Z + (max.Z - min.Z) * (0.1f + 0.15f * i));
    ship.SetFileChanged(false);
  }
  std::string Export(const std::string& Name) {
    dialogs.FileNameAnswers = {folder.File(Name)};
    EXPECT_TRUE(edit.Exchange().File_ExportOffsets());
    return std::filesystem::path(folder.File(Name)).replace_extension(".txt").string();
  }
  bool Import(const std::string& File) {
    dialogs.FileNameAnswers = {File};
    return edit.Exchange().File_ImportOffsets();
  }
  bool HasPoint(const T3DCoordinate& P) {
    const TNavoSubdivisionSurface& s = ship.Surface();
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
      const T3DCoordinate q = s.GetControlPoint(i)->Coordinate();
      if (std::fabs(q.X - P.X) <= kTableTolerance && std::fabs(q.Y - P.Y) <= kTableTolerance &&
          std::fabs(q.Z - P.Z) <= kTableTolerance)
        return true;
    }
    return false;
  }
};

TEST_F(OffsetsCommandsTest, AHullOfTenStationsAndSixWaterlinesGoesOutAndComesBack) {
  ASSERT_EQ(ship.NumberofStations(), 10);
  const std::string file = Export("hull");
  const TStreamTable t = ReadByStream(file);
  ASSERT_EQ(t.W, 6);
  ASSERT_EQ(t.S, 10);
  EXPECT_EQ(std::vector<int>(t.Flags, t.Flags + 5), (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_NEAR(t.L, ship.ProjectSettings().ProjectLength(), kTableTolerance);
  EXPECT_NEAR(t.B, ship.ProjectSettings().ProjectBeam(), kTableTolerance);
  for (int w = 0; w < 6; ++w) EXPECT_NEAR(t.Heights[w], -ship.GetWaterline(w)->FPlane.d, kTableTolerance);
  for (int s = 0; s < 10; ++s) EXPECT_NEAR(t.Rows[s][0], -ship.GetStation(s)->FPlane.d, kTableTolerance);
  // Under a decimal-comma locale the file is the same, byte for byte.
  {
    const TScopedLocale german("de_DE.UTF-8");
    EXPECT_EQ(FileBytes(Export("hull_de.txt")), FileBytes(file));
  }

  ASSERT_TRUE(Import(file));
  EXPECT_EQ(ship.NumberofStations(), 8);  // the first and last are left out
  EXPECT_EQ(ship.NumberofWaterlines(), 4);
  EXPECT_EQ(ship.NumberofMarkers(), 10 + 7);  // one per station, one per point index
  EXPECT_NEAR(ship.ProjectSettings().ProjectLength(), t.L, kTableTolerance);
  for (int s = 1; s < 10; ++s) {
    SCOPED_TRACE(s);
    const std::vector<double>& r = t.Rows[s];
    const float x = static_cast<float>(r[0]);
    for (int w = 0; w < 6; ++w) {
      const bool keelMoved = r[1 + w] == 0.0 && t.Heights[w] <= r[9];
      if (r[1 + w] > 0.001 && !keelMoved) {
        // The aft contour takes the first station that reaches the waterline to its end.
        const float hb = static_cast<float>(r[1 + w]), h = static_cast<float>(t.Heights[w]);
        EXPECT_TRUE(HasPoint({x, hb, h}) || HasPoint({static_cast<float>(t.Aft[w]), hb, h})) << w;
      }
    }
    EXPECT_TRUE(HasPoint({x, static_cast<float>(r[8]), static_cast<float>(r[7])}));  // deck
  }
  // The markers through the stations hold the table's points.
  const TNavoSpline& first = ship.GetMarker(0)->Curve();
  EXPECT_NEAR(first.Points(first.NumberOfPoints() - 1).Z, t.Rows[0][7], kTableTolerance);
}

TEST_F(OffsetsCommandsTest, AKeelBelowTheWaterlinesAndTablesWithoutFlagsKeepTheirRows) {
  const std::string file = folder.File("plain.txt");
  WriteText(file,
            "3\n2\n0\n1\n0\n0\n0\n10\n2\n1\n"
            "0.5 1.0 1.5\n"
            "2 0.4 0.6 0.8 -1\n"
            "8 0.5 0.7 0.9 -2\n");
  ASSERT_TRUE(Import(file));
  for (const T3DCoordinate p : {T3DCoordinate{2, 0.4f, 0.5f}, T3DCoordinate{2, 0.8f, 1.5f},
                                T3DCoordinate{8, 0.5f, 0.5f}, T3DCoordinate{8, 0.9f, 1.5f}})
    EXPECT_TRUE(HasPoint(p));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 6);  // rows of W points
  EXPECT_EQ(ship.NumberofMarkers(), 2 + 3);
}

TEST(OffsetsTableEdges, AWaterlineThatMissesAStationAndAKeelOffTheCentrePlaneGiveZero) {
  // A hull whose aft end lies high and off the centre plane: a low waterline misses the
  // station near it, whose lowest point is off the centre plane.
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TNavoSubdivisionSurface& surface = ship.Surface();
  const TNavoCoordinateGrid grid = {{{0, 1, 2}, {0, 2, 3}, {0, 2, 4}},
                                    {{3, 0, -1}, {3, 2, 2}, {3, 2, 4}},
                                    {{6, 0, -1}, {6, 2, 2}, {6, 2, 4}},
                                    {{10, 0, -1}, {10, 2, 2}, {10, 2, 4}}};
  surface.ImportGrid(grid, 3, 4, surface.GetLayer(0), true, false, true);
  Intersection_Add(edit, fiStation, 0.5f);
  Intersection_Add(edit, fiStation, 8);
  Intersection_Add(edit, fiWaterline, -0.5f);
  const TNavoOffsetsTable table = edit.Exchange().OffsetsTable();
  ASSERT_EQ(table.Heights.size(), 1u);
  ASSERT_EQ(table.Stations.size(), 2u);
  const TNavoOffsetsStation& aft = table.Stations[0];
  const TNavoOffsetsStation& forward = table.Stations[1];
  EXPECT_EQ(aft.HalfBreadths[0], 0.0f);
  EXPECT_EQ(aft.KeelZ, 0.0f);
  EXPECT_GT(forward.HalfBreadths[0], 0.1f);
  EXPECT_NEAR(forward.KeelZ, -1.0f, 0.05f);
}

// A table whose points make no face would replace the hull with loose points: one
// station, one point per station, every point on the centre plane, or two stations at
// one place, whose faces enclose nothing. A station given twice among others would add
// a second shape at one place. Each is refused with its reason (the reader's with the
// lines), and the model and its undo list stay as they were.
TEST_F(OffsetsCommandsTest, ATableThatMakesNoFaceIsRefusedWithItsReason) {
  const std::vector<uint8_t> before = ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  const struct {
    const char* name;
    const char* text;
    const char* reason;
  } cases[] = {
      {"one station", "3\n1\n0\n0\n0\n0\n0\n10\n2\n1\n0.5 1.0 1.5\n2 0.4 0.6 0.8\n", "has 1 of 3."},
      {"one waterline", "1\n2\n0\n0\n0\n0\n0\n10\n2\n1\n0.5\n2 0.4\n8 0.5\n",
       "Error on line 1 in file FILE: a table of offsets needs two waterlines at least;"},
      {"all on the centre plane", "2\n2\n0\n0\n0\n0\n0\n10\n2\n1\n0.5 1.0\n2 0 0\n8 0 0\n",
       "Error on line 12 in file FILE: every half-breadth of the table is 0: its points all lie in the centre plane"},
      {"two stations at one place", "2\n2\n0\n0\n0\n0\n0\n10\n2\n1\n0.5 1.0\n2 0.4 0.6\n2 0.5 0.9\n",
       "Error on line 13 in file FILE: the station at x 2.000 is given on line 12 already, with other offsets;"},
      {"the only two stations the same", "2\n2\n0\n0\n0\n0\n0\n10\n2\n1\n0.5 1.0\n2 0.4 0.6\n2 0.4 0.6\n",
       "Error on line 13 in file FILE: the station at x 2.000 is given on line 12 already; each station is given once."},
      {"a station given twice among others",
       "2\n4\n0\n0\n0\n0\n0\n10\n2\n1\n0.5 1.0\n0 0.4 0.6\n5 0.5 0.9\n5 0.6 1.0\n10 0.4 0.6\n",
       "Error on line 14 in file FILE: the station at x 5.000 is given on line 13 already, with other offsets;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.File("faceless.txt");
    WriteText(file, c.text);
    ui->Shown.clear();
    EXPECT_FALSE(Import(file));
    ASSERT_EQ(ui->Shown.size(), 1u);
    std::string reason = c.reason;
    const bool byReader = reason.rfind("Error on line ", 0) == 0;
    if (byReader) reason.replace(reason.find("FILE"), 4, file);
    if (!byReader) {
      EXPECT_EQ(ui->Shown[0].text.rfind(file + ":\n", 0), 0u) << ui->Shown[0].text;
    }
    EXPECT_NE(ui->Shown[0].text.find(reason), std::string::npos) << ui->Shown[0].text;
    EXPECT_TRUE(ModelBytes(ship) == before);
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
  }
}

// A table listed bow first is the same hull as one listed from aft: the contour ends
// move the points of the stations they belong to, not those of the first station read.
TEST_F(OffsetsCommandsTest, ATableListedBowFirstGivesTheSameHull) {
  double volumes[2] = {};
  for (bool bowFirst : {false, true}) {
    SCOPED_TRACE(bowFirst ? "bow first" : "aft first");
    const std::string file = folder.File(bowFirst ? "wigley_bow_first.txt" : "wigley.txt");
    std::string text;
    for (const std::string& line : OffsetsTableLines(WigleyTable(bowFirst))) text += line + "\n";
    WriteText(file, text);
    ship.SetFileChanged(false);
    ASSERT_TRUE(Import(file));
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    TNavoUprightHydrostatics upright;
    ASSERT_TRUE(CalculateUprightHydrostatics(ship, {ship.ProjectSettings().ProjectDraft()}, 0, upright));
    ASSERT_EQ(upright.Rows.size(), 1u);
    volumes[bowFirst ? 1 : 0] = upright.Rows[0].Data.MouldedVolume;
    // No station point left its station for the other end of the hull.
    EXPECT_TRUE(HasPoint({50, 5, 6.25f}));
    EXPECT_TRUE(HasPoint({95, 0.95f, 6.25f}));
  }
  RecordProperty("VolumeAftFirst", std::to_string(volumes[0]));
  RecordProperty("VolumeBowFirst", std::to_string(volumes[1]));
  std::printf("Wigley table volume: aft first %.1f, bow first %.1f\n", volumes[0], volumes[1]);
  EXPECT_GT(volumes[0], 2000.0);
  EXPECT_NEAR(volumes[1], volumes[0], volumes[0] * 5e-4);
}

TEST_F(OffsetsCommandsTest, ARefusedTableChangesNothing) {
  const std::vector<uint8_t> before = ModelBytes(ship);
  const std::string file = folder.File("bad.txt");
  WriteText(file, "3\n2\n0\n0\n0\n0\n0\n10,5\n2\n1\n");
  EXPECT_FALSE(Import(file));
  ASSERT_FALSE(ui->Shown.empty());
  EXPECT_NE(ui->Shown.back().text.find("Error on line 8 in file " + file), std::string::npos) << ui->Shown.back().text;
  EXPECT_TRUE(ModelBytes(ship) == before);
}

// The upright volume at the table's draught of the hull a table of offsets imports.
double ImportedVolume(TNavoShip& Ship) {
  Ship.ProjectSettings().FMainparticularsHasBeenset = true;
  TNavoUprightHydrostatics upright;
  if (!CalculateUprightHydrostatics(Ship, {Ship.ProjectSettings().ProjectDraft()}, 0, upright) ||
      upright.Rows.size() != 1)
    return -1;
  return upright.Rows[0].Data.MouldedVolume;
}

std::string TableText(const TNavoOffsetsTable& Table) {
  std::string text;
  for (const std::string& line : OffsetsTableLines(Table)) text += line + "\n";
  return text;
}

// Waterlines given from the top down import as the same hull as the table in order, and
// the import says how it read them.
TEST_F(OffsetsCommandsTest, WaterlinesFromTheTopDownGiveTheSameHullAndTheImportSaysSo) {
  const std::string clean = folder.File("wigley.txt"), flipped = folder.File("wigley_top_down.txt");
  WriteText(clean, TableText(WigleyTable(false)));
  TNavoOffsetsTable topDown = WigleyTable(false);
  std::reverse(topDown.Heights.begin(), topDown.Heights.end());
  for (TNavoOffsetsStation& s : topDown.Stations) std::reverse(s.HalfBreadths.begin(), s.HalfBreadths.end());
  WriteText(flipped, TableText(topDown));
  ASSERT_TRUE(Import(clean));
  const double expected = ImportedVolume(ship);
  EXPECT_TRUE(ui->Shown.empty());
  ship.SetFileChanged(false);
  ASSERT_TRUE(Import(flipped));
  EXPECT_NEAR(ImportedVolume(ship), expected, 1e-6 * expected);
  EXPECT_NEAR(expected, 2746.6, 2.75);  // within 0.1 %
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown.back().text.find(flipped + ":\nThe waterline heights on line 11 are not in ascending order"),
            std::string::npos)
      << ui->Shown.back().text;
}

// A table no hull has is refused naming its line, and the model stays byte for byte.
TEST_F(OffsetsCommandsTest, WigleyTablesNoHullHasChangeNothing) {
  const std::vector<uint8_t> before = ModelBytes(ship);
  struct TCase {
    const char* Name;
    std::function<void(TNavoOffsetsTable&)> Change;
    int32_t Line;
  };
  const TCase cases[] = {
      {"two waterlines at one height", [](TNavoOffsetsTable& T) { T.Heights[3] = T.Heights[4]; }, 11},
      {"an ordinate of 500000", [](TNavoOffsetsTable& T) { T.Stations[10].HalfBreadths[5] = 500000; }, 23},
      {"a negative half-breadth", [](TNavoOffsetsTable& T) { T.Stations[3].HalfBreadths[2] = -0.5f; }, 16},
      {"a single waterline, at the draught",
       [](TNavoOffsetsTable& T) {
         T.Heights = {T.Draft};
         T.AftEnds.resize(1);
         T.ForwardEnds.resize(1);
         for (TNavoOffsetsStation& s : T.Stations) s.HalfBreadths = {s.DeckHalfBreadth};
       },
       1},
      {"every half-breadth 0",
       [](TNavoOffsetsTable& T) {
         for (TNavoOffsetsStation& s : T.Stations) {
           std::fill(s.HalfBreadths.begin(), s.HalfBreadths.end(), 0.0f);
           s.DeckHalfBreadth = 0;
         }
       },
       13},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoOffsetsTable table = WigleyTable(false);
    c.Change(table);
    const std::string file = folder.File("refused.txt");
    WriteText(file, TableText(table));
    ui->Shown.clear();
    EXPECT_FALSE(Import(file));
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_NE(ui->Shown.back().text.find("Error on line " + std::to_string(c.Line) + " in file " + file),
              std::string::npos)
        << ui->Shown.back().text;
    EXPECT_TRUE(ModelBytes(ship) == before);
  }
  // One ordinate too many on the row of x 25: every later number of the row would move.
  std::string text = TableText(WigleyTable(false));
  text.replace(text.find("\n25.000 ") + 8, 0, "1.234    ");
  const std::string file = folder.File("long_row.txt");
  WriteText(file, text);
  ui->Shown.clear();
  EXPECT_FALSE(Import(file));
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown.back().text.find("Error on line 18 in file " + file +
                                       ": this station's row holds 16 numbers, where 15 are needed."),
            std::string::npos)
      << ui->Shown.back().text;
  EXPECT_TRUE(ModelBytes(ship) == before);
}

}  // namespace
}  // namespace navo::test
