// The GHS export of a real model's stations: twenty sections, the last station first,
// lengths in feet, read back by the GHS reader onto the stations on both sides; long
// stations thinned to a hundred points and their knuckles; nothing changes the model.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/ghs_object.h"
#include "geometry/curves/spline.h"
#include "model/intersection.h"
#include "model/project_settings.h"
#include "support/box_hull.h"
#include "support/scoped_locale.h"

namespace navo::test {
namespace {

class GHSExportTest : public CommandsTest {
 protected:
  void SetUp() override {
    BuildBoxHull(ship, 20.0f, 4.0f, 2.0f, 4);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    ship.ProjectSettings().SetProjectName("Box hull");
    for (int32_t i = 0; i < 20; ++i) ASSERT_NE(Intersection_Add(edit, fiStation, 0.5f + i), nullptr);
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
};

TEST_F(GHSExportTest, StationsReadBackOnBothSides) {
  const std::string file = folder.File("box hull.gf");
  const std::vector<uint8_t> before = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportGHS());
  EXPECT_TRUE(ModelRecord() == before);
  EXPECT_FALSE(ship.FileChanged());
  const std::string written = folder.File("boxhull.GF");
  const std::vector<char> bytes = FileBytes(written);
  ASSERT_FALSE(bytes.empty());
  {
    NAVO_IN_COMMA_LOCALE();
    dialogs.FileNameAnswers = {file};
    ASSERT_TRUE(edit.Exchange().File_ExportGHS());
    EXPECT_TRUE(FileBytes(written) == bytes);
  }
  TNavoGHSObject ghs;
  std::string message;
  TNavoNotices notices;
  ASSERT_TRUE(ghs.LoadFromFile(written, message, notices)) << message;
  EXPECT_NEAR(ghs.Length, 20.0 / 0.304801, 1e-3);
  ASSERT_EQ(ghs.NumberOfShapes(), 1);
  ASSERT_EQ(ghs.Shape(0)->NumberOfSections(), 20);
  // The last station first, at x = −X in feet.
  EXPECT_NEAR(ghs.Shape(0)->Section(0).Points(0).X, -19.5 / 0.304801, 1e-3);
  std::vector<std::unique_ptr<TNavoSpline>> sections;
  ghs.ExtractHullIntersections(sections);
  ASSERT_EQ(sections.size(), 40u);
  std::vector<std::unique_ptr<TNavoSpline>> stations;
  ship.CollectStationSplines(stations, true);
  for (int32_t s = 0; s < 20; ++s) {
    const TNavoSpline& station = *stations[static_cast<size_t>(19 - s)];
    for (int32_t side = 0; side < 2; ++side) {
      const TNavoSpline& read = *sections[static_cast<size_t>(2 * s + side)];
      ASSERT_EQ(read.NumberOfPoints(), station.NumberOfPoints());
      for (int32_t i = 0; i < read.NumberOfPoints(); ++i) {
        const T3DCoordinate a = read.Points(i), b = station.Points(i);
        const float y = side == 0 ? b.Y : -b.Y;
        // 2e-5 relative (the writer's foot and the reader's differ by 3.3e-6), and the
        // file's four decimals of a foot: up to 1.6e-5 m.
        EXPECT_NEAR(a.X, b.X, 2e-5 * std::fabs(b.X) + 1.6e-5);
        EXPECT_NEAR(a.Y, y, 2e-5 * std::fabs(y) + 1.6e-5);
        EXPECT_NEAR(a.Z, b.Z, 2e-5 * std::fabs(b.Z) + 1.6e-5);
      }
    }
  }
}

TEST_F(GHSExportTest, LongStationsGiveAHundredPointsAndTheirKnuckles) {
  auto curve = std::make_unique<TNavoSpline>();
  for (int32_t i = 0; i < 150; ++i)
    curve->Add({1.0f, std::cos(i / 149.0f), std::sin(i / 149.0f) + (i > 60 ? 0.5f : 0.0f)});
  curve->SetKnuckle(60, true);
  curve->SetKnuckle(61, true);
  std::vector<std::unique_ptr<TNavoSpline>> stations;
  stations.push_back(std::move(curve));
  const std::vector<std::string> lines = edit.Exchange().GHSExportLines(stations);
  ASSERT_GT(lines.size(), 13u);
  EXPECT_EQ(lines[11], "1");
  const std::string header = lines[12];
  const int32_t count = std::stoi(header.substr(header.find(',') + 1));
  EXPECT_EQ(count, 102);
  EXPECT_EQ(lines[13 + count], "0,0,0");
  EXPECT_EQ(lines.back(), "****");
}

TEST_F(GHSExportTest, NeedsTheMainParticulars) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  dialogs.FileNameAnswers = {folder.File("x.gf")};
  EXPECT_FALSE(edit.Exchange().File_ExportGHS());
  ASSERT_FALSE(ui->Shown.empty());
  EXPECT_EQ(ui->Shown.back().text, "You have to set the mainparticulars first!");
}

}  // namespace
}  // namespace navo::test
