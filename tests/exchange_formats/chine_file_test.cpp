// The chine file reader: points, chines ended by empty lines, "EOF", and the refusal of
// files that are no chine list, with the line that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/formats/chine_file.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

class ChineFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& Text) {
    const std::string name = folder.File("chines.txt");
    std::ofstream(name, std::ios::binary | std::ios::trunc) << Text;
    return name;
  }
  test::ScratchFolder folder{"navo_chine_file"};
};

TEST_F(ChineFileTest, ReadsTheUnitAndTheChinesOfAtLeastTwoPoints) {
  // Tabs, a decimal comma, lower case "eof", CR LF line ends, a comment after the unit,
  // a chine of one point (dropped) and text after the end.
  const std::string name = Write(
      "1 imperial\r\n"
      "0 0 0.5\r\n\t10,5\t0\t0.25\r\n"
      "\r\n"
      "3 3 3\r\n"
      "\r\n"
      "  0 1 1  \r\n5 1.5 1\r\n10 1 1.5\r\n"
      "eof\r\n"
      "this is no point\r\n");
  TNavoChineFileContents contents;
  std::string message;
  ASSERT_TRUE(TNavoChineFile::Read(name, contents, message)) << message;
  EXPECT_EQ(contents.Unit, 1);
  ASSERT_EQ(contents.Chines.size(), 2u);
  ASSERT_EQ(contents.Chines[0]->NumberOfPoints(), 2);
  EXPECT_EQ(contents.Chines[0]->Points(1), (T3DCoordinate{10.5f, 0.0f, 0.25f}));
  ASSERT_EQ(contents.Chines[1]->NumberOfPoints(), 3);
  EXPECT_EQ(contents.Chines[1]->Points(0), (T3DCoordinate{0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(contents.Chines[1]->Points(2), (T3DCoordinate{10.0f, 1.0f, 1.5f}));
  // Without an end marker the file's end closes the last chine; an unknown unit is the
  // caller's to judge.
  ASSERT_TRUE(TNavoChineFile::Read(Write("7\n0 0 0\n1 0 0"), contents, message)) << message;
  EXPECT_EQ(contents.Unit, 7);
  ASSERT_EQ(contents.Chines.size(), 1u);
  EXPECT_EQ(contents.Chines[0]->NumberOfPoints(), 2);
}

TEST_F(ChineFileTest, FilesThatAreNoChineListAreRefusedWithTheirLine) {
  struct TCase {
    const char* Text;
    const char* Message;  // the start of it
  };
  const TCase cases[] = {
      {"", "Error on line 1 in file "},
      {"metric\n0 0 0\n1 1 1\n", "Error on line 1 in file "},
      {"0\n0 0 0\n1 1\n", "Error on line 3 in file "},
      {"0\n0 0 0\n1 1 x\n", "Error on line 3 in file "},
      {"0\n0 0 0\n1 1 nan\n", "Error on line 3 in file "},
      {"0\n0 0 0\n\n1 1 1e39\n2 2 2\n", "Error on line 4 in file "},
      {"0\n0 0 0\n\n1 1 1\n", "The file "},  // only chines of one point
      {"0\nEOF\n0 0 0\n1 1 1\n", "The file "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string name = Write(c.Text);
    TNavoChineFileContents contents;
    std::string message;
    EXPECT_FALSE(TNavoChineFile::Read(name, contents, message));
    EXPECT_EQ(message.rfind(c.Message, 0), 0u) << message;
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_TRUE(contents.Chines.empty());
  }
  TNavoChineFileContents contents;
  std::string message;
  EXPECT_FALSE(TNavoChineFile::Read(folder.File("missing.txt"), contents, message));
  EXPECT_EQ(message, "Unable to open file! " + folder.File("missing.txt"));
}

TEST_F(ChineFileTest, TooManyPointsInAChineAreRefused) {
  std::string text = "0\n";
  for (int32_t i = 0; i <= TNavoChineFile::kMaxPointsPerChine; ++i) text += std::to_string(i) + " 0 0\n";
  TNavoChineFileContents contents;
  std::string message;
  EXPECT_FALSE(TNavoChineFile::Read(Write(text), contents, message));
  EXPECT_NE(message.find("more than"), std::string::npos) << message;
}

}  // namespace
}  // namespace navo
