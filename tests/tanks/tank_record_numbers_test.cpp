// Numbers of the tank block that are not finite: each field that a volume, a level or a
// moment is computed from refuses NaN and infinity when read, and nothing of the tank
// read so far remains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "model/model_reading.h"
#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"

namespace navo {
namespace {

using namespace tanktest;

// Every marked field holds a value found nowhere else in the block (or, for the mesh
// and the extrusion curve, last in the block), so its bytes can be found and replaced.
constexpr float kDensityMark = 0.8125f, kDamageMark = 0.84375f, kFillingMark = 0.90625f;
constexpr float kPipeMark = 1.375f, kIntervalMark = 0.3125f;
constexpr float kLowerMark = 4.375f, kUpperMark = 5.625f, kOutlineMark = 6.125f;
constexpr float kMeshMark = 0.625f, kCurveMark = 0.96875f;
const std::string kBoxName = "box one";

std::vector<uint8_t> MarkedTankBlock() {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  tank.SetRelativeDensity(kDensityMark);
  tank.SetDamagePermeability(kDamageMark);
  tank.SetMaxFillinglevel(kFillingMark);
  tank.SoundingPipe().Points = {{{kPipeMark, 0.5f, 0.25f}, false}, {{1, 0.5f, 3}, true}};
  tank.SoundingPipe().AutoInterval = false;
  tank.SoundingPipe().Interval = kIntervalMark;
  TNavoTankOverflow* overflow = tank.AddNewOverflow();
  overflow->SetMinHeight(kLowerMark);
  overflow->SetMaxHeight(kUpperMark);
  overflow->SetCoordinates({{kOutlineMark, 0.5f}, {7, 0.5f}, {7, 1}});
  TNavoTankBoxCompartment* box = AddPlainBox(tank, "0.625", "2", "0", "1", "0", "1", csCenter, 0.98f);
  box->SetDescription(kBoxName);
  box->BuildIfNeeded();
  auto* extrusion = static_cast<TNavoTankExtrusionCompartment*>(tank.AddNewCompartment(ctExtruded));
  extrusion->TrvCurve().Add(kCurveMark, 0.75f);
  TNavoFileBuffer block;
  block.SetVersion(fv438);
  tank.SaveBinary(block);
  return {block.ValidBytes().begin(), block.ValidBytes().end()};
}

// Where the bytes of Pattern begin in Block, the first or the last time; npos when never.
size_t FindBytes(const std::vector<uint8_t>& Block, const std::vector<uint8_t>& Pattern, bool Last) {
  const auto at = Last ? std::find_end(Block.begin(), Block.end(), Pattern.begin(), Pattern.end())
                       : std::search(Block.begin(), Block.end(), Pattern.begin(), Pattern.end());
  return at == Block.end() ? std::string::npos : static_cast<size_t>(at - Block.begin());
}

std::vector<uint8_t> BytesOf(float Value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &Value, 4);
  return bytes;
}

void ReadBlock(const std::vector<uint8_t>& Block, TNavoTank& Tank) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(std::span<const uint8_t>(Block));
  buffer.Reset();
  Tank.LoadBinary(buffer);
}

