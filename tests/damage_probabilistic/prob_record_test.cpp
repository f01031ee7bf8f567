// The record of the probabilistic damage stability at every gate: written, read and
// written again it is the same bytes; old versions keep what they can hold; hostile
// records are refused or repaired, never followed.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "damage_probabilistic/prob_fixture.h"
#include "model/model_reading.h"

namespace navo {
namespace {

using probtest::TProbModel;

std::vector<uint8_t> Bytes(const TNavoFileBuffer& B) { return {B.ValidBytes().begin(), B.ValidBytes().end()}; }

// Head and tail go into one buffer in the order in which Load reads them back. No file version is
// passed here or to Load: it comes from the ship behind the host, so a test must call
// Ship.SetFileVersion before saving.
std::vector<uint8_t> Save(const TNavoProbDamageStability& P, bool Loadicator = false) {
  TNavoFileBuffer b;
  P.SaveHead(b);
  P.SaveTail(b, Loadicator);
  return Bytes(b);
}

void Load(TNavoProbDamageStability& P, const std::vector<uint8_t>& Data) {
  TNavoFileBuffer b;
  b.Add(std::span<const uint8_t>(Data));
  // Reading has to begin at the first byte just added, so Reset stands between filling the buffer
  // and LoadHead.
  b.Reset();
  P.LoadHead(b);
  P.LoadTail(b);
}

// The values differ from what a reader falls back to, so a lost field shows: N1 is 120 here, while
// a version that does not store it reads back 60.
void Fill(TProbModel& m) {
  m.Prob.Preferences().N1 = 120;
  m.Prob.Preferences().HopperContents.push_back({m.Tanks[3], 12.5f});
  m.Prob.DraftSettings(fdSummer).GM = 1.25f;
  TNavoProbDamageCase& a = m.Case(2, 1, 1, 2, {m.Tanks[2]});
  TProbModel::Solve(a, 0.625f);
  // This case gets no solution of its own. The 0.625 that the test later reads from it can only
  // come through its parent, which must stand earlier in the list to be accepted on reading.
  m.Case(3, 2, 2, 1, {m.Tanks[2]}).SetParentCase(&a);
  m.Prob.AddZone(hhStarboard, 0, 50).AddTank(m.Tanks[1], 3, 1, 9);
  m.Prob.AddCase(hhStarboard).SetSpan(1, 1, 1, 1);
  m.Prob.NeedsRecalculate = true;
  m.Prob.TotalTankVol = 1234;
  TNavoProbDamageMinorDamageSet& minor = m.Prob.NewMinorDamageSet();
  minor.SetAftBoundary(10);
  minor.SetForwardBoundary(30);
  minor.SetOuterBoundary(8);
  minor.SetSide(csStarboard);
  TNavoProbDamageCase& bottom = minor.AddDamage(hhStarboard);
  bottom.SetExtents(12, 19.5f, -8, -4.5f);
  bottom.SetSpan(1, 0, 0, 0);
  bottom.AddTank(m.Tanks[4]);
  TProbModel::Solve(bottom, 0.5f);
}

TEST(ProbDamageRecord, EveryGateReadsBackToTheSameBytes) {
  for (TNavoFileVersion v : {fv320, fv325, fv331, fv350, fv351, fv355, fv357, fv358, fv363, fv377, fv384, fv401,
                             fv430, fv431, fv434, fv436, fv438, CurrentFileVersion}) {
    TProbModel m;
    m.Ship.SetFileVersion(v);
    Fill(m);
    const std::vector<uint8_t> first = Save(m.Prob);
    // The reader shares the model's host, so tanks named in the record resolve to the same objects
    // and can be compared by pointer with m.Tanks.
    TNavoProbDamageStability read(&m.Host);
    Load(read, first);
    EXPECT_TRUE(read.Warnings().empty()) << v << ": " << (read.Warnings().empty() ? "" : read.Warnings()[0]);
    // What version v cannot hold is already gone from the first save, so equal bytes alone do not
    // prove that a field was kept. The checks below do that for chosen fields.
    EXPECT_EQ(Save(read), first) << "version " << v;
    ASSERT_EQ(read.Cases(hhPort).size(), 2u);
    EXPECT_EQ(read.Cases(hhPort)[1]->ParentCase(), read.Cases(hhPort)[0].get());
    EXPECT_FLOAT_EQ(read.Cases(hhPort)[1]->S_Factor(fdSummer, 0), 0.625f);
    // SetSpan(3, 2, 2, 1) starts at zone 3 and covers two zones, hence 3-4, followed by K = 2 and
    // M = 1.
    EXPECT_EQ(read.Cases(hhPort)[1]->GetDescription(), "P3-4.2.1");
    EXPECT_EQ(read.Zones(hhStarboard)[0]->GetTank(0), m.Tanks[1]);
    EXPECT_EQ(read.Preferences().N1, v >= fv377 ? 120 : 60);
    // the stored angles are written back; the solve takes its twelve
    EXPECT_EQ(read.Preferences().Angles.size(), 7u);
    // minor damage sets from fv431, their box and side from fv434
    ASSERT_EQ(read.MinorDamages().size(), v >= fv431 ? 1u : 0u);
    if (v >= fv431) {
      const TNavoProbDamageMinorDamageSet& minor = *read.MinorDamages()[0];
      EXPECT_EQ(minor.Description(), "Zone 1");
      EXPECT_EQ(minor.ForwardBoundary(), 30.0f);
      // A set read from fv431 has no stored side and comes back as csCenter, while its forward
      // boundary is expected to be 30 there too.
      EXPECT_EQ(minor.Side(), v >= fv434 ? csStarboard : csCenter);
      ASSERT_EQ(minor.NumberOfStarboardDamages(), 1);
      EXPECT_EQ(minor.Damages(hhStarboard)[0]->GetTank(0), m.Tanks[4]);
      EXPECT_FLOAT_EQ(minor.Damages(hhStarboard)[0]->S_Factor(fdSummer, 0), 0.5f);
    }
    EXPECT_EQ(ProbabilisticSolveAngles().size(), 12u);
  }
}

TEST(ProbDamageRecord, PassengerShipBelow377IsWrittenAsCargo) {
  TProbModel m;
  ASSERT_TRUE(m.Prob.SetVesselType(fvPassenger));
  m.Ship.SetFileVersion(fv376);
  TNavoProbDamageStability read(&m.Host);
  Load(read, Save(m.Prob));
  EXPECT_EQ(read.VesselType(), fvCargo);
  // Writing as cargo changes only the bytes. The model that was saved must still be a passenger
  // ship.
  EXPECT_EQ(m.Prob.VesselType(), fvPassenger);
  m.Ship.SetFileVersion(fv377);
  Load(read, Save(m.Prob));
  EXPECT_EQ(read.VesselType(), fvPassenger);
}

TEST(ProbDamageRecord, LoadingComputerFileKeepsZonesOnly) {
  TProbModel m;
  Fill(m);
  TNavoProbDamageStability read(&m.Host);
  Load(read, Save(m.Prob, true));
  EXPECT_EQ(read.Zones(hhPort).size(), 6u);
  EXPECT_TRUE(read.Cases(hhPort).empty());
  EXPECT_TRUE(read.Cases(hhStarboard).empty());
}

// Two port cases written by hand after an empty head: the second case's record ends
// with its parent number, before it the extents and the side byte.
class HostileCases : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoProbDamageCase& a = M.Case(2, 1, 1, 1, {M.Tanks[2]});
    M.Case(3, 1, 1, 1, {M.Tanks[2]}).SetParentCase(&a);
    TNavoFileBuffer head;
    M.Prob.SaveHead(head);
    Head = Bytes(head);
    for (const auto& c : M.Prob.Cases(hhPort)) {
      TNavoFileBuffer b;
      // The index is set before each record is written, so the first case already has index 0 when
      // the second, which names it as parent, is saved. Parent numbers count from 0, which is why
      // 1 means the second case itself below.
      c->TmpIndex = 0;
      c->SaveBinary(b);
      Records.push_back(Bytes(b));
    }
  }
  // Joins the saved head to hand-written counts and the two case records. PortZones is the first
  // count after the head; no zone data ever follows it, so any value but 0 promises zones that are
  // not there.
  std::vector<uint8_t> Tail(int32_t PortZones = 0) {
    std::vector<uint8_t> out = Head;
    const auto add = [&out](int32_t v) {
      uint8_t b[4];
      std::memcpy(b, &v, 4);
      out.insert(out.end(), b, b + 4);
    };
    add(PortZones);
    add(0);
    add(2);
    for (const auto& r : Records) out.insert(out.end(), r.begin(), r.end());
    add(0);
    add(0);
    return out;
  }
  // Overwrites bytes of the second record, counted back from its end. The last 13 bytes are the
  // side (1), X1 and X2 (4 each) and the parent number (4), so the offsets are 13, 12 and 4. Size
  // must not exceed FromEnd, or the copy runs past the record.
  void Patch(size_t FromEnd, const void* Value, size_t Size) {
    std::memcpy(Records[1].data() + Records[1].size() - FromEnd, Value, Size);
  }
  TProbModel M;
  std::vector<uint8_t> Head;
  std::vector<std::vector<uint8_t>> Records;
};

