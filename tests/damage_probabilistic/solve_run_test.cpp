// The solve of the zoned barge's single-zone cases of one side at the deepest draft on
// worker threads: the same bytes on any number of threads and in any queue order, a
// cancel that keeps what was finished, a case that throws, and a dredger's passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "damage/probabilistic/prob_solve_run.h"
#include "damage_probabilistic/zoned_barge.h"
#include "foundation/file_buffer.h"
#include "platform/system_services.h"
#include "tanks/tank_compartment.h"

namespace navo {
namespace {

using probtest::TZonedBarge;

struct TResults {
  std::vector<std::vector<uint8_t>> Bytes;  // every port case's record with its solutions
  float A = 0;
};

TResults Results(const TNavoProbDamageStability& Prob) {
  TResults r;
  for (const auto& c : Prob.Cases(hhPort)) {
    TNavoFileBuffer b;
    c->SaveBinary(b);
    r.Bytes.emplace_back(b.ValidBytes().begin(), b.ValidBytes().end());
  }
  r.A = Prob.CalculateAttainedIndex(hhPort, fdSummer, 0);
  return r;
}

class SolveRunBase : public ::testing::Test {
 protected:
  void SetUp() override {
    B.Prob.Preferences().MaxDamagedZones = 1;
    ASSERT_TRUE(B.Prob.BuildDamageCases().Generated());
    ASSERT_EQ(B.Prob.Cases(hhPort).size(), 40u);
    B.Ship.SetFileChanged(false);
  }
  TNavoProbSolveOutcome Solve(TNavoProbSolveOptions Options, const TNavoProbSolveProgress& Progress = {}) {
    B.Prob.ClearAllResults();
    return SolveDamageCases(B.Prob, hhPort, dsSummer, Progress, Options);
  }
  std::vector<float> Permeabilities() const {
    std::vector<float> p;
    for (TNavoTank* t : B.Tanks) p.push_back(t->DamagePermeability());
    return p;
  }
  TZonedBarge B;
};

using SolveRun = SolveRunBase;

TEST_F(SolveRun, TheSameBitsOnAnyThreadsAndQueueOrder) {
  const std::vector<float> before = Permeabilities();
  const TNavoProbSolveOutcome one = Solve({1, false});
  EXPECT_EQ(one.Status, TNavoProbSolveOutcome::psDone);
  EXPECT_EQ(one.Solved, 40);
  EXPECT_TRUE(one.Unsolved.empty());
  EXPECT_EQ(one.Message(), "");
  EXPECT_TRUE(B.Ship.FileChanged());  // results are worth saving
  EXPECT_EQ(Permeabilities(), before);
  const TResults reference = Results(B.Prob);
  EXPECT_GT(reference.A, 0.0f);
  RecordProperty("AttainedIndexPortDs", std::to_string(reference.A));
  for (const auto& c : B.Prob.Cases(hhPort)) EXPECT_TRUE(c->GetSolution(fdSummer, 0)->Solved());
  const unsigned all = static_cast<unsigned>(std::max(1, ProcessorCount()));
  for (const TNavoProbSolveOptions options :
       {TNavoProbSolveOptions{2, false}, TNavoProbSolveOptions{all, false}, TNavoProbSolveOptions{all, true}}) {
    const TNavoProbSolveOutcome outcome = Solve(options);
    EXPECT_EQ(outcome.Solved, 40);
    const TResults again = Results(B.Prob);
    EXPECT_EQ(again.A, reference.A) << options.Threads << (options.ReverseQueue ? " reversed" : "");
    EXPECT_TRUE(again.Bytes == reference.Bytes) << options.Threads << (options.ReverseQueue ? " reversed" : "");
  }
}

TEST_F(SolveRun, CancelKeepsTheFinishedCasesAndRestoresTheTanks) {
  Solve({1, false});
  const TResults reference = Results(B.Prob);
  const std::vector<float> before = Permeabilities();
  int32_t calls = 0;
  const TNavoProbSolveOutcome outcome = Solve({2, false}, [&](int32_t Position, int32_t Maximum, const TNavoProbDamageCase*) {
    ++calls;
    EXPECT_EQ(Maximum, 40);
    return Position < 3;
  });
  EXPECT_EQ(outcome.Status, TNavoProbSolveOutcome::psAborted);
  EXPECT_NE(outcome.Message().find("Calculation aborted"), std::string::npos);
  EXPECT_GE(outcome.Solved, 3);
  EXPECT_LT(outcome.Solved, 40);
  const TResults after = Results(B.Prob);
  int32_t solved = 0;
  for (size_t i = 0; i < after.Bytes.size(); ++i) {
    const TNavoProbDamageCaseSolution* s = B.Prob.Cases(hhPort)[i]->GetSolution(fdSummer, 0);
    if (s->Solved()) {
      ++solved;
      EXPECT_TRUE(after.Bytes[i] == reference.Bytes[i]) << i;
    } else {
      EXPECT_EQ(s->NGZData(), 0);
    }
  }
  EXPECT_EQ(solved, outcome.Solved);
  EXPECT_EQ(Permeabilities(), before);
  RecordProperty("SolvedBeforeCancel", outcome.Solved);

  // A cancel before the first case solves nothing; one after the last aborts nothing.
  const TNavoProbSolveOutcome early = Solve({2, false}, [](int32_t, int32_t, const TNavoProbDamageCase*) { return false; });
  EXPECT_EQ(early.Status, TNavoProbSolveOutcome::psAborted);
  EXPECT_EQ(early.Solved, 0);
  EXPECT_FALSE(B.Prob.ContainsResults(fdSummer, 0));
  const TNavoProbSolveOutcome late =
      Solve({2, false}, [](int32_t Position, int32_t Maximum, const TNavoProbDamageCase*) { return Position < Maximum; });
  EXPECT_EQ(late.Status, TNavoProbSolveOutcome::psDone);
  EXPECT_EQ(late.Solved, 40);
}

TEST_F(SolveRun, ACaseThatThrowsIsNamedAndTheOthersSolved) {
  auto* failing = dynamic_cast<probtest::TFailingTank*>(B.Tank(3, 1));  // port upper wing of zone 3
  ASSERT_NE(failing, nullptr);
  failing->Fail = true;
  const TNavoProbSolveOutcome outcome = Solve({2, false});
  failing->Fail = false;
  EXPECT_EQ(outcome.Status, TNavoProbSolveOutcome::psDone);
  int32_t with = 0;
  for (const auto& c : B.Prob.Cases(hhPort)) {
    const bool holds = c->IndexOfTank(failing) >= 0;
    with += holds ? 1 : 0;
    EXPECT_EQ(c->GetSolution(fdSummer, 0)->Solved(), !holds) << c->GetDescription();
  }
  EXPECT_EQ(with, 2);  // both penetrations above the deck
  ASSERT_EQ(outcome.Unsolved.size(), 2u);
  EXPECT_NE(outcome.Unsolved[0].find("the tank's geometry failed"), std::string::npos);
  EXPECT_EQ(outcome.Solved, 38);
  EXPECT_NE(outcome.Message().find("Not solved"), std::string::npos);
}

TEST_F(SolveRun, PassesPerDraftAndDensityAreReportedWhenSkipped) {
  // Nothing to solve at a draft without displacement: reported, not silent.
  B.Prob.DraftSettings(fdLightService).Draft = 0;
  TNavoProbSolveOutcome outcome = SolveDamageCases(B.Prob, hhPort, dsLight, {}, {2, false});
  EXPECT_EQ(outcome.Status, TNavoProbSolveOutcome::psDone);
  EXPECT_EQ(outcome.Solved, 0);
  ASSERT_EQ(outcome.Skipped.size(), 1u);
  EXPECT_NE(outcome.Skipped[0].find("light service"), std::string::npos);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A dredger whose centre hopper of zone 5 (below the deck) is open at the top.
class DredgerRun : public SolveRunBase {
 protected:
  void SetUp() override {
    SolveRunBase::SetUp();
    Hopper = B.Tank(5, 4);
    Hopper->Compartment(0)->SetOpenTop(true);
    TNavoProbDamagePreferences& p = B.Prob.Preferences();
    ASSERT_TRUE(B.Prob.SetVesselType(fvDredger));
    p.HopperContents = {{Hopper, 300.0f}};
    p.DisplExlHopper = 7000.0f;
    p.COGExclHopper = {50, 0, 5};
    for (TNavoDamStabHopperRecord& r : p.HopperDensities) {
      r.Calculate = false;
      r.CalculationGM = 2.0f;
    }
    p.HopperDensities[0].Calculate = p.HopperDensities[2].Calculate = true;
  }
  TNavoTank* Hopper = nullptr;
};

TEST_F(DredgerRun, OneSummerPassPerMarkedDensityAndTheHoppersNonBuoyantAtLightService) {
  int32_t maximum = 0;
  const TNavoProbSolveOutcome outcome = SolveDamageCases(
      B.Prob, hhPort, dsLight | dsSummer,
      [&](int32_t, int32_t Maximum, const TNavoProbDamageCase*) {
        maximum = Maximum;
        return true;
      },
      {2, false});
  EXPECT_EQ(maximum, 3 * 40);  // light service, and the summer draft at two densities
  EXPECT_TRUE(outcome.Skipped.empty()) << outcome.Skipped.front();
  EXPECT_EQ(outcome.Solved, 3 * 40);
  EXPECT_FALSE(Hopper->NonBuoyant());  // put back
  EXPECT_EQ(B.Prob.CurrentDensity, 0);
  for (const auto& c : B.Prob.Cases(hhPort)) {
    for (int32_t density : {0, 2}) {
      const TNavoProbDamageCaseSolution* s = c->GetSolution(fdSummer, density);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->Solved()) << density;
    }
    const TNavoProbDamageCaseSolution* unmarked = c->GetSolution(fdSummer, 1);
    EXPECT_TRUE(unmarked == nullptr || !unmarked->Solved());
    // Every pass has real results: each single-zone damage survives at both drafts.
    for (const auto& [draft, index] : {std::pair{fdLightService, 0}, std::pair{fdSummer, 0}, std::pair{fdSummer, 2}})
      EXPECT_GT(c->GetSolution(draft, index)->SFactor(), 0.0f) << c->GetDescription() << " " << draft << " " << index;
  }
  for (const auto& [draft, index] : {std::pair{fdLightService, 0}, std::pair{fdSummer, 0}, std::pair{fdSummer, 2}})
    EXPECT_GT(B.Prob.CalculateAttainedIndex(hhPort, draft, index), 0.1) << draft << " " << index;
  // At light service the hopper is off the buoyancy already: damaging it alone with the
  // port wing below the deck sinks the dredger less than the same damage to a cargo ship.
  const auto& cases = B.Prob.Cases(hhPort);
  const auto it = std::find_if(cases.begin(), cases.end(), [this](const auto& c) {
    return c->IndexOfTank(Hopper) >= 0 && c->VertPenetrationIndex() == 1;
  });
  ASSERT_NE(it, cases.end());
  const float dredgerDraft = (*it)->GetSolution(fdLightService, 0)->Stabilitydata()[0].Draft;
  ASSERT_TRUE(B.Prob.SetVesselType(fvCargo));
  SolveDamageCases(B.Prob, hhPort, dsLight, {}, {2, false});
  const float cargoDraft = (*it)->GetSolution(fdLightService, 0)->Stabilitydata()[0].Draft;
  EXPECT_LT(dredgerDraft, cargoDraft - 0.01f);
}

// At light service the empty hopper is off the buoyancy already: the condition is the box
// of 100 × 20 × 2.5 m less the hopper's 10 × 12 m below the draft (permeability 0.95), G
// at KM − 2 with KM = T/2 + (L·B³ − l·b³)/12/V. Damaging the hopper alone, or the centre
// tank above the deck that stays dry to 25°, leaves the intact ship: upright at 2.5 m,
// GZ = sin φ·(GM + BM/2·tan²φ) while the sides are wall-sided, and its s.
TEST_F(DredgerRun, AtLightServiceTheHopperOrATankAboveTheWaterLeaveTheIntactShip) {
  TNavoTank* upper = B.Tank(5, 5);
  std::vector<TNavoProbDamageCase*> intact;
  for (TNavoTank* t : {Hopper, upper}) {
    TNavoProbDamageCase& c = B.Prob.AddCase(hhPort);
    c.SetSpan(5, 1, 1, 1);
    c.SetExtents(40, 50);
    c.AddTank(t);
    intact.push_back(&c);
  }
  const TNavoProbSolveOutcome outcome = SolveDamageCases(B.Prob, hhPort, dsLight, {}, {2, false});
  ASSERT_EQ(outcome.Solved, 42);
  const double T = 2.5, volume = 100.0 * 20.0 * T - 0.95 * 10.0 * 12.0 * T;
  const double bm = (100.0 * 20.0 * 20.0 * 20.0 - 10.0 * 12.0 * 12.0 * 12.0) / 12.0 / volume;
  const TNavoProbDamageDraftSettings& light = B.Prob.DraftSettings(fdLightService);
  EXPECT_NEAR(light.InitialDisplacement, 1.025 * volume, 0.5);
  // The hopper's structure in the waterplane moves KM by 0.02 m whichever way it counts.
  EXPECT_NEAR(light.VCG, T / 2.0 + bm - 2.0, 0.05);
  const TNavoProbDamageCaseSolution* hopper = intact[0]->GetSolution(fdLightService, 0);
  const TNavoProbDamageCaseSolution* above = intact[1]->GetSolution(fdLightService, 0);
  ASSERT_TRUE(hopper->Solved() && above->Solved());
  ASSERT_EQ(hopper->NGZData(), above->NGZData());
  for (int32_t i = 0; i < hopper->NGZData(); ++i) {
    const TNavoDamageStabilityData &h = hopper->Stabilitydata()[static_cast<size_t>(i)],
                                   &a = above->Stabilitydata()[static_cast<size_t>(i)];
    EXPECT_NEAR(a.GZ, h.GZ, 1e-3f) << h.Angle;
    const double phi = h.Angle * M_PI / 180.0;
    if (h.Angle == 0.0f) {
      EXPECT_NEAR(h.Draft, T, 0.005);
    }
    if (std::tan(phi) < 0.2) {  // the bilge stays under and the deck dry
      EXPECT_NEAR(h.GZ, std::sin(phi) * (2.0 + bm / 2.0 * std::tan(phi) * std::tan(phi)), 0.01) << h.Angle;
    }
    if (h.Angle == 10.0f) RecordProperty("LightServiceGZ10", std::to_string(h.GZ));
  }
  RecordProperty("LightServiceVCG", std::to_string(light.VCG));
  EXPECT_NEAR(std::fabs(hopper->AngleOfHeel()), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(above->SFactor(), hopper->SFactor());
  EXPECT_FLOAT_EQ(hopper->SFactor(), 1.0f);
}

// The settings' displacement leaves the hopper cargo out; the deepest draft's cases sail
// with it, at each density the weight that density's loading found.
TEST_F(DredgerRun, DeepestDraftCasesCarryTheHopperCargoOfTheirDensity) {
  const float density = Hopper->StoredRelativeDensity();
  const TNavoProbSolveOutcome outcome = SolveDamageCases(B.Prob, hhPort, dsSummer, {}, {2, false});
  ASSERT_EQ(outcome.Solved, 2 * 40);
  const auto& cases = B.Prob.Cases(hhPort);
  const auto it = std::find_if(cases.begin(), cases.end(), [this](const auto& c) { return c->IndexOfTank(Hopper) < 0; });
  ASSERT_NE(it, cases.end());
  const auto& densities = B.Prob.Preferences().HopperDensities;
  for (int32_t index : {0, 2}) {
    const TNavoDamStabHopperRecord& record = densities[static_cast<size_t>(index)];
    ASSERT_TRUE(record.Initialized);
    ASSERT_GT(record.HopperWeight, 100.0f);
    const TNavoProbDamageCaseSolution* s = (*it)->GetSolution(fdSummer, index);
    ASSERT_TRUE(s != nullptr && s->Solved() && s->NGZData() > 0);
    EXPECT_NEAR(s->Stabilitydata()[0].Displacement, record.TotalDispl, 0.005f * record.TotalDispl) << index;
  }
  EXPECT_EQ(Hopper->StoredRelativeDensity(), density);  // put back
}

TEST_F(DredgerRun, DensitiesUnmarkedOrZeroAreReported) {
  TNavoProbDamagePreferences& p = B.Prob.Preferences();
  p.HopperDensities[2].Calculate = false;
  p.HopperDensities[0].HopperDensity = 0;
  TNavoProbSolveOutcome outcome = SolveDamageCases(B.Prob, hhPort, dsSummer, {}, {2, false});
  EXPECT_EQ(outcome.Solved, 0);
  ASSERT_EQ(outcome.Skipped.size(), 1u);
  EXPECT_NE(outcome.Skipped[0].find("density"), std::string::npos) << outcome.Skipped[0];
  p.HopperDensities[0].Calculate = false;
  outcome = SolveDamageCases(B.Prob, hhPort, dsSummer, {}, {2, false});
  EXPECT_EQ(outcome.Solved, 0);
  ASSERT_EQ(outcome.Skipped.size(), 1u);
  EXPECT_NE(outcome.Skipped[0].find("no hopper density is marked"), std::string::npos);
  EXPECT_EQ(outcome.Status, TNavoProbSolveOutcome::psDone);
}

}  // namespace
}  // namespace navo
