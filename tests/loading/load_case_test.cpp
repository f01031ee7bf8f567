// The load case's bookkeeping: sorting keeps every item once, copies are unsolved and
// marked, the setters' rules for unsolving, crane items in the sums, a kind changed to a
// fixed weight keeping what it showed, and the cases that hold nothing usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "loading/load_crane.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// Builds the case in a scrambled order, sorts it, then checks that no item was lost or doubled and
// that each stands at its expected place. Seven items take part: the light ship that a new case
// starts with and the six added here.
TEST(LoadCase, SortItemsKeepsEveryItemOnceInTheListOrder) {
  TLoadingModel model;
  TTestHost& host = model.Host;
  TNavoWeightGroup* a = host.AddGroup("A", false);
  host.AddGroup("B", false);
  // The tanks' group indices (1, 0, 1) run against their list positions on purpose. Ordering by
  // group would put t1 first; the expected result t0, t1, t2 shows that the position in the tank
  // list decides.
  TNavoTank* t0 = host.AddBoxTank(0, 10, 0, 5, 0, 4, 1, 1, 1);
  TNavoTank* t1 = host.AddBoxTank(10, 20, 0, 5, 0, 4, 1, 1, 0);
  TNavoTank* t2 = host.AddBoxTank(20, 30, 0, 5, 0, 4, 1, 1, 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* fixedInGroup = lc->NewItem(ltFixed);
  fixedInGroup->SetWeightGroup(a);
  TNavoLoadCaseItem* fixedWithout = lc->NewItem(ltFixed);  // of no group
  TNavoLoadCaseItem* tank2 = lc->NewItem(ltTank);
  tank2->AddItem(t2);
  TNavoLoadCaseItem* tank0 = lc->NewItem(ltTank);
  tank0->AddItem(t0);
  TNavoLoadCaseItem* tank1 = lc->NewItem(ltTank);
  tank1->AddItem(t1);
  TNavoLoadCaseItem* noTank = lc->NewItem(ltTank);  // a tank kind without tanks
  noTank->SetWeightGroup(a);
  TNavoLoadCaseItem* lightShip = lc->GetItem(0);
  ASSERT_EQ(lightShip->LoadItemType(), ltLightShip);
  const int32_t before = lc->Count();

  lc->SortItems();

  ASSERT_EQ(lc->Count(), before);
  // The count alone would not notice an exchange that overwrites one item with another. Seven
  // different pointers in seven places rule that out.
  std::set<TNavoLoadCaseItem*> seen;
  for (int32_t i = 0; i < lc->Count(); ++i) seen.insert(lc->GetItem(i));
  EXPECT_EQ(static_cast<int32_t>(seen.size()), before);
  // The tank kinds first, by the list position of their first tank (one without a tank
  // is never exchanged), then the light ship, then the others; the item of no group
  // keeps a place at the end.
  EXPECT_EQ(lc->GetItem(0), tank0);
  EXPECT_EQ(lc->GetItem(1), noTank);
  EXPECT_EQ(lc->GetItem(2), tank1);
  EXPECT_EQ(lc->GetItem(3), tank2);
  EXPECT_EQ(lc->GetItem(4), lightShip);
  EXPECT_EQ(lc->GetItem(5), fixedInGroup);
  EXPECT_EQ(lc->GetItem(6), fixedWithout);
}

// Every flag the copy must drop is first set to true on the original, so a false on the copy comes
// from copying and not from a default both cases share.
TEST(LoadCase, CopyIsUnsolvedAndKeepsTheContent) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  lc->SetDescription("Departure");
  lc->SetActive(true);
  lc->SetDefault(true);
  lc->SetLocked(true);
  lc->SetOverflowMethod(foMaxLevel);
  TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
  fixed->SetWeight(12.0f);
  fixed->SetCentreOfGravity({1.0f, 2.0f, 3.0f});
  // Set last, because setters such as SetWeight and SetOverflowMethod clear the solved state; set
  // any earlier, the original would already be unsolved when copied.
  lc->Solution().Solved = true;

  TNavoLoadCase* copy = lc->Copy();

  // Copy() enters the new case in the same list, so the caller has nothing to add.
  EXPECT_EQ(model.List.NumberOfLoadCases(), 2);
  EXPECT_EQ(copy->Description(), "Departure (Copy)");
  EXPECT_FALSE(copy->Solved());
  EXPECT_FALSE(copy->Active());
  EXPECT_FALSE(copy->Default());
  EXPECT_FALSE(copy->Locked());
  EXPECT_EQ(copy->OverflowMethod(), foMaxLevel);
  ASSERT_EQ(copy->Count(), lc->Count());
  // Index 1 is the fixed item, after the light ship at 0. The copy must hold an item of its own,
  // or editing one case would change the other.
  EXPECT_NE(copy->GetItem(1), lc->GetItem(1));
  EXPECT_FLOAT_EQ(copy->Weight(), lc->Weight());
  EXPECT_TRUE(lc->Active());
}

