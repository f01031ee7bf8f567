// On the model holding every record kind, each engine's figures before and after Move
// (+10, 0, +1), Put at baseline, Scale ×2, the three mirrors and the unit switch there
// and back, each run through its command: the load case on its own wave (displacement,
// the waterline at the hull's ends and middle, heel, GM, the extreme bending moments and
// shear forces), the criteria of the project's set, the deterministic damage cases, the
// probabilistic damage's attained indices and the minor damages' s-factors, the oil
// outflow, the tank tables, the cross curves and the bay's item the container window's
// OK builds. Each figure after is worked out from the one before by its own rule (a place
// moves, a length scales, a volume by the cube, a weight with the switch or as the user
// retypes it after a scale, a heel turns with a mirror in y, a port figure becomes the
// starboard one, a figure at one end the one at the other), never read back from the
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/loading/container_arrangement_command.h"
#include "commands_fixture.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "every_kind_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/solver/strength_data.h"
#include "loading/strength_load_case.h"
#include "loading/weight_item.h"
#include "ship/hydrostatics/cross_curves.h"
#include "ship/model_transform.h"
#include "ship/ship_damage.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/heeling_moment_criterion.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"
#include "whole_model_steps.h"

namespace navo::test::every_kind {
namespace {

constexpr double kFoot = 0.304801;        // the program's foot
constexpr double kLongTon = 1.016046976;  // tonnes

// What a figure is, which says how an operation changes it.
// A lever about the origin at a heel (KN sin φ) is a length that a lift of the model
// lengthens by the lift times the heel's sine. A height of the waterline at a station of
// the frame (half the project length: the perpendiculars stay at x 0 and the project
// length) is a place along z that a move along x reads where the trimmed waterline
// stands higher or lower by its slope. A shear force is a weight that a mirror along the
// ship turns over.
enum TKind {
  kPlaceX, kPlaceY, kPlaceZ, kStationZ, kLength, kLever, kVolume, kWeight, kMoment, kShear, kHeel, kRatio
};

// The engines a row judges. A scale ×2 with every weight ×8 and cranes twice as large
// leaves what rules measure in fixed units (the probabilistic s-factors' levers and
// ranges, the oil outflow's tide and double-bottom height) and the containers, of
// standard sizes. A mirror in x or z turns the ship end for end or upside down: the oil
// outflow's length runs from x 0 to the project length, and its bottom damage is more
// likely forward than aft.
// Two marks a figure may carry besides its engine, each left out by the rows it cannot
// follow: heeling loads the rules set in fixed units (a wind pressure, a turning speed, a
// passenger's mass), which a scale does not enlarge; a draught read at the perpendiculars,
// which stay at x 0 and the project length, so that a hull turned end for end about x 0
// lies outside them. A figure is judged when the row judges its engine and its marks.
enum TEngine : unsigned {
  eLoadCase = 1, eStrength = 2, eCriteria = 4, eDamage = 8, eProbabilistic = 16, eOil = 32, eTanks = 64,
  eTankHalves = 128, eCrossCurves = 256, eContainers = 512, eOtherTanks = 1024, eFixedLoads = 2048,
  ePerpendiculars = 4096, eAll = 8191
};

// Whether a row that judges Engines judges a figure of Figure's engine and marks.
bool Judges(unsigned Engines, unsigned Figure) { return (Figure & ~Engines) == 0; }

struct TFigure {
  std::string Name;
  double Value;
  TKind Kind;
  unsigned Engine;
  // The figure of the other side, which this one becomes with a mirror in y; -1: itself.
  int32_t OtherSide = -1;
  // The figure at the other end, which this one becomes with a mirror in x; -1: itself.
  int32_t OtherEnd = -1;
  double Sine = 0;   // of a lever's heel
  double Slope = 0;  // of the waterline along x, of a height at a station
};

// An operation as the user runs it and what it makes of a place: x · Sx · L + Dx,
// y · Sy · L, z · Sz · L + Dz; a weight times W.
struct TOperation {
  const char* Name;
  float Lift;  // the model is first moved up this far
  std::function<void(class EveryKindModel&)> Run;
  unsigned Engines;
  double Sx = 1, Sy = 1, Sz = 1, L = 1, W = 1, Dx = 0, Dz = 0;
};

// What a criterion's own figure is: a freeboard, a GM or a lever is a length, the draught
// amidships is the height of the waterline at half the project length over the keel
// plate's underside at z 0 (as the load lines it is judged against are heights), the rest
// are heels and ranges, judged on the side the ship lists to.
TKind CriterionValueKind(const TNavoCriterionbase& C) {
  if (dynamic_cast<const TNavoFreeboard*>(&C) != nullptr || dynamic_cast<const TNavoValueOfGMBase*>(&C) != nullptr ||
      dynamic_cast<const TNavoValueOfMaxGZ*>(&C) != nullptr)
    return kLength;
  if (dynamic_cast<const TNavoDraftCriterion*>(&C) != nullptr) return kStationZ;
  return kRatio;
}

class EveryKindModel : public CommandsTest {
 public:
  using CommandsTest::edit;
  using CommandsTest::ship;
  using CommandsTest::ui;
  void TestBody() override {}

