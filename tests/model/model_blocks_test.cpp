// The blocks of the subsystems the model keeps empty (tanks, framework, load cases,
// resistance, damage stability, oil outflow, loading-computer data): a new model's
// record ends with each block's empty form, built here field by field from the block
// layouts, at every version; such files read back and write again unchanged; files
// of earlier builds, which held a tag in place of each block, still open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace navo {
namespace {

using test::Bytes;

// Little-endian fields as the file buffer writes them.
class Expected {
 public:
  Expected& B(bool Value) {
    FBytes.push_back(Value ? 1 : 0);
    return *this;
  }
  Expected& I(int32_t Value) { return Raw(&Value, 4); }
  Expected& F(float Value) { return Raw(&Value, 4); }
  Expected& Fs(std::initializer_list<float> Values) {
    I(static_cast<int32_t>(Values.size()));
    for (float v : Values) F(v);
    return *this;
  }
  Expected& S(const std::string& Text) {
    I(static_cast<int32_t>(Text.size()));
    return Raw(Text.data(), static_cast<int32_t>(Text.size()));
  }
  Expected& Then(const Expected& Other) {
    FBytes.insert(FBytes.end(), Other.FBytes.begin(), Other.FBytes.end());
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return FBytes; }

 private:
  Expected& Raw(const void* Data, int32_t Size) {
    const auto* p = static_cast<const uint8_t*>(Data);
    FBytes.insert(FBytes.end(), p, p + Size);
    return *this;
  }
  std::vector<uint8_t> FBytes;
};

// ---- The empty blocks, from their layouts ----

// Base arrangement block with no views; Tank adds the dashed-lines flag.
Expected Arrangement(int v, bool ShowLegend, bool Tank) {
  Expected e;
  e.B(false).B(true);                 // grayscale, hull
  if (v >= fv341) e.B(true);          // optimise text
  if (v >= fv342) e.I(0);             // layout: default
  if (v >= fv351) e.B(ShowLegend);
  if (Tank && v <= fv322) e.B(true);  // dashed lines inside the block
  e.I(0);                             // views
  if (Tank && v >= fv323) e.B(true);  // dashed lines after it
  return e;
}

Expected Framework() { return Expected().I(0); }

Expected TankList(int v) {
  Expected e;
  e.B(true).B(true).B(true).B(true);  // tanks, sounding pipes, transparent, names
  if (v <= fv313) e.I(0);             // old weight groups
  if (v >= fv333) e.I(0);             // external tanks
  e.I(0);                             // tanks
  if (v < fv321) return e;
  if (v <= fv325) e.I(0);  // old tank connections
  return e.Then(Arrangement(v, true, true));
}

Expected LoadCases(int v) {
  Expected e;
  for (int i = 0; i < 5; ++i) e.B(true);
  if (v >= fv323) e.B(true).B(true).B(true);
  if (v >= fv384) e.B(true);
  e.Fs({0, 2, 5, 10, 15, 20, 30, 40, 50, 60}).B(true);  // heel angles, shift of COG
  if (v >= fv336) e.B(false);
  if (v >= fv343) e.B(false);  // stability limits
  if (v >= fv347) {
    e.I(1);  // hopper stability: added weight
    if (v <= fv402) e.I(1);
  }
  e.I(0);  // heel side: auto
  if (v <= fv418) e.I(0);
  if (v >= fv419) e.B(true);  // free trim
  if (v >= fv425) e.I(0);     // hopper calculations
  if (v >= fv311) {
    if (v >= fv323) {
      e.Then(Arrangement(v, false, false));  // containers
      if (v >= fv350) e.F(0.013f).F(0.027f).F(0.027f).F(0.186f);
      if (v <= fv351) e.I(0);  // old containers
      e.I(0);                  // bays
      e.Then(Arrangement(v, false, false));  // general cargo
      if (v == fv350) e.I(0);
      if (v >= fv351) e.F(7.86f).I(-1);
      if (v <= fv351) e.I(0);  // old cargo objects
      e.I(0);                  // holds
    }
    if (v >= fv334) {
      e.I(0);  // cranes
      if (v >= fv401) e.I(0);  // A-frames
      e.Then(Arrangement(v, true, false));
    }
    if (v >= fv346) e.I(1).S("Lightship").B(true);  // the default light-ship definition
    if (v >= fv351) e.I(0);  // object lists
    if (v >= fv379) e.I(0);  // profile view
    if (v >= fv380) {
      e.I(7);  // the seven built-in cargo models, box to hemisphere, without descriptions
      for (int type = 1; type <= 7; ++type) e.I(type).S("");
    }
    e.I(0);                  // weight items
  }
  return e.I(0);  // load cases
}

Expected Resistance(int v, float Draft) {
  Expected e;
  e.F(0).F(20).F(1);
  if (v >= fv313) e.I(0).B(true).I(1);
  e.B(true).F(15).F(Draft);
  for (int i = 0; i < 11; ++i) e.F(0);  // trim .. wetted surface
  e.I(2).B(true).F(15).F(0).F(0).B(false);  // stern, entrance angle, transom
  e.I(0).F(0).I(0).F(0).F(0.5f).F(1.27f).I(4).F(0);  // skegs, propellers, shafts
  e.I(1).F(0).I(0).F(0).I(0).F(0).I(0).F(0).F(0).I(0);  // rudders .. thrusters
  for (int i = 0; i < 6; ++i) e.F(0);
  e.B(false);
  if (v >= fv439) e.F(0);  // the waterplane's centre
  const int methods = v >= fv313 ? 5 : 4;
  for (int i = 0; i < methods; ++i) e.B(true).F(1);
  return e;
}

Expected ProbDamageDraft(int v) {
  Expected e;
  e.F(0).F(0).F(0).F(0).B(false).B(true).B(false).F(0).F(0).F(0).F(0);
  if (v > fv355) e.F(0).F(0).F(0).F(0);
  return e;
}

Expected ProbDamage(int v) {
  Expected e;
  e.I(1).I(v < fv331 ? 0 : 1);  // SOLAS 2009; coarse compartments
  if (v > fv430) e.B(true);
  e.I(0).I(10).I(1000).B(true).B(true).B(true).Fs({0, 5, 10, 20, 30, 40, 50}).B(true).I(5);
  if (v >= fv325) e.I(1);  // report side: port
  if (v >= fv355) {
    e.I(2).F(0);  // overflow at maximum level, hopper weight
    if (v > fv357) {
      e.I(7);
      for (int i = 0; i < 7; ++i) {
        e.F(1.0f + 0.2f * static_cast<float>(i));
        if (v > fv435) e.F(0);
        e.B(true).F(0).F(0).F(0).F(0).F(0).F(0).F(0).F(0).F(0);
        if (v >= fv384) e.F(0).F(0).B(false);
        if (v > fv400) e.F(0);
      }
    } else {
      e.F(1.0f);
    }
    if (v > fv355) {
      e.I(1).F(0).F(0).F(0).F(0);
      if (v > fv400) e.F(0);
    }
    if (v >= fv363) {
      e.B(true);
      if (v > fv401) e.I(0);
      e.I(0);  // hoppers
      if (v >= fv377) e.I(60).I(0).I(-1).F(0);
    }
  }
  e.F(0).F(0).F(0).I(0);
  for (int i = 0; i < 3; ++i) e.Then(ProbDamageDraft(v));
  e.I(0).B(false);
  if (v >= fv325) e.B(false);
  if (v >= fv331) e.F(0);
  e.Then(Arrangement(v, true, true)).I(0).I(0).I(0).I(0);
  if (v >= fv431) e.I(0);
  return e;
}

Expected DamageStability(int v) {
  Expected e;
  e.B(false);  // no criteria
  if (v >= fv368) {
    e.I(0);  // bulkheads
    if (v >= fv372) {
      e.B(false).B(false);
      if (v >= fv382) {
        e.B(false).I(10);
        const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
        for (int t : types) e.I(t).F(t == 0 ? 0.75f : t == 2 ? 0.85f : 0.95f);
        if (v >= fv401) e.B(false);
      }
    }
  }
  e.B(false).Fs({0, 5, 10, 15, 20, 25, 30, 35, 40, 50}).F(1000).F(1000).F(1000).B(false);
  if (v >= fv378) e.B(false);
  if (v >= fv405) e.I(1);
  e.I(0).I(0).Then(Arrangement(v, true, true)).I(0).I(0).I(0);
  return e;
}

Expected OilOutflow(int v) {
  Expected e;
  e.F(1.0f).F(1.5f).F(2.0f).F(0.99f).F(1.0f).F(1.025f);
  if (v >= fv410) e.I(0).I(2);
  if (v >= fv417) e.B(false);
  if (v >= fv423) e.B(false);
  return e.I(0);
}

// The record's rows from the framework on, for a model without critical points, wind
// silhouettes and the like.
Expected Tail(int v, float Draft) {
  Expected e;
  if (v >= fv347) e.Then(Framework());
  e.Then(TankList(v));
  if (v >= fv321) e.I(0);  // critical points
  if (v >= fv310) e.I(0);  // wind silhouettes
  e.Then(LoadCases(v));
  if (v < fv312) return e;
  e.Then(Resistance(v, Draft));
  if (v < fv321) return e;
  e.Then(ProbDamage(v));
  if (v < fv362) return e;
  e.Then(DamageStability(v));
  if (v >= fv409) e.Then(OilOutflow(v));
  return e;
}

std::vector<uint8_t> Record(TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer);
  return Bytes(buffer);
}

