// Opening a model file whose tank, damage or oil outflow records were damaged, through
// the command the File menu's Open runs: every value of those records made NaN, infinite,
// absurdly large, or its first byte deleted. A refused file leaves the open model byte for
// byte as it was, with its changed flag, its undo steps and its name; a value the reader
// puts right is no longer held once the file is open.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "barge_fixture.h"
#include "commands/edit/modelling_commands.h"
#include "damage/damage_settings.h"
#include "damage/damage_solution.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/file_buffer.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"

namespace navo::test {
namespace {

// How a stored value is found in the record: its position from the bytes.
using TLocate = std::function<size_t(const std::vector<uint8_t>&)>;

// Refused: the file is not opened. Taken: the file opens. PutRight: the file opens and
// the damaged value is no longer held (the model, saved again, does not store it).
// A number no ship has on the one side and one the reader can mend on the other (a density
// below 0 is read as 1, one beyond any fluid refused): either, never the number itself.
enum class TRead { Refused, Taken, PutRight, RefusedOrPutRight };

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
    BuildSubdivisionSettings(prob);
    BuildZoneAndMinorDamages(prob, tank);
    BuildShapes();
    TNavoProbOilOutflow& oil = ship.ProbabilisticOilOutFlow();
    oil.SetLightShipDraft(1.3179f);
    oil.SetSummerDraft(4.1397f);
    oil.SetDepth(9.7113f);
  }

  // The intact condition of the deepest draft and a dredger's hopper data, each value
  // found once.
  void BuildSubdivisionSettings(TNavoProbDamageStability& Prob) {
    TNavoProbDamageDraftSettings& summer = Prob.DraftSettings(fdSummer);
    summer.VCG = 3.1917f;
    summer.InitialDisplacement = 7913.5f;
    summer.InitialCOG = {49.317f, 0.0713f, 3.3719f};
    summer.TotalDisplacement = 8139.25f;
    summer.TotalCOG = {49.713f, 0.0317f, 3.7193f};
    summer.Initialized = true;
    TNavoProbDamagePreferences& p = Prob.Preferences();
    p.UserZones = {33.719f};
    p.Angles = {0, 5, 10, 20, 30, 40, 53.17f};
    p.HopperWeight = 713.9f;
    TNavoDamStabHopperRecord& r = p.HopperDensities[0];
    r.HopperDensity = 1.1379f;
    r.CalculationGM = 1.3197f;
    r.HopperWeight = 1937.5f;
    r.HopperCOG = {47.93f, 0.0419f, 5.137f};
    r.TotalDispl = 9371.5f;
    r.TotalCOG = {48.39f, 0.0491f, 4.317f};
    r.GM = 1.7913f;
    r.HopperFSM = 319.75f;
    r.GM_acc = 1.6137f;
    r.Draft = 5.3179f;
    p.DisplExlHopper = 6173.5f;
    p.COGExclHopper = {48.317f, 0.0193f, 4.1973f};
    p.HopperContents.push_back({ship.TankList().Tank(0), 731.25f});
    p.MomentSurvivalCraft = 97.125f;
    Prob.TotalTankVol = 1731.5f;
  }

  void BuildZoneAndMinorDamages(TNavoProbDamageStability& Prob, TNavoTank* Tank) {
    Prob.AddZone(hhPort, 40.713f, 59.317f).AddTank(Tank, 3.1793f, 1.3917f, 9.3171f);
    TNavoProbDamageMinorDamageSet& minor = Prob.NewMinorDamageSet();
    minor.SetAftBoundary(30.917f);
    minor.SetForwardBoundary(69.173f);
    minor.SetInnerBoundary(0.7319f);
    minor.SetOuterBoundary(9.1737f);
    TNavoProbDamageCase& bottom = minor.AddDamage(hhPort);
    bottom.SetExtents(43.917f, 51.379f, 1.9173f, 7.1939f);
    bottom.SetSpan(1, 0, 0, 0);
    bottom.AddTank(Tank);
  }