  EveryKindModel() : m(BuildEveryKindModel(ship)) { edit.SetDialogs(&settings); }

  // Every figure of the engines Engines judge, the cross curves at Displacement.
  std::vector<TFigure> Figures(unsigned Engines, double Displacement) {
    std::vector<TFigure> f;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    const auto add = [&](const std::string& Name, double Value, TKind Kind, unsigned Engine) {
      if (!Judges(Engines, Engine)) return -1;
      f.push_back({Name, Value, Kind, Engine});
      return static_cast<int32_t>(f.size()) - 1;
    };
    const auto pair = [&](int32_t A, int32_t B, bool Sides) {
      if (A < 0 || B < 0) return;
      (Sides ? f[A].OtherSide : f[A].OtherEnd) = B;
      (Sides ? f[B].OtherSide : f[B].OtherEnd) = A;
    };
    T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    ship.Surface().Extents(min, max);
    const auto waterlineAt = [](const T3DPlane& P, double X) { return -(P.a * X + P.d) / P.c; };
    const double ends[] = {min.X, 0.5 * (min.X + max.X), max.X};

    // The load case on its wave, and its criteria.
    TQuietSolverMessages messages;
    const bool solved = m.Case->SolveBendingMoment(messages) == TNavoStrengthStatus::Solved;
    const TNavoLoadCaseSolution& s = m.Case->Solution();
    EXPECT_TRUE(solved && s.EquilibriumFound);
    add("case displacement", m.Case->Weight(), kWeight, eLoadCase);
    const int32_t aft = add("case waterline aft", waterlineAt(s.WaterlinePlane, ends[0]), kPlaceZ, eLoadCase);
    add("case waterline at the middle", waterlineAt(s.WaterlinePlane, ends[1]), kPlaceZ, eLoadCase);
    pair(aft, add("case waterline forward", waterlineAt(s.WaterlinePlane, ends[2]), kPlaceZ, eLoadCase), false);
    add("case heel", s.AngleOfHeel, kHeel, eLoadCase);
    add("case GM", s.GM_0, kLength, eLoadCase);
    const TNavoLongitudinalStrengthData& strength = s.LongStrengthData;
    add("case largest bending moment", strength.MaxMoment, kMoment, eStrength);
    add("case smallest bending moment", strength.MinMoment, kMoment, eStrength);
    add("case place of the largest bending moment", strength.MaxMomentLocation, kPlaceX, eStrength);
    // Counted from aft, the shear turns its sign when the ship is turned end for end: the
    // largest becomes the smallest.
    const int32_t largestShear = add("case largest shear force", strength.MaxShearForce, kShear, eStrength);
    pair(largestShear, add("case smallest shear force", strength.MinShearForce, kShear, eStrength), false);
    if ((Engines & eCriteria) != 0) {
      m.Case->EvaluateCriteria();
      for (TNavoCriterionSection* section : m.Case->Criteria())
        for (int32_t i = 0; i < section->Count(); ++i) {
          const TNavoCriterionbase* c = section->Items(i);
          const std::string name = "criterion " + c->Description();
          if (const auto* value = dynamic_cast<const TNavoValueCriterion*>(c)) {
            const bool draught = dynamic_cast<const TNavoDraftCriterion*>(c) != nullptr;
            const int32_t at = add(name, value->Calculatedvalue(), CriterionValueKind(*c),
                                   draught ? eCriteria | ePerpendiculars : eCriteria);
            if (at >= 0 && f[at].Kind == kStationZ) f[at].Slope = -s.WaterlinePlane.a / s.WaterlinePlane.c;
          }
          // An area under the GZ curve is a lever times radians: it goes as a length.
          if (const auto* area = dynamic_cast<const TNavoAreaBaseCriterion*>(c))
            add(name + " area", area->CalculatedArea(), kLength, eCriteria);
          if (const auto* ratio = dynamic_cast<const TNavoAreaRatio*>(c))
            add(name + " ratio", ratio->CalculatedRatio(), kRatio, eCriteria);
          if (const auto* angle = dynamic_cast<const TNavoAngleOfMaxGZ*>(c))
            add(name + " GZ", angle->MaxGZ(), kLength, eCriteria);
          if (const auto* gz = dynamic_cast<const TNavoValueOfMaxGZ*>(c))
            add(name + " at", gz->AngleOfCalculatedValue(), kRatio, eCriteria);
          // The turning lever counts half the draught at the perpendiculars, and so does
          // the roll back of the weather criteria.
          const unsigned loads = eCriteria | eFixedLoads;
          const unsigned atPerpendiculars = loads | ePerpendiculars;
          if (const auto* heeling = dynamic_cast<const TNavoCriterionHeelingMoment*>(c)) {
            const bool turning = dynamic_cast<const TNavoHighSpeedTurningHeelingAngle*>(c) != nullptr;
            add(name + " moment", std::fabs(heeling->Moment()), kMoment, turning ? atPerpendiculars : loads);
            add(name + " heel", heeling->CalculatedValue(), kRatio, turning ? atPerpendiculars : loads);
            add(name + " freeboard", heeling->EquilibriumFreeboard(), kLength, turning ? atPerpendiculars : loads);
          }
          if (const auto* weather = dynamic_cast<const TNavoWindMoment*>(c)) {
            add(name + " steady lever", weather->Lw1(), kLength, loads);
            add(name + " gust lever", weather->Lw2(), kLength, loads);
            add(name + " steady heel", weather->StaticHeelingAngle(), kRatio, loads);
            add(name + " rolled back to", weather->RollBackToAngle(), kRatio, atPerpendiculars);
            add(name + " area ratio", weather->AreaRatio(), kRatio, atPerpendiculars);
          }
          if (const auto* drop = dynamic_cast<const TNavoLossOfCargoDuringLifting*>(c)) {
            add(name + " area ratio", drop->CalculatedValue(), kRatio, eCriteria);
            add(name + " area 1", drop->Area1(), kLength, eCriteria);  // a lever times radians
            add(name + " reserve range", drop->ReserveRange(), kRatio, eCriteria);
          }
        }
    }

    // The deterministic damages of the case, each side's cases from aft.
    if ((Engines & eDamage) != 0) {
      TNavoDamageStability& damage = ship.DamageStability();
      std::string message;
      if (RegenerateDamages) {
        EXPECT_TRUE(damage.GenerateDamageCases(message)) << message;
      }
      TNavoDamageReport report;
      TNavoTanks faulty;
      damage.SolveDamageCases(hhAuto, nullptr, report, faulty);
      std::vector<int32_t> firsts[2];
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t n = side == 0 ? damage.NumberOfPortCases() : damage.NumberOfStarboardCases();
        std::vector<const TNavoDetDamageCase*> cases;
        for (int32_t i = 0; i < n; ++i) cases.push_back(side == 0 ? damage.GetPortCase(i) : damage.GetStarboardCase(i));
        std::sort(cases.begin(), cases.end(), [](auto* A, auto* B) { return A->X1() < B->X1(); });
        for (size_t i = 0; i < cases.size(); ++i) {
          const TNavoDetDamageCaseSolution& d = cases[i]->Solution();
          EXPECT_TRUE(d.EquilibriumFound());
          const std::string name = std::string(side == 0 ? "port" : "starboard") + " damage " + std::to_string(i);
          // The heel toward the side the damaged ship lists to: to port counted positive.
          const double heel = d.LeverSide() == hhStarboard ? -d.AngleOfHeel() : d.AngleOfHeel();
          firsts[side].push_back(add(name + " heel", heel, kHeel, eDamage));
          add(name + " waterline at the middle", waterlineAt(d.WaterlinePlane(), ends[1]), kPlaceZ, eDamage);
          add(name + " GM", d.GM(), kLength, eDamage);
        }
        // Turned end for end, the foremost damage becomes the aftmost.
        const size_t count = firsts[side].size();
        for (size_t i = 0; i < count / 2; ++i)
          for (int32_t k = 0; k < 3; ++k) pair(firsts[side][i] + k, firsts[side][count - 1 - i] + k, false);
      }
      EXPECT_EQ(firsts[0].size(), firsts[1].size());
      for (size_t i = 0; i < std::min(firsts[0].size(), firsts[1].size()); ++i)
        for (int32_t k = 0; k < 3; ++k) pair(firsts[0][i] + k, firsts[1][i] + k, true);
    }

