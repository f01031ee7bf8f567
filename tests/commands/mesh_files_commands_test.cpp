// The mesh-file commands on a real model: STL export in both forms with the mirror rule
// and layer colours, OBJ export of surface and net, and the STL and VRML imports that
// replace the model as one undo step, with files that change nothing.
#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/stl_reader.h"
#include "exchange/formats/vrml_reader.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/creased_cube.h"
#include "support/scoped_locale.h"

namespace navo::test {
namespace {

using TMeshTriangle = std::array<T3DCoordinate, 3>;

// Orders by X, then Y, then Z, with exact comparison. Equal points are not less than each other,
// so the turning loop below also ends for a triangle with repeated points.
bool CoordinateLess(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::tie(A.X, A.Y, A.Z) < std::tie(B.X, B.Y, B.Z);
}

// A triangle turned to start at its least point, so equal windings compare equal.
TMeshTriangle CanonicalTriangle(TMeshTriangle T) {
  while (CoordinateLess(T[1], T[0]) || CoordinateLess(T[2], T[0])) std::rotate(T.begin(), T.begin() + 1, T.end());
  // Turning keeps the winding, which sorting would lose: b, c, a becomes a, b, c, while a, c, b
  // stays as it is and so compares as a different triangle.
  return T;
}

// Each triangle becomes a string of its raw bytes, so two sets are equal only if every coordinate
// matches to the bit. The order of the triangles does not matter, but a triangle that occurs twice
// counts twice.
std::multiset<std::string> TriangleMultiset(const std::vector<TMeshTriangle>& Triangles) {
  std::multiset<std::string> set;
  for (const TMeshTriangle& t : Triangles) {
    const TMeshTriangle c = CanonicalTriangle(t);
    set.insert(std::string(reinterpret_cast<const char*>(c.data()), sizeof c));
  }
  return set;
}

// Sums the signed volumes a · (b × c) / 6 of the tetrahedra between each facet and the origin. For
// a closed body wound outwards this is its volume. A facet turned over subtracts its share, so the
// result checks the winding as well as the size.
double FacetVolume(const std::vector<TNavoSTLFacet>& Facets) {
  double v = 0.0;
  for (const TNavoSTLFacet& f : Facets) {
    const T3DCoordinate &a = f[0], &b = f[1], &c = f[2];
    v += (double(a.X) * (double(b.Y) * c.Z - double(b.Z) * c.Y) - double(a.Y) * (double(b.X) * c.Z - double(b.Z) * c.X) +
          double(a.Z) * (double(b.X) * c.Y - double(b.Y) * c.X)) /
         6.0;
  }
  return v;
}

int32_t CountLines(const std::string& Text, const std::string& Start) {
  int32_t n = 0;
  for (size_t at = 0; at < Text.size(); at = Text.find('\n', at) + 1) {
    if (Text.compare(at, Start.size(), Start) == 0) ++n;
    // After the last line break find gives npos, and npos + 1 is 0: without this exit a text that
    // lacks a final line break would be counted again from its start for ever.
    if (Text.find('\n', at) == std::string::npos) break;
  }
  return n;
}

// The VRML reader is reached through a factory shared by the whole program, so the fixture swaps
// it in for each test and puts the former one back afterwards.
class MeshFilesCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    // Setting an empty factory is how the former one is obtained. It has to happen before the
    // install, which would overwrite it.
    previous = SetVRMLReaderFactory({});
    InstallVRMLReader();
    BuildCreasedCube(ship.Surface());
    ship.Surface().GetLayer(0)->SetColor(0x0000FF);
    ship.SetBuild(false);
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  void TearDown() override { SetVRMLReaderFactory(previous); }
  // Exports with the filter entry Index (1 binary, 2 ASCII).
  void Export(const std::string& File, int32_t Index) {
    dialogs.FileNameAnswers = {File};
    dialogs.FilterIndexAnswers = {Index};
    // ASSERT in a helper leaves only the helper. The calling test goes on after a failed export
    // and may then report further failures that follow from it.
    ASSERT_TRUE(edit.Exchange().File_ExportSTL());
  }
  std::vector<TMeshTriangle> ControlTriangles() {
    std::vector<TMeshTriangle> triangles;
    for (const auto& face : ship.Surface().ControlFaces()) {
      // This check does not stop the loop: a face of more points is reported, then entered with
      // its first three.
      EXPECT_EQ(face->NumberOfpoints(), 3);
      triangles.push_back(
          {face->GetPoint(0)->Coordinate(), face->GetPoint(1)->Coordinate(), face->GetPoint(2)->Coordinate()});
    }
    return triangles;
  }
  std::string LastMessage() { return ui->Shown.empty() ? std::string() : ui->Shown.back().text; }
  TVRMLReaderFactory previous;
};

TEST_F(MeshFilesCommandsTest, STLExportInBothFormsWithColoursAndMirror) {
  const std::string binary = folder.File("cube.stl"), ascii = folder.File("text.stl");
  // The name is given without an extension, and the file is read back as cube.stl, so the command
  // has to add it.
  Export(folder.File("cube"), 1);
  Export(ascii, 2);
  EXPECT_EQ(ship.Preferences().ExportDirectory(), folder.Path().string());
  EXPECT_EQ(dialogs.ExportsShown.back().Filter, "Binary STL file (*.stl)|*.stl|ASCII STL file (*.stl)|*.stl");
  const TNavoSTLReadResult b = LoadSTLFile(binary), a = LoadSTLFile(ascii);
  ASSERT_TRUE(b.Ok && a.Ok) << b.Error << a.Error;
  EXPECT_EQ(b.Form, TNavoSTLForm::Binary);
  EXPECT_EQ(a.Form, TNavoSTLForm::Ascii);
  EXPECT_EQ(b.Facets.size(), a.Facets.size());
  EXPECT_NEAR(FacetVolume(b.Facets), 8.0, 1e-5);
  EXPECT_NEAR(FacetVolume(a.Facets), 8.0, 1e-5);
  const std::vector<char> bytes = FileBytes(binary);
  // The header names the model after the file without its extension, 18 characters in all.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 18), "Binary STL of cube");
  uint16_t word = 0;
  // The facets start at byte 84, after the 80-byte header and the 4-byte count. A facet's normal
  // and three vertices are twelve floats, 48 bytes, and its attribute word follows them.
  std::memcpy(&word, &bytes[84 + 48], 2);
  // The layer colour 0x0000FF has one channel full and two empty. In the word the top bit is set,
  // one five-bit field is full (31) and the other two are 0.
  EXPECT_EQ(word, 0xFC00);
  EXPECT_FALSE(ship.FileChanged());

  // The same bytes under a decimal comma.
  const std::vector<char> text = FileBytes(ascii);
  {
    NAVO_IN_COMMA_LOCALE();
    Export(ascii, 2);
  }
  EXPECT_EQ(FileBytes(ascii), text);

  // A symmetric half shown on both sides is the whole box again.
  ship.Clear();
  BuildCreasedHalfBox(ship.Surface());
  // The half alone gives 4. Its mirror image must be wound the other way round to add another 4;
  // with the winding kept it would count as -4 and the sum would be 0.
  ship.Display().SetModelView(mvBoth);
  Export(binary, 1);
  EXPECT_NEAR(FacetVolume(LoadSTLFile(binary).Facets), 8.0, 1e-5);

  // Cancel writes nothing; a file that cannot be made is said so.
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Exchange().File_ExportSTL());
  dialogs.FileNameAnswers = {folder.File("missing/cube.stl")};
  EXPECT_FALSE(edit.Exchange().File_ExportSTL());
  // Only the start of the message is compared, since what follows the first line is left open
  // here.
  EXPECT_EQ(LastMessage().rfind("Unable to create file!\n", 0), 0u) << LastMessage();
}

