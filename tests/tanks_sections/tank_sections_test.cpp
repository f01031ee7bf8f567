// Tank sections in the arrangement views: boxes and a faceted cylinder cut in body plan,
// profile and plan have their exact areas; positive compartments unite, negative ones
// cut away; the part below a fluid level; the outlines written to DXF and read back by
// ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "geometry/dxf/dxf_object.h"
#include "geometry/dxf_text.h"
#include "section_fixtures.h"
#include "support/python_judge.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

using namespace sectiontest;
using tanktest::AddPlainBox;

// The height of the N-gon section (radius R about height Zc) at breadth Y.
double NGonChord(int N, double R, double Y) {
  double lo = 1e9, hi = -1e9;
  for (int k = 0; k < N; ++k) {
    const double a0 = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / N, a1 = a0 + 2 * std::numbers::pi / N;
    const double y0 = R * std::cos(a0), y1 = R * std::cos(a1), z0 = R * std::sin(a0), z1 = R * std::sin(a1);
    if ((y0 - Y) * (y1 - Y) > 0 || y0 == y1) continue;
    const double z = z0 + (Y - y0) / (y1 - y0) * (z1 - z0);
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  return hi - lo;
}

TEST(TankSections, BoxAndCylinderAreasInEveryViewType) {
  TNavo2DTankArrangement arrangement;
  TNavoTank box(nullptr, nullptr), cylinder(nullptr, nullptr);
  AddPlainBox(box, "0", "10", "0", "3", "0", "2", csPort, 1.0f);
  ASSERT_NEAR(box.GetMax().Y, 3.0f, 1e-6f);
  ASSERT_NEAR(box.GetMin().Y, 0.0f, 1e-6f);
  const int N = 16;
  const double R = 1.5, Zc = 3;
  AddCylinder(cylinder, N, R, Zc, 20, 30);
  ASSERT_FALSE(cylinder.GetError());
  struct Case {
    TNavoViewType Type;
    float Distance;
    TNavoTank* Tank;
    double Area;
  };
  const Case cases[] = {
      {fvBodyplan, 5, &box, 3.0 * 2.0},    {fvProfile, 1.5f, &box, 10.0 * 2.0},
      {fvPlan, 1, &box, 10.0 * 3.0},       {fvBodyplan, 25, &cylinder, NGonArea(N, R)},
      {fvProfile, 0.5f, &cylinder, 10 * NGonChord(N, R, 0.5)},
      {fvProfile, 0, &cylinder, 10 * NGonChord(N, R, 0.001)},  // just beside the centre plane
      {fvPlan, 3, &cylinder, 10 * 2 * R},  {fvBodyplan, 15, &box, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Type << " at " << c.Distance);
    TNavo2DArrangementView& view = *arrangement.NewView(c.Type);
    view.SetDistance(c.Distance);
    view.SetAttachPoint({100, -50, 0});
    const auto section = SectionOf(view, *c.Tank);
    // The float points carry about seven digits of the attach offset.
    EXPECT_NEAR(section->Area(), c.Area, 2e-4 * std::max(1.0, c.Area));
    if (c.Area == 0.0) {
      EXPECT_EQ(section->NoData(), 0);
      continue;
    }
    EXPECT_EQ(section->NoData(), 1);
    // The centroid on the drawing plane includes the attach point.
    const T3DCoordinate centre = view.Project(c.Tank->GetCentreOfGravity(), false);
    EXPECT_NEAR(section->COG().X, c.Type == fvBodyplan && c.Tank == &cylinder ? 100 : centre.X, 1e-3);
    if (c.Type != fvPlan) {
      EXPECT_NEAR(section->COG().Y, centre.Y, 1e-3);
    }
  }
}

TEST(TankSections, UnionOfPositivesAndNegativeCutAway) {
  TNavo2DTankArrangement arrangement;
  TNavo2DArrangementView& bodyplan = *arrangement.NewView(fvBodyplan);
  bodyplan.SetDistance(4);
  // Two positive boxes overlapping in a 1 × 1 square: 3 · 2 + 2 · 2 − 1.
  TNavoTank united(nullptr, nullptr);
  AddPlainBox(united, "0", "8", "0", "3", "0", "2", csPort, 1.0f);
  AddPlainBox(united, "0", "8", "2", "4", "1", "3", csPort, 1.0f);
  EXPECT_NEAR(SectionOf(bodyplan, united)->Area(), 9.0, 1e-5);
  // A negative box inside leaves a hole; one covering the section leaves nothing.
  TNavoTank holed(nullptr, nullptr);
  AddPlainBox(holed, "0", "8", "0", "3", "0", "2", csPort, 1.0f);
  AddPlainBox(holed, "0", "8", "1", "2", "0.5", "1.5", csPort, 1.0f)->SetSign(csNegative);
  const auto withHole = SectionOf(bodyplan, holed);
  EXPECT_NEAR(withHole->Area(), 5.0, 1e-5);
  EXPECT_EQ(withHole->NoData(), 2);
  TNavoTank covered(nullptr, nullptr);
  AddPlainBox(covered, "2", "6", "0.5", "2.5", "0.5", "1.5", csPort, 1.0f);
  AddPlainBox(covered, "0", "8", "0", "3", "0", "2", csPort, 1.0f)->SetSign(csNegative);
  const auto none = SectionOf(bodyplan, covered);
  EXPECT_EQ(none->NoData(), 0);
  EXPECT_EQ(none->Area(), 0.0f);
  TNavoDXFObject drawing;
  none->SaveToDXF(drawing);
  EXPECT_EQ(drawing.NumberOfEntities(), 0);
}

TEST(TankSections, ProfileSectionFillsBelowTheLevel) {
  TNavo2DTankArrangement arrangement;
  TNavo2DArrangementView& profile = *arrangement.NewView(fvProfile);
  profile.SetDistance(1.5f);
  profile.SetAttachPoint({0, -20, 0});
  TNavoTank tank(nullptr, nullptr);
  AddPlainBox(tank, "0", "10", "0", "3", "0", "2", csPort, 1.0f);
  const auto section = SectionOf(profile, tank);
  struct Case {
    float Level;
    double Area;
  } cases[] = {{1.0f, 10.0}, {0.25f, 2.5}, {-1.0f, 0.0}, {5.0f, 20.0}};
  for (const Case& c : cases) {
    const TArrayOfArrayOfFloatPoint parts = section->PartsBelow({0, 0, 1, -c.Level});
    double area = 0;
    for (const TArrayOfFloatPoint& part : parts) {
      area += SignedArea(part);
      for (const TFloatPoint& p : part) EXPECT_LE(p.Y - profile.AttachPoint().Y, c.Level + 1e-5);
    }
    EXPECT_NEAR(area, c.Area, 1e-4) << c.Level;
  }
}

// Lists each polyline of the file: layer, closed flag, vertex count and shoelace area.
constexpr const char* kEzdxfSectionScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers)))
for e in doc.modelspace().query('POLYLINE'):
    pts = [(v.dxf.location[0], v.dxf.location[1]) for v in e.vertices]
    a = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        a += x0 * y1 - x1 * y0
    print('polyline', e.dxf.layer, int(e.is_closed), len(pts), repr(abs(a) / 2), e.dxf.color)
)";

