// Moveable-object lists in the load-case list's block: round trips at every version that
// gates a field (absent fields take their defaults), a byte-identical rewrite at fv438,
// and references or kinds the reader cannot use, which read as none or the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "loading/moveable_objects.h"
#include "model/model_reading.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// Two models on the same tanks, groups and layers: one written, one read.
struct TObjectFileModels {
  // Both models get the same groups, tanks and layers, in the same order, before anything is
  // added, so an index stored from Written names the matching thing in Read. Read gets no lists or
  // cases of its own: what the tests find there came from the file.
  TObjectFileModels() {
    for (TLoadingModel* m : {&Written, &Read}) {
      m->Host.AddGroup("Hull", true);
      m->Host.AddGroup("Covers", true);
      m->Host.AddBoxTank(10, 20, 0, 8, 0, 4, 1.0f, 1.0f, 1);
      m->Host.AddBoxTank(20, 30, 0, 8, 0, 4, 1.0f, 1.0f, 1);
      for (int i = 0; i < 3; ++i) m->Host.Layers.push_back(std::make_unique<TNavoSubdivisionLayer>(nullptr));
    }
    TNavoLoadCaseList& list = Written.List;
    TNavoMoveableObjectList* covers = list.NewObjectList();
    covers->SetDescription("Hatch covers");
    // References point at index 1 or 2 where they can, so a lost one (-1) or one that falls back
    // to the first entry cannot pass for the right one.
    covers->SetWeightGroup(Written.Host.Groups[1].get());
    covers->SetUpdateHolds(true);
    covers->SetPartOfLightShip(true);
    TNavoMoveableObjectPosition* stowed = covers->NewPosition(0);
    stowed->SetDescription("Stowed");
    stowed->SetPosition({10.0f, 2.0f, 8.0f});
    stowed->SetRotation({0.0f, 5.0f, 90.0f});
    // This flag is on here and left off for the second position, which lets a test tell a
    // position's own flag from the list's.
    stowed->SetUpdateHolds(true);
    stowed->SetManualPlacement(true, {8.0f, 0.0f, 8.0f}, {12.0f, 4.0f, 8.0f});
    TNavoMoveableObjectPosition* ashore = covers->NewPosition(1);
    ashore->SetDescription("Ashore");
    ashore->SetPosition({30.0f, -2.0f, 9.0f});
    ashore->SetDischarged(true);
    TNavoMoveableObject* cover = covers->NewObject(0);
    cover->SetDescription("Cover 1");
    cover->SetWeight(12.0f);
    cover->SetCOG({1.0f, 0.0f, 0.5f});
    cover->SetAftBoundary(-2.0f);
    cover->SetForwardBoundary(3.0f);
    cover->SetAllowDischarge(true);
    // The default is the second position, index 1, which differs from both "none" and index 0.
    cover->SetDefaultPosition(ashore);
    TNavoMoveableObject* tank = covers->NewObject(1);
    tank->SetDescription("Moving tank");
    tank->SetWeight(5.0f);
    tank->SetTank(Written.Host.Tanks[1].get());
    tank->SetDefaultPosition(stowed);
    TNavoMoveableObject* ramp = covers->NewObject(2);
    ramp->SetDescription("Ramp");
    // Source and destination are different layers, 2 and 1, so a reader that swaps them gives
    // another value in the field table.
    ramp->SetSourceLayer(Written.Host.Layers[2].get());
    ramp->SetDestinationLayer(Written.Host.Layers[1].get());
    list.NewObjectList()->SetDescription("Empty");

    TNavoLoadCase* lc = list.NewLoadCase();
    // Placing creates the case's item for the cover, the one ObjectItem finds. The object and
    // position must exist by now.
    lc->UpdateObjectPosition(cover, stowed);
    // Set after placing, because placing works out a shift itself; 1.5 cannot be mistaken for the
    // default of 0.
    ObjectItem(Written)->SetAdditionalShift({0.0f, 0.0f, 1.5f});
  }

  // The bytes returned are what was written from Written; two tests compare them with a second
  // save of Read.
  std::vector<uint8_t> RoundTrip(TNavoFileVersion V) { return WriteAndRead(Written, Read, V); }

  // Gives null for a model without load cases, so the field getters can also be run on a model
  // into which nothing was read.
  static TNavoLoadCaseItem* ObjectItem(TLoadingModel& M) {
    return M.List.NumberOfLoadCases() == 0 ? nullptr : FirstItemOfKind(M.List.GetLoadCase(0), ltFixed);
  }

