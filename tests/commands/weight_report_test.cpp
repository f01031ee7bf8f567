// The weight list by group and the roll-amplitude table: its grid of displacements and
// metacentric heights, the Code's factor tables, one amplitude against the IS Code's
// formula written independently in Python, and a hull too small to float the range.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/loading/loading_commands.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/wind_silhouette.h"
#include "report_rows.h"
#include "stability/weather_calculation.h"
#include "support/python_judge.h"

namespace navo::test {
namespace {

class WeightReportTest : public BargeCommandsTest {};

TEST_F(WeightReportTest, OneTablePerGroupWithItems) {
  TNavoWeightGroup* stores = AddGroup("Stores", false);
  AddGroup("Empty", false);
  TNavoWeightGroup* crew = AddGroup("Crew", false);
  const auto item = [this](TNavoWeightGroup* Group, const char* Name, float W, T3DCoordinate C) {
    TNavoWeightItem* i = ship.LoadCases().NewWeightItem();
    i->SetDescription(Name);
    i->SetWeight(W);
    i->SetCoordinate(C);
    i->SetWeightGroup(Group);
  };
  item(stores, "Provisions", 12.5f, {30, -2, 6});
  item(crew, "Crew", 3, {80, 0, 12});
  item(stores, "Spares", 4, {40, 1, 5});
  ship.Preferences().FCoordinateOrder = coXYZ;
  edit.Loading().WeightGroup_ReportWeights();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::vector<TReportTable> tables = ReportTables(dialogs.Reports[0].Lines);
  ASSERT_EQ(tables.size(), 2u) << "the empty group gives no table";
  EXPECT_EQ(tables[0][0][0], "Stores");
  ASSERT_EQ(tables[0].size(), 5u);
  EXPECT_EQ(tables[0][3][0], "Provisions");
  EXPECT_EQ(tables[0][3][2], "30.000");
  EXPECT_EQ(tables[0][3][3], "2.000 (SB)");
  EXPECT_EQ(tables[0][4][0], "Spares");
  EXPECT_EQ(tables[1][0][0], "Crew");
  EXPECT_EQ(dialogs.Reports[0].Title, "Weightlist");
}

TEST_F(WeightReportTest, FactorTablesOfTheCode) {
  EXPECT_NEAR(WeatherX1(3.3), 0.84, 1e-6);
  EXPECT_NEAR(WeatherS(10), 0.079, 1e-6);
  EXPECT_NEAR(WeatherX1(2.0), 1.0, 1e-9) << "below the table";
}

TEST_F(WeightReportTest, RollTableRunsOverFiftyOneDisplacementsInBlocksOfThirteen) {
  EXPECT_TRUE(edit.Loading().RollAmplitudes().Displacements.empty()) << "no wind silhouette";
  edit.Loading().WindSilhouette_Phi_A_Table();
  EXPECT_TRUE(dialogs.Reports.empty());

  ship.AddWindSilhouette();
  const TNavoRollAmplitudeTable table = edit.Loading().RollAmplitudes();
  ASSERT_EQ(table.Displacements.size(), 51u);
  ASSERT_EQ(table.GMs.size(), 29u);
  EXPECT_FLOAT_EQ(table.Displacements.back(), 6500);

  // Δ 4100 t floats the barge at d 2: B/d 10, Cb 1, KM = d/2 + B²/(12 d). The Code's
  // roll angle at GM 1, written from its text.
  const size_t d = 26, g = 8;
  ASSERT_FLOAT_EQ(table.Displacements[d], 4100);
  ASSERT_NEAR(table.GMs[g], 1.0, 1e-5);
  const std::string script = R"(
import sys
def interp(t, x):
    for (x0, y0), (x1, y1) in zip(t, t[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return None
X1 = [(2.4,1.0),(2.5,0.98),(2.6,0.96),(2.7,0.95),(2.8,0.93),(2.9,0.91),(3.0,0.90),(3.1,0.88),(3.2,0.86),(3.4,0.82),(3.5,0.80),(100,0.80)]
X2 = [(0,0.75),(0.45,0.75),(0.5,0.82),(0.55,0.89),(0.6,0.95),(0.65,0.97),(0.7,1.0),(100,1.0)]
S = [(0,0.1),(6,0.1),(7,0.098),(8,0.093),(12,0.065),(14,0.053),(16,0.044),(18,0.038),(20,0.035),(999,0.035)]
L, B, D, rho, disp, GM = [float(v) for v in open(sys.argv[1]).read().split()]
d = disp / rho / (L * B)
KM = d / 2 + B * B / (12 * d)
KG = KM - GM
C = 0.373 + 0.023 * B / d - 0.043 * L / 100
T = 2 * C * B / GM ** 0.5
r = 0.73 + 0.6 * (KG - d) / d
phi = 109 * 1.0 * interp(X1, B / d) * interp(X2, disp / rho / (L * B * d)) * abs(r * interp(S, T)) ** 0.5
print(f"{phi:.6f}")
)";
  std::string output;
  ASSERT_TRUE(RunPython(script, "100 20 10 1.025 4100 1.0", output));
  EXPECT_NEAR(table.Amplitudes[g][d], std::stod(output), 1e-3);

  edit.Loading().WindSilhouette_Phi_A_Table();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::vector<TReportTable> tables = ReportTables(dialogs.Reports[0].Lines);
  ASSERT_EQ(tables.size(), 4u);
  for (const TReportTable& t : tables) {
    ASSERT_EQ(t.size(), 3u + 29u);
    EXPECT_EQ(t[1].size(), 14u);
  }
  EXPECT_EQ(tables[0][1][1], "1500");
  EXPECT_EQ(tables[3][1][12], "6500");
  EXPECT_EQ(tables[3][1][13], " ") << "the last block padded with one blank";
  EXPECT_EQ(tables[0][3][0], "0.200");
}

TEST_F(WeightReportTest, DisplacementsTheHullCannotCarryGiveZeroColumns) {
  TNavoShip small;
  TNavoEdit& smallEdit = TNavoEdit::OfShip(small);
  BuildCreasedBoxBarge(small, 20, 10, 5);  // carries 1025 t at most
  small.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  small.AddWindSilhouette();
  const TNavoRollAmplitudeTable table = smallEdit.Loading().RollAmplitudes();
  ASSERT_EQ(table.Displacements.size(), 51u);
  for (const auto& row : table.Amplitudes)
    for (float phi : row) EXPECT_EQ(phi, 0.0f);
}

}  // namespace
}  // namespace navo::test
