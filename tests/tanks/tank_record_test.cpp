// The tank block at the versions that gate its fields: a tank with a simple box, a
// warped advanced box, an extrusion, an open top, overflows, a sounding pipe and an
// external geometry written and read back; hostile records refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/file_buffer.h"
#include "model/model_reading.h"
#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"

namespace navo {
namespace {

using namespace tanktest;

class TExternalHost : public TRecordingHost {
 public:
  TNavoTankExternal* ExternalTank(int32_t Index) const override {
    return Index == 0 ? const_cast<TNavoTankExternal*>(&External) : nullptr;
  }
  int32_t ExternalTankIndex(const TNavoTankExternal* Tank) const override { return Tank == &External ? 0 : -1; }
  TNavoTankExternal External;
};

void Fill(TNavoTank& Tank, TExternalHost& Host) {
  Tank.SetDescription("FP");
  Tank.SetAbbreviation("fp");
  Tank.SetRelativeDensity(0.85f);
  Tank.SetDamagePermeability(0.9f);
  Tank.SetNonBuoyant(true);
  Tank.SetActive(false);
  Tank.SetMaxFillinglevel(0.97f);
  Tank.SoundingPipe().Points = {{{1, 1, 0}, false}, {{1, 1, 3}, true}};
  Tank.SoundingPipe().AutoInterval = false;
  Tank.SoundingPipe().Interval = 0.25f;
  TNavoTankOverflow* overflow = Tank.AddNewOverflow();
  overflow->SetDescription("vent");
  overflow->SetMinHeight(8);
  overflow->SetMaxHeight(10);
  overflow->SetCoordinates({{0, 0}, {1, 0}, {1, 1}});
  auto* simple = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxSimple));
  simple->SetClipShell(false);
  simple->SetOpenTop(true);
  SetBox(*simple, "0", "2", "0", "1", "0", "1");
  simple->SetExternalTank(&Host.External);
  simple->SetExtTankScale({2, 1, 1});
  simple->SetExtTankTranslation({0, 0, 0.5f});
  auto* warped = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxAdvanced));
  warped->SetClipShell(false);
  SetBox(*warped, "3", "5", "0", "1", "0", "1");
  warped->SetBound(bbHeightTopForwOutside, "1.5");
  auto* extrusion = static_cast<TNavoTankExtrusionCompartment*>(Tank.AddNewCompartment(ctExtruded));
  extrusion->SetCompartmentSide(csPort);
  Tank.BuildAll();
}

TEST(TankRecord, GatedVersionsRoundTrip) {
  TExternalHost host;
  host.External.Surface().AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const TNavoFileVersion versions[] = {fv300, fv310, fv311, fv313, fv314, fv320, fv321, fv333,
                                       fv344, fv345, fv346, fv347, fv348, fv349, fv412, fv415, fv436, fv438};
  for (TNavoFileVersion version : versions) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoTank tank(nullptr, &host);
    Fill(tank, host);
    ASSERT_TRUE(tank.Compartment(1)->Error());
    TNavoFileBuffer buffer;
    buffer.SetVersion(version);
    tank.SaveBinary(buffer);
    buffer.Reset();
    TNavoTank read(nullptr, &host);
    read.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(buffer.BytesLeft(), 0);
    EXPECT_EQ(read.GetDescription(), "FP");
    EXPECT_EQ(read.Abbreviation(), "fp");
    EXPECT_FLOAT_EQ(read.RelativeDensity(), 0.85f);
    EXPECT_FLOAT_EQ(read.DamagePermeability(), 0.9f);
    EXPECT_EQ(read.NonBuoyant(), version >= fv311);
    EXPECT_EQ(read.Active(), version < fv349);
    EXPECT_FLOAT_EQ(read.MaxFillingLevel(), version >= fv436 ? 0.97f : 0.0f);
    EXPECT_EQ(read.NumberOfOverflows(), version >= fv346 ? 1 : 0);
    if (read.NumberOfOverflows() == 1) {
      EXPECT_EQ(read.Overflow(0)->Description(), "vent");
      EXPECT_EQ(read.Overflow(0)->Coordinates().size(), 3u);
    }
    ASSERT_EQ(read.SoundingPipe().Points.size(), 2u);
    EXPECT_EQ(read.SoundingPipe().Mode, smManual);
    EXPECT_EQ(read.SoundingPipe().AutoInterval, version < fv310);
    EXPECT_FLOAT_EQ(read.SoundingPipe().Interval, version >= fv310 ? 0.25f : 0.0f);
    EXPECT_EQ(read.SoundingPipe().Points[0].Knuckle, version < fv310);
    ASSERT_EQ(read.NumberOfCompartments(), version >= fv345 ? 3 : 2);
    auto* simple = static_cast<TNavoTankBoxCompartment*>(read.Compartment(0));
    EXPECT_EQ(simple->OpenTop(), version >= fv346);
    EXPECT_EQ(simple->ExternalTank(), version >= fv333 ? &host.External : nullptr);
    EXPECT_FLOAT_EQ(simple->ExtTankScale().X, version >= fv333 ? 2.0f : 1.0f);
    auto* warped = static_cast<TNavoTankBoxCompartment*>(read.Compartment(1));
    // Stored in error, it opens unbuilt and its own geometry puts it in error again, with
    // its worst face found anew.
    EXPECT_FALSE(warped->Build());
    EXPECT_TRUE(read.GetError());
    EXPECT_TRUE(warped->Error());
    // The open box around a lone triangle is in error too: built again, its rim is found
    // again where the record keeps the open top.
    EXPECT_EQ(simple->OpenPoints().size(), version >= fv346 ? tank.Compartment(0)->OpenPoints().size() : 0u);
    EXPECT_TRUE(ValidPlane(warped->ErrorPlane()));
    EXPECT_EQ(warped->Bound(bbHeightTopForwOutside), "1.500");
    if (version >= fv345) {
      EXPECT_EQ(read.Compartment(2)->CompartmentType(), ctExtruded);
      EXPECT_NEAR(read.GetMaxVolume(), tank.GetMaxVolume(), 1e-6);
    }
    // What was read writes the same bytes again.
    TNavoFileBuffer again;
    again.SetVersion(version);
    read.SaveBinary(again);
    // Before 3.33 the record holds no external geometry: the box that wrapped one, in error
    // around a lone triangle, is a plain box there, which builds whole when opened.
    if (version >= fv333) {
      EXPECT_EQ(again.Count(), buffer.Count());
    }
  }
}

