// STL export of the subdivided surface (fan triangles, mirror images, attribute words,
// the compact numbers of the text form, the header) and the reader of both forms with
// the files it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/formats/stl_file.h"
#include "exchange/formats/stl_reader.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/creased_cube.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Checks the triangles gathered from a subdivided surface, their binary and text forms, and the
// reader that turns such files back into facets. The export tests build a small surface, collect
// its triangles and judge many of them by volume, area and normals computed here from the corners,
// so a wrong winding shows even when the counts are right. One test writes a binary file and reads
// it back, joining both halves. The reader tests feed bytes put together in memory: good ones in
// unusual layouts, and damaged ones that must give an error and no facets.
T3DCoordinate Minus(const T3DCoordinate& A, const T3DCoordinate& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
T3DCoordinate Cross(const T3DCoordinate& A, const T3DCoordinate& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
double Dot(const T3DCoordinate& A, const T3DCoordinate& B) {
  return double(A.X) * B.X + double(A.Y) * B.Y + double(A.Z) * B.Z;
}

struct TMeasure {
  double Volume = 0.0;
  double Area = 0.0;
};

// The enclosed volume by the divergence theorem and the total area.
TMeasure Measure(const TNavoSTLTriangles& Triangles) {
  TMeasure m;
  for (const TNavoSTLTriangle& t : Triangles) {
    const T3DCoordinate c = Cross(Minus(t.Points[1], t.Points[0]), Minus(t.Points[2], t.Points[0]));
    // Signed volume of the tetrahedron between the origin and the triangle, positive where the
    // winding faces away from the origin. The sum is the enclosed volume only for a closed surface
    // wound outward; a cube wound inward throughout would give -8 instead of 8.
    m.Volume += Dot(t.Points[0], c) / 6.0;
    // The cross product's length is twice the triangle's area whichever way it is wound, so the
    // area alone cannot show a reversed triangle.
    m.Area += std::sqrt(Dot(c, c)) / 2.0;
  }
  return m;
}

// Every stored normal is the unit normal of its triangle's winding.
void ExpectNormalsFollowWinding(const TNavoSTLTriangles& Triangles) {
  for (const TNavoSTLTriangle& t : Triangles) {
    const T3DCoordinate c = Cross(Minus(t.Points[1], t.Points[0]), Minus(t.Points[2], t.Points[0]));
    EXPECT_NEAR(Dot(t.Normal, t.Normal), 1.0, 1e-6);
    // For a unit normal this product is the length of c times the cosine between the two, so it
    // reaches that length only when both point the same way; a reversed normal gives its negative.
    EXPECT_NEAR(Dot(t.Normal, c), std::sqrt(Dot(c, c)), 1e-5);
  }
}

TEST(STLExport, CreasedCubeIsItselfAtEveryLevel) {
  // Level 1 gives 6 * 4 * 2 = 48 triangles and level 4 gives 6 * 256 * 2 = 3072, while volume and
  // area must stay those of a cube of side 2: subdividing may not round the creased edges.
  for (int32_t level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    TNavoSubdivisionSurface surface;
    test::BuildCreasedCube(surface);
    surface.SetDesiredSubdivisionLevel(level);
    const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, false);
    // Six faces of 4^level quads, two triangles each.
    EXPECT_EQ(triangles.size(), 6u * (1u << (2 * level)) * 2u);
    const TMeasure m = Measure(triangles);
    EXPECT_NEAR(m.Volume, 8.0, 1e-5);
    EXPECT_NEAR(m.Area, 24.0, 1e-5);
    ExpectNormalsFollowWinding(triangles);
  }
}

TEST(STLExport, SymmetricHalfShownOnBothSidesIsTheWholeBoxWithReversedMirrorImages) {
  TNavoSubdivisionSurface surface;
  test::BuildCreasedHalfBox(surface);
  const TNavoSTLTriangles half = CollectSTLTriangles(surface, false);
  const TNavoSTLTriangles both = CollectSTLTriangles(surface, true);
  // The loop below finds triangle i at 2i and its image at 2i + 1, so a wrong size has to stop the
  // test here.
  ASSERT_EQ(both.size(), 2 * half.size());
  EXPECT_NEAR(Measure(both).Volume, 8.0, 1e-5);
  ExpectNormalsFollowWinding(both);
  for (size_t i = 0; i < half.size(); ++i) {
    const TNavoSTLTriangle& original = both[2 * i];
    const TNavoSTLTriangle& image = both[2 * i + 1];
    const auto mirrored = [](const T3DCoordinate& P) { return T3DCoordinate{P.X, -P.Y, P.Z}; };
    EXPECT_EQ(image.Points[0], mirrored(original.Points[0]));
    // Negating Y alone would turn the winding round, so the image takes the second and third
    // corners in swapped order.
    EXPECT_EQ(image.Points[1], mirrored(original.Points[2]));
    EXPECT_EQ(image.Points[2], mirrored(original.Points[1]));
    EXPECT_EQ(image.Normal, mirrored(original.Normal));
  }
  // A layer that is not symmetric has no mirror image.
  surface.GetLayer(0)->SetSymmetric(false);
  EXPECT_EQ(CollectSTLTriangles(surface, true).size(), half.size());
}

TEST(STLExport, EachSymmetricQuadChildFaceGivesFourTriangles) {
  TNavoSubdivisionSurface surface;
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const T3DCoordinate& p : {T3DCoordinate{0, 1, 0}, T3DCoordinate{1, 1, 0}, T3DCoordinate{1, 1, 1},
                                 T3DCoordinate{0, 1, 1}})
    points.push_back(surface.AddControlPoint(p));
  surface.AddControlFace(points, true, nullptr);
  surface.GetLayer(0)->SetSymmetric(true);
  surface.SetDesiredSubdivisionLevel(1);
  const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, true);
  // Four quad children: each two fan triangles from its first point, each followed by its image.
  ASSERT_EQ(triangles.size(), 16u);
  // A child a, b, c, d fills four places: triangle a b c, its image, triangle a c d, its image.
  // The originals share a and c, and the images lie at Y = -1 because the face lies in the plane Y
  // = 1.
  for (size_t i = 0; i < triangles.size(); i += 4) {
    EXPECT_EQ(triangles[i].Points[0], triangles[i + 2].Points[0]);
    EXPECT_EQ(triangles[i].Points[2], triangles[i + 2].Points[1]);
    for (size_t k : {i + 1, i + 3}) EXPECT_EQ(triangles[k].Points[0].Y, -1.0f);
  }
}

