// ezdxf judges the DXF entities the suite writes: the entity writer itself (3D and flat
// polylines, polygon meshes, 3D faces, each with its layer and colour) and the three
// writers built on it (splines, subdivision layers, developed plates), in the C locale
// and under a decimal comma, where the bytes must stay the same.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/color_rules.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf_writer.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/developed_plate_nets.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"
#include "support/dxf_file.h"
#include "support/python_judge.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// Per entity: type, layer, colour, the polyline's kind and mesh size, and its points (the
// vertices of a polyline, the four corners of a 3D face).
constexpr char kEntityListScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'POLYLINE':
        points = [v.dxf.location for v in e.vertices]
        print(t, e.dxf.layer, e.dxf.color, e.get_mode(), e.dxf.m_count, e.dxf.n_count, len(points))
    else:
        points = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        print(t, e.dxf.layer, e.dxf.color, '-', 0, 0, len(points))
    for p in points:
        print(repr(p.x), repr(p.y), repr(p.z))
)";

struct TListedEntity {
  std::string Type, Layer, Mode;
  int Color = 0, M = 0, N = 0;
  std::vector<T3DCoordinate> Points;
};

// Layer names in these tests have no spaces.
std::vector<TListedEntity> ListEntitiesWithEzdxf(const std::vector<std::string>& Entries) {
  std::string output;
  std::vector<TListedEntity> result;
  if (!test::RunPython(kEntityListScript, test::DXFFile(Entries), output)) return result;
  std::istringstream lines(output);
  lines.imbue(std::locale::classic());
  TListedEntity e;
  size_t count = 0;
  while (lines >> e.Type >> e.Layer >> e.Color >> e.Mode >> e.M >> e.N >> count) {
    e.Points.resize(count);
    for (T3DCoordinate& p : e.Points) {
      double x, y, z;
      lines >> x >> y >> z;
      p = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    result.push_back(e);
  }
  return result;
}

// Written with four decimals: within half of the last one.
void ExpectPoint(const T3DCoordinate& Read, const T3DCoordinate& P) {
  EXPECT_NEAR(Read.X, P.X, 5.0001e-5);
  EXPECT_NEAR(Read.Y, P.Y, 5.0001e-5);
  EXPECT_NEAR(Read.Z, P.Z, 5.0001e-5);
}

// Writes through Write in the C locale and under a decimal comma: the same bytes, no
// comma in them. Returns what was written.
template <class Fn>
std::vector<std::string> WrittenInBothLocales(Fn Write) {
  std::vector<std::string> plain, comma;
  {
    const test::TScopedLocale c("C");
    Write(plain);
  }
  {
    const test::TScopedLocale german(test::kCommaLocale);
    EXPECT_TRUE(german.Active()) << "no comma locale: run scripts/install-deps";
    Write(comma);
  }
  EXPECT_EQ(comma, plain);
  for (const std::string& entry : comma) EXPECT_EQ(entry.find(','), std::string::npos) << entry;
  return comma;
}

TEST(DXFEntities, NumbersHaveAPointAndAtMostFourDecimals) {
  const test::TScopedLocale german(test::kCommaLocale);
  const struct {
    float Value;
    const char* Text;
  } cases[] = {{0.0f, "0.0"},   {-0.0f, "0.0"},         {1.23456f, "1.2346"}, {-2.5f, "-2.5"},
               {1e-5f, "0.0"},  {-1234.5f, "-1234.5"}, {7, "7.0"},           {0.00026f, "0.0003"}};
  for (const auto& c : cases) EXPECT_EQ(TNavoDXFWriter::Number(c.Value), c.Text) << c.Value;
}

TEST(DXFEntities, WriterEntitiesReadBackWithLayersColoursAndCoordinates) {
  const std::vector<T3DCoordinate> curve{{0, -0.0f, 1.23456f}, {-7.5f, 2.25f, 3}, {100.125f, -0.5f, -9.87654f}};
  const std::vector<T3DCoordinate> flat{{1.5f, -2.25f, 9}, {3, 4, 9}};
  std::vector<T3DCoordinate> mesh;
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) mesh.push_back({0.5f * c, 1.25f * r, 0.1f * r * c});
  const T3DCoordinate triangle[4] = {{0, 0, 0}, {1, 0, 0.5f}, {0, 1, -0.5f}, {0, 1, -0.5f}};
  const std::vector<std::string> dxf = WrittenInBothLocales([&](std::vector<std::string>& Strings) {
    TNavoDXFWriter writer(Strings);
    writer.Polyline3D("Curves", 1, curve);
    writer.Polyline2D("Plate", 3, flat);
    writer.PolygonMesh("Hull", 5, 2, 3, mesh);
    writer.Face3D("Faces", 7, triangle);
  });
  const std::vector<TListedEntity> read = ListEntitiesWithEzdxf(dxf);
  ASSERT_EQ(read.size(), 4u) << "python3-ezdxf is needed";
  const struct {
    const char* Type;
    const char* Layer;
    int Color;
    const char* Mode;
    const std::vector<T3DCoordinate> Points;
  } expected[] = {{"POLYLINE", "Curves", 1, "AcDb3dPolyline", curve},
                  {"POLYLINE", "Plate", 3, "AcDb2dPolyline", {{1.5f, -2.25f, 0}, {3, 4, 0}}},
                  {"POLYLINE", "Hull", 5, "AcDbPolygonMesh", mesh},
                  {"3DFACE", "Faces", 7, "-", {triangle[0], triangle[1], triangle[2], triangle[3]}}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].Layer);
    EXPECT_EQ(read[i].Type, expected[i].Type);
    EXPECT_EQ(read[i].Layer, expected[i].Layer);
    EXPECT_EQ(read[i].Color, expected[i].Color);
    EXPECT_EQ(read[i].Mode, expected[i].Mode);
    ASSERT_EQ(read[i].Points.size(), expected[i].Points.size());
    for (size_t k = 0; k < read[i].Points.size(); ++k) ExpectPoint(read[i].Points[k], expected[i].Points[k]);
  }
  EXPECT_EQ(read[2].M, 2);
  EXPECT_EQ(read[2].N, 3);
}

