// Containers in the arrangement: the size table, the numbering of bays, rows and tiers,
// stacks that rise with what stands in them, a 40 ft box over two 20 ft bays, weight
// shares by overlap, and one load-case item per bay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "containers_fixture.h"
#include "foundation/user_strings.h"

namespace navo {
namespace {

using namespace loadtest;

// Builds small ships in memory and checks where containers end up, how high they stand and how
// their weight is divided. A test typically adds bays, makes a load case, places a box by position
// text or directly by slots, and then reads back texts, extents and weights. The arrangement is
// shared by the load cases of a model, so UpdateSlots is called for one case before the
// arrangement's total weight or centre is read. Expected heights and offsets are written as sums
// of the default gaps: 0.027 under the lowest box, 0.013 between tiers and 0.186 between rows.
constexpr float kContainerTol = 1e-4f;

// The ordinals -1, 29 and 1000 lie just below, just above and far above the table, and must give
// zero dimensions. The comparison is exact, so the literals have to stay floats.
TEST(Containers, SizeTableWithNothingOutsideIt) {
  const struct {
    int32_t Ordinal;
    float L, B, H;
  } cases[] = {
      {-1, 0, 0, 0},
      {0, 2.991f, 2.438f, 2.438f},    {1, 6.058f, 2.438f, 2.438f},    {2, 6.058f, 2.438f, 2.591f},
      {3, 6.058f, 2.438f, 2.896f},    {4, 6.058f, 2.462f, 2.896f},    {5, 6.058f, 2.500f, 2.591f},
      {6, 6.058f, 2.500f, 2.896f},    {7, 7.316f, 2.438f, 2.438f},    {8, 7.316f, 2.438f, 2.591f},
      {9, 7.430f, 2.595f, 2.591f},    {10, 7.430f, 2.595f, 2.896f},   {11, 9.125f, 2.438f, 2.438f},
      {12, 9.125f, 2.438f, 2.591f},   {13, 9.125f, 2.438f, 2.896f},   {14, 10.659f, 2.430f, 2.590f},
      {15, 12.192f, 2.438f, 2.438f},  {16, 12.192f, 2.438f, 2.591f},  {17, 12.192f, 2.438f, 2.896f},
      {18, 12.192f, 2.462f, 2.896f},  {19, 12.192f, 2.500f, 2.591f},  {20, 12.192f, 2.500f, 2.896f},
      {21, 13.107f, 2.438f, 2.591f},  {22, 13.716f, 2.438f, 2.591f},  {23, 13.716f, 2.438f, 2.896f},
      {24, 13.716f, 2.500f, 2.896f},  {25, 14.630f, 2.591f, 2.908f},  {26, 14.935f, 2.595f, 2.591f},
      {27, 14.935f, 2.595f, 2.896f},  {28, 16.154f, 2.591f, 2.908f},  {29, 0, 0, 0},
      {1000, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 proves that the function writes all three outputs: an ordinal outside the
    // table must set them to zero, not leave them alone.
    float l = -1, b = -1, h = -1;
    ContainerDimensions(static_cast<TNavoContainerSize>(c.Ordinal), l, b, h);
    EXPECT_EQ(l, c.L) << c.Ordinal;
    EXPECT_EQ(b, c.B) << c.Ordinal;
    EXPECT_EQ(h, c.H) << c.Ordinal;
  }
  // New containers take the first of the twelve allowable sizes: 20 ft and 40 ft boxes.
  const auto& allowable = TNavo2DContainerArrangement::AllowableContainers();
  // Stops the test on a wrong size, because the loop below indexes up to element 11.
  ASSERT_EQ(allowable.size(), 12u);
  // The list is two runs of six consecutive ordinals: elements 0 to 5 are ordinals 1 to 6, and
  // elements 6 to 11 are ordinals 15 to 20.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(allowable[i], static_cast<TNavoContainerSize>(1 + i));
    EXPECT_EQ(allowable[6 + i], static_cast<TNavoContainerSize>(15 + i));
  }
}

// A new bay is as long as a 20 ft box, a new row as wide as an 8 ft one, and the
// spacings of an arrangement that a file older than them leaves to their defaults are
// 13, 27, 27 and 186 mm: in feet (of 0.304801 m) 19.875, 8.000 and 0.0427, 0.0886,
// 0.0886, 0.6102 ft, never the metre numbers read as feet.
TEST(Containers, ANewBayRowOrSpacingIsAsLargeInEitherUnit) {
  // The second value is the metres in one model unit, used as a divisor: 6.058 / 0.304801 gives
  // 19.875 ft, while a metric model divides by 1.
  for (const auto& [units, foot] : {std::pair{fuMetric_M, 1.0}, std::pair{fuImperial_FT, 0.304801}}) {
    SCOPED_TRACE(units);
    TContainerModel model(units);
    TNavo2DContainerArrangementBay* bay = model.Arrangement().NewBay();
    EXPECT_NEAR(bay->FLength, 6.058 / foot, 1e-4);
    bay->SetNumberOfRowsHold(1);
    bay->SetNumberOfRowsDeck(2);
    EXPECT_NEAR(bay->GetRowHold(0)->FWidth, 2.4384 / foot, 1e-4);
    EXPECT_NEAR(bay->GetRowDeck(1)->FWidth, 2.4384 / foot, 1e-4);

    TNavoFileBuffer buffer;
    // The version is set before saving so that the stream takes the older layout; the spacings
    // read back then have to come from the defaults of the reading model, in its own units.
    buffer.SetVersion(fv349);
    model.List.SaveBinary(buffer);
    buffer.Reset();
    TContainerModel read(units);
    read.List.LoadBinary(buffer);
    ASSERT_FALSE(buffer.Error());
    const TNavo2DContainerArrangement& a = read.Arrangement();
    ASSERT_EQ(a.NumberOfBays(), 1);
    const double spacings[4] = {0.013, 0.027, 0.027, 0.186};
    for (int32_t k = 0; k < 4; ++k) EXPECT_NEAR(a.Spacing(k), spacings[k] / foot, 1e-5) << k;
  }
}

// Bays count 1, 3, 5 from aft. Rows are numbered outward from the centreline, odd on the negative
// Y side and even on the positive side. Row 0 exists only when the number of rows is odd.
TEST(Containers, NumberingOfBaysRowsAndTiers) {
  TContainerModel model;
  for (int32_t i = 0; i < 3; ++i) model.AddBay(6.5f * static_cast<float>(i), 6.058f, 4, 5, 3);
  TNavo2DContainerArrangement& arrangement = model.Arrangement();
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(arrangement.GetBay(i)->BayIndex(), 2 * i + 1);
  EXPECT_EQ(arrangement.GetBay(1)->Description(), GetUserString(693) + " 03");

  const TNavo2DContainerArrangementBay* bay = arrangement.GetBay(0);
  // One row width plus the gap between rows, 2.6244 m. Five rows centre on index 2, so the first
  // lies at -5.2488; four rows centre between indices 1 and 2, so the first lies at -3.9366.
  const double pitch = 2.4384 + 0.186;
  const int32_t deckRows[] = {3, 1, 0, 2, 4};
  for (int32_t a = 0; a < 5; ++a) {
    EXPECT_EQ(bay->GetRowDeck(a)->RowIndex(), deckRows[a]) << a;
    EXPECT_NEAR(bay->GetRowDeck(a)->CenterY(), pitch * (a - 2), kContainerTol) << a;
  }
  const int32_t holdRows[] = {3, 1, 2, 4};
  for (int32_t a = 0; a < 4; ++a) {
    EXPECT_EQ(bay->GetRowHold(a)->RowIndex(), holdRows[a]) << a;
    EXPECT_NEAR(bay->GetRowHold(a)->CenterY(), pitch * (a - 1.5), kContainerTol) << a;
  }
  // Tiers go up in twos, from 2 in the hold and from 82 on deck, so the number alone tells which
  // of the two a slot belongs to.
  const int32_t holdTiers[] = {2, 4, 6}, deckTiers[] = {82, 84, 86};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bay->GetRowHold(0)->GetSlot(i)->TierIndex(), holdTiers[i]);
    EXPECT_EQ(bay->GetRowDeck(0)->GetSlot(i)->TierIndex(), deckTiers[i]);
  }
  // Empty slots stack 8 ft high above the tank top's gap.
  T3DCoordinate lo, hi;
  // The second slot starts one gap, one empty slot height and one tier gap above the tank top: 1.0
  // + 0.027 + 2.4384 + 0.013 = 3.4784.
  bay->GetRowHold(0)->GetSlot(1)->Extents(lo, hi);
  EXPECT_NEAR(lo.Z, 1.0 + 0.027 + 2.4384 + 0.013, kContainerTol);
  // Three bays of nine rows, hold and deck together, with three slots each make 81.
  EXPECT_EQ(arrangement.NumberOfSlots(), 3 * (4 + 5) * 3);
}