// Runs a table of changes against one case that is marked solved again before each row, and checks
// whether the change clears the solution, raises the list's event and marks the model as changed.
TEST(LoadCase, ChangesUnsolveAndMarkTheModel) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
  int32_t raised = 0;
  model.List.OnSolveLoadcase = [&](TNavoLoadCase* Sender, bool Done) {
    EXPECT_EQ(Sender, lc);
    EXPECT_TRUE(Done);
    ++raised;
  };
  // Brings the case back to a solved state with a non-zero position, so that the zero heeling
  // angle checked later proves a reset. The changed mark and the event counter are cleared last,
  // so nothing the lines above set off counts towards the row.
  const auto solve = [&] {
    lc->Solution().Solved = true;
    lc->Solution().EquilibriumFound = true;
    lc->SetPosition(5.0f, 0.1f);
    model.Host.Changed = false;
    raised = 0;
  };
  // The rows depend on their order, as each starts from the values the earlier ones left. The
  // second weight of 3 is no change because the first row stored it, and the centre moved from 1.0
  // to 1.000001 differs by 1e-6, inside the tolerance of 1e-5. A new row placed between such a
  // pair can break the second one.
  struct TChange {
    const char* Name;
    std::function<void()> Apply;
    bool Unsolves;
  } changes[] = {
      {"weight", [&] { fixed->SetWeight(3.0f); }, true},
      {"same weight", [&] { fixed->SetWeight(3.0f); }, false},
      {"centre", [&] { fixed->SetCentreOfGravity({1.0f, 0.0f, 0.0f}); }, true},
      {"centre within 1e-5", [&] { fixed->SetCentreOfGravity({1.000001f, 0.0f, 0.0f}); }, false},
      {"fixed FSM", [&] { fixed->SetFSM_Fixed(2.0f); }, true},
      {"overflow method", [&] { lc->SetOverflowMethod(foIgnore); }, true},
      {"spoil above overflow", [&] { lc->SetAllowSpoilAboveOverflow(false); }, true},
      {"envelope", [&] { lc->SetEnvelope(leHarbour); }, true},
      {"description", [&] { lc->SetDescription("Arrival"); }, false},
      {"heeling side", [&] { model.List.CalculationOptions().SetHydrostaticsHeel(hhPort); }, true},
      {"same heeling side", [&] { model.List.CalculationOptions().SetHydrostaticsHeel(hhPort); }, false},
  };
  for (const TChange& c : changes) {
    solve();
    c.Apply();
    EXPECT_EQ(!lc->Solved(), c.Unsolves) << c.Name;
    // Asks for at least one event, not exactly one, so a setter may raise it more than once.
    EXPECT_EQ(raised > 0, c.Unsolves) << c.Name;
    if (c.Unsolves) {
      EXPECT_FALSE(lc->EquilibriumFound()) << c.Name;
      EXPECT_EQ(lc->Hydrostatics().HeelingAngle(), 0.0f) << c.Name;
    }
    // Checked in one direction: a row that keeps the solution, such as the description, may mark
    // the model or not without failing here.
    if (c.Unsolves) {
      EXPECT_TRUE(model.Host.Changed) << c.Name;
    }
  }
}