TEST(TankRecordNumbers, FieldsThatAreNotFiniteAreRefused) {
  const std::vector<uint8_t> block = MarkedTankBlock();
  // The compartment's stored volume, centre and permeability follow its description.
  const std::vector<uint8_t> name(kBoxName.begin(), kBoxName.end());
  const struct {
    const char* Field;
    std::vector<uint8_t> Pattern;
    bool Last;
    size_t After;  // bytes from the pattern's start to the field
  } fields[] = {
      {"relative density", BytesOf(kDensityMark), false, 0},
      {"damage permeability", BytesOf(kDamageMark), false, 0},
      {"maximum filling level", BytesOf(kFillingMark), false, 0},
      {"sounding-pipe point", BytesOf(kPipeMark), false, 0},
      {"sounding-pipe interval", BytesOf(kIntervalMark), false, 0},
      {"overflow's lower height", BytesOf(kLowerMark), false, 0},
      {"overflow's upper height", BytesOf(kUpperMark), false, 0},
      {"overflow outline point", BytesOf(kOutlineMark), false, 0},
      {"compartment's stored volume", name, false, name.size()},
      {"compartment's stored centre", name, false, name.size() + 4 + 8},
      {"compartment's permeability", name, false, name.size() + 16},
      {"compartment mesh point", BytesOf(kMeshMark), true, 0},
      {"extrusion-curve point", BytesOf(kCurveMark), true, 0},
  };
  {
    TNavoTank read(nullptr, nullptr);
    ReadBlock(block, read);
    ASSERT_FLOAT_EQ(read.StoredRelativeDensity(), kDensityMark);
    ASSERT_EQ(read.NumberOfCompartments(), 2);
  }
  for (const auto& f : fields) {
    const size_t at = FindBytes(block, f.Pattern, f.Last);
    ASSERT_NE(at, std::string::npos) << f.Field;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(std::string(f.Field) + " " + std::to_string(bad));
      std::vector<uint8_t> hostile = block;
      std::memcpy(&hostile[at + f.After], &bad, 4);
      TNavoTank read(nullptr, nullptr);
      read.SetDescription("kept");
      EXPECT_THROW(ReadBlock(hostile, read), TNavoModelReadError);
      EXPECT_EQ(read.NumberOfCompartments(), 0);
      EXPECT_EQ(read.NumberOfOverflows(), 0);
      EXPECT_TRUE(read.SoundingPipe().Points.empty());
      EXPECT_FLOAT_EQ(read.StoredRelativeDensity(), 1.0f);
    }
  }
}

// Finite numbers no tank can hold: a density of nothing or less, or heavier than any
// matter, refuses the block; a permeability beyond 0..1, a negative filling level or
// stored volume is put right, so that saving again writes what the tank can hold.
TEST(TankRecordNumbers, NumbersNoTankCanHoldAreRefusedOrPutRight) {
  const std::vector<uint8_t> block = MarkedTankBlock();
  const std::vector<uint8_t> name(kBoxName.begin(), kBoxName.end());
  const struct {
    const char* Field;
    std::vector<uint8_t> Pattern;
    size_t After;
    float Bad;
    bool Refused;
    float Held;  // what the field holds and saves again when the block is taken
  } cases[] = {
      {"relative density", BytesOf(kDensityMark), 0, 0.0f, true, 0},
      {"relative density", BytesOf(kDensityMark), 0, -1.025f, true, 0},
      {"relative density", BytesOf(kDensityMark), 0, 1.7e38f, true, 0},
      // A permeability beyond none or all is refused, as its setter refuses it; it was
      // put right without a word.
      {"damage permeability", BytesOf(kDamageMark), 0, 2.0f, true, 0},
      {"damage permeability", BytesOf(kDamageMark), 0, -0.5f, true, 0},
      {"damage permeability", BytesOf(kDamageMark), 0, -1.7e38f, true, 0},
      {"maximum filling level", BytesOf(kFillingMark), 0, -3.0f, false, 0.0f},
      {"maximum filling level", BytesOf(kFillingMark), 0, 1.7e38f, true, 0},
      {"compartment's stored volume", name, name.size(), -5.0f, false, 0.0f},
      {"compartment's permeability", name, name.size() + 16, 2.0f, true, 0},
      {"compartment's permeability", name, name.size() + 16, -1.7e38f, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Bad));
    const size_t at = FindBytes(block, c.Pattern, false) + c.After;
    ASSERT_LT(at, block.size());
    std::vector<uint8_t> hostile = block;
    std::memcpy(&hostile[at], &c.Bad, 4);
    TNavoTank read(nullptr, nullptr);
    if (c.Refused) {
      EXPECT_THROW(ReadBlock(hostile, read), TNavoModelReadError);
      EXPECT_EQ(read.NumberOfCompartments(), 0);
      continue;
    }
    ASSERT_NO_THROW(ReadBlock(hostile, read));
    TNavoFileBuffer again;
    again.SetVersion(fv438);
    read.SaveBinary(again);
    const std::vector<uint8_t> saved(again.ValidBytes().begin(), again.ValidBytes().end());
    ASSERT_EQ(saved.size(), block.size());
    float kept = 0;
    std::memcpy(&kept, &saved[at], 4);
    EXPECT_EQ(kept, c.Held);
  }
}

}  // namespace
}  // namespace navo
