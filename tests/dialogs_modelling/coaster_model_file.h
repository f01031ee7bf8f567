// A model file of a coaster as a new user makes one: File > New at 60 x 11 x 4.2 m, a
// double bottom and a wing tank on each side, the light ship of 600 t, the IS Code's set
// for all ships (with its weather criterion) and a wind silhouette, "Departure" and
// "Arrival", the damage case "PS.1" flooding the double bottom and the port wing tank,
// and a container arrangement of three bays: what the load-case editor, the damage
// report and the container arrangement are looked at on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/unused_items.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "ship/weight_group_tanks.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/model_criterion_section.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

namespace coaster_detail {

// The set Identifier of the built-in library, copied; null when the library has none.
inline std::unique_ptr<TNavoCriterionSection> LibrarySet(const std::string& Identifier) {
  TNavoCriteriaList library;
  library.CreateAllCriteria();
  std::unique_ptr<TNavoCriterionSection> copy;
  const std::function<void(TNavoCriterionbase*)> look = [&](TNavoCriterionbase* Item) {
    for (int32_t i = 0; i < Item->Count() && copy == nullptr; ++i) {
      auto* set = dynamic_cast<TNavoCriterionSection*>(Item->Items(i));
      if (set != nullptr && set->Identifier() == Identifier) {
        copy = std::make_unique<TNavoCriterionSection>(nullptr);
        copy->Assign(*set);
      } else {
        look(Item->Items(i));
      }
    }
  };
  for (int32_t i = 0; i < library.Count() && copy == nullptr; ++i) look(library.Items(i));
  return copy;
}

}  // namespace coaster_detail

// Makes the model in Ship (a new ship); false when it could not be made. Edit, with
// Dialogs set, stays the ship's.
inline bool BuildCoaster(TNavoShip& ship, TNavoScriptedEditDialogs& dialogs) {
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  if (!edit.Modelling().Model_New(TNavoNewModelInput{7, 5, 60.0f, 11.0f, 4.2f, fuMetric_M})) return false;
  ship.ProjectSettings().SetSavePreview(false);
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  TNavoWeightGroup* ballast = ship.AddWeightGroup();
  ballast->SetDescription("Water ballast");
  ballast->SetIncludeInLoadcases(true);
  ballast->SetWeightGroupType(pdWaterBallast);
  const auto tank = [&](const char* Name, const char* Aft, const char* Forward, const char* Inside,
                        const char* Outside, const char* Bottom, const char* Top, TNavoCompartmentSide Side) {
    TNavoTank& t = *ship.TankList().AddNewTank();
    tanktest::AddPlainBox(t, Aft, Forward, Inside, Outside, Bottom, Top, Side, 0.98f);
    t.SetRelativeDensity(1.025f);
    t.SetDescription(Name);
    SetTankWeightGroup(ship, t, ballast->WeightGroupindex());
    return &t;
  };
  TNavoTank* bottom = tank("Double bottom", "12", "48", "0", "4.5", "0", "1", csCenter);
  TNavoTank* port = tank("Wing tank PS", "20", "40", "4", "5.3", "1", "4", csPort);
  tank("Wing tank SB", "20", "40", "4", "5.3", "1", "4", csStarboard);
  ship.Loading().HydrostaticsChanged();

  std::unique_ptr<TNavoCriterionSection> set = coaster_detail::LibrarySet("IMO MSC.267(85)ALLSHIPS");
  if (set == nullptr) return false;
  ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(set)));
  TNavoWindSilhouette* side = ship.AddWindSilhouette();
  side->SetDescription("Side");
  TNavoWindSilhouetteItem* outline = side->AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {60.0f, 0.0f}, {60.0f, 7.0f}, {46.0f, 7.0f}, {46.0f, 12.0f},
                             {54.0f, 12.0f}, {54.0f, 7.0f}, {0.0f, 7.0f}}) {
    outline->Curve().Add({x, 0, z});
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }

  TNavoLoadCaseList& cases = ship.LoadCases();
  TNavoWeightItem* light = cases.NewWeightItem();
  light->SetDescription("Lightship");
  for (int32_t g = 0; g < ship.NumberOfWeightGroups(); ++g)
    if (ship.GetWeightGroup(g)->PartOfLightShip()) light->SetWeightGroup(ship.GetWeightGroup(g));
  light->SetWeight(600);
  light->SetCoordinate({27, 0, 4});
  light->SetAftLocation(0);
  light->SetForwLocation(60);
  for (const char* name : {"Departure", "Arrival"}) {
    TNavoLoadCase* lc = cases.NewLoadCase();
    lc->SetDescription(name);
    AddUnusedTanks(*lc);
    lc->SetWindSilhouette(0);
    const bool departure = std::string(name) == "Departure";
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      // The double bottom empty: slack it would take the coaster's stability away.
      if (item->GetTank(0) != nullptr && item->GetTank(0) != bottom) item->SetWeight(departure ? 60 : 20);
    }
  }
  cases.GetLoadCase(0)->SetActive(true);

  ship.DamageStability().Preferences().SetCriteria(CreateSolasHarmonizedCargoSection(nullptr));
  TNavoDetDamageCase* damage = ship.DamageStability().NewDamageCase(hhPort);  // "PS.1"
  damage->AddTank(bottom);
  damage->AddTank(port);

  for (const float x : {10.0f, 16.058f, 22.116f}) {
    TNavo2DContainerArrangementBay* bay = ship.Loading().FContainerArrangement.NewBay();
    bay->FAftLocationHold = bay->FAftLocationDeck = x;
    bay->SetTankTopHeight(1.0f);
    bay->SetDeckHeight(6.0f);
    bay->SetNumberOfRowsHold(3);
    bay->SetNumberOfRowsDeck(4);
    for (const auto& row : bay->RowsHold()) row->SetCount(2);
    for (const auto& row : bay->RowsDeck()) row->SetCount(2);
  }
  return true;
}

// Writes the model to FileName; false when it could not be made or saved.
inline bool SaveCoaster(const std::string& FileName) {
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  return BuildCoaster(ship, dialogs) && TNavoEdit::OfShip(ship).File_Save(FileName);
}

}  // namespace navo::test