// Splits a crane into its own weight, which counts as light ship, and its hook load, which the
// case adds as cargo. The expected centres are worked out by hand from the crane's geometry.
TEST(LoadCase, CraneItemAddsOnlyItsHookLoad) {
  TLoadingModel model;
  TNavoLoadCrane* crane = model.List.AddCrane(std::make_unique<TNavoLoadCrane>(&model.List));
  crane->SetAttachPoint({50.0f, 5.0f, 1.0f});
  crane->SetJibWeight(30.0f);
  crane->SetBlockWeight(10.0f);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* item = lc->NewItem(ltFixed);
  item->AddItem(crane);
  // The item was made as ltFixed; adding a crane to it changes its kind. From then on its weight
  // is the load on the hook, not the crane's own 40 t.
  ASSERT_EQ(item->LoadItemType(), ltCrane);
  item->SetSlewingAngle(90.0f);
  item->SetToppingAngle(30.0f);
  item->SetWeight(10.0f);
  TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
  fixed->SetWeight(90.0f);
  fixed->SetCentreOfGravity({40.0f, 0.0f, 5.0f});

  // Jib along +Y, raised 30°: its centre 6.75 and the hook 15 + 0.5 from the axis.
  const double c = std::cos(30.0 * M_PI / 180), s = std::sin(30.0 * M_PI / 180);
  // The jib turns about a point 4 above the attach point at Z 1, so about Z 5.
  const double axis = 1.0 + 4.0;
  const double jibY = 5.0 + 6.75 * c, jibZ = axis + 6.75 * s;
  // The 0.5 is added level and does not turn with the jib, so it appears in hookY but not in
  // hookZ. At 30° this gives hookY = 5 + 12.99 + 0.5 = 18.49 and hookZ = 5 + 7.5 = 12.5.
  const double hookY = 5.0 + 15.0 * c + 0.5, hookZ = axis + 15.0 * s;
  // Jib and block weighted together: ownZ = (30 × 8.375 + 10 × 12.5) / 40 = 9.406.
  const double ownY = (30.0 * jibY + 10.0 * hookY) / 40.0, ownZ = (30.0 * jibZ + 10.0 * hookZ) / 40.0;
  // The crane's own weight belongs to the light ship.
  EXPECT_NEAR(lc->LightShipWeight(), 40.0, 1e-5);
  EXPECT_NEAR(lc->LightShipCOG().Z, ownZ, 1e-5);
  EXPECT_FLOAT_EQ(item->AftBoundary(), 50.0f - 1.5f);
  // The case counts the hook load at the jib tip, once.
  EXPECT_NEAR(lc->Weight(), 40.0 + 10.0 + 90.0, 1e-4);
  const T3DCoordinate g = lc->CentreOfGravity();
  // The fixed 90 t stands at Y 0, so it adds to the divisor of 140 but not to the moment: (510.3 +
  // 184.9) / 140 = 4.97.
  EXPECT_NEAR(g.Y, (40.0 * ownY + 10.0 * hookY) / 140.0, 1e-5);
  EXPECT_NEAR(g.Z, (40.0 * ownZ + 10.0 * hookZ + 90.0 * 5) / 140.0, 1e-5);
  EXPECT_NEAR(lc->UprightCentreOfGravity().Z, g.Z, 1e-5);
}

