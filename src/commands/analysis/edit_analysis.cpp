// The analysis openers: their guards (main particulars, criteria, the model check), the
// settings their dialogs are filled from and store back, the undo step of the live ones,
// and what they change only for the time of a dialog (precision, water density, events).
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/command_guards.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/solver/solver_load_case.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/wind_silhouette.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_group.h"
#include "tanks/sections/arrangement.h"

namespace navo {

namespace {

// What a loading dialog changes only while it runs: the water density goes back, the
// solve and file-changed events are off and come back, and the changed flag is put back
// to what the density's return found, also when the dialog throws.
class TLoadingDialogScope {
 public:
  explicit TLoadingDialogScope(TNavoShip& Ship)
      : FShip(Ship),
        FDensity(Ship.ProjectSettings().ProjectWaterRelativeDensity()),
        FOnSolve(std::exchange(Ship.LoadCases().OnSolveLoadcase, nullptr)),
        FOnFileChanged(std::exchange(Ship.OnFileChanged, nullptr)) {}
  ~TLoadingDialogScope() {
    const bool changed = FShip.FileChanged();
    // The density the model held keeps its rule; the setter's refusal must not leave here.
    if (kWaterDensityRule.Accepts(FDensity)) FShip.ProjectSettings().SetProjectWaterRelativeDensity(FDensity);
    FShip.SetFileChanged(changed);
    FShip.LoadCases().OnSolveLoadcase = std::move(FOnSolve);
    FShip.OnFileChanged = std::move(FOnFileChanged);
  }
  TLoadingDialogScope(const TLoadingDialogScope&) = delete;
  TLoadingDialogScope& operator=(const TLoadingDialogScope&) = delete;

 private:
  TNavoShip& FShip;
  float FDensity;
  std::function<void(TNavoLoadCase*, bool)> FOnSolve;
  TNavoNotifyEvent FOnFileChanged;
};

// The precision the damage dialogs calculate with, for their time only; the changed
// flag as it was before (a precision change marks the file changed).
class TPrecisionScope {
 public:
  explicit TPrecisionScope(TNavoShip& Ship) : FShip(Ship), FPrecision(Ship.Precision()), FChanged(Ship.FileChanged()) {
    FShip.SetPrecision(FShip.OptimalPrecision());
  }
  ~TPrecisionScope() {
    FShip.SetPrecision(FPrecision);
    FShip.SetFileChanged(FChanged);
  }
  TPrecisionScope(const TPrecisionScope&) = delete;
  TPrecisionScope& operator=(const TPrecisionScope&) = delete;
  // The dialog changed the model itself: the flag stays set.
  void KeepChanged() { FChanged = true; }
  // Whether the precision differs from the user's while the scope lasts.
  bool Raised() const { return FShip.Precision() != FPrecision; }

 private:
  TNavoShip& FShip;
  TNavoPrecisionType FPrecision;
  bool FChanged;
};

// The load cases solved before a damage window, by their place in the list: the window
// calculates at another precision, which unsolves them, and a Cancel puts the record
// back, which replaces them. Solved again on the hull they were solved on, they are as
// they were; the changed flag is not the solve's business.
class TSolvedLoadCases {
 public:
  explicit TSolvedLoadCases(TNavoShip& Ship) : FShip(Ship) {
    const TNavoLoadCaseList& list = Ship.LoadCases();
    for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i)
      if (list.GetLoadCase(i)->Solved()) FSolved.push_back(i);
  }
  void SolveAgain() {
    const bool changed = FShip.FileChanged();
    TNavoSilentSolverMessages messages;
    TNavoLoadCaseList& list = FShip.LoadCases();
    for (const int32_t i : FSolved) {
      TNavoLoadCase* lc = i < list.NumberOfLoadCases() ? list.GetLoadCase(i) : nullptr;
      if (lc != nullptr && !lc->Solved()) lc->SolveLoadCase(messages, false);
    }
    FShip.SetFileChanged(changed);
  }

