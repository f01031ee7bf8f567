// What the reader does with values it cannot use: kinds and modes out of their range,
// densities that are no density, references to nothing, counts larger than the data.
// Each reads as a default or as nothing, with a warning, and never as a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "loading_fixture.h"
#include "model/model_reading.h"

namespace navo {
namespace {

using namespace loadtest;

struct TRawItem {
  int32_t Kind = 0;
  int32_t Group = -1;
  float Density = 1.0f;
  int32_t Mode = 0;
  std::vector<int32_t> Sources;
  float Weight = 0.0f;
  T3DCoordinate Centre{1.0f, 2.0f, 3.0f};
  // The stored filling of a record from fv440 on.
  std::optional<uint8_t> Fullness{};
};

void AddItemRecord(TNavoFileBuffer& B, const TRawItem& Item) {
  B.Add(std::string("item"));
  B.Add(Item.Kind);
  B.Add(Item.Group);
  B.Add(Item.Density);
  B.Add(Item.Mode);
  B.Add(0.0f);  // fixed FSM
  B.Add(static_cast<int32_t>(Item.Sources.size()));
  for (int32_t s : Item.Sources) B.Add(s);
  B.Add(Item.Centre);
  B.Add(Item.Weight);
  B.Add(0.0f);
  B.Add(0.0f);
  B.Add(false);  // locked
  if (Item.Fullness) B.Add(*Item.Fullness);
  // A fixed item, and one of an unknown kind (read as fixed), says it places no object.
  if (Item.Kind == ltFixed || Item.Kind > ltSolidSpoil) B.Add(false);
}

// A case block at fv438 (or later, the items' records telling) with the settings given and
// Items.
void AddCaseRecord(TNavoFileBuffer& B, int32_t Silhouette, int32_t Overflow, int32_t Criteria, int32_t Envelope,
                   const std::vector<TRawItem>& Items, std::optional<int32_t> StoredCount = {}) {
  B.Add(std::string("Hostile"));
  B.Add(Silhouette);
  B.Add(false);  // active
  B.Add(false);  // locked
  B.Add(false);  // default
  B.Add(true);   // hide light-ship details
  B.Add(Overflow);
  B.Add(true);  // spoil above overflow
  TNavoWaveSettings().SaveBinary(B, fv438);
  B.Add(true);   // selected for reports
  B.Add(false);  // additional criteria
  B.Add(Criteria);
  B.Add(Envelope);
  B.Add(int32_t{0});  // containers
  B.Add(int32_t{0});  // cargo objects
  B.Add(StoredCount.value_or(static_cast<int32_t>(Items.size())));
  for (const TRawItem& item : Items) AddItemRecord(B, item);
}

TEST(LoadCaseReader, ValuesOutOfRangeReadAsDefaultsWithAWarning) {
  TLoadingModel model;
  model.Host.AddGroup("Hull", true);
  model.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.98f, 1.025f);
  model.Host.WindSilhouettes = 2;
  model.Host.CriteriaSections = 3;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  AddCaseRecord(buffer, 7, 5, 9, 300,
                // kind, group, density, free-surface mode, sources, weight
                {{99, -1, 1.0f, 0, {}, 5.0f},
                 {ltTank, 7, 0.0f, 9, {0, 99}, 50.0f},
                 {ltTank, -1, nan, 0, {0}, 10.0f},
                 {ltLightShip, -1, -2.0f, 0, {5}, 0.0f}});
  buffer.Reset();
  TNavoLoadCase* lc = model.List.AddLoadCase(std::make_unique<TNavoLoadCase>(&model.List));
  lc->LoadBinary(buffer, false);

  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(lc->WindSilhouetteIndex(), -1);
  EXPECT_EQ(lc->OverflowMethod(), foSpoilLevel);
  EXPECT_EQ(lc->DefaultCriteriaIndex(), -1);
  EXPECT_EQ(lc->Envelope(), leSea);
  ASSERT_EQ(lc->Count(), 4);
  EXPECT_EQ(lc->GetItem(0)->LoadItemType(), ltFixed);
  EXPECT_FLOAT_EQ(lc->GetItem(0)->Weight(), 5.0f);
  TNavoLoadCaseItem* tank = lc->GetItem(1);
  EXPECT_EQ(tank->NumberOfTanks(), 1);
  EXPECT_FLOAT_EQ(tank->TankDensity(), 1.025f);
  EXPECT_EQ(tank->FreeSurfaceMode(), fmNormal);
  EXPECT_NEAR(tank->TankProperties().Weight, 50.0, 50.0 * 5e-5);
  EXPECT_FLOAT_EQ(lc->GetItem(2)->TankDensity(), 1.025f);
  EXPECT_EQ(lc->GetItem(3)->LightshipFilter(), nullptr);
  EXPECT_TRUE(std::isfinite(lc->Weight()));
  EXPECT_TRUE(IsFinite(lc->UprightCentreOfGravity()));
  // Each repair is told once.
  EXPECT_GE(model.List.Notices().Items().size(), 8u);
  for (const TNavoNotice& n : model.List.Notices().Items()) EXPECT_EQ(n.Kind, TNavoNoticeKind::Warning) << n.Text;
}

TEST(LoadCaseReader, CountsBeyondTheDataAreRefused) {
  for (int32_t count : {-1, 1000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    TLoadingModel model;
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    AddCaseRecord(buffer, -1, 1, -1, 0, {{ltFixed, -1, 1.0f, 0, {}, 0.0f}}, count);
    buffer.Reset();
    TNavoLoadCase lc(&model.List);
    EXPECT_THROW(lc.LoadBinary(buffer, false), TNavoModelReadError) << count;
  }
}

// A tank holds nothing or more: -50 t stored by an earlier build's setter reads as an
// empty tank, and the user is told; the setter empties it the same way, as the grid does.
TEST(LoadCaseReader, ANegativeTankContentReadsAsEmptyWithANotice) {
  TLoadingModel model;
  model.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.98f, 1.025f);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  AddCaseRecord(buffer, -1, 1, -1, 0, {{ltTank, -1, 1.025f, 0, {0}, -50.0f}, {ltFixed, -1, 1.0f, 0, {}, -50.0f}});
  buffer.Reset();
  TNavoLoadCase* lc = model.List.AddLoadCase(std::make_unique<TNavoLoadCase>(&model.List));
  lc->LoadBinary(buffer, false);
  TNavoLoadCaseItem* tank = nullptr;
  TNavoLoadCaseItem* fixed = nullptr;
  for (int32_t i = 0; i < lc->Count(); ++i) {
    if (lc->GetItem(i)->LoadItemType() == ltTank) tank = lc->GetItem(i);
    if (lc->GetItem(i)->LoadItemType() == ltFixed) fixed = lc->GetItem(i);
  }
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(tank->OwnWeight(), 0.0f);
  EXPECT_EQ(fixed->OwnWeight(), -50.0f) << "a fixed weight may be a deduction";
  ASSERT_EQ(model.List.Notices().Items().size(), 1u);
  EXPECT_EQ(model.List.Notices().Items()[0].Text,
            "The tank content -50 lies outside its range, from 0 to 1000000000000000. The tank is read as empty.");

  tank->SetWeight(20.0f);
  tank->SetWeight(-50.0f);
  EXPECT_EQ(tank->OwnWeight(), 0.0f) << "the setter keeps to the grid's range";
  // A fixed weight below nothing becomes no tank's content when its kind is changed.
  fixed->SetLoadItemType(ltTank);
  EXPECT_EQ(fixed->OwnWeight(), 0.0f);
}

// Numbers no case can total are refused with the field named: the file is the user's to
// mend, and nothing of it is half taken.
TEST(LoadCaseReader, AWeightThatIsNoNumberIsRefusedNamingTheField) {
  TLoadingModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  AddCaseRecord(buffer, -1, 1, -1, 0, {{ltFixed, -1, 1.0f, 0, {}, std::numeric_limits<float>::quiet_NaN()}});
  buffer.Reset();
  TNavoLoadCase lc(&model.List);
  try {
    lc.LoadBinary(buffer, false);
    FAIL() << "a weight of NaN was read";
  } catch (const TNavoModelReadError& error) {
    EXPECT_STREQ(error.what(), "The weight is not a number (NaN).");
  }
}

// Failing before: a weight or a centre of 1e30 was read, and the case then had no
// solution. No ship has it: the record is refused, naming the field.
TEST(LoadCaseReader, AWeightOrCentreBeyondAnyShipIsRefusedNamingTheField) {
  struct TCase {
    TRawItem Item;
    const char* Refusal;
  };
  TRawItem heavy{ltFixed, -1, 1.0f, 0, {}, 1e30f};
  TRawItem high{ltFixed, -1, 1.0f, 0, {}, 5.0f};
  high.Centre.Z = 1e30f;
  TRawItem far{ltFixed, -1, 1.0f, 0, {}, 5.0f};
  far.Centre.X = -2e6f;
  const TCase cases[] = {
      {heavy, "The weight 1e+30 lies outside its range, from -1000000000000000 to 1000000000000000."},
      {high, "The vertical centre of gravity 1e+30 lies outside its range, from -1000000 to 1000000."},
      {far, "The longitudinal centre of gravity -2000000 lies outside its range, from -1000000 to 1000000."}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refusal);
    TLoadingModel model;
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    AddCaseRecord(buffer, -1, 1, -1, 0, {c.Item});
    buffer.Reset();
    TNavoLoadCase lc(&model.List);
    try {
      lc.LoadBinary(buffer, false);
      ADD_FAILURE() << "read";
    } catch (const TNavoModelReadError& error) {
      EXPECT_STREQ(error.what(), c.Refusal);
    }
  }
}