// A tank item takes its weight, centre and free surface from its tank. Turned into a fixed weight
// it loses the tank, so these must be stored in the item at that moment.
TEST(LoadCase, TankItemTurnedFixedKeepsWhatItShowed) {
  TLoadingModel model;
  TNavoWeightGroup* group = model.Host.AddGroup("Ballast", false);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* item = lc->NewItem(ltTank);
  item->AddItem(model.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 1.0f, 1.0f, 0));
  // The box holds 10 × 8 × 4 = 320 at density 1, so 160 fills it to half, a level of 2. A
  // part-filled tank has a free surface, which gives the moment compared below something to show.
  item->SetWeight(160.0f);
  const T3DCoordinate cog = item->UprightCOG();
  const float fsm = item->FSM_GM();
  const std::string description = item->Description();
  EXPECT_EQ(item->WeightGroup(), group);

  // Grain is also a tank kind, so changing to it and back must keep the tank; the step to ltFixed
  // is the one that lets go of it.
  item->SetLoadItemType(ltGrain);
  EXPECT_EQ(item->NumberOfTanks(), 1);
  item->SetLoadItemType(ltTank);
  item->SetLoadItemType(ltFixed);

  EXPECT_EQ(item->NumberOfTanks(), 0);
  EXPECT_EQ(item->Description(), description);
  EXPECT_FLOAT_EQ(item->Weight(), 160.0f);
  EXPECT_NEAR(item->UprightCOG().Z, cog.Z, 1e-6);
  EXPECT_NEAR(item->FSM_Fixed(), fsm, 1e-3);
  EXPECT_NEAR(item->AftBoundary(), 10.0, 1e-4);
}

// With the light ship deleted too, the total weight is 0 and every centre or average would divide
// by it. The exact comparisons also catch a NaN, which equals nothing.
TEST(LoadCase, EmptyCaseSumsToNothing) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  lc->Delete(lc->GetItem(0));
  ASSERT_EQ(lc->Count(), 0);
  EXPECT_EQ(lc->Weight(), 0.0f);
  EXPECT_EQ(lc->UprightCentreOfGravity(), T3DCoordinate{});
  EXPECT_EQ(lc->CentreOfGravity(), T3DCoordinate{});
  EXPECT_EQ(lc->LightShipWeight(), 0.0f);
  EXPECT_EQ(lc->DeadWeightCOG(), T3DCoordinate{});
  EXPECT_EQ(lc->AverageSpoilDensity(), 0.0f);
  EXPECT_EQ(lc->FreeSurfaceMoment_GM(), 0.0f);
}

// A permeability of 0 gives the box a capacity of 0 whatever its size. The item then reports an
// error and counts as 0, while the weight asked for stays readable in OwnWeight().
TEST(LoadCase, TankOfNoCapacityFailsWithoutCountingItsWeight) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoLoadCaseItem* item = lc->NewItem(ltTank);
  item->AddItem(model.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.0f, 1.0f));
  // The setter limits to the capacity; a stored weight (as from a file) stays asked for.
  item->RestoreOwnWeight(20.0f);
  EXPECT_EQ(item->Weight(), 0.0f);
  EXPECT_TRUE(item->Error());
  EXPECT_FLOAT_EQ(item->OwnWeight(), 20.0f);
  const TNavoTankProperties p = item->TankProperties();
  // The fill percentage relates the content to a capacity of 0, so an unguarded division would
  // show here as infinity or NaN.
  EXPECT_TRUE(std::isfinite(p.FillPercentage));
  EXPECT_TRUE(IsFinite(lc->UprightCentreOfGravity()));
  EXPECT_EQ(lc->Weight(), 0.0f);
}

// A light-ship group "Hull" holding one item of 100 t at (50, 0, 5).
TNavoWeightItem* LightShipHull(TLoadingModel& Model) {
  TNavoWeightItem* w = Model.List.NewWeightItem();
  // The true makes the group part of the light ship, which is what lets the light-ship filters in
  // the tests below count this weight.
  w->SetWeightGroup(Model.Host.AddGroup("Hull", true));
  w->SetWeight(100.0f);
  w->SetCoordinate({50.0f, 0.0f, 5.0f});
  return w;
}