 private:
  TNavoShip& FShip;
  std::vector<int32_t> FSolved;
};

// A live dialog under one undo step (the steps taken inside go with it).
bool RunLive(TNavoEdit& Edit, const std::string& UndoText, const std::function<bool()>& Dialog) {
  TNavoUndoGroup group(Edit, UndoText);
  const bool ok = Dialog();
  if (ok) {
    group.Commit(true);
  } else {
    group.Cancel(true);
  }
  return ok;
}

void LayOut(TNavo2DArrangement& Arrangement) {
  T3DCoordinate min, max;
  Arrangement.Extents(min, max);
}

// A window's numbers that the settings would refuse (the window itself refuses them on
// OK): the refusal is shown and the settings stay as they were.
bool RefusedSettings(const TNavoProjectSettingsValues& Values) {
  const std::string refusal = ProjectSettingsRefusal(Values);
  if (!refusal.empty()) ShowErrorDialog(refusal);
  return !refusal.empty();
}

int32_t HeelIndex(TNavoHydrostaticsHeel Side) { return static_cast<int32_t>(Side) - 1; }
TNavoHydrostaticsHeel HeelOfIndex(int32_t Index) {
  return Index == 0 ? hhPort : Index == 1 ? hhStarboard : hhAuto;
}

}  // namespace

bool TNavoAnalysisCommands::Hydrostatics_Crosscurves() {
  if (!PassCommandGuards(Edit(), TNavoCriteriaGuard::None)) return false;
  TNavoShip& ship = *Owner();
  TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoAnalysisSettings s;
  s.Displacements = p.FDisplacements;
  s.MinimumDisplacement = p.FMinimumDisplacement;
  s.MaximumDisplacement = p.FMaximumDisplacement;
  s.DisplIncrement = p.FDisplIncrement;
  s.UseDisplIncrements = p.FUseDisplIncrements;
  s.Angles = p.FAngles;
  s.Trims = p.FStabTrims;
  s.ExtendedReport = p.FExtendedReport;
  s.HeelSide = HeelIndex(p.FHeelingSide);
  if (!Dialogs().AnalysisSettings(TNavoModelDialog::CrossCurves, ship, s)) return false;
  TNavoProjectSettingsValues values = p;
  values.FDisplacements = s.Displacements;
  values.FMinimumDisplacement = s.MinimumDisplacement;
  values.FMaximumDisplacement = s.MaximumDisplacement;
  values.FDisplIncrement = s.DisplIncrement;
  values.FUseDisplIncrements = s.UseDisplIncrements;
  values.FAngles = s.Angles;
  values.FStabTrims = s.Trims;
  values.FExtendedReport = s.ExtendedReport;
  values.FHeelingSide = HeelOfIndex(s.HeelSide);
  if (RefusedSettings(values)) return false;
  Edit().CreateUndoObject(GetUserString(297));
  p.TakeValues(values);
  ship.SetFileChanged(true);
  return true;
}

bool TNavoAnalysisCommands::Hydrostatics_MaxVCG() {
  if (!PassCommandGuards(Edit(), TNavoCriteriaGuard::Project, GetUserString(2230))) return false;
  TNavoShip& ship = *Owner();
  TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoAnalysisSettings s;
  s.HeelSide = HeelIndex(p.FMaxVCGHeelingSide);
  s.StartDraft = p.FMaxVCGStartDraft;
  s.EndDraft = p.FMaxVCGEndDraft;
  s.DraftStep = p.FMaxVCGDraftStep;
  s.StartTrim = p.FMaxVCGStartTrim;
  s.EndTrim = p.FMaxVCGEndTrim;
  s.TrimStep = p.FMaxVCGTrimStep;
  s.ShowPoints = p.FMaxVCGShowPoints;
  for (int32_t i = 0; i < ship.NumberOfWindSilhouettes(); ++i) s.Silhouettes.push_back(ship.GetWindSilhouette(i)->FSelected);
  if (!Dialogs().AnalysisSettings(TNavoModelDialog::MaxVCG, ship, s)) return false;
  TNavoProjectSettingsValues values = p;
  values.FMaxVCGStartDraft = s.StartDraft;
  values.FMaxVCGEndDraft = s.EndDraft;
  values.FMaxVCGDraftStep = s.DraftStep;
  values.FMaxVCGStartTrim = s.StartTrim;
  values.FMaxVCGEndTrim = s.EndTrim;
  values.FMaxVCGTrimStep = s.TrimStep;
  values.FMaxVCGHeelingSide = HeelOfIndex(s.HeelSide);
  values.FMaxVCGShowPoints = s.ShowPoints;
  if (RefusedSettings(values)) return false;
  Edit().CreateUndoObject(GetUserString(550));
  for (int32_t i = 0; i < ship.NumberOfWindSilhouettes() && i < static_cast<int32_t>(s.Silhouettes.size()); ++i)
    ship.GetWindSilhouette(i)->FSelected = s.Silhouettes[static_cast<size_t>(i)];
  p.TakeValues(values);
  ship.SetFileChanged(true);
  return true;
}

