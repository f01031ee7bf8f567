// The files of sections and panels for other programs: the Patran numbers and numbering
// of mirrored nodes and elements, the seakeeping file's widths, station numbers and
// thinned sections, and the two hydrostatics files (the XML one judged by Python's own
// parser).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/formats/archimedes_file.h"
#include "exchange/formats/patran_file.h"
#include "exchange/formats/seaway_file.h"
#include "geometry/curves/spline.h"
#include "support/python_judge.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

std::vector<std::string> Split(const std::string& Text, char Separator) {
  std::vector<std::string> parts;
  std::stringstream in(Text);
  for (std::string part; std::getline(in, part, Separator);) parts.push_back(part);
  return parts;
}

TEST(PatranFile, NumbersAreNineDigitsWithABareExponentSixteenWide) {
  const test::TScopedLocale german("de_DE.UTF-8");
  EXPECT_EQ(PatranNumber(0.0), "   0.00000000E+0");
  EXPECT_EQ(PatranNumber(12.5), "   1.25000000E+1");
  EXPECT_EQ(PatranNumber(-0.00125), "  -1.25000000E-3");
  EXPECT_EQ(PatranNumber(-1.5e120), "-1.50000000E+120");  // longer texts are not cut
}

TEST(PatranFile, TwoMeshesGiveOneNodeListMirroredAfterItAndElementsFromZero) {
  // Two meshes of one triangle each, one after the other: P = 6 points, F = 2 faces.
  TNavoPatranMesh mesh;
  mesh.Points = {{1, 1, 0}, {2, 1, 0}, {2, 2, 1}, {5, 1, 0}, {6, 1, 0}, {6, 2, 2}};
  mesh.Faces = {{0, 1, 2}, {3, 4, 5}};
  const std::vector<std::string> lines = PatranLines(mesh, 1.0f);
  ASSERT_EQ(lines.size(), 4u + 12 * 3 + 4 * 3 + 1);
  EXPECT_EQ(lines[0], "25       0       0       1       0       0       0       0       0");
  EXPECT_EQ(lines[1], "ISYM=0 NBOD=1 4 1        Vantrelia Patran file");
  EXPECT_EQ(lines[2], "26       0       0       1      12       4       0       0       0");
  // Node 1, its coordinates from the main frame and the top, and node 7, its mirror.
  EXPECT_EQ(lines[4], " 1       1       0       2       0       0       0       0       0");
  EXPECT_EQ(lines[5], "   0.00000000E+0   1.00000000E+0  -2.00000000E+0");
  EXPECT_EQ(lines[6], "1G       6       0       0  000000");
  EXPECT_EQ(lines[4 + 6 * 3], " 1       7       0       2       0       0       0       0       0");
  EXPECT_EQ(lines[5 + 6 * 3], "   0.00000000E+0  -1.00000000E+0  -2.00000000E+0");
  // Elements 0 and 1 on their nodes; elements 2 and 3 the mirrors, turned round.
  const size_t elements = 4 + 12 * 3;
  EXPECT_EQ(lines[elements], " 2       0       3       2       0       0       0       0       0");
  EXPECT_EQ(lines[elements + 2], "1       2       3       ");
  EXPECT_EQ(lines[elements + 5], "4       5       6       ");
  EXPECT_EQ(lines[elements + 6], " 2       2       3       2       0       0       0       0       0");
  EXPECT_EQ(lines[elements + 8], "9       8       7       ");
  EXPECT_EQ(lines[elements + 11], "12      11      10      ");
  EXPECT_EQ(lines.back(), "99       0       0       1       0       0       0       0       0");
}

TEST(SeawayFile, WidthsSpacingsAndStationNumbersFromTheFirstStationAhead) {
  const test::TScopedLocale german("de_DE.UTF-8");
  TNavoSeawayHull hull;
  hull.Name = std::string(90, 'n');
  hull.Draft = 4.5f;
  hull.Length = 100;
  // Two stations aft of X = 0, then nine more: eleven in all, ten spacings.
  for (int i = 0; i < 11; ++i) hull.Sections.push_back({-10.0f + 5.0f * i, {{0, 0, 0}, {0, -1, 1}, {0, 2.5f, 4.5f}}});
  const std::vector<std::string> lines = SeawayHullLines(hull);
  EXPECT_EQ(lines[0], "5.1");
  EXPECT_EQ(lines[1], std::string(80, 'n'));
  EXPECT_EQ(lines[2], "   4.500   0.000 100.000  10.000");
  EXPECT_EQ(lines[3], "10");
  EXPECT_EQ(lines[4], "   5.000   5.000   5.000   5.000   5.000   5.000   5.000   5.000   5.000");
  EXPECT_EQ(lines[5], "   5.000");
  EXPECT_EQ(lines[6], "   1");
  EXPECT_EQ(lines[7], "  -2   2   0.0");
  // A negative half-breadth is written as 0.
  EXPECT_EQ(lines[8], "   0.000   0.000   0.000   1.000   2.500   4.500");
  EXPECT_EQ(lines[9], "  -1   2   0.0");
  EXPECT_EQ(lines[11], "   0   2   0.0");  // the station at X = 0
  EXPECT_EQ(lines[lines.size() - 2], "  1.0  1.0  1.0");
  EXPECT_EQ(lines.back(), "*** End of file ***");
  EXPECT_EQ(SeawayNumber(-12.3456f, 8, 3), " -12.346");
  EXPECT_EQ(SeawayNumber(1234567.0f, 7, 3), "1234567.000");
}

