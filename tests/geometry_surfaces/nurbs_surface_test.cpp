// The tensor-product B-spline surface against scipy, its knot vectors, knot insertion in
// both directions, and copies that keep the degrees.
#include "geometry/surfaces/nurbs_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/geometry_error.h"
#include "geometry_curves/bspline_judge.h"

namespace navo {
namespace {

using test::Gap;

// Rows must be rectangular and hold at least one row, since the column count comes from the first.
// Mind the argument order: SetCapacity takes columns first, SetPoint takes the row first.
void FillGrid(TNavoNURBSurface& Surface, const std::vector<TNavoCoordinateArray>& Rows) {
  const auto rows = static_cast<int32_t>(Rows.size());
  const auto cols = static_cast<int32_t>(Rows[0].size());
  Surface.SetCapacity(cols, rows);
  Surface.SetColCount(cols);
  Surface.SetRowCount(rows);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) Surface.SetPoint(r, c, Rows[r][c]);
  }
}

// Columns lie 10 apart along X and rows 10 apart along Y, each shifted by at most 2, so neighbours
// stay at least 6 apart and the net does not fold over. The same seed and size give the same grid
// again.
std::vector<TNavoCoordinateArray> RandomGrid(std::mt19937& Random, int32_t Rows, int32_t Cols) {
  std::uniform_real_distribution<float> bump(-2.0f, 2.0f);
  std::vector<TNavoCoordinateArray> grid(static_cast<size_t>(Rows));
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      grid[r].push_back({10.0f * c + bump(Random), 10.0f * r + bump(Random), 3 * bump(Random)});
    }
  }
  return grid;
}

// The surface sampled on an 11 × 11 grid of parameters, U fastest.
TNavoCoordinateArray Samples(TNavoNURBSurface& Surface) {
  TNavoCoordinateArray samples;
  for (int j = 0; j <= 10; ++j) {
    for (int i = 0; i <= 10; ++i) samples.push_back(Surface.Value(i / 10.0f, j / 10.0f));
  }
  return samples;
}

// The largest distance between samples at equal parameters, divided by the size of A, so one
// tolerance serves for any scale. Both arrays must come from the same sampling order.
double Deviation(const TNavoCoordinateArray& A, const TNavoCoordinateArray& B) {
  double worst = 0;
  for (size_t i = 0; i < A.size(); ++i) worst = std::max(worst, static_cast<double>(PointDistance(A[i], B[i])));
  return worst / test::PointsSize(A);
}

// Per input line "colknots|rowknots|coldegree|rowdegree|grid": the tensor product by
// scipy's BSpline, each row a curve in U, then the column of row values a curve in V;
// printed on the 11 × 11 parameter grid, U fastest.
constexpr const char* kSurfaceScript = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import BSpline
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    tu, tv, ku, kv, grid = json.loads(line)
    grid = np.array(grid, float)
    params = np.linspace(0.0, 1.0, 11)
    for v in params:
        for u in params:
            rows = np.array([BSpline(np.array(tu, float), row, ku)(u) for row in grid])
            p = BSpline(np.array(tv, float), rows, kv)(v)
            print("%.17g %.17g %.17g" % tuple(p))
)PY";

