// Output of developed plates: marking lines, DXF read back by ezdxf, boundary text,
// dimension labels, picking and the drawing through the test viewport.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale>
#include <numbers>
#include <set>
#include <sstream>

#include "geometry/curves/spline.h"
#include "geometry/dxf_text.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "support/dxf_file.h"
#include "support/python_judge.h"
#include "geometry_subdivision/developed_plate_nets.h"
#include "platform/recording_canvas.h"
#include "support/scoped_locale.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using testnets::Faceted;
using testnets::Strip;
using testnets::TPlateSurface;

// A cylinder strip of radius 2 around the X axis, a quarter turn in 6 facets (3.13 round
// the polygon), 4 long.
testnets::TNet CylinderStrip() {
  return Faceted(Strip(6, [](int32_t Row, int32_t I) {
    const double phi = 0.2 + std::numbers::pi / 2 * I / 6;
    return T3DCoordinate{static_cast<float>(Row * 4.0), static_cast<float>(2 * std::cos(phi)),
                         static_cast<float>(2 * std::sin(phi))};
  }));
}

using test::DXFFile;

constexpr char kPlateEzdxfScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    print(e.dxftype())
    print(e.dxf.layer)
    print(e.dxf.color, e.dxf.flags, len(e.vertices))
    for v in e.vertices:
        print(repr(v.dxf.location.x), repr(v.dxf.location.y))
)";

struct TReadPolyline {
  std::string Type, Layer;
  int Color = 0, Flags = 0;
  std::vector<std::pair<double, double>> Vertices;
};

std::vector<TReadPolyline> ReadPlateWithEzdxf(const std::vector<std::string>& Entries) {
  std::string output;
  std::vector<TReadPolyline> result;
  if (!test::RunPython(kPlateEzdxfScript, DXFFile(Entries), output)) return result;
  std::istringstream lines(output);
  lines.imbue(std::locale::classic());
  TReadPolyline polyline;
  size_t count = 0;
  while (std::getline(lines, polyline.Type) && std::getline(lines, polyline.Layer) &&
         lines >> polyline.Color >> polyline.Flags >> count) {
    polyline.Vertices.resize(count);
    for (auto& v : polyline.Vertices) lines >> v.first >> v.second;
    lines.ignore(1);  // the line break before the next entity
    result.push_back(polyline);
  }
  return result;
}

// The plate with a station through its middle, a waterline and a diagonal.
struct TMarkedStrip {
  TPlateSurface S{CylinderStrip()};
  std::unique_ptr<TNavoDevelopedPatch> Plate = S.Develop();
  TMarkedStrip() {
    Plate->SetName("Strip");
    Plate->IntersectPlane(T3DPlane{1, 0, 0, -1.2f}, 0x0000FF);                 // x = 1.2
    Plate->IntersectPlane(T3DPlane{0, 0, 1, -1.5f}, 0x00FF00);                 // z = 1.5
    Plate->IntersectPlane(T3DPlane{0, 0.7071f, 0.7071f, -1.2728f}, 0xFF0000);  // diagonal
    Plate->IntersectPlane(T3DPlane{0.6f, 0.8f, 0, -1.0f}, 0x000000);           // kept nowhere
  }
};

// Inside the plate's displayed box, which for this strip is its outline, within Margin.
bool InsideBox(const TNavoDevelopedPatch& Plate, const T3DCoordinate& P, float Margin) {
  T3DCoordinate min, max;
  Plate.Extents(min, max);
  return P.X >= min.X - Margin && P.X <= max.X + Margin && P.Y >= min.Y - Margin && P.Y <= max.Y + Margin;
}

