// The stored form of the solutions and of a case's damaged tanks across the file
// versions that changed them: narrow counts from 351, planes and levers from 355, the
// zero point and spare value up to 359, the spoil weight from 361, sets from 359.
#include <gtest/gtest.h>

#include "damage/damage_case.h"
#include "damage/damaged_barge.h"
#include "model/critical_point.h"
#include "model/model_reading.h"

namespace navo::test {
namespace {

// Saves damage solutions, solution sets and damage cases into a memory buffer and loads them back,
// checking byte counts, surviving values and the handling of bad data. The file version set on the
// ship selects the layout, so it must be the same when a buffer is written and when it is read.
// Record supplies the numbers, Fill puts two such records into a solution, and TRecordBarge
// provides the ship whose critical points the stored openings refer to. A written buffer is reset
// before loading, so that reading starts at its first byte.
TNavoDamageStabilityData Record(float Angle) {
  TNavoDamageStabilityData r;
  r.Angle = Angle;
  r.Trim = 0.25f;
  r.Draft = 4.5f;
  r.WaterlinePlane = {0, 0.1f, 1, -4.5f};
  r.GZ = 0.3f + Angle / 100;
  r.Displacement = 8200;
  r.WaterInflow = 12;
  r.SpoilWeight = 7;
  return r;
}

// Three critical points make the opening indices 0 to 2 valid, so 3 is the first one past the
// list. Barge is declared before Case because Case is built on its Host and has to be destroyed
// first.
struct TRecordBarge {
  TRecordBarge() {
    for (int32_t i = 0; i < 3; ++i) Barge.Ship.AddCriticalPoint()->FPointType = ctTankConnection;
  }
  TDamagedBarge Barge;
  TNavoDamageCase Case{&Barge.Host};
};

// A solved solution with two records and include-opening 2.
void Fill(TNavoDamageCaseSolution& S, TNavoShip& Ship) {
  S.SetSolved(true);
  S.SetHeelTo(hhStarboard);
  S.IncludeOpenings().push_back(Ship.GetCriticalPoint(2));
  S.SetEquilibrium(true, 4.4f, 0.1f, -3.5f, {0, 0.2f, 1, -4.4f});
  TNavoCrosscurvesData a, b;
  for (auto [d, angle] : {std::pair{&a, 0.0f}, std::pair{&b, -10.0f}}) {
    const TNavoDamageStabilityData r = Record(angle);
    d->Angle = r.Angle, d->Trim = r.Trim, d->Draft = r.Draft, d->WaterlinePlane = r.WaterlinePlane;
    d->GZ = r.GZ, d->Displacement = r.Displacement, d->WaterInflow = r.WaterInflow;
  }
  S.Add(a);
  S.Add(b);
  // The crosscurves data filled above gets no spoil weight, so it is set on the stored record.
  // Index 1 is the -10 degree record that the version test reads back.
  S.Record(1).SpoilWeight = 7;
}

// A record of 40 bytes holds ten 4-byte values: angle, trim, draught, four plane terms, GZ,
// displacement and inflow. The spoil weight makes it 44.
struct TVersionCase {
  TNavoFileVersion Version;
  int32_t Bytes;  // of the stored solution
  bool Levers;    // plane, GZ, displacement and inflow kept
  bool Spoil;
};

// For fv361 the sum is 36 + 2 * 44 = 124 bytes, of which 28 are the equilibrium: draught, trim,
// heel and plane, seven floats.
TEST(DamageSolutionRecord, EachVersionKeepsWhatItsLayoutHolds) {
  // Boolean, side, openings, equilibrium, count, records.
  const TVersionCase cases[] = {
      {fv350, 1 + 4 + 4 + 4 + 1 + 28 + 4 + 2 * 24, false, false},
      {fv351, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 24, false, false},
      {fv354, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 24, false, false},
      {fv355, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 56, true, false},
      {fv359, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 56, true, false},
      {fv360, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 40, true, false},
      {fv361, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 44, true, true},
      {fv438, 1 + 1 + 2 + 2 + 1 + 28 + 1 + 2 * 44, true, true},
  };
  for (const TVersionCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    TRecordBarge b;
    b.Barge.Ship.SetFileVersion(c.Version);
    TNavoDetDamageCaseSolution written(&b.Case);
    Fill(written, b.Barge.Ship);
    TNavoFileBuffer buffer;
    written.SaveBinary(buffer);
    EXPECT_EQ(buffer.Count(), c.Bytes);
    buffer.Reset();
    TNavoDetDamageCaseSolution read(&b.Case);
    read.LoadBinary(buffer);
    ASSERT_FALSE(buffer.Error());
    EXPECT_EQ(buffer.BytesLeft(), 0);
    EXPECT_TRUE(read.Solved());
    EXPECT_EQ(read.HeelTo(), hhStarboard);
    EXPECT_EQ(read.IncludeOpenings(), TNavoCriticalPoints{b.Barge.Ship.GetCriticalPoint(2)});
    EXPECT_TRUE(read.IgnoreOpenings().empty());
    EXPECT_FLOAT_EQ(read.AngleOfHeel(), -3.5f);
    ASSERT_EQ(read.NGZData(), 2);
    const TNavoDamageStabilityData& r = read.Stabilitydata()[1];
    EXPECT_FLOAT_EQ(r.Angle, -10);
    EXPECT_FLOAT_EQ(r.Draft, 4.5f);
    // Fill gave this record 0.3 - 10 / 100 = 0.2; a layout without levers leaves it at zero.
    EXPECT_FLOAT_EQ(r.GZ, c.Levers ? 0.2f : 0.0f);
    EXPECT_FLOAT_EQ(r.WaterInflow, c.Levers ? 12.0f : 0.0f);
    EXPECT_FLOAT_EQ(r.SpoilWeight, c.Spoil ? 7.0f : 0.0f);
    // Written again, the same bytes.
    TNavoFileBuffer again;
    read.SaveBinary(again);
    EXPECT_EQ(std::vector<uint8_t>(again.Data().begin(), again.Data().begin() + again.Count()),
              std::vector<uint8_t>(buffer.Data().begin(), buffer.Data().begin() + buffer.Count()));
  }
}

// An unsolved solution keeps its 4-byte S factor but no openings, equilibrium or records: 6 bytes
// in fv358, 5 in fv359.
TEST(DamageSolutionRecord, UnsolvedAndWithoutEquilibriumStoreLittle) {
  TRecordBarge b;
  TNavoProbDamageCaseSolution unsolved(&b.Case);
  unsolved.SetSFactor(0.5f);
  for (auto [version, bytes] : {std::pair{fv358, 1 + 1 + 4}, std::pair{fv359, 1 + 4}}) {
    b.Barge.Ship.SetFileVersion(version);
    TNavoFileBuffer buffer;
    unsolved.SaveBinary(buffer);
    EXPECT_EQ(buffer.Count(), bytes);
  }
  b.Barge.Ship.SetFileVersion(fv438);
  TNavoDetDamageCaseSolution solved(&b.Case);
  Fill(solved, b.Barge.Ship);
  // Without an equilibrium only its false flag is stored and the 28 bytes are left out, so the
  // size falls from 124 to 96.
  solved.SetEquilibrium(false, 0, 0, 0, {});
  TNavoFileBuffer buffer;
  solved.SaveBinary(buffer);
  EXPECT_EQ(buffer.Count(), 1 + 1 + 2 + 2 + 1 + 1 + 2 * 44);
}

TEST(DamageSolutionRecord, LimitsFailTheSaveAndHostileRecordsNeverReadOutside) {
  TRecordBarge b;
  TNavoDetDamageCaseSolution big(&b.Case);
  big.SetSolved(true);
  // One record more than a one-byte count can hold: 256 would wrap to 0, so the save throws. The
  // four-byte count of fv350 takes them.
  for (int32_t i = 0; i < 256; ++i) big.Add(TNavoCrosscurvesData{});
  TNavoFileBuffer buffer;
  EXPECT_THROW(big.SaveBinary(buffer), TNavoModelError);
  b.Barge.Ship.SetFileVersion(fv350);
  TNavoFileBuffer old;
  EXPECT_NO_THROW(big.SaveBinary(old));

  // Opening indices -1, 3 (past the list) and 1; a side of 7; a count the data cannot hold.
  b.Barge.Ship.SetFileVersion(fv438);
  TNavoFileBuffer hostile;
  hostile.Add(true);
  hostile.Add(uint8_t{7});
  hostile.Add(uint16_t{3});
  for (int16_t i : {-1, 3, 1}) hostile.Add(static_cast<uint16_t>(i));
  hostile.Add(false);
  hostile.Add(uint8_t{200});
  hostile.Reset();
  TNavoDetDamageCaseSolution read(&b.Case);
  // The unknown side becomes hhAuto and opening 1 is kept, but 200 announced records with no bytes
  // behind them leave the solution empty and unsolved, although its stored flag is true.
  read.LoadBinary(hostile);
  EXPECT_EQ(read.HeelTo(), hhAuto);
  EXPECT_EQ(read.IncludeOpenings(), TNavoCriticalPoints{b.Barge.Ship.GetCriticalPoint(1)});
  EXPECT_EQ(read.NGZData(), 0);
  EXPECT_FALSE(read.Solved());

  // A negative opening count is refused with an exception, unlike a bad opening index, which is
  // skipped.
  TNavoFileBuffer negative;
  negative.Add(true);
  negative.Add(uint8_t{1});
  negative.Add(static_cast<uint16_t>(int16_t{-5}));
  negative.Reset();
  EXPECT_THROW(read.LoadBinary(negative), TNavoModelReadError);
}

TEST(DamageSolutionRecord, AssignCopiesTheLeversButNoOpenings) {
  TRecordBarge b;
  TNavoDetDamageCaseSolution source(&b.Case);
  Fill(source, b.Barge.Ship);
  source.IgnoreOpenings().push_back(b.Barge.Ship.GetCriticalPoint(0));
  source.SetDamagedResults(8000, {1, 2, 3}, nullptr, 2.5f);
  TNavoDetDamageCaseSolution copy(&b.Case);
  // The opening lists stay empty and the damaged displacement stays 0, despite the 8000 given to
  // the source.
  copy.Assign(source);
  EXPECT_TRUE(copy.Solved());
  EXPECT_EQ(copy.NGZData(), 2);
  EXPECT_EQ(copy.HeelTo(), hhStarboard);
  EXPECT_TRUE(copy.IncludeOpenings().empty());
  EXPECT_TRUE(copy.IgnoreOpenings().empty());
  EXPECT_EQ(copy.DamagedDisplacement(), 0.0f);
  // Marking a solution unsolved also discards its results: records, GM and equilibrium.
  source.SetSolved(false);
  EXPECT_EQ(source.GM(), 0.0f);
  EXPECT_EQ(source.NGZData(), 0);
  EXPECT_FALSE(source.EquilibriumFound());
}

TEST(DamageSolutionSet, InsertDeleteAndContainFollowTheirIndices) {
  TRecordBarge b;
  TNavoProbDamageCaseSolutionSet set(&b.Case);
  set.InsertSolution(0);
  EXPECT_EQ(set.Count(), 0);
  set.AddSolution();
  TNavoProbDamageCaseSolution* first = set.GetSolution(0);
  // Inserting at 0 in an empty set added nothing, but inserting at 3 in a set of one also fills
  // the gap: the count goes from 1 to 5, and the first solution keeps its place and address.
  set.InsertSolution(3);
  EXPECT_EQ(set.Count(), 5);
  EXPECT_EQ(set.GetSolution(0), first);
  EXPECT_EQ(set.GetSolution(5), nullptr);
  EXPECT_EQ(set.GetSFactor(-1), 0.0f);
  set.GetSolution(1)->SetSolved(true);
  set.GetSolution(1)->SetSFactor(0.75f);
  // Index -1 addresses the whole set: here it finds the one solved solution, and in ClearSolution
  // below it clears the set.
  EXPECT_TRUE(set.ContainsSolution(-1));
  EXPECT_TRUE(set.ContainsSolution(1));
  EXPECT_FALSE(set.ContainsSolution(7));
  TNavoProbDamageCaseSolutionSet copy(&b.Case);
  copy.Assign(set);
  EXPECT_EQ(copy.GetSFactor(1), 0.75f);
  set.ClearSolution(-1);
  EXPECT_FALSE(set.ContainsSolution(-1));
  // Deleting past the end changes nothing, so only the second call lowers the count from 5 to 4.
  set.DeleteSolution(9);
  set.DeleteSolution(0);
  EXPECT_EQ(set.Count(), 4);
  // Before 359 one solution is stored and read back.
  b.Barge.Ship.SetFileVersion(fv358);
  TNavoFileBuffer buffer;
  copy.SaveBinary(buffer);
  buffer.Reset();
  TNavoProbDamageCaseSolutionSet read(&b.Case);
  read.LoadBinary(buffer);
  EXPECT_EQ(read.Count(), 1);
  EXPECT_EQ(buffer.BytesLeft(), 0);
}

TEST(DamageCaseRecord, TankIndicesKeepTheirWidthAndDuplicatesAreListedOnce) {
  TDamagedBarge barge;
  // Index 299 does not fit in one byte, so an index stored too narrowly would bring back another
  // tank.
  for (int32_t i = 0; i < 300; ++i)
    barge.AddTank(static_cast<float>(i % 100), static_cast<float>(i % 100) + 1, 0, 1, 0, 1);
  TNavoShip& ship = barge.Ship;
  const auto tank = [&ship](int32_t I) { return ship.Loading().GetTank(I); };
  TNavoDamageCase written(&barge.Host);
  written.AddTank(tank(299));
  written.AddTank(tank(3));
  written.AddTank(tank(299));
  EXPECT_EQ(written.NumberOfTanks(), 2);
  written.SetCalculate(false);
  // Two tanks take a 4-byte count and two 4-byte indices in fv350, 13 bytes with the flag; fv351
  // halves these widths, which gives 7.
  for (auto [version, bytes] : {std::pair{fv350, 1 + 4 + 8}, std::pair{fv351, 1 + 2 + 4}}) {
    ship.SetFileVersion(version);
    TNavoFileBuffer buffer;
    written.SaveBinary(buffer);
    EXPECT_EQ(buffer.Count(), bytes);
    buffer.Reset();
    TNavoDamageCase read(&barge.Host);
    read.LoadBinary(buffer);
    EXPECT_EQ(read.Tanks(), (TNavoTanks{tank(299), tank(3)}));
    EXPECT_FALSE(read.Calculate());
    EXPECT_TRUE(read.SimilarCase(written));
  }
  // Unknown indices are skipped; a listed tank twice is read once.
  TNavoFileBuffer hostile;
  hostile.Add(true);
  hostile.Add(uint16_t{4});
  for (int16_t i : {-1, 300, 5, 5}) hostile.Add(static_cast<uint16_t>(i));
  hostile.Reset();
  TNavoDamageCase read(&barge.Host);
  read.LoadBinary(hostile);
  EXPECT_EQ(read.Tanks(), TNavoTanks{tank(5)});
  TNavoDamageCase reversed(&barge.Host);
  reversed.AddTanks({tank(3), tank(299)});
  EXPECT_FALSE(reversed.SimilarCase(written));
}

TEST(DamageCase, SortsTanksByUpperCasedName) {
  TDamagedBarge barge;
  TNavoTanks tanks;
  for (const char* name : {"b2", "A1", "a0", "B1"}) {
    TNavoTank& t = barge.AddTank(0, 1, 0, 1, 0, 1);
    t.SetDescription(name);
    tanks.push_back(&t);
  }
  // In upper case the names compare as B2, A1, A0 and B1, so a0 comes first; a plain character
  // comparison would put A1 and B1 before a0. The descriptions keep their own case.
  TNavoDamageCase::SortTanksByName(tanks);
  std::vector<std::string> names;
  for (TNavoTank* t : tanks) names.push_back(t->GetDescription());
  EXPECT_EQ(names, (std::vector<std::string>{"a0", "A1", "B1", "b2"}));
}

}  // namespace
}  // namespace navo::test
