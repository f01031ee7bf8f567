/*
 * Holds a matrix as one float vector per row and solves linear systems by elimination with
 * pivoting. Sums and products are computed in long double and narrowed to float when stored. Gauss
 * works on rows and Solve on columns, both overwriting their operands, while GaussJordan
 * multiplies by the result of Invert and leaves its operands alone. The two size fields must
 * always match the shape of the row vectors, since the internal element access checks nothing.
 * Wrong indices and sizes raise, whereas the solvers report failure through their return value.
 */
#include "geometry/dense_matrix.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "foundation/user_strings.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// Pivots and eliminated entries below this magnitude count as zero.
constexpr long double kSingularLimit = 1e-6L;

// Hands a solver's failure to the caller that asked for its text.
void ReportSolverMessage(std::string* error, int32_t textNumber) {
  if (error != nullptr) *error = GetUserString(textNumber);
}

// The checks before solving a·x = b, each failure reported: true when a is square and,
// where b is given, b has as many rows as a.
bool CanSolve(const TNavoMatrix& a, const TNavoMatrix* b, std::string* error) {
  // An empty matrix is not square either, so past this check N is at least 1 and the solvers may
  // index row N - 1.
  if (!a.Square()) {
    ReportSolverMessage(error, 5961);
    return false;
  }
  if (b && a.RowCount() != b->RowCount()) {
    ReportSolverMessage(error, 5962);
    return false;
  }
  return true;
}

// Elimination met a pivot too small to divide by: reported, and false for the caller.
bool ReportUnsolvable(std::string* error) {
  ReportSolverMessage(error, 5963);
  return false;
}

// a − f·b, computed wide and stored as Single.
float SubtractScaled(float a, long double f, float b) { return static_cast<float>(a - f * b); }

}  // namespace

void TNavoMatrix::Clear() {
  FRows.clear();
  FNoRows = 0;
  FNoColumns = 0;
}

// SetSize(3, 2) gives 2 rows of 3 columns. Negative sizes count as 0, and earlier contents are
// dropped even when the size stays the same.
void TNavoMatrix::SetSize(int32_t Cols, int32_t Rows) {
  FNoRows = std::max(Rows, 0);
  FNoColumns = std::max(Cols, 0);
  FRows.assign(FNoRows, std::vector<float>(FNoColumns, 0.0f));
}

void TNavoMatrix::Fill(float Value) {
  for (auto& row : FRows) std::fill(row.begin(), row.end(), Value);
}

void TNavoMatrix::CreateIdentity() {
  // The size has to be set beforehand; a matrix still empty raises here too.
  if (!Square()) throw TNavoMatrixError(GetUserString(5937));
  Fill(0.0f);
  for (int32_t i = 0; i < FNoRows; ++i) At(i, i) = 1.0f;
}

float TNavoMatrix::GetValue(int32_t Row, int32_t Col) const {
  if (Col < 0 || Col >= FNoColumns || Row < 0 || Row >= FNoRows) throw TNavoMatrixError(GetUserString(5938));
  return At(Row, Col);
}

void TNavoMatrix::SetValue(int32_t Row, int32_t Col, float Value) {
  if (Col < 0 || Col >= FNoColumns || Row < 0 || Row >= FNoRows)
    throw TNavoMatrixError(GetUserString(5939));
  At(Row, Col) = Value;
}

void TNavoMatrix::Assign(const TNavoMatrix& Matrix) {
  // Without this test SetSize would zero the elements of a matrix assigned to itself before they
  // were copied.
  if (&Matrix == this) return;
  SetSize(Matrix.ColCount(), Matrix.RowCount());
  FRows = Matrix.FRows;
}

std::unique_ptr<TNavoMatrix> TNavoMatrix::Copy() const {
  auto result = std::make_unique<TNavoMatrix>();
  result->Assign(*this);
  return result;
}

void TNavoMatrix::Add(const TNavoMatrix& Matrix) {
  // The sizes are compared before any element changes, so a refused addition leaves this matrix as
  // it was.
  if (Matrix.RowCount() != FNoRows || Matrix.ColCount() != FNoColumns)
    throw TNavoMatrixError(GetUserString(5940));
  for (int32_t r = 0; r < FNoRows; ++r)
    for (int32_t c = 0; c < FNoColumns; ++c)
      At(r, c) = static_cast<float>(static_cast<long double>(At(r, c)) + Matrix.At(r, c));
}

