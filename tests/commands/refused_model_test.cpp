// Opening a model file whose tank or damage records were damaged, through the command
// the File menu's Open runs: every value of those records made NaN, infinite, absurdly
// large, or its first byte deleted. A refused file leaves the open model byte for byte as it was, with
// its changed flag, its undo steps and its name.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "barge_fixture.h"
#include "damage/damage_settings.h"
#include "damage/damage_solution.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/file_buffer.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

// How a stored value is found in the record: its position from the bytes.
using TLocate = std::function<size_t(const std::vector<uint8_t>&)>;

enum class TRead { Refused, Taken };

struct TStoredField {
  const char* Name;
  TLocate Locate;
  TRead NotANumber;  // NaN or infinite
  TRead Absurd;      // ±1.7e38: a length or point beyond any ship
};

size_t Unique(const std::vector<uint8_t>& Bytes, const void* Pattern, size_t Size) {
  size_t found = std::string::npos;
  for (size_t i = 0; i + Size <= Bytes.size(); ++i)
    if (std::memcmp(Bytes.data() + i, Pattern, Size) == 0) {
      EXPECT_EQ(found, std::string::npos) << "stored twice";
      found = i;
    }
  EXPECT_NE(found, std::string::npos) << "not stored";
  return found;
}

// A float set to a value that the record holds nowhere else.
TLocate Sentinel(float Value, size_t Plus = 0) {
  return [Value, Plus](const std::vector<uint8_t>& Bytes) { return Unique(Bytes, &Value, sizeof Value) + Plus; };
}

// Offset bytes past the end of the first stored text Text (length and characters).
TLocate AfterText(const std::string& Text, size_t Offset) {
  return [Text, Offset](const std::vector<uint8_t>& Bytes) {
    return Unique(Bytes, Text.data(), Text.size()) + Text.size() + Offset;
  };
}

// Plus bytes into the first place after Start where Pattern is stored.
TLocate After(TLocate Start, std::vector<uint8_t> Pattern, size_t Plus = 0) {
  return [Start, Pattern, Plus](const std::vector<uint8_t>& Bytes) {
    const auto from = Bytes.begin() + static_cast<std::ptrdiff_t>(Start(Bytes));
    const auto found = std::search(from, Bytes.end(), Pattern.begin(), Pattern.end());
    EXPECT_NE(found, Bytes.end()) << "not stored";
    return static_cast<size_t>(found - Bytes.begin()) + Plus;
  };
}

// The values of the compartment record that follow its description "Hold box": volume,
// centre (12), permeability, three ordinals and three flags, shell flag, Min, Max, then
// the layers and the mesh.
constexpr size_t kCompartmentVolume = 0, kCompartmentCentre = 4, kCompartmentPermeability = 16,
                 kCompartmentMin = 27, kCompartmentMax = 39, kCompartmentMesh = 51;

constexpr int kNotANumber = 3, kDeletedByte = 5;  // changes 0-2 and 3-4, then 5

class RefusedModelTest : public BargeCommandsTest {
 protected:
  // A wing tank with sounding pipe and overflow, deterministic settings with a case,
  // a probabilistic case with a solved condition: each value a number found once.
  void BuildModel() {
    TNavoTank* tank = AddBox("Wing", 40, 60, 6, 10, 0, 10);
    tank->SetRelativeDensity(0.8137f);
    tank->SetDamagePermeability(0.9173f);
    tank->SetMaxFillinglevel(97.31f);
    tank->Compartment(0)->SetDescription("Hold box");
    tank->SoundingPipe().Mode = smManual;
    tank->SoundingPipe().Points.push_back({{51.37f, 8.173f, 9.137f}, true});
    tank->SoundingPipe().Interval = 0.4137f;
    TNavoTankOverflow* overflow = tank->AddNewOverflow();
    overflow->SetMinHeight(7.913f);
    overflow->SetMaxHeight(8.913f);
    overflow->SetCoordinates({{44.71f, 7.71f}});
    tank->GetMaxVolume();  // built, so the stored volume is a number

    TNavoDamageStability& damage = ship.DamageStability();
    TNavoDamageStabilityPreferences& settings = damage.Preferences();
    settings.SetDamageLength(13.71f);
    settings.SetDamagePenetration(3.917f);
    settings.SetDamageHeight(11.37f);
    settings.SetBulkheads({47.19f});
    settings.SetAngles({0.0f, 17.31f});
    TNavoDamagePermeability permeability = settings.GetDamagePermeability(0);
    permeability.Permeability = 0.6173f;
    settings.SetDamagePermeability(0, permeability);
    TNavoDetDamageCase* detCase = damage.NewDamageCase(hhPort);
    detCase->AddTank(tank);
    detCase->SetExtents(41.37f, 58.91f, 0.1373f, 9.731f);

    TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    prob.AftTerminal = 0.5137f;
    prob.ForwardTerminal = 99.137f;
    prob.SubdivisionBreadth = 19.37f;
    prob.DraftSettings(fdSummer).Draft = 4.7131f;
    prob.DraftSettings(fdSummer).GM = 1.9371f;
    TNavoProbDamageCase& probCase = prob.AddCase(hhPort);
    probCase.AddTank(tank);
    probCase.SetExtents(42.19f, 57.73f);
    TNavoProbDamageCaseSolution* s = probCase.SolutionSet(fdSummer)->AddSolution();
    s->SetSolved(true);
    s->SetEquilibrium(true, 4.371f, 0.3719f, -2.713f, {0, 0.01f, 1, -4.371f});
    TNavoCrosscurvesData gz;
    gz.Angle = 21.37f;
    gz.Trim = 0.1937f;
    gz.Draft = 4.913f;
    gz.WaterlinePlane = {0, 0.02f, 1, -4.913f};
    gz.GZ = 0.7193f;
    gz.Displacement = 8317.5f;
    gz.WaterInflow = 371.25f;
    s->Add(gz);
    s->Record(0).SpoilWeight = 19.73f;
    s->SetSFactor(0.8713f);
  }