TEST(TankSections, DXFOutlinesReadBackWithEzdxf) {
  EXPECT_EQ(KeepAlphanumeric("Reference_Lines"), "ReferenceLines");
  EXPECT_EQ(KeepAlphanumeric("Fuel oil (HFO) #2"), "FueloilHFO2");
  TNavo2DTankArrangement arrangement;
  TNavo2DArrangementView& bodyplan = *arrangement.NewView(fvBodyplan);
  bodyplan.SetDistance(25);
  bodyplan.SetAttachPoint({7, 0, 0});
  TNavoTank cylinder(nullptr, nullptr), holed(nullptr, nullptr);
  AddCylinder(cylinder, 24, 1.2, 2, 20, 30);
  AddPlainBox(holed, "20", "30", "2", "6", "0", "3", csPort, 1.0f);
  AddPlainBox(holed, "20", "30", "3", "4", "1", "2", csPort, 1.0f)->SetSign(csNegative);
  bodyplan.BuildTankSections({&cylinder, &holed});
  ASSERT_EQ(bodyplan.NumberOfTankSections(), 2);
  // The larger section first.
  EXPECT_EQ(bodyplan.TankSection(0).Tank(), &holed);
  TNavoDXFObject drawing;
  bodyplan.SaveTanksToDXF(drawing, {&cylinder, &holed});
  std::string output;
  ASSERT_TRUE(test::RunPython(kEzdxfSectionScript, drawing.Text(true), output)) << output;
  std::istringstream lines(output);
  std::string word, layer;
  lines >> word;
  ASSERT_EQ(word, "layers");
  std::getline(lines, layer);
  EXPECT_NE(layer.find("Tanks"), std::string::npos) << output;
  double total = 0;
  int polylines = 0;
  while (lines >> word) {
    ASSERT_EQ(word, "polyline") << output;
    int closed = 0, vertices = 0, color = 0;
    double area = 0;
    lines >> layer >> closed >> vertices >> area >> color;
    EXPECT_EQ(layer, "Tanks");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(color, 256);
    EXPECT_GT(vertices, 2);
    total += area;
    ++polylines;
  }
  // Cylinder, the box's outline and its hole.
  EXPECT_EQ(polylines, 3);
  const double expected = NGonArea(24, 1.2) + 4 * 3 + 1 * 1;  // the hole counted as its own outline
  EXPECT_NEAR(total, expected, 1e-3);
  EXPECT_NEAR(bodyplan.TankSection(0).Area() + bodyplan.TankSection(1).Area(), expected - 2 * 1, 1e-3);
}

}  // namespace
}  // namespace navo
