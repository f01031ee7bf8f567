// The loading-conditions file: a file written by hand with a light-ship, a tank and a
// fixed item merged into models with and without its tank, a file brought back into its
// own model, the writer read back and written again, and damaged files refused whole,
// in any language.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "exchange_bytes.h"
#include "foundation/file_versions.h"
#include "loading/exchange/load_case_file.h"
#include "loading/loading_fixture.h"
#include "support/hostile_translation.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using exchangetest::TBytes;
using exchangetest::WeightItemBytes;
using loadtest::TLoadingModel;

// The version after the newest this build writes.
constexpr uint8_t kLaterVersion = static_cast<uint8_t>(CurrentFileVersion) + 1;

// What the hand-written file may be given wrong.
struct TLcFileParts {
  uint8_t Version = static_cast<uint8_t>(fv438);
  int32_t GroupCount = 1;
  int32_t CaseCount = 1;
  int32_t TankItemKind = ltTank;
  int32_t Envelope = leSea;
  int32_t TankIndex = 0;
  T3DCoordinate DeckCentre{60, 0, 12};
  float DeckWeight = 300;
  float DeckAft = 50;
};

// An item at fv438 (no crane fields): description, kind, group, density, free-surface
// mode and moment, sources, centre, weight, ends, locked, and for a fixed item whether it
// places a moveable object.
TBytes LcItemBytes(const std::string& Description, int32_t Kind, int32_t Group, std::vector<int32_t> Sources,
                   T3DCoordinate Centre, float Weight, float Aft, float Forward) {
  TBytes b;
  b.Text(Description).Int(Kind).Int(Group).Float(1.025f).Int(0).Float(0.0f);
  b.Int(static_cast<int32_t>(Sources.size()));
  for (int32_t s : Sources) b.Int(s);
  b.Float(Centre.X).Float(Centre.Y).Float(Centre.Z).Float(Weight).Float(Aft).Float(Forward).Bool(false);
  if (Kind == ltFixed) b.Bool(false);
  return b;
}

TBytes LcFileBytes(const TLcFileParts& P = {}) {
  TBytes b;
  b.Byte(P.Version);
  // Weight groups: "Ballast", not of the light ship, void spaces.
  b.Int(P.GroupCount);
  b.Text("Ballast").Int(0x00FF00).Bool(false).Bool(true).Int(pdVoid).Float(0.95f).Int(wtNormal).Bool(true).Bool(false);
  // Tanks, by name.
  b.Int(1).Text("Ballast").Text("WB1").Text("").Bool(true);
  b.Int(0);  // weight items
  b.Int(0);  // general cargo models
  b.Int(P.CaseCount);
  b.Text("Departure").Int(-1).Bool(true).Bool(false).Bool(true);  // silhouette, active, locked, default
  b.Bool(true).Int(0).Bool(true);                                  // light-ship details, overflow, spoil
  b.Bool(false).Float(0).Float(0).Float(0).Int(0);                 // wave
  b.Bool(true).Bool(false).Int(-1).Int(P.Envelope);                // multiple cases, criteria, envelope
  b.Int(0).Int(0);                                                 // containers, cargo objects
  b.Int(3);
  b.Append(LcItemBytes("Light ship", ltLightShip, -1, {0}, {50, 0, 5}, 2000, 0, 100));
  b.Append(LcItemBytes("WB1", P.TankItemKind, 0, {P.TankIndex}, {5, 2, 1}, 100, 0, 10));
  b.Append(LcItemBytes("Deck cargo", ltFixed, 0, {}, P.DeckCentre, P.DeckWeight, P.DeckAft, 70));
  return b;
}

// The model the file was made for: groups "Light ship" and "Ballast", the tank "  wb1 ".
void SetUpLcModel(TLoadingModel& M, bool WithTank) {
  M.Host.AddGroup("Light ship", true);
  M.Host.AddGroup("Ballast", false);
  if (WithTank) M.Host.AddBoxTank(0, 10, 0, 10, 0, 5, 1.0f, 1.025f, 1)->SetDescription("  wb1 ");
}

TNavoExchangeResult ReadLc(TLoadingModel& M, const TBytes& Bytes) {
  TNavoFileBuffer buffer;
  Bytes.Into(buffer);
  return ReadLoadCaseFile(M.List, buffer);
}

