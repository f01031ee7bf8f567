// The GHS geometry object: the header keys and origin, shapes, components and parts as
// the reader takes them (with the counts bounded by the block's lines), the sections in
// model coordinates per side, the writer in the units the object holds, the report and
// the box, and files that are refused with the line named.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/formats/ghs_object.h"
#include "geometry/curves/spline.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A shape of two sections (x = 150 and 160), a component on Side, one displacement part.
std::string GHSText(const std::string& Head, const std::string& Side) {
  return Head +
         "*\nHULL\n2\n150,3\n0,0\n10,5,0,0,DK\n10,20\n160,2\n0,0\n12,20\n0,0,0\n"
         "**\nHULL.C\n" + Side + "\n1.0\n0,0,0\nHULL\n"
         "***\nHULL\\MAIN HULL\nWATER\n1\n1.025\n0,0,0\n1\nHULL.C\n****\n";
}

struct TLoaded {
  TNavoGHSObject Object;
  std::string Message;
  TNavoNotices Notices;
  bool Ok = false;
};

std::unique_ptr<TLoaded> Load(const std::string& Text) {
  auto loaded = std::make_unique<TLoaded>();
  loaded->Ok = loaded->Object.LoadFromText(Text, loaded->Message, loaded->Notices);
  return loaded;
}

std::vector<std::unique_ptr<TNavoSpline>> Sections(const TNavoGHSObject& Object) {
  std::vector<std::unique_ptr<TNavoSpline>> sections;
  Object.ExtractHullIntersections(sections);
  return sections;
}

TEST(GHSObject, MidshipOriginPutsTheMiddleAtZero) {
  const auto g = Load(GHSText("MODEL: A\nL:300\nOL:MIDSHIP\n", "0"));
  ASSERT_TRUE(g->Ok) << g->Message;
  EXPECT_EQ(g->Object.ProjectDescription, "MODEL: A");
  EXPECT_FLOAT_EQ(g->Object.Length, 300.0f);
  EXPECT_FLOAT_EQ(g->Object.Origin.X, 150.0f);
  const auto sections = Sections(g->Object);
  // A centre component gives each section on both sides.
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_FLOAT_EQ(sections[0]->Points(0).X, 0.0f);
  EXPECT_FLOAT_EQ(sections[0]->Points(1).Y, 10.0f * 0.3048f);
  EXPECT_FLOAT_EQ(sections[1]->Points(1).Y, -10.0f * 0.3048f);
  EXPECT_FLOAT_EQ(sections[2]->Points(0).X, -10.0f * 0.3048f);
  EXPECT_TRUE(sections[0]->Knuckle(0));
  EXPECT_EQ(g->Object.ExtractFrameTable(), (std::vector<float>{150.0f, 160.0f}));
  EXPECT_TRUE(g->Notices.Empty());
}

// Keys count at the start of a header line only: neither "MODEL: A" nor "OL:FRAME 0"
// holds a length.
TEST(GHSObject, HeaderKeysAtTheStartOfALine) {
  const auto g = Load(GHSText("MODEL: A\nOL:FRAME 0\nW:40\n", "0"));
  ASSERT_TRUE(g->Ok) << g->Message;
  EXPECT_FLOAT_EQ(g->Object.Length, 0.0f);
  EXPECT_FLOAT_EQ(g->Object.Breadth, 40.0f);
  EXPECT_FLOAT_EQ(g->Object.Origin.X, 0.0f);
  EXPECT_EQ(g->Object.OL, "FRAME 0");
}

TEST(GHSObject, EachSideGivesOneCopyAndOtherCodesAreCentre) {
  const auto port = Load(GHSText("P\n", "-1")), starboard = Load(GHSText("S\n", "1")), odd = Load(GHSText("O\n", "7"));
  ASSERT_TRUE(port->Ok && starboard->Ok && odd->Ok);
  const auto p = Sections(port->Object), s = Sections(starboard->Object);
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_GT(p[0]->Points(1).Y, 0.0f);
  EXPECT_LT(s[0]->Points(1).Y, 0.0f);
  EXPECT_EQ(port->Object.Component(0)->ComponentName(), "HULL.P");
  EXPECT_EQ(odd->Object.Component(0)->Side(), ghsCenter);
  EXPECT_EQ(Sections(odd->Object).size(), 4u);
  ASSERT_FALSE(odd->Notices.Empty());
  EXPECT_NE(odd->Notices.Items()[0].Text.find("side code 7"), std::string::npos);
}

