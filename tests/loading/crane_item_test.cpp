// Crane and A-frame items: the crane's own weight and centre and the hook load in the
// item's pose, objects on the hook moved and turned with it, lifts shared by two and
// three cranes, and stowing.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/value_rules.h"
#include "geometry/transformation_matrix.h"
#include "loading/crane_cargo.h"
#include "loading/load_crane.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// Load case items pose cranes and A-frames, and the tests compare weights, centres and hook
// positions with formulas worked out here by hand. A device is shared by the items that use it, so
// an item's calculation has to put the device's own pose back afterwards. Objects are hung on the
// hook through a small cargo class that keeps its placement in a matrix and reports its attach
// point from it. Once an object is on the hook, moving the item moves the object too, and with
// several cranes on it the partners follow.
constexpr double kItemDeg = M_PI / 180.0;

// An object on the hook: a placement and one attach point in its own coordinates.
class TTestCargo : public TNavoHookedCargo {
 public:
  // FMatrix is already the identity when the body runs, so writing the translation completes the
  // placement. Until the object is turned, its attach point is simply Position plus Attach: {9, 1,
  // 1} and {2, -1, 3} give {11, 0, 4}.
  TTestCargo(float Weight, const T3DCoordinate& Position, const T3DCoordinate& Attach)
      : FWeight(Weight), FAttach(Attach) {
    SetHookedTranslation(Position);
  }
  float HookedWeight() const override { return FWeight; }
  TNavoTransformationMatrix HookedMatrix() const override { return FMatrix; }
  void SetHookedMatrix(const TNavoTransformationMatrix& Value) override { FMatrix = Value; }
  T3DCoordinate HookedTranslation() const override { return {FMatrix[0][3], FMatrix[1][3], FMatrix[2][3]}; }
  // The translation is the fourth column of the matrix; the turn in the other three stays as it
  // is.
  void SetHookedTranslation(const T3DCoordinate& Value) override {
    FMatrix[0][3] = Value.X;
    FMatrix[1][3] = Value.Y;
    FMatrix[2][3] = Value.Z;
  }
  bool FirstCraneAttachPoint(T3DCoordinate& Point) const override {
    // The point goes through the matrix on every call, so it follows both moves and turns; a
    // cached point would go stale.
    Point = TransformPoint(FMatrix, FAttach);
    return true;
  }
  void SetHoisting(bool Value) override { Hoisting = Value; }
  T3DCoordinate AttachPoint() const { return TransformPoint(FMatrix, FAttach); }

  bool Hoisting = false;

 private:
  float FWeight;
  T3DCoordinate FAttach;
  TNavoTransformationMatrix FMatrix = IdentityMatrix;
};

double ItemDistance(const T3DCoordinate& A, const T3DCoordinate& B) {
  return std::sqrt(std::pow(A.X - B.X, 2.0) + std::pow(A.Y - B.Y, 2.0) + std::pow(A.Z - B.Z, 2.0));
}

// Case is made through Model's list, so Model must stay the first member.
struct TCraneCase {
  TLoadingModel Model;
  TNavoLoadCase* Case = Model.List.NewLoadCase();
  TNavoLoadCrane* AddCrane(const T3DCoordinate& At) {
    TNavoLoadCrane* crane = Model.List.AddCrane(std::make_unique<TNavoLoadCrane>(&Model.List));
    crane->SetAttachPoint(At);
    return crane;
  }
  // The item starts as a fixed load and takes its kind from the device added, which is why cranes
  // and A-frames can share this method.
  TNavoLoadCaseItem* Use(TNavoLoadCraneBase* Device) {
    TNavoLoadCaseItem* item = Case->NewItem(ltFixed);
    item->AddItem(Device);
    return item;
  }
};

