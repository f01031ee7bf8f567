/*
 * Pins a matrix of float values through its public calls: element access, in-place arithmetic,
 * products, inversion, three linear solvers and text output. Small matrices are built from lists
 * of rows and checked against hand-worked numbers; random ones are widened to Eigen doubles and
 * compared by relative error. Failure takes two forms that the tests keep apart: bad indices and
 * mismatched sums throw TNavoMatrixError, while a refused product, inverse or solve gives back
 * null or false, the latter two with an optional text. A headless UI stands in where a test checks
 * that no message is shown.
 */
#include "geometry/dense_matrix.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/ui.h"

namespace navo {
namespace {

using Eigen::MatrixXd;

// SetSize takes columns first, so the width comes from the first row and the height from the
// number of rows. Rows should be equally long: a longer one runs into SetValue's index error, a
// shorter one leaves zeros at its end.
TNavoMatrix FromRows(const std::vector<std::vector<float>>& rows) {
  TNavoMatrix m;
  m.SetSize(rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) m.SetValue(r, c, rows[r][c]);
  return m;
}

// Eigen takes rows first, the reverse of SetSize. Widening float to double is exact, so EXPECT_EQ
// on two converted matrices compares the stored floats exactly.
MatrixXd ToEigen(const TNavoMatrix& m) {
  MatrixXd e(m.RowCount(), m.ColCount());
  for (int r = 0; r < m.RowCount(); ++r)
    for (int c = 0; c < m.ColCount(); ++c) e(r, c) = m.GetValue(r, c);
  return e;
}

// A random matrix made well-conditioned by a dominant diagonal.
TNavoMatrix RandomMatrix(std::mt19937& random, int32_t rows, int32_t cols, bool dominant) {
  std::uniform_real_distribution<float> value(-10.0f, 10.0f);
  TNavoMatrix m;
  m.SetSize(cols, rows);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) m.SetValue(r, c, value(random));
  // Off-diagonal values of a row sum to at most 10 · (n − 1) in magnitude against a diagonal of 15
  // · n, for n = 13 that is 120 against 195, so a square matrix is invertible. The sign is kept so
  // that negative pivots occur too.
  if (dominant)
    for (int32_t i = 0; i < std::min(rows, cols); ++i)
      m.SetValue(i, i, (m.GetValue(i, i) < 0 ? -1.0f : 1.0f) * (15.0f * cols));
  return m;
}

// Largest element difference relative to the largest element of expected.
double RelativeError(const MatrixXd& actual, const MatrixXd& expected) {
  // The size checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_EQ(actual.rows(), expected.rows());
  EXPECT_EQ(actual.cols(), expected.cols());
  // The floor of 1 avoids dividing by a tiny maximum; below it the error is absolute. That holds
  // for the inverses here, whose elements stay under about 1/15.
  const double scale = std::max(1.0, expected.cwiseAbs().maxCoeff());
  return (actual - expected).cwiseAbs().maxCoeff() / scale;
}

// Returns "" when nothing is thrown, so matching a non-empty text also proves the throw.
// Exceptions of other types pass through to gtest.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const TNavoMatrixError& e) {
    return e.what();
  }
  return "";
}

TEST(DenseMatrix, SizeIsColumnsThenRows) {
  TNavoMatrix m;
  m.SetSize(3, 2);
  EXPECT_EQ(m.RowCount(), 2);
  EXPECT_EQ(m.ColCount(), 3);
  EXPECT_FALSE(m.Square());
  EXPECT_EQ(m.GetValue(1, 2), 0.0f);
  m.Clear();
  EXPECT_EQ(m.RowCount(), 0);
  // An empty matrix does not count as square, although both its sizes are 0.
  EXPECT_FALSE(m.Square());
}

