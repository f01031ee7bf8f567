// The DXF commands on a hard-chine barge through scripted dialogs: the 2D export's
// numbers, files and sampling, the 3D and face exports, the import that leaves the model
// alone, and the intersection grid whose lines meet in common points on the hull.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "commands/commands_fixture.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "exchange/model_files/dxf_exports.h"
#include "exchange/model_files/dxf_grid.h"
#include "geometry/curves/spline.h"
#include "model/display.h"
#include "model/intersection.h"
#include "model/preferences.h"
#include "support/box_hull.h"

namespace navo::test {
namespace {

class DXFCommandsTest : public CommandsTest {
 protected:
  // 10 m long, 2.5 m wide, 0.5 m deep: a station corner lies at y = 1.25, z = 0.5.
  DXFCommandsTest() {
    BuildCreasedBoxBarge(ship, 10, 2.5f, 0.5f);
    ship.SetFilename(folder.File("barge.nbm"));
    ship.Preferences().SetExportDirectory(folder.Path().string());
    ship.Preferences().SetImportDirectory(folder.Path().string());
    for (const float x : {2.5f, 5.0f, 7.5f}) EXPECT_NE(Intersection_Add(edit, fiStation, x), nullptr);
    EXPECT_NE(Intersection_Add(edit, fiWaterline, 0.25f), nullptr);
    EXPECT_NE(Intersection_Add(edit, fiButtock, 0.0f), nullptr);
    EXPECT_NE(Intersection_Add(edit, fiButtock, 0.6f), nullptr);
    ship.Display().SetShowStations(true);
    ship.Display().SetShowButtocks(true);
    ship.Display().SetShowWaterlines(true);
    ship.Display().SetModelView(mvPort);
  }
  std::string Text(const std::string& Name) {
    const std::vector<char> bytes = FileBytes(folder.File(Name));
    return {bytes.begin(), bytes.end()};
  }
  static size_t Count(const std::string& Text, const std::string& Part) {
    size_t n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
    return n;
  }
  // Exports in 2D with Unit and Individual; false when the command failed.
  bool Export2D(int32_t Unit, bool Individual, float Segment = 0.1f) {
    TNavoDXFExport2DInput answer;
    answer.ExportDirectory = folder.Path().string();
    answer.Unit = Unit;
    answer.SegmentLength = Segment;
    answer.IndividualFiles = Individual;
    dialogs.DXFExport2DAnswers.push_back(answer);
    return edit.Exchange().File_ExportDXF_2DPolylines();
  }
};

TEST_F(DXFCommandsTest, The2DExportWritesMillimetresAndLeavesTheModelsCurvesAlone) {
  const int32_t fragments = ship.Stations()[0]->Items(0)->Fragments();
  ASSERT_TRUE(Export2D(euMillimeters, false, 100.0f));
  ASSERT_EQ(dialogs.DXFExport2DShown.size(), 1u);
  EXPECT_EQ(dialogs.DXFExport2DShown[0].Unit, euMeters);
  const std::string stations = Text("stations.dxf");
  EXPECT_NE(stations.find("10\r\n1250.0\r\n20\r\n500.0\r\n"), std::string::npos);
  const std::string head = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOLYLINE\r\n";
  EXPECT_EQ(stations.substr(0, head.size()), head);
  EXPECT_EQ(Count(stations, "8\r\nStations\r\n"), Count(stations, "0\r\nVERTEX") + Count(stations, "0\r\nPOLYLINE"));
  EXPECT_EQ(ship.Stations()[0]->Items(0)->Fragments(), fragments);
  EXPECT_TRUE(std::filesystem::exists(folder.File("buttocks.dxf")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("waterlines.dxf")));
  // Both sides: stations and waterlines twice, buttocks once.
  const size_t single[] = {Count(stations, "0\r\nPOLYLINE"), Count(Text("buttocks.dxf"), "0\r\nPOLYLINE"),
                           Count(Text("waterlines.dxf"), "0\r\nPOLYLINE")};
  ship.Display().SetModelView(mvBoth);
  ASSERT_TRUE(Export2D(euMeters, false));
  EXPECT_EQ(Count(Text("stations.dxf"), "0\r\nPOLYLINE"), 2 * single[0]);
  EXPECT_EQ(Count(Text("buttocks.dxf"), "0\r\nPOLYLINE"), single[1]);
  EXPECT_EQ(Count(Text("waterlines.dxf"), "0\r\nPOLYLINE"), 2 * single[2]);
  // One file per cut, named after it.
  ASSERT_TRUE(Export2D(euMeters, true));
  EXPECT_TRUE(std::filesystem::exists(folder.File(ship.Stations()[0]->Description() + ".dxf")));
  EXPECT_EQ(SafeFileName("../x"), "x");
  EXPECT_EQ(SafeFileName("a/b\\c\n.."), "abc");
  EXPECT_EQ(SafeFileName(".."), "_");
  // Cancelled: nothing written.
  std::filesystem::remove(folder.File("stations.dxf"));
  EXPECT_FALSE(edit.Exchange().File_ExportDXF_2DPolylines());
  EXPECT_FALSE(std::filesystem::exists(folder.File("stations.dxf")));
}

TEST_F(DXFCommandsTest, TheSegmentLengthSetsTheFragments) {
  // A line 10 m long in steps of 1 m: F = 10 with 4 control points, 16 with 8; the
  // steps beyond its end collapse into it.
  EXPECT_EQ(DXF2DFragments(10.0L, 1.0f, 4), 10);
  EXPECT_EQ(DXF2DFragments(10.0L, 1.0f, 8), 16);
  EXPECT_EQ(DXF2DFragments(1e30L, 1e-5f, 4), 3500);
  const struct {
    int32_t Points;
    size_t Vertices;
  } cases[] = {{4, 11}, {8, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Points);
    TNavoIntersection cut(&ship);
    cut.FIntersectionType = fiButtock;
    auto line = std::make_unique<TNavoSpline>();
    for (int32_t k = 0; k < c.Points; ++k) line->Add(MakePoint(10.0f * float(k) / float(c.Points - 1), 0, 0));
    cut.Add(std::move(line));
    std::vector<std::string> strings;
    ASSERT_TRUE(AddDXF2DPolylines(cut, {1.0, 1.0f, false}, "B", strings));
    EXPECT_EQ(static_cast<size_t>(std::count(strings.begin(), strings.end(), "0\r\nVERTEX")), c.Vertices);
    EXPECT_EQ(cut.Items(0)->Fragments(), 100);
  }
  // A curve of no length writes nothing.
  TNavoIntersection point(&ship);
  point.FIntersectionType = fiStation;
  auto dot = std::make_unique<TNavoSpline>();
  dot->Add(MakePoint(1, 1, 1));
  dot->Add(MakePoint(1, 1, 1));
  point.Add(std::move(dot));
  std::vector<std::string> strings;
  ASSERT_TRUE(AddDXF2DPolylines(point, {}, "S", strings));
  EXPECT_TRUE(strings.empty());
  EXPECT_DOUBLE_EQ(DXFExportFactor(euFeet, fuMetric_M), 3.280829131138021);
  EXPECT_DOUBLE_EQ(DXFExportFactor(euInch, fuMetric_M), 39.36994957365626);
  EXPECT_DOUBLE_EQ(DXFExportFactor(euCentimeters, fuImperial_FT), 30.4801);
}

// A waterline 12.5 m long written in millimetres at 1 mm: 12,500 steps are capped at 3500,
// which then spread over its whole length rather than its first 3.5 m and one long chord.
TEST_F(DXFCommandsTest, CappedFragmentsSpreadOverTheWholeCurve) {
  TNavoIntersection cut(&ship);
  cut.FIntersectionType = fiWaterline;
  auto bow = std::make_unique<TNavoSpline>();
  for (int32_t k = 0; k <= 6; ++k) {
    const float x = 12.5f * static_cast<float>(k) / 6;
    bow->Add(MakePoint(x, 1.5f * std::sin(3.14159265f * x / 12.5f), 0.25f));
  }
  cut.Add(std::move(bow));
  std::vector<std::string> strings;
  ASSERT_TRUE(AddDXF2DPolylines(cut, {1000.0, 1.0f, false}, "W", strings));
  std::vector<std::pair<double, double>> points;
  for (size_t i = 0; i + 3 < strings.size(); ++i)
    if (strings[i] == "0\r\nVERTEX") points.emplace_back(std::stod(strings[i + 2].substr(4)), std::stod(strings[i + 3].substr(4)));
  ASSERT_EQ(points.size(), 3501u);
  double total = 0, longest = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const double chord = std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second);
    total += chord;
    longest = std::max(longest, chord);
  }
  EXPECT_NEAR(points.front().first, 0, 1e-3);
  EXPECT_NEAR(points.back().first, 12500, 1e-2);
  // Every chord is the length over 3500, within the table's steps.
  EXPECT_LT(longest, 1.01 * total / 3500) << longest;
  RecordProperty("LongestChordMillimetres", std::to_string(longest));
}

