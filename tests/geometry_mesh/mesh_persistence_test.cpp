// The binary mesh record at the edges of its index widths, hostile records, and the OBJ
// text read back by assimp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "support/scratch_folder.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "mesh_fixtures.h"

namespace navo {
namespace {

// A strip of N points joined by N − 2 triangles, so that the last points are used.
void Strip(TNavoPolyMesh& Mesh, int32_t N) {
  TNavoMeshPointList points;
  // Y alternates between 0 and 1 and X grows by 0.01, far above the merging distance of 0.0001. No
  // two of these still unconnected points are merged, and the mesh has exactly N.
  for (int32_t i = 0; i < N; ++i)
    points.push_back(Mesh.AddPoint({static_cast<float>(i) * 0.01f, static_cast<float>(i % 2), 0}));
  // Passing points instead of coordinates avoids a merging search for every corner.
  for (int32_t i = 0; i + 2 < N; ++i) Mesh.AddFace(TNavoMeshPointList{points[i], points[i + 1], points[i + 2]});
}

int32_t ExpectedRecordSize(const TNavoPolyMesh& Mesh, int32_t Width) {
  // Point count and 12 bytes per point, edge count, two indices and a crease byte per edge, two
  // more counts, then a length byte and the indices of each face. One triangle with byte indices
  // takes 4 + 36 + 4 + 9 + 8 + 4 = 65 bytes.
  int32_t size = 4 + 12 * Mesh.NumberOfPoints() + 4 + Mesh.NumberOfEdges() * (2 * Width + 1) + 4 + 4;
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) size += 1 + f->NumberOfpoints() * Width;
  return size;
}

void ExpectSameMesh(TNavoPolyMesh& A, TNavoPolyMesh& B) {
  ASSERT_EQ(A.NumberOfPoints(), B.NumberOfPoints());
  ASSERT_EQ(A.NumberOfEdges(), B.NumberOfEdges());
  ASSERT_EQ(A.NumberOfFaces(), B.NumberOfFaces());
  // The two meshes hold different objects, so their corners are compared by VertexIndex, and only
  // after SortPoints has run on both.
  A.SortPoints();
  B.SortPoints();
  for (int32_t i = 0; i < A.NumberOfPoints(); ++i)
    ASSERT_EQ(A.Point(i)->Coordinate(), B.Point(i)->Coordinate()) << "point " << i;
  for (int32_t i = 0; i < A.NumberOfEdges(); ++i) {
    ASSERT_EQ(A.Edge(i)->StartPoint()->VertexIndex(), B.Edge(i)->StartPoint()->VertexIndex()) << "edge " << i;
    ASSERT_EQ(A.Edge(i)->EndPoint()->VertexIndex(), B.Edge(i)->EndPoint()->VertexIndex()) << "edge " << i;
    ASSERT_EQ(A.Edge(i)->Crease(), B.Edge(i)->Crease());
    ASSERT_EQ(A.Edge(i)->NumberOfFaces(), B.Edge(i)->NumberOfFaces());
  }
  for (int32_t i = 0; i < A.NumberOfFaces(); ++i) {
    ASSERT_EQ(A.Face(i)->NumberOfpoints(), B.Face(i)->NumberOfpoints());
    ASSERT_EQ(A.Face(i)->ShellElement(), B.Face(i)->ShellElement());
    for (int32_t k = 0; k < A.Face(i)->NumberOfpoints(); ++k)
      ASSERT_EQ(A.Face(i)->Point(k)->VertexIndex(), B.Face(i)->Point(k)->VertexIndex());
  }
}

void ExpectRoundTrip(int32_t Points, int32_t Width) {
  SCOPED_TRACE(Points);
  TNavoPolyMesh mesh;
  Strip(mesh, Points);
  mesh.Edge(0)->SetCrease(true);
  // One crease and one shell face make sure that set flags survive too. Face 0 is used because
  // saving moves shell faces to the front, which would otherwise change the order being compared.
  mesh.Face(0)->SetShellElement(true);
  TNavoFileBuffer buffer;
  mesh.SaveBinary(buffer);
  // The size depends on the index width, so this also proves which width was chosen.
  EXPECT_EQ(buffer.Count(), ExpectedRecordSize(mesh, Width));
  buffer.Reset();
  TNavoPolyMesh loaded;
  loaded.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  // Reading must end exactly where writing did, with no bytes left over.
  EXPECT_EQ(buffer.Position(), buffer.Count());
  EXPECT_FALSE(loaded.Build());
  ExpectSameMesh(mesh, loaded);
}

TEST(MeshPersistence, ByteAndWordIndicesRoundTripAtTheirEdges) {
  // The width changes at 255 points, although the highest index, 254, would still fit in a byte.
  for (const auto& [points, width] : {std::pair{3, 1}, {254, 1}, {255, 2}, {256, 2}}) ExpectRoundTrip(points, width);
}

// The largest meshes each in a test of their own, so that they run side by side.
TEST(MeshPersistence, IntegerIndicesFrom65535Points) { ExpectRoundTrip(65535, 4); }
// The highest index, 65535, would fit in a word, but four bytes are already used from 65535 points
// on.
TEST(MeshPersistence, IntegerIndicesAt65536Points) { ExpectRoundTrip(65536, 4); }

TEST(MeshPersistence, ShellFacesFirstAndClosedBoxComesBack) {
  TNavoPolyMesh box;
  box.SetBox({0, 0, 0}, {1, 2, 3});
  box.Face(2)->SetShellElement(true);
  box.Face(5)->SetShellElement(true);
  TNavoPolyMeshFace* third = box.Face(2);
  TNavoPolyMeshFace* sixth = box.Face(5);
  TNavoFileBuffer buffer;
  box.SaveBinary(buffer);
  // Saving reorders the faces of the source mesh itself: shell faces come first and keep their
  // order among themselves.
  EXPECT_EQ(box.Face(0), third);
  EXPECT_EQ(box.Face(1), sixth);
  buffer.Reset();
  TNavoPolyMesh loaded;
  loaded.LoadBinary(buffer);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(loaded.Face(i)->ShellElement(), i < 2);
  EXPECT_TRUE(loaded.Closed());
  EXPECT_NEAR(loaded.MaxVolume(), 6, 1e-6);
  // All twelve edges came back as creases, at indices 0 to 11.
  EXPECT_EQ(loaded.LastCreaseEdgeIndex(), 11);
  EXPECT_TRUE(test::Consistent(loaded));
}

TEST(MeshPersistence, RingsLongerThanAByteAreRefused) {
  // The length of a ring is stored in one byte, so 255 is the longest that fits; 300 would be cut
  // to 44.
  for (const int32_t n : {255, 300}) {
    TNavoPolyMesh mesh;
    std::vector<T3DCoordinate> ring;
    for (int32_t i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      ring.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0});
    }
    ASSERT_NE(mesh.AddFace(ring), nullptr);
    TNavoFileBuffer buffer;
    if (n == 255) {
      mesh.SaveBinary(buffer);
      buffer.Reset();
      TNavoPolyMesh loaded;
      loaded.LoadBinary(buffer);
      EXPECT_EQ(loaded.Face(0)->NumberOfpoints(), 255);
    } else {
      EXPECT_THROW(mesh.SaveBinary(buffer), TNavoGeometryError);
      // The refusal comes before the first byte is written, so the buffer does not end up with
      // half a record.
      EXPECT_EQ(buffer.Count(), 0);
    }
  }
}

