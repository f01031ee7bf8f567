// Zones and cases generated on the zoned barge: ten zones of 10 m a side, the b-values
// 0–4–10 and h-values 0–6–10 of every span, every span and interval holding a tank, so
// the factors p·v of a side's cases add up to 1 at every draft under both rule sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "damage_probabilistic/zoned_barge.h"
#include "foundation/file_buffer.h"
#include "tanks/tank.h"

namespace navo {
namespace {

using probtest::TZonedBarge;

// The spans a side's generation makes: every run of up to MaxZones adjacent zones but
// those whose inner zones are longer than the longest damage.
int32_t ExpectedSpans(const TNavoProbDamageStability& Prob, int32_t Zones, int32_t MaxZones) {
  const double lmax = Prob.Rules().MaxDamageLength();
  const double length = 100.0 / Zones;
  int32_t spans = 0;
  for (int32_t n = 1; n <= std::min(MaxZones, Zones); ++n)
    if (n < 3 || length * (n - 2) <= lmax) spans += Zones - n + 1;
  return spans;
}

double SumPV(const TNavoProbDamageStability& Prob, TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft) {
  double sum = 0;
  for (const auto& c : Prob.Cases(Side)) sum += c->P_Factor() * c->V_Factor(Draft);
  return sum;
}

// The same with p as the formula gives it, before a negative p counts as 0.
double SumFormulaPV(const TNavoProbDamageStability& Prob, TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft) {
  double sum = 0;
  for (const auto& c : Prob.Cases(Side)) {
    TFloatArray b;
    Prob.AssembleBValues(Side, c->FirstZone(), c->NoZones(), b);
    bool valid = false;
    sum += Prob.PiFactor(Side, c->FirstZone(), c->NoZones(), c->TrvPenetrationIndex(), b, valid) * c->V_Factor(Draft);
    EXPECT_TRUE(valid);
  }
  return sum;
}

TEST(ProbGeneration, TheZonedBargeGivesEverySpanItsFourCases) {
  TZonedBarge b;
  const TNavoGenerationOutcome outcome = b.Prob.BuildDamageCases();
  ASSERT_TRUE(outcome.Generated()) << outcome.Refused;
  EXPECT_TRUE(b.Ship.FileChanged());
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    const auto& zones = b.Prob.Zones(side);
    ASSERT_EQ(zones.size(), 10u);
    for (size_t i = 0; i < zones.size(); ++i) {
      EXPECT_NEAR(zones[i]->X1, 10.0 * i, 1e-4);
      EXPECT_NEAR(zones[i]->X2, 10.0 * (i + 1), 1e-4);
      // the own side's wings and the centre tanks; the far wing is beyond half the breadth
      ASSERT_EQ(zones[i]->NumberOfTanks(), 4);
      for (int32_t t = 0; t < 4; ++t) {
        const std::string name = zones[i]->GetTank(t)->GetDescription();
        EXPECT_NE(name.substr(0, 2), side == hhPort ? "SB" : "PS") << name;
      }
    }
    TFloatArray bv, hv;
    float hmax = 0;
    ASSERT_TRUE(b.Prob.AssembleBValues(side, 3, 2, bv));
    ASSERT_TRUE(b.Prob.AssembleHValues(side, 3, 2, hv, hmax));
    EXPECT_EQ(bv, (TFloatArray{0, 4, 10}));
    EXPECT_EQ(hv, (TFloatArray{0, 6, 10}));
    std::set<std::pair<int32_t, int32_t>> spans;
    for (const auto& c : b.Prob.Cases(side)) {
      spans.insert({c->FirstZone(), c->NoZones()});
      EXPECT_EQ(c->ParentCase(), nullptr);  // every case opens tanks of its own
      for (int32_t t = 0; t < c->NumberOfTanks(); ++t)
        EXPECT_NE(c->GetTank(t)->GetDescription().substr(0, 2), side == hhPort ? "SB" : "PS");
    }
    const int32_t expected = ExpectedSpans(b.Prob, 10, 1000);
    EXPECT_EQ(static_cast<int32_t>(spans.size()), expected);
    EXPECT_EQ(static_cast<int32_t>(b.Prob.Cases(side).size()), 4 * expected);
    RecordProperty(side == hhPort ? "PortSpans" : "StarboardSpans", expected);
  }
  EXPECT_EQ(outcome.PortCases, static_cast<int32_t>(b.Prob.Cases(hhPort).size()));
  // The single-zone case up to the deck and b 4 opens the wing below the deck only.
  const auto& port = b.Prob.Cases(hhPort);
  const auto first = std::find_if(port.begin(), port.end(), [](const auto& c) {
    return c->FirstZone() == 2 && c->NoZones() == 1 && c->TrvPenetrationIndex() == 1 && c->VertPenetrationIndex() == 1;
  });
  ASSERT_NE(first, port.end());
  ASSERT_EQ((*first)->NumberOfTanks(), 1);
  EXPECT_EQ((*first)->GetTank(0), b.Tank(2, 0));
  EXPECT_NEAR((*first)->V_Factor(fdSummer), 0.205128, 1e-6);
  const auto whole = std::find_if(port.begin(), port.end(), [](const auto& c) {
    return c->FirstZone() == 2 && c->NoZones() == 1 && c->TrvPenetrationIndex() == 2 && c->VertPenetrationIndex() == 2;
  });
  ASSERT_NE(whole, port.end());
  EXPECT_EQ((*whole)->NumberOfTanks(), 4);
  EXPECT_NEAR((*whole)->V_Factor(fdSummer), 0.794872, 1e-6);
}

TEST(ProbGeneration, TheFactorsOfASideAddUpToOneUnderBothRuleSets) {
  for (TNavoProbDamCalculationType rules : {fcSOLAS2009, fcOldRules}) {
    TZonedBarge b;
    b.Prob.Preferences().CalculationType = rules;
    ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
        EXPECT_NEAR(SumFormulaPV(b.Prob, side, d), 1.0, 1e-6) << "rules " << rules << " side " << side << " draft " << d;
        // The old rules' formula gives the four-zone spans' first penetration a negative
        // p (−0.0068 in all), which counts as 0.
        EXPECT_NEAR(SumPV(b.Prob, side, d), rules == fcSOLAS2009 ? 1.0 : 1.0068389, 1e-6);
        for (const auto& c : b.Prob.Cases(side)) EXPECT_FALSE(c->Flagged());
      }
  }
}