// Reading and writing out of range have texts of their own, compared letter for letter.
TEST(DenseMatrix, IndexIdentityAndSizeErrorsCarryTheirTexts) {
  TNavoMatrix m;
  m.SetSize(2, 2);
  EXPECT_EQ(ErrorText([&] { m.GetValue(2, 0); }), "Error in accesing matrix");
  EXPECT_EQ(ErrorText([&] { m.GetValue(0, -1); }), "Error in accesing matrix");
  EXPECT_EQ(ErrorText([&] { m.SetValue(0, 2, 1.0f); }), "Error in accessing matrix");

  TNavoMatrix wide;
  wide.SetSize(3, 2);
  EXPECT_EQ(ErrorText([&] { wide.CreateIdentity(); }), "Matrix must be square to create identity");
  EXPECT_EQ(ErrorText([&] { m.Add(wide); }), "Matrix size does not match in Add");
  EXPECT_EQ(ErrorText([&] { m.Subtract(wide); }), "Matrix size does not match in Subtract");
  EXPECT_TRUE(ToEigen(m).isZero());  // unchanged by the failed calls
}

TEST(DenseMatrix, IdentityFillAddSubtractTranspose) {
  TNavoMatrix m;
  m.SetSize(3, 3);
  // Filled first, so that CreateIdentity has to clear the off-diagonal elements and not just set
  // the diagonal.
  m.Fill(7.0f);
  m.CreateIdentity();
  EXPECT_TRUE(ToEigen(m).isIdentity());

  TNavoMatrix a = FromRows({{1, 2, 3}, {4, 5, 6}});
  TNavoMatrix b = FromRows({{0.5f, 0.5f, 0.5f}, {1, 1, 1}});
  a.Add(b);
  EXPECT_EQ(a.GetValue(1, 2), 7.0f);
  a.Subtract(b);
  // Adding b once and subtracting it twice leaves a − b: 1 − 0.5 = 0.5 and 5 − 1 = 4.
  a.Subtract(b);
  EXPECT_EQ(a.GetValue(0, 0), 0.5f);
  EXPECT_EQ(a.GetValue(1, 1), 4.0f);

  a.Transpose();
  EXPECT_EQ(a.RowCount(), 3);
  EXPECT_EQ(a.ColCount(), 2);
  EXPECT_EQ(a.GetValue(2, 1), 5.0f);
  EXPECT_EQ(a.GetValue(0, 1), 3.0f);

  auto copy = a.Copy();
  EXPECT_EQ(ToEigen(*copy), ToEigen(a));
}

TEST(DenseMatrix, MultiplyNeedsMatchingInnerDimension) {
  TNavoMatrix a = FromRows({{1, 2, 3}, {4, 5, 6}});
  // A 2×3 by 2×3 product gives null and does not throw, unlike Add and Subtract on mismatched
  // sizes.
  EXPECT_EQ(a.Multiply(a), nullptr);
  TNavoMatrix b = FromRows({{1}, {0}, {-1}});
  auto product = a.Multiply(b);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->RowCount(), 2);
  EXPECT_EQ(product->ColCount(), 1);
  EXPECT_EQ(product->GetValue(0, 0), -2.0f);
  EXPECT_EQ(product->GetValue(1, 0), -2.0f);
}

TEST(DenseMatrix, InvertEdgeCases) {
  ScopedHeadlessUi ui;
  // The zero in the first diagonal position forces a row exchange; without pivoting the inversion
  // would divide by zero.
  auto swapped = FromRows({{0, 1}, {1, 0}}).Invert();
  ASSERT_NE(swapped, nullptr);
  EXPECT_EQ(ToEigen(*swapped), ToEigen(FromRows({{0, 1}, {1, 0}})));

  std::string error;
  EXPECT_EQ(FromRows({{1, 2}, {2, 4}}).Invert(false, &error), nullptr);
  EXPECT_EQ(error, "");  // a singular inverse has no text

  EXPECT_EQ(FromRows({{1, 2, 3}, {4, 5, 6}}).Invert(false, &error), nullptr);
  EXPECT_EQ(error, "Matrix must be square to invert");
  EXPECT_TRUE(ui->Shown.empty());  // the caller shows the text, never the matrix
}