    // The probabilistic damage: the attained index of each side at each draught and the
    // minor damages' s-factors, of the zones and cases the model holds (generated with
    // it), solved again where the change left them unsolved.
    if ((Engines & eProbabilistic) != 0) {
      TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
      EXPECT_FALSE(prob.Cases(hhPort).empty() || prob.Cases(hhStarboard).empty());
      const TNavoProbSolveOutcome outcome = SolveDamageCases(prob, hhAuto, dsAllDrafts, {}, {2, false});
      EXPECT_EQ(outcome.Status, TNavoProbSolveOutcome::psDone) << outcome.Message();
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
        const std::string draft = std::to_string(static_cast<int32_t>(d));
        const int32_t port = add("attained index port at draught " + draft, prob.CalculateAttainedIndex(hhPort, d, 0),
                                 kRatio, eProbabilistic);
        pair(port,
             add("attained index starboard at draught " + draft, prob.CalculateAttainedIndex(hhStarboard, d, 0),
                 kRatio, eProbabilistic),
             true);
        double sums[2] = {0, 0};
        for (int32_t side = 0; side < 2; ++side)
          for (const auto& damage : m.MinorDamages->Damages(side == 0 ? hhPort : hhStarboard))
            sums[side] += damage->GetSolution(d, 0)->SFactor();
        pair(add("minor damages' s port at draught " + draft, sums[0], kRatio, eProbabilistic),
             add("minor damages' s starboard at draught " + draft, sums[1], kRatio, eProbabilistic), true);
      }
    }

