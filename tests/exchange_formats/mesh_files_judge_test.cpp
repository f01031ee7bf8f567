// assimp judges the mesh files independently: it reads our STL (both forms) and OBJ files
// and writes what it read as OBJ, whose volume, area and counts are measured here; it
// writes Collada files that our reader must place as it does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/formats/collada_file.h"
#include "exchange/formats/stl_file.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "collada_fixtures.h"
#include "support/creased_cube.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

struct TObjMesh {
  std::vector<std::array<double, 3>> Vertices;
  std::vector<std::vector<int32_t>> Faces;  // 0-based
};

// The v and f lines of an OBJ file ("f 1//1 2//1 3//2" takes the vertex indexes).
TObjMesh ReadObj(const std::string& File) {
  TObjMesh mesh;
  std::ifstream in(File);
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    std::string key;
    s >> key;
    if (key == "v") {
      std::array<double, 3> v{};
      s >> v[0] >> v[1] >> v[2];
      mesh.Vertices.push_back(v);
    } else if (key == "f") {
      std::vector<int32_t> face;
      for (std::string word; s >> word;) face.push_back(std::stoi(word.substr(0, word.find('/'))) - 1);
      mesh.Faces.push_back(face);
    }
  }
  return mesh;
}

struct TObjMeasure {
  double Volume = 0.0;
  double Area = 0.0;
};