// Groups keep count of their weight items, so Assign must move the target from group A to group B
// and not merely copy the reference.
TEST(LoadCase, AWeightItemAssignedFromAnotherGroupMovesItsMembership) {
  TLoadingModel model;
  TNavoWeightGroup* a = model.Host.AddGroup("A", false);
  TNavoWeightGroup* b = model.Host.AddGroup("B", false);
  TNavoWeightItem* from = model.List.NewWeightItem();
  from->SetWeightGroup(b);
  TNavoWeightItem* to = model.List.NewWeightItem();
  to->SetWeightGroup(a);
  to->Assign(*from);
  EXPECT_EQ(to->WeightGroup(), b);
  EXPECT_EQ(a->NumberOfWeights(), 0) << "the old group lets go of it";
  EXPECT_EQ(b->NumberOfWeights(), 2);
  // Deleting the item must also take it out of its new group: b goes from 2 back to 1, the source
  // item.
  model.List.DeleteWeightItem(to);
  EXPECT_EQ(b->NumberOfWeights(), 1);
}

// One case uses the filter to be deleted and the other does not, which shows that the heir is
// handed out, and the solution cleared, just where the filter was in use.
TEST(LoadCase, DeletingAFilterInUseHandsItsCasesTheFirstRemainingOne) {
  TLoadingModel model;
  LightShipHull(model);
  TNavoLightshipFilter* first = model.List.GetLightshipFilter(0);
  TNavoLightshipFilter* second = model.List.AddLightShipFilter();
  TNavoLoadCase* on = model.List.NewLoadCase();
  TNavoLoadCase* off = model.List.NewLoadCase();
  on->GetItem(0)->SetLightshipFilter(second);
  // Marked after the filter is assigned, so that the assignment cannot affect the state the
  // deletion is tested on.
  on->Solution().Solved = off->Solution().Solved = true;

  model.List.DeleteLightshipFilter(second);

  EXPECT_EQ(model.List.NumberOfLightshipFilters(), 1);
  EXPECT_EQ(on->GetItem(0)->LightshipFilter(), first);
  EXPECT_FLOAT_EQ(on->LightShipWeight(), 100.0f) << "the light ship keeps its weight";
  EXPECT_FALSE(on->Solved());
  EXPECT_TRUE(off->Solved()) << "a case not using the filter stays solved";
  // The last filter has no heir: its items are left without one.
  model.List.DeleteLightshipFilter(first);
  EXPECT_EQ(on->GetItem(0)->LightshipFilter(), nullptr);
}

// Follows a filter with an explicit group list down to an empty one, where the light ship must
// come to zero even though the weight item still exists.
TEST(LoadCase, LightShipFilterWhoseGroupsWereDeletedIsEmpty) {
  TLoadingModel model;
  TNavoWeightItem* w = LightShipHull(model);
  TNavoWeightGroup* hull = w->WeightGroup();
  TNavoLightshipFilter* filter = model.List.GetLightshipFilter(0);
  // With all groups switched off, the filter works from its own list, which holds the one
  // light-ship group "Hull".
  filter->SetUseAllGroups(false);
  ASSERT_EQ(filter->Count(), 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  EXPECT_FLOAT_EQ(lc->LightShipWeight(), 100.0f);
  lc->Solution().Solved = true;

  model.List.DeleteWeightGroup(hull);
  w->SetWeightGroup(nullptr);

  EXPECT_FALSE(lc->Solved());
  EXPECT_EQ(filter->Count(), 0);
  // The item of 100 t is still in the list but belongs to no group the filter names, so it no
  // longer counts. Centre and boundary then fall back to zero instead of being taken from an empty
  // sum.
  EXPECT_EQ(lc->LightShipWeight(), 0.0f);
  EXPECT_EQ(lc->LightShipCOG(), T3DCoordinate{});
  EXPECT_EQ(lc->GetItem(0)->AftBoundary(), 0.0f);
}

}  // namespace
}  // namespace navo