  // A second tank: a box shaped by an external tank, and an extrusion compartment whose
  // three curves each hold a point found once.
  void BuildShapes() {
    auto external = std::make_unique<TNavoTankExternal>();
    external->SetDescription("Outside shape");
    external->Surface().AddFace(
        std::vector<T3DCoordinate>{{61.73f, 3.719f, 2.731f}, {67.31f, 4.193f, 2.173f}, {63.17f, 4.931f, 3.127f}});
    TNavoTankExternal* shape = ship.TankList().AddExternalTank(std::move(external));
    TNavoTank* tank = AddBox("Shapes", 70, 80, 2, 8, 0, 6);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
    box->SetExternalTank(shape);
    box->SetExtTankTranslation({0.3917f, 0.1793f, 0.7391f});
    box->SetExtTankScale({1.3791f, 1.7139f, 1.9317f});
    auto* extrusion = static_cast<TNavoTankExtrusionCompartment*>(tank->AddNewCompartment(ctExtruded));
    for (TNavoTankExtrusionCurve* curve : {&extrusion->TrvCurve(), &extrusion->AftCurve(), &extrusion->FrontCurve()})
      curve->Points.clear();
    extrusion->TrvCurve().Description = "Section curve";
    extrusion->TrvCurve().Add(2.3719f, 1.7319f);
    extrusion->TrvCurve().Add(7.5f, 5.5f);
    extrusion->AftCurve().Add(71.93f, 0.5f);
    extrusion->AftCurve().Add(72.5f, 5.5f);
    extrusion->FrontCurve().Add(78.39f, 0.5f);
    extrusion->FrontCurve().Add(77.5f, 5.5f);
    extrusion->SetBuild(false);
  }

  static constexpr float kDamages[] = {std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(), 1.7e38f, -1.7e38f};

  // Whether Bytes store Value anywhere.
  static bool Holds(const std::vector<uint8_t>& Bytes, float Value) {
    uint8_t pattern[sizeof Value];
    std::memcpy(pattern, &Value, sizeof Value);
    return std::search(Bytes.begin(), Bytes.end(), std::begin(pattern), std::end(pattern)) != Bytes.end();
  }

  // The file holding the stored model with the bytes Change made to it.
  std::string Mutated(const std::vector<uint8_t>& Stored, size_t At, int Change) {
    std::vector<uint8_t> bytes = Stored;
    if (Change < kDeletedByte) {
      std::memcpy(bytes.data() + At, &kDamages[Change], sizeof(float));
    } else {
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(At));
    }
    const std::string name = folder.File("mutated.nbm");
    WriteText(name, std::string(bytes.begin(), bytes.end()));
    return name;
  }
};