bool TNavoAnalysisCommands::Hydrostatics_Upright() {
  TNavoShip& ship = *Owner();
  TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoAnalysisSettings s;
  s.StartDraft = p.FStartDraft;
  s.EndDraft = p.FEndDraft;
  s.DraftStep = p.Hydrostatics_DraftStep();
  s.Trim = p.FTrim;
  if (!Dialogs().AnalysisSettings(TNavoModelDialog::Upright, ship, s)) return false;
  TNavoProjectSettingsValues values = p;
  values.FStartDraft = s.StartDraft;
  values.FEndDraft = s.EndDraft;
  values.FDraftStep = s.DraftStep;
  values.FTrim = s.Trim;
  if (RefusedSettings(values)) return false;
  p.SetHydrostatics_Startdraft(s.StartDraft);
  p.SetHydrostatics_EndDraft(s.EndDraft);
  p.SetHydrostatics_DraftStep(s.DraftStep);
  p.SetHydrostatics_Trim(s.Trim);
  return true;
}

bool TNavoAnalysisCommands::Hydrostatics_DraftReadings() {
  TNavoShip& ship = *Owner();
  RunSilentModelCheck(Edit());
  const TLoadingDialogScope scope(ship);
  return RunLive(Edit(), GetUserString(455),
                 [&] { return Dialogs().ModelDialog(TNavoModelDialog::DraftReadings, ship); });
}

bool TNavoAnalysisCommands::Hydrostatics_DeadweightCheck(TNavoLoadCase*& LoadCase) {
  TNavoShip& ship = *Owner();
  RunSilentModelCheck(Edit());
  TNavoLoadCaseList& list = ship.LoadCases();
  // Only a case of the list is handed on: a deleted or foreign one is none.
  const int32_t index = list.IndexOfLoadCase(LoadCase);
  if (index < 0) LoadCase = nullptr;
  bool ok = false;
  {
    const TLoadingDialogScope scope(ship);
    ok = RunLive(Edit(), GetUserString(455), [&] { return Dialogs().DeadweightCheck(ship, LoadCase); });
    // A restore replaces the model's objects: the case is found again by its place.
    if (!ok) LoadCase = index >= 0 ? list.GetLoadCase(index) : nullptr;
  }
  if (LoadCase != nullptr) LoadCase->SetSolved(false);
  return ok;
}

