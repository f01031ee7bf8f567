// The criteria editor's property grid driven as a user drives it, over all 27 kinds of
// criterion: the row counts of each kind; a value typed into every row that takes one
// lands in the criterion and survives saving; imperial sets show feet and store metres;
// percentages are held within 0 … 100; a locked item refuses everything but its tables
// (opened read-only); a decimal comma under de_DE; bad text keeps the value; and the
// rows whose state follows other rows (wind speeds that vary, the rollback mode, the
// static-angle test, a heeling arm for the max-GZ percentage, a single draught).
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <functional>
#include <map>
#include <set>

#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "dialogs/analysis/criterion_kinds.h"
#include "dialogs/analysis/criterion_rows.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "dialogs_analysis/criteria_editor_run.h"
#include "geometry/formatting.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/criterion_table_editors.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"
#include "support/grid_input.h"
#include "support/scoped_locale.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using test::Cell;
using test::ChoicesAt;
using test::Choose;
using test::TypeInto;

std::vector<uint8_t> CriterionBytes(const TNavoCriterionbase& Item) {
  TNavoFileBuffer buffer;
  Item.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

double Number(const std::string& Text) {
  float value = 0.0f;
  EXPECT_TRUE(ValidFloat(Text, value)) << Text;
  return value;
}

TNavoCellType KindOf(TNavoStringGrid& Grid, int32_t Col, int32_t Row) { return test::CellQuery(Grid, Col, Row).CellType; }
bool CheckedAt(TNavoStringGrid& Grid, int32_t Row) { return test::CellQuery(Grid, 1, Row).Checked; }

void PressCell(TNavoStringGrid& Grid, int32_t Col, int32_t Row) { Grid.OnButtonPressed(&Grid, Col, Row); }

class CriteriaGrid : public ::testing::Test {
 protected:
  void TearDown() override { CriterionTableEditors() = {}; }
  // A set holding Item, a heeling lever and an area criterion (things to refer to); the
  // editor runs on it with Item active, Steps are done and the dialog is closed.
  void InEditor(std::unique_ptr<TNavoCriterionbase> Item,
                const std::function<void(TNavoStabilityCriteriaDialog&, TNavoCriterionbase&)>& Steps) {
    TNavoCriterionSection* set = list.NewSection(nullptr);
    set->SetDescription("Set");
    TNavoCriterionbase* item = list.Add(set, std::move(Item));
    list.Add(set, std::make_unique<TNavoHeelingLever>(&list))->SetDescription("Lever");
    list.Add(set, std::make_unique<TNavoAreaUnderGZCurve>(&list))->SetDescription("Area");
    list.SetChanged(false);
    test::RunCriteriaEditor(list, [&](TNavoStabilityCriteriaDialog& Dialog) {
      Dialog.SetActiveItem(item);
      Steps(Dialog, *item);
    });
  }
  ScopedHeadlessUi ui;
  TNavoCriteriaList list;
};

TEST_F(CriteriaGrid, EveryKindShowsItsRowCount) {
  // Row 0, the description, counted.
  const std::map<std::string, int32_t> rows = {
      {"EquilibriumAngle", 4},     {"DownfloodingAngle", 4},        {"DeckImmersion", 4},
      {"AddAreaUnderCurve", 24},   {"AreaUnderHeelingArm", 20},     {"AreaBetweenGZAndHM", 24},
      {"RatioOfAreas", 6},         {"LossOfcargoDuringLifting", 8}, {"ValOfMaxGZ", 21},
      {"AngleMaxGZ", 7},           {"RangeOfStability", 5},         {"InitialGM", 6},
      {"AddHighSpeedTurning", 19}, {"GrainHeelingMoment", 8},       {"HeelingLever", 11},
      {"DerivedWindHeelingLever", 11}, {"AdditionalHeelingMoment", 18}, {"AddPassengerCrowding", 13},
      {"EscortTug", 13},           {"AddWindmoment", 26},           {"WindmomentFishing", 30},
      {"InlandWindmoment", 17},    {"DraftCriterion", 6},           {"Freeboard", 9},
      {"CombinedHeelTrim", 4},     {"MarginLine", 4},
  };
  ASSERT_EQ(CriterionKinds().size(), 27u);
  for (const TNavoCriterionKind& kind : CriterionKinds()) {
    std::unique_ptr<TNavoCriterionbase> item = kind.Make(&list);
    if (auto* damaged = dynamic_cast<TNavoValueOfGMDamaged*>(item.get())) {
      EXPECT_EQ(CriterionRowCount(item.get()), damaged->Count() + 3);
      continue;
    }
    ASSERT_TRUE(rows.contains(kind.Action)) << kind.Action;
    EXPECT_EQ(CriterionRowCount(item.get()), rows.at(kind.Action)) << kind.Action;
  }
  EXPECT_EQ(CriterionRowCount(nullptr), 0);
  TNavoCriterionSection* set = list.NewSection(nullptr);
  EXPECT_EQ(CriterionRowCount(set), 2);  // "Valid for" only
  list.Add(set, std::make_unique<TNavoEquilibriumAngle>(&list));
  EXPECT_EQ(CriterionRowCount(set), 3);  // and the output units
}

// Rows belong to the exact class: a class derived from one the editor knows is not
// shown with its base's rows, however the tables are listed.
TEST_F(CriteriaGrid, AClassDerivedFromAKnownOneBorrowsNoRows) {
  class Stricter : public TNavoEquilibriumAngle {
    using TNavoEquilibriumAngle::TNavoEquilibriumAngle;
  };
  const Stricter derived(&list);
  EXPECT_EQ(CriterionRowCount(&derived), 0);
  EXPECT_EQ(CriterionRow(derived, 1), nullptr);
  const TNavoEquilibriumAngle known(&list);
  EXPECT_EQ(CriterionRowCount(&known), 4);
}

// Presses every live box once and picks the last choice of every live drop-down, top
// down: the rows those switch on become live.
void PressEverySwitch(TNavoStringGrid& Grid) {
  for (int32_t r = 1; r < Grid.RowCount(); ++r) {
    const TNavoCellType kind = KindOf(Grid, 1, r);
    if (kind == ctCheckBox) PressCell(Grid, 1, r);
    if (kind == ctDropDown) {
      const size_t n = ChoicesAt(Grid, 1, r).size();
      if (n > 1) Choose(Grid, 1, r, static_cast<int>(n - 1));
    }
  }
}

TEST_F(CriteriaGrid, AValueTypedIntoEveryRowThatTakesOneLandsInTheCriterion) {
  size_t rowsTyped = 0;
  for (const TNavoCriterionKind& kind : CriterionKinds()) {
    list.Clear();
    InEditor(kind.Make(&list), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
      TNavoStringGrid& g = *D.Grid;
      std::set<int32_t> typed;
      for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) PressEverySwitch(g);
        for (int32_t r = 1; r < g.RowCount(); ++r) {
          const TNavoCriterionRow* row = CriterionRow(Item, r);
          if (!g.CanEditCell(1, r) || Cell(g, 0, r) == "Trim") continue;
          // A different whole number per row and pass, within every row's limits.
          const int32_t value = 11 + r + 40 * pass;
          const std::string before = Cell(g, 1, r);
          const std::vector<uint8_t> bytes = CriterionBytes(Item);
          list.SetChanged(false);
          TypeInto(g, 1, r, std::to_string(value));
          EXPECT_TRUE(ui->Shown.empty()) << kind.Action << " row " << r;
          EXPECT_DOUBLE_EQ(Number(Cell(g, 1, r)), value) << kind.Action << " row " << r;
          if (Number(before) != value) {
            EXPECT_NE(CriterionBytes(Item), bytes) << kind.Action << " row " << r << " stored nothing";
            EXPECT_TRUE(list.Changed()) << kind.Action << " row " << r;
          }
          ASSERT_NE(row, nullptr);
          typed.insert(r);
        }
      }
      rowsTyped += typed.size();
      // Every number row was live in one of the two states.
      for (int32_t r = 1; r < g.RowCount(); ++r) {
        const TNavoCriterionRow* row = CriterionRow(Item, r);
        if (row->Kind == TNavoRowKind::Value && Cell(g, 0, r) != "Trim") {
          EXPECT_TRUE(typed.contains(r)) << kind.Action << " row " << r << " " << Cell(g, 0, r);
        }
      }
      // What was typed is saved: a copy read back shows the same numbers.
      TNavoFileBuffer buffer;
      Item.SaveBinary(buffer);
      buffer.Reset();
      std::unique_ptr<TNavoCriterionbase> copy = Item.Copy();
      copy->LoadBinary(buffer);
      for (int32_t r = 1; r < g.RowCount(); ++r) {
        const TNavoCriterionRow* row = CriterionRow(Item, r);
        const TNavoCriterionRow* again = CriterionRow(*copy, r);
        ASSERT_NE(again, nullptr) << kind.Action << " row " << r;
        if (row->Kind == TNavoRowKind::Value) {
          EXPECT_EQ(RowValueText(*again, *copy), RowValueText(*row, Item)) << kind.Action << " row " << r;
        }
      }
    });
  }
  std::cout << rowsTyped << " rows of the 27 kinds took a typed value\n";
  // The value rows of the tables, counted by hand: 1 + 1 + 1 + 6 + 3 + 6 + 1 + 3 + 10 + 1 +
  // 1 + 2 + 1 + 9 + 2 + 4 + 4 + 7 + 6 + 8 + 9 + 12 + 5 + 2 + 4 + 1 + 1 in menu order.
  EXPECT_EQ(rowsTyped, 111u);
}

