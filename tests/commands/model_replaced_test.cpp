// A model put in place of another is calculated on its own: for every road that replaces
// the model (File > Open, File > New, Undo and Redo of a whole-model step, a window's
// Cancel that puts the model back) and every engine (load case with its strength,
// damage case, probabilistic run, cross curves, limiting VCG, upright hydrostatics, tank
// capacities), the engine run on the model before, the road taken, and the engine run
// again gives, bit for bit, what the same run gives on the new model in a fresh program.
// A refused file leaves the open model and its figures as they were.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands_fixture.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "damage_probabilistic/zoned_barge.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/weight_group.h"
#include "ship/hydrostatics/cross_curves.h"
#include "ship/tank_list.h"
#include "stability/criteria_templates.h"
#include "stability/criterion_section.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/limiting_vcg.h"
#include "support/box_hull.h"
#include "support/quiet_solver_messages.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// A creased box with a wing tank to port and starboard and a centre tank in each zone,
// void spaces; a departure case of one fixed weight; deterministic damages one zone long
// and probabilistic drafts at 62.5, 85 and 100 % of the design draught.
struct TModelShape {
  float L, B, D, Draft;
  int32_t Zones;
  float Weight, KG;
};

// The 45 × 15 m pontoon and the larger, deeper barge it is taken for.
constexpr TModelShape kPontoon{45, 15, 4, 2, 2, 1000, 2.5f};
constexpr TModelShape kBarge{100, 20, 10, 4, 3, 6000, 6.0f};

void BuildModel(TNavoShip& Ship, const TModelShape& S) {
  BuildCreasedBoxBarge(Ship, S.L, S.B, S.D);
  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetProjectDraft(S.Draft);
  p.SetProjectWaterRelativeDensity(1.025f);
  p.FMainparticularsHasBeenset = true;
  TNavoWeightGroup* voids = Ship.AddWeightGroup();
  voids->MakeDefault("Void spaces", false);
  voids->SetWeightGroupType(pdVoid);
  const int32_t group = Ship.WeightGroups().IndexOf(voids);
  const auto text = [](double Value) { return std::to_string(Value); };
  const double zone = S.L / S.Zones, wing = 0.3 * S.B / 2, half = S.B / 2;
  for (int32_t z = 0; z < S.Zones; ++z) {
    const std::string x0 = text(zone * z), x1 = text(zone * (z + 1));
    struct TPart {
      const char* Name;
      std::string Inside, Outside;
      TNavoCompartmentSide Side;
    };
    for (const TPart& part : {TPart{"PS", text(half - wing), text(half), csPort},
                              TPart{"SB", text(half - wing), text(half), csStarboard},
                              TPart{"C", text(0), text(half - wing), csCenter}}) {
      TNavoTank& t = *Ship.TankList().AddNewTank();
      tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), part.Inside.c_str(), part.Outside.c_str(), "0",
                            text(S.D).c_str(), part.Side, 0.95f);
      t.SetDescription(std::string(part.Name) + " " + std::to_string(z + 1));
      t.SetWeightGroupIndex(group);
    }
  }
  TNavoLoadCase* departure = Ship.LoadCases().NewLoadCase();
  departure->SetDescription("Departure");
  TNavoLoadCaseItem* cargo = departure->NewItem(ltFixed);
  cargo->SetWeight(S.Weight);
  cargo->SetCentreOfGravity({S.L / 2, 0, S.KG});

  TNavoDamageStability& damage = Ship.DamageStability();
  damage.Preferences().SetDamagePenetration(S.B / 5);
  damage.Preferences().SetDamageLength(static_cast<float>(zone));
  damage.Preferences().SetAngles({0, 10, 20});
  damage.AddLoadCase(departure);

  // The zoned barge's rules and its drafts (2.5, 3.4 and 4 m of its draught of 4 m) to
  // this model's draught; damages of one zone.
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  probtest::SetZonedBargeSettings(prob);
  prob.Preferences().MaxDamagedZones = 1;
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) prob.DraftSettings(d).Draft *= S.Draft / 4;
}

// Every figure of a run, compared by its bits.
using TFigures = std::vector<uint32_t>;

void Add(TFigures& F, float Value) { F.push_back(std::bit_cast<uint32_t>(Value)); }
void Add(TFigures& F, const T3DCoordinate& P) {
  Add(F, P.X);
  Add(F, P.Y);
  Add(F, P.Z);
}
void Add(TFigures& F, bool Value) { F.push_back(Value ? 1u : 0u); }

