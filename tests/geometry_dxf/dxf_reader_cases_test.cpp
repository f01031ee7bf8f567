// The reader on small hand-made files: the format's edge cases, and damaged or hostile
// input, which gives notices, keeps the good entities and never lets a bad number in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/dxf/dxf_object.h"

namespace navo {
namespace {

// Each value on its own line after its code: {"0", "LINE", "8", "A", ...}.
std::string Groups(std::initializer_list<const char*> Items) {
  std::string text;
  for (const char* item : Items) text += std::string(item) + "\n";
  return text;
}

std::string Entities(const std::string& Body) {
  return Groups({"0", "SECTION", "2", "ENTITIES"}) + Body + Groups({"0", "ENDSEC", "0", "EOF"});
}

const std::string kLine = Groups({"0", "LINE", "8", "KEEP", "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0"});

struct TRead {
  std::unique_ptr<TNavoDXFObject> Drawing = std::make_unique<TNavoDXFObject>();
  TNavoNotices Notices;
  TNavoDXFReadStatus Status;

  explicit TRead(const std::string& Text) { Status = Drawing->LoadFromText(Text, Notices); }
  std::vector<const TNavoDXFEntity*> All() const {
    std::vector<const TNavoDXFEntity*> all;
    for (int32_t i = 0; i < Drawing->NumberOfLayers(); ++i)
      for (const auto& e : Drawing->GetLayer(i)->FEntities) all.push_back(e.get());
    return all;
  }
  std::string Types() const {
    std::string types;
    for (const TNavoDXFEntity* e : All()) types += (types.empty() ? "" : " ") + e->GetTypeName();
    return types;
  }
  bool Noted(const std::string& Part) const {
    for (const TNavoNotice& n : Notices.Items())
      if (n.Text.find(Part) != std::string::npos) return true;
    return false;
  }
  template <typename T>
  const T& At(size_t Index) const {
    return dynamic_cast<const T&>(*All().at(Index));
  }
};

// Every coordinate the drawing holds is finite.
void ExpectFinite(const TRead& R) {
  T3DCoordinate min, max;
  R.Drawing->Extents(min, max);
  EXPECT_TRUE(std::isfinite(min.X) && std::isfinite(max.X) && std::isfinite(min.Z) && std::isfinite(max.Z));
}

TEST(DXFReaderCases, TheFormatsEdgeCases) {
  const std::string tables =
      Groups({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "5", "10", "330", "2", "100",
              "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord", "2", "WALL", "70", "0", "62", "5", "0", "LAYER",
              "2", "ENTITIES", "62", "-3", "0", "ENDTAB", "0", "ENDSEC"});
  const struct {
    const char* Name;
    std::string Text;
    const char* Types;
    std::function<void(const TRead&)> Check;
  } cases[] = {
      {"sections are pairs and table records take 2 and 62 anywhere",
       tables + Entities(Groups({"0", "line", "8", "wall", "62", "3", "11", "1", "0", "POINT", "8", "ENTITIES"})),
       "LINE POINT",
       [](const TRead& r) {
         EXPECT_EQ(r.Drawing->NumberOfLayers(), 2);
         EXPECT_EQ(r.Drawing->GetLayer(0)->Color(), DXFPaletteColor(5));
         EXPECT_EQ(r.Drawing->GetLayer(0)->ColorIndex(), 5);
         EXPECT_EQ(r.At<TNavoDXFLine>(0).ColorIndex(), 3);
         EXPECT_EQ(r.At<TNavoDXFLine>(0).EndPoint(), (T3DCoordinate{1, 0, 0}));
         EXPECT_TRUE(r.Drawing->GetLayer(1)->Off());
         EXPECT_EQ(r.Drawing->GetLayer(1)->Color(), DXFPaletteColor(3));
         EXPECT_EQ(r.At<TNavoDXFPoint>(1).ColorIndex(), 256);
       }},
      {"layer names keep letters and digits and take one _ for each other character",
       Groups({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "Deck 2.1", "62", "4", "0",
               "ENDTAB", "0", "ENDSEC"}) +
           Entities(Groups({"0", "POINT", "8", "deck_2_1", "0", "POINT", "8", "Hull-\xD8"})),
       "POINT POINT",
       [](const TRead& r) {
         ASSERT_EQ(r.Drawing->NumberOfLayers(), 2);
         EXPECT_EQ(r.Drawing->GetLayer(0)->Name(), "Deck_2_1");
         EXPECT_EQ(r.Drawing->GetLayer(0)->Count(), 1);
         EXPECT_EQ(r.Drawing->GetLayer(0)->Color(), DXFPaletteColor(4));
         EXPECT_EQ(r.Drawing->GetLayer(1)->Name(), "Hull-_");
       }},
      {"meshes of 12 and of 11 vertices",
       Entities(Groups({"0", "POLYLINE", "70", "16", "71", "3", "72", "4"}) + [] {
         std::string v;
         for (int i = 0; i < 12; ++i) v += Groups({"0", "VERTEX", "70", "64", "10", "1"});
         return v + Groups({"0", "SEQEND"});
       }() + Groups({"0", "POLYLINE", "70", "16", "71", "3", "72", "4"}) + [] {
         std::string v;
         for (int i = 0; i < 11; ++i) v += Groups({"0", "VERTEX", "70", "64", "10", "1"});
         return v + Groups({"0", "SEQEND"});
       }()),
       "POLYLINE",
       [](const TRead& r) {
         EXPECT_EQ(r.At<TNavoDXFPolygonMesh>(0).NumberOfVertices(), 12);
         EXPECT_TRUE(r.Noted("Polygon mesh of 3 x 4 with 11 vertices"));
       }},
      {"polyface faces 1 -2 3 and 99",
       Entities(Groups({"0", "POLYLINE", "70", "64", "0", "VERTEX", "70", "192", "10", "0", "0", "VERTEX", "70", "192",
                        "10", "1", "0", "VERTEX", "70", "192", "20", "1", "0", "VERTEX", "70", "128", "71", "1", "72",
                        "-2", "73", "3", "0", "VERTEX", "70", "128", "71", "1", "72", "2", "73", "99", "0", "SEQEND"})),
       "POLYLINE",
       [](const TRead& r) {
         const auto& mesh = r.At<TNavoDXFPolyFaceMesh>(0);
         ASSERT_EQ(mesh.NumberOfFaces(), 1);
         EXPECT_EQ(mesh.FFaceList[0], (TPolyFace{{0, 1, 2, -1}}));
         EXPECT_TRUE(r.Noted("faces with bad corners"));
       }},
      {"plain polylines close by flag or by a repeated start",
       Entities(Groups({"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "0", "0", "VERTEX", "10", "1", "0", "VERTEX",
                        "20", "1", "0", "VERTEX", "10", "2", "20", "2", "0", "SEQEND", "0", "POLYLINE", "70", "0", "0",
                        "VERTEX", "10", "0", "0", "VERTEX", "10", "1", "0", "VERTEX", "20", "1", "0", "VERTEX", "10",
                        "0", "0", "SEQEND"})),
       "POLYLINE POLYLINE",
       [](const TRead& r) {
         EXPECT_TRUE(r.At<TNavoDXFPolyline>(0).Closed());
         EXPECT_EQ(r.At<TNavoDXFPolyline>(0).NumberOfVertices(), 4);
         EXPECT_TRUE(r.At<TNavoDXFPolyline>(1).Closed());
         EXPECT_EQ(r.At<TNavoDXFPolyline>(1).NumberOfVertices(), 3);
       }},
      {"faces, solids and light-weight polylines",
       Entities(Groups({"0", "3DFACE", "10", "0", "11", "1", "12", "1", "22", "1", "13", "1", "23", "1", "0", "SOLID",
                        "10", "0", "11", "1", "22", "1", "13", "1", "23", "1", "0", "LWPOLYLINE", "70", "1", "38", "2.5",
                        "10", "0", "20", "0", "10", "4", "20", "0", "10", "4", "20", "3"})),
       "3DFACE SOLID POLYLINE",
       [](const TRead& r) {
         EXPECT_EQ(r.At<TNavoDXF3DFace>(0).NumberOfVertices(), 3);
         // Outline order 1, 2, 4, 3.
         EXPECT_EQ(r.At<TNavoDXFSolid>(1).FPoints,
                   (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
         const auto& light = r.At<TNavoDXFPolyline>(2);
         EXPECT_TRUE(light.Closed());
         EXPECT_EQ(light.FPoints.back(), (T3DCoordinate{4, 3, 2.5f}));
       }},
      {"insertions: scale, rotation, attributes and a missing block",
       Entities(Groups({"0", "INSERT", "2", "NONE", "50", "90", "66", "1", "0", "ATTRIB", "1", "Bow", "2", "NAME", "0",
                        "SEQEND", "0", "INSERT", "2", "NONE"})),
       "INSERT INSERT",
       [](const TRead& r) {
         const auto& insert = r.At<TNavoDXFInsert>(0);
         EXPECT_EQ(insert.Scale(), (T3DCoordinate{1, 1, 1}));
         EXPECT_NEAR(insert.Rotation(), M_PI / 2, 1e-6);
         ASSERT_EQ(insert.NumberOfAttribs(), 1);
         EXPECT_EQ(insert.Attrib(0).Text(), "Bow");
         EXPECT_EQ(insert.Attrib(0).TagString(), "NAME");
         EXPECT_EQ(r.Notices.Items().size(), 1u);
         EXPECT_TRUE(r.Noted("Block reference NONE not found"));
       }},
      {"a file without sections and one of another era's texts",
       Groups({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1027", "0", "ENDSEC"}) +
           Entities(Groups({"0", "TEXT", "1", "\xC3\x98 \\U+03A9"})),
       "TEXT", [](const TRead& r) { EXPECT_EQ(r.At<TNavoDXFText>(0).Text(), "\xC3\x98 \xCE\xA9"); }},
      {"a value longer than 255 characters keeps its first 255",
       Entities("0\nTEXT\n1\n" + std::string(300, 'x') + "\n"), "TEXT",
       [](const TRead& r) { EXPECT_EQ(r.At<TNavoDXFText>(0).Text(), std::string(255, 'x')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRead read(c.Text);
    EXPECT_EQ(read.Status, TNavoDXFReadStatus::Read);
    EXPECT_EQ(read.Types(), c.Types);
    c.Check(read);
  }
}

std::string Repeated(const std::string& Text, int32_t Count) {
  std::string all;
  for (int32_t i = 0; i < Count; ++i) all += Text;
  return all;
}

TEST(DXFReaderCases, BadInputGivesNoticesAndKeepsTheGoodEntities) {
  const std::string blocks = Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "SELF", "0", "INSERT", "2",
                                     "SELF", "0", "LINE", "10", "x", "0", "LINE", "11", "1", "0", "ENDBLK", "0",
                                     "ENDSEC"});
  const struct {
    const char* Name;
    std::string Body;     // within ENTITIES, before a good LINE
    const char* Notice;   // part of a notice
    const char* Types;    // besides the good LINE, which comes last
  } cases[] = {
      {"mesh counts 2e9 x 2e9",
       Groups({"0", "POLYLINE", "70", "16", "71", "2000000000", "72", "2000000000", "0", "VERTEX", "70", "64", "0",
               "SEQEND"}),
       "Polygon mesh of 2000000000 x 2000000000", ""},
      {"a polyline without SEQEND", Groups({"0", "POLYLINE", "70", "8", "0", "VERTEX", "10", "5", "0", "VERTEX"}),
       "without SEQEND", "POLYLINE"},
      {"62 red", Groups({"0", "POINT", "62", "red"}), "Invalid integer conversion in line 8", ""},
      {"1,5", Groups({"0", "POINT", "10", "1,5"}), "Invalid floating point 1,5 in line 8", ""},
      {"1e999", Groups({"0", "POINT", "10", "1e999"}), "Invalid floating point 1e999", ""},
      {"NaN", Groups({"0", "CIRCLE", "40", "NaN"}), "Invalid floating point NaN", ""},
      {"17 ATTRIBs", Groups({"0", "INSERT", "2", "B", "66", "1"}) + Repeated(Groups({"0", "ATTRIB", "1", "v"}), 17) +
                         Groups({"0", "SEQEND"}),
       "This version only handles 16 ATTRIBs", ""},
      {"colours -5, -3 and 300", Groups({"0", "POINT", "62", "-5", "0", "POINT", "62", "300"}), "Invalid colour 300",
       "POINT POINT"},
      {"the code abc", Groups({"0", "POINT", "abc", "1"}), "Invalid code in line 7", ""},
      {"Vertex in lower case", Groups({"0", "POLYLINE", "0", "Vertex", "10", "1", "0", "SEQEND"}), "without SEQEND", ""},
      {"a polyline cut by the section's end", Groups({"0", "POLYLINE", "0", "VERTEX", "10", "1"}), "without SEQEND",
       "POLYLINE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRead read(Entities(c.Body + kLine));
    EXPECT_TRUE(read.Noted(c.Notice)) << (read.Notices.Empty() ? "no notice" : read.Notices.Items()[0].Text);
    EXPECT_EQ(read.Types(), std::string(c.Types) + (*c.Types ? " " : "") + "LINE");
    ExpectFinite(read);
  }
  // An error in BLOCKS leaves out that entity; a block inserting itself loses the insertion.
  const TRead selfish(blocks + Entities(Groups({"0", "INSERT", "2", "SELF"}) + kLine));
  EXPECT_EQ(selfish.Types(), "INSERT LINE");
  EXPECT_TRUE(selfish.Noted("Block SELF inserts itself"));
  EXPECT_TRUE(selfish.Noted("Error reading LINE entity"));
  ASSERT_EQ(selfish.Drawing->Blocks().size(), 1u);
  EXPECT_EQ(selfish.Drawing->Blocks()[0]->Count(), 1);
  ExpectFinite(selfish);
  // The binary form, an empty file, a flood of empty lines.
  EXPECT_EQ(TRead(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)).Status, TNavoDXFReadStatus::NotDXF);
  const TRead empty("");
  EXPECT_EQ(empty.Drawing->NumberOfEntities(), 0);
  EXPECT_TRUE(empty.Noted("no ENTITIES section"));
  const TRead flood(Entities(kLine) + std::string(10'000'000, '\n') + kLine);
  EXPECT_EQ(flood.Types(), "LINE");
  // Inside a section the first empty line ends it, as the end of the text would.
  const TRead inside(Groups({"0", "SECTION", "2", "ENTITIES"}) + kLine + kLine + std::string(10'000'000, '\n'));
  EXPECT_EQ(inside.Types(), "LINE");
}

}  // namespace
}  // namespace navo