TEST_F(CriteriaGrid, AnImperialSetShowsFeetAndStoresMetres) {
  InEditor(std::make_unique<TNavoFreeboard>(&list), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
    auto& freeboard = static_cast<TNavoFreeboard&>(Item);
    freeboard.Requiredvalue = 2.0f;
    TNavoStringGrid& g = *D.Grid;
    EXPECT_EQ(Cell(g, 2, 8), "(m)");
    D.SetActiveItem(Item.Parent());
    EXPECT_EQ(Cell(g, 1, 2), "Metric");
    Choose(g, 1, 2, 1);
    EXPECT_EQ(Cell(g, 1, 2), "Imperial");
    EXPECT_TRUE(list.Changed());
    D.SetActiveItem(&Item);
    EXPECT_EQ(freeboard.Requiredvalue, 2.0f);  // the display changes, not the number
    EXPECT_EQ(Cell(g, 2, 8), "(ft)");
    EXPECT_EQ(Cell(g, 1, 8), "6.562");
    TypeInto(g, 1, 8, "10");
    EXPECT_NEAR(freeboard.Requiredvalue, 3.04801, 1e-5);
    EXPECT_EQ(Cell(g, 1, 8), "10.000");
    std::cout << "10 ft typed stores " << freeboard.Requiredvalue << " m\n";
  });
  // A required angle in an imperial set stays in degrees.
  list.Clear();
  InEditor(std::make_unique<TNavoHeelingLever>(&list), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
    Item.Parent()->SetOutputUnits(fuImperial_FT);
    D.SetActiveItem(&Item);
    TypeInto(*D.Grid, 1, 9, "25");
    EXPECT_EQ(static_cast<TNavoHeelingLever&>(Item).Requiredvalue, 25.0f);
    EXPECT_EQ(Cell(*D.Grid, 2, 9), "(Degr.)");
  });
}

