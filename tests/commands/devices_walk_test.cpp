// A crane turns over with the hull: stowed at a heading of 30° with its jib's centre
// 0.5 m beside the jib's axis, on a foot at (50, -3, 10), its stowed jib and block stand
// where the mirror puts them, on the other side or at the other end of the ship.
#include <gtest/gtest.h>

#include <memory>

#include "barge_fixture.h"
#include "loading/crane.h"
#include "loading/load_case_list.h"
#include "ship/model_transform.h"

namespace navo::test {
namespace {

class DevicesWalk : public BargeCommandsTest {
 public:
  using BargeCommandsTest::ship;
  void TestBody() override {}
};

TEST(DevicesWalk, AStowedCraneTurnsOverWithTheHull) {
  const struct {
    const char* Name;
    T3DCoordinate Factor;
  } mirrors[] = {{"mirror in y", {1, -1, 1}}, {"mirror in x", {-1, 1, 1}}, {"mirror in x and y", {-1, -1, 1}}};
  for (const auto& mirror : mirrors) {
    SCOPED_TRACE(mirror.Name);
    DevicesWalk t;
    TNavoLoadCaseList& list = t.ship.LoadCases();
    TNavoLoadCrane& crane = *list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
    crane.SetAttachPoint({50, -3, 10});
    crane.SetStowedSlewingAngle(30);
    crane.SetStowedToppingAngle(20);
    crane.SetJibCOG({6, 0.5f, 0.2f});
    const T3DCoordinate jib = crane.StowedJibCOG(), block = crane.StowedBlockCOG();
    ASSERT_GT(jib.Y, -3 + 1) << "the jib reaches to starboard of its foot";

    TransformModel(t.ship, "Scale", TNavoModelTransform::Scaling(mirror.Factor), true, true);

    const T3DCoordinate& f = mirror.Factor;
    const T3DCoordinate jibIs = crane.StowedJibCOG(), blockIs = crane.StowedBlockCOG();
    EXPECT_NEAR(jibIs.X, jib.X * f.X, 1e-4);
    EXPECT_NEAR(jibIs.Y, jib.Y * f.Y, 1e-4);
    EXPECT_NEAR(jibIs.Z, jib.Z, 1e-4);
    EXPECT_NEAR(blockIs.X, block.X * f.X, 1e-4);
    EXPECT_NEAR(blockIs.Y, block.Y * f.Y, 1e-4);
    EXPECT_NEAR(blockIs.Z, block.Z, 1e-4);
  }
}

}  // namespace
}  // namespace navo::test
