// Moveable objects placed in a load case: the mapping of a tank object's points to its
// position, the stacking of objects sharing a position, re-stacking the position left,
// and what the objects' own changes do to the items carrying them.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/transformation_matrix.h"
#include "loading/moveable_objects.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// A model with one object list on group "Deck", two box tanks to move and one case.
struct TPlacementModel {
  TPlacementModel() {
    M.Host.AddGroup("Deck", false);
    // 10 x 8 x 4 and 6 x 4 x 3.
    TankA = M.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 1.0f, 1.0f, 0);
    TankB = M.Host.AddBoxTank(40, 46, 0, 4, 1, 4, 1.0f, 1.0f, 0);
    Objects = M.List.NewObjectList();
    Objects->SetWeightGroup(M.Host.Groups[0].get());
    Case = M.List.NewLoadCase();
  }

  TNavoMoveableObjectPosition* NewPosition(const T3DCoordinate& At) {
    TNavoMoveableObjectPosition* p = Objects->NewPosition(Objects->NumberofPositions());
    p->SetPosition(At);
    p->SetAllowMultiple(true);
    return p;
  }
  TNavoMoveableObject* NewObject(float Weight, TNavoTank* Tank, const T3DCoordinate& COG = {}) {
    TNavoMoveableObject* o = Objects->NewObject(Objects->Count());
    o->SetWeight(Weight);
    if (Tank != nullptr) o->SetTank(Tank);
    else o->SetCOG(COG);
    return o;
  }
  TNavoLoadCaseItem* ItemOf(const TNavoMoveableObject* Object) const {
    for (int32_t i = 0; i < Case->Count(); ++i)
      if (Case->GetItem(i)->MoveableObject() == Object) return Case->GetItem(i);
    return nullptr;
  }
  int32_t ItemsOf(const TNavoMoveableObject* Object) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Case->Count(); ++i) n += Case->GetItem(i)->MoveableObject() == Object ? 1 : 0;
    return n;
  }

  TLoadingModel M;
  TNavoTank* TankA;
  TNavoTank* TankB;
  TNavoMoveableObjectList* Objects;
  TNavoLoadCase* Case;
};

void ExpectPlaced(const T3DCoordinate& Actual, const T3DCoordinate& Expected, float Tolerance = 1e-4f) {
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
  EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

TEST(MoveablePlacement, TankPointTurnsByThePositionsAnglesAndMovesToIt) {
  TPlacementModel m;
  const T3DCoordinate at{50.0f, 1.0f, 3.0f}, angles{10.0f, 20.0f, 30.0f};
  TNavoMoveableObjectPosition* pos = m.NewPosition(at);
  pos->SetRotation(angles);
  TNavoMoveableObject* object = m.NewObject(20.0f, m.TankA);
  m.Case->UpdateObjectPosition(object, pos);
  TNavoLoadCaseItem* item = m.ItemOf(object);
  ASSERT_NE(item, nullptr);
  // The box tank's centre of gravity is its middle.
  const T3DCoordinate g{15.0f, 4.0f, 2.0f};
  ExpectPlaced(m.TankA->GetCentreOfGravity(), g);
  float cx, sx, cy, sy, cz, sz;
  CosSin(angles.X, cx, sx);
  CosSin(angles.Y, cy, sy);
  CosSin(angles.Z, cz, sz);
  for (const T3DCoordinate& p : {T3DCoordinate{20, 8, 4}, T3DCoordinate{10, 0, 0}, T3DCoordinate{15, 4, 2}}) {
    // Q = Position + R·(P − G): the point keeps its place relative to the centre.
    const T3DCoordinate turned = RotateCoordinate(VectorDifference(p, g), cz, sz, cy, sy, cx, sx);
    const T3DCoordinate q = item->PlaceObjectPoint(p);
    ExpectPlaced(q, VectorSum(at, turned));
    EXPECT_NEAR(PointDistance(q, at), PointDistance(p, g), 1e-4f);
    // The case's heel and trim follow the placement.
    ExpectPlaced(item->TransformObjectPoint(p), m.Case->RotatePoint(q));
  }
  // A lift lifts every point.
  item->SetAdditionalShift({0.0f, 0.0f, 2.5f});
  const T3DCoordinate p{20, 8, 4};
  ExpectPlaced(item->PlaceObjectPoint(p), VectorSum(VectorSum(at, RotateCoordinate(VectorDifference(p, g), cz, sz, cy, sy, cx, sx)), {0, 0, 2.5f}));
}

TEST(MoveablePlacement, PointLoadMovesByItsCentreFromTheDefaultPosition) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* home = m.NewPosition({5.0f, 0.0f, 6.0f});
  TNavoMoveableObjectPosition* away = m.NewPosition({25.0f, -3.0f, 7.0f});
  const T3DCoordinate cog{1.0f, 0.5f, 2.0f};
  TNavoMoveableObject* object = m.NewObject(8.0f, nullptr, cog);
  object->SetDefaultPosition(home);
  object->SetAftBoundary(-2.0f);
  object->SetForwardBoundary(3.0f);
  m.Case->UpdateObjectPosition(object, away);
  TNavoLoadCaseItem* item = m.ItemOf(object);
  const T3DCoordinate centre = VectorSum(cog, away->Position());
  ExpectPlaced(item->OwnCentreOfGravity(), centre);
  EXPECT_FLOAT_EQ(item->OwnWeight(), 8.0f);
  EXPECT_FLOAT_EQ(item->AftBoundary(), centre.X - 2.0f);
  EXPECT_FLOAT_EQ(item->ForwardBoundary(), centre.X + 3.0f);
  EXPECT_TRUE(item->OwnLocked());
  EXPECT_EQ(item->WeightGroup(), m.M.Host.Groups[0].get());
  // Q = P + (centre − D).
  ExpectPlaced(item->PlaceObjectPoint({0, 0, 0}), VectorDifference(centre, home->Position()));
}