TEST(DevelopedPlateOutput, PlanesSortIntoMarkingLinesThatLieOnThePlate) {
  TMarkedStrip m;
  TNavoDevelopedPatch& plate = *m.Plate;
  ASSERT_EQ(plate.Stations().size(), 1u);
  ASSERT_EQ(plate.Waterlines().size(), 1u);
  ASSERT_EQ(plate.Diagonals().size(), 1u);
  EXPECT_TRUE(plate.Buttocks().empty());
  EXPECT_EQ(plate.Stations()[0]->Color(), 0x0000FF);
  // The station runs across the strip 1.2 from its end: both ends on the outline's long
  // sides, every sample inside the outline, all at the same distance from the ends.
  T3DCoordinate min, max;
  plate.Extents(min, max);
  const auto samples = MarkingLineSamples(plate, *plate.Stations()[0]);
  ASSERT_GE(samples.size(), 2u);
  for (const T3DCoordinate& p : samples) {
    EXPECT_TRUE(InsideBox(plate, p, 1e-4f));
    EXPECT_NEAR(std::min(p.X - min.X, max.X - p.X), 1.2, 1e-4);
  }
  EXPECT_NEAR(std::fabs(samples.back().Y - samples.front().Y), max.Y - min.Y, 1e-4);
  for (const auto* list : {&plate.Waterlines(), &plate.Diagonals()}) {
    for (const T3DCoordinate& p : MarkingLineSamples(plate, *(*list)[0])) EXPECT_TRUE(InsideBox(plate, p, 1e-4f));
  }
  // A waterline on this strip is a line along it (a generator of the cylinder).
  const auto water = MarkingLineSamples(plate, *plate.Waterlines()[0]);
  EXPECT_NEAR(std::fabs(water.back().X - water.front().X), 4.0, 1e-4);
  EXPECT_NEAR(water.back().Y, water.front().Y, 1e-4);
}

// A station through a line of mesh points: the edges on that line lie in the plane and
// belong to two faces each; they make one straight line across the plate, not pieces
// doubling back on themselves.
TEST(DevelopedPlateOutput, PlaneThroughMeshPointsGivesOneLine) {
  TPlateSurface s(CylinderStrip());
  auto plate = s.Develop();
  plate->IntersectPlane(T3DPlane{1, 0, 0, -2.0f}, 0x0000FF);  // the mid points of the long edges
  ASSERT_EQ(plate->Stations().size(), 1u);
  TNavoSpline& line = *plate->Stations()[0];
  EXPECT_EQ(line.NumberOfPoints(), 13);  // 6 facets of 2 child faces: 13 points across
  T3DCoordinate min, max;
  plate->Extents(min, max);
  const auto samples = MarkingLineSamples(*plate, line);
  EXPECT_NEAR(std::fabs(samples.back().Y - samples.front().Y), max.Y - min.Y, 1e-4);
  for (const T3DCoordinate& p : samples) EXPECT_NEAR(p.X, 0.5 * (min.X + max.X), 1e-4);
}

