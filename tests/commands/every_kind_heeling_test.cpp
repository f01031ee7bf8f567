// The heeling-moment criteria of the model of every kind through its file: the lifting
// criterion finds its ballast moment again, each criterion is read as it was written.
#include <gtest/gtest.h>

#include <string>

#include "every_kind_model.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"
#include "stability/loss_of_cargo.h"
#include "stability/model_criterion_section.h"
#include "support/model_bytes.h"

namespace navo::test {
namespace {

TNavoCriterionSection& OwnSet(TNavoShip& Ship) {
  auto* stored = dynamic_cast<TNavoModelCriterionSection*>(Ship.ProjectSettings().Criteria(0));
  EXPECT_NE(stored, nullptr);
  return *stored->Section();
}

TNavoCriterionbase* Named(TNavoCriterionSection& Set, const std::string& Description) {
  for (int32_t i = 0; i < Set.Count(); ++i)
    if (Set.Items(i)->Description() == Description) return Set.Items(i);
  ADD_FAILURE() << "no criterion " << Description;
  return nullptr;
}

// The ballast moment is saved as its place in the set and found there again on opening.
TEST(EveryKindHeeling, TheLiftingCriterionFindsItsBallastMomentAgainInTheFile) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  TNavoShip opened;
  ASSERT_TRUE(OpenFromBytes(opened, bytes));
  TNavoCriterionSection& set = OwnSet(opened);
  auto* drop = dynamic_cast<TNavoLossOfCargoDuringLifting*>(Named(set, "Load dropped from the hook"));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->BallastHeelingMoment(), Named(set, "Counter-ballast lever"));
  EXPECT_EQ(drop->RollbackAngle_Phi_1, 5.0f);
  EXPECT_EQ(drop->ReserveRangeOfStability, 10.0f);
  // The model read writes itself as it reads.
  const std::vector<uint8_t> read = ModelBytes(opened);
  TNavoShip again;
  ASSERT_TRUE(OpenFromBytes(again, read));
  EXPECT_EQ(ModelBytes(again), read);
}

}  // namespace
}  // namespace navo::test
