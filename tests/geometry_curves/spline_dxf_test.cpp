// The spline's DXF polyline, read back by ezdxf.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "curve_fixtures.h"
#include "geometry/color_rules.h"
#include "geometry/geometry_error.h"
#include "support/dxf_file.h"
#include "support/python_judge.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::MakeSpline;

using test::DXFFile;

// Prints, per entity of the model space: its type, layer, colour, flags, whether its
// sequence is closed by SEQEND, its vertex count and the vertices.
constexpr char kEzdxfScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer, e.dxf.color, e.dxf.flags, int(e.seqend is not None and e.seqend.dxftype() == 'SEQEND'), len(e.vertices))
    for v in e.vertices:
        print(v.dxftype(), v.dxf.layer, v.dxf.flags, repr(v.dxf.location.x), repr(v.dxf.location.y), repr(v.dxf.location.z))
)";

// Doubles hold the numbers as ezdxf prints them, so reading back adds no float rounding to the 4
// decimals of the file.
struct TVertex {
  double X, Y, Z;
};

// The first six values follow the order of the script's header line, where the vertex count comes
// last. Closed tells that a SEQEND ended the vertex sequence, not that the polyline is a closed
// loop.
struct TReadPolyline {
  std::string Type, Layer;
  int Color = 0, Flags = 0, Closed = 0;
  std::vector<TVertex> Vertices;
};

// Written with 4 decimals: each coordinate within half of the last one.
bool SameVertex(const TVertex& V, const T3DCoordinate& P) {
  // For example, 1.23456 is written as 1.2346, which is 4e-5 off. The little above 5e-5 allows for
  // the rounding of the subtraction itself.
  return std::fabs(V.X - P.X) <= 5.0001e-5 && std::fabs(V.Y - P.Y) <= 5.0001e-5 && std::fabs(V.Z - P.Z) <= 5.0001e-5;
}

// Writes the entries to a DXF file, lets the Python script print what ezdxf finds there and parses
// that text. The parser splits at white space, so layer names used here must not contain any. If
// Python or ezdxf fails, the result is empty, and callers notice it by checking the number of
// polylines.
std::vector<TReadPolyline> ReadWithEzdxf(const std::vector<std::string>& Entries) {
  std::string output;
  std::vector<TReadPolyline> result;
  if (!test::RunPython(kEzdxfScript, DXFFile(Entries), output)) return result;
  std::istringstream lines(output);
  TReadPolyline polyline;
  size_t count = 0;
  while (lines >> polyline.Type >> polyline.Layer >> polyline.Color >> polyline.Flags >> polyline.Closed >> count) {
    // The same object is filled for each entity, so the previous vertices must go first.
    polyline.Vertices.clear();
    for (size_t i = 0; i < count; ++i) {
      std::string type, layer;
      int flags = 0;
      double x, y, z;
      lines >> type >> layer >> flags >> x >> y >> z;
      EXPECT_EQ(type, "VERTEX");
      EXPECT_EQ(layer, polyline.Layer);
      // Flag 32 marks a vertex of a 3D polyline in DXF.
      EXPECT_EQ(flags, 32);
      polyline.Vertices.push_back({x, y, z});
    }
    result.push_back(polyline);
  }
  return result;
}