TEST(CraneItem, OwnWeightAndCentreAndHookLoadInTheItemsPose) {
  TCraneCase c;
  TNavoLoadCrane* crane = c.AddCrane({30.0f, 4.0f, 2.0f});
  crane->SetJibWeight(24.0f);
  crane->SetBlockWeight(6.0f);
  TNavoLoadCaseItem* item = c.Use(crane);
  item->SetSlewingAngle(-60.0f);
  item->SetToppingAngle(40.0f);
  item->SetWeight(15.0f);
  // The device is shared: its own pose stays what it was.
  crane->SetPose(10.0f, 20.0f, 3.0f);
  c.Model.Host.Changed = false;

  item->CalculateCraneProperties();

  const TNavoCraneProperties& p = item->CraneProperties();
  const double s = -60 * kItemDeg, t = 40 * kItemDeg;
  // The jib is 15 long with its centre at 6.75. At 40° the hook is 15 × 0.766 + 0.5 = 11.99 from
  // the slewing axis and the jib's centre 5.17.
  const double hookR = 15 * std::cos(t) + 0.5, jibR = 6.75 * std::cos(t);
  // Slewed to -60°, the hook is at X 30 + 11.99 × 0.5 = 36.00. The height is foot 2, jib
  // attachment 4 and the rise of the jib; the wire is not subtracted, because the load acts at the
  // jib's end and not where the hook hangs.
  const double hook[3] = {30 + hookR * std::cos(s), 4 + hookR * std::sin(s), 2 + 4 + 15 * std::sin(t)};
  const double jib[3] = {30 + jibR * std::cos(s), 4 + jibR * std::sin(s), 2 + 4 + 6.75 * std::sin(t)};
  EXPECT_TRUE(p.Calculated);
  EXPECT_FLOAT_EQ(p.CraneWeight, 30.0f);
  // Jib and block are weighted by 24 and 6: with X at 32.59 and 36.00 the common centre is at
  // 33.27.
  EXPECT_NEAR(p.CraneCOG.X, (24 * jib[0] + 6 * hook[0]) / 30, 1e-4);
  EXPECT_NEAR(p.CraneCOG.Y, (24 * jib[1] + 6 * hook[1]) / 30, 1e-4);
  EXPECT_NEAR(p.CraneCOG.Z, (24 * jib[2] + 6 * hook[2]) / 30, 1e-4);
  EXPECT_FLOAT_EQ(p.CraneLoad, 15.0f);
  EXPECT_NEAR(p.CraneLoadCOG.X, hook[0], 1e-4);
  EXPECT_NEAR(p.CraneLoadCOG.Y, hook[1], 1e-4);
  EXPECT_NEAR(p.CraneLoadCOG.Z, hook[2], 1e-4);
  // The boundaries follow the base around the foot, 28.5 to 31.5, although the jib reaches well
  // beyond them.
  EXPECT_FLOAT_EQ(item->AftBoundary(), 30.0f - 1.5f);
  EXPECT_FLOAT_EQ(item->ForwardBoundary(), 30.0f + 1.5f);
  EXPECT_FLOAT_EQ(crane->SlewingAngle(), 10.0f);
  EXPECT_FLOAT_EQ(crane->ToppingAngle(), 20.0f);
  EXPECT_FLOAT_EQ(crane->RunningLength(), 3.0f);
  EXPECT_FALSE(c.Model.Host.Changed);
}

TEST(CraneItem, DeviceKeepsItsPoseWhenAComputationFails) {
  TCraneCase c;
  TNavoLoadCrane* crane = c.AddCrane({0.0f, 0.0f, 0.0f});
  TNavoLoadCaseItem* item = c.Use(crane);
  item->SetSlewingAngle(70.0f);
  crane->SetPose(5.0f, 15.0f, 2.5f);
  // The exception is thrown while the device is in the item's pose; its own pose has to come back
  // on this way out as well.
  crane->AdditionalTransformation = [](T3DCoordinate, T3DCoordinate&) { throw std::runtime_error("no solution"); };
  EXPECT_THROW(item->CalculateCraneProperties(), std::runtime_error);
  EXPECT_FLOAT_EQ(crane->SlewingAngle(), 5.0f);
  EXPECT_FLOAT_EQ(crane->ToppingAngle(), 15.0f);
  EXPECT_FLOAT_EQ(crane->RunningLength(), 2.5f);
}

TEST(CraneItem, AFrameCountsOnlyItsHookLoad) {
  TCraneCase c;
  TNavoLoadAFrame* frame = c.Model.List.AddAFrame(std::make_unique<TNavoLoadAFrame>(&c.Model.List));
  frame->SetBlockWeight(5.0f);
  TNavoLoadCaseItem* item = c.Use(frame);
  ASSERT_EQ(item->LoadItemType(), ltAFrame);
  item->SetAFrameRotationAngle(100.0f);  // limited to the range, 68
  EXPECT_FLOAT_EQ(item->AFrameRotationAngle(), 68.0f);
  item->SetAFrameExtension(1.5f);
  item->SetWeight(8.0f);
  item->CalculateCraneProperties();
  const TNavoCraneProperties& p = item->CraneProperties();
  // The block weight of 5 is left out: for an A-frame the hook load is the whole contribution.
  EXPECT_EQ(p.CraneWeight, 0.0f);
  EXPECT_FLOAT_EQ(p.CraneLoad, 8.0f);
  const double length = 4.29 + 1.5;
  // The limited 68 is a stored rotation of 53°. With a length of 5.79 the hook lies 4.62 aft of
  // the pivot and 3.48 above it.
  EXPECT_NEAR(p.CraneLoadCOG.X, frame->PivotPoint().X - length * std::sin(53 * kItemDeg), 1e-5);
  EXPECT_NEAR(p.CraneLoadCOG.Z, frame->PivotPoint().Z + length * std::cos(53 * kItemDeg), 1e-5);
  EXPECT_FLOAT_EQ(item->AftBoundary(), 0.17f - 0.5f * 4.54f);
  EXPECT_FLOAT_EQ(item->ForwardBoundary(), 0.17f + 0.5f * 4.54f);
}

