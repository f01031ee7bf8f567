// The load-case, weight-group and wind commands: the editors under one undo step, new and
// deleted cases, groups and cranes, and the wind-moment settings.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/loading/loading_commands.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/weight_group.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"
#include "ship/undo_object.h"
#include "stability/criteria_list.h"

namespace navo {

namespace {

// Sets Field to Value; true when that changed it.
bool StoreWindValue(float& Field, float Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

// A live editor under one undo step: OK keeps the editor's changes (the steps taken
// inside included) as that step, Cancel puts the model back and leaves none.
bool RunUnderOneStep(TNavoEdit& Edit, TNavoModelDialog Kind, const std::string& UndoText) {
  TNavoShip& ship = *Edit.Owner();
  TNavoUndoGroup group(Edit, UndoText);
  const bool ok = Edit.Dialogs().ModelDialog(Kind, ship);
  if (ok) {
    group.Commit(true);
  } else {
    group.Cancel(true);
  }
  return ok;
}

// The weight groups as the model file holds them, in order.
std::vector<uint8_t> WeightGroupRecords(const TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  buffer.Add(Ship.NumberOfWeightGroups());
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) Ship.GetWeightGroup(i)->SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

bool TNavoLoadingCommands::LoadCases_Edit() {
  TNavoShip& ship = *Owner();
  if (!PassCommandGuards(Edit(), TNavoCriteriaGuard::Project, GetUserString(2132))) return false;
  const bool ok = RunUnderOneStep(Edit(), TNavoModelDialog::LoadCaseEditor, GetUserString(371));
  if (ok) ship.SetFileChanged(true);
  return ok;
}

TNavoLoadCase* TNavoLoadingCommands::LoadCase_New() {
  TNavoShip& ship = *Owner();
  Edit().CreateUndoObject(GetUserString(304));
  // The list gives every new case its light-ship item with the first filter.
  TNavoLoadCase* result = ship.LoadCases().NewLoadCase();
  ship.SetFileChanged(true);
  return result;
}

bool TNavoLoadingCommands::LoadCase_Delete(TNavoLoadCase* Loadcase) {
  TNavoShip& ship = *Owner();
  TNavoLoadCaseList& list = ship.LoadCases();
  if (Loadcase == nullptr || list.IndexOfLoadCase(Loadcase) < 0) return false;
  Edit().CreateUndoObject(GetUserString(305));
  // The list tells the damage stability and the arrangements before it frees the case.
  list.DeleteLoadCase(Loadcase);
  ship.SetFileChanged(true);
  return true;
}

TNavoLoadCrane* TNavoLoadingCommands::LoadCases_NewCrane() {
  TNavoShip& ship = *Owner();
  TNavoLoadCaseList& list = ship.LoadCases();
  TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
  crane->SetDescription(FormatUserString(2133, {std::to_string(list.NumberOfCranes())}));
  ship.SetFileChanged(true);
  return crane;
}

void TNavoLoadingCommands::LoadCases_Order() { Dialogs().ModelDialog(TNavoModelDialog::LoadCaseOrder, *Owner()); }

bool TNavoLoadingCommands::LoadCases_EditCriteria() {
  std::unique_ptr<TNavoCriterionSection> none;
  return GlobalCriteriaList().Edit(Owner(), false, none);
}

bool TNavoLoadingCommands::LoadCases_Summary(TNavoSummaryHost& Host) { return Owner()->LoadCases().Summary(Host); }

bool TNavoLoadingCommands::Loadcases_CheckHiddenGroups(std::vector<TNavoLoadCaseItem*>& LoadcaseItems) const {
  const TNavoLoadCaseList& list = Owner()->LoadCases();
  for (int32_t c = 0; c < list.NumberOfLoadCases(); ++c) {
    const TNavoLoadCase* lc = list.GetLoadCase(c);
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      const TNavoWeightGroup* group = item->WeightGroup();
      if (group != nullptr && !group->IncludeInLoadcases()) LoadcaseItems.push_back(item);
    }
  }
  return !LoadcaseItems.empty();
}

bool TNavoLoadingCommands::WeightGroups_Edit() {
  TNavoShip& ship = *Owner();
  // The grid edits the groups live, so Cancel keeps its edits too: one step either way,
  // and the model counts as changed whenever the groups did.
  const std::vector<uint8_t> before = WeightGroupRecords(ship);
  TNavoUndoGroup group(Edit(), GetUserString(2134));
  const bool ok = Dialogs().ModelDialog(TNavoModelDialog::WeightGroups, ship);
  const bool modified = WeightGroupRecords(ship) != before;
  group.Commit(modified);
  if (!ok && !modified) return false;
  if (ship.TankList().FDisplay.FShowTanks) ship.Redraw();
  ship.SetFileChanged(true);
  return ok;
}

bool TNavoLoadingCommands::WindSilhouette_Edit() {
  const bool ok = RunUnderOneStep(Edit(), TNavoModelDialog::WindSilhouettes, "");
  if (ok) Owner()->SetFileChanged(true);
  return ok;
}

bool TNavoLoadingCommands::ProjectSettings_EditEnvelopes() {
  const bool ok = RunUnderOneStep(Edit(), TNavoModelDialog::Envelopes, "");
  if (ok) Owner()->SetFileChanged(true);
  return ok;
}

bool TNavoLoadingCommands::WindSilhouette_CalculateWindMoments() {
  TNavoShip& ship = *Owner();
  TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoWindMomentInput input{p.FwindsilhouettePressure, p.FwindsilhouetteStartDraft, p.FwindsilhouetteEndDraft,
                             p.FwindsilhouetteDraftStep, {}};
  for (int32_t i = 0; i < ship.NumberOfWindSilhouettes(); ++i)
    input.Selected.push_back(ship.GetWindSilhouette(i)->FSelected);
  if (!Dialogs().WindMoments(ship, input)) return false;
  TNavoProjectSettingsValues values = p;
  values.FwindsilhouettePressure = input.Pressure;
  values.FwindsilhouetteStartDraft = input.StartDraft;
  values.FwindsilhouetteEndDraft = input.EndDraft;
  values.FwindsilhouetteDraftStep = input.DraftStep;
  // The window refuses what the model file would; what still breaks a rule changes nothing.
  if (const std::string refusal = ProjectSettingsRefusal(values); !refusal.empty()) {
    MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  bool changed = false;
  for (int32_t i = 0; i < ship.NumberOfWindSilhouettes() && i < static_cast<int32_t>(input.Selected.size()); ++i) {
    bool& selected = ship.GetWindSilhouette(i)->FSelected;
    changed |= selected != input.Selected[static_cast<size_t>(i)];
    selected = input.Selected[static_cast<size_t>(i)];
  }
  changed |= StoreWindValue(p.FwindsilhouettePressure, input.Pressure);
  changed |= StoreWindValue(p.FwindsilhouetteStartDraft, input.StartDraft);
  changed |= StoreWindValue(p.FwindsilhouetteEndDraft, input.EndDraft);
  changed |= StoreWindValue(p.FwindsilhouetteDraftStep, input.DraftStep);
  // Settings only: no undo step, but Close must ask before they are lost.
  if (changed) ship.SetFileChanged(true);
  return true;
}

}  // namespace navo