TEST(DevelopedPlateOutput, DXFPolylinesReadBackByEzdxfInEveryLocale) {
  for (const char* localeName : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(localeName);
    test::TScopedLocale locale(localeName);
    if (!locale.Active()) continue;
    TMarkedStrip m;
    TNavoDevelopedPatch& plate = *m.Plate;
    plate.SetTranslation(T2DCoordinate{10.25f, -3.5f});
    std::vector<std::string> dxf;
    plate.SaveToDXF(dxf);
    for (const std::string& entry : dxf) EXPECT_EQ(entry.find(','), std::string::npos) << entry;
    const auto read = ReadPlateWithEzdxf(dxf);
    const auto chains = plate.BoundaryChains();
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(read.size(), 4u) << "python3-ezdxf is needed";
    EXPECT_EQ(read[0].Type, "POLYLINE");
    EXPECT_EQ(read[0].Layer, KeepAlphanumeric(m.S.Layer->Name()));  // a name DXF readers take
    EXPECT_EQ(read[0].Flags, 0);  // open
    ASSERT_EQ(read[0].Vertices.size(), chains[0].size());
    for (size_t i = 0; i < chains[0].size(); ++i) {
      const T3DCoordinate p = plate.GetPlatePoint(plate.IndexOfPoint(chains[0][i]));
      EXPECT_NEAR(read[0].Vertices[i].first, p.X, 5.0001e-5);
      EXPECT_NEAR(read[0].Vertices[i].second, p.Y, 5.0001e-5);
    }
    // The closed outline: 6 facets of 2 child edges each along both long sides, 2 child
    // edges at each end, and the first point again at the end.
    EXPECT_EQ(chains[0].size(), 2u * 12 + 2 * 2 + 1);
    EXPECT_EQ(chains[0].front(), chains[0].back());
    const char* layers[] = {"stations", "waterlines", "diagonals"};
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(read[k + 1].Layer, layers[k]);
      const auto& spline = k == 0 ? *plate.Stations()[0] : k == 1 ? *plate.Waterlines()[0] : *plate.Diagonals()[0];
      const auto samples = MarkingLineSamples(plate, const_cast<TNavoSpline&>(spline));
      ASSERT_EQ(read[k + 1].Vertices.size(), samples.size());
      for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(read[k + 1].Vertices[i].first, samples[i].X, 5.0001e-5);
        EXPECT_NEAR(read[k + 1].Vertices[i].second, samples[i].Y, 5.0001e-5);
      }
    }
    // Hidden marking lines stay out of the file.
    plate.ShowStations = false;
    plate.ShowWaterlines = false;
    dxf.clear();
    plate.SaveToDXF(dxf);
    EXPECT_EQ(ReadPlateWithEzdxf(dxf).size(), 2u);
  }
}

TEST(DevelopedPlateOutput, BoundaryTextStartsAtTheSmallestCoordinates) {
  for (const char* localeName : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(localeName);
    test::TScopedLocale locale(localeName);
    if (!locale.Active()) continue;
    TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
    auto plate = s.Develop();
    plate->SetName("Plate A");
    plate->SetTranslation(T2DCoordinate{5, 7});
    std::vector<std::string> text{"before"};
    plate->SaveToTextFile(text);
    ASSERT_EQ(text.size(), 3u + 9u);
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[2], "Boundary coordinates for: Plate A");
    std::vector<std::string> lines(text.begin() + 3, text.end());
    EXPECT_EQ(lines.front(), lines.back());  // closed
    std::set<std::string> seen(lines.begin(), lines.end());
    for (const char* corner : {"0.000 0.000", "3.000 0.000", "3.000 1.000", "0.000 1.000", "1.500 0.000",
                               "1.500 1.000", "0.000 0.500", "3.000 0.500"}) {
      EXPECT_EQ(seen.count(corner), 1u) << corner;
    }
  }
}

