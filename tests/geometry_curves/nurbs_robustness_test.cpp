// Random sequences of NURBS curve operations with arbitrary arguments: every call either
// works or raises the kernel's error, and evaluation stays finite (the sanitizers catch
// any read outside an array).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/curves/nurbs_curve.h"
#include "geometry/geometry_error.h"

namespace navo {
namespace {

// Forty fresh curves each take sixty random steps, and after each step, refused or not, the curve
// is evaluated at eleven parameters from 0 to 1. The fixed seed makes a failure repeatable, and
// its run and step are printed. A refused call is counted and the same curve goes on, so later
// steps also start from whatever state a throw leaves behind.
TEST(NurbsRobustness, RandomOperationSequences) {
  std::mt19937 random(1412);
  std::uniform_real_distribution<float> parameter(-0.5f, 1.5f);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  int refused = 0;
  for (int run = 0; run < 40; ++run) {
    TNavoNURBCurve curve;
    for (int step = 0; step < 60; ++step) {
      // Taken before the switch, so the ranges drawn below refer to the curve as the step finds
      // it.
      const int n = curve.NumberOfPoints();
      try {
        switch (random() % 11) {
          case 0:
          case 1:
            curve.Add({coordinate(random), coordinate(random), coordinate(random)});
            break;
          case 2:
            curve.SetDegree(static_cast<int32_t>(random() % 8));
            break;
          case 3:
            if (random() % 2) {
              curve.SetUniformKnotvector();
            } else {
              curve.SetDefaultKnotvector();
            }
            break;
          case 4:
            // One draw in three reuses an existing knot, which raises its multiplicity; the 0.5
            // avoids a modulo by zero when there are no knots.
            curve.InsertKnot(
                random() % 3
                    ? parameter(random)
                    : (curve.KnotVector().empty() ? 0.5f : curve.KnotVector()[random() % curve.KnotVector().size()]));
            break;
          case 5:
            curve.ConvertToBezier();
            break;
          case 6:
            // Indices run from -2 to n + 7, so negative ones are tried too.
            curve.RemoveKnot(static_cast<int32_t>(random() % (n + 10)) - 2);
            break;
          case 7:
            curve.ElevateDegree(static_cast<int32_t>(random() % 3));
            break;
          case 8: {
            // The max keeps a negative length from turning into a huge size_t.
            TFloatArray knots(
                static_cast<size_t>(std::max(0, n + curve.Degree() + 1 - static_cast<int>(random() % 2))));
            for (float& k : knots) k = parameter(random);
            if (random() % 2) std::sort(knots.begin(), knots.end());
            curve.SetUserKnotvector(knots);
            break;
          }
          case 9:
            // With no points, random() % n would divide by zero.
            if (n > 0) curve.Delete(static_cast<int32_t>(random() % n));
            break;
          default:
            curve.NormalizeKnotVector();
            break;
        }
      } catch (const TNavoGeometryError&) {
        ++refused;
      }
      if (curve.NumberOfPoints() > 80) curve.Clear();
      for (int i = 0; i <= 10; ++i) {
        const T3DCoordinate P = curve.Value(i / 10.0L);
        ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z))
            << "run " << run << " step " << step;
      }
    }
  }
  // Without a single refusal the run would not have reached the error paths at all.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace navo