TEST_F(MeshFilesCommandsTest, ObjExportOfSurfaceAndNetLeavesHiddenLayersOut) {
  const std::string file = folder.File("cube.obj");
  dialogs.FileNameAnswers = {folder.File("cube")};
  ASSERT_TRUE(edit.Exchange().File_ExportObj());
  std::vector<char> bytes = FileBytes(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 19), "# Vantrelia model\r\n");
  dialogs.FileNameAnswers = {file};
  // Entry 2 writes the control net, so the counts below are the cube's own 8 corners and 6 faces
  // and not those of a subdivided surface.
  dialogs.FilterIndexAnswers = {2};
  ASSERT_TRUE(edit.Exchange().File_ExportObj());
  bytes = FileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.rfind("# Brovatane model\r\n", 0), 0u);
  EXPECT_EQ(CountLines(text, "v "), 8);
  EXPECT_EQ(CountLines(text, "f "), 6);
  // All the cube's faces lie on layer 0, so hiding it must leave no face in the file.
  ship.Surface().GetLayer(0)->SetVisible(false);
  dialogs.FileNameAnswers = {file};
  dialogs.FilterIndexAnswers = {2};
  ASSERT_TRUE(edit.Exchange().File_ExportObj());
  bytes = FileBytes(file);
  EXPECT_EQ(CountLines(std::string(bytes.begin(), bytes.end()), "f "), 0);
}

