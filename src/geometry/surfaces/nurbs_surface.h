// A non-rational tensor-product B-spline surface over the control grid of the surface
// base: a degree and a knot vector across the columns of a row (parameter U) and across
// the rows (parameter V). Hull patches go to the IGES writer in this form. It draws,
// samples and differentiates through the base.
//
// Every rebuild sets both knot vectors to the default (clamped uniform) ones, so a
// uniform, user or inserted knot vector lasts only while the surface stays built.
#pragma once

#include <cstdint>

#include "geometry/surfaces/surface.h"

namespace navo {

// The highest degree of either direction.
inline constexpr int32_t kMaxSurfaceDegree = 5;

class TNavoNURBSurface : public TNavoSurface {
 public:
  TNavoNURBSurface() = default;

  // Values above 5 are stored as 5, below 0 as 0; a change unbuilds the surface.
  int32_t ColDegree() const { return FColDegree; }
  void SetColDegree(int32_t Value);
  int32_t RowDegree() const { return FRowDegree; }
  void SetRowDegree(int32_t Value);
  const TFloatArray& ColKnotVector() const { return FColKnots; }
  const TFloatArray& RowKnotVector() const { return FRowKnots; }

  void SetDefaultColKnotvector();
  void SetDefaultRowKnotvector();
  void SetUniformColKnotvector();
  void SetUniformRowKnotvector();
  // Raise "Knotvector is not valid!" unless Values holds count + degree + 1 finite,
  // non-decreasing knots whose last exceeds the first; the degree is first lowered to
  // count − 1 when higher.
  void SetUserColKnotVector(const TFloatArray& Values);
  void SetUserRowKnotVector(const TFloatArray& Values);
  int32_t KnotMultiplicityColKnots(float KnotValue) const;
  int32_t KnotMultiplicityRowKnots(float KnotValue) const;
  // The row vector, then the column vector, each mapped onto 0..1.
  void NormalizeKnotVectors();
  // Insert one knot in one direction without changing the shape; true when inserted.
  // The rules of the curve's InsertKnot apply.
  bool InsertColKnot(float U);
  bool InsertRowKnot(float V);
  // The column knots, then the row knots: every knot inside the valid range raised to
  // the direction's degree.
  void ConvertToBezier();

  // The zero point for a surface without rows or columns.
  T3DCoordinate Value(float U, float V) override;
  // The base's copy of the grid, and the degrees and knot vectors.
  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  void Rebuild() override;

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

  int32_t FColDegree = 3;
  int32_t FRowDegree = 3;
  TFloatArray FColKnots;
  TFloatArray FRowKnots;

 private:
  // True when both degrees suit the counts and both knot vectors have their length.
  bool KnotsFit() const;
  // Makes the knot vectors fit the counts without discarding fitting ones: each degree
  // lowered to count − 1 when higher, a vector of the wrong length replaced by the
  // default one.
  void FitKnotVectors();
  // Readies an insertion: an unbuilt surface keeps its knot vectors when they fit and
  // gets its box after the insertion.
  void PrepareInsertion(bool& WasBuilt);
  void FinishInsertion(bool WasBuilt);
};

}  // namespace navo