// A record written by hand: NP points, then the given edges and faces (byte indices).
void WriteRecord(TNavoFileBuffer& Buffer, int32_t NP, const std::vector<std::pair<int32_t, int32_t>>& Edges,
                 const std::vector<std::vector<int32_t>>& Faces, int32_t DeclaredFaces = -1) {
  Buffer.Add(NP);
  for (int32_t i = 0; i < NP; ++i) Buffer.Add(T3DCoordinate{static_cast<float>(i), static_cast<float>(i * i), 0});
  Buffer.Add(static_cast<int32_t>(Edges.size()));
  for (const auto& e : Edges) {
    // Indices are written as single bytes, which matches the format only while NP is below 255.
    Buffer.Add(static_cast<uint8_t>(e.first));
    Buffer.Add(static_cast<uint8_t>(e.second));
    Buffer.Add(false);
  }
  // DeclaredFaces lets a record claim a face count that its data do not back up; left at −1, the
  // true count is written.
  Buffer.Add(DeclaredFaces >= 0 ? DeclaredFaces : static_cast<int32_t>(Faces.size()));
  Buffer.Add(int32_t{0});
  for (const auto& f : Faces) {
    Buffer.Add(static_cast<uint8_t>(f.size()));
    for (const int32_t i : f) Buffer.Add(static_cast<uint8_t>(i));
  }
}

