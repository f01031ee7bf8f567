// Layers and control faces written as DXF and read back by ezdxf: polygon meshes over the
// subdivided points of rectangular patches, 3D faces for the rest, mirrors, locales.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/color_rules.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_patches.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/dxf_file.h"
#include "support/python_judge.h"
#include "support/scoped_locale.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"

namespace navo {
namespace {

using test::DXFFile;

// For each entity the script prints its type, its layer, one line of header values and then one
// line per point. A 3D face fills the mode and the two mesh counts with its type and zeros, so
// that both kinds have the same layout and one reader can parse them.
constexpr char kEzdxfScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    print(t)
    print(e.dxf.layer)
    if t == 'POLYLINE':
        points = [v.dxf.location for v in e.vertices]
        print(e.dxf.color, e.get_mode(), e.dxf.m_count, e.dxf.n_count, len(points))
    else:
        points = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        print(e.dxf.color, t, 0, 0, len(points))
    for p in points:
        print(repr(p.x), repr(p.y), repr(p.z))
)";

// One entity as the script prints it. M and N are the mesh counts of a polygon mesh and stay 0 for
// a 3D face, whose Points are its four corners.
struct TReadEntity {
  std::string Type, Layer, Mode;
  int Color = 0, M = 0, N = 0;
  std::vector<T3DCoordinate> Points;
};

// Reads the script's output in exactly the order it prints. If Python cannot run the script the
// result is empty, which the callers notice through their checks of the entity count.
std::vector<TReadEntity> ReadWithEzdxf(const std::vector<std::string>& Entries) {
  std::string output;
  std::vector<TReadEntity> result;
  if (!test::RunPython(kEzdxfScript, DXFFile(Entries), output)) return result;
  std::istringstream lines(output);
  // The numbers come with a decimal point whatever locale a test has set, so the stream must not
  // take over the global one.
  lines.imbue(std::locale::classic());
  TReadEntity e;
  size_t count = 0;
  // Type and layer are read as whole lines because a layer name may contain spaces, as "Hull
  // plating" does.
  while (std::getline(lines, e.Type) && std::getline(lines, e.Layer) && lines >> e.Color >> e.Mode >> e.M >> e.N >> count) {
    e.Points.resize(count);
    for (auto& p : e.Points) {
      double x, y, z;
      lines >> x >> y >> z;
      p = T3DCoordinate{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Extraction stops before the line end after the last number. Without this skip the next
    // getline would read an empty type and shift every following field.
    lines.ignore(1);
    result.push_back(e);
  }
  return result;
}

// The tolerance is half a unit of the fourth decimal plus a hair, so a coordinate rounded to four
// decimals passes. With Mirror, P is reflected in the centre plane Y = 0 before comparing.
void ExpectPoint(const T3DCoordinate& Read, const T3DCoordinate& P, bool Mirror) {
  EXPECT_NEAR(Read.X, P.X, 5.0001e-5);
  EXPECT_NEAR(Read.Y, Mirror ? -P.Y : P.Y, 5.0001e-5);
  EXPECT_NEAR(Read.Z, P.Z, 5.0001e-5);
}

// A number formatted with a decimal comma would show up here. The check needs layer names without
// commas.
void ExpectNoCommas(const std::vector<std::string>& Dxf) {
  for (const std::string& entry : Dxf) EXPECT_EQ(entry.find(','), std::string::npos) << entry;
}

// A curved 3 × 2 grid of quadrilaterals off the centre plane (Y from 0.3 to 1.3), so that
// mirrored coordinates differ from the originals, and (Triangle) a triangle beside it.
testnets::TNet CurvedGrid(bool Triangle) {
  testnets::TNet net = testnets::Grid(3, 2, 0.5f, [](float X) { return 0.2f * X * X + 0.125f; });
  // Moves Y from -0.5..0.5 to 0.3..1.3. A grid lying evenly about Y = 0 would mirror onto its own
  // points, and a missing reflection could go unnoticed.
  for (T3DCoordinate& p : net.Points) p.Y += 0.8f;
  if (Triangle) {
    // Taken before the new points are added, so the triangle uses three points of its own and
    // shares none with the grid.
    const int32_t n = static_cast<int32_t>(net.Points.size());
    net.Points.push_back({3.0f, 0.5f, 0.0f});
    net.Points.push_back({4.0f, 0.5f, 0.0f});
    net.Points.push_back({3.0f, 1.5f, 0.5f});
    net.Faces.push_back({n, n + 1, n + 2});
  }
  return net;
}

// The point grid of the layer's one rectangular patch, as the surface gives it.
TNavoSubdivisionGrid LayerGrid(TNavoSubdivisionSurface& S, int32_t& Cols, int32_t& Rows) {
  TFasterList layers;
  layers.Add(S.GetLayer(0));
  TNavoFaceArray patches;
  int32_t n = 0;
  S.AssembleFacesToPatches(layers, amRegular, patches, n);
  TNavoSubdivisionGrid grid;
  for (int32_t i = 0; i < n; ++i) {
    // Skips patches of a single face, such as the lone triangle; the 3 × 2 grid has 6 faces. If no
    // patch qualifies, Cols and Rows keep the caller's values.
    if (patches[i].NRows * patches[i].NCols > 1) S.ConvertToGrid(patches[i], Cols, Rows, grid);
  }
  return grid;
}

TEST(SubdivisionDXF, LayerWritesAPolygonMeshPerPatchAndItsMirror) {
  ScopedHeadlessUi ui;
  for (const char* localeName : {"C", "de_DE.UTF-8"}) {
    test::TScopedLocale locale(localeName);
    // A locale that cannot be set on this machine is passed over, not counted as a failure.
    if (!locale.Active()) continue;
    for (bool mirror : {false, true}) {
      SCOPED_TRACE(std::string(localeName) + (mirror ? " mirrored" : ""));
      TNavoSubdivisionSurface s;
      testnets::Build(s, CurvedGrid(true));
      s.SetDesiredSubdivisionLevel(1);
      s.Rebuild();
      s.DrawMirror = mirror;
      TNavoSubdivisionLayer& layer = *s.GetLayer(0);
      layer.SetName("Hull plating");
      layer.SetColor(0x0000FF);  // red
      int32_t cols = 0, rows = 0;
      const TNavoSubdivisionGrid grid = LayerGrid(s, cols, rows);
      ASSERT_GT(cols, 0);
      ASSERT_GT(rows, 0);
      // Level 1 halves each face both ways, giving 2·3 + 1 = 7 by 2·2 + 1 = 5 points. Only the
      // product is checked, so either direction may be the columns.
      EXPECT_EQ(cols * rows, 7 * 5);  // 3 × 2 faces at level 1

      std::vector<std::string> dxf;
      layer.SaveToDXF(dxf);
      ExpectNoCommas(dxf);
      const auto read = ReadWithEzdxf(dxf);
      // The mesh (and its mirror right after it), and the triangle's 4 children as 3D
      // faces (and theirs).
      const size_t copies = mirror ? 2 : 1;
      // 1 + 4 = 5 entities without the mirror, 2 + 8 = 10 with it.
      ASSERT_EQ(read.size(), copies + 4 * copies) << "python3-ezdxf is needed";
      std::vector<TReadEntity> meshes;
      for (const TReadEntity& e : read) {
        if (e.Type == "POLYLINE") meshes.push_back(e);
      }
      ASSERT_EQ(meshes.size(), copies);
      for (size_t m = 0; m < copies; ++m) {
        const TReadEntity& mesh = meshes[m];
        EXPECT_EQ(mesh.Type, "POLYLINE");
        EXPECT_EQ(mesh.Mode, "AcDbPolygonMesh");
        EXPECT_EQ(mesh.Layer, "Hull plating");
        EXPECT_EQ(mesh.Color, FindDXFColorIndex(0x0000FF));
        EXPECT_EQ(mesh.M, rows);
        EXPECT_EQ(mesh.N, cols);
        ASSERT_EQ(static_cast<int32_t>(mesh.Points.size()), rows * cols);
        for (int32_t r = 0; r < rows; ++r) {
          for (int32_t c = 0; c < cols; ++c) {
            // Reflection reverses the winding, and running the columns backwards turns it round
            // again: with 7 columns, the mirror's column 0 is the original's column 6.
            const int32_t source = m == 1 ? cols - 1 - c : c;
            ExpectPoint(mesh.Points[r * cols + c], grid[r][source]->Coordinate(), m == 1);
          }
        }
      }
      for (const TReadEntity& e : read) {
        if (e.Type != "POLYLINE") {
          EXPECT_EQ(e.Type, "3DFACE");
        }
      }

      // An asymmetric layer has no mirror; a hidden layer writes nothing.
      layer.SetSymmetric(false);
      dxf.clear();
      layer.SaveToDXF(dxf);
      // One mesh and four triangles in both passes, so also while DrawMirror is on.
      EXPECT_EQ(ReadWithEzdxf(dxf).size(), 5u);
      layer.SetVisible(false);
      // Emptied first, so that entries of the save before cannot hide whether the hidden layer
      // wrote any.
      dxf.clear();
      layer.SaveToDXF(dxf);
      EXPECT_TRUE(dxf.empty());
    }
  }
}

// A quadrilateral exports a polygon mesh over its own grid; a pentagon one 3D face per
// child quadrilateral with its corners from the last to the first; a triangle's children
// (triangles) repeat their first corner as the fourth.
TEST(SubdivisionDXF, ControlFacesWriteMeshesOr3DFaces) {
  ScopedHeadlessUi ui;
  for (const char* localeName : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(localeName);
    test::TScopedLocale locale(localeName);
    if (!locale.Active()) continue;
    TNavoSubdivisionSurface s;
    // The quadrilateral shares the edge between points 0 and 4 with the pentagon, while the
    // triangle stands apart. Every Y is at least 0.5, so no point coincides with its own mirror
    // image.
    testnets::TNet net{{{0, 0.5f, 0},
                        {1, 0.5f, 0.25f},
                        {1.5f, 1.25f, 0.5f},
                        {1, 2, 0.25f},
                        {0, 1.75f, 0},
                        {-1, 0.5f, 0},
                        {-1, 1.75f, 0.125f},
                        {3, 0.5f, 0},
                        {4, 0.5f, 0},
                        {3, 1.5f, 0.5f}},
                       {{0, 1, 2, 3, 4}, {5, 0, 4, 6}, {7, 8, 9}},
                       {},
                       {}};
    testnets::Build(s, net);
    s.SetDesiredSubdivisionLevel(1);
    s.Rebuild();
    s.DrawMirror = true;
    const auto& faces = s.ControlFaces();
    ASSERT_EQ(faces.size(), 3u);
    const TNavoSubdivisionControlFace& pentagon = *faces[0];
    const TNavoSubdivisionControlFace& quad = *faces[1];
    const TNavoSubdivisionControlFace& triangle = *faces[2];
    const std::string layer = pentagon.Layer()->Name();

    // The pentagon: 5 child quadrilaterals, each followed by its mirror.
    std::vector<std::string> dxf;
    pentagon.SaveToDXF(dxf);
    ExpectNoCommas(dxf);
    auto read = ReadWithEzdxf(dxf);
    ASSERT_EQ(pentagon.ChildCount(), 5);
    ASSERT_EQ(read.size(), 10u) << "python3-ezdxf is needed";
    for (int32_t i = 0; i < 5; ++i) {
      const TNavoSubdivisionFace& child = *pentagon.GetChild(i);
      ASSERT_EQ(child.NumberOfpoints(), 4);
      // Originals and mirrors alternate: child 3 is entity 6 and its mirror entity 7.
      const TReadEntity& face = read[2 * i];
      const TReadEntity& mirrored = read[2 * i + 1];
      EXPECT_EQ(face.Type, "3DFACE");
      EXPECT_EQ(face.Layer, layer);
      EXPECT_EQ(mirrored.Type, "3DFACE");
      for (int32_t c = 0; c < 4; ++c) {
        // The original runs backwards, starting from corner 3, and the mirror forwards. As
        // reflection flips the winding, both end up facing consistently.
        ExpectPoint(face.Points[c], child.GetPoint(3 - c)->Coordinate(), false);
        ExpectPoint(mirrored.Points[c], child.GetPoint(c)->Coordinate(), true);
      }
    }

    // The triangle's 4 children are triangles.
    dxf.clear();
    triangle.SaveToDXF(dxf);
    read = ReadWithEzdxf(dxf);
    ASSERT_EQ(triangle.ChildCount(), 4);
    ASSERT_EQ(read.size(), 8u);
    for (int32_t i = 0; i < 4; ++i) {
      const TNavoSubdivisionFace& child = *triangle.GetChild(i);
      ASSERT_EQ(child.NumberOfpoints(), 3);
      // A 3D face has four corners, so the third one written is repeated to make a triangle:
      // corner 0 for the original, corner 2 for the mirror.
      const int32_t original[] = {2, 1, 0, 0}, forward[] = {0, 1, 2, 2};
      for (int32_t c = 0; c < 4; ++c) {
        ExpectPoint(read[2 * i].Points[c], child.GetPoint(original[c])->Coordinate(), false);
        ExpectPoint(read[2 * i + 1].Points[c], child.GetPoint(forward[c])->Coordinate(), true);
      }
    }

    // The quadrilateral: a 3 × 3 mesh over its own grid and the mirrored mesh.
    dxf.clear();
    quad.SaveToDXF(dxf);
    read = ReadWithEzdxf(dxf);
    // A patch of one face made by hand, so that the surface itself supplies the points expected in
    // the file.
    TNavoFaceGrid patch;
    patch.NRows = patch.NCols = 1;
    patch.Faces = {{const_cast<TNavoSubdivisionControlFace*>(&quad)}};
    int32_t cols = 0, rows = 0;
    TNavoSubdivisionGrid grid;
    s.ConvertToGrid(patch, cols, rows, grid);
    ASSERT_EQ(cols, 3);
    ASSERT_EQ(rows, 3);
    ASSERT_EQ(read.size(), 2u);
    for (int32_t m = 0; m < 2; ++m) {
      EXPECT_EQ(read[m].Mode, "AcDbPolygonMesh");
      ASSERT_EQ(read[m].Points.size(), 9u);
      for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
          ExpectPoint(read[m].Points[r * 3 + c], grid[r][m == 1 ? 2 - c : c]->Coordinate(), m == 1);
    }
    // Neither saving nor rebuilding may have shown the user a message.
    EXPECT_TRUE(ui->Shown.empty());
  }
}

}  // namespace
}  // namespace navo