    // The oil outflow.
    if ((Engines & eOil) != 0) {
      TNavoProbOilOutflow& oil = ship.ProbabilisticOilOutFlow();
      const TNavoOilOutflowReport report = oil.Calculate();
      EXPECT_EQ(report.Error, "");
      add("mean oil outflow parameter", oil.MeanOutflowParameter(), kRatio, eOil);
      pair(add("side outflow port", oil.OutflowSide(true), kVolume, eOil),
           add("side outflow starboard", oil.OutflowSide(false), kVolume, eOil), true);
      for (bool tide : {false, true})
        pair(add(std::string("bottom outflow port, tide ") + (tide ? "2.5" : "0"), oil.OutflowBottom(true, tide),
                 kVolume, eOil),
             add(std::string("bottom outflow starboard, tide ") + (tide ? "2.5" : "0"), oil.OutflowBottom(false, tide),
                 kVolume, eOil),
             true);
    }

    // The tank tables: each tank's capacity and centre, and what it holds below half the
    // depth; the box tanks, and the extrusion and the wrapped geometry.
    for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) {
      TNavoTank& tank = *ship.TankList().Tank(i);
      const bool boxes = tank.Compartment(0)->CompartmentType() == ctBoxSimple;
      const TEngine whole = boxes ? eTanks : eOtherTanks, halves = boxes ? eTankHalves : eOtherTanks;
      const std::string name = "tank " + tank.GetDescription();
      add(name + " capacity", tank.GetMaxVolume(), kVolume, whole);
      const T3DCoordinate c = tank.GetCentreOfGravity();
      add(name + " centre x", c.X, kPlaceX, whole);
      add(name + " centre y", c.Y, kPlaceY, whole);
      add(name + " centre z", c.Z, kPlaceZ, whole);
      const TNavoMeshProperties half = tank.CalculateVolume(T3DPlane{0, 0, 1, -HalfDepth}, 1.0f);
      add(name + " volume below half the depth", half.Volume, kVolume, halves);
      if (half.Volume <= 0) continue;  // a tank on deck: no centre below
      add(name + " centre x below half the depth", half.VolCOG.X, kPlaceX, halves);
      add(name + " centre y below half the depth", half.VolCOG.Y, kPlaceY, halves);
      add(name + " centre z below half the depth", half.VolCOG.Z, kPlaceZ, halves);
    }

