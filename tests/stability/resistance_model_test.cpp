// The resistance module as the model holds it: inputs taken from the model's hull, the
// record in the model file at every version, and the graph and report of a metric and
// an imperial model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "geometry/subdivision/subdivision_layer.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "stability/resistance_extraction.h"
#include "support/hostile_translation.h"
#include "support/resistance_ships.h"
#include "support/python_judge.h"
#include "support/qt_canvas_scope.h"

namespace navo {
namespace {

void BuildModelBox(TNavoShip& Ship, float L, float B, float D) {
  testnets::TNet net = testnets::Cube(L, B / 2, D);
  net.Faces.erase(net.Faces.begin() + 2);  // the face at y = 0
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(Ship.Surface(), net);
  Ship.Surface().GetLayer(0)->SetSymmetric(true);
  Ship.Surface().Rebuild();
  Ship.ProjectSettings().SetProjectLength(L);
  Ship.ProjectSettings().SetProjectBeam(B);
  Ship.ProjectSettings().SetProjectMainframeLocation(L / 2);
}

TEST(ResistanceModel, InputsComeFromTheModelsHullAndProject) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  BuildModelBox(ship, 24, 6, 4);
  TNavoResistanceModule& module = ship.ResistanceComponent();
  module.InputData().FDraft = 1.5f;
  ExtractVariablesFromHull(module, ship);
  const TNavoSharedInputData& in = module.InputData();
  EXPECT_NEAR(in.FLwl, 24, 1e-3);
  EXPECT_NEAR(in.FAm, 9, 1e-3);
  EXPECT_NEAR(in.FLCF, 12, 1e-3);
  EXPECT_NEAR(in.FDisplacement, 216 * ship.ProjectSettings().ProjectWaterRelativeDensity(), 0.1);
  // The project's water and units reach the derived values.
  EXPECT_NEAR(in.Volume(), 216, 1e-2);
  EXPECT_EQ(module.OutputType(), frKN);
  module.SetSpeed(8);
  EXPECT_GT(module.HoltropMennen().TotalResistance(), 0.0);
}

// Every method's table of the model: the report's lines without the picture.
THTMLStringArray Tables(TNavoShip& Ship) { return Ship.ResistanceComponent().ReportLines(""); }

TNavoShip& ModelWithInputs(TNavoShip& Ship) {
  TNavoResistanceModule& module = Ship.ResistanceComponent();
  module.InputData() = test::ResistanceShips()[2].Input;  // the ferry
  module.InputData().FProjectSource = [&Ship] {
    return TNavoResistanceProject{Ship.ProjectSettings().ProjectUnits(),
                                  Ship.ProjectSettings().ProjectWaterRelativeDensity(),
                                  Ship.ProjectSettings().ProjectAppendageCoefficient()};
  };
  module.SetSpeedStart(4);
  module.SetSpeedEnd(24);
  module.SetSpeedStep(2);
  module.SetDisplayMode(rdPe);
  module.HoltropMennen().SetCorrectionFactor_Pe(0.95f);
  module.Oortmerssen().SetCompare(false);
  return Ship;
}

TNavoShip& ReadBack(TNavoShip& From, TNavoShip& Into) {
  TNavoFileBuffer buffer;
  From.SaveBinary(buffer);
  buffer.Reset();
  EXPECT_TRUE(Into.LoadBinary(buffer));
  return Into;
}

TEST(ResistanceModel, ASavedModelReadsBackWithIdenticalTables) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  ModelWithInputs(first);
  ReadBack(first, second);
  TNavoResistanceModule& read = second.ResistanceComponent();
  // The factor is the user's: kept as stored, not forced.
  EXPECT_FLOAT_EQ(read.HoltropMennen().CorrectionFactor_Pe(), 0.95f);
  EXPECT_FLOAT_EQ(read.HollenBach().CorrectionFactor_Pe(), 1.0f);
  EXPECT_FALSE(read.Oortmerssen().Compare());
  EXPECT_EQ(read.DisplayMode(), rdPe);
  EXPECT_FLOAT_EQ(read.SpeedStep(), 2.0f);
  const THTMLStringArray written = Tables(first), read_back = Tables(second);
  ASSERT_EQ(read_back.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(read_back[i], written[i]) << i;
}

TEST(ResistanceModel, AStoredFactorThatCannotBeMeantReadsAsOne) {
  ScopedHeadlessUi ui;
  for (float stored : {std::nanf(""), 0.0f, -0.87f, INFINITY}) {
    TNavoShip first, second;
    ModelWithInputs(first);
    // Written as it stands, as a damaged or foreign file would hold it.
    first.ResistanceComponent().Kaper().SetCorrectionFactor_Pe(0.5f);
    TNavoFileBuffer buffer;
    first.SaveBinary(buffer);
    std::vector<uint8_t> bytes(buffer.Data().begin(), buffer.Data().end());
    // The Kaper factor is the last Single of the resistance record; find 0.5f there.
    const float half = 0.5f;
    bool replaced = false;
    for (size_t i = bytes.size() - 4; i-- > 0;) {
      if (std::memcmp(bytes.data() + i, &half, 4) == 0) {
        std::memcpy(bytes.data() + i, &stored, 4);
        replaced = true;
        break;
      }
    }
    ASSERT_TRUE(replaced);
    TNavoFileBuffer damaged;
    damaged.Add(std::span<const uint8_t>(bytes));
    damaged.Reset();
    ASSERT_TRUE(second.LoadBinary(damaged));
    EXPECT_FLOAT_EQ(second.ResistanceComponent().Kaper().CorrectionFactor_Pe(), 1.0f) << stored;
  }
}

TEST(ResistanceModel, OlderFileVersionsReadAsTheyAlwaysDid) {
  ScopedHeadlessUi ui;
  struct Row {
    TNavoFileVersion Version;
    bool Display;  // display settings and the Delft series are stored from 3.13
    bool Lcf;      // the waterplane's centre from 4.39
  };
  for (const Row row : {Row{fv312, false, false}, Row{fv313, true, false}, Row{fv360, true, false},
                        Row{fv438, true, false}, Row{fv439, true, true}}) {
    TNavoShip first, second;
    ModelWithInputs(first);
    first.ResistanceComponent().DelftSeries().SetCompare(false);
    first.SetFileVersion(row.Version);
    ReadBack(first, second);
    const TNavoResistanceModule& read = second.ResistanceComponent();
    EXPECT_FLOAT_EQ(read.InputData().FBwl, 20.0f) << row.Version;
    EXPECT_FLOAT_EQ(read.HoltropMennen().CorrectionFactor_Pe(), 0.95f) << row.Version;
    EXPECT_EQ(read.DisplayMode(), row.Display ? rdPe : rdResistance) << row.Version;
    EXPECT_EQ(read.DelftSeries().Compare(), !row.Display) << row.Version;
    EXPECT_FLOAT_EQ(read.InputData().FLCF, row.Lcf ? 54.0f : 0.0f) << row.Version;
    // Without the centre the Delft series says why it has no residual.
    EXPECT_EQ(read.DelftSeries().Note().empty(), row.Lcf) << row.Version;
  }
}

// Writes the report of the model and its graph beside the build, and has Python's HTML
// parser read the report.
void WriteReport(TNavoShip& Ship, const std::string& Name) {
  test::QtCanvasScope qt;
  TNavoResistanceModule& module = Ship.ResistanceComponent();
  module.SetDisplayMode(rdResistance);
  TBitmap graph = module.DrawGraph(1300, 950);
  ASSERT_EQ(graph.Width(), 1300);
  // Something is drawn: the picture is not all one colour.
  int32_t others = 0;
  for (int32_t y = 0; y < graph.Height(); y += 5)
    for (int32_t x = 0; x < graph.Width(); x += 5) others += graph.Pixel(x, y) != graph.Pixel(0, 0) ? 1 : 0;
  EXPECT_GT(others, 100);
  const std::filesystem::path folder = std::filesystem::path(NAVO_BINARY_DIR) / "resistance_report";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(BitmapImage(graph).save(QString::fromStdString((folder / (Name + ".png")).string()), "PNG"));
  const THTMLStringArray lines = module.ReportLines(Name + ".png");
  std::string html;
  for (const std::string& line : lines) html += line + "\n";
  {
    std::ofstream out(folder / (Name + ".html"));
    out << html;
  }
  std::string output;
  ASSERT_TRUE(test::RunPython(R"(
import sys
from html.parser import HTMLParser
class Tables(HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.tables, self.cells, self.text = [], 0, 0, ''
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.tables += 1
        if tag == 'td': self.cells += 1
        if tag not in ('br', 'img', 'p'): self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag in ('br', 'img', 'p'): return
        assert self.stack and self.stack[-1] == tag, (tag, self.stack)
        self.stack.pop()
p = Tables()
p.feed(open(sys.argv[1]).read())
p.close()
assert not p.stack, p.stack
print(p.tables, p.cells)
)",
                              html, output));
  // Four compared methods (van Oortmerssen is not compared): four tables.
  EXPECT_EQ(output.substr(0, 2), "4 ");
}

TEST(ResistanceModel, TheReportAndGraphOfAMetricAndAnImperialModel) {
  ScopedHeadlessUi ui;
  TNavoShip metric;
  ModelWithInputs(metric);
  WriteReport(metric, "metric");
  const THTMLStringArray kn = metric.ResistanceComponent().ReportLines("");
  TNavoShip imperial;
  ModelWithInputs(imperial);
  imperial.ProjectSettings().SetProjectUnits(fuImperial_FT);
  EXPECT_EQ(imperial.ResistanceComponent().OutputType(), frLBS);
  WriteReport(imperial, "imperial");
  const THTMLStringArray pounds = imperial.ResistanceComponent().ReportLines("");
  // The same rows, the resistances in other units.
  EXPECT_EQ(kn.size(), pounds.size());
  std::string all;
  for (const std::string& line : pounds) all += line;
  EXPECT_NE(all.find("[Lbs]"), std::string::npos);
}

// Among the table's symbols one head is a word: the language's, written as text.
std::string MarkupThrust(int32_t Number) { return Number == 7009 ? "<Schub>" : ""; }

TEST(ResistanceModel, TheThrustColumnIsNamedInTheLanguage) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ModelWithInputs(ship);
  std::string english, translated;
  for (const std::string& line : ship.ResistanceComponent().ReportLines("")) english += line;
  {
    const test::TScopedTranslation language(MarkupThrust);
    for (const std::string& line : ship.ResistanceComponent().ReportLines("")) translated += line;
  }
  EXPECT_NE(english.find(">Thrust</td>"), std::string::npos);
  EXPECT_EQ(translated.find(">Thrust</td>"), std::string::npos);
  EXPECT_NE(translated.find(">&lt;Schub&gt;</td>"), std::string::npos);
}

}  // namespace
}  // namespace navo