  TLoadingModel Written, Read;
};

// The -999 stands for "there is no list to ask" and lies far from the values the getters give
// otherwise. Flags come back as 1 or 0 through the conversion to double, so one comparison serves
// flags, indices and measures alike.
double FirstList(TLoadingModel& M, const std::function<double(TNavoMoveableObjectList&)>& F) {
  return M.List.NumberOfObjectLists() > 0 ? F(*M.List.GetObjectList(0)) : -999;
}
// The index is checked against the upper end alone, so callers pass zero or more. A missing
// position gives the same -999 as a missing list.
double ListPosition(TLoadingModel& M, int32_t I, const std::function<double(TNavoMoveableObjectPosition&)>& F) {
  return FirstList(M, [&](TNavoMoveableObjectList& L) { return I < L.NumberofPositions() ? F(*L.GetPosition(I)) : -999; });
}
double ListObject(TLoadingModel& M, int32_t I, const std::function<double(TNavoMoveableObject&)>& F) {
  return FirstList(M, [&](TNavoMoveableObjectList& L) { return I < L.Count() ? F(*L.GetObject(I)) : -999; });
}
double Placed(TLoadingModel& M, const std::function<double(TNavoLoadCaseItem&)>& F) {
  TNavoLoadCaseItem* item = TObjectFileModels::ObjectItem(M);
  return item != nullptr ? F(*item) : -999;
}

// A row holds a name for messages, the version that first stores the field, a getter run on both
// models, and the value expected from a file older than that version. For example, the first
// position's rotation gives 90 + 5 = 95 from fv374 on and 0 at fv373. A new stored field needs a
// row here and a value in the fixture that differs from its default.
const std::vector<TStoredField>& ObjectFields() {
  static const std::vector<TStoredField> fields = {
      {"lists", fv351, [](TLoadingModel& M) { return M.List.NumberOfObjectLists(); }, 0},
      {"list group", fv351, [](TLoadingModel& M) {
         // Groups, like the other references below, are compared by index: the two models own
         // separate objects, so pointers would never match.
         return FirstList(M, [&M](TNavoMoveableObjectList& L) { return M.Host.IndexOfWeightGroup(L.WeightGroup()); });
       }, -999},
      {"list holds", fv351, [](TLoadingModel& M) { return FirstList(M, [](TNavoMoveableObjectList& L) { return L.UpdateHolds(); }); }, -999},
      {"list light ship", fv351, [](TLoadingModel& M) { return FirstList(M, [](TNavoMoveableObjectList& L) { return L.PartOfLightShip(); }); }, -999},
      {"position X", fv351, [](TLoadingModel& M) { return ListPosition(M, 1, [](TNavoMoveableObjectPosition& P) { return P.Position().X; }); }, -999},
      {"multiple", fv351, [](TLoadingModel& M) { return ListPosition(M, 1, [](TNavoMoveableObjectPosition& P) { return P.AllowMultiple(); }); }, -999},
      {"rotation", fv374, [](TLoadingModel& M) { return ListPosition(M, 0, [](TNavoMoveableObjectPosition& P) { return P.Rotation().Z + P.Rotation().Y; }); }, 0},
      {"discharged", fv422, [](TLoadingModel& M) { return ListPosition(M, 1, [](TNavoMoveableObjectPosition& P) { return P.Discharged(); }); }, 0},
      {"manual", fv437, [](TLoadingModel& M) { return ListPosition(M, 0, [](TNavoMoveableObjectPosition& P) { return P.AllowManualXpos(); }); }, 0},
      {"manual max", fv437, [](TLoadingModel& M) { return ListPosition(M, 0, [](TNavoMoveableObjectPosition& P) { return P.ManualMaxPos().X; }); }, 0},
      {"weight", fv351, [](TLoadingModel& M) { return ListObject(M, 0, [](TNavoMoveableObject& O) { return O.Weight(); }); }, -999},
      {"COG", fv351, [](TLoadingModel& M) { return ListObject(M, 0, [](TNavoMoveableObject& O) { return O.COG().X + O.COG().Z; }); }, -999},
      {"extent", fv351, [](TLoadingModel& M) { return ListObject(M, 0, [](TNavoMoveableObject& O) { return O.ForwardBoundary() - 10 * O.AftBoundary(); }); }, -999},
      {"discharge", fv351, [](TLoadingModel& M) { return ListObject(M, 0, [](TNavoMoveableObject& O) { return O.AllowDischarge(); }); }, -999},
      {"default position", fv351, [](TLoadingModel& M) {
         // The cover's default is the second position, so this gives 1 when it is read back.
         return ListObject(M, 0, [](TNavoMoveableObject& O) { return O.Owner()->IndexOfPosition(O.DefaultPosition()); });
       }, -999},
      {"tank", fv354, [](TLoadingModel& M) {
         // Index and kind share one number: tank 1 gives 10 plus the kind's value. The default -10
         // is -1 * 10 + 0, meaning no tank and the kind numbered 0.
         return ListObject(M, 1, [&M](TNavoMoveableObject& O) { return M.Host.IndexOfTank(O.Tank()) * 10.0 + static_cast<int32_t>(O.ObjectType()); });
       }, -10},
      {"layers", fv374, [](TLoadingModel& M) {
         // Layers 2 and 1 give 200 + 10 plus the kind's value. Without layers it is -100 - 10 + 0
         // = -110, the default of this row.
         return ListObject(M, 2, [&M](TNavoMoveableObject& O) {
           return M.Host.IndexOfLayer(O.SourceLayer()) * 100.0 + M.Host.IndexOfLayer(O.DestinationLayer()) * 10.0 + static_cast<int32_t>(O.ObjectType());
         });
       }, -110},
      {"placed object", fv351, [](TLoadingModel& M) {
         // The object's index fills the tens and the position's the units: the cover at "Stowed"
         // gives 0 * 10 + 0 = 0. A plain item gives -1, so a lost link is not taken for the first
         // object at the first position.
         return Placed(M, [](TNavoLoadCaseItem& I) {
           return I.IsMoveableObject() ? I.MoveableObject()->Owner()->IndexOfObject(I.MoveableObject()) * 10.0 +
                                             I.MoveableObject()->Owner()->IndexOfPosition(I.MoveableObjectPosition())
                                       : -1.0;
         });
       }, -1},
      {"placed locked", fv351, [](TLoadingModel& M) { return Placed(M, [](TNavoLoadCaseItem& I) { return I.OwnLocked(); }); }, 0},
      {"placed shift", fv373, [](TLoadingModel& M) { return Placed(M, [](TNavoLoadCaseItem& I) { return I.AdditionalShift().Z; }); }, 0},
  };
  return fields;
}

