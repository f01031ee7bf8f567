// The stowage plan: its default views (a profile, a section per bay, plans only at
// heights that cut slots), slots drawn as rectangles in their containers' colours with
// corrugation, empty ones grey and highlighted ones yellow, and the picking of the slots
// a container would take and of the container under the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "containers_fixture.h"
#include "loading/container_arrangement_view.h"
#include "loading/load_case.h"
#include "loading_pictures.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/qt_canvas_scope.h"
#include "support/recorded_texts.h"
#include "support/test_viewport.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

using namespace loadtest;

constexpr TColor kPlanBlue = RGBColor(40, 90, 200), kPlanOrange = RGBColor(230, 120, 20);

// Three 20 ft bays 0.076 apart (a 40 ft box just spans two), one hold row at 1.0 and
// one deck row at 10.0 of two tiers each; a case to stow in.
struct TStowagePlan {
  TContainerModel Model;
  TNavoLoadCase* Case = nullptr;

  TStowagePlan() {
    for (int32_t i = 0; i < 3; ++i) Model.AddBay(6.134f * static_cast<float>(i), 6.058f, 1, 1, 2);
    Case = Model.List.NewLoadCase();
  }
  TNavo2DContainerArrangement& Arrangement() { return Model.Arrangement(); }
  TNavo2DContainerArrangementSlot* Deck(int32_t Bay, int32_t Tier) {
    return Arrangement().GetBay(Bay)->GetRowDeck(0)->GetSlot(Tier);
  }
  TNavoContainer* Stow(TNavoContainerSize Size, TColor Color, const TNavoContainerSlots& Slots) {
    TNavoContainer* c = StowContainer(*Case, Size, Color, Slots);
    c->SetWeight(14.5f);
    Arrangement().UpdateSlots(Case);
    return c;
  }
  TNavoContainer* Loose(TNavoContainerSize Size) {
    TNavoContainer* c = Case->Containers().NewContainer();
    c->SetSize(Size);
    return c;
  }
};

const TNavo2DArrangementView* ViewOf(const TNavo2DArrangement& A, TNavoViewType Type, int32_t Nth = 0) {
  for (int32_t i = 0; i < A.NumberOfViews(); ++i)
    if (A.GetView(i)->ViewType() == Type && Nth-- == 0) return A.GetView(i);
  return nullptr;
}

int32_t ViewsOf(const TNavo2DArrangement& A, TNavoViewType Type) {
  int32_t n = 0;
  for (int32_t i = 0; i < A.NumberOfViews(); ++i) n += A.GetView(i)->ViewType() == Type ? 1 : 0;
  return n;
}