TEST(NurbsSurface, TensorProductAgreesWithScipy) {
  std::mt19937 random(1408);
  std::string input;
  std::vector<TNavoCoordinateArray> ours;
  int surfaces = 0;
  for (int32_t colDegree = 1; colDegree <= 3; ++colDegree) {
    for (int32_t rowDegree = 1; rowDegree <= 3; ++rowDegree) {
      // A degree p needs at least p + 1 points, and the remainders vary the count above that. The
      // sixth surface, with degrees 2 and 3 and surfaces at 5, gets 2 + 1 + 1 = 4 columns and 3 +
      // 2 + 2 = 7 rows.
      const int32_t cols = colDegree + 1 + surfaces % 4;
      const int32_t rows = rowDegree + 2 + surfaces % 3;
      const auto grid = RandomGrid(random, rows, cols);
      TNavoNURBSurface surface;
      FillGrid(surface, grid);
      surface.SetColDegree(colDegree);
      surface.SetRowDegree(rowDegree);
      surface.Rebuild();
      // User knots last while the surface stays built.
      const TFloatArray colKnots = test::RandomClampedKnots(random, cols, colDegree);
      const TFloatArray rowKnots = test::RandomClampedKnots(random, rows, rowDegree);
      surface.SetUserColKnotVector(colKnots);
      surface.SetUserRowKnotVector(rowKnots);
      ours.push_back(Samples(surface));
      // Read after sampling, so it also shows that evaluation did not put the default knots back.
      EXPECT_EQ(surface.ColKnotVector(), colKnots);
      std::string gridJson = "[";
      for (size_t r = 0; r < grid.size(); ++r) gridJson += (r ? "," : "") + test::Json(grid[r]);
      // One line of JSON per surface; the script answers in the order of the lines, which is the
      // order of ours.
      input += "[" + test::Json(colKnots) + "," + test::Json(rowKnots) + "," + std::to_string(colDegree) + "," +
               std::to_string(rowDegree) + "," + gridJson + "]]\n";
      ++surfaces;
    }
  }
  const std::vector<double> judged = test::Judge(kSurfaceScript, input);
  // Nine surfaces of 121 points with 3 coordinates make 3267 numbers. The loop below indexes
  // without a check, so a short answer has to stop the test here.
  ASSERT_EQ(judged.size(), ours.size() * 121 * 3);
  double worst = 0;
  size_t at = 0;
  for (const TNavoCoordinateArray& samples : ours) {
    const double size = test::PointsSize(samples);
    for (const T3DCoordinate& P : samples) {
      worst = std::max(worst, Gap(P, judged[at], judged[at + 1], judged[at + 2]) / size);
      at += 3;
    }
  }
  EXPECT_LT(worst, 1e-5);
  std::printf("%d NURBS surfaces, degrees 1..3 x 1..3, on an 11 x 11 grid: worst relative gap to scipy %.3g\n",
              surfaces, worst);
}

TEST(NurbsSurface, BicubicPatchAndDegrees) {
  TNavoNURBSurface surface;
  std::mt19937 random(5);
  const auto grid = RandomGrid(random, 4, 4);
  FillGrid(surface, grid);
  // Clamped knots make the surface pass through its corner points exactly. Value(1, 0) giving row
  // 0, column 3 fixes U as the direction along the columns.
  EXPECT_EQ(surface.Value(0, 0), grid[0][0]);
  EXPECT_EQ(surface.Value(1, 1), grid[3][3]);
  EXPECT_EQ(surface.Value(1, 0), grid[0][3]);
  // 4 points of degree 3 need 4 + 3 + 1 = 8 knots, all of them used up by the two clamped ends.
  EXPECT_EQ(surface.ColKnotVector(), (TFloatArray{0, 0, 0, 0, 1, 1, 1, 1}));

  TNavoNURBSurface small;
  FillGrid(small, RandomGrid(random, 2, 3));
  small.Rebuild();
  // Too few points for the default degree lower it to the count less one: 3 columns give 2, 2 rows
  // give 1.
  EXPECT_EQ(small.ColDegree(), 2);
  EXPECT_EQ(small.RowDegree(), 1);
  small.SetColDegree(7);
  // Setting a degree limits it to 0 .. 5 without regard to the 3 columns, yet evaluation still has
  // to give a finite point.
  EXPECT_EQ(small.ColDegree(), 5);
  small.SetRowDegree(-3);
  EXPECT_EQ(small.RowDegree(), 0);
  EXPECT_TRUE(std::isfinite(small.Value(0.5f, 0.5f).X));
  // Four knots would suit 3 columns only at degree 0, so the length is refused.
  EXPECT_THROW(small.SetUserColKnotVector({0, 0, 1, 1}), TNavoGeometryError);

  TNavoNURBSurface empty;
  // With no points at all, evaluation gives the zero point and insertion answers false instead of
  // raising an error.
  EXPECT_EQ(empty.Value(0.5f, 0.5f), ZeroPoint);
  EXPECT_FALSE(empty.InsertColKnot(0.5f));
}