TEST(TankRecord, UnknownTagsAndHostileCountsAreRefusedAndLeaveNothing) {
  TExternalHost host;
  TNavoTank tank(nullptr, &host);
  Fill(tank, host);
  TNavoFileBuffer good;
  good.SetVersion(fv438);
  tank.SaveBinary(good);
  // The compartment count sits just before the first tag.
  const std::string tag = "NAVOTANKBOXCOMPARTMENT";
  std::vector<uint8_t> bytes(good.Count());
  good.Reset();
  good.Load(bytes.data(), good.Count());
  const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()) - bytes.begin();
  ASSERT_GT(at, 8);
  struct Case {
    const char* Name;
    size_t Offset;
    std::vector<uint8_t> Patch;
  } cases[] = {{"unknown tag", static_cast<size_t>(at), {'X'}},
               {"huge compartment count", static_cast<size_t>(at - 8), {0xff, 0xff, 0xff, 0x7f}},
               {"negative compartment count", static_cast<size_t>(at - 8), {0xff, 0xff, 0xff, 0xff}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> hostile = bytes;
    std::copy(c.Patch.begin(), c.Patch.end(), hostile.begin() + static_cast<std::ptrdiff_t>(c.Offset));
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    buffer.Add(std::span<const uint8_t>(hostile));
    buffer.Reset();
    TNavoTank read(nullptr, &host);
    EXPECT_THROW(read.LoadBinary(buffer), TNavoModelReadError) << c.Name;
    EXPECT_EQ(read.NumberOfCompartments(), 0) << c.Name;
    EXPECT_EQ(read.GetDescription(), "NavoTank") << c.Name;
  }
  // A truncated record.
  TNavoFileBuffer shortBuffer;
  shortBuffer.SetVersion(fv438);
  shortBuffer.Add(std::span<const uint8_t>(bytes.data(), bytes.size() / 2));
  shortBuffer.Reset();
  TNavoTank read(nullptr, &host);
  EXPECT_THROW(read.LoadBinary(shortBuffer), TNavoModelReadError);
  EXPECT_EQ(read.NumberOfCompartments(), 0);
}

