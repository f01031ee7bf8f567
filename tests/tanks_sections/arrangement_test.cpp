// The tank arrangement: its block at the versions that gate its fields, hostile blocks,
// the view order, the layout, the default views and their rounded distances, and the
// arrangement rendered into a bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>

#include "foundation/file_buffer.h"
#include "model/model_reading.h"
#include "section_fixtures.h"
#include "ship/ship.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

using tanktest::AddPlainBox;

// Checks a tank arrangement from two sides: the bytes it saves and loads, and the views, positions
// and picture size it works out from a few plain box tanks. The first two tests pass one filled
// arrangement through the save and load helpers, where the version set on the buffer decides which
// fields the block has, so both directions must use the same version. The later tests build their
// own tanks with round bounds, so that each expected distance or position can be worked out by
// hand. Attach points are read only after Initialize has laid the views out.
std::vector<uint8_t> BlockBytes(const TNavo2DTankArrangement& Arrangement, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  Arrangement.SaveBinary(buffer);
  return std::vector<uint8_t>(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
}

// The buffer is filled, then reset so that reading starts at the first byte, and it gets its
// version before LoadBinary, which needs it to know which fields to expect.
void ReadBlock(TNavo2DTankArrangement& Arrangement, const std::vector<uint8_t>& Bytes, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  buffer.Reset();
  buffer.SetVersion(Version);
  Arrangement.LoadBinary(buffer);
}

// Three views and settings that differ from the defaults.
void FillArrangement(TNavo2DTankArrangement& A) {
  A.SetShowGrayscale(true);
  A.SetOptimizeText(false);
  A.SetLayoutType(ltVertical);
  A.SetShowLegend(false);
  A.SetShowDashedLines(false);
  A.NewView(fvProfile)->SetDistance(2.5f);
  TNavo2DArrangementView* section = A.NewView(fvBodyplan);
  section->SetDistance(12);
  section->SetUsePlane(false);
  section->SetAttachPoint({3, -4, 0});
  A.NewView(fvPlan)->SetDistance(1.25f);
}

TEST(TankArrangement, BlockAtEveryGatedVersion) {
  TNavo2DTankArrangement first;
  FillArrangement(first);
  // One view takes 21 bytes: type 4, plane flag 1, distance 4 and attach point 12. Three views
  // make 63, so the whole fv438 block is 2 + 1 + 4 + 1 + 4 + 63 + 1 = 76 bytes.
  const int32_t views = 3 * (4 + 1 + 4 + 12);
  struct Case {
    TNavoFileVersion Version;
    int32_t Size;
    bool OptimizeText, Legend, Dashed;
    TNavoArrangementLayoutType Layout;
  };
  // Grayscale, hull; then the gated fields; the count and the views; dashed lines.
  const Case cases[] = {
      {fv313, 2 + 1 + 4 + views, true, true, false, ltDefault},
      {fv322, 2 + 1 + 4 + views, true, true, false, ltDefault},
      {fv323, 2 + 4 + views + 1, true, true, false, ltDefault},
      {fv341, 2 + 1 + 4 + views + 1, false, true, false, ltDefault},
      {fv342, 2 + 1 + 4 + 4 + views + 1, false, true, false, ltDefault},
      {fv375, 2 + 1 + 4 + 1 + 4 + views + 1, false, false, false, ltDefault},
      {fv438, 2 + 1 + 4 + 1 + 4 + views + 1, false, false, false, ltVertical},
  };
  // A setting that a version does not carry comes back as the expected default, not as the value
  // in the source: the legend is off in the source but reads as on before fv375. The vertical
  // layout survives only at fv438; fv342 and fv375 give ltDefault although their blocks are
  // already four bytes longer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Version);
    const std::vector<uint8_t> bytes = BlockBytes(first, c.Version);
    EXPECT_EQ(static_cast<int32_t>(bytes.size()), c.Size);
    TNavo2DTankArrangement second;
    ReadBlock(second, bytes, c.Version);
    // Saving again at the same version must give the same bytes even where the loaded settings
    // differ from the source. At fv342 one arrangement has ltDefault and the other ltVertical, so
    // the four extra bytes must not depend on that difference.
    EXPECT_EQ(BlockBytes(second, c.Version), bytes);
    EXPECT_TRUE(second.ShowGrayscale());
    EXPECT_EQ(second.OptimizeText(), c.OptimizeText);
    EXPECT_EQ(second.ShowLegend(), c.Legend);
    EXPECT_EQ(second.ShowDashedLines(), c.Dashed);
    EXPECT_EQ(second.LayoutType(), c.Layout);
    ASSERT_EQ(second.NumberOfViews(), 3);
    EXPECT_EQ(second.GetView(1)->ViewType(), fvBodyplan);
    EXPECT_FALSE(second.GetView(1)->UsePlane());
    EXPECT_FLOAT_EQ(second.GetView(1)->Distance(), 12);
    EXPECT_FLOAT_EQ(second.GetView(1)->AttachPoint().Y, -4);
    // Loading leaves the arrangement uninitialized, although the attach points from the block are
    // already in place.
    EXPECT_FALSE(second.Initialized());
  }
}