TEST(LoadCaseFile, AHandWrittenFileMergesByName) {
  TLoadingModel m;
  SetUpLcModel(m, true);
  m.Host.Changed = false;
  const TNavoExchangeResult result = ReadLc(m, LcFileBytes());
  ASSERT_EQ(result.Status, TNavoExchangeStatus::Done) << result.Message;
  EXPECT_EQ(result.Added, 1);
  EXPECT_TRUE(result.Warnings.empty());
  EXPECT_TRUE(m.Host.Changed);
  EXPECT_EQ(m.Host.Groups.size(), 2u);  // "Ballast" matched
  ASSERT_EQ(m.List.NumberOfLoadCases(), 1);
  TNavoLoadCase& lc = *m.List.GetLoadCase(0);
  EXPECT_EQ(lc.Description(), "Departure");
  EXPECT_FALSE(lc.Active());
  EXPECT_FALSE(lc.Default());
  ASSERT_EQ(lc.Count(), 3);
  EXPECT_EQ(lc.GetItem(0)->LoadItemType(), ltLightShip);
  EXPECT_EQ(lc.GetItem(0)->LightshipFilter(), m.List.GetLightshipFilter(0));
  EXPECT_EQ(lc.GetItem(1)->LoadItemType(), ltTank);
  ASSERT_EQ(lc.GetItem(1)->NumberOfTanks(), 1);
  EXPECT_EQ(lc.GetItem(1)->GetTank(0), m.Host.Tanks[0].get());
  EXPECT_EQ(lc.GetItem(2)->LoadItemType(), ltFixed);
  EXPECT_EQ(lc.GetItem(2)->WeightGroup(), m.Host.Groups[1].get());
  EXPECT_EQ(lc.GetItem(2)->Weight(), 300.0f);
}

TEST(LoadCaseFile, AMissingTankIsNamedAndTheCaseStillComes) {
  TLoadingModel m;
  SetUpLcModel(m, false);
  const TNavoExchangeResult result = ReadLc(m, LcFileBytes());
  ASSERT_EQ(result.Status, TNavoExchangeStatus::Done) << result.Message;
  EXPECT_EQ(result.Warnings, (std::vector<std::string>{"Unable to locate tank WB1"}));
  ASSERT_EQ(m.List.NumberOfLoadCases(), 1);
  EXPECT_EQ(m.List.GetLoadCase(0)->GetItem(1)->NumberOfTanks(), 0);
}

TEST(LoadCaseFile, AFileBackInItsOwnModelAddsOnlyTheCases) {
  TLoadingModel m;
  SetUpLcModel(m, true);
  TNavoWeightItem* winch = m.List.NewWeightItem();
  winch->SetDescription("Winch");
  winch->SetWeightGroup(m.Host.Groups[1].get());
  ASSERT_EQ(ReadLc(m, LcFileBytes()).Added, 1);
  TNavoLoadCaseItem* item = m.List.GetLoadCase(0)->NewItem(ltWeightList);
  item->AddItem(winch);

  TNavoFileBuffer file;
  ASSERT_EQ(WriteLoadCaseFile(m.List, true, file).Status, TNavoExchangeStatus::Done);
  EXPECT_TRUE(file.Compressed());
  const TNavoExchangeResult again = ReadLoadCaseFile(m.List, file);
  ASSERT_EQ(again.Status, TNavoExchangeStatus::Done) << again.Message;
  EXPECT_EQ(m.List.NumberOfLoadCases(), 2);
  EXPECT_EQ(m.Host.Groups.size(), 2u);
  EXPECT_EQ(m.List.NumberOfWeightItems(), 1);
  const TNavoLoadCase& copy = *m.List.GetLoadCase(1);
  ASSERT_EQ(copy.Count(), 4);
  EXPECT_EQ(copy.GetItem(1)->GetTank(0), m.Host.Tanks[0].get());
  EXPECT_EQ(copy.GetItem(3)->GetWeightItem(0), winch);
}

TEST(LoadCaseFile, WrittenReadAndWrittenAgainIsTheSame) {
  TLoadingModel a;
  SetUpLcModel(a, true);
  ASSERT_EQ(ReadLc(a, LcFileBytes()).Added, 1);
  a.List.GetLoadCase(0)->SetLocked(true);
  TNavoFileBuffer unlockedOnly;
  EXPECT_EQ(WriteLoadCaseFile(a.List, false, unlockedOnly).Status, TNavoExchangeStatus::NothingToDo);
  EXPECT_EQ(unlockedOnly.Count(), 0);

  test::ScratchFolder scratch("load_case_file");
  ASSERT_EQ(ExportLoadCases(a.List, true, scratch.Path() / "cases.xyz").Status, TNavoExchangeStatus::Done);
  TLoadingModel b;
  SetUpLcModel(b, true);
  ASSERT_EQ(ImportLoadCases(b.List, scratch.Path() / "cases.lc").Added, 1);
  EXPECT_TRUE(b.List.GetLoadCase(0)->Locked());
  TNavoFileBuffer first, second;
  WriteLoadCaseFile(a.List, true, first);
  WriteLoadCaseFile(b.List, true, second);
  first.Decompress();
  second.Decompress();
  const std::vector<uint8_t> one(first.ValidBytes().begin(), first.ValidBytes().end());
  const std::vector<uint8_t> two(second.ValidBytes().begin(), second.ValidBytes().end());
  EXPECT_EQ(one, two);
  ASSERT_GT(one.size(), 5u);
  // No tank of it is full: of the version the version before reads.
  EXPECT_EQ(one[0], static_cast<uint8_t>(fv438));
}

