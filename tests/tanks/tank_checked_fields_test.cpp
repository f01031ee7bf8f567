// Generated from the tank reader's own lists of checked fields: every value just outside
// a field's range, and NaN, goes in through the field's setter and through a record, and
// comes out refused (the refusal naming the field) or put right within the range. A tank
// stored "in error" opens as its geometry gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <span>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/snapshot_reading.h"
#include "model/model_reading.h"
#include "tank_fixtures.h"
#include "tanks/tank_value_rules.h"

namespace navo {
namespace {

using namespace tanktest;

// The values a field's rule refuses nearest its range, in single precision, and NaN.
std::vector<float> RefusedValues(const TNavoValueRule& Rule) {
  const float inf = std::numeric_limits<float>::infinity();
  const auto low = static_cast<float>(Rule.Lowest), high = static_cast<float>(Rule.Highest);
  std::vector<float> values = {Rule.LowestIncluded ? std::nextafter(low, -inf) : low,
                               Rule.HighestIncluded ? std::nextafter(high, inf) : high,
                               std::numeric_limits<float>::quiet_NaN()};
  for (float v : values) EXPECT_FALSE(Rule.Accepts(v)) << Rule.Field() << " " << v;
  return values;
}

std::vector<uint8_t> BytesOf(float Value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &Value, 4);
  return bytes;
}

// A tank with one box that wraps an external geometry; every checked field is set through
// its setter to a mark found nowhere else in the tank's block.
struct TMarkedTank {
  TMarkedTank() {
    External.Surface().AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Box = AddPlainBox(Tank, "0", "2", "0", "1", "0", "1", csCenter, 0.98f);
    Box->SetExternalTank(&External);
  }
  class THost : public TRecordingHost {
   public:
    explicit THost(TNavoTankExternal* G) : Geometry(G) {}
    TNavoTankExternal* ExternalTank(int32_t Index) const override { return Index == 0 ? Geometry : nullptr; }
    int32_t ExternalTankIndex(const TNavoTankExternal* Tank) const override { return Tank == Geometry ? 0 : -1; }
    TNavoTankExternal* Geometry = nullptr;
  };
  std::vector<uint8_t> Block() {
    TNavoFileBuffer block;
    block.SetVersion(fv438);
    Tank.SaveBinary(block);
    return {block.ValidBytes().begin(), block.ValidBytes().end()};
  }
  TNavoTankExternal External;
  THost Host{&External};
  TNavoTank Tank{nullptr, &Host};
  TNavoTankBoxCompartment* Box = nullptr;
};

// One checked field of one object: how its setter is called and the mark it is given.
struct TDoor {
  std::function<void(TMarkedTank&, float)> Set;
  float Mark;
};

T3DCoordinate WithAxis(T3DCoordinate P, int Axis, float V) {
  (Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z) = V;
  return P;
}

const std::map<int32_t, TDoor>& Doors() {
  static const std::map<int32_t, TDoor> doors = [] {
    std::map<int32_t, TDoor> d;
    d[kTankRelativeDensityRule.FieldText] = {[](TMarkedTank& M, float V) { M.Tank.SetRelativeDensity(V); }, 0.8125f};
    d[kTankDamagePermeabilityRule.FieldText] = {
        [](TMarkedTank& M, float V) { M.Tank.SetDamagePermeability(V); }, 0.84375f};
    d[kTankMaxFillingLevelRule.FieldText] = {[](TMarkedTank& M, float V) { M.Tank.SetMaxFillinglevel(V); }, 0.90625f};
    d[kCompartmentPermeabilityRule.FieldText] = {[](TMarkedTank& M, float V) { M.Box->SetPermeability(V); }, 0.96875f};
    const float marks[6] = {1.125f, 1.375f, 1.625f, 2.125f, 2.375f, 2.625f};
    for (int axis = 0; axis < 3; ++axis) {
      d[kExtTankTranslationRules[axis].FieldText] = {
          [axis](TMarkedTank& M, float V) { M.Box->SetExtTankTranslation(WithAxis(M.Box->ExtTankTranslation(), axis, V)); },
          marks[axis]};
      d[kExtTankScaleRules[axis].FieldText] = {
          [axis](TMarkedTank& M, float V) { M.Box->SetExtTankScale(WithAxis(M.Box->ExtTankScale(), axis, V)); },
          marks[3 + axis]};
    }
    return d;
  }();
  return doors;
}

// Walks one list: the setter refuses each value, naming the field (the field keeps its
// mark), or puts it right (the rule accepts what the field holds), and a record holding the value is
// refused naming the field, or read with the value put right.
template <class Owner>
void CheckList(const std::vector<TNavoCheckedField<Owner>>& Fields, Owner& (*Of)(TMarkedTank&)) {
  for (const TNavoCheckedField<Owner>& field : Fields) {
    SCOPED_TRACE(field.Rule.Field());
    ASSERT_TRUE(Doors().count(field.Rule.FieldText)) << "a checked field without a door in this test";
    const TDoor& door = Doors().at(field.Rule.FieldText);
    for (float bad : RefusedValues(field.Rule)) {
      SCOPED_TRACE(bad);
      TMarkedTank marked;
      door.Set(marked, door.Mark);
      ASSERT_EQ(field.Read(Of(marked)), door.Mark);
      const std::vector<uint8_t> block = marked.Block();
      try {
        door.Set(marked, bad);
      } catch (const TNavoRefusedValueError& refusal) {
        EXPECT_EQ(refusal.Rule().FieldText, field.Rule.FieldText);
        EXPECT_EQ(field.Read(Of(marked)), door.Mark) << "refused, yet changed";
      }
      const double held = field.Read(Of(marked));
      EXPECT_TRUE(field.Rule.Accepts(held)) << "the setter kept " << held;
      if (std::isnan(bad)) {
        EXPECT_EQ(held, door.Mark) << "no number is refused, not put right";
      }

      const std::vector<uint8_t> mark = BytesOf(door.Mark);
      const auto at = std::search(block.begin(), block.end(), mark.begin(), mark.end());
      ASSERT_NE(at, block.end());
      std::vector<uint8_t> hostile = block;
      std::memcpy(&hostile[static_cast<size_t>(at - block.begin())], &bad, 4);
      TNavoFileBuffer buffer;
      buffer.SetVersion(fv438);
      buffer.Add(std::span<const uint8_t>(hostile));
      buffer.Reset();
      TMarkedTank read;
      try {
        read.Tank.LoadBinary(buffer);
        EXPECT_TRUE(read.Tank.NumberOfCompartments() == 1 && field.Rule.Accepts(field.Read(Of(read))))
            << "read and kept " << field.Read(Of(read));
      } catch (const TNavoModelReadError& error) {
        EXPECT_NE(std::string(error.what()).find(field.Rule.Field()), std::string::npos) << error.what();
        EXPECT_EQ(read.Tank.NumberOfCompartments(), 0);
      }
    }
  }
}

TNavoTank& TankOf(TMarkedTank& M) { return M.Tank; }
// The tank's box as it is now: reading replaces the compartments.
TNavoTankCompartment& CompartmentOf(TMarkedTank& M) { return *M.Tank.Compartment(0); }
TNavoTankBoxCompartment& BoxOf(TMarkedTank& M) { return static_cast<TNavoTankBoxCompartment&>(*M.Tank.Compartment(0)); }

TEST(TankCheckedFields, EveryRefusedValueIsRefusedOrPutRightBySetterAndReader) {
  CheckList(TankCheckedFields(), &TankOf);
  CheckList(CompartmentCheckedFields(), &CompartmentOf);
  CheckList(BoxCompartmentCheckedFields(), &BoxOf);
}

TEST(TankCheckedFields, ARefusedDensityNamesTheFieldTheValueAndTheRange) {
  TMarkedTank marked;
  marked.Tank.SetRelativeDensity(0.8125f);
  std::vector<uint8_t> block = marked.Block();
  const std::vector<uint8_t> mark = BytesOf(0.8125f);
  const float bad = 1025.0f;
  std::memcpy(&*std::search(block.begin(), block.end(), mark.begin(), mark.end()), &bad, 4);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::span<const uint8_t>(block));
  buffer.Reset();
  TMarkedTank read;
  try {
    read.Tank.LoadBinary(buffer);
    FAIL() << "a density of 1025 was read";
  } catch (const TNavoModelReadError& error) {
    EXPECT_STREQ(error.what(), "The relative density 1025 lies outside its range, from 0 (excluded) to 100.");
  }
}

