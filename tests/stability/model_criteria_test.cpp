// The criteria sets of the model file: with the criteria started, the project settings
// keep real sets, which a model written, read and written again keeps byte for byte;
// sets an earlier build stored as descriptions still open; a set that cannot be read
// refuses the model; and the user's criteria file is read into the library.
#include <fstream>

#include "criteria_makers.h"
#include "platform/ui.h"
#include "ship/ship_edit.h"
#include "stability/criteria_list.h"
#include "stability/criteria_start.h"
#include "stability/model_criterion_section.h"
#include "support/scratch_folder.h"
#include "support/model_bytes.h"

namespace navo::test {
namespace {

// Starts the criteria for one test and puts the model's description sets back after.
class ModelCriteria : public ::testing::Test {
 protected:
  void SetUp() override { StartStabilityCriteria(); }
  void TearDown() override {
    SetCriterionSectionMaker(nullptr);
    SetCriteriaFileLoader(nullptr);
  }
};

std::unique_ptr<TNavoModelCriterionSection> StoredSet(const std::string& Name) {
  auto set = std::make_unique<TNavoCriterionSection>(nullptr);
  set->SetDescription(Name);
  set->SetIdentifier(Name + "-ID");
  auto* a30 = set->Add(A30());
  auto* a40 = set->Add(A40());
  auto* ratio = static_cast<TNavoAreaRatio*>(set->Add(std::make_unique<TNavoAreaRatio>(nullptr)));
  ratio->SetCriterion1(static_cast<TNavoAreaBaseCriterion*>(a40));
  ratio->SetCriterion2(static_cast<TNavoAreaBaseCriterion*>(a30));
  set->Add(GMAtLeast(0.15f));
  set->AddDownfloodingPoint("Vent", {5, 1, 4});
  return std::make_unique<TNavoModelCriterionSection>(std::move(set));
}

using test::ModelBytes;

TEST_F(ModelCriteria, RealSetsSurviveTheModelFileByteForByte) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  first.ProjectSettings().AddCriteria(StoredSet("Intact"));
  first.ProjectSettings().AddCriteria(StoredSet("Own"));
  first.ProjectSettings().FGrainCriteria = StoredSet("Grain");
  const std::vector<uint8_t> bytes = ModelBytes(first);
  TNavoShip second;
  ASSERT_TRUE(test::OpenFromBytes(second, bytes));
  EXPECT_EQ(ModelBytes(second), bytes);
  ASSERT_EQ(second.ProjectSettings().CriteriaCount(), 2);
  auto* stored = dynamic_cast<TNavoModelCriterionSection*>(second.ProjectSettings().Criteria(1));
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(stored->Section(), nullptr);
  EXPECT_EQ(stored->FDescription, "Own");
  EXPECT_EQ(stored->Section()->Identifier(), "Own-ID");
  EXPECT_EQ(stored->Section()->Navoship(), &second);
  EXPECT_EQ(stored->Section()->Count(), 4);
  EXPECT_EQ(static_cast<TNavoAreaRatio*>(stored->Section()->Items(2))->Criterion1(), stored->Section()->Items(1));
  EXPECT_EQ(stored->Section()->NumberOfPoints(), 1);
  auto* grain = dynamic_cast<TNavoModelCriterionSection*>(second.ProjectSettings().FGrainCriteria.get());
  ASSERT_NE(grain, nullptr);
  EXPECT_EQ(grain->Section()->Description(), "Grain");
  // Down-saved at fv423: one set, without ratios or own points; read and saved again the same.
  first.SetFileVersion(fv423);
  const std::vector<uint8_t> old = ModelBytes(first);
  TNavoShip third;
  ASSERT_TRUE(test::OpenFromBytes(third, old));
  EXPECT_EQ(third.ProjectSettings().CriteriaCount(), 1);
  EXPECT_EQ(dynamic_cast<TNavoModelCriterionSection*>(third.ProjectSettings().Criteria(0))->Section()->Count(), 3);
  EXPECT_EQ(ModelBytes(third), old);
}

TEST_F(ModelCriteria, SetsStoredAsDescriptionsStillOpen) {
  ScopedHeadlessUi ui;
  SetCriterionSectionMaker(nullptr);
  TNavoShip first;
  auto described = std::make_unique<TNavoStoredCriterionSection>();
  described->FDescription = "IMO A.749";
  first.ProjectSettings().AddCriteria(std::move(described));
  const std::vector<uint8_t> bytes = ModelBytes(first);
  StartStabilityCriteria();
  TNavoShip second;
  ASSERT_TRUE(test::OpenFromBytes(second, bytes));
  ASSERT_EQ(second.ProjectSettings().CriteriaCount(), 1);
  EXPECT_EQ(second.ProjectSettings().Criteria(0)->FDescription, "IMO A.749");
  EXPECT_EQ(ModelBytes(second), bytes);
}

TEST_F(ModelCriteria, ASetThatCannotBeReadRefusesTheModel) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  first.ProjectSettings().AddCriteria(StoredSet("Intact"));
  std::vector<uint8_t> bytes = ModelBytes(first);
  const std::string tag = "VALUEOFGMTAT";
  auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  ASSERT_NE(at, bytes.end());
  std::copy_n(std::string("VALUEOFGMTAX").begin(), tag.size(), at);
  TNavoShip second;
  second.ProjectSettings().AddCriteria(StoredSet("Mine"));
  const std::vector<uint8_t> mine = ModelBytes(second);
  EXPECT_FALSE(test::OpenFromBytes(second, bytes));
  EXPECT_EQ(ModelBytes(second), mine);
}