void TNavoMatrix::Subtract(const TNavoMatrix& Matrix) {
  if (Matrix.RowCount() != FNoRows || Matrix.ColCount() != FNoColumns)
    throw TNavoMatrixError(GetUserString(5941));
  for (int32_t r = 0; r < FNoRows; ++r)
    for (int32_t c = 0; c < FNoColumns; ++c)
      At(r, c) = static_cast<float>(static_cast<long double>(At(r, c)) - Matrix.At(r, c));
}

std::unique_ptr<TNavoMatrix> TNavoMatrix::Multiply(const TNavoMatrix& Matrix) const {
  if (FNoColumns != Matrix.RowCount()) return nullptr;
  auto result = std::make_unique<TNavoMatrix>();
  // A 2 × 3 matrix times a 3 × 4 one gives 2 rows of 4 columns. The product is built in a new
  // object, so a square matrix can be multiplied by itself.
  result->SetSize(Matrix.ColCount(), FNoRows);
  for (int32_t i = 0; i < FNoRows; ++i)
    for (int32_t j = 0; j < Matrix.ColCount(); ++j) {
      float sum = 0.0f;
      for (int32_t k = 0; k < FNoColumns; ++k)
        sum = static_cast<float>(sum + static_cast<long double>(At(i, k)) * Matrix.At(k, j));
      result->At(i, j) = sum;
    }
  return result;
}

void TNavoMatrix::Transpose() {
  // The row vectors change both number and length, so new ones are filled while the old sizes
  // still hold; the sizes are swapped only after that.
  std::vector<std::vector<float>> rows(FNoColumns, std::vector<float>(FNoRows));
  for (int32_t r = 0; r < FNoRows; ++r)
    for (int32_t c = 0; c < FNoColumns; ++c) rows[c][r] = At(r, c);
  FRows = std::move(rows);
  std::swap(FNoRows, FNoColumns);
}

// The row p >= Column with the largest magnitude in Column; the first of equals wins.
int32_t TNavoMatrix::PivotRow(int32_t Column) const {
  int32_t pivot = Column;
  for (int32_t r = Column + 1; r < FNoRows; ++r)
    if (std::fabs(At(r, Column)) > std::fabs(At(pivot, Column))) pivot = r;
  return pivot;
}

// The column c >= Row with the largest magnitude in Row; the first of equals wins.
int32_t TNavoMatrix::PivotColumn(int32_t Row) const {
  int32_t pivot = Row;
  for (int32_t c = Row + 1; c < FNoColumns; ++c)
    if (std::fabs(At(Row, c)) > std::fabs(At(Row, pivot))) pivot = c;
  return pivot;
}

// Applies the same row operations to a working copy and to an identity matrix; once the copy is
// diagonal, dividing by its diagonal turns the other into the inverse. For rows 0 2 and 4 0, the
// pivot search swaps the rows, leaving diagonal 4, 2 and result rows 0 1 and 1 0, which the
// division turns into 0 0.25 and 0.5 0.
std::unique_ptr<TNavoMatrix> TNavoMatrix::Invert(bool /*Debug*/, std::string* Error) const {
  if (!Square()) {
    ReportSolverMessage(Error, 5964);
    return nullptr;
  }
  const int32_t n = FNoRows;
  TNavoMatrix w;
  w.Assign(*this);
  auto result = std::make_unique<TNavoMatrix>();
  result->SetSize(n, n);
  result->CreateIdentity();
  TNavoMatrix& r = *result;

  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = w.PivotRow(i);
    if (std::fabs(w.At(p, i)) < kSingularLimit) return nullptr;
    if (p != i) {
      // Columns left of i already count as zero in both rows of w, so the swap starts at i. The
      // result has values across its whole width and swaps entire rows.
      for (int32_t c = i; c < n; ++c) std::swap(w.At(i, c), w.At(p, c));
      std::swap(r.FRows[i], r.FRows[p]);
    }
    auto eliminate = [&](int32_t row) {
      if (std::fabs(w.At(row, i)) <= kSingularLimit) return;
      // The factor is taken before the loops because the first step of the next one overwrites
      // w.At(row, i).
      const long double f = static_cast<long double>(w.At(row, i)) / w.At(i, i);
      if (f == 0) return;
      for (int32_t c = i; c < n; ++c) w.At(row, c) = SubtractScaled(w.At(row, c), f, w.At(i, c));
      for (int32_t c = 0; c < n; ++c) r.At(row, c) = SubtractScaled(r.At(row, c), f, r.At(i, c));
    };
    for (int32_t row = i + 1; row < n; ++row) eliminate(row);
    // Clearing above the pivot as well as below leaves w diagonal, so no back substitution is
    // needed.
    for (int32_t row = i - 1; row >= 0; --row) eliminate(row);
  }
  if (std::fabs(w.At(n - 1, n - 1)) < kSingularLimit) return nullptr;

  for (int32_t row = 0; row < n; ++row) {
    const long double d = w.At(row, row);
    for (int32_t c = 0; c < n; ++c) r.At(row, c) = static_cast<float>(r.At(row, c) / d);
    w.At(row, row) = 1.0f;
  }
  return result;
}

