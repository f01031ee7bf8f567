// A model file of a first design, as a new user makes one: File > New at 24 x 7 x 1.8 m,
// one tank added as the tank editor adds it, an intact criteria set chosen, and two load
// cases: "Departure, full" with the light ship of 120 t and the tank in it, and "Arrival".
#pragma once

#include <memory>
#include <string>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/edit_dialogs.h"
#include "commands/tanks/tank_commands.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/unused_items.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {

// Writes the model to FileName; false when it could not be made or saved.
inline bool SaveFirstDesign(const std::string& FileName) {
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  if (!edit.Modelling().Model_New(TNavoNewModelInput{6, 5, 24.0f, 7.0f, 1.8f, fuMetric_M})) return false;
  ship.ProjectSettings().SetSavePreview(false);
  edit.Tanks().Tank_New();
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetDescription("GM");
  gm->SetRequiredGM(0.15f);
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Intact");
  section->Add(std::move(gm));
  ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
  TNavoLoadCaseList& cases = ship.LoadCases();
  TNavoWeightItem* light = cases.NewWeightItem();
  light->SetDescription("Lightship");
  for (int32_t g = 0; g < ship.NumberOfWeightGroups(); ++g)
    if (ship.GetWeightGroup(g)->PartOfLightShip()) light->SetWeightGroup(ship.GetWeightGroup(g));
  light->SetWeight(120);
  light->SetCoordinate({11, 0, 2.8f});
  light->SetAftLocation(1);
  light->SetForwLocation(23);
  TNavoLoadCase* departure = cases.NewLoadCase();
  departure->SetDescription("Departure, full");
  AddUnusedTanks(*departure);
  cases.NewLoadCase()->SetDescription("Arrival");
  departure->SetActive(true);
  return edit.File_Save(FileName);
}

}  // namespace navo::test
