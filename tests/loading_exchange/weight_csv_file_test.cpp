// Weight items from separated text: the two plain layouts (comma with decimal points,
// semicolon with decimal commas), a file of every kind of line, the choice of the
// separator, and numbers that cannot be a weight.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "loading/exchange/weight_csv_file.h"
#include "loading/loading_fixture.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using loadtest::TLoadingModel;

struct TCsvExpected {
  const char* Description;
  float Weight, X, Y, Z, Aft, Forward;
};

void ExpectCsvItem(const TNavoWeightItem& Item, const TCsvExpected& E) {
  SCOPED_TRACE(E.Description);
  EXPECT_EQ(Item.Description(), E.Description);
  EXPECT_FLOAT_EQ(Item.Weight(), E.Weight);
  EXPECT_FLOAT_EQ(Item.Coordinate().X, E.X);
  EXPECT_FLOAT_EQ(Item.Coordinate().Y, E.Y);
  EXPECT_FLOAT_EQ(Item.Coordinate().Z, E.Z);
  EXPECT_FLOAT_EQ(Item.AftLocation(), E.Aft);
  EXPECT_FLOAT_EQ(Item.ForwLocation(), E.Forward);
}

TEST(WeightCsvFile, CommaAndSemicolonLayoutsReadTheSameNumbers) {
  struct Case {
    const char* Text;
    char Separator;
    float Y;
  };
  for (const Case& c : {Case{"Stores\nDescription,Weight,VCG,LCG,TCG,Side\nName,1.2,5.3,10.0,2.5,P\n", ',', 2.5f},
                        Case{"Stores\r\nDescription;Weight;VCG;LCG;TCG;Side\r\nName;1,2;5,3;10,0;2,5;SB\r\n", ';', -2.5f}}) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ChooseCsvLayout(c.Text).Separator, c.Separator);
    TLoadingModel m;
    m.Host.AddGroup("STORES ", false);
    const TNavoExchangeResult result = ReadWeightCsvText(m.List, c.Text);
    EXPECT_EQ(result.Status, TNavoExchangeStatus::Done);
    EXPECT_TRUE(result.Warnings.empty());
    ASSERT_EQ(m.List.NumberOfWeightItems(), 1);
    ExpectCsvItem(*m.List.GetWeightItem(0), {"Name", 1.2f, 10.0f, c.Y, 5.3f, 0, 0});
    // The group of that name, whatever its case and blanks; no new group.
    EXPECT_EQ(m.List.GetWeightItem(0)->WeightGroup(), m.Host.Groups[0].get());
    EXPECT_EQ(m.Host.Groups.size(), 1u);
  }
}