TEST(MoveableObjectsFile, RoundTripsAtEveryGatedVersion) {
  // Before fv351 no lists are stored at all.
  TObjectFileModels old;
  old.RoundTrip(fv350);
  EXPECT_EQ(old.Read.List.NumberOfObjectLists(), 0);
  // Versions come in neighbours around a gate, such as fv353 and fv354 or fv421 and fv422, so a
  // field that starts one version early or late fails. A new gated field needs its gate and the
  // version before it in this list.
  const TNavoFileVersion versions[] = {fv351, fv353, fv354, fv372, fv373, fv374, fv421, fv422, fv436, fv437, fv438};
  for (TNavoFileVersion v : versions) {
    // Fresh models for each version, so a value read in one pass cannot hide a field missing in
    // the next.
    TObjectFileModels models;
    models.RoundTrip(v);
    ExpectFieldsAsStored(ObjectFields(), models.Written, models.Read, v);
    // A field that is absent because the file is old is normal and must not raise a notice.
    EXPECT_TRUE(models.Read.List.Notices().Empty()) << v;
  }
}

TEST(MoveableObjectsFile, PositionsOfOldFilesTakeTheirHoldUpdateFromTheList) {
  // The second position's own flag is off; the list's is on.
  const struct {
    TNavoFileVersion Version;
    bool Expected;
  } cases[] = {{fv360, false}, {fv374, true}, {fv400, true}, {fv421, true}, {fv422, false}, {fv438, false}};
  // The expected flag changes twice: at fv360 it is off although the list's is on, from fv374 to
  // fv421 it follows the list, and from fv422 it is the position's own again.
  for (const auto& c : cases) {
    TObjectFileModels models;
    models.RoundTrip(c.Version);
    EXPECT_EQ(models.Read.List.GetObjectList(0)->GetPosition(1)->OwnUpdateHolds(), c.Expected) << c.Version;
  }
}

TEST(MoveableObjectsFile, RewriteAtTheCurrentFormatIsByteIdentical) {
  TObjectFileModels models;
  const std::vector<uint8_t> first = models.RoundTrip(fv438);
  TNavoFileBuffer again;
  again.SetVersion(fv438);
  // It is Read that is saved here, not Written, so a value dropped or changed while reading shows
  // up as a different byte. The version is set first because it decides which fields are written.
  models.Read.List.SaveBinary(again);
  EXPECT_EQ(std::vector<uint8_t>(again.ValidBytes().begin(), again.ValidBytes().end()), first);
}

