// The stability report of a small dredger read as text: the box barge with a spoil hopper
// at midships whose overflow ring stands below its rim, a well open to the sea forward and
// the light ship aft, loaded to the overflow with liquid and with solid spoil under both
// hopper methods. Python's HTML parser reads the particulars and the lever table back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/user_strings.h"
#include "loading_solver/real_case.h"
#include "model/weight_group.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_compartment.h"

// A namespace of its own: the folder's tests are compiled together.
namespace navo::test::dredger_report {

// The dredger: the hopper x 40..60, y ±5, z 0..8 open, its overflow at z 7; the well
// x 75..85, y ±3 through the whole depth, open to the sea; 6000 t of light ship 4 m aft.
struct TDredger {
  TRealBarge Barge;
  TNavoLoadCaseItem* Spoil = nullptr;
  TNavoLoadCaseItem* Well = nullptr;

  TDredger(TNavoLoadCaseItemType Kind, float Density, TNavoLoadCaseHopperCalc Method) {
    Barge.Options().SetHopperCalculations(Method);
    // The heels at which the deck edge stays dry.
    Barge.Options().FAngles = {0, 5, 10, 20, 30, 40};
    TNavoTank& hopper = Barge.AddTank(40, 60, -5, 5, 0, 8);
    hopper.Compartment(0)->SetOpenTop(true);
    hopper.SetDescription("Hopper");
    TNavoTankOverflow& ring = *hopper.AddNewOverflow();
    ring.SetCoordinates({{49, -1}, {51, -1}, {51, 1}, {49, 1}});
    ring.SetMinHeight(7);
    ring.SetMaxHeight(7);
    TNavoTank& well = Barge.AddTank(75, 85, -3, 3, 0, kD, 0.95f);
    well.SetDescription("Bow well");
    well.SetAbbreviation("BW");
    TNavoShip& ship = Barge.Ship;
    TNavoWeightGroup* hull = ship.AddWeightGroup();
    hull->MakeDefault("Hull", false);
    TNavoWeightGroup* cargo = ship.AddWeightGroup();
    cargo->MakeDefault("Spoil", false);
    hopper.SetWeightGroupIndex(ship.WeightGroups().IndexOf(cargo));
    Barge.AddWeight(6000, 5, -4).SetWeightGroup(hull);
    Spoil = Barge.Case->NewItem(Kind);
    Spoil->AddItem(&hopper);
    Spoil->SetTankDensity(Density);
    // More than lies below the overflow: the case at its overflow.
    Spoil->SetWeight(Density * 0.98f * 20 * 10 * 7.5f);
    Well = Barge.Case->NewItem(ltHopperOpen);
    Well->AddItem(&well);
    Barge.Case->SetOverflowMethod(foMaxLevel);
    Barge.Case->SetAllowSpoilAboveOverflow(false);
    Barge.Case->SetDescription("At the overflow");
  }
};

TEST(DredgerReport, TrimAndDraughtsAgreeAndTheWellIsNamedByItsItem) {
  struct TRow {
    const char* Name;
    TNavoLoadCaseItemType Kind;
    float Density;
    TNavoLoadCaseHopperCalc Method;
  };
  const TRow rows[] = {
      {"liquid spoil 1.3, DR67", ltTank, 1.3f, fhDR67},
      {"solid spoil 1.9, DR67", ltSolidSpoil, 1.9f, fhDR67},
      {"solid spoil 1.9, Richtlijn 28", ltSolidSpoil, 1.9f, fhDR28},
      {"liquid spoil 1.3, Richtlijn 28", ltTank, 1.3f, fhDR28},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TDredger dredger(row.Kind, row.Density, row.Method);
    TRealBarge& b = dredger.Barge;
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    EXPECT_TRUE(b.Case->Solved());
    for (const TRecordedMessage& m : b.Messages.Shown) ADD_FAILURE() << m.Text;

    const std::string html = StabilityReportHtml(*b.Case);
    const auto cells = ReportRowsOf(html);
    ASSERT_EQ(cells.count("open tables 0"), 1u);
    const auto figure = [&cells](int32_t Label, size_t Column) {
      const auto at = cells.find(GetUserString(Label));
      if (at == cells.end() || Column >= at->second.size()) {
        ADD_FAILURE() << "no cell " << Column << " in the row " << GetUserString(Label);
        return 0.0;
      }
      return std::stod(at->second[Column]);
    };
    // Three decimals each: a rest of at most 1.5 in the last.
    const double aft = figure(451, 1), forward = figure(453, 1), trim = figure(327, 1), mean = figure(965, 1);
    EXPECT_NEAR(trim, forward - aft, 0.0015);
    EXPECT_NEAR(mean, 0.5 * (aft + forward), 0.0015);
    EXPECT_GT(std::fabs(forward - aft), 0.5) << "trimmed";
    // The upright row of the lever table floats where the particulars do.
    const std::string uprightHeel = ReportNumber(0, 1) + " (CL)";
    ASSERT_EQ(cells.count(uprightHeel), 1u);
    EXPECT_NEAR(std::stod(cells.at(uprightHeel)[1]), mean, 0.0015);
    EXPECT_NEAR(std::stod(cells.at(uprightHeel)[2]), trim, 0.0015);
    // The free surfaces shown add up to GG' over the displacement.
    const double gg = figure(965, 5), displacement = figure(4, 1), fsm = std::stod(cells.at(GetUserString(4)).back());
    EXPECT_NEAR(fsm / displacement, gg, 0.002);

    // The well's row carries its item's description, the tank's preferred one.
    if (row.Method == fhDR67) {
      EXPECT_EQ(dredger.Well->Description(), "Bow well - BW");
      ASSERT_EQ(cells.count(dredger.Well->Description()), 1u);
      EXPECT_NE(html.find(GetUserString(935)), std::string::npos);
    }
  }
}

}  // namespace navo::test::dredger_report
