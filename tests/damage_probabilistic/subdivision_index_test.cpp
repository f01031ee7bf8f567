// The attained index from given factors, its weighting over the drafts and the
// verdict, for ordinary ships and a dredger.
#include <gtest/gtest.h>

#include <cmath>

#include "damage/probabilistic/subdivision_index.h"

namespace navo {
namespace {

TEST(SubdivisionIndex, AttainedIndexSumsSurvivingTermsAtSingleResolution) {
  const std::vector<TNavoIndexTerm> terms{{0.2, 1.0, 1.0}, {0.3, 0.5, 0.8}, {0.9, 1.0, 1e-9}, {0.1, 0.7, 0.5}};
  const float a = AttainedIndex(terms);
  EXPECT_NEAR(a, 0.2 + 0.12 + 0.035, 1e-7);
  EXPECT_EQ(a, std::ldexp(std::nearbyint(std::ldexp(static_cast<double>(a), 23)), -23));
  EXPECT_EQ(AttainedIndex({}), 0.0f);
}

TEST(SubdivisionIndex, WeightedIndexAndVerdict) {
  TNavoComplianceInput in;
  in.Required = 0.5;
  in.RequiredPartial = 0.25;
  in.AnyCases = true;
  in.Port = {0.4, 0.6, 0.5};
  in.Starboard = {0.3, 0.5, 0.7};
  EXPECT_NEAR(WeightedIndex(fcSOLAS2009, in.Port), 0.08 + 0.24 + 0.2, 1e-12);
  EXPECT_NEAR(WeightedIndex(fcOldRules, in.Port), 0.55, 1e-12);
  double total = 0;
  EXPECT_EQ(Compliance(in, &total), vdComplies);
  EXPECT_NEAR(total, (0.52 + 0.54) / 2, 1e-12);
  // a draft whose mean falls short of the partial index fails the ship
  in.Port.Light = in.Starboard.Light = 0.2;
  EXPECT_EQ(Compliance(in), vdFails);
  // under the old rules the partial indices are not judged
  in.Calculation = fcOldRules;
  EXPECT_EQ(Compliance(in), vdComplies);
  in.Required = 0.6;
  EXPECT_EQ(Compliance(in), vdFails);
  // minor damages that fail sink an otherwise complying ship (2009 only)
  in.Calculation = fcSOLAS2009;
  in.Required = 0.3;
  in.RequiredPartial = 0.1;
  in.MinorDamagesJudged = true;
  in.MinorDamagesComply = false;
  EXPECT_EQ(Compliance(in), vdFails);
}

TEST(SubdivisionIndex, NothingCalculatedIsNeverCompliance) {
  TNavoComplianceInput in;
  in.Required = 0.5;
  EXPECT_EQ(Compliance(in), vdNotCalculated);
  in.MinorDamagesJudged = true;
  EXPECT_EQ(Compliance(in), vdComplies);
  in.MinorDamagesComply = false;
  EXPECT_EQ(Compliance(in), vdFails);
  TNavoDredgerInput d;
  d.Required = 0.5;
  d.DensitiesDefined = 7;
  EXPECT_EQ(DredgerCompliance(d), vdNotCalculated);
}

TEST(SubdivisionIndex, DredgerJudgedPerDensity) {
  TNavoDredgerInput d;
  d.Required = 0.5;
  d.AnyCases = true;
  d.DensitiesDefined = 2;
  d.LightPort = 0.5;
  d.LightStarboard = 0.6;
  d.Evaluated = {{0.5, 0.5}, {0.45, 0.5}};
  EXPECT_EQ(DredgerCompliance(d), vdComplies);  // 0.55 and 0.475 average 0.5125
  d.Evaluated.push_back({0.3, 0.4});            // 0.35 < 0.7·R
  EXPECT_EQ(DredgerCompliance(d), vdFails);
  d.Evaluated = {{0.4, 0.4}};                   // both halves above 0.35, mean 0.475 below R
  EXPECT_EQ(DredgerCompliance(d), vdFails);
  d.Evaluated = {{0.6, 0.6}};
  d.DensitiesDefined = 0;
  EXPECT_EQ(DredgerCompliance(d), vdFails);
  // Densities defined but none marked: the deepest draft was never judged.
  d.DensitiesDefined = 7;
  d.Evaluated.clear();
  EXPECT_EQ(DredgerCompliance(d), vdNotCalculated);
}

}  // namespace
}  // namespace navo