// A list without a group (a new list of the project settings, or one whose group was
// deleted) places its objects in the group reading gives an item that names none: what
// is saved is what the model held, and reads back to the same bytes.
TEST(MoveableObjectsFile, AnObjectOfAListWithoutAGroupReadsBackInTheGroupItWasSavedIn) {
  TObjectFileModels models;
  TNavoMoveableObjectList* covers = models.Written.List.GetObjectList(0);
  // Clearing the list's group does not by itself settle the group of the item already placed,
  // hence the second placing before the save.
  covers->SetWeightGroup(nullptr);
  // Placed again: the item takes its list's group anew.
  models.Written.List.GetLoadCase(0)->UpdateObjectPosition(covers->GetObject(0), covers->GetPosition(0));
  const std::vector<uint8_t> first = models.RoundTrip(fv438);
  TNavoFileBuffer again;
  again.SetVersion(fv438);
  models.Read.List.SaveBinary(again);
  EXPECT_EQ(std::vector<uint8_t>(again.ValidBytes().begin(), again.ValidBytes().end()), first);
  // This looks at the item in Written, before any reading: the group must already be right in the
  // model that is saved. The fixture adds no group of this name itself, so the item has clearly
  // left "Covers".
  const TNavoWeightGroup* group = TObjectFileModels::ObjectItem(models.Written)->WeightGroup();
  EXPECT_EQ(group != nullptr ? group->Description() : "none", "Miscellaneous");
}

TEST(MoveableObjectsFile, ReferencesOutsideTheModelReadAsNone) {
  // The model read has fewer groups, tanks and layers than the one written.
  TObjectFileModels models;
  // The cuts must come before the reading, which resolves the indices. Group 1, tank 1 and source
  // layer 2 now lie past the end, while destination layer 1 is the last one left and must still
  // resolve.
  models.Read.Host.Groups.resize(1);
  models.Read.Host.Tanks.resize(1);
  models.Read.Host.Layers.resize(2);
  models.RoundTrip(fv438);
  const TNavoMoveableObjectList* list = models.Read.List.GetObjectList(0);
  EXPECT_EQ(list->WeightGroup(), nullptr);
  EXPECT_EQ(list->GetObject(1)->Tank(), nullptr);
  EXPECT_EQ(list->GetObject(2)->SourceLayer(), nullptr);
  EXPECT_EQ(list->GetObject(2)->DestinationLayer(), models.Read.Host.Layers[1].get());
  // At least three, for the group, the tank and the source layer; the placed item's own group may
  // be reported as well.
  EXPECT_GE(models.Read.List.Notices().Items().size(), 3u);
  // Warnings and nothing worse: a lost reference does not stop the rest of the list from being
  // read.
  for (const TNavoNotice& n : models.Read.List.Notices().Items()) EXPECT_EQ(n.Kind, TNavoNoticeKind::Warning) << n.Text;
}

// An object record written by hand: a default position and a kind that do not exist.
TEST(MoveableObjectsFile, BadPositionIndexAndKindReadAsTheDefaults) {
  // The record is written field by field in the order LoadBinary takes them at fv438. A field
  // added to the format must be added here too, or the values after it are read into the wrong
  // places.
  TLoadingModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::string("Bad"));
  buffer.Add(int32_t{-1});
  buffer.Add(false);
  buffer.Add(false);
  buffer.Add(int32_t{0});  // no positions
  buffer.Add(int32_t{1});
  buffer.Add(std::string("Object"));
  buffer.Add(T3DCoordinate{});
  buffer.Add(3.0f);
  buffer.Add(T3DCoordinate{1.0f, 2.0f, 3.0f});
  buffer.Add(0.0f);
  buffer.Add(0.0f);
  buffer.Add(false);
  buffer.Add(int32_t{5});  // default position past the end
  buffer.Add(int32_t{7});  // object kind out of range
  // The remaining references are -1, a normal "none", so they add nothing to the notices counted
  // below.
  buffer.Add(int32_t{-1});
  buffer.Add(int32_t{-1});
  buffer.Add(int32_t{-1});
  buffer.Reset();
  TNavoMoveableObjectList list(&model.List);
  list.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetObject(0)->DefaultPosition(), nullptr);
  EXPECT_EQ(list.GetObject(0)->ObjectType(), moPointLoad);
  EXPECT_FLOAT_EQ(list.GetObject(0)->COG().Z, 3.0f);
  // Two bad values give two notices; the list's group of -1 is not counted as one.
  EXPECT_EQ(model.List.Notices().Items().size(), 2u);
}