TEST(STLExport, HiddenLayersGiveNoTriangles) {
  TNavoSubdivisionSurface surface;
  test::BuildCreasedCube(surface);
  surface.GetLayer(0)->SetVisible(false);
  EXPECT_TRUE(CollectSTLTriangles(surface, true).empty());
  // With no triangles the text still has its opening and closing lines, each ended by CR LF.
  EXPECT_EQ(AsciiSTLText({}), "solid\r\nendsolid\r\n");
}

TEST(STLExport, AttributeWordsAndCompactNumbers) {
  const struct {
    TColor Color;
    uint16_t Word;
  } colors[] = {{0x0000FF, 0xFC00}, {0x00FF00, 0x83E0}, {0xFF0000, 0x801F}, {0x0080FF, 0xFE00}, {0, 0x8000}};
  // Red is the low byte of the colour, and each channel keeps its top five bits under a set top
  // bit. For 0x0080FF, red 255 gives 31 << 10 = 0x7C00 and green 128 gives 16 << 5 = 0x0200; with
  // 0x8000 that makes 0xFE00.
  for (const auto& c : colors) EXPECT_EQ(STLAttributeWord(c.Color), c.Word) << std::hex << c.Color;
  const struct {
    float Value;
    const char* Text;
  } numbers[] = {{2.0f, "2.0"}, {0.5f, "0.50"}, {12.5f, "12.5"}, {1.23456f, "1.2346"}, {0.0f, "0.0"},
                 {-0.0f, "0.0"}, {-3.25f, "-3.25"}};
  // 1.23456 is rounded to four decimals, whole numbers keep one decimal, and minus zero loses its
  // sign.
  for (const auto& n : numbers) EXPECT_EQ(STLNumber(n.Value), n.Text) << n.Value;
}