// Reduces Self to upper triangular form, doing each row operation on Matrix as well, then finds X
// from the last row upwards. For rows 1 2 and 3 4 with right side 5, 11: the rows swap, a third of
// the first is taken from the second, leaving about 0.667 and 1.333, so the second unknown is 2
// and the first is (11 - 4 · 2) / 3 = 1. Both operands may be partly reduced when it returns
// false, so a caller needing them afterwards has to pass copies.
bool TNavoMatrix::Gauss(TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution, std::string* Error) {
  Solution.reset();
  if (!CanSolve(*this, &Matrix, Error)) return false;
  const int32_t n = FNoRows;
  const int32_t m = Matrix.ColCount();
  bool singular = false;
  // The last column has nothing below its pivot to clear; that pivot is tested after the loop,
  // which for N = 1 is the only test.
  for (int32_t i = 0; i + 1 < n && !singular; ++i) {
    const int32_t p = PivotRow(i);
    if (std::fabs(At(p, i)) < kSingularLimit) {
      singular = true;
      break;
    }
    if (p != i) {
      for (int32_t c = i; c < n; ++c) std::swap(At(i, c), At(p, c));
      std::swap(Matrix.FRows[i], Matrix.FRows[p]);
    }
    for (int32_t row = i + 1; row < n; ++row) {
      // An entry counted as zero stays in place. Back substitution reads only the diagonal and
      // what lies right of it, so the remainder has no effect.
      if (std::fabs(At(row, i)) <= kSingularLimit) continue;
      const long double f = static_cast<long double>(At(row, i)) / At(i, i);
      if (f == 0) continue;
      for (int32_t c = i; c < n; ++c) At(row, c) = SubtractScaled(At(row, c), f, At(i, c));
      for (int32_t j = 0; j < m; ++j) Matrix.At(row, j) = SubtractScaled(Matrix.At(row, j), f, Matrix.At(i, j));
    }
  }
  if (singular || std::fabs(At(n - 1, n - 1)) < kSingularLimit) return ReportUnsolvable(Error);

  auto x = std::make_unique<TNavoMatrix>();
  x->SetSize(m, n);
  // Each column of Matrix is a right-hand side of its own, solved independently against the same
  // triangle.
  for (int32_t j = 0; j < m; ++j) {
    x->At(n - 1, j) = static_cast<float>(static_cast<long double>(Matrix.At(n - 1, j)) / At(n - 1, n - 1));
    for (int32_t row = n - 2; row >= 0; --row) {
      float sum = Matrix.At(row, j);
      for (int32_t k = row + 1; k < n; ++k) sum = SubtractScaled(sum, At(row, k), x->At(k, j));
      x->At(row, j) = static_cast<float>(static_cast<long double>(sum) / At(row, row));
    }
  }
  Solution = std::move(x);
  return true;
}

bool TNavoMatrix::GaussJordan(const TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution,
                              std::string* Error) const {
  Solution.reset();
  if (!CanSolve(*this, nullptr, Error)) return false;
  // Invert is called without Error, so a singular Self returns false and leaves the caller's text
  // unchanged.
  std::unique_ptr<TNavoMatrix> inverse = Invert();
  if (!inverse) return false;
  auto x = std::make_unique<TNavoMatrix>();
  x->SetSize(Matrix.ColCount(), Matrix.RowCount());
  // A Matrix without N rows fails here with the access error, before anything is returned.
  for (int32_t j = 0; j < x->RowCount(); ++j)
    for (int32_t i = 0; i < x->ColCount(); ++i) {
      float sum = 0.0f;
      for (int32_t k = 0; k < FNoRows; ++k)
        sum = static_cast<float>(sum + static_cast<long double>(inverse->GetValue(j, k)) * Matrix.GetValue(k, i));
      x->At(j, i) = sum;
    }
  Solution = std::move(x);
  return true;
}