TEST(ContainerViews, DefaultViewsCutTheBaysAndEveryTierButNotTheGaps) {
  TStowagePlan plan;
  TNavo2DContainerArrangement& a = plan.Arrangement();
  a.NewView(fvPlan)->SetDistance(99.0f);
  a.SetDefaultViews();

  ASSERT_EQ(ViewsOf(a, fvProfile), 1);
  EXPECT_FLOAT_EQ(ViewOf(a, fvProfile)->Distance(), 0.2f);
  ASSERT_EQ(ViewsOf(a, fvBodyplan), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const TNavo2DContainerArrangementBay* bay = a.GetBay(i);
    // The bay's middle to the hundredth (a step of 0.01 for a gap of 0.2).
    const double middle = (bay->FAftLocationHold + bay->FAftLocationDeck + bay->FLength) / 2.0;
    EXPECT_NEAR(ViewOf(a, fvBodyplan, i)->Distance(), std::nearbyint(middle * 100.0) / 100.0, 1e-5) << i;
    EXPECT_TRUE(a.GetBay(i)->GetRowHold(0)->GetSlot(0)->IntersectsPlane(ViewOf(a, fvBodyplan, i)->Plane()));
  }
  // Each tier in the hold and on deck is cut once; the gaps between stacked tiers and
  // the space between hold and deck give no plan.
  const float g = a.VertContainerSpacing(), e = 2.4384f;
  const float hold = 1.0f + a.VertTanktopSpacing(), deck = 10.0f + a.VertDeckSpacing();
  const float expected[] = {RoundedDistance(hold, hold + e), RoundedDistance(hold + e + g, hold + 2 * e + g),
                            RoundedDistance(deck, deck + e), RoundedDistance(deck + e + g, deck + 2 * e + g)};
  ASSERT_EQ(ViewsOf(a, fvPlan), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(ViewOf(a, fvPlan, i)->Distance(), expected[i], 1e-5) << i;
  EXPECT_NEAR(RoundedDistance(3.465f, 1.027f), 2.2f, 1e-5);
  const float gap = RoundedDistance(3.465f, 3.478f);
  EXPECT_GT(gap, 3.465f);
  EXPECT_LT(gap, 3.478f);
}

TEST(ContainerViews, ActiveSlotsChangeOnlyForAnotherSet) {
  TStowagePlan plan;
  TNavo2DContainerArrangement& a = plan.Arrangement();
  TNavo2DContainerArrangementSlot *s1 = plan.Deck(0, 0), *s2 = plan.Deck(1, 0), *s3 = plan.Deck(2, 0);
  const struct {
    TNavoContainerSlots Slots;
    bool Changed;
    size_t Count;
  } steps[] = {
      {{}, false, 0},        {{s1, s2}, true, 2}, {{s2, s1}, false, 2}, {{s1, s3}, true, 2},
      {{s1, s3, s2}, true, 3}, {{s1}, true, 1},   {{}, true, 0},        {{}, false, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(a.SetActiveSlots(steps[i].Slots), steps[i].Changed) << i;
    EXPECT_EQ(a.ActiveSlots().size(), steps[i].Count) << i;
  }
  // A slot that goes is no longer highlighted.
  a.SetActiveSlots({s1, plan.Deck(0, 1)});
  a.GetBay(0)->GetRowDeck(0)->SetCount(1);
  EXPECT_EQ(a.ActiveSlots(), TNavoContainerSlots{s1});
}

// A plan viewport of the laid-out arrangement, 10 pixels per metre.
void ShowArrangement(TNavo2DContainerArrangement& A, TNavoTestViewport& Viewport) {
  Viewport.View = fvPlan;
  Viewport.Scale = 10.0f;
  A.Extents(Viewport.ModelMin, Viewport.ModelMax);
}

TPoint OnScreen(TNavoViewportInterface& Viewport, const TNavo2DArrangementView& View, const T3DCoordinate& P) {
  return Viewport.Project(View.Project(P, false));
}

T3DCoordinate SlotCentre(const TNavo2DContainerArrangementSlot& Slot) {
  T3DCoordinate min, max;
  Slot.Extents(min, max);
  return {(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
}

TEST(ContainerViews, FindSlotsTakesTheClickedSlotAndForLongBoxesAMatchingNeighbour) {
  TStowagePlan plan;
  TNavo2DContainerArrangement& a = plan.Arrangement();
  a.SetDefaultViews();
  TNavoTestViewport viewport(800, 600);
  ShowArrangement(a, viewport);
  const TNavo2DArrangementView& profile = *ViewOf(a, fvProfile);
  const TPoint middle = OnScreen(viewport, profile, SlotCentre(*plan.Deck(1, 0)));
  TNavoContainer* twenty = plan.Loose(cs20x8x86);
  TNavoContainer* forty = plan.Loose(cs40x8x86);

  TNavoContainerSlots found;
  EXPECT_TRUE(a.FindSlots(viewport, middle.X, middle.Y, found, *twenty));
  EXPECT_EQ(found, (TNavoContainerSlots{plan.Deck(1, 0)}));
  // A 40 ft box takes the slot of the bay before the clicked one first ...
  EXPECT_TRUE(a.FindSlots(viewport, middle.X, middle.Y, found, *forty));
  EXPECT_EQ(found, (TNavoContainerSlots{plan.Deck(1, 0), plan.Deck(0, 0)}));
  EXPECT_TRUE(forty->FitsInSlots(found));
  // ... and the one after when that is taken.
  TNavoContainer* stowed = plan.Stow(cs20x8x86, kPlanBlue, {plan.Deck(0, 0)});
  EXPECT_TRUE(a.FindSlots(viewport, middle.X, middle.Y, found, *forty));
  EXPECT_EQ(found, (TNavoContainerSlots{plan.Deck(1, 0), plan.Deck(2, 0)}));
  // A box longer than two bays fits nowhere.
  TNavoContainer* long45 = plan.Loose(cs45x8x96);
  plan.Stow(cs20x8x86, kPlanBlue, {plan.Deck(2, 0)});
  EXPECT_FALSE(a.FindSlots(viewport, middle.X, middle.Y, found, *long45));
  EXPECT_TRUE(found.empty());

  // An occupied slot offers no room but gives its container.
  const TPoint occupied = OnScreen(viewport, profile, SlotCentre(*plan.Deck(0, 0)));
  EXPECT_FALSE(a.FindSlots(viewport, occupied.X, occupied.Y, found, *twenty));
  TNavoContainer* picked = nullptr;
  EXPECT_TRUE(a.FindContainer(viewport, occupied.X, occupied.Y, picked));
  EXPECT_EQ(picked, stowed);
  EXPECT_FALSE(a.FindContainer(viewport, middle.X, middle.Y, picked));
  EXPECT_EQ(picked, nullptr);
  // Outside every view there is nothing.
  EXPECT_FALSE(a.FindSlots(viewport, -50, -50, found, *twenty));
  EXPECT_FALSE(a.FindContainer(viewport, -50, -50, picked));
}

TEST(ContainerViews, EachBoxIsLabelledWithItsOwnContainerOnlyWhereTheLabelCanBeRead) {
  // A slot that a 40 ft box shares with a 20 ft one: each box carries the label of the
  // container it shows, centred on it, and no other. The labels are sized by the ship's
  // length: on a ship of 150 m they come out at 9 points here; on one of 40 m at 2,
  // too small to read, and none is written.
  for (const float length : {150.0f, 40.0f}) {
    SCOPED_TRACE(length);
    ScopedHeadlessUi ui;
    TStowagePlan plan;
    TNavo2DContainerArrangement& a = plan.Arrangement();
    TNavoShip ship;
    ship.ProjectSettings().SetProjectLength(length);
    a.SetOwner(&ship);
    TNavoContainer* forty = plan.Stow(cs40x8x86, kPlanOrange, {plan.Deck(0, 0), plan.Deck(1, 0)});
    TNavoContainer* twenty = plan.Stow(cs20x8x86, kPlanBlue, {plan.Deck(1, 0)});
    forty->SetWeight(20.0f);
    twenty->SetWeight(7.5f);
    a.SetDefaultViews();
    TNavoTestViewport viewport(800, 600);
    ShowArrangement(a, viewport);
    TNavo2DArrangementView* profile = nullptr;
    for (int32_t i = 0; i < a.NumberOfViews(); ++i)
      if (a.GetView(i)->ViewType() == fvProfile) profile = a.GetView(i);
    ASSERT_NE(profile, nullptr);
    profile->Draw(viewport);

    const bool readable = length > 100.0f;
    const struct {
      const TNavoContainer* Box;
      const char* Weight;
      size_t Boxes;  // the slots of the box that the profile cuts
    } cases[] = {{forty, "20.00", 2}, {twenty, "7.50", 1}};
    const std::vector<TCanvasRecord> texts = viewport.Canvas().RecordsOf(TCanvasCall::TextOut);
    for (const auto& c : cases) {
      T3DCoordinate min, max;
      c.Box->Extents(min, max);
      const TPoint centre = OnScreen(viewport, *profile, {(min.X + max.X) * 0.5f, (min.Y + max.Y) * 0.5f,
                                                          (min.Z + max.Z) * 0.5f});
      size_t drawn = 0;
      for (const TCanvasRecord& text : texts) {
        if (text.Text != c.Weight) continue;
        ++drawn;
        EXPECT_EQ(text.Font.Size(), 9);
        const TRect written = test::RecordedTextBox(text);
        EXPECT_NEAR((written.Left + written.Right) / 2, centre.X, 1) << c.Weight;
        EXPECT_EQ(text.Points.at(0).Y, centre.Y) << c.Weight;
      }
      EXPECT_EQ(drawn, readable ? c.Boxes : 0) << c.Weight;
    }
    // A position above each weight, nothing for the empty slots.
    for (const TNavoContainer* box : {forty, twenty}) {
      const size_t positions = std::count_if(texts.begin(), texts.end(), [&](const TCanvasRecord& Text) {
        return Text.Text == box->Description();
      });
      EXPECT_EQ(positions, readable ? (box == forty ? cases[0].Boxes : cases[1].Boxes) : 0) << box->Description();
    }
    // A section shows a box's 8 ft width, narrower than its position: the label would run
    // into its neighbours' and is not written.
    int32_t sections = 0;
    for (int32_t i = 0; i < a.NumberOfViews(); ++i) {
      if (a.GetView(i)->ViewType() != fvBodyplan) continue;
      ++sections;
      viewport.Canvas().ClearRecords();
      a.GetView(i)->Draw(viewport);
      for (const TCanvasRecord& text : viewport.Canvas().RecordsOf(TCanvasCall::TextOut))
        EXPECT_TRUE(text.Text != forty->Description() && text.Text != twenty->Description()) << text.Text;
    }
    EXPECT_GT(sections, 0);
  }
}

TEST(ContainerViews, ProfileShowsBoxesInTheirColoursCorrugatedEmptySlotsGreyAndActiveYellow) {
  ScopedHeadlessUi ui;
  test::QtCanvasScope qt;
  TStowagePlan plan;
  TNavo2DContainerArrangement& a = plan.Arrangement();
  // A ship of 40 × 12 gives the views their gaps and the labels their size.
  TNavoShip ship;
  ship.ProjectSettings().SetProjectLength(40.0f);
  ship.ProjectSettings().SetProjectBeam(12.0f);
  a.SetOwner(&ship);
  TNavoContainer* blue = plan.Stow(cs20x8x86, kPlanBlue, {plan.Deck(0, 0)});
  TNavoContainer* orange = plan.Stow(cs40x8x86, kPlanOrange, {plan.Deck(0, 1), plan.Deck(1, 1)});
  a.SetActiveSlots({plan.Deck(1, 0)});
  a.SetDefaultViews();
  TNavoViewport viewport;
  viewport.SetViewType(fvPlan);
  viewport.SetColor(clWhite);
  viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { a.Extents(Min, Max); };
  viewport.OnRedraw = [&](TNavoViewport& Sender) { a.Draw(Sender); };
  viewport.ZoomExtents();
  TBitmap picture = viewport.RenderToBitmap(1200, 900);
  ASSERT_TRUE(SavePicture(picture, "container_views.png"));
  const TNavo2DArrangementView& profile = *ViewOf(a, fvProfile);

  for (const TNavoContainer* box : {blue, orange}) {
    T3DCoordinate min, max;
    box->Extents(min, max);
    const TPoint lo = OnScreen(viewport, profile, min), hi = OnScreen(viewport, profile, max);
    // The side is divided into an odd number of parts, every second one a darker stripe.
    const double w = static_cast<double>(max.X) - min.X;
    auto n = static_cast<int32_t>(std::nearbyint(w / 0.304801));
    if (n % 2 == 0) ++n;
    const double s = w / n;
    const float z = min.Z + 0.3f * (max.Z - min.Z);
    const TPoint plain = OnScreen(viewport, profile, {static_cast<float>(min.X + 0.5 * s), 0.0f, z});
    const TPoint stripe = OnScreen(viewport, profile, {static_cast<float>(min.X + 1.5 * s), 0.0f, z});
    const TColor c = box->Color();
    EXPECT_EQ(picture.Pixel(plain.X, plain.Y), c) << box->Description();
    const auto dim = [](int32_t v) { return static_cast<int32_t>(std::nearbyint(v * 0.8)); };
    EXPECT_EQ(picture.Pixel(stripe.X, stripe.Y), RGBColor(dim(RedOf(c)), dim(GreenOf(c)), dim(BlueOf(c))))
        << box->Description();
    // The box's outline lies where its corners project.
    int32_t left = plain.X;
    while (left > 0 && picture.Pixel(left - 1, plain.Y) != clWhite && picture.Pixel(left, plain.Y) != clBlack)
      --left;
    EXPECT_NEAR(left, lo.X, 2) << box->Description();
    int32_t top = plain.Y;
    while (top > 0 && picture.Pixel(plain.X, top) != clBlack) --top;
    EXPECT_NEAR(top, hi.Y, 2) << box->Description();
  }
  // The highlighted slot is yellow; an empty hold slot grey.
  const TPoint active = OnScreen(viewport, profile, SlotCentre(*plan.Deck(1, 0)));
  EXPECT_EQ(picture.Pixel(active.X, active.Y), RGBColor(255, 255, 0));
  const TPoint empty = OnScreen(viewport, profile, SlotCentre(*a.GetBay(2)->GetRowHold(0)->GetSlot(0)));
  EXPECT_EQ(picture.Pixel(empty.X, empty.Y), RGBColor(200, 200, 200));
  a.SetOwner(nullptr);
}

}  // namespace
}  // namespace navo