// A bound beyond the model space makes a box the hull does not cut a mesh whose record
// is refused: the setter refuses it and keeps the bound it had.
TEST(TankCheckedFields, ABoxBoundBeyondTheModelSpaceIsRefused) {
  TMarkedTank marked;
  for (int b = 0; b < kBoxBoundCount; ++b) {
    const auto which = static_cast<TNavoBoxBound>(b);
    const std::string before = marked.Box->Bound(which);
    EXPECT_EQ(marked.Box->SetBound(which, "2000000"), RefusalText(BoxBoundRule(b), 2000000.0));
    EXPECT_EQ(marked.Box->SetBound(which, "-1000000.5"), RefusalText(BoxBoundRule(b), -1000000.5));
    EXPECT_EQ(marked.Box->Bound(which), before);
    EXPECT_EQ(marked.Box->SetBound(which, "1000000"), "");
  }
}

// A box bound in the model file that the setter would refuse (no number, nor Shell; a
// number beyond the model space) refuses the file, named as the tank file's reader names it,
// rather than being read as 0; the model's own snapshot comes back as it was written.
TEST(TankCheckedFields, ASpoiledBoxBoundRefusesTheModelFile) {
  struct TCase {
    const char* Spoiled;  // in place of "1000000.000", the forward bound
    const char* Refusal;
  };
  for (const TCase& c :
       {TCase{"1000000.0x0", "The forward boundary \"1000000.0x0\" is neither a number nor Shell."},
        TCase{"2000000.000", "The forward boundary 2000000 lies outside its range, from -1000000 to 1000000."},
        TCase{"       nan ", "The forward boundary \"nan\" is neither a number nor Shell."}}) {
    SCOPED_TRACE(c.Spoiled);
    TRecordingHost host;
    TNavoTank tank(nullptr, &host);
    TNavoTankBoxCompartment* box = AddPlainBox(tank, "36", "1000000", "0", "3", "1", "6", csCenter, 0.98f);
    ASSERT_EQ(box->Bound(bbForward), "1000000.000");
    std::string spoiled = c.Spoiled;
    EXPECT_EQ(box->SetBound(bbForward, spoiled), c.Refusal) << "the setter refuses it too";
    EXPECT_EQ(BoxBoundRefusal(bbForward, spoiled), c.Refusal) << "as the tank file's reader says it";
    TNavoFileBuffer written;
    written.SetVersion(fv438);
    tank.SaveBinary(written);
    std::vector<uint8_t> bytes(written.ValidBytes().begin(), written.ValidBytes().end());
    const std::string mark = "1000000.000";
    const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bytes.end());
    const std::string text = c.Spoiled;
    ASSERT_EQ(text.size(), mark.size());
    std::copy(text.begin(), text.end(), at);
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    buffer.Add(std::span<const uint8_t>(bytes));
    buffer.Reset();
    TNavoTank read(nullptr, &host);
    try {
      read.LoadBinary(buffer);
      ADD_FAILURE() << "the spoiled bound was read";
    } catch (const TNavoModelReadError& error) {
      EXPECT_EQ(error.what(), std::string(c.Refusal));
    }
    buffer.Reset();
    TNavoTank snapshot(nullptr, &host);
    const TNavoSnapshotReading reading;
    snapshot.LoadBinary(buffer);
    EXPECT_EQ(static_cast<TNavoTankBoxCompartment*>(snapshot.Compartment(0))->Bound(bbForward), c.Spoiled);
  }
}

// A hold saved "in error" by an earlier build (built, with no mesh to hold liquid) opens
// as its geometry gives it: the box x 36..46, y ±3, z 1..6 holds 10 × 6 × 5 m³ at 0.98.
TEST(TankCheckedFields, ATankStoredInErrorOpensAsItsGeometryGivesIt) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  TNavoTankBoxCompartment* box = AddPlainBox(tank, "36", "46", "0", "3", "1", "6", csCenter, 0.98f);
  box->SetBuild(true);  // stored as built, its mesh empty: in error when read
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  tank.SaveBinary(buffer);
  buffer.Reset();
  TNavoTank read(nullptr, &host);
  read.LoadBinary(buffer);
  EXPECT_FALSE(read.Compartment(0)->Error()) << "the stored flag decided the state";
  EXPECT_NEAR(read.GetMaxVolume(), 300 * 0.98, 1e-3);
  EXPECT_FALSE(read.GetError());

  // The model's own snapshot comes back as it was written.
  buffer.Reset();
  TNavoTank snapshot(nullptr, &host);
  {
    const TNavoSnapshotReading reading;
    snapshot.LoadBinary(buffer);
  }
  EXPECT_TRUE(snapshot.Compartment(0)->Error());
}

}  // namespace
}  // namespace navo