// A person's mass is kept in kilograms whatever the criterion's units: 75 kg shows as
// 165.3 lbs in a set shown in feet, and 176,4 lbs typed in the user's locale stores 80 kg.
TEST_F(CriteriaGrid, APassengersMassIsKeptInKilogramsAndShownInPounds) {
  NAVO_IN_COMMA_LOCALE();
  for (const TNavoUnitType units : {fuMetric_M, fuImperial_FT}) {
    SCOPED_TRACE(units);
    list.Clear();
    InEditor(std::make_unique<TNavoPassengerCrowdingHeelingAngle>(&list),
             [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
               auto& crowd = static_cast<TNavoPassengerCrowdingHeelingAngle&>(Item);
               crowd.SetUnits(units);
               crowd.PassengerWeight = 75;
               Item.Parent()->SetOutputUnits(fuImperial_FT);
               D.SetActiveItem(&Item);
               TNavoStringGrid& g = *D.Grid;
               EXPECT_EQ(Cell(g, 2, 2), "(lbs)");
               EXPECT_EQ(Cell(g, 1, 2), "165.3");
               TypeInto(g, 1, 2, "176,4");
               EXPECT_NEAR(crowd.PassengerWeight, 176.4 * 0.4535924, 1e-3);
             });
  }
}

TEST_F(CriteriaGrid, InlandFreeboardPercentagesStayWithinNoughtAndAHundred) {
  InEditor(std::make_unique<TNavoInlandWindMoment>(&list), [&](TNavoStabilityCriteriaDialog& D,
                                                              TNavoCriterionbase& Item) {
    auto& inland = static_cast<TNavoInlandWindMoment&>(Item);
    TNavoStringGrid& g = *D.Grid;
    EXPECT_EQ(KindOf(g, 1, 12), ctCheckBoxGrayed);  // no freeboard check yet
    PressCell(g, 1, 10);
    TypeInto(g, 1, 14, "250");
    EXPECT_EQ(inland.RequiredFreeboard, 250.0f);
    EXPECT_EQ(KindOf(g, 1, 13), ctDropDownGrayed);
    PressCell(g, 1, 12);  // percentages: 250 is brought down to 100
    EXPECT_TRUE(CheckedAt(g, 12));
    EXPECT_EQ(inland.RequiredFreeboard, 100.0f);
    EXPECT_EQ(Cell(g, 2, 14), "%");
    EXPECT_EQ(KindOf(g, 1, 13), ctDropDown);
    TypeInto(g, 1, 14, "150");
    EXPECT_EQ(inland.RequiredFreeboard, 100.0f);
    TypeInto(g, 1, 14, "-5");
    EXPECT_EQ(inland.RequiredFreeboard, 0.0f);
    TypeInto(g, 1, 14, "37,5");
    EXPECT_EQ(inland.RequiredFreeboard, 37.5f);
  });
}