// The column counterpart of Gauss: since Self stands on the right of X, column operations applied
// to both Self and Matrix keep X unchanged. Self becomes lower triangular, and each row of X is
// found from its last column back to its first. With Self rows 1 3 and 2 4, a Matrix row 5 11
// gives the row 1 2 of X.
bool TNavoMatrix::Solve(TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution, std::string* Error) {
  Solution.reset();
  if (!CanSolve(*this, &Matrix, Error)) return false;
  const int32_t n = FNoRows;
  bool singular = false;
  for (int32_t k = 0; k + 1 < n; ++k) {
    const int32_t c = PivotColumn(k);
    if (std::fabs(At(k, c)) < kSingularLimit) {
      singular = true;
      break;
    }
    if (c != k) {
      // Above row k the columns from k on already count as zero, so the swap in Self starts at k;
      // Matrix has no such zeros and swaps whole columns.
      for (int32_t row = k; row < n; ++row) std::swap(At(row, k), At(row, c));
      for (int32_t row = 0; row < Matrix.RowCount(); ++row) {
        const float a = Matrix.GetValue(row, k);
        Matrix.SetValue(row, k, Matrix.GetValue(row, c));
        Matrix.SetValue(row, c, a);
      }
    }
    for (int32_t d = k + 1; d < n; ++d) {
      if (std::fabs(At(k, d)) <= kSingularLimit) continue;
      const long double f = static_cast<long double>(At(k, d)) / At(k, k);
      for (int32_t row = 0; row < n; ++row) At(row, d) = SubtractScaled(At(row, d), f, At(row, k));
      for (int32_t row = 0; row < Matrix.RowCount(); ++row)
        Matrix.SetValue(row, d, SubtractScaled(Matrix.GetValue(row, d), f, Matrix.GetValue(row, k)));
    }
  }
  if (singular || std::fabs(At(n - 1, n - 1)) < kSingularLimit) return ReportUnsolvable(Error);

  auto x = std::make_unique<TNavoMatrix>();
  x->SetSize(n, n);
  for (int32_t j = 0; j < n; ++j) {
    // In a lower triangular Self only the last diagonal element is left in the last column, so
    // this unknown needs a single division.
    x->At(j, n - 1) = static_cast<float>(static_cast<long double>(Matrix.GetValue(j, n - 1)) / At(n - 1, n - 1));
    for (int32_t r = n - 2; r >= 0; --r) {
      float sum = Matrix.GetValue(j, r);
      for (int32_t m = r + 1; m < n; ++m) sum = SubtractScaled(sum, x->At(j, m), At(m, r));
      x->At(j, r) = static_cast<float>(static_cast<long double>(sum) / At(r, r));
    }
  }
  Solution = std::move(x);
  return true;
}

void TNavoMatrix::Save(std::vector<std::string>& Strings, const std::string& Description) const {
  Strings.push_back(Description);
  for (int32_t r = 0; r < FNoRows; ++r) {
    std::string line;
    for (int32_t c = 0; c < FNoColumns; ++c) {
      std::string value = FormatFixed(At(r, c), 7, 5);
      // Pads to nine characters, so a seven-character value gets two spaces. The test also keeps
      // the unsigned subtraction from wrapping; longer values keep their full length and shift the
      // rest of the line.
      if (value.size() <= 8) value.insert(0, 9 - value.size(), ' ');
      line += " " + value;
    }
    Strings.push_back(std::move(line));
  }
}

bool TNavoMatrix::DumpToFile(const std::string& FileName, int32_t Length, int32_t Digits) const {
  // Binary mode keeps each line end a single newline character on Windows too.
  std::ofstream file(std::filesystem::path(FileName), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << "\n";
  for (int32_t r = 0; r < FNoRows; ++r) {
    for (int32_t c = 0; c < FNoColumns; ++c) {
      std::string value = FormatFixed(At(r, c), 18, Digits);
      // Nothing separates the values, so Length has to exceed the longest one for the columns to
      // stay apart.
      if (static_cast<int32_t>(value.size()) < Length) value.insert(0, Length - value.size(), ' ');
      file << value;
    }
    file << "\n";
  }
  // Closing flushes what is still buffered, so a write that fails only then is seen by the test
  // below.
  file.close();
  return !file.fail();
}

}  // namespace navo