TEST(SplineDXF, EzdxfReadsThePolylineWithItsVertices) {
  std::mt19937 random(4);
  std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < 9; ++i) points.push_back({coordinate(random), coordinate(random), coordinate(random)});
  auto spline = MakeSpline(points, {4});
  spline->SetColor(0x0000FF);  // red
  spline->SetFragments(37);
  std::vector<std::string> entries;
  // The last argument asks for a second polyline mirrored in y, hence two below.
  spline->SaveToDXF(entries, "Stations", true);
  EXPECT_EQ(entries.front(), "0\r\nPOLYLINE");

  const std::vector<TReadPolyline> read = ReadWithEzdxf(entries);
  ASSERT_EQ(read.size(), 2u) << "python3-ezdxf is needed";
  // The knuckle's parameter joins the 37 even ones.
  for (int mirror = 0; mirror < 2; ++mirror) {
    const TReadPolyline& p = read[mirror];
    EXPECT_EQ(p.Type, "POLYLINE");
    EXPECT_EQ(p.Layer, "Stations");
    EXPECT_EQ(p.Color, 1);
    EXPECT_EQ(p.Flags, 8);  // a 3D polyline, no curve-fit vertices claimed
    EXPECT_EQ(p.Closed, 1);
    ASSERT_EQ(p.Vertices.size(), 38u);
  }
  bool knuckleFound = false;
  for (size_t i = 0; i < read[0].Vertices.size(); ++i) {
    const TVertex& v = read[0].Vertices[i];
    const TVertex& m = read[1].Vertices[i];
    EXPECT_EQ(m.X, v.X);
    // Exact, because rounding to 4 decimals treats y and -y alike.
    EXPECT_EQ(m.Y, -v.Y);
    EXPECT_EQ(m.Z, v.Z);
    // Point 4 is the knuckle; it must appear itself, not just be passed by between two even
    // samples.
    knuckleFound = knuckleFound || SameVertex(v, points[4]);
  }
  EXPECT_TRUE(knuckleFound);
  // 37 samples span 36 equal steps. The knuckle's extra vertex shifts the ones after it, so each
  // sample is looked for in the whole list and not at its own index.
  for (int s = 0; s < 37; ++s) {
    const T3DCoordinate expected = spline->Value(float(s / 36.0L));  // sampled at Single parameters
    bool found = false;
    for (const TVertex& v : read[0].Vertices) found = found || SameVertex(v, expected);
    EXPECT_TRUE(found) << s;
  }
}

TEST(SplineDXF, EntriesAsWritten) {
  auto spline = MakeSpline({{0, 0, 0}, {1.23456f, -2.5f, 3}, {2, 0, 1}});
  spline->SetFragments(3);
  std::vector<std::string> entries;
  spline->SaveToDXF(entries, "L", false);
  // Each entry is a group code and its value joined by CRLF. The first five open the polyline and
  // the next six make up its first vertex.
  const std::vector<std::string> head{"0\r\nPOLYLINE", "8\r\nL", "62\r\n" + std::to_string(FindDXFColorIndex(0)),
                                      "70\r\n8", "66\r\n1", "0\r\nVERTEX", "8\r\nL", "10\r\n0.0", "20\r\n0.0",
                                      "30\r\n0.0", "70\r\n32"};
  ASSERT_GE(entries.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + head.size()), head);
  EXPECT_EQ(entries.back(), "0\r\nSEQEND");
  // Five opening entries, six for each of the three vertices and the closing SEQEND: 24, with no
  // mirrored copy.
  EXPECT_EQ(entries.size(), 5u + 3u * 6u + 1u);
  TNavoSpline empty;
  std::vector<std::string> none;
  // An empty spline adds nothing at all, not even an opening without vertices.
  empty.SaveToDXF(none, "L", true);
  EXPECT_TRUE(none.empty());
}

// A locale with a decimal comma must not reach the file.
TEST(SplineDXF, DecimalPointInEveryLocale) {
  auto spline = MakeSpline({{0.5f, -1.25f, 2.75f}, {3.125f, 4.5f, -6.0625f}, {7.5f, 8.25f, 9.875f}});
  std::vector<std::string> plain;
  spline->SaveToDXF(plain, "0", true);

  // Declared outside the block, so that the comparison and the Python run happen after the block
  // with the comma locale has ended.
  std::vector<std::string> german;
  {
    NAVO_IN_COMMA_LOCALE();
    spline->SaveToDXF(german, "0", true);
  }

  EXPECT_EQ(german, plain);
  for (const std::string& entry : german) EXPECT_EQ(entry.find(','), std::string::npos) << entry;
  // The file must also still be readable, with the polyline and its mirror image.
  EXPECT_EQ(ReadWithEzdxf(german).size(), 2u);
}

// A coordinate that is no number never reaches the file: the export is refused before
// anything is written.
TEST(SplineDXF, NonFinitePointsAreNeverWritten) {
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    auto spline = MakeSpline({{0, 0, 0}, {1, bad, 0}, {2, 0, 1}});
    // The entry already present shows that a refused export neither appends a part of the polyline
    // nor clears what the caller had collected.
    std::vector<std::string> strings{"before"};
    EXPECT_THROW(spline->SaveToDXF(strings, "Layer", true), TNavoGeometryError);
    EXPECT_EQ(strings, std::vector<std::string>{"before"});
  }
}

}  // namespace
}  // namespace navo