TEST(MeshPersistence, HostileRecordsAreRefused) {
  struct Case {
    std::string Name;
    std::function<void(TNavoFileBuffer&)> Write;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"edge index beyond the points", [](TNavoFileBuffer& b) { WriteRecord(b, 3, {{0, 1}, {1, 7}}, {}); },
       "an edge refers to point 7 of only 3 points"},
      {"face index beyond the points",
       [](TNavoFileBuffer& b) { WriteRecord(b, 3, {{0, 1}, {1, 2}, {2, 0}}, {{0, 1, 3}}); },
       "a face refers to point 3 of only 3 points"},
      {"more faces than bytes", [](TNavoFileBuffer& b) { WriteRecord(b, 3, {}, {}, 1000000); },
       "1000000 faces do not fit"},
      {"more points than bytes",
       [](TNavoFileBuffer& b) {
         // At 12 bytes a point this claims 24,000,000,000 bytes, more than a 32-bit size can hold,
         // with one point actually present.
         b.Add(int32_t{2000000000});
         b.Add(T3DCoordinate{});
       },
       "2000000000 points do not fit"},
      {"negative edge count",
       [](TNavoFileBuffer& b) {
         b.Add(int32_t{0});
         b.Add(int32_t{-5});
       },
       "-5 edges do not fit"},
      {"a face naming one point twice",
       [](TNavoFileBuffer& b) { WriteRecord(b, 8, {{0, 1}, {1, 2}}, {{2, 1, 7, 1}}); },
       "a face refers to point 1 twice"},
      {"a record cut after its points",
       [](TNavoFileBuffer& b) {
         // The four points are complete, but the edge count that must follow is absent.
         b.Add(int32_t{4});
         for (int32_t i = 0; i < 4; ++i) b.Add(T3DCoordinate{static_cast<float>(i), 0, 0});
       },
       "the data end before the mesh record does"},
      {"a ring longer than the data", [](TNavoFileBuffer& b) { WriteRecord(b, 3, {}, {{0, 1}}); b.Add(uint8_t{200}); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoFileBuffer buffer;
    c.Write(buffer);
    // This case replaces what its Write produced. The record declares two faces and holds one; the
    // lone byte 200 then reads as the length of the second ring, with no indices after it.
    if (c.Name == "a ring longer than the data") {
      // Turn the declared face count to 2: the second ring claims 200 points.
      buffer.Clear();
      WriteRecord(buffer, 3, {}, {{0, 1, 2}}, 2);
      buffer.Add(uint8_t{200});
    }
    buffer.Reset();
    TNavoPolyMesh mesh;
    try {
      mesh.LoadBinary(buffer);
      // Reached only when LoadBinary did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const TNavoGeometryError& error) {
      EXPECT_NE(std::string(error.what()).find("The mesh data is damaged"), std::string::npos) << error.what();
      // Where a case has no message of its own, the search for an empty text always succeeds and
      // only the general wording above is checked.
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
    // Some records break only after their points are complete, so a failed load must not leave the
    // part already read in the mesh.
    EXPECT_EQ(mesh.NumberOfPoints(), 0);
    EXPECT_EQ(mesh.NumberOfFaces(), 0);
  }
  // An empty record is cut short as well: refused, the mesh stays empty.
  TNavoFileBuffer empty;
  TNavoPolyMesh mesh;
  EXPECT_THROW(mesh.LoadBinary(empty), TNavoGeometryError);
  EXPECT_EQ(mesh.NumberOfPoints(), 0);
}

std::string RunCommand(const std::string& Command) {
  std::string output;
  FILE* pipe = ::popen(Command.c_str(), "r");
  // If the command cannot be started the text is empty; FieldOf then gives −1 and the comparison
  // fails instead of crashing.
  if (pipe == nullptr) return output;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  ::pclose(pipe);
  return output;
}

int32_t FieldOf(const std::string& Text, const std::string& Name) {
  // The leading line break ties the name to the start of a line, so a longer label that ends in
  // the same word is not taken.
  const size_t at = Text.find("\n" + Name + ":");
  if (at == std::string::npos) return -1;
  // Skips the line break, the name and the colon: 5 + 2 = 7 characters for "Faces". The blanks
  // before the number are passed over by stoi.
  return std::stoi(Text.substr(at + Name.size() + 2));
}

TEST(MeshObj, ExactLines) {
  TNavoPolyMesh mesh;
  mesh.AddFace(std::vector<T3DCoordinate>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  std::vector<std::string> lines{"kept"};
  mesh.ExportObjFile(lines);
  // Export appends to the list, writes each point as Y, Z, X, and counts points from 1 in the face
  // lines.
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "# Vantrelia model", "v 2.0000 3.0000 1.0000",
                                             "v 5.0000 6.0000 4.0000", "v 8.0000 9.0000 7.0000", "f 1 2 3"}));
  TNavoPolyMesh rounding;
  rounding.AddFace(std::vector<T3DCoordinate>{{-0.00004f, 1.23456789f, 12345.678f}, {1, 0, 0}, {0, 1, 0}});
  lines.clear();
  rounding.ExportObjFile(lines);
  // The X value −0.00004 rounds to 0.0000 without a minus sign, and 12345.678 comes out with seven
  // significant digits, padded to four decimals.
  EXPECT_EQ(lines[1], "v 1.2346 12345.6800 0.0000");
}

