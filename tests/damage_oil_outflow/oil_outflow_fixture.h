// The oil outflow tests' model: a box hull L 100, B 20, Ds 10 with a fuel weight group,
// light-ship draught 2 and summer draught 6, and box tanks that the hull cuts (so those
// on the bottom carry shell faces there).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "damage/oil_outflow/oil_outflow.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::oiltest {

class TOilModel {
 public:
  explicit TOilModel(float Scale = 1.0f, TNavoUnitType Units = fuMetric_M) : FScale(Scale) {
    Ship.ProjectSettings().SetProjectUnits(Units);
    test::BuildBoxHull(Ship, 100 * Scale, 20 * Scale, 10 * Scale);
    Ship.Surface().Rebuild();
    Fuel = Ship.AddWeightGroup();
    Fuel->MakeDefault("Fuel", false);
    Oil().SetLightShipDraft(2 * Scale);
    Oil().SetSummerDraft(6 * Scale);
    Oil().SetDepth(10 * Scale);
    Oil().AddWeightGroup(Fuel);
  }
  TNavoProbOilOutflow& Oil() { return Ship.ProbabilisticOilOutFlow(); }

  // A box x0..x1, from Inside to Outside off the centre line on Side, z0..z1; cut by the
  // hull when Shell.
  TNavoTank* AddTank(const std::string& Name, double X0, double X1, double Inside, double Outside, double Z0,
                     double Z1, TNavoCompartmentSide Side, bool Shell = true, TNavoWeightGroup* Group = nullptr) {
    TNavoTank* tank = Ship.TankList().AddNewTank();
    AddBox(*tank, X0, X1, Inside, Outside, Z0, Z1, Side, Shell);
    tank->SetDescription(Name);
    tank->SetWeightGroupIndex(Ship.WeightGroups().IndexOf(Group != nullptr ? Group : Fuel));
    return tank;
  }
  TNavoTankBoxCompartment* AddBox(TNavoTank& Tank, double X0, double X1, double Inside, double Outside, double Z0,
                                  double Z1, TNavoCompartmentSide Side, bool Shell) {
    const auto text = [this](double V) { return std::to_string(V * FScale); };
    TNavoTankBoxCompartment* box = tanktest::AddPlainBox(Tank, text(X0).c_str(), text(X1).c_str(), text(Inside).c_str(),
                                                         text(Outside).c_str(), text(Z0).c_str(), text(Z1).c_str(),
                                                         Side, 0.98f);
    box->SetClipShell(Shell);
    box->Rebuild();
    return box;
  }
  // The tanks of the figures: wings at x 40..60, |y| 6..10 over the depth; double
  // bottoms at x 60..80, |y| 0..10, z 0..1.5. Boxes reach past the shell, which cuts them.
  void AddFigureTanks() {
    WP = AddTank("W-P", 40, 60, 6, 11, -1, 10, csPort);
    WS = AddTank("W-S", 40, 60, 6, 11, -1, 10, csStarboard);
    DBP = AddTank("DB-P", 60, 80, 0, 11, -1, 1.5, csPort);
    DBS = AddTank("DB-S", 60, 80, 0, 11, -1, 1.5, csStarboard);
  }

  TNavoShip Ship;
  TNavoWeightGroup* Fuel = nullptr;
  TNavoTank *WP = nullptr, *WS = nullptr, *DBP = nullptr, *DBS = nullptr;

 private:
  float FScale;
};

}  // namespace navo::oiltest