TEST(STLExport, TextIsTheSameUnderADecimalComma) {
  TNavoSubdivisionSurface surface;
  test::BuildCreasedHalfBox(surface, 2.5f);
  // Made before the locale changes, so that it can serve as the reference for the text made under
  // the decimal comma.
  const std::string plain = AsciiSTLText(CollectSTLTriangles(surface, true));
  NAVO_IN_COMMA_LOCALE();
  EXPECT_EQ(AsciiSTLText(CollectSTLTriangles(surface, true)), plain);
  EXPECT_NE(plain.find("vertex 2.50 -1.25 0.0\r\n"), std::string::npos);
}

TEST(STLExport, BinaryHeaderNeverBeginsWithSolidAndSizeIsExact) {
  for (const std::string& name : std::vector<std::string>{"solid", "SOLID hull", "Solidus", std::string(100, 'x'), std::string(40, 'e') + "é"}) {
    SCOPED_TRACE(name);
    const std::string header = BinarySTLHeader(name);
    ASSERT_EQ(header.size(), 80u);
    // The prefix stands first whatever the name is, which keeps a name such as "solid" away from
    // the opening bytes, where it would look like the start of a text file.
    EXPECT_EQ(header.rfind(kSTLHeaderPrefix, 0), 0u);
    const std::string kept = header.substr(kSTLHeaderPrefix.size());
    EXPECT_EQ(kept.substr(0, std::min(name.size(), kept.size())), name.substr(0, kept.size()));
  }
  // A name cut in the middle of a two-byte character keeps neither byte of it.
  const std::string cut = BinarySTLHeader(std::string(80 - kSTLHeaderPrefix.size() - 1, 'a') + "é");
  // The letters leave one byte free and the last character needs two, so that byte is filled with
  // a space.
  EXPECT_EQ(cut.back(), ' ');

  test::ScratchFolder folder("navo_stl");
  TNavoSubdivisionSurface surface;
  test::BuildCreasedCube(surface);
  const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, false);
  std::string error;
  const std::string file = folder.File("solid.stl");
  ASSERT_TRUE(WriteBinarySTL(file, "solid", triangles, error)) << error;
  // 80 header bytes and a 4-byte count make 84; each triangle adds 12 floats of 4 bytes and a
  // 2-byte attribute word, 50 in all.
  EXPECT_EQ(std::filesystem::file_size(file), 84u + 50u * triangles.size());
  const TNavoSTLReadResult back = LoadSTLFile(file);
  ASSERT_TRUE(back.Ok) << back.Error;
  EXPECT_EQ(back.Form, TNavoSTLForm::Binary);
  ASSERT_EQ(back.Facets.size(), triangles.size());
  // The corners are compared exactly, since the binary form stores the floats themselves and
  // nothing is rounded on the way.
  for (size_t i = 0; i < triangles.size(); ++i)
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(back.Facets[i][k], triangles[i].Points[k]);
  // The subfolder does not exist, so the write must fail by its return value, with an error that
  // contains the word "missing" from the path.
  EXPECT_FALSE(WriteBinarySTL(folder.File("missing/x.stl"), "x", triangles, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

// A binary file as another program writes it: a header that may say anything.
std::string BinaryFile(const std::string& Header, const std::vector<std::array<float, 12>>& Records) {
  std::string bytes = Header;
  // Pads a short header with zero bytes and cuts a long one, so the count always starts at byte
  // 80.
  bytes.resize(80, '\0');
  const auto count = static_cast<uint32_t>(Records.size());
  // The count and the floats are copied in the machine's own byte order, so the result is proper
  // STL only on a little-endian machine.
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& r : Records) {
    // A record is the normal followed by the three corners, then two zero bytes for the attribute
    // word.
    bytes.append(reinterpret_cast<const char*>(r.data()), 48);
    bytes.append(2, '\0');
  }
  return bytes;
}

TEST(STLReader, BinaryWhoseHeaderBeginsWithSolidIsReadAsBinary) {
  // The file has 80 + 4 + 50 = 134 bytes, just what its count of 1 calls for, although its first
  // word is that of the text form.
  const TNavoSTLReadResult r = ReadSTL(BinaryFile("solid exported by another program", {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}}));
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(r.Form, TNavoSTLForm::Binary);
  ASSERT_EQ(r.Facets.size(), 1u);
  EXPECT_EQ(r.Facets[0][2], (T3DCoordinate{0, 1, 0}));
}