TEST(MeshObj, AssimpReadsTheCounts) {
  TNavoPolyMesh mesh;
  test::AddFaces(mesh, test::UnitCubeFaces());
  // No octahedron corner meets a cube corner, so the two solids stay separate with 8 + 6 = 14
  // points.
  test::AddFaces(mesh, test::OctahedronFaces(0.3f));
  std::vector<std::string> lines;
  mesh.ExportObjFile(lines);
  const navo::test::ScratchFolder folder("navo_mesh");
  const std::filesystem::path path = folder.Path() / "mesh.obj";
  {
    // The stream lives only in this inner block, so the file is flushed and closed before assimp
    // opens it.
    std::ofstream file(path);
    for (const std::string& line : lines) file << line << "\n";
  }
  const std::string joined = RunCommand("assimp info '" + path.string() + "' 2>&1");
  const std::string raw = RunCommand("assimp info '" + path.string() + "' --raw 2>&1");
  std::filesystem::remove(path);
  // Joined vertices and triangulated faces; raw: the faces as written.
  EXPECT_EQ(FieldOf(joined, "Vertices"), 14) << joined;
  // Six squares become 12 triangles, and the octahedron adds its 8.
  EXPECT_EQ(FieldOf(joined, "Faces"), 6 * 2 + 8) << joined;
  EXPECT_EQ(FieldOf(raw, "Faces"), 14) << raw;
  // In the raw reading each face keeps its own corners: 24 for the cube and 24 for the octahedron.
  EXPECT_EQ(FieldOf(raw, "Vertices"), 6 * 4 + 8 * 3) << raw;
}

}  // namespace
}  // namespace navo