TEST(CraneItem, SlewingTurnsTheObjectAboutTheHook) {
  for (bool turn : {true, false}) {
    TCraneCase c;
    TNavoLoadCaseItem* item = c.Use(c.AddCrane({0.0f, 0.0f, 0.0f}));
    // Set before the object is hung on, so the choice holds from the first move.
    item->SetRotateWithCrane(turn);
    // The attach point lies off the object's origin, so a turn about anything but the
    // vertical through the hook would carry it away from the hook.
    TTestCargo box(12.0f, {9.0f, 1.0f, 1.0f}, {2.0f, -1.0f, 3.0f});
    item->SetGeneralCargoObject(&box);
    EXPECT_TRUE(box.Hoisting);
    EXPECT_FLOAT_EQ(item->Weight(), 12.0f);
    EXPECT_LT(ItemDistance(box.AttachPoint(), item->HookPosition()), 1e-4);

    // The turn is relative because hanging the object on has already slewed the crane towards it.
    item->SetSlewingAngle(item->SlewingAngle() + 40.0f);

    EXPECT_LT(ItemDistance(box.AttachPoint(), item->HookPosition()), 1e-4) << turn;
    const TNavoTransformationMatrix m = box.HookedMatrix();
    // The first column of the matrix shows the turn: 0.766 and 0.643 after 40°, or 1 and 0 when
    // the object keeps its heading and is just carried along with the hook.
    EXPECT_NEAR(m[0][0], turn ? std::cos(40 * kItemDeg) : 1.0, 1e-6) << turn;
    EXPECT_NEAR(m[1][0], turn ? std::sin(40 * kItemDeg) : 0.0, 1e-6) << turn;
  }
}

