// The capacity tables of a box tank against closed forms: the sounding table level and
// trimmed, the volume table over four trims with the rows above the full tank collapsed,
// twenty trims split into two tables, and the grain heeling moment of an off-centre box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "geometry/units.h"
#include "model/ship_units.h"
#include "support/python_judge.h"
#include "tank_fixtures.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

using namespace tanktest;

constexpr double kTableL = 8, kTableB = 3, kTableH = 3, kTableMu = 0.95;

// A port box 8 × 3 × 3 (y from Inside to Inside + 3) with a straight pipe at x = 4 from
// the bottom up to PipeTop.
std::unique_ptr<TNavoTank> TableBox(double PipeTop, const char* Inside = "0") {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  tank->SetDescription("DB <1>");
  const std::string outside = std::to_string(std::atof(Inside) + kTableB);
  AddPlainBox(*tank, "0", "8", Inside, outside.c_str(), "0", "3", csPort, static_cast<float>(kTableMu));
  tank->SoundingPipe().Points = {{{4, 1, 0}, false}, {{4, 1, static_cast<float>(PipeTop)}, false}};
  return tank;
}

TNavoTankTableSettings TableSettings() {
  TNavoTankTableSettings settings;
  settings.Hydrostatics.ProjectLength = static_cast<float>(kTableL);
  return settings;
}

// μ b ∫ clamp(s + (x − 4) t / L, 0, H) dx over the box. The integrand is linear between
// the points where it meets 0 or H, so each piece is its length times its middle value.
double TrimmedVolume(double S, double Trim) {
  const double slope = Trim / kTableL;
  std::vector<double> cuts = {0, kTableL};
  if (slope != 0)
    for (double level : {0.0, kTableH}) {
      const double at = 4 + (level - S) / slope;
      if (at > 0 && at < kTableL) cuts.push_back(at);
    }
  std::sort(cuts.begin(), cuts.end());
  double sum = 0;
  for (size_t i = 1; i < cuts.size(); ++i)
    sum += (cuts[i] - cuts[i - 1]) * std::clamp(S + ((cuts[i] + cuts[i - 1]) / 2 - 4) * slope, 0.0, kTableH);
  return kTableMu * kTableB * sum;
}

TEST(TankTables, SoundingColumnLevelAndTrimmedMatchesClosedForms) {
  auto tank = TableBox(3);
  for (double trim : {0.0, 1.0}) {
    TNavoTankTableColumn column;
    ASSERT_TRUE(CalculateTableColumn(*tank, TableSettings(), 0.5f, 0, static_cast<float>(trim), false, true, column));
    ASSERT_EQ(column.Rows.size(), 7u) << trim;
    for (size_t k = 0; k < column.Rows.size(); ++k) {
      const double s = 0.5 * static_cast<double>(k);
      const TNavoSoundingRow& row = column.Rows[k];
      EXPECT_NEAR(row.Sounding, s, 1e-5) << trim;
      EXPECT_NEAR(row.Ullage, 3 - s, 1e-5) << trim;
      const double v = TrimmedVolume(s, trim);
      EXPECT_NEAR(row.Properties.Volume, v, 1e-6 * kTableMu * kTableL * kTableB * kTableH) << trim << " " << s;
      EXPECT_NEAR(row.Weight, WeightOfVolume(fuMetric_M, row.Properties.Volume, 1.0f), 1e-6);
      if (trim == 0 && k > 0 && k < 6) {
        EXPECT_NEAR(row.Properties.VolCOG.Z, s / 2, 1e-6);
        const double fsm = kTableMu * kTableL * kTableB * kTableB * kTableB / 12;
        EXPECT_NEAR(row.FreeSurfaceMoment, fsm, 1e-6 * fsm);
      }
    }
  }
}

// Python's own HTML parser reads the table back: each row's cell texts on a line.
constexpr const char* kRowsScript = R"(
import sys
from html.parser import HTMLParser
class Rows(HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cells, self.text = [], None, None
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.cells = []
        if tag in ('td', 'th'): self.text = ''
    def handle_endtag(self, tag):
        if tag in ('td', 'th'): self.cells.append(self.text.strip()); self.text = None
        if tag == 'tr': self.rows.append(self.cells)
    def handle_data(self, data):
        if self.text is not None: self.text += data
p = Rows()
p.feed(open(sys.argv[1]).read())
for row in p.rows: print('|'.join(row))
)";