TEST(MoveablePlacement, ObjectsSharingAPositionStackHeaviestFirstAndOnlyTanksAddHeight) {
  TPlacementModel m;
  const T3DCoordinate at{60.0f, 0.0f, 5.0f};
  TNavoMoveableObjectPosition* pos = m.NewPosition(at);
  const T3DCoordinate cogC{0.5f, 0.0f, 1.0f};
  // 10 t tank B (3 high), 30 t tank A (4 high), 20 t point load C, placed in that order.
  TNavoMoveableObject* light = m.NewObject(10.0f, m.TankB);
  TNavoMoveableObject* heavy = m.NewObject(30.0f, m.TankA);
  TNavoMoveableObject* middle = m.NewObject(20.0f, nullptr, cogC);
  for (TNavoMoveableObject* o : {light, heavy, middle}) m.Case->UpdateObjectPosition(o, pos);
  const float heightA = 4.0f, heightB = 3.0f;
  // 30 t first at the position, 20 t on it raised by A's height, 10 t raised by the
  // same: the point load adds nothing.
  ExpectPlaced(m.ItemOf(heavy)->OwnCentreOfGravity(), at);
  EXPECT_FLOAT_EQ(m.ItemOf(heavy)->AdditionalShift().Z, 0.0f);
  ExpectPlaced(m.ItemOf(middle)->OwnCentreOfGravity(), VectorSum(VectorSum(cogC, at), {0, 0, heightA}));
  EXPECT_FLOAT_EQ(m.ItemOf(middle)->AdditionalShift().Z, 0.0f);
  ExpectPlaced(m.ItemOf(light)->OwnCentreOfGravity(), VectorSum(at, {0, 0, heightA}));
  EXPECT_FLOAT_EQ(m.ItemOf(light)->AdditionalShift().Z, heightA);
  // The lifted tank's points are raised by the lift: its centre stands A's height above
  // the position.
  const T3DCoordinate bottomB = m.ItemOf(light)->PlaceObjectPoint({40, 0, 1});
  EXPECT_NEAR(bottomB.Z, at.Z - heightB / 2 + heightA, 1e-4f);
  // A tank object's extent is its tank's, placed.
  EXPECT_NEAR(m.ItemOf(heavy)->AftBoundary(), at.X - 5.0f, 1e-4f);
  EXPECT_NEAR(m.ItemOf(heavy)->ForwardBoundary(), at.X + 5.0f, 1e-4f);
}

