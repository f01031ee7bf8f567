// The design hydrostatics report of the barge at T 4 in water of 1.025: every figure of
// a box is known in closed form.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/analysis/analysis_commands.h"
#include "commands/shared_commands.h"
#include "ship/hydrostatics/hydrostatics_tables.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/hydrostatic_options.h"
#include "report_rows.h"
#include "support/html_judge.h"

namespace navo::test {
namespace {

class DesignHydrostaticsTest : public BargeCommandsTest {
 protected:
  std::vector<TReportTable> Report() {
    dialogs.Reports.clear();
    EXPECT_TRUE(edit.Analysis().Hydrostatics_DesignHydrostatics());
    EXPECT_EQ(dialogs.Reports.size(), 1u);
    if (dialogs.Reports.empty()) return {};
    return ReportTables(dialogs.Reports.back().Lines);
  }
  // The table whose head row opens with Caption.
  static TReportTable Headed(const std::vector<TReportTable>& Tables, const std::string& Caption) {
    for (const TReportTable& t : Tables)
      if (!t.empty() && !t[0].empty() && t[0][0] == Caption) return t;
    ADD_FAILURE() << "no table " << Caption;
    return {};
  }
  static double Value(const TReportTable& Table, const std::string& Label, size_t Column = 1) {
    for (const TReportRow& row : Table)
      for (size_t i = 0; i + Column < row.size(); i += 3)
        if (row[i] == Label) return std::stod(row[i + Column]);
    ADD_FAILURE() << "no row " << Label;
    return 0;
  }
};

TEST_F(DesignHydrostaticsTest, BoxFiguresAtTheDesignDraught) {
  for (int32_t i = 0; i <= 10; ++i) Intersection_Add(edit, fiStation, 10.0f * static_cast<float>(i));
  const std::vector<TReportTable> tables = Report();
  const TReportTable volume = Headed(tables, "Volume properties");
  EXPECT_NEAR(Value(volume, "Moulded volume"), 8000, 0.5);
  EXPECT_NEAR(Value(volume, "Displacement"), 8200, 0.5);
  EXPECT_NEAR(Value(volume, "Block coefficient"), 1, 1e-4);
  EXPECT_NEAR(Value(volume, "Prismatic coefficient"), 1, 1e-4);
  EXPECT_NEAR(Value(volume, "Waterplane coefficient"), 1, 1e-4);
  EXPECT_NEAR(Value(volume, "Longitudinal center of buoyancy"), 50, 1e-3);
  EXPECT_NEAR(Value(volume, "Vertical center of buoyancy"), 2, 1e-3);
  EXPECT_NEAR(Value(volume, "Waterplane area"), 2000, 0.5);
  EXPECT_NEAR(Value(volume, "Transverse moment of inertia"), 66666.7, 1);
  EXPECT_NEAR(Value(volume, "Longitudinal moment of inertia"), 1666666.7, 10);
  EXPECT_NEAR(Value(volume, "Wetted surface area"), 2960, 0.5);
  EXPECT_EQ(volume.size(), 11u) << "head and ten rows with the project's coefficients";
  const TReportTable midship = Headed(tables, "Midship properties");
  EXPECT_NEAR(Value(midship, "Midship section area"), 80, 1e-3);
  EXPECT_NEAR(Value(midship, "Midship coefficient"), 1, 1e-4);
  EXPECT_NEAR(Value(midship, "Transverse metacentric height"), 10.333, 1e-3);
  EXPECT_NEAR(Value(midship, "Longitudinal metacentric height"), 210.333, 1e-2);
  const TReportTable lateral = Headed(tables, "Lateral plane");
  EXPECT_NEAR(Value(lateral, "Lateral area"), 400, 1e-2);
  EXPECT_NEAR(Value(lateral, "Longitudinal center of effort"), 50, 1e-3);
  EXPECT_NEAR(Value(lateral, "Vertical center of effort"), 2, 1e-3);
  const TReportTable sac = Headed(tables, "Sectional areas");
  ASSERT_EQ(sac.size(), 6u) << "eleven stations: three rows";
  for (size_t r = 3; r < sac.size(); ++r)
    for (size_t c = 1; c < sac[r].size(); c += 2) {
      if (!sac[r][c].empty()) {
        EXPECT_NEAR(std::stod(sac[r][c]), 80, 1e-2) << "at " << sac[r][c - 1];
      }
    }
  ASSERT_EQ(dialogs.Reports.back().Images.size(), 1u) << "the sectional-area graph";
  EXPECT_EQ(dialogs.Reports.back().Title, "Design hydrostatics report");

  ship.ProjectSettings().FNavoHydrostaticCoefficients = fcActualData;
  const TReportTable actual = Headed(Report(), "Volume properties");
  EXPECT_EQ(actual.size(), 13u);
  EXPECT_NEAR(Value(actual, "Total length of submerged body"), 100, 1e-3);
  EXPECT_NEAR(Value(actual, "Total beam of submerged body"), 20, 1e-3);
}

// Python's html.parser reads the whole report as ours does, every element closed in order.
TEST_F(DesignHydrostaticsTest, ReportReadsAsPythonReadsIt) {
  for (int32_t i = 0; i <= 10; ++i) Intersection_Add(edit, fiStation, 10.0f * static_cast<float>(i));
  ship.ProjectSettings().SetProjectName("Barge <b>1</b> & Co");
  ASSERT_FALSE(Report().empty());
  ExpectSameAsPython(dialogs.Reports.back().Lines, "design_hydrostatics");
}

TEST_F(DesignHydrostaticsTest, PlatingLayersWeighAndTotalOnlyWithTwo) {
  TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
  hull->Thickness = 10.0f;
  hull->MaterialDensity = 7.85f;
  const auto layerTable = [this]() {
    for (const TReportTable& t : Report())
      if (!t.empty() && !t[0].empty() && t[0][0] == "Layer") return t;
    return TReportTable{};
  };
  TReportTable layers = layerTable();
  // 2(100·20 + 100·10 + 20·10) = 6400 m² of shell at 10 mm of 7.85 t/m³: 502.4 t.
  ASSERT_EQ(layers.size(), 3u) << "head, units and one layer, no foot";
  EXPECT_NEAR(std::stod(layers[2][1]), 6400, 0.5);
  EXPECT_NEAR(std::stod(layers[2][3]), 502.4, 0.05);
  // The deck in a layer of its own: the 4,400 m² of bottom, sides and ends weigh 345.4 t,
  // and a foot row totals both.
  TNavoSubdivisionLayer* deck = ship.Surface().AddNewLayer();
  deck->SetSymmetric(false);
  deck->Thickness = 10.0f;
  deck->MaterialDensity = 7.85f;
  for (int32_t i = hull->Count() - 1; i >= 0; --i) {
    TNavoSubdivisionControlFace* face = hull->Items(i);
    if (face->FaceCenter().Z > 9.99f) face->SetLayer(deck);
  }
  layers = layerTable();
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_NEAR(std::stod(layers[2][1]), 4400, 0.5);
  EXPECT_NEAR(std::stod(layers[2][3]), 345.4, 0.05);
  EXPECT_NEAR(std::stod(layers[3][1]), 2000, 0.5);
  EXPECT_EQ(layers[4][0], "Total");
  EXPECT_NEAR(std::stod(layers[4][3]), 502.4, 0.05);
}

TEST_F(DesignHydrostaticsTest, ElevenStationsRunDownThreeRowsLeavingTheFifthPairEmpty) {
  std::vector<T2DCoordinate> sac;
  for (int32_t i = 1; i <= 11; ++i) sac.push_back({static_cast<float>(i), 10.0f * static_cast<float>(i)});
  std::vector<std::string> lines;
  std::vector<TBitmap> images;
  AppendSectionalAreas(ship, sac, lines, images);
  const TReportTable table = ReportTables(lines).at(0);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[3], (TReportRow{"1.000", "10.000", "4.000", "40.000", "7.000", "70.000", "10.000", "100.000", "", ""}));
  EXPECT_EQ(table[4][6], "11.000");
  EXPECT_EQ(table[5], (TReportRow{"3.000", "30.000", "6.000", "60.000", "9.000", "90.000", "", "", "", ""}));
  EXPECT_EQ(images.size(), 1u);
  lines.clear();
  AppendSectionalAreas(ship, {}, lines, images);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DesignHydrostaticsTest, GuardStopsWithoutMainParticulars) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  EXPECT_FALSE(edit.Analysis().Hydrostatics_DesignHydrostatics());
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"You have to set the mainparticulars first!"});
}

}  // namespace
}  // namespace navo::test
