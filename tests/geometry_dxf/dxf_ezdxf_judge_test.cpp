// ezdxf as the judge of the DXF drawings: it reads every file the drawing model writes
// without audit errors or fixes and finds the same entities, and the reader places what
// ezdxf writes (R12 and R2000, blocks, object coordinate systems) where ezdxf does.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "exchange/model_files/dxf_grid.h"
#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf/dxf_object.h"
#include "geometry_dxf/dxf_fixtures.h"
#include "model/display.h"
#include "model/preferences.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

constexpr const char* kLineWorkScript = R"(
import sys, ezdxf
path = open(sys.argv[1]).read().strip()
doc = ezdxf.new()
block = doc.blocks.new(name="MARK")
block.add_line((100, 100), (200, 200))
m = doc.modelspace()
m.add_line((1, 2, 3), (4, 5, 6))
m.add_lwpolyline([(0, 0), (2, 0), (2, 1)], close=True)
m.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 1, 3)])
m.add_arc((0, 0), 1, 0, 90)
m.add_text("text")
m.add_blockref("MARK", (0, 0))
doc.saveas(path)
print("written")
)";

std::vector<std::string> Types(const TNavoDXFLayer& Layer) {
  std::vector<std::string> types;
  for (const auto& entity : Layer.FEntities) types.push_back(entity->GetTypeName());
  return types;
}

