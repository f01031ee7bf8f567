// The bytes of written drawings: the records of each entity kind, colours, the code
// page, and writing that reads back to the same bytes under any locale.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/dxf/dxf_object.h"
#include "platform/colors.h"
#include "geometry_dxf/dxf_fixtures.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

std::string Lines(const std::vector<std::string>& Items) {
  std::string text;
  for (const std::string& item : Items) text += item + "\r\n";
  return text;
}

const std::vector<std::string> kLayerTableHead = {"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER"};
const std::vector<std::string> kTableEnd = {"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> Parts) {
  std::vector<std::string> all;
  for (const auto& part : Parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(DXFWriter, TheLineExampleAndItsFlatForm) {
  TNavoDXFObject drawing;
  TNavoDXFLayer* hull = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("HULL"));
  hull->SetColor(RGBColor(0xFE, 0, 0));
  hull->AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{0, 0, 0}, T3DCoordinate{1, 2, 3}));
  drawing.AddLayer(std::make_unique<TNavoDXFLayer>("EMPTY"));
  const std::vector<std::string> layer = {"0", "LAYER", "2", "HULL", "70", "0", "62", "1", "6", "CONTINUOUS"};
  EXPECT_EQ(drawing.Text(false),
            Lines(Join({kLayerTableHead, layer, kTableEnd,
                        {"0", "LINE", "8", "HULL", "62", "256", "10", "0.000", "20", "0.000", "30", "0.000", "11",
                         "1.000", "21", "2.000", "31", "3.000", "0", "ENDSEC", "0", "EOF"}})));
  EXPECT_EQ(drawing.Text(true),
            Lines(Join({kLayerTableHead, layer, kTableEnd,
                        {"0", "LINE", "8", "HULL", "62", "256", "10", "0.000", "20", "0.000", "11", "1.000", "21",
                         "2.000", "0", "ENDSEC", "0", "EOF"}})));
}

TEST(DXFWriter, ClosedPolylinesIn3DAnd2D) {
  TNavoDXFObject drawing;
  TNavoDXFLayer* layer = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("P"));
  layer->SetColor(RGBColor(255, 255, 255));
  layer->AddEntity(std::make_unique<TNavoDXFPolyline>(
      std::vector<T3DCoordinate>{{0, 0, 0}, {12.5f, 0, 0}, {12345.6789f, -0.25f, 1}}, 3, true));
  const std::vector<std::string> table = {"0", "LAYER", "2", "P", "70", "0", "62", "7", "6", "CONTINUOUS"};
  EXPECT_EQ(drawing.Text(false),
            Lines(Join({kLayerTableHead, table, kTableEnd,
                        {"0",   "POLYLINE", "8",  "P",         "62",     "3",  "70", "9",       "66", "1",
                         "0",   "VERTEX",   "8",  "Layer_0",   "10",     "0.000", "20", "0.000", "30", "0.000", "70", "32",
                         "0",   "VERTEX",   "8",  "Layer_0",   "10",     "12.500", "20", "0.000", "30", "0.000", "70", "32",
                         "0",   "VERTEX",   "8",  "Layer_0",   "10",     "12345.680", "20", "-0.250", "30", "1.000",
                         "70",  "32",       "0",  "SEQEND",    "0",      "ENDSEC", "0", "EOF"}})));
  EXPECT_EQ(drawing.Text(true),
            Lines(Join({kLayerTableHead, table, kTableEnd,
                        {"0", "POLYLINE", "8", "P", "62", "3", "70", "1", "66", "1", "0", "VERTEX", "8", "Layer_0", "10",
                         "0.000", "20", "0.000", "0", "VERTEX", "8", "Layer_0", "10", "12.500", "20", "0.000", "0",
                         "VERTEX", "8", "Layer_0", "10", "12345.680", "20", "-0.250", "0", "SEQEND", "0", "ENDSEC", "0",
                         "EOF"}})));
}

// The records of one entity in a drawing of its own, written in 3D.
std::string Record(std::unique_ptr<TNavoDXFEntity> Entity) {
  TNavoDXFObject drawing;
  drawing.AddLayer(std::make_unique<TNavoDXFLayer>("E"))->AddEntity(std::move(Entity));
  const std::string text = drawing.Text(false);
  const size_t start = text.find("ENTITIES\r\n") + 10;
  return text.substr(start, text.rfind("0\r\nENDSEC") - start);
}