// A mirrored plate writes every outline twice, the second time in its mirror positions,
// and its text gives the mirror chain after an empty line.
TEST(DevelopedPlateOutput, MirroredPlateWritesBothHalves) {
  TPlateSurface t(Faceted(Strip(2, [](int32_t Row, int32_t I) {
                    return T3DCoordinate{0.0f, Row * 1.5f, static_cast<float>(I) * 0.5f};
                  })),
                  true);
  std::vector<std::unique_ptr<TNavoDevelopedPatch>> plates;
  t.Layer->Unroll(plates);
  ASSERT_EQ(plates.size(), 1u);
  TNavoDevelopedPatch& plate = *plates[0];
  ASSERT_TRUE(plate.Mirror());
  std::vector<std::string> dxf;
  plate.SaveToDXF(dxf);
  const auto read = ReadPlateWithEzdxf(dxf);
  ASSERT_EQ(read.size(), 2u) << "python3-ezdxf is needed";
  const auto chain = plate.BoundaryChains().front();
  ASSERT_EQ(read[1].Vertices.size(), chain.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    const T3DCoordinate m = plate.GetMirroredPlatePoint(plate.IndexOfPoint(chain[i]));
    EXPECT_NEAR(read[1].Vertices[i].first, m.X, 5.0001e-5);
    EXPECT_NEAR(read[1].Vertices[i].second, m.Y, 5.0001e-5);
  }
  // Together the halves span the full transom, 3 wide: the origin of the text is the
  // smallest coordinate over both, so the largest X or Y written is 3.000.
  std::vector<std::string> text;
  plate.SaveToTextFile(text);
  ASSERT_EQ(text.size(), 2u + chain.size() + 1u + chain.size());
  EXPECT_EQ(text[2 + chain.size()], "");
  double largest = 0.0;
  for (size_t i = 2; i < text.size(); ++i) {
    if (text[i].empty()) continue;
    std::istringstream numbers(text[i]);
    numbers.imbue(std::locale::classic());
    double x = 0, y = 0;
    numbers >> x >> y;
    EXPECT_GE(x, 0.0);
    EXPECT_GE(y, 0.0);
    largest = std::max({largest, x, y});
  }
  EXPECT_NEAR(largest, 3.0, 0.0011);

  // A marking line of a mirrored plate comes with its mirror image: together they cross
  // the full transom, each half from the centre line out.
  plate.IntersectPlane(T3DPlane{0, 0, 1, -0.25f}, 0x00FF00);
  ASSERT_EQ(plate.Waterlines().size(), 2u);
  const auto half = MarkingLineSamples(plate, *plate.Waterlines()[0]);
  const auto image = MarkingLineSamples(plate, *plate.Waterlines()[1]);
  auto length = [](const std::vector<T3DCoordinate>& L) {
    return std::hypot(L.back().X - L.front().X, L.back().Y - L.front().Y);
  };
  EXPECT_NEAR(length(half), 1.5, 1e-4);
  EXPECT_NEAR(length(image), 1.5, 1e-4);
  // They meet on the centre line.
  const bool meet = std::hypot(half.front().X - image.front().X, half.front().Y - image.front().Y) < 1e-4 ||
                    std::hypot(half.back().X - image.back().X, half.back().Y - image.back().Y) < 1e-4;
  EXPECT_TRUE(meet);
}

// The recorded text outputs.
std::vector<std::string> Texts(const TRecordingCanvas& Canvas) {
  std::vector<std::string> texts;
  for (const auto& r : Canvas.RecordsOf(TCanvasCall::TextOut)) texts.push_back(r.Text);
  return texts;
}

TEST(DevelopedPlateOutput, DimensionLabelsAtGridCrossingsAndCorners) {
  TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
  auto plate = s.Develop();
  plate->SetName("P");
  T3DCoordinate min, max;
  plate->Extents(min, max);
  // Displayed from (0.25, 0.25) to (3.25, 1.25), off the grid lines.
  plate->SetTranslation(T2DCoordinate{0.25f - min.X, 0.25f - min.Y});
  plate->ShowPartName = false;
  TNavoTestViewport viewport(400, 200);
  viewport.ModelMin = T3DCoordinate{0, 0, 0};
  viewport.ModelMax = T3DCoordinate{3, 1, 0};
  plate->Draw(viewport);
  const auto texts = Texts(viewport.Canvas());
  std::multiset<std::string> grid, corners;
  for (const std::string& t : texts) (t.front() == '(' ? corners : grid).insert(t);
  // The long sides (two edges each, 0.25..1.75 and 1.75..3.25) cross X = 1, 2 and 3 and
  // are labelled with their Y; the short sides (0.25..0.75 and 0.75..1.25) cross Y = 1
  // and are labelled with their X.
  EXPECT_EQ(grid.size(), 8u);
  EXPECT_EQ(grid.count("250"), 3u + 1u);
  EXPECT_EQ(grid.count("1250"), 3u);
  EXPECT_EQ(grid.count("3250"), 1u);
  EXPECT_EQ(corners.size(), 4u);
  for (const char* label : {"(250 / 250)", "(3250 / 250)", "(3250 / 1250)", "(250 / 1250)"}) {
    EXPECT_EQ(corners.count(label), 1u) << label;
  }
  // A grid that is zero, negative or far too fine for the plate labels only the corners.
  for (const float spacing : {0.0f, -1.0f, 1e-9f}) {
    plate->SetXGrid(spacing);
    plate->SetYGrid(spacing);
    viewport.Canvas().ClearRecords();
    plate->Draw(viewport);
    EXPECT_EQ(Texts(viewport.Canvas()).size(), 4u) << spacing;
  }
  plate->SetXGrid(1.0f);
  plate->SetYGrid(1.0f);
  // Imperial units: feet and inches.
  plate->SetUnits(fuImperial_FT);
  viewport.Canvas().ClearRecords();
  plate->Draw(viewport);
  const auto imperial = Texts(viewport.Canvas());
  EXPECT_NE(std::find(imperial.begin(), imperial.end(), "(3' 3.0'' / 0' 3.0'')"), imperial.end());
}