TEST(Containers, StacksRiseWithTheBoxesInThem) {
  TContainerModel model;
  TNavo2DContainerArrangementBay* bay = model.AddBay(0, 6.058f, 0, 1, 3);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  // The name refers to the box's own height of 2.896 m; it stands in the lower tier, beneath the
  // box called low.
  TNavoContainer* high = lc->Containers().NewContainer();
  high->SetSize(cs20x8x96);
  TNavoContainer* low = lc->Containers().NewContainer();
  low->SetSize(cs20x8x86);
  // A container that stands nowhere reads as all zeros.
  EXPECT_EQ(high->Description(), "00 00 00");
  ASSERT_EQ(high->SetDescription("01 00 82"), TNavoContainerPlacement::Placed);
  ASSERT_EQ(low->SetDescription("010084"), TNavoContainerPlacement::Placed);
  model.Arrangement().UpdateSlots(lc);

  T3DCoordinate lo, hi;
  low->Extents(lo, hi);
  const double start = bay->DeckHeight();
  // The bottom follows the real height of the box below: 10 + 0.027 + 2.896 + 0.013 = 12.936. With
  // the 2.4384 m of an empty slot it would be 12.4784.
  EXPECT_NEAR(lo.Z, start + 0.027 + 2.896 + 0.013, kContainerTol);
  EXPECT_NEAR(hi.Z, start + 0.027 + 2.896 + 0.013 + 2.591, kContainerTol);
  EXPECT_EQ(low->Description(), "01 00 84");
  EXPECT_FALSE(model.Arrangement().CheckForFloatingContainers());
  // Taking the lower box out leaves the upper one floating.
  high->Unload();
  EXPECT_TRUE(model.Arrangement().CheckForFloatingContainers());
  EXPECT_NE(TNavo2DContainerArrangement::FloatingContainersMessage().find(GetUserString(993)), std::string::npos);
}