bool EndsWith(const std::vector<uint8_t>& Record, const std::vector<uint8_t>& Tail) {
  return Record.size() >= Tail.size() && std::equal(Tail.begin(), Tail.end(), Record.end() - Tail.size());
}

// Offset of the first difference from the end, for the failure message.
size_t DifferenceFromEnd(const std::vector<uint8_t>& Record, const std::vector<uint8_t>& Tail) {
  for (size_t i = 1; i <= Tail.size() && i <= Record.size(); ++i)
    if (Record[Record.size() - i] != Tail[Tail.size() - i]) return i;
  return 0;
}

TEST(ModelBlocks, NewModelEndsWithTheEmptyBlocksAtEveryVersion) {
  ScopedHeadlessUi ui;
  for (int v = fv299; v <= CurrentFileVersion; ++v) {
    TNavoShip ship;
    ship.SetFileVersion(static_cast<TNavoFileVersion>(v));
    const std::vector<uint8_t> record = Record(ship);
    const std::vector<uint8_t> tail = Tail(v, 1.0f).Bytes();
    EXPECT_TRUE(EndsWith(record, tail)) << "version " << v << ": differs " << DifferenceFromEnd(record, tail)
                                        << " bytes from the end of " << tail.size();
  }
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(ModelBlocks, ResistanceDraftStartsAtTheProjectDraft) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.ProjectSettings().FProjectDraft = 2.5f;
  ship.ResistanceComponent().Clear(ship.ProjectSettings().ProjectDraft());
  EXPECT_TRUE(EndsWith(Record(ship), Tail(CurrentFileVersion, 2.5f).Bytes()));
}