// The three writers of the kernel, each read back: entity kinds, layers, colours and the
// first and last points.
TEST(DXFEntities, SplinesLayersAndPlatesReadBack) {
  ScopedHeadlessUi ui;
  // A spline and its mirror.
  TNavoSpline spline;
  for (const T3DCoordinate& p : std::vector<T3DCoordinate>{{0, 0.5f, 0}, {1.25f, 1.5f, 0.75f}, {3, 0.25f, 1.5f}})
    spline.Add(p);
  spline.SetColor(0x00FF00);
  spline.SetFragments(11);
  auto read = ListEntitiesWithEzdxf(
      WrittenInBothLocales([&](std::vector<std::string>& Strings) { spline.SaveToDXF(Strings, "Stations", true); }));
  ASSERT_EQ(read.size(), 2u) << "python3-ezdxf is needed";
  for (size_t m = 0; m < 2; ++m) {
    EXPECT_EQ(read[m].Mode, "AcDb3dPolyline");
    EXPECT_EQ(read[m].Layer, "Stations");
    EXPECT_EQ(read[m].Color, FindDXFColorIndex(0x00FF00));
    ASSERT_EQ(read[m].Points.size(), 11u);
    const float sign = m == 0 ? 1.0f : -1.0f;
    ExpectPoint(read[m].Points.front(), {0, sign * 0.5f, 0});
    ExpectPoint(read[m].Points.back(), {3, sign * 0.25f, 1.5f});
  }

  // A subdivision layer: one polygon mesh over its patch, and the mirror.
  TNavoSubdivisionSurface surface;
  testnets::TNet net = testnets::Grid(2, 1, 0.5f, [](float X) { return 0.25f * X; });
  for (T3DCoordinate& p : net.Points) p.Y += 0.5f;
  testnets::Build(surface, net);
  surface.SetDesiredSubdivisionLevel(1);
  surface.Rebuild();
  surface.DrawMirror = true;
  TNavoSubdivisionLayer& layer = *surface.GetLayer(0);
  layer.SetName("Plating");
  layer.SetColor(0x0000FF);
  read = ListEntitiesWithEzdxf(WrittenInBothLocales([&](std::vector<std::string>& Strings) { layer.SaveToDXF(Strings); }));
  ASSERT_EQ(read.size(), 2u);
  for (size_t m = 0; m < 2; ++m) {
    EXPECT_EQ(read[m].Mode, "AcDbPolygonMesh");
    EXPECT_EQ(read[m].Layer, "Plating");
    EXPECT_EQ(read[m].Color, FindDXFColorIndex(0x0000FF));
    EXPECT_EQ(static_cast<int32_t>(read[m].Points.size()), read[m].M * read[m].N);
    // The net lies at Y 0.25 .. 0.75, its mirror at −0.75 .. −0.25.
    for (const T3DCoordinate& p : read[m].Points) EXPECT_GT(m == 0 ? p.Y : -p.Y, 0.24f);
  }
  ASSERT_EQ(read[0].Points.size(), read[1].Points.size());
  const int32_t cols = read[0].N;
  for (size_t i = 0; i < read[0].Points.size(); ++i) {
    // The mirror runs each row backwards.
    const size_t row = i / cols, col = i % cols;
    const T3DCoordinate& p = read[0].Points[row * cols + (cols - 1 - col)];
    ExpectPoint(read[1].Points[i], {p.X, -p.Y, p.Z});
  }

  // A developed plate: its outline as a flat polyline on the layer's name.
  testnets::TPlateSurface plateSurface(testnets::Faceted(testnets::Strip(3, [](int32_t Row, int32_t I) {
    return T3DCoordinate{static_cast<float>(Row * 2.0), static_cast<float>(I), static_cast<float>(0.25 * I * I)};
  })));
  plateSurface.Layer->SetName("Shell");
  plateSurface.Layer->SetColor(0xFF0000);
  std::unique_ptr<TNavoDevelopedPatch> plate = plateSurface.Develop();
  read = ListEntitiesWithEzdxf(WrittenInBothLocales([&](std::vector<std::string>& Strings) { plate->SaveToDXF(Strings); }));
  const auto chains = plate->BoundaryChains();
  ASSERT_EQ(read.size(), chains.size());
  ASSERT_FALSE(chains.empty());
  EXPECT_EQ(read[0].Mode, "AcDb2dPolyline");
  EXPECT_EQ(read[0].Layer, "Shell");
  EXPECT_EQ(read[0].Color, FindDXFColorIndex(0xFF0000));
  ASSERT_EQ(read[0].Points.size(), chains[0].size());
  for (size_t i = 0; i < chains[0].size(); ++i) {
    const T3DCoordinate p = plate->GetPlatePoint(plate->IndexOfPoint(chains[0][i]));
    ExpectPoint(read[0].Points[i], {p.X, p.Y, 0});
  }
}

}  // namespace
}  // namespace navo
