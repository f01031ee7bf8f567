// The numbers the project settings and the tanks keep in the model file: every one that
// is no number, or one no ship can have, refuses the file and leaves the open model's
// bytes as they were, or is put right so that it is gone when the model is saved again;
// a number a ship can have is kept as it stands. The open model holds tanks cut by the
// hull, whose records come back from a refusal byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/model_space.h"
#include "foundation/value_rules.h"
#include "model/draft_mark.h"
#include "model/model_fixture.h"
#include "model/project_settings_rules.h"
#include "record_patterns.h"
#include "support/model_bytes.h"
#include "support/test_hull.h"
#include "support/test_viewport.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using test::Find;
using test::StringPattern;

// Two values whose four bytes all differ: where the saved bytes of a model holding one
// and of the same model holding the other differ is where the field is stored.
constexpr float kFirstMark = 1.5f, kSecondMark = 2.71828f;

// A ship's hull with five tanks: a plain box, a double bottom and a wing tank cut by the
// hull, and two cylinders; every compartment built.
void BuildFiveTanks(TNavoShip& Ship) {
  test::BuildTestHull(Ship);
  TNavoTankList& tanks = Ship.TankList();
  const auto add = [&tanks](const std::string& Name) {
    TNavoTank* tank = tanks.AddNewTank();
    tank->SetDescription(Name);
    return tank;
  };
  tanktest::AddPlainBox(*add("Box"), "4", "8", "0", "1", "2.5", "3.5", csCenter, 0.98f);
  auto* bottom = static_cast<TNavoTankBoxCompartment*>(add("Double bottom")->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*bottom, "10", "30", "0", "6", "0", "1");
  bottom->SetCompartmentSide(csCenter);
  auto* wing = static_cast<TNavoTankBoxCompartment*>(add("Wing")->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*wing, "12", "28", "3", "6", "1", "4");
  wing->SetCompartmentSide(csPort);
  for (int32_t i = 0; i < 2; ++i) {
    auto* cylinder = static_cast<TNavoTankExtrusionCompartment*>(
        add("Cylinder " + std::to_string(i + 1))->AddNewCompartment(ctExtruded));
    cylinder->SetClipShell(false);
    tanktest::SetPolygonSection(*cylinder, 16, 0.6 - 0.2 * i, 2.5 + 0.9 * i);
    cylinder->SetCompartmentSide(csCenter);
  }
  for (int32_t i = 0; i < tanks.NumberOfTanks(); ++i) ASSERT_GT(tanks.Tank(i)->GetMaxVolume(), 0.0f) << i;
}

std::vector<uint8_t> WithNumberAt(std::vector<uint8_t> Bytes, const std::vector<size_t>& Slots, float Value) {
  for (size_t at : Slots) std::memcpy(Bytes.data() + at, &Value, 4);
  return Bytes;
}

// The 4-byte places where A and B differ, A and B being the same model with kFirstMark and
// kSecondMark in one field.
std::vector<size_t> SlotsOf(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
  std::vector<size_t> slots;
  if (A.size() != B.size()) return slots;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) {
      slots.push_back(i);
      i += 3;
    }
  return slots;
}

float NumberAt(const std::vector<uint8_t>& Bytes, size_t At) {
  float value = 0;
  std::memcpy(&value, Bytes.data() + At, 4);
  return value;
}

// What a field may hold.
using TPhysical = std::function<bool(float)>;
const TPhysical kLengthRule = [](float v) { return InModelSpace(v); };
const TPhysical kAngleRule = [](float v) { return std::isfinite(v) && std::fabs(v) <= 360.0f; };
const TPhysical kLoadRule = [](float v) { return std::isfinite(v) && std::fabs(v) <= kLargestStoredLoad; };
const TPhysical kDensityRule = [](float v) { return kWaterDensityRule.Accepts(v); };
const TPhysical kAppendageRule = [](float v) { return std::isfinite(v) && v > 0.0f && v <= 10.0f; };
const TPhysical kFractionRule = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
const TPhysical kLevelRule = [](float v) { return InModelSpace(v) && v >= 0.0f; };
const TPhysical kVolumeRule = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 8e18f; };

const float kBadValues[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            0.0f,
                            -kFirstMark,
                            1.7e38f,
                            -1.7e38f};

