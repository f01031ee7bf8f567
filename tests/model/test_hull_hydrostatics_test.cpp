// The test hull as hydrostatics sees it: wound outward, it floats at every draft below its
// sheer, the same open or closed by its deck; closed, it holds above its depth the volume
// its faces enclose.
#include <gtest/gtest.h>

#include "geometry/subdivision/subdivision_surface.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "support/test_hull.h"

namespace navo {
namespace {

struct TUpright {
  float Volume = 0.0f, Displacement = 0.0f;
};

TUpright UprightAt(TNavoShip& Ship, float Draft) {
  // The calculation keeps references to the hull and the settings.
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetHeelingAngle(0.0f);
  calc.SetTrim(0.0f);
  calc.SetDraft(Draft);
  calc.Calculate();
  EXPECT_FALSE(calc.Errors().Contains(feNothingSubmerged));
  EXPECT_FALSE(calc.Errors().Contains(feMakingWater));
  return {calc.Data().TotVolume, calc.Data().Displacement};
}

TEST(TestHullHydrostatics, FloatsOpenOrDeckedAndHoldsWhatItEncloses) {
  TNavoShip open, decked;
  test::BuildTestHull(open);
  test::BuildTestHull(decked);
  test::AddTestHullDeck(decked);
  const float box = test::kTestHullLength * test::kTestHullBeam;
  for (const float draft : {1.5f, 2.5f, 3.0f}) {
    SCOPED_TRACE(draft);
    const TUpright a = UprightAt(open, draft), b = UprightAt(decked, draft);
    // A ship-like hull: more than half and less than all of its box to the draft.
    EXPECT_GT(a.Volume, 0.5f * box * draft);
    EXPECT_LT(a.Volume, box * draft);
    EXPECT_NEAR(a.Displacement, 1.025f * a.Volume, 1e-3f * a.Displacement);
    EXPECT_FLOAT_EQ(b.Volume, a.Volume);
  }
  // Above the depth the whole closed hull is under water: the volume its faces enclose,
  // the mirrored side with them.
  TNavoMeshProperties enclosed;
  LayerVolumeAndCentroid(*decked.Surface().GetLayer(0), enclosed);
  ASSERT_GT(enclosed.Volume, 0.0f);
  EXPECT_NEAR(UprightAt(decked, test::kTestHullDepth + 1.0f).Volume, enclosed.Volume, 1e-3f * enclosed.Volume);
}

}  // namespace
}  // namespace navo