    // The cross curves at the displacement given, heeled to port.
    if ((Engines & eCrossCurves) != 0) {
      TNavoCrossCurvesRequest request;
      request.Displacements = {static_cast<float>(Displacement)};
      request.Angles = CheckedHeelingAngles({10, 30});  // 0, 10 and 30, as the lists hold them
      request.Trims = {0};
      request.HeelSide = 0;
      request.Threads = 1;
      std::vector<TNavoCrossCurvesTrim> result;
      EXPECT_TRUE(CalculateCrossCurves(ship, request, result));
      for (const TNavoCrossCurvesTrim& trim : result)
        for (const TCrossCurveRecord& r : trim.Records) {
          EXPECT_TRUE(r.BalanceFound);
          const int32_t kn = add("KN sin at " + std::to_string(r.Angle), r.KNSinPhi, kLever, eCrossCurves);
          f[kn].Sine = std::sin(r.Angle * M_PI / 180);
        }
    }

    // The bay's item as the container window's OK builds it.
    if ((Engines & eContainers) != 0) {
      EXPECT_TRUE(ContainerArrangement_Edit(edit, [](TNavo2DContainerArrangement&) { return true; }));
      const TNavoLoadCaseItem* bay = nullptr;
      for (int32_t i = 0; i < m.Case->Count(); ++i)
        if (m.Case->GetItem(i)->Description() == m.Bay->Description()) bay = m.Case->GetItem(i);
      EXPECT_NE(bay, nullptr);
      if (bay != nullptr) {
        add("bay item weight", bay->OwnWeight(), kWeight, eContainers);
        add("bay item x", bay->OwnCentreOfGravity().X, kPlaceX, eContainers);
        add("bay item y", bay->OwnCentreOfGravity().Y, kPlaceY, eContainers);
        add("bay item z", bay->OwnCentreOfGravity().Z, kPlaceZ, eContainers);
      }
    }
    return f;
  }

  TScriptedSettingsDialogs settings;
  TEveryKindModel m;
  // Half the depth, in the model's present frame: set by the table for each state.
  float HalfDepth = 5;
  // The deterministic damages generated anew from the settings, else solved as stored.
  bool RegenerateDamages = true;
};

void ScaleEveryPoint(EveryKindModel& T, const T3DCoordinate& Factor) {
  SelectEveryPoint(T.ship);
  T.settings.VectorAnswers = {Factor};
  T.edit.Modelling().Face_Scale();
}

// Every weight the user entered, times Factor, typed as the user types it: the weight
// list, the cranes' own weights, the moveable objects, each case's items, cargo and
// containers, the criteria's heeling loads. A tank's content is the same share of the
// tank: its weight follows the tank's volume.
void WeighEverything(EveryKindModel& T, float Factor) {
  TNavoLoadCaseList& list = T.ship.LoadCases();
  for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i)
    list.GetWeightItem(i)->SetWeight(list.GetWeightItem(i)->Weight() * Factor);
  for (int32_t i = 0; i < list.NumberOfCranes(); ++i) {
    TNavoLoadCrane& crane = *list.GetCrane(i);
    crane.SetJibWeight(crane.JibWeight() * Factor);
    crane.SetBlockWeight(crane.BlockWeight() * Factor);
  }
  for (int32_t i = 0; i < list.NumberOfAFrames(); ++i)
    list.GetAFrame(i)->SetBlockWeight(list.GetAFrame(i)->BlockWeight() * Factor);
  for (int32_t i = 0; i < list.NumberOfObjectLists(); ++i)
    for (int32_t k = 0; k < list.GetObjectList(i)->Count(); ++k) {
      TNavoMoveableObject& object = *list.GetObjectList(i)->GetObject(k);
      object.SetWeight(object.Weight() * Factor);
    }
  for (int32_t c = 0; c < list.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *list.GetLoadCase(c);
    for (int32_t i = 0; i < loadCase.Count(); ++i) {
      TNavoLoadCaseItem& item = *loadCase.GetItem(i);
      // A hung object weighs what the object weighs.
      if (item.GeneralCargoObject() == nullptr) item.SetWeight(item.OwnWeight() * Factor);
    }
    for (int32_t i = 0; i < loadCase.NumberOfGeneralCargoObjects(); ++i) {
      TNavoGeneralCargoObject& cargo = *loadCase.GetGeneralCargoObject(i);
      cargo.SetWeight(cargo.Weight() * Factor);
    }
    for (int32_t i = 0; i < loadCase.Containers().Count(); ++i) {
      TNavoContainer& container = *loadCase.Containers().GetContainer(i);
      container.SetWeight(container.Weight() * Factor);
    }
  }
  T.m.Tug->TowingForce *= Factor;
  T.m.ExtraMoment->Weight *= Factor;
}