TEST(TankArrangement, HostileBlocksAreRefusedWithNothingLeft) {
  TNavo2DTankArrangement source;
  FillArrangement(source);
  const std::vector<uint8_t> good = BlockBytes(source, fv438);
  // Offsets in the fv438 block: settings 2 + 1 + 4 + 1, count, then 21 bytes a view.
  const size_t firstView = 8 + 4;
  // Each case spoils a fresh copy of the good block in one place, so a refusal can come only from
  // that field.
  const auto patched = [&](size_t At, const void* Value, size_t Size) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + At, Value, Size);
    return bytes;
  };
  const int32_t unknownType = 7, huge = 1 << 28, badLayout = 9;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  // The bad values sit in different views: the type at 12 + 21 = 33 and the distance at 38 belong
  // to the second view, the attach point's Y at 12 + 42 + 9 + 4 = 67 to the third. Sound views
  // have therefore been passed before the fault is met.
  const Case cases[] = {
      {"unknown view type", patched(firstView + 21, &unknownType, 4)},
      {"NaN distance", patched(firstView + 21 + 5, &nan, 4)},
      {"infinite attach point", patched(firstView + 2 * 21 + 9 + 4, &inf, 4)},
      {"huge count", patched(8, &huge, 4)},
      {"unknown layout", patched(3, &badLayout, 4)},
  };
  for (const Case& c : cases) {
    TNavo2DTankArrangement target;
    // The target starts with a view of its own, so a count of 0 after the throw shows that both
    // the old view and those read before the fault are gone.
    target.NewView(fvPlan);
    EXPECT_THROW(ReadBlock(target, c.Bytes, fv438), TNavoModelReadError) << c.Name;
    EXPECT_EQ(target.NumberOfViews(), 0) << c.Name;
  }
  // Cut short anywhere: no view with a number that is not finite.
  for (size_t n = 0; n < good.size(); ++n) {
    TNavo2DTankArrangement target;
    try {
      // A shortened block may throw or load in part; both are accepted here, and only the views
      // that remain are checked.
      ReadBlock(target, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)), fv438);
    } catch (const TNavoModelReadError&) {
    }
    for (int32_t i = 0; i < target.NumberOfViews(); ++i) {
      EXPECT_TRUE(std::isfinite(target.GetView(i)->Distance()));
      EXPECT_TRUE(std::isfinite(target.GetView(i)->AttachPoint().X));
    }
  }
}

TEST(TankArrangement, ViewsSortAndPlanesFollowTheDistance) {
  TNavo2DTankArrangement a;
  for (float d : {5.0f, 20.0f, 10.0f}) a.NewView(fvBodyplan)->SetDistance(d);
  for (float d : {1.0f, 3.0f}) a.NewView(fvPlan)->SetDistance(d);
  a.NewView(fvBodyplan)->SetUsePlane(false);
  std::vector<float> order;
  // The view without a plane is marked by -1, whatever distance it holds. It comes first, then the
  // sections by ascending distance, while plans run from the highest down.
  for (TNavo2DArrangementView* v : a.AssembleViews(fvBodyplan)) order.push_back(v->UsePlane() ? v->Distance() : -1);
  EXPECT_EQ(order, (std::vector<float>{-1, 5, 10, 20}));
  order.clear();
  for (TNavo2DArrangementView* v : a.AssembleViews(fvPlan)) order.push_back(v->Distance());
  EXPECT_EQ(order, (std::vector<float>{3, 1}));
  // The profile never cuts the centre plane itself.
  struct Case {
    float Distance;
    float D;
  } cases[] = {{0.0f, -0.001f}, {-1.5e-5f, 0.001f}, {-5e-6f, -0.001f}, {2.0f, -2.0f}};
  // The plane's d is the negated distance, except close to zero, where it is moved 0.001 off the
  // centre plane. The side follows the sign, but -5e-6 still counts as zero and gives -0.001,
  // while -1.5e-5 gives +0.001.
  for (const Case& c : cases) {
    TNavo2DArrangementView view(nullptr, fvProfile);
    view.SetDistance(c.Distance);
    EXPECT_FLOAT_EQ(view.Plane().d, c.D) << c.Distance;
  }
  // A change of 1e-5 or less is none.
  a.Initialize();
  a.GetView(0)->SetDistance(5.000005f);
  EXPECT_TRUE(a.Initialized());
  a.GetView(0)->SetDistance(std::numeric_limits<float>::quiet_NaN());
  // This covers both calls: NaN is ignored, and 5.000005 was not stored either, since it lies
  // about ten float steps from 5 and EXPECT_FLOAT_EQ allows four.
  EXPECT_FLOAT_EQ(a.GetView(0)->Distance(), 5.0f);
}