// Faces fanned from their first vertex: the volume by the divergence theorem, the area.
TObjMeasure MeasureObj(const TObjMesh& Mesh) {
  TObjMeasure m;
  for (const auto& f : Mesh.Faces)
    for (size_t k = 2; k < f.size(); ++k) {
      const auto &a = Mesh.Vertices.at(f[0]), &b = Mesh.Vertices.at(f[k - 1]), &c = Mesh.Vertices.at(f[k]);
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      m.Volume += (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6.0;
      m.Area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2.0;
    }
  return m;
}

// assimp reads In and writes what it read to Out.
void AssimpExport(const std::string& In, const std::string& Out, const std::string& Format = "") {
  const std::string command =
      "assimp export '" + In + "' '" + Out + "'" + (Format.empty() ? "" : " -f " + Format) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(MeshFilesJudge, AssimpReadsTheCreasedCubeFromBothSTLForms) {
  test::ScratchFolder folder("navo_mesh_judge");
  TNavoSubdivisionSurface surface;
  test::BuildCreasedCube(surface);
  surface.SetDesiredSubdivisionLevel(2);
  const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, false);
  std::string error;
  ASSERT_TRUE(WriteBinarySTL(folder.File("cube.stl"), "solid cube", triangles, error)) << error;
  ASSERT_TRUE(WriteAsciiSTL(folder.File("text.stl"), triangles, error)) << error;
  for (const char* name : {"cube", "text"}) {
    SCOPED_TRACE(name);
    AssimpExport(folder.File(std::string(name) + ".stl"), folder.File(std::string(name) + ".obj"));
    const TObjMesh mesh = ReadObj(folder.File(std::string(name) + ".obj"));
    EXPECT_EQ(mesh.Faces.size(), triangles.size());
    const TObjMeasure m = MeasureObj(mesh);
    EXPECT_NEAR(m.Volume, 8.0, 1e-5);
    EXPECT_NEAR(m.Area, 24.0, 1e-5);
  }
}

// Our OBJ axes are the model's Y, Z and X: a cyclic turn, so the closed cube keeps +8.
TEST(MeshFilesJudge, AssimpReadsOurObjWithItsCountsAndHandedness) {
  test::ScratchFolder folder("navo_mesh_judge");
  for (const bool controlNet : {false, true}) {
    SCOPED_TRACE(controlNet);
    TNavoSubdivisionSurface surface;
    test::BuildCreasedCube(surface);
    surface.SetDesiredSubdivisionLevel(1);
    std::vector<std::string> lines;
    surface.ExportObjFile(controlNet, lines);
    const std::string ours = folder.File("ours.obj"), theirs = folder.File("theirs.obj");
    {
      std::ofstream out(ours, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    const TObjMesh own = ReadObj(ours);
    AssimpExport(ours, theirs);
    const TObjMesh read = ReadObj(theirs);
    EXPECT_EQ(read.Vertices.size(), own.Vertices.size());
    EXPECT_EQ(read.Faces.size(), own.Faces.size());
    EXPECT_NEAR(MeasureObj(read).Volume, 8.0, 1e-5);
    EXPECT_NEAR(MeasureObj(read).Area, 24.0, 1e-5);
  }
}

// assimp writes the cube as a Collada file of its own (Y up, polylists); we read it Z up.
TEST(MeshFilesJudge, AColladaFileWrittenByAssimpArrivesUpright) {
  test::ScratchFolder folder("navo_mesh_judge");
  TNavoSubdivisionSurface surface;
  test::BuildCreasedCube(surface);
  surface.SetDesiredSubdivisionLevel(1);
  const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, false);
  std::string error;
  ASSERT_TRUE(WriteBinarySTL(folder.File("cube.stl"), "cube", triangles, error)) << error;
  AssimpExport(folder.File("cube.stl"), folder.File("cube.dae"), "collada");
  TNavoColladaFile file;
  file.LoadFromFile(folder.File("cube.dae"));
  auto mesh = file.GetPolymesh();
  EXPECT_EQ(mesh->NumberOfFaces(), static_cast<int32_t>(triangles.size()));
  EXPECT_TRUE(mesh->Closed());
  // Y up (x, y, z) arrives as (x, −z, y).
  const T3DCoordinate lo = mesh->Min(), hi = mesh->Max();
  EXPECT_NEAR(lo.X, 0.0f, 1e-6f);
  EXPECT_NEAR(hi.X, 2.0f, 1e-6f);
  EXPECT_NEAR(lo.Y, -2.0f, 1e-6f);
  EXPECT_NEAR(hi.Y, 0.0f, 1e-6f);
  EXPECT_NEAR(lo.Z, 0.0f, 1e-6f);
  EXPECT_NEAR(hi.Z, 2.0f, 1e-6f);
}

// A node turned and moved: assimp places it as we do (a Y-up file, so that assimp itself
// turns nothing; we turn its Y up to Z). The axis is a unit vector: assimp takes the
// one written as it stands, unnormalised.
TEST(MeshFilesJudge, ATranslatedAndRotatedNodeIsPlacedAsAssimpPlacesIt) {
  test::ScratchFolder folder("navo_mesh_judge");
  std::string text = test::TColladaBoxText{}.Text();
  const std::string node = "<node id=\"n\" name=\"n\">";
  text.replace(text.find(node), node.size(), node + "<translate>1 2 3</translate><rotate>0.6 0 0.8 30</rotate>");
  text.replace(text.find("</asset>"), 8, "<up_axis>Y_UP</up_axis></asset>");
  const std::string dae = folder.File("turned.dae"), obj = folder.File("turned.obj");
  std::ofstream(dae) << text;
  AssimpExport(dae, obj);
  const TObjMesh theirs = ReadObj(obj);
  ASSERT_EQ(theirs.Vertices.size(), 8u);
  TNavoColladaFile file;
  file.LoadFromFile(dae);
  auto mesh = file.GetPolymesh();
  ASSERT_EQ(mesh->NumberOfPoints(), 8);
  for (const auto& v : theirs.Vertices) {
    const T3DCoordinate expected{static_cast<float>(v[0]), static_cast<float>(-v[2]), static_cast<float>(v[1])};
    bool found = false;
    for (int32_t i = 0; i < mesh->NumberOfPoints(); ++i) {
      const T3DCoordinate p = mesh->Point(i)->Coordinate();
      found = found || (std::fabs(p.X - expected.X) < 1e-4f && std::fabs(p.Y - expected.Y) < 1e-4f &&
                        std::fabs(p.Z - expected.Z) < 1e-4f);
    }
    EXPECT_TRUE(found) << v[0] << " " << v[1] << " " << v[2];
  }
}

}  // namespace
}  // namespace navo