TEST_F(CriteriaGrid, ALockedItemRefusesEverythingButItsTablesOpenedReadOnly) {
  std::vector<bool> opened;
  CriterionTableEditors().Draughts = [&](std::vector<TNavoDraughtSetting>& Data, bool ReadOnly) {
    opened.push_back(ReadOnly);
    Data.push_back({"Winter", 4.0f});
    return true;
  };
  InEditor(std::make_unique<TNavoDraftCriterion>(&list), [&](TNavoStabilityCriteriaDialog& D,
                                                            TNavoCriterionbase& Item) {
    auto& draft = static_cast<TNavoDraftCriterion&>(Item);
    TNavoStringGrid& g = *D.Grid;
    // One draught: the drop-down is greyed, its button opens the list.
    TypeInto(g, 1, 5, "5");
    ASSERT_EQ(draft.NumberOfDraughts(), 1);
    EXPECT_EQ(KindOf(g, 1, 4), ctDropDownGrayed);
    EXPECT_EQ(KindOf(g, 2, 4), ctButtonEnabled);
    list.SetChanged(false);
    PressCell(g, 2, 4);
    ASSERT_EQ(opened, std::vector<bool>{false});
    EXPECT_EQ(draft.NumberOfDraughts(), 2);
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(KindOf(g, 1, 4), ctDropDown);
    Choose(g, 1, 4, 1);
    EXPECT_EQ(draft.DraughtIndex, 1);
    EXPECT_EQ(Cell(g, 1, 5), "4.000");

    Item.Parent()->SetLocked(true);
    D.SetActiveItem(&Item);
    const std::vector<uint8_t> bytes = CriterionBytes(Item);
    list.SetChanged(false);
    for (int32_t r = 1; r < g.RowCount(); ++r) EXPECT_FALSE(g.CanEditCell(1, r)) << r;
    EXPECT_EQ(KindOf(g, 1, 3), ctDropDownGrayed);
    EXPECT_EQ(KindOf(g, 1, 4), ctDropDownGrayed);
    g.OnSetEditText(&g, 1, 2, "7");  // even past the grid's own refusal
    PressCell(g, 2, 4);
    EXPECT_EQ(opened, (std::vector<bool>{false, true}));
    EXPECT_EQ(CriterionBytes(Item), bytes);
    EXPECT_FALSE(list.Changed());
  });
  // A locked criterion's check boxes are greyed and ignore presses.
  list.Clear();
  InEditor(std::make_unique<TNavoRangeOfStability>(&list), [&](TNavoStabilityCriteriaDialog& D,
                                                              TNavoCriterionbase& Item) {
    Item.SetLocked(true);
    D.SetActiveItem(&Item);
    EXPECT_EQ(KindOf(*D.Grid, 1, 2), ctCheckBoxGrayed);
    PressCell(*D.Grid, 1, 2);
    EXPECT_TRUE(static_cast<TNavoRangeOfStability&>(Item).LimitedByDownFloodingAngle);
    EXPECT_FALSE(list.Changed());
  });
}

