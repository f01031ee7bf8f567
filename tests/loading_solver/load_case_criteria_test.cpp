// The project's stored criteria sets judged by the load case's own solve on the creased
// box barge: which sets a case takes, a GM and a heel criterion that pass or fail as the
// box's closed form says, the limiting VCG, and the sets in the stability report.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "loading/load_case_solving.h"
#include "loading_solver/real_case.h"
#include "model/weight_group.h"
#include "stability/angle_criteria.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"

namespace navo::test {
namespace {

// A set of one criterion, stored in the form the project keeps it.
std::unique_ptr<TNavoModelCriterionSection> StoredSet(const std::string& Name,
                                                       std::unique_ptr<TNavoCriterionbase> Criterion = nullptr) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription(Name);
  if (Criterion != nullptr) section->Add(std::move(Criterion));
  return std::make_unique<TNavoModelCriterionSection>(std::move(section));
}

std::unique_ptr<TNavoCriterionbase> GMAtLeast(float Required) {
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(Required);
  gm->SetDescription("GM");
  return gm;
}

std::unique_ptr<TNavoCriterionbase> HeelAtMost(float Required) {
  auto heel = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  heel->Requiredvalue = Required;
  heel->SetDescription("Heel");
  return heel;
}

std::vector<std::string> NamesOf(const std::vector<TNavoCriterionSection*>& Sections) {
  std::vector<std::string> names;
  for (const TNavoCriterionSection* s : Sections) names.push_back(s->Description());
  return names;
}

TEST(LoadCaseCriteria, TheCaseTakesItsDefaultSetAndTheProjectSetsItsItemsCallFor) {
  struct TRow {
    const char* Name;
    int32_t Default;
    bool Added;
    float ContainerWeight;
    std::vector<std::string> Expected;
  };
  const TRow rows[] = {
      {"the first set by default", -1, false, 0, {"A"}},
      {"a chosen set", 1, false, 0, {"B"}},
      {"containers that weigh", -1, false, 10, {"A", "Containers"}},
      {"containers that weigh nothing", -1, false, 0, {"A"}},
      {"the added set", 1, true, 10, {"B", "Containers", "Added"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    TNavoProjectSettings& project = b.Ship.ProjectSettings();
    project.AddCriteria(StoredSet("A"));
    project.AddCriteria(StoredSet("B"));
    project.FContainerCriteria = StoredSet("Containers");
    project.FAdditionalCriteria = StoredSet("Added");
    project.FGrainCriteria = StoredSet("Grain");
    b.Case->SetDefaultCriteria(row.Default);
    b.Case->FUseAdditionalCriteria = row.Added;
    TNavoWeightGroup* boxes = b.Ship.AddWeightGroup();
    boxes->MakeDefault("Boxes", false);
    boxes->FWeightGroupCargoType = wtContainers;
    // Twice: a set joins once however many items call for it.
    for (int32_t i = 0; i < 2; ++i) b.AddWeight(row.ContainerWeight, 8).SetWeightGroup(boxes);
    EXPECT_EQ(NamesOf(b.Case->Criteria()), row.Expected);
    EXPECT_EQ(NamesOf(TNavoLoadCaseSolverView(*b.Case).Criteria()), row.Expected);
  }
}

TEST(LoadCaseCriteria, ASetKeptAsItsDescriptionAloneIsNotJudged) {
  TRealBarge b;
  auto plain = std::make_unique<TNavoStoredCriterionSection>();
  plain->FDescription = "Description only";
  b.Ship.ProjectSettings().AddCriteria(std::move(plain));
  b.AddWeight(8200, 6);
  EXPECT_TRUE(b.Case->Criteria().empty());
  b.Solve();
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  // Nothing to judge: every set (none) complies.
  EXPECT_TRUE(b.Case->EvaluateCriteria());
  EXPECT_FLOAT_EQ(b.Solution().MaxVCG, 0);
}

// Upright, Δ 8200 t, KG 6: KM = T/2 + B²/12T = 10.333, GM 4.333, and the limiting VCG of
// a GM criterion is KM − required. With TCG 0.3 the heel is 3.942°, and the VCG at which
// the wall-sided heel tanφ(GM + ½BM tan²φ) = TCG reaches the required φ is the limit.
TEST(LoadCaseCriteria, TheSolveJudgesTheStoredSetsAsTheBoxFormulasSay) {
  constexpr double km = 2.0 + 400.0 / 48.0, bm = 400.0 / 48.0;
  const auto heelLimit = [](double Degrees) {
    const double t = std::tan(Degrees * 3.14159265358979323846 / 180.0);
    return static_cast<float>(km - (0.3 / t - 0.5 * bm * t * t));
  };
  struct TRow {
    const char* Name;
    float TCG;
    std::unique_ptr<TNavoCriterionbase> (*Make)(float);
    float Required;
    bool Complies;
    float MaxVCG;
  };
  const TRow rows[] = {
      {"GM 4.0 is met", 0, GMAtLeast, 4.0f, true, static_cast<float>(km - 4.0)},
      {"GM 4.5 is not", 0, GMAtLeast, 4.5f, false, static_cast<float>(km - 4.5)},
      {"heel 3.942 within 5", 0.3f, HeelAtMost, 5.0f, true, heelLimit(5)},
      {"heel 3.942 beyond 3", 0.3f, HeelAtMost, 3.0f, false, heelLimit(3)},
      {"heel to port beyond 3", -0.3f, HeelAtMost, 3.0f, false, heelLimit(3)},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    b.Ship.ProjectSettings().AddCriteria(StoredSet("Barge", row.Make(row.Required)));
    b.AddWeight(8200, 6, 0, row.TCG);
    const bool changed = b.Ship.FileChanged();
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.EquilibriumFound);
    TNavoCriterionSection* section = b.Case->DefaultCriteria();
    ASSERT_NE(section, nullptr);
    // The solve itself judged the set.
    EXPECT_EQ(section->Complies(), row.Complies);
    EXPECT_EQ(b.Case->EvaluateCriteria(), row.Complies);
    EXPECT_NEAR(s.MaxVCG, row.MaxVCG, 0.005);
    EXPECT_EQ(b.Ship.FileChanged(), changed);
    EXPECT_TRUE(b.Messages.Shown.empty());
    // The solution does not keep pointing at the solve's own hydrostatics.
    EXPECT_EQ(s.CriteriaInput.Hydrostatics, nullptr);
    EXPECT_EQ(s.CriteriaInput.Navoship, &b.Ship);
  }
}

TEST(LoadCaseCriteria, AnUnsolvedCaseOrOneWithoutEquilibriumDoesNotComply) {
  TRealBarge b;
  b.Ship.ProjectSettings().AddCriteria(StoredSet("Barge", GMAtLeast(0)));
  b.AddWeight(8200, 6, 0, 9);  // capsizes: GZ never comes back to 0
  EXPECT_FALSE(b.Case->EvaluateCriteria());
  b.Solve(false);
  ASSERT_TRUE(b.Solution().Solved);
  ASSERT_FALSE(b.Solution().EquilibriumFound);
  EXPECT_FALSE(b.Case->EvaluateCriteria());
}

TEST(LoadCaseCriteria, TheStabilityReportShowsTheCasesOwnSets) {
  TRealBarge b;
  b.Ship.ProjectSettings().AddCriteria(StoredSet("Barge rule", GMAtLeast(4.5f)));
  b.AddWeight(8200, 6);
  b.Solve();
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  TNavoStabilityReportSettings settings;
  settings.Items = {{lrStabCriteria, true}};
  const std::string html = StabilityReportHtml(*b.Case, settings, true);
  EXPECT_NE(html.find("Barge rule"), std::string::npos);
  EXPECT_NE(html.find(ComplianceVerdictRow(false)), std::string::npos);
}

}  // namespace
}  // namespace navo::test
