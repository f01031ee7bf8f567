// The VRML 1.0 reader: coordinate lists and the face sets that use them at any depth,
// the token rules (strings, comments, DEF names), and the files it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/formats/vrml_reader.h"
#include "geometry/geometry_error.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using TFaces = std::vector<std::vector<int32_t>>;

// Checks how VRML 1.0 text becomes coordinate nodes and face sets, and how damaged text is
// refused. Most tests join a header line and a short body, load them into a reader and inspect
// what it holds; for refused text they look for the reason in the exception and require the reader
// to be empty. The last test goes through a file and the installed reader factory instead, because
// indexes out of range pass the reader and are caught only by the check behind it.
const std::string kHeader = "#VRML V1.0 ascii\n";
const std::string kSquare = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n";

// Each face set's faces and the number of points of the coordinate node it uses (−1: none).
struct TExpectedSet {
  TFaces Faces;
  // A value of 0 is not the same as -1: the set then has a coordinate node, but one without
  // points.
  int32_t Points;
};

TEST(VRMLReader, CasesOfTheFileLayout) {
  // A face ends at -1 or at the end of its list and is dropped below three corners, so "0 1 -1 2 3
  // 4" leaves only 2 3 4. A set takes the latest coordinate node read before it, even one inside a
  // separator already closed, as the DEF case shows. Values may stand without brackets: "point 5 6
  // 7" is one point, while "coordIndex 0" is too short for a face.
  const struct {
    const char* What;
    std::string Body;
    std::vector<TExpectedSet> Sets;
  } cases[] = {
      {"separators", "Separator { Separator { " + kSquare + "IndexedFaceSet { coordIndex [0, 1, 2, -1, 2, 3, 0] } } }",
       {{{{0, 1, 2}, {2, 3, 0}}, 4}}},
      {"a face ended early is dropped", kSquare + "IndexedFaceSet { coordIndex [ 0 1 -1 2 3 4 ] }", {{{{2, 3, 4}}, 4}}},
      {"two Coordinate3 in a row", "Coordinate3 { point [0 0 0] }\n" + kSquare + "IndexedFaceSet { coordIndex [0 1 2] }",
       {{{{0, 1, 2}}, 4}}},
      {"a face set before any coordinates",
       "IndexedFaceSet { coordIndex [0 1 2] }\n" + kSquare + "IndexedFaceSet { coordIndex [1 2 3] }",
       {{{{0, 1, 2}}, -1}, {{{1, 2, 3}}, 4}}},
      {"a comment after data",
       "Coordinate3 { point [ 0 0 0, # first\n 1 0 0,# second\n 0 1 0 ] } # end\nIndexedFaceSet { coordIndex [0 1 2 -1] }",
       {{{{0, 1, 2}}, 3}}},
      {"commas, tabs and one number a line", "Coordinate3 { point [0,0,0,\t1\t0\t0\n0\n1\n0] }IndexedFaceSet{coordIndex[0,1,2]}",
       {{{{0, 1, 2}}, 3}}},
      {"strings holding braces, brackets and #",
       "Info { string \"} ] # {\" }\nSeparator { Info { string \"say \\\"}\\\"\" } " + kSquare +
           "IndexedFaceSet { coordIndex [0 1 2 3] } }",
       {{{{0, 1, 2, 3}}, 4}}},
      {"a DEF name is no kind", "DEF COORDINATE3_HULL Separator { " + kSquare + "DEF SEPARATOR IndexedFaceSet { coordIndex 0 } }" +
           "DEF hull Separator { IndexedFaceSet { coordIndex [0 1 2] } }",
       {{{}, 4}, {{{0, 1, 2}}, 4}}},
      {"other nodes are skipped with their lists",
       "Separator { Material { diffuseColor [1 0 0, 0 1 0] } Transform { translation 1 2 3 }\n"
       "Coordinate3 { point 5 6 7 } IndexedFaceSet { coordIndex [0 0 0] materialIndex [1 2 3] } }",
       {{{{0, 0, 0}}, 1}}},
      {"a point count that is no multiple of three gives none",
       "Coordinate3 { point [0 0 0 1 0] } IndexedFaceSet { coordIndex [0 1 2] }", {{{{0, 1, 2}}, 0}}},
      {"indices are kept as read", kSquare + "IndexedFaceSet { coordIndex [0 99 -5 2] }", {{{{0, 99, -5, 2}}, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVRMLReader reader;
    ASSERT_NO_THROW(reader.LoadFromText(kHeader + c.Body));
    // Stops this test on a wrong count, because the loop uses the same index into the expected
    // sets.
    ASSERT_EQ(reader.NumberOfFaceSets(), static_cast<int32_t>(c.Sets.size()));
    for (int32_t i = 0; i < reader.NumberOfFaceSets(); ++i) {
      const TVRMLIndexedFaceSet& set = reader.FaceSet(i);
      EXPECT_EQ(set.Faces, c.Sets[i].Faces);
      EXPECT_EQ(set.Coordinates == nullptr ? -1 : set.Coordinates->Count(), c.Sets[i].Points);
    }
  }
}

TEST(VRMLReader, PointsAreReadInOrderAndOnlyFaceSetsWithCoordinatesAreExtracted) {
  TVRMLReader reader;
  reader.LoadFromText(kHeader + "IndexedFaceSet { coordIndex [0 1 2] }\nCoordinate3 { point [1.5 -2 3e1, 4 5 6] }");
  ASSERT_EQ(reader.NumberOfCoordinateNodes(), 1);
  EXPECT_EQ(reader.CoordinateNode(0).Points, (std::vector<T3DCoordinate>{{1.5f, -2, 30}, {4, 5, 6}}));
  // The only face set comes before the coordinate node and so has none; the result is then null,
  // not an empty list.
  EXPECT_EQ(reader.ExtractFaceSetData(), nullptr);
  reader.LoadFromText(kHeader + kSquare + "IndexedFaceSet { coordIndex [0 1 2] }");
  const auto sets = reader.ExtractFaceSetData();
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(sets->Count(), 1);
}

TEST(VRMLReader, RefusesDamagedFiles) {
  std::string deep = kHeader;
  for (int32_t i = 0; i < 100000; ++i) deep += "Separator {\n";
  const struct {
    const char* What;
    std::string Text;
    const char* Reason;
  } cases[] = {
      {"100k nested separators", deep, "Line 258: The blocks nest more than 256"},
      {"no header", kSquare, "This is not a valid VRML 1.0 file!"},
      {"VRML 2.0", "#VRML V2.0 utf8\nShape {}", "This is not a valid VRML 1.0 file!"},
      {"nothing after the header", kHeader + "# only a comment\n", "This is not a valid VRML 1.0 file!"},
      {"empty", "", "This is not a valid VRML 1.0 file!"},
      {"an unclosed block", kHeader + "Separator { " + kSquare, "Unexpected end of file!"},
      {"an unclosed string", kHeader + "Info { string \"open }\n}", "Line 2: A string is not closed"},
      {"a closer without block", kHeader + kSquare + "}", "Line 3: \"}\" closes no block"},
      {"a word among the points", kHeader + "Coordinate3 { point [0 0 0,\n 1 x 0] }", "Line 3: \"x\" is not a number"},
      {"a comma decimal", kHeader + "Coordinate3 { point [0 0 0\n 1;5 0 0] }", "Line 3: \"1;5\""},
      {"a fraction among the indexes", kHeader + kSquare + "IndexedFaceSet { coordIndex [0 1.5 2] }",
       "Line 3: \"1.5\" is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVRMLReader reader;
    try {
      reader.LoadFromText(c.Text);
      // Reached only if the load did not throw. The exception is caught by hand because its
      // message is checked too.
      ADD_FAILURE() << "accepted";
    } catch (const TNavoGeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
    // Some texts hold a complete coordinate node before the damage, so this requires a failed load
    // to leave nothing of it behind.
    EXPECT_EQ(reader.NumberOfFaceSets(), 0);
    EXPECT_EQ(reader.NumberOfCoordinateNodes(), 0);
  }
  TVRMLReader reader;
  EXPECT_THROW(reader.LoadFromText("#VRML V2.0 utf8\n"), TNavoGeometryError);
  // The type is still known after the refusal, so a caller can tell a VRML 2.0 file from other
  // unusable text.
  EXPECT_EQ(reader.FileType(), ftVRML2);
}

// The surface's check refuses what the reader keeps as read, before anything changes.
TEST(VRMLReader, InstalledReaderFeedsTheSurfaceCheck) {
  // The factory is shared by the whole program, so the former one is kept and put back at the end.
  // The checks in between are non-fatal, so a failed one does not return before that.
  const TVRMLReaderFactory previous = SetVRMLReaderFactory({});
  InstallVRMLReader();
  test::ScratchFolder folder("navo_vrml");
  const std::string file = folder.File("bad.wrl");
  // One index lies past the four points, the other is negative without being the -1 that ends a
  // face.
  for (const char* index : {"99", "-5"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read; opening it again replaces the former contents.
    std::ofstream(file) << kHeader << kSquare << "IndexedFaceSet { coordIndex [0 1 " << index << "] }";
    try {
      ReadVRMLFile(file);
      ADD_FAILURE() << index << " accepted";
    } catch (const TNavoGeometryError& e) {
      EXPECT_NE(std::string(e.what()).find("index " + std::string(index)), std::string::npos) << e.what();
    }
  }
  std::ofstream(file) << kHeader << kSquare << "IndexedFaceSet { coordIndex [0 1 2] }";
  // The same square with valid indexes is accepted, so the refusals above came from the index
  // alone.
  EXPECT_NE(ReadVRMLFile(file), nullptr);
  SetVRMLReaderFactory(previous);
}

}  // namespace
}  // namespace navo