// The file keeps which tanks are full: imported into a model where the same tank holds
// more (permeability 0.98 where it was 0.95, as a higher precision cuts more of the hull),
// a tank typed full is full of it, and one typed half holds what it held.
TEST(LoadCaseFile, ATankTypedFullComesInFullOfTheTankAsItIsThere) {
  TLoadingModel from, to;
  from.Host.AddBoxTank(0, 10, 0, 10, 0, 5, 0.95f, 1.025f)->SetDescription("WB1");
  to.Host.AddBoxTank(0, 10, 0, 10, 0, 5, 0.98f, 1.025f)->SetDescription("WB1");
  TNavoLoadCase& lc = *from.List.NewLoadCase();
  for (const float fill : {100.0f, 50.0f}) {
    TNavoLoadCaseItem* item = lc.NewItem(ltTank);
    item->AddItem(from.Host.Tanks[0].get());
    item->SetFillPercentage(fill);
  }
  TNavoFileBuffer file;
  ASSERT_EQ(WriteLoadCaseFile(from.List, true, file).Status, TNavoExchangeStatus::Done);
  ASSERT_EQ(ReadLoadCaseFile(to.List, file).Added, 1);
  const TNavoLoadCase& read = *to.List.GetLoadCase(0);
  ASSERT_EQ(read.Count(), 3);
  TNavoLoadCaseItem& full = *read.GetItem(1);
  TNavoLoadCaseItem& half = *read.GetItem(2);
  EXPECT_TRUE(full.FilledFull());
  EXPECT_EQ(full.TankProperties().FillPercentage, 100.0f);
  EXPECT_NEAR(full.Weight(), 10 * 10 * 5 * 0.98 * 1.025, 0.01);
  EXPECT_FALSE(half.FilledFull());
  EXPECT_NEAR(half.Weight(), 10 * 10 * 5 * 0.95 * 1.025 / 2, 0.01);
}

TEST(LoadCaseFile, DamagedFilesAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* What;
    TBytes Bytes;
  };
  std::vector<Case> cases{
      {"a later version", LcFileBytes({.Version = kLaterVersion})},
      {"group count 2^31-1", LcFileBytes({.GroupCount = 2147483647})},
      {"group count -3", LcFileBytes({.GroupCount = -3})},
      {"case count 2^31-1", LcFileBytes({.CaseCount = 2147483647})},
      {"case count -3", LcFileBytes({.CaseCount = -3})},
      {"item kind 200", LcFileBytes({.TankItemKind = 200})},
      {"envelope 0x105", LcFileBytes({.Envelope = 0x105})},
      {"tank 7 of a table of one", LcFileBytes({.TankIndex = 7})},
      {"weight NaN", LcFileBytes({.DeckWeight = nan})},
      {"weight infinite", LcFileBytes({.DeckWeight = -inf})},
      {"centre NaN", LcFileBytes({.DeckCentre = {60, nan, 12}})},
      {"centre infinite", LcFileBytes({.DeckCentre = {60, 0, inf}})},
      {"aft end NaN", LcFileBytes({.DeckAft = nan})},
  };
  const TBytes whole = LcFileBytes();
  for (size_t n = 0; n < whole.Data.size(); n += 7) cases.push_back({"cut short", whole.Cut(n)});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.What << " (" << c.Bytes.Data.size() << " bytes)");
    TLoadingModel m;
    SetUpLcModel(m, true);
    m.Host.Changed = false;
    const int32_t members = m.Host.Groups[1]->Count();
    const TNavoExchangeResult result = ReadLc(m, c.Bytes);
    EXPECT_EQ(result.Status, TNavoExchangeStatus::Refused);
    EXPECT_FALSE(result.Message.empty());
    EXPECT_EQ(m.List.NumberOfLoadCases(), 0);
    EXPECT_EQ(m.List.NumberOfWeightItems(), 0);
    EXPECT_EQ(m.Host.Groups.size(), 2u);
    EXPECT_EQ(m.Host.Groups[1]->Count(), members);
    EXPECT_FALSE(m.Host.Changed);
  }
  TLoadingModel m;
  SetUpLcModel(m, true);
  EXPECT_NE(ReadLc(m, LcFileBytes({.Version = kLaterVersion})).Message.find("later version"), std::string::npos);
}

// A setting out of its range is refused by what was read, not by how its notice reads:
// in a language whose notices say it otherwise, the file is refused with the notice of
// the value read (strength envelope 5), and a sound file still comes in.
TEST(LoadCaseFile, AnUnknownSettingIsRefusedInAnyLanguage) {
  const test::TScopedTranslation language([](int32_t Number) { return "<" + std::to_string(Number) + "|%1>"; });
  TLoadingModel damaged;
  SetUpLcModel(damaged, true);
  const TNavoExchangeResult result = ReadLc(damaged, LcFileBytes({.Envelope = 0x105}));
  EXPECT_EQ(result.Status, TNavoExchangeStatus::Refused);
  EXPECT_NE(result.Message.find("<5510|5>"), std::string::npos) << result.Message;
  EXPECT_EQ(damaged.List.NumberOfLoadCases(), 0);
  TLoadingModel sound;
  SetUpLcModel(sound, true);
  EXPECT_EQ(ReadLc(sound, LcFileBytes()).Status, TNavoExchangeStatus::Done);
}

}  // namespace
}  // namespace navo