TEST_F(HostileCases, ParentMustBeAnEarlierUniqueCase) {
  for (int32_t parent : {1, 2, 7, -2, 1000000000}) {  // itself, forward, past the end, negative
    // Each pass overwrites the same four bytes, so no earlier parent number is left behind.
    Patch(4, &parent, 4);
    TNavoProbDamageStability read(&M.Host);
    Load(read, Tail());
    ASSERT_EQ(read.Cases(hhPort).size(), 2u) << parent;
    EXPECT_EQ(read.Cases(hhPort)[1]->ParentCase(), nullptr) << parent;
    EXPECT_FALSE(read.Warnings().empty());
    read.Cases(hhPort)[1]->Delete();  // no circle, no dangling entry
    EXPECT_EQ(read.Cases(hhPort).size(), 1u);
  }
}

TEST_F(HostileCases, SideAndExtentsAreRepaired) {
  const uint8_t side = 9;
  Patch(13, &side, 1);
  // The extents are stored in reverse order. They must come back swapped to 20 and 80, not
  // dropped.
  const float x[] = {80, 20};
  Patch(12, x, 8);
  TNavoProbDamageStability read(&M.Host);
  Load(read, Tail());
  ASSERT_EQ(read.Cases(hhPort).size(), 2u);
  const TNavoProbDamageCase& c = *read.Cases(hhPort)[1];
  EXPECT_EQ(c.DamageSide(), hhPort);
  EXPECT_EQ(c.X1(), 20.0f);
  EXPECT_EQ(c.X2(), 80.0f);
  EXPECT_GE(read.Warnings().size(), 2u);
}

