// The general-cargo arrangement: its defaults and block at the versions that changed it,
// the cargo items it puts into a case with their boundaries corrected, picking among
// overlapping objects, and the size of weight markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading_fixture.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "support/box_hull.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

struct TCargoScene {
  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoLoadCaseList& List = Ship.LoadCases();
  TNavo2DGeneralCargoArrangement& Arrangement = Ship.Loading().FGeneralCargoArrangement;
  TNavoLoadCase* Case = List.NewLoadCase();

  // A box object Length long centred at (X, 0, Z).
  TNavoGeneralCargoObject* AddObject(float X, float Length, float Weight, float Z = 3.0f) {
    TNavoGeneralCargoObject* object = Case->NewGeneralCargoObject(csLoaded);
    object->SetCargoModel(List.CargoModels().OfType(gcBox));
    object->SetUniformScale(false);
    object->SetScale({Length, 2.0f, 2.0f});
    object->SetTranslation({X, 0.0f, Z});
    object->SetWeight(Weight);
    object->SetDescription("object");
    return object;
  }
  std::vector<TNavoLoadCaseItem*> CargoItems() const {
    std::vector<TNavoLoadCaseItem*> items;
    for (int32_t i = 0; i < Case->Count(); ++i)
      if (Case->GetItem(i)->LoadItemType() == ltGeneralCargo) items.push_back(Case->GetItem(i));
    return items;
  }
};

std::vector<uint8_t> BlockAt(TCargoScene& Scene, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  TNavoFieldTransfer t(buffer, trSave, Version);
  Scene.Arrangement.Transfer(t, Scene.Ship.Loading(), nullptr);
  std::vector<uint8_t> bytes(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
  return bytes;
}

TEST(GeneralCargoArrangement, DefaultsAndTheBlockAtEachVersion) {
  TCargoScene scene;
  EXPECT_FALSE(scene.Arrangement.ShowLegend());
  EXPECT_FLOAT_EQ(scene.Arrangement.FHeightHatches, 7.86f);
  EXPECT_TRUE(scene.Arrangement.IncludeCargoObjects && scene.Arrangement.IncludeWeights &&
              scene.Arrangement.IncludeHolds && scene.Arrangement.IncludeHoppers &&
              scene.Arrangement.IncludeContainers);
  // Settings: grayscale, hull, optimize (341), layout (342), legend (351); then the views.
  const auto settings = [](TNavoFileVersion V) { return 2 + (V >= fv341) + 4 * (V >= fv342) + (V >= fv351) + 4; };
  const struct {
    TNavoFileVersion Version;
    int32_t Extra;  // after the settings and the view count
  } rows[] = {{fv349, 4 + 4}, {fv350, 4 + 4 + 4}, {fv351, 4 + 4 + 4 + 4}, {fv352, 4 + 4 + 4}};
  for (const auto& row : rows) {
    const std::vector<uint8_t> block = BlockAt(scene, row.Version);
    EXPECT_EQ(static_cast<int32_t>(block.size()), settings(row.Version) + row.Extra) << row.Version;
  }
  // At fv352: hatches, group index −1, no holds.
  const std::vector<uint8_t> block = BlockAt(scene, fv352);
  const size_t at = static_cast<size_t>(settings(fv352));
  float hatches = 0.0f;
  std::memcpy(&hatches, block.data() + at, 4);
  EXPECT_FLOAT_EQ(hatches, 7.86f);

  // A stored legend flag still reads as no legend; views come back.
  scene.Arrangement.SetShowLegend(true);
  scene.Arrangement.NewView(fvPlan)->SetDistance(3.0f);
  scene.Arrangement.FHeightHatches = 9.5f;
  const std::vector<uint8_t> saved = BlockAt(scene, fv438);
  TCargoScene second;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::span<const uint8_t>(saved));
  buffer.Reset();
  TNavoFieldTransfer t(buffer, trLoad, fv438);
  second.Arrangement.Transfer(t, second.Ship.Loading(), nullptr);
  EXPECT_FALSE(second.Arrangement.ShowLegend());
  ASSERT_EQ(second.Arrangement.NumberOfViews(), 1);
  EXPECT_FLOAT_EQ(second.Arrangement.GetView(0)->Distance(), 3.0f);
  EXPECT_FLOAT_EQ(second.Arrangement.FHeightHatches, 9.5f);
}

TEST(GeneralCargoArrangement, LoadedObjectsBecomeItemsEachTime) {
  TCargoScene scene;
  scene.AddObject(20.0f, 4.0f, 12.0f);
  scene.AddObject(40.0f, 6.0f, 8.0f)->SetCargoState(csHoisting);
  scene.Arrangement.SetActiveLoadCase(scene.Case);
  for (int32_t pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(scene.Arrangement.UpdateLoadCase(scene.Case)) << pass;
    const std::vector<TNavoLoadCaseItem*> items = scene.CargoItems();
    ASSERT_EQ(items.size(), 1u) << pass;
    EXPECT_FLOAT_EQ(items[0]->Weight(), 12.0f);
    EXPECT_EQ(items[0]->WeightGroup(), scene.Arrangement.GetDefaultWeightGroup());
    EXPECT_EQ(items[0]->WeightGroup()->FWeightGroupCargoType, wtGeneralCargo);
    EXPECT_FALSE(scene.Case->Solved());
    // The selected item goes with its item: no pointer stays behind.
    scene.Arrangement.SetActiveObject(items[0]);
  }
  scene.Arrangement.UpdateLoadCase(scene.Case);
  EXPECT_EQ(scene.Arrangement.ActiveObject(), nullptr);
  // A locked case keeps its items.
  const int32_t count = scene.Case->Count();
  scene.Case->SetLocked(true);
  EXPECT_FALSE(scene.Arrangement.UpdateLoadCase(scene.Case));
  EXPECT_EQ(scene.Case->Count(), count);
}