TEST_F(DXFCommandsTest, The3DAndFaceExportsAndAFailureThatNamesTheFile) {
  dialogs.FileNameAnswers.push_back(folder.File("lines"));
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_3DPolylines());
  const std::string lines = Text("lines.dxf");
  EXPECT_GT(Count(lines, "0\r\nVERTEX\r\n8\r\nEdges\r\n"), 0u);
  EXPECT_EQ(Count(lines, "70\r\n10\r\n"), 0u);
  EXPECT_NE(lines.find("0\r\nPOLYLINE\r\n8\r\nEdges\r\n62\r\n"), std::string::npos);
  dialogs.FileNameAnswers.push_back(folder.File("faces.dxf"));
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_Faces());
  EXPECT_GT(Count(Text("faces.dxf"), "0\r\nPOLYLINE"), 0u);
  dialogs.FileNameAnswers.push_back(folder.File("missing/faces.dxf"));
  ui->Shown.clear();
  EXPECT_FALSE(edit.Exchange().File_ExportDXF_Faces());
  ASSERT_FALSE(ui->ShownTexts().empty());
  EXPECT_NE(ui->ShownTexts().back().find(folder.File("missing/faces.dxf")), std::string::npos);
}

TEST_F(DXFCommandsTest, TheImportReportsTheDrawingAndLeavesTheModelAlone) {
  ASSERT_TRUE(edit.File_Save(folder.File("before.nbm")));
  const int32_t undo = ship.UndoCount();
  WriteText(folder.File("plan.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nHULL\n11\n1\n0\nPOINT\n8\nDECK\n0\nENDSEC\n");
  dialogs.FileNameAnswers.push_back(folder.File("plan.dxf"));
  ui->Shown.clear();
  ASSERT_TRUE(edit.Exchange().File_ImportDXF());
  ASSERT_FALSE(ui->ShownTexts().empty());
  const std::string report = ui->ShownTexts().back();
  EXPECT_NE(report.find("2 layers, 2 entities"), std::string::npos) << report;
  EXPECT_NE(report.find("HULL: 1"), std::string::npos) << report;
  EXPECT_NE(report.find("markers"), std::string::npos) << report;
  EXPECT_EQ(ship.UndoCount(), undo);
  ASSERT_TRUE(edit.File_Save(folder.File("after.nbm")));
  EXPECT_EQ(FileBytes(folder.File("before.nbm")), FileBytes(folder.File("after.nbm")));
}

// The text form of the grid: per curve its description and its points.
std::vector<std::pair<std::string, std::vector<T3DCoordinate>>> Curves(const std::vector<std::string>& Lines) {
  std::vector<std::pair<std::string, std::vector<T3DCoordinate>>> curves;
  bool open = false;
  for (const std::string& line : Lines) {
    if (line.empty()) {
      open = false;
      continue;
    }
    if (!open) {
      curves.push_back({line, {}});
      open = true;
      continue;
    }
    std::istringstream in(line);
    float x, y, z;
    char comma;
    in >> x >> comma >> y >> comma >> z;
    curves.back().second.push_back({x, y, z});
  }
  return curves;
}

TEST_F(DXFCommandsTest, TheGridsLinesMeetInCommonPointsOnTheHull) {
  const std::vector<std::string> lines = DXFGridLines(ship, true);
  const auto curves = Curves(lines);
  std::map<std::string, std::vector<std::string>> texts;  // the point lines of each cut
  for (size_t i = 0, k = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && (i == 0 || lines[i - 1].empty())) k = i;
    else if (!lines[i].empty()) texts[lines[k]].push_back(lines[i]);
  const auto planes = [&](const std::string& Description) {
    for (auto* list : {&ship.Stations(), &ship.Buttocks(), &ship.Waterlines()})
      for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i]->Description() == Description) return (*list)[i]->FPlane;
    return T3DPlane{};
  };
  size_t crossings = 0;
  for (const auto& [name, points] : curves) {
    if (name == "knuckle line") continue;
    for (const T3DCoordinate& p : points) {
      // On the hull: a side, the bottom, the deck or an end of the box.
      const bool onHull = std::fabs(std::fabs(p.Y) - 1.25f) < 1e-4f || std::fabs(p.Z) < 1e-4f ||
                          std::fabs(p.Z - 0.5f) < 1e-4f || std::fabs(p.X) < 1e-4f || std::fabs(p.X - 10) < 1e-4f;
      EXPECT_TRUE(onHull) << name;
      for (const auto& [other, otherPoints] : curves) {
        if (other == name || other == "knuckle line") continue;
        const T3DPlane q = planes(other);
        const double d = q.a * p.X + q.b * p.Y + q.c * p.Z + q.d;
        if (std::fabs(d) > 1e-3 || std::fabs(planes(name).a * p.X + planes(name).b * p.Y + planes(name).c * p.Z +
                                             planes(name).d) > 1e-4)
          continue;
        // A crossing: on both planes, and the very same text in the other cut's line.
        ++crossings;
        EXPECT_LT(std::fabs(d), 1e-4) << name << " x " << other;
        const size_t at = &p - points.data();
        const std::string& text = texts[name][at];
        EXPECT_NE(std::find(texts[other].begin(), texts[other].end(), text), texts[other].end())
            << text << " of " << name << " not in " << other;
      }
    }
  }
  EXPECT_GT(crossings, 10u);
  // The centreline buttock is neither written nor crossed.
  const std::string centreline = ship.Buttocks()[0]->Description();
  EXPECT_EQ(std::count_if(curves.begin(), curves.end(), [&](const auto& c) { return c.first == centreline; }), 0);

  EXPECT_GT(std::count_if(curves.begin(), curves.end(), [](const auto& c) { return c.first == "knuckle line"; }), 0);
  // The DXF form: the same polylines on the layers of the kinds, knuckle lines in red.
  dialogs.FileNameAnswers.push_back(folder.File("grid.dxf"));
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_Mastership());
  const std::string dxf = Text("grid.dxf");
  EXPECT_EQ(Count(dxf, "0\r\nPOLYLINE"), curves.size());
  EXPECT_GT(Count(dxf, "0\r\nPOLYLINE\r\n8\r\nLayer_1\r\n"), 0u);
  EXPECT_GT(Count(dxf, "0\r\nPOLYLINE\r\n8\r\nedges\r\n"), 0u);
  dialogs.FileNameAnswers.push_back(folder.File("grid.txt"));
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_Mastership());
  EXPECT_EQ(Text("grid.txt"), DXFText(lines));
}

}  // namespace
}  // namespace navo::test