// Every value of the tank, damage and oil outflow records that a damaged file may hold,
// found in the stored bytes of BuildModel's barge; CornerBytes are the first corner of the
// first tank's compartment mesh as stored.
std::vector<TStoredField> StoredFields(const std::vector<uint8_t>& CornerBytes) {
  const auto inCompartment = [](size_t Offset) { return AfterText("Hold box", Offset); };
  return {
      {"tank density", Sentinel(0.8137f), TRead::Refused, TRead::Refused},
      {"tank damage permeability", Sentinel(0.9173f), TRead::Refused, TRead::Refused},
      {"tank filling limit", Sentinel(97.31f), TRead::Refused, TRead::Refused},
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
      {"compartment permeability", inCompartment(kCompartmentPermeability), TRead::Refused, TRead::Refused},
      {"compartment minimum x", inCompartment(kCompartmentMin), TRead::Refused, TRead::Refused},
      {"compartment minimum y", inCompartment(kCompartmentMin + 4), TRead::Refused, TRead::Refused},
      {"compartment minimum z", inCompartment(kCompartmentMin + 8), TRead::Refused, TRead::Refused},
      {"compartment maximum x", inCompartment(kCompartmentMax), TRead::Refused, TRead::Refused},
      {"compartment maximum y", inCompartment(kCompartmentMax + 4), TRead::Refused, TRead::Refused},
      {"compartment maximum z", inCompartment(kCompartmentMax + 8), TRead::Refused, TRead::Refused},
      {"compartment mesh point x", After(inCompartment(kCompartmentMesh), CornerBytes), TRead::Refused, TRead::Refused},
      {"compartment mesh point z", After(inCompartment(kCompartmentMesh), CornerBytes, 8), TRead::Refused,
       TRead::Refused},
      {"damage length", Sentinel(13.71f), TRead::Refused, TRead::Refused},
      {"damage penetration", Sentinel(3.917f), TRead::Refused, TRead::Refused},
      {"damage height", Sentinel(11.37f), TRead::Refused, TRead::Refused},
      {"bulkhead", Sentinel(47.19f), TRead::Refused, TRead::Refused},
      {"heel angle", Sentinel(17.31f), TRead::Refused, TRead::Refused},
      {"damage permeability", Sentinel(0.6173f), TRead::Refused, TRead::Refused},
      {"case aft end", Sentinel(41.37f), TRead::Refused, TRead::Refused},
      {"case forward end", Sentinel(58.91f), TRead::Refused, TRead::Refused},
      {"case lower edge", Sentinel(0.1373f), TRead::Refused, TRead::Refused},
      {"case upper edge", Sentinel(9.731f), TRead::Refused, TRead::Refused},
      {"aft terminal", Sentinel(0.5137f), TRead::PutRight, TRead::PutRight},
      {"forward terminal", Sentinel(99.137f), TRead::PutRight, TRead::PutRight},
      {"subdivision breadth", Sentinel(19.37f), TRead::PutRight, TRead::PutRight},
      {"subdivision draft", Sentinel(4.7131f), TRead::PutRight, TRead::PutRight},
      {"subdivision GM", Sentinel(1.9371f), TRead::PutRight, TRead::PutRight},
      {"subdivision VCG", Sentinel(3.1917f), TRead::Refused, TRead::PutRight},
      {"subdivision displacement", Sentinel(7913.5f), TRead::Refused, TRead::Taken},
      {"subdivision centre x", Sentinel(49.317f), TRead::Refused, TRead::PutRight},
      {"subdivision centre y", Sentinel(0.0713f), TRead::Refused, TRead::PutRight},
      {"subdivision centre z", Sentinel(3.3719f), TRead::Refused, TRead::PutRight},
      {"subdivision total displacement", Sentinel(8139.25f), TRead::Refused, TRead::Taken},
      {"subdivision total centre x", Sentinel(49.713f), TRead::Refused, TRead::PutRight},
      {"subdivision total centre y", Sentinel(0.0317f), TRead::Refused, TRead::PutRight},
      {"subdivision total centre z", Sentinel(3.7193f), TRead::Refused, TRead::PutRight},
      {"user zone limit", Sentinel(33.719f), TRead::Refused, TRead::Refused},
      {"probabilistic heel angle", Sentinel(53.17f), TRead::Refused, TRead::Refused},
      {"hopper weight", Sentinel(713.9f), TRead::Refused, TRead::Refused},
      {"hopper density", Sentinel(1.1379f), TRead::PutRight, TRead::RefusedOrPutRight},
      {"hopper calculation GM", Sentinel(1.3197f), TRead::Refused, TRead::Refused},
      {"hopper load weight", Sentinel(1937.5f), TRead::Refused, TRead::Refused},
      {"hopper load centre x", Sentinel(47.93f), TRead::Refused, TRead::Refused},
      {"hopper load centre z", Sentinel(5.137f), TRead::Refused, TRead::Refused},
      {"hopper total displacement", Sentinel(9371.5f), TRead::Refused, TRead::Refused},
      {"hopper total centre y", Sentinel(0.0491f), TRead::Refused, TRead::Refused},
      {"hopper total centre z", Sentinel(4.317f), TRead::Refused, TRead::Refused},
      {"hopper GM", Sentinel(1.7913f), TRead::Refused, TRead::Refused},
      {"hopper free surface moment", Sentinel(319.75f), TRead::Refused, TRead::Refused},
      {"hopper corrected GM", Sentinel(1.6137f), TRead::Refused, TRead::Refused},
      {"hopper draft", Sentinel(5.3179f), TRead::Refused, TRead::Refused},
      {"displacement without hopper", Sentinel(6173.5f), TRead::Refused, TRead::Refused},
      {"centre without hopper x", Sentinel(48.317f), TRead::Refused, TRead::Refused},
      {"centre without hopper y", Sentinel(0.0193f), TRead::Refused, TRead::Refused},
      {"centre without hopper z", Sentinel(4.1973f), TRead::Refused, TRead::Refused},
      {"hopper contents", Sentinel(731.25f), TRead::Refused, TRead::Refused},
      {"survival craft moment", Sentinel(97.125f), TRead::Refused, TRead::Refused},
      {"total tank volume", Sentinel(1731.5f), TRead::PutRight, TRead::Taken},
      {"zone aft limit", Sentinel(40.713f), TRead::PutRight, TRead::PutRight},
      {"zone forward limit", Sentinel(59.317f), TRead::PutRight, TRead::PutRight},
      {"zone b-value", Sentinel(3.1793f), TRead::PutRight, TRead::PutRight},
      {"zone h-value", Sentinel(1.3917f), TRead::PutRight, TRead::PutRight},
      {"zone highest h-value", Sentinel(9.3171f), TRead::PutRight, TRead::PutRight},
      {"minor damage aft boundary", Sentinel(30.917f), TRead::PutRight, TRead::PutRight},
      {"minor damage forward boundary", Sentinel(69.173f), TRead::PutRight, TRead::PutRight},
      {"minor damage inner boundary", Sentinel(0.7319f), TRead::PutRight, TRead::PutRight},
      {"minor damage outer boundary", Sentinel(9.1737f), TRead::PutRight, TRead::PutRight},
      {"minor damage aft end", Sentinel(43.917f), TRead::PutRight, TRead::PutRight},
      {"minor damage forward end", Sentinel(51.379f), TRead::PutRight, TRead::PutRight},
      {"minor damage inner edge", Sentinel(1.9173f), TRead::PutRight, TRead::PutRight},
      {"minor damage outer edge", Sentinel(7.1939f), TRead::PutRight, TRead::PutRight},
      {"probabilistic case aft end", Sentinel(42.19f), TRead::PutRight, TRead::PutRight},
      {"probabilistic case forward end", Sentinel(57.73f), TRead::PutRight, TRead::PutRight},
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
      {"external tank point x", Sentinel(61.73f), TRead::Refused, TRead::Refused},
      {"external tank point y", Sentinel(3.719f), TRead::Refused, TRead::Refused},
      {"external tank point z", Sentinel(2.731f), TRead::Refused, TRead::Refused},
      {"external tank translation", Sentinel(0.3917f), TRead::Refused, TRead::Refused},
      {"external tank scale", Sentinel(1.7139f), TRead::Refused, TRead::Refused},
      {"section curve plane", AfterText("Section curve", 0), TRead::Refused, TRead::PutRight},
      {"section curve plane offset", AfterText("Section curve", 12), TRead::Refused, TRead::PutRight},
      {"section curve breadth", Sentinel(2.3719f), TRead::Refused, TRead::Refused},
      {"section curve height", Sentinel(1.7319f), TRead::Refused, TRead::Refused},
      {"aft curve point", Sentinel(71.93f), TRead::Refused, TRead::Refused},
      {"forward curve point", Sentinel(78.39f), TRead::Refused, TRead::Refused},
      {"oil outflow light ship draft", Sentinel(1.3179f), TRead::Refused, TRead::PutRight},
      {"oil outflow summer draft", Sentinel(4.1397f), TRead::Refused, TRead::PutRight},
      {"oil outflow depth", Sentinel(9.7113f), TRead::Refused, TRead::PutRight},
      {"oil outflow tank permeability", Sentinel(9.7113f, 4), TRead::Refused, TRead::Refused},
      {"oil outflow oil density", Sentinel(9.7113f, 8), TRead::Refused, TRead::Refused},
      {"oil outflow sea water density", Sentinel(9.7113f, 12), TRead::Refused, TRead::Refused},
  };
}