TEST(DXFWriter, TheRecordOfEachKind) {
  using TMake = std::function<std::unique_ptr<TNavoDXFEntity>()>;
  const TMake arc = [] {
    auto arc = std::make_unique<TNavoDXFArc>();
    arc->FRadius = 2;
    arc->FAngle1 = 10;
    arc->FAngle2 = 80;
    return arc;
  };
  const TMake text = [] {
    auto text = std::make_unique<TNavoDXFText>();
    text->FTextstr = "Frame 10";
    text->FHeight = 0.25f;
    text->FHorAlign = 1;
    text->FAlignPoint = {2, 0, 0};
    return text;
  };
  const struct {
    const char* Name;
    TMake Make;
    std::vector<std::string> Lines;
  } cases[] = {
      {"triangle",
       [] { return std::make_unique<TNavoDXF3DFace>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, -1, true); },
       {"0", "3DFACE", "8", "E", "62", "0", "10", "0.000", "20", "0.000", "30", "0.000", "11", "1.000", "21", "0.000",
        "31", "0.000", "12", "1.000", "22", "1.000", "32", "0.000", "13", "1.000", "23", "1.000", "33", "0.000"}},
      {"polyface",
       [] {
         return std::make_unique<TNavoDXFPolyFaceMesh>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                                                       std::vector<TPolyFace>{{{0, 1, 2, -1}}}, -1);
       },
       {"0", "POLYLINE", "8", "E", "62", "0", "66", "1", "70", "64", "71", "3", "72", "1",
        "0", "VERTEX", "70", "192", "10", "0.000", "20", "0.000", "30", "0.000",
        "0", "VERTEX", "70", "192", "10", "1.000", "20", "0.000", "30", "0.000",
        "0", "VERTEX", "70", "192", "10", "1.000", "20", "1.000", "30", "0.000",
        "0", "VERTEX", "70", "128", "71", "1", "72", "2", "73", "3", "74", "0", "0", "SEQEND"}},
      {"merged",
       [] { return std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}}, -1, false); },
       {"0", "POLYLINE", "8", "E", "62", "0", "70", "8", "66", "1", "0", "VERTEX", "8", "Layer_0", "10", "0.000", "20",
        "0.000", "30", "0.000", "70", "32", "0", "VERTEX", "8", "Layer_0", "10", "1.000", "20", "0.000", "30", "0.000",
        "70", "32", "0", "SEQEND"}},
      {"arc", arc,
       {"0", "ARC", "8", "E", "62", "256", "10", "0.000", "20", "0.000", "30", "0.000", "40", "2.000", "50", "10.000",
        "51", "80.000"}},
      {"text", text,
       {"0", "TEXT", "8", "E", "62", "256", "10", "0.000", "20", "0.000", "30", "0.000", "40", "0.250", "1",
        "Frame 10", "72", "1", "11", "2.000", "21", "0.000", "31", "0.000"}},
      // Corners in outline order 1, 2, 4, 3 go back to the file's 1, 2, 3, 4.
      {"solid",
       [] {
         return std::make_unique<TNavoDXFSolid>(
             TNavoDXFSolid::OutlineOfFileCorners({T3DCoordinate{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), 256, true);
       },
       {"0", "SOLID", "8", "E", "62", "256", "10", "0.000", "20", "0.000", "30", "0.000", "11", "1.000", "21", "0.000",
        "31", "0.000", "12", "0.000", "22", "1.000", "32", "0.000", "13", "1.000", "23", "1.000", "33", "0.000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Record(c.Make()), Lines(c.Lines)) << c.Name;
}

TEST(DXFWriter, BlackLayersAreWrittenAsSevenAndTextsInWindows1252) {
  TNavoDXFObject drawing;
  TNavoDXFLayer* black = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("B"));
  black->AddEntity(std::make_unique<TNavoDXFPoint>());
  auto text = std::make_unique<TNavoDXFText>();
  text->FTextstr = "\xC3\x98 5 \xE2\x82\xAC \xCE\xA9";  // Ø 5 € Ω
  black->AddEntity(std::move(text));
  const std::string file = drawing.Text(false);
  EXPECT_NE(file.find("2\r\nB\r\n70\r\n0\r\n62\r\n7\r\n"), std::string::npos);
  EXPECT_NE(file.find("1\r\n\xD8 5 \x80 \\U+03A9\r\n"), std::string::npos);
  TNavoDXFObject read;
  TNavoNotices notices;
  read.LoadFromText(file, notices);
  EXPECT_EQ(dynamic_cast<const TNavoDXFText&>(*read.GetLayer(0)->GetEntity(1)).Text(), "\xC3\x98 5 \xE2\x82\xAC \xCE\xA9");
}

TEST(DXFWriter, WritingWhatWasReadGivesTheSameBytesUnderAnyLocale) {
  const std::string first = test::EveryKind()->Text(false);
  TNavoDXFObject read;
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromText(first, notices), TNavoDXFReadStatus::Read);
  EXPECT_TRUE(notices.Empty()) << notices.Items().front().Text;
  EXPECT_EQ(read.Text(false), first);
  NAVO_IN_COMMA_LOCALE();
  EXPECT_EQ(test::EveryKind()->Text(false), first);
  EXPECT_EQ(read.Text(false), first);
}

}  // namespace
}  // namespace navo