// Open reads File, File holding Value at Slots: refused, its bytes stay Before; or taken,
// and then the field holds a number it may hold: Value itself when it may (unless the
// field follows from other data, Kept false), another when Value was put right, which
// saving again no longer writes.
void ExpectRefusedOrPutRight(TNavoShip& Open, const std::vector<uint8_t>& Before, const std::vector<uint8_t>& File,
                             const std::vector<size_t>& Slots, float Value, const TPhysical& Physical,
                             const std::string& Label, bool Kept = true) {
  if (!test::OpenFromBytes(Open, WithNumberAt(File, Slots, Value))) {
    const std::vector<uint8_t> after = test::ModelBytes(Open);
    const auto diff = std::mismatch(after.begin(), after.end(), Before.begin(), Before.end());
    EXPECT_TRUE(after == Before) << Label << ": refused, but the open model's bytes differ at "
                                 << (diff.first - after.begin()) << " of " << after.size() << "/" << Before.size();
    return;
  }
  const std::vector<uint8_t> saved = test::ModelBytes(Open);
  EXPECT_EQ(saved.size(), File.size()) << Label;
  if (saved.size() == File.size()) {
    for (size_t at : Slots) {
      const float kept = NumberAt(saved, at);
      EXPECT_TRUE(Physical(kept)) << Label << ": saved again as " << kept;
      if (Kept && Physical(Value)) {
        EXPECT_EQ(std::memcmp(&kept, &Value, 4), 0) << Label << ": a number it may hold changed";
      }
    }
  }
  // Start again from the open model.
  ASSERT_TRUE(test::OpenFromBytes(Open, Before)) << Label;
}

struct TStoredNumber {
  const char* Name;
  std::function<void(TNavoShip&, float)> Set;
  TPhysical Physical;
};

std::vector<TStoredNumber> SettingsNumbers() {
  using S = TNavoProjectSettings;
  std::vector<TStoredNumber> numbers;
  const auto field = [&numbers](const char* Name, float S::*Field, TPhysical Physical) {
    numbers.push_back({Name, [Field](TNavoShip& Ship, float V) { Ship.ProjectSettings().*Field = V; }, Physical});
  };
  field("length", &S::FProjectLength, kLengthRule);
  field("beam", &S::FProjectBeam, kLengthRule);
  field("draught", &S::FProjectDraft, kLengthRule);
  field("water density", &S::FProjectWaterRelDensity, kDensityRule);
  field("appendage coefficient", &S::FProjectAppendageCoefficient, kAppendageRule);
  field("main frame", &S::FProjectMainframeLocation, kLengthRule);
  field("shell thickness", &S::FProjectMeanShellThickness, kLengthRule);
  field("hydrostatics start draught", &S::FStartDraft, kLengthRule);
  field("hydrostatics end draught", &S::FEndDraft, kLengthRule);
  field("hydrostatics draught step", &S::FDraftStep, kLengthRule);
  field("hydrostatics trim", &S::FTrim, kLengthRule);
  field("minimum displacement", &S::FMinimumDisplacement, kLoadRule);
  field("maximum displacement", &S::FMaximumDisplacement, kLoadRule);
  field("displacement step", &S::FDisplIncrement, kLoadRule);
  field("VCG", &S::FVCG, kLengthRule);
  field("tank table interval", &S::FTankCalibrationInterval, kLengthRule);
  field("tank table start trim", &S::FTankCalibrationStartTrim, kLengthRule);
  field("tank table end trim", &S::FTankCalibrationEndTrim, kLengthRule);
  field("tank table trim step", &S::FTankCalibrationTrimStep, kLengthRule);
  field("tank table start heel", &S::FTankCalibrationHeelStart, kAngleRule);
  field("tank table end heel", &S::FTankCalibrationHeelEnd, kAngleRule);
  field("tank table heel step", &S::FTankCalibrationHeelStep, kAngleRule);
  field("wind pressure", &S::FwindsilhouettePressure, kLoadRule);
  field("wind start draught", &S::FwindsilhouetteStartDraft, kLengthRule);
  field("wind end draught", &S::FwindsilhouetteEndDraft, kLengthRule);
  field("wind draught step", &S::FwindsilhouetteDraftStep, kLengthRule);
  field("calculation step", &S::FCalculationStep, kLengthRule);
  field("hogging moment", &S::FMaxHoggingMoment, kLoadRule);
  field("sagging moment", &S::FMaxSaggingMoment, kLoadRule);
  field("maximum VCG start draught", &S::FMaxVCGStartDraft, kLengthRule);
  field("maximum VCG end draught", &S::FMaxVCGEndDraft, kLengthRule);
  field("maximum VCG draught step", &S::FMaxVCGDraftStep, kLengthRule);
  field("maximum VCG start trim", &S::FMaxVCGStartTrim, kLengthRule);
  field("maximum VCG end trim", &S::FMaxVCGEndTrim, kLengthRule);
  field("maximum VCG trim step", &S::FMaxVCGTrimStep, kLengthRule);
  const auto element = [&numbers](const char* Name, TFloatArray S::*Field, TPhysical Physical) {
    numbers.push_back({Name, [Field](TNavoShip& Ship, float V) { (Ship.ProjectSettings().*Field).assign(1, V); }, Physical});
  };
  element("displacement", &S::FDisplacements, kLoadRule);
  element("heeling angle", &S::FAngles, kAngleRule);
  element("stability trim", &S::FStabTrims, kLengthRule);
  element("read-out point", &S::FReadoutPoints, kLengthRule);
  numbers.push_back({"GZ scale heel from", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FGZCurveScalesettings.MinX = V; }, kAngleRule});
  numbers.push_back({"GZ scale heel to", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FGZCurveScalesettings.MaxX = V; }, kAngleRule});
  numbers.push_back({"GZ scale from", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FGZCurveScalesettings.MinY = V; }, kLengthRule});
  numbers.push_back({"GZ scale to", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FGZCurveScalesettings.MaxY = V; }, kLengthRule});
  numbers.push_back({"wave crest", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FWavesettings.FWaveTopLocation = V; }, kLengthRule});
  numbers.push_back({"wave length", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FWavesettings.FWaveLength = V; }, kLengthRule});
  numbers.push_back({"wave height", [](TNavoShip& Ship, float V) { Ship.ProjectSettings().FWavesettings.FWaveHeight = V; }, kLengthRule});
  const auto mark = [&numbers](const char* Name, float TNavoDraftMark::*Field) {
    numbers.push_back({Name, [Field](TNavoShip& Ship, float V) { Ship.ProjectSettings().DraftMark(0)->*Field = V; }, kLengthRule});
  };
  mark("draft mark location", &TNavoDraftMark::FLocation);
  mark("draft mark keel", &TNavoDraftMark::FKeelThickness);
  mark("draft mark lowest", &TNavoDraftMark::FZMin);
  mark("draft mark highest", &TNavoDraftMark::FZMax);
  mark("draft mark port", &TNavoDraftMark::FDraftPS);
  mark("draft mark starboard", &TNavoDraftMark::FDraftSB);
  return numbers;
}

