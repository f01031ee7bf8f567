// Moveable objects in the whole model: their references to tanks and hull layers survive
// the model file, and deleting a hull layer lets the objects moving it go of it.
#include <gtest/gtest.h>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/moveable_objects.h"
#include "model/model_fixture.h"
#include "model/weight_group.h"
#include "support/box_hull.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using test::Bytes;

// A hull of three layers, a tank, and a list with a tank object and a layer object, the
// tank object placed in a case.
void AddMoveableObjects(TNavoShip& Ship) {
  // The tests address the layers by index: 0 carries the hull, while 1 and 2 are added empty and
  // serve as layers to move from or to.
  test::BuildTestHull(Ship);
  Ship.Surface().AddNewLayer();
  Ship.Surface().AddNewLayer();
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "10", "14", "0", "2", "1", "3", csCenter, 1.0f);
  TNavoMoveableObjectList* list = Ship.LoadCases().NewObjectList();
  list->SetDescription("Deck");
  // Placed items take the list's group (a reader gives items of none a group of its own).
  TNavoWeightGroup* group = Ship.AddWeightGroup();
  group->MakeDefault("Deck cargo", false);
  list->SetWeightGroup(group);
  TNavoMoveableObjectPosition* pos = list->NewPosition(0);
  pos->SetPosition({30.0f, 0.0f, 6.0f});
  TNavoMoveableObject* moving = list->NewObject(0);
  moving->SetWeight(4.0f);
  // No object type is set in this function; the tests expect moTank for an object given a tank and
  // moLayer for one given layers.
  moving->SetTank(tank);
  moving->SetDefaultPosition(pos);
  TNavoMoveableObject* ramp = list->NewObject(1);
  // Source and destination are different layers, and neither is layer 0, so swapped references or
  // ones that fell back to the first layer would be noticed.
  ramp->SetSourceLayer(Ship.Surface().GetLayer(2));
  ramp->SetDestinationLayer(Ship.Surface().GetLayer(1));
  TNavoLoadCase* lc = Ship.LoadCases().NewLoadCase();
  // Creates the case's item for the object, so the case starts with one placed object and tests
  // that look for another item must search for it.
  lc->UpdateObjectPosition(moving, pos);
}

// Saves one ship and loads the bytes into another, then checks that each reference points into the
// second ship.
TEST(ShipMoveableObjects, TankAndLayerReferencesSurviveTheModelFile) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  AddMoveableObjects(first);
  // The same version is set on the separate buffers further down, so the load cases are compared
  // in the format the model was saved in.
  first.SetFileVersion(fv438);
  TNavoFileBuffer written;
  first.SaveBinary(written);
  TNavoShip second;
  ASSERT_TRUE(second.LoadBinary(written));
  ASSERT_EQ(second.LoadCases().NumberOfObjectLists(), 1);
  const TNavoMoveableObjectList* list = second.LoadCases().GetObjectList(0);
  ASSERT_EQ(list->Count(), 2);
  // These are pointer comparisons against the second ship's own tank and layers: equal contents
  // are not enough, the reader must have linked the objects to what it loaded.
  EXPECT_EQ(list->GetObject(0)->Tank(), second.TankList().Tank(0));
  EXPECT_EQ(list->GetObject(0)->ObjectType(), moTank);
  EXPECT_EQ(list->GetObject(1)->SourceLayer(), second.Surface().GetLayer(2));
  EXPECT_EQ(list->GetObject(1)->DestinationLayer(), second.Surface().GetLayer(1));
  TNavoLoadCase* lc = second.LoadCases().GetLoadCase(0);
  const auto placed = lc->GetObjectPositions();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].first, list->GetObject(0));
  EXPECT_EQ(placed[0].second, list->GetPosition(0));
  // The load cases' block written again is the one read.
  const auto listBytes = [](const TNavoShip& Ship) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    Ship.LoadCases().SaveBinary(buffer);
    return Bytes(buffer);
  };
  EXPECT_EQ(listBytes(second), listBytes(first));
}