TEST(MoveablePlacement, MovingAnObjectAwayRestacksThePositionLeft) {
  TPlacementModel m;
  const T3DCoordinate at{60.0f, 0.0f, 5.0f};
  TNavoMoveableObjectPosition* pos = m.NewPosition(at);
  TNavoMoveableObjectPosition* other = m.NewPosition({20.0f, 2.0f, 6.0f});
  const T3DCoordinate cogC{0.5f, 0.0f, 1.0f};
  TNavoMoveableObject* light = m.NewObject(10.0f, m.TankB);
  TNavoMoveableObject* heavy = m.NewObject(30.0f, m.TankA);
  TNavoMoveableObject* middle = m.NewObject(20.0f, nullptr, cogC);
  for (TNavoMoveableObject* o : {light, heavy, middle}) m.Case->UpdateObjectPosition(o, pos);
  m.Case->UpdateObjectPosition(heavy, other);
  EXPECT_EQ(m.ItemsOf(heavy), 1);
  ExpectPlaced(m.ItemOf(heavy)->OwnCentreOfGravity(), other->Position());
  // Without the 30 t tank the 20 t and 10 t stand on the position itself.
  ExpectPlaced(m.ItemOf(middle)->OwnCentreOfGravity(), VectorSum(cogC, at));
  ExpectPlaced(m.ItemOf(light)->OwnCentreOfGravity(), at);
  EXPECT_FLOAT_EQ(m.ItemOf(light)->AdditionalShift().Z, 0.0f);
  EXPECT_EQ(m.Case->GetObjectPositions().size(), 3u);
}

TEST(MoveablePlacement, RestackingThePositionLeftKeepsObjectsPlacedByHand) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* deck = m.NewPosition({30.0f, 0.0f, 8.0f});
  deck->SetManualPlacement(true, {20.0f, -5.0f, 8.0f}, {40.0f, 5.0f, 8.0f});
  TNavoMoveableObjectPosition* other = m.NewPosition({70.0f, 0.0f, 8.0f});
  TNavoMoveableObject* first = m.NewObject(12.0f, nullptr);
  TNavoMoveableObject* second = m.NewObject(7.0f, nullptr);
  m.Case->UpdateObjectPosition(first, deck);
  m.Case->UpdateObjectPosition(second, deck);
  // New on a manual position: the middle of the range.
  ExpectPlaced(m.ItemOf(second)->OwnCentreOfGravity(), MidPoint(deck->ManualMinPos(), deck->ManualMaxPos()));
  // By hand; Z allows no manual placement and Y is limited to the range.
  m.ItemOf(second)->SetCentreOfGravity({24.0f, 9.0f, 1.0f});
  const T3DCoordinate byHand{24.0f, 5.0f, 8.0f};
  ExpectPlaced(m.ItemOf(second)->OwnCentreOfGravity(), byHand);
  m.Case->UpdateObjectPosition(first, other);
  ExpectPlaced(m.ItemOf(first)->OwnCentreOfGravity(), other->Position());
  ExpectPlaced(m.ItemOf(second)->OwnCentreOfGravity(), byHand);
}

TEST(MoveablePlacement, PlacingAnObjectTwoItemsCarryLeavesOneItem) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* pos = m.NewPosition({10.0f, 0.0f, 2.0f});
  TNavoMoveableObject* object = m.NewObject(5.0f, nullptr);
  m.Case->UpdateObjectPosition(object, pos);
  TNavoLoadCaseItem* copy = m.Case->NewItem(ltFixed);
  copy->Assign(*m.ItemOf(object));
  ASSERT_EQ(m.ItemsOf(object), 2);
  m.Case->UpdateObjectPosition(object, pos);
  EXPECT_EQ(m.ItemsOf(object), 1);
}

TEST(MoveablePlacement, ADischargedObjectWeighsNothingAtTheZeroPoint) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* ashore = m.NewPosition({90.0f, 0.0f, 0.0f});
  ashore->SetDischarged(true);
  EXPECT_TRUE(ashore->AllowMultiple());
  TNavoMoveableObject* object = m.NewObject(5.0f, nullptr, {1.0f, 1.0f, 1.0f});
  object->SetAftBoundary(-1.0f);
  object->SetForwardBoundary(2.0f);
  object->SetAllowDischarge(true);
  m.Case->UpdateObjectPosition(object, ashore);
  TNavoLoadCaseItem* item = m.ItemOf(object);
  EXPECT_FLOAT_EQ(item->OwnWeight(), 0.0f);
  ExpectPlaced(item->OwnCentreOfGravity(), ZeroPoint);
  EXPECT_FLOAT_EQ(item->AftBoundary(), -1.0f);
  EXPECT_FLOAT_EQ(item->ForwardBoundary(), 2.0f);
  // Another object discharged there leaves it where it is.
  TNavoMoveableObject* heavier = m.NewObject(9.0f, nullptr);
  heavier->SetAllowDischarge(true);
  m.Case->UpdateObjectPosition(heavier, ashore);
  ExpectPlaced(item->OwnCentreOfGravity(), ZeroPoint);
  ExpectPlaced(m.ItemOf(heavier)->OwnCentreOfGravity(), ZeroPoint);
}

