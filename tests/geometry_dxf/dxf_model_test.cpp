// The drawing model and its operations: palette, constructors, names, block lookup and
// placement, transformation, splines, extents, clipping and the merging of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>

#include "geometry/curves/spline.h"
#include "geometry/dxf/dxf_list.h"
#include "geometry/dxf/dxf_object.h"

namespace navo {
namespace {

// The tolerance is absolute and applies to each axis separately, so it has to suit the size of the
// coordinates compared.
void ExpectNear(const T3DCoordinate& A, const T3DCoordinate& B, float Tolerance = 1e-5f) {
  EXPECT_NEAR(A.X, B.X, Tolerance);
  EXPECT_NEAR(A.Y, B.Y, Tolerance);
  EXPECT_NEAR(A.Z, B.Z, Tolerance);
}

TEST(DXFModel, NearestColourFindsEntriesAndKeepsTheLowerNumberOfATie) {
  // For the tie, blue 0x21 is 33, and the two entries have 3 and 63: both are 30 away, so the
  // lower number has to win.
  const struct {
    TColor Color;
    int32_t Index;
  } cases[] = {
      {RGBColor(0, 0, 0), 255},         // black
      {RGBColor(255, 255, 255), 7},     // white
      {RGBColor(0xFE, 0, 0), 1},        // entries 1 and 10 are equal
      {RGBColor(0, 0xFF, 0x21), 3},     // halfway between 3 (00FF03) and 100 (00FF3F)
      {RGBColor(0x01, 0x00, 0xFE), 5},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestDXFColor(c.Color), c.Index) << std::hex << c.Color;
  EXPECT_EQ(DXFPaletteColor(5), RGBColor(0x01, 0x00, 0xFE));
  // Colours are compared, not numbers, because equal entries do not map back to themselves: entry
  // 10 is found as 1.
  for (int32_t i = 1; i <= kDXFPaletteSize; ++i) EXPECT_EQ(DXFPaletteColor(NearestDXFColor(DXFPaletteColor(i))), DXFPaletteColor(i));
}

TEST(DXFModel, ConstructorsNamesAndTheEntityColour) {
  // The last point repeats the first, so it is dropped and the polyline becomes closed although
  // false is passed. The next one has four distinct points and keeps them.
  const TNavoDXFPolyline repeated({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 3, false);
  EXPECT_TRUE(repeated.Closed());
  EXPECT_EQ(repeated.NumberOfVertices(), 3);
  const TNavoDXFPolyline closed({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 3, true);
  EXPECT_TRUE(closed.Closed());
  EXPECT_EQ(closed.NumberOfVertices(), 4);
  // Four vertices have indices 0 to 3, so 4 is the first one past the end.
  EXPECT_THROW((void)closed.GetPoint(4), std::runtime_error);

  TNavoDXFObject drawing;
  EXPECT_EQ(drawing.FileName(), "Noname.dxf");
  // A foreign extension is replaced, while one that is already DXF keeps its case, as the next
  // name shows.
  drawing.SetFileName("/tmp/lines.txt");
  EXPECT_EQ(drawing.FileName(), "/tmp/lines.dxf");
  drawing.SetFileName("/tmp/PLAN.DXF");
  EXPECT_EQ(drawing.FileName(), "/tmp/PLAN.DXF");
  TNavoDXFLayer* layer = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("Deck 1#a"));
  EXPECT_EQ(layer->Name(), "Deck_1_a");
  layer->SetColor(RGBColor(0, 0xFF, 0xFF));
  // Three sources of colour: the layer's for an entity without its own, the entity's own index,
  // and a default for one outside a layer. That default is full red, FF, not palette entry 1 with
  // its FE.
  TNavoDXFEntity* byLayer = layer->AddEntity(std::make_unique<TNavoDXFPoint>());
  TNavoDXFEntity* own = layer->AddEntity(std::make_unique<TNavoDXFPoint>());
  own->SetColorIndex(1);
  const TNavoDXFPoint loose;
  EXPECT_EQ(byLayer->Color(), RGBColor(0, 0xFF, 0xFF));
  EXPECT_EQ(own->Color(), RGBColor(0xFE, 0, 0));
  EXPECT_EQ(loose.Color(), RGBColor(0xFF, 0, 0));
  EXPECT_EQ(drawing.NumberOfEntities(), 2);
  // A layer index past the end gives null, where GetPoint throws.
  EXPECT_EQ(drawing.GetLayer(1), nullptr);
}

TEST(DXFModel, InsertionsTakeSixteenAttributesAndFindTheirBlockByExactName) {
  const auto attribs = [](int32_t Count) {
    std::vector<std::unique_ptr<TNavoDXFAttrib>> list;
    for (int32_t i = 0; i < Count; ++i) list.push_back(std::make_unique<TNavoDXFAttrib>());
    return list;
  };
  TNavoDXFBlockList blocks;
  blocks.push_back(std::make_unique<TNavoDXFBlock>("Mark", T3DCoordinate{}));
  // Sixteen is the highest count accepted. The angle goes in as degrees and comes back as radians.
  const TNavoDXFInsert sixteen(&blocks, {0, 0, 1}, {}, {1, 1, 1}, 90, 256, attribs(16), "Mark");
  EXPECT_EQ(sixteen.NumberOfAttribs(), 16);
  EXPECT_EQ(sixteen.Block(), blocks[0].get());
  EXPECT_NEAR(sixteen.Rotation(), M_PI / 2, 1e-6);
  // A plain try block allows the message to be compared as well. The failure line is reached only
  // if the constructor accepts 17.
  try {
    TNavoDXFInsert(&blocks, {0, 0, 1}, {}, {1, 1, 1}, 0, 256, attribs(17), "Mark");
    ADD_FAILURE() << "17 attributes taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "This version only handles 16 ATTRIBs");
  }
  // A name that matches no block is not an error at construction; the insertion just has a null
  // block, so users of Block() have to expect that.
  const TNavoDXFInsert upper(&blocks, {0, 0, 1}, {}, {1, 1, 1}, 0, 256, {}, "MARK");
  EXPECT_EQ(upper.Block(), nullptr);
}

TEST(DXFModel, BlocksArePlacedAtTheInsertionPointAroundTheirBase) {
  // Base (1, 0, 0), point (2, 0, 0), inserted at (10, 0, 0) turned 90°: (10, 1, 0).
  TNavoDXFObject drawing;
  auto block = std::make_unique<TNavoDXFBlock>("B", T3DCoordinate{1, 0, 0});
  block->AddEntity(std::make_unique<TNavoDXFPoint>(T3DCoordinate{2, 0, 0}));
  drawing.Blocks().push_back(std::move(block));
  TNavoDXFLayer* layer = drawing.AddLayer(std::make_unique<TNavoDXFLayer>("0"));
  // The base is taken off first: (2, 0, 0) less (1, 0, 0) is (1, 0, 0), turned to (0, 1, 0), then
  // moved by (10, 0, 0). A single point makes both corners of the extents equal.
  layer->AddEntity(std::make_unique<TNavoDXFInsert>(&drawing.Blocks(), T3DCoordinate{0, 0, 1}, T3DCoordinate{10, 0, 0},
                                                    T3DCoordinate{1, 1, 1}, 90.0f, 256,
                                                    std::vector<std::unique_ptr<TNavoDXFAttrib>>{}, "B"));
  T3DCoordinate min, max;
  drawing.Extents(min, max);
  ExpectNear(min, {10, 1, 0});
  ExpectNear(max, {10, 1, 0});
  // Nested: an outer block inserts B at (0, 5, 0) scaled 2; the outer at (100, 0, 0).
  auto outer = std::make_unique<TNavoDXFBlock>("OUTER", T3DCoordinate{});
  // From inside out: the point is (1, 0, 0) from B's base, doubled to (2, 0, 0), moved to (2, 5,
  // 0) by the inner insertion and to (102, 5, 0) by the outer one.
  outer->AddEntity(std::make_unique<TNavoDXFInsert>(&drawing.Blocks(), T3DCoordinate{0, 0, 1}, T3DCoordinate{0, 5, 0},
                                                    T3DCoordinate{2, 2, 2}, 0.0f, 256,
                                                    std::vector<std::unique_ptr<TNavoDXFAttrib>>{}, "B"));
  drawing.Blocks().push_back(std::move(outer));
  // Without clearing, the first insertion would still stretch the extents back to X = 10.
  layer->Clear();
  layer->AddEntity(std::make_unique<TNavoDXFInsert>(&drawing.Blocks(), T3DCoordinate{0, 0, 1},
                                                    T3DCoordinate{100, 0, 0}, T3DCoordinate{1, 1, 1}, 0.0f, 256,
                                                    std::vector<std::unique_ptr<TNavoDXFAttrib>>{}, "OUTER"));
  // min and max still hold the earlier result, so this also shows that the drawing's Extents
  // starts afresh instead of widening what it is given.
  drawing.Extents(min, max);
  ExpectNear(min, {102, 5, 0});
  // A mirrored circle: object (1, 2, 0) under extrusion (0, 0, -1) lies at (-1, 2, 0).
  layer->Clear();
  auto circle = std::make_unique<TNavoDXFCircle>();
  circle->FCentre = {1, 2, 0};
  circle->FRadius = 0.5f;
  circle->SetExtrusion({0, 0, -1});
  layer->AddEntity(std::move(circle));
  drawing.Extents(min, max);
  // The middle of the box is compared, which gives the centre whatever the radius.
  ExpectNear({(min.X + max.X) / 2, (min.Y + max.Y) / 2, min.Z}, {-1, 2, 0});
}

TEST(DXFModel, TransformationSplinesDetailsAndExtents) {
  TNavoDXFPoint point({1, 0, 0});
  point.SetZRotation(static_cast<float>(M_PI / 2));
  point.SetScale({2, 1, 1});
  point.SetTranslation({10, 0, 0});
  // Scale acts before rotation, whatever the order of the setter calls: (1, 0, 0) becomes (2, 0,
  // 0), then (0, 2, 0), then (10, 2, 0). Rotating first would give (10, 1, 0).
  ExpectNear(point.Coordinate(), {10, 2, 0});

  TNavoDXFCircle circle;
  circle.FRadius = 1;
  TNavoDXFSplines splines;
  circle.ConvertToSpline(splines);
  ASSERT_EQ(splines.size(), 1u);
  // One sample every 10° with both ends included makes 36 + 1 points. The last repeats the first,
  // and index 9 is at 90°.
  ASSERT_EQ(splines[0]->NumberOfPoints(), 37);
  ExpectNear(splines[0]->Points(0), {1, 0, 0});
  ExpectNear(splines[0]->Points(36), {1, 0, 0});
  ExpectNear(splines[0]->Points(9), {0, 1, 0});
  TNavoDXFArc arc;
  arc.FRadius = 1;
  // The end angle is below the start, so the arc passes through 0°: 350°, 0° and 10° make three
  // samples. The conversion appends to the list, which is why the arc is splines[1].
  arc.FAngle1 = 350;
  arc.FAngle2 = 10;
  arc.ConvertToSpline(splines);
  ASSERT_EQ(splines.size(), 2u);
  ASSERT_EQ(splines[1]->NumberOfPoints(), 3);
  const double r = 10 * M_PI / 180;
  ExpectNear(splines[1]->Points(0), {float(std::cos(r)), float(-std::sin(r)), 0});
  ExpectNear(splines[1]->Points(1), {1, 0, 0});
  // Samples go through the transformation too.
  circle.SetTranslation({5, 0, 0});
  // An entity's Extents widens the box it receives, so the box has to start inside out, with min
  // above and max below the expected coordinates.
  T3DCoordinate min{1e8f, 1e8f, 1e8f}, max{-1e8f, -1e8f, -1e8f};
  circle.Extents(min, max);
  ExpectNear(min, {4, -1, 0});
  ExpectNear(max, {6, 1, 0});

  TNavoDXFBlock block("PARTS", {1, 2, 3});
  block.AddEntity(std::make_unique<TNavoDXFLine>());
  block.AddEntity(std::make_unique<TNavoDXFCircle>());
  block.AddEntity(std::make_unique<TNavoDXFLine>());
  // Kinds are counted, not listed in entity order, so the lines on both sides of the circle share
  // one row. Coordinates have three decimals and rows are parted by CR LF.
  EXPECT_EQ(block.Details(), "BLOCK PARTS\r\nAttachpoint:1.000,2.000,3.000\r\nLINES : 2\r\nCIRCLES : 1");
  EXPECT_EQ(TNavoDXFLine({0, 0, 0}, {1, 2, 3}).Details(),
            "LINE \r\nStart point 0.000,0.000,0.000\r\nEnd point 1.000,2.000,3.000");

  // Polyface vertices count in the extents; an empty drawing adds nothing to a list's.
  TNavoDXFList list;
  T3DCoordinate lmin, lmax;
  list.Extents(lmin, lmax);
  // A list without drawings reports -1 on each axis. Had the empty drawing added below contributed
  // such a corner, the later minimum could not be zero.
  ExpectNear(lmin, {-1, -1, -1});
  list.Add(std::make_unique<TNavoDXFObject>("empty", &list));
  TNavoDXFObject* faces = list.Add(std::make_unique<TNavoDXFObject>("faces", &list));
  faces->AddLayer(std::make_unique<TNavoDXFLayer>("F"))
      ->AddEntity(std::make_unique<TNavoDXFPolyFaceMesh>(std::vector<T3DCoordinate>{{0, 0, 0}, {3, 0, 0}, {0, 4, 5}},
                                                         std::vector<TPolyFace>{{{0, 1, 2, -1}}}, 256));
  list.Extents(lmin, lmax);
  ExpectNear(lmin, {0, 0, 0});
  ExpectNear(lmax, {3, 4, 5});
  EXPECT_THROW((void)list.GetItem(2), std::runtime_error);
  // The drawing was constructed with its list, and Delete takes it out of there, so the item must
  // not be used through the list's old index afterwards.
  list.GetItem(0)->Delete();
  EXPECT_EQ(list.Count(), 1);
}

TEST(DXFModel, ClipPlaneSplitsAtTheCrossing) {
  const TNavoDXFPolyline line({{0, 0, 0}, {2, 0, 0}}, 5, false);
  std::unique_ptr<TNavoDXFPolyline> back, front;
  // The plane is x - 1 = 0. The ends lie at -1 and +1 from it, so the cut falls halfway, at x = 1,
  // and that point belongs to both parts. The negative side is the back.
  ASSERT_TRUE(line.ClipPlane({1, 0, 0, -1}, back, front));
  EXPECT_EQ(back->FPoints, (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(front->FPoints, (std::vector<T3DCoordinate>{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(front->ColorIndex(), 5);
  // Both ends lie on the negative side of x = 5, so nothing is split. back still held the previous
  // half, and the null check shows that it is reset.
  EXPECT_FALSE(line.ClipPlane({1, 0, 0, -5}, back, front));
  EXPECT_EQ(back, nullptr);
  const TNavoDXF3DFace face({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 256, true);
  ASSERT_TRUE(face.ClipPlane({1, 0, 0, -1}, back, front));
  // The parts are returned as polylines, but a clipped face has to remain a face, which only the
  // dynamic type reveals.
  EXPECT_NE(dynamic_cast<TNavoDXF3DFace*>(front.get()), nullptr);
  EXPECT_TRUE(front->Closed());
}

}  // namespace
}  // namespace navo
