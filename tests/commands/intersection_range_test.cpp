// Cuts added one by one and as ranges: sorted places, the count computed once, the
// question beyond a thousand, refusals, and the dialog's single undo step.
#include <cmath>
#include <limits>

#include "commands/edit/modelling_commands.h"
#include "commands/shared_commands.h"
#include "commands_fixture.h"
#include "model/intersection.h"
#include "net_builders.h"

namespace navo::test {
namespace {

class IntersectionRangeTest : public CommandsTest {
 protected:
  // A vertical plate at y = 1 from x = -5 to 5: every station between cuts it.
  void SetUp() override {
    BuildGridNet(ship.Surface(), 3, 3, [](int32_t I, int32_t J) {
      return T3DCoordinate{-5.0f + 5.0f * J, 1.0f, -5.0f + 5.0f * I};
    });
  }
  std::vector<float> Stations() {
    std::vector<float> at;
    for (int32_t i = 0; i < ship.Stations().Count(); ++i) at.push_back(-ship.Stations()[i]->FPlane.d);
    return at;
  }
  void ClearStations() {
    while (ship.Stations().Count() > 0) ship.Stations()[ship.Stations().Count() - 1]->Delete(false);
  }
};

TEST_F(IntersectionRangeTest, RangesCountOnceAndEndWithinTheirBound) {
  struct TCase {
    float Start, End, Interval;
    int32_t Cuts;
    float Last;
  };
  const TCase cases[] = {
      {0.0f, 1.0f, 0.1f, 11, 1.0f},          // the last at 1 though 0.1 is not exact
      {0.0f, 1.0f, -0.5f, 3, 1.0f},          // a negative interval acts as its size
      {1.0f, 0.999995f, 0.1f, 1, 1.0f},      // end within 1e-5 below the start: one
      {1.0f, 0.5f, 0.1f, 0, 0.0f},           // end below the start: none
      {0.0f, 0.001f, 0.0f, 11, 0.001f},      // interval 0 is raised to 0.0001
      {0.0f, 0.001f, 1e-12f, 11, 0.001f},
      {4.0f, 9.0f, 0.5f, 3, 5.0f},           // cuts beyond the plate add nothing
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Interval);
    ClearStations();
    EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, c.Start, c.End, c.Interval), c.Cuts);
    ASSERT_EQ(ship.Stations().Count(), c.Cuts);
    if (c.Cuts > 0) {
      EXPECT_NEAR(Stations().back(), c.Last, 1e-6f);
    }
  }
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(IntersectionRangeTest, LongRangesAskAndHugeOrBadOnesAreRefused) {
  // 2,001 cuts: asked; No adds nothing, Yes adds those that cut the plate.
  ui->Answers = {mrNo};
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, 0.0f, 100.0f, 0.05f), 0);
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0], "Add multiple stations: 2001.\r\nAre you sure you want to continue?");
  ui->Answers = {mrYes};
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, 0.0f, 100.0f, 0.05f), 101);
  ClearStations();
  ui->Shown.clear();
  // 10^8 and 10^9 cuts, NaN and infinities: refused at once, nothing added.
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, 0.0f, 10000.0f, 1e-4f), 0);
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiWaterline, 0.0f, 1e9f, 1.0f), 0);
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, std::nanf(""), 1.0f, 0.1f), 0);
  EXPECT_EQ(edit.Modelling().Intersection_AddRange(fiStation, 0.0f, std::numeric_limits<float>::infinity(), 0.1f), 0);
  EXPECT_EQ(ship.Stations().Count(), 0);
  ASSERT_EQ(ui->ShownTexts().size(), 4u);
  EXPECT_EQ(ui->ShownTexts()[0], "Invalid value: 100000001");
  EXPECT_EQ(ui->ShownTexts()[2], "Invalid value");
}

TEST_F(IntersectionRangeTest, CutsTakeTheirSortedPlace) {
  for (float at : {5.0f, 1.0f, 3.0f, -2.0f, 4.5f}) ASSERT_NE(Intersection_Add(edit, fiStation, at), nullptr);
  EXPECT_EQ(Stations(), (std::vector<float>{-2.0f, 1.0f, 3.0f, 4.5f, 5.0f}));
  EXPECT_EQ(Intersection_Add(edit, fiStation, 3.000001f), nullptr);  // one is there
  auto free = std::make_unique<TNavoIntersection>(&ship);
  free->FIntersectionType = fiFree;
  EXPECT_EQ(Intersection_AddToList(edit, std::move(free)), nullptr);
}

TEST_F(IntersectionRangeTest, TheDialogIsOneStepOnOkAndNoneOnCancel) {
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  const auto work = [this](TNavoShip& Ship) {
    edit.Modelling().Intersection_AddRange(fiStation, -4.0f, 4.0f, 1.0f);
    Ship.Stations()[0]->FShowCurvature = true;
    Ship.SetFileChanged(true);
    return true;
  };
  dialogs.IntersectionAnswers.push_back([&](TNavoShip& Ship) { return !work(Ship); });
  EXPECT_FALSE(edit.Modelling().Intersection_Dialog());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  dialogs.IntersectionAnswers.push_back(work);
  EXPECT_TRUE(edit.Modelling().Intersection_Dialog());
  EXPECT_EQ(ship.Stations().Count(), 9);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo modify intersections");
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
}

}  // namespace
}  // namespace navo::test