// Spaces are ignored but all six digits are required, so "3 2 84" is refused. Bay 05 and row 06
// are well formed but do not exist here: two bays are numbered 01 and 03, and four rows run from
// 01 to 04.
TEST(Containers, PositionTextsNameOnePlaceOrAreRefused) {
  TContainerModel model;
  model.AddBay(0, 6.058f, 0, 4, 3);
  model.AddBay(7, 6.058f, 0, 4, 3);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  const struct {
    const char* Text;
    TNavoContainerPlacement Result;
    const char* Position;
  } cases[] = {
      {"03 02 84", TNavoContainerPlacement::Placed, "03 02 84"},
      {"030284", TNavoContainerPlacement::Placed, "03 02 84"},
      {"0 3 0 2 8 4", TNavoContainerPlacement::Placed, "03 02 84"},
      {"3 2 84", TNavoContainerPlacement::InvalidPosition, "00 00 00"},
      {"03 02 8A", TNavoContainerPlacement::InvalidPosition, "00 00 00"},
      {"05 02 84", TNavoContainerPlacement::InvalidPosition, "00 00 00"},
      {"03 06 84", TNavoContainerPlacement::InvalidPosition, "00 00 00"},
  };
  for (const auto& c : cases) {
    TNavoContainer* box = lc->Containers().NewContainer();
    EXPECT_EQ(box->SetDescription(c.Text), c.Result) << c.Text;
    EXPECT_EQ(box->Description(), c.Position) << c.Text;
    // Frees the slot for the next case. The accepted texts all name the same place, and an
    // occupied one would be refused.
    lc->Containers().Delete(box);
  }
  EXPECT_EQ(ContainerPlacementMessage(TNavoContainerPlacement::InvalidPosition), GetUserString(711) + "!");
  // An occupied slot is no candidate.
  TNavoContainer* first = lc->Containers().NewContainer();
  TNavoContainer* second = lc->Containers().NewContainer();
  ASSERT_EQ(first->SetDescription("01 03 82"), TNavoContainerPlacement::Placed);
  EXPECT_EQ(second->SetDescription("01 03 82"), TNavoContainerPlacement::InvalidPosition);
  // The index type changes only how the position is written; the box stays in its slot and needs
  // no new placement.
  model.Arrangement().SetContainerIndexType(ciBayTierRow);
  EXPECT_EQ(first->Description(), "01 82 03");
}

