// Judging every selected load case with every case marked for calculation: the damaged
// load case (final stage of flooding) against the damage criteria and, for complying
// cases, three intermediate stages of flooding (25, 50 and 75 % of the final flood water
// taken as added weight) against the intermediate criteria, written into one report.
#include <algorithm>
#include <cmath>
#include <functional>

#include "damage/damage_load_case_road.h"
#include "damage/damage_report_text.h"
#include "damage/damage_stability.h"
#include "geometry/units.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_solving.h"
#include "loading/loading_host.h"
#include "loading/solver/load_case_solver.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// The solver's own messages go nowhere during a damage run.
class TQuietDamageMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind, int32_t, const std::string&) override {}
};

// What a run changes for its duration and puts back on every way out: the model's
// changed flag, every tank's damage permeability and the load-case list's solve event.
class TDamageRunGuard {
 public:
  explicit TDamageRunGuard(TNavoDamageHost& Host) : FHost(Host), FChanged(Host.LoadingHost().FileChanged()) {
    const TNavoLoadingHost& loading = Host.LoadingHost();
    for (int32_t i = 0; i < loading.NumberOfTanks(); ++i)
      if (TNavoTank* t = loading.GetTank(i)) FSaved.emplace_back(t, t->DamagePermeability());
    if (TNavoLoadCaseList* list = Host.LoadCaseList()) std::swap(FEvent, list->OnSolveLoadcase);
  }
  ~TDamageRunGuard() {
    for (auto [tank, value] : FSaved) tank->SetDamagePermeabilityQuietly(value);
    if (TNavoLoadCaseList* list = FHost.LoadCaseList()) std::swap(FEvent, list->OnSolveLoadcase);
    if (FHost.LoadingHost().FileChanged() != FChanged) FHost.LoadingHost().SetFileChanged(FChanged);
  }
  TDamageRunGuard(const TDamageRunGuard&) = delete;
  TDamageRunGuard& operator=(const TDamageRunGuard&) = delete;

 private:
  TNavoDamageHost& FHost;
  bool FChanged;
  std::vector<std::pair<TNavoTank*, float>> FSaved;
  std::function<void(TNavoLoadCase*, bool)> FEvent;
};

// The compartments of the flooded tanks at their tank's damage permeability for a stage.
class TCompartmentGuard {
 public:
  explicit TCompartmentGuard(const std::vector<TNavoTank*>& Tanks) {
    for (TNavoTank* t : Tanks)
      for (int32_t i = 0; i < t->NumberOfCompartments(); ++i)
        if (TNavoTankCompartment* c = t->Compartment(i)) {
          FSaved.emplace_back(c, c->GetPermeability());
          c->SetPermeabilityQuietly(t->DamagePermeability());
        }
  }
  ~TCompartmentGuard() {
    for (auto [c, value] : FSaved) c->SetPermeabilityQuietly(value);
  }
  TCompartmentGuard(const TCompartmentGuard&) = delete;
  TCompartmentGuard& operator=(const TCompartmentGuard&) = delete;

 private:
  std::vector<std::pair<TNavoTankCompartment*, float>> FSaved;
};

void Step(TNavoDamageProgress* Progress, int32_t Count = 1) {
  for (int32_t i = 0; i < Count && Progress != nullptr; ++i) Progress->Step();
}

double VolumeBelow(const std::vector<TNavoTank*>& Tanks, const T3DPlane& Plane) {
  double v = 0;
  for (TNavoTank* t : Tanks) v += t->CalculateVolume(Plane, t->DamagePermeability()).Volume;
  return v;
}