TEST(MoveablePlacement, ObjectChangesReachTheItemsCarryingThem) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* pos = m.NewPosition({10.0f, 0.0f, 2.0f});
  TNavoMoveableObject* object = m.NewObject(5.0f, nullptr, {1.0f, 0.0f, 0.0f});
  m.Case->UpdateObjectPosition(object, pos);
  object->SetCOG({2.0f, 0.0f, 1.0f});
  ExpectPlaced(m.ItemOf(object)->OwnCentreOfGravity(), {12.0f, 0.0f, 3.0f});
  pos->SetPosition({20.0f, 0.0f, 2.0f});
  ExpectPlaced(m.ItemOf(object)->OwnCentreOfGravity(), {22.0f, 0.0f, 3.0f});
  // A tank gives the object the tank's extent about its centre and a centre at the origin.
  object->SetTank(m.TankA);
  EXPECT_EQ(object->ObjectType(), moTank);
  ExpectPlaced(object->COG(), ZeroPoint);
  EXPECT_FLOAT_EQ(object->AftBoundary(), -5.0f);
  EXPECT_FLOAT_EQ(object->ForwardBoundary(), 5.0f);
  object->SetTank(nullptr);
  EXPECT_EQ(object->ObjectType(), moPointLoad);
  // Deleting the object leaves a plain fixed item of no weight.
  TNavoLoadCaseItem* item = m.ItemOf(object);
  object->Delete();
  EXPECT_EQ(item->MoveableObject(), nullptr);
  EXPECT_EQ(item->LoadItemType(), ltFixed);
  EXPECT_FLOAT_EQ(item->OwnWeight(), 0.0f);
  EXPECT_FALSE(item->OwnLocked());
  EXPECT_EQ(m.Objects->Count(), 0);
}

TEST(MoveablePlacement, ManualAxesNeedARangeWiderThanAMillimetre) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* pos = m.NewPosition({});
  const struct {
    float Width;
    bool Allowed;
  } cases[] = {{0.0f, false}, {0.0005f, false}, {0.01f, true}};
  for (const auto& c : cases) {
    pos->SetManualPlacement(true, {1.0f, 0.0f, 0.0f}, {1.0f + c.Width, 0.0f, 0.0f});
    EXPECT_EQ(pos->AllowManualXpos(), c.Allowed) << c.Width;
    EXPECT_FALSE(pos->AllowManualYpos());
  }
  pos->SetManualPlacement(false, {0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f});
  EXPECT_FALSE(pos->AllowManualXpos());
}

TEST(MoveablePlacement, LightShipObjectsCountInTheLightShip) {
  TPlacementModel m;
  TNavoMoveableObjectPosition* pos = m.NewPosition({10.0f, 0.0f, 2.0f});
  TNavoMoveableObject* object = m.NewObject(40.0f, nullptr, {0.0f, 0.0f, 1.0f});
  m.Case->UpdateObjectPosition(object, pos);
  TNavoLightshipFilter* filter = m.M.List.GetLightshipFilter(0);
  EXPECT_FLOAT_EQ(filter->CalculateData(m.Case).Weight, 0.0f);
  m.Objects->SetPartOfLightShip(true);
  const TNavoLightshipData data = filter->CalculateData(m.Case);
  EXPECT_FLOAT_EQ(data.Weight, 40.0f);
  ExpectPlaced(data.COG, {10.0f, 0.0f, 3.0f});
}

