// The loading windows' model: the creased box barge L 100 × B 20 × D 10 in water of 1.025
// with a light ship of 2000 t in its light-ship group, "Miscellaneous", a cargo group, and a ballast group holding two box tanks
// (a centre tank 10..30 and a port wing tank 60..80, 2 m to 8 m off the centre line, both
// 0..10 high with permeability 1). The editing commands answer with the scripted dialogs,
// whose model-dialog answers the tests fill.
#pragma once

#include <string>

#include "commands/edit.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/draft_mark.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/weight_group_tanks.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/box_hull.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

constexpr float kBargeL = 100, kBargeB = 20, kBargeD = 10, kBargeRho = 1.025f;

struct TLoadingBarge {
  TLoadingBarge() {
    BuildCreasedBoxBarge(Ship, kBargeL, kBargeB, kBargeD);
    Ship.ProjectSettings().SetProjectWaterRelativeDensity(kBargeRho);
    Ship.Loading().HydrostaticsChanged();
    TNavoEdit::OfShip(Ship).SetDialogs(&Dialogs);
    // The model starts with its light-ship group and "Miscellaneous".
    for (int32_t i = 0; i < Ship.NumberOfWeightGroups() && LightGroup == nullptr; ++i)
      if (Ship.GetWeightGroup(i)->PartOfLightShip()) LightGroup = Ship.GetWeightGroup(i);
    Cargo = Group("Cargo", false);
    Ballast = Group("Ballast", false);
    Ship.LoadCases().AddLightShipFilter()->SetDescription("All");
    TNavoWeightItem* light = Ship.LoadCases().NewWeightItem();
    light->SetDescription("Hull");
    light->SetWeightGroup(LightGroup);
    light->SetWeight(2000);
    light->SetCoordinate({50, 0, 6});
    light->SetAftLocation(0);
    light->SetForwLocation(100);
    CentreTank = Tank(10, 30, -5, 5);
    WingTank = Tank(60, 80, 2, 8);
  }
  TNavoWeightGroup* Group(const std::string& Name, bool LightShip) {
    TNavoWeightGroup* g = Ship.AddWeightGroup();
    g->SetDescription(Name);
    g->SetIncludeInLoadcases(true);
    g->SetPartOfLightShip(LightShip);
    return g;
  }
  // A box x0..x1 × y0..y1 × 0..10 in the ballast group (across the centre line when
  // Y0 < 0), of sea water.
  TNavoTank* Tank(float X0, float X1, float Y0, float Y1) {
    TNavoTank& tank = *Ship.TankList().AddNewTank();
    const auto text = [](float V) { return std::to_string(V); };
    const bool centre = Y0 < 0;
    tanktest::AddPlainBox(tank, text(X0).c_str(), text(X1).c_str(), text(centre ? 0.0f : Y0).c_str(),
                          text(Y1).c_str(), "0", "10", centre ? csCenter : csPort, 1.0f);
    tank.SetRelativeDensity(kBargeRho);
    SetTankWeightGroup(Ship, tank, Ballast->WeightGroupindex());
    tank.SetDescription("Tank " + std::to_string(Ship.TankList().NumberOfTanks()));
    Ship.Loading().HydrostaticsChanged();
    return &tank;
  }
  // A fixed cargo item of Weight at (X, Y, Z) with boundaries 0 and 100.
  TNavoLoadCaseItem* Fixed(TNavoLoadCase& Case, float Weight, const T3DCoordinate& At) {
    TNavoLoadCaseItem* item = Case.NewItem(Cargo);
    item->SetLoadItemType(ltFixed);
    item->SetWeight(Weight);
    item->SetCentreOfGravity(At);
    item->SetAftBoundary(0);
    item->SetForwardBoundary(100);
    return item;
  }

  // A loaded box "Yacht" in Case: 4 m long, 2 m wide, 3 m high, 12 t, at (50, 0, 10).
  TNavoGeneralCargoObject* AddYacht(TNavoLoadCase& Case) {
    TNavoGeneralCargoObject* yacht = Case.NewGeneralCargoObject(csLoaded);
    yacht->SetDescription("Yacht");
    yacht->SetCargoModel(Ship.LoadCases().CargoModels().OfType(gcBox));
    yacht->SetLength(4);
    yacht->SetWidth(2);
    yacht->SetHeight(3);
    yacht->SetWeight(12);
    yacht->SetTranslation({50, 0, 10});
    return yacht;
  }

  // A draft mark at X read on both sides, its scale 0..10.
  TNavoDraftMark* AddDraftMark(float X, const std::string& Name = "") {
    auto mark = std::make_unique<TNavoDraftMark>(&Ship);
    mark->FDescription = Name;
    mark->FLocation = X;
    mark->FSymmetric = true;
    mark->FZMin = 0;
    mark->FZMax = 10;
    TNavoDraftMark* added = mark.get();
    Ship.ProjectSettings().AddDraftMark(std::move(mark));
    return added;
  }
  // A criteria set "Box set" of the project with one criterion "GM" (GM at least
  // RequiredGM), which the editor asks for and a case's curve is drawn with.
  void AddCriteria(float RequiredGM) {
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetDescription("GM");
    gm->SetRequiredGM(RequiredGM);
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->SetDescription("Box set");
    section->Add(std::move(gm));
    Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
  }

  TNavoShip Ship;
  TNavoScriptedEditDialogs Dialogs;
  TNavoWeightGroup* LightGroup = nullptr;
  TNavoWeightGroup* Cargo = nullptr;
  TNavoWeightGroup* Ballast = nullptr;
  TNavoTank* CentreTank = nullptr;
  TNavoTank* WingTank = nullptr;
};

}  // namespace navo::test
