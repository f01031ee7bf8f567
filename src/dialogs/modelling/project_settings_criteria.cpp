// The project settings' criteria buttons and the envelope button: each opens an editor of
// its own while the dialog is open and stores what it gives in the model at once.
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/string_grid.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/project_settings.h"
#include "ship/ship.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/model_criterion_section.h"

namespace navo {

namespace {

// A copy of Current for the editor to preset and overwrite: the model's own set stays
// as it is until a choice is confirmed.
std::unique_ptr<TNavoCriterionSection> PresetOf(const TNavoCriterionSection* Current) {
  if (Current == nullptr) return nullptr;
  std::unique_ptr<TNavoCriterionbase> copy = Current->Copy();
  copy->Assign(*Current);
  std::unique_ptr<TNavoCriterionSection> section(static_cast<TNavoCriterionSection*>(copy.release()));
  section->SetIdentifier(Current->Identifier());
  return section;
}

// The library's editor in select mode, preset with Current; the set chosen, or null.
std::unique_ptr<TNavoCriterionSection> ChooseSection(TNavoShip& Ship, const TNavoCriterionSection* Current) {
  std::unique_ptr<TNavoCriterionSection> chosen = PresetOf(Current);
  if (!GlobalCriteriaList().Edit(&Ship, true, chosen)) return nullptr;
  return chosen;
}

// Chosen into Stored, bound to Ship.
void StoreSection(TNavoShip& Ship, TNavoStoredCriterionSection& Stored, std::unique_ptr<TNavoCriterionSection> Chosen) {
  if (auto* model = dynamic_cast<TNavoModelCriterionSection*>(&Stored)) model->SetSection(std::move(Chosen));
  else Stored.FDescription = Chosen->Description();
  Stored.SetNavoship(&Ship);
}

// Chosen as a new set at the end of the project's list.
void AppendSection(TNavoShip& Ship, std::unique_ptr<TNavoCriterionSection> Chosen) {
  std::unique_ptr<TNavoStoredCriterionSection> stored = NewStoredCriterionSection();
  StoreSection(Ship, *stored, std::move(Chosen));
  Ship.ProjectSettings().AddCriteria(std::move(stored));
}

// The additional, grain and container sets: the choice into Slot, made when empty.
void ChooseInto(TNavoShip& Ship, std::unique_ptr<TNavoStoredCriterionSection>& Slot) {
  std::unique_ptr<TNavoCriterionSection> chosen = ChooseSection(Ship, EvaluableCriteria(Slot.get()));
  if (chosen == nullptr) return;
  if (Slot == nullptr) Slot = NewStoredCriterionSection();
  StoreSection(Ship, *Slot, std::move(chosen));
  Ship.SetFileChanged(true);
}

}  // namespace

void TNavoProjectSettingsDialog::IntactStabilityCriteriaExecute() {
  TNavoProjectSettings& settings = FNavoship->ProjectSettings();
  TNavoStoredCriterionSection* first = settings.CriteriaCount() > 0 ? settings.Criteria(0) : nullptr;
  std::unique_ptr<TNavoCriterionSection> chosen = ChooseSection(*FNavoship, EvaluableCriteria(first));
  if (chosen == nullptr) return;
  if (first == nullptr) AppendSection(*FNavoship, std::move(chosen));
  else StoreSection(*FNavoship, *first, std::move(chosen));
  FNavoship->LoadCases().UpdateLoadCases();
  FNavoship->SetFileChanged(true);
  UpdateMenu();
}

void TNavoProjectSettingsDialog::AdditionalCriteriaExecute() {
  ChooseInto(*FNavoship, FNavoship->ProjectSettings().FAdditionalCriteria);
  UpdateMenu();
}

void TNavoProjectSettingsDialog::GrainCriteriaExecute() {
  ChooseInto(*FNavoship, FNavoship->ProjectSettings().FGrainCriteria);
  UpdateMenu();
}

void TNavoProjectSettingsDialog::ContainerCriteriaExecute() {
  ChooseInto(*FNavoship, FNavoship->ProjectSettings().FContainerCriteria);
  UpdateMenu();
}

// The open-top set is the project's last one; with a single set it is added as the second.
// The button is off while the project has none.
void TNavoProjectSettingsDialog::OpenTopCriteriaExecute() {
  TNavoProjectSettings& settings = FNavoship->ProjectSettings();
  const int32_t count = settings.CriteriaCount();
  if (count == 0) return;
  TNavoStoredCriterionSection* last = count >= 2 ? settings.Criteria(count - 1) : nullptr;
  std::unique_ptr<TNavoCriterionSection> chosen = ChooseSection(*FNavoship, EvaluableCriteria(last));
  if (chosen == nullptr) return;
  if (last == nullptr) AppendSection(*FNavoship, std::move(chosen));
  else StoreSection(*FNavoship, *last, std::move(chosen));
  TNavoStoredCriterionSection* openTop = settings.Criteria(settings.CriteriaCount() - 1);
  openTop->SetNavoship(FNavoship);
  if (TNavoCriterionSection* section = EvaluableCriteria(openTop)) section->DeleteDownfloodingPoints();
  FNavoship->SetFileChanged(true);
  UpdateMenu();
}

void TNavoProjectSettingsDialog::DamageStabilityCriteriaExecute() {
  TNavoDamageStabilityPreferences& prefs = FNavoship->DamageStability().Preferences();
  std::unique_ptr<TNavoCriterionSection> chosen = ChooseSection(*FNavoship, prefs.Criteria());
  if (chosen != nullptr) prefs.SetCriteria(std::move(chosen));
  UpdateMenu();
}

void TNavoProjectSettingsDialog::IntermediateCriteriaExecute() {
  TNavoDamageStabilityPreferences& prefs = FNavoship->DamageStability().Preferences();
  std::unique_ptr<TNavoCriterionSection> chosen = ChooseSection(*FNavoship, prefs.IntermediateCriteria());
  if (chosen != nullptr) prefs.SetIntermediateCriteria(std::move(chosen));
  UpdateMenu();
}

void TNavoProjectSettingsDialog::EditEnvelopes() {
  TNavoEdit::OfShip(*FNavoship).Loading().ProjectSettings_EditEnvelopes();
  RefreshLiveParts();
}

void TNavoProjectSettingsDialog::RefreshLiveParts() {
  UpdateDraftMarks();
  UpdateObjectLists();
  PermGrid->viewport()->update();
  UpdateLogo();
  UpdateWeightGroups();
  UpdateTanks();
  UpdateMenu();
}

}  // namespace navo