TFigures SolveLoadCases(TNavoShip& Ship) {
  TFigures f;
  TQuietSolverMessages messages;
  for (int32_t i = 0; i < Ship.LoadCases().NumberOfLoadCases(); ++i) {
    TNavoLoadCase& lc = *Ship.LoadCases().GetLoadCase(i);
    lc.SetSolved(false);
    lc.SolveLoadCase(messages, false);
    lc.SolveBendingMoment(messages, false);
    const TNavoLoadCaseSolution& s = lc.Solution();
    Add(f, s.Solved);
    for (float v : {s.Draft, s.TAft, s.TForward, s.Trim, s.AngleOfHeel, s.KM_0, s.GM_0, s.GM_Te,
                    s.MomentToChangeTrim, s.LongStrengthData.MaxMoment, s.LongStrengthData.MinMoment,
                    s.LongStrengthData.MaxShearForce})
      Add(f, v);
    for (const TNavoLoadCaseData& d : s.Stabilitydata) {
      Add(f, d.Angle);
      Add(f, d.GZ);
      Add(f, d.Draft);
      Add(f, d.Trim);
    }
  }
  return f;
}

TFigures SolveDetDamageCases(TNavoShip& Ship) {
  TFigures f;
  TNavoDamageStability& damage = Ship.DamageStability();
  std::string message;
  Add(f, damage.GenerateDamageCases(message));
  TNavoDamageReport report;
  TNavoTanks faulty;
  damage.SolveDamageCases(hhAuto, nullptr, report, faulty);
  const int32_t port = damage.NumberOfPortCases();
  for (int32_t i = 0; i < port + damage.NumberOfStarboardCases(); ++i) {
    const TNavoDetDamageCase& c = i < port ? *damage.GetPortCase(i) : *damage.GetStarboardCase(i - port);
    const TNavoDetDamageCaseSolution& s = c.Solution();
    Add(f, s.Solved());
    for (float v : {s.Draft(), s.Trim(), s.AngleOfHeel(), s.GM(), s.DamagedDisplacement()}) Add(f, v);
  }
  return f;
}

TFigures RunProbabilistic(TNavoShip& Ship) {
  TFigures f;
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  Add(f, prob.BuildDamageCases().Generated());
  SolveDamageCases(prob, hhPort, dsAllDrafts, {}, {1, false});
  for (const auto& c : prob.Cases(hhPort))
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
      const TNavoProbDamageCaseSolution* s = c->GetSolution(d, 0);
      if (s == nullptr) continue;
      Add(f, s->Solved());
      for (float v : {s->Draft(), s->Trim(), s->AngleOfHeel(), s->SFactor()}) Add(f, v);
    }
  return f;
}

// The upright displacement at the design draught, by the upright hydrostatics.
TFigures Upright(TNavoShip& Ship, const std::vector<float>& Drafts) {
  TFigures f;
  TNavoUprightHydrostatics result;
  CalculateUprightHydrostatics(Ship, Drafts, 0, result, nullptr, 1);
  for (const TNavoHydrostaticTableRow& row : result.Rows) {
    const TNavoHydrostaticsData& d = row.Data;
    for (float v : {row.Draft, d.Displacement, d.TotVolume, d.KMtransverse, d.KMlongitudinal, d.Waterplanearea,
                    d.WettedSurface, d.BlockCoefficient, d.LateralArea})
      Add(f, v);
    Add(f, d.CenterOfBuoyancy);
  }
  return f;
}

TFigures UprightHydrostatics(TNavoShip& Ship) {
  const float t = Ship.ProjectSettings().ProjectDraft();
  return Upright(Ship, {0.5f * t, t});
}

float DesignDisplacement(TNavoShip& Ship) {
  TNavoUprightHydrostatics result;
  CalculateUprightHydrostatics(Ship, {Ship.ProjectSettings().ProjectDraft()}, 0, result, nullptr, 1);
  return result.Rows.empty() ? 0.0f : result.Rows[0].Data.Displacement;
}