TEST_F(CriteriaGrid, ADecimalCommaUnderGermanLocaleAndBadTextKeepingTheValue) {
  NAVO_IN_COMMA_LOCALE();
  InEditor(std::make_unique<TNavoEquilibriumAngle>(&list), [&](TNavoStabilityCriteriaDialog& D,
                                                              TNavoCriterionbase& Item) {
    auto& angle = static_cast<TNavoEquilibriumAngle&>(Item);
    TNavoStringGrid& g = *D.Grid;
    TypeInto(g, 1, 3, "12,5");
    EXPECT_EQ(angle.Requiredvalue, 12.5f);
    EXPECT_EQ(Cell(g, 1, 3), "12.5");
    list.SetChanged(false);
    for (const char* bad : {"nan", "abc", "inf"}) {
      TypeInto(g, 1, 3, bad);
      EXPECT_EQ(angle.Requiredvalue, 12.5f) << bad;
      ASSERT_FALSE(ui->Shown.empty()) << bad;
      EXPECT_EQ(ui->Shown.back().dialog.Msg, "Invalid value") << bad;
    }
    // A number no Single holds is refused with the row and the range named.
    TypeInto(g, 1, 3, "1e40");
    EXPECT_EQ(angle.Requiredvalue, 12.5f);
    ASSERT_FALSE(ui->Shown.empty());
    EXPECT_EQ(ui->Shown.back().dialog.Msg.rfind("The ", 0), 0u) << ui->Shown.back().dialog.Msg;
    EXPECT_NE(ui->Shown.back().dialog.Msg.find(" 1e+40 lies outside its range, from "), std::string::npos)
        << ui->Shown.back().dialog.Msg;
    EXPECT_FALSE(list.Changed());
  });
}

TEST_F(CriteriaGrid, TrimValuesCountFromOneToAHundredAndTheirTrimsSort) {
  std::vector<int32_t> edited;
  CriterionTableEditors().GMValues = [&](TNavoDamagedTrimArray& Data, bool) {
    edited.push_back(static_cast<int32_t>(std::lround(Data.Trim * 10)));
    Data.Data = {{5.0f, 1.0f}};
    return true;
  };
  InEditor(std::make_unique<TNavoValueOfGMDamaged>(&list), [&](TNavoStabilityCriteriaDialog& D,
                                                              TNavoCriterionbase& Item) {
    auto& gm = static_cast<TNavoValueOfGMDamaged&>(Item);
    TNavoStringGrid& g = *D.Grid;
    TypeInto(g, 1, 1, "0");
    EXPECT_EQ(gm.Count(), 1);
    EXPECT_EQ(g.RowCount(), 4);
    TypeInto(g, 1, 1, "3");
    EXPECT_EQ(g.RowCount(), 6);
    TypeInto(g, 1, 3, "1,5");
    TypeInto(g, 1, 4, "-0.5");
    EXPECT_EQ(Cell(g, 1, 3), "-0.500");  // sorted by trim
    EXPECT_EQ(Cell(g, 1, 4), "0.000");
    EXPECT_EQ(Cell(g, 1, 5), "1.500");
    PressCell(g, 1, 5);
    EXPECT_EQ(edited, std::vector<int32_t>{15});
    EXPECT_EQ(gm.Entry(2).NDrafts(), 1);
    ui->Shown.clear();
    TypeInto(g, 1, 1, "1000000000");
    EXPECT_EQ(gm.Count(), 3);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg, "Invalid value: Number of trim values (100)");
    TypeInto(g, 1, 1, "100");
    EXPECT_EQ(gm.Count(), 100);
    EXPECT_EQ(g.RowCount(), 103);
  });
}