TEST(STLReader, AsciiInFreeLayout) {
  // Mixes upper case, blank lines, tabs, both line endings, signs and exponents, and ends without
  // a newline. It holds two solids, whose facets are expected in one list in file order.
  const std::string text =
      "SOLID my part\n\n\n"
      "  facet normal 0 0 1 outer loop vertex 0 0 0\tvertex 1e0 0 0\r\n vertex 1 +1 0 endloop endfacet\n"
      "facet normal 0 0 0\nouter loop\nvertex -1.5 0 0\nvertex 0 -1 0\nvertex 0 0 .5\nendloop\nendfacet\n"
      "endsolid my part\n"
      "solid second\nfacet normal 0 0 0 outer loop vertex 0 0 0 vertex 2 0 0 vertex 0 2 0 endloop endfacet endsolid";
  const TNavoSTLReadResult r = ReadSTL(text);
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(r.Form, TNavoSTLForm::Ascii);
  ASSERT_EQ(r.Facets.size(), 3u);
  EXPECT_EQ(r.Facets[0][2], (T3DCoordinate{1, 1, 0}));
  EXPECT_EQ(r.Facets[1][0], (T3DCoordinate{-1.5f, 0, 0}));
  EXPECT_EQ(r.Facets[1][2], (T3DCoordinate{0, 0, 0.5f}));
  EXPECT_EQ(r.Facets[2][1], (T3DCoordinate{2, 0, 0}));
}

TEST(STLReader, RefusesDamagedFilesNamingTheLine) {
  const std::string facet = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";
  std::string huge = BinaryFile("", {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}});
  const uint32_t most = 4294967295u;
  // Overwrites the count at byte 80, so a file with one record claims 4,294,967,295 of them.
  std::memcpy(&huge[80], &most, 4);
  std::string truncated = BinaryFile("binary", {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}});
  // Two records make 184 bytes; taking away 7 leaves the second one incomplete while the count
  // still says 2.
  truncated.resize(truncated.size() - 7);
  const float nan = std::nanf("");
  const struct {
    const char* What;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"count 4,294,967,295", huge, "neither"},
      {"truncated binary", truncated, "neither"},
      {"comma decimals", "solid\n" + facet + "facet normal 0 0 1\nouter loop\nvertex 0,5 0 0\n", "Line 11: \"0,5\""},
      {"NaN", "solid\nfacet normal 0 0 1 outer loop\nvertex nan 0 0\n", "Line 3: \"nan\""},
      {"infinite", "solid\n" + facet + "facet normal 0 0 1\nouter loop\nvertex 1e39 0 0\n", "Line 11: \"1e39\""},
      {"binary NaN", BinaryFile("", {{0, 0, 1, nan, 0, 0, 1, 0, 0, 0, 1, 0}}), "Triangle 1"},
      {"two vertices", "solid\n" + facet + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n",
       "Line 13: A facet must have exactly three vertices"},
      {"four vertices", "solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 1 1 0\n",
       "Line 7: A facet must"},
      {"no endsolid", "solid\n" + facet, "before the end of the file"},
      {"100k blank lines", std::string(100000, '\n'), "no STL data"},
      {"empty", "", "empty"},
      {"no solid", "facet normal 0 0 1\n", "neither"},
  };
  for (const auto& c : cases) {
    const TNavoSTLReadResult r = ReadSTL(c.Bytes);
    EXPECT_FALSE(r.Ok) << c.What;
    // Several cases hold a good facet before the damage; it must not be handed over either.
    EXPECT_TRUE(r.Facets.empty()) << c.What;
    EXPECT_NE(r.Error.find(c.Reason), std::string::npos) << c.What << ": " << r.Error;
  }
  EXPECT_FALSE(LoadSTLFile("/nonexistent/file.stl").Ok);
}

}  // namespace
}  // namespace navo
