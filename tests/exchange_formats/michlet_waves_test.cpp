// The wave-elevation reader: both patch layouts, the rows used, the centre-line row, the
// flat edge, and the refusal of files that cannot serve, with their line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/formats/michlet_waves.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A patch file: Header, Nx positions (or radii) 1, 2, ..; Count rows (or angles), row r at
// 10 + r with every elevation Elevation(r); Rows lines of rows written.
std::string Patch(const std::string& Header, int32_t Nx, int32_t Count, int32_t Rows, double (*Elevation)(int32_t),
                  bool TrailingComma = true) {
  const bool rectangular = Header == "RECTANGULAR PATCH";
  std::string text = Header + "\n\n 2.5 \n\n0.0, 9.0, " + std::to_string(Nx) + "\n\n-1.0, 1.0, " +
                     std::to_string(Count) + "\n";
  for (int32_t line = 8; line < (rectangular ? 13 : 21); ++line) text += "ignored\n";
  text += "x,";
  for (int32_t j = 0; j < Nx; ++j) text += " " + std::to_string(j + 1) + ".0,";
  text += "\n";
  // Rows may be smaller than Count: a test can write just the rows the reader uses, such as 60 of
  // a declared 120.
  for (int32_t r = 0; r < Rows; ++r) {
    text += std::to_string(10 + r) + ",";
    for (int32_t j = 0; j < Nx; ++j) {
      char value[32];
      // Four decimals keep an elevation of 0.0005 intact; fewer would round it away.
      std::snprintf(value, sizeof value, "%.4f", Elevation(r));
      text += std::string(" ") + value + (j + 1 < Nx || TrailingComma ? "," : "");
    }
    text += "\n";
  }
  return text;
}

// A different height for each row, starting above zero, so an elevation read back tells which file
// row it came from.
double Wavy(int32_t Row) { return 0.01 * (Row + 1); }

TEST(MichletWavesTest, ARectangularPatchUsesItsFirstHalfOfRowsTheLastOnTheCentreLine) {
  const TNavoMichletWavesRead read = ReadMichletWaves(Patch("RECTANGULAR PATCH", 4, 101, 101, Wavy));
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  EXPECT_EQ(read.Waves.Speed, "2.5");
  // Half of 101 rows, rounded down, gives 50.
  ASSERT_EQ(read.Waves.Rows.size(), 50u);
  ASSERT_EQ(read.Waves.Rows[0].size(), 4u);
  EXPECT_EQ(read.Waves.Rows[0][2], (T3DCoordinate{3.0f, 10.0f, 0.01f}));
  EXPECT_EQ(read.Waves.Rows[48][0].Y, 58.0f);
  // File row 49 is written at 59 but is moved to 0, the centre line. Its elevation stays its own:
  // 0.01 * 50 = 0.5.
  for (const T3DCoordinate& p : read.Waves.Rows[49]) EXPECT_EQ(p.Y, 0.0f);
  EXPECT_FLOAT_EQ(read.Waves.Rows[49][3].Z, 0.5f);
}

TEST(MichletWavesTest, ASectorialPatchUsesAllRowsButTheLastTheLastAtAngleZero) {
  const TNavoMichletWavesRead read = ReadMichletWaves(Patch("SECTORIAL PATCH", 3, 100, 100, Wavy));
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  ASSERT_EQ(read.Waves.Rows.size(), 99u);
  // Row 0 at 10 degrees, turned to the negative side.
  const double a = -10.0 * 0.017453292519943295769;
  // Column 1 has radius 2, so the point lies near (1.970, -0.347).
  EXPECT_NEAR(read.Waves.Rows[0][1].X, 2.0 * std::cos(a), 1e-6);
  EXPECT_NEAR(read.Waves.Rows[0][1].Y, 2.0 * std::sin(a), 1e-6);
  for (size_t j = 0; j < 3; ++j) {
    // The last row used is written at angle 108; placed at angle 0 instead, its X is simply the
    // radius and its Y is 0.
    EXPECT_EQ(read.Waves.Rows[98][j].X, static_cast<float>(j + 1));
    EXPECT_EQ(read.Waves.Rows[98][j].Y, 0.0f);
  }
}