TEST(GeneralCargoArrangement, BoundariesAreCorrectedAroundTheCentre) {
  // Boundaries that hold the centre in their middle third stay; weightless items keep
  // what the clamp left; coincident boundaries open half a metre about the centre.
  TCargoScene scene;
  test::BuildBoxHull(scene.Ship, 100.0f, 20.0f, 10.0f);
  scene.Ship.Surface().RecalculateExtents();
  scene.AddObject(20.0f, 4.0f, 12.0f);
  scene.AddObject(99.0f, 4.0f, 0.00005f);
  scene.AddObject(105.0f, 4.0f, 5.0f);
  scene.AddObject(1.0f, 6.0f, 5.0f);
  scene.AddObject(101.0f, 4.0f, 5.0f);
  scene.Arrangement.UpdateLoadCase(scene.Case);
  const std::vector<TNavoLoadCaseItem*> items = scene.CargoItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items[0]->AftBoundary(), 18.0f);
  EXPECT_FLOAT_EQ(items[0]->ForwardBoundary(), 22.0f);
  // Weightless: the clamp to the hull's end and no more.
  EXPECT_FLOAT_EQ(items[1]->AftBoundary(), 97.0f);
  EXPECT_FLOAT_EQ(items[1]->ForwardBoundary(), 100.0f);
  // Forward of the hull both ends clamp to its forward end: half a metre about the centre.
  EXPECT_FLOAT_EQ(items[2]->AftBoundary(), 104.75f);
  EXPECT_FLOAT_EQ(items[2]->ForwardBoundary(), 105.25f);
  // Aft of the hull: clamped to its aft end.
  EXPECT_FLOAT_EQ(items[3]->AftBoundary(), 0.0f);
  EXPECT_FLOAT_EQ(items[3]->ForwardBoundary(), 4.0f);
  // Its centre beyond the clamped forward end: that end goes half a metre past it.
  EXPECT_FLOAT_EQ(items[4]->AftBoundary(), 99.0f);
  EXPECT_FLOAT_EQ(items[4]->ForwardBoundary(), 101.5f);
}

TEST(GeneralCargoArrangement, ActiveObjectIsPickedAmongOverlappingOnes) {
  TCargoScene scene;
  TNavoGeneralCargoObject* objects[3] = {scene.AddObject(20.0f, 6.0f, 1.0f), scene.AddObject(21.0f, 6.0f, 1.0f),
                                         scene.AddObject(22.0f, 6.0f, 1.0f)};
  scene.Arrangement.NewView(fvProfile);
  scene.Arrangement.SetActiveLoadCase(scene.Case);
  TNavoTestViewport viewport(600, 400);
  viewport.View = fvPlan;
  viewport.Scale = 5.0f;
  scene.Arrangement.Initialize();
  TNavo2DArrangementView* view = scene.Arrangement.GetView(0);
  const TPoint at = viewport.Project(view->Project({21.0f, 0.0f, 3.0f}, false));
  TNavo2DArrangementView* found = nullptr;
  EXPECT_EQ(scene.Arrangement.CargoObjectsAt(viewport, at.X, at.Y, found).size(), 3u);
  EXPECT_EQ(found, view);
  scene.Arrangement.SetActiveObject(objects[1]);
  EXPECT_EQ(scene.Arrangement.CargoObjectsAt(viewport, at.X, at.Y, found),
            (std::vector<TNavoGeneralCargoObject*>{objects[1]}));
  // Another case drops the selection.
  scene.Arrangement.SetActiveLoadCase(scene.List.NewLoadCase());
  EXPECT_EQ(scene.Arrangement.ActiveObject(), nullptr);
}

TEST(GeneralCargoArrangement, WeightMarkersAreThreeToTenPixels) {
  TCargoScene scene;
  scene.Ship.ProjectSettings().SetProjectLength(100.0f);
  TNavoLoadCaseItem* item = scene.Case->NewItem(scene.Arrangement.GetDefaultWeightGroup());
  item->SetWeight(5.0f);
  item->SetData({20.0f, 0.0f, 3.0f}, 19.0f, 21.0f);
  scene.Arrangement.NewView(fvProfile);
  auto& view = static_cast<TNavo2DGeneralCargoArrangementView&>(*scene.Arrangement.GetView(0));
  for (const auto& [scale, radius] : {std::pair{0.1f, 3}, std::pair{100.0f, 10}}) {
    TNavoTestViewport viewport(600, 400);
    viewport.View = fvPlan;
    viewport.Scale = scale;
    EXPECT_EQ(view.MarkerRadius(viewport), radius);
    view.DrawWeightMarker(viewport, *item, clRed);
    const std::vector<TCanvasRecord> circles = viewport.Canvas().RecordsOf(TCanvasCall::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].Points[1].X - circles[0].Points[0].X, 2 * radius);
  }
}

}  // namespace
}  // namespace navo