// The plane parallel to Final holding Target in the tanks, by bisection on its height.
// The stage's water rises in the damaged tanks as it does at the final stage, so only
// the plane's height is sought; the volume grows with the height, which bisection needs,
// and 51 halvings take the height range below a float's resolution.
bool StagePlane(const std::vector<TNavoTank*>& Tanks, const T3DPlane& Final, double Target, T3DPlane& Plane) {
  const double length = std::sqrt(static_cast<double>(Final.a) * Final.a + static_cast<double>(Final.b) * Final.b +
                                  static_cast<double>(Final.c) * Final.c);
  if (!(length > 0) || Tanks.empty()) return false;
  const double nx = Final.a / length, ny = Final.b / length, nz = Final.c / length;
  const T3DPlane through{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), 0.0f};
  double low = 0, high = 0;
  bool first = true;
  for (TNavoTank* t : Tanks) {
    TNavoTankProperties p;
    t->CalcMinMaxValues(through, false, p);
    for (const T3DCoordinate& q : {p.LowestPoint, p.HighestPoint}) {
      const double h = nx * q.X + ny * q.Y + nz * q.Z;
      low = first ? h : std::min(low, h);
      high = first ? h : std::max(high, h);
      first = false;
    }
  }
  double lo = 0, hi = high - low;
  for (int32_t tries = 0; tries < 51; ++tries) {
    const double e = 0.5 * (lo + hi);
    Plane = T3DPlane{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz),
                     static_cast<float>(-(low + e))};
    const double v = VolumeBelow(Tanks, Plane);
    const double error = Target != 0 ? std::fabs(v - Target) / Target : std::fabs(v - Target);
    if (error <= 5e-4) return true;
    (v < Target ? lo : hi) = e;
  }
  return false;
}

// The load case as it floats intact, solved as its own report solves it: the figures its
// cases' reports give for the intact condition. The damaged solves that follow leave the
// case in their own position, so the figures are taken before them.
TNavoIntactCondition SolveIntact(TNavoLoadCase& LoadCase) {
  TQuietDamageMessages quiet;
  {
    TNavoLoadCaseSolverView view(LoadCase);
    SolveLoadCase(view, quiet, false);
  }
  TNavoIntactCondition intact;
  intact.Weight = LoadCase.Weight();
  intact.COG = LoadCase.UprightCentreOfGravity();
  const TNavoLoadCaseSolution& solution = LoadCase.Solution();
  if (solution.Solved && solution.EquilibriumFound) intact.FluidVCG = solution.VCG_Acc;
  return intact;
}

std::vector<TNavoTank*> AsTanks(const TNavoModelTanks& Tanks) {
  std::vector<TNavoTank*> result;
  for (TNavoModelTank* t : Tanks)
    if (auto* tank = dynamic_cast<TNavoTank*>(t)) result.push_back(tank);
  return result;
}

}  // namespace

