// A tank typed full stays full: whatever its size (48 tanks of 24 to 113 thousand tonnes
// typed 100 %), whatever its capacity becomes after it was typed (a permeability raised,
// as a higher precision cuts more of the hull), through the item's record from the
// version that keeps it, and in any unit (a tank as good as full carries no free surface
// in feet where it carries none in metres).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "loading/load_case_solving.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// A tank item of Case holding Tank at the tank's own density.
TNavoLoadCaseItem* TankItem(TNavoLoadCase& Case, TNavoTank* Tank) {
  TNavoLoadCaseItem* item = Case.NewItem(ltTank);
  item->AddItem(Tank);
  return item;
}

TEST(FullTank, FortyEightLargeTanksTypedFullAreFullAndStayFull) {
  TLoadingModel model;
  TNavoLoadCase& lc = *model.List.NewLoadCase();
  std::vector<TNavoLoadCaseItem*> items;
  for (int32_t i = 0; i < 48; ++i) {
    // 100 m long, 10 to 11 m wide, 24 to 106 m high at 0.98 and 1.025: 24 to 112 kt.
    const double width = 10.0 + 0.25 * (i % 5);
    const double height = 24.0 + 1.7 * i + 0.37 * (i % 7);
    items.push_back(TankItem(lc, model.Host.AddBoxTank(0, 100, 0, width, 0, height, 0.98f, 1.025f)));
    items.back()->SetFillPercentage(100.0f);
  }
  EXPECT_NEAR(items.front()->MaxTankWeight(), 100 * 10 * 24 * 0.98 * 1.025, 1.0);
  EXPECT_GT(items.back()->MaxTankWeight(), 110000.0f);
  EXPECT_LT(items.back()->MaxTankWeight(), 113000.0f);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(items[i]->FilledFull());
    EXPECT_EQ(items[i]->TankProperties().FillPercentage, 100.0f);
    EXPECT_EQ(items[i]->Weight(), items[i]->MaxTankWeight());
  }
  // The tanks hold more (0.98 to 0.99): each item holds all of it, none a few tonnes short.
  for (int32_t i = 0; i < model.Host.NumberOfTanks(); ++i) model.Host.GetTank(i)->SetPermeability(0.99f);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    items[i]->SetTankCalculated(false);
    EXPECT_EQ(items[i]->TankProperties().FillPercentage, 100.0f);
    EXPECT_EQ(items[i]->Weight(), items[i]->MaxTankWeight());
    EXPECT_NEAR(items[i]->Weight(), items[i]->MaxTankVolume() * 1.025, items[i]->Weight() * 1e-6);
  }
}

// Three items typed full, half and empty in a model whose tank is then read into a model
// where the same tank holds more (0.95 to 0.98, as another precision cuts the hull).
struct TFullHalfEmpty {
  static constexpr float kWrittenMu = 0.95f, kReadMu = 0.98f;
  TLoadingModel Written, Read;
  TNavoLoadCaseItem *Full = nullptr, *Half = nullptr, *Empty = nullptr;

  explicit TFullHalfEmpty(TNavoFileVersion Version) {
    Written.Host.Version = Read.Host.Version = Version;
    TNavoTank* tank = Written.Host.AddBoxTank(10, 30, 0, 8, 0, 4, kWrittenMu, 1.025f);
    Read.Host.AddBoxTank(10, 30, 0, 8, 0, 4, kReadMu, 1.025f);
    TNavoLoadCase& lc = *Written.List.NewLoadCase();
    TankItem(lc, tank)->SetFillPercentage(100.0f);
    TankItem(lc, tank)->SetFillPercentage(50.0f);
    TankItem(lc, tank)->SetFillPercentage(0.0f);
    WriteAndRead(Written, Read, Version);
    TNavoLoadCase& back = *Read.List.GetLoadCase(0);
    Full = back.GetItem(1);
    Half = back.GetItem(2);
    Empty = back.GetItem(3);
  }
};