TEST(TankArrangement, RoundedDistances) {
  struct Case {
    float A, B, Distance;
  } cases[] = {{20, 10, 15}, {30, 20, 25}, {12, 10, 11}, {14, 12, 13}, {30, 14, 22},
               {10.37f, 10.0f, 10.2f}, {100, 0, 50}, {5, 5, 5}};
  // The result is the midpoint, rounded only when it is not already a round number: 10.37 and 10
  // have their middle at 10.185 and give 10.2, while 12 and 10 keep 11. Equal bounds return
  // themselves.
  for (const Case& c : cases) EXPECT_NEAR(RoundedDistance(c.A, c.B), c.Distance, 1e-4) << c.A << " " << c.B;
}

TEST(TankArrangement, DefaultViewsShowEveryTankOnce) {
  TNavoShip ship;
  TNavoTankList& list = ship.TankList();
  TNavoTank* aft = list.AddNewTank();
  AddPlainBox(*aft, "10", "20", "0", "3", "0", "2", csPort, 1.0f);
  TNavoTank* fwd = list.AddNewTank();
  AddPlainBox(*fwd, "20", "30", "0", "3", "0", "2", csPort, 1.0f);
  // The second argument picks the axis, 0 for X and 2 for Z. The tanks only touch at 20, so no
  // single section shows both and each gets its own middle.
  EXPECT_EQ(TNavo2DTankArrangement::SectionDistances({aft, fwd}, 0), (std::vector<float>{15, 25}));
  TNavoTank big(nullptr, nullptr), small(nullptr, nullptr);
  AddPlainBox(big, "10", "30", "0", "3", "0", "2", csPort, 1.0f);
  AddPlainBox(small, "12", "14", "0", "1", "-1", "1", csPort, 1.0f);
  // The bounds 10, 12, 14 and 30 have their middles at 11, 13 and 22. Only 13 cuts both tanks, so
  // one section is enough.
  EXPECT_EQ(TNavo2DTankArrangement::SectionDistances({&big, &small}, 0), (std::vector<float>{13}));
  // Heights below the base line count from 0: bounds 0, 1 and 2 give candidates at 0.5
  // (both tanks) and 1.5 (the big one only), and the first shows both.
  EXPECT_EQ(TNavo2DTankArrangement::SectionDistances({&big, &small}, 2), (std::vector<float>{0.5f}));
  EXPECT_TRUE(TNavo2DTankArrangement::SectionDistances({}, 0).empty());

  TNavo2DTankArrangement arrangement(&ship);
  arrangement.NewView(fvProfile)->SetDistance(1.5f);
  arrangement.NewView(fvBodyplan)->SetDistance(99);
  // The profile at 1.5 is kept, while the section at 99 gives way to sections at 15 and 25 and a
  // plan at 1, half the tanks' height. The empty argument still yields views through the ship's
  // tanks.
  arrangement.SetDefaultViews({});
  std::vector<std::pair<TNavoViewType, float>> views;
  for (int32_t i = 0; i < arrangement.NumberOfViews(); ++i)
    views.emplace_back(arrangement.GetView(i)->ViewType(), arrangement.GetView(i)->Distance());
  const std::vector<std::pair<TNavoViewType, float>> expected{
      {fvProfile, 1.5f}, {fvBodyplan, 15}, {fvBodyplan, 25}, {fvPlan, 1}};
  EXPECT_EQ(views, expected);
  // Without views a profile at 0 comes first.
  TNavo2DTankArrangement empty(&ship);
  empty.SetDefaultViews({});
  ASSERT_GT(empty.NumberOfViews(), 0);
  EXPECT_EQ(empty.GetView(0)->ViewType(), fvProfile);
  EXPECT_EQ(empty.GetView(0)->Distance(), 0.0f);
}