// A crane's sizes are its maker's, which a scale of the ship leaves: a user who wants a
// ship alike in every part fits cranes Factor times as large, typing each size.
void EnlargeEveryCrane(EveryKindModel& T, float Factor) {
  TNavoLoadCaseList& list = T.ship.LoadCases();
  for (int32_t i = 0; i < list.NumberOfCranes(); ++i) {
    TNavoLoadCrane& c = *list.GetCrane(i);
    using TSize = std::pair<float (TNavoLoadCrane::*)() const, void (TNavoLoadCrane::*)(float)>;
    for (const auto& [get, set] :
         {TSize{&TNavoLoadCrane::BaseOffset, &TNavoLoadCrane::SetBaseOffset},
          {&TNavoLoadCrane::BaseLength, &TNavoLoadCrane::SetBaseLength},
          {&TNavoLoadCrane::BaseWidth, &TNavoLoadCrane::SetBaseWidth},
          {&TNavoLoadCrane::BaseHeight, &TNavoLoadCrane::SetBaseHeight},
          {&TNavoLoadCrane::TransitionHeight, &TNavoLoadCrane::SetTransitionHeight},
          {&TNavoLoadCrane::MastDiameter, &TNavoLoadCrane::SetMastDiameter},
          {&TNavoLoadCrane::MastHeight, &TNavoLoadCrane::SetMastHeight},
          {&TNavoLoadCrane::MastTopDiameter, &TNavoLoadCrane::SetMastTopDiameter},
          {&TNavoLoadCrane::JibAttachHeight, &TNavoLoadCrane::SetJibAttachHeight},
          {&TNavoLoadCrane::JibOffset, &TNavoLoadCrane::SetJibOffset},
          {&TNavoLoadCrane::JibLength, &TNavoLoadCrane::SetJibLength},
          {&TNavoLoadCrane::JibHeight, &TNavoLoadCrane::SetJibHeight},
          {&TNavoLoadCrane::JibWidth, &TNavoLoadCrane::SetJibWidth},
          {&TNavoLoadCrane::JibWidthTop, &TNavoLoadCrane::SetJibWidthTop},
          {&TNavoLoadCrane::BlockRadiusTip, &TNavoLoadCrane::SetBlockRadiusTip}})
      (c.*set)((c.*get)() * Factor);
    const T3DCoordinate cog = c.JibCOG();
    c.SetJibCOG({cog.X * Factor, cog.Y * Factor, cog.Z * Factor});
  }
}

// The containers keep their standard sizes, which a scale of the ship leaves: a user who
// wants a ship alike in every part places each bay so that its boxes' centre stands
// where the larger ship's would, then confirms the container window.
void PlaceEveryBayAlike(EveryKindModel& T, float Factor) {
  TNavo2DContainerArrangement& arrangement = T.ship.Loading().FContainerArrangement;
  arrangement.UpdateSlots(T.m.Case);
  for (int32_t i = 0; i < arrangement.NumberOfBays(); ++i) {
    TNavo2DContainerArrangementBay& bay = *arrangement.GetBay(i);
    const T3DCoordinate cog = bay.COG();
    const float along = (Factor - 1) * (cog.X - bay.FAftLocationDeck);
    bay.FAftLocationHold += along;
    bay.FAftLocationDeck += along;
    bay.SetDeckHeight(bay.DeckHeight() + (Factor - 1) * (cog.Z - bay.DeckHeight()));
  }
  EXPECT_TRUE(ContainerArrangement_Edit(T.edit, [](TNavo2DContainerArrangement&) { return true; }));
}