TEST(MichletWavesTest, OnlyTheLeadingFlatRowsButTheirLastAreDropped) {
  // 30 flat rows, then waves with one flat row among them.
  const auto elevation = [](int32_t Row) { return Row < 30 || Row == 40 ? 0.0005 : 0.2; };
  const TNavoMichletWavesRead read = ReadMichletWaves(Patch("RECTANGULAR PATCH", 2, 120, 60, elevation));
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  // Of the 60 rows used, flat rows 0 to 28 go and row 29 stays, so result row i is file row 29 +
  // i.
  ASSERT_EQ(read.Waves.Rows.size(), 60u - 29u);
  EXPECT_EQ(read.Waves.Rows[0][0].Y, 39.0f);  // the 30th flat row stays as the calm edge
  EXPECT_FLOAT_EQ(read.Waves.Rows[0][0].Z, 0.0005f);
  EXPECT_FLOAT_EQ(read.Waves.Rows[1][0].Z, 0.2f);
  EXPECT_FLOAT_EQ(read.Waves.Rows[11][0].Z, 0.0005f);  // file row 40 stays
}

TEST(MichletWavesTest, ALastElevationWithoutItsCommaIsRead) {
  // A count of 4 uses two rows, so the last value of the file's last row is checked too.
  const TNavoMichletWavesRead read = ReadMichletWaves(Patch("RECTANGULAR PATCH", 3, 4, 2, Wavy, false));
  ASSERT_TRUE(read.Ok) << read.Line << ": " << read.Error;
  ASSERT_EQ(read.Waves.Rows.size(), 2u);
  EXPECT_FLOAT_EQ(read.Waves.Rows[1][2].Z, 0.02f);
}

TEST(MichletWavesTest, FilesThatCannotServeAreRefusedWithTheirLine) {
  const std::string good = Patch("RECTANGULAR PATCH", 3, 4, 2, Wavy);
  // Lines count from 1. The newline stays in place, so the lines after the replaced one keep their
  // numbers.
  const auto replaceLine = [&](int32_t Line, const std::string& With) {
    std::string text = good;
    size_t begin = 0;
    for (int32_t i = 1; i < Line; ++i) begin = text.find('\n', begin) + 1;
    text.replace(begin, text.find('\n', begin) - begin, With);
    return text;
  };
  struct TCase {
    const char* Name;
    std::string Text;
    int32_t Line;
  };
  const TCase cases[] = {
      {"empty", "", 0},
      {"unknown first line", replaceLine(1, "SQUARE PATCH"), 1},
      {"count of 0", replaceLine(5, "0.0, 9.0, 0"), 5},
      {"one row of a rectangle is none", replaceLine(7, "0.0, 9.0, 1"), 7},
      {"count of 2e9 positions", replaceLine(5, "0.0, 9.0, 2000000000"), 13},
      {"count of 2e9 rows", replaceLine(7, "0.0, 9.0, 2000000000"), 16},
      {"count no integer", replaceLine(5, "0.0, 9.0, 3.5"), 5},
      {"text for a number", replaceLine(15, "11, 0.1, abc, 0.1"), 15},
      {"NaN elevation", replaceLine(14, "10, 0.1, nan, 0.1,"), 14},
      {"too large", replaceLine(14, "10, 0.1, 1e60, 0.1,"), 14},
      {"a row short", replaceLine(15, "11, 0.1, 0.1"), 15},
      {"cut before the rows", good.substr(0, good.find("10,")), 14},
      {"cut before the counts", "SECTORIAL PATCH\n\n1.0\n", 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TNavoMichletWavesRead read = ReadMichletWaves(c.Text);
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Line, c.Line);
    EXPECT_FALSE(read.Error.empty());
    EXPECT_TRUE(read.Waves.Rows.empty());
  }
}

TEST(MichletWavesTest, TheFileMessageNamesTheFileAndTheLine) {
  test::ScratchFolder folder{"navo_michlet_waves"};
  const std::string name = folder.File("waves.mlt");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // reader opens the file.
  std::ofstream(name, std::ios::binary) << "SQUARE PATCH\n";
  TNavoMichletWaves waves;
  std::string message;
  EXPECT_FALSE(ReadMichletWavesFile(name, waves, message));
  EXPECT_EQ(message, "Error on line 1 in file " + name + ": Invalid wave pattern file!");
  EXPECT_FALSE(ReadMichletWavesFile(folder.File("none.mlt"), waves, message));
  // A file that cannot be opened has no line to name, so the message gives its name alone.
  EXPECT_EQ(message, "Unable to open file! " + folder.File("none.mlt"));
}

}  // namespace
}  // namespace navo