// A list of one position and one object, by hand, with the numbers given.
struct THostileNumbers {
  // The defaults are all numbers the reader takes, so a row that changes one of them can be
  // refused for that one alone. Keep the order of the members: the tests use designated
  // initializers, which must follow it.
  T3DCoordinate Position{};
  T3DCoordinate Rotation{};
  float Weight = 3.0f;
  T3DCoordinate COG{1.0f, 2.0f, 3.0f};
  float Aft = -1.0f, Forward = 1.0f;
};

void AddHostileList(TNavoFileBuffer& Buffer, const THostileNumbers& N) {
  Buffer.Add(std::string("Hostile"));
  Buffer.Add(int32_t{-1});
  Buffer.Add(false);
  Buffer.Add(false);
  Buffer.Add(int32_t{1});  // one position
  Buffer.Add(std::string("Here"));
  Buffer.Add(N.Position);
  Buffer.Add(false);
  Buffer.Add(N.Rotation);
  Buffer.Add(false);
  Buffer.Add(false);
  // With manual placement off, no range follows: the next value is already the object count.
  Buffer.Add(false);  // no manual placement
  Buffer.Add(int32_t{1});  // one object
  Buffer.Add(std::string("Object"));
  Buffer.Add(T3DCoordinate{});
  Buffer.Add(N.Weight);
  Buffer.Add(N.COG);
  Buffer.Add(N.Aft);
  Buffer.Add(N.Forward);
  Buffer.Add(false);
  // Valid, since the list has one position, so the reference cannot disturb a test about numbers.
  Buffer.Add(int32_t{0});  // its default position
  Buffer.Add(int32_t{static_cast<int32_t>(moPointLoad)});
  Buffer.Add(int32_t{-1});
  Buffer.Add(int32_t{-1});
  Buffer.Add(int32_t{-1});
}

// A number the setters refuse was let in by the reader, and refused only by the commands
// that used it later: the file is refused, naming the field and what it held.
TEST(MoveableObjectsFile, NumbersTheSettersRefuseRefuseTheFileNamingTheField) {
  const struct {
    const char* Field;
    THostileNumbers Numbers;
    float Held;
  } rows[] = {
      {"weight", {.Weight = 1e20f}, 1e20f},
      {"weight", {.Weight = -3e15f}, -3e15f},
      {"longitudinal centre of gravity", {.COG = {5e6f, 0, 0}}, 5e6f},
      {"forward boundary", {.Forward = 5e6f}, 5e6f},
      {"longitudinal position", {.Position = {5e6f, 0, 0}}, 5e6f},
      {"rotation about the z-axis", {.Rotation = {0, 0, 400.0f}}, 400.0f},
  };
  for (const auto& row : rows) {
    // The expected text comes from the helper that formats numbers for messages, so the test does
    // not fix a notation of its own.
    const std::string held = RuleNumberText(row.Held);
    SCOPED_TRACE(held);
    TLoadingModel model;
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    AddHostileList(buffer, row.Numbers);
    buffer.Reset();
    TNavoMoveableObjectList list(&model.List);
    // Caught by hand because the message has to be searched for both the field and the number.
    // ADD_FAILURE lets the remaining rows run.
    try {
      list.LoadBinary(buffer);
      ADD_FAILURE() << "read without a word";
    } catch (const TNavoModelReadError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(row.Field), std::string::npos) << text;
      EXPECT_NE(text.find(held), std::string::npos) << text;
    }
  }
  // The same record with numbers the setters take reads as written.
  TLoadingModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  // Values close to the refused ones but on the accepted side: -999999 against 5e6 for a position,
  // -360 against 400 degrees, 1e15 against 3e15 in size for a weight. Members not named keep their
  // defaults.
  AddHostileList(buffer, {.Position = {-999999.0f, 0, 0}, .Rotation = {0, 0, -360.0f}, .Weight = 1e15f});
  buffer.Reset();
  TNavoMoveableObjectList list(&model.List);
  list.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FLOAT_EQ(list.GetObject(0)->Weight(), 1e15f);
  EXPECT_FLOAT_EQ(list.GetPosition(0)->Position().X, -999999.0f);
}