TEST(CraneItem, SharedLiftsSplitTheWeight) {
  TCraneCase c;
  TTestCargo box(12.0f, {10.0f, 5.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  TNavoLoadCaseItem* a = c.Use(c.AddCrane({0.0f, 0.0f, 0.0f}));
  TNavoLoadCaseItem* b = c.Use(c.AddCrane({20.0f, 0.0f, 0.0f}));
  TNavoLoadCaseItem* d = c.Use(c.AddCrane({10.0f, 15.0f, 0.0f}));
  a->SetGeneralCargoObject(&box);
  b->SetGeneralCargoObject(&box);
  EXPECT_FLOAT_EQ(a->Weight(), 12.0f / 2);
  EXPECT_FLOAT_EQ(b->Weight(), 12.0f / 2);
  d->SetGeneralCargoObject(&box);
  // When a third crane joins, the shares of the first two are recalculated as well, from 6 to 4.
  for (TNavoLoadCaseItem* it : {a, b, d}) EXPECT_FLOAT_EQ(it->Weight(), 12.0f / 3);
  d->SetGeneralCargoObject(nullptr);
  EXPECT_FLOAT_EQ(a->Weight(), 12.0f / 2);
  EXPECT_FLOAT_EQ(d->Weight(), 0.0f);
  // Two cranes still hold the object, so one letting go must not end the hoisting.
  EXPECT_TRUE(box.Hoisting);
}

// Two identical cranes 20 apart lifting one object midway.
struct TTandem : TCraneCase {
  // The object hangs at X 10, halfway between the feet at 0 and 20. Both items take it here, so a
  // test starts with the lift already shared.
  explicit TTandem(float Height) : Box(12.0f, {10.0f, 0.0f, Height}, {0.0f, 0.0f, 0.0f}) {
    A = Use(AddCrane({0.0f, 0.0f, 0.0f}));
    B = Use(AddCrane({20.0f, 0.0f, 0.0f}));
    A->SetGeneralCargoObject(&Box);
    B->SetGeneralCargoObject(&Box);
  }
  // The tests move A, and B has to follow; that is why B's wire is the one checked against the
  // shortest length of 1. The tolerance of 2e-3 is wider than for a single crane, since two
  // separate poses have to arrive at one point.
  void ExpectHooksMeet(const std::string& What) {
    const T3DCoordinate ha = A->HookPosition(), hb = B->HookPosition();
    EXPECT_LT(ItemDistance(ha, hb), 2e-3) << What;
    EXPECT_GE(B->RunningLength(), 1.0f - 1e-5f) << What;
    EXPECT_LT(ItemDistance(Box.AttachPoint(), ha), 2e-3) << What;
  }
  TTestCargo Box;
  TNavoLoadCaseItem* A = nullptr;
  TNavoLoadCaseItem* B = nullptr;
};

TEST(CraneItem, TandemPartnerFollowsEveryPoseChange) {
  TTandem lift(1.0f);
  lift.A->SetSlewingAngle(10.0f);
  lift.ExpectHooksMeet("slewed");
  // Each change starts from the pose the previous one left, so errors in following would add up.
  lift.A->SetToppingAngle(lift.A->ToppingAngle() + 5.0f);
  lift.ExpectHooksMeet("topped");
  lift.A->SetReach(9.0f);
  lift.ExpectHooksMeet("reach");
}

TEST(CraneItem, TandemToppingKeepsTheWireTheCheckGave) {
  // Lifted high, the partner's wire would be shorter than 1: both hooks are lowered to
  // hang level, which takes this crane's longer wire.
  TTandem lift(14.5f);
  const float before = lift.A->RunningLength();
  // At 60° this jib ends at X 8 and height 16.99. The partner, 12 away, needs about 39.9° and ends
  // at 13.63; with its wire at 1 the hooks meet at 12.63, which takes about 4.36 of wire here.
  lift.A->SetToppingAngle(60.0f);
  EXPECT_FLOAT_EQ(lift.B->RunningLength(), 1.0f);
  EXPECT_GT(lift.A->RunningLength(), before);
  lift.ExpectHooksMeet("raised");
}

TEST(CraneItem, StowingEmptiesTheHook) {
  TCraneCase c;
  TNavoLoadCrane* crane = c.AddCrane({0.0f, 0.0f, 0.0f});
  crane->SetStowedSlewingAngle(180.0f);
  crane->SetStowedToppingAngle(5.0f);
  TNavoLoadCaseItem* item = c.Use(crane);
  TTestCargo box(7.0f, {8.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  item->SetGeneralCargoObject(&box);
  // Marked as solved directly, so that the check at the end can show stowing makes the solution
  // invalid.
  c.Case->Solution().Solved = true;

  item->SetStowedPosition();

  EXPECT_EQ(item->GeneralCargoObject(), nullptr);
  EXPECT_FALSE(box.Hoisting);
  EXPECT_EQ(item->Weight(), 0.0f);
  EXPECT_FLOAT_EQ(item->RunningLength(), 1.0f);
  EXPECT_FLOAT_EQ(item->SlewingAngle(), 180.0f);
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 5.0f);
  EXPECT_FALSE(c.Case->Solved());
}

// A topping angle beyond the crane's limits was kept (95°) while the hook hung at the
// limit's pose (85°): it is refused, naming the limits, and the item keeps its pose. A
// stowed angle beyond them stows the jib at the limit.
TEST(CraneItem, AToppingAngleBeyondTheLimitsIsRefusedNamingThem) {
  TCraneCase c;
  TNavoLoadCrane* crane = c.AddCrane({0.0f, 0.0f, 0.0f});
  crane->SetMaxToppingAngle(85.0f);
  TNavoLoadCaseItem* item = c.Use(crane);
  item->SetToppingAngle(40.0f);
  const T3DCoordinate hook = item->HookPosition();
  // One angle above the upper limit and one below the lower limit of 0.
  for (const float angle : {95.0f, -5.0f}) {
    SCOPED_TRACE(angle);
    try {
      item->SetToppingAngle(angle);
      // Reached only if the setter did not throw.
      ADD_FAILURE() << "kept without a word";
    } catch (const TNavoRefusedValueError& error) {
      EXPECT_EQ(error.what(), RefusalText(WithinRule(7642, 0.0, 85.0), angle));
      EXPECT_NE(std::string(error.what()).find("85"), std::string::npos);
    }
    EXPECT_FLOAT_EQ(item->ToppingAngle(), 40.0f);
    // Compared exactly: a refused value must not lead to the pose being worked out again with
    // other rounding.
    EXPECT_EQ(item->HookPosition(), hook);
  }
  // At the limit the angle shown is the pose the hook hangs at.
  item->SetToppingAngle(85.0f);
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 85.0f);
  const T3DCoordinate top = item->HookPosition();
  EXPECT_NEAR(top.Z, 4 + 15 * std::sin(85 * kItemDeg) - item->RunningLength(), 1e-4);
  // The crane accepts a stowed angle beyond its limits, unlike the item's setter; it is limited
  // when the item is stowed.
  crane->SetStowedToppingAngle(95.0f);
  item->SetStowedPosition();
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 85.0f);
}

// A file holding a topping angle beyond its crane's limits (the limits lowered after the
// pose was set) reads it at the limit, and says what the file held.
TEST(CraneItem, AStoredToppingAngleBeyondTheLimitsReadsAtTheLimitWithANotice) {
  TCraneCase written, read;
  TNavoLoadCrane* crane = written.AddCrane({0.0f, 0.0f, 0.0f});
  written.Use(crane)->SetToppingAngle(75.0f);
  // The order matters: 75 is accepted under the old limit, and lowering the limit afterwards
  // leaves the item's angle alone, so the file holds an angle its crane no longer allows.
  crane->SetMaxToppingAngle(70.0f);
  WriteAndRead(written.Model, read.Model, fv438);
  TNavoLoadCaseItem* item = FirstItemOfKind(read.Model.List.GetLoadCase(0), ltCrane);
  ASSERT_NE(item, nullptr);
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 70.0f);
  const TNavoValueRule rule = WithinRule(7642, 0.0, 70.0);
  // Exactly one notice, naming the field, the 75 found, the range and the 70 used instead.
  ASSERT_EQ(read.Model.List.Notices().Items().size(), 1u);
  EXPECT_EQ(read.Model.List.Notices().Items()[0].Text,
            FormatUserString(1087, {rule.Field(), "75", rule.RangeText(), "70"}));
}