// What a figure of the state before becomes by the operation's rule.
double Expected(const TOperation& Op, const TFigure& Before) {
  const double v = Before.Value;
  switch (Before.Kind) {
    case kPlaceX: return v * Op.Sx * Op.L + Op.Dx;
    case kPlaceY: return v * Op.Sy * Op.L;
    case kPlaceZ: return v * Op.Sz * Op.L + Op.Dz;
    case kStationZ: return (v - Before.Slope * Op.Dx / (Op.Sx * Op.L)) * Op.Sz * Op.L + Op.Dz;
    case kLength: return v * std::fabs(Op.Sx) * Op.L;
    case kLever: return v * std::fabs(Op.Sx) * Op.L + Op.Dz * Before.Sine;
    case kVolume: return v * std::fabs(Op.Sx * Op.Sy * Op.Sz) * Op.L * Op.L * Op.L;
    case kWeight: return v * Op.W;
    case kMoment: return v * Op.W * Op.L * std::fabs(Op.Sx);
    case kShear: return v * Op.W * (Op.Sx < 0 ? -1 : 1);
    case kHeel: return v * (Op.Sy < 0 ? -1 : 1);
    case kRatio: return v;
  }
  return v;
}

std::vector<TOperation> Operations() {
  using T = EveryKindModel;
  const double feet = 1 / kFoot;
  const auto move = [](T& t) {
    SelectEveryPoint(t.ship);
    t.settings.VectorAnswers = {T3DCoordinate{10, 0, 1}};
    t.edit.Modelling().Face_Move();
  };
  return {
      {"move (+10, 0, +1)", 0, move, eAll, 1, 1, 1, 1, 1, 10, 1},
      {"put at baseline", 1, [](T& t) { t.edit.Modelling().Model_PutAtBaseline(); }, eAll, 1, 1, 1, 1, 1, 0,
       -1},
      {"scale x2", 0,
       [](T& t) {
         ScaleEveryPoint(t, {2, 2, 2});
         WeighEverything(t, 8);
         EnlargeEveryCrane(t, 2);
         PlaceEveryBayAlike(t, 2);
       },
       eLoadCase | eStrength | eCriteria | ePerpendiculars | eDamage | eTanks | eTankHalves | eOtherTanks |
           eCrossCurves,
       2, 2, 2, 1, 8},
      {"mirror in y", 0, [](T& t) { ScaleEveryPoint(t, {1, -1, 1}); },
       eAll, 1, -1, 1},
      {"mirror in x", 0, [](T& t) { ScaleEveryPoint(t, {-1, 1, 1}); },
       eAll & ~eOil & ~ePerpendiculars, -1, 1, 1},
      {"switch to feet", 0, [](T& t) { SwitchUnits(t.edit, t.settings, fuImperial_FT); },
       eAll, 1, 1, 1, feet, 1 / kLongTon},
      {"switch to feet and back", 0,
       [](T& t) {
         SwitchUnits(t.edit, t.settings, fuImperial_FT);
         SwitchUnits(t.edit, t.settings, fuMetric_M);
       },
       eAll},
  };
}