TEST(TankTables, SoundingTableWritesTheLevelsWithVolume) {
  auto tank = TableBox(3);
  THTMLStringArray lines;
  CalculateSoundingTable(*tank, TableSettings(), lines, 0.5f, 0, 0, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "<br>");
  std::string html, rows;
  for (const std::string& line : lines) html += line + "\n";
  ASSERT_TRUE(test::RunPython(kRowsScript, html, rows));
  std::vector<std::string> data;
  std::istringstream stream(rows);
  for (std::string row; std::getline(stream, row);)
    if (std::count(row.begin(), row.end(), '|') == 7 && !row.empty() && std::isdigit(static_cast<unsigned char>(row[0])))
      data.push_back(row);
  // The six levels with volume (the bottom one has none): sounding, ullage, volume,
  // weight, the centre, and the free-surface moment 0.95 × 8 × 3³ / 12.
  ASSERT_EQ(data.size(), 6u) << rows;
  EXPECT_EQ(data[0].substr(0, data[0].find("|", 13)), "0.500|2.500|11.400");
  for (const std::string& row : data) EXPECT_EQ(row.substr(row.rfind('|') + 1), "17.10") << row;
  EXPECT_NE(rows.find("DB <1>"), std::string::npos);  // the description, escaped in the markup
  EXPECT_NE(html.find("DB &lt;1&gt;"), std::string::npos);
  EXPECT_NE(html.find("Title=\"DB &lt;1&gt;\""), std::string::npos);  // the bookmark as typed
  EXPECT_NE(rows.find("Level trim"), std::string::npos);
  EXPECT_NE(rows.find("No Heel"), std::string::npos);
}

TEST(TankTables, VolumeTableCollapsesTheRowsAboveTheFullTank) {
  auto tank = TableBox(5);
  const TFloatArray trims = {-1, 0, 1, 2};
  const auto grids = VolumeTableGrids(*tank, TableSettings(), 0.5f, 0, 4, trims, false);
  ASSERT_EQ(grids.size(), 1u);
  const TNavoVolumeTableGrid& grid = grids[0];
  // Full at s = 3 + |t|/2: the rows at 4.5 and 5 are blank at every trim and dropped.
  ASSERT_EQ(grid.Texts.size(), 9u);
  for (size_t j = 0; j < grid.Texts.size(); ++j) {
    const double s = 0.5 * static_cast<double>(j);
    ASSERT_EQ(grid.Texts[j].size(), 6u);
    for (size_t c = 0; c < trims.size(); ++c) {
      const double full = kTableH + std::fabs(trims[c]) / 2;
      const bool collapsed = s > full + 1e-9;
      EXPECT_EQ(grid.Texts[j][c + 2] == " ", collapsed) << s << " " << trims[c];
      EXPECT_NEAR(grid.Values[j][c], TrimmedVolume(s, trims[c]), 1e-6 * kTableMu * kTableL * kTableB * kTableH) << s << " " << trims[c];
    }
  }
  EXPECT_EQ(grid.Texts[8][2 + 3], "68.400");  // 0.95 × 72: full at trim 2 from s = 4 on
  THTMLStringArray lines;
  CalculateVolumeTable(*tank, TableSettings(), lines, 0.5f, 0, 4, trims, false);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "<br>"), 1);
}

TEST(TankTables, TwentyTrimsMakeTwoTablesOfTwelveColumns) {
  auto tank = TableBox(3);
  TFloatArray trims;
  for (int i = 0; i < 20; ++i) trims.push_back(-1.0f + 0.1f * static_cast<float>(i));
  const auto grids = VolumeTableGrids(*tank, TableSettings(), 1.0f, 0, 20, trims, true);
  ASSERT_EQ(grids.size(), 2u);
  for (const auto& grid : grids) ASSERT_EQ(grid.Texts.front().size(), 14u);
  // The second table fills 8 trim columns and leaves 4 empty.
  EXPECT_FALSE(grids[1].Texts[1][2 + 7].empty());
  EXPECT_TRUE(grids[1].Texts[1][2 + 8].empty());
  EXPECT_EQ(grids[1].Texts[1][1], "");  // no ullage without the pipe
  THTMLStringArray lines;
  CalculateVolumeTable(*tank, TableSettings(), lines, 1.0f, 0, 20, trims, true);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "<br>"), 2);
}

TEST(TankTables, BadCountsIntervalsAndTanksGiveNoTable) {
  auto tank = TableBox(3);
  const TFloatArray trims = {0, 1};
  const TNavoTankTableSettings settings = TableSettings();
  for (int32_t n : {0, -1, 3}) EXPECT_TRUE(VolumeTableGrids(*tank, settings, 0.5f, 0, n, trims, false).empty()) << n;
  THTMLStringArray lines;
  CalculateSoundingTable(*tank, settings, lines, std::nanf(""), 0, 0, false);
  CalculateSoundingTable(*tank, settings, lines, 0.5f, std::nanf(""), 0, false);
  CalculateVolumeTable(*tank, settings, lines, INFINITY, 0, 2, trims, false);
  TNavoTank empty(nullptr, nullptr);
  CalculateSoundingTable(empty, settings, lines, 0.5f, 0, 0, false);
  EXPECT_TRUE(lines.empty());
}

