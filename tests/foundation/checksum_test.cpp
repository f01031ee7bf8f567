/*
 * Checks ComputeChecksum, which turns a block of bytes into a dollar sign and eight hex digits, in
 * three ways: against fixed values, by the shape of its text, and against an independent CRC
 * implementation. For the last one, the blocks go end to end into one temporary file, a Python
 * script run once prints a checksum per block, and the output lines are compared in block order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "foundation/lha_archive.h"
#include "foundation/sample_data.h"
#include "support/command_output.h"

namespace navo {
namespace {

std::string ChecksumOf(std::string_view text) {
  return ComputeChecksum({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Checksum, CheckValues) {
  // With no bytes the register keeps its start value 0x0FFFFFFF, and the final complement turns
  // that into F0000000.
  EXPECT_EQ(ChecksumOf(""), "$F0000000");
  EXPECT_EQ(ChecksumOf("abc"), "$145A6674");
  EXPECT_EQ(ChecksumOf("123456789"), "$8096F660");
}

TEST(Checksum, IsNineCharactersWithUpperCaseDigits) {
  const std::string text = ChecksumOf("a longer text for the checksum");
  ASSERT_EQ(text.size(), 9u);
  EXPECT_EQ(text[0], '$');
  // The search starts at index 1 to step over the dollar sign; npos means no lower-case or other
  // character follows.
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF", 1), std::string::npos);
}

// python3-crcmod with the same parameters: reflected, polynomial 0xEFB34321 in reflected
// form (0x84C2CDF7 in normal form), register start 0x0FFFFFFF, final complement. crcmod
// takes the start value combined with the final xor.
TEST(Checksum, AgreesWithCrcmodOnRandomBlocks) {
  std::mt19937 rng(5);
  std::vector<std::vector<uint8_t>> blocks;
  blocks.push_back({});
  for (int i = 0; i < 40; ++i) blocks.push_back(test::RandomBytes(rng() % 5000, rng()));
  blocks.push_back(test::RandomBytes(300000, 6));

  std::vector<uint8_t> all;
  std::string sizes;
  for (const auto& block : blocks) {
    all.insert(all.end(), block.begin(), block.end());
    // The file has no separators, so the sizes passed as arguments are what lets the script cut it
    // at the same places.
    sizes += std::to_string(block.size()) + " ";
  }
  const test::TTempFile data(all);
  const std::string script =
      "import crcmod,sys\n"
      "f = crcmod.mkCrcFun(0x184C2CDF7, initCrc=0xF0000000, rev=True, xorOut=0xFFFFFFFF)\n"
      "d = open(sys.argv[1], 'rb').read()\n"
      "p = 0\n"
      "for n in map(int, sys.argv[2:]):\n"
      "    print('$%08X' % f(d[p:p + n]))\n"
      "    p += n\n";
  const test::TTempFile scriptFile(std::vector<uint8_t>(script.begin(), script.end()));
  const std::string command = "/usr/bin/python3 '" + scriptFile.Path().string() + "' '" +
                              data.Path().string() + "' " + sizes;
  std::string output;
  const std::optional<int> status = test::CommandOutput(command, output);
  ASSERT_TRUE(status.has_value());
  ASSERT_EQ(*status, 0) << "python3-crcmod is needed";

  std::istringstream lines(output);
  for (const auto& block : blocks) {
    std::string expected;
    // A missing line stops the test here, so an output that is too short can't pass.
    ASSERT_TRUE(std::getline(lines, expected));
    EXPECT_EQ(ComputeChecksum(block), expected) << "block of " << block.size() << " bytes";
  }
}

}  // namespace
}  // namespace navo