TEST(EveryKindModel, EveryEnginesFiguresFollowTheWholeModel) {
  // The figures before, of every engine, worked out once for each lift: the model is
  // built alike for every row.
  std::map<float, std::vector<TFigure>> worked;
  for (const TOperation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    const double displacement = 6000;
    if (!worked.contains(op.Lift)) {
      EveryKindModel first;
      if (op.Lift != 0) TransformModel(first.ship, "Move", TNavoModelTransform::Moving({0, 0, op.Lift}), true, true);
      first.HalfDepth = 5 + op.Lift;
      worked[op.Lift] = first.Figures(eAll, displacement);
    }
    std::vector<TFigure> before;
    std::vector<int32_t> at(worked[op.Lift].size(), -1);
    for (size_t i = 0; i < worked[op.Lift].size(); ++i)
      if (Judges(op.Engines, worked[op.Lift][i].Engine)) {
        at[i] = static_cast<int32_t>(before.size());
        before.push_back(worked[op.Lift][i]);
      }
    for (TFigure& f : before) {
      if (f.OtherSide >= 0) f.OtherSide = at[f.OtherSide];
      if (f.OtherEnd >= 0) f.OtherEnd = at[f.OtherEnd];
    }
    EveryKindModel t;
    if (op.Lift != 0) TransformModel(t.ship, "Move", TNavoModelTransform::Moving({0, 0, op.Lift}), true, true);
    // Asked whether the markers go along, the user says yes.
    t.ui->Answers = {mrYes};
    op.Run(t);
    for (const auto& shown : t.ui->Shown)
      ASSERT_EQ(shown.dialog.Msg, "Do you want to adjust the markers too?") << shown.text;
    t.HalfDepth = static_cast<float>(((5 + op.Lift) * op.Sz) * op.L + op.Dz);
    // Damages of a fixed length are stepped from the aftmost tank forward: on a ship
    // turned end for end they are other stretches. The stored ones turn with the ship.
    t.RegenerateDamages = op.Sx > 0;
    // The same hull floats at the displacement in the new units, a hull twice as large at
    // eight times as much.
    const double scaled = op.W != 1 ? displacement * op.W : displacement * std::fabs(op.Sx * op.Sy * op.Sz);
    const std::vector<TFigure> after = t.Figures(op.Engines, scaled);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      size_t from = i;
      if (op.Sy < 0 && before[i].OtherSide >= 0) from = static_cast<size_t>(before[i].OtherSide);
      if (op.Sx < 0 && before[i].OtherEnd >= 0) from = static_cast<size_t>(before[i].OtherEnd);
      const double expected = Expected(op, before[from]);
      double tolerance = 2e-3 * std::max(1.0, std::fabs(expected));
      // The strength is worked on a grid whose step the model's length in its own units
      // chooses (0.4 m here, 1 ft in feet, 1 m at twice the size), and its extremes are
      // read at the grid's positions: a moment, summed by trapezia, holds within half a
      // percent, its place within a step, and a shear whose extreme lies between two
      // positions (under the crane's pedestal, where the load changes fast) within the
      // load's slope times the step squared over eight, 2% here.
      if (before[from].Engine == eStrength) {
        if (before[from].Kind == kMoment) tolerance = 5e-3 * std::fabs(expected);
        if (before[from].Kind == kShear) tolerance = 2e-2 * std::fabs(expected);
        if (before[from].Kind == kPlaceX) tolerance = 1;
      }
      EXPECT_NEAR(after[i].Value, expected, tolerance)
          << after[i].Name << " (before: " << before[from].Name << " " << before[from].Value << ")";
    }
  }
}

// Turned upside down, the ship's heights would go below what their rules allow (a bay's
// tank top, the oil outflow's draughts): the mirror in z refuses whole, naming the first
// value and its range; the model byte for byte as it was, no undo step.
TEST(EveryKindModel, AMirrorInZRefusesWholeNamingTheHeightItWouldBreak) {
  EveryKindModel t;
  t.ship.SetFileChanged(false);
  const std::vector<uint8_t> bytes = ModelBytes(t.ship);
  const int32_t steps = t.ship.UndoCount();
  t.ui->Answers = {mrYes};  // the markers go along
  ScaleEveryPoint(t, {1, 1, -1});
  ASSERT_EQ(t.ui->Shown.size(), 2u);
  EXPECT_EQ(t.ui->Shown.front().dialog.Msg, "Do you want to adjust the markers too?");
  EXPECT_EQ(t.ui->Shown.back().text,
            "Scale refused at the container bay \"Bay 01\": the tank-top height -1 lies outside its range, from 0 "
            "to 1000000.");
  EXPECT_EQ(t.ship.UndoCount(), steps);
  for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i)
    t.ship.Surface().GetControlPoint(i)->SetSelected(false);
  EXPECT_TRUE(ModelBytes(t.ship) == bytes);
}

// Built as the modeller builds a model (every item in a group, the envelopes in the order
// of their types), the model of every kind saves and opens to the same bytes: a field the
// reader reads back otherwise shows here, at the first byte that differs.
TEST(EveryKindModel, SavesAndOpensToTheSameBytes) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  TNavoShip opened;
  ASSERT_TRUE(OpenFromBytes(opened, bytes));
  const std::vector<uint8_t> read = ModelBytes(opened);
  ASSERT_EQ(read.size(), bytes.size());
  const auto differs = std::mismatch(bytes.begin(), bytes.end(), read.begin()).first;
  EXPECT_TRUE(differs == bytes.end()) << "the first byte that differs is at " << (differs - bytes.begin());
}

}  // namespace
}  // namespace navo::test::every_kind