TEST(NurbsSurface, InsertingKnotsKeepsTheShape) {
  std::mt19937 random(1409);
  std::uniform_real_distribution<float> inside(0.05f, 0.95f);
  double worst = 0;
  for (int32_t degree = 1; degree <= 3; ++degree) {
    TNavoNURBSurface surface;
    FillGrid(surface, RandomGrid(random, degree + 3, degree + 2));
    surface.SetColDegree(degree);
    // The row degree runs 3, 2, 1 against the column degree's 1, 2, 3, so a mix-up of the two
    // directions would show. The 4, 5 and 6 rows are enough for it.
    surface.SetRowDegree(4 - degree);
    const TNavoCoordinateArray before = Samples(surface);
    const int32_t cols = surface.ColCount();
    const int32_t rows = surface.RowCount();
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(surface.InsertColKnot(inside(random)));
      EXPECT_TRUE(surface.InsertRowKnot(inside(random)));
    }
    EXPECT_EQ(surface.ColCount(), cols + 3);
    EXPECT_EQ(surface.RowCount(), rows + 3);
    // Knots number points + degree + 1: for degree 1, 3 columns grow to 6 and need 8 knots.
    EXPECT_EQ(surface.ColKnotVector().size(), static_cast<size_t>(cols + 3 + surface.ColDegree() + 1));
    worst = std::max(worst, Deviation(before, Samples(surface)));
    surface.ConvertToBezier();
    // Compared with the samples from before the insertions, so the errors of both steps add up
    // here.
    worst = std::max(worst, Deviation(before, Samples(surface)));
    // Conversion has to leave the surface built, or the next read would replace its knots with the
    // default ones.
    EXPECT_TRUE(surface.Build());
  }
  EXPECT_LT(worst, 1e-5);
  std::printf("InsertColKnot, InsertRowKnot and ConvertToBezier: worst relative shape change %.3g\n", worst);
}

TEST(NurbsSurface, InsertionOnABicubicPatch) {
  TNavoNURBSurface surface;
  std::mt19937 random(6);
  FillGrid(surface, RandomGrid(random, 4, 4));
  const TNavoCoordinateArray before = Samples(surface);
  // An unbuilt surface gets its box with the insertion.
  EXPECT_TRUE(surface.InsertColKnot(0.5f));
  EXPECT_EQ(surface.ColCount(), 5);
  EXPECT_EQ(surface.ColKnotVector().size(), 9u);
  EXPECT_LT(Deviation(before, Samples(surface)), 1e-6);
  EXPECT_NE(surface.Min(), surface.Max());
  // A parameter outside 0 .. 1 is answered with false and no change; one inside 0 .. 1 but outside
  // the valid range of the knots raises an error, as the uniform test below shows.
  EXPECT_FALSE(surface.InsertRowKnot(-0.5f));
  EXPECT_EQ(surface.RowCount(), 4);
  // A point write unbuilds; the next read brings back the default knots for 5 columns.
  surface.SetPoint(0, 0, surface.Point(0, 0));
  EXPECT_FALSE(surface.Build());
  surface.Value(0.5f, 0.5f);
  // 5 columns of degree 3 take 9 knots; the clamped ends use 8, which leaves one in the middle at
  // 0.5.
  EXPECT_EQ(surface.ColKnotVector(), (TFloatArray{0, 0, 0, 0, 0.5f, 1, 1, 1, 1}));
}

