// The heel and drafts read off a waterline plane, at every position of a hull.
#include <gtest/gtest.h>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/waterline_drafts.h"

namespace navo {
namespace {

// Heel, drafts and trim are read back from the plane alone. The heels pass 90 degrees on both
// sides but leave out 90 itself, where the waterline runs parallel to the ship's vertical and
// gives no draft along it.
TEST(WaterlineDrafts, WaterlinePlaneToDraftsRoundTripsEveryPosition) {
  TNavoHydrostaticHull hull;
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 80.0f;
  settings.ProjectMainframeLocation = 38.0f;
  for (float heel : {0.0f, 12.5f, -30.0f, 60.0f, 85.0f, -89.0f, 120.0f, -150.0f}) {
    for (float draft : {0.5f, 4.0f, 9.25f}) {
      for (float trim : {0.0f, 1.2f, -2.5f}) {
        TNavoHydrostaticCalc calc(hull, settings);
        calc.SetDraft(draft);
        calc.SetTrim(trim);
        calc.SetHeelingAngle(heel);
        float h, ta, tm, tf, t;
        WaterlinePlaneToDrafts(calc.WaterlinePlane(), h, ta, 0, 0, 38, 0, 80, 0, tm, tf, t);
        SCOPED_TRACE(testing::Message() << heel << " " << draft << " " << trim);
        EXPECT_NEAR(h, heel, 1e-3);
        // Drafts are measured along the ship's vertical at y = 0, whatever the heel.
        const double aft = draft - trim / 2, fwd = draft + trim / 2;
        {
          // Half the trim goes to each end: draft 4 and trim 1.2 give 3.4 aft and 4.6 forward, so
          // the mainframe, 38 of 80 along, reads 3.4 + 0.57 = 3.97.
          EXPECT_NEAR(ta, aft, 1e-4);
          EXPECT_NEAR(tf, fwd, 1e-4);
          EXPECT_NEAR(tm, aft + trim * 38 / 80, 1e-4);
          EXPECT_NEAR(t, trim, 1e-4);
        }
      }
    }
  }
  float h, ta, tm, tf, t;
  // Normal and offset: z - 2 = 0 is a level surface at draft 2.
  WaterlinePlaneToDrafts({0, 0, 1, -2}, h, ta, 0, 0, 5, 0, 10, 0, tm, tf, t);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(ta, 2.0f);
  EXPECT_EQ(tm, 2.0f);
  EXPECT_EQ(tf, 2.0f);
  EXPECT_EQ(t, 0.0f);
  // The same surface with its normal reversed reads as upside down.
  WaterlinePlaneToDrafts({0, 0, -1, 2}, h, ta, 0, 0, 5, 0, 10, 0, tm, tf, t);
  EXPECT_EQ(h, 180.0f);
  WaterlinePlaneToDrafts({0, 1, 0, 0}, h, ta, 0, 0, 5, 0, 10, 0, tm, tf, t);
  EXPECT_EQ(h, -90.0f);
}

}  // namespace
}  // namespace navo