// Zones by the user's limits, and the two spans over a tank through both zones.
TEST(ProbGeneration, UserZonesAndIdenticalCases) {
  TZonedBarge b(1);  // one zone's tanks: each runs the whole length
  TNavoProbDamagePreferences& p = b.Prob.Preferences();
  p.ZoneGenerationType = fzUser;
  p.UseTransverseSubdivision = p.UseVerticalSubdivision = false;
  p.MaxDamagedZones = 1;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  ASSERT_EQ(b.Prob.Zones(hhPort).size(), 1u);  // no user limits: terminal to terminal
  EXPECT_NEAR(b.Prob.Zones(hhPort)[0]->X1, 0, 1e-4);
  EXPECT_NEAR(b.Prob.Zones(hhPort)[0]->X2, 100, 1e-4);

  // Limits outside the ship are clipped to the terminals.
  p.UserZones = {150.0f, 50.0f, -20.0f};
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  const auto& zones = b.Prob.Zones(hhPort);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_NEAR(zones[0]->X1, 0, 1e-4);
  EXPECT_NEAR(zones[0]->X2, 50, 1e-4);
  EXPECT_NEAR(zones[1]->X2, 100, 1e-4);
  const auto& cases = b.Prob.Cases(hhPort);
  ASSERT_EQ(cases.size(), 2u);  // one b- and one h-interval per span
  EXPECT_EQ(cases[0]->ParentCase(), nullptr);
  EXPECT_EQ(cases[1]->ParentCase(), cases[0].get());
  ASSERT_EQ(cases[0]->IdenticalCases().size(), 1u);
  EXPECT_EQ(cases[0]->IdenticalCases()[0], cases[1].get());
  std::vector<TNavoProbDamageCase*> unique{cases[0].get(), cases[1].get()};
  TNavoProbDamageStability::AssembleUniqueCases(unique);
  EXPECT_EQ(unique, std::vector<TNavoProbDamageCase*>{cases[0].get()});
  // Every case spans the whole breadth and height: all the port side's tanks.
  EXPECT_EQ(cases[0]->NumberOfTanks(), 4);
}

// Bulkheads 1 mm apart are one, at their mean; the ends of the ship stay. (Box limits
// are kept to the millimetre.)
TEST(ProbGeneration, CloseBoundariesMergeAtTheirMean) {
  TZonedBarge b(0);
  for (const auto& [x0, x1] : {std::pair{"0.001", "40"}, std::pair{"40.001", "100"}}) {
    TNavoTank& t = *b.Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(t, x0, x1, "6", "10", "0", "10", csPort, 0.95f);
  }
  b.Ship.Loading().HydrostaticsChanged();
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  const auto& zones = b.Prob.Zones(hhPort);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_NEAR(zones[0]->X1, 0, 1e-6);
  EXPECT_NEAR(zones[0]->X2, 40.0005, 2e-5);
  EXPECT_NEAR(zones[1]->X1, 40.0005, 2e-5);
  EXPECT_NEAR(zones[1]->X2, 100, 1e-5);
}