TEST(TankTables, GrainMomentOfAnOffCentreBoxIsTheShiftOfItsCentre) {
  auto tank = TableBox(3, "2");
  const double h = 1.2, v = kTableMu * kTableL * kTableB * h;
  for (auto [type, degrees, factor] : {std::tuple{gmFilled, 15.0, 1.06}, std::tuple{gmPartiallyFilled, 25.0, 1.12}}) {
    float moment = -1;
    T3DCoordinate cog;
    ASSERT_TRUE(CalculateGrainHeelingMoment(*tank, TableSettings(), static_cast<float>(v), type, moment, cog));
    // Wall-sided: the centre moves b² tan φ / (12 h) across, whatever the box's offset.
    const double expected = v * kTableB * kTableB * std::tan(degrees * std::numbers::pi / 180) / (12 * h) * factor;
    EXPECT_NEAR(moment, expected, 2e-4 * expected) << degrees;
    EXPECT_GT(std::fabs(cog.Y), 2.0f);
  }
  float moment = 5;
  T3DCoordinate cog{1, 1, 1};
  EXPECT_FALSE(CalculateGrainHeelingMoment(*tank, TableSettings(), -1.0f, gmFilled, moment, cog));
  EXPECT_FALSE(CalculateGrainHeelingMoment(*tank, TableSettings(), 1e6f, gmFilled, moment, cog));
  EXPECT_EQ(moment, 5);
  EXPECT_EQ(cog.X, 0);
}

// The particulars of the off-centre box against the wall-sided closed forms: volume,
// centre and moment per level, the rows as Python's parser reads them, and the graph.
TEST(TankTables, GrainParticularsOfAnOffCentreBox) {
  auto tank = TableBox(3, "2");
  const TNavoGrainParticulars particulars = GrainParticulars(*tank, TableSettings());
  // From 0.05 up to 0.15 below the top in steps of 0.05.
  ASSERT_EQ(particulars.Levels.size(), 57u);
  EXPECT_NEAR(particulars.Levels.front().Z, 0.05, 1e-5);
  EXPECT_NEAR(particulars.Levels.back().Z, 2.85, 1e-4);
  const double tan25 = std::tan(25 * std::numbers::pi / 180);
  for (const TNavoGrainLevel& level : particulars.Levels) {
    const double h = level.Z, v = kTableMu * kTableL * kTableB * h;
    EXPECT_NEAR(level.Properties.Volume, v, 1e-5 * v + 1e-6) << h;
    EXPECT_NEAR(level.Properties.VolCOG.Y, 3.5, 1e-5) << h;
    EXPECT_NEAR(level.Properties.VolCOG.Z, h / 2, 1e-5) << h;
    // While the heeled surface meets neither the bottom nor the top, the centre moves
    // b² tan φ / (12 h) across.
    const double rise = kTableB / 2 * tan25;
    if (h > rise + 0.01 && h < kTableH - rise - 0.01) {
      const double expected = v * kTableB * kTableB * tan25 / (12 * h) * 1.12;
      EXPECT_NEAR(level.Moment, expected, 2e-4 * expected) << h;
    }
  }

  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CalculateGrainParticulars(*tank, TableSettings(), lines, images);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1950);
  EXPECT_EQ(images[0].Height(), 1425);
  std::string html, rows;
  for (const std::string& line : lines) html += line + "\n";
  EXPECT_NE(html.find("width=\"650\" height=\"475\""), std::string::npos);
  // The picture is named as the tank was typed; only its file name loses what a file name
  // cannot hold.
  EXPECT_NE(html.find("alt=\"DB &lt;1&gt; graph\""), std::string::npos) << html.substr(html.size() - 400);
  EXPECT_NE(html.find("src=\"images/DB 1 graph "), std::string::npos);
  ASSERT_TRUE(test::RunPython(kRowsScript, html, rows));
  std::vector<std::string> data;
  std::istringstream stream(rows);
  for (std::string row; std::getline(stream, row);)
    if (std::count(row.begin(), row.end(), '|') == 7 && std::isdigit(static_cast<unsigned char>(row[0])))
      data.push_back(row);
  ASSERT_EQ(data.size(), 57u) << rows;
  // D, H and the ullage, the volume 0.95 × 8 × 3 × 1.5, LCG, TCG with its side, VCG.
  const auto at = std::find_if(data.begin(), data.end(), [](const std::string& r) { return r.rfind("1.500|", 0) == 0; });
  ASSERT_NE(at, data.end());
  EXPECT_EQ(at->substr(0, at->rfind('|')), "1.500|1.500|1.500|34.2|4.000|" + FormatWithSide(3, 3.5f) + "|0.750");

  TNavoTank broken(nullptr, nullptr);
  auto* warped = static_cast<TNavoTankBoxCompartment*>(broken.AddNewCompartment(ctBoxAdvanced));
  warped->SetClipShell(false);
  SetBox(*warped, "3", "5", "0", "1", "0", "1");
  warped->SetBound(bbHeightTopForwOutside, "1.5");  // one corner raised warps the top
  ASSERT_TRUE(broken.GetError());
  THTMLStringArray none;
  CalculateGrainParticulars(broken, TableSettings(), none, images);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(images.size(), 1u);
}

}  // namespace
}  // namespace navo