TEST(DenseMatrix, GaussSolvesSmallSystem) {
  TNavoMatrix a = FromRows({{2, 1}, {1, 3}});
  TNavoMatrix rhs = FromRows({{3}, {5}});
  std::unique_ptr<TNavoMatrix> x;
  ASSERT_TRUE(a.Gauss(rhs, x));
  ASSERT_NE(x, nullptr);
  // 2x + y = 3 and x + 3y = 5 have determinant 5, so x = (9 − 5) / 5 and y = (10 − 3) / 5.
  EXPECT_FLOAT_EQ(x->GetValue(0, 0), 0.8f);
  EXPECT_FLOAT_EQ(x->GetValue(1, 0), 1.4f);
}

// Products, inverse and the three solvers against Eigen on random well-conditioned
// systems of several sizes.
TEST(DenseMatrix, AgreesWithEigenOnRandomSystems) {
  ScopedHeadlessUi ui;
  std::mt19937 random(20261212);
  for (int32_t n : {1, 2, 3, 5, 8, 13}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    for (int trial = 0; trial < 5; ++trial) {
      const TNavoMatrix a = RandomMatrix(random, n, n, true);
      const TNavoMatrix b = RandomMatrix(random, n, 3, false);
      const TNavoMatrix square = RandomMatrix(random, n, n, false);
      const MatrixXd ea = ToEigen(a), eb = ToEigen(b), es = ToEigen(square);

      auto product = a.Multiply(b);
      ASSERT_NE(product, nullptr);
      EXPECT_LT(RelativeError(ToEigen(*product), ea * eb), 1e-6);

      auto inverse = a.Invert();
      ASSERT_NE(inverse, nullptr);
      EXPECT_LT(RelativeError(ToEigen(*inverse), ea.inverse()), 1e-5);

      const MatrixXd expected = ea.partialPivLu().solve(eb);
      std::unique_ptr<TNavoMatrix> x;
      // Gauss and Solve are given copies, since a and b are const and must stay intact for the
      // later solvers; GaussJordan runs on the const originals.
      TNavoMatrix gaussA = a, gaussB = b;
      ASSERT_TRUE(gaussA.Gauss(gaussB, x));
      EXPECT_LT(RelativeError(ToEigen(*x), expected), 1e-5);

      ASSERT_TRUE(a.GaussJordan(b, x));
      EXPECT_LT(RelativeError(ToEigen(*x), expected), 1e-5);

      // X · A = S, that is Aᵀ · Xᵀ = Sᵀ.
      TNavoMatrix solveA = a, solveS = square;
      ASSERT_TRUE(solveA.Solve(solveS, x));
      const MatrixXd expectedTransposed = ea.transpose().partialPivLu().solve(es.transpose());
      EXPECT_LT(RelativeError(ToEigen(*x), expectedTransposed.transpose()), 1e-5);
    }
  }
  EXPECT_TRUE(ui->Shown.empty());
}