// With only ShowSolid the faces are filled with the pen in the fill colour, so no mesh
// shows, and the boundary is drawn in the line colour. Submerged faces take the surface's
// underwater colour only while ShadeSubmerged is set.
TEST(DevelopedPlateOutput, SolidFacesAndSubmergedShading) {
  TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
  s.Layer->SetColor(0x204060);                     // R 0x60, G 0x40, B 0x20
  const TColor fill = 0x23466A, line = 0x1D3A56;  // × 1.1 and × 0.9, rounded
  s.S.WaterlinePlane = T3DPlane{0, 0, 1, -1.0f};  // z = 1: the plate lies below
  s.S.UnderWaterColor = 0x0000AA;
  auto plate = s.Develop();
  plate->ShowInteriorEdges = false;
  plate->ShowDimensions = false;
  plate->ShowPartName = false;
  plate->ShowStations = plate->ShowButtocks = plate->ShowWaterlines = plate->ShowDiagonals = false;
  TNavoTestViewport viewport(400, 200);
  viewport.View = fvPlan;
  for (const bool shade : {false, true}) {
    SCOPED_TRACE(shade);
    plate->ShadeSubmerged = shade;
    viewport.Canvas().ClearRecords();
    plate->Draw(viewport);
    const auto polygons = viewport.Canvas().RecordsOf(TCanvasCall::Polygon);
    // Four quadrilateral faces, or their eight fan triangles when shaded.
    ASSERT_EQ(polygons.size(), shade ? 8u : 4u);
    for (const auto& r : polygons) {
      const TColor expected = shade ? 0x0000AA : fill;
      EXPECT_EQ(r.Brush.Color(), expected);
      EXPECT_EQ(r.Pen.Color, expected);
      EXPECT_EQ(r.Brush.Style(), bsSolid);
    }
    const auto lines = viewport.Canvas().RecordsOf(TCanvasCall::LineTo);
    ASSERT_EQ(lines.size(), plate->BoundaryEdges().size());
    for (const auto& r : lines) EXPECT_EQ(r.Pen.Color, line);
  }
}

TEST(DevelopedPlateOutput, PickingMeasuresToTheNearestEdge) {
  TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
  auto plate = s.Develop();
  TNavoTestViewport viewport(400, 200);
  viewport.View = fvPlan;
  viewport.Scale = 50;
  const T3DCoordinate a = plate->GetPlatePoint(0);
  const TPoint pixel = viewport.Project(a);
  EXPECT_EQ(plate->DistanceToCursor(pixel.X, pixel.Y, viewport), 0);
  TNavoDevelopedPatch empty(s.Layer);
  EXPECT_EQ(empty.DistanceToCursor(0, 0, viewport), 1000000);
}

