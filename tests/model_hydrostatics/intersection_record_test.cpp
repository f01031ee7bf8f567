/*
 * Checks a plane's cut through a hull as a stored and exported object: its binary record, caption,
 * DXF polylines, bounding box and colour. The cases build a TNavoIntersection by hand, setting its
 * kind and plane and handing it splines from one small helper, so no surface is needed. Records go
 * out through a file buffer and back into a fresh object, while DXF output is judged by an outside
 * Python reader.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "model/intersection.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "support/python_judge.h"

namespace navo {
namespace {

// Needs at least two points, because point 1 is made a knuckle. Point 0 stays smooth, so a round
// trip that loses or shifts the flags shows up.
std::unique_ptr<TNavoSpline> Curve(std::initializer_list<T3DCoordinate> Points) {
  auto curve = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& p : Points) curve->Add(p);
  curve->SetKnuckle(1, true);
  return curve;
}

TEST(IntersectionRecord, PointsKeepOnlyThePlanarCoordinatesFromVersion160) {
  struct Case {
    TNavoIntersectionType Type;
    T3DPlane Plane;
    T3DCoordinate P0, P1;
    TNavoFileVersion Version;
    int32_t PointBytes;
  };
  // The points lie on their planes, so a coordinate left out of the record can be recovered from
  // the plane: the station's x = 10 comes from 1 * x - 10 = 0. A diagonal fixes no single
  // coordinate and keeps all three. A point takes 4 bytes per stored coordinate and one for the
  // knuckle: 9 or 13.
  const Case cases[] = {
      {fiStation, {1, 0, 0, -10}, {10, 1, 2}, {10, 3, 4}, CurrentFileVersion, 9},
      {fiButtock, {0, 1, 0, -2}, {1, 2, 3}, {5, 2, 6}, CurrentFileVersion, 9},
      {fiWaterline, {0, 0, 1, -3}, {1, 2, 3}, {4, 5, 3}, CurrentFileVersion, 9},
      {fiDiagonal, {0, 1, 1, -2}, {1, 1, 1}, {4, 0.5f, 1.5f}, CurrentFileVersion, 13},
      {fiWaterline, {0, 0, 1, -3}, {1, 2, 3}, {4, 5, 3}, fv150, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    TNavoIntersection cut;
    cut.FIntersectionType = c.Type;
    cut.FPlane = c.Plane;
    cut.FShowCurvature = true;
    cut.Add(Curve({c.P0, c.P1}));
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    cut.SaveBinary(buffer);
    // type, curvature flag (from 191), plane, build, curve count, point count, points
    const int32_t head = 4 + (c.Version >= fv191 ? 1 : 0) + 16 + 1 + 4 + 4;
    // The current-version station gives 30 + 2 * 9 = 48 bytes; the fv150 waterline has no
    // curvature flag and gives 29 + 2 * 13 = 55.
    EXPECT_EQ(buffer.Count(), head + 2 * c.PointBytes);

    TNavoIntersection back;
    // Back to the start of the buffer, so that loading reads what was just written.
    buffer.Reset();
    back.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(back.FIntersectionType, c.Type);
    // The flag was set before saving, but a version before fv191 has no place for it and it comes
    // back false.
    EXPECT_EQ(back.FShowCurvature, c.Version >= fv191);
    EXPECT_TRUE(back.Build());
    ASSERT_EQ(back.Count(), 1);
    ASSERT_EQ(back.Items(0)->NumberOfPoints(), 2);
    EXPECT_EQ(back.Items(0)->Points(0), c.P0);
    EXPECT_EQ(back.Items(0)->Points(1), c.P1);
    EXPECT_FALSE(back.Items(0)->Knuckle(0));
    EXPECT_TRUE(back.Items(0)->Knuckle(1));
  }
}

TEST(IntersectionRecord, ImpossibleCountsAndTypesAreRefused) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  // Written by hand in the order SaveBinary uses, so that the point count is the first value that
  // cannot hold.
  buffer.Add(int32_t{fiStation});
  buffer.Add(false);
  buffer.Add(T3DPlane{1, 0, 0, 0});
  buffer.Add(true);
  buffer.Add(int32_t{1});
  buffer.Add(int32_t{1000000});  // far more points than bytes
  buffer.Reset();
  TNavoIntersection cut;
  EXPECT_THROW(cut.LoadBinary(buffer), TNavoModelReadError);

  TNavoFileBuffer badType;
  badType.SetVersion(CurrentFileVersion);
  badType.Add(int32_t{7});
  badType.Reset();
  EXPECT_THROW(cut.LoadBinary(badType), TNavoModelReadError);
}

// The position is the plane's last term with its sign turned, not divided by the length of the
// normal: the diagonal {0, 1, 1, -2} reads 2.000. Three decimals are kept, so 0.0004 reads 0.000.
TEST(IntersectionRecord, DescriptionNamesTheKindAndPosition) {
  const struct {
    TNavoIntersectionType Type;
    T3DPlane Plane;
    std::string Text;
  } cases[] = {
      {fiStation, {1, 0, 0, -10}, GetUserString(58) + " 10.000"},
      {fiButtock, {0, 1, 0, 2.5f}, GetUserString(59) + " -2.500"},
      {fiWaterline, {0, 0, 1, -0.0004f}, GetUserString(60) + " 0.000"},
      {fiDiagonal, {0, 1, 1, -2}, GetUserString(61) + " 2.000"},
      {fiFree, {0.6f, 0, 0.8f, -1}, "Free 1.000"},
  };
  for (const auto& c : cases) {
    TNavoIntersection cut;
    cut.FIntersectionType = c.Type;
    cut.FPlane = c.Plane;
    EXPECT_EQ(cut.Description(), c.Text);
  }
  // The table takes its prefixes from GetUserString too, so this one literal pins the text itself.
  EXPECT_EQ(GetUserString(58), "Station");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// Prints per polyline: layer, vertex count and the first vertex's y.
constexpr char kPolylines[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer, len(e.vertices), repr(e.vertices[0].dxf.location.y))
)";

TEST(IntersectionDXF, CurvesArePolylinesOnTheLayerOfTheirKind) {
  const struct {
    TNavoIntersectionType Type;
    TNavoPrecisionType Precision;
    bool Mirror;
    std::string Layer;
    // Set by the precision alone; the curves have two points in each case.
    int Vertices;
  } cases[] = {
      {fiWaterline, fpLow, false, "Waterlines", 50},
      {fiStation, fpVeryHigh, true, "Stations", 500},
      {fiFree, fpHigh, false, "Layer_0", 150},
  };
  for (const auto& c : cases) {
    TNavoIntersection cut;
    cut.FIntersectionType = c.Type;
    cut.Add(Curve({{0, 1, 2}, {4, 2, 2}}));
    cut.Add(Curve({{0, 3, 2}, {4, 3, 2}}));
    std::vector<std::string> entries;
    cut.SaveToDXF(entries, c.Precision, c.Mirror);
    // SaveToDXF yields only the entities, so they are wrapped in a section and an end mark to make
    // a file ezdxf can open.
    std::string file = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (const std::string& e : entries) file += e + "\r\n";
    file += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    std::string output;
    ASSERT_TRUE(test::RunPython(kPolylines, file, output));
    std::string expected;
    // Mirroring puts each curve's copy with y negated straight after it, and the order counts
    // because the whole output is compared.
    for (const char* y : c.Mirror ? std::vector<const char*>{"1.0", "-1.0", "3.0", "-3.0"}
                                  : std::vector<const char*>{"1.0", "3.0"})
      expected += "POLYLINE " + c.Layer + " " + std::to_string(c.Vertices) + " " + y + "\n";
    EXPECT_EQ(output, expected) << c.Layer;
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(IntersectionBox, UnionOfTheCurvesAndZeroWhenEmpty) {
  TNavoIntersection cut;
  EXPECT_EQ(cut.Min(), (T3DCoordinate{}));
  EXPECT_EQ(cut.Max(), (T3DCoordinate{}));
  cut.Add(Curve({{1, 1, 2}, {4, 2, 2}}));
  cut.Add(Curve({{-1, 3, 2}, {2, 5, 2}}));
  EXPECT_EQ(cut.Min(), (T3DCoordinate{-1, 1, 2}));
  EXPECT_EQ(cut.Max(), (T3DCoordinate{4, 5, 2}));
  // The box must shrink with the curves: without the second one, the maximum falls from (4, 5, 2)
  // to (4, 2, 2).
  cut.DeleteItem(cut.Items(1));
  EXPECT_EQ(cut.Count(), 1);
  EXPECT_EQ(cut.Max(), (T3DCoordinate{4, 2, 2}));
  TNavoSpline stranger;
  cut.DeleteItem(&stranger);  // not one of the cut's curves: left alone
  EXPECT_EQ(cut.Count(), 1);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(IntersectionColour, ByKindFromThePreferences) {
  TNavoPreferences preferences(nullptr);
  preferences.FStationColor = 1;
  preferences.FButtockColor = 2;
  preferences.FWaterlineColor = 3;
  preferences.FDiagonalColor = 4;
  // Distinct values make a mix-up of kinds visible. A free cut has no preference set here and
  // comes out white.
  const std::pair<TNavoIntersectionType, TColor> cases[] = {
      {fiStation, 1}, {fiButtock, 2}, {fiWaterline, 3}, {fiDiagonal, 4}, {fiFree, 0xFFFFFF}};
  for (const auto& [type, colour] : cases) {
    TNavoIntersection cut;
    cut.FIntersectionType = type;
    EXPECT_EQ(cut.Color(preferences), colour);
  }
}

}  // namespace
}  // namespace navo