TNavoDamageRunStatus TNavoDamageStability::SolveDamageCases(TNavoHydrostaticsHeel Side, TNavoDamageProgress* Progress,
                                                            TNavoDamageReport& Report, TNavoTanks& Faulty) {
  Report = {};
  if (!CheckTanks(Faulty)) return TNavoDamageRunStatus::TanksInError;
  std::vector<TNavoLoadCase*> loadCases;
  const TNavoLoadCaseList* list = FOwner->LoadCaseList();
  for (TNavoLoadCase* l : FLoadCases)
    if (list != nullptr && list->IndexOfLoadCase(l) >= 0) loadCases.push_back(l);
  if (loadCases.empty()) return TNavoDamageRunStatus::NoLoadCase;
  const std::vector<float> angles = DamageAngles(FPreferences->Angles());
  if (angles.empty()) return TNavoDamageRunStatus::NoAngles;

  // Port cases first, then starboard: the report and its summary rows follow this order.

  std::vector<TNavoDetDamageCase*> cases;
  if (Side == hhAuto || Side == hhPort)
    for (const auto& c : FPortCases)
      if (c->Calculate()) cases.push_back(c.get());
  if (Side == hhAuto || Side == hhStarboard)
    for (const auto& c : FStarboardCases)
      if (c->Calculate()) cases.push_back(c.get());
  // A case counts one step for its final stage and, with stages, one for each of the
  // three intermediate ones.
  const bool stages = FPreferences->CalcIntermediateStages() && FPreferences->IntermediateCriteria() != nullptr;
  const int32_t total = static_cast<int32_t>(loadCases.size() * cases.size()) * (stages ? 4 : 1);
  if (Progress != nullptr) Progress->SetMaximum(total);

  TDamageRunGuard guard(*FOwner);
  // The workers use the model's hull: no load case draws on it meanwhile.
  const TNavoHullLent lent(loadCases.front()->Owner());
  FOwner->LoadingHost().RefreshHydrostatics();
  // The run's permeabilities: a kind's from the settings, a user group's own.
  const TNavoLoadingHost& loading = FOwner->LoadingHost();
  for (int32_t i = 0; i < loading.NumberOfTanks(); ++i)
    if (TNavoTank* t = loading.GetTank(i)) t->SetDamagePermeabilityQuietly(std::max(RunPermeability(t), 0.0f));

  damage_report::TWriter w(FOwner->ModelOwner());
  std::vector<std::string>& lines = Report.Lines;
  w.Begin(lines);
  Report_InputData(lines);
  Report_DamagePermeabilities(lines);
  lines.push_back(HTMLPageBreak());
  bool cancelled = false;
  for (size_t l = 0; l < loadCases.size() && !cancelled; ++l) {
    TNavoLoadCase& lc = *loadCases[l];
    const TNavoIntactCondition intact = SolveIntact(lc);
    std::vector<std::vector<std::string>> rows;
    for (size_t k = 0; k < cases.size() && !cancelled; ++k) {
      TNavoDetDamageCase& c = *cases[k];
      if (k == 0)
        lines.push_back("<h2>" + HTMLBold(HTMLUserString(356) + " : " + w.Escape(lc.Description())) + "</h2>");
      std::vector<std::string> cells(6);
      SolveCase(c, lc, angles, stages, Progress, cells);
      c.Report_Extended(lines, &Report, FPreferences->ShowDetailedCriteriaData(), &intact);
      rows.push_back(cells);
      if (!(l + 1 == loadCases.size() && k + 1 == cases.size())) lines.push_back(HTMLPageBreak());
      Step(Progress);
      cancelled = Progress != nullptr && Progress->Cancelled();
    }
    lines.push_back(HTMLPageBreak());
    w.SummaryTable(lines, lc.Description(), rows, stages);
    if (l + 1 < loadCases.size()) lines.push_back(HTMLPageBreak());
    // The load case now holds the last damaged solve: its intact results must be solved again.
    lc.SetSolved(false);
  }
  w.End(lines);
  return cancelled ? TNavoDamageRunStatus::Cancelled : TNavoDamageRunStatus::Done;
}

bool TNavoDamageStability::SolveCase(TNavoDetDamageCase& Case, TNavoLoadCase& LoadCase,
                                     const std::vector<float>& Angles, bool Stages, TNavoDamageProgress* Progress,
                                     std::vector<std::string>& Cells) {
  damage_report::TWriter w(FOwner->ModelOwner());
  Case.ClearSolution();
  TNavoModelTanks flooded;
  TNavoModelTanks nonBuoyant;
  TNavoModelDamageOpenings openings(FOwner->ModelOwner());
  TNavoCriterionSection* final = FPreferences->Criteria();
  TNavoDetSolverCase road(Case, openings, final);
  {
    TNavoLoadCaseSolverView view(LoadCase);
    SolveDamageCase(view, openings, road, Angles, &nonBuoyant, flooded);
  }
  road.SyncOpenings();
  Cells.assign(6, "");
  Cells[0] = HTMLBold(w.Escape(Case.GetDescription()));
  Cells[4] = HTMLUserString(398);
  bool complies = false, undecided = false;
  TNavoDetDamageCaseSolution& solution = Case.Solution();
  if (final != nullptr && solution.Solved()) {
    Case.EvaluateSolution(&solution, final, true, false, 0, 0);
    complies = solution.NGZData() > 0 && final->Complies();
    // The curve stops short of what some criteria read, and every other one is met.
    undecided = !complies && solution.NGZData() > 0 && CriteriaUndecided(*final);
    Cells[4] = complies ? HTMLUserString(394) : undecided ? NotAssessedText() : HTMLUserString(398);
  }
  // Only a case that survives its final stage is followed through the stages of flooding
  // that lead to it: one that fails already fails.
  if (Stages) {
    Step(Progress);
    if (complies && solution.EquilibriumFound())
      SolveStages(Case, LoadCase, flooded, Angles, Progress, Cells, complies);
    else
      Step(Progress, 3);
  }
  Cells[5] = undecided ? NotAssessedHTML() : ComplianceToHTML(complies);
  return complies;
}