TEST(NurbsSurface, UniformKnotsClampedByInsertionAtTheRangeEnds) {
  // Uniform knots i/9 for 6 points of degree 3: the valid range is 3/9 .. 6/9. Raising
  // both ends to multiplicity 3 and dropping the two outer rows and columns on each side
  // leaves the same patch with clamped knots.
  std::mt19937 random(1410);
  TNavoNURBSurface surface;
  FillGrid(surface, RandomGrid(random, 6, 6));
  surface.Rebuild();  // a uniform vector lasts while the surface stays built
  surface.SetUniformColKnotvector();
  surface.SetUniformRowKnotvector();
  const TFloatArray uniform = surface.ColKnotVector();
  // Maps 0 .. 10 onto the valid range 3/9 .. 6/9, so 5 falls on 0.5.
  auto inRange = [&](int i) { return uniform[3] + (uniform[6] - uniform[3]) * (i / 10.0f); };
  // Outside the valid range nothing may be inserted.
  EXPECT_THROW(surface.InsertColKnot(0.2f), TNavoGeometryError);
  EXPECT_THROW(surface.InsertRowKnot(0.8f), TNavoGeometryError);
  // Conversion to Bezier patches would raise the range ends and move the surface over
  // the rest of 0 .. 1: refused, with the surface as it was.
  TNavoCoordinateArray whole, before;
  // Two samplings are kept: whole covers 0 .. 1 and shows that the refused conversion changed
  // nothing, while before covers only the valid range, the part that the clamped surface has to
  // reproduce.
  for (int j = 0; j <= 10; ++j) {
    for (int i = 0; i <= 10; ++i) {
      whole.push_back(surface.Value(i / 10.0f, j / 10.0f));
      before.push_back(surface.Value(inRange(i), inRange(j)));
    }
  }
  EXPECT_THROW(surface.ConvertToBezier(), TNavoGeometryError);
  EXPECT_EQ(surface.ColKnotVector(), uniform);
  TNavoCoordinateArray after;
  for (int j = 0; j <= 10; ++j) {
    for (int i = 0; i <= 10; ++i) after.push_back(surface.Value(i / 10.0f, j / 10.0f));
  }
  EXPECT_EQ(after, whole);

  // Only the end knots: insert each twice, drop two outer rows and columns per side.
  TNavoNURBSurface clamped;
  // The same seed again, so both surfaces start from the same points.
  std::mt19937 again(1410);
  FillGrid(clamped, RandomGrid(again, 6, 6));
  clamped.SetUniformColKnotvector();
  clamped.SetUniformRowKnotvector();
  // Each end knot goes from multiplicity 1 to 3, the degree, and the columns and rows from 6 to
  // 10; the deletions below bring them back to 6.
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(clamped.InsertColKnot(uniform[3]));
    EXPECT_TRUE(clamped.InsertColKnot(uniform[6]));
    EXPECT_TRUE(clamped.InsertRowKnot(uniform[3]));
    EXPECT_TRUE(clamped.InsertRowKnot(uniform[6]));
  }
  for (int k = 0; k < 2; ++k) {
    clamped.DeleteColumn(0);
    clamped.DeleteColumn(clamped.ColCount() - 1);
    clamped.DeleteRow(0);
    clamped.DeleteRow(clamped.RowCount() - 1);
  }
  EXPECT_EQ(clamped.ColCount(), 6);
  TNavoCoordinateArray mapped;
  for (int j = 0; j <= 10; ++j) {
    for (int i = 0; i <= 10; ++i) mapped.push_back(clamped.Value(i / 10.0f, j / 10.0f));
  }
  // Deleting unbuilds the surface, so these are the default knots for 6 columns. They fit because
  // stretching 3/9 .. 6/9 over 0 .. 1 moves the inner knots 4/9 and 5/9 to 1/3 and 2/3.
  EXPECT_EQ(clamped.ColKnotVector(), (TFloatArray{0, 0, 0, 0, 1 / 3.0f, 2 / 3.0f, 1, 1, 1, 1}));
  EXPECT_LT(Deviation(before, mapped), 1e-5);
}

