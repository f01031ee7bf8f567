// The creased box barge L 100 × B 20 × D 10 in water of relative density 1.025 with the
// full edit-command object, main particulars set, design draught 4, and helpers for box
// tanks and weight groups.
#pragma once

#include <memory>
#include <string>

#include "commands_fixture.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/stored_records.h"
#include "model/weight_group.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

class BargeCommandsTest : public CommandsTest {
 protected:
  BargeCommandsTest() {
    BuildCreasedBoxBarge(ship, 100, 20, 10);
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectDraft(4);
    p.SetProjectWaterRelativeDensity(1.025f);
    p.FMainparticularsHasBeenset = true;
    ship.Loading().HydrostaticsChanged();
    ship.SetFileChanged(false);
  }
  TNavoWeightGroup* AddGroup(const std::string& Description, bool LightShip) {
    TNavoWeightGroup* g = ship.AddWeightGroup();
    g->MakeDefault(Description, LightShip);
    return g;
  }
  // A box tank (both sides when Y0 is -Y1 ... given as a centre compartment) in Group.
  TNavoTank* AddBox(const std::string& Name, double X0, double X1, double Y0, double Y1, double Z0, double Z1,
                    TNavoWeightGroup* Group = nullptr, float Rho = 1.0f) {
    TNavoTank* t = ship.TankList().AddNewTank();
    const auto text = [](double V) { return std::to_string(V); };
    tanktest::AddPlainBox(*t, text(X0).c_str(), text(X1).c_str(), text(Y0).c_str(), text(Y1).c_str(),
                          text(Z0).c_str(), text(Z1).c_str(), csPort, 1.0f);
    t->SetDescription(Name);
    t->SetRelativeDensity(Rho);
    if (Group != nullptr) t->SetWeightGroupIndex(ship.WeightGroups().IndexOf(Group));
    return t;
  }
  // The barge's hull as its light ship, Weight tonnes at (50, 0, 5) over its length, and a
  // load case that counts it.
  TNavoLoadCase* NewLightShipCase(float Weight) {
    TNavoLoadCaseList& list = ship.LoadCases();
    TNavoWeightItem* hull = list.NewWeightItem();
    hull->SetDescription("Hull");
    hull->SetWeightGroup(AddGroup("Hull", true));
    hull->SetWeight(Weight);
    hull->SetCoordinate({50, 0, 5});
    hull->SetAftLocation(0);
    hull->SetForwLocation(100);
    TNavoLoadCase* loadCase = list.NewLoadCase();
    loadCase->GetItem(0)->SetLightshipFilter(list.AddLightShipFilter());
    return loadCase;
  }
  void AddCriteriaSet() {
    auto section = std::make_unique<TNavoStoredCriterionSection>();
    section->FDescription = "Own criteria";
    ship.ProjectSettings().AddCriteria(std::move(section));
  }
};

}  // namespace navo::test
