// The transformation's Transform button and command: messages and refusals, locked
// points, failed runs restored, and the dialog's runs as one undo step or none.
#include "commands/edit/modelling_commands.h"
#include "commands/hullform_fixture.h"
#include "foundation/value_rules.h"
#include "geometry/units.h"
#include "support/spoiled_snapshots.h"

namespace navo::test {
namespace {

class HullformCommandsTest : public HullformTest {
 protected:
  void SetUp() override { BuildBarge(); }
  // Cp 0.70 and LCB 51 asked of the barge, all layers ticked.
  TNavoHullformRequest Request(TNavoHullformTransformation& Transformation) {
    const auto current = Transformation.Evaluate();
    const TNavoProjectSettings& s = ship.ProjectSettings();
    TNavoHullformRequest request;
    request.DesiredDisplacement = DisplacementOfVolume(s.ProjectUnits(), 0.70f * current.Length * Transformation.MainArea(),
                                                       s.ProjectWaterRelativeDensity(), s.ProjectAppendageCoefficient());
    request.DesiredLCB = 51.0f;
    request.Layers = {ship.Surface().GetLayer(0)};
    return request;
  }
  std::vector<std::string> Texts() { return ui->ShownTexts(); }
  std::string LastDialog() {
    for (auto it = ui->Shown.rbegin(); it != ui->Shown.rend(); ++it)
      if (it->kind == ShownMessage::Kind::MessageDialog) return it->dialog.Msg;
    return {};
  }
};

TEST_F(HullformCommandsTest, SuccessfulRunIsOneStepAndSaysSo) {
  TNavoHullformTransformation transformation(ship);
  const auto outcome = edit.Modelling().Hullform_Transform(transformation, Request(transformation));
  EXPECT_TRUE(outcome.Succeeded());
  EXPECT_EQ(LastDialog(), "Transformation succeeded after " + std::to_string(outcome.Iterations) + " iterations.");
  ASSERT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "Hullform tranformation");
}

TEST_F(HullformCommandsTest, RefusalsChangeNothing) {
  TNavoHullformTransformation transformation(ship);
  const std::vector<uint8_t> before = ModelRecord();
  struct TCase {
    std::function<void(TNavoHullformRequest&)> Change;
    std::string Message;
  };
  const float nan = std::nanf("");
  const std::vector<TCase> cases{
      {[](TNavoHullformRequest& R) { R.Layers.clear(); }, "No points to transfom in the current selection!"},
      {[](TNavoHullformRequest& R) { R.DesiredDisplacement = 0; }, "Invalid displacement!"},
      {[](TNavoHullformRequest& R) {
         R.DesiredDisplacement = 0;
         R.Type = TNavoHullformRequest::Midship;
       },
       "Invalid displacement!"},
      {[=](TNavoHullformRequest& R) { R.DesiredDisplacement = nan; }, "Invalid displacement!"},
      {[](TNavoHullformRequest& R) { R.MaxIterations = 0; }, "Transformation failed!"},
      {[](TNavoHullformRequest& R) { R.MaxIterations = 51; }, "Transformation failed!"},
      {[=](TNavoHullformRequest& R) { R.DesiredLCB = nan; }, "Transformation failed!"},
      {[=](TNavoHullformRequest& R) {
         R.Type = TNavoHullformRequest::Midship;
         R.DesiredMidshipCoefficient = nan;
       },
       "Transformation failed!"},
  };
  for (const TCase& c : cases) {
    TNavoHullformRequest request = Request(transformation);
    c.Change(request);
    EXPECT_FALSE(edit.Modelling().Hullform_Transform(transformation, request).Succeeded());
    EXPECT_EQ(LastDialog(), c.Message);
  }
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), 0);
}

// A displacement no hull of this size can reach drives Lackenby's shifts beyond the model
// space: the run is refused by the command, naming the point, its coordinate and the range,
// before that step moves anything; the model is saved to the same bytes and no step is left.
TEST_F(HullformCommandsTest, ADisplacementBeyondAnyHullIsRefusedNamingThePoint) {
  ASSERT_TRUE(edit.File_Save(folder.File("barge.nbm")));
  const std::vector<char> file = FileBytes(folder.File("barge.nbm"));
  for (const float displacement : {1e38f, 1e15f}) {
    SCOPED_TRACE(displacement);
    TNavoHullformTransformation transformation(ship);
    TNavoHullformRequest request = Request(transformation);
    request.DesiredDisplacement = displacement;
    TNavoTransformOutcome outcome;
    ASSERT_NO_THROW(outcome = edit.Modelling().Hullform_Transform(transformation, request));
    EXPECT_EQ(outcome.Result, TNavoTransformResult::Refused);
    const std::string shown = LastDialog();
    EXPECT_EQ(shown.rfind("Hull form transformation refused at control point ", 0), 0u) << shown;
    EXPECT_NE(shown.find(": the x-coordinate "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" lies outside its range, from -1000000 to 1000000."), std::string::npos) << shown;
    EXPECT_EQ(ship.UndoCount(), 0);
    EXPECT_FALSE(ship.FileChanged());
    ASSERT_TRUE(edit.File_Save(folder.File("after.nbm")));
    EXPECT_EQ(FileBytes(folder.File("after.nbm")), file);
  }
}

