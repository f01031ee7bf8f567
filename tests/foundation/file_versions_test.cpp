/*
 * Pins the set of file versions: the position of an enumerator, its display text, which versions
 * are offered for saving, and the program's own version string. The hand-written table kVersions
 * is the reference for the first test, which walks it row by row. The save-as test and the
 * unknown-version test cast plain integers to the enum instead, so that they also reach ordinals
 * that have no enumerator. Tests that must prove a conversion raises no message hold a
 * ScopedHeadlessUi and check that its Shown list stays empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/file_versions.h"
#include "platform/ui.h"

namespace navo {
namespace {

// The text is spelled out because it does not follow from the enumerator's name: fv310 reads
// "3.1", yet fv320 reads "3.20". The ordinal does not follow either, since fv384 is 89 and fv400
// is 90.
struct VersionRow {
  TNavoFileVersion version;
  int ordinal;
  const char* text;
};

// Every version with its ordinal and display text.
constexpr VersionRow kVersions[] = {
    {fv100, 0, "1.0"}, {fv110, 1, "1.1"}, {fv120, 2, "1.2"}, {fv130, 3, "1.3"}, {fv140, 4, "1.4"}, {fv150, 5, "1.5"},
    {fv160, 6, "1.6"}, {fv165, 7, "1.65"}, {fv170, 8, "1.7"}, {fv180, 9, "1.8"}, {fv190, 10, "1.9"}, {fv191, 11, "1.91"},
    {fv195, 12, "1.95"}, {fv198, 13, "1.98"}, {fv200, 14, "2.0"}, {fv201, 15, "2.01"}, {fv210, 16, "2.1"}, {fv220, 17, "2.2"},
    {fv230, 18, "2.3"}, {fv240, 19, "2.4"}, {fv250, 20, "2.5"}, {fv260, 21, "2.6"}, {fv299, 22, "2.99"}, {fv300, 23, "3.0"},
    {fv310, 24, "3.1"}, {fv311, 25, "3.11"}, {fv312, 26, "3.12"}, {fv313, 27, "3.13"}, {fv314, 28, "3.14"}, {fv320, 29, "3.20"},
    {fv321, 30, "3.21"}, {fv322, 31, "3.22"}, {fv323, 32, "3.23"}, {fv324, 33, "3.24"}, {fv325, 34, "3.25"}, {fv330, 35, "3.30"},
    {fv331, 36, "3.31"}, {fv332, 37, "3.32"}, {fv333, 38, "3.33"}, {fv334, 39, "3.34"}, {fv335, 40, "3.35"}, {fv336, 41, "3.36"},
    {fv337, 42, "3.37"}, {fv338, 43, "3.38"}, {fv339, 44, "3.39"}, {fv340, 45, "3.40"}, {fv341, 46, "3.41"}, {fv342, 47, "3.42"},
    {fv343, 48, "3.43"}, {fv344, 49, "3.44"}, {fv345, 50, "3.45"}, {fv346, 51, "3.46"}, {fv347, 52, "3.47"}, {fv348, 53, "3.48"},
    {fv349, 54, "3.49"}, {fv350, 55, "3.50"}, {fv351, 56, "3.51"}, {fv352, 57, "3.52"}, {fv353, 58, "3.53"}, {fv354, 59, "3.54"},
    {fv355, 60, "3.55"}, {fv356, 61, "3.56"}, {fv357, 62, "3.57"}, {fv358, 63, "3.58"}, {fv359, 64, "3.59"}, {fv360, 65, "3.60"},
    {fv361, 66, "3.61"}, {fv362, 67, "3.62"}, {fv363, 68, "3.63"}, {fv364, 69, "3.64"}, {fv365, 70, "3.65"}, {fv366, 71, "3.66"},
    {fv367, 72, "3.67"}, {fv368, 73, "3.68"}, {fv369, 74, "3.69"}, {fv370, 75, "3.70"}, {fv371, 76, "3.71"}, {fv372, 77, "3.72"},
    {fv373, 78, "3.73"}, {fv374, 79, "3.74"}, {fv375, 80, "3.75"}, {fv376, 81, "3.76"}, {fv377, 82, "3.77"}, {fv378, 83, "3.78"},
    {fv379, 84, "3.79"}, {fv380, 85, "3.80"}, {fv381, 86, "3.81"}, {fv382, 87, "3.82"}, {fv383, 88, "3.83"}, {fv384, 89, "3.84"},
    {fv400, 90, "4.0"}, {fv401, 91, "4.01"}, {fv402, 92, "4.02"}, {fv403, 93, "4.03"}, {fv404, 94, "4.04"}, {fv405, 95, "4.05"},
    {fv406, 96, "4.06"}, {fv407, 97, "4.07"}, {fv408, 98, "4.08"}, {fv409, 99, "4.09"}, {fv410, 100, "4.10"}, {fv411, 101, "4.11"},
    {fv412, 102, "4.12"}, {fv413, 103, "4.13"}, {fv414, 104, "4.14"}, {fv415, 105, "4.15"}, {fv416, 106, "4.16"}, {fv417, 107, "4.17"},
    {fv418, 108, "4.18"}, {fv419, 109, "4.19"}, {fv420, 110, "4.20"}, {fv421, 111, "4.21"}, {fv422, 112, "4.22"}, {fv423, 113, "4.23"},
    {fv424, 114, "4.24"}, {fv425, 115, "4.25"}, {fv426, 116, "4.26"}, {fv427, 117, "4.27"}, {fv428, 118, "4.28"}, {fv429, 119, "4.29"},
    {fv430, 120, "4.30"}, {fv431, 121, "4.31"}, {fv432, 122, "4.32"}, {fv433, 123, "4.33"}, {fv434, 124, "4.34"}, {fv435, 125, "4.35"},
    {fv436, 126, "4.36"}, {fv437, 127, "4.37"}, {fv438, 128, "4.38"}, {fv439, 129, "4.39"},
    {fv440, 130, "4.40"},
};

TEST(FileVersions, EveryValueHasItsOrdinalAndText) {
  ScopedHeadlessUi ui;
  // The rows run from ordinal 0 to 130, so the count must be 131. A version added to the enum
  // without a row here stops the test before the loop.
  ASSERT_EQ(std::size(kVersions), static_cast<size_t>(kFileVersionCount));
  for (const VersionRow& row : kVersions) {
    EXPECT_EQ(static_cast<int>(row.version), row.ordinal) << row.text;
    EXPECT_EQ(VersionToString(row.version), row.text) << row.ordinal;
  }
  EXPECT_TRUE(ui->Shown.empty());
  // The current version is also the last row, so a new version means a new row and a change here.
  EXPECT_EQ(CurrentFileVersion, fv440);
}

TEST(FileVersions, SaveAsVersionsAreExactlyTheNine) {
  std::string offered;
  // Sweeps the whole range of a byte, past the last ordinal 130, so an unknown value that was
  // accepted would also lengthen the string.
  for (int ordinal = 0; ordinal <= 255; ++ordinal) {
    const auto version = static_cast<TNavoFileVersion>(ordinal);
    if (IsSaveAsVersion(version)) offered += VersionToString(version) + " ";
  }
  EXPECT_EQ(offered, "2.6 3.20 3.60 4.10 4.20 4.30 4.38 4.39 4.40 ");
  // Two near misses: 4.37 sits directly below the run 4.38 to 4.40, and 3.0 is a round number that
  // is still not offered.
  EXPECT_FALSE(IsSaveAsVersion(fv437));
  EXPECT_FALSE(IsSaveAsVersion(fv300));
}

TEST(FileVersions, ProgramVersionString) { EXPECT_EQ(ProgramVersionString(), "4.40.129"); }

TEST(FileVersions, UnknownVersionGivesEmptyTextAndShowsNothing) {
  // 131 is the first ordinal after the table's last row, and 255 is the largest value of a byte.
  for (int ordinal : {131, 255}) {
    ScopedHeadlessUi ui;
    EXPECT_EQ(VersionToString(static_cast<TNavoFileVersion>(ordinal)), "");
    EXPECT_TRUE(ui->Shown.empty());
  }
}

}  // namespace
}  // namespace navo