TEST(ModelBlocks, EmptyBlocksReadBackAndWriteAgainUnchanged) {
  ScopedHeadlessUi ui;
  for (int v : {fv321, fv350, fv351, fv376, fv401, fv431, fv438, fv439, fv440}) {
    TNavoShip first, second;
    first.SetFileVersion(static_cast<TNavoFileVersion>(v));
    const std::vector<uint8_t> record = Record(first);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(record));
    ASSERT_TRUE(second.LoadBinary(buffer)) << v;
    EXPECT_EQ(Record(second), record) << v;
    EXPECT_TRUE(second.Edit().Notices().Empty()) << v;
  }
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(ModelBlocks, SettingsOfTheBlocksAreKept) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  first.TankList().FDisplay.FShowTransparent = false;
  first.TankList().TankArrangement().SetLayoutType(ltVertical);
  first.LoadCases().CalculationOptions().FAngles = {0, 10, 20};
  first.Loading().FGeneralCargoArrangement.FHeightHatches = 9.5f;
  first.ResistanceComponent().InputData().FLpp = 120.0f;
  first.ResistanceComponent().Kaper().SetCompare(false);
  first.ProbabilisticDamageStability().Preferences().HopperDensities.resize(2);
  first.ProbabilisticDamageStability().DraftSettings(fdSummer).Draft = 6.5f;
  ASSERT_TRUE(first.ProbabilisticDamageStability().SetVesselType(fvDredger));
  first.DamageStability().Preferences().SetBulkheads({10, 40, 70});
  first.ProbabilisticOilOutFlow().SetDepth(8.0f);
  const std::vector<uint8_t> record = Record(first);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_FALSE(second.TankList().FDisplay.FShowTransparent);
  EXPECT_EQ(second.TankList().TankArrangement().LayoutType(), ltVertical);
  EXPECT_EQ(second.LoadCases().CalculationOptions().FAngles, TFloatArray({0, 10, 20}));
  EXPECT_FLOAT_EQ(second.Loading().FGeneralCargoArrangement.FHeightHatches, 9.5f);
  EXPECT_FLOAT_EQ(second.ResistanceComponent().InputData().FLpp, 120.0f);
  EXPECT_FALSE(second.ResistanceComponent().Kaper().Compare());
  EXPECT_EQ(second.ProbabilisticDamageStability().Preferences().HopperDensities.size(), 2u);
  EXPECT_FLOAT_EQ(second.ProbabilisticDamageStability().DraftSettings(fdSummer).Draft, 6.5f);
  EXPECT_EQ(second.ProbabilisticDamageStability().VesselType(), 2);
  EXPECT_EQ(second.DamageStability().Preferences().Bulkheads(), TFloatArray({10, 40, 70}));
  EXPECT_FLOAT_EQ(second.ProbabilisticOilOutFlow().Depth(), 8.0f);
  EXPECT_EQ(Record(second), record);

  // Versions that cannot hold a value write their older form.
  first.SetFileVersion(fv375);
  TNavoShip third;
  TNavoFileBuffer old;
  first.SaveBinary(old);
  ASSERT_TRUE(third.LoadBinary(old));
  EXPECT_EQ(third.TankList().TankArrangement().LayoutType(), ltDefault);
  EXPECT_EQ(third.ProbabilisticDamageStability().VesselType(), 2);  // a dredger is known from 354
  first.SetFileVersion(fv353);
  TNavoShip fourth;
  TNavoFileBuffer older;
  first.SaveBinary(older);
  ASSERT_TRUE(fourth.LoadBinary(older));
  EXPECT_EQ(fourth.ProbabilisticDamageStability().VesselType(), 0);
  EXPECT_EQ(first.ProbabilisticDamageStability().VesselType(), 2);
}

