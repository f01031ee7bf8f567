// The readers of other programs' hull files name the line they refuse: a Carene point
// that is no number, a Carlsson value with a decimal comma or a file cut short, a
// PolyCad count beyond the lines that follow; and the point list passes over the lines
// that hold no point.
#include <gtest/gtest.h>

#include <string>

#include "exchange/formats/carene_file.h"
#include "exchange/formats/carlsson_file.h"
#include "exchange/formats/point_list.h"
#include "exchange/formats/polycad_file.h"

namespace navo {
namespace {

TEST(HullFiles, RefusalsNameTheirLine) {
  const TNavoCareneRead carene = ReadCareneFile("name\nLINE\nheader\n0 0 0\n1 1 x\n");
  EXPECT_FALSE(carene.Ok);
  EXPECT_EQ(carene.Line, 5);

  std::string filler;
  for (int i = 0; i < 200; ++i) filler += "0\n";
  const TNavoCarlssonRead comma = ReadCarlssonFile("2\n12\n1,5\n" + filler);
  EXPECT_FALSE(comma.Ok);
  EXPECT_EQ(comma.Line, 3);
  const TNavoCarlssonRead huge = ReadCarlssonFile("2000000000\n1\n");
  EXPECT_FALSE(huge.Ok);
  EXPECT_EQ(huge.Line, 1);

  // Empty lines do not count for the reader, but the line named is the file's.
  const TNavoPolyCadRead polycad =
      ReadPolyCadFile("[TBSplineSurface]\n\na\nb\nColumns=2\nRows=2\n0 0 0 1\n\n0 1 1 1\n1 0 0 1\n1 1 x 1\n");
  EXPECT_FALSE(polycad.Ok);
  EXPECT_EQ(polycad.Line, 11);
  EXPECT_EQ(polycad.Error, "Invalid z-coordinate in surface 1");
  const TNavoPolyCadRead tooMany = ReadPolyCadFile("[TBSplineSurface]\na\nb\nColumns=1000000\nRows=1000000\n0 0 0 1\n");
  EXPECT_FALSE(tooMany.Ok);
  EXPECT_EQ(tooMany.Error, "Unexpected end of file!");
  EXPECT_TRUE(ReadPolyCadFile("[TContours]\nCount=0\n").NoSurfaces);
}

TEST(HullFiles, ThePointListTakesLinesOfThreeNumbersOnly) {
  const auto points = ReadPointList("x y z\r\n1 2 3 extra\r\n4\t5\t6\n7 8\n9 1e40 1\n1,5 2 3\n  -1 -2 -3");
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].Y, 5.0f);
  EXPECT_EQ(points[2].Z, -3.0f);
  EXPECT_EQ(PointListLines({{1.5f, -2, 100}})[0], "    1.500000    -2.000000   100.000000");
}

}  // namespace
}  // namespace navo