TEST_F(HostileCases, HugeCountsAreRefused) {
  TNavoProbDamageStability read(&M.Host);
  EXPECT_THROW(Load(read, Tail(1000000000)), TNavoModelReadError);
  std::vector<uint8_t> cut = Tail();
  // The last 8 bytes are the two closing zero counts, so cutting 30 also takes 22 bytes from the
  // case records before them. The test accepts either an exception or a quiet stop, as long as no
  // extra case appears.
  cut.resize(cut.size() - 30);
  TNavoProbDamageStability partial(&M.Host);
  try {
    Load(partial, cut);  // ends early: what was read stays
  } catch (const TNavoModelReadError&) {
  }
  EXPECT_LE(partial.Cases(hhPort).size(), 2u);
}

TEST(ProbDamageRecord, SettingsOutOfRangeAreClampedWithAWarning) {
  TProbModel m;
  m.Prob.Preferences().Decimals = -5;
  m.Prob.Preferences().N2 = -3;
  m.Prob.Preferences().HopperDensities[2].HopperDensity = -1;
  m.Prob.Preferences().ReportSide = static_cast<TNavoHydrostaticsHeel>(9);
  m.Prob.DraftSettings(fdPartial).Draft = std::numeric_limits<float>::quiet_NaN();
  TNavoProbDamageStability read(&m.Host);
  Load(read, Save(m.Prob));
  // A bad value is not always moved to the nearest limit: -5 decimals become 5 and a density of -1
  // becomes 1, while N2 goes from -3 to 0. Each of the five bad settings has to leave a warning.
  EXPECT_EQ(read.Preferences().Decimals, 5);
  EXPECT_EQ(read.Preferences().N2, 0);
  EXPECT_EQ(read.Preferences().HopperDensities[2].HopperDensity, 1.0f);
  EXPECT_EQ(read.Preferences().ReportSide, hhPort);
  EXPECT_EQ(read.DraftSettings(fdPartial).Draft, 0.0f);
  EXPECT_FALSE(read.DraftSettings(fdPartial).Initialized);
  EXPECT_GE(read.Warnings().size(), 5u);
}

}  // namespace
}  // namespace navo