  // The file holding the stored model with the bytes Change made to it.
  std::string Mutated(const std::vector<uint8_t>& Stored, size_t At, int Change) {
    std::vector<uint8_t> bytes = Stored;
    if (Change < kDeletedByte) {
      const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1.7e38f, -1.7e38f};
      std::memcpy(bytes.data() + At, &values[Change], sizeof(float));
    } else {
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(At));
    }
    const std::string name = folder.File("mutated.nbm");
    WriteText(name, std::string(bytes.begin(), bytes.end()));
    return name;
  }
};

TEST_F(RefusedModelTest, DamagedTankAndDamageValuesLeaveTheOpenModelAsItWas) {
  BuildModel();
  TNavoFileBuffer stored;
  ship.SaveBinary(stored);
  const std::vector<uint8_t> bytes(stored.ValidBytes().begin(), stored.ValidBytes().end());
  const std::string name = folder.File("open.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  edit.Point_New();  // unsaved work with one undo step

  const auto inCompartment = [](size_t Offset) { return AfterText("Hold box", Offset); };
  const T3DCoordinate corner = ship.TankList().Tank(0)->Compartment(0)->Surface().Point(0)->Coordinate();
  std::vector<uint8_t> cornerBytes(sizeof corner);
  std::memcpy(cornerBytes.data(), &corner, sizeof corner);
  const TStoredField fields[] = {
      {"tank density", Sentinel(0.8137f), TRead::Refused, TRead::Taken},
      {"tank damage permeability", Sentinel(0.9173f), TRead::Refused, TRead::Taken},
      {"tank filling limit", Sentinel(97.31f), TRead::Refused, TRead::Taken},
      {"sounding pipe point x", Sentinel(51.37f), TRead::Refused, TRead::Refused},
      {"sounding pipe point y", Sentinel(8.173f), TRead::Refused, TRead::Refused},
      {"sounding pipe point z", Sentinel(9.137f), TRead::Refused, TRead::Refused},
      {"sounding interval", Sentinel(0.4137f), TRead::Refused, TRead::Refused},
      {"overflow lowest height", Sentinel(7.913f), TRead::Refused, TRead::Refused},
      {"overflow highest height", Sentinel(8.913f), TRead::Refused, TRead::Refused},
      {"overflow outline x", Sentinel(44.71f), TRead::Refused, TRead::Refused},
      {"overflow outline y", Sentinel(7.71f), TRead::Refused, TRead::Refused},
      {"compartment volume", inCompartment(kCompartmentVolume), TRead::Refused, TRead::Refused},
      {"compartment centre x", inCompartment(kCompartmentCentre), TRead::Refused, TRead::Refused},
      {"compartment centre y", inCompartment(kCompartmentCentre + 4), TRead::Refused, TRead::Refused},
      {"compartment centre z", inCompartment(kCompartmentCentre + 8), TRead::Refused, TRead::Refused},
      {"compartment permeability", inCompartment(kCompartmentPermeability), TRead::Refused, TRead::Taken},
      {"compartment minimum x", inCompartment(kCompartmentMin), TRead::Refused, TRead::Refused},
      {"compartment minimum y", inCompartment(kCompartmentMin + 4), TRead::Refused, TRead::Refused},
      {"compartment minimum z", inCompartment(kCompartmentMin + 8), TRead::Refused, TRead::Refused},
      {"compartment maximum x", inCompartment(kCompartmentMax), TRead::Refused, TRead::Refused},
      {"compartment maximum y", inCompartment(kCompartmentMax + 4), TRead::Refused, TRead::Refused},
      {"compartment maximum z", inCompartment(kCompartmentMax + 8), TRead::Refused, TRead::Refused},
      {"compartment mesh point x", After(inCompartment(kCompartmentMesh), cornerBytes), TRead::Refused, TRead::Refused},
      {"compartment mesh point z", After(inCompartment(kCompartmentMesh), cornerBytes, 8), TRead::Refused,
       TRead::Refused},
      {"damage length", Sentinel(13.71f), TRead::Refused, TRead::Refused},
      {"damage penetration", Sentinel(3.917f), TRead::Refused, TRead::Refused},
      {"damage height", Sentinel(11.37f), TRead::Refused, TRead::Refused},
      {"bulkhead", Sentinel(47.19f), TRead::Refused, TRead::Refused},
      {"heel angle", Sentinel(17.31f), TRead::Refused, TRead::Taken},
      {"damage permeability", Sentinel(0.6173f), TRead::Refused, TRead::Taken},
      {"case aft end", Sentinel(41.37f), TRead::Refused, TRead::Refused},
      {"case forward end", Sentinel(58.91f), TRead::Refused, TRead::Refused},
      {"case lower edge", Sentinel(0.1373f), TRead::Refused, TRead::Refused},
      {"case upper edge", Sentinel(9.731f), TRead::Refused, TRead::Refused},
      {"aft terminal", Sentinel(0.5137f), TRead::Taken, TRead::Taken},
      {"forward terminal", Sentinel(99.137f), TRead::Taken, TRead::Taken},
      {"subdivision breadth", Sentinel(19.37f), TRead::Taken, TRead::Taken},
      {"subdivision draft", Sentinel(4.7131f), TRead::Taken, TRead::Taken},
      {"subdivision GM", Sentinel(1.9371f), TRead::Taken, TRead::Taken},
      {"probabilistic case aft end", Sentinel(42.19f), TRead::Taken, TRead::Taken},
      {"probabilistic case forward end", Sentinel(57.73f), TRead::Taken, TRead::Taken},
      {"equilibrium draft", Sentinel(4.371f), TRead::Refused, TRead::Taken},
      {"equilibrium trim", Sentinel(0.3719f), TRead::Refused, TRead::Taken},
      {"equilibrium heel", Sentinel(-2.713f), TRead::Refused, TRead::Taken},
      {"equilibrium waterline", Sentinel(-4.371f), TRead::Refused, TRead::Taken},
      {"lever angle", Sentinel(21.37f), TRead::Refused, TRead::Taken},
      {"lever trim", Sentinel(0.1937f), TRead::Refused, TRead::Taken},
      {"lever draft", Sentinel(4.913f), TRead::Refused, TRead::Taken},
      {"lever waterline", Sentinel(-4.913f), TRead::Refused, TRead::Taken},
      {"righting lever", Sentinel(0.7193f), TRead::Refused, TRead::Taken},
      {"lever displacement", Sentinel(8317.5f), TRead::Refused, TRead::Taken},
      {"lever inflow", Sentinel(371.25f), TRead::Refused, TRead::Taken},
      {"lever spoil", Sentinel(19.73f), TRead::Refused, TRead::Taken},
      {"survival factor", Sentinel(0.8713f), TRead::Refused, TRead::Taken},
  };

  const char* changes[] = {"NaN", "+inf", "-inf", "+1.7e38", "-1.7e38", "deleted byte"};
  for (const TStoredField& field : fields) {
    const size_t at = field.Locate(bytes);
    ASSERT_LT(at + 4, bytes.size()) << field.Name;
    for (int change = 0; change <= kDeletedByte; ++change) {
      SCOPED_TRACE(std::string(field.Name) + ", " + changes[change]);
      const std::vector<uint8_t> before = ModelRecord();
      const int32_t steps = ship.UndoCount(), position = ship.UndoPosition();
      const bool loaded = edit.File_Load(Mutated(bytes, at, change));
      if (change < kDeletedByte) {
        const TRead expected = change < kNotANumber ? field.NotANumber : field.Absurd;
        EXPECT_EQ(loaded, expected == TRead::Taken);
      }
      if (loaded) {
        // A value the reader put right: that file is open now, so the next case starts
        // again from the saved model with unsaved work.
        ASSERT_TRUE(edit.File_Load(name));
        edit.Point_New();
        continue;
      }
      EXPECT_TRUE(ModelRecord() == before);
      EXPECT_TRUE(ship.FileChanged());
      EXPECT_EQ(ship.UndoCount(), steps);
      EXPECT_EQ(ship.UndoPosition(), position);
      EXPECT_EQ(ship.GetFilename(), name);
    }
  }
}

}  // namespace
}  // namespace navo::test