TEST(TankArrangement, LayoutStacksProfilesAndStartsSectionsAtTheOrigin) {
  TNavoShip ship;
  ship.ProjectSettings().SetProjectBeam(8);  // gap 1.4
  TNavoTank* tank = ship.TankList().AddNewTank();
  AddPlainBox(*tank, "0", "20", "0", "3", "0", "4", csPort, 1.0f);
  TNavo2DTankArrangement arrangement(&ship);
  arrangement.SetShowLegend(false);
  arrangement.NewView(fvProfile)->SetDistance(1);
  arrangement.NewView(fvProfile)->SetDistance(2);
  arrangement.Initialize();
  // Sorted by descending distance: the view at 2 stays at the origin, the one at 1 goes
  // a gap below the bottom of the first.
  EXPECT_EQ(arrangement.GetView(1)->AttachPoint().Y, 0.0f);
  // The tank is 4 high, so the lower profile's origin lies the gap and its own height below the
  // upper one: -5.4.
  EXPECT_NEAR(arrangement.GetView(0)->AttachPoint().Y, 0 - 1.4 - 4, 1e-5);
  // Sections only: the grid's corner is the origin, no coordinate is lost.
  TNavo2DTankArrangement sections(&ship);
  sections.NewView(fvBodyplan)->SetDistance(5);
  sections.NewView(fvBodyplan)->SetDistance(15);
  sections.Initialize();
  const T3DCoordinate first = sections.AssembleViews(fvBodyplan)[0]->AttachPoint();
  const T3DCoordinate second = sections.AssembleViews(fvBodyplan)[1]->AttachPoint();
  EXPECT_NEAR(first.X, 1.4, 1e-5);  // c G − c Min.Y with the box from y = 0
  EXPECT_EQ(first.Y, 0.0f);
  // The first section covers 1.4 to 4.4, being 3 wide, and another gap puts the second at 5.8.
  EXPECT_NEAR(second.X, 2 * 1.4 + 3, 1e-5);
  T3DCoordinate lo, hi;
  sections.Extents(lo, hi);
  EXPECT_TRUE(std::isfinite(lo.X) && std::isfinite(hi.Y));
  // The extents begin at the first section's edge, not at the origin, so the leading gap is not
  // part of them.
  EXPECT_NEAR(lo.X, 1.4, 1e-5);
}

TEST(TankArrangement, BitmapTakesTheDrawingsAspect) {
  struct Case {
    int32_t Width, Height;
    T3DCoordinate Min, Max;
    TSize Size;
  } cases[] = {
      {400, 100, {0, -1, 0}, {20, 9, 0}, {200, 100}},
      {400, 400, {0, -1, 0}, {20, 9, 0}, {400, 200}},
      {300, 300, {0, 0, 0}, {5, 0, 0}, {300, 300}},  // no height: aspect 1
  };
  // The drawing's aspect is fitted inside the requested size, and the tighter side decides. At 20
  // by 10, a request of 400 by 100 is limited by its height to 200 by 100, and one of 400 by 400
  // by its width to 400 by 200.
  for (const Case& c : cases) EXPECT_EQ(TNavo2DArrangement::BitmapSize(c.Width, c.Height, c.Min, c.Max), c.Size);

  // A profile of a tank 20 long and 9 high: with the metre below it the drawing is 2:1.
  TNavoShip ship;
  TNavoTank* tank = ship.TankList().AddNewTank();
  AddPlainBox(*tank, "0", "20", "0", "3", "0", "9", csPort, 1.0f);
  TNavo2DTankArrangement arrangement(&ship);
  arrangement.SetShowLegend(false);
  arrangement.NewView(fvProfile)->SetDistance(1);
  // This goes through the whole drawing path with the same proportions as the first row above, so
  // the bitmap must be narrower than requested, not padded to 400.
  const TBitmap picture = arrangement.DrawToBitmap(400, 100);
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_EQ(picture.Height(), 100);
}

}  // namespace
}  // namespace navo