TEST(WeightCsvFile, AMixedFileImportsItsValidLinesAndNamesTheOthers) {
  const std::string text =
      "Deck\n"                                      // 1
      "Description;Weight;VCG;LCG;TCG;Side;Aft;Fwd\n"  // 2 titles
      "Winch;10,5;6;50;2;P;45;55\n"                 // 3 eight fields
      "Crane;20;7;60;3;S;55;65;spare\n"             // 4 nine fields: no extents
      "Mast;5;12;30;1,5;cl\n"                       // 5 lower-case centre line
      "Hatch;4;6;40;2;X\n"                          // 6 no side code
      "Boat;3;8;70;4; P\n"                          // 7 blank before the side code
      "Raft;1;8;72;4 ;P\n"                          // 8 blank after a number
      "Short;1;2;;3\n"                              // 9 four fields: skipped
      "\n"                                          // 10
      "Cargo hold\n"                                // 11 a second group
      "Description;Weight;VCG;LCG;TCG;Side\n"       // 12 titles
      "Grain;100; 3,5;40;0;C\n"                     // 13 blank before a number
      "Heavy;1e39;1;1;1;P\n"                        // 14 beyond a Single
      "Odd;nan;1;1;1;P\n"                           // 15 not a number
      "Winch;11;6;50;2;PS;45;55\n"                  // 16 again: a second item
      "Empty\n"                                     // 17 a group whose items are all invalid
      "Description;Weight;VCG;LCG;TCG;Side\n"       // 18
      "Ghost;x;1;1;1;P\n";                          // 19
  TLoadingModel m;
  m.Host.AddGroup("Light ship", true);
  m.Host.AddGroup("Deck", false);
  TNavoWeightItem* mast = m.List.NewWeightItem();
  mast->SetDescription("MAST ");
  mast->SetWeightGroup(m.Host.Groups[0].get());

  const TNavoExchangeResult result = ReadWeightCsvText(m.List, text);
  EXPECT_EQ(result.Status, TNavoExchangeStatus::Done);
  std::vector<std::string> lines;
  for (const std::string& w : result.Warnings) lines.push_back(w.substr(0, w.find('\n')));
  EXPECT_EQ(lines, (std::vector<std::string>{"Invalid input on line 6", "Invalid input on line 7", "Invalid input on line 8",
                                             "Invalid input on line 14", "Invalid input on line 15",
                                             "Invalid input on line 19"}));
  EXPECT_EQ(result.Warnings.front(),
            "Invalid input on line 6\nHatch;4;6;40;2;X\nThe side code \"X\" is none of P, PS, S, SB, C and CL.");

  ASSERT_EQ(m.List.NumberOfWeightItems(), 5);
  ExpectCsvItem(*m.List.GetWeightItem(0), {"Mast", 5, 30, 0, 12, 0, 0});
  EXPECT_EQ(m.List.GetWeightItem(0)->WeightGroup(), m.Host.Groups[0].get());  // keeps its group
  ExpectCsvItem(*m.List.GetWeightItem(1), {"Winch", 10.5f, 50, 2, 6, 45, 55});
  ExpectCsvItem(*m.List.GetWeightItem(2), {"Crane", 20, 60, -3, 7, 0, 0});
  ExpectCsvItem(*m.List.GetWeightItem(3), {"Grain", 100, 40, 0, 3.5f, 0, 0});
  // A name twice in the file where none existed before gives two items.
  ExpectCsvItem(*m.List.GetWeightItem(4), {"Winch", 11, 50, 2, 6, 45, 55});
  for (int i : {1, 2}) EXPECT_EQ(m.List.GetWeightItem(i)->WeightGroup(), m.Host.Groups[1].get());
  // "Cargo hold" is made for its item; "Empty" got none and is not left behind.
  ASSERT_EQ(m.Host.Groups.size(), 3u);
  EXPECT_EQ(m.Host.Groups[2]->Description(), "Cargo hold");
  for (int i : {3, 4}) EXPECT_EQ(m.List.GetWeightItem(i)->WeightGroup(), m.Host.Groups[2].get());
  EXPECT_FALSE(m.Host.Groups[2]->PartOfLightShip());
}

TEST(WeightCsvFile, NumbersThatCannotBeAWeightChangeNothing) {
  for (const char* line : {"A;1e39;1;1;1;P", "A;nan;1;1;1;P", "A;inf;1;1;1;P", "A;1;1;1;-1e40;P", "A;1;1;1;1;P;0;1e39"}) {
    SCOPED_TRACE(line);
    TLoadingModel m;
    m.Host.Changed = false;
    const std::string text = std::string("Deck\nName;W;Z;X;Y;Side;Aft;Fwd\n") + line + "\n";
    const TNavoExchangeResult result = ReadWeightCsvText(m.List, text);
    EXPECT_EQ(result.Status, TNavoExchangeStatus::NothingToDo);
    EXPECT_EQ(result.Warnings.size(), 1u);
    EXPECT_EQ(m.List.NumberOfWeightItems(), 0);
    EXPECT_TRUE(m.Host.Groups.empty());
    EXPECT_FALSE(m.Host.Changed);
  }
}