TEST(ShipMoveableObjects, DeletingAHullLayerClearsTheObjectsReferencesToIt) {
  TNavoShip ship;
  AddMoveableObjects(ship);
  const TNavoMoveableObject* ramp = ship.LoadCases().GetObjectList(0)->GetObject(1);
  // Taken as a pointer before the deletion, so the later comparison does not depend on how the
  // remaining layers are numbered.
  TNavoSubdivisionLayer* kept = ship.Surface().GetLayer(1);
  // Cleared because building the model may have set it; the flag seen at the end then comes from
  // the deletion.
  ship.SetFileChanged(false);
  ASSERT_TRUE(ship.DeleteLayer(*ship.Surface().GetLayer(2)));
  EXPECT_EQ(ramp->SourceLayer(), nullptr);
  EXPECT_EQ(ramp->DestinationLayer(), kept);
  // Losing its source does not change what kind of object it is.
  EXPECT_EQ(ramp->ObjectType(), moLayer);
  EXPECT_TRUE(ship.FileChanged());
}

// Moves a layer object away, to another case and back home, watching the source layer, the copy in
// the destination layer and the boundaries of the case's item.
TEST(ShipMoveableObjects, ALayerObjectAwayFromHomeShowsAMovedCopyOfItsLayer) {
  TNavoShip ship;
  AddMoveableObjects(ship);
  TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
  TNavoSubdivisionLayer* copy = ship.Surface().GetLayer(1);
  ASSERT_GT(hull->Count(), 0);
  ASSERT_EQ(copy->Count(), 0);
  T3DCoordinate lo, hi;
  // The extents are taken before anything moves and are the reference for both the shifted and the
  // restored state.
  hull->Extents(lo, hi);
  TNavoMoveableObjectList* list = ship.LoadCases().GetObjectList(0);
  TNavoMoveableObjectPosition* home = list->NewPosition(1);
  home->SetPosition({5.0f, 0.0f, 0.0f});
  TNavoMoveableObjectPosition* away = list->NewPosition(2);
  const T3DCoordinate shift{10.0f, 0.0f, 2.0f};
  // The layer moves by the difference between the two positions: away is (15, 0, 2) and home (5,
  // 0, 0), so the copy must lie 10 further forward and 2 higher, not 15 further.
  away->SetPosition(VectorSum(home->Position(), shift));
  TNavoMoveableObject* layer = list->NewObject(2);
  layer->SetSourceLayer(hull);
  layer->SetDestinationLayer(copy);
  layer->SetDefaultPosition(home);
  TNavoLoadCase* lc = ship.LoadCases().GetLoadCase(0);

  lc->UpdateObjectPosition(layer, away);
  EXPECT_EQ(copy->Count(), hull->Count());
  EXPECT_NEAR(copy->Min().X, lo.X + shift.X, 1e-4f);
  EXPECT_NEAR(copy->Max().Z, hi.Z + shift.Z, 1e-4f);
  EXPECT_FALSE(hull->Visible());
  EXPECT_FALSE(hull->ShowInLoadCase());
  TNavoLoadCaseItem* item = nullptr;
  // The case already holds the item of the tank object, so the item is looked up by its object and
  // not by index.
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->MoveableObject() == layer) item = lc->GetItem(i);
  ASSERT_NE(item, nullptr);
  EXPECT_NEAR(item->AftBoundary(), lo.X + shift.X, 1e-4f);
  EXPECT_NEAR(item->ForwardBoundary(), hi.X + shift.X, 1e-4f);

  // Another case without the object shows the layer at home; this one brings it back.
  TNavoLoadCase* other = ship.LoadCases().NewLoadCase();
  // The layers belong to the ship and are shared by its cases, so what they show depends on which
  // case updated them last.
  other->UpdateMoveableObjectLayers();
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_TRUE(hull->Visible());
  lc->UpdateMoveableObjectLayers();
  EXPECT_EQ(copy->Count(), hull->Count());
  EXPECT_FALSE(hull->Visible());

  lc->UpdateObjectPosition(layer, home);
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_TRUE(hull->Visible());
  EXPECT_TRUE(hull->ShowInLoadCase());
  // The item found earlier is read again: going home must bring the boundaries of that same item
  // back to the layer's own.
  EXPECT_NEAR(item->AftBoundary(), lo.X, 1e-4f);
  EXPECT_NEAR(item->ForwardBoundary(), hi.X, 1e-4f);
}