TEST(NurbsSurface, CopyKeepsDegreesAndKnots) {
  std::mt19937 random(7);
  TNavoNURBSurface surface;
  FillGrid(surface, RandomGrid(random, 4, 5));
  // Degrees other than the default 3, so a copy that lost them would differ.
  surface.SetColDegree(2);
  surface.SetRowDegree(1);
  const TNavoCoordinateArray samples = Samples(surface);
  const auto copy = surface.Copy();
  auto* nurbs = dynamic_cast<TNavoNURBSurface*>(copy.get());
  ASSERT_NE(nurbs, nullptr);
  EXPECT_EQ(nurbs->ColDegree(), 2);
  EXPECT_EQ(nurbs->RowDegree(), 1);
  EXPECT_EQ(nurbs->ColKnotVector(), surface.ColKnotVector());
  EXPECT_EQ(nurbs->RowKnotVector(), surface.RowKnotVector());
  // Exact equality is meant: equal points, degrees and knots go through the same arithmetic.
  EXPECT_EQ(Samples(*nurbs), samples);

  TNavoNURBSurface assigned;
  assigned.Assign(surface);
  EXPECT_EQ(assigned.ColDegree(), 2);
  EXPECT_EQ(Samples(assigned), samples);
}

TEST(NurbsSurface, CopyKeepsInsertedKnots) {
  // Knots that are not the default ones (an inserted knot) stay with the copy; before,
  // the copy rebuilt itself with the default vector at its first evaluation.
  std::mt19937 random(9);
  TNavoNURBSurface surface;
  FillGrid(surface, RandomGrid(random, 5, 5));
  // The knots are now 0.3 and 0.5 between the ends, where the default vector for 6 columns has 1/3
  // and 2/3, so a rebuild in the copy would change the shape.
  ASSERT_TRUE(surface.InsertColKnot(0.3f));
  const TNavoCoordinateArray samples = Samples(surface);
  TNavoNURBSurface assigned;
  assigned.Assign(surface);
  // Sampled before the knots are compared, so that a rebuild at the first evaluation would show in
  // both checks.
  EXPECT_EQ(Samples(assigned), samples);
  EXPECT_EQ(assigned.ColKnotVector(), surface.ColKnotVector());
  EXPECT_EQ(assigned.Min(), surface.Min());
  EXPECT_EQ(assigned.Max(), surface.Max());
  const auto copy = surface.Copy();
  EXPECT_EQ(Samples(dynamic_cast<TNavoNURBSurface&>(*copy)), samples);
}

TEST(NurbsSurface, NormalizeKnotVectors) {
  std::mt19937 random(8);
  TNavoNURBSurface surface;
  FillGrid(surface, RandomGrid(random, 3, 3));
  surface.SetColDegree(1);
  surface.SetRowDegree(2);
  // Degrees come first because they decide how many knots are accepted: 3 + 1 + 1 = 5 for the
  // columns, 3 + 2 + 1 = 6 for the rows. Building first lets the user knots last.
  surface.Rebuild();
  surface.SetUserColKnotVector({2, 2, 3, 4, 4});
  surface.SetUserRowKnotVector({1, 1, 1, 5, 5, 5});
  surface.NormalizeKnotVectors();
  // Each vector is shifted by its first knot and divided by its span: 3 becomes (3 - 2) / (4 - 2)
  // = 0.5.
  EXPECT_EQ(surface.ColKnotVector(), (TFloatArray{0, 0, 0.5f, 1, 1}));
  EXPECT_EQ(surface.RowKnotVector(), (TFloatArray{0, 0, 0, 1, 1, 1}));
}

}  // namespace
}  // namespace navo