// A number the item would not keep is never stored as another (a weight of 1e20 as 0 t, a
// VCG beyond the model space as a centre at 0): the line is refused naming the line, the
// field and its range, and an item it would have updated keeps what it held.
TEST(WeightCsvFile, ANumberBeyondItsFieldsRuleIsRefusedNamingLineAndField) {
  struct Case {
    const char* Line;
    const char* Why;
  };
  const std::string places = " lies outside its range, from -1000000 to 1000000.";
  const std::string loads = " lies outside its range, from -1000000000000000 to 1000000000000000.";
  for (const Case& c : {
           Case{"Mast;1e20;1;2;3;P", "The weight 1e+20"},
           Case{"Mast;-2e15;1;2;3;P", "The weight -2000000000000000"},
           Case{"Mast;4;2000000;2;3;P", "The vertical centre of gravity 2000000"},
           Case{"Mast;4;1;-2000000;3;P", "The longitudinal centre of gravity -2000000"},
           Case{"Mast;4;1;2;2000000;S", "The transverse centre of gravity 2000000"},
           Case{"Mast;4;1;2;3;P;2000000;3", "The aft boundary 2000000"},
           Case{"Mast;4;1;2;3;P;1;-2000000", "The forward boundary -2000000"},
           Case{"Mast;4;nan;2;3;P", "The vertical centre of gravity \"nan\" is not a number."},
           Case{"Mast;4;1;2;x;P", "The transverse centre of gravity \"x\" is not a number."},
           Case{"Mast;4;1;2;3;Q", "The side code \"Q\" is none of P, PS, S, SB, C and CL."},
       }) {
    SCOPED_TRACE(c.Line);
    TLoadingModel m;
    m.Host.AddGroup("Deck", false);
    TNavoWeightItem* mast = m.List.NewWeightItem();
    mast->SetDescription("Mast");
    mast->SetWeightGroup(m.Host.Groups[0].get());
    mast->SetWeight(7.0f);
    mast->SetCoordinate({10.0f, 0.5f, 6.0f});
    m.Host.Changed = false;
    const std::string text = std::string("Deck\nName;W;Z;X;Y;Side;Aft;Fwd\n") + c.Line + "\n";
    const TNavoExchangeResult result = ReadWeightCsvText(m.List, text);
    EXPECT_EQ(result.Status, TNavoExchangeStatus::NothingToDo);
    ASSERT_EQ(result.Warnings.size(), 1u);
    const std::string& warning = result.Warnings[0];
    EXPECT_EQ(warning.rfind("Invalid input on line 3\n" + std::string(c.Line) + "\n" + c.Why, 0), 0u) << warning;
    const bool range = std::string(c.Why).find("is no") == std::string::npos;
    const bool weight = std::string(c.Why).find("weight") != std::string::npos;
    if (range) {
      const std::string& tail = weight ? loads : places;
      EXPECT_EQ(warning.substr(warning.size() - tail.size()), tail);
    }
    ASSERT_EQ(m.List.NumberOfWeightItems(), 1);
    ExpectCsvItem(*mast, {"Mast", 7.0f, 10.0f, 0.5f, 6.0f, 0, 0});
    EXPECT_FALSE(m.Host.Changed);
  }
}

TEST(WeightCsvFile, TheSeparatorComesFromTheColumnTitles) {
  struct Case {
    const char* What;
    const char* Text;
    char Separator, Decimal;
  };
  for (const Case& c : {
           // Descriptions full of commas outnumber the semicolons of the file.
           Case{"titles decide", "Deck\nName;W;Z;X;Y;Side\nRope, nylon, 40 m, spare, coil, aft, new, red;1,5;2,5;3,5;0,5;P\n",
                ';', ','},
           Case{"no title line: the file's count", "A;1,5;2,5;3,5;0,5;P\nB;1;2;3;4;P\n", ';', ','},
           Case{"no title line, more commas", "A,1.5,2.5,3.5,0.5,P\n", ',', ';'},
           Case{"equal counts", "Deck\nName;W,Z\n", ';', ','},
       }) {
    SCOPED_TRACE(c.What);
    const TNavoCsvLayout layout = ChooseCsvLayout(c.Text);
    EXPECT_EQ(layout.Separator, c.Separator);
    EXPECT_EQ(layout.Decimal, c.Decimal);
  }
  TLoadingModel m;
  ReadWeightCsvText(m.List, "Deck\nName;W;Z;X;Y;Side\nRope, nylon, 40 m, spare, coil, aft, new, red;1,5;2,5;3,5;0,5;P\n");
  ASSERT_EQ(m.List.NumberOfWeightItems(), 1);
  ExpectCsvItem(*m.List.GetWeightItem(0), {"Rope, nylon, 40 m, spare, coil, aft, new, red", 1.5f, 3.5f, 0.5f, 2.5f, 0, 0});
}

TEST(WeightCsvFile, AFileThatDoesNotExistImportsNothing) {
  test::ScratchFolder scratch("weight_csv");
  TLoadingModel m;
  EXPECT_EQ(ImportWeightItemsCsv(m.List, scratch.Path() / "none.csv").Status, TNavoExchangeStatus::NothingToDo);
  {
    std::ofstream file(scratch.Path() / "list.csv");
    file << "Deck\nName,W,Z,X,Y,Side\nBox,2.0,1.0,3.0,0.0,C\n";
  }
  EXPECT_EQ(ImportWeightItemsCsv(m.List, scratch.Path() / "list.csv").Added, 1);
}

}  // namespace
}  // namespace navo
