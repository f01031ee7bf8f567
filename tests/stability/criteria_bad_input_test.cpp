// Every criterion class on tables it cannot judge: no result is NaN, nothing crashes or
// hangs, and what cannot be judged does not comply.
#include <cmath>

#include "criteria_makers.h"
#include "stability/stability_error.h"

namespace navo::test {
namespace {

std::vector<CriterionMaker> AllBadInputMakers() { return EveryCriterionMaker(); }

struct BadTable {
  std::string Name;
  std::vector<std::pair<float, float>> Points;  // angle, GZ
  bool Judgeable;  // whether a criterion may find a value at all
};

std::vector<BadTable> BadTables() {
  return {
      {"no points", {}, false},
      {"one point", {{0, 0}}, false},
      {"two points", {{0, 0}, {30, 0.1f}}, true},
      {"duplicate angles", {{0, 0}, {10, 0.1f}, {10, 0.2f}, {20, 0.3f}}, false},
      {"descending angles", {{0, 0}, {20, 0.2f}, {10, 0.1f}}, false},
      {"never positive", {{0, 0}, {10, -0.1f}, {20, -0.2f}, {30, -0.1f}}, true},
  };
}

TEST(CriteriaBadInput, EveryClassOnEveryBadTable) {
  for (const BadTable& table : BadTables()) {
    for (const CriterionMaker& maker : AllBadInputMakers()) {
      SCOPED_TRACE(maker.Name + " on " + table.Name);
      TNavoCriteriaInput in = TableOfPoints(table.Points);
      in.DownfloodingAngle = 40.0f;
      auto c = maker.Make();
      ASSERT_NO_THROW(c->Calculate(in, nullptr));
      std::string description, value, units;
      c->ShortOutput(description, value, units);
      EXPECT_EQ(value.find("nan"), std::string::npos) << value;
      // The combined heel and trim reads the floating position, not the table.
      if (!table.Judgeable && maker.Name != "heel and trim") {
        EXPECT_FALSE(c->Complies());
      }
      float v = 0.0f;
      if (c->MaxGZResult(v)) {
        EXPECT_TRUE(std::isfinite(v));
      }
    }
  }
}

TEST(CriteriaBadInput, ASectionRefusesTablesItCannotJudge) {
  for (const BadTable& table : BadTables()) {
    if (table.Judgeable || table.Points.size() < 2) continue;
    SCOPED_TRACE(table.Name);
    TNavoCriterionSection set(nullptr);
    for (const CriterionMaker& maker : AllBadInputMakers()) set.Add(maker.Make());
    TNavoCriteriaInput in = TableOfPoints(table.Points);
    EXPECT_THROW(set.EvaluateStability(in, nullptr), TNavoStabilityError);
  }
}

TEST(CriteriaBadInput, NeverPositiveCurveFailsEveryShapeCriterion) {
  TNavoCriteriaInput in = Prepared(TableOfPoints({{0, 0}, {10, -0.1f}, {20, -0.2f}, {30, -0.1f}}));
  std::vector<std::unique_ptr<TNavoCriterionbase>> shapes;
  shapes.push_back(A30());
  shapes.push_back(GZ30());
  shapes.push_back(AMGZ(25));
  for (auto& c : shapes) {
    c->Calculate(in, nullptr);
    EXPECT_FALSE(c->Complies()) << c->Name();
  }
  TNavoRangeOfStability range(nullptr);
  range.Calculate(in, nullptr);
  EXPECT_EQ(range.Calculatedvalue(), 0.0f);
  EXPECT_FALSE(range.Complies());
}

}  // namespace
}  // namespace navo::test
