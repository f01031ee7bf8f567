// Collada import: triangles placed by node matrices and scaled to metres, instances of
// geometries and library nodes, and the refusal of damaged or hostile files. assimp
// judges a box file independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "collada_fixtures.h"
#include "exchange/formats/collada_file.h"
#include "geometry/mesh/poly_mesh.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using test::TColladaBoxText;

std::unique_ptr<TNavoPolyMesh> ImportText(const std::string& Text, TNavoColladaFile* Keep = nullptr) {
  TNavoColladaFile own;
  TNavoColladaFile& file = Keep != nullptr ? *Keep : own;
  file.LoadFromText(Text);
  return file.GetPolymesh();
}

// The text is refused with a message that holds Reason.
void ExpectRefused(const std::string& Text, const char* What, const char* Reason) {
  try {
    auto mesh = ImportText(Text);
    ADD_FAILURE() << What << ": accepted";
  } catch (const TNavoColladaError& e) {
    EXPECT_NE(std::string(e.what()).find(Reason), std::string::npos) << What << ": " << e.what();
  }
}

void ExpectBox(TNavoPolyMesh& Mesh, const T3DCoordinate& Min, const T3DCoordinate& Max, float Tol = 1e-5f) {
  const T3DCoordinate lo = Mesh.Min();
  const T3DCoordinate hi = Mesh.Max();
  EXPECT_NEAR(lo.X, Min.X, Tol);
  EXPECT_NEAR(lo.Y, Min.Y, Tol);
  EXPECT_NEAR(lo.Z, Min.Z, Tol);
  EXPECT_NEAR(hi.X, Max.X, Tol);
  EXPECT_NEAR(hi.Y, Max.Y, Tol);
  EXPECT_NEAR(hi.Z, Max.Z, Tol);
}

TEST(ColladaFile, ABoxOfTwelveTrianglesIsOneClosedMesh) {
  auto mesh = ImportText(TColladaBoxText{}.Text());
  EXPECT_EQ(mesh->NumberOfPoints(), 8);
  EXPECT_EQ(mesh->NumberOfFaces(), 12);
  EXPECT_TRUE(mesh->Closed());
  EXPECT_NEAR(mesh->MaxVolume(), 2.0f * 2.0f * 4.0f, 1e-4f);
  ExpectBox(*mesh, {10, 0, 0}, {12, 2, 4});
}

TEST(ColladaFile, TheUnitAndTheNodeMatrixPlaceThePoints) {
  TColladaBoxText box;
  box.Unit = "0.0254";
  box.Matrix = "1 0 0 5  0 1 0 -1  0 0 2 0  0 0 0 1";
  TNavoColladaFile file;
  auto mesh = ImportText(box.Text(), &file);
  EXPECT_FLOAT_EQ(file.ScaleFactor(), 0.0254f);
  // The unit scales what the node matrix placed: s · (x + 5, y − 1, 2z).
  const float s = 0.0254f;
  ExpectBox(*mesh, {s * 15, s * -1, 0}, {s * 17, s * 1, s * 8});
}

TEST(ColladaFile, AnInvalidUnitIsNotedAndLeavesMetres) {
  TColladaBoxText box;
  box.Unit = "inch";
  TNavoColladaFile file;
  auto mesh = ImportText(box.Text(), &file);
  EXPECT_FLOAT_EQ(file.ScaleFactor(), 1.0f);
  ASSERT_EQ(file.Notices().Items().size(), 1u);
  EXPECT_EQ(file.Notices().Items()[0].Text, "Invalid scale factor");
  ExpectBox(*mesh, {10, 0, 0}, {12, 2, 4});
}

// Two instances of one geometry, one placed directly and one through a library node
// that is defined after the scene that uses it.
TEST(ColladaFile, InstancesOfGeometriesAndLaterLibraryNodesEachAddACopy) {
  std::string text = TColladaBoxText{}.Text();
  const std::string scene = "<instance_geometry url=\"#box-geom\"/></node>";
  text.replace(text.find(scene), scene.size(),
               scene + "<node id=\"m\"><matrix>1 0 0 100 0 1 0 0 0 0 1 0 0 0 0 1</matrix>"
                       "<instance_node url=\"#lib-node\"/></node>");
  const std::string end = "</COLLADA>";
  text.replace(text.find(end), end.size(),
               "<library_nodes><node id=\"lib-node\"><instance_geometry url=\"#box-geom\"/></node></library_nodes>" +
                   end);
  TNavoColladaFile file;
  auto mesh = ImportText(text, &file);
  EXPECT_EQ(file.NumberOfNodes(), 1);
  EXPECT_EQ(file.NumberOfScenes(), 1);
  EXPECT_EQ(mesh->NumberOfFaces(), 24);
  ExpectBox(*mesh, {10, 0, 0}, {112, 2, 4});
}