TEST(GHSObject, PartsCriticalPointsAndLongPointLines) {
  const auto g = Load(
      "T\n*\nS\n1\n0,3\n1,1,0,0,DK,X\n2,2,0,0,XX,Y\n3,3\n0,0,0\n"
      "**\nTANK.C\n0\n0.98\n10,0,0\nS\n"
      "***\nT1\\FORE PEAK\nFUEL\n4\n0.9\n10,0,0\n1\nTANK.C\n2\n10,0,0\n10,0,5\n"
      "***\nW\nAIR\n7\n1\n0,0,0\n0\n"
      "*CRT\nVENT\n1,2,3\nLONELY\n****\n");
  ASSERT_TRUE(g->Ok) << g->Message;
  const TNavoSpline& s = g->Object.Shape(0)->Section(0);
  ASSERT_EQ(s.NumberOfPoints(), 3);  // one point per line of six fields
  EXPECT_TRUE(s.Knuckle(0));
  EXPECT_FALSE(s.Knuckle(1));
  EXPECT_TRUE(s.Knuckle(2));
  const TNavoGHSPart& tank = *g->Object.Part(0);
  EXPECT_EQ(tank.PartType, ptContainment);
  EXPECT_EQ(tank.PartDescription(), "FORE PEAK");
  EXPECT_EQ(tank.SoundingTube.size(), 2u);
  ASSERT_EQ(tank.Components.size(), 1u);
  EXPECT_EQ(g->Object.Part(1)->PartType, ptDisplacement);  // code 7
  ASSERT_EQ(g->Object.CriticalPoints.size(), 1u);
  EXPECT_EQ(g->Object.CriticalPoints[0].Point, (T3DCoordinate{1, 2, 3}));
  EXPECT_FALSE(g->Notices.Empty());  // the lonely critical point
  // The tank is no displacement part: its sections give no hull curves.
  EXPECT_TRUE(Sections(g->Object).empty());
  T3DCoordinate min, max;
  g->Object.Extents(min, max);
  EXPECT_FLOAT_EQ(max.Z, 3.0f);
  EXPECT_FLOAT_EQ(min.Y, -max.Y);
  const std::vector<std::string> report = g->Object.ExportData();
  ASSERT_GE(report.size(), 10u);
  EXPECT_EQ(report[3], "     Tank");
  EXPECT_EQ(report[4], "     Fluidname : FUEL");
}

TEST(GHSObject, HugeCountsEndAtTheBlock) {
  const auto g = Load("T\n*\nS\n1000000000\n0,1000000000\n1,1\n2,2\n0,0,0\n****\n");
  ASSERT_TRUE(g->Ok) << g->Message;
  ASSERT_EQ(g->Object.Shape(0)->NumberOfSections(), 1);
  EXPECT_EQ(g->Object.Shape(0)->NumberOfPoints(), 3);
}

TEST(GHSObject, RefusedFilesNameTheLineAndChangeNothing) {
  auto g = Load(GHSText("A\nL:100\n", "0"));
  ASSERT_TRUE(g->Ok);
  std::string message;
  TNavoNotices notices;
  EXPECT_FALSE(g->Object.LoadFromText("B\nL:1x\n*\n", message, notices));
  EXPECT_EQ(message, "Line 2: \"1x\" is not a number.");
  EXPECT_FALSE(g->Object.LoadFromText("B\n*\nS\n1\n0,2\n1,one\n****\n", message, notices));
  EXPECT_EQ(message, "Line 6: \"one\" is not a number.");
  EXPECT_FLOAT_EQ(g->Object.Length, 100.0f);
  EXPECT_EQ(g->Object.NumberOfShapes(), 1);
  // A block that no "*" line closes is left out, said so.
  ASSERT_TRUE(g->Object.LoadFromText("B\n*\nS\n1\n0,1\n1,1\n", message, notices));
  EXPECT_EQ(g->Object.NumberOfShapes(), 0);
  EXPECT_FALSE(notices.Empty());
}

TEST(GHSObject, WrittenInTheUnitsItHoldsAndReadBack) {
  auto g = Load(GHSText("MODEL A\nL:300\nW:40\nOL:MIDSHIP\n", "0"));
  ASSERT_TRUE(g->Ok);
  TNavoSpline* empty = g->Object.Shape(0)->AddSection();
  (void)empty;
  TNavoSpline* big = g->Object.Shape(0)->AddSection();
  for (int32_t i = 0; i < 257; ++i) big->Add({170, static_cast<float>(i), 0});
  TNavoNotices notices;
  const std::vector<std::string> lines = g->Object.SaveToStrings(notices);
  EXPECT_EQ(notices.Items().size(), 2u);
  EXPECT_EQ(lines[1], "L:300.000");
  EXPECT_EQ(lines[6], "2");  // the sections written
  EXPECT_EQ(lines[7], "160.0,2");  // last first
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const auto again = Load(text);
  ASSERT_TRUE(again->Ok) << again->Message;
  EXPECT_FLOAT_EQ(again->Object.Length, 300.0f);
  ASSERT_EQ(again->Object.Shape(0)->NumberOfSections(), 2);
  EXPECT_FLOAT_EQ(again->Object.Shape(0)->Section(1).Points(1).Y, 10.0f);
  EXPECT_EQ(again->Object.Part(0)->Components.size(), 1u);

  const test::ScratchFolder folder{"navo_ghs"};
  std::string message;
  ASSERT_TRUE(g->Object.ExportData(folder.File("report.txt"), message)) << message;
  ASSERT_TRUE(g->Object.SaveToFile(folder.File("hull"), message, notices)) << message;
  TLoaded fromFile;
  ASSERT_TRUE(fromFile.Object.LoadFromFile(folder.File("hull.Gf"), fromFile.Message, fromFile.Notices));
  EXPECT_EQ(fromFile.Object.NumberOfShapes(), 1);
  EXPECT_FALSE(fromFile.Object.LoadFromFile(folder.File("missing"), message, notices));
  EXPECT_EQ(message, "Unable to open file!");
}

}  // namespace
}  // namespace navo