TEST(DXFEzdxfJudge, TheReaderTakesEveryEntityOfAnEzdxfDrawingWithItsBlock) {
  test::ScratchFolder folder("navo_dxf_reader");
  const std::string path = (folder.Path() / "lines.dxf").string();
  std::string output;
  ASSERT_TRUE(test::RunPython(kLineWorkScript, path, output));
  TNavoDXFObject drawing(path);
  TNavoNotices notices;
  ASSERT_EQ(drawing.LoadFromFile(notices), TNavoDXFReadStatus::Read);
  EXPECT_TRUE(notices.Empty()) << notices.Items().front().Text;
  const TNavoDXFLayer* layer = drawing.FindLayer("0");
  EXPECT_EQ(Types(*layer), (std::vector<std::string>{"LINE", "POLYLINE", "POLYLINE", "ARC", "TEXT", "INSERT"}));
  const auto& line = dynamic_cast<const TNavoDXFLine&>(*layer->GetEntity(0));
  EXPECT_EQ(line.StartPoint(), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(line.EndPoint(), (T3DCoordinate{4, 5, 6}));
  const auto& light = dynamic_cast<const TNavoDXFPolyline&>(*layer->GetEntity(1));
  EXPECT_TRUE(light.Closed());
  EXPECT_EQ(light.FPoints, (std::vector<T3DCoordinate>{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
  EXPECT_EQ(dynamic_cast<const TNavoDXFPolyline&>(*layer->GetEntity(2)).FPoints,
            (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 1, 1}, {2, 1, 3}}));
  EXPECT_EQ(dynamic_cast<const TNavoDXFText&>(*layer->GetEntity(4)).Text(), "text");
  const auto& insert = dynamic_cast<const TNavoDXFInsert&>(*layer->GetEntity(5));
  ASSERT_NE(insert.Block(), nullptr);
  EXPECT_EQ(insert.Block()->Count(), 1);
  // The empty model- and paper-space blocks are not kept.
  EXPECT_EQ(drawing.Blocks().size(), 1u);
}

// Audit counts, then per entity: type, layer, colour and, for polylines, their kind,
// closed flag and vertex count.
constexpr const char* kListScript = R"(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(open(sys.argv[1]).read().strip())
print("audit", len(auditor.errors), len(auditor.fixes))
for e in auditor.errors + auditor.fixes:
    print("#", e.message)
for layer in doc.layers:
    if layer.dxf.name not in ("0", "Defpoints"):
        print("layer", layer.dxf.name, layer.dxf.color)
for e in doc.modelspace():
    words = [e.dxftype(), e.dxf.layer, str(e.dxf.color)]
    if e.dxftype() == "POLYLINE":
        kind = "mesh" if e.is_polygon_mesh else "faces" if e.is_poly_face_mesh else "3d" if e.is_3d_polyline else "2d"
        words += [kind, str(int(e.is_closed)), str(len(e.vertices))]
    if e.dxftype() == "INSERT":
        words += [e.dxf.name, str(len(e.attribs))] + [a.dxf.tag + "=" + a.dxf.text for a in e.attribs]
    print(" ".join(words))
)";

// What ezdxf should list for Drawing.
std::string Expected(const TNavoDXFObject& Drawing, bool Save2D) {
  std::ostringstream out;
  out << "audit 0 0\n";
  for (int32_t i = 0; i < Drawing.NumberOfLayers(); ++i) {
    const TNavoDXFLayer* layer = Drawing.GetLayer(i);
    if (layer->Count() == 0) continue;
    const int32_t index = layer->ColorIndex() == 255 ? 7 : layer->ColorIndex();
    out << "layer " << layer->Name() << " " << (layer->Off() ? -index : index) << "\n";
  }
  for (int32_t i = 0; i < Drawing.NumberOfLayers(); ++i)
    for (const auto& e : Drawing.GetLayer(i)->FEntities) {
      out << e->GetTypeName() << " " << Drawing.GetLayer(i)->Name() << " " << (e->ColorIndex() < 0 ? 0 : e->ColorIndex());
      if (const auto* mesh = dynamic_cast<const TNavoDXFPolygonMesh*>(e.get()))
        out << " mesh 0 " << mesh->NumberOfVertices();
      else if (const auto* faces = dynamic_cast<const TNavoDXFPolyFaceMesh*>(e.get()))
        out << " faces 0 " << faces->NumberOfVertices() + faces->NumberOfFaces();
      else if (const auto* p = dynamic_cast<const TNavoDXFPolyline*>(e.get());
               p != nullptr && e->GetTypeName() == "POLYLINE")
        out << (Save2D ? " 2d " : " 3d ") << p->Closed() << " " << p->NumberOfVertices();
      if (const auto* insert = dynamic_cast<const TNavoDXFInsert*>(e.get())) {
        out << " " << insert->BlockName() << " " << insert->NumberOfAttribs();
        for (int32_t k = 0; k < insert->NumberOfAttribs(); ++k)
          out << " " << insert->Attrib(k).TagString() << "=" << insert->Attrib(k).Text();
      }
      out << "\n";
    }
  return out.str();
}

TEST(DXFEzdxfJudge, EzdxfReadsTheDrawingsWeWriteIn3DAnd2D) {
  test::ScratchFolder folder("navo_dxf_judge");
  const std::unique_ptr<TNavoDXFObject> drawing = test::EveryKind();
  // A merged polyline (no colour of its own) too.
  drawing->GetLayer(0)->FEntities.push_back(
      std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>{{0, 0, 0}, {5, 5, 0}}, kDXFNoColor, false));
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "2D" : "3D");
    drawing->SetFileName((folder.Path() / (flat ? "flat" : "solid")).string());
    std::string message;
    ASSERT_TRUE(drawing->SaveToFile(flat, &message)) << message;
    std::string output;
    ASSERT_TRUE(test::RunPython(kListScript, drawing->FileName(), output));
    EXPECT_EQ(output, Expected(*drawing, flat));
  }
}

