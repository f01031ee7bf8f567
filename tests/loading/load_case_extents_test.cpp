// The box of a load case's scene: the hull layers shown in load cases (a symmetric layer
// on both sides), the items and the cargo objects, upright or in the solved floating
// position.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/coordinates.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

constexpr float kL = 60.0f, kB = 12.0f, kD = 6.0f;

struct TSceneModel {
  TSceneModel() {
    test::BuildBoxHull(Ship, kL, kB, kD);
    Ship.Surface().Rebuild();
    TNavoLoadCaseList& list = Ship.LoadCases();
    Case = list.AddLoadCase(std::make_unique<TNavoLoadCase>(&list));
    Fixed = Case->NewItem(ltFixed);
    Fixed->SetWeight(10.0f);
    Fixed->SetCentreOfGravity(FixedAt);
    TNavoTank* tank = Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*tank, "10", "20", "0", "4", "1", "4", csPort, 1.0f);
    Case->NewItem(ltTank)->AddItem(tank);
  }
  // The eight corners of the hull box, both sides.
  static std::vector<T3DCoordinate> HullCorners() {
    std::vector<T3DCoordinate> corners;
    for (float x : {0.0f, kL})
      for (float y : {-kB / 2, kB / 2})
        for (float z : {0.0f, kD}) corners.push_back({x, y, z});
    return corners;
  }

  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoLoadCase* Case;
  TNavoLoadCaseItem* Fixed;
  // Above the deck, so it widens the hull's box.
  const T3DCoordinate FixedAt{30.0f, 0.0f, 15.0f};
};

void ExpectPoint(const T3DCoordinate& Actual, const T3DCoordinate& Expected) {
  EXPECT_NEAR(Actual.X, Expected.X, 1e-3f);
  EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3f);
  EXPECT_NEAR(Actual.Z, Expected.Z, 1e-3f);
}

TEST(LoadCaseExtents, UprightTheSymmetricHullIsMirroredAndItemsWidenIt) {
  TSceneModel m;
  T3DCoordinate lo{1e6f, 1e6f, 1e6f}, hi{-1e6f, -1e6f, -1e6f};
  m.Case->Extents(lo, hi);
  ExpectPoint(lo, {0.0f, -kB / 2, 0.0f});
  ExpectPoint(hi, {kL, kB / 2, m.FixedAt.Z});
}

TEST(LoadCaseExtents, FloatingEveryPointIsTurnedIntoTheSolvedPosition) {
  TSceneModel m;
  TNavoLoadCaseSolution& solution = m.Case->Solution();
  solution.Solved = true;
  solution.EquilibriumFound = true;
  solution.AngleOfHeel = 12.0f;
  solution.Trim = 0.4f;
  T3DCoordinate lo, hi;
  m.Case->Extents(lo, hi);
  EXPECT_FLOAT_EQ(m.Case->Hydrostatics().HeelingAngle(), solution.AngleOfHeel);
  EXPECT_FLOAT_EQ(m.Case->Hydrostatics().Trim(), solution.Trim);
  // The box of the turned hull corners and the turned fixed weight (the tank lies inside
  // the hull).
  T3DCoordinate expectedLo = m.Case->RotatePoint(m.FixedAt), expectedHi = expectedLo;
  for (const T3DCoordinate& corner : TSceneModel::HullCorners()) GrowExtents(m.Case->RotatePoint(corner), expectedLo, expectedHi);
  ExpectPoint(lo, expectedLo);
  ExpectPoint(hi, expectedHi);
}

TEST(LoadCaseExtents, WithoutHullShownTheCallersBoxIsWidenedByTheItems) {
  TSceneModel m;
  m.Ship.Surface().GetLayer(0)->SetShowInLoadCase(false);
  T3DCoordinate lo{-1.0f, -1.0f, -1.0f}, hi{1.0f, 1.0f, 1.0f};
  m.Case->Extents(lo, hi);
  // The tank reaches 20 forward and 4 to port; the weight stands highest.
  ExpectPoint(lo, {-1.0f, -1.0f, -1.0f});
  ExpectPoint(hi, {m.FixedAt.X, 4.0f, m.FixedAt.Z});
}

}  // namespace
}  // namespace navo