TEST_F(HullformCommandsTest, UnusableHullsAreRefusedBeforeAnyStep) {
  std::vector<T3DCoordinate> before;
  for (const auto* p : HullPoints()) before.push_back(p->Coordinate());
  const auto refused = [&](const std::function<void()>& Spoil) {
    Spoil();
    TNavoHullformTransformation transformation(ship);
    TNavoHullformRequest request = Request(transformation);
    request.DesiredDisplacement = request.DesiredDisplacement > 0 ? request.DesiredDisplacement : 1000.0f;
    EXPECT_FALSE(edit.Modelling().Hullform_Transform(transformation, request).Succeeded());
    EXPECT_EQ(ship.UndoCount(), 0);
  };
  TNavoProjectSettings& s = ship.ProjectSettings();
  // The settings cannot hold a coefficient the model file refuses.
  EXPECT_THROW(s.SetProjectAppendageCoefficient(0.0f), TNavoRefusedValueError);
  refused([&] { s.SetProjectDraft(0.0f); });
  refused([&] { s.SetProjectDraft(25.0f); });  // above the hull
  s.SetProjectDraft(kDraught);
  refused([&] {
    s.SetUseDefaultMainframeLocation(false);
    s.SetProjectMainframeLocation(150.0f);
  });
  s.SetUseDefaultMainframeLocation(true);
  std::vector<T3DCoordinate> after;
  for (const auto* p : HullPoints()) after.push_back(p->Coordinate());
  EXPECT_EQ(after, before);
}

TEST_F(HullformCommandsTest, BoxBargeFailsAndIsRestored) {
  TNavoShip box;
  TNavoEdit& boxEdit = TNavoEdit::OfShip(box);
  testnets::TNet net = testnets::Cube(kLength, kHalfBreadth, kDepth);
  net.Faces.erase(net.Faces.begin() + 2);  // the centre plane
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(box.Surface(), net);
  box.Surface().GetLayer(0)->SetSymmetric(true);
  box.ProjectSettings().SetProjectLength(kLength);
  box.ProjectSettings().SetProjectBeam(2 * kHalfBreadth);
  box.ProjectSettings().SetProjectDraft(kDraught);
  TNavoFileBuffer before;
  box.SaveBinary(before);
  TNavoHullformTransformation transformation(box);
  TNavoHullformRequest request;
  request.DesiredDisplacement = 0.9f * DisplacementOfVolume(fuMetric_M, kLength * 2 * kHalfBreadth * kDraught, 1.025f, 1.0f);
  request.DesiredLCB = 51.0f;
  request.Layers = {box.Surface().GetLayer(0)};
  const auto outcome = boxEdit.Modelling().Hullform_Transform(transformation, request);
  EXPECT_EQ(outcome.Result, TNavoTransformResult::ZeroDivisor);
  EXPECT_EQ(LastDialog(), "Transformation failed!");
  TNavoFileBuffer after;
  box.SaveBinary(after);
  EXPECT_EQ(after.Data(), before.Data());
  EXPECT_EQ(box.UndoCount(), 0);
}

TEST_F(HullformCommandsTest, LockedPointsAskAndKeepTheirLocks) {
  Point(Rows[5][1])->SetLocked(true);
  const std::vector<uint8_t> before = ModelRecord();
  TNavoHullformTransformation transformation(ship);
  ui->Answers = {mrNo};
  EXPECT_FALSE(edit.Modelling().Hullform_Transform(transformation, Request(transformation)).Succeeded());
  EXPECT_EQ(LastDialog(),
            "This model contains locked points that will be modified by this operation.\r\nAre you sure you want to continue?");
  EXPECT_EQ(ModelRecord(), before);
  ui->Answers = {mrYes};
  EXPECT_TRUE(edit.Modelling().Hullform_Transform(transformation, Request(transformation)).Succeeded());
  EXPECT_TRUE(Point(Rows[5][1])->Locked());
  EXPECT_NE(Point(Rows[5][1])->Coordinate().X, 25.0f);
}

