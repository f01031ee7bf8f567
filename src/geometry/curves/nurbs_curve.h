// A non-rational B-spline curve (no weights): a degree, a knot vector and the control
// points of the curve base, evaluated on 0..1. Hull lines go to the IGES writer in this
// form; the classic knot operations (insertion, removal, conversion to Bézier segments,
// degree elevation) and global interpolation (curve_fitting.cpp) come with it.
// Drawing, picking, intersections and derivatives are the curve base's, through Value.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/curves/curve.h"

namespace navo {

class TNavoNURBCurve : public TNavoCurve {
 public:
  TNavoNURBCurve() = default;

  std::string ClassName() const override { return "TNavoNURBCurve"; }

  int32_t Degree() const { return FDegree; }
  // Stores the degree and unbuilds the curve; the next rebuild lowers it to
  // NumberOfPoints − 1 when it is higher. A negative degree raises "Invalid degree.".
  void SetDegree(int32_t Value);
  const TFloatArray& KnotVector() const { return FKnots; }

  void SetDefaultKnotvector();
  void SetUniformKnotvector();
  // Raises "Knotvector is not valid!" unless Values holds NumberOfPoints + p + 1 finite,
  // non-decreasing knots whose last exceeds the first; the degree is first lowered to
  // NumberOfPoints − 1 when higher.
  void SetUserKnotvector(const TFloatArray& Values);
  void NormalizeKnotVector();
  int32_t KnotMultiplicity(float KnotValue) const;

  // Inserts one knot without changing the shape; true when it was inserted. Nothing
  // happens for a value outside the knot vector or where the knot already has
  // multiplicity Degree; a value inside the vector but outside the valid range raises.
  bool InsertKnot(float Parameter);
  // Raises every knot inside the valid range to multiplicity Degree, so that each span
  // is one Bézier segment.
  void ConvertToBezier();
  // Removes knot Index once when the shape stays within kKnotRemovalTolerance; true when
  // removed, false (curve unchanged) when not. Raises for an index outside
  // Degree + 1 .. NumberOfPoints − 1 + multiplicity − 1 or a knot of multiplicity above
  // the degree.
  bool RemoveKnot(int32_t Index);
  // Raises the degree by Times without changing the shape. Needs a clamped knot vector,
  // interior multiplicities not above the degree, degree >= 1 and degree + Times <= 50;
  // otherwise it raises.
  void ElevateDegree(int32_t Times);
  // NumberOfPoints + 1 rows of Degree + 1 values, the last row empty: row 0 holds the
  // basis functions at Parameter for Span (Degree <= Span <= NumberOfPoints − 1, else
  // "Index out of range"), row k their k-th derivatives up to the degree, the other rows
  // zeros.
  TFloatGrid Derivatives(long double Parameter, int32_t Span);

  // Global interpolation of degree Degree through the first NPoints data points
  // (curve_fitting.cpp).
  virtual void Fit(int32_t Degree, int32_t NPoints, const TNavoCoordinateArray& DataPoints);
  void Fit(int32_t Degree, int32_t NPoints, const TNavoCoordinateArray& DataPoints, bool UseParamInKnot,
           TFloatArray& Params, bool Debug);
  // Cubic interpolation with the derivatives TStart and TEnd at the ends
  // (curve_fitting.cpp).
  void InterpolateWithEndDerivatives(int32_t NPoints, const TNavoCoordinateArray& DataPoints,
                                     const T3DCoordinate& TStart, const T3DCoordinate& TEnd, TFloatArray& Params);

  // The zero point with fewer than 2 points; the parameter is clamped to 0..1.
  T3DCoordinate Value(long double Parameter) override;
  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  void Rebuild() override;

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

  int32_t FDegree = 3;
  TFloatArray FKnots;

 private:
  // The degree the points allow, and whether the knot vector fits it.
  bool KnotsFit() const;
  // Rebuilds when unbuilt or when the knots no longer fit the points.
  void EnsureBuilt();
  // Replaces the points by Points (count and capacity alike).
  void SetAllPoints(TNavoCoordinateArray Points);
};

}  // namespace navo