TEST_F(RefusedModelTest, DamagedTankAndDamageValuesLeaveTheOpenModelAsItWas) {
  BuildModel();
  // The shapes tank written unbuilt, as its file keeps it until it is first built: a record
  // builds its tanks, and the mesh would hold its curves' points a second time.
  ship.TankList().BeginUpdate();
  TNavoFileBuffer stored;
  ship.SaveBinary(stored);
  const std::vector<uint8_t> bytes(stored.ValidBytes().begin(), stored.ValidBytes().end());
  const std::string name = folder.File("open.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  ship.TankList().EndUpdate();
  edit.Modelling().Point_New();  // unsaved work with one undo step

  const T3DCoordinate corner = ship.TankList().Tank(0)->Compartment(0)->Surface().Point(0)->Coordinate();
  std::vector<uint8_t> cornerBytes(sizeof corner);
  std::memcpy(cornerBytes.data(), &corner, sizeof corner);
  const std::vector<TStoredField> fields = StoredFields(cornerBytes);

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
        if (expected != TRead::RefusedOrPutRight) {
          EXPECT_EQ(loaded, expected != TRead::Refused);
        }
        if (loaded && (expected == TRead::PutRight || expected == TRead::RefusedOrPutRight)) {
          EXPECT_FALSE(Holds(ModelRecord(), kDamages[change]));
        }
      }
      if (loaded) {
        // A value the reader put right: that file is open now, so the next case starts
        // again from the saved model with unsaved work.
        ASSERT_TRUE(edit.File_Load(name));
        edit.Modelling().Point_New();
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