TFigures CrossCurves(TNavoShip& Ship) {
  TFigures f;
  const float displacement = DesignDisplacement(Ship);
  TNavoCrossCurvesRequest request;
  request.Displacements = {0.5f * displacement, displacement};
  request.Angles = {0, 10, 30};
  request.Trims = {0};
  request.Threads = 1;
  std::vector<TNavoCrossCurvesTrim> result;
  Add(f, CalculateCrossCurves(Ship, request, result));
  for (const TNavoCrossCurvesTrim& trim : result)
    for (const TCrossCurveRecord& r : trim.Records) {
      Add(f, r.BalanceFound);
      for (float v : {r.Displacement, r.Draft, r.Trim, r.LCB, r.TCB, r.VCB, r.KNSinPhi}) Add(f, v);
    }
  return f;
}

TFigures LimitingVCG(TNavoShip& Ship) {
  TFigures f;
  TNavoEngineStabilityHydrostatics engine(Ship);
  TNavoCriterionSection section(nullptr);
  section.Add(GMAtLeast(0.15f));
  const float t = Ship.ProjectSettings().ProjectDraft();
  TNavoLimitingVCGRequest request;
  request.Navoship = &Ship;
  request.Hydrostatics = &engine;
  request.Section = &section;
  request.Drafts = {0.5f * t, t};
  request.Trims = {0};
  request.Angles = {0, 5, 10, 20, 30};
  request.Threads = 1;
  TVCGCalculation results;
  Add(f, CalculateLimitingVCG(request, results, [](uint32_t) { return true; }));
  for (const TMaxVCGData& r : results)
    for (const std::vector<float>& draft : r.MaxVCGData)
      for (float v : draft) Add(f, v);
  return f;
}

TFigures TankCapacities(TNavoShip& Ship) {
  TFigures f;
  for (int32_t i = 0; i < Ship.TankList().NumberOfTanks(); ++i) {
    TNavoTank& tank = *Ship.TankList().Tank(i);
    Add(f, tank.GetMaxVolume());
    Add(f, tank.GetMin());
    Add(f, tank.GetMax());
  }
  return f;
}

struct TEngine {
  const char* Name;
  TFigures (*Run)(TNavoShip&);
};

const TEngine kEngines[] = {
    {"load case and strength", SolveLoadCases}, {"damage case", SolveDetDamageCases},
    {"probabilistic run", RunProbabilistic},    {"cross curves", CrossCurves},
    {"limiting VCG", LimitingVCG},              {"upright hydrostatics", UprightHydrostatics},
    {"tank capacities", TankCapacities},
};

class ModelReplacedTest : public CommandsTest {
 protected:
  ModelReplacedTest() {
    ship.Preferences().FAutoBackup = false;
    for (const auto& [shape, name] : {std::pair{kPontoon, "pontoon.nbm"}, std::pair{kBarge, "barge.nbm"}}) {
      TNavoShip model;
      TNavoEdit& modelEdit = TNavoEdit::OfShip(model);
      BuildModel(model, shape);
      EXPECT_TRUE(modelEdit.File_Save(folder.File(name)));
    }
  }
  std::string Pontoon() const { return folder.File("pontoon.nbm"); }
  std::string Barge() const { return folder.File("barge.nbm"); }

  // The figures of Engine in a program just started, on the model File holds (File > New's
  // model when empty).
  static TFigures Fresh(const TEngine& Engine, const std::string& File) {
    TNavoShip fresh;
    fresh.Preferences().FAutoBackup = false;
    TNavoEdit& freshEdit = TNavoEdit::OfShip(fresh);
    if (File.empty())
      EXPECT_TRUE(freshEdit.Modelling().Model_New(TNavoNewModelInput{}));
    else
      EXPECT_TRUE(freshEdit.File_Load(File));
    return Engine.Run(fresh);
  }

  // The barge made the size of the pontoon: a whole-model step, as the scale of every
  // point takes it.
  void ScaleToPontoon() {
    edit.CreateUndoObject("Scale");
    edit.Modelling().Model_Scale({kPontoon.L / kBarge.L, kPontoon.B / kBarge.B, kPontoon.D / kBarge.D}, true, false);
  }