// A program that never started the criteria and makes a whole set (a bare section with
// a criterion) reads it back from its own snapshots: a refused file and an undo step put
// the model back byte for byte.
TEST_F(ModelCriteria, AWholeSetMadeWithoutTheCriteriaStartedComesBackFromSnapshots) {
  ScopedHeadlessUi ui;
  for (const bool undo : {false, true}) {
    SCOPED_TRACE(undo ? "undo" : "refused file");
    SetCriterionSectionMaker(nullptr);
    TNavoShip ship;
    auto set = std::make_unique<TNavoCriterionSection>(nullptr);
    set->Add(GMAtLeast(0.15f));
    ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(set)));
    const std::vector<uint8_t> before = ModelBytes(ship);
    if (undo) {
      ship.Edit().CreateUndoObject("set");
      ship.ProjectSettings().SetProjectName("Changed");
      ship.Edit().Undo();
    } else {
      const std::vector<uint8_t> prefix(before.begin(), before.begin() + 40);
      EXPECT_FALSE(test::OpenFromBytes(ship, prefix));
    }
    EXPECT_EQ(ModelBytes(ship), before);
    auto* stored = dynamic_cast<TNavoModelCriterionSection*>(ship.ProjectSettings().Criteria(0));
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(stored->Section(), nullptr);
    EXPECT_EQ(stored->Section()->Count(), 1);
  }
}

// A program that reads models and never started the criteria (a script over the core)
// reads every set whole: the modeller's file opens with its sets, and so does the file
// the program saves itself.
TEST_F(ModelCriteria, AProgramThatNeverStartedTheCriteriaReadsWholeSets) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  first.ProjectSettings().AddCriteria(StoredSet("Intact"));
  first.ProjectSettings().FGrainCriteria = StoredSet("Grain");
  const std::vector<uint8_t> bytes = ModelBytes(first);
  SetCriterionSectionMaker(nullptr);
  TNavoShip reader;
  ASSERT_TRUE(test::OpenFromBytes(reader, bytes));
  ASSERT_EQ(reader.ProjectSettings().CriteriaCount(), 1);
  auto* stored = dynamic_cast<TNavoModelCriterionSection*>(reader.ProjectSettings().Criteria(0));
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(stored->Section(), nullptr);
  EXPECT_EQ(stored->Section()->Count(), 4);
  EXPECT_EQ(stored->Section()->Navoship(), &reader);
  const std::vector<uint8_t> saved = ModelBytes(reader);
  EXPECT_EQ(saved, bytes);
  SetCriterionSectionMaker(nullptr);
  TNavoShip again;
  ASSERT_TRUE(test::OpenFromBytes(again, saved));
  EXPECT_EQ(ModelBytes(again), bytes);
}

TEST_F(ModelCriteria, TheUsersCriteriaFileIsReadIntoTheLibrary) {
  ScopedHeadlessUi ui;
  navo::test::ScratchFolder folder;
  TNavoShip ship;
  ship.Preferences().SetCriteriaDirectory(folder.Path().string() + "/");
  EXPECT_FALSE(ship.LoadStabilityCriteria());  // no file: nothing happens
  TNavoCriteriaList mine;
  mine.NewSection(nullptr)->SetIdentifier("USERSET");
  ASSERT_TRUE(mine.SaveToFile(folder.File("criteria.crt")));
  EXPECT_TRUE(ship.LoadStabilityCriteria());
  TNavoCriterionSection probe(nullptr);
  probe.SetIdentifier("USERSET");
  EXPECT_NE(GlobalCriteriaList().CriterionExists(&probe), nullptr);
  const int32_t count = GlobalCriteriaList().Count();
  std::ofstream(folder.File("criteria.crt"), std::ios::binary) << "not a criteria file";
  EXPECT_FALSE(ship.LoadStabilityCriteria());
  EXPECT_TRUE(ui->Shown.empty());  // the refusal goes to the model's edit object
  const std::vector<TNavoNotice> refusal = ship.Edit().Notices().Take();
  ASSERT_EQ(refusal.size(), 1u);
  EXPECT_NE(refusal[0].Text.find("criteria.crt"), std::string::npos);
  EXPECT_EQ(GlobalCriteriaList().Count(), count);
}

}  // namespace
}  // namespace navo::test