void TNavoDamageStability::SolveStages(TNavoDetDamageCase& Case, TNavoLoadCase& LoadCase,
                                       const TNavoModelTanks& Flooded, const std::vector<float>& Angles,
                                       TNavoDamageProgress* Progress, std::vector<std::string>& Cells, bool& Complies) {
  TNavoDetDamageCaseSolution& solution = Case.Solution();
  // 1. The water of the final stage: the damaged tanks with those the final equilibrium
  //    flooded beyond the damage, below its waterline at their damage permeability.
  std::vector<TNavoTank*> tanks = AsTanks(Flooded);
  TNavoTanks more;
  solution.AssembleAdditionalFloodedTanks(tanks, more);
  for (TNavoTank* t : more)
    if (!ContainsTank(tanks, t)) tanks.push_back(t);
  const double volume = VolumeBelow(tanks, solution.WaterlinePlane());
  if (volume <= 1e-5) {
    Step(Progress, 3);
    return;
  }
  // 2. The stages are solved intact, with the flood water as added weight (the added-weight
  //    method): the damaged tanks' own contents leave the copy, and each damaged tank
  //    holds sea water instead, at the project's density.
  const TNavoProjectSettings& project = FOwner->ModelOwner().ProjectSettings();
  // A copy of its own: it never joins the model's list of load cases.
  TNavoLoadCase stage(LoadCase.Owner());
  stage.Assign(LoadCase);
  for (int32_t i = stage.Count() - 1; i >= 0; --i) {
    TNavoLoadCaseItem* item = stage.GetItem(i);
    if (item == nullptr || !IsLoadCaseTankItem(item->LoadItemType())) continue;
    if (item->NumberOfTanks() > 0 && ContainsTank(tanks, item->GetTank(0))) stage.Delete(item);
  }
  std::vector<std::pair<TNavoLoadCaseItem*, TNavoTank*>> water;
  for (TNavoTank* t : tanks) {
    TNavoLoadCaseItem* item = stage.NewItem(ltTank);
    item->AddItem(t);
    item->SetTankDensity(project.ProjectWaterRelativeDensity());
    water.emplace_back(item, t);
  }
  TCompartmentGuard permeabilities(tanks);
  TNavoCriterionSection* section = FPreferences->IntermediateCriteria();
  // 3. Stage k holds k quarters of the final water; each is judged by the intermediate
  //    criteria, and the case complies only while every stage does.
  for (int32_t k = 1; k <= 3; ++k) {
    Cells[static_cast<size_t>(k)] = HTMLUserString(398);
    T3DPlane plane{};
    if (StagePlane(tanks, solution.WaterlinePlane(), volume * k / 4.0, plane)) {
      for (auto [item, tank] : water) {
        const float v = tank->CalculateVolume(plane, tank->DamagePermeability()).Volume;
        item->SetWeight(WeightOfVolume(project.ProjectUnits(), v, item->TankDensity()));
        item->SetTankCalculated(false);
      }
      TQuietDamageMessages quiet;
      TNavoModelTanks none;
      {
        TNavoLoadCaseSolverView view(stage);
        SolveLoadCase(view, quiet, false, true, Angles, TNavoSolveLists{&none, nullptr, nullptr, nullptr});
      }
      TNavoDetDamageCaseSolution* s = Case.AddIntermediateSolution();
      for (const TNavoLoadCaseData& e : stage.Solution().Stabilitydata) s->Add(e);
      s->SetCurveEnd(stage.Solution().CurveEnd);
      s->SetDamagedResults(stage.Weight(), stage.UprightCentreOfGravity(), nullptr, stage.Solution().GM_Te);
      s->SetSolved(true);
      Case.EvaluateSolution(s, section, true, false, 0, 0);
      const bool passed = section != nullptr && s->NGZData() > 0 && section->Complies();
      Cells[static_cast<size_t>(k)] = passed ? HTMLUserString(394) : HTMLUserString(398);
      Complies = Complies && passed;
    }
    if (k < 3) Step(Progress);
  }
  Step(Progress);
}

}  // namespace navo