TEST(CraneItem, NegativeRunningLengthIsZeroAndRaisesTheObject) {
  TCraneCase c;
  TNavoLoadCaseItem* item = c.Use(c.AddCrane({0.0f, 0.0f, 0.0f}));
  TTestCargo box(7.0f, {8.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  item->SetGeneralCargoObject(&box);
  item->SetRunningLength(2.0f);
  const float z = box.HookedTranslation().Z;
  item->SetRunningLength(-3.0f);
  EXPECT_EQ(item->RunningLength(), 0.0f);
  // The wire goes from 2 to 0, so the object rises by 2; taking -3 as it stands would raise it by
  // 5.
  EXPECT_FLOAT_EQ(box.HookedTranslation().Z, z + 2.0f);
}

TEST(CraneItem, ExtentsAreMeasuredInTheItemsPoseAndLeaveTheDeviceAsFound) {
  TCraneCase c;
  const T3DCoordinate at{30.0f, 4.0f, 2.0f};
  TNavoLoadCrane* crane = c.AddCrane(at);
  TNavoLoadCaseItem* item = c.Use(crane);
  item->SetSlewingAngle(0.0f);
  item->SetToppingAngle(0.0f);
  // The device itself points aft and carries a transformation of its own.
  crane->SetPose(180.0f, 0.0f, 3.0f);
  int32_t ownCalls = 0;
  crane->AdditionalTransformation = [&ownCalls](T3DCoordinate P, T3DCoordinate& Result) {
    ++ownCalls;
    Result = P;
  };
  // The box starts at the foot and is widened from there, so the foot is part of the result.
  T3DCoordinate lo{at}, hi{at};
  item->Extents(lo, hi);
  // A level jib of 15 ahead of the slewing axis: nothing reaches half its length aft.
  const float jib = 15.0f;
  EXPECT_GE(hi.X, at.X + jib - 1e-3f);
  // The limit is X 22.5. Measured in the device's own pose, pointing aft, the jib would reach back
  // to about 15.
  EXPECT_GT(lo.X, at.X - jib / 2);
  // The device's transformation is set aside while the item is measured.
  EXPECT_EQ(ownCalls, 0);
  EXPECT_FLOAT_EQ(crane->SlewingAngle(), 180.0f);
  EXPECT_FLOAT_EQ(crane->ToppingAngle(), 0.0f);
  EXPECT_FLOAT_EQ(crane->RunningLength(), 3.0f);
  ASSERT_TRUE(static_cast<bool>(crane->AdditionalTransformation));
  T3DCoordinate ignored;
  crane->AdditionalTransformation(at, ignored);
  // Calling it once and counting one shows that the same function was put back, not an empty or
  // different one.
  EXPECT_EQ(ownCalls, 1);
}

}  // namespace
}  // namespace navo