TEST_F(CriteriaGrid, WindRowsFollowTheVariableSpeedTheRollbackModeAndTheStaticTest) {
  int tables = 0;
  CriterionTableEditors().WindSpeeds = [&](TNavo2DCoordinateArray&, float, float, bool) {
    ++tables;
    return false;
  };
  InEditor(std::make_unique<TNavoWindMoment>(&list), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
    auto& wind = static_cast<TNavoWindMoment&>(Item);
    TNavoStringGrid& g = *D.Grid;
    wind.FAirDensity = 1.222f;
    wind.DragCoefficient = 1.2f;
    TypeInto(g, 1, 2, "50");
    EXPECT_EQ(Cell(g, 1, 4), "49.5");  // 0.5 ρ Cd v² / 9.81 in kg/m²
    EXPECT_EQ(Cell(g, 2, 4), "(kg/m^2)");
    PressCell(g, 1, 1);
    EXPECT_EQ(Cell(g, 1, 2), "Varies");
    EXPECT_EQ(Cell(g, 1, 4), "Varies");
    EXPECT_EQ(KindOf(g, 1, 2), ctButtonEnabled);
    EXPECT_FALSE(g.CanEditCell(1, 2));
    PressCell(g, 1, 2);
    EXPECT_EQ(tables, 1);
    // The IMO rollback angle is computed: its length is chosen, the angle not typed.
    EXPECT_EQ(wind.RollbackAngleType, raIMORollbackAngle);
    EXPECT_EQ(KindOf(g, 1, 17), ctDropDown);
    EXPECT_FALSE(g.CanEditCell(1, 18));
    Choose(g, 1, 16, 2);
    EXPECT_EQ(wind.RollbackAngleType, raFixedRollbackToAngle);
    EXPECT_EQ(KindOf(g, 1, 17), ctDropDownGrayed);
    EXPECT_TRUE(g.CanEditCell(1, 18));
    // The deck-immersion test waits for the static-angle test.
    EXPECT_EQ(KindOf(g, 1, 22), ctCheckBoxGrayed);
    PressCell(g, 1, 22);
    EXPECT_FALSE(wind.UseDeckImmersionRatio);
    PressCell(g, 1, 20);
    EXPECT_EQ(KindOf(g, 1, 22), ctCheckBox);
    // Row 24's label is the ratio's orientation.
    EXPECT_EQ(Cell(g, 0, 24), "Ratio of areaA/areaB");
    Choose(g, 0, 24, 1);
    EXPECT_TRUE(wind.InvertRatioCheck);
    EXPECT_EQ(Cell(g, 0, 24), "Ratio of areaB/areaA");
  });
}

TEST_F(CriteriaGrid, NoHeelingArmEndsTheMaxGZPercentage) {
  InEditor(std::make_unique<TNavoValueOfMaxGZ>(&list), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
    auto& gz = static_cast<TNavoValueOfMaxGZ&>(Item);
    TNavoStringGrid& g = *D.Grid;
    EXPECT_EQ(ChoicesAt(g, 1, 11), (std::vector<std::string>{"None", "Lever"}));
    EXPECT_EQ(KindOf(g, 1, 13), ctCheckBoxGrayed);
    Choose(g, 1, 11, 1);
    EXPECT_EQ(Cell(g, 1, 11), "Lever");
    PressCell(g, 1, 13);
    EXPECT_TRUE(gz.UsePercentageHeelingLever());
    for (int32_t r : {14, 15, 16}) EXPECT_TRUE(g.CanEditCell(1, r)) << r;
    for (int32_t r : {17, 18}) EXPECT_FALSE(g.CanEditCell(1, r)) << r;
    TypeInto(g, 1, 14, "80");
    EXPECT_FLOAT_EQ(gz.HeelingLeverPercentage, 0.8f);
    Choose(g, 1, 11, 0);
    EXPECT_EQ(gz.HeelingMoment(), nullptr);
    EXPECT_FALSE(gz.UsePercentageHeelingLever());
    for (int32_t r : {14, 15, 16}) EXPECT_FALSE(g.CanEditCell(1, r)) << r;
    for (int32_t r : {17, 18}) EXPECT_TRUE(g.CanEditCell(1, r)) << r;
    // With multiplier 0 the two limits of the vanishing angle take nothing.
    EXPECT_FALSE(g.CanEditCell(1, 19));
    TypeInto(g, 1, 18, "0,1");
    EXPECT_TRUE(g.CanEditCell(1, 19));
    EXPECT_TRUE(g.CanEditCell(1, 20));
  });
}

// On a weather criterion: the tree, the property grid and every other text whole, none
// over another. A picture is saved for looking at.
TEST_F(CriteriaGrid, ItsTextsAreWholeAndApartOnAWindCriterion) {
  auto weather = std::make_unique<TNavoWindMoment>(&list);
  weather->SetDescription("Weather criterion");
  weather->UseMaxAllowedStaticAngle = true;
  InEditor(std::move(weather), [&](TNavoStabilityCriteriaDialog& D, TNavoCriterionbase& Item) {
    D.CriteriaTree->expandAll();
    D.SetActiveItem(&Item);
    test::ShowAtSize(D, 900, 640);
    EXPECT_EQ(test::UnreadableTexts(D), std::vector<std::string>{});
    test::SavePicture(D, "criteria_grid");
  });
}

}  // namespace
}  // namespace navo
