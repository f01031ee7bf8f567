// A small dense matrix of single-precision values for the kernel's least-squares work
// (plane fitting through draft readings, NURBS fitting, surface import).
// Operations that return a matrix hand the caller a new object it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/geometry_error.h"

namespace navo {

// Index, identity and size errors of TNavoMatrix. Solver and inverse failures are not
// raised: they are reported by the result, with their text in Error when the caller
// gives one (the caller shows it; the matrix never does).
class TNavoMatrixError : public TNavoGeometryError {
 public:
  using TNavoGeometryError::TNavoGeometryError;
};

class TNavoMatrix {
 public:
  TNavoMatrix() = default;

  int32_t RowCount() const { return FNoRows; }
  int32_t ColCount() const { return FNoColumns; }
  bool Square() const { return FNoColumns == FNoRows && FNoRows > 0; }

  void Clear();
  // Rows rows of Cols columns, every element 0 (columns first, as callers pass them).
  void SetSize(int32_t Cols, int32_t Rows);
  void Fill(float Value);
  void CreateIdentity();

  float GetValue(int32_t Row, int32_t Col) const;
  void SetValue(int32_t Row, int32_t Col, float Value);

  void Assign(const TNavoMatrix& Matrix);
  std::unique_ptr<TNavoMatrix> Copy() const;
  void Add(const TNavoMatrix& Matrix);
  void Subtract(const TNavoMatrix& Matrix);
  // Self · Matrix, or null when the inner dimensions differ.
  std::unique_ptr<TNavoMatrix> Multiply(const TNavoMatrix& Matrix) const;
  void Transpose();

  // The inverse, or null when Self is not square (with a message in Error) or singular
  // (without one).
  std::unique_ptr<TNavoMatrix> Invert(bool Debug = false, std::string* Error = nullptr) const;
  // Solves Self · X = Matrix; reduces Self and Matrix in place.
  bool Gauss(TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution, std::string* Error = nullptr);
  // Solution = Invert · Matrix.
  bool GaussJordan(const TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution,
                   std::string* Error = nullptr) const;
  // Solves X · Self = Matrix for an N × N Matrix; reduces Self and Matrix in place.
  bool Solve(TNavoMatrix& Matrix, std::unique_ptr<TNavoMatrix>& Solution, std::string* Error = nullptr);

  // Appends Description and one line per row to Strings.
  void Save(std::vector<std::string>& Strings, const std::string& Description) const;
  // Writes an empty line, then one line per row, each value right-aligned in Length
  // characters with Digits decimals. False when the file could not be written.
  bool DumpToFile(const std::string& FileName, int32_t Length, int32_t Digits) const;

 private:
  float& At(int32_t Row, int32_t Col) { return FRows[Row][Col]; }
  float At(int32_t Row, int32_t Col) const { return FRows[Row][Col]; }
  int32_t PivotRow(int32_t Column) const;
  int32_t PivotColumn(int32_t Row) const;

  std::vector<std::vector<float>> FRows;
  int32_t FNoRows = 0;
  int32_t FNoColumns = 0;
};

}  // namespace navo