TEST(ColladaFile, InterleavedInputsUseTheFirstIndexOfEachVertex) {
  TColladaBoxText box;
  // Vertex, normal and texture index per corner: the normal and texture indices are
  // out of the position list's range and must be skipped.
  std::string indices;
  std::istringstream plain("0 2 1 1 2 3 4 5 6 5 7 6 0 1 4 1 5 4 2 6 3 3 6 7 0 4 2 2 4 6 1 3 5 3 7 5");
  for (int v; plain >> v;) indices += std::to_string(v) + " 99 98 ";
  box.Indices = indices;
  auto mesh = ImportText(box.Text());
  EXPECT_EQ(mesh->NumberOfFaces(), 12);
  EXPECT_TRUE(mesh->Closed());
}

TEST(ColladaFile, PolylistsAndFilesWithoutOneColladaElementGiveAnEmptyMesh) {
  std::string polylist = TColladaBoxText{}.Text();
  for (const char* tag : {"<triangles", "</triangles>"}) {
    const std::string t = tag;
    polylist.replace(polylist.find(t), t.size(), t[1] == '/' ? "</polylist>" : "<polylist");
  }
  for (const std::string& text : {polylist, std::string("<scene/>"), std::string("<collada/><collada/>")}) {
    auto mesh = ImportText(text);
    EXPECT_EQ(mesh->NumberOfFaces(), 0) << text.substr(0, 40);
  }
}

TEST(ColladaFile, DamagedOrHostileFilesAreRefusedWithAReason) {
  const auto with = [](auto Change) {
    TColladaBoxText box;
    Change(box);
    return box.Text();
  };
  std::string selfReference = TColladaBoxText{}.Text();
  const std::string end = "</COLLADA>";
  selfReference.replace(selfReference.find(end), end.size(),
                        "<library_nodes><node id=\"loop\"><instance_node url=\"#loop\"/></node></library_nodes>" + end);
  const std::string use = "<instance_geometry url=\"#box-geom\"/>";
  selfReference.replace(selfReference.find(use), use.size(), use + "<instance_node url=\"#loop\"/>");
  const struct {
    const char* What;
    std::string Text;
    const char* Reason;
  } cases[] = {
      {"count larger than its array", with([](TColladaBoxText& b) { b.TriangleCount = "13"; }), "declares 13 triangles"},
      {"no positive count", with([](TColladaBoxText& b) { b.TriangleCount = "0"; }), "no positive count"},
      {"index past the end", with([](TColladaBoxText& b) { b.Indices = "0 1 8 1 2 3 4 5 6 5 7 6 0 1 4 1 5 4 2 6 3 3 6 7 0 4 2 2 4 6 1 3 5 3 7 5"; }),
       "position 8 of only 8"},
      {"negative index", with([](TColladaBoxText& b) { b.Indices = "0 -1 2 1 2 3 4 5 6 5 7 6 0 1 4 1 5 4 2 6 3 3 6 7 0 4 2 2 4 6 1 3 5 3 7 5"; }),
       "position -1"},
      {"NaN coordinate", with([](TColladaBoxText& b) {
         b.Positions = "nan 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1";
       }),
       "not a finite number"},
      {"infinite coordinate", with([](TColladaBoxText& b) { b.Positions = "1e40 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1"; }),
       "\"1e40\""},
      {"text for a number", with([](TColladaBoxText& b) { b.Positions = "x 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1"; }),
       "not a number"},
      {"array count mismatch", with([](TColladaBoxText& b) { b.ArrayCount = "1000000000"; }), "declares 1000000000 values"},
      {"matrix NaN", with([](TColladaBoxText& b) { b.Matrix = "1 0 0 nan 0 1 0 0 0 0 1 0 0 0 0 1"; }), "not a finite number"},
      {"a node that instances itself", selfReference, "without end"},
      {"external entity", with([](TColladaBoxText& b) {
         b.Preamble = "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>";
       }),
       "document type"},
      {"a later major version", [] {
         std::string t = TColladaBoxText{}.Text();
         return t.replace(t.find("version=\"1.4.1\""), 15, "version=\"2.0\"");
       }(),
       "version \"2.0\", which this program cannot read"},
  };
  for (const auto& c : cases) ExpectRefused(c.Text, c.What, c.Reason);
  // Versions 1.x read alike.
  std::string v15 = TColladaBoxText{}.Text();
  v15.replace(v15.find("version=\"1.4.1\""), 15, "version=\"1.5.0\"");
  EXPECT_EQ(ImportText(v15)->NumberOfFaces(), 12);
}