TEST(SeawayFile, SectionsAreCutAtTheDraftThinnedAndMadeOdd) {
  // Four points the thinning keeps: a fifth comes in the widest parameter gap.
  TNavoSpline four;
  for (const T3DCoordinate p : {T3DCoordinate{0, 0, 0}, T3DCoordinate{0, 1, 0.2f}, T3DCoordinate{0, 1.5f, 5},
                                T3DCoordinate{0, 2.5f, 5.2f}})
    four.Add(p);
  bool tooMany = true;
  std::unique_ptr<TNavoSpline> section = SeawayReducedSection(four, 10, tooMany);
  EXPECT_FALSE(tooMany);
  ASSERT_EQ(section->NumberOfPoints(), 5);
  // The gap between the second and third points is the widest: the new point is between them.
  EXPECT_GT(section->Points(2).Z, 0.2f);
  EXPECT_LT(section->Points(2).Z, 5.0f);

  // A zigzag of 41 points no criterion thins enough is written whole, and said so.
  TNavoSpline zigzag;
  for (int i = 0; i < 41; ++i) zigzag.Add({0, (i % 2) * 2.0f, 0.5f * i});
  section = SeawayReducedSection(zigzag, 100, tooMany);
  EXPECT_TRUE(tooMany);
  EXPECT_GT(section->NumberOfPoints(), kSeawayMaxPoints);

  // Only the part below the draft stays.
  TNavoSpline tall;
  for (int i = 0; i <= 10; ++i) tall.Add({0, static_cast<float>(i), static_cast<float>(i)});
  section = SeawayReducedSection(tall, 4.5f, tooMany);
  T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
  section->Extents(min, max);
  EXPECT_NEAR(max.Z, 4.5f, 1e-3f);
  EXPECT_NEAR(min.Z, 0.0f, 1e-6f);
  EXPECT_EQ(section->NumberOfPoints() % 2, 1);
}

TNavoArchimedesHull SmallHull() {
  TNavoArchimedesHull hull;
  hull.Name = "Tug <one> & \"two\"";
  hull.Length = 12.5f;
  hull.Density = 1.025f;
  hull.Draft = 1.2f;
  hull.Sections = {{1.0f, {{1, 0, 0}}}, {6.25f, {{6.25f, 0, 0}, {6.25f, 1.5f, 0.5f}, {6.25f, 2, 2}}}};
  return hull;
}

TEST(ArchimedesFile, TheSingleBodyFileHasItsBannerAndMirroredOrdinates) {
  const test::TScopedLocale german("de_DE.UTF-8");
  const std::string text = ArchimedesSingleBodyText(SmallHull());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  ASSERT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = Split(text, '\n');
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].size(), 63u) << i;
  EXPECT_EQ(lines[0], std::string(63, '*'));
  EXPECT_EQ(lines[2], "**     Appendage Hydrostatics Generator                      **");
  EXPECT_EQ(lines[8], "** File generated with Vantrelia                             **");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 21),
            (std::vector<std::string>{"AP", "0.0", "FP", "12.5", "DENSITY", "1.025", "NUMBER_OF_FRAMES", "2",
                                      "***START_OF_FRAME_INFORMATION***"}));
  // A one-point section: 2n − 1 = 1 coordinate, at the centre.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 21, lines.begin() + 32),
            (std::vector<std::string>{"FRAME_INDEX: 0", "FRAME_NAME", "Frame @ Y= 1.0000", "FRAME_Y", "1.0000",
                                      "NUMBER_OF_COORDINATES", "1", "***START_OF_ORDINATES***", "0.0", "0.0",
                                      "***END_OF_ORDINATES***"}));
  // Three points: five coordinates from the top down on the negative side, then up.
  const std::vector<std::string> second(lines.begin() + 40, lines.begin() + 50);
  EXPECT_EQ(second, (std::vector<std::string>{"-2.0", "2.0", "-1.5", "0.50", "0.0", "0.0", "1.50", "0.50", "2.0",
                                              "2.0"}));
  EXPECT_EQ(lines.back(), "***END_OF_FILE***");
}

TEST(ArchimedesFile, TheMultiBodyFileIsXMLWithTwiceTheSamplesLessOnePerSection) {
  const std::vector<std::string> lines = ArchimedesMultiBodyLines(SmallHull());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ASSERT_EQ(text.rfind("<?xml", 0), 0u);
  std::string output;
  ASSERT_TRUE(test::RunPython(
      "import sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "print(root.find('HULL_NAME').text.strip())\n"
      "for s in root.iter('SECTION'):\n"
      "    offsets = s.find('OFFSETS').text.split('\\n')\n"
      "    offsets = [o for o in offsets if o.strip()]\n"
      "    print(s.find('OFFSET_COUNT').text.strip(), len(offsets), offsets[0].strip(), offsets[-1].strip())\n",
      text, output));
  EXPECT_EQ(output, "Tug <one> & \"two\"\n1 1 0.0 0.0 0.0 0.0\n5 5 -2.0 2.0 2.0 2.0\n");
}

}  // namespace
}  // namespace navo