// Refused settings and tanks change nothing; a huge span limit is the number of zones.
TEST(ProbGeneration, BadSettingsAndTanksChangeNothing) {
  TZonedBarge b(2);
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  const size_t cases = b.Prob.Cases(hhPort).size();
  const TNavoProbDamageCase* firstCase = b.Prob.Cases(hhPort).front().get();
  const auto unchanged = [&] {
    EXPECT_EQ(b.Prob.Cases(hhPort).size(), cases);
    EXPECT_EQ(b.Prob.Cases(hhPort).front().get(), firstCase);
    EXPECT_EQ(b.Prob.Zones(hhPort).size(), 2u);
    EXPECT_NEAR(b.Prob.SubdivisionBreadth, 20, 1e-4);
  };
  // Every refusal also leaves the record the file would hold as it was.
  const auto record = [&b] {
    TNavoFileBuffer out;
    b.Prob.SaveHead(out);
    b.Prob.SaveTail(out, false);
    return std::vector<uint8_t>(out.ValidBytes().begin(), out.ValidBytes().end());
  };
  const auto refused = [&](const char* What) {
    const std::vector<uint8_t> before = record();
    const TNavoGenerationOutcome outcome = b.Prob.BuildDamageCases();
    EXPECT_FALSE(outcome.Generated()) << What;
    EXPECT_TRUE(record() == before) << What;
    unchanged();
    return outcome;
  };
  TNavoProbDamagePreferences& p = b.Prob.Preferences();
  p.MaxDamagedZones = 0;
  refused("no adjacent zones");
  p.MaxDamagedZones = 1000000000;
  p.ZoneGenerationType = fzUser;
  p.UserZones = {50.0f, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_FALSE(refused("NaN user zone").Refused.empty());
  // A thousand zone limits (a 4 KB record) are refused by their count before anything is
  // generated; so is a generation that would make more cases a side than the bound.
  p.UserZones.clear();
  for (int32_t i = 1; i <= 1000; ++i) p.UserZones.push_back(0.1f * static_cast<float>(i) - 0.05f);
  EXPECT_NE(refused("1,000 user zones").Refused.find("1001 damage zones"), std::string::npos);
  p.UserZones = {25.0f, 50.0f, 75.0f};
  b.Prob.MaxCasesPerSide = 5;
  b.Ship.SetFileChanged(false);
  EXPECT_NE(refused("more cases than the bound").Refused.find("more than 5 damage cases"), std::string::npos);
  EXPECT_FALSE(b.Ship.FileChanged());
  b.Prob.MaxCasesPerSide = 250000;
  p.ZoneGenerationType = fzTank;
  b.Prob.DraftSettings(fdSummer).Draft = 0;  // no breadth at the deepest draft
  refused("no deepest draft");
  b.Prob.DraftSettings(fdSummer).Draft = 4;
  for (TNavoTank* t : b.Tanks) t->SetNonBuoyantQuietly(true);
  EXPECT_NE(refused("no candidate tank").Refused.find("No tank"), std::string::npos);
  for (TNavoTank* t : b.Tanks) t->SetNonBuoyantQuietly(false);
  // A tank that cannot be built stops the generation and is named.
  TNavoTank& broken = *b.Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(broken, "60", "40", "0", "6", "0", "6", csCenter, 0.95f);
  broken.SetDescription("Broken");
  b.Ship.Loading().HydrostaticsChanged();
  if (broken.GetError()) {
    const TNavoGenerationOutcome refused = b.Prob.BuildDamageCases();
    EXPECT_FALSE(refused.Generated());
    ASSERT_EQ(refused.Faulty.size(), 1u);
    EXPECT_EQ(refused.Faulty[0], &broken);
    unchanged();
  }
  b.Prob.DeleteTank(&broken);
  b.Ship.TankList().DeleteTank(&broken);
  // 10⁹ adjacent zones: every span of the two zones.
  const TNavoGenerationOutcome done = b.Prob.BuildDamageCases();
  ASSERT_TRUE(done.Generated()) << done.Refused;
  std::set<std::pair<int32_t, int32_t>> spans;
  for (const auto& c : b.Prob.Cases(hhPort)) spans.insert({c->FirstZone(), c->NoZones()});
  EXPECT_EQ(spans.size(), 3u);
}

// Only the minor damages again: the regular cases stay when the user says so.
TEST(ProbGeneration, MinorDamagesOnlyKeepsTheRegularCasesOnYes) {
  TZonedBarge b(2);
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  const size_t cases = b.Prob.Cases(hhPort).size();
  b.Prob.Preferences().ZoneGenerationType = fzMinorDamagesOnly;
  b.Questions.KeepCases = true;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  EXPECT_EQ(b.Prob.Cases(hhPort).size(), cases);
  EXPECT_EQ(b.Prob.Zones(hhPort).size(), 2u);
  b.Questions.KeepCases = false;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  EXPECT_TRUE(b.Prob.Cases(hhPort).empty());
  // Outdated cases are offered for generation; "do not ask again" only clears the mark.
  b.Prob.Preferences().ZoneGenerationType = fzTank;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  b.Prob.NeedsRebuild = true;
  b.Questions.Regenerate = false;
  b.Questions.DoNotAsk = true;
  EXPECT_FALSE(b.Prob.ShowRecalculateWarning());
  EXPECT_FALSE(b.Prob.NeedsRebuild);
  b.Prob.NeedsRebuild = true;
  b.Questions.Regenerate = true;
  EXPECT_TRUE(b.Prob.ShowRecalculateWarning());
  EXPECT_FALSE(b.Prob.NeedsRebuild);
  EXPECT_EQ(b.Prob.Cases(hhPort).size(), cases);
}

}  // namespace
}  // namespace navo
