// The oil outflow block of the model file at its version gates, and what its reader
// sets right.
#include <gtest/gtest.h>

#include <vector>

#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "platform/ui.h"

namespace navo::oiltest {
namespace {

struct TSettings {
  float Light, Summer, Depth;
  TNavoProbOilOutflowType Method;
  int32_t N;
  bool Density, Rudder;
};

void Apply(TNavoProbOilOutflow& Oil, const TSettings& S) {
  Oil.SetLightShipDraft(S.Light);
  Oil.SetSummerDraft(S.Summer);
  Oil.SetDepth(S.Depth);
  Oil.SetProbOilOutflowType(S.Method);
  Oil.SetNumberOfSubCompartments(S.N);
  Oil.SetUseActualTankDensity(S.Density);
  Oil.SetShipWithoutRudderStock(S.Rudder);
}

std::vector<uint8_t> Bytes(TNavoFileBuffer& Buffer) { return {Buffer.Data().begin(), Buffer.Data().begin() + Buffer.Count()}; }

// Each gate carries what its version knows; what it does not know keeps the default.
TEST(OilOutflowRecord, VersionGatesCarryWhatEachVersionKnows) {
  const TSettings set{1.5f, 7.25f, 11.0f, poHypSubComp, 7, true, true};
  struct TRow {
    TNavoFileVersion Version;
    bool Method, Density, Rudder;
    size_t Size;  // bytes with one selected group
  } rows[] = {{fv409, false, false, false, 24 + 8},
              {fv410, true, false, false, 32 + 8},
              {fv416, true, false, false, 32 + 8},
              {fv417, true, true, false, 33 + 8},
              {fv422, true, true, false, 33 + 8},
              {fv423, true, true, true, 34 + 8},
              {fv438, true, true, true, 34 + 8}};
  for (const TRow& row : rows) {
    TOilModel a, b;
    Apply(a.Oil(), set);
    a.Ship.SetFileVersion(row.Version);
    b.Ship.SetFileVersion(row.Version);
    TNavoFileBuffer buffer;
    a.Oil().SaveBinary(buffer);
    EXPECT_EQ(static_cast<size_t>(buffer.Count()), row.Size) << row.Version;
    buffer.Reset();
    b.Oil().LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_FLOAT_EQ(b.Oil().SummerDraft(), 7.25f);
    EXPECT_FLOAT_EQ(b.Oil().Depth(), 11.0f);
    EXPECT_EQ(b.Oil().ProbOilOutflowType(), row.Method ? poHypSubComp : poSimplified) << row.Version;
    EXPECT_EQ(b.Oil().NumberOfSubCompartments(), row.Method ? 7 : 2) << row.Version;
    EXPECT_EQ(b.Oil().UseActualTankDensity(), row.Density) << row.Version;
    EXPECT_EQ(b.Oil().ShipWithoutRudderStock(), row.Rudder) << row.Version;
    ASSERT_EQ(b.Oil().NumberOfWeightGroups(), 1);
    EXPECT_EQ(b.Oil().WeightGroup(0), b.Fuel);
  }
}

// A whole model file: fv408 holds no block, so the settings are the defaults; the newest
// version writes again exactly what it read.
TEST(OilOutflowRecord, ModelFilesKeepTheBlockFromItsVersionOn) {
  for (const TNavoFileVersion version : {fv408, fv438, CurrentFileVersion}) {
    TOilModel a;
    a.AddFigureTanks();
    a.Oil().SetDepth(12.0f);
    a.Ship.SetFileVersion(version);
    TNavoFileBuffer saved;
    a.Ship.SaveBinary(saved);
    TNavoShip b;
    saved.Reset();
    ASSERT_TRUE(b.LoadBinary(saved)) << version;
    const TNavoProbOilOutflow& oil = b.ProbabilisticOilOutFlow();
    EXPECT_FLOAT_EQ(oil.Depth(), version >= fv409 ? 12.0f : 2.0f) << version;
    EXPECT_EQ(oil.NumberOfWeightGroups(), version >= fv409 ? 1 : 0) << version;
    TNavoFileBuffer again;
    b.SaveBinary(again);
    if (version >= fv409) {
      EXPECT_EQ(Bytes(again), Bytes(saved)) << version;
    }
  }
}

// Groups are stored by their position when saved: a group removed before saving moves
// the selected one down, and it is found there again.
TEST(OilOutflowRecord, GroupsMovedBeforeSavingAreFoundAgain) {
  TOilModel a;
  TNavoWeightGroup* ballast = a.Ship.AddWeightGroup();
  ballast->MakeDefault("Ballast", false);
  TNavoWeightGroup* diesel = a.Ship.AddWeightGroup();
  diesel->MakeDefault("Diesel", false);
  a.Oil().AddWeightGroup(diesel);
  a.Oil().AddWeightGroup(diesel);  // once only
  ASSERT_EQ(a.Oil().NumberOfWeightGroups(), 2);
  a.Fuel->Delete();  // leaves the selection and moves the others down
  ASSERT_EQ(a.Oil().NumberOfWeightGroups(), 1);
  TNavoFileBuffer saved;
  a.Ship.SaveBinary(saved);
  TNavoShip b;
  saved.Reset();
  ASSERT_TRUE(b.LoadBinary(saved));
  ASSERT_EQ(b.ProbabilisticOilOutFlow().NumberOfWeightGroups(), 1);
  EXPECT_EQ(b.ProbabilisticOilOutFlow().WeightGroup(0)->Description(), "Diesel");
}

// Stored values no setter would make are set right, each with a warning; an index that
// names no group is skipped; a block cut short reads as far as it goes.
TEST(OilOutflowRecord, ReaderSetsRightWhatNoSetterWouldStore) {
  struct TRow {
    int32_t Method, N;
    std::vector<int32_t> Groups;
    TNavoProbOilOutflowType ReadMethod;
    int32_t ReadN, ReadGroups, Warnings;
  } rows[] = {{1, 1000000000, {0}, poHypSubComp, 25, 1, 1},
              {1, -5, {0}, poHypSubComp, 1, 1, 1},
              {7, 3, {0}, poSimplified, 3, 1, 1},
              {0, 3, {0, 0}, poSimplified, 3, 1, 1},
              {0, 3, {5, -1, 0}, poSimplified, 3, 1, 0}};
  for (const TRow& row : rows) {
    TOilModel m;
    TNavoFileBuffer buffer;
    for (float v : {2.0f, 6.0f, 10.0f, 0.99f, 1.0f, 1.025f}) buffer.Add(v);
    buffer.Add(row.Method);
    buffer.Add(row.N);
    buffer.Add(false);
    buffer.Add(false);
    buffer.Add(static_cast<int32_t>(row.Groups.size()));
    for (int32_t g : row.Groups) buffer.Add(g);
    buffer.Reset();
    m.Oil().LoadBinary(buffer);
    EXPECT_EQ(m.Oil().ProbOilOutflowType(), row.ReadMethod);
    EXPECT_EQ(m.Oil().NumberOfSubCompartments(), row.ReadN);
    EXPECT_EQ(m.Oil().NumberOfWeightGroups(), row.ReadGroups);
    EXPECT_EQ(m.Oil().ReadNotices().Items().size(), static_cast<size_t>(row.Warnings)) << row.N;
  }
  TOilModel m;
  m.Oil().SetDepth(9.0f);
  TNavoFileBuffer whole;
  m.Oil().SaveBinary(whole);
  TNavoFileBuffer cut;
  cut.Add(std::span<const uint8_t>(whole.Data().data(), 14));
  cut.Reset();
  {
    m.Oil().LoadBinary(cut);
  }
  EXPECT_TRUE(cut.Error());
  EXPECT_FLOAT_EQ(m.Oil().SummerDraft(), 6.0f);
  EXPECT_EQ(m.Oil().NumberOfWeightGroups(), 0);
}

// Setters hold their values and mark the model changed only for a change.
TEST(OilOutflowRecord, SettersClampAndMarkOnlyChanges) {
  TOilModel m;
  TNavoProbOilOutflow& oil = m.Oil();
  m.Ship.SetFileChanged(false);
  oil.SetDepth(10.000005f);
  EXPECT_FALSE(m.Ship.FileChanged());
  oil.SetSummerDraft(-3.0f);
  EXPECT_FLOAT_EQ(oil.SummerDraft(), 0.0f);
  EXPECT_TRUE(m.Ship.FileChanged());
  oil.SetLightShipDraft(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(oil.LightShipDraft(), 2.0f);
  oil.SetNumberOfSubCompartments(0);
  EXPECT_EQ(oil.NumberOfSubCompartments(), 1);
  oil.SetNumberOfSubCompartments(30);
  EXPECT_EQ(oil.NumberOfSubCompartments(), 25);
  m.Ship.SetFileChanged(false);
  oil.SetShowTables(true);
  oil.SetShipWithoutRudderStock(true);
  EXPECT_FALSE(m.Ship.FileChanged());
}

}  // namespace
}  // namespace navo::oiltest