// A fixed item's record by hand, placing object O of list L at position P.
std::vector<uint8_t> PlacedItemRecord(int32_t L, int32_t O, int32_t P) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::string("Cover"));
  buffer.Add(int32_t{ltFixed});
  buffer.Add(int32_t{-1});  // no group
  buffer.Add(1.0f);         // density
  buffer.Add(int32_t{0});   // free-surface mode
  buffer.Add(0.0f);         // fixed moment
  buffer.Add(int32_t{0});   // no sources
  buffer.Add(T3DCoordinate{5.0f, 0.0f, 2.0f});
  buffer.Add(8.0f);
  buffer.Add(4.0f);
  buffer.Add(6.0f);
  // Both flags are on whatever L, O and P are, so differences between the results come from the
  // indices alone.
  buffer.Add(true);
  buffer.Add(true);
  buffer.Add(L);
  buffer.Add(O);
  buffer.Add(P);
  buffer.Add(T3DCoordinate{0.0f, 0.0f, 2.0f});
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

TEST(MoveableObjectsFile, ItemReferencesOutsideTheListsPlaceNothing) {
  const struct {
    int32_t L, O, P;
    // The model has two lists, and the first holds objects 0 to 2 and positions 0 and 1. Object 3
    // and position 2 are therefore the first indices past the end.
    bool Placed;
  } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {-1, 0, 0, false}, {0, 3, 0, false}, {0, 0, 2, false}, {0, -1, 0, false}};
  for (const auto& c : cases) {
    TObjectFileModels models;
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    // A 1 in the table is written as list 7, past both lists, because list 1 does exist, though
    // empty. Failure messages still print the 1.
    const std::vector<uint8_t> bytes = PlacedItemRecord(c.L == 1 ? 7 : c.L, c.O, c.P);
    for (uint8_t b : bytes) buffer.Add(b);
    buffer.Reset();
    TNavoLoadCase* lc = models.Written.List.GetLoadCase(0);
    TNavoLoadCaseItem* item = lc->NewItem(ltFixed);
    // Cleared after the item is made and before it is loaded, so the check below sees what this
    // load reported and nothing earlier.
    models.Written.List.Notices().Clear();
    item->LoadBinary(buffer, false);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(item->IsMoveableObject(), c.Placed) << c.L << " " << c.O << " " << c.P;
    EXPECT_EQ(item->MoveableObject() == nullptr, !c.Placed);
    // The stored 8 is kept whether or not the item is linked. The cover itself weighs 12, so
    // loading does not take the weight from the object again.
    EXPECT_FLOAT_EQ(item->OwnWeight(), 8.0f);
    EXPECT_FLOAT_EQ(item->AdditionalShift().Z, c.Placed ? 2.0f : 0.0f);
    EXPECT_EQ(models.Written.List.Notices().Empty(), c.Placed);
    // An item that places nothing is a plain fixed weight, never a locked one, so it reads
    // back the same after it is written.
    EXPECT_EQ(item->OwnLocked(), c.Placed);
    TNavoFileBuffer written;
    written.SetVersion(fv438);
    item->SaveBinary(written);
    written.Reset();
    TNavoLoadCaseItem* reread = lc->NewItem(ltFixed);
    reread->LoadBinary(written, false);
    TNavoFileBuffer again;
    again.SetVersion(fv438);
    reread->SaveBinary(again);
    // The two saves are compared with each other, not with the record written by hand: an item
    // that places nothing has already dropped that record's shift of 2 and its lock.
    EXPECT_TRUE(std::ranges::equal(written.ValidBytes(), again.ValidBytes())) << c.L << " " << c.O << " " << c.P;
  }
}

TEST(MoveableObjectsFile, AnImportedItemNeverLinksItsObject) {
  TObjectFileModels models;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  for (uint8_t b : PlacedItemRecord(0, 0, 0)) buffer.Add(b);
  buffer.Reset();
  TNavoLoadCaseItem* item = models.Written.List.GetLoadCase(0)->NewItem(ltFixed);
  // The indices 0, 0, 0 are valid and link the object in the test above; the import flag alone
  // makes the difference. The weight differs too: an imported item ends at 0, where one with bad
  // references keeps its 8.
  item->LoadBinary(buffer, true);
  EXPECT_EQ(item->MoveableObject(), nullptr);
  EXPECT_FALSE(item->OwnLocked());
  EXPECT_FLOAT_EQ(item->OwnWeight(), 0.0f);
}

}  // namespace
}  // namespace navo
