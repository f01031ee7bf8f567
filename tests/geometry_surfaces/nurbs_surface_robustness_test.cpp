// Random sequences of NURBS surface operations with arbitrary arguments: every call
// either works or raises the kernel's error, and evaluation, curvature and drawing stay
// finite (the sanitizers catch any read outside an array).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/geometry_error.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

bool Finite(const T3DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

// The loop draws an operation, lets it succeed or be refused, then evaluates and draws the surface
// in either case. A refused call must therefore leave a usable surface behind, and so must an
// empty grid or a single row.
TEST(NurbsSurfaceRobustness, RandomOperationSequences) {
  // The fixed seed repeats the same sequence in the same build, so the run and step printed on a
  // failure are enough to find it again.
  std::mt19937 random(1413);
  // Half of this range lies outside 0 .. 1, so knot insertion also gets parameters off the
  // surface.
  std::uniform_real_distribution<float> parameter(-0.5f, 1.5f);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  TNavoTestViewport viewport(60, 60);
  int refused = 0;
  for (int run = 0; run < 30; ++run) {
    TNavoNURBSurface surface;
    surface.SetFragments(4);
    for (int step = 0; step < 40; ++step) {
      const int cols = surface.ColCount();
      const int rows = surface.RowCount();
      try {
        switch (random() % 10) {
          case 0:
          case 1: {
            const int32_t c = static_cast<int32_t>(random() % 7);
            const int32_t r = static_cast<int32_t>(random() % 7);
            // Taking the larger count means this case only grows the grid, and the point written
            // at r - 1, c - 1 lies inside it.
            surface.SetColCount(std::max(cols, c));
            surface.SetRowCount(std::max(rows, r));
            if (c > 0 && r > 0)
              surface.SetPoint(r - 1, c - 1, {coordinate(random), coordinate(random), coordinate(random)});
            break;
          }
          case 2:
            // Degrees from -1 to 7 go past both ends of the 0 .. 5 that the surface keeps.
            surface.SetColDegree(static_cast<int32_t>(random() % 9) - 1);
            surface.SetRowDegree(static_cast<int32_t>(random() % 9) - 1);
            break;
          case 3:
            surface.SetUniformColKnotvector();
            surface.SetUniformRowKnotvector();
            break;
          case 4:
            surface.InsertColKnot(parameter(random));
            break;
          case 5:
            surface.InsertRowKnot(parameter(random));
            break;
          case 6:
            surface.ConvertToBezier();
            break;
          case 7:
            if (random() % 2) {
              // Indices run from -1 to cols, one past each end. The + 2 also keeps the divisor
              // above zero for an empty grid.
              surface.DeleteColumn(static_cast<int32_t>(random() % (cols + 2)) - 1);
            } else {
              surface.DeleteRow(static_cast<int32_t>(random() % (rows + 2)) - 1);
            }
            break;
          case 8:
            // Capacities of 0 to 7 can fall below the present counts and cut the grid down.
            surface.SetCapacity(static_cast<int32_t>(random() % 8), static_cast<int32_t>(random() % 8));
            break;
          default:
            surface.SetFragments(static_cast<int32_t>(random() % 7) - 2);
            break;
        }
      } catch (const TNavoGeometryError&) {
        ++refused;
      }
      // Knot insertion and Bezier conversion keep adding rows and columns; starting afresh above
      // 400 points bounds the cost of the evaluations and drawing below.
      if (surface.ColCount() * surface.RowCount() > 400) surface.Clear();
      for (float u : {0.0f, 0.37f, 1.0f}) {
        ASSERT_TRUE(Finite(surface.Value(u, 1 - u))) << "run " << run << " step " << step;
        const TNavoSurfaceCurvature c = surface.Curvature(u, u);
        ASSERT_TRUE(std::isfinite(c.Gaussian) && std::isfinite(c.Mean) && std::isfinite(c.Min) && std::isfinite(c.Max));
      }
      viewport.Mode = step % 2 ? vmWireFrame : vmShade;
      surface.Draw(viewport);
      ASSERT_TRUE(Finite(surface.Min()) && Finite(surface.Max()));
    }
  }
  // Without a single refusal the error path would have gone untested.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace navo
