// The hull layers a compartment is clipped by are the layers themselves: moving another
// layer up or down or deleting one leaves the compartment with the same layers, and the
// model file, which names them by position, keeps them too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_layer.h"
#include "model/model_fixture.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// The names of the layers the model's only compartment selects, in its order.
std::vector<std::string> SelectedLayers(const TNavoShip& Ship) {
  const TNavoTankCompartment* box = Ship.TankList().Tank(0)->Compartment(0);
  std::vector<std::string> names;
  for (int32_t i = 0; i < box->NumberOfLayers(); ++i) {
    const int32_t at = box->GetLayer(i);
    names.push_back(at >= 0 && at < Ship.Surface().NumberOfLayers() ? Ship.Surface().GetLayer(at)->Name() : "none");
  }
  return names;
}

TNavoSubdivisionLayer* LayerNamed(const TNavoShip& Ship, const std::string& Name) {
  for (int32_t i = 0; i < Ship.Surface().NumberOfLayers(); ++i)
    if (Ship.Surface().GetLayer(i)->Name() == Name) return Ship.Surface().GetLayer(i);
  return nullptr;
}

void ReadBack(TNavoShip& From, TNavoShip& Into) {
  TNavoFileBuffer buffer;
  From.SaveBinary(buffer);
  buffer.Reset();
  ASSERT_TRUE(Into.LoadBinary(buffer));
}

TEST(CompartmentLayers, ACompartmentKeepsItsLayersWhereverTheyMove) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  ship.Surface().GetLayer(0)->SetName("Hull");
  ship.Surface().AddNewLayer()->SetName("Deck");
  ship.Surface().AddNewLayer()->SetName("Skeg");
  TNavoTank* tank = ship.TankList().AddNewTank();
  // Wider than the hull: the hull layer cuts it.
  TNavoTankCompartment* box = tanktest::AddPlainBox(*tank, "10", "14", "0", "8", "0", "3", csCenter, 1.0f);
  box->BuildIfNeeded();
  const float full = box->GetMaxVolume();
  box->SetClipShell(true);
  box->AddLayer(0);
  box->AddLayer(2);
  box->SetUseAllLayers(false);
  ASSERT_EQ(SelectedLayers(ship), (std::vector<std::string>{"Hull", "Skeg"}));
  box->BuildIfNeeded();
  const float cut = box->GetMaxVolume();
  ASSERT_LT(cut, 0.9f * full);

  LayerNamed(ship, "Skeg")->MoveUp();  // Hull, Skeg, Deck
  EXPECT_EQ(SelectedLayers(ship), (std::vector<std::string>{"Hull", "Skeg"}));
  EXPECT_EQ(box->GetLayer(1), 1);
  LayerNamed(ship, "Hull")->MoveDown();  // Skeg, Hull, Deck
  EXPECT_EQ(SelectedLayers(ship), (std::vector<std::string>{"Hull", "Skeg"}));
  // Built again, the compartment is cut by the hull layer where it stands now.
  box->SetBuild(false);
  box->BuildIfNeeded();
  EXPECT_NEAR(box->GetMaxVolume(), cut, 1e-4f * cut);

  TNavoShip reread;
  ReadBack(ship, reread);
  EXPECT_EQ(SelectedLayers(reread), (std::vector<std::string>{"Hull", "Skeg"}));
  ASSERT_TRUE(reread.DeleteLayer(*LayerNamed(reread, "Skeg")));  // Hull, Deck
  EXPECT_EQ(SelectedLayers(reread), (std::vector<std::string>{"Hull"}));
  LayerNamed(reread, "Deck")->MoveUp();  // Deck, Hull
  EXPECT_EQ(SelectedLayers(reread), (std::vector<std::string>{"Hull"}));
  TNavoShip third;
  ReadBack(reread, third);
  EXPECT_EQ(SelectedLayers(third), (std::vector<std::string>{"Hull"}));
  EXPECT_FALSE(third.TankList().Tank(0)->Compartment(0)->UseAllLayers());
}

}  // namespace
}  // namespace navo