TEST(FullTank, TheRecordKeepsThatATankIsFullFromVersion440On) {
  constexpr double kWrittenFull = 20 * 8 * 4 * TFullHalfEmpty::kWrittenMu * 1.025;
  constexpr double kReadFull = 20 * 8 * 4 * TFullHalfEmpty::kReadMu * 1.025;
  {
    TFullHalfEmpty m(fv440);
    EXPECT_TRUE(m.Full->FilledFull());
    EXPECT_EQ(m.Full->TankProperties().FillPercentage, 100.0f);
    EXPECT_NEAR(m.Full->Weight(), kReadFull, 0.01);
    EXPECT_TRUE(m.Full->IgnoreFSM());
    EXPECT_EQ(m.Full->FSM_GM(), 0.0f);
    // What is not full keeps its weight, as it always did.
    EXPECT_FALSE(m.Half->FilledFull());
    EXPECT_NEAR(m.Half->Weight(), kWrittenFull / 2, 0.01);
    EXPECT_EQ(m.Empty->Weight(), 0.0f);
    EXPECT_TRUE(m.Read.List.Notices().Items().empty());
  }
  {
    // A file of the version before carries only the weight, and is read as it was read.
    TFullHalfEmpty m(fv439);
    EXPECT_NEAR(m.Full->TankProperties().FillPercentage, 100 * kWrittenFull / kReadFull, 1e-3);
    EXPECT_NEAR(m.Full->Weight(), kWrittenFull, 0.01);
    EXPECT_NEAR(m.Half->Weight(), kWrittenFull / 2, 0.01);
    EXPECT_EQ(m.Empty->Weight(), 0.0f);
  }
}

// A solve holds other weights for a while (a flooded tank empty, a hopper cut to its
// overflow) and puts the typed one back: a tank typed full is full again after it, even
// where the tank has grown since and the weight put back is the old capacity.
TEST(FullTank, AWeightHeldForASolveGivesTheFullnessBackWithTheWeight) {
  TLoadingModel model;
  TNavoTank* tank = model.Host.AddBoxTank(10, 30, 0, 8, 0, 4, 0.95f, 1.025f);
  TNavoLoadCase& lc = *model.List.NewLoadCase();
  TNavoLoadCaseItem* item = TankItem(lc, tank);
  item->SetFillPercentage(100.0f);
  const float typed = item->OwnWeight();
  tank->SetPermeability(0.98f);
  TNavoLoadCaseSolverItem solved(*item);
  solved.HoldWantedWeight(0.0f);
  EXPECT_FALSE(item->FilledFull());
  solved.RestoreWantedWeight(typed);
  EXPECT_TRUE(item->FilledFull());
  EXPECT_EQ(item->TankProperties().FillPercentage, 100.0f);
  EXPECT_NEAR(item->Weight(), 20 * 8 * 4 * 0.98 * 1.025, 0.01);
}

// Whether a tank is as good as full (beyond 98.02 %, no free surface) is the same in
// every unit: 99.71 % of a tank in metres and of the same tank in feet.
TEST(FullTank, AsGoodAsFullIsTheSameInEveryUnit) {
  constexpr double kFoot = 0.3048;
  for (const TNavoUnitType units : {fuMetric_M, fuImperial_FT}) {
    SCOPED_TRACE(static_cast<int>(units));
    TLoadingModel model(units);
    const double f = units == fuMetric_M ? 1.0 : 1.0 / kFoot;
    TNavoTank* tank = model.Host.AddBoxTank(10 * f, 30 * f, 0, 8 * f, 0, 1 * f, 0.98f, 1.025f);
    TNavoLoadCase& lc = *model.List.NewLoadCase();
    TNavoLoadCaseItem* item = TankItem(lc, tank);
    item->SetWeight(0.9971f * item->MaxTankWeight());
    EXPECT_FALSE(item->FilledFull());
    EXPECT_NEAR(item->TankProperties().FillPercentage, 99.71, 1e-3);
    EXPECT_TRUE(item->IgnoreFSM());
    EXPECT_EQ(item->FSM_GM(), 0.0f);
    // 98 % of it carries its free surface in both.
    item->SetWeight(0.98f * item->MaxTankWeight());
    EXPECT_FALSE(item->IgnoreFSM());
    EXPECT_GT(item->FSM_GM(), 0.0f);
  }
}

}  // namespace
}  // namespace navo