// Instances that multiply each other: ten of ten of ten ... of an empty node would take
// ages to walk; the walk is bounded.
TEST(ColladaFile, InstancesThatMultiplyWithoutEndAreBounded) {
  std::string nodes;
  for (int level = 0; level < 12; ++level) {
    nodes += "<node id=\"n" + std::to_string(level) + "\">";
    for (int k = 0; k < 10; ++k) nodes += "<instance_node url=\"#n" + std::to_string(level + 1) + "\"/>";
    nodes += "</node>";
  }
  nodes += "<node id=\"n12\"/>";
  const std::string text = "<COLLADA><library_nodes>" + nodes +
                           "</library_nodes><library_visual_scenes><visual_scene id=\"s\"><node>"
                           "<instance_node url=\"#n0\"/></node></visual_scene></library_visual_scenes></COLLADA>";
  EXPECT_THROW(ImportText(text), TNavoColladaError);
}

// A tree of instances is counted before anything is placed: ten levels of ten
// instances of a box, 4 kB, would make 1.2e11 faces and is refused at once with the
// count; nodes that instance each other many times over are refused as a loop, and a
// chain deeper than the bound as too deep.
TEST(ColladaFile, InstanceTreesAreCountedAndRefusedBeforeAnythingIsPlaced) {
  // a instances b twice, b instances a twice: 2^n copies after n levels.
  const std::string loop =
      "<COLLADA><library_nodes><node id=\"a\"><instance_node url=\"#b\"/><instance_node url=\"#b\"/></node>"
      "<node id=\"b\"><instance_node url=\"#a\"/><instance_node url=\"#a\"/></node></library_nodes>"
      "<library_visual_scenes><visual_scene id=\"s\"><node><instance_node url=\"#a\"/></node></visual_scene>"
      "</library_visual_scenes></COLLADA>";
  const struct {
    const char* What;
    std::string Text;
    const char* Reason;
  } cases[] = {
      {"ten levels of ten", test::InstanceTreeText(10, 10), "would place 120000000000 faces, more than 4000000"},
      // 578² boxes: 4,009,008 faces.
      {"just past the limit", test::InstanceTreeText(2, 578), "would place 4009008 faces"},
      {"two nodes instancing each other", loop, "node A holds an instance of itself"},
      // Each library level nests two deeper (node, instance); the box's mesh lies at 6 + 2 · levels.
      {"a chain deeper than the bound", test::InstanceTreeText(30, 1), "nest more than 64 deep"},
  };
  for (const auto& c : cases) ExpectRefused(c.Text, c.What, c.Reason);
  EXPECT_LT(cases[0].Text.size(), 5'000u);
  // A chain just within the bound is placed.
  EXPECT_EQ(ImportText(test::InstanceTreeText(29, 1))->NumberOfFaces(), 12);
}

// A thousand boxes through three levels of ten instances, each level moving its copies
// along X: the boxes stand in a row 3 m apart, each its own closed copy.
TEST(ColladaFile, NestedInstancesPlaceEveryCopyByTheProductOfTheirMatrices) {
  auto mesh = ImportText(test::InstanceTreeText(3, 10, 3.0f));
  EXPECT_EQ(mesh->NumberOfFaces(), 12'000);
  EXPECT_EQ(mesh->NumberOfPoints(), 8'000);
  ExpectBox(*mesh, {10, 0, 0}, {12 + 3 * 999, 2, 4}, 1e-3f);
  std::vector<float> lowest;
  for (const TNavoPolyMeshPoint* p : mesh->PointList())
    if (p->Coordinate().Y == 0.0f && p->Coordinate().Z == 0.0f) lowest.push_back(p->Coordinate().X);
  std::sort(lowest.begin(), lowest.end());
  ASSERT_EQ(lowest.size(), 2'000u);
  for (size_t i = 0; i < lowest.size(); ++i)
    EXPECT_FLOAT_EQ(lowest[i], 10.0f + 3.0f * static_cast<float>(i / 2) + 2.0f * static_cast<float>(i % 2)) << i;
  EXPECT_TRUE(mesh->Closed());
}

// A node's transforms in document order: the box is turned a quarter about Z, then moved.
TEST(ColladaFile, TransformsComposeInDocumentOrder) {
  const struct {
    const char* Transforms;
    T3DCoordinate Min, Max;
  } cases[] = {
      {"<translate>1 2 3</translate><rotate>0 0 1 90</rotate>", {-1, 12, 3}, {1, 14, 7}},
      {"<rotate>0 0 2 90</rotate><translate>1 2 3</translate>", {-4, 11, 3}, {-2, 13, 7}},
      {"<scale>2 1 1</scale><matrix>1 0 0 -10 0 1 0 0 0 0 1 0 0 0 0 1</matrix>", {0, 0, 0}, {4, 2, 4}},
      {"<rotate>0 0 0 90</rotate><translate>1 2</translate>", {10, 0, 0}, {12, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Transforms);
    std::string text = TColladaBoxText{}.Text();
    const std::string node = "<node id=\"n\" name=\"n\">";
    text.replace(text.find(node), node.size(), node + c.Transforms);
    auto mesh = ImportText(text);
    ExpectBox(*mesh, c.Min, c.Max, 1e-5f);
  }
}

TEST(ColladaFile, AnExplicitUpAxisIsTurnedToZ) {
  const struct {
    const char* Axis;
    T3DCoordinate Min, Max;
  } cases[] = {{"Y_UP", {10, -4, 0}, {12, 0, 2}}, {"X_UP", {-2, -4, 10}, {0, 0, 12}}, {"Z_UP", {10, 0, 0}, {12, 2, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Axis);
    TColladaBoxText box;
    box.Unit = "0.5";
    std::string text = box.Text();
    text.replace(text.find("</asset>"), 8, std::string("<up_axis>") + c.Axis + "</up_axis></asset>");
    auto mesh = ImportText(text);
    ExpectBox(*mesh, {c.Min.X / 2, c.Min.Y / 2, c.Min.Z / 2}, {c.Max.X / 2, c.Max.Y / 2, c.Max.Z / 2});
    EXPECT_TRUE(mesh->Closed());
  }
}

TEST(ColladaFile, ACommentBetweenGeometriesKeepsBoth) {
  std::string text = TColladaBoxText{}.Text();
  const size_t start = text.find("<geometry"), end = text.find("</geometry>") + 11;
  std::string second = text.substr(start, end - start);
  second.replace(second.find("box-geom"), 8, "Box-Two");
  text.insert(end, "<!-- the second box <geometry id=\"x\"> -->" + second);
  const std::string use = "<instance_geometry url=\"#box-geom\"/>";
  text.insert(text.find(use), "<instance_geometry url=\"#box-two\"/>");
  TNavoColladaFile file;
  auto mesh = ImportText(text, &file);
  EXPECT_EQ(mesh->NumberOfFaces(), 24);
  EXPECT_TRUE(file.Notices().Empty());
  // IDs that differ only in case are told of.
  text.replace(text.find("Box-Two"), 7, "BOX-GEOM");
  ImportText(text, &file);
  ASSERT_EQ(file.Notices().Items().size(), 1u);
  EXPECT_NE(file.Notices().Items()[0].Text.find("\"box-geom\" and \"BOX-GEOM\" differ only in case"), std::string::npos);
}

// assimp reads the same file: its box must be ours.
TEST(ColladaFile, AssimpReadsTheSameBox) {
  test::ScratchFolder folder("collada");
  TColladaBoxText box;
  box.Matrix = "0 -1 0 3  1 0 0 0  0 0 1 1  0 0 0 1";
  const std::string dae = folder.File("box.dae");
  const std::string obj = folder.File("box.obj");
  std::ofstream(dae) << box.Text();
  const std::string command = "assimp export " + dae + " " + obj + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(obj);
  T3DCoordinate lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  int vertices = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("v ", 0) != 0) continue;
    std::istringstream s(line.substr(2));
    float x, y, z;
    s >> x >> y >> z;
    lo = {std::min(lo.X, x), std::min(lo.Y, y), std::min(lo.Z, z)};
    hi = {std::max(hi.X, x), std::max(hi.Y, y), std::max(hi.Z, z)};
    ++vertices;
  }
  ASSERT_GT(vertices, 0);
  TNavoColladaFile file;
  file.LoadFromFile(dae);
  auto mesh = file.GetPolymesh();
  ExpectBox(*mesh, lo, hi, 1e-4f);
}

}  // namespace
}  // namespace navo
