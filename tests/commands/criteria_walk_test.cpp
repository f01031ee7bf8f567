// The criteria the model keeps follow the whole model by their own field lists, in their
// own units: on the box barge 100 × 20 × 10 with 6000 t of light ship, the damaged
// ship's criteria hold a freeboard judged at the criterion's own point (30, 5.5, 7), a
// draught of at most 3.2 over a keel 0.25 thick and a GM required by a table of draughts
// (1 at 2, 2 at 4).
// And every criterion class the criteria reader makes says what each of its numbers is.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "loading/load_case.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/record_walk.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_input.h"
#include "stability/criteria_record.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "whole_model_steps.h"

namespace navo::test::criteria_walk {
namespace {

// What the damaged ship's criteria make of the case's floating position.
struct TFigures {
  bool Found = false;
  double Freeboard = 0, Draught = 0, RequiredGM = 0;
  bool DraughtComplies = false;
};

class CriteriaBarge : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ModelRecord;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  CriteriaBarge() {
    edit.SetDialogs(&settings);
    loadCase = NewLightShipCase(6000);
    auto set = std::make_unique<TNavoCriterionSection>(nullptr);
    set->SetDescription("Damaged ship");
    freeboard = static_cast<TNavoFreeboard*>(set->Add(std::make_unique<TNavoFreeboard>(nullptr)));
    freeboard->SetDescription("Freeboard at the hatch");
    freeboard->UseCriticalPoints = false;
    freeboard->Coordinate = {30, 5.5f, 7};
    draught = static_cast<TNavoDraftCriterion*>(set->Add(std::make_unique<TNavoDraftCriterion>(nullptr)));
    draught->KeelThickness = 0.25f;
    draught->SetRequiredvalue(3.2f);
    gm = static_cast<TNavoValueOfGMDamaged*>(set->Add(std::make_unique<TNavoValueOfGMDamaged>(nullptr)));
    gm->SetEntry(0, TNavoDamagedTrimArray{0, {{2, 1.0f}, {4, 2.0f}}});
    ship.DamageStability().Preferences().SetCriteria(std::move(set));
    ship.SetFileChanged(false);
  }

  TFigures Figures() {
    TFigures f;
    TQuietSolverMessages messages;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    loadCase->SolveLoadCase(messages, false);
    const TNavoLoadCaseSolution& s = loadCase->Solution();
    f.Found = s.EquilibriumFound;
    TNavoCriteriaInput input;
    input.Navoship = &ship;
    input.WaterlinePlane = s.WaterlinePlane;
    input.Draft = s.Draft;
    input.Trim = s.Trim;
    input.GMt = s.GM_0;
    freeboard->Calculate(input, nullptr);
    draught->Calculate(input, nullptr);
    gm->Calculate(input, nullptr);
    f.Freeboard = freeboard->Calculatedvalue();
    f.Draught = draught->Calculatedvalue();
    f.RequiredGM = gm->Requiredvalue();
    f.DraughtComplies = draught->Complies();
    return f;
  }

  TScriptedSettingsDialogs settings;
  TNavoLoadCase* loadCase = nullptr;
  TNavoFreeboard* freeboard = nullptr;
  TNavoDraftCriterion* draught = nullptr;
  TNavoValueOfGMDamaged* gm = nullptr;
};

// The damaged ship's criteria follow the hull. A move changes no figure but the draught,
// which is counted from z 0 as its limit is: it still complies. A scale by 2, with the
// weight made 8 times as great so that the ship floats alike, doubles the freeboard and
// the draught and leaves the GM the table requires at the ship's draught.
TEST(CriteriaWalk, TheDamagedShipsCriteriaFollowTheWholeModel) {
  struct TOperation {
    const char* Name;
    T3DCoordinate Vector;
    bool Move;
    double S, Dz;
  };
  for (const TOperation& op : {TOperation{"move (+10, 0, +1)", {10, 0, 1}, true, 1, 1},
                               TOperation{"scale by 2", {2, 2, 2}, false, 2, 0}}) {
    SCOPED_TRACE(op.Name);
    CriteriaBarge t;
    const TFigures before = t.Figures();
    ASSERT_TRUE(before.Found);
    ASSERT_GT(before.RequiredGM, 1.0) << "the draught lies inside the table";
    ASSERT_LT(before.RequiredGM, 2.0);
    ASSERT_TRUE(before.DraughtComplies);
    SelectEveryPoint(t.ship);
    t.settings.VectorAnswers = {op.Vector};
    if (op.Move) {
      t.edit.Modelling().Face_Move();
    } else {
      t.edit.Modelling().Face_Scale();
      TNavoWeightItem& hull = *t.ship.LoadCases().GetWeightItem(0);
      hull.SetWeight(hull.Weight() * 8);
    }
    ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    const TFigures after = t.Figures();
    ASSERT_TRUE(after.Found);
    EXPECT_NEAR(after.Freeboard, before.Freeboard * op.S, 2e-3 * op.S);
    EXPECT_NEAR(after.Draught, before.Draught * op.S + op.Dz, 2e-3 * op.S);
    EXPECT_TRUE(after.DraughtComplies);
    EXPECT_NEAR(after.RequiredGM, before.RequiredGM, 2e-3);
  }
}

// Turned end for end, a ship that trimmed by the head trims by the stern as much: the GM
// the damaged ship's table (trims -1 and 1, draughts 2 and 4) requires at draught 3 and
// the mirrored trim is the one it required before, and the table is read in rising
// order again.
TEST(CriteriaWalk, AMirrorEndForEndTurnsTheTrimsOfTheDamagedShipsGMTable) {
  CriteriaBarge t;
  t.gm->ClearEntries();
  t.gm->AddEntry({-1, {{2, 1.0f}, {4, 2.0f}}});
  t.gm->AddEntry({1, {{2, 1.5f}, {4, 3.0f}}});
  const auto required = [&t](float Trim) {
    TNavoCriteriaInput input;
    input.Navoship = &t.ship;
    input.Draft = 3;
    input.Trim = Trim;
    input.GMt = 5;
    t.gm->Calculate(input, nullptr);
    return t.gm->Requiredvalue();
  };
  const float byTheHead = required(0.5f), atTheUpperTrim = required(1);
  ASSERT_NEAR(byTheHead, 2.0625, 1e-4);  // three quarters from 1.5 to 2.25
  ASSERT_NEAR(atTheUpperTrim, 2.25, 1e-4);
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{-1, 1, 1}};
  t.edit.Modelling().Face_Scale();
  ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_NEAR(required(-0.5f), byTheHead, 1e-4);
  EXPECT_NEAR(required(-1), atTheUpperTrim, 1e-4);
  EXPECT_NEAR(required(1), 1.5, 1e-4);
}