// Write, read, write: the same bytes, layer names as written whatever their case, and
// ezdxf finds those names; a letter a name may not hold becomes one "_" whatever its bytes.
TEST(DXFEzdxfJudge, LayerNamesComeBackAsWrittenFromFileToFile) {
  test::ScratchFolder folder("navo_dxf_layer_names");
  TNavoDXFObject drawing;
  const std::vector<std::string> names{"Notes", "Tank1A", "WALL", "d\xC3\xBCse"};
  for (size_t i = 0; i < names.size(); ++i) {
    TNavoDXFLayer* layer = drawing.AddLayer(std::make_unique<TNavoDXFLayer>(names[i]));
    layer->AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{0, 0, float(i)}, T3DCoordinate{1, 0, float(i)}));
  }
  EXPECT_EQ(drawing.GetLayer(3)->Name(), "d_se");
  EXPECT_EQ(TNavoDXFLayer("\xE6\x97\xA5\xE6\x9C\xAC-\xF0\x9F\x9A\xA2.1").Name(), "__-__1");
  drawing.SetFileName((folder.Path() / "first.dxf").string());
  std::string message;
  ASSERT_TRUE(drawing.SaveToFile(false, &message)) << message;
  TNavoDXFObject read(drawing.FileName());
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromFile(notices), TNavoDXFReadStatus::Read);
  ASSERT_EQ(read.NumberOfLayers(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(read.GetLayer(i)->Name(), drawing.GetLayer(i)->Name());
  EXPECT_EQ(read.FindLayer("notes"), read.GetLayer(0));
  read.SetFileName((folder.Path() / "second.dxf").string());
  ASSERT_TRUE(read.SaveToFile(false, &message)) << message;
  const auto bytes = [](const std::string& Name) {
    std::ifstream in(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(bytes(read.FileName()), bytes(drawing.FileName()));
  std::string output;
  ASSERT_TRUE(test::RunPython(kListScript, read.FileName(), output));
  for (const char* name : {"Notes", "Tank1A", "WALL", "d_se"})
    EXPECT_NE(output.find(std::string("\nLINE ") + name + " "), std::string::npos) << output;
}

// Per entity of each version's model space, the world points ezdxf finds.
constexpr const char* kPlacesScript = R"(
import sys, ezdxf
from ezdxf.math import Vec3
folder = open(sys.argv[1]).read().strip()
def show(points):
    print(" ".join("%.9g,%.9g,%.9g" % tuple(p) for p in points))
for version in ("R12", "R2000"):
    doc = ezdxf.new(version)
    block = doc.blocks.new(name="B", base_point=(1, 0, 0))
    block.add_point((2, 0, 0))
    m = doc.modelspace()
    m.add_blockref("B", (10, 0, 0), dxfattribs={"rotation": 90})
    m.add_blockref("B", (3, 4, 5), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 0.5, "extrusion": (0, 0.6, 0.8)})
    m.add_point((1, 2, 3))
    m.add_line((1, 2, 3), (4, 5, 6), dxfattribs={"color": 3})
    m.add_circle((1, 2, 0), 0.5, dxfattribs={"extrusion": (0, 0, -1)})
    m.add_arc((1, 2, 3), 2, 30, 120, dxfattribs={"extrusion": (0.6, 0, 0.8)})
    m.add_text("T", dxfattribs={"insert": (1, 2, 0), "extrusion": (0, 0, -1)})
    m.add_polyline2d([(0, 0), (1, 0), (1, 1)], dxfattribs={"extrusion": (0, 0.6, 0.8), "elevation": (0, 0, 2)})
    m.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 1, 3)])
    m.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    m.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"extrusion": (0, 0, -1)})
    if version != "R12":
        m.add_lwpolyline([(0, 0), (2, 0), (2, 1)], dxfattribs={"extrusion": (0, 0, -1), "elevation": 1.5})
    doc.saveas(folder + "/" + version + ".dxf")
    for e in m:
        t = e.dxftype()
        if t == "INSERT":
            show([v.dxf.location for v in e.virtual_entities()])
        elif t == "POINT":
            show([e.dxf.location])
        elif t == "LINE":
            show([e.dxf.start, e.dxf.end])
        elif t in ("CIRCLE", "ARC"):
            show(e.vertices([e.dxf.start_angle if t == "ARC" else 0, 90]))
        elif t == "TEXT":
            show([e.ocs().to_wcs(e.dxf.insert)])
        elif t == "POLYLINE" and e.is_2d_polyline:
            z = e.dxf.elevation.z
            show([e.ocs().to_wcs(Vec3(v.dxf.location.x, v.dxf.location.y, z)) for v in e.vertices])
        elif t == "POLYLINE":
            show([v.dxf.location for v in e.vertices])
        elif t == "3DFACE":
            show(e.wcs_vertices())
        elif t == "SOLID":
            show(e.wcs_vertices())
        elif t == "LWPOLYLINE":
            show(e.vertices_in_wcs())
)";