// Two 20 ft bays of one deck row, Gap apart, and a 40 ft box of 20 t, VCG 0.4.
struct TFortyFoot {
  // The two bays cover 12.116 + Gap metres and the box is 12.192 long, so a gap of 0.076 matches
  // it exactly. The box is left unplaced, for the test to try positions itself.
  explicit TFortyFoot(float Gap) {
    model.AddBay(0, 6.058f, 0, 1, 1);
    model.AddBay(6.058f + Gap, 6.058f, 0, 1, 1);
    lc = model.List.NewLoadCase();
    box = lc->Containers().NewContainer();
    box->SetSize(cs40x8x86);
    box->SetWeight(20.0f);
    box->SetVCG(0.4f);
  }
  TContainerModel model;
  TNavoLoadCase* lc;
  TNavoContainer* box;
};

TEST(Containers, FortyFootBoxOverTwoBays) {
  TFortyFoot f(0.076f);
  // The even number 02 lies between bays 01 and 03 and means both of them, so the box takes two
  // slots.
  ASSERT_EQ(f.box->SetDescription("02 00 82"), TNavoContainerPlacement::Placed);
  EXPECT_EQ(f.box->SlotCount(), 2);
  EXPECT_EQ(f.box->BayIndex(), 2);
  EXPECT_EQ(f.box->Description(), "02 00 82");
  f.model.Arrangement().UpdateSlots(f.lc);

  T3DCoordinate lo, hi;
  f.box->Extents(lo, hi);
  float l, b, h;
  f.box->Dimensions(l, b, h);
  EXPECT_NEAR(hi.X - lo.X, l, kContainerTol);
  // Sums weight and moments over both slots, so that the parts are shown to add up to the whole
  // box and to its own centre, not merely to plausible shares.
  double total = 0, mx = 0, my = 0, mz = 0;
  for (int32_t i = 0; i < 2; ++i) {
    T3DCoordinate cog;
    const float w = f.box->SlotWeight(f.box->GetSlot(i), cog);
    // The box covers 6.058 m of each bay, so the 20 t split evenly.
    EXPECT_NEAR(w, 10.0, 1e-3) << i;
    total += w;
    mx += w * cog.X;
    my += w * cog.Y;
    mz += w * cog.Z;
  }
  EXPECT_NEAR(total, 20.0, 1e-4);
  EXPECT_NEAR(mx / total, (lo.X + hi.X) / 2, 1e-3);
  EXPECT_NEAR(my / total, 0.0, kContainerTol);
  // VCG is a fraction of the box height: 0.4 * 2.591 = 1.0364 above the bottom at 10.027, which
  // gives 11.0634.
  EXPECT_NEAR(mz / total, 10.0 + 0.027 + 0.4 * 2.591, kContainerTol);
  EXPECT_NEAR(f.model.Arrangement().Weight(), 20.0, 1e-4);
  EXPECT_NEAR(f.model.Arrangement().COG().X, 12.192 / 2, 1e-3);
}

