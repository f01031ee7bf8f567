// Assign and Copy of a tank: what is taken over, what stays, and that the copy owns new
// compartments and overflows.
#include <gtest/gtest.h>

#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"

namespace navo {
namespace {

using namespace tanktest;

// A tank of two boxes of different permeability and an overflow, away from the defaults.
void FillForCopy(TNavoTank& Tank) {
  Tank.SetDescription("FP");
  Tank.SetAbbreviation("fp");
  Tank.SetRelativeDensity(0.85f);
  Tank.SetDamagePermeability(0.9f);
  Tank.SetNonBuoyant(true);
  Tank.SetActive(false);
  Tank.SetVisible(false);
  Tank.SetMaxFillinglevel(0.97f);
  Tank.SetWeightGroupIndex(2);
  Tank.SoundingPipe().Points = {{{1, 1, 0}, false}, {{1, 1, 3}, true}};
  TNavoTankOverflow* overflow = Tank.AddNewOverflow();
  overflow->SetDescription("vent");
  overflow->SetMaxHeight(10);
  AddPlainBox(Tank, "0", "2", "0", "1", "0", "1", csCenter, 0.98f)->SetDescription("lower");
  AddPlainBox(Tank, "0", "2", "0", "1", "1", "3", csCenter, 0.5f);
}

TEST(TankCopy, CopyTakesEverythingButColourAndMarkAndOwnsItsParts) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  FillForCopy(tank);
  tank.SetColor(0x123456);
  const float volume = tank.GetMaxVolume();
  ASSERT_NEAR(volume, 0.98 * 4 + 0.5 * 8, 1e-5);  // centre boxes: both sides
  host.Notices.clear();

  std::unique_ptr<TNavoTank> copy = tank.Copy();
  ASSERT_FALSE(host.Notices.empty());
  EXPECT_EQ(host.Notices.back(), tnDamageStability);
  EXPECT_EQ(copy->DescriptionText(), "FP (Copy)");
  EXPECT_EQ(copy->Host(), &host);
  EXPECT_EQ(copy->Abbreviation(), "fp");
  EXPECT_FLOAT_EQ(copy->RelativeDensity(), 0.85f);
  EXPECT_FLOAT_EQ(copy->DamagePermeability(), 0.9f);
  EXPECT_TRUE(copy->NonBuoyant());
  EXPECT_FALSE(copy->Active());
  EXPECT_FLOAT_EQ(copy->MaxFillingLevel(), 0.97f);
  EXPECT_EQ(copy->WeightGroupIndex(), 2);
  EXPECT_EQ(copy->SoundingPipe().Points.size(), 2u);
  ASSERT_EQ(copy->NumberOfOverflows(), 1);
  EXPECT_NE(copy->Overflow(0), tank.Overflow(0));
  EXPECT_EQ(copy->Overflow(0)->Description(), "vent");
  ASSERT_EQ(copy->NumberOfCompartments(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_NE(copy->Compartment(i), tank.Compartment(i));
    EXPECT_EQ(copy->Compartment(i)->Tank, copy.get());
    EXPECT_EQ(copy->Compartment(i)->DescriptionText(), tank.Compartment(i)->DescriptionText());
  }
  // Each compartment keeps its own permeability: the same space, the same volume.
  EXPECT_NEAR(copy->GetMaxVolume(), volume, 1e-6);
  EXPECT_NE(copy->GetColor(), 0x123456);

  // The source is untouched by later changes of the copy.
  copy->Compartment(0)->SetPermeability(0.25f);
  copy->Overflow(0)->SetDescription("other");
  EXPECT_NEAR(tank.GetMaxVolume(), volume, 1e-6);
  EXPECT_EQ(tank.Overflow(0)->Description(), "vent");
}

TEST(TankCopy, AssignReplacesPartsAndIgnoresOtherObjects) {
  TRecordingHost host;
  TNavoTank source(nullptr, &host), target(nullptr, &host);
  FillForCopy(source);
  target.SetDescription("old");
  target.AddNewCompartment(ctExtruded);
  target.AddNewOverflow();
  target.AddNewOverflow();
  target.SetColor(0x00FF00);
  target.Assign(source);
  EXPECT_EQ(target.DescriptionText(), "FP");
  EXPECT_EQ(target.NumberOfCompartments(), 2);
  EXPECT_EQ(target.Compartment(0)->CompartmentType(), ctBoxSimple);
  EXPECT_EQ(target.NumberOfOverflows(), 1);
  EXPECT_EQ(target.GetColor(), 0x00FF00);
  // Assigning itself or a compartment changes nothing.
  target.Assign(target);
  target.Assign(*source.Compartment(0));
  EXPECT_EQ(target.DescriptionText(), "FP");
  EXPECT_EQ(target.NumberOfCompartments(), 2);
}

}  // namespace
}  // namespace navo