// The world points of an entity as the drawing model gives them, in ezdxf's terms.
std::vector<T3DCoordinate> WorldPoints(const TNavoDXFEntity& Entity) {
  const std::string type = Entity.GetTypeName();
  if (type == "INSERT" || type == "POINT" || type == "TEXT") {
    T3DCoordinate min{1e8f, 1e8f, 1e8f}, max{-1e8f, -1e8f, -1e8f};
    Entity.Extents(min, max);
    return {min};
  }
  TNavoDXFSplines splines;
  Entity.ConvertToSpline(splines);
  std::vector<T3DCoordinate> points;
  if (splines.empty()) return points;
  for (int32_t k = 0; k < splines[0]->NumberOfPoints(); ++k) points.push_back(splines[0]->Points(k));
  if (type == "CIRCLE" || type == "ARC") {
    // The start and the point at 90°: the circle's spline runs in steps of 10°.
    const auto& circle = dynamic_cast<const TNavoDXFCircle&>(Entity);
    return {points.front(), type == "CIRCLE" ? points[9] : points[static_cast<size_t>(std::lrint((90 - circle.FAngle1) / ((circle.FAngle2 - circle.FAngle1) / double(points.size() - 1))))]};
  }
  // A closed polyline's spline comes back to its start.
  const auto* polyline = dynamic_cast<const TNavoDXFPolyline*>(&Entity);
  if (polyline != nullptr && polyline->Closed()) points.pop_back();
  return points;
}

TEST(DXFEzdxfJudge, TheReaderPlacesWhatEzdxfWritesWhereEzdxfDoes) {
  test::ScratchFolder folder("navo_dxf_places");
  std::string output;
  ASSERT_TRUE(test::RunPython(kPlacesScript, folder.Path().string(), output));
  std::istringstream lines(output);
  for (const char* version : {"R12", "R2000"}) {
    SCOPED_TRACE(version);
    TNavoDXFObject drawing((folder.Path() / (std::string(version) + ".dxf")).string());
    TNavoNotices notices;
    ASSERT_EQ(drawing.LoadFromFile(notices), TNavoDXFReadStatus::Read);
    EXPECT_TRUE(notices.Empty()) << notices.Items().front().Text;
    const TNavoDXFLayer* layer = drawing.FindLayer("0");
    for (const auto& entity : layer->FEntities) {
      SCOPED_TRACE(entity->GetTypeName());
      std::string line;
      ASSERT_TRUE(std::getline(lines, line));
      std::istringstream words(line);
      std::vector<T3DCoordinate> expected;
      double x, y, z;
      char comma;
      while (words >> x >> comma >> y >> comma >> z) expected.push_back({float(x), float(y), float(z)});
      const std::vector<T3DCoordinate> points = WorldPoints(*entity);
      ASSERT_EQ(points.size(), expected.size()) << line;
      for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].X, expected[k].X, 1e-6) << line;
        EXPECT_NEAR(points[k].Y, expected[k].Y, 1e-6) << line;
        EXPECT_NEAR(points[k].Z, expected[k].Z, 1e-6) << line;
      }
    }
  }
  std::string rest;
  EXPECT_FALSE(std::getline(lines, rest)) << rest;
}