// Layer indices the hull does not have and open points outside the mesh name nothing:
// they are dropped, and the rest of the record reads as written.
TEST(TankRecord, LayerAndOpenPointIndicesOutOfRangeAreDropped) {
  TRecordingHost writer;  // no hull: any layer index is kept
  TNavoTank tank(nullptr, &writer);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  box->SetOpenTop(true);
  box->SetUseAllLayers(false);
  SetBox(*box, "0", "2", "0", "1", "0", "1");
  box->AddLayer(0);
  box->AddLayer(5);
  tank.BuildAll();
  const size_t open = box->OpenPoints().size();  // the top corners of both halves
  ASSERT_GE(open, 4u);
  TNavoFileBuffer good;
  good.SetVersion(fv438);
  tank.SaveBinary(good);
  std::vector<uint8_t> bytes(good.Count());
  good.Reset();
  good.Load(bytes.data(), good.Count());
  // The open points are written as their count and their vertex indices.
  std::vector<int32_t> block = {static_cast<int32_t>(open)};
  for (const TNavoPolyMeshPoint* p : box->OpenPoints()) block.push_back(p->VertexIndex());
  std::vector<uint8_t> pattern(block.size() * 4);
  std::memcpy(pattern.data(), block.data(), pattern.size());
  const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(at, bytes.end());
  std::vector<int32_t> hostile = block;
  hostile[1] = 1 << 20;     // far out
  hostile[2] = -7;          // negative
  hostile[4] = hostile[3];  // a repeat
  std::memcpy(&*at, hostile.data(), pattern.size());
  TNavoHydrostaticHull hull = BoxHull(10, 2, 2);  // one layer
  TRecordingHost reader(&hull);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::span<const uint8_t>(bytes));
  buffer.Reset();
  TNavoTank read(nullptr, &reader);
  read.LoadBinary(buffer);
  ASSERT_EQ(read.NumberOfCompartments(), 1);
  TNavoTankCompartment* c = read.Compartment(0);
  ASSERT_EQ(c->NumberOfLayers(), 1);
  EXPECT_EQ(c->GetLayer(0), 0);
  std::vector<int32_t> kept;
  for (const TNavoPolyMeshPoint* p : c->OpenPoints()) kept.push_back(p->VertexIndex());
  std::vector<int32_t> expected = {block[3]};
  expected.insert(expected.end(), block.begin() + 5, block.end());
  EXPECT_EQ(kept, expected);
  EXPECT_NEAR(read.GetMaxVolume(), tank.GetMaxVolume(), 1e-6);
}

TEST(Overflow, HeightsAreClampedToTheSortedPair) {
  struct Case {
    float Min, Max, Set, Expected;
  } cases[] = {{8, 10, 9, 9}, {8, 10, 12, 10}, {8, 10, 7, 8}, {10, 8, 12, 10}, {10, 8, 7, 8}, {10, 8, 9, 9}};
  for (const Case& c : cases) {
    TNavoTankOverflow overflow;
    overflow.SetMinHeight(c.Min);
    overflow.SetMaxHeight(c.Max);
    EXPECT_TRUE(overflow.SetCurrentHeight(c.Set));
    EXPECT_FLOAT_EQ(overflow.CurrentHeight(), c.Expected);
    EXPECT_FLOAT_EQ(overflow.CurrentHeight(), c.Expected);  // reading changes nothing
    EXPECT_FALSE(overflow.SetCurrentHeight(std::nanf("")));
    EXPECT_FLOAT_EQ(overflow.CurrentHeight(), c.Expected);
  }
}

// An overflow outline inside a closed tank caps the fill at its lowest point, upright and
// heeled 10°.
TEST(Overflow, OutlineCapsTheFill) {
  TNavoTank tank(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  box->SetPermeability(1.0f);
  SetBox(*box, "0", "4", "0", "3", "0", "10");
  TNavoTankOverflow* overflow = tank.AddNewOverflow();
  overflow->SetMinHeight(4);
  overflow->SetMaxHeight(5);
  overflow->SetCoordinates({{1, -3}, {2, -3}, {2, 3}, {1, 3}});
  tank.RaiseOverflows();
  for (double heel : {0.0, 10.0}) {
    const double phi = heel * std::numbers::pi / 180;
    const T3DCoordinate n{0, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi))};
    T3DPlane plane{};
    TNavoMeshProperties props;
    TNavoFillingReport report;
    ASSERT_TRUE(tank.CalculateFillingLevel(200.0f, 1.0f, n, true, plane, props, &report));
    EXPECT_TRUE(report.Capped);
    // The surface rises towards port, so it first reaches the outline at y = 3: there it
    // stands at 5, on the centre line at 5 − 3 tan φ.
    EXPECT_NEAR(-(plane.b * 3 + plane.d) / plane.c, 5, 1e-5) << heel;
    EXPECT_NEAR(-plane.d / plane.c, 5 - 3 * std::tan(phi), 1e-5) << heel;
    // Without the overflows the tank is closed and the fill is an ordinary search.
    ASSERT_TRUE(tank.CalculateFillingLevel(200.0f, 1.0f, n, false, plane, props, &report));
    EXPECT_FALSE(report.Capped);
  }
}

}  // namespace
}  // namespace navo