  // Each road: the model before is run on inside it (Before), and it leaves in place
  // the model whose file it returns ("" for File > New's model).
  struct TRoad {
    const char* Name;
    std::function<std::string(const std::function<void()>& Before)> Take;
  };
  std::vector<TRoad> Roads() {
    return {
        {"File > Open",
         [this](const std::function<void()>& Before) {
           EXPECT_TRUE(edit.File_Load(Pontoon()));
           Before();
           EXPECT_TRUE(edit.File_Load(Barge()));
           return Barge();
         }},
        {"File > New",
         [this](const std::function<void()>& Before) {
           EXPECT_TRUE(edit.File_Load(Barge()));
           Before();
           EXPECT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{}));
           return std::string();
         }},
        {"Undo of Scale",
         [this](const std::function<void()>& Before) {
           EXPECT_TRUE(edit.File_Load(Barge()));
           ScaleToPontoon();
           Before();
           edit.Undo();
           return Barge();
         }},
        {"Redo of Scale",
         [this](const std::function<void()>& Before) {
           EXPECT_TRUE(edit.File_Load(Barge()));
           ScaleToPontoon();
           const std::string scaled = folder.File("scaled.nbm");
           EXPECT_TRUE(edit.File_Save(scaled));
           edit.Undo();
           Before();
           edit.Redo();
           return scaled;
         }},
        {"Cancel of the hull-form window",
         [this](const std::function<void()>& Before) {
           EXPECT_TRUE(edit.File_Load(Barge()));
           // The window's own steps reshape the model and it is run on there; Cancel
           // puts the model back.
           dialogs.TransformationAnswers.push_back([this, Before](TNavoShip&, bool& Modified) {
             ScaleToPontoon();
             Modified = true;
             Before();
             return false;
           });
           EXPECT_FALSE(edit.Modelling().Model_LackenbyTransformation());
           return Barge();
         }},
    };
  }
};


TEST_F(ModelReplacedTest, EveryEngineRunsOnTheModelNowInPlace) {
  for (const TEngine& engine : kEngines) {
    // What a program just started gives on each model the roads leave.
    const TFigures freshBarge = Fresh(engine, Barge()), freshNew = Fresh(engine, "");
    for (const TRoad& road : Roads()) {
      SCOPED_TRACE(std::string(engine.Name) + " after " + road.Name);
      ship.ClearUndo();
      TFigures before;
      const std::string file = road.Take([&] { before = engine.Run(ship); });
      const TFigures after = engine.Run(ship);
      const TFigures& fresh = file.empty() ? freshNew : file == Barge() ? freshBarge : Fresh(engine, file);
      EXPECT_EQ(after, fresh);
      // The road did put another model in place: the figures before were of that one.
      if (!fresh.empty() && !file.empty()) {
        EXPECT_NE(before, fresh);
      }
    }
  }
}

// A file that is refused changes nothing: the load case keeps its solution, the damage
// cases theirs, and every engine run again gives what it gave before.
TEST_F(ModelReplacedTest, ARefusedFileLeavesTheModelAndItsFigures) {
  const std::string refused = folder.File("refused.nbm");
  WriteText(refused, "not a model at all");
  ASSERT_TRUE(edit.File_Load(Barge()));
  std::vector<TFigures> before;
  for (const TEngine& engine : kEngines) before.push_back(engine.Run(ship));
  // The damage and then the case shown solved, as their windows show them (solving the
  // damage leaves the intact case to be solved again).
  SolveDetDamageCases(ship);
  SolveLoadCases(ship);
  const TNavoLoadCaseSolution solved = ship.LoadCases().GetLoadCase(0)->Solution();
  const std::vector<uint8_t> record = ModelRecord();
  ui->Shown.clear();
  EXPECT_FALSE(edit.File_Load(refused));
  EXPECT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ModelRecord(), record);
  const TNavoLoadCaseSolution& kept = ship.LoadCases().GetLoadCase(0)->Solution();
  EXPECT_TRUE(kept.Solved);
  EXPECT_EQ(std::bit_cast<uint32_t>(kept.Draft), std::bit_cast<uint32_t>(solved.Draft));
  EXPECT_EQ(std::bit_cast<uint32_t>(kept.GM_0), std::bit_cast<uint32_t>(solved.GM_0));
  EXPECT_TRUE(ship.DamageStability().GetPortCase(0)->Solution().Solved());
  for (size_t i = 0; i < std::size(kEngines); ++i) {
    SCOPED_TRACE(kEngines[i].Name);
    EXPECT_EQ(kEngines[i].Run(ship), before[i]);
  }
}

}  // namespace
}  // namespace navo::test