TEST_F(MeshFilesCommandsTest, STLImportReplacesTheModelAsOneUndoStep) {
  const std::string file = folder.File("cube.stl");
  // One level splits each of the 6 faces into 4. The points are then 8 corners, 12 edge middles
  // and 6 face middles, the 26 expected after the import.
  ship.Surface().SetDesiredSubdivisionLevel(1);
  Export(file, 1);
  const TNavoSTLReadResult exported = LoadSTLFile(file);
  // A changed model: the question comes first.
  ship.SetFileChanged(true);
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  dialogs.FileNameAnswers = {file};
  // Cancel ends the import before the model is touched.
  ui->Answers = {mrCancel};
  EXPECT_FALSE(edit.Exchange().File_ImportSTL());
  EXPECT_EQ(ModelRecord(), before);

  dialogs.FileNameAnswers = {file};
  // No goes on without saving, and the whole import then counts as one step.
  ui->Answers = {mrNo};
  ASSERT_TRUE(edit.Exchange().File_ImportSTL());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  std::vector<TMeshTriangle> triangles;
  for (const TNavoSTLFacet& f : exported.Facets) triangles.push_back(f);
  // Binary STL stores the coordinates as floats, so the imported net can be compared with the file
  // bit for bit, winding included.
  EXPECT_EQ(TriangleMultiset(ControlTriangles()), TriangleMultiset(triangles));
  // Shared vertices give one closed net: 26 points of the cube at one level, every edge of two faces.
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 26);
  // STL repeats the vertices for every facet. If equal ones were not joined, edges would belong to
  // a single face.
  for (const auto& edge : ship.Surface().ControlEdges()) EXPECT_EQ(edge->NumberOfFaces(), 2);
  // The name is taken from the imported file with the model's extension, but it does not count as
  // set.
  EXPECT_EQ(ship.GetFilename(), folder.File("cube.nbm"));
  EXPECT_FALSE(ship.FilenameSet());
  EXPECT_TRUE(ship.FileChanged());

  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(MeshFilesCommandsTest, RefusedFilesChangeNothing) {
  const std::string stl = folder.File("bad.stl"), wrl = folder.File("bad.wrl");
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  const struct {
    std::string File;
    std::string Text;
    const char* Reason;
  } cases[] = {
      {stl, "solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\nendsolid\n",
       "Line 6: A facet must have exactly three vertices."},
      {stl, "solid\nendsolid\n", "The file holds no triangles."},
      {stl, "", "The file is empty."},
      {wrl, "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [0 0 0] }", "Unexpected end of file!"},
      {wrl, "#VRML V2.0 utf8\n", "This is not a valid VRML 1.0 file!"},
      {wrl, "#VRML V1.0 ascii\nCoordinate3 { point [0 0 0, 1 0 0, 0 1 0] } IndexedFaceSet { coordIndex [0 1 99] }",
       "The VRML face index 99 lies outside the 3 points of its coordinate list."},
      {wrl, "#VRML V1.0 ascii\nInfo { string \"}\" }", "No meshdata could be imported."},
  };
  // The model is unchanged from SetUp on, so no question about saving comes up and no answers are
  // queued.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reason);
    WriteText(c.File, c.Text);
    dialogs.FileNameAnswers = {c.File};
    EXPECT_FALSE(c.File == stl ? edit.Exchange().File_ImportSTL() : edit.Exchange().File_ImportVRML());
    EXPECT_EQ(LastMessage(), c.File + ":\n" + c.Reason);
    EXPECT_EQ(ModelRecord(), before);
    EXPECT_EQ(ship.UndoCount(), steps);
  }
}

