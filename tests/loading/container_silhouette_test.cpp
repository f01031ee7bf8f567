// The containers' contours in a load case's wind silhouette: boxes on deck seen from the
// side, one rectangle per run of touching boxes in each strip between box ends; boxes
// side by side across the ship share one, stacked boxes and boxes in neighbouring bays
// get their own, and boxes in the hold none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "containers_fixture.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "model/wind_silhouette.h"

namespace navo {
namespace {

using namespace loadtest;

// Two 20 ft bays 0.076 apart, each with one hold row (at 1.0) and two deck rows (at 10.0)
// of two tiers; a case whose wind silhouette has one contour of the ship's own.
struct TSilhouetteScene {
  TContainerModel Model;
  TNavoWindSilhouette Silhouette{nullptr};
  TNavoLoadCase* Case = nullptr;

  TSilhouetteScene() {
    Model.AddBay(0.0f, 6.058f, 1, 2, 2);
    Model.AddBay(6.134f, 6.058f, 1, 2, 2);
    Model.Host.WindSilhouettes = 1;
    Model.Host.Silhouettes = {&Silhouette};
    TNavoWindSilhouetteItem* hull = Silhouette.AddItem();
    for (const T3DCoordinate& p : {T3DCoordinate{0, 0, 0}, T3DCoordinate{20, 0, 0}, T3DCoordinate{20, 0, 10}})
      hull->Curve().Add(p);
    Case = Model.List.NewLoadCase();
    Case->SetWindSilhouette(0);
  }
  TNavo2DContainerArrangementSlot* Deck(int32_t Bay, int32_t Row, int32_t Tier) {
    return Model.Arrangement().GetBay(Bay)->GetRowDeck(Row)->GetSlot(Tier);
  }
  TNavo2DContainerArrangementSlot* Hold(int32_t Bay, int32_t Tier) {
    return Model.Arrangement().GetBay(Bay)->GetRowHold(0)->GetSlot(Tier);
  }
  void Stow(const std::vector<TNavo2DContainerArrangementSlot*>& Slots) {
    for (TNavo2DContainerArrangementSlot* slot : Slots) {
      TNavoContainer* c = Case->Containers().NewContainer();
      c->SetSize(cs20x8x8);
      c->Load({slot});
    }
    Model.Arrangement().UpdateSlots(Case);
  }
  std::vector<TNavoWindSilhouetteItem*> ContainerContours() const {
    std::vector<TNavoWindSilhouetteItem*> found;
    for (int32_t i = 0; i < Silhouette.Count(); ++i)
      if (Silhouette.Items(i)->FSilhouetteType == wtContainers) found.push_back(Silhouette.Items(i));
    return found;
  }
};

struct TRectangle {
  float X0, X1, Z0, Z1;
};

// A 20 ft box of 8 ft (6.058 × 2.438) from X0 on deck tier Tier of an empty stack below:
// the deck at 10.0 plus the deck spacing, each tier below adding its height and the gap.
TRectangle BoxOnDeck(float X0, int32_t Tier) {
  const float h = 2.438f, bottom = 10.0f + 0.027f + static_cast<float>(Tier) * (h + 0.013f);
  return {X0, X0 + 6.058f, bottom, bottom + h};
}

TEST(ContainerSilhouette, DeckBoxesMakeRectanglesThatMergeOnlyWhereTheyTouch) {
  const struct {
    const char* Name;
    std::vector<std::vector<int32_t>> Deck;  // bay, row, tier
    std::vector<TRectangle> Expected;
  } cases[] = {
      {"side by side across the ship", {{0, 0, 0}, {0, 1, 0}}, {BoxOnDeck(0.0f, 0)}},
      {"stacked in one row", {{0, 0, 0}, {0, 0, 1}}, {BoxOnDeck(0.0f, 0), BoxOnDeck(0.0f, 1)}},
      {"in neighbouring bays", {{0, 0, 0}, {1, 1, 0}}, {BoxOnDeck(0.0f, 0), BoxOnDeck(6.134f, 0)}},
      {"none on deck", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSilhouetteScene scene;
    std::vector<TNavo2DContainerArrangementSlot*> taken{scene.Hold(0, 0)};
    for (const auto& d : c.Deck) taken.push_back(scene.Deck(d[0], d[1], d[2]));
    scene.Stow(taken);

    EXPECT_EQ(scene.Model.Arrangement().UpdateWindSilhouette(scene.Case), !c.Expected.empty());

    const std::vector<TNavoWindSilhouetteItem*> contours = scene.ContainerContours();
    ASSERT_EQ(contours.size(), c.Expected.size());
    EXPECT_EQ(scene.Silhouette.Count(), 1 + static_cast<int32_t>(c.Expected.size()));
    for (size_t i = 0; i < contours.size(); ++i) {
      const TRectangle& r = c.Expected[i];
      const TNavoSpline& curve = contours[i]->Curve();
      EXPECT_EQ(contours[i]->FDescription, GetUserString(702));
      ASSERT_EQ(curve.NumberOfPoints(), 4);
      const T3DCoordinate corners[4] = {{r.X0, 0, r.Z0}, {r.X1, 0, r.Z0}, {r.X1, 0, r.Z1}, {r.X0, 0, r.Z1}};
      for (int32_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(curve.Knuckle(k));
        EXPECT_NEAR(curve.Points(k).X, corners[k].X, 1e-4) << i << " " << k;
        EXPECT_NEAR(curve.Points(k).Y, 0.0f, 1e-6) << i << " " << k;
        EXPECT_NEAR(curve.Points(k).Z, corners[k].Z, 1e-4) << i << " " << k;
      }
      // The rectangle's area is the side of one box.
      float area = 0.0f;
      T3DCoordinate centre;
      SilhouetteAreaCentroid(contours[i]->Outline(), area, centre);
      EXPECT_NEAR(area, 6.058 * 2.438, 1e-3);
    }
  }
}

TEST(ContainerSilhouette, ContoursAreReplacedNotAddedAndLeftAloneWhenTheyMayNotChange) {
  TSilhouetteScene scene;
  scene.Stow({scene.Deck(0, 0, 0), scene.Deck(1, 0, 0)});
  TNavo2DContainerArrangement& a = scene.Model.Arrangement();
  // The arrangement's update of the case's items brings the contours along.
  EXPECT_TRUE(a.UpdateLoadCase(scene.Case));
  EXPECT_EQ(scene.ContainerContours().size(), 2u);
  EXPECT_TRUE(a.UpdateWindSilhouette(scene.Case));
  EXPECT_EQ(scene.ContainerContours().size(), 2u);
  EXPECT_EQ(scene.Silhouette.Count(), 3);

  scene.Case->SetLocked(true);
  scene.Case->Containers().Clear();
  a.UpdateSlots(scene.Case);
  EXPECT_FALSE(a.UpdateWindSilhouette(scene.Case));
  EXPECT_EQ(scene.ContainerContours().size(), 2u);
  scene.Case->SetLocked(false);

  scene.Silhouette.SetAllowAutomaticUpdate(false);
  EXPECT_FALSE(a.UpdateWindSilhouette(scene.Case));
  EXPECT_EQ(scene.ContainerContours().size(), 2u);
  scene.Silhouette.SetAllowAutomaticUpdate(true);
  // Without containers the old contours go.
  EXPECT_TRUE(a.UpdateWindSilhouette(scene.Case));
  EXPECT_TRUE(scene.ContainerContours().empty());
  EXPECT_EQ(scene.Silhouette.Count(), 1);
  // A case without a silhouette changes nothing.
  scene.Case->SetWindSilhouette(-1);
  EXPECT_FALSE(a.UpdateWindSilhouette(scene.Case));
}

}  // namespace
}  // namespace navo
