// A tank added to a first design is named as a user would name it and holds something at
// once: its box lies inside the hull, without bounds to type first.
#include <string>

#include "commands/edit/modelling_commands.h"
#include "commands/tanks/tank_commands.h"
#include "commands_fixture.h"
#include "ship/tank_list.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

class NewTankTest : public CommandsTest {};

TEST_F(NewTankTest, ANewTankOnTheNewHullIsNamedAndValidAtOnce) {
  ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{6, 5, 24.0f, 7.0f, 1.8f, fuMetric_M}));
  TNavoTank* first = edit.Tanks().Tank_New();
  TNavoTank* second = edit.Tanks().Tank_New();
  EXPECT_EQ(first->GetDescription(), "Tank 1");
  EXPECT_EQ(second->GetDescription(), "Tank 2");
  for (TNavoTank* tank : {first, second}) {
    EXPECT_FALSE(tank->GetError()) << tank->GetDescription();
    EXPECT_GT(tank->GetMaxVolume(), 1.0f) << tank->GetDescription();
    ASSERT_EQ(tank->NumberOfCompartments(), 1);
    EXPECT_FALSE(tank->Compartment(0)->Error());
  }
  // Within the hull's length, about its middle.
  const auto* box = dynamic_cast<const TNavoTankBoxCompartment*>(first->Compartment(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Bound(bbAft), "10.800");
  EXPECT_EQ(box->Bound(bbForward), "13.200");
  EXPECT_EQ(box->Bound(bbBreadthTopAftOutside), "Shell");
}

TEST_F(NewTankTest, ANameInUseIsPassedOver) {
  NewDefaultModel();
  edit.Tanks().Tank_New()->SetDescription("Tank 2");
  EXPECT_EQ(edit.Tanks().Tank_New()->GetDescription(), "Tank 3");
  EXPECT_EQ(edit.Tanks().Tank_New()->GetDescription(), "Tank 4");
}

TEST_F(NewTankTest, ATankWithoutAHullKeepsTheBoxItWasGiven) {
  // An empty model: nothing to place the box in, and nothing breaks.
  TNavoTank* tank = edit.Tanks().Tank_New();
  EXPECT_EQ(tank->GetDescription(), "Tank 1");
  const auto* box = dynamic_cast<const TNavoTankBoxCompartment*>(tank->Compartment(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Bound(bbAft), "1.0");
}

}  // namespace
}  // namespace navo::test
