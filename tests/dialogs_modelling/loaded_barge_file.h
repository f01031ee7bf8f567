// A model file of the loading windows' barge with everything the windows opened from the
// main window look at: its two water-ballast tanks and a dry-cargo "Holds" group holding one hold,
// the "Box set" criteria, two draft marks, the departure case (6200 t of cargo and every
// tank), a deterministic damage case of the wing tank, a marker and a wind silhouette.
// Variations leave out what a test of bad input needs missing.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "commands/edit.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/unused_items.h"
#include "model/marker.h"
#include "model/wind_silhouette.h"
#include "tanks/box_compartment.h"

namespace navo::test {

struct TLoadedBargeOptions {
  bool Tanks = true;
  bool LoadCase = true;
  // The hold's and the centre tank's boxes warped (a top corner lowered): geometry errors.
  bool TankInError = false;
};

// Writes the model to FileName; false when it could not be saved.
inline bool SaveLoadedBarge(const std::string& FileName, const TLoadedBargeOptions& Options = {}) {
  TLoadingBarge b;
  TNavoShip& ship = b.Ship;
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  ship.ProjectSettings().SetSavePreview(false);
  b.AddCriteria(0.15f);
  b.AddDraftMark(10, "Aft");
  b.AddDraftMark(90, "Fore");
  b.Ballast->SetWeightGroupType(pdWaterBallast);
  TNavoWeightGroup* holds = b.Group("Holds", false);
  holds->SetWeightGroupType(pdDryCargo);
  if (Options.Tanks) {
    TNavoTank* hold = b.Tank(35, 55, -5, 5);
    hold->SetDescription("Hold 1");
    SetTankWeightGroup(ship, *hold, holds->WeightGroupindex());
    if (Options.TankInError)
      for (TNavoTank* tank : {hold, b.CentreTank}) {
        auto* box = static_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
        box->SetCompartmentType(ctBoxAdvanced);
        box->SetBound(bbHeightTopForwOutside, "2.5");
      }
  } else {
    while (ship.TankList().NumberOfTanks() > 0) ship.TankList().DeleteTank(ship.TankList().Tank(0));
  }
  if (Options.LoadCase) {
    TNavoLoadCase* lc = ship.LoadCases().NewLoadCase();
    lc->SetDescription("Departure");
    b.Fixed(*lc, 6200, {50, 0, 6});
    if (Options.Tanks) AddUnusedTanks(*lc);
  }
  if (Options.Tanks) ship.DamageStability().NewDamageCase(hhPort)->AddTank(b.WingTank);
  auto marker = std::make_unique<TNavoMarker>(&ship);
  marker->Curve().Add({20, 0, 2});
  marker->Curve().Add({20, 10, 8});
  ship.Marker_Add(std::move(marker));
  ship.AddWindSilhouette()->SetDescription("Side");
  return TNavoEdit::OfShip(ship).File_Save(FileName);
}

}  // namespace navo::test
