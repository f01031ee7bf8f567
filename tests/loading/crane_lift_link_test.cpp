// A crane item that lifts a general cargo object of its case keeps that link where the
// case goes: through the model file (from fv374, by the object's position in the case),
// and into a copy of the case, where it lifts the copy's own object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// Both the written and the read model have the deck gear's group: an item without one
// is given a group when read.
void AddDeckGearGroup(TLoadingModel& Model) { Model.Host.AddGroup("Deck gear", false); }

// One case with two objects; the crane item lifts the second, of Weight.
struct TLiftCase {
  explicit TLiftCase(float Weight = 8.0f) {
    AddDeckGearGroup(Model);
    Case = Model.List.NewLoadCase();
    TNavoLoadCrane* crane = Model.List.AddCrane(std::make_unique<TNavoLoadCrane>(&Model.List));
    crane->SetAttachPoint({20.0f, 0.0f, 0.0f});
    Item = Case->NewItem(ltFixed);
    Item->AddItem(crane);
    Item->SetWeightGroup(Model.Host.Groups[0].get());
    Case->NewGeneralCargoObject(csLoaded)->SetWeight(3.0f);
    Lifted = Case->NewGeneralCargoObject(csLoaded);
    Lifted->SetWeight(Weight);
    Lifted->SetTranslation({26.0f, 3.0f, 1.0f});
    Item->SetGeneralCargoObject(Case->HookedCargo(Lifted));
  }
  TLoadingModel Model;
  TNavoLoadCase* Case = nullptr;
  TNavoLoadCaseItem* Item = nullptr;
  TNavoGeneralCargoObject* Lifted = nullptr;
};

TNavoLoadCaseItem* CraneItemOf(TNavoLoadCase& Case) {
  for (int32_t i = 0; i < Case.Count(); ++i)
    if (Case.GetItem(i)->LoadItemType() == ltCrane) return Case.GetItem(i);
  return nullptr;
}

std::vector<uint8_t> Written(TLoadingModel& Model, TNavoFileVersion V) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(V);
  Model.List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

void ReadInto(TLoadingModel& Model, const std::vector<uint8_t>& Bytes, TNavoFileVersion V) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(V);
  buffer.LoadFromStream(Bytes);
  Model.List.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error()) << V;
  EXPECT_EQ(buffer.BytesLeft(), 0) << V;
}

TEST(CraneLiftLink, TheLiftedObjectIsFoundAgainAfterReading) {
  for (TNavoFileVersion v : {fv373, fv374, fv381, fv438}) {
    TLiftCase written;
    ASSERT_EQ(written.Item->GeneralCargoObject(), written.Case->HookedCargo(written.Lifted));
    TLoadingModel read;
    AddDeckGearGroup(read);
    ReadInto(read, Written(written.Model, v), v);
    TNavoLoadCase& lc = *read.List.GetLoadCase(read.List.NumberOfLoadCases() - 1);
    ASSERT_EQ(lc.NumberOfGeneralCargoObjects(), 2) << v;
    TNavoLoadCaseItem* item = CraneItemOf(lc);
    ASSERT_NE(item, nullptr) << v;
    // Before fv374 the block holds no lifted object: none is the default.
    const TNavoHookedCargo* expected = v >= fv374 ? lc.HookedCargo(lc.GetGeneralCargoObject(1)) : nullptr;
    EXPECT_EQ(item->GeneralCargoObject(), expected) << v;
    EXPECT_FLOAT_EQ(item->Weight(), 8.0f) << v;
    EXPECT_TRUE(read.List.Notices().Empty()) << v;
  }
}

TEST(CraneLiftLink, RewriteWithALiftedObjectIsByteIdentical) {
  TLiftCase written;
  const std::vector<uint8_t> first = Written(written.Model, fv438);
  TLoadingModel read;
  AddDeckGearGroup(read);
  ReadInto(read, first, fv438);
  const std::vector<uint8_t> again = Written(read, fv438);
  ASSERT_EQ(again.size(), first.size());
  const auto differs = std::mismatch(first.begin(), first.end(), again.begin());
  EXPECT_EQ(differs.first, first.end()) << "byte " << (differs.first - first.begin()) << " of " << first.size();
}

// In the item's record the object's position follows the running length.
TEST(CraneLiftLink, AnObjectPositionOutsideTheCaseLiftsNothing) {
  TLiftCase written(6.5f);
  const std::vector<uint8_t> bytes = Written(written.Model, fv438);
  uint8_t pattern[8];
  const float running = written.Item->RunningLength();
  const int32_t position = 1;
  std::memcpy(pattern, &running, 4);
  std::memcpy(pattern + 4, &position, 4);
  const auto found = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
  ASSERT_NE(found, bytes.end());
  ASSERT_EQ(std::search(found + 1, bytes.end(), pattern, pattern + 8), bytes.end());
  const size_t at = static_cast<size_t>(found - bytes.begin()) + 4;
  for (int32_t bad : {2, 1000, -5}) {
    std::vector<uint8_t> damaged = bytes;
    std::memcpy(&damaged[at], &bad, 4);
    TLoadingModel read;
    AddDeckGearGroup(read);
    ReadInto(read, damaged, fv438);
    TNavoLoadCase& lc = *read.List.GetLoadCase(read.List.NumberOfLoadCases() - 1);
    TNavoLoadCaseItem* item = CraneItemOf(lc);
    ASSERT_NE(item, nullptr) << bad;
    EXPECT_EQ(item->GeneralCargoObject(), nullptr) << bad;
    EXPECT_FALSE(read.List.Notices().Empty()) << bad;
  }
}

TEST(CraneLiftLink, ACopiedCaseLiftsItsOwnObject) {
  TLiftCase original;
  TNavoLoadCase* copy = original.Case->Copy();
  TNavoLoadCaseItem* item = CraneItemOf(*copy);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(copy->NumberOfGeneralCargoObjects(), 2);
  EXPECT_EQ(item->GeneralCargoObject(), copy->HookedCargo(copy->GetGeneralCargoObject(1)));
  EXPECT_EQ(copy->CargoOwner().NumberOfLiftingItems(*copy->GetGeneralCargoObject(1)), 1);
  EXPECT_EQ(original.Case->CargoOwner().NumberOfLiftingItems(*original.Lifted), 1);
  // The original gone, the copy's item still holds something that exists.
  original.Case->DeleteGeneralCargoObject(original.Lifted);
  EXPECT_EQ(item->GeneralCargoObject(), copy->HookedCargo(copy->GetGeneralCargoObject(1)));
  EXPECT_FLOAT_EQ(item->Weight(), 8.0f);
}

}  // namespace
}  // namespace navo