std::vector<TStoredNumber> TankNumbers() {
  const auto box = [](TNavoShip& Ship) -> TNavoTank& { return *Ship.TankList().Tank(0); };
  return {
      {"tank density", [box](TNavoShip& Ship, float V) { box(Ship).SetRelativeDensity(V); }, kDensityRule},
      {"damage permeability", [box](TNavoShip& Ship, float V) { box(Ship).SetDamagePermeability(V / 4); }, kFractionRule},
      {"maximum filling level", [box](TNavoShip& Ship, float V) { box(Ship).SetMaxFillinglevel(V); }, kLevelRule},
      {"compartment permeability",
       [box](TNavoShip& Ship, float V) { box(Ship).Compartment(0)->SetPermeability(V / 4); }, kFractionRule},
  };
}

class StoredNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildFiveTanks(open);
    // As a user's model: read from its file, with the default weight groups.
    ASSERT_TRUE(test::ReadBackAsFile(open));
    open.SetFileChanged(true);
    before = test::ModelBytes(open);
  }

  // The model (of the hull alone, or with five tanks), a draft mark and one entry in each
  // list of numbers.
  static void BuildSource(TNavoShip& Ship, bool Tanks) {
    if (Tanks)
      BuildFiveTanks(Ship);
    else
      test::BuildTestHull(Ship);
    TNavoProjectSettings& s = Ship.ProjectSettings();
    s.AddDraftMark(std::make_unique<TNavoDraftMark>(&Ship));
    s.FDisplacements = {100};
    s.FReadoutPoints = {10};
    ASSERT_TRUE(test::ReadBackAsFile(Ship));
  }

  void ExpectEveryBadValueRefusedOrPutRight(const std::vector<TStoredNumber>& Numbers, bool Tanks) {
    TNavoShip source;
    BuildSource(source, Tanks);
    if (!Tanks) {
      // The open model of the hull alone reads quicker; the tanks' own tests keep them.
      TNavoShip hull;
      test::BuildTestHull(hull);
      ASSERT_TRUE(test::OpenFromBytes(open, test::ModelBytes(hull)));
      open.SetFileChanged(true);
      before = test::ModelBytes(open);
    }
    for (const TStoredNumber& number : Numbers) {
      number.Set(source, kFirstMark);
      const std::vector<uint8_t> first = test::ModelBytes(source);
      number.Set(source, kSecondMark);
      const std::vector<size_t> slots = SlotsOf(first, test::ModelBytes(source));
      number.Set(source, kFirstMark);
      ASSERT_FALSE(slots.empty()) << number.Name;
      for (size_t at : slots)
        ASSERT_TRUE(NumberAt(first, at) == kFirstMark || NumberAt(first, at) == kFirstMark / 4) << number.Name;
      for (const float bad : kBadValues)
        ExpectRefusedOrPutRight(open, before, first, slots, bad, number.Physical,
                                std::string(number.Name) + " = " + std::to_string(bad));
    }
  }

  ScopedHeadlessUi ui;
  TNavoShip open;
  std::vector<uint8_t> before;
};