// Paints the recorded calls with QPainter, for a person to look at.
void Replay(const TRecordingCanvas& Canvas, QImage& Image) {
  // Text painting needs the application's font database.
  static int argc = 1;
  static char name[] = "test_geometry_subdivision";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) static QGuiApplication application(argc, argv);
  QPainter painter(&Image);
  auto color = [](TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); };
  for (const TCanvasRecord& r : Canvas.Records) {
    QPen pen(color(r.Pen.Color));
    pen.setWidth(r.Pen.Width);
    if (r.Pen.Style == psDot) pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(r.Brush.Style() == bsClear ? QBrush(Qt::NoBrush) : QBrush(color(r.Brush.Color())));
    QPolygon polygon;
    for (const TPoint& p : r.Points) polygon << QPoint(p.X, p.Y);
    switch (r.Call) {
      case TCanvasCall::LineTo:
        if (r.Points.size() == 2) painter.drawLine(polygon[0], polygon[1]);
        break;
      case TCanvasCall::Polyline:
        painter.drawPolyline(polygon);
        break;
      case TCanvasCall::Polygon:
        painter.drawPolygon(polygon);
        break;
      case TCanvasCall::Rectangle:
        painter.drawRect(QRect(polygon[0], polygon[1]).adjusted(0, 0, -1, -1));
        break;
      case TCanvasCall::TextOut:
        painter.setPen(color(r.Font.Color));
        painter.drawText(polygon[0] + QPoint(0, 10), QString::fromStdString(r.Text));
        break;
      default:
        break;
    }
  }
}

TEST(DevelopedPlateOutput, DrawsTheStripWithItsMarkingLines) {
  TMarkedStrip m;
  TNavoDevelopedPatch& plate = *m.Plate;
  m.S.Layer->SetColor(0x60A0D0);
  m.S.S.WaterlinePlane = T3DPlane{0, 0, 1, -1.2f};
  m.S.S.UnderWaterColor = 0x804020;
  TNavoTestViewport viewport(640, 360);
  viewport.View = fvPlan;
  viewport.Scale = 100;
  plate.Extents(viewport.ModelMin, viewport.ModelMax);
  plate.SetXGrid(0.5f);
  plate.SetYGrid(0.5f);
  plate.ShowBoundingBox = true;
  plate.Draw(viewport);
  const TRecordingCanvas& canvas = viewport.Canvas();
  // Submerged shading: the waterline splits some triangles, so both colours fill.
  bool under = false, above = false;
  for (const auto& r : canvas.RecordsOf(TCanvasCall::Polygon)) {
    under |= r.Brush.Color() == 0x804020;
    above |= r.Brush.Color() == 0x60A0D0;
  }
  EXPECT_TRUE(under);
  EXPECT_TRUE(above);
  // The three marking lines in their colours.
  const auto lines = canvas.RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Pen.Color, 0x0000FF);
  EXPECT_EQ(lines[1].Pen.Color, 0x00FF00);
  EXPECT_EQ(lines[2].Pen.Color, 0xFF0000);
  const auto texts = Texts(canvas);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Strip"), texts.end());
  EXPECT_EQ(canvas.RecordsOf(TCanvasCall::Rectangle).size(), 2u);  // name box and bounding box

  QImage image(640, 360, QImage::Format_RGB32);
  image.fill(Qt::white);
  Replay(canvas, image);
  const std::filesystem::path folder = std::filesystem::path(NAVO_BINARY_DIR) / "pictures";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image.save(QString::fromStdString((folder / "developed_cylinder_strip.png").string())));

  // Without faces and interior edges the outline is drawn in the line colour.
  plate.ShowSolid = false;
  plate.ShowInteriorEdges = false;
  viewport.Canvas().ClearRecords();
  plate.Draw(viewport);
  EXPECT_EQ(viewport.Canvas().CountOf(TCanvasCall::Polygon), 0u);
  size_t outline = 0;
  for (const auto& r : viewport.Canvas().RecordsOf(TCanvasCall::LineTo)) {
    outline += r.Pen.Color == 0x5690BB ? 1 : 0;  // 0.9 × (0xD0, 0xA0, 0x60) = (187, 144, 86)
  }
  EXPECT_EQ(outline, plate.BoundaryEdges().size());
}

}  // namespace
}  // namespace navo