TEST(ModelBlocks, ResistanceInputsFollowTheProjectUnits) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoSharedInputData& inputs = ship.ResistanceComponent().InputData();
  inputs.FLpp = 30.4801f;
  inputs.FAm = 0.304801f * 0.304801f * 10.0f;
  inputs.FEntranceAngle = 22.0f;
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  EXPECT_NEAR(inputs.FLpp, 100.0f, 1e-3f);
  EXPECT_NEAR(inputs.FAm, 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(inputs.FEntranceAngle, 15.0f);
}

// ---- Files of earlier builds ----

TEST(ModelBlocks, TaggedBlocksOfEarlierBuildsReadAsEmpty) {
  ScopedHeadlessUi ui;
  for (int v : {fv321, fv409, fv438}) {
    TNavoShip first;
    first.SetFileVersion(static_cast<TNavoFileVersion>(v));
    const std::vector<uint8_t> record = Record(first);
    const size_t tail = Tail(v, 1.0f).Bytes().size();
    // What an earlier build wrote: the same head, then a tag for each block.
    Expected old;
    if (v >= fv347) old.S("stand-in framework");
    old.S("stand-in tank list").I(0).I(0).S("stand-in load cases").S("stand-in resistance");
    old.S("stand-in probabilistic damage");
    if (v >= fv362) old.S("stand-in damage stability");
    if (v >= fv409) old.S("stand-in oil outflow");
    std::vector<uint8_t> earlier(record.begin(), record.end() - static_cast<std::ptrdiff_t>(tail));
    earlier.insert(earlier.end(), old.Bytes().begin(), old.Bytes().end());

    TNavoShip second;
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(earlier));
    ASSERT_TRUE(second.LoadBinary(buffer)) << v;
    EXPECT_EQ(Record(second), record) << v;  // saved again in the real layout
  }

  TNavoShip first, second;
  first.SetLoadicatorFile(true);
  first.SetLoadicatorIdentification("ID");
  std::vector<uint8_t> record = Record(first);
  const std::vector<uint8_t> saved = record;
  // The flag, the empty block and the identification.
  const std::vector<uint8_t> found = Expected().B(true).I(0).I(0).I(0).S("ID").Bytes();
  const std::vector<uint8_t> empty(found.begin(), found.begin() + 13);
  const auto at = std::search(record.begin(), record.end(), found.begin(), found.end());
  ASSERT_NE(at, record.end());
  const std::vector<uint8_t> tag = Expected().B(true).S("stand-in loading-computer data").Bytes();
  const auto offset = at - record.begin();
  record.erase(record.begin() + offset, record.begin() + offset + static_cast<std::ptrdiff_t>(empty.size()));
  record.insert(record.begin() + offset, tag.begin(), tag.end());
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_TRUE(second.LoadicatorFile());
  EXPECT_EQ(second.LoadicatorIdentification(), "ID");
  EXPECT_EQ(Record(second), saved);
  EXPECT_TRUE(ui->Shown.empty());
}