// The cube as a VRML file in the layout of a common STL converter's output.
TEST_F(MeshFilesCommandsTest, VRMLImportGivesTheSameFacesAsTheSTLImport) {
  const std::string stl = folder.File("cube.stl"), wrl = folder.File("cube.wrl");
  Export(stl, 1);
  const TNavoSTLReadResult facets = LoadSTLFile(stl);
  std::vector<T3DCoordinate> points;
  std::string indexes;
  for (const TNavoSTLFacet& f : facets.Facets) {
    for (const T3DCoordinate& p : f) {
      // STL lists a corner once for each facet, while the VRML file needs each point once. Points
      // are therefore looked up by exact equality, and the index is the place in the list.
      auto at = std::find(points.begin(), points.end(), p);
      if (at == points.end()) at = points.insert(points.end(), p);
      indexes += std::to_string(at - points.begin()) + ", ";
    }
    // In VRML, -1 ends the face.
    indexes += "-1,\n";
  }
  std::string text =
      "#VRML V1.0 ascii\n\nSeparator {\n  DEF STLShape ShapeHints {\n    vertexOrdering COUNTERCLOCKWISE\n"
      "    faceType CONVEX\n    shapeType SOLID\n    creaseAngle 0.0\n  }\n  DEF STLModel Separator {\n"
      "    DEF STLColor Material {\n      emissiveColor 0.700000 0.700000 0.000000\n    }\n"
      "    DEF STLVertices Coordinate3 {\n      point [\n";
  // to_string writes six decimals. The triangles are compared by their bytes later, so this works
  // only for coordinates that six decimals give exactly.
  for (const T3DCoordinate& p : points)
    text += "        " + std::to_string(p.X) + " " + std::to_string(p.Y) + " " + std::to_string(p.Z) + ",\n";
  text += "      ]\n    }\n    DEF STLTriangles IndexedFaceSet {\n      coordIndex [\n" + indexes + "      ]\n    }\n  }\n}\n";
  WriteText(wrl, text);
  dialogs.FileNameAnswers = {stl};
  // No answer is needed here because the model is still unchanged. This import changes it, so the
  // VRML import below asks, and gets No.
  ASSERT_TRUE(edit.Exchange().File_ImportSTL());
  const auto fromSTL = TriangleMultiset(ControlTriangles());
  // Taken between the two imports: the undo at the end must return to the STL model and not to the
  // first cube.
  const std::vector<uint8_t> imported = ModelRecord();
  dialogs.FileNameAnswers = {wrl};
  ui->Answers = {mrNo};
  ASSERT_TRUE(edit.Exchange().File_ImportVRML());
  EXPECT_EQ(TriangleMultiset(ControlTriangles()), fromSTL);
  EXPECT_EQ(ship.GetFilename(), folder.File("cube.nbm"));
  edit.Undo();
  EXPECT_EQ(ModelRecord(), imported);
}

}  // namespace
}  // namespace navo::test