TEST_F(StoredNumbers, ProjectSettingsThatNoShipCanHaveAreRefusedOrPutRight) {
  ExpectEveryBadValueRefusedOrPutRight(SettingsNumbers(), false);
}

TEST_F(StoredNumbers, TankNumbersThatNoTankCanHaveAreRefusedOrPutRight) {
  ExpectEveryBadValueRefusedOrPutRight(TankNumbers(), true);
}

// The stored volume, centre and extents of the box tank's compartment and of the double
// bottom's hull-cut one, found behind the compartment's tag and description.
TEST_F(StoredNumbers, CompartmentNumbersThatNoCompartmentCanHaveAreRefusedOrPutRight) {
  const std::vector<uint8_t> tag = StringPattern("NAVOTANKBOXCOMPARTMENT");
  for (const char* tank : {"Box", "Double bottom"}) {
    const int64_t named = Find(before, StringPattern(tank));
    ASSERT_GT(named, 0) << tank;
    const auto at = std::search(before.begin() + named, before.end(), tag.begin(), tag.end());
    ASSERT_NE(at, before.end()) << tank;
    size_t volume = static_cast<size_t>(at - before.begin()) + tag.size();
    int32_t description = 0;
    std::memcpy(&description, before.data() + volume, 4);
    volume += 4 + static_cast<size_t>(description);
    // Volume, centre (3), permeability, sign, type, side, clip, built, open top, shell, min (3), max (3).
    const size_t centre = volume + 4, permeability = centre + 12, min = permeability + 4 + 7, max = min + 12;
    struct TPlace {
      const char* Name;
      size_t At;
      TPhysical Physical;
    };
    const TPlace places[] = {{"volume", volume, kVolumeRule},       {"centre x", centre, kLengthRule},
                             {"centre z", centre + 8, kLengthRule}, {"permeability", permeability, kFractionRule},
                             {"min y", min + 4, kLengthRule},       {"max x", max, kLengthRule}};
    for (const TPlace& place : places) {
      ASSERT_TRUE(place.Physical(NumberAt(before, place.At))) << tank << " " << place.Name;
      for (const float bad : kBadValues)
        ExpectRefusedOrPutRight(open, before, before, {place.At}, bad, place.Physical,
                                std::string(tank) + " " + place.Name + " = " + std::to_string(bad), false);
    }
  }
}

// A file whose box tank holds a density or a damage permeability that is no number is
// refused, and the open model with its hull-cut tanks saves as it did, byte for byte,
// again and again.
TEST_F(StoredNumbers, ARefusedTankLeavesTheHullCutTanksByteForByte) {
  const int64_t named = Find(before, StringPattern("Box"));
  ASSERT_GT(named, 0);
  // Description, empty abbreviation, colour, then the density and the damage permeability.
  const size_t density = static_cast<size_t>(named) + 4 + 3 + 4 + 4;
  ASSERT_EQ(NumberAt(before, density), 1.0f);
  for (const size_t at : {density, density + 4})
    for (int32_t round = 0; round < 3; ++round) {
      EXPECT_FALSE(test::OpenFromBytes(open, WithNumberAt(before, {at}, std::numeric_limits<float>::quiet_NaN())));
      const std::vector<uint8_t> after = test::ModelBytes(open);
      const auto diff = std::mismatch(after.begin(), after.end(), before.begin(), before.end());
      ASSERT_TRUE(after == before) << "field at " << at << ", round " << round << ": differs at "
                                   << (diff.first - after.begin()) << " of " << after.size() << "/" << before.size();
    }
}