TEST(MoveablePlacement, ANewItemJoinsItsGroupAndKeepsTheCaseSolved) {
  TPlacementModel m;
  TNavoWeightGroup* deck = m.M.Host.Groups[0].get();
  for (TNavoWeightGroup* group : {deck, static_cast<TNavoWeightGroup*>(nullptr)}) {
    m.Case->SetSolved(true);
    m.M.Host.Changed = false;
    const int32_t before = m.Case->Count();
    TNavoLoadCaseItem* item = m.Case->NewItem(group);
    ASSERT_EQ(m.Case->Count(), before + 1);
    EXPECT_EQ(m.Case->GetItem(before), item);
    EXPECT_EQ(item->WeightGroup(), group);
    EXPECT_EQ(item->LoadItemType(), ltFixed);
    EXPECT_TRUE(m.M.Host.Changed);
    EXPECT_TRUE(m.Case->Solved());
  }
}

TEST(MoveablePlacement, DeletingALayerClearsTheObjectsReferences) {
  TPlacementModel m;
  m.M.Host.Layers.push_back(std::make_unique<TNavoSubdivisionLayer>(nullptr));
  m.M.Host.Layers.push_back(std::make_unique<TNavoSubdivisionLayer>(nullptr));
  TNavoMoveableObject* object = m.NewObject(1.0f, nullptr);
  object->SetSourceLayer(m.M.Host.Layers[0].get());
  object->SetDestinationLayer(m.M.Host.Layers[1].get());
  m.M.Host.Changed = false;
  m.M.List.RemoveLayerReferences(m.M.Host.Layers[0].get());
  EXPECT_EQ(object->SourceLayer(), nullptr);
  EXPECT_EQ(object->DestinationLayer(), m.M.Host.Layers[1].get());
  EXPECT_EQ(object->ObjectType(), moLayer);
  EXPECT_TRUE(m.M.Host.Changed);
}

TEST(MoveablePlacement, CasesMoveInTheirList) {
  TPlacementModel m;
  TNavoLoadCase* second = m.M.List.NewLoadCase();
  TNavoLoadCase* third = m.M.List.NewLoadCase();
  m.Case->MoveTo(10);
  EXPECT_EQ(m.M.List.IndexOfLoadCase(m.Case), 2);
  EXPECT_EQ(m.M.List.IndexOfLoadCase(second), 0);
  third->MoveTo(0);
  EXPECT_EQ(m.M.List.IndexOfLoadCase(third), 0);
  TNavoLoadCase stray(&m.M.List);
  stray.MoveTo(0);
  EXPECT_EQ(m.M.List.NumberOfLoadCases(), 3);
}

// An object whose centre or extent at a position lies outside the model space cannot stand
// there: the placing is refused before anything changes, and leaves no item in the case
// (it left one of no weight) and the item of an object placed before where it stood.
TEST(MoveablePlacement, APlacingRefusedLeavesTheCaseAsItWas) {
  const struct {
    const char* Name;
    T3DCoordinate COG;
    float Forward;
    const char* Field;
  } rows[] = {
      {"centre", {9e5f, 0, 0}, 0.0f, "longitudinal centre of gravity"},
      {"extent", {0, 0, 0}, 5e4f, "forward boundary"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlacementModel m;
    TNavoMoveableObjectPosition* home = m.NewPosition({10, 0, 2});
    TNavoMoveableObjectPosition* far = m.NewPosition({9.9e5f, 0, 2});
    TNavoMoveableObject* object = m.NewObject(7, nullptr, row.COG);
    object->SetForwardBoundary(row.Forward);
    const int32_t before = m.Case->Count();
    try {
      m.Case->UpdateObjectPosition(object, far);
      ADD_FAILURE() << "placed without a word";
    } catch (const TNavoRefusedValueError& error) {
      EXPECT_EQ(error.Field(), row.Field);
    }
    EXPECT_EQ(m.Case->Count(), before);
    EXPECT_EQ(m.ItemOf(object), nullptr);
    // Placed at home first, the refused move keeps it there.
    object->SetCOG({});
    m.Case->UpdateObjectPosition(object, home);
    object->SetCOG(row.COG);
    TNavoLoadCaseItem* item = m.ItemOf(object);
    ASSERT_NE(item, nullptr);
    const T3DCoordinate at = item->OwnCentreOfGravity();
    EXPECT_THROW(m.Case->UpdateObjectPosition(object, far), TNavoRefusedValueError);
    EXPECT_EQ(m.ItemsOf(object), 1);
    EXPECT_EQ(item->MoveableObjectPosition(), home);
    EXPECT_EQ(item->OwnCentreOfGravity(), at);
    EXPECT_FLOAT_EQ(item->OwnWeight(), 7.0f);
  }
}

}  // namespace
}  // namespace navo
