// The table of offsets as text: what the writer writes reads back the same under any
// locale, the reader's layout without flags, and the refusal of files that cannot serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "exchange/formats/offsets_file.h"
#include "support/scoped_locale.h"
#include "support/wigley_offsets_table.h"

namespace navo {
namespace {

using test::WigleyTable;

std::string Joined(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return text;
}

TNavoOffsetsTable SmallTable() {
  TNavoOffsetsTable t;
  t.Length = 12.5f;
  t.Beam = 3.25f;
  t.Draft = 0.8f;
  t.Heights = {0.2f, 0.5f, 1.0f};
  t.AftEnds = {0.5f, 0.25f, 0};
  t.ForwardEnds = {11.5f, 12, 12.25f};
  for (int32_t i = 0; i < 3; ++i) {
    TNavoOffsetsStation s;
    s.X = 2.0f + 4 * i;
    s.HalfBreadths = {0.5f + i, 1.0f + i, 1.125f};
    s.DeckZ = 1.5f;
    s.DeckHalfBreadth = 1.25f;
    s.KeelZ = 0.125f * i;
    t.Stations.push_back(s);
  }
  return t;
}

TEST(OffsetsFileTest, TheWriterWritesTheLayoutAndReadsBackTheSameUnderAnyLocale) {
  const std::string text = Joined(OffsetsTableLines(SmallTable()));
  EXPECT_EQ(text.substr(0, text.find("12.500")),
            "3 // Number of waterlines\r\n3 // Number of stations\r\n1 // Read deckline\r\n1 // Read contour\r\n"
            "1 // Read aft contour\r\n1 // Read forward contour\r\n0 // Read flat of bottom\r\n");
  EXPECT_NE(text.find("\r\n         0.200    0.500    1.000   \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n2.000    0.500    1.000    1.125    1.500    1.250    0.000   \r\n"), std::string::npos)
      << text;
  {
    const test::TScopedLocale german("de_DE.UTF-8");
    EXPECT_EQ(Joined(OffsetsTableLines(SmallTable())), text);
  }
  const TNavoOffsetsRead read = ReadOffsetsTable(text);
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  const TNavoOffsetsTable& t = read.Table;
  EXPECT_EQ(Joined(OffsetsTableLines(t)), text);
  EXPECT_FLOAT_EQ(t.Beam, 3.25f);
  EXPECT_EQ(t.ForwardEnds, SmallTable().ForwardEnds);
  ASSERT_EQ(t.Stations.size(), 3u);
  EXPECT_FLOAT_EQ(t.Stations[2].KeelZ, 0.25f);
}

TEST(OffsetsFileTest, WithoutFlagsARowIsItsPositionAndHalfBreadthsOnly) {
  const TNavoOffsetsRead read = ReadOffsetsTable(
      "2 // w\n2 // s\n0\n0\n0\n0\n0\n10 // L\n2\n1\n0.5 1.0 // heights\n1 0.4 0.6 // first\n9\n0.5\n0.7\n");
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  ASSERT_EQ(read.Table.Stations.size(), 2u);
  EXPECT_EQ(read.Table.Stations[1].X, 9.0f);
  EXPECT_EQ(read.Table.Stations[1].HalfBreadths, (std::vector<float>{0.5f, 0.7f}));
  EXPECT_FALSE(read.Table.Deck || read.Table.Contour || read.Table.AftContour);
}

TEST(OffsetsFileTest, FilesThatCannotServeAreRefusedWithTheirLine) {
  const std::string good = Joined(OffsetsTableLines(SmallTable()));
  const auto with = [&](const std::string& From, const std::string& To) {
    std::string text = good;
    text.replace(text.find(From), From.size(), To);
    return text;
  };
  TNavoOffsetsTable repeated = SmallTable();
  repeated.Stations[1] = repeated.Stations[0];
  struct TCase {
    const char* Name;
    std::string Text;
    int32_t Line;
    const char* Says = "";  // the start of the reason, where it matters
  };
  const TCase cases[] = {
      {"empty", "", 1},
      {"2e9 waterlines", with("3 // Number of waterlines", "2000000000 // w"), 17},
      // The forward ends are read as a fourth row, which the file ends in.
      {"2e9 stations", with("3 // Number of stations", "2000000000 // s"), 16,
       "the file ends early: this station's row holds 3 numbers, where 7 are needed."},
      {"comma decimal", with("12.500", "12,500"), 8},
      {"text for a number", with("1.250 ", "abc "), 13},
      {"count no whole number", with("3 // Number of stations", "2.5 // s"), 2},
      // Too large for any whole number: refused before it is converted.
      {"1e32 stations", with("3 // Number of stations", "1e32 // s"), 2, "The number of stations must be a whole number."},
      {"no stations", with("3 // Number of stations", "0 // s"), 11},
      {"cut in a row", good.substr(0, good.find("6.000")), 14},
      // A short row would take the next row's first number: the short line is named.
      {"short row", with("1.250    0.000   \r\n6.000", "1.250\r\n6.000"), 13,
       "this station's row holds 6 numbers, where 7 are needed."},
      {"short last row", with("0.250   \r\n", "\r\n"), 15, "this station's row holds 6 numbers, where 7 are needed."},
      {"station given twice", with("\r\n6.000 ", "\r\n2.000 "), 14,
       "the station at x 2.000 is given on line 13 already, with other offsets; each station is given once."},
      {"station repeated", Joined(OffsetsTableLines(repeated)), 14,
       "the station at x 2.000 is given on line 13 already; each station is given once."},
      {"half-breadth beyond any ship", with("1.250    0.000", "1.250    2000000"), 13,
       "The coordinate 2000000 lies outside its range, from -1000000 to 1000000."},
      {"height beyond any ship", with("    0.200", "    -1e7"), 11, "The coordinate -10000000 lies outside"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TNavoOffsetsRead read = ReadOffsetsTable(c.Text);
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Line, c.Line);
    EXPECT_FALSE(read.Error.empty());
    EXPECT_EQ(read.Error.rfind(c.Says, 0), 0u) << read.Error;
    EXPECT_TRUE(read.Table.Stations.empty() && read.Table.Heights.empty());
  }
}

// A row written over two lines, the second holding just its rest, reads as one row; so
// does a row followed on its line by a word.
TEST(OffsetsFileTest, ARowOverTwoWholeLinesReadsAsOneRow) {
  const std::string good = Joined(OffsetsTableLines(SmallTable()));
  std::string text = good;
  text.replace(text.find("1.000    1.125    1.500    1.250    0.000"), 8, "1.000\r\n");
  text.replace(text.find("0.125   \r\n"), 8, "0.125 // keel");
  const TNavoOffsetsRead read = ReadOffsetsTable(text);
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  EXPECT_EQ(Joined(OffsetsTableLines(read.Table)), good);
}

// Each fault as a user makes it in the Wigley table: refused naming its line and why,
// and nothing read.
TEST(OffsetsFileTest, WigleyTablesNoHullHasAreRefusedNamingTheirLine) {
  struct TCase {
    const char* Name;
    std::function<void(TNavoOffsetsTable&)> Change;
    std::function<void(std::string&)> Edit;  // on the written text
    int32_t Line;
    const char* Says;
  };
  const TCase cases[] = {
      // Every later number of the row would be one place off: the deck height a
      // half-breadth, the keel the deck's.
      {"an ordinate too many on a row", nullptr,
       [](std::string& Text) { Text.replace(Text.find("\n25.000 ") + 8, 0, "1.234    "); }, 18,
       "this station's row holds 16 numbers, where 15 are needed."},
      {"two waterlines at one height", [](TNavoOffsetsTable& T) { T.Heights[3] = T.Heights[4]; }, nullptr, 11,
       "waterlines 4 and 5 are both at height 2.500; each waterline is given once."},
      {"an ordinate of 500000 on a beam of 10", [](TNavoOffsetsTable& T) { T.Stations[10].HalfBreadths[5] = 500000; },
       nullptr, 23,
       "the half-breadth 500000.000 at the waterline at height 3.125 is larger than the table's largest extent "
       "(its length, beam, stations and waterlines span at most 100.000); a half-breadth lies from 0 to 100.000."},
      {"a deck ten times the length", [](TNavoOffsetsTable& T) { T.Stations[0].DeckHalfBreadth = 1000; }, nullptr,
       13, "the half-breadth 1000.000 of the deck is larger"},
      {"every half-breadth 0",
       [](TNavoOffsetsTable& T) {
         for (TNavoOffsetsStation& s : T.Stations) {
           std::fill(s.HalfBreadths.begin(), s.HalfBreadths.end(), 0.0f);
           s.DeckHalfBreadth = 0;
         }
       },
       nullptr, 13, "every half-breadth of the table is 0"},
      {"a negative half-breadth", [](TNavoOffsetsTable& T) { T.Stations[3].HalfBreadths[2] = -0.5f; }, nullptr, 16,
       "the half-breadth -0.500 at the waterline at height 1.250 lies below 0"},
      {"a single waterline",
       [](TNavoOffsetsTable& T) {
         T.Heights = {T.Draft};
         T.AftEnds.resize(1);
         T.ForwardEnds.resize(1);
         for (TNavoOffsetsStation& s : T.Stations) s.HalfBreadths = {s.DeckHalfBreadth};
       },
       nullptr, 1, "a table of offsets needs two waterlines at least"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoOffsetsTable table = WigleyTable();
    if (c.Change) c.Change(table);
    std::string text = Joined(OffsetsTableLines(table));
    if (c.Edit) c.Edit(text);
    const TNavoOffsetsRead read = ReadOffsetsTable(text);
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Line, c.Line);
    EXPECT_EQ(read.Error.rfind(c.Says, 0), 0u) << read.Error;
    EXPECT_TRUE(read.Table.Stations.empty() && read.Table.Heights.empty());
  }
}

// Hulls that are no fault stay taken: a deck flared wider than the beam, a point a hair
// across the centre plane as three decimals write it, two waterlines under a deck.
TEST(OffsetsFileTest, LegitimateTablesAreTakenAsWritten) {
  const std::function<void(TNavoOffsetsTable&)> changes[] = {
      [](TNavoOffsetsTable&) {},
      [](TNavoOffsetsTable& T) { T.Stations[10].DeckHalfBreadth = 7.5f; },
      [](TNavoOffsetsTable& T) { T.Stations[4].HalfBreadths[0] = -0.001f; },
      [](TNavoOffsetsTable& T) {
        T.Heights = {0, T.Draft};
        T.AftEnds.resize(2);
        T.ForwardEnds.resize(2);
        for (TNavoOffsetsStation& s : T.Stations) s.HalfBreadths = {0, s.DeckHalfBreadth};
      },
  };
  for (const auto& change : changes) {
    TNavoOffsetsTable table = WigleyTable();
    change(table);
    const std::string text = Joined(OffsetsTableLines(table));
    const TNavoOffsetsRead read = ReadOffsetsTable(text);
    ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
    EXPECT_TRUE(read.Notes.empty());
    EXPECT_EQ(Joined(OffsetsTableLines(read.Table)), text);
  }
}

// Waterlines given from the top down, or shuffled, are the same table read from the
// lowest up, each waterline with its half-breadths and contour ends; the read says so.
TEST(OffsetsFileTest, WaterlinesOutOfOrderAreReadFromTheLowestUpAndSaidSo) {
  const TNavoOffsetsTable clean = WigleyTable();
  TNavoOffsetsTable shuffled = clean;
  const std::vector<size_t> order = {10, 9, 8, 7, 6, 5, 4, 3, 2, 0, 1};
  const auto reorder = [&](std::vector<float>& Values) {
    const std::vector<float> old = Values;
    for (size_t i = 0; i < order.size(); ++i) Values[i] = old[order[i]];
  };
  reorder(shuffled.Heights);
  shuffled.AftEnds[0] = 1.5f;  // the ends travel with their waterline
  reorder(shuffled.AftEnds);
  for (TNavoOffsetsStation& s : shuffled.Stations) reorder(s.HalfBreadths);
  const TNavoOffsetsRead read = ReadOffsetsTable(Joined(OffsetsTableLines(shuffled)));
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  TNavoOffsetsTable expected = clean;
  expected.AftEnds[0] = 1.5f;
  EXPECT_EQ(Joined(OffsetsTableLines(read.Table)), Joined(OffsetsTableLines(expected)));
  ASSERT_EQ(read.Notes.size(), 1u);
  EXPECT_NE(read.Notes[0].find("line 11 are not in ascending order"), std::string::npos) << read.Notes[0];
}

}  // namespace
}  // namespace navo