TEST_F(HullformCommandsTest, FailedRunRestoresTheModelAndItsLocks) {
  Point(Rows[5][1])->SetLocked(true);
  ASSERT_TRUE(edit.File_Save(folder.File("barge.nbm")));
  const std::vector<char> file = FileBytes(folder.File("barge.nbm"));
  TNavoHullformTransformation transformation(ship);
  TNavoHullformRequest request = Request(transformation);
  request.MaxIterations = 1;
  request.DesiredDisplacement *= 1.3f;
  ui->Answers = {mrYes};
  EXPECT_FALSE(edit.Modelling().Hullform_Transform(transformation, request).Succeeded());
  EXPECT_EQ(LastDialog(), "Transformation failed!");
  EXPECT_TRUE(Point(Rows[5][1])->Locked());
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_TRUE(edit.File_Save(folder.File("again.nbm")));
  EXPECT_EQ(FileBytes(folder.File("again.nbm")), file);
}

// A failed run whose snapshot cannot be read: the model stays as the run left it, the
// command says so in words that name no file, then that the run failed; nothing is thrown
// and no step is left.
TEST_F(HullformCommandsTest, AFailedRunWhoseSnapshotCannotBeReadStaysAsItIsAndSaysSo) {
  for (const TSnapshotSpoiling& spoiling : SnapshotSpoilings()) {
    SCOPED_TRACE(spoiling.Name);
    TNavoHullformTransformation transformation(ship);
    TNavoHullformRequest request = Request(transformation);
    request.MaxIterations = 1;
    request.DesiredDisplacement *= 1.3f;
    std::vector<uint8_t> moved;
    request.Hook = [&](int32_t) {
      moved = ModelRecord();
      return true;
    };
    const size_t shown = Texts().size();
    const TSpoiledSnapshots spoiled(edit, spoiling);
    TNavoTransformOutcome outcome;
    ASSERT_NO_THROW(outcome = edit.Modelling().Hullform_Transform(transformation, request));
    EXPECT_FALSE(outcome.Succeeded());
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ModelRecord(), moved);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(shown), texts.end()),
              (std::vector<std::string>{kNotRestoredText, "Transformation failed!"}));
    EXPECT_EQ(ship.UndoCount(), 0);
  }
}

TEST_F(HullformCommandsTest, MidshipMissIsReportedWithTheCoefficientReached) {
  TNavoHullformTransformation transformation(ship);
  TNavoHullformRequest request = Request(transformation);
  request.Type = TNavoHullformRequest::Midship;
  request.DesiredMidshipCoefficient = 1.2f;
  request.MaxIterations = 3;
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_FALSE(edit.Modelling().Hullform_Transform(transformation, request).Succeeded());
  EXPECT_EQ(LastDialog().substr(0, 24), "Transformation failed!\r\n");
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(HullformCommandsTest, DialogRunsAreOneStepOnOkAndNoneOnCancel) {
  ASSERT_TRUE(edit.File_Save(folder.File("barge.nbm")));
  const std::vector<char> file = FileBytes(folder.File("barge.nbm"));
  const auto twoRuns = [&](bool Ok) {
    return [&, Ok](TNavoShip&, bool& Modified) {
      TNavoHullformTransformation transformation(ship);
      TNavoHullformRequest request = Request(transformation);
      Modified = edit.Modelling().Hullform_Transform(transformation, request).Succeeded();
      request.DesiredLCB = 50.5f;
      Modified = edit.Modelling().Hullform_Transform(transformation, request).Succeeded() || Modified;
      EXPECT_EQ(ship.UndoCount(), 2);
      return Ok;
    };
  };
  dialogs.TransformationAnswers.push_back(twoRuns(false));
  EXPECT_FALSE(edit.Modelling().Model_LackenbyTransformation());
  EXPECT_EQ(ship.UndoCount(), 0);
  ASSERT_TRUE(edit.File_Save(folder.File("cancelled.nbm")));
  EXPECT_EQ(FileBytes(folder.File("cancelled.nbm")), file);

  dialogs.TransformationAnswers.push_back(twoRuns(true));
  EXPECT_TRUE(edit.Modelling().Model_LackenbyTransformation());
  ASSERT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "Hullform tranformation");
  edit.Undo();
  ASSERT_TRUE(edit.File_Save(folder.File("undone.nbm")));
  EXPECT_EQ(FileBytes(folder.File("undone.nbm")), file);
}

TEST_F(HullformCommandsTest, MainParticularsComeFirst) {
  TNavoShip fresh;
  TNavoEdit& freshEdit = TNavoEdit::OfShip(fresh);
  EXPECT_FALSE(freshEdit.Modelling().Model_LackenbyTransformation());
  EXPECT_EQ(LastDialog(), "You have to set the mainparticulars first!");
  EXPECT_EQ(fresh.UndoCount(), 0);
}

}  // namespace
}  // namespace navo::test