// The rim of an open top is a set of the mesh's points: its record lists them by their
// place in the mesh, whatever order the list had in memory (the order of a file that
// listed them otherwise, or of the addresses drawing sorts them by). A model read from
// such a file, drawn, refused another file and drawn again saves the same bytes.
TEST_F(StoredNumbers, AnOpenTopsRimIsSavedInTheMeshsOrder) {
  TNavoTankCompartment& box = *open.TankList().Tank(0)->Compartment(0);
  box.SetOpenTop(true);
  ASSERT_GT(open.TankList().Tank(0)->GetMaxVolume(), 0.0f);
  std::vector<int32_t> rim;
  for (const TNavoPolyMeshPoint* p : box.OpenPoints()) rim.push_back(p->VertexIndex());
  ASSERT_GE(rim.size(), 4u);
  std::sort(rim.begin(), rim.end());
  const std::vector<uint8_t> saved = test::ModelBytes(open);
  std::vector<uint8_t> listed = test::Pattern(static_cast<int32_t>(rim.size()));
  for (int32_t index : rim) {
    const std::vector<uint8_t> bytes = test::Pattern(index);
    listed.insert(listed.end(), bytes.begin(), bytes.end());
  }
  const int64_t at = Find(saved, listed);
  ASSERT_GT(at, 0) << "the rim as the mesh orders it";
  // The same model from a file that lists the rim backwards.
  std::vector<uint8_t> backwards = saved;
  std::reverse(rim.begin(), rim.end());
  for (size_t k = 0; k < rim.size(); ++k) std::memcpy(backwards.data() + at + 4 + 4 * k, &rim[k], 4);
  ASSERT_TRUE(test::OpenFromBytes(open, backwards));
  const std::vector<uint8_t> read = test::ModelBytes(open);
  EXPECT_EQ(Find(read, listed), at) << "saved in the mesh's order";
  TNavoTestViewport viewport;
  const auto drawn = [&] {
    for (int32_t i = 0; i < open.TankList().NumberOfTanks(); ++i)
      for (int32_t c = 0; c < open.TankList().Tank(i)->NumberOfCompartments(); ++c)
        open.TankList().Tank(i)->Compartment(c)->DrawOpenPoints(viewport);
    return test::ModelBytes(open);
  };
  EXPECT_TRUE(drawn() == read) << "drawing changed the record";
  const size_t density = static_cast<size_t>(Find(read, StringPattern("Box"))) + 4 + 3 + 4 + 4;
  EXPECT_FALSE(test::OpenFromBytes(open, WithNumberAt(read, {density}, std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(drawn() == read) << "a refused file changed the record";
}

// The setters hold a tank's numbers as its record does.
TEST(StoredTankNumbers, SettersHoldTheDensityAndTheDamagePermeability) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTank& tank = *ship.TankList().AddNewTank();
  for (const float density : {0.0f, -1.025f, 1e9f}) {
    EXPECT_THROW(tank.SetRelativeDensity(density), TNavoRefusedValueError) << density;
    EXPECT_FLOAT_EQ(tank.StoredRelativeDensity(), 1.0f) << density;
  }
  tank.SetRelativeDensity(0.85f);
  EXPECT_FLOAT_EQ(tank.StoredRelativeDensity(), 0.85f);
  // A damage permeability beyond none or all is refused, as the record refuses it.
  for (const float permeability : {2.0f, -0.5f}) {
    EXPECT_THROW(tank.SetDamagePermeability(permeability), TNavoRefusedValueError) << permeability;
    EXPECT_FLOAT_EQ(tank.DamagePermeability(), 0.95f) << permeability;
  }
  tank.SetDamagePermeability(0.6f);
  EXPECT_FLOAT_EQ(tank.DamagePermeability(), 0.6f);
}

}  // namespace
}  // namespace navo