// A filling no build writes reads as not known, with a notice, and the tank then full or
// not as its weight tells; a stored full tank is full of its tank as it is now.
TEST(LoadCaseReader, AnUnknownFillingReadsAsNotKnownWithANotice) {
  TLoadingModel model;
  model.Host.Version = fv440;
  model.Host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.98f, 1.025f);
  const float capacity = 10 * 8 * 4 * 0.98f * 1.025f;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv440);
  TRawItem unknown{.Kind = ltTank, .Density = 1.025f, .Sources = {0}, .Weight = 100.0f, .Fullness = 7};
  TRawItem full{.Kind = ltTank, .Density = 1.025f, .Sources = {0}, .Weight = 100.0f, .Fullness = 1};
  TRawItem fixed{.Kind = ltFixed, .Sources = {}, .Weight = 5.0f, .Fullness = 1};
  AddCaseRecord(buffer, -1, 1, -1, 0, {unknown, full, fixed});
  buffer.Reset();
  TNavoLoadCase* lc = model.List.AddLoadCase(std::make_unique<TNavoLoadCase>(&model.List));
  lc->LoadBinary(buffer, false);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(buffer.Position(), buffer.Count());
  std::vector<TNavoLoadCaseItem*> tanks;
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->LoadItemType() == ltTank) tanks.push_back(lc->GetItem(i));
  ASSERT_EQ(tanks.size(), 2u);
  EXPECT_FALSE(tanks[0]->FilledFull());
  EXPECT_NEAR(tanks[0]->Weight(), 100.0f, 1e-3f);
  EXPECT_TRUE(tanks[1]->FilledFull());
  EXPECT_NEAR(tanks[1]->Weight(), capacity, 0.01f);
  ASSERT_NE(FirstItemOfKind(lc, ltFixed), nullptr);
  EXPECT_FLOAT_EQ(FirstItemOfKind(lc, ltFixed)->Weight(), 5.0f);
  ASSERT_EQ(model.List.Notices().Items().size(), 1u);
  EXPECT_EQ(model.List.Notices().Items()[0].Text, "Unknown filling 7 of a tank item read as not known");
}

}  // namespace
}  // namespace navo