// A move that would carry the damaged ship's freeboard point beyond the model space
// refuses whole, naming the criterion and the value: the model byte for byte as it was,
// no undo step.
// A mirror in z turns the GM table's draughts over, each a place along z: its rows are
// ordered again so that the draughts rise as the lookup reads them, and the table
// requires at a mirrored draught what it required at the draught (1.5 at -3 as at 3,
// 2.5 below -6 as above 6).
TEST(CriteriaWalk, AMirrorInZKeepsTheGMTablesDraughtsRising) {
  TNavoValueOfGMDamaged gm(nullptr);
  gm.SetEntry(0, TNavoDamagedTrimArray{0, {{2, 1.0f}, {4, 2.0f}, {6, 2.5f}}});
  const TNavoDamagedTrimArray before = gm.Entry(0);
  const TNavoModelTransform mirror = TNavoModelTransform::Scaling({1, 1, -1});
  TNavoModelStep step(mirror, nullptr, true, true);
  TNavoModelRecordWalk walk(step, fuMetric_M);
  walk.Record([] { return std::string("GM table"); }, [&](TNavoFieldTransfer& t) { gm.Transfer(t); });
  // What the criteria's walk does after each criterion's numbers.
  walk.Then([&gm] { gm.Walked(); });
  const TNavoDamagedTrimArray after = gm.Entry(0);
  ASSERT_EQ(after.NDrafts(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(after.Data[i].Draft, -before.Data[2 - i].Draft) << i;
    EXPECT_EQ(after.Data[i].RequiredGM, before.Data[2 - i].RequiredGM) << i;
  }
  for (float draught : {1.0f, 2.0f, 3.0f, 5.0f, 6.0f, 7.0f})
    EXPECT_FLOAT_EQ(TNavoValueOfGMDamaged::CalculateGM(after, -draught),
                    TNavoValueOfGMDamaged::CalculateGM(before, draught))
        << draught;
}

TEST(CriteriaWalk, ACriterionsPointCarriedBeyondTheModelSpaceRefusesTheMove) {
  CriteriaBarge t;
  t.freeboard->Coordinate.X = 999995;
  t.ship.SetFileChanged(false);
  const std::vector<uint8_t> bytes = t.ModelRecord();
  const int32_t steps = t.ship.UndoCount();
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{10, 0, 0}};
  t.edit.Modelling().Face_Move();
  ASSERT_EQ(t.ui->Shown.size(), 1u);
  const std::string& refusal = t.ui->Shown.front().text;
  EXPECT_NE(refusal.find("the criterion \"Freeboard at the hatch\""), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("1000005"), std::string::npos) << refusal;
  EXPECT_EQ(t.ship.UndoCount(), steps);
  for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i)
    t.ship.Surface().GetControlPoint(i)->SetSelected(false);
  EXPECT_TRUE(t.ModelRecord() == bytes);
}

// Every criterion class the reader makes, in the project's criteria and in the damaged
// ship's, says what each of its numbers is.
TEST(CriteriaWalk, EveryCriterionClassSaysWhatEachNumberIs) {
  CriteriaBarge t;
  const auto everyClass = [] {
    auto set = std::make_unique<TNavoCriterionSection>(nullptr);
    for (const std::string& tag : CriterionTags())
      if (auto criterion = CreateCriterionForTag(tag, nullptr)) set->Add(std::move(criterion));
    return set;
  };
  auto set = everyClass();
  const int32_t criteria = set->Count();
  ASSERT_GE(criteria, 28);
  t.ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(set)));
  t.ship.DamageStability().Preferences().SetIntermediateCriteria(everyClass());
  TNavoUnsaidNumbers walk;
  WalkCriteria(t.ship, walk);
  // Each set and its criteria, and the damaged ship's own three.
  EXPECT_EQ(walk.Records(), 2 * (criteria + 1) + 4);
  for (const std::string& unsaid : walk.Unsaid()) ADD_FAILURE() << "a number says nothing of what it is: " << unsaid;
}

}  // namespace
}  // namespace navo::test::criteria_walk