// The tank's side must follow the y of the layer object's position, and a tank item calculated
// before the move must be marked for calculating again.
TEST(ShipMoveableObjects, ALayerObjectsTankFollowsTheLayerThatShows) {
  TNavoShip ship;
  AddMoveableObjects(ship);
  TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
  TNavoSubdivisionLayer* copy = ship.Surface().GetLayer(1);
  TNavoTank* tank = ship.TankList().Tank(0);
  // This compartment is cut by just the object's source and destination layers, which ties it to
  // the object; the box added below is not limited to them.
  TNavoTankCompartment* cut = tank->Compartment(0);
  cut->AddLayer(0);
  cut->AddLayer(1);
  cut->SetUseAllLayers(false);
  // A box cut by every layer is not the layer object's and keeps its side.
  TNavoTankBoxCompartment* other = tanktest::AddPlainBox(*tank, "10", "14", "0", "2", "3", "4", csCenter, 1.0f);
  TNavoMoveableObjectList* list = ship.LoadCases().GetObjectList(0);
  TNavoMoveableObjectPosition* home = list->NewPosition(1);
  TNavoMoveableObjectPosition* away = list->NewPosition(2);
  TNavoMoveableObject* ramp = list->NewObject(2);
  ramp->SetSourceLayer(hull);
  ramp->SetDestinationLayer(copy);
  ramp->SetTank(tank);
  ramp->SetDefaultPosition(home);
  ASSERT_EQ(ramp->ObjectType(), moLayer);
  TNavoLoadCase* lc = ship.LoadCases().GetLoadCase(0);
  TNavoLoadCaseItem* tankItem = lc->NewItem(ltTank);
  tankItem->AddTank(tank);

  struct TSideCase {
    float Y;
    TNavoCompartmentSide Side;
  };
  // The last two cases bracket the tolerance around the centreline: 0.0005 still counts as centre
  // and 0.0015 already as port.
  for (const TSideCase& c : {TSideCase{3.0f, csPort}, TSideCase{-3.0f, csStarboard}, TSideCase{0.0005f, csCenter},
                             TSideCase{0.0015f, csPort}}) {
    SCOPED_TRACE(c.Y);
    away->SetPosition({20.0f, c.Y, 0.0f});
    // Set again for each position, so that finding it false afterwards proves that this move
    // cleared it.
    tankItem->SetTankCalculated(true);
    lc->UpdateObjectPosition(ramp, away);
    EXPECT_EQ(cut->GetCompartmentSide(), c.Side);
    // Built without the hidden layer, and the layer chosen again without spoiling the build.
    EXPECT_TRUE(cut->Build());
    ASSERT_EQ(cut->NumberOfLayers(), 2);
    EXPECT_EQ(cut->GetLayer(0), 0);
    EXPECT_EQ(cut->GetLayer(1), 1);
    EXPECT_FALSE(tankItem->TankCalculated());
    EXPECT_EQ(other->GetCompartmentSide(), csCenter);
  }
  // Home at the centre line.
  home->SetPosition({5.0f, 0.0f, 0.0f});
  tankItem->SetTankCalculated(true);
  lc->UpdateObjectPosition(ramp, home);
  EXPECT_EQ(cut->GetCompartmentSide(), csCenter);
  EXPECT_TRUE(cut->Build());
  EXPECT_EQ(cut->NumberOfLayers(), 2);
  EXPECT_FALSE(tankItem->TankCalculated());
}

// For the barge of 20 by 6 by 4 the volume must be 480, within 0.48, with its centre at (10, 0,
// 2).
TEST(ShipMoveableObjects, ALayerObjectWeighsItsSourceLayerAsAClosedBody) {
  TNavoShip ship;
  const float L = 20.0f, B = 6.0f, D = 4.0f;
  test::BuildCreasedBoxBarge(ship, L, B, D);
  TNavoMoveableObjectList* list = ship.LoadCases().NewObjectList();
  TNavoMoveableObject* ramp = list->NewObject(0);
  TNavoMeshProperties props = ramp->LayerProperties();
  // Without a source layer the result is zero rather than a failure.
  EXPECT_EQ(props.Volume, 0.0f);
  ramp->SetSourceLayer(ship.Surface().GetLayer(0));
  props = ramp->LayerProperties();
  EXPECT_NEAR(props.Volume, L * B * D, 1e-3f * L * B * D);
  EXPECT_NEAR(props.VolCOG.X, L / 2, 1e-4f);
  EXPECT_NEAR(props.VolCOG.Y, 0.0f, 1e-4f);
  EXPECT_NEAR(props.VolCOG.Z, D / 2, 1e-4f);
  // A point load has no layer to weigh.
  ramp->SetObjectType(moPointLoad);
  props = ramp->LayerProperties();
  EXPECT_EQ(props.Volume, 0.0f);
  EXPECT_EQ(props.VolCOG.X, 0.0f);
}

}  // namespace
}  // namespace navo