void TNavoAnalysisCommands::Hydrostatics_DamageStability() {
  if (!PassCommandGuards(Edit(), TNavoCriteriaGuard::Damage, GetUserString(893))) return;
  TNavoShip& ship = *Owner();
  TNavo2DArrangement& arrangement = ship.DamageStability().TankArrangement();
  // The arrangement's views keep their cut sections in the record, but those follow from
  // the hull at the precision of the moment: laid out on both sides of the window, so
  // that looking at them is no change, and laid out again at the end when they were.
  const bool laidOut = arrangement.Initialized();
  // The step holds the model at the user's precision, as the hull windows drew it, so
  // that Undo and Cancel give back exactly that.
  TSolvedLoadCases solved(ship);
  TNavoUndoGroup group(Edit(), GetUserString(893));
  bool kept = false;
  {
    TPrecisionScope precision(ship);
    // Solving changes results only, and runs put the changed flag back: whether the
    // window changed anything is told by the model's record itself. What follows from the
    // hull (tanks, flow lines, intersections) is built at the raised precision by whatever
    // draws it, before and while the window is open: each record is written with all of
    // that unbuilt and the arrangement laid out, so the two differ only by the window's edits.
    const auto record = [&](TNavoFileBuffer& Record) {
      if (precision.Raised()) ship.InvalidateHullBuild();
      LayOut(ship.DamageStability().TankArrangement());
      Edit().WriteModelRecord(Record);
    };
    TNavoFileBuffer before;
    record(before);
    const bool ok = Dialogs().ModelDialog(TNavoModelDialog::DamageStability, ship);
    TNavoFileBuffer after;
    record(after);
    kept = ok && !std::ranges::equal(before.ValidBytes(), after.ValidBytes());
    if (!kept) {
      // Cancel, or nothing changed: the model goes back to the step's record, what was
      // built from the hull at the user's precision included, which putting the precision
      // back alone would leave to be built again.
      group.Cancel(true);
    } else {
      precision.KeepChanged();
    }
  }
  if (kept) {
    group.Commit(true);
    if (laidOut) LayOut(ship.DamageStability().TankArrangement());
  }
  solved.SolveAgain();
}

bool TNavoAnalysisCommands::Hydrostatics_ProbabilisticDamageStability() {
  TNavoShip& ship = *Owner();
  RunSilentModelCheck(Edit());
  // The arrangement's cut sections follow from the hull at the precision of the moment:
  // laid out again after OK when they were.
  const bool laidOut = ship.ProbabilisticDamageStability().FTankArrangement.Initialized();
  TSolvedLoadCases solved(ship);
  // The step is taken before the precision is raised: it holds the model at the user's
  // precision, what was built from the hull included, so that Cancel (restored while the
  // precision is still raised, which the record then puts back) and Undo give back
  // exactly the model as it was.
  TNavoUndoGroup group(Edit(), GetUserString(893));
  bool ok = false;
  {
    TPrecisionScope precision(ship);
    ok = Dialogs().ModelDialog(TNavoModelDialog::ProbabilisticDamage, ship);
    if (ok) {
      precision.KeepChanged();
    } else {
      group.Cancel(true);
    }
  }
  if (ok) {
    group.Commit(true);
    if (laidOut) LayOut(ship.ProbabilisticDamageStability().FTankArrangement);
  }
  solved.SolveAgain();
  return ok;
}

bool TNavoAnalysisCommands::Hydrostatics_ProbabilisticOilOutFlow() {
  TNavoShip& ship = *Owner();
  // The window writes every entry at once and has no undo of its own: its whole run is
  // one step, kept whether it closes with OK or Cancel, and none when nothing changed.
  TNavoUndoGroup group(Edit(), GetUserString(866));
  const bool changedBefore = ship.FileChanged();
  ship.SetFileChanged(false);
  const bool ok = Dialogs().ModelDialog(TNavoModelDialog::OilOutflow, ship);
  const bool changed = ship.FileChanged();
  if (changedBefore) ship.SetFileChanged(true);
  group.Commit(changed);
  return ok;
}

bool TNavoAnalysisCommands::Hydrostatics_Inclined() {
  return PassCommandGuards(Edit(), TNavoCriteriaGuard::None) &&
         Dialogs().ModelDialog(TNavoModelDialog::Inclined, *Owner());
}

bool TNavoAnalysisCommands::Hydrostatics_MaxGrainHeelingMoment() {
  RunSilentModelCheck(Edit());
  return Dialogs().ModelDialog(TNavoModelDialog::MaxGrainHeeling, *Owner());
}

bool TNavoAnalysisCommands::Hydrostatics_WaveAnimation() {
  return PassCommandGuards(Edit(), TNavoCriteriaGuard::None) &&
         Dialogs().ModelDialog(TNavoModelDialog::WaveAnimation, *Owner());
}

}  // namespace navo
