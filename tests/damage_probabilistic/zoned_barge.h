// The box barge L 100 × B 20 × D 10 in water of 1.025 with ten zones of 10 m: in each a
// port wing tank (y 6–10, b 0), a starboard one (y −10 to −6) and a centre tank (y ±6,
// b 4), each split by a deck at z 6; drafts ds 4, dp 3.4, dl 2.5 at GM 2, the 2009 rules,
// zones from the tank boundaries, no minor damages; every tank a void space. Tanks are listed zone by zone: port
// lower, port upper, starboard lower, starboard upper, centre lower, centre upper.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "damage/probabilistic/prob_damage_stability.h"
#include "ship/ship.h"
#include "ship/ship_damage_host.h"
#include "ship/ship_loading.h"
#include "model/weight_group.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "support/scripted_questions.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::probtest {

// A tank whose volume fails on demand, as a tank with broken geometry would mid-run.
class TFailingTank : public TNavoTank {
 public:
  using TNavoTank::TNavoTank;
  bool Fail = false;
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane, float Permeability) override {
    if (Fail) throw std::runtime_error("the tank's geometry failed");
    return TNavoTank::CalculateVolume(Plane, Permeability);
  }
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) override {
    if (Fail) throw std::runtime_error("the tank's geometry failed");
    return TNavoTank::CalculateVolume(Plane1, Plane2, Permeability);
  }
};

// The barge's hull and tanks into Ship; the tanks, in list order, into Tanks.
inline void BuildZonedBarge(TNavoShip& Ship, int32_t Zones, std::vector<TNavoTank*>& Tanks) {
  test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  // Void spaces: permeability 0.95 at every draft.
  TNavoWeightGroup* voids = Ship.AddWeightGroup();
  voids->MakeDefault("Void spaces", false);
  voids->SetWeightGroupType(pdVoid);
  const int32_t group = Ship.WeightGroups().IndexOf(voids);
  const float length = Zones > 0 ? 100.0f / static_cast<float>(Zones) : 0.0f;
  for (int32_t z = 0; z < Zones; ++z) {
    const std::string x0 = std::to_string(length * z), x1 = std::to_string(length * (z + 1));
    struct TPart {
      const char *Name, *Inside, *Outside;
      TNavoCompartmentSide Side;
    };
    for (const TPart& part : {TPart{"PS", "6", "10", csPort}, TPart{"SB", "6", "10", csStarboard},
                              TPart{"C", "0", "6", csCenter}})
      for (const auto& [deck, bottom, top] : {std::tuple{"lower", "0", "6"}, std::tuple{"upper", "6", "10"}}) {
        TNavoTank& t = *Ship.TankList().Add(std::make_unique<TFailingTank>(&Ship, &Ship.TankList()));
        tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), part.Inside, part.Outside, bottom, top, part.Side, 0.95f);
        t.SetDescription(std::string(part.Name) + " " + deck + " " + std::to_string(z + 1));
        t.SetWeightGroupIndex(group);
        Tanks.push_back(&t);
      }
  }
  Ship.Loading().HydrostaticsChanged();
}

// The barge's calculation settings.
inline void SetZonedBargeSettings(TNavoProbDamageStability& Prob) {
  TNavoProbDamagePreferences& p = Prob.Preferences();
  p.CalculationType = fcSOLAS2009;
  p.ZoneGenerationType = fzTank;
  p.MaxDamagedZones = 1000;
  p.IncludeMinorDamages = false;
  p.CalculateMinorDamages = false;
  const std::pair<TNavoProbDamDraftType, float> drafts[] = {{fdLightService, 2.5f}, {fdPartial, 3.4f}, {fdSummer, 4.0f}};
  for (const auto& [d, t] : drafts) {
    Prob.DraftSettings(d).Draft = t;
    Prob.DraftSettings(d).GM = 2.0f;
    Prob.DraftSettings(d).DraftSet = true;
  }
}

struct TZonedBarge {
  // The tanks are TFailingTank, none failing.
  explicit TZonedBarge(int32_t Zones = 10) {
    BuildZonedBarge(Ship, Zones, Tanks);
    SetZonedBargeSettings(Prob);
  }
  // Tank Kind (0 port lower … 5 centre upper) of zone Zone (from 1).
  TNavoTank* Tank(int32_t Zone, int32_t Kind) const { return Tanks[static_cast<size_t>((Zone - 1) * 6 + Kind)]; }

  TNavoShip Ship;
  TNavoShipDamageHost Host{Ship};
  TNavoScriptedQuestions Questions;
  TNavoProbDamageStability Prob{&Host, &Questions};
  std::vector<TNavoTank*> Tanks;
};

}  // namespace navo::probtest