// Audit counts, then per entity of the file: type, layer, colour and, for polylines,
// their kind, closed flag and vertex count.
constexpr const char* kExportScript = R"(
import sys
from ezdxf import recover
for path in open(sys.argv[1]).read().split():
    doc, auditor = recover.readfile(path)
    print("file", len(auditor.errors), len(auditor.fixes))
    for e in auditor.errors + auditor.fixes:
        print("#", e.message)
    for e in doc.modelspace():
        words = [e.dxftype(), e.dxf.layer, str(e.dxf.color)]
        if e.dxftype() == "POLYLINE":
            kind = "mesh" if e.is_polygon_mesh else "faces" if e.is_poly_face_mesh else "3d" if e.is_3d_polyline else "2d"
            words += [kind, str(int(e.is_closed)), str(len(e.vertices))]
        print(" ".join(words))
)";

// The same list read from our own file's groups.
std::string ListOf(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  std::ostringstream out;
  out << "file 0 0\n";
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] != "0" || lines[i + 1] == "SECTION" || lines[i + 1] == "ENDSEC" || lines[i + 1] == "EOF" ||
        lines[i + 1] == "VERTEX" || lines[i + 1] == "SEQEND")
      continue;
    std::string layer, color = "256";
    int flags = 0, vertices = 0;
    size_t k = i + 2;
    for (; k + 1 < lines.size() && lines[k] != "0"; k += 2) {
      if (lines[k] == "8") layer = lines[k + 1];
      if (lines[k] == "62") color = lines[k + 1];
      if (lines[k] == "70") flags = std::stoi(lines[k + 1]);
    }
    out << lines[i + 1] << " " << layer << " " << color;
    if (lines[i + 1] == "POLYLINE") {
      for (; k + 1 < lines.size() && lines[k + 1] != "SEQEND"; k += 2) vertices += lines[k] == "0";
      const char* kind = flags & 16 ? "mesh" : flags & 64 ? "faces" : flags & 8 ? "3d" : "2d";
      out << " " << kind << " " << (flags & 1) << " " << vertices;
    }
    out << "\n";
  }
  return out.str();
}

TEST(DXFEzdxfJudge, EzdxfReadsEveryExport) {
  ScopedHeadlessUi ui;
  test::ScratchFolder folder("navo_dxf_exports");
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TNavoScriptedEditDialogs dialogs;
  edit.SetDialogs(&dialogs);
  test::BuildCreasedBoxBarge(ship, 10, 2.5f, 0.5f);
  for (const float x : {2.5f, 5.0f}) Intersection_Add(edit, fiStation, x);
  Intersection_Add(edit, fiWaterline, 0.25f);
  Intersection_Add(edit, fiButtock, 0.6f);
  Intersection_Add(edit, fiDiagonal, 0.5f);
  ship.Display().SetShowStations(true);
  ship.Display().SetShowButtocks(true);
  ship.Display().SetShowWaterlines(true);
  ship.Display().SetShowDiagonals(true);
  ship.Display().SetModelView(mvBoth);
  ship.Preferences().SetExportDirectory(folder.Path().string());
  TNavoDXFExport2DInput flat;
  flat.ExportDirectory = folder.Path().string();
  flat.Unit = 2;  // millimetres, in steps of 100 mm
  flat.SegmentLength = 100;
  dialogs.DXFExport2DAnswers.push_back(flat);
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_2DPolylines());
  for (const char* name : {"lines.dxf", "faces.dxf", "grid.dxf"}) dialogs.FileNameAnswers.push_back(folder.File(name));
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_3DPolylines());
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_Faces());
  ASSERT_TRUE(edit.Exchange().File_ExportDXF_Mastership());
  std::string paths, expected;
  for (const char* name : {"stations.dxf", "buttocks.dxf", "waterlines.dxf", "lines.dxf", "faces.dxf", "grid.dxf"}) {
    paths += folder.File(name) + "\n";
    std::ifstream file(folder.File(name), std::ios::binary);
    expected += ListOf({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
  }
  std::string output;
  ASSERT_TRUE(test::RunPython(kExportScript, paths, output));
  EXPECT_EQ(output, expected);
  EXPECT_NE(expected.find(" 3d 0 "), std::string::npos);
  EXPECT_NE(expected.find(" 2d 0 "), std::string::npos);
}

}  // namespace
}  // namespace navo