TEST(Containers, FortyFootBoxFitsOnlyOverALongEnoughGap) {
  const struct {
    float Gap;
    bool Fits;
  } cases[] = {{0.0f, false}, {0.07f, false}, {0.0755f, true}, {0.076f, true}, {0.5f, true}};
  for (const auto& c : cases) {
    TFortyFoot f(c.Gap);
    const TNavoContainerPlacement result = f.box->SetDescription("02 00 82");
    EXPECT_EQ(result, c.Fits ? TNavoContainerPlacement::Placed : TNavoContainerPlacement::NotEnoughSpace) << c.Gap;
    EXPECT_EQ(f.box->Loaded(), c.Fits) << c.Gap;
  }
  EXPECT_EQ(ContainerPlacementMessage(TNavoContainerPlacement::NotEnoughSpace), GetUserString(712) + "!");
  // Alone in a 20 ft bay it is refused too.
  TFortyFoot f(0.0f);
  EXPECT_EQ(f.box->SetDescription("01 00 82"), TNavoContainerPlacement::NotEnoughSpace);
}

TEST(Containers, SharesFollowTheOverlaps) {
  // Slots [0, 4] and [4, 10.058] under a 20 ft box from 0: overlaps 4 and 2.058.
  TContainerModel model;
  TNavo2DContainerArrangementBay* a = model.AddBay(0, 4.0f, 0, 1, 1);
  TNavo2DContainerArrangementBay* b = model.AddBay(4.0f, 6.058f, 0, 1, 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  // The weight equals the box length in number, so every metre of overlap carries one tonne and
  // the shares read directly as overlaps.
  box->SetWeight(6.058f);
  TNavo2DContainerArrangementSlot* slotA = a->GetRowDeck(0)->GetSlot(0);
  TNavo2DContainerArrangementSlot* slotB = b->GetRowDeck(0)->GetSlot(0);
  // Loading by slots sets the place directly, without a position text.
  box->Load({slotA, slotB});
  T3DCoordinate cogA, cogB;
  EXPECT_NEAR(box->SlotWeight(slotA, cogA), 4.0, kContainerTol);
  EXPECT_NEAR(box->SlotWeight(slotB, cogB), 2.058, kContainerTol);
  EXPECT_NEAR(cogA.X, 2.0, kContainerTol);
  // The share's centre lies in the middle of the overlap, 4.0 to 6.058, and not in the middle of
  // the slot: 5.029.
  EXPECT_NEAR(cogB.X, 4.0 + 2.058 / 2, kContainerTol);
  // A slot the box does not stand in carries nothing.
  TNavo2DContainerArrangementBay* c = model.AddBay(20.0f, 6.058f, 0, 1, 1);
  T3DCoordinate none;
  EXPECT_EQ(box->SlotWeight(c->GetRowDeck(0)->GetSlot(0), none), 0.0f);
}

// Negative X is a valid place. The bay runs from -20 to -13.942, so the centre is expected at
// -16.971.
TEST(Containers, BoxAftOfTheOriginKeepsItsWeight) {
  TContainerModel model;
  model.AddBay(-20.0f, 6.058f, 0, 1, 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  box->SetWeight(12.0f);
  ASSERT_EQ(box->SetDescription("01 00 82"), TNavoContainerPlacement::Placed);
  model.Arrangement().UpdateSlots(lc);
  EXPECT_NEAR(model.Arrangement().Weight(), 12.0, kContainerTol);
  EXPECT_NEAR(model.Arrangement().COG().X, -20.0 + 6.058 / 2, kContainerTol);
}

// Three bays of 4.0 m with gaps of 0.1 m span 12.2 m, just enough for the 12.192 m box. They are
// numbered 1, 3 and 5, so the middle one is 3.
TEST(Containers, ThreeSlotBoxReportsItsMiddleBay) {
  TContainerModel model;
  for (int32_t i = 0; i < 3; ++i) model.AddBay(4.1f * static_cast<float>(i), 4.0f, 0, 1, 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  box->SetSize(cs40x8x86);
  const auto slot = [&](int32_t Bay) { return model.Arrangement().GetBay(Bay)->GetRowDeck(0)->GetSlot(0); };
  // The second order puts the foremost slot first; the middle must be found by position and not by
  // place in the list.
  const TNavoContainerSlots orders[] = {{slot(0), slot(1), slot(2)}, {slot(2), slot(0), slot(1)}};
  for (const TNavoContainerSlots& order : orders) {
    EXPECT_TRUE(box->FitsInSlots(order));
    // On the second pass the box is loaded again without being unloaded first, into the slots it
    // already holds.
    box->Load(order);
    EXPECT_EQ(box->BayIndex(), 3);
  }
}

// The decks lie at 10.0 and 10.1, and the box rests on the higher: bottom 10.127, top 12.718.
// Taking the bottom from whichever slot is listed first would fail one of the two orders.
TEST(Containers, SlotOrderDoesNotChangeTheBottom) {
  TContainerModel model;
  TNavo2DContainerArrangementBay* low = model.AddBay(0, 6.058f, 0, 1, 1);
  TNavo2DContainerArrangementBay* high = model.AddBay(6.134f, 6.058f, 0, 1, 1);
  high->SetDeckHeight(10.1f);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  box->SetSize(cs40x8x86);
  TNavo2DContainerArrangementSlot* a = low->GetRowDeck(0)->GetSlot(0);
  TNavo2DContainerArrangementSlot* b = high->GetRowDeck(0)->GetSlot(0);
  const TNavoContainerSlots orders[] = {{a, b}, {b, a}};
  for (const TNavoContainerSlots& order : orders) {
    box->Load(order);
    T3DCoordinate lo, hi;
    box->Extents(lo, hi);
    EXPECT_NEAR(lo.Z, 10.1 + 0.027, kContainerTol);
    EXPECT_NEAR(hi.Z, 10.1 + 0.027 + 2.591, kContainerTol);
    EXPECT_NEAR(lo.X, 0.0, kContainerTol);
  }
}

TEST(Containers, UpdateLoadCaseGivesOneItemPerBay) {
  TContainerModel model;
  model.AddBay(0, 6.058f, 1, 1, 2);
  model.AddBay(7, 6.058f, 1, 1, 2);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  box->SetWeight(15.0f);
  // With a single hold row the row is 00, and tier 02 is the lowest in the hold.
  ASSERT_EQ(box->SetDescription("03 00 02"), TNavoContainerPlacement::Placed);
  int32_t solves = 0;
  // Counts only the calls that report completion, so that one update is seen to finish exactly
  // once.
  model.List.OnSolveLoadcase = [&](TNavoLoadCase*, bool Done) { solves += Done ? 1 : 0; };

  int32_t groups = -1;
  // The second pass repeats the update on unchanged data: there must still be two items, not four,
  // and no further weight group.
  for (int32_t pass = 0; pass < 2; ++pass) {
    solves = 0;
    EXPECT_TRUE(model.Arrangement().UpdateLoadCase(lc));
    EXPECT_EQ(solves, 1);
    EXPECT_FALSE(lc->Solved());
    TNavoWeightGroup* group = model.Arrangement().GetDefaultWeightGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->FWeightGroupCargoType, wtContainers);
    std::vector<TNavoLoadCaseItem*> items;
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->WeightGroup() == group) items.push_back(lc->GetItem(i));
    ASSERT_EQ(items.size(), 2u) << pass;
    EXPECT_EQ(items[0]->Description(), GetUserString(693) + " 01");
    EXPECT_EQ(items[1]->Description(), GetUserString(693) + " 03");
    // An empty bay still gets its item, with zero weight.
    EXPECT_NEAR(items[0]->Weight(), 0.0, kContainerTol);
    EXPECT_NEAR(items[1]->Weight(), 15.0, kContainerTol);
    EXPECT_NEAR(items[1]->UprightCOG().X, 7 + 6.058 / 2, kContainerTol);
    // The item's boundaries are the ends of its bay, 7 and 13.058.
    EXPECT_NEAR(items[1]->AftBoundary(), 7.0, kContainerTol);
    EXPECT_NEAR(items[1]->ForwardBoundary(), 7 + 6.058, kContainerTol);
    // The group is made once.
    if (pass == 1) {
      EXPECT_EQ(model.Host.NumberOfWeightGroups(), groups);
    }
    groups = model.Host.NumberOfWeightGroups();
  }
  // A locked case keeps its items.
  lc->SetLocked(true);
  const int32_t count = lc->Count();
  EXPECT_FALSE(model.Arrangement().UpdateLoadCase(lc));
  EXPECT_EQ(lc->Count(), count);
}

// Removing a slot, either by shortening its row or by deleting the whole bay, must unload the
// container standing there. The container itself survives and can be placed again.
TEST(Containers, DeletedSlotsLeaveNoContainerPointingAtThem) {
  TContainerModel model;
  model.AddBay(0, 6.058f, 0, 1, 2);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  ASSERT_EQ(box->SetDescription("01 00 84"), TNavoContainerPlacement::Placed);
  // Shortening the row to one slot removes tier 84, where the box stands, and keeps tier 82.
  model.Arrangement().GetBay(0)->GetRowDeck(0)->SetCount(1);
  EXPECT_FALSE(box->Loaded());
  ASSERT_EQ(box->SetDescription("01 00 82"), TNavoContainerPlacement::Placed);
  model.Arrangement().DeleteBay(model.Arrangement().GetBay(0));
  EXPECT_FALSE(box->Loaded());
  EXPECT_EQ(box->Description(), "00 00 00");
}

// Original and copy name the same slot without conflict, because occupancy counts within one load
// case.
TEST(Containers, ACopiedCaseKeepsItsContainersInTheirSlots) {
  TContainerModel model;
  model.AddBay(0, 6.058f, 0, 2, 2);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  box->SetWeight(7.0f);
  box->SetSize(cs20x8x96);
  box->TripData().SetPortDischarge(model.Parts.PortList.NewPort("Bremen"));
  ASSERT_EQ(box->SetDescription("01 01 82"), TNavoContainerPlacement::Placed);
  TNavoLoadCase* copy = lc->Copy();
  ASSERT_EQ(copy->Containers().Count(), 1);
  const TNavoContainer* twin = copy->Containers().GetContainer(0);
  EXPECT_EQ(twin->Description(), "01 01 82");
  EXPECT_EQ(twin->Weight(), 7.0f);
  EXPECT_EQ(twin->Size(), cs20x8x96);
  EXPECT_EQ(twin->TripData().PortDischarge(), box->TripData().PortDischarge());
  // Fills the slots from the copy alone, so the total is 7 and not the 14 of both cases together.
  model.Arrangement().UpdateSlots(copy);
  EXPECT_NEAR(model.Arrangement().Weight(), 7.0, kContainerTol);
  // Deleting the copy's container leaves the original where it stands.
  copy->Containers().Delete(copy->Containers().GetContainer(0));
  EXPECT_EQ(box->Description(), "01 01 82");
}

// The port of discharge decides the colour, then the port of loading, and the container's own
// colour applies when neither is set.
TEST(Containers, ColourFollowsTheTrip) {
  TContainerModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  EXPECT_EQ(box->Color(), box->OwnColor());
  TNavoPortData* loaded = model.Parts.PortList.NewPort("A");
  TNavoPortData* discharge = model.Parts.PortList.NewPort("C");
  // Two distinct colours, so the result shows which port was used.
  loaded->FPortColor = 0x111111;
  discharge->FPortColor = 0x333333;
  box->TripData().SetPortLoaded(loaded);
  EXPECT_EQ(box->Color(), 0x111111);
  box->TripData().SetPortDischarge(discharge);
  EXPECT_EQ(box->Color(), 0x333333);
  // A new container: the first allowable size, weight 0, VCG 0.45, unloaded.
  TNavoContainer* fresh = lc->Containers().NewContainer();
  EXPECT_EQ(fresh->Size(), cs20x8x8);
  EXPECT_EQ(fresh->Weight(), 0.0f);
  EXPECT_EQ(fresh->VCG(), 0.45f);
  EXPECT_FALSE(fresh->Loaded());
}

}  // namespace
}  // namespace navo