// The second row is twice the first. The right-hand side (1, 2, 3) fits that, so the system has
// infinitely many solutions, and it must still be refused.
TEST(DenseMatrix, SingularSystemsReportAndReturnNoResult) {
  const TNavoMatrix singular = FromRows({{1, 2, 3}, {2, 4, 6}, {1, 0, 1}});
  const TNavoMatrix rhs = FromRows({{1}, {2}, {3}});
  const TNavoMatrix square = FromRows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  struct Case {
    const char* name;
    std::function<bool(std::unique_ptr<TNavoMatrix>&)> run;
    const char* message;  // "" for none
  };
  // Each run gets the error text to fill; the matrix itself never shows anything.
  std::string error;
  const Case cases[] = {
      {"Gauss",
       [&](auto& x) {
         TNavoMatrix a = singular, b = rhs;
         return a.Gauss(b, x, &error);
       },
       "Matrix could not be solved."},
      {"Solve",
       [&](auto& x) {
         TNavoMatrix a = singular, b = square;
         return a.Solve(b, x, &error);
       },
       "Matrix could not be solved."},
      {"GaussJordan", [&](auto& x) { return singular.GaussJordan(rhs, x, &error); }, ""},
      {"Gauss, not square",
       [&](auto& x) {
         // Both the shape and the row count are wrong here; the expected text shows that
         // squareness is checked first.
         TNavoMatrix a = FromRows({{1, 2}}), b = rhs;
         return a.Gauss(b, x, &error);
       },
       "Matrix must be square to be solved"},
      {"GaussJordan, not square", [&](auto& x) { return FromRows({{1, 2}}).GaussJordan(rhs, x, &error); },
       "Matrix must be square to be solved"},
      {"Solve, rows differ",
       [&](auto& x) {
         // A 1×3 right-hand side would suit X · A = S by its columns, yet Solve also demands equal
         // row counts.
         TNavoMatrix a = square, b = FromRows({{1, 2, 3}});
         return a.Solve(b, x, &error);
       },
       "Matrix size must match to be solved"},
      {"Gauss, rows differ",
       [&](auto& x) {
         TNavoMatrix a = square, b = FromRows({{1}});
         return a.Gauss(b, x, &error);
       },
       "Matrix size must match to be solved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessUi ui;
    auto x = std::make_unique<TNavoMatrix>();  // a stale result must not survive
    // The lambdas share this string by reference, so a text left by one case would spoil those
    // that expect none.
    error.clear();
    EXPECT_FALSE(c.run(x));
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(ui->Shown.empty());
  }
}

TEST(DenseMatrix, WrongShapedRightHandSideRaisesTheAccessError) {
  ScopedHeadlessUi ui;
  const TNavoMatrix a = FromRows({{2, 0}, {0, 2}});
  std::unique_ptr<TNavoMatrix> x;
  // Unlike the cases above, this mismatch in rows ends in an exception and not in false, and the
  // result pointer must remain null.
  EXPECT_THROW(a.GaussJordan(FromRows({{1}, {2}, {3}}), x), TNavoMatrixError);
  EXPECT_EQ(x, nullptr);
  // The row counts agree, so the size check passes; the missing second column is what raises the
  // error.
  TNavoMatrix solveA = a, narrow = FromRows({{1}, {2}});
  EXPECT_THROW(solveA.Solve(narrow, x), TNavoMatrixError);
  EXPECT_EQ(x, nullptr);
}

// Save appends to the list: first the description, then one line for each row. 1.5 fills ten
// characters, padded on the left.
TEST(DenseMatrix, SaveWritesDescriptionAndPaddedRows) {
  std::vector<std::string> lines{"before"};
  FromRows({{1.5f}}).Save(lines, "D");
  EXPECT_EQ(lines, (std::vector<std::string>{"before", "D", "   1.50000"}));

  lines.clear();
  FromRows({{-12345.678f, 0.0f}}).Save(lines, "M");
  // Seven significant digits, five decimals; long values are not cut.
  EXPECT_EQ(lines[1], " -12345.68000   0.00000");

  lines.clear();
  TNavoMatrix().Save(lines, "empty");
  EXPECT_EQ(lines, std::vector<std::string>{"empty"});
}

// The arguments 8 and 2 are column width and decimals: 1.25 becomes four spaces and four
// characters. The file opens with an empty line, and a path that cannot be opened returns false.
TEST(DenseMatrix, DumpToFileWritesRightAlignedColumns) {
  const auto path = std::filesystem::path(NAVO_BINARY_DIR) / "dense_matrix_dump.txt";
  ASSERT_TRUE(FromRows({{1.25f, -2}, {3, 4.5f}}).DumpToFile(path.string(), 8, 2));
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "\n    1.25   -2.00\n    3.00    4.50\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(FromRows({{1}}).DumpToFile((path.parent_path() / "no/such/folder/x.txt").string(), 8, 2));
}

}  // namespace
}  // namespace navo