// ---- What the blocks cannot hold yet ----

// A new model's record with one field replaced by other bytes.
struct Changed {
  const char* what;
  size_t fromEnd;  // offset of the changed field, counted back from the record's end
  std::vector<uint8_t> bytes;
  bool read;
};

TEST(ModelBlocks, StoredItemsAreRefusedAndReferencesToNothingDropped) {
  ScopedHeadlessUi ui;
  TNavoShip model;
  const std::vector<uint8_t> record = Record(model);
  const size_t oil = OilOutflow(CurrentFileVersion).Bytes().size();
  const size_t tail = Tail(CurrentFileVersion, 1.0f).Bytes().size();
  const size_t tankList = tail - Framework().Bytes().size();  // the block's start, from the end
  const Changed rows[] = {
      {"an oil-outflow group index beyond the model's groups", 4, Expected().I(1).I(99).Bytes(), true},
      {"an oil-outflow group index naming no group", 4, Expected().I(1).I(-1).Bytes(), true},
      {"a selected load case", oil + 4, Expected().I(2).I(3).I(7).Bytes(), true},
      {"an external tank", tankList - 4, Expected().I(1).Bytes(), false},
      {"a tank", tankList - 8, Expected().I(1).Bytes(), false},
  };
  for (const Changed& row : rows) {
    std::vector<uint8_t> bytes(record.begin(), record.end() - static_cast<std::ptrdiff_t>(row.fromEnd));
    const size_t width = row.bytes.size() == 1 ? 1 : 4;
    bytes.insert(bytes.end(), row.bytes.begin(), row.bytes.end());
    bytes.insert(bytes.end(), record.end() - static_cast<std::ptrdiff_t>(row.fromEnd - width), record.end());
    TNavoShip reader;
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(bytes));
    ui->Shown.clear();
    EXPECT_EQ(reader.LoadBinary(buffer), row.read) << row.what;
    // The model shows nothing itself: its refusal goes to its edit object.
    EXPECT_TRUE(ui->Shown.empty()) << row.what;
    if (row.read) {
      EXPECT_TRUE(reader.Edit().Notices().Empty()) << row.what;
      EXPECT_EQ(Record(reader), record) << row.what;
    } else {
      // The refusal, and on its next line the reader's reason where it gives one.
      const std::vector<std::string> notices = test::TakeNotices(reader);
      ASSERT_EQ(notices.size(), 1u) << row.what;
      EXPECT_TRUE(notices[0].starts_with("Error reading from file!")) << row.what << ": " << notices[0];
    }
  }
}

}  // namespace
}  // namespace navo
